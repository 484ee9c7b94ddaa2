// Saving the data set: its current file and the window title that names it, Save As, and the
// questions before a data set is replaced or the graphics window closes.
#pragma once

#include <wx/string.h>

struct ModelSnapshot;

// "KALDEX [" + file_name + "]".
wxString graphics_title();

// Store a full path as the current data file (path, name, default and data directories).
void writedatapath(const char* path);

// True while the data set has no file the user chose (a new data set): a Save must then ask for
// one through Save As instead of writing anywhere by itself.
bool save_needs_a_name();

// Save As: the chooser "Save a KALDEX data file" starting in the default folder with the current
// name; the data set is written to the chosen file, which becomes the current one. False when the
// user cancelled or the file could not be written (the current file then stays as it was).
bool save_data_set_as();

// Write the data set to file_path; data_modified is cleared only when the write succeeded.
// Returns false after a failed write (the writer has reported it).
bool write_data_set();

// Whether there are changed data to offer for saving: data modified while there are data. After an
// operate-mode switch or a closed window the data set is gone and nothing is offered, so that its
// file is never overwritten with what is left in memory.
bool changes_to_save();

// After an operate-mode switch the data in memory no longer count as entered. An Input1 or bar edit
// made with no data entered (state_before) that changed the crystal record enters them again as a
// new data set without a file ("Untitled.kdx", no path): they calculate, and every save asks for a
// new name, so the file of the mode left is never written. True when the edit entered them. Every
// crystal-data edit runs it through edit_crystal_data (data_edits.h).
bool enter_typed_data(const ModelSnapshot& before, int state_before);

// The questions before a data set is replaced or the graphics window closes: keep the orientation
// (data calculated), then save the changes (changes_to_save). False when the command must end:
// Cancel, or a save that failed.
bool save_queries();
