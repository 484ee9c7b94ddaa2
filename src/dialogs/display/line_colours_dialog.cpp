/*
 * Edits eight line colours of bc, one ColourGroup for each row of a table. The table ties a
 * caption, control ids and a bc member to an index, and load, store, the groups and the grid rows
 * all go by that index. dodialog hands the stored colours to the groups, runs the dialog, and
 * after OK collects the packed colours and stores them together.
 */
#include "line_colours_dialog.h"

#include <wx/sizer.h>

#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "view_dialog_layout.h"

namespace {

struct ColourLine {
    const char* caption;
    ColourGroupIds ids;
    // Pointer to member: names the field of bc that holds this colour, so load and store can be
    // plain loops.
    int ct_bc::*colour;
    const char* word;
};

// Row order is the index order of the colours arrays and of groups. A row left out would leave a
// null member pointer at the end, which load and store would then dereference.
const ColourLine line_colour_lines[line_colour_count] = {
    {"Edges - back", {6304, 6305, 6306, 6307, 6308}, &ct_bc::color_edges_back, "back edges"},
    {"Edges - front", {6309, 6310, 6311, 6312, 6313}, &ct_bc::color_edges_front, "front edges"},
    {"Striations", {6334, 6335, 6075, 6336, 6337}, &ct_bc::color_striations, "striations"},
    {"Crystal Axes", {6314, 6315, 6316, 6317, 6318}, &ct_bc::color_axes, "crystal axes"},
    {"Stereonet outlines", {6319, 6320, 6321, 6322, 6323}, &ct_bc::color_stnet_outline, "stereonet outline"},
    {"Stereonet symbols - lower hem.", {6324, 6325, 6326, 6327, 6328}, &ct_bc::color_stnet_lower, "lower hemisphere"},
    {"Stereonet symbols - upper hem.", {6329, 6330, 6331, 6332, 6333}, &ct_bc::color_stnet_upper, "upper hemisphere"},
    {"Edges - imaginary", {6338, 6339, 6340, 6341, 6342}, &ct_bc::color_edges_imag, "imaginary edges"},
};

}  // namespace

void line_colours_load(int colours[line_colour_count]) {
    for (int i = 0; i < line_colour_count; ++i) colours[i] = bc.*line_colour_lines[i].colour;
}

void line_colours_store(const int colours[line_colour_count]) {
    for (int i = 0; i < line_colour_count; ++i) bc.*line_colour_lines[i].colour = colours[i];
}

Clincol::Clincol() {
    // Built in table order, so groups[i] belongs to row i.
    for (const ColourLine& line : line_colour_lines) groups.push_back(std::make_unique<ColourGroup>(*this, line.ids, line.word, ready));
}

bool Clincol::dodialog(wxWindow* parent) {
    // The member outlives a run, so the check is ticked afresh each time.
    replot = true;
    int colours[line_colour_count];
    line_colours_load(colours);
    for (int i = 0; i < line_colour_count; ++i) groups[i]->load(colours[i]);
    // Stays false while the controls are created and bound, and turns true just before the dialog
    // is shown.
    ready = false;
    if (!initvalidialog(parent, this, "Line Colors", "STR_INPUT2_LINCOL")) return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(replot_row(this, 6070, 20));
    auto* grid = new wxFlexGridSizer(6, 2, 4);
    for (const char* head : {" ", "R", "G", "B", " ", " "}) add_label(grid, this, 6001, head);
    // A control height of 0 or less falls back to 28 pixels for the "Select..." buttons.
    const int height = wxgen.control_height > 0 ? wxgen.control_height : 28;
    for (int i = 0; i < line_colour_count; ++i) {
        add_label(grid, this, 6001, line_colour_lines[i].caption);
        groups[i]->add_controls(grid, 36, "Select...", wxSize(66, height));
        groups[i]->connect(true);
    }
    column->Add(grid, 0, wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);

    DDX_Check(6070, replot);
    for (auto& group : groups) group->bind();
    ready = true;
    if (MyShowModal() != id_dialog_ok) return false;
    // The groups hold the edited colours, so they are read back here; on Cancel this is not
    // reached and bc keeps its colours.
    for (int i = 0; i < line_colour_count; ++i) colours[i] = groups[i]->packed();
    line_colours_store(colours);
    return replot;
}
