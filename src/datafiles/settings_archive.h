// The archive settings files "SCRPTR" and "DEFAULTS" in the program directory: plain-text copies of
// the "scrptr" and "defaults" groups, one record per line. Each call opens its file by its bare name
// in the program directory and leaves the working directory at the data directory.
#pragma once

#include <functional>

// Read "SCRPTR" into the global blocks as far as its records convert (silent when it is missing).
void readsc();

// Write "SCRPTR" (nothing while no settings were loaded); "Error writing SCRPTR file" on failure.
void writesc();

// Read "DEFAULTS"; on any failure report it, keep the old file as "DEFAULTS.bak" and write it anew
// from the current values.
void reddflt();

// Write "DEFAULTS"; "Error writing DEFAULTS file" on failure.
void wrtdflt();

namespace settings_util {
class SafeFileWriter;
}

// Write the archive file name in the program directory through records (numbers in the "C"
// locale); "Error writing <name> file", the path and the reason on failure.
void write_archive_file(const char* name, const std::function<bool(settings_util::SafeFileWriter&)>& records);
