#include "zmatrix.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "blocks.h"
#include "import_frame.h"
#include "number_text.h"
#include "output_file.h"
#include "record_line.h"
#include "structure_text.h"
#include "textio.h"
#include "vec3.h"
#include "ui_utils.h"
#include "user_seam.h"

std::vector<ZmatRow> zmatrow;
std::vector<ZmatPosition> zinat;
int nzmatat = 0;
int nzzmat = 0;
double posmatrix[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}};

namespace {

double equality_tolerance() { return wxgen.eq_tolerance > 0.0 ? wxgen.eq_tolerance : 5e-7; }

// v turned about the unit axis k by angle (radians), right-hand sense.
vec3::Vec3 rotate_about(vec3::Vec3 v, vec3::Vec3 k, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return c * v + s * vec3::cross(k, v) + (vec3::dot(k, v) * (1.0 - c)) * k;
}

vec3::Vec3 row_of(const double m[3]) { return {m[0], m[1], m[2]}; }
void store(double m[3], vec3::Vec3 v) { m[0] = v.x, m[1] = v.y, m[2] = v.z; }

vec3::Vec3 position(int n) {  // 1-based
    const ZmatPosition& p = zinat[static_cast<std::size_t>(n - 1)];
    return {p.x, p.y, p.z};
}
void set_position(int n, vec3::Vec3 v) {
    ZmatPosition& p = zinat[static_cast<std::size_t>(n - 1)];
    p.x = v.x, p.y = v.y, p.z = v.z;
}

// Place atoms 1 to 3 by posmatrix: the x axis turned onto the first-bond vector V, then about V
// until the plane normal, first (0, 0, -1), lies along N; then moved to the position P.
void place_first_atoms() {
    const vec3::Vec3 p = row_of(posmatrix[0]), v = row_of(posmatrix[1]), n = row_of(posmatrix[2]);
    vec3::Vec3 r = {0, 0, -1};
    if (std::fabs(1.0 - v.x) > equality_tolerance()) {
        vec3::Vec3 axis = {0, -v.z, v.y};
        // V along -x: any axis across x turns it half a turn.
        axis = vec3::length(axis) > equality_tolerance() ? (1.0 / vec3::length(axis)) * axis : vec3::Vec3{0, 0, 1};
        const double alpha = std::acos(std::fmax(-1.0, std::fmin(1.0, v.x)));
        for (int i = 2; i <= 3; ++i) set_position(i, rotate_about(position(i), axis, alpha));
        r = rotate_about(r, axis, alpha);
    }
    // The sense that turns r onto N.
    const double beta = std::atan2(vec3::dot(vec3::cross(r, n), v), vec3::dot(r, n));
    set_position(3, rotate_about(position(3), v, beta));
    for (int i = 1; i <= 3; ++i) set_position(i, position(i) + p);
}

bool earlier(int atom, int row) { return atom >= 1 && atom < row; }

// Position of row i (1-based, i >= 3) from the placed earlier rows; false when the row fixes none.
bool place_row(int i) {
    const ZmatRow& row = zmatrow[static_cast<std::size_t>(i - 1)];
    const int b = row.bond_atom, a = row.angle_atom, d = row.dihedral_atom;
    if (!earlier(b, i) || !earlier(a, i) || a == b) return false;
    const vec3::Vec3 xb = position(b), xa = position(a);
    if (vec3::length(xa - xb) <= equality_tolerance()) return false;
    const vec3::Vec3 u = (1.0 / vec3::length(xa - xb)) * (xa - xb);
    const double theta = row.angle * wxgen.deg_to_rad, phi = row.dihedral * wxgen.deg_to_rad;
    if (std::fabs(row.angle - 180.0) <= equality_tolerance()) {
        set_position(i, xb - row.distance * u);
        return true;
    }
    vec3::Vec3 w;
    if (i == 3) {
        w = xa - vec3::Vec3{100, 100, 0};
    } else {
        if (!earlier(d, i) || d == a || d == b) return false;
        w = xa - position(d);
    }
    const vec3::Vec3 un = vec3::cross(u, w);
    if (vec3::length(un) <= equality_tolerance()) return false;
    const vec3::Vec3 n = (1.0 / vec3::length(un)) * un;
    const vec3::Vec3 m = (1.0 / vec3::length(vec3::cross(u, n))) * vec3::cross(u, n);
    const vec3::Vec3 dir = std::cos(theta) * u + std::sin(theta) * (std::cos(phi) * m + std::sin(phi) * n);
    set_position(i, xb + row.distance * dir);
    return true;
}

void copy_label(char* dst, const char* src) {
    std::snprintf(dst, 8, "%.6s", src);
}

}  // namespace

void zmat_default_orientation(double orientation[3][3]) {
    const double defaults[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}};
    std::memcpy(orientation, defaults, sizeof defaults);
}

