#include "sym_file.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "blocks.h"
#include "crystal_system.h"
#include "input_file.h"
#include "number_text.h"
#include "record_line.h"
#include "settings_file_io.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

// Everything a .sym file gives, gathered before any of it reaches the model.
struct SymFile {
    std::string symbol;
    int sign_mode = 0;
    int count = 0;
    int matrices_read = 0;
    double matrix[cap_sym_matrices + 1][9] = {};
    std::vector<std::array<double, 3>> directions;
    std::vector<int> kinds;
};

// The lines of a .sym file, counted. A line longer than the buffer keeps its start and the rest of
// it is passed over; the first such line is told with the file and its number.
class SymLines {
public:
    SymLines(std::FILE* fp, const char* path) : fp_(fp), path_(path) {}
    bool next(char (&line)[512]) {
        bool cut = false;
        if (read_line_cut(line, sizeof line, fp_, cut) == nullptr) return false;
        ++number_;
        if (cut && !told_) {
            told_ = true;
            message_box(path_ + " has a line longer than " + std::to_string(sizeof line - 1) + " characters (line " +
                    std::to_string(number_) + ") - the rest of it is not read");
        }
        return true;
    }
    // Number of the line last read (1-based).
    int number() const { return number_; }

private:
    std::FILE* fp_;
    std::string path_;
    int number_ = 0;
    bool told_ = false;
};

// The part of the file read so far into crystal k.
void commit(const SymFile& file, int k, bool with_elements) {
    std::snprintf(bc.point_group_symbol[k], sizeof bc.point_group_symbol[k], "%s", file.symbol.c_str());
    bc.sym_sign_mode[k] = file.sign_mode;
    bc.symmat_count[k] = file.count;
    for (int i = 1; i <= file.matrices_read; ++i)
        for (int e = 0; e < 9; ++e) bc.symmat[e][i][k] = file.matrix[i][e];
    if (!with_elements) return;
    bc.nsym_elements = static_cast<int>(file.directions.size());
    for (int i = 1; i <= bc.nsym_elements; ++i) {
        for (int c = 0; c < 3; ++c) bc.symaxis_dir[i][c + 1] = file.directions[i - 1][c];
        bc.sym_element_kind[i] = file.kinds[i - 1];
    }
}

// Bytes that no text line holds (NUL and the other control characters but tab, form feed and
// vertical tab).
bool has_control_bytes(const char* line) {
    for (const char* p = line; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if ((c < ' ' && c != '\t' && c != '\f' && c != '\v' && c != '\r' && c != '\n') || c == 0x7f) return true;
    }
    return false;
}

// What the header gives: nothing, a symbol too long for the model, no matrix count after the
// symbol and the sign mode, bytes that are no text, a word that is no number, a number after the
// count, or all of it.
enum class Header { none, long_symbol, no_count, control_bytes, damaged, surplus, read };

// How a message shows a word that is no number.
std::string no_number(const std::string& word) { return "\"" + word + "\", which is no decimal number"; }
// How a message shows a number after the last value of a line.
std::string more_numbers(const std::string& word, const char* line) {
    return std::string("more numbers than ") + line + " has (\"" + word + "\" is one too many)";
}
// What a line of a record that is not whole holds, as the messages tell it.
std::string fault_text(const kdx::RecordRead& r, const char* line) {
    return r.fault == kdx::RecordRead::Fault::extra ? more_numbers(r.word, line) : no_number(r.word);
}

// The header: up to 10 non-blank characters of symbol, then the sign mode and the matrix count
// ("%10s%4d%5d"); text may follow them.
Header read_header(const char* line, SymFile& file, std::string& bad) {
    if (has_control_bytes(line)) return Header::control_bytes;
    std::string symbol;
    int values[2] = {0, 0};
    const kdx::RecordRead r =
        kdx::read_record(line, {symbol, values[0], values[1]}, kdx::RecordTail::numbers_end, kdx::RecordFill::leading);
    if (r.values == 0) return Header::none;
    file.symbol = symbol;
    if (file.symbol.size() > pg_symbol_len - 1) return Header::long_symbol;
    if (r.fault == kdx::RecordRead::Fault::fewer) return Header::no_count;
    if (!r.whole()) {
        bad = fault_text(r, "it");
        return r.fault == kdx::RecordRead::Fault::extra ? Header::surplus : Header::damaged;
    }
    file.sign_mode = values[0];
    file.count = values[1];
    return Header::read;
}

