#include "edges.h"

#include "blocks.h"
#include "calc_limits.h"
#include "ui_utils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Append the edge from corner c1 to c2 on faces f1 and f2; false when the capacity is exceeded.
[[gnu::always_inline]] inline bool add_edge(int c1, int c2, int f1, int f2, int limit) {
    if (over_capacity(bc.nedge + 1, limit, "edges")) {
        bc.nedge = limit;
        return false;
    }
    const int e = ++bc.nedge;
    bc.edge_c1[e] = c1;
    bc.edge_c2[e] = c2;
    bc.edge_f1[e] = f1;
    bc.edge_f2[e] = f2;
    // Sector planes and imaginary faces belong to no form.
    for (int f : {f1, f2}) {
        const int form = bc.face_form[f];
        if (form >= 1 && form <= cap_forms) bc.form_present[form] = 1;
    }
    return true;
}

// Below this many corners every pair is compared; above, only pairs that share a face.
constexpr int all_pairs_corners = 64;

// Fill corners_on_face_bits from the lists of corners first..last; false (with nothing left set)
// where a list names a face twice or one outside the face table: the bits then do not count the
// faces two corners share.
bool set_corner_bits(std::uint64_t* corners_on_face_bits, int first, int last) {
    for (int c = first; c <= last; ++c) {
        const std::uint64_t bit = std::uint64_t{1} << (c - first);
        for (int m = 1; m <= bc.corner_nface[c]; ++m) {
            const int f = bc.corner_face[m][c];
            if (f < 0 || f > cap_faces || (corners_on_face_bits[f] & bit)) {
                for (int d = first; d <= c; ++d)
                    for (int n = 1; n <= bc.corner_nface[d]; ++n) {
                        const int g = bc.corner_face[n][d];
                        if (g >= 0 && g <= cap_faces) corners_on_face_bits[g] = 0;
                    }
                return false;
            }
            corners_on_face_bits[f] |= bit;
        }
    }
    return true;
}

// The edges of corners c1 = first..last with the corners after them up to bc.ncorner, by the bits
// of their faces: the corners sharing two faces with c1 are those on two of its faces, and the two
// faces, in the order of c1's list, the first two of its faces that hold the other corner. The
// bits are cleared on return; false when the edge capacity ended the list.
bool add_edges_by_corner_bits(std::uint64_t* corners_on_face_bits, int first, int last, int limit) {
    struct Clear {
        std::uint64_t* bits;
        int first;
        ~Clear() {
            for (int c = first; c <= bc.ncorner; ++c)
                for (int m = 1; m <= bc.corner_nface[c]; ++m) bits[bc.corner_face[m][c]] = 0;
        }
    } clear_on_return{corners_on_face_bits, first};
    for (int c1 = first; c1 <= last; ++c1) {
        const int nf = bc.corner_nface[c1];
        std::uint64_t once = 0, twice = 0;
        for (int m = 1; m <= nf; ++m) {
            const std::uint64_t on = corners_on_face_bits[bc.corner_face[m][c1]];
            twice |= once & on;
            once |= on;
        }
        const int after = c1 - first + 1;
        twice &= after < 64 ? ~std::uint64_t{0} << after : 0;
        for (; twice != 0; twice &= twice - 1) {
            const int bit = __builtin_ctzll(twice);
            int faces[2] = {0, 0}, found = 0;
            for (int m = 1; m <= nf && found < 2; ++m) {
                const int f = bc.corner_face[m][c1];
                if ((corners_on_face_bits[f] >> bit) & 1u) faces[found++] = f;
            }
            if (!add_edge(c1, first + bit, faces[0], faces[1], limit)) return false;
        }
    }
    return true;
}

}  // namespace

