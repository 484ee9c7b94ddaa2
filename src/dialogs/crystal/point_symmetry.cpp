/*
 * Lets the user pick the crystal class of the current crystal from radio buttons and translates
 * between button indices and point-group codes. dodialog turns the stored code into an index,
 * select keeps the pressed button and button_index in step, and OK passes that index to
 * point_symmetry_store, which writes the code and updates what depends on it. Remove Symmetry
 * works on the model directly and does not wait for OK.
 */
#include "point_symmetry.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "drawing/wxgen_gui.h"
#include "form_records.h"
#include "model/blocks.h"
#include "model/crystal_system.h"
#include "model/shell_calls.h"
#include "model/face_forms.h"
#include "model/pointgroups.h"

namespace {

constexpr int id_point_symmetry_crystal = 6017;
constexpr int id_symbols = 6001;
constexpr int id_point_symmetry_remove = 6023;
constexpr int id_first_button = 9117;

// The position is the button index, so the order is tied to the codes: entries 0 to 31 have code
// index + 1, and the last five follow alternative_codes.
const char* const labels[point_symmetry_buttons] = {
    "1 - C1",     "B1 - Ci",     "2 - C2",     "m - Cs",     "2/m - C2h",   "mm2 - C2v",  "222 - D2",
    "mmm - D2h",  "3 - C3",      "B3 - C3i",   "321 - D3",   "3m1 - C3v",   "B3m1 - D3d", "4 - C4",
    "B4 - S4",    "4/m - C4h",   "422 - D4",   "4mm - C4v",  "B42M - D2d",  "4/mmm - D4h", "6 - C6",
    "B6 - C3h",   "6/m - C6h",   "622 - D6",   "6mm - C6v",  "B6m2 - D3h",  "6/mmm - D6h", "23 - T",
    "mB3 - Th",   "B43m - Td",   "432 - O",    "m3m - Oh",   "312 - D3",    "31m - C3v",  "B31m - D3d",
    "B4m2 - D2d", "B62m - D3h"};

// Entry i belongs to button 32 + i; for example 119 is entry 3 and so button 35, "B4m2 - D2d".
constexpr int alternative_codes[5] = {111, 112, 113, 119, 126};

// The boxes and their buttons in layout order; each alternative setting beside its standard one.
struct Box {
    const char* title;
    std::initializer_list<int> buttons;
};
// Each index from 0 to 36 appears once. An index left out would have no button, and select could
// not show it.
const Box boxes[] = {
    {"Triclinic", {0, 1}},
    {"Monoclinic", {2, 3, 4}},
    {"Orthorhombic", {5, 6, 7}},
    {"Trigonal", {8, 9, 10, 32, 11, 33, 12, 34}},
    {"Tetragonal", {13, 14, 15, 16, 17, 18, 35, 19}},
    {"Hexagonal", {20, 21, 22, 23, 24, 25, 36, 26}},
    {"Cubic", {27, 28, 29, 30, 31}},
};

}  // namespace

const char* point_symmetry_label(int index) {
    return index >= 0 && index < point_symmetry_buttons ? labels[index] : "";
}

int point_symmetry_index(int code) {
    // Code 119 gives 32 + 3 = 35, code 5 gives 4, and code 40 falls through to 0.
    for (int i = 0; i < 5; ++i)
        if (code == alternative_codes[i]) return 32 + i;
    return code >= 1 && code <= 32 ? code - 1 : 0;
}

int point_symmetry_code(int index) {
    // The inverse of point_symmetry_index for indices 0 to 36: 35 gives 119 and 4 gives 5. Other
    // indices give code 1.
    if (index >= 32 && index < point_symmetry_buttons) return alternative_codes[index - 32];
    return index >= 0 && index < 32 ? index + 1 : 1;
}

bool is_point_group_code(int code) {
    if (code >= 1 && code <= 32) return true;
    for (int alternative : alternative_codes)
        if (code == alternative) return true;
    return false;
}

void point_symmetry_store(int index) {
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_crystals) return;
    // The code is stored first, because setigrp and setsympoint take no arguments and can learn of
    // the new class only from shared state.
    bc.point_group[k] = point_symmetry_code(index);
    setigrp();
    setsympoint();
    set_crystal_system(k);
}

