/*
 * Lets the user edit the 3D mode settings, working on a copy of what bc holds. dodialog loads the
 * copy, has wxDesignerfunc build the controls, binds them by id and, after OK, stores the copy and
 * reports whether to replot. Validate runs the base class checks and then threed_refusal, which
 * compares the entries with the stored settings. The buttons for materials, symmetry and crystal
 * colours open dialogs of their own, while the main colour goes to the palette dialog and back
 * through wxgen.picked_color.
 */
#include "threed.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

#include "colour_group.h"
#include "colour_gui.h"
#include "mater3d.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "model/shell_calls.h"
#include "model/user_seam.h"
#include "palcols.h"
#include "sym3d.h"
#include "view_dialog_layout.h"

namespace {

// The ids link the controls made in wxDesignerfunc to the bindings in dodialog and to the event
// table. A control whose id differs from its binding would no longer be tied to its value.
constexpr int id_threed_replot = 6070, id_edges = 6085, id_edge_style = 6092, id_threed_radius = 6493;
constexpr int id_threed_faces = 6176, id_threed_opacity = 6495, id_symmetry = 6508, id_symmetry_button = 6507;
constexpr int id_face_source = 6060, id_materials = 6506;
constexpr int id_threed_red = 6088, id_green = 6089, id_blue = 6012, id_swatch = 6090, id_threed_select = 6091;
constexpr int id_per_crystal = 6509, id_more_colours = 6510;
constexpr int id_light_x = 6511, id_light_y = 6512, id_light_z = 6513;

// wxBU_EXACTFIT makes the button only as large as its label needs, where wxWidgets would otherwise
// apply a standard minimum size.
wxButton* exact_fit_button(wxWindow* parent, int id, const char* label) {
    return new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
}

}  // namespace

ThreedValues threed_load() {
    ThreedValues v;
    v.replot = true;
    v.edges = bc.threed_show_edges != 0;
    v.faces = bc.threed_show_faces != 0;
    v.symmetry = bc.symmetry_shown != 0;
    v.per_crystal = bc.crystal_colors_individual != 0;
    // Only crystal 1, the main crystal, is edited here; the colours of the others are left to the
    // dialog behind "More crystal colors...".
    unpack_colour(bc.crystal_colors[1], v.main_rgb);
    v.opacity = bc.threed_opacity;
    v.radius = bc.threed_cylinder_radius;
    // bc holds x, y and z at indices 1 to 3, the values at 0 to 2.
    for (int i = 0; i < 3; ++i) v.light[i] = bc.illumination[i + 1];
    v.edge_style = bc.threed_edges_cylinders;
    v.face_source = bc.threed_use_fills;
    return v;
}

// Must mirror threed_load, apart from replot, which is a choice for one run of the dialog and is
// not kept in bc.
void threed_store(const ThreedValues& v) {
    bc.crystal_colors[1] = rgb2cref(v.main_rgb[0], v.main_rgb[1], v.main_rgb[2]);
    bc.threed_show_edges = v.edges ? 1 : 0;
    bc.threed_opacity = v.opacity;
    bc.threed_cylinder_radius = v.radius;
    bc.threed_show_faces = v.faces ? 1 : 0;
    // The direction is stored at the length entered: (0, 0, 2) stays (0, 0, 2), whereas
    // shading_store would make it (0, 0, 1).
    for (int i = 0; i < 3; ++i) bc.illumination[i + 1] = v.light[i];
    bc.threed_edges_cylinders = v.edge_style;
    bc.threed_use_fills = v.face_source;
    bc.symmetry_shown = v.symmetry ? 1 : 0;
    bc.crystal_colors_individual = v.per_crystal ? 1 : 0;
}

const char* threed_refusal(const ThreedValues& v) {
    // What comes back as stored passes: the program set it (from a file, or scaled with the crystal), not the user.
    const ThreedValues stored = threed_load();
    // Testing for the accepted range and negating it also refuses NaN, which would slip past a
    // test for below 0 or above 1.
    if (v.opacity != stored.opacity && !(v.opacity >= 0.0 && v.opacity <= 1.0))
        return "The opacity must lie between 0 and 1";
    if (v.radius != stored.radius && !(v.radius > 0.0)) return "The radius must be greater than 0";
    // The direction is compared as a whole, since a single zero component is fine. With (0, 0, 1)
    // stored, (0, 0, 0) is refused and (1, 0, 0) passes; with (0, 0, 0) stored, leaving it alone
    // passes.
    const bool light_kept = std::equal(v.light, v.light + 3, stored.light);
    if (!light_kept && v.light[0] == 0.0 && v.light[1] == 0.0 && v.light[2] == 0.0)
        return "The illumination direction must not be zero";
    return nullptr;
}

