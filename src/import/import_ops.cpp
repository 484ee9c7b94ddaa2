/*
 * Puts what a structure-file reader has parsed into the shared block bc: the cell, symmetry
 * operators and forms of the crystal being imported. initimport comes first, since it empties the
 * operator table and clears the message latch and atom count that later calls rely on. Operators
 * found as text or as matrices meet in add_operator_text, which hands them to addxyz and stops the
 * reading of the file once the table is full. completecell stores the cell that setisyst
 * classifies, so a reader using both needs that order. Atom records are counted and shown to the
 * watcher, but not stored.
 */
#include "import_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "blocks.h"
#include "calc_limits.h"
#include "formlist.h"
#include "import_frame.h"
#include "numeric.h"
#include "sg_import.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

// 2.5 gives 3 and -2.5 gives -3. The cast is undefined for values outside int, so the caller
// bounds x first, as imptform does.
int round_half_away(double x) { return static_cast<int>(x >= 0.0 ? x + 0.5 : x - 0.5); }

// The over-long operator message has been shown in this import: one box per import, not per line.
bool long_operator_reported = false;

// Atom records handed over in this import.
int atoms_taken = 0;

void refuse_long_operator() {
    if (!long_operator_reported) message_box("Symmetry operator longer than 31 characters (as xyz) - ignored");
    long_operator_reported = true;
}

// The text without its blanks and tabs; refused when more than a slot holds is left.
void import_operator_compacted(std::string_view text) {
    char compact[symop_text_len];
    std::size_t n = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t') continue;
        // The last byte of the slot stays free, so one more character refuses the whole operator
        // instead of passing on a shortened one that could mean a different symmetry.
        if (n + 1 == sizeof compact) {
            refuse_long_operator();
            return;
        }
        compact[n++] = c;
    }
    add_operator_text(std::string_view(compact, n));
}

}  // namespace

int initimport(int mode) {
    // The crystal arrays are used from index 1, so a cur_crystal of 0 is moved to the first
    // crystal and one above the capacity to the last.
    const int k = std::clamp(bc.cur_crystal, 1, cap_crystals);
    // A reader that finds no cell leaves these values, and setisyst then answers system_cartesian,
    // because it tells a cube of edge 1 from a cubic cell.
    bc.cell_a[k] = bc.cell_b[k] = bc.cell_c[k] = 1.0;
    bc.cell_alpha[k] = bc.cell_beta[k] = bc.cell_gamma[k] = 90.0;
    bc.xtl_rhombo[k] = 0;
    bc.xtl_system[k] = 0;
    bc.point_group[k] = 0;
    bc.sym_sign_mode[k] = 1;
    bc.import_lattice_letter = 'P';
    bc.import_lattice_code = 1;
    bc.symop_count = 0;
    long_operator_reported = false;
    atoms_taken = 0;
    if (mode >= import_identity_operator) addxyz("X,Y,Z; ");
    return k;
}

void import_operator(const char* text) { import_operator(std::string_view(text ? text : "")); }

void import_operator(std::string_view text) {
    // A NUL byte ends the text, as it ends a C string.
    text = text.substr(0, text.find('\0'));
    // No blanks: the text as it stands.
    if (text.size() < symop_text_len && text.find(' ') == std::string_view::npos &&
        text.find('\t') == std::string_view::npos) {
        add_operator_text(text);
        return;
    }
    import_operator_compacted(text);
}

void import_operator_word(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    if (text.size() < symop_text_len)
        add_operator_text(text);
    else
        refuse_long_operator();
}

void add_operator_text(std::string_view text) {
    // A full table says so once (addxyz) and the rest of the file is not read: no group has more
    // operators, so what follows cannot make one.
    const bool full = bc.symop_count >= cap_symops;
    // full is taken before this call so that the operator filling the last slot does not stop the
    // reading; only one that arrives at a full table does.
    addxyz(text);
    if (full) stop_import_reading();
}

// Line ends count as blanks too, so "  P  21/c \r\n" becomes "P 21/c". The length is checked after
// this squeezing, and a field of size bytes takes at most size - 1 characters. With size 0 nothing
// is written, not even the terminator.
bool take_symbol(char* field, std::size_t size, const std::string& text, const char* what) {
    std::string symbol;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!blank)
            symbol += c;
        else if (!symbol.empty() && symbol.back() != ' ')
            symbol += ' ';
    }
    while (!symbol.empty() && symbol.back() == ' ') symbol.pop_back();
    if (size == 0) return false;
    field[0] = '\0';
    if (symbol.size() >= size) {
        message_box("The " + std::string(what) + " '" + symbol + "' in " + import_file_name() + " is longer than " +
                std::to_string(size - 1) + " characters and cannot be read - it is ignored");
        return false;
    }
    std::memcpy(field, symbol.c_str(), symbol.size() + 1);
    return true;
}