// A matrix row: three decimal numbers into v. nullptr for a line of text that begins with no sign,
// point or digit (a caption), else what the line held of the row.
std::optional<kdx::RecordRead> read_row(const char* line, double (&v)[3]) {
    const char* p = kdx::skip_spaces(line);
    if (*p && *p != '+' && *p != '-' && *p != '.' && !std::isdigit(static_cast<unsigned char>(*p)) &&
        !has_control_bytes(line)) {
        const char* start = nullptr;
        const char* end = nullptr;
        if (kdx::number_word(p, false, start, end) == kdx::NumberText::none) return std::nullopt;
    }
    return kdx::read_record(line, {v[0], v[1], v[2]});
}

// The matrices after the header, each a caption line and three rows of three numbers; false when
// the file ends inside one, or a row is not whole (a line missing or one too many among the
// matrices, a number cut, split or missing), with failure saying which and where.
bool read_matrices(SymLines& lines, SymFile& file, std::string& failure) {
    char line[512];
    for (int i = 1; i <= file.count; ++i) {
        bool complete = lines.next(line);  // caption of the matrix
        for (int r = 0; r < 3 && complete; ++r) {
            complete = lines.next(line);
            if (!complete) break;
            double v[3];
            const std::string at = "line " + std::to_string(lines.number());
            if (has_control_bytes(line)) {
                failure = at + " of matrix " + std::to_string(i) + " holds bytes that are no text";
                return false;
            }
            const std::optional<kdx::RecordRead> row = read_row(line, v);
            if (!row || (row->fault == kdx::RecordRead::Fault::fewer && row->values == 0)) {
                failure = at + " holds no row of matrix " + std::to_string(i) +
                          ": a line is missing or one too many among the matrices";
                return false;
            }
            if (row->fault == kdx::RecordRead::Fault::fewer) {
                failure = at + " holds " + std::to_string(row->values) + " of the three numbers of a row of matrix " +
                          std::to_string(i);
                return false;
            }
            if (!row->whole()) {
                failure = at + " of matrix " + std::to_string(i) + " holds " + fault_text(*row, "a row");
                return false;
            }
            for (int c = 0; c < 3; ++c) file.matrix[i][r + 3 * c] = v[c];
        }
        if (!complete) {
            failure = "the file ends inside matrix " + std::to_string(i) + " of " + std::to_string(file.count) +
                      " (after line " + std::to_string(lines.number()) + ")";
            return false;
        }
        file.matrices_read = i;
    }
    return true;
}

// The SYMOP lines: direction and kind of each symmetry element. The refusal, or nullptr.
const char* read_symops(SymLines& lines, SymFile& file, const char* path) {
    char line[512];
    while (lines.next(line)) {
        if (std::strncmp(line, "SYMOP", 5) != 0) continue;
        if (has_control_bytes(line)) {
            // It would end the list where it stands: it is passed over, and told.
            message_box(std::string(path) + ": line " + std::to_string(lines.number()) +
                    ", a SYMOP line, holds bytes that are no text - it was not read");
            continue;
        }
        double direction[3] = {0.0, 0.0, 0.0};
        int kind = 0;
        std::string keyword;
        const kdx::RecordRead r = kdx::read_record(line, {keyword, direction[0], direction[1], direction[2], kind});
        if (r.fault == kdx::RecordRead::Fault::fewer) break;
        if (!r.whole()) {
            // Read in part it would give another element, and as no value it would end the list: it
            // is passed over, and told.
            message_box(std::string(path) + ": line " + std::to_string(lines.number()) + ", a SYMOP line, holds " +
                        fault_text(r, "a SYMOP line") + " - it was not read");
            continue;
        }
        const double x = direction[0], y = direction[1], z = direction[2];
        const double length = std::sqrt(x * x + y * y + z * z);
        if (!(length > 0.0) || !std::isfinite(length)) return "Symmetry file refused - a SYMOP direction has no length";
        if (file.directions.size() == static_cast<std::size_t>(cap_sym_elements))
            return "Symmetry file refused - it holds more than 120 SYMOP lines";
        file.directions.push_back({x / length, y / length, z / length});
        file.kinds.push_back(kind);
    }
    return nullptr;
}

