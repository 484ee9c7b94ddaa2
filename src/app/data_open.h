// Commands that put a data set into the model and bring the graphics window up to date:
// File > Open, the recent files and a data file named on the command line.
#pragma once

#include <wx/string.h>

class wxCommandEvent;

// Read a data file in place of the model; false when it could not be read (the model is as it
// was, and the user has been told).
bool read_data_file(const char* path);

// Read a data file named on the command line and calculate it; false when the read failed
// (true also when only the calculation failed).
bool readafile(const char* path);

// Create, title and show the graphics window at the stored (corrected) geometry.
void newmainwin();

// Store a full path as the current data file (path, name, default and data directories).
void writedatapath(const char* path);

// File > Open.
void initdoopen();

// A recent-file entry; the event's id minus 5051 is the entry's index.
void doMRUfile(wxCommandEvent& event);

// Structure import of the given format number.
void doopenimport(int format);
// The new-data sequence (new_data.h).
void initdonew();

// The questions before a data set is replaced or the graphics window closes: keep the orientation
// (data calculated), then save the changes (data modified; with changes_need_data only while
// there are data). False when the command must end: Cancel, or a save that failed.
bool save_queries(bool changes_need_data = true);

// Write the data set to file_path; data_modified is cleared only when the write succeeded.
// Returns false after a failed write (the writer has reported it).
bool write_data_set();

// "KALDEX [" + file_name + "]".
wxString graphics_title();
