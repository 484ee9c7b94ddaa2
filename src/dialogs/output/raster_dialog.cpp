/*
 * Edits the settings of a raster image file and, after OK, writes the image. The frame is stored
 * in inches with a resolution in dots per inch, while the fields show it in dots, inches or
 * centimetres; craster_load, craster_setvals and craster_store translate between the two. A click
 * in the units box reads the fields, converts them and shows them again. After OK, dodialog stores
 * the settings, puts the output resolution into wxgen for the time of drawing, calls the 2D or the
 * OpenGL writer with the size in dots, and then restores the screen values.
 */
#include "raster_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gdicmn.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "raster_output.h"
#include "frame_size_layout.h"
#include "model/blocks.h"
#include "model/formlist.h"

namespace {
constexpr int id_raster_file_type = 18468;
constexpr int id_raster_pixel_size = 18496;
constexpr int id_raster_units = 18484;
constexpr int id_raster_across = 18477;
constexpr int id_raster_down = 18478;
constexpr int id_compress = 18483;
constexpr int id_raster_resolution = 18465;
constexpr int id_raster_dots_per_unit = 18497;
constexpr int id_raster_patterns = 18498;

}  // namespace

RasterValues craster_load() {
    RasterValues v;
    const int b = wxgen.raster_bits;
    // Depths other than 1, 8 and 16 fall to the last choice, 24-bit.
    v.pixel_size = b == 1 ? 0 : b == 8 ? 1 : b == 16 ? 2 : 3;
    v.patterns = wxgen.pattern_series != 0 ? 1 : 0;
    v.unit_code = wxgen.frame_units >= frame_units_dots && wxgen.frame_units <= frame_units_cm ? wxgen.frame_units
                                                                                        : frame_units_inches;
    // The factor 2.54 stands in when wxgen holds no positive one; the same fallback is repeated in
    // craster_setvals and craster_store so that the three agree.
    const double dpi = wxgen.raster_dpi, cm = wxgen.inch_to_cm > 0 ? wxgen.inch_to_cm : 2.54;
    // A frame 5 inches wide at 300 dpi loads as 1500 dots with 1 dot per unit, as 5 inches with
    // 300, or as 12.7 cm with about 118.11.
    if (v.unit_code == 1) {
        v.across = wxgen.raster_frame_x * dpi;
        v.down = wxgen.raster_frame_y * dpi;
        v.dots_per_unit = 1;
    } else if (v.unit_code == 2) {
        v.across = wxgen.raster_frame_x;
        v.down = wxgen.raster_frame_y;
        v.dots_per_unit = dpi;
    } else {
        v.across = wxgen.raster_frame_x * cm;
        v.down = wxgen.raster_frame_y * cm;
        v.dots_per_unit = dpi / cm;
    }
    v.unit_index = v.unit_code - 1;
    // A stored type outside BMP to PNG selects .PNG. The choice counts from 0 and the stored type
    // from 1, which craster_store undoes by adding 1.
    v.file_type = wxgen.raster_file_type >= raster_type_bmp && wxgen.raster_file_type <= raster_type_png
                      ? wxgen.raster_file_type - raster_type_bmp
                      : raster_type_png - raster_type_bmp;
    v.compress = wxgen.raster_compress != 0;
    return v;
}

// Goes through inches: the first half brings the fields from unit_code to inches and dpi, the
// second turns these into the unit of unit_index. If both units are the same, the fields come out
// as they went in, apart from rounding.
void craster_setvals(RasterValues& v) {
    const double cm = wxgen.inch_to_cm > 0 ? wxgen.inch_to_cm : 2.54;
    double inches[2];
    double dpi;
    if (v.unit_code == 1) {
        // In dots the per-unit field is only 1, so the resolution has to come from wxgen.
        dpi = wxgen.raster_dpi;
        inches[0] = v.across / dpi;
        inches[1] = v.down / dpi;
    } else if (v.unit_code == 2) {
        dpi = wxgen.raster_dpi = v.dots_per_unit;
        inches[0] = v.across;
        inches[1] = v.down;
    } else {
        dpi = wxgen.raster_dpi = v.dots_per_unit * cm;
        // The product is the size in dots, and dividing by dpi gives inches: 12.7 cm at 118.11
        // dots per cm is 1500 dots, and 1500 / 300 is 5 inches.
        inches[0] = v.across * v.dots_per_unit / dpi;
        inches[1] = v.down * v.dots_per_unit / dpi;
    }
    if (v.unit_index == 0) {
        v.across = inches[0] * dpi;
        v.down = inches[1] * dpi;
        v.dots_per_unit = 1;
    } else if (v.unit_index == 1) {
        v.across = inches[0];
        v.down = inches[1];
        v.dots_per_unit = dpi;
    } else {
        v.across = inches[0] * cm;
        v.down = inches[1] * cm;
        v.dots_per_unit = dpi / cm;
    }
    // Unit codes are one above the choice index. Setting the code last marks the fields as
    // converted, so the next call starts from the right unit.
    v.unit_code = v.unit_index + 1;
}

