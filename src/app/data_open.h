// Commands that put a data set into the model and bring the graphics window up to date:
// File > Open, the recent files and a data file named on the command line.
#pragma once

#include "data_save.h"

class wxCommandEvent;

// Read a data file in place of the model; false when it could not be read (the model is as it
// was, and the user has been told).
bool read_data_file(const char* path);

// Read a data file named on the command line and calculate it; false when the read failed
// (true also when only the calculation failed).
bool readafile(const char* path);

// Create, title and show the graphics window at the stored (corrected) geometry.
void newmainwin();

// File > Open.
void initdoopen();

// A recent-file entry; the event's id minus 5051 is the entry's index.
void doMRUfile(wxCommandEvent& event);

// Structure import of the given format number.
void doopenimport(int format);
