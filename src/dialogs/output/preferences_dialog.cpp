/*
 * Moves the program's preferences between the shared blocks bc and wxgen and the dialog's
 * controls. cprefer_load fills a PreferValues, and after OK cprefer_store_settings writes most of
 * it back. Edges in faces and the stereo angle wait for the caller to run cprefer_store_data, and
 * the OpenGL switch is written only after a question. The length unit differs from the rest:
 * picking it changes wxgen at once through cprefer_set_unit, so Cancel does not undo it. The
 * stereonet radii stay in a base unit in bc and are multiplied by unit_factor for display.
 */
#include "preferences_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/base/dialog_utils.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/user_seam.h"

#include <utility>

namespace {
constexpr int id_rot_step = 6293;
constexpr int id_displacement = 6294;
constexpr int id_preferences_rescale = 6295;
constexpr int id_stereo_angle = 6296;
constexpr int id_cursor_factor = 6303;
constexpr int id_font_size = 6019;
constexpr int id_sounds = 6300;
constexpr int id_double_buffer = 6301;
constexpr int id_preferences_edges_in_faces = 6085;
constexpr int id_preferences_cplane_edges = 6302;
constexpr int id_save_queries = 6569;
constexpr int id_auto_recalc = 6570;
constexpr int id_query_on_halt = 6059;
constexpr int id_no_hw_opengl = 6572;
constexpr int id_radius_screen = 6297;
constexpr int id_radius_dotmatrix = 6298;
constexpr int id_radius_penplot = 6299;
constexpr int id_preferences_units = 6092;
constexpr int id_startup = 6106;
}  // namespace

wxBEGIN_EVENT_TABLE(Cprefer, Validialog)
    EVT_RADIOBOX(id_preferences_units, Cprefer::OnClickedRadio1)
wxEND_EVENT_TABLE()

int clamp_list_font_size(int size) {
    // Zero and negative sizes end at 6 as well; 6 and 18 themselves pass unchanged.
    if (size <= 5) return 6;
    if (size > 18) return 18;
    return size;
}

PreferValues cprefer_load() {
    PreferValues v;
    v.rot_step = bc.rot_step;
    v.rescale_percent = bc.rescale_percent;
    v.displacement_increment = bc.displacement_increment;
    v.units_cm = wxgen.units_cm;
    v.startup_bw = bc.startup_bw;
    // With a unit_factor of 2.54 a stored radius of 0.05 shows as 0.127.
    v.radius_screen = bc.stnet_radius_screen * wxgen.unit_factor;
    v.radius_dotmatrix = bc.stnet_radius_dotmatrix * wxgen.unit_factor;
    v.radius_penplot = bc.stnet_radius_penplot * wxgen.unit_factor;
    v.beep = wxgen.beep_on != 0;
    v.edges_in_faces = bc.edges_in_faces != 0;
    v.double_buffer = wxgen.double_buffer != 0;
    v.cplane_edges = bc.cplane_edges_always != 0;
    v.auto_recalc = wxgen.auto_recalc != 0;
    v.query_on_halt = wxgen.query_on_halt != 0;
    v.no_hw_opengl = wxgen.no_hw_opengl != 0;
    // The stored flag has the opposite sense of the check box: 0 means the queries are shown.
    // cprefer_store_settings turns it round again.
    v.show_save_queries = wxgen.omit_save_queries == 0;
    v.stereo_angle = wxgen.stereo_angle;
    v.cursor_resize_factor = bc.cursor_resize_factor;
    v.list_font_size = wxgen.list_font_size;
    return v;
}

// dodialog does not call this, so after OK the edited switch and angle exist only in values until
// the caller stores them.
void cprefer_store_data(const PreferValues& v) {
    bc.edges_in_faces = v.edges_in_faces ? 1 : 0;
    wxgen.stereo_angle = v.stereo_angle;
}

