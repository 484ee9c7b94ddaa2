/*
 * Moves the numbers of one epitaxial crystal between the shared block bc and a column of controls.
 * bc.epi_bar_option holds the choice, one less than the crystal number; setvals copies the block
 * into the controls, and getvals parses the fields back through epi_bar_store. Choosing another
 * crystal just rereads the block, while Calculate stores the fields first and then passes the
 * event on. The controls must be built before the constructor looks them up by id and fills them.
 */
#include "epi_panel.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "data_edits.h"
#include "dialogs/base/shell_trace.h"
#include "dialogs/base/validators.h"
#include "grax_ids.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "model/user_seam.h"
#include "shell_services.h"
#include "shell_state.h"

namespace {

constexpr int id_epi_panel_crystal = 6003;
constexpr int id_plane = 6017;
constexpr int id_vector = 6018;
constexpr int id_epi_panel_dist = 6374;
constexpr int id_par = 6019;
constexpr int id_perp = 6036;
constexpr int id_help = 18435;
// The captions share this id, so FindWindow cannot pick out one of them; the controls that are
// looked up later have ids of their own.
constexpr int id_caption = 9157;

// Values of the second index of epi_hkl; the first index runs from 1 to 3 over h, k and l.
constexpr int host_face = 0;
constexpr int host_vector = 2;

// The indices that epitaxial crystal c holds under kind (host_face, host_vector), in format.
wxString epi_indices_text(const char* format, int c, int kind) {
    return wxString::Format(format, bc.epi_hkl[1][kind][c], bc.epi_hkl[2][kind][c], bc.epi_hkl[3][kind][c]);
}

}  // namespace

// Options count from 1, the crystals they stand for from 2. With ncrystal 3 the options 1 and 2
// are valid and give crystals 2 and 3; an option of 5 is set back to 1 and gives 2. With a single
// crystal no option is in range, and the result is still 2.
int epi_bar_crystal() {
    if (bc.epi_bar_option < 1 || bc.epi_bar_option > bc.ncrystal - 1) bc.epi_bar_option = 1;
    return bc.epi_bar_option + 1;
}

wxString epi_host_plane_text(int c) { return epi_indices_text("(%3d %3d %3d)", c, host_face); }

wxString epi_host_vector_text(int c) { return epi_indices_text("[%3d %3d %3d]", c, host_vector); }

bool epi_bar_store(int c, const wxString& dist, const wxString& par, const wxString& perp) {
    if (c < 1 || c > cap_crystals) return false;
    double d = 0.0, p = 0.0, q = 0.0;
    // The three fields are parsed into locals before the block is touched, so refusing the last
    // one leaves the old numbers whole. The tests stop at the first refused field.
    if (!kaldex::number_in_field(dist, "Distance", d) || !kaldex::number_in_field(par, "Parallel vector", p) ||
        !kaldex::number_in_field(perp, "Perpendicular", q))
        return false;
    bc.epi_dist[c] = d;
    bc.epi_translation_par[c] = p;
    bc.epi_translation_perp[c] = q;
    // One translation that is not zero is enough: 0.0 and 0.5 give 1, 0.0 and 0.0 give 0. The
    // distance has no part in the flag.
    bc.epi_flag_a[c] = p != 0.0 || q != 0.0 ? 1 : 0;
    return true;
}

wxBEGIN_EVENT_TABLE(DBMPanel, wxPanel)
    EVT_CHOICE(id_epi_panel_crystal, DBMPanel::OnChoicecrys)
    EVT_BUTTON(ID_EPI_CALCULATE, DBMPanel::OnButtoncalc)
    EVT_BUTTON(id_help, DBMPanel::OnButtonhelp)
wxEND_EVENT_TABLE()

DBMPanel::DBMPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
    wxDesignerfunc();
    crystchoice = static_cast<wxChoice*>(FindWindow(id_epi_panel_crystal));
    hostplane = static_cast<wxStaticText*>(FindWindow(id_plane));
    hostvector = static_cast<wxStaticText*>(FindWindow(id_vector));
    disttext = static_cast<wxTextCtrl*>(FindWindow(id_epi_panel_dist));
    partext = static_cast<wxTextCtrl*>(FindWindow(id_par));
    perptext = static_cast<wxTextCtrl*>(FindWindow(id_perp));
    setvals();
}

