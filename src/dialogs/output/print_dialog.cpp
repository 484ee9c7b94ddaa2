/*
 * Edits the settings of a printed structure image in a modal dialog. dodialog copies them from
 * wxgen into values, builds the controls, binds each one to a member of values and writes the
 * members back after OK. The frame is kept in inches in wxgen but held in values in the unit on
 * show, so a click in the units box runs setvals to convert it. unit_index is the unit chosen and
 * unit_code the unit the numbers are in; cgprint_setvals brings the two together again.
 */
#include "print_dialog.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/blocks.h"

namespace {
constexpr int id_print_output_type = 18469;
constexpr int id_print_color = 18485;
constexpr int id_print_background = 18481;
constexpr int id_print_units = 18512;
constexpr int id_print_size_across = 18488;
constexpr int id_print_size_down = 18489;
constexpr int id_print_offset_across = 18486;
constexpr int id_print_offset_down = 18487;
constexpr int id_print_patterns = 18468;
constexpr int id_resolution_label = 18513;
constexpr int id_print_resolution = 18511;

// Index 0 inches, 1 centimetres as a frame unit code.
int frame_code(int index) { return index == 1 ? 3 : 2; }
// Same order as the id arguments of make_frame_group and bind_frame_fields below: both sizes, then
// both offsets.
constexpr int print_frame_ids[4] = {id_print_size_across, id_print_size_down, id_print_offset_across, id_print_offset_down};
}  // namespace

wxBEGIN_EVENT_TABLE(Cgprint, Validialog)
    EVT_RADIOBOX(id_print_units, Cgprint::OnClickedAnyRadio)
wxEND_EVENT_TABLE()

GprintValues cgprint_load() {
    GprintValues v;
    // Any stored unit other than centimetres shows as inches, including the dots that the raster
    // dialog can leave in frame_units. Both members start equal because the frame is built in that
    // unit on the next line.
    v.unit_code = v.unit_index = wxgen.frame_units == frame_units_cm ? 1 : 0;
    v.frame = frame_shown(wxgen.print_frame_size_x, wxgen.print_frame_size_y, wxgen.print_frame_offset_x,
                          wxgen.print_frame_offset_y, frame_code(v.unit_index), 1.0);
    v.output_type = wxgen.print_output_type;
    // Any non-zero series reads as Coarse; cgprint_store writes Coarse back as 32 and Fine as 0.
    v.patterns = wxgen.pattern_series != 0 ? 1 : 0;
    v.background = wxgen.print_background != 0;
    v.color = wxgen.print_color != 0;
    v.resolution = wxgen.printer_dpi;
    return v;
}

void cgprint_setvals(GprintValues& v) {
    // Converts from the unit the numbers are in to the unit chosen. After a click from Inches to
    // Centimeters, unit_code is 0 and unit_index 1, so the frame codes passed are 2 and 3.
    v.frame = convert_frame(v.frame, frame_code(v.unit_code), frame_code(v.unit_index), 1.0);
    // Must follow the conversion: it records the new unit of the numbers, so that a second call
    // does not scale them again.
    v.unit_code = v.unit_index;
}

void cgprint_store(const GprintValues& v) {
    // wxgen takes the frame in inches (code 2) whatever unit is shown. The source unit is read
    // from unit_index, so the fields must already have been converted to the chosen unit.
    const FrameFields inches = convert_frame(v.frame, frame_code(v.unit_index), 2, 1.0);
    wxgen.print_frame_size_x = inches.size_across;
    wxgen.print_frame_size_y = inches.size_down;
    wxgen.print_frame_offset_x = inches.offset_across;
    wxgen.print_frame_offset_y = inches.offset_down;
    wxgen.pattern_series = v.patterns == 1 ? 32 : 0;
    wxgen.print_output_type = v.output_type;
    wxgen.frame_units = v.unit_index == 1 ? frame_units_cm : frame_units_inches;
    wxgen.print_background = v.background ? 1 : 0;
    wxgen.print_color = v.color ? 1 : 0;
    // These two page settings have no control here; every OK sets them to the same values.
    wxgen.print_ps_page = 0;
    wxgen.print_3d_page = 1;
    wxgen.printer_dpi = v.resolution;
}

void Cgprint::wxDesignerfunc(wxPanel*, bool fit) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    const wxString types[] = {"Full page", "Frame"};
    top->Add(new wxRadioBox(this, id_print_output_type, "Output type", wxDefaultPosition, wxDefaultSize, 2, types, 1,
                            wxRA_SPECIFY_COLS),
             0, wxALL, 4);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    checks->Add(new wxCheckBox(this, id_print_color, "Color "), 0, wxALL, 4);
    checks->Add(new wxCheckBox(this, id_print_background, "Background"), 0, wxALL, 4);
    top->Add(checks, 0, wxALL, 4);
    top->Add(make_button_column(this), 0, wxALL, 4);
    column->Add(top);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    const wxString units[] = {"Inches", "Centimeters"};
    middle->Add(make_units_box(this, id_print_units, units, 2), 0, wxALL, 4);
    middle->Add(make_frame_group(this, id_print_size_across, id_print_size_down, id_print_offset_across, id_print_offset_down), 0, wxALL, 4);
    column->Add(middle);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    const wxString series[] = {"Fine", "Coarse"};
    bottom->Add(new wxRadioBox(this, id_print_patterns, "Pattern series", wxDefaultPosition, wxDefaultSize, 2, series, 1,
                               wxRA_SPECIFY_ROWS),
                0, wxALL, 4);
    bottom->Add(new wxStaticText(this, id_resolution_label, "True printer resolution(dots per inch)"), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 4);
    bottom->Add(new wxTextCtrl(this, id_print_resolution, "", wxDefaultPosition, wxSize(70, -1)), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 4);
    column->Add(bottom);
    SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

void Cgprint::setvals() {
    // The conversion is handed over as a callback, together with the ids of the four frame fields
    // and the chosen unit. It works on values, not on the controls.
    change_frame_units(this, print_frame_ids, values.unit_index, [this] { cgprint_setvals(values); });
}

void Cgprint::OnClickedAnyRadio(wxCommandEvent&) {
    setvals();
    Refresh(true);
}

bool Cgprint::dodialog(wxWindow* parent) {
    values = cgprint_load();
    if (!initvalidialog(parent, this, "Print Structure Image", "HIDD_PRINTGRAPH")) return false;
    // The controls have to exist before the DDX calls below, which refer to them by id.
    wxDesignerfunc(nullptr, true);
    DDX_Radio(id_print_output_type, values.output_type);
    DDX_Check(id_print_color, values.color);
    DDX_Check(id_print_background, values.background);
    DDX_Radio(id_print_units, values.unit_index);
    bind_frame_fields(*this, id_print_size_across, id_print_size_down, id_print_offset_across, id_print_offset_down, values.frame);
    DDX_Radio(id_print_patterns, values.patterns);
    // The resolution is bound with the limits 50 and 4800 dots per inch.
    DDX_Text(id_print_resolution, values.resolution, true, 50.0, 4800.0);
    TransferDataToWindow();
    // wxgen is written only after this test, so any other way out leaves the stored print settings
    // as they were.
    if (MyShowModal() != id_dialog_ok) return false;
    cgprint_store(values);
    return true;
}