wxBEGIN_EVENT_TABLE(Cthreed, Validialog)
    EVT_BUTTON(id_threed_select, Cthreed::OnButcol)
    EVT_BUTTON(id_materials, Cthreed::OnButmat)
    EVT_BUTTON(id_symmetry_button, Cthreed::OnButsym)
    EVT_BUTTON(id_more_colours, Cthreed::OnButxcols)
wxEND_EVENT_TABLE()

void Cthreed::wxDesignerfunc() {
    // The rows are added from top to bottom, and SetSizer at the end hands the whole layout to the
    // dialog, which then owns it.
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    row1->Add(new wxCheckBox(this, id_threed_replot, "Replot"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row1->Add(new wxButton(this, id_dialog_help, "Help", wxDefaultPosition, standard_button_size()), 0, wxALL, 5);
    row1->Add(new wxButton(this, id_dialog_cancel, "Cancel", wxDefaultPosition, standard_button_size()), 0, wxALL,
              5);
    row1->Add(new wxButton(this, id_dialog_ok, "OK", wxDefaultPosition, standard_button_size()), 0, wxALL, 5);
    column->Add(row1);

    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    row2->Add(new wxCheckBox(this, id_edges, "Show edges"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const wxString styles[] = {"Lines", "Cylinders:"};
    row2->Add(new wxRadioBox(this, id_edge_style, "Show edges as", wxDefaultPosition, wxDefaultSize, 2, styles, 2,
                             wxRA_SPECIFY_COLS),
              0, wxALL, 5);
    row2->Add(new wxStaticText(this, wxID_ANY, "radius:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    row2->Add(number_field(this, id_threed_radius, 60), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    column->Add(row2);

    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    row3->Add(new wxCheckBox(this, id_threed_faces, "Show faces"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row3->Add(new wxStaticText(this, wxID_ANY, "Opacity (0.0-1.0):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    row3->Add(number_field(this, id_threed_opacity, 50), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    column->Add(row3);

    auto* row4 = new wxBoxSizer(wxHORIZONTAL);
    row4->Add(new wxCheckBox(this, id_symmetry, "Show symmetry"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row4->Add(exact_fit_button(this, id_symmetry_button, "Symmetry"), 0, wxALL, 5);
    column->Add(row4);

    column->Add(new wxStaticText(this, wxID_ANY, "Colors"), 0, wxLEFT | wxTOP, 5);
    auto* row5 = new wxBoxSizer(wxHORIZONTAL);
    const wxString sources[] = {"Use crystal color(s)", "Use face/form colors"};
    row5->Add(new wxRadioBox(this, id_face_source, "Face colors", wxDefaultPosition, wxDefaultSize, 2, sources, 1,
                             wxRA_SPECIFY_ROWS),
              0, wxALL, 5);
    row5->Add(exact_fit_button(this, id_materials, "Materials"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(row5, 0, wxLEFT, 10);

    auto* row6 = new wxBoxSizer(wxHORIZONTAL);
    row6->Add(new wxStaticText(this, wxID_ANY, "Main crystal color:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    for (int id : {id_threed_red, id_green, id_blue}) row6->Add(number_field(this, id, 40), 0, wxALL, 3);
    // The swatch keeps this pointer into values_ and reads it whenever it needs its colour, so it
    // follows later changes. The mask keeps the low eight bits of each component: 300 is shown as
    // 44.
    const int* rgb = values_.main_rgb;
    row6->Add(new ColourSwatch(this, id_swatch, wxSize(40, 28),
                               [rgb] { return wxColour(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF); }),
              0, wxALL, 3);
    row6->Add(exact_fit_button(this, id_threed_select, "Select..."), 0, wxALL, 3);
    column->Add(row6, 0, wxLEFT, 10);

    auto* row7 = new wxBoxSizer(wxHORIZONTAL);
    row7->Add(new wxCheckBox(this, id_per_crystal, "Use color for each crystal"), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row7->Add(exact_fit_button(this, id_more_colours, "More crystal colors..."), 0, wxALL, 5);
    column->Add(row7, 0, wxLEFT, 10);

    auto* row8 = new wxBoxSizer(wxHORIZONTAL);
    row8->Add(new wxStaticText(this, wxID_ANY, "Illumination direction:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    for (int id : {id_light_x, id_light_y, id_light_z}) row8->Add(number_field(this, id, 70), 0, wxALL, 3);
    column->Add(row8, 0, wxBOTTOM, 5);

    SetSizer(column);
    column->SetSizeHints(this);
}

bool Cthreed::dodialog(wxWindow* parent) {
    // The copy must be filled before wxDesignerfunc and the bindings use it, and replot starts out
    // set on each run.
    values_ = threed_load();
    if (!initvalidialog(parent, this, "3D Mode Settings", "STR_3D")) return false;
    wxDesignerfunc();
    ThreedValues& v = values_;
    DDX_Check(id_edges, v.edges);
    DDX_Check(id_threed_faces, v.faces);
    DDX_Check(id_symmetry, v.symmetry);
    DDX_Check(id_per_crystal, v.per_crystal);
    DDX_Text(id_blue, v.main_rgb[2], true, 0, 255);
    DDX_Text(id_green, v.main_rgb[1], true, 0, 255);
    DDX_Text(id_threed_red, v.main_rgb[0], true, 0, 255);
    DDX_Text(id_threed_opacity, v.opacity, true, 0.0, 1.0);
    // Radius and light direction have no limits in their bindings; threed_refusal, called from
    // Validate, is what rejects a radius of 0 or a zero direction.
    DDX_Text(id_threed_radius, v.radius, false, 0.0, 0.0);
    DDX_Text(id_light_x, v.light[0], false, 0.0, 0.0);
    DDX_Text(id_light_y, v.light[1], false, 0.0, 0.0);
    DDX_Text(id_light_z, v.light[2], false, 0.0, 0.0);
    DDX_Radio(id_edge_style, v.edge_style);
    DDX_Radio(id_face_source, v.face_source);
    DDX_Check(id_threed_replot, v.replot);
    // A false result does not tell Cancel from OK with "Replot" cleared, though only OK stores the
    // settings.
    if (MyShowModal() != id_dialog_ok) return false;
    threed_store(values_);
    return values_.replot;
}

bool Cthreed::Validate() {
    if (!Validialog::Validate()) return false;
    // Brings values_ up to date for threed_refusal, which sees only that copy. Nothing is written
    // to bc here, so a refused entry leaves the stored settings as they were.
    TransferDataFromWindow();
    if (const char* why = threed_refusal(values_)) {
        kaldex::ask(why, "Error retrieving number from input box", wxOK | wxCENTRE);
        return false;
    }
    return true;
}

void Cthreed::OnButcol(wxCommandEvent&) {
    // Keeps the entries typed so far in the other fields, which the refill after the picker would
    // otherwise replace with older values. It also makes the picker start from the typed colour.
    TransferDataFromWindow();
    int* rgb = values_.main_rgb;
    wxgen.picked_color = rgb2cref(rgb[0], rgb[1], rgb[2]);
    Cpalcols picker;
    // On cancel the fields and values_ stay as they are; only wxgen.picked_color has been changed.
    if (!picker.dodialog("main crystal", this)) return;
    unpack_colour(wxgen.picked_color, rgb);
    TransferDataToWindow();
    Refresh(true);
    if (wxWindow* swatch = FindWindow(id_swatch)) swatch->Refresh();
}

// The material dialog runs on its own and its result is not used, so no field is refilled here.
void Cthreed::OnButmat(wxCommandEvent&) {
    Cmater3d dialog;
    dialog.dodialog(this);
}

// Csym3d stores its settings in bc at its own OK, so Cancel in this dialog does not take them
// back. The "Show symmetry" check is not among them and stays with this dialog.
void Cthreed::OnButsym(wxCommandEvent&) {
    Csym3d dialog;
    dialog.dodialog(this);
}

void Cthreed::OnButxcols(wxCommandEvent&) {
    kaldex::shell_calls().crystal_colours_dialog(this);
    // The fields show the stored colour of crystal 1, whatever was typed before.
    unpack_colour(bc.crystal_colors[1], values_.main_rgb);
    // The refill comes after the reload of main_rgb; in the other order the fields would still
    // show the old colour, and OK would store it over the new one.
    TransferDataToWindow();
    Refresh(true);
    if (wxWindow* swatch = FindWindow(id_swatch)) swatch->Refresh();
}
