// Settings and archive files always carry numbers with a decimal point: a scope that switches
// this thread to the "C" conventions while it formats and parses, whatever the user's locale.
#pragma once

#include <clocale>
#include <locale.h>

class CNumericScope {
public:
    CNumericScope() : previous_(c_locale() ? uselocale(c_locale()) : nullptr) {}
    ~CNumericScope() {
        if (previous_) uselocale(previous_);
    }
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    static locale_t c_locale() {
        static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t previous_;
};
