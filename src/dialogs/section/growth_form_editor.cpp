/*
 * Runs a modal editor for one form at a time, leaving the record type and its fields to the
 * derived class through virtual hooks. run builds the window, loads and binds form n, and stores
 * the shown form on OK; step moves to a neighbouring form in the same window by reloading the
 * bound members. Because step may already have stored forms in the model, run takes a snapshot
 * before showing the window and restores it unless OK closes it.
 */
#include "growth_form_editor.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "savechange.h"
#include "section_layout.h"

#include <cstdio>

namespace {

constexpr int id_growth_form_editor_label = 6017;
constexpr int id_growth_form_editor_last = 6040;
constexpr int id_growth_form_editor_next = 6041;

}  // namespace

std::string growth_form_label(int n) {
    char text[128];
    // The range check comes before the index arrays are read; a number outside 1 to cap_forms
    // gives an empty label.
    if (n < 1 || n > cap_forms) return "";
    if (bc.cartesian_mode)
        std::snprintf(text, sizeof text, "Form no. %d - (%7.4f %7.4f %7.4f)", n, bc.form_q[n][1], bc.form_q[n][2],
                      bc.form_q[n][3]);
    else
        std::snprintf(text, sizeof text, "Form no. %d - (%d %d %d)", n, bc.form_hkl[n][1], bc.form_hkl[n][2],
                      bc.form_hkl[n][3]);
    return text;
}

wxBEGIN_EVENT_TABLE(GrowthFormEditor, Validialog)
    EVT_BUTTON(id_growth_form_editor_last, GrowthFormEditor::OnClickedButlast)
    EVT_BUTTON(id_growth_form_editor_next, GrowthFormEditor::OnClickedButnext)
wxEND_EVENT_TABLE()

void GrowthFormEditor::wxDesignerfunc() {
    const int border = button_border();
    auto* column = new wxBoxSizer(wxVERTICAL);
    build_rows(column);
    auto* steps = new wxBoxSizer(wxHORIZONTAL);
    steps->Add(new wxButton(this, id_growth_form_editor_last, "Last Form", wxDefaultPosition, wxSize(step_width(), -1)), 0, wxALL,
               border);
    steps->Add(step_gap(), 10);
    steps->Add(new wxButton(this, id_growth_form_editor_next, "Next Form", wxDefaultPosition, wxSize(step_width(), -1)), 0, wxALL,
               border);
    column->Add(steps, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

wxSizer* GrowthFormEditor::label_row(int width, std::initializer_list<int> buttons) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The text is a placeholder that setup replaces with the label of the current form.
    row->Add(new wxStaticText(this, id_growth_form_editor_label, "Static0", wxDefaultPosition, wxSize(width, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    add_standard_buttons(this, row, buttons);
    return row;
}

bool GrowthFormEditor::run(int n, wxWindow* parent, const char* caption, const char* help_key) {
    if (!initvalidialog(parent, this, caption, help_key)) return false;
    // The controls come first, since bind_rows and setup both address them by id.
    wxDesignerfunc();
    form_ = n;
    load(form_);
    bind_rows();
    setup();
    // Last and Next store the records they leave; Cancel takes them back.
    const auto opened = take_snapshot();
    if (MyShowModal() != id_dialog_ok) {
        restore(*opened);
        return false;
    }
    // Stored without the question that step asks, because OK already is the consent.
    store(form_);
    return true;
}

void GrowthFormEditor::setup() {
    if (wxWindow* label = FindWindow(id_growth_form_editor_label)) label->SetLabel(wxString::FromUTF8(growth_form_label(form_).c_str()));
}

void GrowthFormEditor::step(int delta) {
    // Stops at both ends of the list: with nform at 5, Next does nothing on form 5 and Last does
    // nothing on form 1.
    if (delta > 0 ? form_ >= bc.nform : form_ < 2) return;
    // The fields must reach the members before differs compares them, or fresh typing would go
    // unnoticed.
    TransferDataFromWindow();
    // If the user declines, the record keeps its stored values and the load below overwrites the
    // edited members.
    if (differs(form_) && dosavechanges(this, "Save changes to current form?")) store(form_);
    form_ += delta;
    if (moves_selection()) bc.list_selection += delta;
    // The bindings stay as they are; only the members' contents change, and TransferDataToWindow
    // then shows them.
    load(form_);
    TransferDataToWindow();
    setup();
    Refresh();
}

void GrowthFormEditor::OnClickedButlast(wxCommandEvent& WXUNUSED(event)) { step(-1); }
void GrowthFormEditor::OnClickedButnext(wxCommandEvent& WXUNUSED(event)) { step(1); }
