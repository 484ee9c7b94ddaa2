// The commands of the Settings menu of the start window and the graphics window.
#pragma once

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
