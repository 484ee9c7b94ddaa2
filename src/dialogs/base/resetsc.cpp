/*
 * Shows the scaling and centring settings in force beside those of the last calculation or reset,
 * and applies the set whose button is pressed. dodialog first turns both sets from wxgen into
 * texts, since wxDesignerfunc builds its labels from them once and does not refresh them. Each of
 * the three buttons ends in Resetscale and closes the dialog: Last passes 1, while Current and
 * Default pass 0. Last and Default ask for confirmation first.
 */
#include "resetsc.h"

#include "dialog_utils.h"
#include "model/blocks.h"
#include "model/perspective.h"
#include "model/user_seam.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstring>

namespace {

constexpr int id_info = 18462;
constexpr int id_current = 18554;
constexpr int id_resetsc_last = 18555;
constexpr int id_default = 18558;
constexpr int id_current_scaling = 18466;
constexpr int id_current_centering = 18534;
constexpr int id_last_scaling = 18556;
constexpr int id_last_centering = 18557;
constexpr int id_default_scaling = 18559;
constexpr int id_default_centering = 18560;

wxString scaling_unit_name() {
    // Any value of units_cm other than 1 picks name 0, so the index stays within 0 and 1.
    const int unit = wxgen.units_cm == 1 ? 1 : 0;
    const char* name = wxgen.unit_names[unit];
    // sizeof is taken of the table entry, because name is a plain pointer and would give the size
    // of a pointer.
    return field_text(name, sizeof wxgen.unit_names[unit]);
}

}  // namespace

wxString scaling_text(int mode, double rescale, double print, double pen, double screen,
                      double unit_factor, const wxString& unit) {
    // Modes 0 and 1 use only the rescale factor, mode 2 only the three fixed factors, each
    // multiplied by unit_factor: a print factor of 0.5 with a unit factor of 2.54 shows as 1.270.
    // Another mode gives an empty text.
    switch (mode) {
    case 0: return wxString::Format("Scaling: Universal Maximum - Rescale factor: %6.3f", rescale);
    case 1: return wxString::Format("Scaling: Maximize for each view - Rescale factor: %6.3f", rescale);
    case 2:
        return wxString::Format("Scaling: Fixed factors (%s/A) -  %6.3f, %6.3f, %6.3f, ", unit,
                                print * unit_factor, pen * unit_factor, screen * unit_factor);
    default: return wxString();
    }
}

// Both modes show the offsets with three decimals, so h = 1.5 and v = -0.25 read 1.500 and -0.250;
// an unknown mode gives an empty text.
wxString centering_text(int mode, double h, double v) {
    switch (mode) {
    case 0: return wxString::Format("Centering: Manual - offsets %6.3f horizontal, %6.3f vertical", h, v);
    case 1:
        return wxString::Format("Centering: Automatic - offsets %6.3f horizontal, %6.3f vertical", h, v);
    default: return wxString();
    }
}

ResetscValues resetsc_load() {
    ResetscValues values;
    values.current_scaling =
        scaling_text(wxgen.scale_mode, wxgen.rescale_factor, wxgen.fixed_scale_print,
                     wxgen.fixed_scale_pen, wxgen.fixed_scale_screen, wxgen.unit_factor, scaling_unit_name());
    values.current_centering = centering_text(wxgen.centering_mode, wxgen.disp_h, wxgen.disp_v);
    // The last settings have their own factors but share the present unit and unit_factor, so both
    // rows can be compared directly.
    values.last_scaling =
        scaling_text(wxgen.last_scale_mode, wxgen.last_rescale_factor, wxgen.last_fixed_scale_print,
                     wxgen.last_fixed_scale_pen, wxgen.last_fixed_scale_screen, wxgen.unit_factor,
                     scaling_unit_name());
    values.last_centering =
        centering_text(wxgen.last_centering_mode, wxgen.last_disp_h, wxgen.last_disp_v);
    return values;
}

