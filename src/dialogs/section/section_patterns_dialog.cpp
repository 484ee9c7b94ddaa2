/*
 * Edits a black-and-white pattern and a pen number for each of five line kinds. pattern_field and
 * pen_field turn a row index into a reference to the field in bc, so loading and storing go
 * through the same two functions. The dialog works on the copy in values and passes it to
 * section_patterns_store only after OK.
 */
#include "section_patterns_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/sizer.h>

#include "model/blocks.h"
#include "section_layout.h"
#include "view_dialog_layout.h"

#include <algorithm>

namespace {

struct SectionPatternLine {
    const char* caption;
    int ct_bc::*pattern;
    int ct_bc::*pen;
    int pattern_id, pen_id;
};

// The three section kinds held in arrays come first; their fields are reached by index below.
const SectionPatternLine section_pattern_lines[section_line_kinds] = {
    {"One-face edge", nullptr, nullptr, 6440, 6441},
    {"Two-face edge", nullptr, nullptr, 6442, 6443},
    {"Sector boundaries", nullptr, nullptr, 6444, 6445},
    {"Back edges", &ct_bc::section_patterns2, &ct_bc::section_pen2, 6446, 6447},
    {"Marker zones", &ct_bc::zone_marker_pattern, &ct_bc::zone_marker_pen, 6448, 6449},
};

// Rows with a null member pointer use array slot i + 1: row 0 is slot 1 and row 2, the sector
// boundaries, is slot 3. Rows 3 and 4 go through their pointers. Moving an array row in the table
// would make it address another slot.
int& pattern_field(int i) { return section_pattern_lines[i].pattern ? bc.*section_pattern_lines[i].pattern : bc.section_patterns[i + 1]; }
int& pen_field(int i) { return section_pattern_lines[i].pen ? bc.*section_pattern_lines[i].pen : bc.section_pens[i + 1]; }

}  // namespace

SectionPatternValues section_patterns_load() {
    SectionPatternValues v;
    for (int i = 0; i < section_line_kinds; ++i) {
        // Keeps the index within the choice list: a stored 20 is shown as 15 and a stored -1 as 0.
        // The field in bc changes only if the user then presses OK. Pen numbers are taken as they
        // are.
        v.pattern[i] = std::clamp(pattern_field(i), 0, 15);
        v.pen[i] = pen_field(i);
    }
    return v;
}

void section_patterns_store(const SectionPatternValues& v) {
    for (int i = 0; i < section_line_kinds; ++i) {
        pattern_field(i) = v.pattern[i];
        pen_field(i) = v.pen[i];
    }
}

void Csectpat::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    add_standard_buttons(this, buttons, {id_dialog_help, id_dialog_cancel, id_dialog_ok});
    column->Add(buttons, 0, wxALIGN_RIGHT, 0);

    auto* grid = new wxFlexGridSizer(3, 2, 4);
    add_label(grid, this, 9157, " ");
    add_label(grid, this, 6001, "B/w pattern");
    add_label(grid, this, 6001, "Pen no.");
    // Each pass adds three cells, one per grid column. dodialog later finds the controls through
    // the ids of the same table row.
    for (const SectionPatternLine& line : section_pattern_lines) {
        add_label(grid, this, 6001, line.caption);
        grid->Add(new wxChoice(this, line.pattern_id, wxDefaultPosition, wxSize(72, -1), pattern_items()), 0,
                  wxALL, 2);
        grid->Add(number_field(this, line.pen_id, 45), 0, wxALL, 2);
    }
    column->Add(grid, 0, wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Csectpat::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Line Patterns and Pen Numbers for Sections", "STR_INPUT1_PATSECT"))
        return false;
    wxDesignerfunc();
    values = section_patterns_load();
    for (int i = 0; i < section_line_kinds; ++i) {
        DDX_CBIndex(section_pattern_lines[i].pattern_id, values.pattern[i]);
        DDX_Text(section_pattern_lines[i].pen_id, values.pen[i], false, 0, 0);
    }
    if (MyShowModal() != id_dialog_ok) return false;
    section_patterns_store(values);
    return true;
}
