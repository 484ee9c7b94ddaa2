#include "pplot_file.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blocks.h"
#include "constants.h"
#include "input_file.h"
#include "record_line.h"
#include "settings_file_io.h"
#include "settings_text.h"
#include "textio.h"

namespace {

// A plotter's block as read: each part is present once its line has been read whole.
struct PlotterBlock {
    std::optional<std::string> name;
    std::optional<std::array<double, 3>> centre;  // centre x, y and units per inch
    std::optional<std::array<double, 2>> finish;
    std::optional<int> pen_type;
    std::vector<std::string> commands;  // move, draw, terminator, raise, speed, pen select
    std::optional<std::string> start, end;
    std::string notes;
};

void add_note(PlotterBlock& block, const std::string& note) { block.notes += (block.notes.empty() ? "" : "; ") + note; }

// "line n of the block NAME holds ..." for the record last read.
std::string line_note(const settings_util::RecordLines& lines, const PlotterBlock& block) {
    return "line " + std::to_string(lines.line()) + " of the block " + block.name.value_or("") + " " +
           lines.last().what();
}

// The record last read stood on a last line that the end of the file cut: noted, it is not read.
bool cut(const settings_util::RecordLines& lines, PlotterBlock& block) {
    if (!lines.last_cut()) return false;
    add_note(block, lines.faults().back());
    return true;
}

// The record last read yields no value: its line is empty, or it begins with a word of text (or,
// for the pen type, with no whole number).
bool no_value(const settings_util::RecordLines& lines, bool first_is_number) {
    const kdx::RecordRead& r = lines.last();
    if (r.values > 0 || r.fault == kdx::RecordRead::Fault::extra) return false;
    if (r.fault == kdx::RecordRead::Fault::fewer || first_is_number) return true;
    return r.fault == kdx::RecordRead::Fault::damaged && std::isalpha(static_cast<unsigned char>(r.word[0])) != 0;
}

// A line of numbers of the block: taken whole; a line that is not whole is passed over and noted,
// and one that yields no value fails the read.
template <std::size_t N>
bool read_numbers(settings_util::RecordLines& lines, std::array<double, N>& values,
                  std::optional<std::array<double, N>>& part, PlotterBlock& block) {
    bool read = false;
    if constexpr (N == 3)
        read = lines.record({values[0], values[1], values[2]});
    else
        read = lines.record({values[0], values[1]});
    if (!read || cut(lines, block)) return false;
    if (lines.last().whole()) {
        part = values;
        return true;
    }
    if (no_value(lines, false)) {
        add_note(block, line_note(lines, block));
        return false;
    }
    add_note(block, line_note(lines, block) + ": the values of its line were not read");
    return true;
}

// The block's lines in order into block; a line's values are taken once the line is read whole.
// False when a line yields no value (notes then may say why).
bool read_block(settings_util::RecordLines& lines, PlotterBlock& block) {
    std::string name;
    if (!lines.record({name}) || cut(lines, block)) return false;
    if (!lines.last().whole()) {
        add_note(block, "line " + std::to_string(lines.line()) + ", the name of a block, " + lines.last().what());
        return false;
    }
    block.name = name;
    std::array<double, 3> centre{};
    if (!read_numbers(lines, centre, block.centre, block)) return false;
    std::array<double, 2> finish{};
    if (!read_numbers(lines, finish, block.finish, block)) return false;
    int pen_type = 0;
    std::string commands[6];
    if (!lines.record({pen_type, commands[0], commands[1], commands[2], commands[3], commands[4], commands[5]}) ||
        cut(lines, block))
        return false;
    if (!lines.last().whole()) {
        const bool fails = no_value(lines, true);
        add_note(block, line_note(lines, block) + (fails ? "" : ": the values of its line were not read"));
        if (fails) return false;
    } else {
        block.pen_type = pen_type;
        block.commands.assign(commands, commands + 6);
    }
    // The end of plot may be left out.
    std::string start, end;
    if (!lines.record({start, end}, kdx::RecordTail::numbers_end, kdx::RecordFill::leading) || cut(lines, block))
        return false;
    const kdx::RecordRead& r = lines.last();
    if (r.values == 0) return false;
    if (r.fault == kdx::RecordRead::Fault::extra) {
        add_note(block, line_note(lines, block) + ": the values of its line were not read");
        return true;
    }
    block.start = start;
    if (r.whole()) block.end = end;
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
    if (block.pen_type) wxgen.plotter_pen_type = *block.pen_type;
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
    bool ok = false;
    const std::unique_ptr<settings_util::RecordLines> lines =
        settings_util::read_record_lines(text, [kind, &block, &ok](settings_util::RecordLines& r) {
            block = PlotterBlock{};
            ok = kind >= plotter_kind_hpgl && kind <= plotter_kind_comrex;
            // The blocks before the wanted one are passed over line by line.
            std::string line;
            for (int i = 0; ok && i < 5 * kind; ++i) ok = r.text(line);
            ok = ok && read_block(r, block);
        });
    store_block(block);
    std::string notes = block.notes;
    if (lines->ended_at_cut()) notes = lines->end_text() + (notes.empty() ? "" : "; " + notes);
    if (told != nullptr) *told = notes.empty() ? std::string() : "PPLOT " + std::string(path) + ": " + notes;
    return ok ? PplotResult::loaded : PplotResult::read_failed;
}
