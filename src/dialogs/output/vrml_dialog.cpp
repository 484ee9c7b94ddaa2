/*
 * Edits the settings of a VRML export and runs the writer after OK. cvrml_load and cvrml_store
 * move the settings between bc and the dialog's values, splitting the packed face colour into red,
 * green and blue and joining it again. While the dialog is open, typing in a colour field or using
 * the colour picker updates these three members, and a repaint draws the swatch from them. The
 * ready flag holds back the reading of controls while the program itself is filling them.
 */
#include "vrml_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/base/palcols.h"
#include "drawing/colour_gui.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "output_writers.h"
#include "dialogs/base/dialog_utils.h"

namespace {
constexpr int id_vrml_edges = 6085;
constexpr int id_edge_type = 6106;
constexpr int id_radius_label = 9157;
constexpr int id_vrml_radius = 6493;
constexpr int id_vrml_faces = 6176;
constexpr int id_fills = 6452;
constexpr int id_vrml_colour_label = 6001;
constexpr int id_vrml_red = 6088;
constexpr int id_vrml_green = 6089;
constexpr int id_vrml_blue = 6012;
constexpr int id_vrml_swatch = 6090;
constexpr int id_select_colour = 6091;
constexpr int id_transparent = 6494;
constexpr int id_vrml_opacity = 6495;
}  // namespace

// The colour fields report every change of text, including changes made by the program, so
// OnKillfocus runs during a transfer to the window and has to test ready.
wxBEGIN_EVENT_TABLE(Cvrml, Validialog)
    EVT_TEXT(id_vrml_red, Cvrml::OnKillfocus)
    EVT_TEXT(id_vrml_green, Cvrml::OnKillfocus)
    EVT_TEXT(id_vrml_blue, Cvrml::OnKillfocus)
    EVT_PAINT(Cvrml::OnPaint)
    EVT_BUTTON(id_select_colour, Cvrml::OnButcol)
wxEND_EVENT_TABLE()

VrmlValues cvrml_load() {
    VrmlValues v;
    v.edges = bc.threed_show_edges != 0;
    v.edge_type = bc.threed_edges_cylinders;
    v.radius = bc.threed_cylinder_radius;
    v.faces = bc.threed_show_faces != 0;
    v.fills = bc.threed_use_fills != 0;
    v.transparent = bc.vrml_transparent_faces != 0;
    v.opacity = bc.threed_opacity;
    // The face colour is entry 1 of crystal_colors, packed into one number; parts 0, 1 and 2 are
    // red, green and blue.
    const unsigned colour = static_cast<unsigned>(bc.crystal_colors[1]);
    v.red = cref2rgb(colour, 0);
    v.green = cref2rgb(colour, 1);
    v.blue = cref2rgb(colour, 2);
    return v;
}

void cvrml_store(const VrmlValues& v) {
    // Uses the same entry and part order as cvrml_load, so a colour that is not edited goes back
    // unchanged.
    bc.crystal_colors[1] = rgb2cref(v.red, v.green, v.blue);
    bc.threed_show_edges = v.edges ? 1 : 0;
    bc.threed_show_faces = v.faces ? 1 : 0;
    bc.threed_use_fills = v.fills ? 1 : 0;
    bc.vrml_transparent_faces = v.transparent ? 1 : 0;
    bc.threed_cylinder_radius = v.radius;
    bc.threed_opacity = v.opacity;
    bc.threed_edges_cylinders = v.edge_type;
}