void symxyz_text(const double m[3][4], char* out, int size) {
    static constexpr struct {
        double value;
        const char* text;
    } fractions[] = {{1.0 / 2, "1/2"}, {1.0 / 3, "1/3"}, {2.0 / 3, "2/3"}, {1.0 / 4, "1/4"},
                     {3.0 / 4, "3/4"}, {1.0 / 6, "1/6"}, {5.0 / 6, "5/6"}};
    static constexpr const char* plus[3] = {"+X", "+Y", "+Z"};
    static constexpr const char* minus[3] = {"-X", "-Y", "-Z"};
    std::string text;
    for (int r = 0; r < 3; ++r) {
        for (const auto& f : fractions) {
            // The listed fractions lie at least 1/12 apart, so with a tolerance of 0.01 at most
            // one can match. A row {-1, 0, 0, 0.5} gives "1/2-X"; a translation of 0 matches none
            // and adds no text.
            if (fpcmp(m[r][3], f.value, 0.01)) {
                text += f.text;
                break;
            }
        }
        for (int c = 0; c < 3; ++c) {
            if (m[r][c] == 1.0) text += plus[c];
            if (m[r][c] == -1.0) text += minus[c];
        }
        text += r < 2 ? "," : "; ";
    }
    std::snprintf(out, static_cast<std::size_t>(size), "%s", text.c_str());
}

void symxyz(const double m[3][4]) {
    // Wider than an operator slot, so that the length check below still sees an over-long text; a
    // buffer of slot size would have it cut by snprintf and accepted.
    char text[64];
    symxyz_text(m, text, sizeof text);
    // The longest text of one-entry rows ("1/2-X-Y-Z," three times) fits a slot; a longer one is
    // refused like any other over-long operator.
    if (std::strlen(text) >= static_cast<std::size_t>(symop_text_len)) {
        refuse_long_operator();
        return;
    }
    add_operator_text(text);
}

void completecell(_lsymm& record) {
    double* c = record.cell;
    switch (record.system) {
        case 2:
            record.unique_axis = 0;
            // Elements 3, 4 and 5 are alpha, beta and gamma. An angle other than exactly 90 moves
            // to beta: alpha 100 becomes beta 100 with alpha 90 and unique_axis 1. The codes 0, 1
            // and 2 stand for b, a and c, the same numbering setisyst uses for monoclinic_setting.
            if (c[3] != 90.0) {
                c[4] = c[3];
                c[3] = 90.0;
                record.unique_axis = 1;
            } else if (c[5] != 90.0) {
                c[4] = c[5];
                c[5] = 90.0;
                record.unique_axis = 2;
            }
            break;
        case 4:
            // Rhombohedral axes need one length and one angle. This branch must leave before the
            // hexagonal completion below, which would overwrite gamma with 120.
            if (record.rhombohedral != 0) {
                c[1] = c[2] = c[0];
                c[4] = c[5] = c[3];
                break;
            }
            c[1] = c[0];
            c[5] = 120.0;
            break;
        case 6:
            c[1] = c[0];
            c[5] = 120.0;
            break;
        // Systems 5 and 7 have only their lengths completed; the angles go to the crystal as the
        // reader left them.
        case 5: c[1] = c[0]; break;
        case 7: c[1] = c[2] = c[0]; break;
        default: break;
    }
    const int k = std::clamp(bc.cur_crystal, 1, cap_crystals);
    bc.cell_a[k] = c[0];
    bc.cell_b[k] = c[1];
    bc.cell_c[k] = c[2];
    bc.cell_alpha[k] = c[3];
    bc.cell_beta[k] = c[4];
    bc.cell_gamma[k] = c[5];
}

