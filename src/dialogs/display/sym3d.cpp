/*
 * Lets the user edit how symmetry axes and mirror planes are drawn in 3D, working on a copy of the
 * settings in bc. dodialog loads the copy, has wxDesignerfunc build the controls, binds them by id
 * and stores the copy after OK. Validate adds the check of sym3d_refusal to the range checks of
 * the bindings. The two colour buttons share pick, which passes the colour to the palette dialog
 * and back through wxgen.picked_color.
 */
#include "sym3d.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "colour_gui.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "model/user_seam.h"
#include "colour_group.h"
#include "palcols.h"
#include "view_dialog_layout.h"

namespace {

// These ids tie a control to its binding in dodialog, its event table entry or a FindWindow call,
// so each must be unique within this dialog. Other dialogs may reuse a number, as 6092 is, because
// FindWindow searches only the children of the window it is called on.
constexpr int id_axis_style = 6092, id_axis_radius = 6518;
constexpr int id_axis_red = 6514, id_axis_green = 6016, id_axis_blue = 6515, id_axis_swatch = 6516,
              id_axis_button = 6517;
constexpr int id_thickness = 6493, id_sym3d_opacity = 6495;
constexpr int id_plane_red = 6519, id_plane_green = 6520, id_plane_blue = 6521, id_plane_swatch = 6522,
              id_plane_button = 6523;
constexpr int id_outline = 6106, id_axes_scale = 6524, id_planes_scale = 6525, id_crystal_scale = 6526,
              id_symbol_size = 6527;

// The components taken to their low eight bits, as a swatch shows them.
wxColour swatch_colour(const int* rgb) { return wxColour(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF); }

// rgb is kept as a pointer by the swatch, not copied, so the array must outlive the row. In return
// the swatch gets the current components each time it asks for its colour.
wxSizer* colour_row(wxWindow* parent, int r, int g, int b, int swatch, int button, const int* rgb) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, "Color (RGB):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    for (int id : {r, g, b}) row->Add(number_field(parent, id, 40), 0, wxALL, 3);
    row->Add(new ColourSwatch(parent, swatch, wxSize(40, 24), [rgb] { return swatch_colour(rgb); }), 0, wxALL, 3);
    row->Add(new wxButton(parent, button, "Select Color"), 0, wxALL, 3);
    return row;
}

// The default label_width of -1 leaves the width to wxWidgets; a fixed one, such as 150, lines up
// the number fields of rows placed below each other.
wxSizer* labelled(wxWindow* parent, const char* label, int id, int label_width = -1) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxSize(label_width, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 3);
    row->Add(number_field(parent, id, 80), 0, wxALL, 3);
    return row;
}

}  // namespace

Sym3dValues sym3d_load() {
    Sym3dValues v;
    unpack_colour(bc.color_sym_axes, v.axis_rgb);
    unpack_colour(bc.color_mirror_planes, v.plane_rgb);
    v.axis_style = bc.sym3d_axes_mode;
    v.axis_radius = bc.sym3d_axis_radius;
    v.plane_thickness = bc.sym3d_mirror_thickness;
    v.plane_opacity = bc.sym3d_mirror_opacity;
    v.plane_outline = bc.sym3d_show_planes;
    v.axes_scale = bc.sym3d_axes_scale;
    v.planes_scale = bc.sym3d_planes_scale;
    v.symbol_size = bc.sym3d_symbol_size;
    v.crystal_scale = bc.sym3d_crystal_scale;
    return v;
}