void DBMPanel::wxDesignerfunc() {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* items = new wxBoxSizer(wxVERTICAL);
    const int centre = wxALIGN_CENTER_HORIZONTAL | wxALL;
    auto caption = [&](const char* text, int border) {
        items->Add(new wxStaticText(this, id_caption, text), 0, centre, border);
    };
    auto field = [&](int id) {
        items->Add(new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(60, -1)), 0, centre, 5);
    };
    caption("Crystal", 2);
    // These entries last only until the constructor calls setvals, which clears them and lists the
    // crystals that exist.
    const wxString crystals[] = {"2", "3", "4", "5", "6", "7", "8", "9"};
    items->Add(new wxChoice(this, id_epi_panel_crystal, wxDefaultPosition, wxSize(50, -1), 8, crystals), 0, centre, 5);
    items->Add(20, 8, 0, centre, 0);
    caption("Host plane", 0);
    items->Add(new wxStaticText(this, id_plane, "(-99,-99,-99)"), 0, centre, 5);
    items->Add(20, 8, 0, centre, 0);
    caption("Host vector", 0);
    items->Add(new wxStaticText(this, id_vector, "[-99,-99,-99]"), 0, centre, 5);
    items->Add(20, 8, 0, centre, 0);
    caption("Distance", 0);
    field(id_epi_panel_dist);
    items->Add(20, 8, 0, centre, 0);
    caption("Parallel vector", 0);
    field(id_par);
    items->Add(20, 8, 0, centre, 0);
    caption("Perpendicular", 0);
    field(id_perp);
    items->Add(20, 6, 0, centre, 0);
    // A height of -1 lets the toolkit choose its default when no control height has been set.
    const int height = wxgen.control_height > 0 ? wxgen.control_height : -1;
    items->Add(new wxButton(this, ID_EPI_CALCULATE, "Calculate", wxDefaultPosition, wxSize(80, height)), 0, centre, 5);
    items->Add(new wxButton(this, id_help, "Help", wxDefaultPosition, wxSize(60, height)), 0, centre, 5);
    outer->Add(items, 0, centre, 5);
    SetSizer(outer);
    SetAutoLayout(true);
}

void DBMPanel::setvals() {
    crystchoice->Clear();
    for (int c = 2; c <= bc.ncrystal && c <= cap_crystals; ++c) crystchoice->Append(wxString::Format("%d", c));
    const int c = epi_bar_crystal();
    crystchoice->SetSelection(bc.epi_bar_option - 1);
    // The arrays are indexed by crystal up to cap_crystals, so a larger number leaves the labels
    // and fields as they were.
    if (c > cap_crystals) return;
    hostplane->SetLabel(epi_host_plane_text(c));
    hostvector->SetLabel(epi_host_vector_text(c));
    // ChangeValue, unlike SetValue, sends no text event, so filling a field does not look like
    // typing.
    disttext->ChangeValue(wxString::Format("%7.2f", bc.epi_dist[c]));
    partext->ChangeValue(wxString::Format("%7.2f", bc.epi_translation_par[c]));
    perptext->ChangeValue(wxString::Format("%7.2f", bc.epi_translation_perp[c]));
    Layout();
}

// With nothing selected the block stays untouched. Selection 0 is option 1 and so crystal 2. The
// option is stored even when a field is then refused.
bool DBMPanel::getvals() {
    if (crystchoice->GetSelection() < 0) return false;
    bc.epi_bar_option = crystchoice->GetSelection() + 1;
    return epi_bar_store(bc.epi_bar_option + 1, disttext->GetValue(), partext->GetValue(), perptext->GetValue());
}

void DBMPanel::trace_controls() {
    if (!shell_trace_on()) return;
    if (!IsShownOnScreen()) {
        // Until the bar is on screen its positions mean nothing, so the method queues itself again
        // for a later pass of the event loop.
        CallAfter(&DBMPanel::trace_controls);
        return;
    }
    shell_trace("dialog Epitaxial bar");
    for (wxWindow* child : GetChildren()) {
        if (!child->IsShown()) continue;
        const wxRect r = child->GetScreenRect();
        shell_trace("control %d %d %d %d %d", child->GetId(), r.x, r.y, r.width, r.height);
    }
    shell_trace("dialog-end");
}

// Numbers typed for the previous crystal but not stored by Calculate are lost here, since setvals
// overwrites the fields from the block.
void DBMPanel::OnChoicecrys(wxCommandEvent&) {
    bc.epi_bar_option = crystchoice->GetSelection() + 1;
    setvals();
}

void DBMPanel::OnButtoncalc(wxCommandEvent& event) {
    // A refused field stores nothing and calculates nothing.
    if (!edit_crystal_data(DataEdit::needs_calculation, [this](const ModelSnapshot&) { return getvals(); }).ok)
        return;
    event.Skip();  // the window calculates
}

void DBMPanel::OnButtonhelp(wxCommandEvent&) {
    if (realcontinuous) return;
    ViewHelpFile("dialog_bar_epitaxial.htm", this);
}
