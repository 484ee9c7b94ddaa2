#include "settings_menu.h"

#include <wx/textctrl.h>

#include <cstdlib>
#include <functional>

#include "data_edits.h"
#include "datafiles/settings_archive.h"
#include "datafiles/settings_config.h"
#include "datafiles/settings_config_checks.h"
#include "dialogs/base/helpdialog.h"
#include "dialogs/output/palette_dialog.h"
#include "dialogs/output/plotter_settings_dialog.h"
#include "dialogs/output/postscript_settings_dialog.h"
#include "dialogs/output/preferences_dialog.h"
#include "drawing/wxgen_gui.h"
#include "graphics_window.h"
#include "grax_handlers.h"
#include "left_panel.h"
#include "right_panel.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "model/ui_utils.h"
#include "model/user_seam.h"

void appdosettings(int index) {
    switch (index) {
    case 0: g_OnSettingsPref(); break;
    case 1: g_OnSettingsPost(); break;
    case 2: g_OnSettingsPen(); break;
    case 3: g_OnSettingsPal(); break;
    case 4: g_OnSettingsRead(); break;
    case 5: g_OnSettingsSave(); break;
    case 6: g_OnSettingsReadArchive(); break;
    case 7: g_OnSettingsSaveArchive(); break;
    default: kaldex::ask("Menu option out of range", "Message", wxOK); break;
    }
}

// The confirmation of the four settings-file commands; true for OK.
static bool confirm_settings(const char* question) {
    Chelpdialog dialog;
    return dialog.dodialog(nullptr, question, "STR_SETTINGSFILES");
}

// The side bars' fields that show a preference: the stereo angle always (the bar's own value gives
// way to the preference), the increments only when the preference changed, so that a value typed
// into the bar stays otherwise.
static void show_preferences_in_bars(GraxFrame& frame, double rot_step_before, double rescale_before) {
    if (frame.rightbar && bc.dlgbar_right_shown) {
        wxgen.bar_stereo_angle = wxgen.stereo_angle;
        frame.rightbar->stangtext->ChangeValue(wxString::Format("%g", wxgen.stereo_angle));
        if (bc.rescale_percent != rescale_before)
            frame.rightbar->scaletext->ChangeValue(wxString::Format("%4.0f", bc.rescale_percent));
    }
    if (frame.leftbar && bc.dlgbar_left_shown && bc.rot_step != rot_step_before)
        frame.leftbar->incrtext->ChangeValue(wxString::Format("%7.2f", bc.rot_step));
}

// A Settings command's change of the crystal data goes the one edit road: noted, and in the
// graphics window drawn again, calculated with automatic recalculation, or left to Calculate.
// Without data there is nothing to mark.
static void run_settings_edit(const std::function<void()>& edit) {
    if (GraxFrame* frame = graphics_window()) {
        run_data_edit(*frame, [&edit] { edit(); return true; }, DataEdit::needs_calculation, false);
        return;
    }
    const auto before = take_snapshot();
    edit();
    if (wxgen.data_state >= data_state_entered) note_data_edit(*before, DataEdit::needs_calculation);
}

void g_OnSettingsPref() {
    const double rot_step = bc.rot_step, rescale = bc.rescale_percent;
    Cprefer dialog;
    if (!dialog.dodialog(nullptr)) return;
    run_settings_edit([&dialog] { cprefer_store_data(dialog.values); });
    if (GraxFrame* frame = graphics_window()) show_preferences_in_bars(*frame, rot_step, rescale);
}

void g_OnSettingsPost() {
    Cpsset dialog;
    dialog.dodialog(nullptr);
}

void g_OnSettingsPen() {
    Cppset dialog;
    dialog.dodialog(nullptr);
}

void g_OnSettingsPal() {
    Cpalet dialog;
    dialog.dodialog(nullptr);
}

void g_OnSettingsRead() {
    if (!confirm_settings("Read default crystal display settings?")) return;
    // The readers count one crystal; the data set keeps its guests.
    run_settings_edit([] {
        const int crystals = bc.ncrystal;
        if (!readdefconfig()) {
            reddflt();
            writedefconfig();
        }
        bc.ncrystal = crystals;
    });
}

void g_OnSettingsSave() {
    if (!confirm_settings("Save default crystal display settings?")) return;
    // A value the readers would refuse is told once, and neither the group nor the file is written.
    if (!settings_util::settings_writable(settings_util::SettingsSet::defaults, "The DEFAULTS section of the Config file")) return;
    if (!writedefconfig()) wrtdflt();
}

void g_OnSettingsReadArchive() {
    if (!confirm_settings("Read archive values from SCRPTR and DEFAULTS files?")) return;
    run_settings_edit([] {
        const int crystals = bc.ncrystal;
        reddflt();
        readsc();
        bc.ncrystal = crystals;
        convertlet(wxgen.draw_font);
        convertlet(wxgen.text_font_desc);
        bc.label_font_size = std::abs(bc.label_font_size);
        bc.text_font_size = std::abs(bc.text_font_size);
    });
}

void g_OnSettingsSaveArchive() {
    if (!confirm_settings("Write archive values to SCRPTR and DEFAULTS files?")) return;
    wrtdflt();
    writesc();
}
