/*
 * Lays out the form editor, ties its controls to the members in values, and keeps the colour
 * swatch in step with the three colour fields. Record stepping, OK and Cancel belong to the base
 * window, which works through the forms and values handed to it and calls back into the overrides
 * here. Edits stay in values until the record is stored. The ready flag is shared by run,
 * bind_fields, show_record and the text handler: it is true only while the fields are bound and
 * not being refilled, so that only then does a text event redraw the swatch.
 */
#include "form_editor_window.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "colour_fields.h"
#include "dialogs/base/view_dialog_layout.h"
#include "dialogs/section/rate_list_dialog.h"
#include "model/blocks.h"
#include "model/user_seam.h"
#include "dialogs/base/dialog_utils.h"

namespace {

constexpr int id_form_editor_window_title = 6018;
constexpr int id_form_editor_window_indices_label = 6020;
constexpr int id_form_editor_window_index[3] = {6019, 6036, 6037};
constexpr int id_dist_label = 6038;
constexpr int id_form_editor_window_dist = 6039;
constexpr int id_letter_label = 6001;
constexpr int id_letter = 6052;
constexpr int id_form_editor_window_last = 6040;  // the step buttons of the shared editor window
constexpr int id_form_editor_window_next = 6041;
constexpr int id_form_editor_window_rate = 6051;
constexpr int id_form_editor_window_colour_label = 6032;
constexpr int id_form_editor_window_red = 6042;
constexpr int id_form_editor_window_green = 6043;
constexpr int id_form_editor_window_blue = 6044;
constexpr int id_form_editor_window_swatch = 6045;
constexpr int id_form_editor_window_colour = 6046;
constexpr int id_form_editor_window_pattern_label = 6047;
constexpr int id_form_editor_window_pattern = 6048;
constexpr int id_form_editor_window_pen_label = 6049;
constexpr int id_form_editor_window_pen = 6050;
// Filled by position, so the order here has to follow the order of the members of ColourFieldIds.
constexpr ColourFieldIds form_colour_ids = {id_form_editor_window_colour_label, id_form_editor_window_red, id_form_editor_window_green, id_form_editor_window_blue, id_form_editor_window_swatch, id_form_editor_window_colour};

}  // namespace

// The three colour fields use EVT_TEXT, which fires on each change of the text, including changes
// made by the program with SetValue, and not just when the field loses the focus. That is why
// OnKillfocus has to test ready.
wxBEGIN_EVENT_TABLE(FormEditorWindow, RecordEditorWindow)
    EVT_BUTTON(id_form_editor_window_colour, FormEditorWindow::OnClickedButcolor)
    EVT_BUTTON(id_form_editor_window_rate, FormEditorWindow::OnClickedButrc)
    EVT_PAINT(FormEditorWindow::OnPaint)
    EVT_TEXT(id_form_editor_window_red, FormEditorWindow::OnKillfocus)
    EVT_TEXT(id_form_editor_window_green, FormEditorWindow::OnKillfocus)
    EVT_TEXT(id_form_editor_window_blue, FormEditorWindow::OnKillfocus)
wxEND_EVENT_TABLE()

FormEditorWindow::FormEditorWindow(bool cartesian)
    : RecordEditorWindow(forms, values, "form"), cartesian(cartesian), forms(cartesian), values(cartesian) {
    // The base class was constructed before forms and values, so its constructor may bind
    // references to them but must not read them or call through them.
    title_id = id_form_editor_window_title;
    next_label = "Next Form";
    new_label = "New Form";
}