// The whole file into `file`, closing it; false after a message that says why.
bool read_sym_file(std::FILE* fp, const char* path, SymFile& file, int k) {
    SymLines lines(fp, path);
    char line[512];
    const bool have_header = lines.next(line);
    std::string bad;
    const Header header = have_header ? read_header(line, file, bad) : Header::none;
    const std::string read_failed = "File read failed: " + std::string(path) + "\n";
    std::string refused;
    std::string failure;
    if (header == Header::none) refused = read_failed + "it has no header line";
    else if (header == Header::control_bytes) refused = read_failed + "its header line holds bytes that are no text";
    else if (header == Header::damaged || header == Header::surplus)
        refused = read_failed + "its header line holds " + bad + " - the symmetry of the crystal is left as it was";
    else if (header == Header::no_count) refused = read_failed + "its header line gives no matrix count";
    else if (header == Header::long_symbol) refused = "Symmetry file refused - its symbol is longer than 5 characters";
    else if (file.count > cap_sym_matrices) refused = "Symmetry file refused - it holds more than 62 matrices";
    else if (!read_matrices(lines, file, failure)) {
        // Nothing of a file that fails reaches the crystal: its symmetry stays whole.
        std::fclose(fp);
        message_box(read_failed + failure + " - the symmetry of the crystal is left as it was");
        return false;
    } else if (k == 1) {
        if (const char* text = read_symops(lines, file, path)) refused = text;
    }
    std::fclose(fp);
    if (!refused.empty()) message_box(refused);
    return refused.empty();
}

}  // namespace

int readcart(const char* path) {
    if (std::strcmp(path, "None") == 0) return 1;
    const int k = bc.cur_crystal;
    if (k < 1 || k > cap_sym_crystals) {
        message_box("Cartesian symmetry matrices can be kept for crystals 1 to 5 only");
        return 0;
    }
    const InputOpen open = open_input_file(path);
    std::FILE* fp = open.file;
    if (fp == nullptr) {
        message_box("File open failed: " + std::string(path) + "\n" + input_refusal_reason(open));
        return 0;
    }
    settings_util::skip_byte_order_mark(fp);
    SymFile file;
    file.symbol = bc.point_group_symbol[k];
    file.sign_mode = bc.sym_sign_mode[k];
    file.count = bc.symmat_count[k];
    if (!read_sym_file(fp, path, file, k)) return 0;
    commit(file, k, k == 1);

    // A standard crystal on the unit cube (a cubic one typed with a = 1) has Cartesian axes already.
    const double cell[6] = {bc.cell_a[k], bc.cell_b[k], bc.cell_c[k], bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]};
    if (cell_fits_system(system_cartesian, 0, cell)) bc.xtl_system[k] = system_cartesian;
    if (bc.xtl_system[k] != system_cartesian &&
        kaldex::ask("Structure axes should be Cartesian - do you want to convert ?", "", wxYES_NO) == wxYES) {
        bc.cell_a[k] = bc.cell_b[k] = bc.cell_c[k] = 1.0;
        bc.cell_alpha[k] = bc.cell_beta[k] = bc.cell_gamma[k] = 90.0;
        bc.xtl_system[k] = system_cartesian;
    }
    return 1;
}

