// PRISMEYE structure files: data sets from a title line to an "END" line, each with its space-group
// line, a cell line with a symmetry mode code, symmetry matrices and centring vectors or an axis
// transposition, and the atom records.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "blocks.h"
#include "icsd_text.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "record_line.h"
#include "structure_readers.h"
#include "structure_text.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

// Next line without its line end; an empty line at the end of the file.
std::string prismeye_next_line() {
    std::string line;
    icsd::read_line(line, 128);
    return line;
}

bool at_end() { return limpfile == nullptr || std::feof(limpfile) != 0; }

// First pass: the sets' title lines go to the data-set list; the number of sets listed. Sets past
// the list's capacity are only counted, for the warning.
int list_data_sets() {
    int sets = 0;
    bool inside = false;
    std::string line;
    while (icsd::read_line(line, 128)) {
        if (line.compare(0, 2, "  ") == 0 || icsd::begins(line, "STOP")) continue;
        if (inside) {
            if (icsd::begins(line, "END")) inside = false;
            continue;
        }
        ++sets;
        if (sets <= max_data_sets) add2list(line.substr(0, 32).c_str(), sets);
        inside = true;
    }
    if (sets > max_data_sets) kaldex::ask(more_data_sets_text(sets), "Warning", wxOK | wxCENTRE);
    return std::min(sets, max_data_sets);
}

// The symbol after the words "SPACE GROUP" of an upper-cased line, or "not found".
std::string prismeye_symbol_of(std::string line) {
    if (line.size() > 128) line.resize(128);
    for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::size_t at = line.find("SPACE GROUP");
    if (at == std::string::npos) return "not found";
    std::string symbol;
    for (std::size_t i = at + 11; i < line.size() && symbol.size() < 10; ++i) {
        const char c = line[i];
        if (c == ' ' && !symbol.empty()) break;
        if (c == ' ' || c == '=' || c == '(' || c == ')' || c == ':') continue;
        symbol += c;
    }
    return symbol;
}

bool is_half(double v) { return std::fabs(v - 0.5) < 1e-6; }
bool is_zero(double v) { return std::fabs(v) < 1e-6; }

// The next line, a record whose values decide the symmetry; false when it refuses the data set.
// Values the line lacks keep their values.
bool symmetry_record(std::initializer_list<kdx::RecordValue> values, std::string_view record) {
    const std::string line = prismeye_next_line();
    return reader::read_value_line(line.c_str(), values, record, limpfile, std::ftell(limpfile));
}

// The centring vectors up to an all-zero line: the lattice letter and code. False when a line
// refuses the data set.
bool read_centring(_lsymm& record) {
    int count = 0;
    double first[3] = {};
    for (;;) {
        double v[3] = {};
        if (!symmetry_record({v[0], v[1], v[2]}, "the centring vectors")) return false;
        if (is_zero(v[0]) && is_zero(v[1]) && is_zero(v[2])) break;
        if (count == 0) std::memcpy(first, v, sizeof first);
        ++count;
    }
    static constexpr struct {
        bool x, y, z;
        char letter;
        int code;
    } single[] = {{true, true, true, 'I', 6}, {false, true, true, 'A', 2}, {true, false, true, 'B', 3},
                  {true, true, false, 'C', 4}};
    char letter = 0;
    int code = 0;
    if (count == 0) letter = 'P', code = 1;
    else if (count == 2) letter = 'R', code = 7;
    else if (count == 3) letter = 'F', code = 5;
    else if (count == 1) {
        for (const auto& s : single) {
            const bool match = (s.x ? is_half(first[0]) : is_zero(first[0])) &&
                               (s.y ? is_half(first[1]) : is_zero(first[1])) &&
                               (s.z ? is_half(first[2]) : is_zero(first[2]));
            if (match) letter = s.letter, code = s.code;
        }
    }
    if (code != 0) {
        record.lattice_letter[0] = letter;
        record.lattice_code = code;
    }
    return true;
}

// Mode 0: the identity, the matrices and the centring vectors. The inversion through the origin
// becomes the sign flag; an inversion with a translation is an operator like any other. False
// when a line refuses the data set.
bool read_matrices(_lsymm& record) {
    import_operator("X,Y,Z;");
    record.sign_mode = 1;
    int count = 0;
    if (!symmetry_record({count}, "the symmetry matrices")) return false;
    for (int n = 0; n < count && !at_end(); ++n) {
        double m[3][4] = {};
        for (auto& row : m)
            if (!symmetry_record({row[0], row[1], row[2], row[3]}, "the symmetry matrices")) return false;
        bool inversion = true, shifted = false;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                if (m[r][c] != (r == c ? -1.0 : 0.0)) inversion = false;
            if (m[r][3] != 0.0) shifted = true;
        }
        if (inversion && !shifted) {
            record.sign_mode = 0;
            continue;
        }
        symxyz(m);
        record.has_operators = true;
    }
    return read_centring(record);
}

// Mode negative: the origin shift and the axis transposition; a known transposition names the
// setting after the space-group number. False when a line refuses the data set.
bool read_transposition(_lsymm& record) {
    double shift[3] = {};
    if (!symmetry_record({shift[0], shift[1], shift[2]}, "the axis transposition")) return false;
    int t[3][3] = {};
    for (auto& row : t)
        if (!symmetry_record({row[0], row[1], row[2]}, "the axis transposition")) return false;
    if (!is_zero(shift[0]) || !is_zero(shift[1]) || !is_zero(shift[2])) return true;
    if (const char* suffix = prismeye_transposition_suffix(t)) {
        const std::string text = std::string(record.sg_number_text) + suffix;
        std::snprintf(record.sg_number_text, sizeof record.sg_number_text, "%s", text.c_str());
        return true;
    }
    error_box("Unknown axis transposition - try using symbol");
    return true;
}

