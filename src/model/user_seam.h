// The one road by which the engine speaks to the user: messages, questions, busy cursor, bell.
// The GUI installs the real seam; tests install a scripted one.
#pragma once

#include <wx/defs.h>

#include <string>

namespace kaldex {

class UserSeam {
public:
    virtual ~UserSeam() = default;
    // Show text with caption; style holds wx button and icon flags (wxOK, wxYES_NO, wxCANCEL, wxICON_*).
    // Returns the answer as wxYES, wxOK, wxNO or wxCANCEL.
    virtual int message(const std::string& text, const std::string& caption, long style) = 0;
    virtual void busy(bool on) = 0;
    virtual void bell() = 0;
};

// Installs a seam and returns the previous one; nullptr restores the console fallback.
UserSeam* set_user_seam(UserSeam* seam);
UserSeam& user_seam();

int ask(const std::string& text, const std::string& caption, long style = wxOK | wxICON_INFORMATION);
void busy(bool on);
void bell();

// Numbers in every file are written and read with a decimal point, whatever the user's locale.
void use_c_numeric_locale();

}  // namespace kaldex
