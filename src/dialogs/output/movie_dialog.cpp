/*
 * Lets the user edit the rotation movie settings and, after OK, stores them and runs the movie
 * writer. dodialog fills a MovieValues from wxgen with cmovie_load, builds and binds the controls,
 * and after OK passes the values to cmovie_store and then cmovie_write. The order matters, since
 * cmovie_write takes its resolution and pixel size from the wxgen fields that cmovie_store has
 * just set. While the dialog is open, a change of unit runs setvals, which converts the fields
 * through cmovie_setvals. In MovieValues, unit_code is the unit the numbers are in and unit_index
 * the unit chosen, one lower than its code.
 */
#include "movie_dialog.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "movie_output.h"
#include "raster_output.h"
#include "frame_size_layout.h"
#include "output_frame.h"
#include "model/blocks.h"
#include "model/formlist.h"
#include "model/user_seam.h"

namespace {
constexpr int id_movie_axis = 7321;
constexpr int id_movie_pixel_size = 7322;
constexpr int id_movie_units = 7323;
constexpr int id_movie_across = 6168;
constexpr int id_movie_down = 6169;
constexpr int id_movie_dots_per_unit = 6170;
constexpr int id_movie_increment = 7324;
constexpr int id_max_rotation = 7325;
constexpr int id_fps = 7326;

constexpr int movie_selector = 0;
constexpr int swf_movie = 1;

// The whole part of a resolution; a product like 72 / 2.54 * 2.54 that falls a hair short of a
// whole number keeps it.
int whole_dpi(double dpi) {
    // The clamp keeps the value within the range of int, so the cast below is defined for huge
    // entries.
    const double v = std::clamp(dpi, -1e9, 1e9);
    // The nudge grows with the value: 71.99999999999999 gains about 7.2e-8 and gives 72, while
    // 71.9 still gives 71.
    return static_cast<int>(std::trunc(v + (v >= 0 ? 1e-9 : -1e-9) * std::max(1.0, std::fabs(v))));
}

// Dots per inch of the fields held in unit code u.
double fields_dpi(const MovieValues& v, int u) {
    // With dots as the unit the dots per unit field says nothing about the resolution, so the held
    // one is used.
    if (u == frame_units_dots) return v.dpi_held;
    // 28.3465 dots per centimetre times 2.54 gives about 72 dots per inch.
    return u == frame_units_inches ? v.dots_per_unit : v.dots_per_unit * cm_per_inch();
}

// The frame fields and dots per unit for a frame in inches shown in unit code u at dpi.
void show_frame(MovieValues& v, int u, double inches_x, double inches_y, double dpi) {
    // A frame 4 inches wide at 72 dpi shows as 288 with 1 dot per unit, as 4 with 72, or as 10.16
    // with about 28.35.
    const double factor = u == frame_units_dots ? dpi : u == frame_units_inches ? 1.0 : cm_per_inch();
    v.across = inches_x * factor;
    v.down = inches_y * factor;
    v.dots_per_unit = u == frame_units_dots ? 1.0 : u == frame_units_inches ? dpi : dpi / cm_per_inch();
}
}  // namespace

MovieValues cmovie_load() {
    MovieValues v;
    // A stored unit outside the known codes falls back to inches, which keeps unit_index within
    // the three choices of the radio box.
    v.unit_code = wxgen.frame_units >= frame_units_dots && wxgen.frame_units <= frame_units_cm ? wxgen.frame_units : frame_units_inches;
    v.unit_index = v.unit_code - 1;
    v.dpi_held = wxgen.movie_dpi;
    show_frame(v, v.unit_code, wxgen.movie_frame_x, wxgen.movie_frame_y, wxgen.movie_dpi);
    v.pixel_size = std::clamp(wxgen.movie_pixel_size, 0, 3);
    v.axis = std::clamp(wxgen.movie_axis, 0, 2);
    v.increment = wxgen.movie_increment;
    v.max_rotation = wxgen.movie_max_rotation;
    v.fps = wxgen.movie_fps;
    return v;
}

