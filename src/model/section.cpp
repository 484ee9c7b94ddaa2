/*
 * Cuts the crystal with the plane x = section_height and keeps the outline as corners (y, z) and
 * edges between them. clcsec first intersects the crystal edges with the plane, collecting at each
 * section corner the faces that meet there, and then joins corners that share a face, with overlap
 * sorting out collinear edges when there are several crystals. hide_section_parts works on that
 * result and marks what lies inside a crystal. add_section_to_crystal reads those marks when it
 * appends the section to the model's corners and edges, so it has to come after both.
 * keep_section_as_previous must run before the next clcsec, which reuses the current corner slots.
 */
#include "section.h"

#include "calc_limits.h"
#include "corners.h"
#include "ui_utils.h"
#include "user_seam.h"

#include <algorithm>
#include <cmath>

namespace {

// The section's lengths are compared at eq_tolerance times the size of the crystals it cuts
// (model_scale), so that a crystal and the same one in other units give the same section, scaled.
double length_tolerance(const LengthScale& size) { return wxgen.eq_tolerance * size.size; }

// Searches only the current section's list, which section_add_corner_face keeps free of
// duplicates.
bool section_corner_has_face(int c, int f) {
    for (int k = 1; k <= section_corner_nface(c, section_current); ++k)
        if (section_corner_face(c, section_current, k) == f) return true;
    return false;
}

// Keeps each face once per corner. A face beyond cap_corner_faces is dropped without a message, so
// the list never outgrows its array.
void section_add_corner_face(int c, int f) {
    // A reference, so the ++n below also advances the count stored with the corner.
    int& n = section_corner_nface(c, section_current);
    if (section_corner_has_face(c, f) || n >= cap_corner_faces) return;
    section_corner_face(c, section_current, ++n) = f;
}

// The section corner within the tolerance of (y, z), or 0.
int corner_at(double y, double z, const LengthScale& size) {
    const double tol = length_tolerance(size);
    // The first match wins. When the plane passes through a crystal corner, all edges meeting
    // there cross at one point, and they must share one section corner that gathers their faces.
    for (int c = 1; c <= bc.nsection_corners; ++c)
        if (std::fabs(section_corner_y(c, section_current) - y) <= tol &&
            std::fabs(section_corner_z(c, section_current) - z) <= tol)
            return c;
    return 0;
}

// Where crystal edge e crosses the plane; false when it does not (or lies in the plane).
bool edge_crossing(int e, double& y, double& z, const LengthScale& size) {
    const int c1 = bc.edge_c1[e], c2 = bc.edge_c2[e];
    if (c1 < 1 || c1 > cap_corners || c2 < 1 || c2 > cap_corners) return false;
    const double x1 = bc.corner_x[c1], x2 = bc.corner_x[c2], h = bc.section_height, tol = length_tolerance(size);
    // An edge of nearly constant x has no single crossing point, and the division below would be
    // by almost zero.
    if (std::fabs(x1 - x2) < tol) return false;
    // The plane may miss the edge's ends by the tolerance, so a crystal corner lying on the plane
    // is not lost to rounding. t can then fall slightly outside 0..1.
    if (h > std::max(x1, x2) + tol || h < std::min(x1, x2) - tol) return false;
    // With x1 = -1, x2 = 3 and a plane at 0, t is 0.25, and a y running from 2 to 6 gives 3.
    const double t = (h - x1) / (x2 - x1);
    y = bc.corner_y[c1] + t * (bc.corner_y[c2] - bc.corner_y[c1]);
    z = bc.corner_z[c1] + t * (bc.corner_z[c2] - bc.corner_z[c1]);
    return true;
}

// First pass: the corners. False after the capacity warning.
bool section_corners(const LengthScale& size) {
    const int nedge = std::min(bc.nedge, cap_edges);
    for (int e = 1; e <= nedge; ++e) {
        double y = 0.0, z = 0.0;
        if (!edge_crossing(e, y, z, size)) continue;
        int c = corner_at(y, z, size);
        if (c == 0) {
            if (bc.nsection_corners >= cap_section_corners) {
                toomany(cap_section_corners, "corners in section");
                // A partial set of corners is discarded entirely, and clcsec then returns before
                // making any edges.
                bc.nsection_corners = 0;
                wxgen.calc_abort = 1;
                return false;
            }
            c = ++bc.nsection_corners;
            section_corner_y(c, section_current) = y;
            section_corner_z(c, section_current) = z;
            // Slots are reused from one section to the next, so the old face count must be cleared
            // before faces are added.
            section_corner_nface(c, section_current) = 0;
            section_corner_hidden(c, section_current) = 0;
        }
        section_add_corner_face(c, bc.edge_f1[e]);
        section_add_corner_face(c, bc.edge_f2[e]);
    }
    return true;
}

// Faces common to corners i and j in the order of i's list, at most two kept; returns the count.
int common_faces(int i, int j, int common[2]) {
    int n = 0;
    for (int k = 1; k <= section_corner_nface(i, section_current); ++k) {
        const int f = section_corner_face(i, section_current, k);
        if (!section_corner_has_face(j, f)) continue;
        // Counting goes on past two while only two faces are stored, so a caller must limit the
        // count before using it as an index into common.
        if (n < 2) common[n] = f;
        ++n;
    }
    return n;
}

// Closes the gap by moving later edges down one place, which keeps their order. After the call,
// number e names the following edge, so a loop over the edges must not advance.
void remove_section_edge(int e) {
    for (int m = e; m < bc.nsection_edges; ++m) {
        bc.section_edge_c1[m] = bc.section_edge_c1[m + 1];
        bc.section_edge_c2[m] = bc.section_edge_c2[m + 1];
        bc.section_edge_kind[m] = bc.section_edge_kind[m + 1];
        for (int k = 1; k <= 3; ++k) bc.zone_list[m][k] = bc.zone_list[m + 1][k];
    }
    --bc.nsection_edges;
}

// Second pass: an edge for every pair of corners with a common face. False after the warning.
bool section_edges(const LengthScale& size) {
    for (int i = 1; i <= bc.nsection_corners; ++i)
        for (int j = i + 1; j <= bc.nsection_corners; ++j) {
            int common[2] = {0, 0};
            const int n = common_faces(i, j, common);
            if (n == 0) continue;
            // More than two common faces are reported, but the edge is still made with the first
            // two.
            if (n > 2) painterr("MCOMM GT TWO");
            const int ncommon = std::min(n, 2);
            // The first edge has nothing to overlap, and with a single crystal the check is left
            // out altogether.
            if (bc.ncrystal > 1 && bc.nsection_edges > 0) {
                int drop = 0;
                overlap(drop, ncommon, i, j, common, size);
                if (drop) continue;
            }
            // Tested only after overlap, which may have removed edges and freed room.
            if (bc.nsection_edges >= cap_section_edges) {
                toomany(cap_section_edges, "edges in section");
                // The edges made so far stay in place here, unlike the corners after their own
                // capacity warning, and calc_abort marks the section as incomplete.
                wxgen.calc_abort = 1;
                return false;
            }
            const int e = ++bc.nsection_edges;
            bc.section_edge_c1[e] = i;
            bc.section_edge_c2[e] = j;
            // The kind is the number of faces held, 1 or 2, and tells later code whether the
            // second face entry is in use.
            bc.section_edge_kind[e] = ncommon;
            section_edge_face(e, 1) = common[0];
            section_edge_face(e, 2) = ncommon > 1 ? common[1] : 0;
            section_edge_hidden(e) = 0;
        }
    return true;
}

// Where an end of an existing edge lies along the candidate, whose own ends a and b are at t = 0
// and t = 1. For example, t = 0.5 is inside and t = 1.5 is beyond.
enum class Along { before, at_a, inside, at_b, beyond };

// t is a parameter along the candidate: its tolerance is no length.
Along classify(double t) {
    const double tol = wxgen.eq_tolerance;
    if (t < -tol) return Along::before;
    if (t <= tol) return Along::at_a;
    if (t <= 1.0 - tol) return Along::inside;
    if (t <= 1.0 + tol) return Along::at_b;
    return Along::beyond;
}

// Only edges on a common face are compared, so collinear edges of unrelated faces leave each other
// alone.
bool shares_face(int e, int ncommon, const int common[2]) {
    for (int k = 1; k <= std::min(bc.section_edge_kind[e], 2); ++k)
        for (int m = 0; m < ncommon; ++m)
            if (section_edge_face(e, k) == common[m]) return true;
    return false;
}

// Parameter of point p along the candidate a + t d; false when p is off the candidate's line.
bool parameter(int p, int a, double dy, double dz, double& t, const LengthScale& size) {
    const double eps = bc.ovl_eps * size.size;
    const double py = section_corner_y(p, section_current) - section_corner_y(a, section_current);
    const double pz = section_corner_z(p, section_current) - section_corner_z(a, section_current);
    // When the candidate runs along z, dy is too small to divide by. The point must then have the
    // same y, and z alone gives t.
    if (std::fabs(dy) <= eps) {
        if (std::fabs(py) > eps) return false;
        t = pz / dz;
    } else if (std::fabs(dz) <= eps) {
        if (std::fabs(pz) > eps) return false;
        t = py / dy;
    } else {
        // Both coordinates must give the same t for a point on the line. For d = (4, 2), the
        // offset (2, 1) gives 0.5 twice and so t = 0.5, while (2, 2) gives 0.5 and 1, a difference
        // that is held against ovl_tol.
        const double ty = py / dy, tz = pz / dz;
        if (std::fabs(ty - tz) > bc.ovl_tol) return false;
        t = (ty + tz) / 2.0;
    }
    return true;
}

enum class OverlapAction { none, remove_existing, drop_both, drop_candidate };

// Decides from the two end positions of the existing edge. Ends at 0.2 and 1.5 overlap the
// candidate only in part, and both edges go. Ends at -0.5 and 1.5 cover it, and the existing edge
// goes. Ends at 0.2 and 0.8, or at 0 and 1, lie within it, and the candidate goes. Ends at 1 and 2
// merely touch it, and both stay.
OverlapAction overlap_action(Along p, Along q) {
    // Compares the positions in either order, since an existing edge may run against the
    // candidate's direction.
    auto is = [&](Along a, Along b) { return (p == a && q == b) || (p == b && q == a); };
    const bool outside_p = p == Along::before || p == Along::beyond;
    const bool outside_q = q == Along::before || q == Along::beyond;
    if ((p == Along::inside && outside_q) || (q == Along::inside && outside_p)) return OverlapAction::drop_both;
    if (is(Along::before, Along::at_b) || is(Along::before, Along::beyond) || is(Along::at_a, Along::beyond) ||
        (p == q && (p == Along::at_a || p == Along::at_b)))
        return OverlapAction::remove_existing;
    // Must come after the test above, which has already taken the edges whose two ends fall on the
    // same end of the candidate.
    if (!outside_p && !outside_q) return OverlapAction::drop_candidate;
    return OverlapAction::none;
}

}  // namespace

