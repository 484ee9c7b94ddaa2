/*
 * Shows a modal panel of commands and reports which one was chosen. Each command handler ends the
 * dialog with its own code, MyShowModal returns that code to dodialog, and dodialog hands it to
 * the caller. No rotation or scaling happens here, and the panel closes after one command, so a
 * caller that wants another has to open it again.
 */
#include "fullscreen_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/base/record_list_layout.h"

namespace {

constexpr int id_fullscreen_text = 9157;
constexpr int id_but_x = 6209;
constexpr int id_but_y = 6213;
constexpr int id_but_z = 6217;
constexpr int id_but_up = 6221;
constexpr int id_but_dn = 6226;
constexpr int id_but_close = 6234;
constexpr int id_but_far = 6239;
constexpr int id_but_more = 6257;
constexpr int id_but_less = 6261;
constexpr int id_but_quit = 6247;
constexpr int top_button_width = 80;
constexpr int command_width = 100;
// Marks table rows without a command, so no real button in the table may have the id 0.
constexpr int no_button = 0;

// The rows under the top buttons: a command button (or a caption where there is none) and the
// Shift-key shortcut that does the same.
struct CommandRow {
    int id;
    const char* label;
    const char* shortcut;
};

// The rows appear in this order. A new row with a button also needs an entry in the event table
// and a handler that ends the dialog with a code; the last two rows are plain captions for keys.
constexpr CommandRow command_rows[] = {
    {id_but_x, "Rotate on x", "SHIFT-X"},
    {id_but_y, "Rotate on y", "SHIFT-y"},
    {id_but_z, "Rotate on z", "SHIFT-z"},
    {id_but_up, "Scale Up", "SHIFT+    Rescale factor"},
    {id_but_dn, "Scale Down", "SHIFT-"},
    {id_but_close, "Closer", "SHIFT-P    Perspective distance"},
    {id_but_far, "Further", "SHIFT-["},
    {id_but_more, "More Stereo", "SHIFT-A    Stereo rotation angle"},
    {id_but_less, "Less Stereo", "SHIFT-S"},
    {no_button, "   Faster", "SHIFT-F    Rotation increment"},
    {no_button, "   Slower", "SHIFT-G    or frames/cycle"},
};

}  // namespace

// "Continue" and "Help" have no entry here, so their clicks are left to the base class.
wxBEGIN_EVENT_TABLE(Cfullscrn, Validialog)
    EVT_BUTTON(id_but_x, Cfullscrn::OnClickedButX)
    EVT_BUTTON(id_but_y, Cfullscrn::OnClickedButY)
    EVT_BUTTON(id_but_z, Cfullscrn::OnClickedButZ)
    EVT_BUTTON(id_but_up, Cfullscrn::OnClickedButUp)
    EVT_BUTTON(id_but_dn, Cfullscrn::OnClickedButDn)
    EVT_BUTTON(id_but_close, Cfullscrn::OnClickedButClose)
    EVT_BUTTON(id_but_far, Cfullscrn::OnClickedButFar)
    EVT_BUTTON(id_but_more, Cfullscrn::OnClickedButMore)
    EVT_BUTTON(id_but_less, Cfullscrn::OnClickedButLess)
    EVT_BUTTON(id_but_quit, Cfullscrn::OnClickedButQuit)
wxEND_EVENT_TABLE()

void Cfullscrn::OnClickedButX(wxCommandEvent&) { EndModal(fullscreen_rotate_x); }
void Cfullscrn::OnClickedButY(wxCommandEvent&) { EndModal(fullscreen_rotate_y); }
void Cfullscrn::OnClickedButZ(wxCommandEvent&) { EndModal(fullscreen_rotate_z); }
void Cfullscrn::OnClickedButUp(wxCommandEvent&) { EndModal(fullscreen_scale_up); }
void Cfullscrn::OnClickedButDn(wxCommandEvent&) { EndModal(fullscreen_scale_down); }
void Cfullscrn::OnClickedButClose(wxCommandEvent&) { EndModal(fullscreen_closer); }
void Cfullscrn::OnClickedButFar(wxCommandEvent&) { EndModal(fullscreen_further); }
void Cfullscrn::OnClickedButMore(wxCommandEvent&) { EndModal(fullscreen_more_stereo); }
void Cfullscrn::OnClickedButLess(wxCommandEvent&) { EndModal(fullscreen_less_stereo); }
void Cfullscrn::OnClickedButQuit(wxCommandEvent&) { EndModal(fullscreen_quit); }

// With fit false the panel gets its controls and sizer but keeps its present size.
void Cfullscrn::wxDesignerfunc(wxWindow* panel, bool fit) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(panel, id_fullscreen_text, "The point is not in the crystal(s)"), 0, wxALL, 5);
    column->Add(button_row(panel, {{id_but_quit, "Quit"}, {id_dialog_help, "Help"}, {id_dialog_ok, "Continue"}},
                           top_button_width),
                0, wxALL, 5);
    // Two columns, with rows added as needed: the 11 table rows fill 22 cells.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    for (const CommandRow& row : command_rows) {
        // Captions get the same width as the buttons so that they fill the column alike. They
        // share one id with the message and the shortcut texts, so a search by that id cannot tell
        // these texts apart.
        if (row.id == no_button)
            grid->Add(new wxStaticText(panel, id_fullscreen_text, row.label, wxDefaultPosition, wxSize(command_width, -1)), 0,
                      wxALIGN_CENTER_VERTICAL | wxALL, 5);
        else
            grid->Add(new wxButton(panel, row.id, row.label, wxDefaultPosition, wxSize(command_width, -1)), 0,
                      wxALL, 5);
        grid->Add(new wxStaticText(panel, id_fullscreen_text, row.shortcut), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    column->Add(grid, 0, wxALL, 5);
    column->AddSpacer(10);
    panel->SetSizer(column);
    if (fit) {
        column->Fit(panel);
        column->SetSizeHints(panel);
    }
}

bool Cfullscrn::dodialog(int& code, wxWindow* parent) {
    // When the setup fails the result is false and code keeps its old value, so the caller should
    // give code a value beforehand that no command uses.
    if (!initvalidialog(parent, this, "Fullscreen Options", "FULLSCRN")) return false;
    wxDesignerfunc(this, true);
    const int result = MyShowModal();
    // "Continue" is recognised by this id alone, so no command code may equal it. "Scale Up", for
    // example, ends with 4: code becomes 4 and the result is false.
    if (result == id_dialog_ok) return true;
    code = result;
    return false;
}
