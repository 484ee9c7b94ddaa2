#include "intercrystal.h"

#include "blocks.h"
#include "calc_limits.h"
#include "calc_lookup.h"
#include "corners.h"
#include "crossing_edges.h"
#include "piercing_candidates.h"
#include "ui_utils.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

IntercrystalSearch intercrystal_search_method = IntercrystalSearch::pairs;

namespace {

// Where an end of an existing edge lies on the candidate's line from c1 (t = 0) to c2 (t = 1).
enum class Place { before, at_c1, inside, at_c2, beyond };

Place place_of(double t, double eps) {
    if (t < -eps) return Place::before;
    if (t <= eps) return Place::at_c1;
    if (t <= 1.0 - eps) return Place::inside;
    if (t <= 1.0 + eps) return Place::at_c2;
    return Place::beyond;
}

// t with p = c1 + t·v, or false when p is not on the line. Coordinates are compared within
// scale.of(eq_tolerance), parameters within eq_tolerance.
bool line_parameter(const double c1[3], const double v[3], const double p[3], double& t, const LengthScale& scale) {
    const double eps = wxgen.eq_tolerance, length = scale.of(eps);
    bool have = false;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(v[a]) > length) {
            const double ta = (p[a] - c1[a]) / v[a];
            if (!have) {
                t = ta;
                have = true;
            } else if (std::fabs(t) > eps) {
                if (std::fabs(ta / t - 1.0) > 10.0 * eps) return false;
            } else if (std::fabs(ta) > eps) {
                return false;
            }
        } else if (std::fabs(p[a] - c1[a]) > length) {
            return false;
        }
    }
    return have;
}

void corner_coordinates(int c, double p[3]) {
    p[0] = bc.corner_x[c];
    p[1] = bc.corner_y[c];
    p[2] = bc.corner_z[c];
}

void remove_edge(int e) {
    for (int m = e; m < bc.nedge; ++m) {
        bc.edge_c1[m] = bc.edge_c1[m + 1];
        bc.edge_c2[m] = bc.edge_c2[m + 1];
        bc.edge_f1[m] = bc.edge_f1[m + 1];
        bc.edge_f2[m] = bc.edge_f2[m + 1];
    }
    --bc.nedge;
}

// What an existing edge on the candidate's line does to the candidate.
enum class Overlap { none, covers, within, juts };

Overlap overlap_of(Place a, Place b) {
    auto one_each = [&](auto in_first, auto in_second) {
        return (in_first(a) && in_second(b)) || (in_first(b) && in_second(a));
    };
    auto before_or_c1 = [](Place p) { return p == Place::before || p == Place::at_c1; };
    auto c2_or_beyond = [](Place p) { return p == Place::at_c2 || p == Place::beyond; };
    auto on_candidate = [](Place p) { return p == Place::at_c1 || p == Place::inside || p == Place::at_c2; };
    if ((a == Place::before && b == Place::before) || (a == Place::beyond && b == Place::beyond)) return Overlap::none;
    if (one_each(before_or_c1, c2_or_beyond)) return Overlap::covers;
    if (on_candidate(a) && on_candidate(b)) return Overlap::within;
    return Overlap::juts;  // one end outside the candidate, the other on it
}

// Faces f and g have one normal within eq_tolerance along each axis: up to sqrt 3 times looser than
// same_normal (corner_rules.h), which takes the angle; the edge step pairs faces by this test.
bool normals_equal_each_axis(int f, int g) {
    const double eps = wxgen.eq_tolerance;
    return std::fabs(bc.face_nx[f] - bc.face_nx[g]) <= eps && std::fabs(bc.face_ny[f] - bc.face_ny[g]) <= eps &&
           std::fabs(bc.face_nz[f] - bc.face_nz[g]) <= eps;
}

// Points where an edge of one crystal pierces a face of another: every face against every edge of
// another crystal, each pair through the corner search.
bool intercrystal_corners_by_scan(const LengthScale& scale) {
    const int faces = bc.nface, edge_count = bc.nedge;
    for (int i = 1; i <= faces; ++i) {
        for (int j = 1; j <= edge_count; ++j) {
            const int f1 = bc.edge_f1[j], f2 = bc.edge_f2[j];
            if (bc.face_xtl[f1] == bc.face_xtl[i]) continue;
            // The faces recorded in the order f2, f1, i; their planes solved in the order i, f1, f2.
            iloop({f2, f1, i, bc.face_xtl[i], bc.face_xtl[f1], true}, 1, 1, scale);
            if (wxgen.calc_abort) return false;
        }
    }
    return true;
}