void cprefer_store_settings(const PreferValues& v) {
    bc.rot_step = v.rot_step;
    bc.rescale_percent = v.rescale_percent;
    bc.displacement_increment = v.displacement_increment;
    // unit_factor is not set along with the unit here; cprefer_set_unit changes the two together
    // when a unit is picked.
    wxgen.units_cm = v.units_cm;
    bc.startup_bw = v.startup_bw;
    wxgen.beep_on = v.beep ? 1 : 0;
    // Each radius goes with the factor it was shown under, the reverse of the multiplication in
    // cprefer_load: 0.127 at 2.54 stands for 0.05.
    store_shown_length(v.radius_screen, wxgen.unit_factor, bc.stnet_radius_screen);
    store_shown_length(v.radius_dotmatrix, wxgen.unit_factor, bc.stnet_radius_dotmatrix);
    store_shown_length(v.radius_penplot, wxgen.unit_factor, bc.stnet_radius_penplot);
    bc.cursor_resize_factor = v.cursor_resize_factor;
    wxgen.double_buffer = v.double_buffer ? 1 : 0;
    bc.cplane_edges_always = v.cplane_edges ? 1 : 0;
    wxgen.query_on_halt = v.query_on_halt ? 1 : 0;
    wxgen.omit_save_queries = v.show_save_queries ? 0 : 1;
    wxgen.auto_recalc = v.auto_recalc ? 1 : 0;
    // The clamped size exists only in wxgen; v keeps what was typed, so later users of the size
    // must read wxgen.
    wxgen.list_font_size = clamp_list_font_size(v.list_font_size);
}

// The factor has to be set before the radii are worked out from it. They are taken from bc rather
// than from the shown numbers, so switching back and forth adds no rounding error, but radii typed
// and not yet stored are dropped. Any units_cm other than 1 gives the factor 1.
void cprefer_set_unit(PreferValues& v, int units_cm) {
    wxgen.units_cm = units_cm;
    wxgen.unit_factor = units_cm == 1 ? wxgen.inch_to_cm : 1.0;
    v.units_cm = units_cm;
    v.radius_screen = bc.stnet_radius_screen * wxgen.unit_factor;
    v.radius_dotmatrix = bc.stnet_radius_dotmatrix * wxgen.unit_factor;
    v.radius_penplot = bc.stnet_radius_penplot * wxgen.unit_factor;
}

void Cprefer::wxDesignerfunc(wxPanel*, bool fit, bool set_sizer) {
    const int border = wxgen.sizer_border;
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Spelling out the type of the first pair lets the compiler deduce the element type of the
    // list; the other entries can then be plain braces.
    for (auto [id, label] : {std::pair<int, const char*>{id_dialog_ok, "OK"}, {id_dialog_help, "Help"},
                             {id_dialog_cancel, "Cancel"}})
        buttons->Add(new wxButton(this, id, label, wxDefaultPosition, standard_button_size()), 0, wxALL, border);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    // Two columns filled row by row, so each caption must be added directly before its field.
    auto* fields = new wxFlexGridSizer(2);
    for (auto [id, label] : {std::pair<int, const char*>{id_rot_step, "On-screen rotation increment (degrees):"},
                             {id_displacement, "On-screen displacement increment:"},
                             {id_preferences_rescale, "On-screen rescaling factor (%):"},
                             {id_stereo_angle, "Stereopair rotation angle (degrees):"},
                             {id_cursor_factor, "Factor for cursor resizing:"},
                             {id_font_size, "Font size for dialog lists:"}}) {
        fields->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
        fields->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, border);
    }
    upper->Add(fields, 0, wxALL, border);
    upper->Add(20, 20);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    for (auto [id, label] : {std::pair<int, const char*>{id_sounds, "Sounds"},
                             {id_double_buffer, "Double-buffer to screen"},
                             {id_preferences_edges_in_faces, "Edges in faces"},
                             {id_preferences_cplane_edges, "Always show composition-plane edges"},
                             {id_save_queries, "Show 'Save Changes' queries"},
                             {id_auto_recalc, "Automatic recalculation"},
                             {id_query_on_halt, "Query on rotation halt"},
                             {id_no_hw_opengl, "No hardware OpenGL (3D)"}})
        checks->Add(new wxCheckBox(this, id, label), 0, wxALL, border);
    upper->Add(checks, 0, wxALL, border);
    column->Add(upper, 0, wxALL, border);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    auto* radii = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Radius of stereonet symbols"), wxVERTICAL);
    auto* radius_grid = new wxFlexGridSizer(3);
    // Three columns: this loop fills the upper row with the fields and the next one the row of
    // captions beneath, so both lists must keep the same order.
    for (int id : {id_radius_screen, id_radius_dotmatrix, id_radius_penplot})
        radius_grid->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, border);
    for (const char* caption : {"Screen", "Dot-matrix", "Pen plot"})
        radius_grid->Add(new wxStaticText(this, wxID_ANY, caption), 0, wxALL, border);
    radii->Add(radius_grid, 0, wxALL, border);
    lower->Add(radii, 0, wxALL, border);
    lower->Add(10, 10);
    // The order matches units_cm, which is bound to the index of this box: 0 inches, 1
    // centimetres.
    const wxString units[] = {"Inches", "Centimeters"};
    lower->Add(new wxRadioBox(this, id_preferences_units, "Scaling units", wxDefaultPosition, wxDefaultSize, 2, units, 1,
                              wxRA_SPECIFY_COLS),
               0, wxALL, border);
    lower->Add(10, 10);
    // Index 0 is colour and 1 black and white, as in startup_bw. One row puts the two buttons side
    // by side.
    const wxString screens[] = {"Color", "B/w"};
    lower->Add(new wxRadioBox(this, id_startup, "Screen start-up", wxDefaultPosition, wxDefaultSize, 2, screens, 1,
                              wxRA_SPECIFY_ROWS),
               0, wxALL, border);
    column->Add(lower, 0, wxALL, border);

    if (set_sizer) SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