void clcsec() {
    const LengthScale size = model_scale();
    bc.nsection_corners = 0;
    bc.nsection_edges = 0;
    if (!section_corners(size)) return;
    section_edges(size);
}

// Compares the candidate edge a-b with each stored edge and removes stored ones as it goes. drop
// is set to 1 when the caller must not store the candidate. Removals made before that point remain
// in force.
void overlap(int& drop, int ncommon, int a, int b, const int common[2], const LengthScale& size) {
    drop = 0;
    const double dy = section_corner_y(b, section_current) - section_corner_y(a, section_current);
    const double dz = section_corner_z(b, section_current) - section_corner_z(a, section_current);
    int e = 1;
    while (e <= bc.nsection_edges) {
        double t1 = 0.0, t2 = 0.0;
        // t1 and t2 are used only when both ends lie on the candidate's line. Any other edge is
        // passed over.
        if (!shares_face(e, ncommon, common) || !parameter(bc.section_edge_c1[e], a, dy, dz, t1, size) ||
            !parameter(bc.section_edge_c2[e], a, dy, dz, t2, size)) {
            ++e;
            continue;
        }
        switch (overlap_action(classify(t1), classify(t2))) {
        case OverlapAction::drop_both:
            remove_section_edge(e);
            drop = 1;
            return;
        case OverlapAction::remove_existing:
            remove_section_edge(e);
            // e stays as it is because the next edge has moved into this place.
            break;
        case OverlapAction::drop_candidate:
            drop = 1;
            return;
        case OverlapAction::none:
            ++e;
            break;
        }
    }
}

