/*
 * Sends messages, busy-cursor changes and the bell through one current seam pointer, which starts
 * at a console fallback and is never null. An installed seam is not owned here and must outlive
 * its use.
 */
#include "user_seam.h"

#include <clocale>
#include <cstdio>

namespace kaldex {
namespace {

// Used until the GUI installs its seam: writes to stderr and takes the default answer.
class ConsoleSeam : public UserSeam {
public:
    int message(const std::string& text, const std::string& caption, long style) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        // Without wxYES_NO the default flags are ignored and the answer is wxOK.
        if (style & wxYES_NO) return (style & wxNO_DEFAULT) ? wxNO : wxYES;
        return wxOK;
    }
    void busy(bool) override {}
    void bell() override {}
};

ConsoleSeam console_seam;
UserSeam* current_seam = &console_seam;

}  // namespace

UserSeam* set_user_seam(UserSeam* seam) {
    // The fallback is reported as nullptr, so handing the result back to set_user_seam restores
    // the earlier state.
    UserSeam* previous = current_seam == &console_seam ? nullptr : current_seam;
    current_seam = seam ? seam : &console_seam;
    return previous;
}

UserSeam& user_seam() { return *current_seam; }

int ask(const std::string& text, const std::string& caption, long style) {
    return current_seam->message(text, caption, style);
}

void busy(bool on) { current_seam->busy(on); }

void bell() { current_seam->bell(); }

void use_c_numeric_locale() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace kaldex