bool Cprefer::dodialog(wxWindow* parent) {
    // The controls are bound to members of values further down, so it is filled first and must
    // live as long as the dialog is shown.
    values = cprefer_load();
    if (!initvalidialog(parent, this, "Preferences", "STR_SETTINGS_PREF")) return false;
    wxDesignerfunc(nullptr, true, true);
    DDX_Text(id_rot_step, values.rot_step, false, 0.0, 0.0);
    DDX_Text(id_displacement, values.displacement_increment, false, 0.0, 0.0);
    DDX_Text(id_preferences_rescale, values.rescale_percent, false, 0.0, 0.0);
    DDX_Text(id_stereo_angle, values.stereo_angle, false, 0.0, 0.0);
    DDX_Text(id_cursor_factor, values.cursor_resize_factor, false, 0.0, 0.0);
    DDX_Text(id_font_size, values.list_font_size, false, 0, 0);
    DDX_Check(id_sounds, values.beep);
    DDX_Check(id_double_buffer, values.double_buffer);
    DDX_Check(id_preferences_edges_in_faces, values.edges_in_faces);
    DDX_Check(id_preferences_cplane_edges, values.cplane_edges);
    DDX_Check(id_save_queries, values.show_save_queries);
    DDX_Check(id_auto_recalc, values.auto_recalc);
    DDX_Check(id_query_on_halt, values.query_on_halt);
    DDX_Check(id_no_hw_opengl, values.no_hw_opengl);
    DDX_Text(id_radius_screen, values.radius_screen, false, 0.0, 0.0);
    DDX_Text(id_radius_dotmatrix, values.radius_dotmatrix, false, 0.0, 0.0);
    DDX_Text(id_radius_penplot, values.radius_penplot, false, 0.0, 0.0);
    DDX_Radio(id_preferences_units, values.units_cm);
    DDX_Radio(id_startup, values.startup_bw);
    TransferDataToWindow();
    if (MyShowModal() != id_dialog_ok) return false;

    cprefer_store_settings(values);
    // Brings the shared list font in line at once, using the clamped size from wxgen and not the
    // typed one.
    wxgen_gui.list_font.SetPointSize(wxgen.list_font_size);
    const bool wanted = values.no_hw_opengl;
    // cprefer_store_settings leaves this switch alone, so wxgen still holds the old setting to
    // compare with. The question appears only on a change; any answer but Yes keeps the old
    // setting, while the other preferences remain stored and the result is still true.
    if (wanted != (wxgen.no_hw_opengl != 0)) {
        const int answer = kaldex::ask(
            "Changing the hardware OpenGL setting may require closing KALDEX - 3D mode may not work until then.  "
            "Do you want to proceed?",
            "Warning", wxYES_NO);
        if (answer == wxYES) wxgen.no_hw_opengl = wanted ? 1 : 0;
    }
    return true;
}

// The refill at the end writes every bound field from values, so what was typed so far is read
// first or it would be lost. The fields are read one by one and the result of each is ignored, so
// one unreadable entry does not stop the others. The loop sees direct children only, which
// suffices because wxDesignerfunc creates the controls with the dialog as parent.
void Cprefer::OnClickedRadio1(wxCommandEvent& event) {
    // Read what the fields show without messages; unreadable fields keep their value.
    for (wxWindow* child : GetChildren())
        if (wxValidator* validator = child->GetValidator()) validator->TransferFromWindow();
    // Must follow the reading above, since it replaces the radii just read with the stored ones in
    // the new unit.
    cprefer_set_unit(values, event.GetSelection() == 1 ? 1 : 0);
    TransferDataToWindow();
    Refresh();
}
