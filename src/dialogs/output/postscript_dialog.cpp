/*
 * Runs the PostScript output dialog from the stored settings to the call of the writer.
 * cpostsc_load copies the shared wxgen state into a PostscValues, the bound controls edit it, and
 * after OK cpostsc_store writes it back and returns a frame in dots for cpostsc_write. The frame
 * numbers are in the unit of unit_code while unit_index follows the radio box, so the two differ
 * from a click until cpostsc_setvals has converted the frame. Cancel keeps the corrections made
 * while loading and whatever the Settings dialog stored.
 */
#include "postscript_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

#include "drawing/ps_3d.h"
#include "drawing/ps_output.h"
#include "model/blocks.h"
#include "model/formlist.h"
#include "postscript_settings_dialog.h"

namespace {
constexpr int id_postscript_color = 18485;
constexpr int id_postscript_background = 18481;
constexpr int id_postscript_destination = 18468;
constexpr int id_postscript_output_type = 18469;
constexpr int id_postscript_orientation = 18490;
constexpr int id_postscript_settings = 18493;
constexpr int id_postscript_units = 18484;
constexpr int id_postscript_size_across = 18488;
constexpr int id_postscript_offset_across = 18486;
constexpr int id_postscript_size_down = 18489;
constexpr int id_postscript_offset_down = 18487;
// Size and offset alternate here, across before down, unlike the calls of make_frame_group and
// bind_frame_fields, which take both sizes first.
constexpr int postscript_frame_ids[4] = {id_postscript_size_across, id_postscript_offset_across, id_postscript_size_down, id_postscript_offset_down};
}  // namespace

wxBEGIN_EVENT_TABLE(Cpostsc, Validialog)
    EVT_BUTTON(id_postscript_settings, Cpostsc::OnClickedButsetting)
    EVT_RADIOBOX(id_postscript_units, Cpostsc::OnClickedAnyRadio)
wxEND_EVENT_TABLE()

PostscValues cpostsc_load() {
    // cpostsc_store divides by this resolution, so a stored 0 has to be replaced before the dialog
    // works with it; 49 becomes 300 while 50 stays.
    if (wxgen.ps_dpi < 50.0) wxgen.ps_dpi = 300.0;
    // The Destination box has just two buttons, index 0 and 1, so a third stored value would match
    // neither.
    if (wxgen.ps_destination == ps_destination_other) wxgen.ps_destination = ps_destination_printer;
    PostscValues v;
    // A stored unit outside dots to centimetres falls back to inches. The radio index is one less
    // than the code, so code 3 selects index 2, "Centimeters".
    v.unit_code = wxgen.frame_units >= frame_units_dots && wxgen.frame_units <= frame_units_cm ? wxgen.frame_units
                                                                                        : frame_units_inches;
    v.unit_index = v.unit_code - 1;
    // The stored sizes and offsets are dots divided by ps_dpi, so they are turned into the shown
    // unit here.
    v.frame = frame_shown(wxgen.ps_frame_size_x, wxgen.ps_frame_size_y, wxgen.ps_frame_offset_x,
                          wxgen.ps_frame_offset_y, v.unit_code, wxgen.ps_dpi);
    v.color = wxgen.ps_bw == 0;
    v.fill_background = wxgen.ps_page_background != 0;
    v.output_type = wxgen.ps_output_type;
    v.destination = wxgen.ps_destination;
    v.orientation = wxgen.ps_portrait ? 0 : 1;
    return v;
}

void cpostsc_setvals(PostscValues& v) {
    // Checked again because the Settings dialog can store a new resolution while this dialog is
    // open.
    if (wxgen.ps_dpi < 50.0) wxgen.ps_dpi = 300.0;
    // The conversion needs the old unit_code as its source. Were unit_code updated first, source
    // and target would be equal and the old numbers would stand under the new unit.
    v.frame = convert_frame(v.frame, v.unit_code, v.unit_index + 1, wxgen.ps_dpi);
    v.unit_code = v.unit_index + 1;
}

PsFrameArgs cpostsc_store(const PostscValues& v) {
    const double dpi = wxgen.ps_dpi;
    // Going through dots makes the stored lengths independent of the shown unit: 5 inches at 300
    // dots per inch are 1500 dots, stored as 1500 / 300 = 5.
    const FrameFields dots = convert_frame(v.frame, v.unit_code, 1, dpi);
    wxgen.frame_units = v.unit_index + 1;
    wxgen.ps_frame_size_x = dots.size_across / dpi;
    wxgen.ps_frame_size_y = dots.size_down / dpi;
    wxgen.ps_frame_offset_x = dots.offset_across / dpi;
    wxgen.ps_frame_offset_y = dots.offset_down / dpi;
    wxgen.ps_bw = v.color ? 0 : 1;
    wxgen.ps_output_type = v.output_type;
    wxgen.ps_portrait = v.orientation == 0 ? 1 : 0;
    wxgen.ps_page_background = v.fill_background ? 1 : 0;
    wxgen.ps_destination = v.destination;
    // A full page ignores the frame and the orientation and uses the page less a margin on both
    // sides: 8.5 by 11 with margins 0.25 and 0.5 at 300 gives 2400 by 3000 dots. The frame fields
    // were stored above all the same.
    if (wxgen.ps_output_type == output_type_full_page)
        return {0.0, 0.0, (wxgen.ps_page_x - 2.0 * wxgen.ps_margin_x) * dpi,
                (wxgen.ps_page_y - 2.0 * wxgen.ps_margin_y) * dpi};
    if (wxgen.ps_portrait) return {dots.offset_across, dots.offset_down, dots.size_across, dots.size_down};
    // Landscape swaps across and down for offsets and sizes alike, so a frame 1500 across and 900
    // down is passed on with w 900 and h 1500.
    return {dots.offset_down, dots.offset_across, dots.size_down, dots.size_across};
}

