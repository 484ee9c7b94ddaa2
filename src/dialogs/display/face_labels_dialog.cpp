/*
 * Edits the label settings of the shared record bc through a modal dialog. labels_load copies them
 * into a LabelsValues, the controls are bound to that copy, and labels_store writes it back only
 * after OK. The font takes another path: choose_label_font writes the choice to bc at once, so
 * cancelling the label dialog does not bring the earlier font back. The front and back colours
 * live in two ColourGroup members while the dialog is open and are packed into the values just
 * before storing.
 */
#include "face_labels_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <cstring>

#include "dialog_utils.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "view_dialog_layout.h"

namespace {

constexpr int id_face_labels_show = 6092;
constexpr int id_back_faces = 6174;
constexpr int id_parentheses = 6478;
constexpr int id_signs = 6093;
constexpr int id_offset_right = 6466;
constexpr int id_offset_up = 6467;
constexpr int id_face_labels_background = 6106;
constexpr int id_face_labels_pen_label = 6049;
constexpr int id_face_labels_pen = 6050;
constexpr int id_face_labels_replot = 6070;
constexpr int id_face_labels_font = 6464;
constexpr int id_face_labels_font_text = 6108;
// The event table repeats the ids of both groups as plain numbers, so a change here has to be made
// there too.
constexpr ColourGroupIds front_ids = {6468, 6469, 6470, 6471, 6472};
constexpr ColourGroupIds back_ids = {6473, 6474, 6475, 6476, 6477};
// The limit applies to the offset as shown, not as stored: with a unit factor of 2, a shown 500
// corresponds to a stored 250.
constexpr double offset_limit = 500.0;

// The label offsets are shown in the user's length unit (a factor of 0 or less counts as 1).
double offset_unit_factor() { return wxgen.unit_factor > 0.0 ? wxgen.unit_factor : 1.0; }

}  // namespace

// The replot choice has no field in bc, so the box starts ticked at each opening.
LabelsValues labels_load() {
    LabelsValues v;
    v.show = bc.labels_mode;
    v.back_faces = bc.labels_back_faces != 0;
    v.parentheses = bc.labels_parentheses != 0;
    v.signs = bc.labels_signs_before;
    // Stored offsets are multiplied by the unit factor for display: a stored 2.0 with a factor of
    // 0.5 is shown as 1.0.
    v.offset_right = bc.label_offset_right * offset_unit_factor();
    v.offset_up = bc.label_offset_up * offset_unit_factor();
    v.background = bc.labels_opaque;
    v.pen = bc.labels_pen;
    v.front_colour = bc.labels_color_front;
    v.back_colour = bc.labels_color_back;
    v.replot = true;
    return v;
}

void labels_store(const LabelsValues& v) {
    bc.labels_color_front = v.front_colour;
    bc.labels_color_back = v.back_colour;
    bc.labels_pen = v.pen;
    bc.labels_opaque = v.background;
    bc.labels_mode = v.show;
    bc.labels_back_faces = v.back_faces ? 1 : 0;
    // Offsets need the helper because a plain division by the factor could shift a stored value by
    // rounding although the user left the field alone.
    store_shown_length(v.offset_right, offset_unit_factor(), bc.label_offset_right);
    store_shown_length(v.offset_up, offset_unit_factor(), bc.label_offset_up);
    bc.labels_parentheses = v.parentheses ? 1 : 0;
    bc.labels_signs_before = v.signs;
}

// The size may be negative: face "Times" with size -12 gives "Times - 12 pt".
wxString font_description(const wxString& face, int size) {
    return wxString::Format("%s - %d pt", face, std::abs(size));
}

void dofontstring(wxWindow* dialog, wxString face, int size, int id) {
    if (!dialog) return;
    // An unknown id is passed over silently, so a mistyped id shows up only as a label that does
    // not change.
    if (wxWindow* control = dialog->FindWindow(id)) control->SetLabel(font_description(face, size));
}

wxSizer* label_font_row(wxWindow* dialog, int button_id, const wxString& button_label, wxSize button_size,
                        int text_id) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(dialog, button_id, button_label, wxDefaultPosition, button_size), 0, wxALL, 5);
    // The long sample text makes the sizer reserve enough width when the dialog is fitted;
    // show_label_font puts the real font name in its place afterwards.
    row->Add(new wxStaticText(dialog, text_id, "Times Roman extraordinary - 48 ptxxxxxx"), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return row;
}

void show_label_font(wxWindow* dialog, int text_id) {
    dofontstring(dialog, field_text(bc.label_font_face, sizeof bc.label_font_face), bc.label_font_size, text_id);
}