namespace {

// An edge belongs to a crystal when either of its faces does, so one edge can count for two
// crystals. The range test protects the lookup in face_xtl.
bool edge_of_crystal(int e, int k) {
    for (int m = 1; m <= std::min(bc.section_edge_kind[e], 2); ++m) {
        const int f = section_edge_face(e, m);
        if (f >= 1 && f <= cap_faces && bc.face_xtl[f] == k) return true;
    }
    return false;
}

// Widen [low, high] by where the segment (u1, v1)-(u2, v2) meets the line u = u0, when it does.
void widen_across(double u0, double u1, double v1, double u2, double v2, double& low, double& high, double tol) {
    // Both ends lie clearly on the same side, so the segment never reaches the line.
    if ((u1 > u0 + tol && u2 > u0 + tol) || (u1 < u0 - tol && u2 < u0 - tol)) return;
    // A segment lying along the line meets it over its whole length, so both ends count, and the
    // division below is avoided.
    if (std::fabs(u2 - u1) <= tol) {
        low = std::min({low, v1, v2});
        high = std::max({high, v1, v2});
        return;
    }
    // The share along the segment first: a product of two lengths leaves the range of doubles on a
    // crystal far from size 1.
    const double v = v1 + (u0 - u1) / (u2 - u1) * (v2 - v1);
    low = std::min(low, v);
    high = std::max(high, v);
}

// Lays two lines through the point, one along y and one along z, and finds how far the crystal's
// section edges reach on them. The point is inside a convex outline when they reach past it by
// more than the tolerance in all four directions, so a point on the outline itself does not count
// as inside.
bool inside_crystal(int k, int skip_edge, double y, double z, const LengthScale& size) {
    const double tol = length_tolerance(size);
    // Starting from the point itself, a direction in which no edge is met keeps a width of 0 and
    // makes the answer false.
    double ymin = y, ymax = y, zmin = z, zmax = z;
    for (int e = 1; e <= bc.nsection_edges; ++e) {
        // Edges are numbered from 1, so a skip_edge of 0 leaves none out.
        if (e == skip_edge || !edge_of_crystal(e, k)) continue;
        const int a = bc.section_edge_c1[e], b = bc.section_edge_c2[e];
        const double ya = section_corner_y(a, section_current), za = section_corner_z(a, section_current);
        const double yb = section_corner_y(b, section_current), zb = section_corner_z(b, section_current);
        widen_across(y, ya, za, yb, zb, zmin, zmax, tol);
        // The same test with the roles of y and z exchanged, which widens the range along y.
        widen_across(z, za, ya, zb, yb, ymin, ymax, tol);
    }
    return ymax - y > tol && y - ymin > tol && zmax - z > tol && z - zmin > tol;
}

// Corners and edges appended by the Add action must fit beyond the crystal's own.
bool section_fits(int visible_edges) {
    // All section corners are counted, hidden ones too, because add_section_to_crystal copies
    // every one of them. Of the edges only the visible ones are copied.
    if (bc.ncorner + bc.nsection_corners > corner_limit()) {
        toomany(corner_limit(), "corners");
        return false;
    }
    if (bc.nedge + visible_edges > edge_limit()) {
        toomany(edge_limit(), "edges");
        return false;
    }
    return true;
}

}  // namespace

