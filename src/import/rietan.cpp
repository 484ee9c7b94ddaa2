#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "blocks.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "record_line.h"
#include "structure_text.h"
#include "readers.h"
#include "sg_import.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

char rietan_line[255];

bool rietan_next() {
    std::memset(rietan_line, 0, sizeof rietan_line);
    return read_import_line(rietan_line, sizeof rietan_line, limpfile) != nullptr;
}

// A cosine as degrees, snapped to exactly 90 or 120 within a degree.
double angle_of(double cosine) {
    double degrees = std::acos(cosine) / 0.0174533;
    if (std::fabs(degrees - 90.0) < 1.0) degrees = 90.0;
    else if (std::fabs(degrees - 120.0) < 1.0) degrees = 120.0;
    return degrees;
}

bool is_cosine(double c) { return c >= -1.0 && c <= 1.0; }

// The number in columns first..last (1-based) of line; false when it holds none.
template <typename T>
bool column_value(int first, int last, const char* fmt, T& value) {
    char text[32] = {};
    const int len = static_cast<int>(std::strlen(rietan_line));
    int n = 0;
    for (int col = first - 1; col < last && col < len; ++col) text[n++] = rietan_line[col];
    text[n] = '\0';
    return mysscanf(text, fmt, &value) == 1;
}

// A file that ends early or an atom line without a number: said, and nothing is imported.
int rietan_fail() {
    kaldex::ask("The RIETAN file " + import_file_name() +
                    " ends before its ENDSYM line, or one of its atom lines holds no number - nothing imported",
                "Error", wxOK | wxCENTRE);
    close_import_file();
    setarrow();
    return 0;
}

bool rietan_read_title(_lsymm& record) {
    if (!rietan_next()) return false;
    std::snprintf(record.title, sizeof record.title, "%.80s", rietan_line);
    record.title[std::strcspn(record.title, "\r\n")] = '\0';
    trim(record.title, 1, 0, 0, 80);
    return true;
}

// One atom line: a label in columns 1-9, then occupancy, x, y, z and one or six displacements.
bool rietan_read_atom() {
    if (!rietan_next()) return false;
    char label[10] = {};
    std::memcpy(label, rietan_line, 9);
    label[std::strcspn(label, "\r\n")] = '\0';
    trim(label, 0, 0, 1, 9);
    label[6] = '\0';
    for (int col = 0; col < 9 && rietan_line[col] != '\0'; ++col) rietan_line[col] = ' ';
    double v[10] = {};
    const int got = mysscanf(rietan_line, " %f %f %f %f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                             &v[7], &v[8], &v[9]);
    if (got < 1) return false;
    _impat atom{};
    std::snprintf(atom.label, sizeof atom.label, "%s", label);
    std::snprintf(atom.name, sizeof atom.name, "%s", label);
    atom.multiplicity = 1;
    atom.occupancy = v[0];
    atom.x = v[1], atom.y = v[2], atom.z = v[3];
    atom.displacement_given = true;
    atom.displacement_kind = -1;
    if (got == 5) {
        atom.displacement_kind = 6;
        atom.displacement[0] = v[4];
    } else if (got == 10) {
        atom.displacement_kind = 8;
        for (int i = 0; i < 6; ++i) atom.displacement[i] = v[4 + i];
    }
    addat(atom, atom.label, atom.name);
    return true;
}

// The atom count line after ENDCON1 and its atoms.
bool rietan_read_atoms() {
    if (!rietan_next()) return false;
    int count = 0;
    mysscanf(rietan_line, " %d ", &count);
    const int atoms = count / 10;
    allocatom((atoms > 0 ? atoms : 0) + 10);
    for (int n = 1; n <= atoms; ++n)
        if (!rietan_read_atom()) return false;
    return true;
}

// The cell line: a, b, c and the cosines of the angles.
void rietan_read_cell(_lsymm& record) {
    double c[6] = {};
    const reader::CellRecord read =
        reader::read_cell_record(rietan_line, 6, c, kdx::RecordTail::numbers_end, limpfile, std::ftell(limpfile));
    if (read == reader::CellRecord::refused) return;
    // A cosine outside -1..1 is no angle: the line does not read as a cell.
    if (read == reader::CellRecord::whole && is_cosine(c[3]) && is_cosine(c[4]) && is_cosine(c[5])) {
        record.cell[0] = c[0], record.cell[1] = c[1], record.cell[2] = c[2];
        for (int i = 3; i < 6; ++i) record.cell[i] = angle_of(c[i]);
        record.has_cell = true;
    } else {
        kaldex::ask("Error reading cell line", "Error", wxOK | wxCENTRE);
    }
}

// An operator line: per row a translation in 11 columns and two signed axis numbers.
void read_operator() {
    double m[3][4] = {};
    for (int row = 0; row < 3; ++row) {
        double t = 0.0;
        column_value(1 + 15 * row, 11 + 15 * row, " %f", t);
        if (t < 0.0) t += 1.0;
        if (t > 1.0) t -= 1.0;
        m[row][3] = t;
        for (int k = 0; k < 2; ++k) {
            int axis = 0;
            const int first = 12 + 15 * row + 2 * k;
            if (!column_value(first, first + 1, " %d", axis)) continue;
            if (axis >= 1 && axis <= 3) m[row][axis - 1] = 1.0;
            else if (axis <= -1 && axis >= -3) m[row][-axis - 1] = -1.0;
        }
    }
    symxyz(m);
}

// Operators, each followed by one line, up to ENDSYM.
bool rietan_read_operators(_lsymm& record) {
    for (;;) {
        if (!rietan_next()) return false;
        if (strnicmp(rietan_line, "ENDSYM", 6) == 0) return true;
        read_operator();
        record.has_operators = true;
        if (!rietan_next()) return false;
    }
}

// The file from its title to ENDSYM; false on a short file or an unreadable atom.
bool rietan_read_file(_lsymm& record) {
    if (!rietan_read_title(record)) return false;
    do {
        if (!rietan_next()) return false;
    } while (strnicmp(rietan_line, "ENDCON1", 7) != 0);
    if (!rietan_read_atoms()) return false;
    if (!rietan_next() || !rietan_next()) return false;
    int further = 0;
    mysscanf(rietan_line, " %d ", &further);
    for (int i = 0; i < further; ++i)
        if (!rietan_next()) return false;
    if (!rietan_next()) return false;
    rietan_read_cell(record);
    if (!rietan_next() || !rietan_next()) return false;
    return rietan_read_operators(record);
}

}  // namespace

int qrietan(int unattended) {
    _lsymm record{};
    record.sign_mode = 1;
    if (!begin_import(11, unattended, 1) || limpfile == nullptr) return 0;
    initimport(import_identity_operator);
    setwatch();
    if (!rietan_read_file(record)) return rietan_fail();
    close_import_file();
    const bool imported = endimport(true, record);
    setarrow();
    return imported ? 1 : 0;
}
