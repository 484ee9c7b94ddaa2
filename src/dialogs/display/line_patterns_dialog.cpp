/*
 * Edits the black-and-white pattern and pen number of eight kinds of line. A table links each
 * row's controls to two members of bc, and load, store and the dialog walk it with the same index.
 * The dialog works on a copy in values, which reaches bc when the dialog ends with OK.
 */
#include "line_patterns_dialog.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "view_dialog_layout.h"

namespace {

struct LinePatternLine {
    const char* caption;
    int choice_id, pen_id;
    // Pointers to members of bc, applied as bc.*pattern and bc.*pen, so one loop serves all the
    // rows.
    int ct_bc::*pattern;
    int ct_bc::*pen;
};

// Row order is the index into LinePatternValues. The upper hemisphere comes before the lower here,
// the reverse of the table in the colour dialog, so an index from one must not be used with the
// other.
const LinePatternLine line_pattern_lines[line_kind_count] = {
    {"Edges - back", 6343, 6344, &ct_bc::pattern_edges_back, &ct_bc::pen_edges_back},
    {"Edges - front", 6345, 6346, &ct_bc::pattern_edges_front, &ct_bc::pen_edges_front},
    {"Striations", 6355, 6356, &ct_bc::pattern_striations, &ct_bc::pen_striations},
    {"Crystal Axes", 6347, 6348, &ct_bc::pattern_axes, &ct_bc::pen_axes},
    {"Stereonet outline", 6349, 6350, &ct_bc::pattern_stnet_outline, &ct_bc::pen_stnet_outline},
    {"Stereonet symbols - upper hem.", 6351, 6352, &ct_bc::pattern_stnet_upper, &ct_bc::pen_stnet_upper},
    {"Stereonet symbols - lower hem.", 6353, 6354, &ct_bc::pattern_stnet_lower, &ct_bc::pen_stnet_lower},
    {"Edges - imaginary", 6357, 6358, &ct_bc::pattern_edges_imag, &ct_bc::pen_edges_imag},
};

}  // namespace

// A stored pattern outside 0..15 opens on the nearest item.
LinePatternValues line_patterns_load() {
    LinePatternValues v;
    for (int i = 0; i < line_kind_count; ++i) {
        const int p = bc.*line_pattern_lines[i].pattern;
        // A stored 20 becomes 15 and a stored -3 becomes 0. OK then writes the limited number
        // back, even if the user left the choice alone.
        v.pattern[i] = p < 0 ? 0 : (p > 15 ? 15 : p);
        v.pen[i] = bc.*line_pattern_lines[i].pen;
    }
    v.replot = true;
    return v;
}

void line_patterns_store(const LinePatternValues& v) {
    for (int i = 0; i < line_kind_count; ++i) {
        // Nothing is limited here; a caller other than the dialog has to pass patterns within
        // 0..15 itself.
        bc.*line_pattern_lines[i].pattern = v.pattern[i];
        bc.*line_pattern_lines[i].pen = v.pen[i];
    }
}

bool Clinpat::dodialog(wxWindow* parent) {
    values = line_patterns_load();
    if (!initvalidialog(parent, this, "Line Patterns and Pen Numbers", "STR_INPUT2_LINPAT")) return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(replot_row(this, 6070, 20));
    // Each line takes three cells: caption, pattern choice, pen field.
    auto* grid = new wxFlexGridSizer(3, 2, 6);
    add_label(grid, this, 6001, " ");
    add_label(grid, this, 6001, "B/w pattern");
    add_label(grid, this, 6001, "Pen no.");
    // The position of an item is the pattern number, since DDX_CBIndex ties the choice's index to
    // values.pattern.
    const wxArrayString items = pattern_items();
    for (const LinePatternLine& line : line_pattern_lines) {
        add_label(grid, this, 6001, line.caption);
        grid->Add(new wxChoice(this, line.choice_id, wxDefaultPosition, wxSize(72, -1), items), 0, wxALL, 2);
        grid->Add(number_field(this, line.pen_id, 45), 0, wxALL, 2);
    }
    column->Add(grid, 0, wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);

    DDX_Check(6070, values.replot);
    // The same index picks the control ids and the value, which keeps each row tied to its own
    // line kind.
    for (int i = 0; i < line_kind_count; ++i) {
        DDX_CBIndex(line_pattern_lines[i].choice_id, values.pattern[i]);
        DDX_Text(line_pattern_lines[i].pen_id, values.pen[i], false, 0, 0);
    }
    if (MyShowModal() != id_dialog_ok) return false;
    line_patterns_store(values);
    return values.replot;
}
