/*
 * Edits the growth-zone settings in a copy, values, which zone_store corrects and writes to bc on
 * OK. The growth type takes a separate path: Onradiobuttons records the chosen radio button in
 * values.type, and the two rate buttons write that type to bc at once through apply_growth_type
 * before they open the list of forms. remembered_type carries the last type handled there, so that
 * the offer to reset the parameters follows a change of type and not each press.
 */
#include "zone_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "drawing/wxgen_gui.h"
#include "epitaxy_times_dialog.h"
#include "model/blocks.h"
#include "model/numeric.h"
#include "model/user_seam.h"
#include "rate_list_dialog.h"
#include "section_layout.h"
#include "view_dialog_layout.h"

namespace {

// The three type ids must stay consecutive and in the order of the type values. The dialog adds a
// type to id_linear to find its button and subtracts id_linear from a clicked id: 9119 - 9117 = 2,
// discontinuous.
constexpr int id_linear = 9117;
constexpr int id_exponential = 9118;
constexpr int id_discontinuous = 9119;
constexpr int id_nzones = 6384;
constexpr int id_zone_rate = 6385;
constexpr int id_intervals = 6386;
constexpr int id_total = 6387;
constexpr int id_zone_interval = 6388;
constexpr int id_markers = 6389;
constexpr int id_marker_interval = 6390;
constexpr int id_sectors = 6391;
constexpr int id_one_face = 6060;
constexpr int id_times = 6393;
constexpr int id_zone_label = 6001;

// The fallback of -1 leaves the height to the toolkit.
int button_height() { return wxgen.control_height > 0 ? wxgen.control_height : -1; }

}  // namespace

ZoneValues zone_load() {
    ZoneValues v;
    v.sector_boundaries = bc.zone_sector_boundaries != 0;
    v.markers = bc.zone_markers_on != 0;
    v.marker_interval = bc.zone_marker_interval;
    v.interval = bc.zone_interval;
    v.total_time = bc.zone_total_time;
    v.nzones = bc.nzones;
    // A type outside the known range loads as 0, linear, because dodialog uses it as an offset to
    // find a radio button.
    v.type = bc.zone_type >= zone_type_linear && bc.zone_type <= zone_type_discontinuous ? bc.zone_type : 0;
    v.one_face_colors = bc.zone_one_face_edge_colors;
    return v;
}

void zone_store(const ZoneValues& v) {
    bc.zone_sector_boundaries = v.sector_boundaries ? 1 : 0;
    bc.zone_markers_on = v.markers ? 1 : 0;
    bc.zone_marker_interval = v.marker_interval;
    bc.zone_interval = v.interval;
    bc.zone_total_time = v.total_time;
    bc.nzones = v.nzones;
    bc.zone_type = v.type;
    bc.zone_one_face_edge_colors = v.one_face_colors;
    // The order matters: both times are made positive before they are compared. With total 0 and
    // interval 5, the total first becomes 1.0, then 5 > 1.0 raises it to about 5.001. An interval
    // equal to the total is left alone.
    if (bc.zone_total_time <= 0.0) bc.zone_total_time = 1.0;
    if (bc.zone_interval <= 0.0) bc.zone_interval = static_cast<double>(0.1f);
    if (bc.zone_interval > bc.zone_total_time) bc.zone_total_time = bc.zone_interval + static_cast<double>(0.001f);
    if (bc.nzones < 1) bc.nzones = 10;
}

void apply_growth_type(int selected, int& remembered) {
    // Stored before the question and the reset, because rcodef receives only a form number and has
    // to find the type in bc.
    bc.zone_type = selected;
    // The question is the last operand, so it appears only for a changed type that is 1 or 2. A
    // change to linear passes silently.
    if (selected != remembered && (selected == 1 || selected == 2) &&
        kaldex::ask("Set growth-rate parameters of all forms to default values ?", "", wxYES_NO) == wxYES)
        for (int n = 1; n <= bc.nform && n <= cap_forms; ++n) rcodef(n);
    // Updated after a No as well. Starting from 0, choosing 1 asks once, a second press with 1
    // does not ask, and a press after switching to 2 asks again.
    remembered = selected;
}

wxBEGIN_EVENT_TABLE(Czone, Validialog)
    EVT_BUTTON(id_intervals, Czone::OnClickedButinterval)
    EVT_BUTTON(id_zone_rate, Czone::OnClickedButrate)
    EVT_BUTTON(id_times, Czone::OnClickedButtimes)
    EVT_RADIOBUTTON(wxID_ANY, Czone::Onradiobuttons)
wxEND_EVENT_TABLE()