void setisyst() {
    const int k = std::clamp(bc.cur_crystal, 1, cap_crystals);
    constexpr double angle_tol = 0.01;
    constexpr double length_tol = 0.0001;
    const double a = bc.cell_a[k], b = bc.cell_b[k], c = bc.cell_c[k];
    const double alpha = bc.cell_alpha[k], beta = bc.cell_beta[k], gamma = bc.cell_gamma[k];
    const bool alpha90 = fpcmp(alpha, 90.0, angle_tol);
    const bool beta90 = fpcmp(beta, 90.0, angle_tol);
    const bool gamma90 = fpcmp(gamma, 90.0, angle_tol);
    // Triclinic is the fallback that stands when no test below matches.
    bc.xtl_system[k] = system_triclinic;
    bc.xtl_rhombo[k] = 0;
    if (fpcmp(alpha, beta, angle_tol) && fpcmp(beta, gamma, angle_tol)) {
        if (alpha90) {
            // With three right angles the lengths decide in turn: 5, 6, 7 is orthorhombic, 5, 5, 7
            // tetragonal, 5, 5, 5 cubic and 1, 1, 1 cartesian. Each test relies on the equalities
            // established by those before it.
            if (!fpcmp(a, b, length_tol))
                bc.xtl_system[k] = system_orthorhombic;
            else if (!fpcmp(b, c, length_tol))
                bc.xtl_system[k] = system_tetragonal;
            else if (!fpcmp(a, 1.0, length_tol))
                bc.xtl_system[k] = system_cubic;
            else
                bc.xtl_system[k] = system_cartesian;
        } else {
            bc.xtl_system[k] = system_trigonal;
            bc.xtl_rhombo[k] = 1;
        }
        return;
    }
    // Must come before the monoclinic tests, since a cell with alpha and beta 90 and gamma 120
    // would also pass as monoclinic setting 2. That is still the result when a and b differ.
    if (alpha90 && beta90 && fpcmp(gamma, 120.0, angle_tol) && fpcmp(a, b, length_tol)) {
        bc.xtl_system[k] = system_hexagonal;
    } else if (alpha90 && gamma90) {
        bc.xtl_system[k] = system_monoclinic;
        bc.monoclinic_setting = 0;
    } else if (alpha90 && beta90) {
        bc.xtl_system[k] = system_monoclinic;
        bc.monoclinic_setting = 2;
    } else if (beta90 && gamma90) {
        bc.xtl_system[k] = system_monoclinic;
        bc.monoclinic_setting = 1;
    }
}

void imptform(double h, double k, double l, double d) {
    // Indices that round beyond the model's range (or are no numbers) are refused before rounding.
    for (double x : {h, k, l}) {
        // The limit is half a unit above the largest index because anything below it still rounds
        // to a permitted value. Testing first also keeps NaN, infinity and huge numbers away from
        // the integer cast.
        if (!std::isfinite(x) || std::fabs(x) >= max_miller_index + 0.5) {
            message_box(miller_range_message());
            return;
        }
    }
    const int capacity = form_limit();
    // Forms are stored from index 1, so the new count is also the new slot; a negative count is
    // treated as an empty list.
    const int n = std::max(bc.nform, 0) + 1;
    if (n > capacity) {
        toomany(capacity, "input forms");
        return;
    }
    bc.form_hkl[n][1] = round_half_away(h);
    bc.form_hkl[n][2] = round_half_away(k);
    bc.form_hkl[n][3] = round_half_away(l);
    bc.form_dist[n] = d;
    bc.nform = n;
    // The form goes to the end of the common list, so the range end that moves is that of crystal
    // ncrystal, not cur_crystal as elsewhere here.
    const int last = std::clamp(bc.ncrystal, 1, cap_crystals);
    ++bc.xtl_form_last[last];
}

bool invertmx(double m[3][3]) {
    // minv works in place on a matrix stored column by column, hence the j * 3 + i index both
    // ways. Using a copy is what leaves m untouched when the determinant d comes back as 0.
    double a[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[j * 3 + i] = m[i][j];
    double d = 0.0;
    int l[3], mw[3];
    minv(a, 3, d, l, mw);
    if (d == 0.0) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = a[j * 3 + i];
    return true;
}

void setPDB() {
    message_box(
        "This is apparently a PDB/mmCIF file, giving data for a molecule.  Imported data will probably be "
        "invalid.  You may be able to get the datafrom the CRYST1 line");
}

bool fpcmp(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// Nothing is allocated; 1 is the success answer, as qiza closes its file and gives up on 0.
int allocatom(int) { return 1; }
int allocconn(int) { return 1; }
namespace {
AtomWatcher atom_watcher = nullptr;
}

void set_atom_watcher(AtomWatcher watcher) { atom_watcher = watcher; }

int addat(const _impat& atom, const char*, const char*) {
    if (atoms_taken >= import_atom_capacity) {
        // Once, and the rest of the file is not read.
        if (!import_reading_stopped()) toomany(import_atom_capacity, "atoms of an imported structure");
        stop_import_reading();
        return 0;
    }
    ++atoms_taken;
    if (atom_watcher != nullptr) atom_watcher(atom);
    return 1;
}
// status is left as the caller set it, so it must hold a value before the call.
void addtfac(const _aniso&, int, int, int&) {}
void addpdb(const _pdbat&) {}
int getimolec() { return 0; }
