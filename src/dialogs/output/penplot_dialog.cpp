/*
 * Sets up a pen plot and starts it. cpenplot_load turns the settings in wxgen into values, with
 * the frame in the unit last stored, and the controls are bound directly to those values. Choosing
 * another unit converts the frame in place. OK calls cpenplot_store, which saves the settings and
 * returns the frame in plotter units, and ppout then gets that frame. The Settings button opens a
 * nested dialog that changes wxgen by itself.
 */
#include "penplot_dialog.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstring>
#include <string>

#include "drawing/penplot.h"
#include "model/blocks.h"
#include "plotter_settings_dialog.h"

namespace {
// Some of these ids, such as 18466 and 18468, also occur in the other plotter dialogs, so an id
// identifies a control within its own dialog only.
constexpr int id_plotter_name = 18466;
constexpr int id_penplot_settings = 18493;
constexpr int id_penplot_destination = 18468;
constexpr int id_penplot_output_type = 18469;
constexpr int id_penplot_orientation = 18490;
constexpr int id_penplot_units = 18484;
constexpr int id_penplot_size_across = 18488;
constexpr int id_penplot_size_down = 18489;
constexpr int id_penplot_offset_across = 18486;
constexpr int id_penplot_offset_down = 18487;
// Same order as the arguments of make_frame_group and bind_frame_fields: sizes before offsets,
// across before down.
constexpr int penplot_frame_ids[4] = {id_penplot_size_across, id_penplot_size_down, id_penplot_offset_across, id_penplot_offset_down};
}  // namespace

wxBEGIN_EVENT_TABLE(Cpenplot, Validialog)
    EVT_BUTTON(id_penplot_settings, Cpenplot::OnClickedButsetting)
    EVT_RADIOBOX(id_penplot_units, Cpenplot::OnClickedRadio8)
wxEND_EVENT_TABLE()

PenplotValues cpenplot_load() {
    PenplotValues v;
    // A stored unit outside the range from dots to centimetres falls back to inches. The unit code
    // is one more than the radio index, so code 2 selects button 1.
    v.unit_code = wxgen.frame_units >= frame_units_dots && wxgen.frame_units <= frame_units_cm ? wxgen.frame_units
                                                                                        : frame_units_inches;
    v.unit_index = v.unit_code - 1;
    v.frame = frame_shown(wxgen.pen_frame_size_x, wxgen.pen_frame_size_y, wxgen.pen_frame_offset_x,
                          wxgen.pen_frame_offset_y, v.unit_code, wxgen.plotter_units_per_inch);
    v.destination = wxgen.pen_destination;
    v.orientation = wxgen.pen_orientation;
    v.output_type = wxgen.pen_output_type;
    return v;
}

// unit_code is the unit the frame numbers are in, and unit_index is the button now chosen. Going
// from Inches to Dots converts from code 2 to code 1 and then records 1. Without that last step
// the next change would convert from the wrong unit.
void cpenplot_setvals(PenplotValues& v) {
    v.frame = convert_frame(v.frame, v.unit_code, v.unit_index + 1, wxgen.plotter_units_per_inch);
    v.unit_code = v.unit_index + 1;
}

PenFrameArgs cpenplot_store(const PenplotValues& v) {
    const double upi = wxgen.plotter_units_per_inch;
    // The frame is taken to be in the unit of unit_index, so cpenplot_setvals must have run after
    // the last change of unit. Code 1 stands for plotter units.
    const FrameFields units = convert_frame(v.frame, v.unit_index + 1, 1, upi);
    wxgen.pen_destination = v.destination;
    wxgen.pen_orientation = v.orientation;
    wxgen.output_orientation = v.orientation;
    wxgen.pen_output_type = v.output_type;
    // The frame is kept in inches: at 1000 units per inch, a size of 2000 units is stored as 2.
    // With zero units per inch the division is skipped and the stored frame stays as it was.
    if (upi != 0) {
        wxgen.pen_frame_size_x = units.size_across / upi;
        wxgen.pen_frame_size_y = units.size_down / upi;
        wxgen.pen_frame_offset_x = units.offset_across / upi;
        wxgen.pen_frame_offset_y = units.offset_down / upi;
    }
    // A full page takes no account of the entered frame: the offsets are zero and the sizes are
    // twice the plotter's centre. The frame has still been saved above.
    if (v.output_type == 0) return {0.0, 0.0, 2.0 * wxgen.plotter_center_y, 2.0 * wxgen.plotter_center_x};
    if (v.orientation == 0) return {units.offset_across, units.offset_down, units.size_down, units.size_across};
    return {units.offset_down, units.offset_across, units.size_across, units.size_down};
}