bool zmat_grow() {
    try {
        zmatrow.resize(static_cast<std::size_t>(nzzmat + nzzmatinc), ZmatRow{});
        zinat.resize(static_cast<std::size_t>(nzzmat + nzzmatinc), ZmatPosition{});
    } catch (const std::bad_alloc&) {
        error_box("Increased allocation of memory for Z-matrix FAILED");
        return false;
    }
    nzzmat += nzzmatinc;
    return true;
}

bool zmat_reserve_new(int rows) {
    try {
        std::vector<ZmatRow>(static_cast<std::size_t>(rows), ZmatRow{}).swap(zmatrow);
        std::vector<ZmatPosition>(static_cast<std::size_t>(rows), ZmatPosition{}).swap(zinat);
    } catch (const std::bad_alloc&) {
        error_box("Buffer allocation for Z-matrix FAILED");
        return false;
    }
    nzzmat = rows;
    nzmatat = 0;
    return true;
}

bool zmat_check_orientation(double orientation[3][3]) {
    vec3::Vec3 v = row_of(orientation[1]), n = row_of(orientation[2]);
    const double tol = equality_tolerance();
    if (vec3::length(v) <= tol) {
        kaldex::ask("First-bond vector of length 0 - it will be reset to default", "Warning", wxOK | wxCENTRE);
        v = {1, 0, 0};
    }
    bool reset = false;
    if (std::fabs(vec3::dot(v, n)) > tol || vec3::length(n) <= tol) {
        kaldex::ask("Vector and plane not parallel - plane will be reset to default", "Warning", wxOK | wxCENTRE);
        n = (std::fabs(v.y) > tol || std::fabs(v.z) > tol) ? vec3::Vec3{0, -v.z, v.y} : vec3::Vec3{-v.z, 0, v.x};
        reset = true;
    }
    store(orientation[1], (1.0 / vec3::length(v)) * v);
    store(orientation[2], (1.0 / vec3::length(n)) * n);
    return reset;
}

int zmat2xyz() {
    if (static_cast<int>(zinat.size()) < nzmatat) zinat.resize(static_cast<std::size_t>(nzmatat));
    for (int i = 1; i <= nzmatat; ++i) {
        const ZmatRow& row = zmatrow[static_cast<std::size_t>(i - 1)];
        ZmatPosition& p = zinat[static_cast<std::size_t>(i - 1)];
        copy_label(p.label, row.label);
        p.type = row.type;
        if (i == 1) set_position(1, {0, 0, 0});
        else if (i == 2) set_position(2, {row.distance, 0, 0});
        else if (!place_row(i)) {
            char text[128];
            std::snprintf(text, sizeof text,
                          "Row %d of the Z-matrix does not name distinct earlier atoms that fix its place - "
                          "conversion stopped",
                          i);
            error_box(text);
            return 0;
        }
        if (i == 3) place_first_atoms();
    }
    return 1;
}

bool zmat_insert(int k) {
    if (nzmatat >= nzzmat && !zmat_grow()) return false;
    if (k < 0) k = 0;
    if (k < nzmatat) {
        for (int i = nzmatat; i > k; --i) zmatrow[i] = zmatrow[i - 1];
    } else {
        k = nzmatat;
    }
    zmatrow[k] = ZmatRow{};
    std::strcpy(zmatrow[k].label, "XX");
    ++nzmatat;
    return true;
}

bool zmat_delete(int k) {
    if (k < 0 || k >= nzmatat) return false;
    for (int i = k; i + 1 < nzmatat; ++i) zmatrow[i] = zmatrow[i + 1];
    --nzmatat;
    return true;
}

bool zmat_move_up(int k) {
    if (k < 1 || k >= nzmatat) return false;
    std::swap(zmatrow[k - 1], zmatrow[k]);
    return true;
}

bool zmat_move_down(int k) {
    if (k < 0 || k >= nzmatat - 1) return false;
    std::swap(zmatrow[k], zmatrow[k + 1]);
    return true;
}

void zmat_clear() { nzmatat = 0; }

void zmat_setvals(ZmatScreen& screen) {
    std::memcpy(screen.orientation, posmatrix, sizeof posmatrix);
    for (int i = 0; i < zmat_screen_rows; ++i) {
        const int k = screen.first + i;
        std::string* c = screen.cells[i];
        if (k < 0 || k >= nzmatat) {
            for (int j = 0; j < 8; ++j) c[j].clear();
            continue;
        }
        const ZmatRow& r = zmatrow[static_cast<std::size_t>(k)];
        char text[64];
        c[0] = r.label;
        c[1] = std::to_string(r.type);
        c[2] = std::to_string(r.bond_atom);
        std::snprintf(text, sizeof text, "%f", r.distance), c[3] = text;
        c[4] = std::to_string(r.angle_atom);
        std::snprintf(text, sizeof text, "%f", r.angle), c[5] = text;
        c[6] = std::to_string(r.dihedral_atom);
        std::snprintf(text, sizeof text, "%f", r.dihedral), c[7] = text;
    }
}

