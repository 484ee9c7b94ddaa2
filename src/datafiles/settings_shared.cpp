/*
 * Turns settings values between their form in files and their form in the model, and derives the
 * values that depend on others. The functions given a SettingsValue write only to its copies,
 * while finish_settings_read works on bc and wxgen directly and so sees such values only after
 * store().
 */
#include "settings_shared.h"

#include <cctype>
#include <cstring>

#include "blocks.h"
#include "settings_file_io.h"
#include "settings_text.h"
#include "textio.h"
#include "ui_utils.h"

namespace settings_util {

unsigned* hex_slot(int& value) { return reinterpret_cast<unsigned*>(&value); }
// Going through unsigned int first prevents sign extension where long is wider: -1 becomes
// ffffffff in hex, not twice as many digits.
unsigned long hex_value(int value) { return static_cast<unsigned long>(static_cast<unsigned int>(value)); }

std::string starred(const char* text) {
    // One byte beyond text and terminator, so even an empty text has room for a one-character
    // word.
    std::vector<char> buf(std::strlen(text) + 2);
    starstr(buf.data(), buf.size(), text);
    return buf.data();
}

std::string group_word(const char* text) {
    std::string word = starred(text);
    // Keeps the text one word for a reader that splits at blanks; "a b" and "a_b" become the same
    // word.
    for (char& c : word)
        if (c == ' ') c = '_';
    return word;
}

void update_output_dpi_ratio(SettingsValue& read) {
    // A zero resolution is put right after start-up; never divide by it here.
    const double x = read(wxgen.output_dpi_x);
    // A resolution of 300 by 600 gives 2.0; without a positive x the ratio keeps its value.
    if (x > 0.0) read(wxgen.output_dpi_ratio) = read(wxgen.output_dpi_y) / x;
}

void update_screen_and_units(SettingsValue& read) {
    // Taken through read, so values just read from the file count before the model's; call this
    // after those fields are read.
    read(wxgen.screen_bw) = read(bc.startup_bw);
    read(wxgen.unit_factor) = read(wxgen.units_cm) != 0 ? wxgen.inch_to_cm : 1.0;
}

int* palette_entry(decltype(ct_bc::color_palettes)& palettes, int n) {
    // n counts from 1 across all palettes: n = palette_colors is the last color of palette 0, and
    // the next n is color 1 of palette 1.
    return palettes[(n - 1) / palette_colors][(n - 1) % palette_colors + 1];
}

void apply_window_record(const int values[5], int count, int* x, int* y, int* width, int* height, int* flag) {
    int* targets[4] = {x, y, width, height};
    // A short record sets only what it holds: with count 3, height and flag stay as they were.
    for (int i = 0; i < 4 && i < count; ++i) *targets[i] = values[i];
    if (count >= 5) *flag = values[4] != 0 ? 1 : 0;
}

std::string window_record_text(int x, int y, int width, int height, int flag) {
    return format_text(" %d %d %d %d %d", x, y, width, height, flag != 0 ? 1 : 0);
}

void star_to_empty(char* text) {
    if (std::strcmp(text, "*") == 0) text[0] = '\0';
}

void store_import_name(decltype(ct_bc::import_format_names)& names, int index, const std::string& word, bool pad) {
    if (index < 1 || index > cap_import_tags) return;
    char* name = names[index];
    copy_cut(name, import_tag_len, word.c_str());
    if (pad) {
        std::size_t len = std::strlen(name);
        // Only names of two or three characters are filled with blanks, up to import_tag_len - 1;
        // import_name_word strips them again.
        if (len == 2 || len == 3) {
            while (len < import_tag_len - 1) name[len++] = ' ';
            name[len] = '\0';
        }
    }
}

std::string import_name_word(const char* name) {
    std::string word = name;
    while (!word.empty() && word.back() == ' ') word.pop_back();
    return word;
}

bool accept_import_name_count(int& count) {
    // A negative count is refused unchanged, while one above the cap is reported, lowered and
    // accepted.
    if (count < 0) return false;
    if (count > cap_import_tags) {
        toomany(count, "import record names");
        count = cap_import_tags;
    }
    return true;
}

std::vector<std::string> split_words(const std::string& text, std::size_t max_words) {
    std::vector<std::string> words;
    std::size_t i = 0;
    // Words beyond max_words are dropped: "a b c" with a limit of 2 gives "a" and "b".
    while (words.size() < max_words) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        words.push_back(text.substr(start, i - start));
    }
    return words;
}

void finish_settings_read() {
    for (int i = 1; i <= palette_colors; ++i)
        for (int c = 1; c <= 3; ++c) bc.palette_match[i][c] = bc.color_palettes[0][i][c];
    // An angle of exactly zero counts as not set and takes the bar angle.
    if (wxgen.stereo_angle == 0.0) wxgen.stereo_angle = wxgen.bar_stereo_angle;
    bc.settings_loaded = 1;
}

}  // namespace settings_util