void Cpenplot::wxDesignerfunc(wxPanel*, bool fit) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    add_dialog_buttons(this, buttons);
    column->Add(buttons, 0, wxEXPAND);
    auto* plotter = new wxBoxSizer(wxHORIZONTAL);
    plotter->Add(new wxStaticText(this, wxID_ANY, "Current pen plotter:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    plotter->Add(new wxStaticText(this, id_plotter_name, "HPGL plotter"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    plotter->Add(new wxButton(this, id_penplot_settings, "Settings...", wxDefaultPosition, standard_button_size()), 0, wxALL,
                 4);
    column->Add(plotter);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // The first label has index 0 and the second index 1. These indexes are stored as the
    // settings, so swapping labels would change their meaning.
    auto radio = [this](int id, const char* label, const wxString& a, const wxString& b) {
        const wxString choices[] = {a, b};
        return new wxRadioBox(this, id, label, wxDefaultPosition, wxDefaultSize, 2, choices, 1, wxRA_SPECIFY_COLS);
    };
    radios->Add(radio(id_penplot_destination, "Destination", "Plotter", "File"), 0, wxALL, 4);
    radios->Add(radio(id_penplot_output_type, "Output type", "Full page", "Frame"), 0, wxALL, 4);
    radios->Add(radio(id_penplot_orientation, "Orientation", "Portrait", "Landscape"), 0, wxALL, 4);
    column->Add(radios);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    const wxString units[] = {"Dots", "Inches", "Centimeters"};
    bottom->Add(make_units_box(this, id_penplot_units, units, 3), 0, wxALL, 4);
    bottom->Add(make_frame_group(this, id_penplot_size_across, id_penplot_size_down, id_penplot_offset_across, id_penplot_offset_down), 0, wxALL, 4);
    column->Add(bottom);
    SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

void Cpenplot::setvals() {
    change_frame_units(this, penplot_frame_ids, values.unit_index, [this] { cpenplot_setvals(values); });
}

void Cpenplot::OnClickedRadio8(wxCommandEvent&) {
    setvals();
    Refresh(true);
}

// The nested dialog stores its own values on its OK, so cancelling this dialog afterwards does not
// undo them.
void Cpenplot::OnClickedButsetting(wxCommandEvent&) {
    Cppset dialog;
    dialog.dodialog(this);
}

bool Cpenplot::dodialog(wxWindow* parent) {
    values = cpenplot_load();
    if (!initvalidialog(parent, this, "Pen Plotter (Vector) File", "STR_OUTPUT_PENPLOT")) return false;
    wxDesignerfunc(nullptr, true);
    DDX_Radio(id_penplot_destination, values.destination);
    DDX_Radio(id_penplot_output_type, values.output_type);
    DDX_Radio(id_penplot_orientation, values.orientation);
    DDX_Radio(id_penplot_units, values.unit_index);
    bind_frame_fields(*this, id_penplot_size_across, id_penplot_size_down, id_penplot_offset_across, id_penplot_offset_down, values.frame);
    SetDlgItemText(id_plotter_name,
                   wxString::FromUTF8(std::string(wxgen.plotter_name, strnlen(wxgen.plotter_name, 64))));
    // The box is hidden, not left out, so its binding still has a control and the destination
    // keeps its loaded value. Layout below then closes the gap.
    if (wxWindow* destination = FindWindow(id_penplot_destination)) destination->Hide();
    TransferDataToWindow();
    Layout();
    if (MyShowModal() != id_dialog_ok) return false;
    // The settings are stored before ppout runs. The true result means that OK was pressed and
    // ppout was called; it says nothing about how the plot went.
    const PenFrameArgs f = cpenplot_store(values);
    wxgen.output_kind = output_kind_plotter;
    ppout(bc, bc, f.offset_x, f.offset_y, f.size_x, f.size_y);
    return true;
}
