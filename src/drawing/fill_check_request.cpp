/*
 * Keeps one replaceable callback in a function-local static, created on first use and empty until
 * a check is installed.
 */
#include "fill_check_request.h"

#include <utility>

namespace {
FillCheck& installed() {
    static FillCheck check;
    return check;
}
}  // namespace

FillCheck set_fill_check(FillCheck check) { return std::exchange(installed(), std::move(check)); }

void request_fill_check() {
    if (installed()) installed()();
}

bool fill_check_installed() { return static_cast<bool>(installed()); }
