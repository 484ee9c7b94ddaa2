/*
 * Lets the user change five line colours kept in the global block bc. One table ties each row's
 * caption, control ids and status word to a member of bc, and load, store, the constructor and the
 * layout all walk it by index, so colours[i] and groups[i] belong to row i. A colour goes from bc
 * through a local array into its group, and comes back the same way after OK.
 */
#include "section_colours_dialog.h"

#include <wx/sizer.h>

#include "model/blocks.h"
#include "view_dialog_layout.h"

namespace {

struct SectionLine {
    const char* caption;
    ColourGroupIds ids;
    int ct_bc::*colour;
    const char* word;
};

const SectionLine section_colour_lines[section_colour_count] = {
    {"One-face edges", {6416, 6417, 6418, 6419, 6420}, &ct_bc::zone_color_one_face, "one-face edges"},
    {"Two-face edges", {6421, 6422, 6423, 6424, 6425}, &ct_bc::zone_color_b, "two-face edges"},
    {"Sector boundaries", {6426, 6427, 6428, 6429, 6430}, &ct_bc::zone_color_c, "sector boundaries"},
    {"Back edges", {6431, 6432, 6433, 6009, 6434}, &ct_bc::zone_color_a, "back edges"},
    {"Marker zones", {6435, 6436, 6437, 6438, 6439}, &ct_bc::zone_marker_color, "marker zones"},
};

}  // namespace

void section_colours_load(int colours[section_colour_count]) {
    for (int i = 0; i < section_colour_count; ++i) colours[i] = bc.*section_colour_lines[i].colour;
}

void section_colours_store(const int colours[section_colour_count]) {
    for (int i = 0; i < section_colour_count; ++i) bc.*section_colour_lines[i].colour = colours[i];
}

Cseccol::Cseccol() {
    for (const SectionLine& line : section_colour_lines)
        groups.push_back(std::make_unique<ColourGroup>(*this, line.ids, line.word, ready));
}

void Cseccol::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(replot_row(this, 6070, 60));
    auto* grid = new wxFlexGridSizer(6, 2, 4);
    const int heads[] = {9157, 6001, 6001, 6001, 9157, 9157};
    const char* texts[] = {" ", "R", "G", "B", " ", " "};
    // The headings fill the six columns of the grid. Each later row supplies its caption and
    // leaves the other cells to add_controls, so a different number of cells would shift the rows
    // below.
    for (int i = 0; i < 6; ++i) add_label(grid, this, heads[i], texts[i]);
    const int height = wxgen.control_height > 0 ? wxgen.control_height : 28;
    for (int i = 0; i < section_colour_count; ++i) {
        add_label(grid, this, 6001, section_colour_lines[i].caption);
        groups[i]->add_controls(grid, 40, "Select...", wxSize(70, height));
        groups[i]->connect(true);
    }
    column->Add(grid, 0, wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Cseccol::dodialog(wxWindow* parent) {
    // ready stays false while the groups are loaded, built and bound, and turns true just before
    // the modal loop.
    ready = false;
    replot = false;
    int colours[section_colour_count];
    section_colours_load(colours);
    for (int i = 0; i < section_colour_count; ++i) groups[i]->load(colours[i]);
    if (!initvalidialog(parent, this, "Colors for Sections and Growth Zones", "STR_INPUT1_SECCOL")) return false;
    wxDesignerfunc();
    for (auto& group : groups) group->bind();
    DDX_Check(6070, replot);
    ready = true;
    if (MyShowModal() != id_dialog_ok) return false;
    for (int i = 0; i < section_colour_count; ++i) colours[i] = groups[i]->packed();
    section_colours_store(colours);
    // False does not mean unchanged: OK without the Replot tick has stored the colours as well.
    return replot;
}
