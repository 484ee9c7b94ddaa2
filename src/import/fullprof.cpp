/*
 * Reads a multi-phase refinement control file in two passes. Lines are found by counting: flags on
 * earlier lines decide how many lines follow, so one line too many or too few shifts everything
 * after it. The first pass walks all phases, listing their names and keeping cells; the user then
 * picks a phase if there are several, and the second pass reads up to that phase and takes its
 * operators and atoms. Two passes are needed because a phase's atoms stand before its cell, while
 * moments given as angles need the cell. A missing line is thrown as an exception and ends the
 * import with a message.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "blocks.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "record_line.h"
#include "readers.h"
#include "structure_text.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

// Phases are numbered from 1, so arrays indexed by phase have one row more than this.
constexpr int fullprof_max_phases = 8;
// Turns degrees into radians; it equals 3.1415927 / 180, so the cosine of 90 degrees comes out
// close to 0 but not exactly 0.
constexpr double fullprof_degree = 0.01745329277777778;

// Carries the number of the record that could not be read to the message in qfullp. Numbers such
// as 11.43 are labels and do not steer the reading.
struct Missing {
    double record;
};

// The one line buffer of both passes. Every fullprof_next overwrites it, so a line must be parsed
// before the next one is fetched.
char fullprof_line[128];

// The next line that is neither blank nor a comment; a missing one ends the import.
void fullprof_next(double record) {
    if (!getline(fullprof_line)) throw Missing{record};
}
void fullprof_skip(double record, int count) {
    // A count of zero or less reads nothing, so callers may pass counts straight from the file.
    for (int i = 0; i < count; ++i) fullprof_next(record);
}

struct FullprofPhase {
    // Indexed by position on the phase's item line, from 1. Positions 4, 5, 6 and 12 are reals and
    // go to real, so these entries of item stay 0. item[1] is the atom count, item[7] the atom
    // layout, item[9] the operator form.
    int item[16] = {};
    double real[16] = {};
};

// One pass over the file: the head records, then phases 1..last; take is the phase whose
// operators and atoms are taken (0: none).
struct Pass {
    _lsymm& record;
    // Row k is the cell of phase k and row 0 is unused. The first pass fills the rows that
    // add_atom reads in the second.
    double (&cells)[fullprof_max_phases + 1][6];
    bool second;
    int count = 0;  // phase count of record 2 after its adjustments
    int chosen = 0;  // the phase the second pass reads
    int last_layout = 0;
};

// The values of one atom's lines.
struct AtomValues {
    // As large as the line buffer, so any word of a line fits.
    char label[128] = {}, type[128] = {};
    // Decides how many extra lines follow the atom; it stays 0 for layouts whose line holds
    // moments in its place.
    int flag = 0;
    double x = 0, y = 0, z = 0, b = 0, occ = 1.0;
    double m[3] = {};
    double aniso[6] = {};
    bool has_aniso = false;
    bool moment_given = false;
};

void parse_atom_line(int layout, AtomValues& a) {
    // These two only take up their places on the line, so that the values behind them land in the
    // right variables.
    int i1 = 0, i2 = 0;
    if (layout == 0 || layout == 4 || layout == -4) {
        // With layout 0, "Fe FE 0 0 0 0.5 1 0 0 2" gives b 0.5, occupancy 1 and flag 2, and the
        // flag then makes read_atom_extra expect an anisotropic line.
        mysscanf(fullprof_line, " %s %s %f %f %f %f %f %d %d %d", a.label, a.type, &a.x, &a.y, &a.z, &a.b, &a.occ, &i1, &i2,
                 &a.flag);
    } else if (layout == 10 || layout == -10) {
        mysscanf(fullprof_line, " %s %s %d %d %f %f %f %f %f %d", a.label, a.type, &i1, &i2, &a.x, &a.y, &a.z, &a.b, &a.occ,
                 &a.flag);
    } else {
        mysscanf(fullprof_line, " %s %s %d %d %f %f %f %f %f %f %f %f", a.label, a.type, &i1, &i2, &a.x, &a.y, &a.z, &a.b,
                 &a.occ, &a.m[0], &a.m[1], &a.m[2]);
        a.moment_given = true;
    }
}

void aniso_line(AtomValues& a, double rec) {
    fullprof_next(rec);
    // One number is enough to count as given; values missing from the line stay 0.
    a.has_aniso = mysscanf(fullprof_line, " %f %f %f %f %f %f", &a.aniso[0], &a.aniso[1], &a.aniso[2], &a.aniso[3],
                           &a.aniso[4], &a.aniso[5]) > 0;
}

void moment_line(AtomValues& a, double rec) {
    fullprof_next(rec);
    if (mysscanf(fullprof_line, " %f %f %f ", &a.m[0], &a.m[1], &a.m[2]) > 0) a.moment_given = true;
}

// Four separate calls, so that a missing line is reported under its own number.
void skip_four() { fullprof_skip(11.43, 1), fullprof_skip(11.44, 1), fullprof_skip(11.45, 1), fullprof_skip(11.46, 1); }

// The lines after an atom's first two, by the layout and the atom's flag.
void read_atom_extra(int layout, AtomValues& a) {
    const int f = a.flag;
    if (layout == 0) {
        // Layout 0 has two extra lines for flag 2 or -2, four for 4 or -4, and none otherwise.
        if (std::abs(f) == 2) {
            aniso_line(a, 11.43);
            fullprof_next(11.44);
        } else if (std::abs(f) == 4) {
            skip_four();
        }
    } else if (layout == 10 || layout == -10) {
        // Flags 1 and 2 bring two lines each, and flag 3 brings both pairs, moment first. Flag 4
        // brings four lines that are passed over.
        if (f == 1 || f == 3) {
            moment_line(a, 11.43);
            fullprof_next(11.44);
        }
        if (f == 2 || f == 3) {
            aniso_line(a, 11.45);
            fullprof_next(11.46);
        }
        if (f == 4) skip_four();
    } else {
        // The remaining layouts have two more lines for every atom, whatever the flag.
        fullprof_skip(11.43, 1), fullprof_skip(11.44, 1);
    }
}

// A moment given by its angles phi and theta, as a unit vector in the cell's axes.
void moment_from_angles(const double* cell, const double (&m)[3], double (&moment)[3]) {
    // Only the direction is used: m[1] and m[2] are the angles, and m[0] plays no part.
    const double phi = m[1] * fullprof_degree, theta = m[2] * fullprof_degree;
    const double g = cell[5] * fullprof_degree;
    const double sg = std::sin(g), cg = std::cos(g);
    double v[3] = {0, 0, 0};
    // A cell that was not filled has zero lengths and a zero angle; the test avoids dividing by
    // them, and the moment becomes 0, 0, 0.
    if (sg != 0.0 && cell[0] != 0.0 && cell[1] != 0.0 && cell[2] != 0.0) {
        // Divides by the cell lengths to express the direction along the axes. With gamma 90, phi
        // 0 and theta 90, the vector is about (1/a, 0, 0), which is scaled to (1, 0, 0) below.
        v[0] = (std::sin(theta) * std::cos(phi) - cg * std::sin(phi) * std::sin(theta) / sg) / cell[0];
        v[1] = std::sin(phi) * std::sin(theta) / (sg * cell[1]);
        v[2] = std::cos(theta) / cell[2];
    }
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int i = 0; i < 3; ++i) moment[i] = len > 0.0 ? v[i] / len : 0.0;
}

void add_atom(const AtomValues& a, int layout, int c, const double (&cells)[fullprof_max_phases + 1][6]) {
    _impat atom{};
    atom.multiplicity = 1;
    // The starting case is one isotropic value, taken from the atom line.
    atom.displacement_kind = 6;
    atom.displacement_given = true;
    atom.moment_given = a.moment_given;
    copy_cut(atom.label, sizeof atom.label, a.label);
    copy_cut(atom.name, sizeof atom.name, a.label);
    copy_cut(atom.type_symbol, sizeof atom.type_symbol, a.type);
    atom.x = a.x, atom.y = a.y, atom.z = a.z;
    atom.occupancy = a.occ;
    atom.displacement[0] = a.b;
    if (a.has_aniso) {
        for (int i = 0; i < 6; ++i) atom.displacement[i] = a.aniso[i];
        // A non-zero second value marks a real anisotropic set; otherwise kind 6 stays, with the
        // first value of the extra line in use.
        if (a.aniso[1] != 0.0) atom.displacement_kind = 0;
    }
    // Only layout -1 holds angles. The cell comes from the first pass, because in this pass the
    // phase's cell line has not been reached yet.
    if (layout == -1 && c >= 1 && c <= fullprof_max_phases) moment_from_angles(cells[c], a.m, atom.moment);
    else
        for (int i = 0; i < 3; ++i) atom.moment[i] = a.m[i];
    addat(atom, atom.label, atom.name);
}

// The atoms of a phase. The lone phase of a file is taken in the second pass, where the reading
// stops at the atom capacity; the first pass stops there too.
void fullprof_read_atoms(const FullprofPhase& ph, bool taken, bool lone, int c, const double (&cells)[fullprof_max_phases + 1][6]) {
    const int layout = ph.item[7];
    // These layouts have no atom lines to read here.
    if (std::abs(layout) == 2 || std::abs(layout) == 3) return;
    if (taken) allocatom(ph.item[1] + 10);
    // For these layouts the flag on the atom line decides how many lines follow, so it must be
    // parsed even when the atom is not taken. The others have a fixed number of lines.
    const bool parse_always = layout == 0 || layout == 10 || layout == -10;
    for (int n = 0; n < ph.item[1]; ++n) {
        // n counts from 0, so this fires when the full capacity has been passed and one more atom
        // is declared.
        if (!taken && lone && n == import_atom_capacity) {
            toomany(import_atom_capacity, "atoms of an imported structure");
            stop_import_reading();
        }
        fullprof_next(11.41);
        // A fresh set for each atom, so that no flag or moment is carried over from the one
        // before.
        AtomValues a;
        if (taken || parse_always) parse_atom_line(layout, a);
        // Each atom has a second line that is read over. It replaces the first one in the buffer,
        // so the parsing has to come before it.
        fullprof_next(11.42);
        read_atom_extra(layout, a);
        if (taken) add_atom(a, layout, c, cells);
    }
}

// The phase's name line (added to the choice list), its item line and the optional line after it;
// the result is the fourth number of that optional line.
int read_phase_head(int k, FullprofPhase& ph) {
    fullprof_next(11.1);
    char name[32];
    std::snprintf(name, sizeof name, "%.31s", fullprof_line);
    name[std::strcspn(name, "\r\n")] = '\0';
    add2list(name, k);

    fullprof_next(11.2);
    int* it = ph.item;
    double* r = ph.real;
    mysscanf(fullprof_line, " %d %d %d %f %f %f %d %d %d %d %d %f %d %d %d", &it[1], &it[2], &it[3], &r[4], &r[5], &r[6],
             &it[7], &it[8], &it[9], &it[10], &it[11], &r[12], &it[13], &it[14], &it[15]);
    // The optional line exists only when item 15 is not 0. Without it the result is 0, and
    // read_phase_tail expects no lines that depend on it.
    if (it[15] == 0) return 0;
    fullprof_next(11.21);
    int d[4] = {};
    mysscanf(fullprof_line, " %d %d %d %d ", &d[0], &d[1], &d[2], &d[3]);
    return d[3];
}

// The space-group symbol line, and a magnetic symmetry line after it.
void fullprof_read_symbol(const FullprofPhase& ph, _lsymm& rec) {
    fullprof_next(11.3);
    std::memset(rec.spgp_symbol, 0, sizeof rec.spgp_symbol);
    std::snprintf(rec.spgp_symbol, 20, "%.19s", fullprof_line);
    rec.spgp_symbol[std::strcspn(rec.spgp_symbol, "\r\n")] = '\0';
    trim(rec.spgp_symbol, 1, 1, 0, 20);
    // Only layouts 10 and -10 can have the extra magnetic line.
    if (std::abs(ph.item[7]) != 10) return;
    const int len = static_cast<int>(std::strlen(fullprof_line));
    // Looks for "Mag" in any case, starting at columns 20 to 59. The test against len keeps the
    // three compared characters inside the text. A hit means that one more line belongs to the
    // symbol and must be consumed.
    for (int col = 19; col < 59 && col + 3 <= len; ++col) {
        if (strnicmp(fullprof_line + col, "Mag", 3) == 0) {
            fullprof_next(11.3);
            return;
        }
    }
}

// One operator line: twelve numbers (layout 1) or an x,y,z text from column 6.
void take_operator_line(int layout) {
    if (layout == 1) {
        double v[12] = {};
        mysscanf(fullprof_line, " %f %f %f %f %f %f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                 &v[8], &v[9], &v[10], &v[11]);
        double mx[3][4];
        // The twelve numbers fill the matrix row by row: the eighth, v[7], lands in mx[1][3].
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) mx[row][col] = v[row * 4 + col];
        symxyz(mx);
        return;
    }
    char text[128] = {};
    int t = 0;
    // Blanks and tabs are dropped on the way, and at most 75 characters are copied, which fits in
    // text.
    for (int col = 5; col < 80 && fullprof_line[col] != '\0' && fullprof_line[col] != '\n' && fullprof_line[col] != '\r'; ++col)
        if (fullprof_line[col] != ' ' && fullprof_line[col] != '\t') text[t++] = fullprof_line[col];
    text[t] = '\0';
    import_operator(text);
}

void fullprof_read_operators(const FullprofPhase& ph, bool taken, _lsymm& rec) {
    // Without an operator form the phase has no operator lines at all, not even the count line.
    if (ph.item[9] == 0) return;
    fullprof_next(11.31);
    int d[4] = {};
    mysscanf(fullprof_line, " %d %d %d %d", &d[0], &d[1], &d[2], &d[3]);
    rec.sign_mode = d[1] == 1 ? 1 : 0;
    const int extra = d[3];
    // The sign of the count is ignored, and each operator is followed by its extra lines. "2 0 0
    // 1" means two operators with one extra line each, four lines in all. Untaken phases read the
    // same lines to stay in step.
    for (int n = 0; n < std::abs(d[0]); ++n) {
        fullprof_next(11.32);
        if (taken) {
            take_operator_line(ph.item[9]);
            rec.has_operators = true;
        }
        fullprof_skip(11.32, extra);
    }
}

void fullprof_read_cell_line(Pass& pass, int k, bool store) {
    _lsymm& rec = pass.record;
    fullprof_next(11.71);
    double cell[6] = {};
    // The chosen phase's cell takes only numbers, and no number after its six; the other phases'
    // cells are only listed. A short line reads the values it holds.
    const reader::CellRecord read =
        pass.second && k == pass.chosen
            ? reader::read_cell_record(fullprof_line, 6, cell, kdx::RecordTail::numbers_end, limpfile, std::ftell(limpfile))
            : reader::CellRecord::incomplete;
    // A refused line leaves the cell in the record and the stored cells as they were.
    if (read == reader::CellRecord::refused) return;
    if (read == reader::CellRecord::incomplete)
        mysscanf(fullprof_line, " %f %f %f %f %f %f", &cell[0], &cell[1], &cell[2], &cell[3], &cell[4], &cell[5]);
    for (int i = 0; i < 6; ++i) rec.cell[i] = cell[i];
    rec.has_cell = true;
    // Row 0 and rows beyond the array are never written.
    if (store && k >= 1 && k <= fullprof_max_phases)
        for (int i = 0; i < 6; ++i) pass.cells[k][i] = cell[i];
}

// The profile and cell lines of a refinement job; p and q are the counts that decide later lines.
void read_refined_cell(Pass& pass, int k, const FullprofPhase& ph, double rec4, int& p, int& q) {
    const int* it = ph.item;
    fullprof_next(11.51);
    // When item 8 is 4 or -4 this line is not parsed, so p stays 0 and the lines that depend on it
    // are not expected.
    if (std::abs(it[8]) != 4) {
        double f[6];
        mysscanf(fullprof_line, " %f %f %f %f %f %f %d", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &p);
    }
    fullprof_next(11.52);
    fullprof_next(11.61);
    double f[7];
    mysscanf(fullprof_line, " %f %f %f %f %f %f %f %d", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &q);
    fullprof_next(11.62);
    // A plain phase has eight lines in this function, cell line included. Item 14 equal to 11 adds
    // two here and one further down, and a negative rec4 adds two more, which makes thirteen.
    if (it[14] == 11) fullprof_skip(11.63, 1), fullprof_skip(11.64, 1);
    fullprof_read_cell_line(pass, k, true);
    fullprof_skip(11.72, 1), fullprof_skip(11.81, 1), fullprof_skip(11.82, 1);
    if (it[14] == 4 || it[14] == 8 || it[14] == 11 || it[14] == 12) fullprof_next(11.83);
    if (rec4 < 0) fullprof_skip(11.84, 1), fullprof_skip(11.85, 1);
}

// The phase's lines after its atoms.
void read_phase_tail(Pass& pass, int k, const FullprofPhase& ph, int fourth, int job, double rec4) {
    const int* it = ph.item;
    // They stay 0 for a negative job, so the tests on p and q below then expect no lines.
    int p = 0, q = 0;
    if (job >= 0) {
        read_refined_cell(pass, k, ph, rec4, p, q);
    } else {
        fullprof_skip(11.51, 1), fullprof_skip(11.52, 1), fullprof_skip(11.61, 1), fullprof_skip(11.62, 1), fullprof_skip(11.63, 1), fullprof_skip(11.64, 1);
        // This form has eleven fixed lines: six before the cell, the cell, and four after it. Its
        // cell goes to the record but not to the stored cells.
        fullprof_read_cell_line(pass, k, false);
        fullprof_skip(11.72, 1), fullprof_skip(11.81, 1), fullprof_skip(11.82, 1), fullprof_skip(11.83, 1);
    }
    if (fourth == 1) {
        fullprof_next(11.86);
        double f[3];
        int r1 = 0, r2 = 0;
        mysscanf(fullprof_line, " %f %f %f %d %d", &f[0], &f[1], &f[2], &r1, &r2);
        fullprof_next(11.87);
        // r2 has to be read from record 11.86 before 11.87 replaces it in the buffer.
        if (std::abs(r2) == 1) fullprof_next(11.88);
    }
    if (std::abs(q) == 1) fullprof_next(11.9);
    // A p of 7 brings one line and a p above 8 brings two; 8 itself brings none.
    if (p == 7) fullprof_next(11.101);
    if (p > 8) fullprof_skip(11.102, 2);
    if (it[13] > 0) fullprof_skip(11.11, it[13]), fullprof_skip(11.11, it[13]);  // two lines each, counted without overflow
    if (it[11] > 0) fullprof_skip(11.12, it[11]);
    // Item 10 selects the lines: 1 the first, 2 the second, 3 both.
    if (it[10] == 1 || it[10] == 3) fullprof_next(11.13);
    if (it[10] == 2 || it[10] == 3) fullprof_next(11.14);
    if (it[2] > 0) fullprof_skip(11.15, it[2]);
    // The name line of the next phase follows directly, so by here every line of this phase must
    // have been consumed.
    if (it[3] > 0) fullprof_skip(11.16, it[3]);
}

// Phase k of a pass; taken when its operators and atoms go to the crystal.
void read_phase(Pass& pass, int k, bool taken, int c, int job, double rec4) {
    FullprofPhase ph;
    // Comes from the head of the phase but is needed only after its atoms, so it is kept until the
    // tail is read.
    const int fourth = read_phase_head(k, ph);
    fullprof_read_symbol(ph, pass.record);
    fullprof_read_operators(ph, taken, pass.record);
    fullprof_read_atoms(ph, taken, pass.count == 1, c, pass.cells);
    const int layout = ph.item[7];
    if (std::abs(layout) != 2 && std::abs(layout) != 3) {
        if (layout == 4) warning_box("User supplied non-magnetic format used - atom parameters may be incorrect");
        if (layout == 5) warning_box("User supplied magnetic format used - atom parameters may be incorrect");
    }
    pass.last_layout = layout;
    read_phase_tail(pass, k, ph, fourth, job, rec4);
}

// The head records and the phases 1..last of one pass.
void read_pass(Pass& pass, int c) {
    _lsymm& rec = pass.record;
    // Read directly and not with fullprof_next, which passes over blank lines: a blank title would
    // otherwise make record 2 the title.
    if (read_import_line(fullprof_line, sizeof fullprof_line, limpfile) == nullptr) throw Missing{1};
    int start = 0;
    if (strnicmp(fullprof_line, "COMM", 4) == 0 || strnicmp(fullprof_line, "FREE", 4) == 0) {
        const int len = static_cast<int>(std::strlen(fullprof_line));
        // Drops the keyword and the blank behind it: "COMM Iron" starts at 5 and gives "Iron". A
        // blank at position 5 moves the start to 6, and with no blank the text starts right after
        // the four letters.
        if (len > 5 && fullprof_line[5] == ' ') start = 6;
        else if (len > 4 && fullprof_line[4] == ' ') start = 5;
        else start = 4;
        if (start > len) start = len;
    }
    std::memset(rec.title, 0, sizeof rec.title);
    std::snprintf(rec.title, 70, "%.69s", fullprof_line + start);
    rec.title[std::strcspn(rec.title, "\r\n")] = '\0';

    fullprof_next(2);
    int n[18] = {};
    mysscanf(fullprof_line, " %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d ", &n[1], &n[2], &n[3], &n[4], &n[5], &n[6],
             &n[7], &n[8], &n[9], &n[10], &n[11], &n[12], &n[13], &n[14], &n[15], &n[16], &n[17]);
    const int job = n[1];
    // Keeps the sign, which decides between several line groups below after n[4] itself has been
    // made positive.
    const int original4 = n[4];
    n[6] = std::abs(n[6]);
    const bool negative4 = n[4] < 0;
    n[4] = std::abs(n[4]);
    // A phase count of 0 is read as one phase.
    if (n[3] == 0) n[3] = 1;
    if (n[3] > fullprof_max_phases) {
        char text[80];
        std::snprintf(text, sizeof text, " Number of phases larger than %d - excess ignored", fullprof_max_phases);
        kaldex::ask(text, "Error", wxOK | wxCENTRE);
        // Keeps the phase number within the rows of the cells array.
        n[3] = fullprof_max_phases;
    }
    pass.count = n[3];

    fullprof_next(3);
    double rec4 = 0.0;
    if (n[15] == 0) {
        fullprof_next(4);
        if (job >= 0) {
            double f[3] = {};
            mysscanf(fullprof_line, " %f %f %f", &f[0], &f[1], &f[2]);
            // The sign of this third number decides whether two more lines follow in each phase's
            // cell part; it stays 0 when the record is absent or the job is negative.
            rec4 = f[2];
        }
    }
    fullprof_next(5);
    // A fourth number of 5 or -5 brings five lines here. -2 and -3 are left out, as their lines
    // come after record 10.1.
    if (n[15] == 0 && n[4] > 1 && original4 != -2 && original4 != -3) fullprof_skip(6, n[4]);
    if (n[15] == 0 && n[5] > 0) fullprof_skip(7, n[5]);
    for (int s = 0; s < n[6]; ++s) {
        fullprof_next(8.1);
        for (;;) {
            fullprof_next(8.2);
            double f = 0.0;
            // Each block runs up to a line whose first number is -100. If that line is absent, the
            // reading goes on to the end of the file and reports record 8.2.
            if (mysscanf(fullprof_line, " %f", &f) == 1 && f == -100.0) break;
        }
    }
    fullprof_next(9);
    if (n[15] == 0) {
        fullprof_next(10.1);
        if (job >= 0) {
            double f[8];
            int more = 0;
            mysscanf(fullprof_line, " %f %f %f %f %f %f %f %f %d ", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7],
                     &more);
            // The ninth number announces one more line.
            if (more != 0) fullprof_next(10.11);
        }
        if (negative4 && n[4] == 2) fullprof_next(10.4);
        // Counting this test and its neighbours, the signed fourth number brings these lines: 0
        // two, -1 six, -2 one, -3 four, and a positive number none.
        if (n[4] == 0 || ((n[4] == 1 || n[4] == 3) && negative4)) fullprof_skip(10.2, 2);
        if (original4 == -3) fullprof_skip(10.1, 2);
        if (original4 == -1) fullprof_skip(10.3, 4);
    }

    // Each phase writes its symbol and cell to the same record, so the second pass must end at the
    // chosen phase, or a later one would replace them.
    const int last = pass.second ? c : pass.count;
    for (int k = 1; k <= last; ++k) read_phase(pass, k, pass.second && k == c, c, job, rec4);
}

}  // namespace

int qfullp(int unattended) {
    _lsymm record{};
    record.sign_mode = 1;
    if (!begin_import(14, unattended, 1) || limpfile == nullptr) return 0;
    initimport(0);
    setwatch();
    double cells[fullprof_max_phases + 1][6] = {};
    Pass pass{record, cells, false};
    int c = 0;
    try {
        read_pass(pass, 0);
        // With several phases the user chooses from the names listed by the first pass; 0 means
        // cancelled, and the file is closed with nothing taken.
        if (pass.count > 1) {
            c = dociflst();
            if (c == 0) {
                close_import_file();
                setarrow();
                return 0;
            }
        } else {
            c = pass.count;
        }
        // The second pass counts lines from the top again, so the file must be back at its start
        // and the head records are read once more.
        rewind_import_file(limpfile);
        pass.second = true;
        pass.chosen = c;
        read_pass(pass, c);
    } catch (const Missing& missing) {
        setarrow();
        error_box(reader::line_error(missing.record));
        close_import_file();
        // Returns before endimport, so a file that ends too early does not complete as an import.
        return 0;
    }
    close_import_file();
    const bool imported = endimport(false, record);
    setarrow();
    return imported ? 1 : 0;
}
