/*
 * Edits two sets of material coefficients, one for edges and axes and one for faces and planes.
 * The row table supplies labels and control ids for the layout, while dodialog binds those same
 * ids to the members of a copy of the materials. mater3d_store puts the copy into bc after OK.
 */
#include "mater3d.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/blocks.h"

namespace {

// Rows of the grid: label, "Edges/Axes" field, "Faces/Planes" field.
struct MaterialRow {
    const char* label;
    int edges_id;
    int faces_id;
};
// The ids do not run in row order: Emission has 6534 and 6535 but stands above Specular with 6532
// and 6533. An id changed here must also change in its DDX_Text call, or the field loses its
// binding.
constexpr MaterialRow rows[] = {
    {"Ambient", 6528, 6529},
    {"Diffuse", 6530, 6531},
    {"Emission", 6534, 6535},
    {"Specular", 6532, 6533},
    {"Shininess (0 - 128)", 6536, 6537},
};

}  // namespace

// Filled by position, so the order must follow the members of Mater3dValues: edges, then faces.
Mater3dValues mater3d_load() { return {bc.material_edges, bc.material_faces}; }

void mater3d_store(const Mater3dValues& values) {
    bc.material_edges = values.edges;
    bc.material_faces = values.faces;
}

void Cmater3d::wxDesignerfunc(wxWindow* panel, bool fit, bool set_sizer) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    add_dialog_buttons(panel, column);
    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    heading->Add(100, 10);
    heading->Add(new wxStaticText(panel, wxID_ANY, "Coefficients ( 0.0 - 1.0 ) "), 0, wxALL, 5);
    column->Add(heading);
    // Four columns: label, edges field, a 10-pixel gap, faces field. The heading row has its own
    // gap cell to keep "Faces/Planes" over its fields.
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    grid->Add(new wxStaticText(panel, wxID_ANY, " "), 0, wxALL, 5);
    grid->Add(new wxStaticText(panel, wxID_ANY, "Edges/Axes"), 0, wxALL, 5);
    grid->Add(10, 10);
    grid->Add(new wxStaticText(panel, wxID_ANY, "Faces/Planes"), 0, wxALL, 5);
    for (const MaterialRow& row : rows) {
        grid->Add(new wxStaticText(panel, wxID_ANY, row.label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(new wxTextCtrl(panel, row.edges_id, "", wxDefaultPosition, wxSize(80, -1)), 0, wxALL, 5);
        grid->Add(10, 10);
        grid->Add(new wxTextCtrl(panel, row.faces_id, "", wxDefaultPosition, wxSize(80, -1)), 0, wxALL, 5);
    }
    column->Add(grid, 0, wxALL, 5);
    if (set_sizer) panel->SetSizer(column);
    if (fit) column->SetSizeHints(panel);
}

bool Cmater3d::dodialog(wxWindow* parent) {
    values_ = mater3d_load();
    if (!initvalidialog(parent, this, "3D Material Parameters", "STR_GLMATER")) return false;
    wxDesignerfunc(this, true, true);
    // References into values_, so what the controls transfer lands in the copy that is stored
    // below.
    _mater& e = values_.edges;
    _mater& f = values_.faces;
    DDX_Text(6528, e.ambient, true, 0.0, 1.0);
    DDX_Text(6529, f.ambient, true, 0.0, 1.0);
    DDX_Text(6530, e.diffuse, true, 0.0, 1.0);
    DDX_Text(6531, f.diffuse, true, 0.0, 1.0);
    DDX_Text(6534, e.emission, true, 0.0, 1.0);
    DDX_Text(6535, f.emission, true, 0.0, 1.0);
    DDX_Text(6532, e.specular, true, 0.0, 1.0);
    DDX_Text(6533, f.specular, true, 0.0, 1.0);
    // Shininess runs to 128, as its label says; the other coefficients end at 1.
    DDX_Text(6536, e.shininess, true, 0.0, 128.0);
    DDX_Text(6537, f.shininess, true, 0.0, 128.0);
    if (MyShowModal() != id_dialog_ok) return false;
    mater3d_store(values_);
    return true;
}
