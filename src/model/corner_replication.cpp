#include "corner_replication.h"

#include "blocks.h"
#include "calc_limits.h"
#include "calc_lookup.h"
#include "calc_message.h"
#include "corner_list.h"
#include "corner_step.h"
#include "symmetry_tables.h"
#include "touching_planes.h"
#include "ui_utils.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Real faces of the current crystal (first..last) while the wedge is being copied, those faces by
// their indices, and the crystal's corners by their place.
struct Wedge {
    int first_face = 1;
    int last_real_face = 0;
    int first_corner = 1;
    FaceIndex faces;
    CornerGrid corners;
    int last_in_grid = 0;
    LengthScale scale{std::numeric_limits<double>::quiet_NaN()};  // set by sseg
};
Wedge wedge;

inline __attribute__((always_inline)) double copied_coordinate(int code, double x, double y, double z) {
    const double s = bc.sin60;
    double v = 0.0;
    switch (code < 0 ? -code : code) {
        case 1: v = x; break;
        case 2: v = y; break;
        case 3: v = z; break;
        case 4: v = -0.5 * x + s * y; break;
        case 5: v = -s * x - 0.5 * y; break;
        case 6: v = -0.5 * x - s * y; break;
        case 7: v = s * x - 0.5 * y; break;
        case 8: v = 0.5 * x + s * y; break;
        default: v = 0.0; break;
    }
    return code < 0 ? -v : v;
}

double normal_dot(int f, int g) {
    return bc.face_nx[f] * bc.face_nx[g] + bc.face_ny[f] * bc.face_ny[g] + bc.face_nz[f] * bc.face_nz[g];
}

// A wedge corner on a sector plane is a true corner only when one of its real faces is not
// perpendicular to one of its sector planes (otherwise the sector plane merely cuts an edge or a face).
bool wedge_corner_to_delete(int c, int last_real) {
    bool on_sector = false;
    for (int m = 1; m <= bc.corner_nface[c]; ++m) {
        const int p = bc.corner_face[m][c];
        if (p <= last_real) continue;
        on_sector = true;
        for (int q = 1; q <= bc.corner_nface[c]; ++q) {
            const int real = bc.corner_face[q][c];
            if (real <= last_real && std::fabs(normal_dot(p, real)) > wxgen.eq_tolerance) return false;
        }
    }
    return on_sector;
}

int find_real_face(int h, int k, int l) { return wedge.faces.lowest(h, k, l); }

// Copies of one corner by the symmetry operations, for a crystal of size 1: the same point but for
// rounding. Copies farther apart are corners of their own, which settle_corners makes one by the rule
// of the corner search where they are.
constexpr double copy_tolerance = 5e-7;

// Below this many corners a plain scan finds a copy's match sooner than the grid, which must first
// take in every corner of the crystal and is asked only by the copies that follow.
constexpr int plain_scan_copies = 72;

// The lowest-numbered corner of the crystal within the copy tolerance of p on every axis, or 0.
int matching_corner(const double p[3]) {
    const double match = wedge.scale.of(copy_tolerance);
    auto matches = [&](int m) {
        const double q[3] = {bc.corner_x[m], bc.corner_y[m], bc.corner_z[m]};
        return LengthScale::within_each_axis(p, q, match);
    };
    if (bc.ncorner - wedge.first_corner < plain_scan_copies) {
        for (int m = wedge.first_corner; m <= bc.ncorner; ++m)
            if (matches(m)) return m;
        return 0;
    }
    if (wedge.last_in_grid != bc.ncorner) {
        wedge.corners.reset(match, corner_limit());
        for (int c = wedge.first_corner; c <= bc.ncorner; ++c) {
            const double q[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
            wedge.corners.insert(c, q);
        }
        wedge.last_in_grid = bc.ncorner;
    }
    return wedge.corners.lowest_match(p, wedge.first_corner, matches);
}

void copy_by(const symtab::CopyOp& op) { repsec(op.b, op.c, op.d, op.e, op.f, op.g); }

// Of the corners from first on, those kept (by their own point and faces) move down in order over
// the others, as deleting the others one by one would leave them, in one pass.
template <typename Keep>
void keep_corners_from(int first, Keep keep) {
    if (first > bc.ncorner) return;
    int to = first;
    for (int c = first; c <= bc.ncorner; ++c) {
        if (!keep(c)) continue;
        if (to != c) {
            bc.corner_x[to] = bc.corner_x[c];
            bc.corner_y[to] = bc.corner_y[c];
            bc.corner_z[to] = bc.corner_z[c];
            bc.corner_nface[to] = bc.corner_nface[c];
            const int listed = std::min(bc.corner_nface[c], cap_corner_faces);
            for (int n = 1; n <= listed; ++n) bc.corner_face[n][to] = bc.corner_face[n][c];
        }
        ++to;
    }
    bc.ncorner = to - 1;
}

}  // namespace

