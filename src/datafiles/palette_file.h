// Palette files (.pal): 16 lines of red, green and blue, "%4d %4d %4d"; reading takes the first 48
// integers whatever the line structure.
#pragma once

#include <string>

enum class PaletteFileResult { ok, open_failed, read_failed, write_failed };

// Read 48 integers into rgb (entry 0 red, green, blue, then entry 1, ...); rgb is changed only
// when all 48 were read, each a whole decimal number 0 to 255. A read that fails gives in why the
// line and the word it could not take (a letter, a comma, hexadecimal digits, inf, a component
// outside 0..255), or where the file ended. A read that succeeds gives in why a note when a number
// follows the 48th (it is not read), else an empty text.
PaletteFileResult read_palette_file(const char* path, int rgb[16][3], std::string* why = nullptr);

// Write the 16 entries through the safe output file; err gets the reason of a failure.
PaletteFileResult write_palette_file(const char* path, const int rgb[16][3], int* err = nullptr);

// write_palette_file, telling a failure ("File open failed" or "File write failed", the file and
// the reason); true when written.
bool save_palette_file(const char* path, const int rgb[16][3]);