void craster_store(const RasterValues& v, double& across_dots, double& down_dots) {
    const double cm = wxgen.inch_to_cm > 0 ? wxgen.inch_to_cm : 2.54;
    wxgen.raster_compress = v.compress ? 1 : 0;
    wxgen.raster_file_type = v.file_type + 1;
    // The clamp keeps the index inside the four-entry table.
    wxgen.raster_bits = bits_of_pixel_size[std::clamp(v.pixel_size, 0, 3)];
    wxgen.frame_units = v.unit_index + 1;
    wxgen.pattern_series = v.patterns == 1 ? 32 : 0;
    // With Dots chosen the fields already are the writer's size, and raster_dpi keeps its value.
    // In the other units dots_per_unit gives both the new resolution and the size in dots: 5
    // inches at 300 become 1500.
    if (v.unit_index == 0) {
        across_dots = v.across;
        down_dots = v.down;
    } else {
        wxgen.raster_dpi = v.unit_index == 1 ? v.dots_per_unit : v.dots_per_unit * cm;
        across_dots = v.across * v.dots_per_unit;
        down_dots = v.down * v.dots_per_unit;
    }
    // A resolution of zero or less would divide by zero: the frame keeps its stored size.
    if (wxgen.raster_dpi > 0) {
        wxgen.raster_frame_x = across_dots / wxgen.raster_dpi;
        wxgen.raster_frame_y = down_dots / wxgen.raster_dpi;
    }
}

