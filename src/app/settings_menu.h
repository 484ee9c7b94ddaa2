// The Settings menu of the start window and the graphics window, its commands, and the Window
// menu of the listing window.
#pragma once

class wxMenu;

// Append the eight Settings items (24567 to 24574) to a menu.
void makesettingsmenu(wxMenu* menu);
// Append the three Window items (18885 to 18887) to a menu.
void makewindowmenu(wxMenu* menu);

// Run the Settings command of an index 0 to 7; any other index: "Menu option out of range".
void appdosettings(int index);

void g_OnSettingsPref();
void g_OnSettingsPost();
void g_OnSettingsPen();
void g_OnSettingsPal();
void g_OnSettingsRead();
void g_OnSettingsSave();
void g_OnSettingsReadArchive();
void g_OnSettingsSaveArchive();
