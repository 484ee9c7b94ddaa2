/*
 * Edits one fill at a time in a window that serves both integer and real indices. dorun hands
 * control to the record editor base, to which this class supplies the layout, the bindings, the
 * check and the refill as overrides. The fields exchange their data with values, and values
 * exchanges it with the model. The flag ready tells typing from filling: text events refresh the
 * colour swatch only while it is set, so it stays off until the fields are bound and during each
 * refill.
 */
#include "fill_editor_window.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "colour_fields.h"
#include "dialogs/base/view_dialog_layout.h"
#include "model/blocks.h"
#include "dialogs/base/dialog_utils.h"

namespace {

constexpr int id_fill_editor_window_title = 6017;
constexpr int id_fill_editor_window_indices_label = 6020;
constexpr int id_fill_editor_window_index[3] = {6019, 6036, 6037};
constexpr int id_fill_editor_window_kind = 6092;
constexpr int id_fill_editor_window_crystal = 6394;
constexpr int id_fill_editor_window_red = 6088;
constexpr int id_fill_editor_window_green = 6089;
constexpr int id_fill_editor_window_blue = 6012;
constexpr int id_fill_editor_window_swatch = 6045;
constexpr int id_fill_editor_window_colour = 6046;
constexpr int id_fill_editor_window_pattern = 6343;
constexpr int id_fill_editor_window_last = 6040;
constexpr int id_fill_editor_window_next = 6041;
constexpr ColourFieldIds fill_colour_ids = {6001, id_fill_editor_window_red, id_fill_editor_window_green, id_fill_editor_window_blue, id_fill_editor_window_swatch, id_fill_editor_window_colour};

}  // namespace

// The three colour fields share one handler because the swatch shows their combined colour.
wxBEGIN_EVENT_TABLE(FillEditorWindow, RecordEditorWindow)
    EVT_TEXT(id_fill_editor_window_red, FillEditorWindow::OnKillfocus)
    EVT_TEXT(id_fill_editor_window_green, FillEditorWindow::OnKillfocus)
    EVT_TEXT(id_fill_editor_window_blue, FillEditorWindow::OnKillfocus)
    EVT_BUTTON(id_fill_editor_window_colour, FillEditorWindow::OnClickedButcolor)
    EVT_PAINT(FillEditorWindow::OnPaint)
wxEND_EVENT_TABLE()

FillEditorWindow::FillEditorWindow(bool cartesian)
    : RecordEditorWindow(fills, values, "fill"), cartesian(cartesian), fills(cartesian), values(cartesian) {
    ok_needs_store = false;
}