void Craster::wxDesignerfunc(wxPanel*, bool fit) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    const wxString types[] = {".BMP", ".PCX", ".TIF", ".PNG"};
    top->Add(new wxRadioBox(this, id_raster_file_type, "File type", wxDefaultPosition, wxDefaultSize, 4, types, 1,
                            wxRA_SPECIFY_COLS),
             0, wxALL, 2);
    const wxString sizes[] = {"Black and White (1-bit)", "Color - 8-bit", "Color - 16-bit (wxgen.bmp only)",
                              "Color - 24-bit"};
    top->Add(new wxRadioBox(this, id_raster_pixel_size, "Pixel size", wxDefaultPosition, wxDefaultSize, 4, sizes, 1,
                            wxRA_SPECIFY_COLS),
             0, wxALL, 2);
    top->Add(dialog_button_column(this), 0, wxALL, wxgen.sizer_border);
    column->Add(top, 0, wxALL, 2);
    column->Add(frame_size_row(this, id_raster_units, "Centimeters", id_raster_across, id_raster_down, 70), 0, wxALL, 2);
    column->Add(new wxCheckBox(this, id_compress, "Compress (.TIF, .BMP 4- and 8-bit only)"), 0, wxALL, 2);
    column->Add(new wxStaticText(this, id_raster_resolution, "", wxDefaultPosition, wxSize(350, -1)), 0, wxALL, 2);
    auto* last = new wxBoxSizer(wxHORIZONTAL);
    last->Add(new wxStaticText(this, wxID_ANY, "Nominal dots per unit:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    last->Add(new wxTextCtrl(this, id_raster_dots_per_unit, "", wxDefaultPosition, wxSize(70, -1)), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 2);
    const wxString patterns[] = {"Fine", "Coarse"};
    last->Add(new wxRadioBox(this, id_raster_patterns, "Patterns (b/w only)", wxDefaultPosition, wxDefaultSize, 2, patterns,
                             1, wxRA_SPECIFY_ROWS),
              0, wxALL, 2);
    column->Add(last, 0, wxALL, 2);
    SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

int Craster::OnInitDialog() {
    SetTitle("Raster (Bitmap) File - " + title);
    const double factor = wxgen.unit_factor != 0 ? wxgen.unit_factor : 1.0;
    const double dpu = wxgen.device_dpi / factor;
    // Rounds half away from zero, so 37.5 shows as 38 and -37.5 would show as -38.
    const int shown = static_cast<int>(dpu < 0 ? std::ceil(dpu - 0.5) : std::floor(dpu + 0.5));
    const int u = wxgen.units_cm ? 1 : 0;
    // Reads at most four bytes, so a unit name that fills them without a terminating zero is still
    // handled.
    const wxString unit = wxString::FromUTF8(std::string(wxgen.unit_names[u], strnlen(wxgen.unit_names[u], 4)));
    SetDlgItemText(id_raster_resolution, wxString::Format("Current screen resolution (dots per %s): %d", unit, shown));
    if (auto* sizes = wxDynamicCast(FindWindow(id_raster_pixel_size), wxRadioBox)) {
        // Hides the 8-bit and 16-bit choices. The other two keep their positions 0 and 3, so the
        // lookup in bits_of_pixel_size still fits.
        sizes->Show(1, false);
        sizes->Show(2, false);
    }
    return 1;
}

void Craster::setvals() {
    // A field that does not transfer stops the change here, before any number is converted or
    // written back to the window.
    if (!TransferDataFromWindow()) return;
    if (auto* units = wxDynamicCast(FindWindow(id_raster_units), wxRadioBox)) values.unit_index = units->GetSelection();
    craster_setvals(values);
    TransferDataToWindow();
}

void Craster::OnClickedAnyRadio(wxCommandEvent&) {
    setvals();
    OnInitDialog();
    Refresh();
}

bool Craster::dodialog(int flag, wxWindow* parent, wxString caller_title) {
    wxgen.display_depth = wxDisplayDepth();
    title = caller_title;
    values = craster_load();
    if (!initvalidialog(parent, this, "Raster Files", "STR_OUTPUT_RASTER")) return false;
    wxDesignerfunc(nullptr, true);
    DDX_Radio(id_raster_file_type, values.file_type);
    DDX_Radio(id_raster_pixel_size, values.pixel_size);
    DDX_Radio(id_raster_units, values.unit_index);
    DDX_Text(id_raster_across, values.across, false, -1e10, 1e10);
    DDX_Text(id_raster_down, values.down, false, -1e10, 1e10);
    DDX_Check(id_compress, values.compress);
    DDX_Text(id_raster_dots_per_unit, values.dots_per_unit, false, -1e10, 1e10);
    DDX_Radio(id_raster_patterns, values.patterns);
    // Bound to the units box alone: the file type, pixel size and pattern choices do not touch the
    // frame fields.
    Bind(wxEVT_RADIOBOX, &Craster::OnClickedAnyRadio, this, id_raster_units);
    TransferDataToWindow();
    // Needs the controls, so it follows wxDesignerfunc; OnClickedAnyRadio calls it again after
    // each change of unit.
    OnInitDialog();
    if (MyShowModal() != id_dialog_ok) return false;
    double across = 0, down = 0;
    // Has to come before the lines below, which read the raster_bits and raster_dpi it stores.
    craster_store(values, across, down);
    wxgen.output_orientation = 1;
    wxgen.output_bw = wxgen.raster_bits == 1 ? 1 : 0;
    wxgen.output_busy = true;
    wxgen.dash_length_out = wxgen.raster_dpi * wxgen.dash_length;
    // Drawing takes its resolution from these two members, so the screen values are kept here and
    // put back once the writer returns.
    const double keep_device_dpi = wxgen.device_dpi, keep_output_dpi = wxgen.output_dpi_x;
    wxgen.device_dpi = wxgen.output_dpi_x = wxgen.raster_dpi;
    wxgen.dash_length_dots = wxgen.raster_dpi * wxgen.dash_length;
    // The OpenGL writer runs only in a 3D mode with flag 0; a non-zero flag forces the 2D writer.
    if (get3D() && flag == 0)
        wximgoutgl(across, down);
    else
        wximgout(flag, across, down);
    wxgen.device_dpi = keep_device_dpi;
    // wximgout sets this flag as well and does not clear it, so it is cleared here for both
    // writers.
    wxgen.output_busy = false;
    wxgen.output_dpi_x = keep_output_dpi;
    // The writers return nothing, so true means that OK was pressed, even if the file chooser was
    // then cancelled.
    return true;
}
