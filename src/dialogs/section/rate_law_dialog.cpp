/*
 * Edits the seven constants of a form's power-law growth rate. GrowthFormEditor supplies the
 * stepping and the OK and Cancel handling, while the functions here move the constants between
 * values and the shared growth data through two slot tables. The same tables serve loading,
 * comparing and storing, so a change to them keeps the three in step.
 */
#include "rate_law_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/blocks.h"

namespace {

// Matched by index with a_slots and values.a, as b_ids is with b_slots and values.b.
constexpr int a_ids[4] = {6395, 6396, 6397, 6398};
constexpr int b_ids[3] = {6212, 6216, 6220};

// Growth-data slots of a1 .. a4 (first values of pairs 1 .. 4) and b2 .. b4 (second values of
// pairs 2 .. 4).
constexpr int a_slots[4] = {0, 2, 4, 6};
// Slot 1, the second value of pair 1, is in neither table because a1 has no exponent; storing
// leaves it alone. These slots lie in the array that also holds the growth intervals, so both
// editors work on the same numbers.
constexpr int b_slots[3] = {3, 5, 7};

bool same(double a, double b) { return a == b; }  // a NaN differs from everything

}  // namespace

RateLawValues rate_law_load(int n) {
    RateLawValues v;
    // A form number out of range gives a law of zeros instead of reading outside the block.
    if (n < 1 || n > cap_forms) return v;
    for (int i = 0; i < 4; ++i) v.a[i] = bc.growth_data[a_slots[i]][n];
    for (int i = 0; i < 3; ++i) v.b[i] = bc.growth_data[b_slots[i]][n];
    return v;
}

// Any single constant that is not exactly equal counts as a change; this decides whether the step
// buttons ask about saving.
bool rate_law_differs(const RateLawValues& v, int n) {
    if (n < 1 || n > cap_forms) return false;
    for (int i = 0; i < 4; ++i)
        if (!same(v.a[i], bc.growth_data[a_slots[i]][n])) return true;
    for (int i = 0; i < 3; ++i)
        if (!same(v.b[i], bc.growth_data[b_slots[i]][n])) return true;
    return false;
}

void rate_law_store(const RateLawValues& v, int n) {
    if (n < 1 || n > cap_forms) return;
    // For form n, a2 goes to slot 2 and its exponent b2 to slot 3. The interval count growth_nint
    // is not touched here.
    for (int i = 0; i < 4; ++i) bc.growth_data[a_slots[i]][n] = v.a[i];
    for (int i = 0; i < 3; ++i) bc.growth_data[b_slots[i]][n] = v.b[i];
}

void Cformrcon::build_rows(wxSizer* column) {
    // Help is left out of this row because it is placed beside the formula below.
    column->Add(label_row(180, {id_dialog_cancel, id_dialog_ok}), 0, wxALIGN_RIGHT, 0);
    auto* law = new wxBoxSizer(wxHORIZONTAL);
    law->Add(new wxStaticText(this, 6018, "Rate = a1  +  a2*t^b2  +  a3*t^b3  +  a4*t^b4"), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    law->Add(20, 20);
    law->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, standard_button_size()), 0, wxALL, 2);
    column->Add(law, 0, wxALL, 0);

    auto* grid = new wxFlexGridSizer(4, 2, 4);
    for (const char* name : {"a1", "a2", "a3", "a4"}) grid->Add(new wxStaticText(this, 6001, name), 0, wxALL, 2);
    for (int i = 0; i < 4; ++i)
        grid->Add(new wxTextCtrl(this, a_ids[i], wxString::Format("IDC_EDITA%d", i + 1), wxDefaultPosition,
                                 wxSize(72, -1)),
                  0, wxALL, 2);
    // The blank cell fills the first of four columns, so that b2, b3 and b4 stand under a2, a3 and
    // a4; the field row below needs one too.
    grid->Add(new wxStaticText(this, 9157, " "), 0, wxALL, 2);
    for (const char* name : {"b2", "b3", "b4"}) grid->Add(new wxStaticText(this, 6001, name), 0, wxALL, 2);
    grid->Add(new wxStaticText(this, 9157, " "), 0, wxALL, 2);
    // Names start at 2: i = 0 makes the field for b2.
    for (int i = 0; i < 3; ++i)
        grid->Add(new wxTextCtrl(this, b_ids[i], wxString::Format("IDC_EDITB%d", i + 2), wxDefaultPosition,
                                 wxSize(72, -1)),
                  0, wxALL, 2);
    column->Add(grid, 0, wxALL, 5);
}

void Cformrcon::bind_rows() {
    for (int i = 0; i < 4; ++i) DDX_Text(a_ids[i], values.a[i], false, -1e10, 1e10);
    for (int i = 0; i < 3; ++i) DDX_Text(b_ids[i], values.b[i], false, -1e10, 1e10);
}

bool Cformrcon::dodialog(int n, wxWindow* parent) {
    return run(n, parent, "Exponential Growth Rate Constants", "STR_INPUT1_FORMRCON");
}
