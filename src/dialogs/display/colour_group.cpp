// A colour group of a display dialog.
#include "colour_group.h"

#include <wx/brush.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/pen.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "drawing/colour_gui.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "palcols.h"
#include "validialog.h"
#include "view_dialog_layout.h"

wxSize swatch_size() {
    // The fixed size serves until small_button_size has been set.
    return wxgen_gui.small_button_size.x > 0 ? wxgen_gui.small_button_size : wxSize(40, 28);
}

// The colour is a callback, asked again at each painting, so the swatch follows its source without
// being told the new value.
ColourSwatch::ColourSwatch(wxWindow* dialog, int id, wxSize size, std::function<wxColour()> colour)
    : wxWindow(dialog, id, wxDefaultPosition, size, wxFULL_REPAINT_ON_RESIZE), colour_(std::move(colour)) {
    SetMinSize(size);
    Bind(wxEVT_PAINT, &ColourSwatch::OnPaint, this);
}

void ColourSwatch::render(wxDC& dc, wxSize size) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(colour_(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
}

void ColourSwatch::OnPaint(wxPaintEvent& WXUNUSED(event)) {
    // A paint handler must create a wxPaintDC, or some platforms keep sending paint events.
    wxPaintDC dc(this);
    // Brings the typed numbers into the bound variables before render asks for the colour.
    GetParent()->TransferDataFromWindow();
    render(dc, GetClientSize());
}

void unpack_colour(int colour, int* rgb) {
    // The caller provides room for three ints, filled in the order red, green, blue.
    for (int i = 0; i < 3; ++i) rgb[i] = cref2rgb(static_cast<unsigned>(colour), i);
}

ColourGroup::ColourGroup(Validialog& dialog, ColourGroupIds ids, const wxString& word, bool& ready)
    : dialog_(dialog), ids_(ids), word_(word), ready_(ready) {}

void ColourGroup::load(int colour) {
    const unsigned int c = static_cast<unsigned int>(colour);
    red = cref2rgb(c, 0);
    green = cref2rgb(c, 1);
    blue = cref2rgb(c, 2);
}

int ColourGroup::packed() const { return rgb2cref(red, green, blue); }

// Masking keeps each component within a byte: 300 would show as 44.
wxColour ColourGroup::shown_colour() const { return wxColour(red & 0xFF, green & 0xFF, blue & 0xFF); }

ColourSwatch* ColourGroup::make_swatch(wxWindow* parent) {
    // The callback captures this group, so the group must stay alive and in place while the swatch
    // can paint. The parent window owns the swatch; swatch_ only points to it.
    swatch_ = new ColourSwatch(parent, ids_.swatch, swatch_size(), [this] { return shown_colour(); });
    return swatch_;
}

void ColourGroup::add_controls(wxSizer* sizer, int field_width, const wxString& button_label, wxSize button_size) {
    for (int id : {ids_.red, ids_.green, ids_.blue})
        sizer->Add(new wxTextCtrl(&dialog_, id, wxString(), wxDefaultPosition, wxSize(field_width, -1)), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 2);
    sizer->Add(make_swatch(&dialog_), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    sizer->Add(new wxButton(&dialog_, ids_.button, button_label, wxDefaultPosition, button_size), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 2);
}

wxSizer* ColourGroup::labelled_row(int label_id, int field_width, wxSize button_size) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(&dialog_, label_id, "Color (RGB):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    for (int id : {ids_.red, ids_.green, ids_.blue})
        row->Add(new wxTextCtrl(&dialog_, id, wxString(), wxDefaultPosition, wxSize(field_width, -1)), 0, wxALL, 2);
    row->Add(make_swatch(&dialog_), 0, wxALL, 5);
    row->Add(new wxButton(&dialog_, ids_.button, "Select  Color...", wxDefaultPosition, button_size), 0, wxALL, 5);
    return row;
}

wxSizer* ColourGroup::labelled_controls(int label_id, int field_width, const wxString& button_label,
                                        wxSize button_size) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    add_label(row, &dialog_, label_id, "Color (RGB):");
    add_controls(row, field_width, button_label, button_size);
    return row;
}

void ColourGroup::connect(bool follow_text) {
    // Button and text events travel up from the controls, so the dialog can catch them by id.
    dialog_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pick(); }, ids_.button);
    if (!follow_text) return;
    for (int id : {ids_.red, ids_.green, ids_.blue})
        dialog_.Bind(wxEVT_TEXT, [this](wxCommandEvent&) { text_changed(); }, id);
}

void ColourGroup::bind() {
    // Ties the fields to the group's own members, so a transfer in either direction moves all
    // three components.
    dialog_.DDX_Text(ids_.blue, blue, true, 0, 255);
    dialog_.DDX_Text(ids_.green, green, true, 0, 255);
    dialog_.DDX_Text(ids_.red, red, true, 0, 255);
}

void ColourGroup::read_fields() { dialog_.TransferDataFromWindow(); }

void ColourGroup::refresh_swatch() {
    // No background erase is needed, since render fills the whole rectangle.
    if (swatch_) swatch_->Refresh(false);
}

void ColourGroup::paint(wxDC& dc) {
    if (swatch_) return;  // the swatch window paints itself
    // Serves dialogs that never called make_swatch and draw the box at the swatch control's place.
    drawcolorbox(dc, &dialog_, red, green, blue, ids_.swatch);
}

void ColourGroup::text_changed() {
    // Text events also come from fields being filled by the program; reading back then could
    // overwrite good values.
    if (!ready_) return;
    read_fields();
    if (swatch_) {
        refresh_swatch();
    } else if (wxWindow* swatch = dialog_.FindWindow(ids_.swatch)) {
        // Without a swatch window, only the box's area of the dialog is repainted.
        dialog_.RefreshRect(swatch->GetRect(), false);
    }
}

bool ColourGroup::pick() {
    read_fields();
    // picked_color carries the colour both ways: the current one into the picker, the chosen one
    // out.
    wxgen.picked_color = packed();
    Cpalcols picker;
    // The buffer needs a name so that word.data() stays valid while the picker is open.
    const wxScopedCharBuffer word = word_.utf8_str();
    if (!picker.dodialog(word.data(), picker_parent_ ? picker_parent_ : &dialog_)) return false;
    load(wxgen.picked_color);
    // Writing a field sends a text event, and text_changed reads all three fields. Going from 10,
    // 20, 30 to 200, 100, 50, the first write would bring the old text of the other two back over
    // the picked values, so the flag stays off until all are written.
    ready_ = false;
    dialog_.TransferDataToWindow();
    ready_ = true;
    dialog_.Refresh(true);
    refresh_swatch();
    return true;
}