// The controls are created as children of the dialog in every case; set_sizer decides whether the
// column becomes its sizer, and fit whether the window takes its size limits from the column.
void Cvrml::wxDesignerfunc(wxPanel*, bool fit, bool set_sizer) {
    const int border = wxgen.sizer_border;
    auto* column = new wxBoxSizer(wxVERTICAL);
    add_dialog_buttons(this, column);
    column->AddSpacer(10);

    auto* edges = new wxBoxSizer(wxHORIZONTAL);
    edges->Add(new wxCheckBox(this, id_vrml_edges, "Show edges"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    edges->Add(20, 20);
    const wxString types[] = {"Lines", "Cylinders - "};
    edges->Add(new wxRadioBox(this, id_edge_type, "Edge type", wxDefaultPosition, wxDefaultSize, 2, types, 1,
                              wxRA_SPECIFY_ROWS),
               0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    edges->Add(new wxStaticText(this, id_radius_label, "radius:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    edges->Add(new wxTextCtrl(this, id_vrml_radius, "", wxDefaultPosition, wxSize(62, -1)), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, border);
    column->Add(edges, 0, wxALL, border);

    auto* faces = new wxBoxSizer(wxHORIZONTAL);
    faces->Add(new wxCheckBox(this, id_vrml_faces, "Show faces"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    faces->Add(20, 10);
    faces->Add(new wxCheckBox(this, id_fills, "Use face/form fills"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    column->Add(faces, 0, wxALL, border);

    auto* colour = new wxBoxSizer(wxHORIZONTAL);
    colour->Add(new wxStaticText(this, id_vrml_colour_label, "Face color (RGB):"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                border);
    // Creation order gives the order on screen, so the ids must stay in red, green, blue order to
    // match the label.
    for (int id : {id_vrml_red, id_vrml_green, id_vrml_blue})
        colour->Add(value_field(this, id, 36, "255"), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, border);
    // An empty text control that only reserves the place of the swatch; OnPaint draws the colour
    // there, finding it by this id.
    colour->Add(new wxStaticText(this, id_vrml_swatch, "", wxDefaultPosition, wxgen_gui.small_button_size), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, border);
    colour->Add(new wxButton(this, id_select_colour, "Select Color...", wxDefaultPosition,
                             wxgen_gui.wide_button_size),
                0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    column->Add(colour, 0, wxALL, border);

    auto* transparent = new wxBoxSizer(wxHORIZONTAL);
    transparent->Add(new wxCheckBox(this, id_transparent, "Transparent faces - opacity:"), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, border);
    transparent->Add(new wxTextCtrl(this, id_vrml_opacity, "", wxDefaultPosition, wxSize(62, -1)), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, border);
    column->Add(transparent, 0, wxALL, border);

    if (set_sizer) SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

bool Cvrml::dodialog(wxWindow* parent) {
    // Cleared first because the dialog object can be shown again, and ready would still be true
    // from the last time.
    ready = false;
    if (!initvalidialog(parent, this, "VRML File", "STR_FILE_VRML")) return false;
    wxDesignerfunc(nullptr, true, true);
    // Loaded before the first transfer, so that the controls open with the stored settings.
    values = cvrml_load();
    DDX_Check(id_vrml_edges, values.edges);
    DDX_Radio(id_edge_type, values.edge_type);
    DDX_Text(id_vrml_radius, values.radius, false, 0.0, 0.0);
    DDX_Check(id_vrml_faces, values.faces);
    DDX_Check(id_fills, values.fills);
    DDX_Text(id_vrml_red, values.red, true, 0, 255);
    DDX_Text(id_vrml_green, values.green, true, 0, 255);
    DDX_Text(id_vrml_blue, values.blue, true, 0, 255);
    DDX_Check(id_transparent, values.transparent);
    DDX_Text(id_vrml_opacity, values.opacity, false, 0.0, 0.0);
    TransferDataToWindow();
    // From here on the controls hold real values, so events may read them back.
    ready = true;
    if (MyShowModal() != id_dialog_ok) return false;
    // The settings go into bc before vrml() is called, so the writer runs after the new values are
    // in place.
    cvrml_store(values);
    vrml();
    return true;
}

// Works through the validators of the direct children and ignores their results, so half-typed
// text in one field does not stop the others from being read.
void Cvrml::read_controls() {
    // Each field converts on its own: one that does not read keeps its value.
    for (wxWindow* child : GetChildren())
        if (wxValidator* validator = child->GetValidator()) validator->TransferFromWindow();
}

void Cvrml::OnKillfocus(wxCommandEvent&) {
    if (!ready) return;
    read_controls();
    // Asks for a repaint of the swatch area alone, without erasing; the drawing itself happens in
    // OnPaint.
    if (wxWindow* swatch = FindWindow(id_vrml_swatch)) RefreshRect(swatch->GetRect(), false);
}

void Cvrml::OnPaint(wxPaintEvent&) {
    // The paint context is made first in every case: a wxWidgets paint handler must create one
    // even if it draws little.
    wxPaintDC dc(this);
    // Before ready is set the controls may still be empty, so the swatch is then drawn from values
    // as they stand.
    if (ready) read_controls();
    drawcolorbox(dc, this, values.red, values.green, values.blue, id_vrml_swatch);
    ++swatch_paints;
}

void Cvrml::OnButcol(wxCommandEvent&) {
    // Takes in what has been typed so far, so the picker starts from the colour on show and the
    // final transfer does not overwrite other edits with old values.
    read_controls();
    // picked_color carries the colour both ways: the start colour goes in here and the chosen one
    // is read from it after the picker closes.
    wxgen.picked_color = rgb2cref(values.red, values.green, values.blue);
    Cpalcols picker;
    // On Cancel the dialog keeps its red, green and blue.
    if (!picker.dodialog("Face color", this)) return;
    const unsigned colour = static_cast<unsigned>(wxgen.picked_color);
    values.red = cref2rgb(colour, 0);
    values.green = cref2rgb(colour, 1);
    values.blue = cref2rgb(colour, 2);
    // Without this, writing the first field would raise a text event whose handler reads all
    // fields. If green goes from 10 to 200, the write to red would bring the old 10 back into
    // values.green before the green field was written.
    ready = false;
    TransferDataToWindow();
    ready = true;
    // The text events were ignored during the transfer, so the repaint of the swatch has to be
    // asked for here.
    Refresh();
}