wxBEGIN_EVENT_TABLE(Csympt, Validialog)
    EVT_BUTTON(id_point_symmetry_remove, Csympt::OnClickedButremove)
    EVT_COMMAND_RANGE(id_first_button, id_first_button + point_symmetry_buttons - 1, wxEVT_RADIOBUTTON,
                      Csympt::Onradiobuttons)
wxEND_EVENT_TABLE()

void Csympt::select(int index) {
    // SetValue sends no radio-button event, so this does not come back through Onradiobuttons.
    // Without a matching button only button_index changes.
    if (auto* button = wxDynamicCast(FindWindow(id_first_button + index), wxRadioButton)) button->SetValue(true);
    button_index = index;
}

void Csympt::Onradiobuttons(wxCommandEvent& event) { select(event.GetId() - id_first_button); }

void Csympt::OnClickedButremove(wxCommandEvent& WXUNUSED(event)) {
    // Takes effect at the click; the Cancel path of dodialog has no step that reverses it.
    conform();
    setigrp();
    // The first button is now the choice, so a following OK stores code 1.
    select(0);
    kaldex::shell_calls().forms_changed();
    Refresh();
}

int Csympt::dodialog(wxWindow* parent) {
    // The fallback to crystal 1 serves only to choose the button shown; point_symmetry_store tests
    // bc.cur_crystal again and stores nothing when it is out of range.
    const int k = bc.cur_crystal >= 1 && bc.cur_crystal <= cap_crystals ? bc.cur_crystal : 1;
    button_index = point_symmetry_index(bc.point_group[k]);
    if (!initvalidialog(parent, this, "Point Symmetry", "STR_INPUT1_SYMPOINT")) return 0;

    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, id_point_symmetry_crystal, crystal_label(bc.cur_crystal), wxDefaultPosition, wxSize(260, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    for (auto [id, label] : {std::pair{id_dialog_help, "Help"}, std::pair{id_dialog_cancel, "Cancel"},
                             std::pair{id_dialog_ok, "OK"}})
        top->Add(new wxButton(this, id, label, wxDefaultPosition, standard_button_size()), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, border);
    column->Add(top, 0, wxALL, 0);

    auto* second = new wxBoxSizer(wxHORIZONTAL);
    second->Add(new wxStaticText(this, id_symbols, "Symbols: International - Schoenflies", wxDefaultPosition,
                                 wxSize(330, -1)),
                0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    second->Add(new wxButton(this, id_point_symmetry_remove, "Remove Symmetry", wxDefaultPosition, wxgen_gui.wide_button_size), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, border);
    column->Add(second, 0, wxALL, 0);

    auto* classes = new wxBoxSizer(wxHORIZONTAL);
    auto* first_column = new wxBoxSizer(wxVERTICAL);
    bool first_button = true;
    for (const Box& box : boxes) {
        auto* sizer = new wxStaticBoxSizer(wxVERTICAL, this, box.title);
        for (int index : box.buttons) {
            // One group for all 37 buttons: exactly one is selected at any time.
            sizer->Add(new wxRadioButton(this, id_first_button + index, labels[index], wxDefaultPosition,
                                         wxDefaultSize, first_button ? wxRB_GROUP : 0),
                       0, wxLEFT | wxRIGHT, 2);
            first_button = false;
        }
        // Compares title pointers, not text. That identifies the box because box refers to the
        // entry in boxes itself.
        const bool stacked = box.title == boxes[0].title || box.title == boxes[1].title || box.title == boxes[2].title;
        if (stacked)
            first_column->Add(sizer, 0, wxEXPAND | wxALL, 5);
        else
            classes->Add(sizer, 0, wxALL, 5);
        // Reached once, after the third box has joined the stack, so the four later boxes are
        // added to its right.
        if (box.title == boxes[2].title) classes->Insert(0, first_column, 0, wxALL, 0);
    }
    column->Add(classes, 0, wxALL, 0);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
    // Has to follow the creation of the buttons, since select looks the button up by id.
    select(button_index);

    if (MyShowModal() != id_dialog_ok) return 0;
    point_symmetry_store(button_index);
    return 1;
}