// Writes the values as they are, with no check of its own: callers run the dialog's validation
// first. Each setting read by sym3d_load is written here, so a new one has to be added to both.
void sym3d_store(const Sym3dValues& v) {
    bc.color_sym_axes = rgb2cref(v.axis_rgb[0], v.axis_rgb[1], v.axis_rgb[2]);
    bc.color_mirror_planes = rgb2cref(v.plane_rgb[0], v.plane_rgb[1], v.plane_rgb[2]);
    bc.sym3d_mirror_opacity = v.plane_opacity;
    bc.sym3d_axis_radius = v.axis_radius;
    bc.sym3d_axes_scale = v.axes_scale;
    bc.sym3d_planes_scale = v.planes_scale;
    bc.sym3d_crystal_scale = v.crystal_scale;
    bc.sym3d_axes_mode = v.axis_style;
    bc.sym3d_mirror_thickness = v.plane_thickness;
    bc.sym3d_symbol_size = v.symbol_size;
    bc.sym3d_show_planes = v.plane_outline;
}

const char* sym3d_refusal(const Sym3dValues& v) {
    // A scale as it is stored passes: the program set it (from a file, or scaled with the crystal), not the user.
    if (v.crystal_scale != bc.sym3d_crystal_scale && !(v.crystal_scale > 0.0))
        return "The scale factor for the crystal must be greater than 0";
    return nullptr;
}

wxBEGIN_EVENT_TABLE(Csym3d, Validialog)
    EVT_BUTTON(id_axis_button, Csym3d::OnButcola)
    EVT_BUTTON(id_plane_button, Csym3d::OnButcolp)
wxEND_EVENT_TABLE()

void Csym3d::wxDesignerfunc() {
    // The dialog is the parent of the controls and takes over the sizer in SetSizer, so nothing
    // here is deleted by hand.
    auto* column = new wxBoxSizer(wxVERTICAL);
    add_dialog_buttons(this, column);

    column->Add(new wxStaticText(this, wxID_ANY, "Symmetry axes"), 0, wxLEFT | wxTOP, 5);
    auto* axes_line = new wxBoxSizer(wxHORIZONTAL);
    const wxString styles[] = {"Lines", "Cylinders"};
    axes_line->Add(new wxRadioBox(this, id_axis_style, "Axes", wxDefaultPosition, wxDefaultSize, 2, styles, 1,
                                  wxRA_SPECIFY_ROWS),
                   0, wxALL, 3);
    axes_line->Add(labelled(this, "radius:", id_axis_radius), 0, wxALIGN_CENTER_VERTICAL);
    column->Add(axes_line, 0, wxLEFT, 10);
    // The swatch points into values_, a member that lives as long as the dialog and its controls.
    column->Add(colour_row(this, id_axis_red, id_axis_green, id_axis_blue, id_axis_swatch, id_axis_button,
                           values_.axis_rgb),
                0,
                wxLEFT, 10);

    column->Add(new wxStaticText(this, wxID_ANY, "Mirror planes"), 0, wxLEFT | wxTOP, 5);
    auto* planes_line = new wxBoxSizer(wxHORIZONTAL);
    planes_line->Add(labelled(this, "Thickness:", id_thickness));
    planes_line->Add(labelled(this, "Opacity (0.0-1.0):", id_sym3d_opacity));
    column->Add(planes_line, 0, wxLEFT, 10);
    column->Add(colour_row(this, id_plane_red, id_plane_green, id_plane_blue, id_plane_swatch, id_plane_button,
                           values_.plane_rgb),
                0, wxLEFT, 10);
    const wxString outlines[] = {"Circular", "Square"};
    column->Add(new wxRadioBox(this, id_outline, "Outline", wxDefaultPosition, wxDefaultSize, 2, outlines, 1,
                               wxRA_SPECIFY_ROWS),
                0, wxLEFT | wxALL, 5);

    column->Add(labelled(this, "Scale factor for axes:", id_axes_scale, 150), 0, wxLEFT, 5);
    auto* row4 = new wxBoxSizer(wxHORIZONTAL);
    row4->Add(labelled(this, "Scale factor for mirror planes:", id_planes_scale, 150));
    row4->Add(labelled(this, "Symbol size:", id_symbol_size));
    column->Add(row4, 0, wxLEFT, 5);
    column->Add(labelled(this, "Scale factor for crystal:", id_crystal_scale, 150), 0, wxLEFT | wxBOTTOM, 5);

    SetSizer(column);
    column->SetSizeHints(this);
}

