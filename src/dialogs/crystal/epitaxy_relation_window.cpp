/*
 * Builds and runs the modal editor for the relation of the current guest crystal. Control starts
 * in run, which creates the controls, loads the relation into values, binds the fields to those
 * members and stores them in the model once OK has passed the check. The buttons for title,
 * symmetry and forms open further dialogs in between; their handlers first save the typed text
 * into values and afterwards refill the fields and the information lines. Those lines come from
 * the shared block bc, not from values. The relation type is written to bc as soon as it is
 * clicked.
 */
#include "epitaxy_relation_window.h"

#include <cstring>

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cartesian_symmetry.h"
#include "dialogs/base/dialog_utils.h"
#include "form_list.h"
#include "model/blocks.h"
#include "point_symmetry.h"
#include "record_list_layout.h"
#include "title_axes.h"

namespace {

// An id ties a control to its binding, its event entry or its information line, so these must stay
// unique within the window. The plain labels share 6001 because nothing here looks them up.
constexpr int id_title_line = 6017;
constexpr int id_epitaxy_relation_window_type = 6092;
// Host face, host vector, guest face, guest vector.
constexpr int id_host_face[3] = {6362, 6363, 6364};
constexpr int id_host_vector[3] = {6365, 6366, 6367};
constexpr int id_guest_face[3] = {6368, 6369, 6370};
constexpr int id_guest_vector[3] = {6371, 6372, 6373};
constexpr int id_distance = 6374;
constexpr int id_hint = 6055;
constexpr int id_parallel = 6375;
constexpr int id_perpendicular = 6376;
constexpr int id_crystal_title = 6018;
constexpr int id_revise_title = 6377;
constexpr int id_epitaxy_relation_window_symmetry = 6020;
constexpr int id_revise_symmetry = 6378;
constexpr int id_forms = 6038;
constexpr int id_revise_forms = 6379;
constexpr int id_epitaxy_relation_window_factor = 6380;
constexpr int id_epitaxy_relation_window_rescale = 6381;

// The index into the crystal arrays of bc: cur_crystal when it lies in 1..cap_crystals, otherwise
// 1, so that a value such as 0 is not used as an index.
int current() { return bc.cur_crystal >= 1 && bc.cur_crystal <= cap_crystals ? bc.cur_crystal : 1; }

}  // namespace

wxBEGIN_EVENT_TABLE(EpiRelationWindow, Validialog)
    EVT_BUTTON(id_dialog_ok, EpiRelationWindow::OnClickedButOK)
    EVT_BUTTON(id_revise_forms, EpiRelationWindow::OnClickedButforms)
    EVT_BUTTON(id_revise_title, EpiRelationWindow::OnClickedButrevtit)
    EVT_BUTTON(id_revise_symmetry, EpiRelationWindow::OnClickedButrevsym)
    EVT_BUTTON(id_epitaxy_relation_window_rescale, EpiRelationWindow::OnClickedButresc)
    EVT_RADIOBOX(id_epitaxy_relation_window_type, EpiRelationWindow::OnClickedRadio1)
wxEND_EVENT_TABLE()

// Title line and type on the left, OK, Cancel and Help on the right.
wxSizer* EpiRelationWindow::head_rows() {
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, id_title_line, "Static0", wxDefaultPosition, wxSize(360, -1)), 0, wxALL, 2);
    // The position of a label is the value of relation_type, so swapping the two texts would swap
    // their meaning.
    const wxString types[] = {"Contact ", "Interpenetration"};
    left->Add(new wxRadioBox(this, id_epitaxy_relation_window_type, "Type", wxDefaultPosition, wxDefaultSize, 2, types, 1, wxRA_SPECIFY_ROWS),
              0, wxALL, 2);
    top->Add(left, 1, wxALL, 0);
    top->Add(ok_cancel_help_column(this), 0, wxALL, 0);
    return top;
}