void edges() {
    const int j = bc.cur_crystal;
    bc.xtl_edge_first[j] = bc.nedge + 1;
    const int limit = edge_limit();
    const int first = bc.xtl_corner_first[j], last = bc.xtl_corner_last[j];
    // Per face, the corners first.. on it as bits (corner c as bit c - first), at most
    // all_pairs_corners corners; zero again between calls.
    static std::uint64_t corners_on_face_bits[cap_faces + 1];
    if (first >= 1 && last <= bc.ncorner && bc.ncorner - first < all_pairs_corners &&
        set_corner_bits(corners_on_face_bits, first, bc.ncorner)) {
        if (add_edges_by_corner_bits(corners_on_face_bits, first, last, limit)) bc.xtl_edge_last[j] = bc.nedge;
        return;
    }
    if (bc.ncorner - first < all_pairs_corners) {
        // A bit per face (its number modulo 64) for each corner: corners whose bits meet in none
        // share no face.
        std::uint64_t bits[all_pairs_corners + 1];
        const int from = first < 1 ? 1 : first;
        for (int c = from; c <= bc.ncorner; ++c) {
            std::uint64_t b = 0;
            for (int m = 1; m <= bc.corner_nface[c]; ++m) b |= std::uint64_t{1} << (static_cast<unsigned>(bc.corner_face[m][c]) & 63u);
            bits[c - from] = b;
        }
        for (int c1 = first; c1 <= last; ++c1) {
            for (int c2 = c1 + 1; c2 <= bc.ncorner; ++c2) {
                if (c1 >= from && !(bits[c1 - from] & bits[c2 - from])) continue;
                int common = 0, f1 = 0, f2 = 0;
                for (int m = 1; m <= bc.corner_nface[c1]; ++m) {
                    const int f = bc.corner_face[m][c1];
                    for (int n = 1; n <= bc.corner_nface[c2]; ++n) {
                        if (bc.corner_face[n][c2] != f) continue;
                        ++common;
                        if (common == 1) f1 = f;
                        if (common == 2) f2 = f;
                    }
                }
                if (common < 2) continue;
                if (!add_edge(c1, c2, f1, f2, limit)) return;
            }
        }
        bc.xtl_edge_last[j] = bc.nedge;
        return;
    }
    // Pairs that share no face give no edge, so each corner is compared only with the later
    // corners that share a face with it, in the same order.
    static std::vector<int> corners_of_face[cap_faces + 1];
    // Per face: where its corners after the corner c1 compared last begin (c1 goes up).
    static size_t after_last[cap_faces + 1];
    static std::vector<int> used_faces;
    used_faces.clear();
    bool repeated_face = false;  // a corner that lists a face twice shares it twice
    for (int c = first < 1 ? 1 : first; c <= bc.ncorner; ++c)
        for (int m = 1; m <= bc.corner_nface[c]; ++m) {
            const int f = bc.corner_face[m][c];
            if (f < 0 || f > cap_faces) continue;
            std::vector<int>& on = corners_of_face[f];
            if (on.empty()) used_faces.push_back(f), after_last[f] = 0;
            if (on.empty() || on.back() != c)
                on.push_back(c);
            else
                repeated_face = true;
        }
    // Leave the lists empty for the next call, also where the edge capacity ends this one.
    struct Clear {
        ~Clear() {
            for (int f : used_faces) corners_of_face[f].clear();
        }
    } clear_on_return;
    // Per later corner: the corner c1 that last met it, how many of c1's faces it shares, and the
    // first two of those in the order of c1's list.
    struct Meeting {
        int by, shared, first_face, second_face;
    };
    static std::vector<Meeting> meeting;
    meeting.assign(static_cast<size_t>(bc.ncorner) + 1, Meeting{first - 1, 0, 0, 0});
    Meeting* const met = meeting.data();
    static std::vector<int> partners;
    for (int c1 = first; c1 <= last; ++c1) {
        partners.clear();
        bool unlisted_face = false;  // a face the lists leave out may be the second one shared
        for (int m = 1; m <= bc.corner_nface[c1]; ++m) {
            const int f = bc.corner_face[m][c1];
            if (f < 0 || f > cap_faces) {
                unlisted_face = true;
                continue;
            }
            const int* const on = corners_of_face[f].data();
            const size_t count = corners_of_face[f].size();
            size_t after = after_last[f];
            while (after < count && on[after] <= c1) ++after;
            after_last[f] = after;
            for (size_t i = after; i < count; ++i) {
                Meeting& c2 = met[on[i]];
                if (c2.by != c1) {
                    c2.by = c1;
                    c2.shared = 1;
                    c2.first_face = f;
                    partners.push_back(on[i]);
                } else {
                    if (c2.shared == 1) c2.second_face = f;
                    ++c2.shared;
                }
            }
        }
        // A corner that shares one face only gives no edge.
        if (!unlisted_face && !repeated_face) {
            partners.erase(std::remove_if(partners.begin(), partners.end(), [met](int c2) { return met[c2].shared < 2; }),
                           partners.end());
            std::sort(partners.begin(), partners.end());
            // Every face listed once and in the lists: the faces shared, in the order of c1's list,
            // are those met.
            for (int c2 : partners)
                if (!add_edge(c1, c2, met[c2].first_face, met[c2].second_face, limit)) return;
            continue;
        }
        std::sort(partners.begin(), partners.end());
        for (int c2 : partners) {
            int common = 0, f1 = 0, f2 = 0;
            for (int m = 1; m <= bc.corner_nface[c1]; ++m) {
                const int f = bc.corner_face[m][c1];
                for (int n = 1; n <= bc.corner_nface[c2]; ++n) {
                    if (bc.corner_face[n][c2] != f) continue;
                    ++common;
                    if (common == 1) f1 = f;
                    if (common == 2) f2 = f;
                }
            }
            if (common >= 2 && !add_edge(c1, c2, f1, f2, limit)) return;
        }
    }
    bc.xtl_edge_last[j] = bc.nedge;
}
