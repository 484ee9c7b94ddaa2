#include "settings_menu.h"

#include <wx/textctrl.h>

#include <cstdlib>

#include "datafiles/settings_archive.h"
#include "datafiles/settings_config.h"
#include "dialogs/base/helpdialog.h"
#include "dialogs/output/palette_dialog.h"
#include "dialogs/output/plotter_settings_dialog.h"
#include "dialogs/output/postscript_settings_dialog.h"
#include "dialogs/output/preferences_dialog.h"
#include "drawing/wxgen_gui.h"
#include "graphics_window.h"
#include "left_panel.h"
#include "right_panel.h"
#include "model/blocks.h"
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

void g_OnSettingsPref() {
    const double rot_step = bc.rot_step, rescale = bc.rescale_percent;
    Cprefer dialog;
    if (!dialog.dodialog(nullptr)) return;
    GraxFrame* frame = graphics_window();
    if (!frame) return;
    show_preferences_in_bars(*frame, rot_step, rescale);
    frame->redrawgraph();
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
    const int crystals = bc.ncrystal;
    if (!readdefconfig()) {
        reddflt();
        writedefconfig();
    }
    bc.ncrystal = crystals;
}

void g_OnSettingsSave() {
    if (!confirm_settings("Save default crystal display settings?")) return;
    if (!writedefconfig()) wrtdflt();
}

void g_OnSettingsReadArchive() {
    if (!confirm_settings("Read archive values from SCRPTR and DEFAULTS files?")) return;
    const int crystals = bc.ncrystal;
    reddflt();
    readsc();
    bc.ncrystal = crystals;
    convertlet(wxgen.draw_font);
    convertlet(wxgen.text_font_desc);
    bc.label_font_size = std::abs(bc.label_font_size);
    bc.text_font_size = std::abs(bc.text_font_size);
}

void g_OnSettingsSaveArchive() {
    if (!confirm_settings("Write archive values to SCRPTR and DEFAULTS files?")) return;
    wrtdflt();
    writesc();
}
