// "Point Symmetry": the crystal class of the current crystal in standard mode, one radio button for
// each of the 32 classes and for the five alternative orientations (312, 31m, -31m, -4m2, -62m).
#pragma once

#include "dialogs/base/validialog.h"

// Buttons 9117 + index, index 0..36.
constexpr int point_symmetry_buttons = 37;

// Label of button index ("321 - D3"); the letter B stands for the bar.
const char* point_symmetry_label(int index);

// Button index of a point-group code: 111, 112, 113, 119, 126 give 32..36, codes 1..32 give
// code - 1, anything else (0 for none chosen, or a code no button has) the first button.
int point_symmetry_index(int code);

// The code a button stores: index + 1, or 111, 112, 113, 119, 126 for 32..36.
int point_symmetry_code(int index);

// OK: store the code of the button into the current crystal's point_group and derive its
// symmetry index and symbol.
void point_symmetry_store(int index);

// A valid point-group code (1..32 or an alternative orientation).
bool is_point_group_code(int code);

class Csympt : public Validialog {
public:
    // 1 when the dialog ended with OK (the code is stored), else 0.
    int dodialog(wxWindow* parent);

    void Onradiobuttons(wxCommandEvent& event);
    void OnClickedButremove(wxCommandEvent& event);

private:
    void select(int index);

    int button_index = 0;

    wxDECLARE_EVENT_TABLE();
};