void Czone::wxDesignerfunc() {
    const int border = button_border();
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    add_standard_buttons(this, buttons, {id_dialog_help, id_dialog_cancel, id_dialog_ok});
    column->Add(buttons, 0, wxALIGN_RIGHT, 0);

    auto* linear = new wxBoxSizer(wxHORIZONTAL);
    linear->Add(new wxRadioButton(this, id_linear, "Linear - constant rates - number of zones:", wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP),
                0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    linear->Add(number_field(this, id_nzones, 42), 0, wxALL, 2);
    column->Add(linear, 0, wxALL, 0);
    const std::pair<int, const char*> laws[] = {{id_exponential, "Exponential"}, {id_discontinuous, "Discontinuous "}};
    const std::pair<int, const char*> law_buttons[] = {{id_zone_rate, "Rate Constants"}, {id_intervals, "Intervals"}};
    // Pairs each law with the button beside it: Exponential with Rate Constants, Discontinuous
    // with Intervals.
    for (int i = 0; i < 2; ++i) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxRadioButton(this, laws[i].first, laws[i].second, wxDefaultPosition, wxSize(140, -1)), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 2);
        row->Add(new wxButton(this, law_buttons[i].first, law_buttons[i].second, wxDefaultPosition,
                              wxSize(120, button_height())),
                 0, wxALL, border);
        column->Add(row, 0, wxALL, 0);
    }

    auto* nonlinear = new wxStaticBoxSizer(wxHORIZONTAL, this, "Non-linear");
    nonlinear->Add(new wxStaticText(this, id_zone_label, "Total time:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    nonlinear->Add(number_field(this, id_total, 60), 0, wxALL, 2);
    nonlinear->Add(20, 10);
    nonlinear->Add(new wxStaticText(this, id_zone_label, "Time interval:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    nonlinear->Add(number_field(this, id_zone_interval, 60), 0, wxALL, 2);
    column->Add(nonlinear, 0, wxALL, 2);

    auto* markers = new wxBoxSizer(wxHORIZONTAL);
    markers->Add(new wxCheckBox(this, id_markers, "Marker zones  -  interval:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    markers->Add(number_field(this, id_marker_interval, 54), 0, wxALL, 2);
    column->Add(markers, 0, wxALL, 0);
    auto* sectors = new wxBoxSizer(wxHORIZONTAL);
    sectors->Add(new wxCheckBox(this, id_sectors, "Sector boundaries"), 0, wxALL, 2);
    sectors->Add(30, 10);
    column->Add(sectors, 0, wxALL, 0);
    const wxString colourings[] = {"Default", "Form"};
    column->Add(new wxRadioBox(this, id_one_face, "Colors for one-face edges", wxDefaultPosition, wxDefaultSize, 2,
                               colourings, 1, wxRA_SPECIFY_ROWS),
                0, wxALL, 2);
    auto* times = new wxBoxSizer(wxHORIZONTAL);
    times->Add(new wxStaticText(this, id_zone_label, "Epitaxial crystals - start and end times:"), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 2);
    times->Add(new wxButton(this, id_times, "Times", wxDefaultPosition, wxSize(75, button_height())), 0, wxALL,
               border);
    column->Add(times, 0, wxALL, 0);

    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Czone::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Growth Zone Settings", "STR_INPUT1_ZONES")) return false;
    wxDesignerfunc();
    values = zone_load();
    // Takes the type as stored in bc, not the corrected one in values, as the reference for the
    // first change test.
    remembered_type = bc.zone_type;
    DDX_Check(id_sectors, values.sector_boundaries);
    DDX_Check(id_markers, values.markers);
    DDX_Text(id_marker_interval, values.marker_interval, false, 0, 0);
    DDX_Text(id_zone_interval, values.interval, false, -1e10, 1e10);
    DDX_Text(id_total, values.total_time, false, -1e10, 1e10);
    DDX_Text(id_nzones, values.nzones, false, 0, 0);
    DDX_Radio(id_one_face, values.one_face_colors);
    // The type has no data binding, so its button is set by hand here and read back through
    // Onradiobuttons. zone_load has limited the type to the three known values; type 1 selects id
    // 9118.
    if (auto* radio = wxDynamicCast(FindWindow(id_linear + values.type), wxRadioButton)) radio->SetValue(true);
    if (MyShowModal() != id_dialog_ok) return false;
    // What ends up in bc can differ from the entries, since zone_store replaces times and zone
    // counts that are not usable.
    zone_store(values);
    return true;
}

void Czone::Onradiobuttons(wxCommandEvent& event) {
    const int id = event.GetId();
    // The event table sends every radio button event of the dialog here, so other ids are turned
    // away before the subtraction below.
    if (id < id_linear || id > id_discontinuous) return;
    // Switches all three explicitly, so the display agrees with values.type whatever grouping the
    // toolkit applies. SetValue sends no event, so this does not call the handler again.
    for (int b = id_linear; b <= id_discontinuous; ++b)
        if (auto* radio = wxDynamicCast(FindWindow(b), wxRadioButton)) radio->SetValue(b == id);
    values.type = id - id_linear;
}

void Czone::open_rate_list() {
    // Brings the entries of the bound fields into values. The type is already there, and the other
    // settings still wait for OK before they reach bc.
    TransferDataFromWindow();
    // Takes effect immediately: a later Cancel leaves the new type, and any parameters that were
    // reset, in bc.
    apply_growth_type(values.type, remembered_type);
    Crconst list;
    list.dodialog(this);
}

// Both buttons do the same. Which editor the list opens depends on the selected type, not on the
// button pressed.
void Czone::OnClickedButrate(wxCommandEvent& WXUNUSED(event)) { open_rate_list(); }
void Czone::OnClickedButinterval(wxCommandEvent& WXUNUSED(event)) { open_rate_list(); }

void Czone::OnClickedButtimes(wxCommandEvent& WXUNUSED(event)) {
    Cepitimes dialog;
    dialog.dodialog(this);
}