namespace {
int int_of(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }
double real_of(const std::string& s) {
    const double v = std::strtod(s.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}
}  // namespace

bool zmat_getvals(ZmatScreen& screen) {
    const bool reset = zmat_check_orientation(screen.orientation);
    std::memcpy(posmatrix, screen.orientation, sizeof posmatrix);
    for (int i = 0; i < zmat_screen_rows; ++i) {
        const std::string* c = screen.cells[i];
        if (c[0].empty() && c[1].empty() && c[2].empty()) continue;
        const int k = screen.first + i;
        if (k < 0) continue;
        while (k >= nzzmat)
            if (!zmat_grow()) return reset;
        if (k >= nzmatat) {
            for (int j = nzmatat; j < k; ++j) zmatrow[j] = ZmatRow{};
            nzmatat = k + 1;
        }
        ZmatRow& r = zmatrow[static_cast<std::size_t>(k)];
        copy_label(r.label, c[0].c_str());
        r.type = int_of(c[1]);
        r.bond_atom = int_of(c[2]);
        r.distance = real_of(c[3]);
        r.angle_atom = int_of(c[4]);
        r.angle = real_of(c[5]);
        r.dihedral_atom = int_of(c[6]);
        r.dihedral = real_of(c[7]);
    }
    if (reset) zmat_setvals(screen);
    return reset;
}

bool zmat_write_file(const std::string& path) {
    OutputFile out;
    if (!out.open(path.c_str())) {
        error_box("File open failed");
        return false;
    }
    for (int i = 0; i < nzmatat; ++i) {
        const ZmatRow& r = zmatrow[static_cast<std::size_t>(i)];
        out.printf(" %-6s %d %10.5f %d %10.5f %d %10.5f   %d\n", r.label, r.bond_atom, r.distance, r.angle_atom,
                   r.angle, r.dihedral_atom, r.dihedral, r.type);
    }
    out.printf("\nORIENTATION DATA\n");
    for (const auto& row : posmatrix) out.printf(" %10.5f %10.5f %10.5f\n", row[0], row[1], row[2]);
    if (!out.commit()) {
        error_box("File open failed");
        return false;
    }
    return true;
}

namespace {

// Characters of a line the reader keeps: the rest of a longer line is passed over.
constexpr std::size_t kept_chars = 254;

// The lines of a .zmt file, each without its line end, numbered from 1.
class ZmatLines {
public:
    ZmatLines(std::FILE* f, const std::string& path) : f_(f), path_(path) {}

