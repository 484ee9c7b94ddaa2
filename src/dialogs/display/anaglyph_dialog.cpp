/*
 * Edits the stereo angle, line colours and background of the anaglyph drawing in a modal dialog.
 * The settings live in wxgen: anaglyph_load turns them into radio indexes, and anaglyph_store
 * turns the indexes back after OK. Which slot holds red depends on the background, so both
 * conversions must follow the same rule. Any other way out returns before the store and leaves
 * wxgen as it was.
 */
#include "anaglyph_dialog.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "model/colours.h"
#include "view_dialog_layout.h"

namespace {

constexpr int red = 0x0000FF;
constexpr int partner_colours[3] = {0xFF0000, 0x00FF00, 0xFFFF00};  // blue, green, cyan

}  // namespace

AnaglyphValues anaglyph_load() {
    AnaglyphValues v;
    // Red takes slot 2 on white and slot 1 on black, so the partner is read from the opposite
    // slot.
    const int other = wxgen.anaglyph_background_white != 0 ? wxgen.anaglyph_color1 : wxgen.anaglyph_color2;
    // A colour that is neither blue nor green shows as cyan, so a radio item is always selected.
    v.pair = other == partner_colours[0] ? 0 : (other == partner_colours[1] ? 1 : 2);
    v.angle = wxgen.stereo_angle;
    v.replot = true;
    v.background = wxgen.anaglyph_background_white != 0 ? 1 : 0;
    return v;
}

void anaglyph_store(const AnaglyphValues& v) {
    wxgen.stereo_angle = v.angle;
    wxgen.anaglyph_background_white = v.background == 1 ? 1 : 0;
    // An index outside 0 to 2 falls back to cyan. Pair 1 on white gives color1 = 0x00FF00 and
    // color2 = 0x0000FF, which anaglyph_load reads back as 1.
    const int partner = partner_colours[v.pair >= 0 && v.pair <= 2 ? v.pair : 2];
    if (v.background == 1) {
        wxgen.anaglyph_background = bc.anaglyph_option_b;
        wxgen.anaglyph_color1 = partner;
        wxgen.anaglyph_color2 = red;
    } else {
        wxgen.anaglyph_background = bc.anaglyph_option_a;
        wxgen.anaglyph_color1 = red;
        wxgen.anaglyph_color2 = partner;
    }
}

bool Canaglyph::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Anaglyph Settings", "STR_DISPLAY_ANAGLYPH")) return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* buttons = replot_row(this, 6070, 0);
    // Detach only takes the box out of the sizer; it remains a child of the dialog, so
    // FindWindow(6070) can place it below.
    buttons->Detach(0);  // the Replot box stands in the second row here
    column->Add(buttons);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    add_label(row, this, 6001, "Rotation angle (degrees):");
    row->Add(number_field(this, 6019, 60), 0, wxALL, 4);
    row->AddSpacer(20);
    row->Add(FindWindow(6070), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(row);
    const wxString pairs[] = {"Red/blue", "Red/green", "Red/cyan"};
    column->Add(new wxRadioBox(this, 6106, "Line colors", wxDefaultPosition, wxDefaultSize, 3, pairs, 1,
                               wxRA_SPECIFY_ROWS),
                0, wxALL, 5);
    const wxString backgrounds[] = {"Black", "White"};
    column->Add(new wxRadioBox(this, 6092, "Background", wxDefaultPosition, wxDefaultSize, 2, backgrounds, 1,
                               wxRA_SPECIFY_ROWS),
                0, wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);

    values = anaglyph_load();
    DDX_Check(6070, values.replot);
    DDX_Text(6019, values.angle, false, 0.0, 0.0);
    DDX_Radio(6092, values.background);
    DDX_Radio(6106, values.pair);
    if (MyShowModal() != id_dialog_ok) return false;
    anaglyph_store(values);
    return values.replot;
}
