/*
 * Builds the menu parts that several windows share and shows the About box.
 */
#include "shell_menus.h"

#include <wx/menu.h>

#include <string>

#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/user_seam.h"

// The ids run on from ID_SETTINGS_FIRST without a gap to ID_SETTINGS_LAST (24567 + 7 = 24574), so
// an item added or removed here needs the same change in the enum.
void makesettingsmenu(wxMenu* menu) {
    menu->Append(ID_SETTINGS_FIRST + 0, "&Preferences...");
    menu->Append(ID_SETTINGS_FIRST + 1, "P&ostScript Settings...");
    menu->Append(ID_SETTINGS_FIRST + 2, "Pen P&lotter Settings...");
    menu->Append(ID_SETTINGS_FIRST + 3, "P&alette...");
    menu->Append(ID_SETTINGS_FIRST + 4, "&Read Defaults...");
    menu->Append(ID_SETTINGS_FIRST + 5, "&Save Defaults...");
    menu->Append(ID_SETTINGS_FIRST + 6, "Read archi&ve SCRPTR and DEFAULTS...");
    menu->Append(ID_SETTINGS_FIRST + 7, "Save archive SCRPTR and &DEFAULTS...");
}

void makewindowmenu(wxMenu* menu) {
    menu->Append(ID_WINDOW_GRAPHICS, "&Graphics Window...");
    menu->Append(ID_WINDOW_OUTPUT, "&Output Window...");
    menu->Append(ID_WINDOW_SECTION, "&Section Window...");
}

void show_about_box() {
    // Both texts are converted to UTF-8, and the caption follows the product name in wxgen.
    kaldex::ask(std::string(wxgen.version_string.utf8_str()),
                "About " + std::string(wxgen.product_name.utf8_str()), wxOK | wxICON_INFORMATION);
}