    // The next line into text; false at the end of the file. A longer line than kept_chars keeps
    // its first kept_chars characters; the cut is said once.
    bool next(std::string& text) {
        const LinePiece piece = read_line_text(f_, text, kept_chars);
        if (piece.ended && piece.taken == 0) return false;
        ++number_;
        ended_ = !piece.ended || piece.taken > static_cast<long>(piece.length);
        if (!piece.ended) {
            pass_rest_of_line(f_);
            if (!long_line_said_) {
                long_line_said_ = true;
                kaldex::ask(path_ + " has a line longer than " + std::to_string(kept_chars) + " characters (line " +
                                std::to_string(number_) + ") - the rest of it is not read",
                            "Message", wxOK | wxCENTRE);
            }
        }
        return true;
    }
    int number() const { return number_; }
    // The line read last ended with a line end (else the end of the file cut it).
    bool ended() const { return ended_; }

private:
    std::FILE* f_;
    const std::string& path_;
    int number_ = 0;
    bool ended_ = true;
    bool long_line_said_ = false;
};

// The faults of the file, each told with its line, in one message at the end.
struct ZmatFaults {
    std::vector<std::string> lines;
    void add(int line, const std::string& what, const std::string& outcome) {
        lines.push_back("line " + std::to_string(line) + " " + what + " - " + outcome);
    }
    void tell(const std::string& path) const {
        if (lines.empty()) return;
        std::string text = path + ": ";
        for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
        kaldex::ask(text, "Message", wxOK | wxCENTRE);
    }
};

// The orientation groups from first on, as a message says that they keep their values.
std::string orientation_kept(int first) {
    static const char* const names[3] = {"the position", "the first-bond vector", "the plane normal"};
    if (first == 2) return std::string(names[2]) + " keeps its value";
    std::string text = names[first];
    for (int g = first + 1; g < 3; ++g) text += std::string(g == 2 ? " and " : ", ") + names[g];
    return text + " keep their values";
}

// The orientation block: nine reals in three groups (the position, the first-bond vector, the plane
// normal), one record whose values run on over line ends. A group is taken when it and the groups
// before it were read whole:
// - a damaged word, or text where a value stands, is told and keeps the groups from its own on;
// - a number after the ninth value on its line (a number split by a blank, or one too many) is told
//   and keeps them all, as any value before it may have moved;
// - the end of the file inside a group is told; the group whose last number ends a file without its
//   last line end is not taken, as that number may be cut short.
void read_orientation(ZmatLines& lines, ZmatFaults& faults) {
    double v[9];
    const kdx::RecordValue values[9] = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
    std::string text;
    bool last_ended = true;  // the last line that held more than blanks ended with a line end
    const auto next_line = [&]() -> const char* {
        if (!lines.next(text)) return nullptr;
        if (*kdx::skip_spaces(text.c_str()) != '\0') last_ended = lines.ended();
        return text.c_str();
    };
    const kdx::RecordRead r =
        kdx::read_record_across_lines("", next_line, values, 9, kdx::RecordTail::numbers_end, kdx::RecordFill::leading);
    using Fault = kdx::RecordRead::Fault;
    int groups = r.values / 3;
    if (r.fault == Fault::extra) {
        groups = 0;
        faults.add(lines.number(), r.what(), orientation_kept(0));
    } else if (r.fault == Fault::fewer) {
        if (r.values % 3 != 0)
            faults.add(lines.number(),
                       "ends the file after " + std::to_string(r.values) + " of the 9 orientation values",
                       orientation_kept(groups));
        else if (groups > 0 && !last_ended)
            --groups;
    } else if (!r.whole()) {
        faults.add(lines.number(), r.what(), orientation_kept(groups));
    }
    for (int g = 0; g < groups; ++g) std::memcpy(posmatrix[g], v + 3 * g, 3 * sizeof(double));
}

// A row: label, bond atom, distance, angle atom, angle, dihedral atom, dihedral and type. A line
// that does not hold the row whole (a value missing or damaged, a number after its last value) is
// told; the row keeps its place among the rows, which name atoms by it, with the values before
// the fault and 0 for the rest.
void read_row(const std::string& text, int line, ZmatFaults& faults) {
    if (*kdx::skip_spaces(text.c_str()) == '\0') return;
    ZmatRow r{};
    std::string label;
    const kdx::RecordRead read =
        kdx::read_record(text.c_str(),
                         {label, r.bond_atom, r.distance, r.angle_atom, r.angle, r.dihedral_atom, r.dihedral, r.type},
                         kdx::RecordTail::numbers_end, kdx::RecordFill::leading);
    if (!read.whole())
        faults.add(line, read.what(),
                   read.fault == kdx::RecordRead::Fault::extra
                       ? "its row is read without it"
                       : "its row keeps its place, with 0 for the values from there on");
    copy_label(r.label, label.c_str());
    if (nzmatat >= nzzmat && !zmat_grow()) return;
    zmatrow[static_cast<std::size_t>(nzmatat++)] = r;
}
}  // namespace

bool zmat_read_file(const std::string& path) {
    std::string why;
    std::FILE* f = open_import_file(path.c_str(), why);
    if (f == nullptr) {
        error_box(why.empty() ? "File open failed" : why);
        return false;
    }
    int count = 0;
    while (pass_rest_of_line(f) > 0) ++count;
    rewind_import_file(f);
    if (!zmat_reserve_new(std::max(count + 3, zmat_screen_rows))) {
        std::fclose(f);
        return false;
    }
    ZmatLines lines(f, path);
    ZmatFaults faults;
    for (std::string text; lines.next(text);) {
        if (std::strncmp(text.c_str(), "ORIENTATION DATA", 16) == 0) {
            read_orientation(lines, faults);
            break;
        }
        read_row(text, lines.number(), faults);
    }
    std::fclose(f);
    faults.tell(path);
    return true;
}

bool zmat_write_listing(const std::string& path) {
    OutputFile out;
    if (!out.open(path.c_str())) return false;
    out.printf("Z-matrix:\n\n");
    for (int i = 0; i < nzmatat; ++i) {
        const ZmatRow& r = zmatrow[static_cast<std::size_t>(i)];
        out.printf(" %-6s %d %10.5f %d %10.5f %d %10.5f  %d\n", r.label, r.bond_atom, r.distance, r.angle_atom,
                   r.angle, r.dihedral_atom, r.dihedral, r.type);
    }
    out.printf("\nConverted Cartesian coordinates:\n\n");
    for (int i = 0; i < nzmatat && i < static_cast<int>(zinat.size()); ++i) {
        const ZmatPosition& p = zinat[static_cast<std::size_t>(i)];
        out.printf(" %-6s %10.5f %10.5f %10.5f  %d\n", p.label, p.x, p.y, p.z, p.type);
    }
    return out.commit();
}
