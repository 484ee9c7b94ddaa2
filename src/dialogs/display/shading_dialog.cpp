/*
 * Lets the user edit the shading settings held in bc. dodialog copies them into values with
 * shading_load, builds the controls, binds the fields to members by id and runs the dialog. After
 * OK it writes crystal 1's colour itself and hands the rest to shading_store; any other ending
 * stores nothing from values. The colour group is given the dialog's ready flag, which is off
 * while controls are built or refilled.
 */
#include "shading_dialog.h"

#include <cmath>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "crystal_colours_dialog.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "view_dialog_layout.h"

namespace {

constexpr ColourGroupIds shading_colour_ids = {6088, 6089, 6012, 6090, 6091};
// The f suffix makes this the float nearest to 179.99, widened to double, so it does not compare
// equal to the double 179.99.
constexpr double largest_angle = 179.99f;

}  // namespace

ShadingValues shading_load() {
    ShadingValues v;
    v.replot = true;
    v.darkness_angle = bc.shading_darkness_angle;
    v.darkest = bc.shading_darkest;
    // bc counts the components from 1, the values from 0.
    for (int i = 0; i < 3; ++i) v.illumination[i] = bc.illumination[i + 1];
    v.show_edges = bc.shading_hide_edges == 0;
    v.shading_on = bc.shading_on != 0;
    // Anything above 16 selects the second radio item: a stored 24 loads as 1 and goes back as 32.
    v.zones = bc.shading_color_zones > 16 ? 1 : 0;
    v.individual = bc.crystal_colors_individual != 0;
    return v;
}

void shading_store(const ShadingValues& v) {
    bc.shading_color_zones = v.zones == 0 ? 16 : 32;
    bc.shading_on = v.shading_on ? 1 : 0;
    bc.shading_hide_edges = v.show_edges ? 0 : 1;
    // The dialog accepts 180 itself, so that entry does reach this line and is stored just below
    // it; 60 passes unchanged.
    bc.shading_darkness_angle = v.darkness_angle >= 180.0 ? largest_angle : v.darkness_angle;
    bc.shading_darkest = v.darkest;
    double x = v.illumination[0];
    const double y = v.illumination[1], z = v.illumination[2];
    const double s = x * x + y * y + z * z;
    double length = 1.0;
    // For (3, 0, 4), s is 25 and length 5, which gives (0.6, 0, 0.8). For (0, 0, 0), s is 0, so x
    // becomes 1 while length stays 1: the result is (1, 0, 0) and nothing is divided by zero.
    if (s >= 0.1)
        length = std::sqrt(s);
    else
        x = 1.0;
    const double unit[3] = {x / length, y / length, z / length};
    for (int i = 0; i < 3; ++i) bc.illumination[i + 1] = bc.illumination_prev[i + 1] = unit[i];
    bc.crystal_colors_individual = v.individual ? 1 : 0;
}

wxBEGIN_EVENT_TABLE(Cshading, Validialog)
    EVT_BUTTON(6510, Cshading::OnButxcols)
wxEND_EVENT_TABLE()

Cshading::Cshading() : colour(*this, shading_colour_ids, "form", ready) {}

bool Cshading::dodialog(wxWindow* parent) {
    values = shading_load();
    colour.load(bc.crystal_colors[1]);
    ready = false;
    if (!initvalidialog(parent, this, "Shading", "STR_INPUT2_SHADING")) return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    row1->Add(new wxCheckBox(this, 6079, "Shading on"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row1->AddSpacer(20);
    row1->Add(replot_row(this, 6070, 20));
    column->Add(row1);
    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    add_label(row2, this, 6001, "Illumination vector:");
    for (int id : {6080, 6081, 6082}) row2->Add(number_field(this, id, 70), 0, wxALL, 2);
    column->Add(row2);
    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    add_label(row3, this, 6083, "Darkest shade (0-1):");
    row3->Add(number_field(this, 6084, 53), 0, wxALL, 2);
    column->Add(row3);
    auto* row4 = new wxBoxSizer(wxHORIZONTAL);
    add_label(row4, this, 6086, "Darkness angle (deg.):");
    row4->Add(number_field(this, 6087, 53), 0, wxALL, 2);
    row4->AddSpacer(40);
    row4->Add(new wxCheckBox(this, 6085, "Show crystal edges"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(row4);
    // Without a positive height in wxgen_gui, the buttons take the default width and a height of
    // 28.
    const wxSize wide = wxgen_gui.wide_button_size.y > 0 ? wxgen_gui.wide_button_size : wxSize(-1, 28);
    column->Add(colour.labelled_controls(6001, 36, "Select Color", wide));
    auto* row6 = new wxBoxSizer(wxHORIZONTAL);
    row6->Add(new wxCheckBox(this, 6509, "Use individual crystal colors (twins/epitaxy)"), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row6->AddSpacer(20);
    row6->Add(new wxButton(this, 6510, "More Colors", wxDefaultPosition, wide), 0, wxALL, 3);
    column->Add(row6);
    const wxString zones[] = {"16 color zones (all colors)", "32 color zones (colors 1-7 only)"};
    column->Add(new wxRadioBox(this, 6092, "Palette settings for 256-color display", wxDefaultPosition,
                               wxDefaultSize, 2, zones, 1, wxRA_SPECIFY_ROWS),
                0, wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
    colour.connect(true);

    DDX_Check(6070, values.replot);
    DDX_Check(6509, values.individual);
    DDX_Text(6087, values.darkness_angle, true, min_darkness_angle, 180.0);
    DDX_Text(6084, values.darkest, true, 0.0, 1.0);
    // No limits apply to the three components: they may be negative or above 1, because
    // shading_store rescales the vector.
    DDX_Text(6080, values.illumination[0], false, 0.0, 0.0);
    DDX_Text(6081, values.illumination[1], false, 0.0, 0.0);
    DDX_Text(6082, values.illumination[2], false, 0.0, 0.0);
    DDX_Check(6085, values.show_edges);
    DDX_Check(6079, values.shading_on);
    DDX_Text(6089, colour.green, true, 0, 255);
    DDX_Text(6012, colour.blue, true, 0, 255);
    DDX_Text(6088, colour.red, true, 0, 255);
    DDX_Radio(6092, values.zones);
    ready = true;
    if (MyShowModal() != id_dialog_ok) return false;
    // shading_store leaves this colour out, so an edited one would be lost without this line.
    bc.crystal_colors[1] = colour.packed();
    shading_store(values);
    return values.replot;
}

// "More Colors": the crystal colours; afterwards the fields show crystal 1's stored colour.
void Cshading::OnButxcols(wxCommandEvent& WXUNUSED(event)) {
    // That dialog can change crystal 1's colour in bc. The group is reloaded from there, as
    // otherwise OK in this dialog would write the older colour back over the new one.
    run_crystal_colours(this);
    colour.load(bc.crystal_colors[1]);
    ready = false;
    TransferDataToWindow();
    ready = true;
    Refresh(true);
    colour.refresh_swatch();
}
