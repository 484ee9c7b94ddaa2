#include <cmath>
#include <cstdio>
#include <cstring>

#include "blocks.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "record_line.h"
#include "structure_text.h"
#include "readers.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

constexpr double gsas_degree = 0.017453292;

// One record: 80 columns and the terminator.
char gsas_line[81];

// Columns first..last (1-based) of line equal word, ignoring case.
bool at(int first, const char* word) {
    const std::size_t n = std::strlen(word);
    if (std::strlen(gsas_line) < first - 1 + n) return false;
    return strnicmp(gsas_line + first - 1, word, n) == 0;
}

// The text of line from column first (1-based), or "" beyond its end.
const char* from(int first) {
    const std::size_t len = std::strlen(gsas_line);
    return static_cast<std::size_t>(first - 1) <= len ? gsas_line + first - 1 : "";
}

void copy_columns(char* dst, std::size_t size, int first, int count) {
    std::memset(dst, 0, size);
    const char* src = from(first);
    int n = 0;
    while (n < count && static_cast<std::size_t>(n) + 1 < size && src[n] != '\0' && src[n] != '\n' && src[n] != '\r') {
        dst[n] = src[n];
        ++n;
    }
}

// Lists the phases by their PNAM records and sets key to the chosen phase's "CRSn" prefix; key stays
// empty with one phase. False when the choice was cancelled.
bool choose_phase(char (&key)[5]) {
    char phase_of[101] = {};
    int sets = 0;
    while (read_import_line(gsas_line, sizeof gsas_line, limpfile) != nullptr) {
        if (!at(9, "PNAM")) continue;
        char name[33];
        copy_columns(name, sizeof name, 15, 31);
        trim(name, 1, 1, 0, 32);
        ++sets;
        if (add2list(name, sets)) phase_of[sets] = gsas_line[3];
    }
    if (sets <= 1) return true;
    const int chosen = dociflst();
    if (chosen < 1 || chosen > sets) return false;
    std::snprintf(key, sizeof key, "CRS%c", phase_of[chosen]);
    return true;
}

// What the reader carries from record to record of the chosen phase.
struct GsasPhase {
    _lsymm record{};
    double orth[3][3] = {};  // fractional to Cartesian, for magnetic moments
    _impat atom{};
    bool pending = false;    // atom read and not yet added
};

bool read_three(double (&v)[3]) { return mysscanf(from(13), " %f %f %f ", &v[0], &v[1], &v[2]) == 3; }

// Three cell values from column 13, then perhaps the refinement flag and its damping; false when
// the line has fewer, or is refused (told): a value that is no number, or a number right after the
// three.
bool read_cell_three(double (&v)[3]) {
    return reader::read_cell_record(from(13), 3, v, kdx::RecordTail::numbers_end, limpfile, std::ftell(limpfile)) ==
           reader::CellRecord::whole;
}

void read_angles(GsasPhase& ph) {
    double v[3];
    if (!read_cell_three(v)) return;
    _lsymm& record = ph.record;
    for (int i = 0; i < 3; ++i) record.cell[3 + i] = v[i];
    record.has_cell = true;
    const double ca = std::cos(v[0] * gsas_degree), cb = std::cos(v[1] * gsas_degree);
    const double cg = std::cos(v[2] * gsas_degree), sg = std::sin(v[2] * gsas_degree);
    const double volume = std::sqrt(std::fabs(1 + 2 * ca * cb * cg - ca * ca - cb * cb - cg * cg));
    const double a = record.cell[0], b = record.cell[1], c = record.cell[2];
    double m[3][3] = {{a, 0, 0}, {b * cg, b * sg, 0}, {c * cb, 0, 0}};
    if (sg != 0.0) {
        m[2][1] = c * (ca - cb * cg) / sg;
        m[2][2] = c * volume / sg;
    }
    invertmx(m);
    std::memcpy(ph.orth, m, sizeof ph.orth);
}