bool Csym3d::dodialog(wxWindow* parent) {
    // Loaded before the controls exist, because the swatches made in wxDesignerfunc take their
    // colours from values_.
    values_ = sym3d_load();
    if (!initvalidialog(parent, this, "Symmetry Element Display (3D Mode)", "STR_SYM3D")) return false;
    wxDesignerfunc();
    Sym3dValues& v = values_;
    DDX_Text(id_axis_blue, v.axis_rgb[2], true, 0, 255);
    DDX_Text(id_plane_blue, v.plane_rgb[2], true, 0, 255);
    DDX_Text(id_axis_green, v.axis_rgb[1], true, 0, 255);
    DDX_Text(id_plane_green, v.plane_rgb[1], true, 0, 255);
    DDX_Text(id_axis_red, v.axis_rgb[0], true, 0, 255);
    DDX_Text(id_plane_red, v.plane_rgb[0], true, 0, 255);
    DDX_Text(id_sym3d_opacity, v.plane_opacity, true, 0.0, 1.0);
    // The thickness has no limits, and sym3d_refusal does not look at it either; the same holds
    // for the axis radius.
    DDX_Text(id_thickness, v.plane_thickness, false, 0.0, 0.0);
    DDX_Text(id_axes_scale, v.axes_scale, true, 0.0, 1.0);
    DDX_Text(id_planes_scale, v.planes_scale, true, 0.0, 1.0);
    // This range lets 0 through, which is why Validate has to call sym3d_refusal for the crystal
    // scale as well.
    DDX_Text(id_crystal_scale, v.crystal_scale, true, 0.0, 1.0);
    DDX_Text(id_axis_radius, v.axis_radius, false, 0.0, 0.0);
    DDX_Radio(id_axis_style, v.axis_style);
    DDX_Text(id_symbol_size, v.symbol_size, true, 0.001, 1.0);
    DDX_Radio(id_outline, v.plane_outline);
    if (MyShowModal() != id_dialog_ok) return false;
    sym3d_store(values_);
    return true;
}

bool Csym3d::Validate() {
    // The base class checks come first, so that the transfer below copies only input that passed
    // them.
    if (!Validialog::Validate()) return false;
    // sym3d_refusal judges values_, so the fields must be copied there first. A refused entry
    // therefore stays in values_, but it does not reach bc, which is written only after OK.
    TransferDataFromWindow();
    if (const char* why = sym3d_refusal(values_)) {
        kaldex::ask(why, "Error retrieving number from input box", wxOK | wxCENTRE);
        return false;
    }
    return true;
}

void Csym3d::pick(int* rgb, const char* word) {
    // Saves what has been typed in all fields; the TransferDataToWindow below would otherwise
    // overwrite it with older values.
    TransferDataFromWindow();
    // The picker takes its starting colour from this shared variable and leaves its result there.
    // If it is cancelled, rgb keeps the typed colour.
    wxgen.picked_color = rgb2cref(rgb[0], rgb[1], rgb[2]);
    Cpalcols picker;
    if (!picker.dodialog(word, this)) return;
    // rgb has to point into values_, as the number fields are refilled from there.
    unpack_colour(wxgen.picked_color, rgb);
    TransferDataToWindow();
    Refresh(true);
    // The swatches are windows of their own, so each is asked to repaint as well; FindWindow gives
    // null for an id it does not find.
    for (int id : {id_axis_swatch, id_plane_swatch})
        if (wxWindow* swatch = FindWindow(id)) swatch->Refresh();
}

void Csym3d::OnButcola(wxCommandEvent&) { pick(values_.axis_rgb, "symmetry axes"); }
void Csym3d::OnButcolp(wxCommandEvent&) { pick(values_.plane_rgb, "mirror planes"); }