void store_label_font(const _letter& font) {
    bc.label_font_size = font.point_size;
    // strnlen bounds the read, so a face name that fills its field without a terminating zero is
    // still handled.
    const std::size_t n = strnlen(font.face_name, sizeof font.face_name);
    // One byte stays reserved for the terminating zero: a field of 32 bytes would take at most 31
    // characters.
    const std::size_t room = sizeof bc.label_font_face - 1;
    // Clearing the whole field first removes the tail of a longer earlier name and supplies the
    // terminator, which the memcpy below does not copy.
    std::memset(bc.label_font_face, 0, sizeof bc.label_font_face);
    std::memcpy(bc.label_font_face, font.face_name, n < room ? n : room);
}

void choose_label_font(const char* word, wxWindow* parent) {
    // The record starts zeroed because the memcpy of the face name brings no terminator with it.
    _letter font{};
    font.point_size = bc.label_font_size;
    std::memcpy(font.face_name, bc.label_font_face, strnlen(bc.label_font_face, sizeof bc.label_font_face));
    // Only the face and size are kept in bc, so weight and italic start from the same fixed values
    // each time and a choice of them is not remembered.
    font.weight = 40;
    font.italic = 0;
    font.extra1 = font.extra2 = 0;
    dofontdialog(word, &font, parent);
    // No result of the chooser is tested; if it leaves the record as it was, this writes the same
    // face and size back.
    store_label_font(font);
}

// EVT_TEXT fires on each change of a colour field, including changes made by code through
// SetValue, and not just when the field loses the focus as the handler names suggest.
wxBEGIN_EVENT_TABLE(Clabels, Validialog)
    EVT_BUTTON(6472, Clabels::OnButlet)
    EVT_BUTTON(6477, Clabels::OnButback)
    EVT_BUTTON(id_face_labels_font, Clabels::OnButfont)
    EVT_TEXT(6468, Clabels::OnKillfocusl)
    EVT_TEXT(6469, Clabels::OnKillfocusl)
    EVT_TEXT(6470, Clabels::OnKillfocusl)
    EVT_TEXT(6473, Clabels::OnKillfocusb)
    EVT_TEXT(6474, Clabels::OnKillfocusb)
    EVT_TEXT(6475, Clabels::OnKillfocusb)
    EVT_PAINT(Clabels::OnPaint)
wxEND_EVENT_TABLE()

Clabels::Clabels() : front(*this, front_ids, "labels", ready), back(*this, back_ids, "labels", ready) {}