const char* cmovie_resolution_refusal(const MovieValues& v) {
    // A resolution of 0.5 has the whole part 0 and is refused. This also keeps the divisions by
    // dpi in cmovie_setvals away from zero.
    if (whole_dpi(fields_dpi(v, v.unit_code)) >= 1) return nullptr;
    return "The resolution must be at least 1 dot per inch";
}

bool cmovie_setvals(MovieValues& v) {
    if (const char* why = cmovie_resolution_refusal(v)) {
        kaldex::ask(why, "Message", wxOK);
        // Puts the choice back to the unit the numbers are still in, so that the box and the
        // fields agree when setvals shows them again.
        v.unit_index = v.unit_code - 1;
        return false;
    }
    // The frame keeps its size in dots: a resolution with a fraction is carried as it is.
    const double dpi = fields_dpi(v, v.unit_code);
    // Despite its name this is the number of dots in one unit of the fields, so a length times it
    // is a length in dots.
    const double per_dot = v.unit_code == frame_units_dots ? 1.0 : v.dots_per_unit;
    v.dpi_held = dpi;
    // The lengths go to dots, then to inches, then to the new unit. unit_code may change only
    // after this, because dpi and per_dot are worked out from the old unit.
    show_frame(v, v.unit_index + 1, v.across * per_dot / dpi, v.down * per_dot / dpi, dpi);
    v.unit_code = v.unit_index + 1;
    return true;
}

void cmovie_store(const MovieValues& v, double& across_dots, double& down_dots) {
    // Takes the fields to be in the chosen unit; each run of cmovie_setvals leaves unit_index and
    // unit_code in step.
    const int u = v.unit_index + 1;
    wxgen.frame_units = u;
    const double per_dot = u == frame_units_dots ? 1.0 : v.dots_per_unit;
    across_dots = v.across * per_dot;
    down_dots = v.down * per_dot;
    wxgen.movie_dpi = whole_dpi(fields_dpi(v, u));
    wxgen.movie_pixel_size = std::clamp(v.pixel_size, 0, 3);
    wxgen.movie_axis = std::clamp(v.axis, 0, 2);
    wxgen.movie_fps = v.fps;
    if (wxgen.movie_dpi > 0) {
        // Dividing by the whole resolution keeps the frame's dots: 4 inches at 72.5 dpi are 290
        // dots, stored as 72 dpi and 290 / 72, about 4.03 inches.
        wxgen.movie_frame_x = across_dots / wxgen.movie_dpi;
        wxgen.movie_frame_y = down_dots / wxgen.movie_dpi;
    }
    wxgen.movie_increment = v.increment;
    wxgen.movie_max_rotation = v.max_rotation;
}

bool cmovie_write(double across_dots, double down_dots) {
    wxgen.output_orientation = 1;
    wxgen.dash_length_out = wxgen.movie_dpi * wxgen.dash_length;
    // Needs the device resolution from before the movie, so it must stay ahead of the assignment
    // to device_dpi below.
    wxgen.dash_length_dots = wxgen.dash_length * wxgen.device_dpi;
    // The index is within the table because cmovie_store clamps the pixel size to 0 to 3.
    wxgen.raster_bits = bits_of_pixel_size[wxgen.movie_pixel_size];
    wxgen.output_bw = wxgen.movie_pixel_size == 0 ? 1 : 0;
    const double keep_device_dpi = wxgen.device_dpi, keep_output_dpi = wxgen.output_dpi_x;
    wxgen.device_dpi = wxgen.output_dpi_x = wxgen.movie_dpi;
    wxgen.raster_file_type = raster_type_png;
    wxgen.output_busy = true;
    const bool written = get3D() ? wximgout3dloop(across_dots, down_dots, swf_movie)
                                 : wximgoutloop(movie_selector, across_dots, down_dots, swf_movie);
    wxgen.output_busy = false;
    wxgen.device_dpi = keep_device_dpi;
    wxgen.output_dpi_x = std::trunc(keep_output_dpi);
    // Follows any message of the writer itself, and also appears when the user cancelled the
    // choice of file.
    kaldex::ask(written ? "Finished writing movie" : "Movie not written", "Message", wxOK);
    return written;
}

