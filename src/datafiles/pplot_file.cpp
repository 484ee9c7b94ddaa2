#include "pplot_file.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "blocks.h"
#include "constants.h"
#include "input_file.h"
#include "number_text.h"
#include "settings_file_io.h"
#include "settings_text.h"
#include "text_words.h"
#include "textio.h"

namespace {

// How the word reads as one decimal number.
kdx::NumberText pplot_number_kind(const std::string& word, bool integer) {
    const char* start = nullptr;
    const char* end = nullptr;
    return kdx::number_word(word.c_str(), integer, start, end);
}

// A plotter's block as read: each part is present once its line has been read.
struct PlotterBlock {
    std::optional<std::string> name;
    std::optional<std::array<double, 3>> centre;  // centre x, y and units per inch
    std::optional<std::array<double, 2>> finish;
    std::optional<int> pen_type;
    std::vector<std::string> commands;  // move, draw, terminator, raise, speed, pen select
    std::optional<std::string> start, end;
    std::string notes;
};

// "line n of the block NAME holds "W", which is no <what>".
std::string no_number_note(int line, const PlotterBlock& block, const std::string& word, const char* what) {
    return "line " + std::to_string(line) + " of the block " + block.name.value_or("") + " holds \"" +
           shown_word_text(word) + "\", which is no " + what;
}

void add_note(PlotterBlock& block, const std::string& note) { block.notes += (block.notes.empty() ? "" : "; ") + note; }

// Read up to n numbers of one line of the block; false when the file ends first or the first word
// is a word of text (beginning with a letter; noted). Another word that is no decimal number is no
// value: the line's values are then not taken (kept false) and the first such word is noted.
bool read_numbers(TextWords& words, double* out, int n, bool& kept, PlotterBlock& block) {
    std::string word;
    kept = true;
    for (int i = 0; i < n; ++i) {
        if (!words.next(word)) return i > 0;
        const kdx::NumberText kind = pplot_number_kind(word, false);
        if (kind == kdx::NumberText::whole) {
            out[i] = std::strtod(word.c_str(), nullptr);
            continue;
        }
        const bool text = kind == kdx::NumberText::none && std::isalpha(static_cast<unsigned char>(word[0])) != 0;
        if (i == 0 && text) {
            add_note(block, no_number_note(words.line(), block, word, "decimal number"));
            return false;
        }
        if (kept) add_note(block, no_number_note(words.line(), block, word, "decimal number") +
                                      ": the values of its line were not read");
        kept = false;
    }
    return true;
}

// The block's lines in order into block; a line's values are taken once the line is read. False
// when a line fails (notes then may say why).
bool read_block(TextWords& words, PlotterBlock& block) {
    std::string word;
    bool kept = true;
    if (!words.next(word)) return false;
    block.name = word;
    std::array<double, 3> centre{wxgen.plotter_center_x, wxgen.plotter_center_y, wxgen.plotter_units_per_inch};
    if (!read_numbers(words, centre.data(), 3, kept, block)) return false;
    if (kept) block.centre = centre;
    std::array<double, 2> finish{wxgen.plotter_finish_x, wxgen.plotter_finish_y};
    if (!read_numbers(words, finish.data(), 2, kept, block)) return false;
    if (kept) block.finish = finish;
    if (!words.next(word)) return false;
    if (pplot_number_kind(word, true) != kdx::NumberText::whole) {
        add_note(block, no_number_note(words.line(), block, word, "whole number"));
        return false;
    }
    const int pen_type = static_cast<int>(std::strtol(word.c_str(), nullptr, 10));
    std::string command;
    while (block.commands.size() < 6 && words.next(command)) block.commands.push_back(command);
    block.pen_type = pen_type;
    if (!words.next(word)) return false;
    block.start = word;
    if (words.next(word)) block.end = word;
    return true;
}

// The parts of the block that were read, into the settings.
void store_block(const PlotterBlock& block) {
    if (block.name) copy_cut(wxgen.plotter_name, *block.name);
    if (block.centre) {
        wxgen.plotter_center_x = (*block.centre)[0];
        wxgen.plotter_center_y = (*block.centre)[1];
        wxgen.plotter_units_per_inch = (*block.centre)[2];
    }
    if (block.finish) {
        wxgen.plotter_finish_x = (*block.finish)[0];
        wxgen.plotter_finish_y = (*block.finish)[1];
    }
    if (!block.pen_type) return;
    wxgen.plotter_pen_type = *block.pen_type;
    char* const words[] = {wxgen.hpgl_move, wxgen.hpgl_draw, wxgen.hpgl_terminator, wxgen.hpgl_raise,
                           wxgen.hpgl_speed, wxgen.hpgl_pen_select};
    const std::size_t sizes[] = {sizeof wxgen.hpgl_move, sizeof wxgen.hpgl_draw, sizeof wxgen.hpgl_terminator,
                                 sizeof wxgen.hpgl_raise, sizeof wxgen.hpgl_speed, sizeof wxgen.hpgl_pen_select};
    for (std::size_t i = 0; i < block.commands.size(); ++i) copy_cut(words[i], sizes[i], block.commands[i].c_str());
    if (block.start) copy_cut(wxgen.hpgl_start, *block.start);
    if (block.end) copy_cut(wxgen.hpgl_end, *block.end);
}

}  // namespace

PplotResult read_pplot(const char* path, int kind, std::string* told) {
    FILE* file = open_regular_file(path);
    if (!file) return PplotResult::open_failed;
    settings_util::skip_byte_order_mark(file);
    settings_util::WholeLines text(file);
    std::fclose(file);
    PlotterBlock block;
    const auto read = [kind, &block](FILE* f) {
        block = PlotterBlock{};
        bool ok = kind >= plotter_kind_hpgl && kind <= plotter_kind_comrex;
        // The blocks before the wanted one are passed over line by line, a long line as one line.
        char line[128];
        bool cut_long = false;
        for (int i = 0; ok && i < 5 * kind; ++i) ok = read_line_cut(line, sizeof line, f, cut_long) != nullptr;
        TextWords words(f, 5 * kind + 1);
        return ok && read_block(words, block);
    };
    // A last line without a line end is read whole when it is; else it was cut by the end of the file
    // and is not read.
    std::FILE* lines = settings_util::text_to_read(text, read);
    const bool ok = lines != nullptr && read(lines);
    store_block(block);
    std::string notes = block.notes;
    if (text.cut_line_wanted()) notes = text.cut_line_text() + (notes.empty() ? "" : "; " + notes);
    if (told != nullptr) *told = notes.empty() ? std::string() : "PPLOT " + std::string(path) + ": " + notes;
    return ok ? PplotResult::loaded : PplotResult::read_failed;
}
