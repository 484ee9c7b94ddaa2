// Steps that the "scrptr" group reader and the SCRPTR archive reader share: the values derived
// after certain records, the window records, and the finishing step of a settings read. The steps
// that take a SettingsValue work on what a reading read; the others on the model.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "blocks.h"

namespace settings_util {

class SettingsValue;

// The import extensions of the record that lists them; the last record holds three more.
constexpr int import_extension_words = 19;

// The longest data folder a record keeps: a longer one is ignored (cut, it would name another folder).
constexpr std::size_t data_dir_capacity = sizeof(wxgen.data_dir) - 1;

// After the resolution record: output_dpi_ratio := output_dpi_y / output_dpi_x (x must be positive).
void update_output_dpi_ratio(SettingsValue& read);

// After the preferences record: screen_bw follows startup_bw, unit_factor follows units_cm.
void update_screen_and_units(SettingsValue& read);

// Palette entry n (1..32) of palettes: 1..16 the main palette, 17..32 the conversion palette.
int* palette_entry(decltype(ct_bc::color_palettes)& palettes, int n);

// Store the values of a window record " x y width height flag" of which `count` converted;
// the flag becomes 1 when non-zero, 0 when zero, and stays as it was when not supplied.
void apply_window_record(const int values[5], int count, int* x, int* y, int* width, int* height, int* flag);

// A window record as it is written: " x y width height flag", the flag 1 when non-zero.
std::string window_record_text(int x, int y, int width, int height, int flag);

// Set text to empty when it reads "*".
void star_to_empty(char* text);

// Import record tags: store word `index` (1-based) cut to four characters; `pad` fills a shorter
// name with blanks to four characters. Indices beyond the table are ignored.
void store_import_name(decltype(ct_bc::import_format_names)& names, int index, const std::string& word, bool pad);

// An import tag as it is written: without the blanks that fill a short tag (the tags compare
// filled with blanks, so the written word reads back as the same tag).
std::string import_name_word(const char* name);

// Check an import tag count against the table: a count above it is reported and cut to the
// capacity; a negative count is refused (returns false).
bool accept_import_name_count(int& count);

// A colour word as the unsigned that "%X" reads into, and as the unsigned long that "%08lX" writes.
unsigned* hex_slot(int& value);
unsigned long hex_value(int value);

// "*" for an empty or blank text, the text itself otherwise.
std::string starred(const char* text);

// A space-group text as one word: starred, with every blank turned into "_".
std::string group_word(const char* text);

// Split text into words separated by white space, at most max_words of them.
std::vector<std::string> split_words(const std::string& text, std::size_t max_words);

// The end of every settings read: palette_match from the main palette, stereo_angle from the dialog
// bar's angle when it is exactly 0, settings_loaded 1.
void finish_settings_read();

}  // namespace settings_util