// The settings are put in place before Resetscale(0), the same call that Current makes with the
// settings as they stand. The fixed scale factors are not set here.
void resetsc_defaults() {
    wxgen.disp_h = 0.0;
    wxgen.disp_v = 0.0;
    wxgen.scale_mode = scale_mode_universal;
    wxgen.rescale_factor = 1.0;
    wxgen.centering_mode = centering_automatic;
    Resetscale(0);
}

wxBEGIN_EVENT_TABLE(Cresetsc, Validialog)
    EVT_BUTTON(id_current, Cresetsc::OnCurrent)
    EVT_BUTTON(id_resetsc_last, Cresetsc::OnLast)
    EVT_BUTTON(id_default, Cresetsc::OnDefault)
wxEND_EVENT_TABLE()

void Cresetsc::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    add_dialog_buttons(this, column, false);

    // The three lines share one id, so looking up id_info cannot tell them apart.
    for (const char* line : {"Use to remove or finalize effects of interactive scaling or positioning",
                             "Choose Last to recover settings at last calculation or reset",
                             "Choose Current to finalize changes "})
        column->Add(new wxStaticText(this, id_info, line), 0, wxLEFT | wxRIGHT, 5);

    // One row: a button beside the scaling and the centring text it stands for.
    auto add_row = [&](int button_id, const char* label, int scaling_id, const wxString& scaling,
                       int centering_id, const wxString& centering) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxButton(this, button_id, label, wxDefaultPosition, standard_button_size()), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* lines = new wxBoxSizer(wxVERTICAL);
        lines->Add(new wxStaticText(this, scaling_id, scaling), 0, wxALL, 2);
        lines->Add(new wxStaticText(this, centering_id, centering), 0, wxALL, 2);
        row->Add(lines, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        column->Add(row, 0, wxALL, 5);
    };
    // The texts must already be loaded, since the labels take their wording now.
    add_row(id_current, "Current", id_current_scaling, texts.current_scaling, id_current_centering,
            texts.current_centering);
    add_row(id_resetsc_last, "Last", id_last_scaling, texts.last_scaling, id_last_centering,
            texts.last_centering);
    // Fixed wording that repeats what resetsc_defaults sets: universal maximum, rescale 1.0 and
    // automatic centring. Change the two together.
    add_row(id_default, "Default", id_default_scaling, "Scaling:  Universal Maximum - Rescale 1.0",
            id_default_centering, "Centering: Automatic");

    SetSizer(column);
    // Fit sizes the window to its contents, and SetSizeHints then keeps the user from making it
    // smaller than they need.
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Cresetsc::dodialog(wxWindow* parent) {
    texts = resetsc_load();
    if (!initvalidialog(parent, this, "Reset Scaling and Centering", "STR_RESETSC")) return false;
    wxDesignerfunc();
    // Cancel becomes the default button, so that Enter does not by itself confirm a reset. This
    // has to follow wxDesignerfunc, which creates the buttons.
    if (auto* cancel = wxDynamicCast(FindWindow(id_dialog_cancel), wxButton)) cancel->SetDefault();
    return MyShowModal() == id_dialog_ok;
}

void Cresetsc::OnCurrent(wxCommandEvent& WXUNUSED(event)) {
    // No question is asked here, because the settings already in force are the ones kept.
    Resetscale(0);
    EndModal(0);
}

void Cresetsc::OnLast(wxCommandEvent& WXUNUSED(event)) {
    // Any answer but OK returns before Resetscale, leaving the settings untouched and the dialog
    // open for another choice.
    if (kaldex::ask("Reset scaling and centering modes to previous values?", "", wxOK | wxCANCEL) !=
        wxOK)
        return;
    Resetscale(1);
    EndModal(id_dialog_ok);
}

void Cresetsc::OnDefault(wxCommandEvent& WXUNUSED(event)) {
    if (kaldex::ask("Reset scaling and centering modes to defaults?", "", wxOK | wxCANCEL) != wxOK)
        return;
    // Runs only after the confirmation, since it overwrites the current offsets, modes and rescale
    // factor in wxgen directly.
    resetsc_defaults();
    EndModal(id_dialog_ok);
}
