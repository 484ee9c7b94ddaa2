/*
 * Runs a modal window around a RecordEditor, which keeps the position in the list and does the
 * storing. The window serves as the editor's view: it supplies read_controls, show_record and
 * ask_save, while Last and Next are handed straight to the editor. run opens the record, has the
 * derived class build and bind its controls, and stores or cancels once the window has closed.
 */
#include "record_editor_window.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/base/savechange.h"
#include "model/blocks.h"
#include "model/user_seam.h"

namespace {

constexpr int id_record_editor_window_title = 6017;  // the title line of head_row
constexpr int id_record_editor_window_last = 6040;
constexpr int id_record_editor_window_next = 6041;

}  // namespace

wxBEGIN_EVENT_TABLE(RecordEditorWindow, Validialog)
    EVT_BUTTON(id_dialog_ok, RecordEditorWindow::OnClickedButOK)
    EVT_BUTTON(id_record_editor_window_last, RecordEditorWindow::OnClickedButlast)
    EVT_BUTTON(id_record_editor_window_next, RecordEditorWindow::OnClickedButnext)
wxEND_EVENT_TABLE()

wxSizer* RecordEditorWindow::head_row(int last_next_width) {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, id_record_editor_window_title, "Static0", wxDefaultPosition, wxSize(200, -1)), 0, wxALL, border);
    auto* steps = new wxBoxSizer(wxHORIZONTAL);
    steps->Add(new wxButton(this, id_record_editor_window_last, "Last", wxDefaultPosition, wxSize(last_next_width, -1)), 0, wxALL, border);
    steps->Add(20, 10, 0, wxALL, 0);
    steps->Add(new wxButton(this, id_record_editor_window_next, "Next", wxDefaultPosition, wxSize(last_next_width, -1)), 0, wxALL, border);
    left->Add(steps, 0, wxTOP, 10);
    // The left part takes all spare width, which pushes the button column to the right edge.
    row->Add(left, 1, wxALL, 0);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (auto [id, text] : {std::pair{id_dialog_cancel, "Cancel"}, std::pair{id_dialog_help, "Help"},
                            std::pair{id_dialog_ok, "OK"}})
        buttons->Add(new wxButton(this, id, text, wxDefaultPosition, standard_button_size()), 0, wxALL, border);
    row->Add(buttons, 0, wxALL, 0);
    return row;
}

void RecordEditorWindow::Setup() {
    SetDlgItemText(title_id, wxString::Format("%s %s number %d", editor.verb(), record_name, editor.recno()));
    SetDlgItemText(id_record_editor_window_next, editor.at_end() ? new_label : next_label);
}

void RecordEditorWindow::read_controls() {
    // The plain transfer: a field that does not read keeps its member.
    TransferDataFromWindow();
}

void RecordEditorWindow::show_record() {
    // The title and the Next label depend on the editor's position, so Setup runs again for each
    // record shown.
    TransferDataToWindow();
    Setup();
    Refresh();
}

bool RecordEditorWindow::ask_save(const char* question) { return dosavechanges(this, question); }

void RecordEditorWindow::OnClickedButOK(wxCommandEvent& WXUNUSED(event)) {
    // Stricter than read_controls: a field that fails its check or does not read keeps the window
    // open.
    if (!Validate() || !TransferDataFromWindow()) return;
    if (!acceptable()) return;
    // Nothing is stored here; run calls editor.ok() after the modal loop has ended.
    EndModal(id_dialog_ok);
}

void RecordEditorWindow::OnClickedButlast(wxCommandEvent& WXUNUSED(event)) { editor.last(); }

void RecordEditorWindow::OnClickedButnext(wxCommandEvent& WXUNUSED(event)) { editor.next(); }

bool RecordEditorWindow::run(int n, int isnew, bool mark_new, wxWindow* parent, const char* caption,
                             const char* help_key) {
    // The record is opened before the window exists, so a failed initvalidialog has to cancel it
    // again.
    editor.open(n, isnew, mark_new);
    if (!initvalidialog(parent, this, caption, help_key)) {
        editor.cancel();
        return false;
    }
    // The order matters: bind_fields and Setup address controls that wxDesignerfunc creates.
    wxDesignerfunc();
    bind_fields();
    Setup();
    // editor.ok() stands first so that the store is attempted even when ok_needs_store is false.
    // If it fails while ok_needs_store is true, the run ends in cancel like any other way out.
    if (MyShowModal() == id_dialog_ok && (editor.ok() || !ok_needs_store)) return true;
    editor.cancel();
    return false;
}