// Which displacements the atom lines that follow give: the last ISO, ANISOB or ANISOU line says.
enum class DisplacementLines { isotropic, anisotropic_b, anisotropic_u };

void read_atom_records() {
    DisplacementLines mode = DisplacementLines::isotropic;
    while (!at_end()) {
        std::string line;
        if (!icsd::read_line(line, 128) || icsd::begins(line, "END")) break;
        if (icsd::begins(line, "ANIONS")) continue;
        if (icsd::begins(line, "ISO")) mode = DisplacementLines::isotropic;
        else if (icsd::begins(line, "ANISOB")) mode = DisplacementLines::anisotropic_b;
        else if (icsd::begins(line, "ANISOU")) mode = DisplacementLines::anisotropic_u;
        else {
            const std::string label = icsd::no_blanks(line.substr(0, 6));
            if (label.empty()) continue;
            zeroscd();
            double* s = wxgen.import_scratch;
            const std::string values = prismeye_next_line();
            mysscanf(values.c_str(), "%f %f %f %f %f %f %f %f %f", &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7],
                     &s[8], &s[9]);
            _impat atom{};
            std::snprintf(atom.label, sizeof atom.label, "%s", label.c_str());
            std::snprintf(atom.name, sizeof atom.name, "%s", label.c_str());
            atom.x = s[1], atom.y = s[2], atom.z = s[3];
            atom.multiplicity = 1;
            atom.occupancy = 1.0;
            atom.displacement_kind = mode == DisplacementLines::isotropic       ? -1
                                     : mode == DisplacementLines::anisotropic_b ? 4
                                                                                : 8;
            if (mode != DisplacementLines::isotropic)
                for (int i = 0; i < 6; ++i) atom.displacement[i] = s[4 + i];
            addat(atom, atom.label, atom.name);
        }
    }
}

void prismeye_read_data_set(bool chosen_by_name, int chosen, _lsymm& record) {
    std::string title = prismeye_next_line();
    if (chosen_by_name) {
        const std::string name = getxdatnam(chosen);
        // The list holds 31 characters of a name.
        while (!at_end() && stricmp(title.substr(0, 31).c_str(), name.c_str()) != 0) title = prismeye_next_line();
    }
    std::snprintf(record.title, sizeof record.title, "%.80s", title.c_str());
    prismeye_next_line();
    take_symbol(record.spgp_symbol, sizeof record.spgp_symbol, prismeye_symbol_of(prismeye_next_line()), "space-group symbol");
    double c[6] = {};
    int mode = 1;
    const std::string cell_line = prismeye_next_line();
    // Six values and the mode code; a number after them is a value too many.
    std::string mode_word;
    const reader::CellRecord read = reader::read_cell_record(cell_line.c_str(), 6, c, kdx::RecordTail::numbers_end,
                                                             limpfile, std::ftell(limpfile), {kdx::RecordValue(mode_word)});
    if (read == reader::CellRecord::refused) return;
    if (read == reader::CellRecord::whole && mysscanf(mode_word.c_str(), "%d", &mode) == 1) {
        for (int i = 0; i < 6; ++i) record.cell[i] = c[i];
        record.has_cell = true;
    } else {
        error_box("Error reading cell line");
        mode = 1;
    }
    if (mode == 0 && !read_matrices(record)) return;
    if (mode < 0 && !read_transposition(record)) return;
    read_atom_records();
}

}  // namespace

const char* prismeye_transposition_suffix(const int t[3][3]) {
    // The first row and the first two numbers of the second row tell the transposition.
    static constexpr struct {
        int first[3];
        int second[2];
        const char* suffix;
    } known[] = {
        //  first row    second row  suffix
        {{0, 1, 0}, {0, 0}, ":cab"},
        {{0, 0, 1}, {1, 0}, ":bca"},
        {{1, 0, 0}, {0, 0}, ":a-cb"},
        {{0, 1, 0}, {1, 0}, ":ba-c"},
        {{0, 0, 1}, {0, 1}, ":-cba"},
    };
    for (const auto& k : known) {
        if (t[0][0] == k.first[0] && t[0][1] == k.first[1] && t[0][2] == k.first[2] && t[1][0] == k.second[0] &&
            t[1][1] == k.second[1])
            return k.suffix;
    }
    return nullptr;
}

int qprismeye(int unattended) {
    _lsymm record{};
    record.sign_mode = 1;
    if (!reader::start(10, unattended)) return 0;
    initimport(0);
    allocatom(20);
    const long start = std::ftell(limpfile);

    const int sets = list_data_sets();
    int chosen = 1;
    if (sets > 2) {
        chosen = dociflst();
        if (chosen == 0) {
            close_import_file();
            return 0;
        }
    }
    std::clearerr(limpfile);
    std::fseek(limpfile, start, SEEK_SET);
    prismeye_read_data_set(sets > 2, chosen, record);
    close_import_file();
    const bool imported = endimport(false, record);
    setarrow();
    return imported ? 1 : 0;
}