// The title is cut to its first 100 characters, and any mode other than 0 gives the printing
// caption.
wxString cpostsc_caption(int mode, const wxString& title) {
    return (mode == 0 ? "Direct PostScript Output - " : "Printing (PostScript) - ") + title.Left(100);
}

// Reads wxgen.ps_bw, ps_portrait and ps_dpi, so cpostsc_store must have run. Only the two output
// resolutions and their ratio are put back at the end; device, kind, orientation, black-and-white
// flag and dash length keep the PostScript values.
void cpostsc_write(int mode, int flag, const PsFrameArgs& f) {
    wxgen.output_device = output_device_postscript;
    wxgen.output_kind = output_kind_postscript;
    wxgen.output_orientation = wxgen.ps_portrait;
    wxgen.output_bw = wxgen.ps_bw;
    const double keep_x = wxgen.output_dpi_x, keep_y = wxgen.output_dpi_y, keep_ratio = wxgen.output_dpi_ratio;
    wxgen.output_dpi_ratio = 1.0;
    wxgen.output_dpi_x = wxgen.output_dpi_y = wxgen.ps_dpi;
    wxgen.dash_length_out = wxgen.ps_dpi * wxgen.dash_length;
    // The flag reaches psout only; ps3dout gets a fixed 0 in its place. Printing (mode 1) goes
    // through psout even when get3D() is true.
    if (get3D() && mode == 0)
        ps3dout(f.x0, f.y0, f.w, f.h, 0);
    else
        psout(bc, bc, f.x0, f.y0, f.w, f.h, flag);
    wxgen.output_dpi_ratio = keep_ratio;
    wxgen.output_dpi_x = keep_x;
    wxgen.output_dpi_y = keep_y;
}

void Cpostsc::wxDesignerfunc(wxPanel*, bool fit) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxCheckBox(this, id_postscript_color, "Color"), 0, wxALL, 4);
    left->Add(new wxCheckBox(this, id_postscript_background, "Background (color only)"), 0, wxALL, 4);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // The order of the two labels fixes the stored number: the first is index 0, the second index
    // 1, as the fields of PostscValues expect.
    auto radio = [this](int id, const char* label, const wxString& a, const wxString& b) {
        const wxString choices[] = {a, b};
        return new wxRadioBox(this, id, label, wxDefaultPosition, wxDefaultSize, 2, choices, 1, wxRA_SPECIFY_COLS);
    };
    radios->Add(radio(id_postscript_destination, "Destination", "Printer", "File"), 0, wxALL, 4);
    radios->Add(radio(id_postscript_output_type, "Output type", "Full page", "Frame"), 0, wxALL, 4);
    radios->Add(radio(id_postscript_orientation, "Orientation", "Portrait", "Landscape"), 0, wxALL, 4);
    left->Add(radios);
    top->Add(left);
    auto* buttons = make_button_column(this);
    buttons->Add(new wxButton(this, id_postscript_settings, "Settings...", wxDefaultPosition, standard_button_size()), 0, wxALL,
                 2);
    top->Add(buttons, 0, wxALL, 4);
    column->Add(top);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    const wxString units[] = {"Dots", "Inches", "Centimeters"};
    bottom->Add(make_units_box(this, id_postscript_units, units, 3), 0, wxALL, 4);
    bottom->Add(make_frame_group(this, id_postscript_size_across, id_postscript_size_down, id_postscript_offset_across, id_postscript_offset_down), 0, wxALL, 4);
    column->Add(bottom);
    SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

// dodialog calls this itself after setting mode and title, which the caption is built from.
int Cpostsc::OnInitDialog() {
    SetTitle(cpostsc_caption(mode, title));
    return 1;
}

// The conversion is handed over as a callback working on values, the same object the controls are
// bound to.
void Cpostsc::setvals() {
    change_frame_units(this, postscript_frame_ids, values.unit_index, [this] { cpostsc_setvals(values); });
}

void Cpostsc::OnClickedAnyRadio(wxCommandEvent&) {
    setvals();
    Refresh(true);
}

// The Settings dialog stores into wxgen on its own OK, so a new resolution stays even if this
// dialog is then cancelled.
void Cpostsc::OnClickedButsetting(wxCommandEvent&) {
    Cpsset dialog;
    dialog.dodialog(this);
}

bool Cpostsc::dodialog(int caller_mode, int flag, wxWindow* parent, wxString caller_title) {
    mode = caller_mode;
    title = caller_title;
    values = cpostsc_load();
    if (!initvalidialog(parent, this, "PostScript Output", "STR_OUTPUT_POSTSCRIPT")) return false;
    wxDesignerfunc(nullptr, true);
    // The bindings refer to members of values and to control ids, so the values are loaded and the
    // controls built before this point.
    DDX_Check(id_postscript_color, values.color);
    DDX_Check(id_postscript_background, values.fill_background);
    DDX_Radio(id_postscript_destination, values.destination);
    DDX_Radio(id_postscript_output_type, values.output_type);
    DDX_Radio(id_postscript_orientation, values.orientation);
    DDX_Radio(id_postscript_units, values.unit_index);
    bind_frame_fields(*this, id_postscript_size_across, id_postscript_size_down, id_postscript_offset_across, id_postscript_offset_down, values.frame);
    TransferDataToWindow();
    OnInitDialog();
    if (MyShowModal() != id_dialog_ok) return false;
    // The argument is evaluated before the call, so the new settings are in wxgen by the time
    // cpostsc_write reads them.
    cpostsc_write(mode, flag, cpostsc_store(values));
    return true;
}
