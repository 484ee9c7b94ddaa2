// The input forms of the current crystal as a record list, and the members of the form editors
// (integer Miller indices in standard mode, a real normal in Cartesian mode).
#pragma once

#include <wx/string.h>

#include "dialogs/base/record_list.h"

// "Main crystal" for crystal 1 (and below), else "Epitaxial crystal number %d".
wxString crystal_label(int crystal);

// The forms xtl_form_first..xtl_form_last of cur_crystal in the shared form list.
class FormRecords : public RecordList {
public:
    explicit FormRecords(bool cartesian) : cartesian_(cartesian) {}

    int first() const override;
    int last() const override;
    int count() const override;
    int capacity() const override;
    const char* add_limit_name() const override { return "input forms"; }
    const char* next_limit_name() const override { return "forms"; }
    const char* save_question() const override { return "Save changes to current form?"; }
    // A slot after the crystal's last form (later crystals move up), indices 1 0 0, distance 1.0.
    int append(bool by_next) override;
    void remove_last() override;
    // Standard " %4d   %5d %5d %5d    %8.4f   %8.4f" (number, h k l, distance, d-spacing);
    // Cartesian " %4d   %7.4f %7.4f %7.4f  %8.4f  %8.4f" (number, normal, distance, 1.0).
    std::string line(int n) const override;
    std::string delete_question(int row) const override;
    void remove_row(int row) override;

private:
    bool cartesian_;
};

// One form while a form editor shows it.
struct FormEditorValues : RecordValues {
    explicit FormEditorValues(bool cartesian) : cartesian(cartesian) {}

    bool cartesian;
    int hkl[3] = {0, 0, 0};         // standard mode
    double q[3] = {0.0, 0.0, 0.0};  // Cartesian mode
    double dist = 0.0;
    wxString letter;
    int red = 0, green = 0, blue = 0;
    int pattern = 0;
    int pen = 0;

    void load(int n) override;
    bool differs(int n) const override;
    // Refuses indices that are all zero ("Indices cannot all be zero"; in Cartesian mode every
    // component below 0.001), Miller indices beyond the data file's columns and a central
    // distance of 0 or less; stores a Cartesian normal with
    // unit length, the letter as its first character, the colour parts limited to 0..255, and
    // gives a new form its default growth constants when growth zones use rate laws.
    bool store(int n, bool is_new) override;

    // True when the indices count as all zero.
    bool indices_zero() const;
    // False, after the message, when the store would refuse the indices.
    bool acceptable() const;
};