// The same corners from the pairs that can change the model, in the scan's order, with the
// corners looked up by place.
bool intercrystal_corners_by_pairs(const LengthScale& scale) {
    static CornerGrid grid;
    grid.reset(scale.match(), cap_corners);
    for (int c = 1; c <= bc.ncorner; ++c) {
        const double p[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
        grid.insert(c, p);
    }
    static std::vector<PiercingPair> pairs;
    if (!find_piercing_pairs(pairs, grid, scale)) return intercrystal_corners_by_scan(scale);
    for (const PiercingPair& pair : pairs) {
        const int f1 = bc.edge_f1[pair.edge], f2 = bc.edge_f2[pair.edge], i = pair.face;
        const CornerTriple triple{f2, f1, i, bc.face_xtl[i], bc.face_xtl[f1], true};
        // A pair not inside both crystals adds no corner: iloop takes its inside for that test.
        iloop(triple, 1, 1, scale, nullptr, &grid, &pair.inside, pair.has_point ? pair.point : nullptr);
        if (wxgen.calc_abort) return false;
    }
    return true;
}

bool intercrystal_corners(const LengthScale& scale) {
    bc.nface_list = bc.nface;
    return intercrystal_search_method == IntercrystalSearch::scan ? intercrystal_corners_by_scan(scale)
                                                                   : intercrystal_corners_by_pairs(scale);
}

// How the existing edge from corner a to corner b meets the candidate from p1 along v; false when
// the edge is not on the candidate's line.
bool overlap_on_line(const double p1[3], const double v[3], int a, int b, Overlap& overlap, const LengthScale& scale) {
    double ends[2][3], t[2];
    corner_coordinates(a, ends[0]);
    corner_coordinates(b, ends[1]);
    if (!line_parameter(p1, v, ends[0], t[0], scale) || !line_parameter(p1, v, ends[1], t[1], scale)) return false;
    const double eps = wxgen.eq_tolerance;
    overlap = overlap_of(place_of(t[0], eps), place_of(t[1], eps));
    return true;
}

// The edge table holds the most edges it may: warn (unless a driver is drawing) and end the step.
bool edge_table_full() {
    const int limit = edge_limit();
    if (!bc.zone_drawing_active) over_capacity(bc.nedge + 1, limit, "edges");
    bc.nedge = limit;
    return false;
}

// The candidate edge between corners c1 and c2 on faces f1 and f2 against the edges already on
// its line; appended when none covers it. False when the edge table is full. Without a book every
// edge of the table is compared; with one, the edges it holds on faces f1 and f2.
bool offer_edge(int c1, int c2, int f1, int f2, CrossingEdges* book, const LengthScale& scale) {
    double p1[3], p2[3], v[3];
    corner_coordinates(c1, p1);
    corner_coordinates(c2, p2);
    for (int a = 0; a < 3; ++a) v[a] = p2[a] - p1[a];
    if (book != nullptr) {
        bool dropped = false;
        book->on_faces(f1, f2, [&](int e) {
            Overlap overlap;
            if (!overlap_on_line(p1, v, book->c1(e), book->c2(e), overlap, scale) || overlap == Overlap::none) return true;
            if (overlap != Overlap::covers) book->remove(e);
            dropped = overlap != Overlap::within;
            return !dropped;
        });
        if (dropped) return true;
        if (book->count() + 1 > edge_limit()) {
            book->store();
            return edge_table_full();
        }
        book->append(c1, c2, f1, f2);
        return true;
    }
    for (int e = 1; e <= bc.nedge;) {
        const bool same_faces =
            (bc.edge_f1[e] == f1 && bc.edge_f2[e] == f2) || (bc.edge_f1[e] == f2 && bc.edge_f2[e] == f1);
        Overlap overlap;
        if (!same_faces || !overlap_on_line(p1, v, bc.edge_c1[e], bc.edge_c2[e], overlap, scale)) {
            ++e;
            continue;
        }
        switch (overlap) {
            case Overlap::none: ++e; break;
            case Overlap::covers: return true;
            case Overlap::within: remove_edge(e); break;
            case Overlap::juts: remove_edge(e); return true;
        }
    }
    if (bc.nedge + 1 > edge_limit()) return edge_table_full();
    const int e = ++bc.nedge;
    bc.edge_c1[e] = c1;
    bc.edge_c2[e] = c2;
    bc.edge_f1[e] = f1;
    bc.edge_f2[e] = f2;
    return true;
}

// Corners c1 and c2 are one point to rounding: within eq_tolerance times the size along each axis,
// far inside same_point; no edge joins them.
bool corners_coincide(int c1, int c2, const LengthScale& scale) {
    double p[3], q[3];
    corner_coordinates(c1, p);
    corner_coordinates(c2, q);
    return LengthScale::within_each_axis(p, q, scale.of(wxgen.eq_tolerance));
}

// Corner c lies on the line where the planes of faces f and g meet, within the reach of a corner
// that matched a point of the line (twice the distance a match allows). A corner on both planes only
// within the tolerance, as where two planes are nearly one, lies off it.
bool on_common_line(int c, int f, int g, const LengthScale& scale) {
    const double nf[3] = {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]};
    const double ng[3] = {bc.face_nx[g], bc.face_ny[g], bc.face_nz[g]};
    const double p[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
    const double rf = nf[0] * p[0] + nf[1] * p[1] + nf[2] * p[2] - bc.face_dist[f];
    const double rg = ng[0] * p[0] + ng[1] * p[1] + ng[2] * p[2] - bc.face_dist[g];
    // The distance from the line is |rf ng - rg nf| / |nf x ng|.
    const double w[3] = {rf * ng[0] - rg * nf[0], rf * ng[1] - rg * nf[1], rf * ng[2] - rg * nf[2]};
    const double a[3] = {nf[1] * ng[2] - nf[2] * ng[1], nf[2] * ng[0] - nf[0] * ng[2], nf[0] * ng[1] - nf[1] * ng[0]};
    const double reach = 2.0 * std::sqrt(3.0) * scale.match();
    return w[0] * w[0] + w[1] * w[1] + w[2] * w[2] <= reach * reach * (a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

// The candidate edge of corners c1 < c2 with common faces common[1..ncommon], on two of them whose
// crystals meet the pair with no other face: the first and the last of those, unless they are one
// plane or the corners do not lie on their common line; then (three crystals or more) the first
// other two, in the list's order, on whose line they lie. False when the step must stop.
bool offer_common_faces(int c1, int c2, const int* common, int ncommon, CrossingEdges* book, const LengthScale& scale) {
    if (ncommon < 2) return true;
    // Faces of a crystal that meets the pair with two or more faces are marked.
    bool marked[max_common_faces + 1] = {};
    for (int a = 1; a < ncommon; ++a)
        for (int b = a + 1; b <= ncommon; ++b)
            if (bc.face_xtl[common[a]] == bc.face_xtl[common[b]]) marked[a] = marked[b] = true;
    int unmarked[max_common_faces];
    int n = 0;
    for (int a = 1; a <= ncommon; ++a)
        if (!marked[a]) unmarked[n++] = common[a];
    if (n < 2) return true;
    auto carries = [&](int f, int g) {
        return !normals_equal_each_axis(f, g) && on_common_line(c1, f, g, scale) && on_common_line(c2, f, g, scale);
    };
    if (carries(unmarked[0], unmarked[n - 1])) return offer_edge(c1, c2, unmarked[0], unmarked[n - 1], book, scale);
    for (int a = 0; a < n - 1; ++a)
        for (int b = a + 1; b < n; ++b)
            if ((a != 0 || b != n - 1) && carries(unmarked[a], unmarked[b]))
                return offer_edge(c1, c2, unmarked[a], unmarked[b], book, scale);
    return true;
}

// The pair c1 < c2 of the edge step. Common faces: for each face of c1's list in order, every
// occurrence of it in c2's list. False when the step must stop.
bool offer_corner_pair(int c1, int c2, const LengthScale& scale) {
    if (corners_coincide(c1, c2, scale)) return true;
    const int corner_faces = corner_face_limit();
    const int n1 = std::min(bc.corner_nface[c1], corner_faces), n2 = std::min(bc.corner_nface[c2], corner_faces);
    int common[max_common_faces + 1];
    int ncommon = 0;
    for (int a = 1; a <= n1; ++a) {
        const int f = bc.corner_face[a][c1];
        for (int b = 1; b <= n2; ++b) {
            if (bc.corner_face[b][c2] != f) continue;
            if (over_capacity(ncommon + 1, max_common_faces, "common faces")) return false;
            common[++ncommon] = f;
        }
    }
    return offer_common_faces(c1, c2, common, ncommon, nullptr, scale);
}

// The first edge whose faces belong to two crystals: a candidate's faces always do, so the edges
// before it never meet one (and, never removed, stay where they are).
int first_crossing_edge() {
    for (int e = 1; e <= bc.nedge; ++e)
        if (bc.face_xtl[bc.edge_f1[e]] != bc.face_xtl[bc.edge_f2[e]]) return e;
    return bc.nedge + 1;
}

// Segments between two corners that lie on one face of each of two crystals: every pair of corners.
bool intercrystal_edges_by_scan(const LengthScale& scale) {
    const int count = bc.ncorner;
    for (int c1 = 1; c1 < count; ++c1)
        for (int c2 = c1 + 1; c2 <= count; ++c2)
            if (!offer_corner_pair(c1, c2, scale)) return false;
    return true;
}

// The same edges from the pairs of corners that have two faces in common, taken in the scan's order.
bool intercrystal_edges_by_pairs(const LengthScale& scale) {
    const int count = bc.ncorner, corner_faces = corner_face_limit();
    int faces = 0;
    for (int c = 1; c <= count; ++c)
        for (int m = 1; m <= std::min(bc.corner_nface[c], corner_faces); ++m) {
            if (bc.corner_face[m][c] < 0) return intercrystal_edges_by_scan(scale);
            faces = std::max(faces, bc.corner_face[m][c]);
        }
    // The corners on each face, one entry per listing, in corner order.
    static std::vector<int> first, corners, fill, shared, partners, start, common_faces, met, first_face;
    static std::vector<std::pair<int, int>> hits;  // (later corner, face) per common listing after the first
    first.assign(static_cast<size_t>(faces) + 2, 0);
    for (int c = 1; c <= count; ++c)
        for (int m = 1; m <= std::min(bc.corner_nface[c], corner_faces); ++m)
            ++first[bc.corner_face[m][c] + 1];
    for (int f = 1; f <= faces + 1; ++f) first[f] += first[f - 1];
    corners.resize(first[faces + 1]);
    fill.assign(first.begin(), first.end());
    for (int c = 1; c <= count; ++c)
        for (int m = 1; m <= std::min(bc.corner_nface[c], corner_faces); ++m)
            corners[fill[bc.corner_face[m][c]]++] = c;

    static CrossingEdges book;
    book.load(first_crossing_edge(), faces);
    shared.assign(static_cast<size_t>(count) + 1, 0);
    start.assign(static_cast<size_t>(count) + 1, 0);
    first_face.assign(static_cast<size_t>(count) + 1, 0);
    for (int c1 = 1; c1 < count; ++c1) {
        // Common listings of c1 with each later corner, counted as the scan counts them: each face
        // of c1's list in order, once per listing of it in the later corner's list.
        partners.clear();
        met.clear();
        hits.clear();
        const int n1 = std::min(bc.corner_nface[c1], corner_faces);
        for (int a = 1; a <= n1; ++a) {
            const int f = bc.corner_face[a][c1];
            const auto from = corners.begin() + first[f], to = corners.begin() + first[f + 1];
            for (auto it = std::upper_bound(from, to, c1); it != to; ++it) {
                const int c = *it, n = ++shared[c];
                if (n == 1) {
                    met.push_back(c);
                    first_face[c] = f;
                    continue;
                }
                if (n == 2) partners.push_back(c);
                hits.push_back({c, f});
            }
        }
        std::sort(partners.begin(), partners.end());
        // Each partner's common faces together, in the order met.
        int at = 0;
        common_faces.resize(hits.size() + partners.size());
        for (int c2 : partners) common_faces[at] = first_face[c2], start[c2] = at + 1, at += shared[c2];
        for (const auto& [c, f] : hits) common_faces[start[c]++] = f;
        for (int c2 : partners) {
            if (corners_coincide(c1, c2, scale)) continue;
            const int listings = shared[c2];
            const int* listed = common_faces.data() + (start[c2] - listings);
            // The scan's common faces with its capacity test.
            int common[max_common_faces + 1];
            int ncommon = 0;
            bool full = false;
            for (int k = 0; k < listings && !full; ++k) {
                full = over_capacity(ncommon + 1, max_common_faces, "common faces");
                if (!full) common[++ncommon] = listed[k];
            }
            if (full || !offer_common_faces(c1, c2, common, ncommon, &book, scale)) {
                book.store();
                return false;
            }
        }
        for (int c : met) shared[c] = 0;
    }
    book.store();
    return true;
}

bool intercrystal_edges(const LengthScale& scale) {
    return intercrystal_search_method == IntercrystalSearch::scan ? intercrystal_edges_by_scan(scale)
                                                                   : intercrystal_edges_by_pairs(scale);
}

}  // namespace

void ptwin(const LengthScale& scale) {
    const int k = bc.cur_crystal;
    if (k < 1 || over_capacity(k, crystal_limit(), "crystals")) return;
    if (!intercrystal_corners(scale)) return;
    bc.xtl_corner_last[k] = bc.ncorner;
    if (!intercrystal_edges(scale)) return;
    bc.xtl_edge_last[k] = bc.nedge;
}
