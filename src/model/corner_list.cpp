/*
 * Edits the shared corner arrays in bc in place. Corners and face slots count from 1, and a
 * corner's valid faces are its first corner_nface entries. The per-crystal corner ranges are not
 * adjusted here, so callers must do that.
 */
#include "corner_list.h"

#include <algorithm>
#include <cmath>

#include "blocks.h"
#include "calc_limits.h"
#include "ui_utils.h"

bool corner_has_face(int c, int f) {
    for (int m = 1; m <= bc.corner_nface[c]; ++m)
        if (bc.corner_face[m][c] == f) return true;
    return false;
}

bool remove_face_from_corner(int c, int f) {
    // Survivors close up in order, and repeats of f go too: taking 7 off 4, 7, 9 leaves 4, 9 and a
    // count of 2.
    int kept = 0;
    for (int m = 1; m <= bc.corner_nface[c]; ++m)
        if (bc.corner_face[m][c] != f) bc.corner_face[++kept][c] = bc.corner_face[m][c];
    const bool removed = kept != bc.corner_nface[c];
    bc.corner_nface[c] = kept;
    return removed;
}

bool append_corner(const double p[3], int f1, int f2, int f3) {
    const int limit = corner_limit();
    if (over_capacity(bc.ncorner + 1, limit, "corners")) {
        bc.ncorner = limit;
        return false;
    }
    const int c = ++bc.ncorner;
    bc.corner_x[c] = p[0];
    bc.corner_y[c] = p[1];
    bc.corner_z[c] = p[2];
    bc.corner_nface[c] = 3;
    bc.corner_face[1][c] = f1;
    bc.corner_face[2][c] = f2;
    bc.corner_face[3][c] = f3;
    return true;
}

void delete_corner(int c) {
    // Corners above c are renumbered, so a loop that deletes must look at c again.
    for (int m = c; m < bc.ncorner; ++m) {
        bc.corner_x[m] = bc.corner_x[m + 1];
        bc.corner_y[m] = bc.corner_y[m + 1];
        bc.corner_z[m] = bc.corner_z[m + 1];
        bc.corner_nface[m] = bc.corner_nface[m + 1];
        // Bounds the face copy by the array even if the count is larger.
        const int listed = bc.corner_nface[m] < cap_corner_faces ? bc.corner_nface[m] : cap_corner_faces;
        for (int n = 1; n <= listed; ++n) bc.corner_face[n][m] = bc.corner_face[n][m + 1];
    }
    --bc.ncorner;
}

double largest_corner_coordinate(int first, int last) {
    double largest = 0.0;
    // Clamped to the array's bounds, not to bc.ncorner.
    for (int c = std::max(first, 1), n = std::min(last, cap_corners); c <= n; ++c)
        largest = std::max({largest, std::fabs(bc.corner_x[c]), std::fabs(bc.corner_y[c]), std::fabs(bc.corner_z[c])});
    return largest;
}
