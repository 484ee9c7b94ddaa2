// The plotter definition file "PPLOT": one five-line block per listed plotter (name; centre x, y and
// units per inch; finish x, y; pen type and six command words; start and end words).
#pragma once

#include <string>

// Result of loading a plotter block from "PPLOT".
enum class PplotResult { loaded, open_failed, read_failed };

// Load the five-line block of plotter kind 0..2 from the file at path into the settings; the
// values of the lines read before a failure stay. Each line is one record, taken whole: a line of
// the block that is not whole (a word that is no number, a number split by a blank or one too many,
// a value missing) is passed over and told, and one that yields no value (empty, beginning with a
// word of text, a pen type that is no whole number) fails the read; the end of plot may be left
// out. A last line without a line end is read when its record is whole; else the end of the file
// cut it and it is not read. told receives what to tell of any of these with the file, the line
// and what it holds (else "").
PplotResult read_pplot(const char* path, int kind, std::string* told = nullptr);
