#include <algorithm>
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
#include "ui_utils.h"
#include "user_seam.h"

namespace {

constexpr int ortep_unit = 13;
constexpr int max_symmetry = 192;

// The end of the file inside the title, cell, symmetry or an atom pair: nothing is imported, and
// the operators read so far are dropped.
int read_failed(const char* part) {
    error_box(std::string("Error reading ORTEP file - its ") + part + " cannot be read");
    zclose_unit(ortep_unit, "");
    initimport(0);
    return 0;
}

bool ortep_failed() { return zuerr(ortep_unit) > 0; }

bool ortep_read_title(_lsymm& record) {
    char text[record_chars + 1] = {};
    zreadf(ortep_unit, "(A80)", "%S ", text);
    if (ortep_failed()) return false;
    text[std::strcspn(text, "\r\n")] = '\0';
    std::snprintf(record.title, sizeof record.title, "%s", text);
    return true;
}

// The cell with its angles as degrees or as cosines; cell gets the values as read.
bool ortep_read_cell(_lsymm& record, double (&cell)[6]) {
    zreadf(ortep_unit, "(6f9.6)", "");
    if (zuerr(ortep_unit) == 1) return false;
    FILE* const unit = zufp(ortep_unit);
    if (!reader::cell_fields_read(fline, 6, 9, unit, unit != nullptr ? std::ftell(unit) : 0)) return true;
    for (double& v : cell) zreadfmt(ortep_unit, "%f ", &v);
    const bool cosines = std::fabs(cell[3]) < 1.0;
    for (int i = 0; i < 3; ++i) {
        record.cell[i] = cell[i];
        record.cell[3 + i] = cosines ? std::acos(cell[3 + i]) / 0.01745329252 : cell[3 + i];
    }
    record.has_cell = true;
    record.sign_mode = 1;
    return true;
}

// Symmetry records up to the flagged last one.
bool ortep_read_symmetry(_lsymm& record) {
    int records = 0;
    bool flagged = false;
    while (records < max_symmetry && !flagged) {
        int flag = 0;
        zreadf(ortep_unit, "(i1,f14.9,3f3.0,2(f15.9,3f3.0))", "%ld ", &flag);
        if (zuerr(ortep_unit) == 1) return false;
        double v[12] = {};
        for (double& x : v) zreadfmt(ortep_unit, "%f ", &x);
        double m[3][4];
        for (int row = 0; row < 3; ++row) {
            m[row][3] = v[row * 4];
            for (int col = 0; col < 3; ++col) m[row][col] = v[row * 4 + 1 + col];
        }
        symxyz(m);
        record.has_operators = true;
        ++records;
        flagged = flag != 0;
    }
    if (!flagged) error_box("Too many symmetry lines");
    return true;
}

enum class PairRead { more, last, stop, failed };

// The next real of the current record, its text as written, and the place after its record.
struct RealField {
    double value = 0.0;
    std::string text;
    long end = 0;
};

RealField ortep_real_field() {
    RealField f;
    const int from = icloc;
    zreadfmt(ortep_unit, "%f ", &f.value);
    const int to = std::min(icloc, lfstring);
    f.text = reader::trimmed(std::string(fline + std::min(from, to), fline + to));
    FILE* const unit = zufp(ortep_unit);
    f.end = unit != nullptr ? std::ftell(unit) : 0;
    return f;
}

// The integer of a real field read as value; false (told with its line) when no int holds it.
bool ortep_integer(const RealField& f, double value, int& out) {
    return reader::record_int_read(value, f.text, "the atoms", "the atom", zufp(ortep_unit), f.end, out);
}

// One atom: a position line and a displacement line, the second flagged on the last atom. Positions
// with codes other than 1 and 5 are in angstrom.
PairRead read_atom_pair(const double (&cell)[6]) {
    char label[record_chars + 1] = {};
    double skip1 = 0, skip2 = 0;
    zreadf(ortep_unit, "(a6,3x,5f9.6,f9.0)", "%S %f %f ", label, &skip1, &skip2);
    if (ortep_failed()) {
        // The end reached at the atom capacity is no error: the capacity warning was given.
        if (!import_reading_stopped()) error_box("EOF or other error reading coordinates");
        return PairRead::stop;
    }
    double p[3] = {};
    for (double& x : p) zreadfmt(ortep_unit, "%f ", &x);
    const RealField code = ortep_real_field();

    int flag = 0;
    zreadf(ortep_unit, "(i1,f8.6,5f9.6,f9.0)", "%ld ", &flag);
    if (zuerr(ortep_unit) == 1) return PairRead::failed;
    double u[6] = {};
    for (double& x : u) zreadfmt(ortep_unit, "%f ", &x);
    const RealField kind = ortep_real_field();
    const PairRead next = flag != 0 ? PairRead::last : PairRead::more;
    // A code or kind that no int holds leaves the atom out; the pair is read whole, so the next
    // pair and the end flag stay in step.
    int position_code = 0, displacement_kind = 0;
    if (!ortep_integer(code, code.value + 1, position_code) || !ortep_integer(kind, kind.value, displacement_kind))
        return next;
    _impat atom{};
    label[std::strcspn(label, "\r\n")] = '\0';
    label[6] = '\0';
    trim(label, 0, 0, 1, 7);
    std::snprintf(atom.label, sizeof atom.label, "%s", label);
    std::snprintf(atom.name, sizeof atom.name, "%s", label);
    atom.multiplicity = 1;
    atom.occupancy = 1.0;
    for (int i = 0; i < 6; ++i) atom.displacement[i] = u[i];
    atom.displacement_kind = displacement_kind;
    atom.displacement_given = u[0] != 0.0;
    if (position_code == 1 || position_code == 5) {
        atom.x = p[0], atom.y = p[1], atom.z = p[2];
    } else {
        atom.x = cell[0] != 0.0 ? p[0] / cell[0] : 0.0;
        atom.y = cell[1] != 0.0 ? p[1] / cell[1] : 0.0;
        atom.z = cell[2] != 0.0 ? p[2] / cell[2] : 0.0;
    }
    addat(atom, atom.label, atom.name);
    return next;
}

}  // namespace

int qortep(int unattended) {
    _lsymm record{};
    record.sign_mode = 1;
    if (!begin_import(9, unattended, 0)) return 0;
    if (!zopenfunit(ortep_unit)) return 0;
    initimport(0);
    double cell[6] = {};
    if (!ortep_read_title(record)) return read_failed("title record");
    if (!ortep_read_cell(record, cell)) return read_failed("cell record");
    if (!ortep_read_symmetry(record)) return read_failed("symmetry records");
    allocatom(20);
    for (;;) {
        const PairRead got = read_atom_pair(cell);
        if (got == PairRead::failed) return read_failed("atom records");
        if (got != PairRead::more) break;
    }
    zclose_unit(ortep_unit, "");
    return endimport(true, record) ? 1 : 0;
}