void repsec(int b, int c, int d, int e, int f, int g) {
    const int last_source = bc.ncorner;
    if (last_source < wedge.first_corner) return;
    // The image of each face under this copy, looked up when a corner first lists it: most faces
    // meet at several corners.
    static int image_of[cap_faces + 1], looked_up[cap_faces + 1], copy_call = 0;
    if (++copy_call == 0) std::fill(std::begin(looked_up), std::end(looked_up), 0), copy_call = 1;
    auto image_of_face = [&](int src) {
        const bool cached = src >= 0 && src <= cap_faces;
        if (cached && looked_up[src] == copy_call) return image_of[src];
        const int h = bc.face_hkl[src][1], k = bc.face_hkl[src][2], l = bc.face_hkl[src][3];
        const int image = find_real_face(symtab::index_by_code(b, h, k, l), symtab::index_by_code(c, h, k, l),
                                         symtab::index_by_code(d, h, k, l));
        if (cached) looked_up[src] = copy_call, image_of[src] = image;
        return image;
    };
    for (int i = wedge.first_corner; i <= last_source; ++i) {
        const double x = bc.corner_x[i], y = bc.corner_y[i], z = bc.corner_z[i];
        const double cx = copied_coordinate(e, x, y, z);
        const double cy = copied_coordinate(f, x, y, z);
        const double cz = copied_coordinate(g, x, y, z);
        int faces[cap_corner_faces + 1];
        int nfaces = 0;
        for (int m = 1; m <= bc.corner_nface[i]; ++m) {
            const int image = image_of_face(bc.corner_face[m][i]);
            if (image == 0) {
                calc_message("FACE NOT FOUND");
                continue;
            }
            if (nfaces < cap_corner_faces) faces[++nfaces] = image;
        }
        const double p[3] = {cx, cy, cz};
        const int same = matching_corner(p);
        if (same) {
            for (int n = 1; n <= nfaces; ++n) {
                bool listed = false;
                for (int m = 1; m <= bc.corner_nface[same] && !listed; ++m) listed = bc.corner_face[m][same] == faces[n];
                if (listed) continue;
                const int limit = corner_face_limit();
                if (bc.corner_nface[same] >= limit && make_room_on_corner(same, faces[n])) continue;
                if (over_capacity(bc.corner_nface[same] + 1, limit, "faces on corner")) {
                    bc.corner_nface[same] = limit;
                    return;
                }
                bc.corner_face[++bc.corner_nface[same]][same] = faces[n];
            }
            continue;
        }
        const int limit = corner_limit();
        if (over_capacity(bc.ncorner + 1, limit, "corners")) {
            bc.ncorner = limit;
            return;
        }
        const int copy = ++bc.ncorner;
        bc.corner_x[copy] = cx;
        bc.corner_y[copy] = cy;
        bc.corner_z[copy] = cz;
        bc.corner_nface[copy] = nfaces;
        for (int n = 1; n <= nfaces; ++n) bc.corner_face[n][copy] = faces[n];
        if (wedge.last_in_grid == copy - 1) {
            wedge.corners.insert(copy, p);
            wedge.last_in_grid = copy;
        }
    }
}

void prsb3(int code) {
    if (code < 1 || code > 13) {
        calc_message("error in prsb3");
        code = 1;
    }
    const symtab::CopyCode& cc = symtab::wedge_copy_codes[code];
    const bool alt = bc.sym_axis_setting != sym_axis_standard && cc.alt_count > 0;
    const int count = alt ? cc.alt_count : cc.count;
    for (int i = 0; i < count; ++i) {
        copy_by(alt ? cc.alt[i] : cc.op[i]);
        if (wxgen.calc_abort) return;
    }
}

void sseg(const LengthScale& scale) {
    const int j = bc.cur_crystal;
    wedge.scale = scale;
    const int last_real = bc.nface - bc.nsecface;
    wedge.first_face = bc.xtl_face_first[j];
    wedge.last_real_face = last_real;
    wedge.first_corner = bc.xtl_corner_first[j];

    // Clean the wedge corners: the centre and points where a sector plane cuts an edge or a face.
    keep_corners_from(wedge.first_corner, [&](int c) {
        return !((c == wedge.first_corner && bc.nsecface == 3) || wedge_corner_to_delete(c, last_real));
    });
    for (int c = wedge.first_corner; c <= bc.ncorner; ++c) {
        int kept = 0;
        for (int m = 1; m <= bc.corner_nface[c]; ++m)
            if (bc.corner_face[m][c] <= last_real) bc.corner_face[++kept][c] = bc.corner_face[m][c];
        bc.corner_nface[c] = kept;
    }
    wedge.faces.reset(wedge.first_face, last_real - wedge.first_face + 1);
    wedge.faces.extend_to(last_real);
    wedge.last_in_grid = -1;

    const int pg = (bc.pg_index >= 1 && bc.pg_index <= 32) ? bc.pg_index : 1;
    if (bc.xtl_rhombo[j]) {
        // As for the sector planes, the orientation flag does not change these copies.
        for (const symtab::CopyOp& op : symtab::rhombohedral_copies) {
            copy_by(op);
            if (wxgen.calc_abort) return;
        }
    } else {
        const int codes[4] = {symtab::wedge_copy_first[pg], symtab::wedge_copy_second[pg], symtab::wedge_copy_third[pg],
                              pg > 26 ? symtab::wedge_copy_fourth[pg - 27] : 0};
        for (int code : codes) {
            if (code == 0) continue;
            prsb3(code);
            if (wxgen.calc_abort) return;
        }
        if (pg == 32) {
            repsec(1, 2, -3, 1, 2, -3);
            if (wxgen.calc_abort) return;
        }
    }

    bc.nface = last_real;
    keep_corners_from(wedge.first_corner, [](int c) { return bc.corner_nface[c] > 2; });
    bc.xtl_corner_last[j] = bc.ncorner;
    // The copies carry the faces through the wedge's corners.
    CornerFinish how;
    how.settle.list_faces = false;  // the copies list every face through them
    how.symmetric = true;
    finish_corners(j, scale, how);
}
