// Menu items that the start window, the graphics window and the listing windows share: the
// Settings and Window menus and the About item.
#pragma once

class wxMenu;

enum : int {
    ID_ABOUT = 24561,
    ID_SETTINGS_FIRST = 24567,
    ID_SETTINGS_LAST = 24574,
    ID_SETTINGS_RANGE_END = 24575,
    ID_WINDOW_GRAPHICS = 18885,
    ID_WINDOW_OUTPUT = 18886,
    ID_WINDOW_SECTION = 18887,
};

// Append the eight Settings items (24567 to 24574) to a menu.
void makesettingsmenu(wxMenu* menu);
// Append the three Window items (18885 to 18887) to a menu.
void makewindowmenu(wxMenu* menu);

// The About box: the version under the caption "About KALDEX".
void show_about_box();
