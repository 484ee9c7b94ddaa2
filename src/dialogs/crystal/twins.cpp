/*
 * Runs the twins dialog over two kinds of state. Operators are added and deleted directly in the
 * model's arrays, while the settings for all twins are edited in a copy and stored only on OK. A
 * snapshot taken before anything can change lets Cancel undo the direct changes. Before OK closes
 * the dialog, Validate makes sure that no composition planes are left without an operator.
 */
#include "twins.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "cplanes.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "record_list_layout.h"
#include "twin_operator.h"
#include "twin_operator_cartesian.h"

namespace {

// These ids name controls within this dialog only; the twin operator window uses 6092 and 6019
// again for its own fields.
constexpr int id_twins_kind = 6092;
constexpr int id_twins_edges_in_faces = 6361;
constexpr int id_cplanes = 6359;
constexpr int id_twins_cplane_edges = 6302;
constexpr int id_twins_scaling = 6059;
constexpr int id_step = 6019;
constexpr int id_twins_header = 6017;
constexpr int id_twins_list = 6024;
constexpr int id_twins_revise = 6360;
constexpr int id_twins_delete = 6026;
constexpr int id_twins_add = 6027;

}  // namespace

// Only the composition planes button is handled here; the ids of the list and its Revise, Delete
// and Add buttons go to the base class through attach_list.
wxBEGIN_EVENT_TABLE(Ctwins, RecordListWindow)
    EVT_BUTTON(id_cplanes, Ctwins::OnClickedButcp)
wxEND_EVENT_TABLE()

Ctwins::Ctwins() : RecordListWindow(twins, true), twins(bc.cartesian_mode != 0) {}

void Ctwins::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    const wxString kinds[] = {"Contact with composition planes", "Interpenetration - intercrystal edges",
                              "Interpenetration - no intercrystal edges"};
    left->Add(new wxRadioBox(this, id_twins_kind, "Type - for all twins", wxDefaultPosition, wxDefaultSize, 3, kinds, 1,
                             wxRA_SPECIFY_COLS),
              0, wxALL, border);
    left->Add(new wxCheckBox(this, id_twins_edges_in_faces, "Edges in faces"), 0, wxALL, border);
    left->Add(new wxButton(this, id_cplanes, "Composition Planes..."), 0, wxALL, border);
    left->Add(new wxCheckBox(this, id_twins_cplane_edges, "Always show composition-plane edges"), 0, wxALL, border);
    auto* scale_row = new wxBoxSizer(wxHORIZONTAL);
    scale_row->Add(new wxCheckBox(this, id_twins_scaling, "Scale successive interpenetration twins, by factor (1-x), x =  "),
                   0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    scale_row->Add(new wxTextCtrl(this, id_step, wxString(), wxDefaultPosition, wxSize(80, -1)), 0, wxALL, border);
    left->Add(scale_row, 0, wxALL, 0);
    top->Add(left, 1, wxALL, 0);
    top->Add(ok_cancel_help_column(this), 0, wxALL, 0);
    column->Add(top, 0, wxEXPAND | wxALL, 0);

    // The headings are spaced for the columns of TwinRecords::line, whose Cartesian indices are
    // wider (%7.4f against %5d). A change of format there needs one here.
    const char* header = bc.cartesian_mode != 0 ? "  No.    Type            Indices             Angle"
                                                : "  No.    Type            Indices         Angle";
    column->Add(dolistbox(this, id_twins_header, id_twins_list, header, 110), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(button_row(this, {{id_twins_revise, "Revise..."}, {id_twins_delete, "Delete"}, {id_twins_add, "Add..."}}), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void Ctwins::setup() { fill_list(); }

void Ctwins::edit(int n, int isnew) { edit_in_mode<Ctopdat, Qtopdat>(n, isnew, this); }

// The fields are checked first, so the question about the planes comes only when they pass.
bool Ctwins::Validate() { return Validialog::Validate() && cplanes_may_close(); }

void Ctwins::OnClickedButcp(wxCommandEvent& WXUNUSED(event)) {
    Ccplanes planes;
    planes.dodialog(this);
}

bool Ctwins::dodialog(wxWindow* parent) {
    // Cancel takes back the deletion of the epitaxial crystals too.
    const auto opened = take_snapshot();
    // No restore is needed here, because a No leaves the epitaxial crystals untouched.
    if (!twins_may_open()) return false;
    settings = load_twin_settings();
    if (!initvalidialog(parent, this, "Twins", "STR_INPUT1_TWINS")) return false;
    wxDesignerfunc();
    // The controls are bound to the settings copy, not to bc, and must already have been created
    // by wxDesignerfunc.
    DDX_Radio(id_twins_kind, settings.kind_index);
    DDX_Check(id_twins_edges_in_faces, settings.edges_in_faces);
    DDX_Check(id_twins_cplane_edges, settings.cplane_edges_always);
    DDX_Check(id_twins_scaling, settings.scaling_on);
    DDX_Text(id_step, settings.scale_step, true, 1e-8, 0.1);
    attach_list({id_twins_list, id_twins_revise, id_twins_delete, id_twins_add});
    if (!run_list()) {
        restore(*opened);
        return false;
    }
    // Called after the list has closed, since the twin state it stores depends on the final number
    // of operators.
    store_twin_settings(settings);
    return true;
}

bool run_twins_dialog(wxWindow* parent) {
    Ctwins dialog;
    return dialog.dodialog(parent);
}