void FillEditorWindow::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, id_fill_editor_window_title, "static0", wxDefaultPosition, wxSize(160, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, border);
    top->Add(10, 10, 0, wxALL, 0);
    for (auto [id, text] : {std::pair{id_dialog_help, "Help"}, std::pair{id_dialog_cancel, "Cancel"},
                            std::pair{id_dialog_ok, "OK"}})
        top->Add(new wxButton(this, id, text, wxDefaultPosition, standard_button_size()), 0, wxALL, border);
    column->Add(top, 0, wxALL, 0);

    // Four columns: the row label and one for each index. The blank label at the start keeps h, k
    // and l above their fields.
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    grid->Add(new wxStaticText(this, 9157, "  "), 0, wxALL, border);
    // The headings take the ids 6033, 6034 and 6035 in turn. The next number, 6036, is already an
    // index field, so a fourth heading would clash with it.
    int head = 6033;
    for (const char* name : {"h", "k", "l"})
        grid->Add(new wxStaticText(this, head++, name), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    grid->Add(new wxStaticText(this, id_fill_editor_window_indices_label, cartesian ? "Indices:" : "Indices (integers):"), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, border);
    for (int id : id_fill_editor_window_index)
        grid->Add(new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(cartesian ? 100 : 48, -1)), 0,
                  wxALL, border);
    column->Add(grid, 0, wxALL, 5);

    auto* kind_row = new wxBoxSizer(wxHORIZONTAL);
    // The position of a label is the value of kind, so the order must stay as it is.
    const wxString kinds[] = {"Face", "Form"};
    kind_row->Add(new wxRadioBox(this, id_fill_editor_window_kind, "Fill what", wxDefaultPosition, wxDefaultSize, 2, kinds, 1,
                                 wxRA_SPECIFY_ROWS),
                  0, wxALL, border);
    kind_row->Add(20, 10, 0, wxALL, 0);
    kind_row->Add(new wxStaticText(this, 6001, "Crystal number:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    kind_row->Add(value_field(this, id_fill_editor_window_crystal, 32, "20"), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, border);
    column->Add(kind_row, 0, wxALL, 0);

    column->Add(colour_row(this, fill_colour_ids, "Select color...", border), 0, wxALL, 0);

    auto* pattern_row = new wxBoxSizer(wxHORIZONTAL);
    pattern_row->Add(new wxStaticText(this, 6001, "Pattern no.:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    pattern_row->Add(new wxChoice(this, id_fill_editor_window_pattern, wxDefaultPosition, wxSize(72, -1), pattern_items()), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, border);
    pattern_row->Add(70, 10, 0, wxALL, 0);
    pattern_row->Add(new wxButton(this, id_fill_editor_window_last, "Last Fill", wxDefaultPosition, wxSize(66, -1)), 0, wxALL, border);
    pattern_row->Add(new wxButton(this, id_fill_editor_window_next, "Next Fill", wxDefaultPosition, wxSize(66, -1)), 0, wxALL, border);
    column->Add(pattern_row, 0, wxALL, 0);

    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void FillEditorWindow::bind_fields() {
    // The position of the chosen item is the pattern number itself, so the order of pattern_items
    // matters; store holds the number to 0..15.
    DDX_CBIndex(id_fill_editor_window_pattern, values.pattern);
    for (int c = 0; c < 3; ++c) {
        // Only the indices of the chosen mode are bound. The integer ones carry limits here, from
        // -65535 to 65535.
        if (cartesian)
            DDX_Text(id_fill_editor_window_index[c], values.q[c], false, 0.0, 0.0);
        else
            DDX_Text(id_fill_editor_window_index[c], values.hkl[c], false, -65535, 65535);
    }
    // The ranges of the crystal number and the colour parts are checked in FillValues::acceptable,
    // which shows a message of its own.
    DDX_Text(id_fill_editor_window_crystal, values.crystal, false, 0, 0);
    DDX_Text(id_fill_editor_window_green, values.green, false, 0, 0);
    DDX_Text(id_fill_editor_window_red, values.red, false, 0, 0);
    DDX_Text(id_fill_editor_window_blue, values.blue, false, 0, 0);
    DDX_Radio(id_fill_editor_window_kind, values.kind);
    // Set last, so that a text event is acted on only once all the fields are bound.
    ready = true;
}

// Filling a text field raises the same event as typing in it. With ready off, OnKillfocus ignores
// these events, so the swatch is not refreshed halfway, with the new red beside the old green.
void FillEditorWindow::show_record() {
    ready = false;
    RecordEditorWindow::show_record();
    ready = true;
}

// The transfer comes first so that pick_colour receives the colour parts as typed, not older ones.
// The fields are refilled only when it reports a choice.
void FillEditorWindow::OnClickedButcolor(wxCommandEvent& WXUNUSED(event)) {
    TransferDataFromWindow();
    if (pick_colour("fill", this, values.red, values.green, values.blue)) show_record();
}

// Runs at each text change in a colour field, as the event table sets it up, and not on loss of
// focus.
void FillEditorWindow::OnKillfocus(wxCommandEvent& WXUNUSED(event)) {
    if (ready) refresh_colour_swatch(this, fill_colour_ids);
}

void FillEditorWindow::OnPaint(wxPaintEvent& WXUNUSED(event)) {
    paint_colour_swatch(this, fill_colour_ids, values.red, values.green, values.blue);
}

// Clears ready on both sides of run: before it, because text events can arrive while the controls
// are being created, and after it, because bind_fields has set the flag in between.
bool FillEditorWindow::dorun(int n, int isnew, wxWindow* parent, const char* caption, const char* help_key) {
    ready = false;
    const bool ok = run(n, isnew, true, parent, caption, help_key);
    ready = false;
    return ok;
}
