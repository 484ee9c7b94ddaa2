#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "blocks.h"
#include "fortran_format.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "readers.h"
#include "structure_text.h"
#include "textio.h"
#include "user_seam.h"

namespace {

constexpr int fdat_unit = 4;
constexpr int record_columns = 80;
constexpr int max_operators = 5;
constexpr int max_pairs = 16;

// The records of an entry by the number of the read that failed on them.
constexpr const char* entry_records[] = {"",           "header record",   "cell record", "text record",
                                         "symmetry record", "element-count record", "atom records"};

int failed_read(int n) {
    char text[96];
    std::snprintf(text, sizeof text, "Read failed for FDAT file (%d) - its %s cannot be read", n, entry_records[n]);
    kaldex::ask(text, n == 6 ? "Message" : "Error", wxOK | wxCENTRE);
    zclose_unit(fdat_unit, "");
    return 0;
}

bool fdat_failed() { return zuerr(fdat_unit) > 0; }

int clamp(int value, int high) { return value < 0 ? 0 : (value > high ? high : value); }

// A text without its leading and trailing blanks and line end.
void strip(char* s) {
    s[std::strcspn(s, "\r\n")] = '\0';
    trim(s, 1, 1, 0, record_chars);
}

// Reduce a coordinate above 1 or below -1 by a cell translation.
double reduce(double v) {
    if (v > 1.0) return v - 1.0;
    if (v < -1.0) return v + 1.0;
    return v;
}

// The entry name of a "#" line: its first 9 characters with the "#" as a blank.
void entry_name(const char* line, char* name) {
    std::snprintf(name, 10, "%.9s", line);
    name[std::strcspn(name, "\r\n")] = '\0';
    name[0] = ' ';
}

// Choose among the "#" entries of the file and leave the file at the chosen one; false when cancelled
// or the entry is gone.
bool choose_entry(FILE* fp) {
    const long start = std::ftell(fp);
    char line[256];
    int entries = 0;
    while (read_import_line(line, sizeof line, fp) != nullptr) {
        if (line[0] != '#') continue;
        char name[10];
        entry_name(line, name);
        add2list(name, ++entries);
    }
    std::fseek(fp, start, SEEK_SET);
    if (entries <= 1) return true;
    const int chosen = dociflst();
    if (chosen == 0) return false;
    char wanted[10];
    std::snprintf(wanted, sizeof wanted, "%s", getxdatnam(chosen));
    for (;;) {
        const long at = std::ftell(fp);
        if (read_import_line(line, sizeof line, fp) == nullptr) break;
        if (line[0] != '#') continue;
        char name[10];
        entry_name(line, name);
        if (strnicmp(name, wanted, 8) == 0) {
            std::fseek(fp, at, SEEK_SET);
            return true;
        }
    }
    kaldex::ask("Error reading file - data set not found", "Error", wxOK | wxCENTRE);
    return false;
}

// The counts of the header record.
struct FdatHeader {
    int system_digit = 0;
    int count[12] = {};
    int flag[5] = {};
    int text_chars = 0, operators = 0, pairs = 0, passed = 0, further = 0;
};

bool fdat_read_header(FdatHeader& h, _lsymm& record) {
    char hash[record_chars + 1] = {}, code[record_chars + 1] = {};
    int digit = 0, number = 0;
    zreadf(fdat_unit, "(1a,a8,2i1,i6,6x,11i3,22i1,i2)", "%S %S %d %d %d %Ad %Ad", hash, code, &h.system_digit, &digit,
           &number, 11, &h.count[1], 4, &h.flag[1]);
    if (fdat_failed()) return false;
    strip(code);
    std::snprintf(record.title, sizeof record.title, "%s", code);
    h.text_chars = clamp(h.count[2] + h.count[3] + h.count[4] + h.count[5], record_columns);
    h.operators = clamp(h.count[6], max_operators);
    h.pairs = clamp(h.count[7], max_pairs);
    h.passed = clamp(h.count[8], 100000);
    h.further = clamp(h.count[9], 100000);
    record.sign_mode = h.flag[4] - 1;
    return true;
}

// The file's system digits: 1 to 3 as ours, then tetragonal, trigonal or hexagonal, cubic, and
// rhombohedral.
constexpr int fdat_tetragonal = 4;
constexpr int fdat_trigonal_hexagonal = 5;
constexpr int fdat_cubic = 6;
constexpr int fdat_rhombohedral = 7;

// The crystal system from the file's system digit and the space-group symbol.
int crystal_system(int digit, const char* symbol) {
    if (digit == fdat_cubic) return system_cubic;
    if (digit == fdat_rhombohedral) return system_trigonal;
    if (digit != fdat_tetragonal && digit != fdat_trigonal_hexagonal) return digit;
    const char* s = symbol[0] == '-' ? symbol + 1 : symbol;
    if (s[0] == '3') return system_trigonal;
    if (s[0] == '6') return system_hexagonal;
    return system_tetragonal;
}

// The six cell values (I6) and their decimal digits (I1) of the record just read: digits after a
// sign, blanks standing for zeros. A field that holds anything else is refused with its line.
bool fdat_cell_fields_read() {
    const std::string text = fline;
    for (int i = 0; i < 12; ++i) {
        const std::size_t first = i < 6 ? 6 * static_cast<std::size_t>(i) : 30 + static_cast<std::size_t>(i);
        const std::string field = first < text.size() ? reader::trimmed(text.substr(first, i < 6 ? 6 : 1)) : "";
        const std::size_t from = !field.empty() && (field[0] == '+' || field[0] == '-') ? 1 : 0;
        const bool whole =
            field.size() > from ? field.find_first_not_of("0123456789 ", from) == std::string::npos : field.empty();
        if (whole) continue;
        FILE* const unit = zufp(fdat_unit);
        reader::refuse_cell_word(field, import_line_before(unit, unit != nullptr ? std::ftell(unit) : 0));
        return false;
    }
    return true;
}

bool fdat_read_cell(int system_digit, char* symbol, _lsymm& record) {
    int value[6] = {}, decimals[6] = {}, unused[8] = {};
    zreadf(fdat_unit, "(6i6,6i1,6i2,2i3,i3,a8)", "%Ad %Ad %Ad %d %S", 6, value, 6, decimals, 8, unused, &record.sg_number,
           symbol);
    if (fdat_failed()) return false;
    // A refused cell is told; the import then gives nothing.
    if (!fdat_cell_fields_read()) return true;
    strip(symbol);
    std::snprintf(record.spgp_symbol, sizeof record.spgp_symbol, "%s", symbol);
    for (int i = 0; i < 6; ++i) record.cell[i] = value[i] / std::pow(10.0, clamp(decimals[i], 9));
    record.has_cell = true;
    record.system = crystal_system(system_digit, symbol);
    const std::size_t n = std::strlen(symbol);
    record.rhombohedral = system_digit == fdat_rhombohedral && n > 0 && (symbol[n - 1] == 'R' || symbol[n - 1] == 'r') ? 2 : 1;
    return true;
}

bool skip_text(int text_chars) {
    zreadf(fdat_unit, "(80a1)", "");
    for (int i = 0; i < text_chars && !fdat_failed(); ++i) {
        char character[record_chars + 1] = {};
        zreadfmt(fdat_unit, "%S", character);
    }
    return !fdat_failed();
}

bool fdat_read_operators(int operators, _lsymm& record) {
    zreadf(fdat_unit, "(5(3i1,i2,3i1,i2,3i1,i2),5x)", "");
    for (int op = 0; op < operators; ++op) {
        double m[3][4];
        for (int row = 0; row < 3; ++row) {
            int d[4] = {};
            zreadfmt(fdat_unit, "%Ad", 4, d);
            for (int col = 0; col < 3; ++col) m[row][col] = d[col] - 1;
            m[row][3] = d[3] / 12.0;
        }
        symxyz(m);
        record.has_operators = true;
    }
    return !fdat_failed();
}

bool skip_pairs(int pairs) {
    zreadf(fdat_unit, "(16(a2,i3))", "");
    for (int pair = 0; pair < pairs && !fdat_failed(); ++pair) {
        char element[record_chars + 1] = {};
        int n = 0;
        zreadfmt(fdat_unit, "%S %d", element, &n);
    }
    return !fdat_failed();
}

void add_site(char* label, const int (&xyz)[3]) {
    _impat atom{};
    label[5] = '\0';
    label[std::strcspn(label, "\r\n")] = '\0';
    trim(label, 0, 0, 1, 6);
    std::snprintf(atom.label, sizeof atom.label, "%.15s", label);
    std::snprintf(atom.name, sizeof atom.name, "%.15s", label);
    atom.multiplicity = 1;
    atom.occupancy = 1.0;
    atom.displacement_kind = -1;
    atom.x = reduce(xyz[0] / 100000.0);
    atom.y = reduce(xyz[1] / 100000.0);
    atom.z = reduce(xyz[2] / 100000.0);
    addat(atom, atom.label, atom.name);
}

// Sites three to a record; the first `passed` are taken, the further ones skipped.
bool read_sites(int passed, int further) {
    int site = 0;
    while (site < passed + further) {
        char label[3][record_chars + 1] = {};
        int xyz[3][3] = {};
        zreadf(fdat_unit, "(a5,3i7,1x,a5,3i7,1x,a5,3i7)", "%S %Ad %S %Ad %S %Ad", label[0], 3, xyz[0], label[1], 3,
               xyz[1], label[2], 3, xyz[2]);
        if (fdat_failed()) return false;
        for (int i = 0; i < 3 && site < passed + further; ++i, ++site)
            if (site < passed) add_site(label[i], xyz[i]);
    }
    return true;
}

// Monoclinic unique axis from where "11" stands in the symbol.
int unique_axis(const char* symbol) {
    if (std::strncmp(symbol, "11", 2) == 0) return 2;
    if (symbol[0] == '1') return 0;
    const std::size_t n = std::strlen(symbol);
    for (int pos = 8; pos >= 2; --pos)
        if (static_cast<std::size_t>(pos) + 2 <= n && std::strncmp(symbol + pos, "11", 2) == 0) return 1;
    return 0;
}

// The records after the header, in file order; 0 when all were read, else the failing step's number.
int read_body(const FdatHeader& h, char* symbol, _lsymm& record) {
    if (h.flag[1] != 0 && !fdat_read_cell(h.system_digit, symbol, record)) return 2;
    if (h.text_chars != 0 && !skip_text(h.text_chars)) return 3;
    if ((record.sg_number != 0 || symbol[0] != '\0') && !fdat_read_operators(h.operators, record)) return 4;
    if (h.count[7] != 0 && !skip_pairs(h.pairs)) return 5;
    if (!read_sites(h.passed, h.further)) return 6;
    return 0;
}

}  // namespace

int fdat(int interactive) {
    if (!begin_import(1, interactive, 0)) return 0;
    if (!zopenfunit(fdat_unit)) return 0;
    initimport(0);
    if (!choose_entry(zufp(fdat_unit))) {
        zclose_unit(fdat_unit, "");
        return 0;
    }
    _lsymm record{};
    record.sign_mode = 1;
    FdatHeader h;
    if (!fdat_read_header(h, record)) return failed_read(1);
    allocatom(h.passed + 10);
    char symbol[record_chars + 1] = {};
    if (const int step = read_body(h, symbol, record)) return failed_read(step);
    zclose_unit(fdat_unit, "");

    if (record.system == system_monoclinic) record.unique_axis = unique_axis(symbol);
    record.lattice_code = 1;
    std::snprintf(record.lattice_letter, sizeof record.lattice_letter, "P");
    return endimport(false, record) ? 1 : 0;
}
