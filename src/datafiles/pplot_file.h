// The plotter definition file "PPLOT": one five-line block per listed plotter (name; centre x, y and
// units per inch; finish x, y; pen type and six command words; start and end words).
#pragma once

#include <string>

// Result of loading a plotter block from "PPLOT".
enum class PplotResult { loaded, open_failed, read_failed };

// Load the five-line block of plotter kind 0..2 from the file at path into the settings; the
// values of the lines read before a failure stay. A last line without a line end is read when its
// values all read; else the end of the file cut it and it is not read. A word among the numbers of
// lines 2 and 3 that is no decimal number (a letter, a comma or hexadecimal digits in it, inf, nan)
// passes its line over; a pen type that is no whole number fails the read. told receives what to
// tell of any of these with the file, the line and the word (else "").
PplotResult read_pplot(const char* path, int kind, std::string* told = nullptr);
