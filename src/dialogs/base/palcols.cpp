/*
 * Lets the user pick one colour by radio button while working on a private copy of the values.
 * dodialog loads that copy from the shared blocks wxgen and bc, builds the controls and runs the
 * window. The handlers change only the copy, and palcols_store writes picked_color after OK alone,
 * so Cancel leaves it as it was. Control ids tie each palette entry to its radio button and its
 * swatch.
 */
#include "palcols.h"

#include "choosers.h"
#include "drawing/colour_gui.h"
#include "model/blocks.h"
#include "model/colours.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// Equals id_custom_button + 17, just past the 16 palette swatches, which lets one loop in dodialog
// hide all 17 boxes. Keep it so when ids or the entry count change.
constexpr int id_custom_swatch = 6156;
constexpr int id_custom_button = 6139;  // the swatch of entry k has id 6139 + k
constexpr int id_first_radio = 9100;    // custom; entry k is 9100 + k
constexpr int id_title_text = 6017;
constexpr int id_palette_text = 6001;
constexpr int palette_entries = 16;

}  // namespace

PalcolsValues palcols_load() {
    PalcolsValues values;
    values.selection = 0;
    values.custom_colour = wxgen.picked_color;
    // Entries count from 1 on both sides, but the components sit at 1 to 3 in the shared table and
    // at 0 to 2 in the copy, hence c + 1.
    for (int k = 1; k <= palette_entries; ++k)
        for (int c = 0; c < 3; ++c) values.palette[k][c] = bc.color_palettes[0][k][c + 1];
    return values;
}

void palcols_store(const PalcolsValues& values) {
    // Selection 0, or a value outside 1 to 16, falls through to the custom colour, so the palette
    // is not read out of range.
    if (values.selection >= 1 && values.selection <= palette_entries) {
        const int* rgb = values.palette[values.selection];
        wxgen.picked_color = rgb2cref(rgb[0], rgb[1], rgb[2]);
    } else {
        wxgen.picked_color = values.custom_colour;
    }
}

wxString palcols_label(int red, int green, int blue) {
    return wxString::Format("%3d %3d %3d", red, green, blue);
}

// The range includes both ends: 9100 for the custom colour up to 9116 for entry 16, all served by
// one handler.
wxBEGIN_EVENT_TABLE(Cpalcols, Validialog)
    EVT_COMMAND_RANGE(id_first_radio, id_first_radio + palette_entries, wxEVT_RADIOBUTTON,
                      Cpalcols::Onradiobuttons)
    EVT_BUTTON(id_custom_button, Cpalcols::OnClickedButcustom)
    EVT_PAINT(Cpalcols::OnPaint)
wxEND_EVENT_TABLE()

void Cpalcols::create_controls() {
    new wxButton(this, id_dialog_ok, "OK", wxPoint(448, 30), wxSize(100, 30));
    new wxButton(this, id_dialog_cancel, "Cancel", wxPoint(448, 66), wxSize(100, 30));
    new wxButton(this, id_dialog_help, "Help", wxPoint(448, 102), wxSize(100, 30));
    new wxStaticBox(this, id_custom_swatch, wxString(), wxPoint(448, 162), wxSize(100, 30));
    new wxRadioButton(this, id_first_radio, wxString(), wxPoint(448, 192), wxSize(100, 24),
                      wxRB_GROUP);
    new wxButton(this, id_custom_button, "Custom", wxPoint(448, 222), wxSize(100, 30));
    new wxStaticText(this, id_title_text, " ", wxPoint(10, 6), wxSize(-1, 24));
    for (int k = 1; k <= palette_entries; ++k) {
        // Four entries to a row: k = 6 gives c = 1 and r = 1, so its swatch is at (118, 110) and
        // its radio button 30 pixels lower at (118, 140).
        const int c = (k - 1) % 4, r = (k - 1) / 4;
        new wxStaticBox(this, id_custom_button + k, wxString(), wxPoint(16 + 102 * c, 50 + 60 * r),
                        wxSize(100, 30));
        new wxRadioButton(this, id_first_radio + k, wxString(), wxPoint(16 + 102 * c, 80 + 60 * r),
                          wxSize(100, 24));
    }
    new wxStaticText(this, id_palette_text, "Colors in current KALDEX palette", wxPoint(10, 30));
}

bool Cpalcols::dodialog(const char* name, wxWindow* parent) {
    values_ = palcols_load();
    // Only the pointer is kept, so the caller's text must live as long as name() is used.
    name_ = name;
    if (!initvalidialog(parent, this, "Select Color", "STR_COLORS")) return false;
    SetSize(564, 330);
    create_controls();
    if (auto* custom = wxDynamicCast(FindWindow(id_first_radio + values_.selection), wxRadioButton))
        custom->SetValue(true);
    // The boxes only mark the rectangles that the paint handler fills.
    for (int id = id_custom_button + 1; id <= id_custom_swatch; ++id)
        if (wxWindow* box = FindWindow(id)) box->Hide();
    // The radio buttons were created without labels; each gets the three components of its colour
    // here.
    for (int k = 1; k <= palette_entries; ++k) {
        const int* rgb = values_.palette[k];
        SetDlgItemText(id_first_radio + k, palcols_label(rgb[0], rgb[1], rgb[2]));
    }
    const unsigned int custom = static_cast<unsigned int>(values_.custom_colour);
    SetDlgItemText(id_first_radio,
                   palcols_label(cref2rgb(custom, 0), cref2rgb(custom, 1), cref2rgb(custom, 2)));
    if (MyShowModal() != id_dialog_ok) return false;
    palcols_store(values_);
    return true;
}

void Cpalcols::Onradiobuttons(wxCommandEvent& event) {
    const int id = event.GetId();
    // The button being left is cleared by hand, found through the old selection, so
    // values_.selection may change only at the end of this handler.
    if (id != id_first_radio + values_.selection)
        if (auto* previous =
                wxDynamicCast(FindWindow(id_first_radio + values_.selection), wxRadioButton))
            previous->SetValue(false);
    if (auto* now = wxDynamicCast(FindWindow(id), wxRadioButton)) now->SetValue(true);
    values_.selection = id - id_first_radio;
}

void Cpalcols::OnClickedButcustom(wxCommandEvent& WXUNUSED(event)) {
    int chosen = values_.custom_colour;
    // The choice goes through a local, so the custom colour changes only when the chooser reports
    // success. The selection stays as it is: with a palette entry selected, OK still stores that
    // entry.
    if (kaldex::choose_colour(this, values_.custom_colour, chosen)) values_.custom_colour = chosen;
    const unsigned int custom = static_cast<unsigned int>(values_.custom_colour);
    SetDlgItemText(id_first_radio,
                   palcols_label(cref2rgb(custom, 0), cref2rgb(custom, 1), cref2rgb(custom, 2)));
    Refresh();
}

void Cpalcols::OnPaint(wxPaintEvent& WXUNUSED(event)) {
    wxPaintDC dc(this);
    for (int k = 1; k <= palette_entries; ++k) {
        const int* rgb = values_.palette[k];
        drawcolorbox(dc, this, rgb[0], rgb[1], rgb[2], id_custom_button + k);
    }
    // The hidden box still has its position and size, which give the rectangle to fill.
    if (wxWindow* box = FindWindow(id_custom_swatch)) {
        dc.SetBrush(wxBrush(cref2wx(static_cast<unsigned int>(values_.custom_colour))));
        dc.DrawRectangle(box->GetRect());
    }
}