// Sets inside to 1 at the first crystal whose section contains the point, and to 0 when there is
// none.
void xin(int skip_edge, int& inside, double y, double z, const LengthScale& size) {
    inside = 0;
    for (int k = 1; k <= std::min(bc.ncrystal, cap_crystals); ++k)
        if (inside_crystal(k, skip_edge, y, z, size)) {
            inside = 1;
            return;
        }
}

void hide_section_parts() {
    const LengthScale size = model_scale();
    // When nothing is to be hidden the loops still run and write 0, which clears marks left from
    // an earlier state.
    const bool hide = bc.ncrystal > 1 && bc.twin_kind == twin_kind_penetration_edges;
    for (int c = 1; c <= bc.nsection_corners; ++c) {
        int inside = 0;
        if (hide) xin(0, inside, section_corner_y(c, section_current), section_corner_z(c, section_current), size);
        section_corner_hidden(c, section_current) = inside;
    }
    for (int e = 1; e <= bc.nsection_edges; ++e) {
        const int a = bc.section_edge_c1[e], b = bc.section_edge_c2[e];
        int inside = 0;
        if (hide) {
            // One hidden end is enough to hide the whole edge, as an edge is not split where it
            // enters another crystal.
            inside = section_corner_hidden(a, section_current) || section_corner_hidden(b, section_current);
            // Both ends can be visible while the middle runs through another crystal, so the
            // midpoint is tested as well. The edge itself is left out of the outlines it is tested
            // against.
            if (!inside) {
                const double y = (section_corner_y(a, section_current) + section_corner_y(b, section_current)) / 2.0;
                const double z = (section_corner_z(a, section_current) + section_corner_z(b, section_current)) / 2.0;
                xin(e, inside, y, z, size);
            }
        }
        section_edge_hidden(e) = inside;
    }
}

