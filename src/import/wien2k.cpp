// WIEN2K structure files: fixed columns, lengths in bohr, rhombohedral lattices on hexagonal axes,
// and symmetry operations as integer rows with a translation.
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>

#include "blocks.h"
#include "icsd_text.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "sg_import.h"
#include "structure_readers.h"
#include "structure_text.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"


namespace {

constexpr double bohr = 0.529177208;

// Error line codes of the file's parts.
constexpr double code_title = 1.0, code_lattice = 2.0, code_mode = 3.0, code_cell = 4.0, code_atom = 5.0,
                 code_atom_lines = 5.1, code_symmetry = 6.0;

// Thrown when a line the file must have is missing; carries the line code.
struct MissingLine {
    double code;
};

std::string wien2k_next_line(double code) {
    char buffer[128];
    if (!getline(buffer)) throw MissingLine{code};
    std::string line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

double real_in(const std::string& line, int first, int last) {
    double v = 0.0;
    icsd::real_of(icsd::columns(line, first, last), v);
    return v;
}

int int_in(const std::string& line, int first, int last) {
    int v = 0;
    icsd::int_of(icsd::columns(line, first, last), v);
    return v;
}


// Lattice letter of columns 1-3 as a centring code (1 P .. 7 R).
int lattice_code_of(const std::string& head) {
    static constexpr struct {
        char letter;
        int code;
    } letters[] = {{'P', 1}, {'H', 1}, {'F', 5}, {'B', 6}, {'R', 7}};
    const std::string h = icsd::columns(head, 1, 3) + std::string(3 - std::min<std::size_t>(3, head.size()), ' ');
    if (h == "CYZ") return 2;
    if (h == "CXZ") return 3;
    if (h == "CXY") return 4;
    for (const auto& l : letters) {
        const std::string a = std::string(1, l.letter) + "  ", b = std::string(" ") + l.letter + " ",
                          c = std::string("  ") + l.letter;
        if (h == a || h == b || h == c) return l.code;
    }
    return 1;
}

// Space-group number and symbol from column 31 on: blanks, the number, a blank or '_', the symbol.
// Only a number of digits counts; anything else there (",NEW format") names no group.
void space_group_of(const std::string& line, _lsymm& record) {
    const std::string tail = icsd::columns(line, 31, 80);
    std::size_t i = 0;
    while (i < tail.size() && tail[i] == ' ') ++i;
    const std::size_t number_start = i;
    while (i < tail.size() && std::isdigit(static_cast<unsigned char>(tail[i]))) ++i;
    if (i >= tail.size() || (tail[i] != ' ' && tail[i] != '_')) return;
    if (i > number_start) {
        int number = 0;
        icsd::int_of(tail.substr(number_start, i - number_start), number);
        record.sg_number = number;
        copy_cut(record.sg_number_text, sizeof record.sg_number_text, tail.substr(0, i));
    }
    std::string symbol = tail.substr(i + 1, 24);
    const std::size_t first = symbol.find_first_not_of(" \t");
    const std::size_t last = symbol.find_last_not_of(" \t");
    symbol = first == std::string::npos ? std::string() : symbol.substr(first, last - first + 1);
    copy_cut(record.spgp_symbol, sizeof record.spgp_symbol, symbol);
}

// Lattice letters whose angles WIEN2K fixes (it does not read them): H 90, 90, 120; F, B, CXY and
// CYZ 90, 90, 90; CXZ alpha and beta 90 (gamma is the monoclinic angle). A zero or missing angle of
// any other lattice stays for the end of the import to refuse.
void fixed_angles(const std::string& lattice, double* c) {
    const std::string head = icsd::no_blanks(icsd::columns(lattice, 1, 3));
    if (head == "H") {
        if (c[1] == 0.0) c[1] = c[0];
        c[3] = c[4] = 90.0;
        c[5] = 120.0;
    } else if (head == "F" || head == "B" || head == "CXY" || head == "CYZ") {
        c[3] = c[4] = c[5] = 90.0;
    } else if (head == "CXZ") {
        c[3] = c[4] = 90.0;
    }
}

void wien2k_read_cell(_lsymm& record, const std::string& lattice) {
    const std::string line = wien2k_next_line(code_cell);
    double* c = record.cell;
    if (!reader::cell_fields_read(line, 6, 10, limpfile, std::ftell(limpfile))) return;
    for (int i = 0; i < 6; ++i) c[i] = real_in(line, 1 + 10 * i, 10 + 10 * i);
    if (record.lattice_code == 7 && c[0] > 0.0) {
        const double a = c[0], cc = c[2];
        const double r = std::sqrt(3.0 * a * a + cc * cc) / 3.0;
        const double angle = 2.0 * std::asin(3.0 / (2.0 * std::sqrt(3.0 + cc * cc / (a * a)))) * 180.0 / M_PI;
        c[0] = c[1] = c[2] = r;
        c[3] = c[4] = c[5] = angle;
    } else {
        fixed_angles(lattice, c);
    }
    for (int i = 0; i < 3; ++i) c[i] *= bohr;
    record.has_cell = true;
}

// One non-equivalent site: the ATOM line, its further positions, the element line and the local
// rotation matrix.
void wien2k_read_atom() {
    const std::string head = wien2k_next_line(code_atom);
    if (!icsd::begins(head, "ATOM"))
        kaldex::ask("ATOM line not found in " + import_file_name(), "Message", wxOK | wxCENTRE);
    _impat atom{};
    atom.x = real_in(head, 13, 22);
    atom.y = real_in(head, 26, 35);
    atom.z = real_in(head, 39, 48);
    const int multiplicity = int_in(wien2k_next_line(code_atom_lines), 16, 21);
    for (int i = 1; i < multiplicity; ++i) wien2k_next_line(code_atom_lines);
    const std::string element = wien2k_next_line(code_atom_lines);
    copy_cut(atom.label, sizeof atom.label, icsd::no_blanks(icsd::columns(element, 1, 6)));
    copy_cut(atom.name, sizeof atom.name, atom.label);
    atom.atomic_number = reader::nearest_int(real_in(element, 56, 65));
    atom.multiplicity = 1;
    atom.displacement_kind = -1;
    atom.occupancy = 1.0;
    addat(atom, atom.label, atom.name);
    for (int i = 0; i < 3; ++i) wien2k_next_line(code_atom);
}

// The integer of a two-column field, its blanks left out; 0 when it is none.
int two_column_integer(const std::string& field) {
    std::string digits;
    for (char c : field)
        if (c != ' ') digits += c;
    if (digits.empty() || digits == "-" || digits == "+") return 0;
    char* end = nullptr;
    const long v = std::strtol(digits.c_str(), &end, 10);
    return *end == '\0' ? static_cast<int>(v) : 0;
}

// One row of an operation: the translation (the number after the three matrix entries, however
// it is written) as a fraction of twelfths, then the matrix entries. A translation that is no
// such fraction is written as its number, for the space-group engine to refuse by name.
std::string operator_row(const std::string& row) {
    static constexpr const char* axes[3] = {"x", "y", "z"};
    std::string text;
    double t = 0.0;
    if (icsd::real_of(icsd::from_column(row, 7), t)) {
        const double twelfths = t * 12.0;
        const double nearest = std::round(twelfths);
        // Within 0.01 of a twelfth, the tolerance of the operator reader.
        if (std::fabs(twelfths - nearest) <= 0.12) {
            int n = static_cast<int>(std::fmod(nearest, 12.0));
            if (n < 0) text += "-";
            n = std::abs(n);
            if (n != 0) {
                const int d = std::gcd(n, 12);
                text += std::to_string(n / d) + "/" + std::to_string(12 / d);
            }
        } else {
            char number[32];
            std::snprintf(number, sizeof number, "%.6g", t);
            text += number;
        }
    }
    // Fixed columns of two, as WIEN2k reads them: " 1", "01" and "1 " are all 1.
    for (int i = 0; i < 3; ++i) {
        const int entry = two_column_integer(icsd::columns(row, 1 + 2 * i, 2 + 2 * i));
        if (entry == -1) text += std::string("-") + axes[i];
        else if (entry == 1) text += std::string("+") + axes[i];
    }
    return text;
}

void wien2k_read_symmetry(_lsymm& record) {
    const int count = int_in(wien2k_next_line(code_symmetry), 1, 4);
    if (count <= 0) return;
    record.has_operators = true;
    for (int n = 0; n < count; ++n) {
        std::string text;
        for (int r = 0; r < 3; ++r) {
            if (r > 0) text += ",";
            text += operator_row(wien2k_next_line(code_symmetry));
        }
        wien2k_next_line(code_symmetry);
        import_operator(text.c_str());
    }
}

void wien2k_read_file(_lsymm& record) {
    char buffer[128];
    if (limpfile == nullptr || read_import_line(buffer, sizeof buffer, limpfile) == nullptr) throw MissingLine{code_title};
    buffer[std::strcspn(buffer, "\r\n")] = '\0';
    std::snprintf(record.title, sizeof record.title, "%.69s", buffer);

    const std::string lattice = wien2k_next_line(code_lattice);
    record.lattice_code = lattice_code_of(lattice);
    const int sites = int_in(lattice, 28, 30);
    space_group_of(lattice, record);
    wien2k_next_line(code_mode);
    wien2k_read_cell(record, lattice);
    for (int n = 0; n < sites; ++n) wien2k_read_atom();
    wien2k_read_symmetry(record);
}

}  // namespace

int qwien(int unattended) {
    _lsymm record{};
    record.sign_mode = 1;
    if (!reader::start(21, unattended)) return 0;
    initimport(0);
    setwatch();
    try {
        wien2k_read_file(record);
    } catch (const MissingLine& missing) {
        setarrow();
        error_box(reader::line_error(missing.code));
        close_import_file();
        return 0;
    }
    close_import_file();
    // Real files name no group (or none the table knows) but list every operation: the group is
    // then built from those.
    const bool symbol_usable = record.spgp_symbol[0] != '\0' && space_group_symbol_known(record.spgp_symbol);
    if (!symbol_usable) record.spgp_symbol[0] = '\0';
    const bool force_operators = !symbol_usable && record.has_operators;
    const bool imported = endimport(force_operators, record);
    setarrow();
    return imported ? 1 : 0;
}