// Creates the controls under the ids that bind_fields uses later; an id changed or dropped here
// must change there too.
void FormEditorWindow::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    // Real components such as -0.5774 need wider fields than integer indices.
    const int index_width = cartesian ? 100 : 48;
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, id_form_editor_window_title, "Revise boundary form number 99", wxDefaultPosition, wxSize(200, -1)),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    for (auto [id, label] : {std::pair{id_dialog_help, "Help"}, std::pair{id_dialog_cancel, "Cancel"},
                             std::pair{id_dialog_ok, "OK"}})
        top->Add(new wxButton(this, id, label, wxDefaultPosition, standard_button_size()), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, border);
    column->Add(top, 0, wxALL, 0);

    // Four columns: the blank text fills the first cell of the heading row, so that h, k and l
    // land above the three index fields and the row label stands below the blank.
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    grid->Add(new wxStaticText(this, 9157, " "), 0, wxALL, 3);
    int head = 6033;
    // The headings take the consecutive ids 6033, 6034 and 6035.
    for (const char* name : {"h", "k", "l"})
        grid->Add(new wxStaticText(this, head++, name), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    grid->Add(new wxStaticText(this, id_form_editor_window_indices_label, cartesian ? "Indices:" : "Indices (integers):"), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 3);
    for (int id : id_form_editor_window_index)
        grid->Add(new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(index_width, -1)), 0, wxALL, 3);
    column->Add(grid, 0, wxALL, 5);

    auto* dist_row = new wxBoxSizer(wxHORIZONTAL);
    dist_row->Add(new wxStaticText(this, id_dist_label, "Central distance:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    dist_row->Add(new wxTextCtrl(this, id_form_editor_window_dist, wxString(), wxDefaultPosition, wxSize(78, -1)), 0, wxALL, 3);
    dist_row->Add(20, 10, 0, wxALL, 0);
    dist_row->Add(new wxStaticText(this, id_letter_label, "Form letter:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    dist_row->Add(value_field(this, id_letter, 29, "W"), 0, wxALL, 3);
    column->Add(dist_row, 0, wxALL, 5);

    auto* step_row = new wxBoxSizer(wxHORIZONTAL);
    step_row->Add(new wxButton(this, id_form_editor_window_last, "Last Form"), 0, wxALL, border);
    step_row->Add(20, 10, 0, wxALL, 0);
    step_row->Add(new wxButton(this, id_form_editor_window_next, "Next Form"), 0, wxALL, border);
    step_row->Add(60, 10, 0, wxALL, 0);
    step_row->Add(new wxButton(this, id_form_editor_window_rate, "Rate Constants"), 0, wxALL, border);
    column->Add(step_row, 0, wxALL, 5);

    auto* colours = new wxStaticBoxSizer(wxVERTICAL, this, "Form colors - for zoning and fills");
    colours->Add(colour_row(this, form_colour_ids, "Select  Color...", 3), 0, wxALL, 0);
    auto* pattern_row = new wxBoxSizer(wxHORIZONTAL);
    pattern_row->Add(new wxStaticText(this, id_form_editor_window_pattern_label, "Black-and-white pattern:"), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 3);
    pattern_row->Add(new wxChoice(this, id_form_editor_window_pattern, wxDefaultPosition, wxSize(75, -1), pattern_items()), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 3);
    pattern_row->Add(20, 10, 0, wxALL, 0);
    pattern_row->Add(new wxStaticText(this, id_form_editor_window_pen_label, "Pen number:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    pattern_row->Add(value_field(this, id_form_editor_window_pen, 42, "99"), 0, wxALL, 3);
    colours->Add(pattern_row, 0, wxALL, 0);
    column->Add(colours, 0, wxEXPAND | wxALL, 5);

    SetSizer(column);
    // Fit sizes the window to its contents, and SetSizeHints then makes that the smallest size the
    // user can give it.
    column->Fit(this);
    column->SetSizeHints(this);
}

// Returns nothing, so the message is the only sign that a field could not be read.
void FormEditorWindow::read_controls() {
    if (!TransferDataFromWindow()) kaldex::ask("Data transfer failed", "Message", wxOK);
}

// Refilling the colour fields raises text events, one field after the other. With ready off these
// are ignored, so the swatch is not redrawn from a mixture of the old and the new form's colour.
void FormEditorWindow::show_record() {
    ready = false;
    RecordEditorWindow::show_record();
    ready = true;
}

void FormEditorWindow::OnClickedButcolor(wxCommandEvent& WXUNUSED(event)) {
    // The controls are read first because show_record refills all of them: without this, an index
    // or distance just typed would be lost when a colour is picked.
    TransferDataFromWindow();
    if (pick_colour("form", this, values.red, values.green, values.blue)) show_record();
}

// Asks for the record number at the time of the click, since Last Form and Next Form can have
// moved away from the form the editor was opened on.
void FormEditorWindow::OnClickedButrc(wxCommandEvent& WXUNUSED(event)) { edit_growth_rates(editor.recno(), this); }

void FormEditorWindow::OnKillfocus(wxCommandEvent& WXUNUSED(event)) {
    if (ready) refresh_colour_swatch(this, form_colour_ids);
}

void FormEditorWindow::OnPaint(wxPaintEvent& WXUNUSED(event)) {
    paint_colour_swatch(this, form_colour_ids, values.red, values.green, values.blue);
}

// Binds just one of the two index arrays. The other keeps what load put in it, and store ignores
// it in this mode.
void FormEditorWindow::bind_fields() {
    for (int c = 0; c < 3; ++c) {
        if (cartesian)
            DDX_Text(id_form_editor_window_index[c], values.q[c], false, 0.0, 0.0);
        else
            DDX_Text(id_form_editor_window_index[c], values.hkl[c], false, -65535, 65535);
    }
    DDX_Text(id_form_editor_window_dist, values.dist, false, 0.0, 0.0);
    DDX_Text(id_form_editor_window_blue, values.blue, true, 0, 255);
    DDX_Text(id_form_editor_window_green, values.green, true, 0, 255);
    DDX_Text(id_form_editor_window_red, values.red, true, 0, 255);
    // The pattern is held as the position in the choice list, so the order of pattern_items
    // decides what a stored number means.
    DDX_CBIndex(id_form_editor_window_pattern, values.pattern);
    DDX_Text(id_form_editor_window_pen, values.pen, false, 0, 0);
    DDX_Text(id_letter, &values.letter, true, 1);
    // Raised after the last field is bound; from here on, typing in a colour field may redraw the
    // swatch.
    ready = true;
}

// Clears ready on both sides of the base run: before it, so that events raised while the controls
// are created find it off until bind_fields is through, and after it, so that late events do
// nothing and the next run starts in the same state.
bool FormEditorWindow::run(int n, int isnew, wxWindow* parent, const char* caption, const char* help_key) {
    ready = false;
    const bool ok = RecordEditorWindow::run(n, isnew, true, parent, caption, help_key);
    ready = false;
    return ok;
}