void start_atom(GsasPhase& ph) {
    if (ph.pending) addat(ph.atom, ph.atom.label, ph.atom.name);
    ph.pending = false;
    char type[80] = {}, label[80] = {};
    double x, y, z, occupancy;
    if (mysscanf(from(13), " %s %f %f %f %f %s", type, &x, &y, &z, &occupancy, label) != 6) return;
    _impat& atom = ph.atom;
    atom = _impat{};
    label[6] = '\0';
    trim(label, 0, 0, 1, 7);
    std::snprintf(atom.label, sizeof atom.label, "%s", label);
    std::snprintf(atom.name, sizeof atom.name, "%s", label);
    std::snprintf(atom.type_symbol, sizeof atom.type_symbol, "%s", type);
    atom.displacement_kind = -1;
    atom.multiplicity = 1;
    atom.occupancy = occupancy;
    atom.x = x, atom.y = y, atom.z = z;
    ph.pending = true;
}

void read_displacement(_impat& atom) {
    zeroscd();
    double v[6] = {};
    const int got = mysscanf(from(13), " %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    if (got >= 1) atom.displacement_given = true;
    const char type = std::strlen(gsas_line) >= 75 ? gsas_line[74] : ' ';
    if (type == 'I' && got >= 1) {
        atom.displacement[0] = v[0];
        atom.displacement_kind = 10;
    } else if (type == 'A' && got == 6) {
        for (int i = 0; i < 6; ++i) atom.displacement[i] = v[i];
        atom.displacement_kind = 8;
    }
}

void read_moment(GsasPhase& ph) {
    double m[3];
    if (!read_three(m)) return;
    ph.atom.moment_given = true;
    for (int j = 0; j < 3; ++j)
        ph.atom.moment[j] = m[0] * ph.orth[0][j] + m[1] * ph.orth[1][j] + m[2] * ph.orth[2][j];
}

// An "AT" record: A starts an atom, B and M add to the pending one.
void read_atom_record(GsasPhase& ph) {
    const char kind = std::strlen(gsas_line) >= 12 ? gsas_line[11] : ' ';
    if (kind == 'A') start_atom(ph);
    else if (kind == 'B' && ph.pending) read_displacement(ph.atom);
    else if (kind == 'M' && ph.pending) read_moment(ph);
}

void read_record(GsasPhase& ph) {
    _lsymm& record = ph.record;
    if (at(9, "PNAM")) {
        copy_columns(record.title, sizeof record.title, 13, 66);
    } else if (at(8, "NATOM")) {
        int n = 0;
        allocatom(mysscanf(from(13), " %d", &n) == 1 ? n + 10 : 110);
    } else if (at(7, "ABC   ")) {
        double v[3];
        if (read_cell_three(v)) {
            for (int i = 0; i < 3; ++i) record.cell[i] = v[i];
            record.has_cell = true;
        }
    } else if (at(7, "ANGLES")) {
        read_angles(ph);
    } else if (at(7, "AT")) {
        read_atom_record(ph);
    } else if (at(7, "SG")) {
        std::memset(record.spgp_symbol, 0, 20);
        copy_columns(record.spgp_symbol, 15, 13, 14);
        trim(record.spgp_symbol, 1, 1, 0, 14);
    }
}

}  // namespace

int qgsas(int unattended) {
    if (!begin_import(12, unattended, 1) || limpfile == nullptr) return 0;
    initimport(0);
    setwatch();
    const long start = std::ftell(limpfile);
    char key[5] = {};
    if (!choose_phase(key)) {
        close_import_file();
        setarrow();
        return 0;
    }
    std::fseek(limpfile, start, SEEK_SET);
    GsasPhase ph;
    ph.record.sign_mode = 1;
    while (read_import_line(gsas_line, sizeof gsas_line, limpfile) != nullptr)
        if (key[0] == '\0' || std::strncmp(gsas_line, key, 4) == 0) read_record(ph);
    if (ph.pending) addat(ph.atom, ph.atom.label, ph.atom.name);
    close_import_file();
    const bool imported = endimport(false, ph.record);
    setarrow();
    return imported ? 1 : 0;
}