// Face and vector indices of host and guest.
wxSizer* EpiRelationWindow::relation_grid() {
    const int index_width = cartesian ? 80 : 44;
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    // The empty label fills the corner cell; without it both headings would stand one column too
    // far left.
    grid->Add(new wxStaticText(this, 6001, wxString(), wxDefaultPosition, wxSize(48, -1)), 0, wxALL, 2);
    grid->Add(new wxStaticText(this, 6001, "Face (hkl indices)"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    grid->Add(new wxStaticText(this, 6001, "Vector (uvw indices)"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    // Each pass adds one grid row of three cells: label, face fields, vector fields. The id arrays
    // become pointers in the tuple, so face[c] and vector[c] are the ids for component c.
    for (auto [label, face, vector] : {std::tuple{"Host:", id_host_face, id_host_vector},
                                       std::tuple{"Guest:", id_guest_face, id_guest_vector}}) {
        grid->Add(new wxStaticText(this, 6001, label, wxDefaultPosition, wxSize(48, -1)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 2);
        auto* face_row = new wxBoxSizer(wxHORIZONTAL);
        for (int c = 0; c < 3; ++c)
            face_row->Add(new wxTextCtrl(this, face[c], wxString(), wxDefaultPosition, wxSize(index_width, -1)), 0,
                          wxALL, 2);
        face_row->Add(20, 10, 0, wxALL, 0);
        grid->Add(face_row, 0, wxALL, 0);
        auto* vector_row = new wxBoxSizer(wxHORIZONTAL);
        for (int c = 0; c < 3; ++c)
            vector_row->Add(new wxTextCtrl(this, vector[c], wxString(), wxDefaultPosition, wxSize(index_width, -1)),
                            0, wxALL, 2);
        grid->Add(vector_row, 0, wxALL, 0);
    }
    return grid;
}

// Contact distance with its hint, and the two translations.
void EpiRelationWindow::add_placement_rows(wxSizer* column) {
    const int real_width = cartesian ? 80 : 60;
    auto* distance_row = new wxBoxSizer(wxHORIZONTAL);
    distance_row->Add(new wxStaticText(this, 6001, "Distance:", wxDefaultPosition, wxSize(48, -1)), 0,
                      wxALIGN_CENTER_VERTICAL | wxALL, 2);
    distance_row->Add(new wxTextCtrl(this, id_distance, wxString(), wxDefaultPosition, wxSize(cartesian ? 80 : 62, -1)),
                      0, wxALL, 2);
    // The text is a placeholder until OnInitDialog sets the hint that fits the relation type.
    distance_row->Add(new wxStaticText(this, id_hint, "static4"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    column->Add(distance_row, 0, wxALL, 0);
    auto* shift_row = new wxBoxSizer(wxHORIZONTAL);
    shift_row->Add(new wxStaticText(this, 6001, "Translations - Parallel to host vector:"), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 2);
    shift_row->Add(new wxTextCtrl(this, id_parallel, wxString(), wxDefaultPosition, wxSize(real_width, -1)), 0, wxALL,
                   2);
    shift_row->Add(new wxStaticText(this, 6001, "Perpendicular:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    shift_row->Add(new wxTextCtrl(this, id_perpendicular, wxString(), wxDefaultPosition, wxSize(real_width, -1)), 0,
                   wxALL, 2);
    column->Add(shift_row, 0, wxALL, 0);
}

// The guest's title, axes and symmetry with their Revise buttons, and its forms with Rescale.
void EpiRelationWindow::add_crystal_boxes(wxSizer* column) {
    // A border of 0 or less in wxgen falls back to 2.
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    const wxSize text_size(cartesian ? 300 : 280, -1), button_size(cartesian ? 114 : 124, -1);
    auto* crystal_box = new wxStaticBoxSizer(wxVERTICAL, this, "Title/Axes/Symmetry");
    for (auto [text_id, text, button_id, label] :
         {std::tuple{id_crystal_title, "Static1", id_revise_title, " Revise Title/Axes"},
          std::tuple{id_epitaxy_relation_window_symmetry, "Static2", id_revise_symmetry, "Revise Symmetry"}}) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, text_id, text, wxDefaultPosition, text_size), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 2);
        row->Add(new wxButton(this, button_id, label, wxDefaultPosition, button_size), 0, wxALL, border);
        crystal_box->Add(row, 0, wxALL, 0);
    }
    column->Add(crystal_box, 0, wxEXPAND | wxALL, 2);

    auto* forms_box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Forms");
    // Fit measures this text before OnInitDialog replaces it, so the 999 leaves room for a
    // three-digit count.
    forms_box->Add(new wxStaticText(this, id_forms, "No. forms: 999"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    forms_box->Add(new wxButton(this, id_revise_forms, "Revise Forms"), 0, wxALL, border);
    forms_box->Add(new wxStaticText(this, 6001, "Rescale factor:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    forms_box->Add(new wxTextCtrl(this, id_epitaxy_relation_window_factor, wxString(), wxDefaultPosition, wxSize(60, -1)), 0, wxALL, 2);
    forms_box->Add(new wxButton(this, id_epitaxy_relation_window_rescale, "Rescale"), 0, wxALL, border);
    column->Add(forms_box, 0, wxEXPAND | wxALL, 2);
}

// Fit and SetSizeHints come last because they measure the finished column.
void EpiRelationWindow::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(head_rows(), 0, wxEXPAND | wxALL, 0);
    column->Add(relation_grid(), 0, wxALL, 2);
    add_placement_rows(column);
    add_crystal_boxes(column);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void EpiRelationWindow::bind_fields() {
    DDX_Text(id_distance, values.distance, false, 0.0, 0.0);
    // The number in each pair is the row of hkl and q that the fields edit. For example,
    // id_guest_vector[1] edits row 3, component 1; a wrong row would mix up host and guest without
    // any message.
    const std::pair<const int*, int> vectors[4] = {
        {id_guest_face, 1}, {id_guest_vector, 3}, {id_host_face, 0}, {id_host_vector, 2}};
    for (auto [ids, j] : vectors)
        for (int c = 0; c < 3; ++c) {
            // Only the array of the chosen mode is bound, so the fields never change the other
            // one.
            if (cartesian)
                DDX_Text(ids[c], values.q[j][c], false, 0.0, 0.0);
            else
                DDX_Text(ids[c], values.hkl[j][c], false, 0, 0);
        }
    // relation_type counts from 0 as the radio buttons do, while the type in bc is one higher;
    // OnClickedRadio1 converts it.
    DDX_Radio(id_epitaxy_relation_window_type, values.relation_type);
    DDX_Text(id_parallel, values.trans_parallel, false, 0.0, 0.0);
    DDX_Text(id_perpendicular, values.trans_perpendicular, false, 0.0, 0.0);
    DDX_Text(id_epitaxy_relation_window_factor, values.distance_factor, false, 0.0, 100.0);
}

void EpiRelationWindow::read_fields() { TransferDataFromWindow(); }

// Called directly by run and again by the handlers, so it must stay repeatable: it only writes
// labels and leaves the input fields to TransferDataToWindow.
void EpiRelationWindow::OnInitDialog() {
    const int k = current();
    SetDlgItemText(id_title_line, wxString::Format("Epitaxial crystal number %d", k));
    SetDlgItemText(id_hint, bc.epi_contact_type[k] == epi_interpenetration ? "(center-center)" : "(guest central distance)");
    SetDlgItemText(id_crystal_title,
                   "Title: " + field_text(bc.crystal_title[k], sizeof bc.crystal_title[k]));
    SetDlgItemText(id_epitaxy_relation_window_symmetry,
                   "Symmetry: " + field_text(bc.point_group_symbol[k], sizeof bc.point_group_symbol[k]));
    // Both ends of the range belong to the guest: forms 5 to 7 give 3. An empty range such as 5 to
    // 4 gives 0, and anything lower is held at 0.
    SetDlgItemText(id_forms, wxString::Format("No. forms: %d", std::max(0, bc.xtl_form_last[k] - bc.xtl_form_first[k] + 1)));
}

// run stores the relation only for the result id_dialog_ok. When the check fails, the window stays
// open with the typed values so that they can be corrected.
void EpiRelationWindow::OnClickedButOK(wxCommandEvent& WXUNUSED(event)) {
    read_fields();
    if (values.check()) EndModal(id_dialog_ok);
}

// read_fields has to come first, as it brings the clicked button into relation_type. The type then
// goes to bc because OnInitDialog picks the distance hint from there: button 0 is stored as 1,
// button 1 as 2.
void EpiRelationWindow::OnClickedRadio1(wxCommandEvent& WXUNUSED(event)) {
    read_fields();
    bc.epi_contact_type[current()] = values.relation_type + 1;
    OnInitDialog();
    Refresh();
}

// Without read_fields at the start, TransferDataToWindow would put the older members back over the
// text typed so far. OnInitDialog then picks up a changed number of forms from bc.
void EpiRelationWindow::OnClickedButforms(wxCommandEvent& WXUNUSED(event)) {
    read_fields();
    Cformlist forms;
    forms.dodialog(this);
    TransferDataToWindow();
    OnInitDialog();
    Refresh();
}

// Keeps the same order as OnClickedButforms, for the same reason; here the title line is the one
// that may have changed.
void EpiRelationWindow::OnClickedButrevtit(wxCommandEvent& WXUNUSED(event)) {
    read_fields();
    CTitleAxes title;
    title.dodialog(this);
    TransferDataToWindow();
    OnInitDialog();
    Refresh();
}

void EpiRelationWindow::OnClickedButrevsym(wxCommandEvent& WXUNUSED(event)) {
    read_fields();
    // The symmetry dialog has to fit the mode: Csymct for real vectors, Csympt for integer
    // indices.
    if (cartesian) {
        Csymct symmetry;
        symmetry.dodialog(this);
    } else {
        Csympt symmetry;
        symmetry.dodialog(this);
    }
    TransferDataToWindow();
    OnInitDialog();
    Refresh();
}

// Passes on the text as typed instead of values.distance_factor, so that epitaxy_rescale can
// itself refuse a text that is not a number. No information line shows a central distance, so none
// is refreshed.
void EpiRelationWindow::OnClickedButresc(wxCommandEvent& WXUNUSED(event)) {
    read_fields();
    const auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(id_epitaxy_relation_window_factor));
    if (field) epitaxy_rescale(field->GetValue());
}

// The steps build on one another: the controls must exist before they are bound and labelled, and
// values must be loaded before the window is shown. A result other than id_dialog_ok returns
// before store, so the edited members are dropped with the window.
bool EpiRelationWindow::run(wxWindow* parent, const char* caption, const char* help_key) {
    if (!initvalidialog(parent, this, caption, help_key)) return false;
    wxDesignerfunc();
    values.load(current());
    bind_fields();
    OnInitDialog();
    if (MyShowModal() != id_dialog_ok) return false;
    values.store(current());
    return true;
}