void Cmovie::wxDesignerfunc(wxPanel*, bool fit) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    const wxString axes[] = {"x", "y", "z"};
    top->Add(new wxRadioBox(this, id_movie_axis, "Axis", wxDefaultPosition, wxDefaultSize, 3, axes, 1, wxRA_SPECIFY_COLS), 0,
             wxALL, 2);
    // The order is the meaning of pixel_size, which also indexes bits_of_pixel_size, so entries
    // cannot be moved on their own.
    const wxString sizes[] = {"B/W (1-bit)", "Color - 8-bit", "Color - 16-bit", "Color - 24-bit"};
    top->Add(new wxRadioBox(this, id_movie_pixel_size, "Pixel size", wxDefaultPosition, wxDefaultSize, 4, sizes, 1,
                            wxRA_SPECIFY_COLS),
             0, wxALL, 2);
    top->Add(dialog_button_column(this), 0, wxALL, wxgen.sizer_border);
    column->Add(top, 0, wxALL, 2);
    column->Add(frame_size_row(this, id_movie_units, "Centimeters   ", id_movie_across, id_movie_down, 90), 0, wxALL, 2);

    auto labelled_row = [this, column](std::initializer_list<std::pair<const char*, wxWindow*>> cells) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (auto [label, control] : cells) {
            row->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
            row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        }
        column->Add(row, 0, wxALL, 2);
    };
    auto field = [this](int id, int width) { return new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(width, -1)); };
    labelled_row({{"Nominal dots per unit:", field(id_movie_dots_per_unit, 80)}});
    labelled_row({{"Rotation increment (deg.):  ", field(id_movie_increment, 50)}, {"Max. rotation: ", field(id_max_rotation, 60)}});
    // As narrow as two digits allow: GTK's spin buttons need more than a fixed 50 pixels.
    auto* fps = new wxSpinCtrl(this, id_fps, "16", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 32, 16);
    fps->SetInitialSize(fps->GetSizeFromTextSize(fps->GetTextExtent("99").x));
    labelled_row({{"Frames per second:", fps}});
    SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

void Cmovie::setvals() {
    TransferDataFromWindow();
    // The result of the transfer above is not checked, so the unit is read straight from the box
    // instead of relying on the transfer having reached it.
    if (auto* units = wxDynamicCast(FindWindow(id_movie_units), wxRadioBox)) values.unit_index = units->GetSelection();
    cmovie_setvals(values);
    TransferDataToWindow();
}

void Cmovie::OnClickedAnyRadio(wxCommandEvent&) {
    setvals();
    Refresh();
}

bool Cmovie::Validate() {
    if (!Validialog::Validate()) return false;
    // The resolution check looks at values and not at the controls, so the fields must be read
    // first.
    TransferDataFromWindow();
    if (const char* why = cmovie_resolution_refusal(values)) {
        kaldex::ask(why, "Message", wxOK);
        return false;
    }
    return true;
}

int Cmovie::dodialog(wxWindow* parent) {
    values = cmovie_load();
    if (!initvalidialog(parent, this, "Movie Files", "Rotation_Movie")) return 0;
    wxDesignerfunc(nullptr, true);
    DDX_Radio(id_movie_axis, values.axis);
    DDX_Radio(id_movie_pixel_size, values.pixel_size);
    DDX_Text(id_movie_across, values.across, false, -1e10, 1e10);
    DDX_Text(id_movie_down, values.down, false, -1e10, 1e10);
    DDX_Text(id_movie_dots_per_unit, values.dots_per_unit, false, -1e10, 1e10);
    DDX_Radio(id_movie_units, values.unit_index);
    DDX_Text(id_movie_increment, values.increment, false, -1e10, 1e10);
    DDX_Text(id_max_rotation, values.max_rotation, false, -1e10, 1e10);
    DDX_Spin(id_fps, values.fps);
    // Only the units box needs this, since axis and pixel size do not alter how the other fields
    // are shown.
    Bind(wxEVT_RADIOBOX, &Cmovie::OnClickedAnyRadio, this, id_movie_units);
    SetTitle("Rotation Movie File (Flash)");
    if (MyShowModal() != id_dialog_ok) return 0;
    double across = 0, down = 0;
    cmovie_store(values, across, down);
    cmovie_write(across, down);
    // Returned for a failed movie too; cmovie_write has told the user by then.
    return 1;
}
