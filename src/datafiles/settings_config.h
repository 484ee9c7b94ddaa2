// The user's settings in the per-user configuration: the group "scrptr" (preferences, output
// settings, window geometry, palettes and fill patterns) and the group "defaults" (the crystal
// display defaults). One text line of blank-separated values per key.
#pragma once

#include <wx/string.h>

#include "config_access.h"  // gl_config

// Load the "scrptr" group into the global blocks; false when its marker key is missing
// (nothing is then read or changed).
bool readscconfig();

// Store every record of the "scrptr" group; false after the first failed write (reported).
bool writescconfig();

// Load the "defaults" group; false when its marker key is missing (nothing read or changed).
bool readdefconfig();

// Store the "defaults" group; false after the first failed record (reported).
bool writedefconfig();

// Open the per-user configuration file of the program (".<name>" in the home folder). A file that
// is not a plain file (a FIFO or device in its place never holds the start-up), cannot be read or
// is far too large is neither read nor saved; lines that cannot be settings (too long, not text,
// not "key=value") are left out. What was wrong is noted for the one report of the settings read
// at start-up.
wxConfigBase* open_config_file(const wxString& app_name);

// Write the configuration to its file and close it (gl_config becomes null). A file that cannot be
// written is reported ("Error writing Config file - the settings could not be saved: <path>" and
// the reason on the next line) and gives false; the file then keeps its earlier contents.
bool close_config_file();