// Copies the corners with their faces and hidden marks but not the edges. Slots above the new
// count may still hold older corners, so section_corner_count_prev must be used as the limit.
void keep_section_as_previous() {
    for (int c = 1; c <= bc.nsection_corners; ++c) {
        section_corner_y(c, section_previous) = section_corner_y(c, section_current);
        section_corner_z(c, section_previous) = section_corner_z(c, section_current);
        const int n = section_corner_nface(c, section_current);
        section_corner_nface(c, section_previous) = n;
        for (int k = 1; k <= n; ++k) section_corner_face(c, section_previous, k) = section_corner_face(c, section_current, k);
        section_corner_hidden(c, section_previous) = section_corner_hidden(c, section_current);
    }
    bc.section_corner_count_prev = bc.nsection_corners;
}

bool add_section_to_crystal() {
    // The added parts lie beyond ncorner and nedge without being counted in them. A nonzero count
    // here means those places are already taken, and a second call changes nothing.
    if (bc.section_added_corners != 0) return false;
    bc.nsection_corners = std::clamp(bc.nsection_corners, 0, cap_section_corners);
    bc.nsection_edges = std::clamp(bc.nsection_edges, 0, cap_section_edges);
    if (bc.display_mode != display_mode_section || bc.nsection_edges == 0) {
        kaldex::ask("Valid section corners and/or edges not found", "Message", wxOK | wxCENTRE);
        return false;
    }
    // The visible edges are counted first, so that the capacity is settled before anything is
    // written to the crystal's arrays.
    int visible = 0;
    for (int e = 1; e <= bc.nsection_edges; ++e)
        if (!section_edge_hidden(e)) ++visible;
    if (!section_fits(visible)) return false;

    // Hidden corners are copied as well, which keeps the simple rule that section corner i becomes
    // crystal corner ncorner + i. The edges below rely on it.
    for (int i = 1; i <= bc.nsection_corners; ++i) {
        const int c = bc.ncorner + i;
        bc.corner_x[c] = bc.section_height;
        bc.corner_y[c] = section_corner_y(i, section_current);
        bc.corner_z[c] = section_corner_z(i, section_current);
    }
    bc.section_added_corners = bc.nsection_corners;
    int k = 0;
    for (int e = 1; e <= bc.nsection_edges; ++e) {
        if (section_edge_hidden(e)) continue;
        // k advances only for visible edges, so the added ones leave no gaps: with nedge = 12 and
        // the second of three edges hidden, the other two become 13 and 14.
        const int m = bc.nedge + ++k;
        bc.edge_c1[m] = bc.ncorner + bc.section_edge_c1[e];
        bc.edge_c2[m] = bc.ncorner + bc.section_edge_c2[e];
        bc.edge_f1[m] = section_edge_face(e, 1);
        // An edge with a single face gets 0 as its second face.
        bc.edge_f2[m] = bc.section_edge_kind[e] == section_edge_one_face ? 0 : section_edge_face(e, 2);
    }
    // Set from k rather than nsection_edges, since hidden edges were passed over.
    bc.section_added_edges = k;
    bc.display_mode = display_mode_standard;
    kaldex::ask("Section edges have been added and display mode set to normal - they will be present only until "
                "crystal is recalculated - Replot to see section edges",
                "Message", wxOK | wxCENTRE);
    return true;
}