void Clabels::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);

    // Row 1: the settings on the left, the buttons and "Replot" on the right.
    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    // The position of an item is the number stored in bc.labels_mode, so reordering these texts
    // would change the meaning of stored settings. The same holds for the signs and background
    // boxes below.
    const wxString show_items[] = {"No labels", "Indices", "Letters"};
    left->Add(new wxRadioBox(this, id_face_labels_show, "Show", wxDefaultPosition, wxDefaultSize, 3, show_items, 3,
                             wxRA_SPECIFY_COLS),
              0, wxALL, 5);
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    checks->Add(new wxCheckBox(this, id_back_faces, "Label back faces"), 0, wxALL, 5);
    checks->Add(new wxCheckBox(this, id_parentheses, "Parentheses"), 0, wxALL, 5);
    left->Add(checks);
    const wxString sign_items[] = {"Above", "Before"};
    left->Add(new wxRadioBox(this, id_signs, "Signs for indices", wxDefaultPosition, wxDefaultSize, 2, sign_items, 2,
                             wxRA_SPECIFY_COLS),
              0, wxALL, 5);
    auto* offsets_row = new wxBoxSizer(wxHORIZONTAL);
    auto* offsets = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Offset (cm)  "), wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 2, 2, 4);
    grid->Add(new wxStaticText(this, wxID_ANY, "Right:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(number_field(this, id_offset_right, 60));
    grid->Add(new wxStaticText(this, wxID_ANY, "Up:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(number_field(this, id_offset_up, 60));
    offsets->Add(grid, 0, wxALL, 2);
    offsets_row->Add(offsets, 0, wxALL, 5);
    const wxString background_items[] = {"Transparent", "Opaque"};
    offsets_row->Add(new wxRadioBox(this, id_face_labels_background, "Background", wxDefaultPosition, wxDefaultSize, 2,
                                    background_items, 1, wxRA_SPECIFY_COLS),
                     0, wxALL, 5);
    left->Add(offsets_row);
    auto* pen_row = new wxBoxSizer(wxHORIZONTAL);
    pen_row->Add(new wxStaticText(this, id_face_labels_pen_label, "Pen number:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    pen_row->Add(number_field(this, id_face_labels_pen, 50), 0, wxALL, 5);
    left->Add(pen_row);
    row1->Add(left);

    auto* right = new wxBoxSizer(wxVERTICAL);
    const wxSize button = standard_button_size();
    right->Add(new wxButton(this, id_dialog_ok, "OK", wxDefaultPosition, button), 0, wxALL, 5);
    right->Add(new wxButton(this, id_dialog_cancel, "Cancel", wxDefaultPosition, button), 0, wxALL, 5);
    right->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, button), 0, wxALL, 5);
    right->Add(new wxCheckBox(this, id_face_labels_replot, "Replot"), 0, wxALL, 5);
    row1->Add(right);
    column->Add(row1);

    // Row 2: the label font.
    column->Add(label_font_row(this, id_face_labels_font, "Font...", button, id_face_labels_font_text));

    // Row 3: the two colours.
    auto* colours = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Colors"), wxVERTICAL);
    auto* table = new wxFlexGridSizer(2, 6, 4, 4);
    // Falls back to 40 x 28 as long as the shared button size has not been set.
    const wxSize swatch = wxgen_gui.small_button_size.x > 0 ? wxgen_gui.small_button_size : wxSize(40, 28);
    // Each pass fills one row of six cells: caption, three number fields, swatch and button. The
    // cell count must match the six columns of the table, or the back row would start in the wrong
    // place.
    for (int g = 0; g < 2; ++g) {
        const ColourGroupIds& ids = g == 0 ? front_ids : back_ids;
        table->Add(new wxStaticText(this, wxID_ANY, g == 0 ? "Front:" : "Back:"), 0, wxALIGN_CENTER_VERTICAL);
        for (int id : {ids.red, ids.green, ids.blue}) table->Add(number_field(this, id, 40));
        table->Add((g == 0 ? front : back).make_swatch(this));
        table->Add(new wxButton(this, ids.button, g == 0 ? "Select Front..." : "Select Back...", wxDefaultPosition,
                                wxSize(100, swatch.y)));
    }
    colours->Add(table, 0, wxALL, 4);
    column->Add(colours, 0, wxALL, 5);

    SetSizer(column);
    // Fit sizes the dialog to its contents and SetSizeHints keeps the user from making it smaller
    // than that.
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Clabels::dodialog(wxWindow* parent) {
    values = labels_load();
    front.load(values.front_colour);
    back.load(values.back_colour);
    // Both colour groups were given this flag in the constructor. It is false while the controls
    // are created and bound and turns true once they are complete; resetting it here matters when
    // the same object is run a second time.
    ready = false;
    if (!initvalidialog(parent, this, "Face Index Labels", "STR_DISPLAY_LABELS")) return false;
    wxDesignerfunc();

    // The bindings refer to controls by id, so they have to follow wxDesignerfunc, which creates
    // them.
    DDX_Check(id_back_faces, values.back_faces);
    DDX_Check(id_parentheses, values.parentheses);
    DDX_Check(id_face_labels_replot, values.replot);
    back.bind();
    front.bind();
    DDX_Text(id_face_labels_pen, values.pen, false, 0, 0);
    DDX_Text(id_offset_right, values.offset_right, true, -offset_limit, offset_limit);
    DDX_Radio(id_face_labels_background, values.background);
    DDX_Text(id_offset_up, values.offset_up, true, -offset_limit, offset_limit);
    DDX_Radio(id_face_labels_show, values.show);
    DDX_Radio(id_signs, values.signs);

    show_label_font(this, id_face_labels_font_text);
    ready = true;
    if (MyShowModal() != id_dialog_ok) return false;
    // The colours are not bound to the values directly; without these two lines labels_store would
    // write back the colours loaded at the start.
    values.front_colour = front.packed();
    values.back_colour = back.packed();
    labels_store(values);
    // With "Replot" unticked the result is false although the values have been stored, so false
    // does not mean that nothing changed.
    return values.replot;
}

void Clabels::OnButlet(wxCommandEvent& WXUNUSED(event)) { front.pick(); }
void Clabels::OnButback(wxCommandEvent& WXUNUSED(event)) { back.pick(); }
void Clabels::OnKillfocusl(wxCommandEvent& WXUNUSED(event)) { front.text_changed(); }
void Clabels::OnKillfocusb(wxCommandEvent& WXUNUSED(event)) { back.text_changed(); }

void Clabels::OnButfont(wxCommandEvent& WXUNUSED(event)) {
    choose_label_font("labels", this);
    // The line is read again from bc, which already holds the new font at this point.
    show_label_font(this, id_face_labels_font_text);
}

void Clabels::OnPaint(wxPaintEvent& WXUNUSED(event)) {
    // A paint handler must create a wxPaintDC even if it draws little, since otherwise the window
    // stays marked as needing a repaint on some platforms.
    wxPaintDC dc(this);
    // Brings the bound variables up to date with what is typed before the swatches are drawn. This
    // changes the dialog's copy before OK, but not bc.
    TransferDataFromWindow();
    front.paint(dc);
    back.paint(dc);
}
