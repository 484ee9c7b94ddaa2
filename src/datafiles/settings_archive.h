// The archive settings files "SCRPTR" and "DEFAULTS": plain-text copies of the "scrptr" and
// "defaults" groups, one record per line. The user's own archives live in the user's folder (that
// of the listing files) and are read before the ones shipped in the program directory, which are
// never written. Each call leaves the working directory at the data directory.
#pragma once

#include <functional>
#include <string>

// Read "SCRPTR" into the global blocks (silent when it is missing), one record a line: a line whose
// record is not whole (a value missing, damaged or not finite, a number split by a blank or one too
// many) is told with its number and its settings keep their values; every other line is applied.
void readsc();

// Write "SCRPTR" (nothing while no settings were loaded); "Error writing SCRPTR file" on failure.
void writesc();

// Read "DEFAULTS", one record a line (line 11 holds two): a line whose record is not whole keeps
// its settings and every other line is applied. On any failure (such a line, a file that ends
// early) report it with its lines and write the user's file anew from the current values, keeping
// a damaged file of the user's as "DEFAULTS.bak".
void reddflt();

// Write "DEFAULTS"; "Error writing DEFAULTS file" on failure.
void wrtdflt();

namespace settings_util {
class SafeFileWriter;
}

// The user's archive file name, and the file that is read for it: the user's when there is one,
// else the one shipped in the program directory.
std::string user_archive_path(const char* name);
std::string archive_path_for_reading(const char* name);

// Write the user's archive file name through records (numbers in the "C" locale); "Error writing
// <name> file", the path and the reason on failure.
void write_archive_file(const char* name, const std::function<bool(settings_util::SafeFileWriter&)>& records);
