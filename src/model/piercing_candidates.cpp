#include "piercing_candidates.h"

#include "blocks.h"
#include "corners.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A pair's corner search changes the model only when the planes' point P matches a corner (within
// scale.match() along each axis) or lies inside both crystals (within scale.inside()).
// The search adds a corner at the P of each pair inside both crystals that matches no corner
// before it, in the scan's order. The pairs kept:
// - window pairs: face i crosses the line of edge j where the line lies within `window` of the
//   edge's crystal. That holds every P inside it, and, while the search tests every face (two
//   crystals), every P that matches a corner the search adds, those lying inside both crystals.
//   Of these only the P that lie inside both crystals or match a corner the search adds before
//   them are kept; a crystal with a face far outside along the whole stretch gives none.
// - near pairs: the three planes of the pair all pass within `near` of one corner: one of the
//   crystals' corners as they stand, or (more than two crystals) one the search adds.

namespace {

struct Limits {
    explicit Limits(const LengthScale& crystal) : scale(crystal) {}

    LengthScale scale;
    double unit;      // the longest face normal
    double rounding;  // how far a computed point may stray from the planes' true point
    double near;      // a plane through a point that matches a corner passes this near the corner
    double window;    // a point that is kept or matches an added corner lies this near the edge's crystal
    double inside;    // scale.inside() with room for the rounding of an offset
    double sign;      // offsets beyond this either way count as clearly outside or inside a face
};

double offset_of(int f, const double p[3]) {
    return bc.face_nx[f] * p[0] + bc.face_ny[f] * p[1] + bc.face_nz[f] * p[2] - bc.face_dist[f];
}

// Every face and every edge's faces and corners within the tables, the numbers finite.
bool model_in_range(int faces, int edges, int corners, const LengthScale& scale, Limits& lim) {
    if (bc.epitaxy_state != step_off || faces < 1 || faces > cap_faces || edges < 0 || edges > cap_edges ||
        corners < 0 || corners > cap_corners)
        return false;
    for (int j = 1; j <= edges; ++j) {
        const int f1 = bc.edge_f1[j], f2 = bc.edge_f2[j], c1 = bc.edge_c1[j], c2 = bc.edge_c2[j];
        if (f1 < 1 || f1 > faces || f2 < 1 || f2 > faces || c1 < 1 || c1 > corners || c2 < 1 || c2 > corners)
            return false;
    }
    double unit = 0.0, extent = 0.0;
    for (int f = 1; f <= faces; ++f) {
        unit = std::max(unit, std::sqrt(bc.face_nx[f] * bc.face_nx[f] + bc.face_ny[f] * bc.face_ny[f] +
                                        bc.face_nz[f] * bc.face_nz[f]));
        extent = std::max(extent, std::fabs(bc.face_dist[f]));
    }
    for (int c = 1; c <= corners; ++c)
        extent = std::max({extent, std::fabs(bc.corner_x[c]), std::fabs(bc.corner_y[c]), std::fabs(bc.corner_z[c])});
    if (!std::isfinite(unit) || !std::isfinite(extent) || !(scale.size > 0.0) || !std::isfinite(scale.size)) return false;
    const double reach = std::sqrt(3.0) * scale.match() * (1.0 + 1e-9);  // along a line
    lim.scale = scale;
    lim.unit = unit;
    lim.rounding = 1e-7 * (extent + scale.size);
    lim.near = unit * reach + lim.rounding;
    lim.window = scale.inside() + unit * (reach + lim.rounding) + lim.rounding;
    lim.inside = scale.inside() + 1e-12 * (extent + scale.size);
    lim.sign = 10.0 * lim.window;
    return true;
}

class PairFinder {
public:
    PairFinder(const Limits& lim, std::vector<PiercingPair>& pairs, CornerGrid& corners)
        : lim_(lim), faces_(bc.nface), edges_(bc.nedge), corners_(bc.ncorner), out_(pairs), grid_(corners) {}

    void run() {
        words_ = (faces_ + 63) / 64;
        crystal_ranges();
        edges_by_face();
        if (point_at_.size() < static_cast<size_t>(faces_) * edges_) point_at_.resize(static_cast<size_t>(faces_) * edges_, 0);
        if (pair_bits_.size() < static_cast<size_t>(edges_) * words_) {
            pair_bits_.resize(static_cast<size_t>(edges_) * words_, 0);
            inside_bits_.resize(static_cast<size_t>(edges_) * words_, 0);
        }
        edge_bits_.assign(edges_ / 64 + 1, 0);
        points_.clear();
        window_points_.clear();
        corner_offsets();
        for (int j = 1; j <= edges_; ++j) window_pairs(j);
        window_points_in_order();
        if (!two_crystals_) {
            // A corner the search adds may lie outside a third crystal, beyond the windows of its
            // edges (and of the edges the rule below passes over): its near pairs.
            for (int k : added_) near_pairs(window_points_[k - 1].p.data());
        }
        // The scan's order: by face, then by edge. Counted out by face from the edges in order.
        std::vector<int>& first = fill_;
        first.assign(faces_ + 2, 0);
        each_pair([&](int i, int) { ++first[i + 1]; });
        for (int i = 1; i <= faces_ + 1; ++i) first[i] += first[i - 1];
        by_face_.resize(first[faces_ + 1]);
        each_pair([&](int i, int j) { by_face_[first[i]++] = j; });
        out_.clear();
        for (int i = 1, from = 0; i <= faces_; from = first[i++]) {
            for (int k = from; k < first[i]; ++k) {
                const int j = by_face_[k];
                const size_t at = slot(i, j);
                PiercingPair pair{i, j, (inside_bits_[bit_word(i, j)] & bit_of(i)) != 0};
                if (const int n = point_at_[at]; n != 0) {
                    const Point& q = points_[n - 1];
                    pair.has_point = true;
                    pair.point[0] = q.p[0], pair.point[1] = q.p[1], pair.point[2] = q.p[2];
                }
                out_.push_back(pair);
            }
        }
        for (const Point& q : points_) point_at_[q.slot] = 0;
        each_edge([&](int j) {
            const size_t from = static_cast<size_t>(j - 1) * words_;
            std::fill(&pair_bits_[from], &pair_bits_[from] + words_, std::uint64_t{0});
            std::fill(&inside_bits_[from], &inside_bits_[from] + words_, std::uint64_t{0});
        });
    }

private:
    // The planes' point of a window pair, for the corner search to take.
    struct Point {
        std::array<double, 3> p;
        size_t slot;
    };

    // The point of a window pair (key(i, j)) that meets no corner as they stand; rejected
    // when a face of its two crystals has it outside.
    struct WindowPoint {
        std::array<double, 3> p;
        std::uint64_t key;
        bool rejected;
    };

    // Faces of each crystal, when every crystal's faces follow one another (as the calculation
    // lays them out): the loops over other crystals' faces then skip the crystal's own.
    void crystal_ranges() {
        first_.assign(cap_crystals + 2, 0);
        last_.assign(cap_crystals + 2, -1);
        contiguous_ = true;
        for (int f = 1; f <= faces_ && contiguous_; ++f) {
            const int k = bc.face_xtl[f];
            if (k < 0 || k > cap_crystals + 1 || (last_[k] >= 0 && last_[k] != f - 1)) contiguous_ = false;
            else if (last_[k] < 0) first_[k] = last_[k] = f;
            else last_[k] = f;
        }
    }

    // The crystal all of corner c's faces belong to, or -1.
    int corner_crystal(int c) const {
        const int n = std::min(bc.corner_nface[c], cap_corner_faces);
        if (!contiguous_ || n < 1) return -1;
        const int k = bc.face_xtl[bc.corner_face[1][c]];
        for (int m = 1; m <= n; ++m) {
            const int f = bc.corner_face[m][c];
            if (f < 1 || f > faces_ || bc.face_xtl[f] != k) return -1;
        }
        return k;
    }

    // Calls visit(f) for the faces of crystals other than k (every face when k is -1).
    template <class Visit>
    void other_faces(int k, Visit visit) const {
        if (k < 0 || last_[k] < 0) {
            for (int f = 1; f <= faces_; ++f) visit(f);
            return;
        }
        for (int f = 1; f < first_[k]; ++f) visit(f);
        for (int f = last_[k] + 1; f <= faces_; ++f) visit(f);
    }

    double* row(int c) { return &offsets_[static_cast<size_t>(c - 1) * faces_]; }

    std::uint64_t* outside_of(int c) { return &outside_[static_cast<size_t>(c - 1) * words_]; }
    std::uint64_t* within_of(int c) { return &within_[static_cast<size_t>(c - 1) * words_]; }

    // Corner c's offsets from faces from..to into its row, with their sign bits: outside[f] when the
    // offset exceeds lim_.sign, within[f] when it is below -lim_.sign (the bits of those faces clear).
    void fill_row(int c, int from, int to) {
        double* r = row(c);
        std::uint64_t* out = outside_of(c);
        std::uint64_t* in = within_of(c);
        const double p[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
        const double sign = lim_.sign;
        auto one = [&](int f) {
            const double x = offset_of(f, p);
            r[f - 1] = x;
            const int b = f - 1;
            out[b >> 6] |= static_cast<std::uint64_t>(x > sign) << (b & 63);
            in[b >> 6] |= static_cast<std::uint64_t>(x < -sign) << (b & 63);
        };
        int f = from;
        if (f <= to && (f - 1) % 2 != 0) one(f++);
#if defined(__SSE2__)
        // Two faces at a time, bits f - 1 and f in one word; the same operations as offset_of.
        const __m128d px = _mm_set1_pd(p[0]), py = _mm_set1_pd(p[1]), pz = _mm_set1_pd(p[2]);
        const __m128d hi = _mm_set1_pd(sign), lo = _mm_set1_pd(-sign);
        while (f + 1 <= to) {
            const int w = (f - 1) >> 6, end = std::min(to, 64 * w + 64);
            std::uint64_t o = 0, n = 0;
            for (; f + 1 <= end; f += 2) {
                const __m128d x =
                    _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_loadu_pd(&bc.face_nx[f]), px),
                                                     _mm_mul_pd(_mm_loadu_pd(&bc.face_ny[f]), py)),
                                          _mm_mul_pd(_mm_loadu_pd(&bc.face_nz[f]), pz)),
                               _mm_loadu_pd(&bc.face_dist[f]));
                _mm_storeu_pd(r + f - 1, x);
                const int b = (f - 1) & 63;
                o |= static_cast<std::uint64_t>(_mm_movemask_pd(_mm_cmpgt_pd(x, hi))) << b;
                n |= static_cast<std::uint64_t>(_mm_movemask_pd(_mm_cmplt_pd(x, lo))) << b;
            }
            out[w] |= o, in[w] |= n;
        }
#endif
        for (; f <= to; ++f) one(f);
    }

    // Bits first_[k] - 1 .. last_[k] - 1 of a word array, set (both for crystal k's own faces) or cleared.
    void crystal_bits(std::uint64_t* bits, int k, bool set) const {
        for (int w = (first_[k] - 1) / 64; w <= (last_[k] - 1) / 64; ++w) {
            const int from = std::max(first_[k] - 1 - 64 * w, 0), to = std::min(last_[k] - 1 - 64 * w, 63);
            const std::uint64_t mask = (to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1) &
                                       ~((std::uint64_t{1} << from) - 1);
            bits[w] = set ? bits[w] | mask : bits[w] & ~mask;
        }
    }

    // A corner's row holds its offsets from the faces of other crystals, and from its own crystal's
    // faces too when a plane of another crystal passes near it (only then can it give near pairs).
    void corner_offsets() {
        offsets_.resize(static_cast<size_t>(corners_) * faces_);
        own_.assign(corners_ + 1, -1);
        outside_.resize(static_cast<size_t>(corners_) * words_);
        within_.resize(static_cast<size_t>(corners_) * words_);
        for (int c = 1; c <= corners_; ++c) {
            const int k = corner_crystal(c);
            std::fill(outside_of(c), outside_of(c) + words_, std::uint64_t{0});
            std::fill(within_of(c), within_of(c) + words_, std::uint64_t{0});
            if (k < 0) {
                fill_row(c, 1, faces_);
                corner_near_pairs(c);
                continue;
            }
            fill_row(c, 1, first_[k] - 1);
            fill_row(c, last_[k] + 1, faces_);
            own_[c] = k;
            crystal_bits(outside_of(c), k, true);
            crystal_bits(within_of(c), k, true);
            // A face near the corner has neither sign bit (the own crystal's faces have both).
            const double* r = row(c);
            const std::uint64_t* out = outside_of(c);
            const std::uint64_t* in = within_of(c);
            bool near_other = false;
            for (int w = 0; w < words_ && !near_other; ++w) {
                std::uint64_t open = ~out[w] & ~in[w];
                if (64 * w + 64 > faces_) open &= (std::uint64_t{1} << (faces_ - 64 * w)) - 1;
                for (; open != 0 && !near_other; open &= open - 1)
                    near_other = std::fabs(r[64 * w + __builtin_ctzll(open)]) <= lim_.near;
            }
            if (near_other) {
                full_row(c);
                corner_near_pairs(c);
            }
        }
    }

    // Corner c's row with every face.
    const double* full_row(int c) {
        if (const int k = own_[c]; k >= 0) {
            crystal_bits(outside_of(c), k, false);
            crystal_bits(within_of(c), k, false);
            fill_row(c, first_[k], last_[k]);
            own_[c] = -1;
        }
        return row(c);
    }

    // The edges of each face that is their first face, in order.
    void edges_by_face() {
        dead_.assign(cap_crystals + 2, 0);
        tried_.assign(cap_crystals + 2, 0);
        edge_first_.assign(faces_ + 2, 0);
        for (int j = 1; j <= edges_; ++j) ++edge_first_[bc.edge_f1[j] + 1];
        for (int f = 1; f <= faces_ + 1; ++f) edge_first_[f] += edge_first_[f - 1];
        face_edges_.resize(edge_first_[faces_ + 1]);
        std::vector<int>& fill = fill_;
        fill.assign(edge_first_.begin(), edge_first_.end());
        for (int j = 1; j <= edges_; ++j) face_edges_[fill[bc.edge_f1[j]]++] = j;
        mark_.assign(faces_ + 1, 0);
        stamp_ = 0;
        crystals_.resize(faces_);
        near_crystal_.resize(faces_);
        near_sets_.clear();
        near_bits_.resize(static_cast<size_t>(faces_ + 1) * words_);
    }

    bool ruled_out(int x, int j) const { return x >= 0 && x <= cap_crystals + 1 && dead_[x] == j; }

    size_t slot(int i, int j) const { return static_cast<size_t>(i - 1) * edges_ + (j - 1); }
    static std::uint64_t key(int i, int j) { return static_cast<std::uint64_t>(i) << 32 | static_cast<std::uint64_t>(j); }

    // Face i's bit in edge j's row of pair_bits_ and inside_bits_.
    size_t bit_word(int i, int j) const { return static_cast<size_t>(j - 1) * words_ + ((i - 1) >> 6); }
    static std::uint64_t bit_of(int i) { return std::uint64_t{1} << ((i - 1) & 63); }

    // Pair (i, j) in pair_bits_, and in inside_bits_ when inside.
    void add(int i, int j, bool inside) {
        const size_t w = bit_word(i, j);
        pair_bits_[w] |= bit_of(i);
        if (inside) inside_bits_[w] |= bit_of(i);
        edge_bits_[(j - 1) >> 6] |= bit_of(j);
    }

    // Calls visit(j) for each edge with a pair, in order.
    template <class Visit>
    void each_edge(Visit visit) const {
        for (size_t w = 0; w < edge_bits_.size(); ++w)
            for (std::uint64_t rest = edge_bits_[w]; rest != 0; rest &= rest - 1)
                visit(static_cast<int>(64 * w) + __builtin_ctzll(rest) + 1);
    }

    // Calls visit(i, j) for each pair, by edge, then by face.
    template <class Visit>
    void each_pair(Visit visit) const {
        each_edge([&](int j) {
            const std::uint64_t* bits = &pair_bits_[static_cast<size_t>(j - 1) * words_];
            for (int w = 0; w < words_; ++w)
                for (std::uint64_t rest = bits[w]; rest != 0; rest &= rest - 1) visit(64 * w + __builtin_ctzll(rest) + 1, j);
        });
    }

    static CornerTriple triple_of(int i, int j) {
        return {bc.edge_f2[j], bc.edge_f1[j], i, bc.face_xtl[i], bc.face_xtl[bc.edge_f1[j]], true};
    }

    // Whether the corner search surely does not keep P, the triple's point, as a new corner: the
    // faces that cross the edge's line near the edge, and the one most outside of it, tried as
    // a point outside usually lies beyond one of them.
    bool rejected(const double p[3], const CornerTriple& triple) {
        const int a = triple.xtl_a, b = triple.xtl_b;
        auto rejects = [&](int f) {
            return (bc.face_xtl[f] == a || bc.face_xtl[f] == b) && offset_of(f, p) > lim_.inside;
        };
        if (hint_ >= 1 && hint_ <= faces_ && rejects(hint_)) return true;
        for (int f : crossing_)
            if (rejects(f)) {
                hint_ = f;
                return true;
            }
        return false;
    }

    void window_pair(int i, int j) {
        const CornerTriple triple = triple_of(i, j);
        double p[3];
        if (!triple_point(triple, p)) return;
        points_.push_back({{p[0], p[1], p[2]}, slot(i, j)});
        point_at_[slot(i, j)] = static_cast<int>(points_.size());
        // P at a corner as it stands (most often an end of the edge): the pair is among the
        // corner's near pairs.
        const LengthScale& scale = lim_.scale;
        if (corner_at(bc.edge_c1[j], p, scale) || corner_at(bc.edge_c2[j], p, scale) ||
            grid_.lowest_match(p, 1, [&](int c) { return corner_at(c, p, scale); }) != 0)
            return;
        window_points_.push_back({{p[0], p[1], p[2]}, key(i, j), rejected(p, triple)});
    }

    bool far_out(const double p[3]) const {
        return !(std::max({std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2])}) < 1e10 * lim_.scale.size);
    }

    // The added corner, numbered k as window point k (from 1), that meets p as the corner search
    // compares a point with a corner, or 0.
    int added_match(const double p[3]) {
        const int count = static_cast<int>(window_points_.size());
        return added_grid_.lowest_match(p, 1, [&](int k) {
            if (k < 1 || k > count) return false;
            return lim_.scale.same_point(p, window_points_[k - 1].p.data());
        });
    }

    // The window points in the scan's order, as the corner search meets them: one that meets a
    // corner added before it can give that corner faces; one that does not becomes a corner when
    // it lies inside both crystals, else gives nothing. With a point too far out for the grid,
    // every window pair is kept and every point inside counts as added.
    void window_points_in_order() {
        // Made edge by edge, each edge's faces in order: counted out by face, they stand in key order.
        std::vector<int>& first = fill_;
        first.assign(faces_ + 2, 0);
        for (const WindowPoint& w : window_points_) ++first[(w.key >> 32) + 1];
        for (int i = 1; i <= faces_ + 1; ++i) first[i] += first[i - 1];
        by_key_.resize(window_points_.size());
        for (const WindowPoint& w : window_points_) by_key_[first[w.key >> 32]++] = w;
        window_points_.swap(by_key_);
        const int count = static_cast<int>(window_points_.size());
        added_.clear();
        const bool far = std::any_of(window_points_.begin(), window_points_.end(),
                                     [&](const WindowPoint& w) { return far_out(w.p.data()); });
        added_grid_.reset(lim_.scale.match(), count);
        for (int k = 1; k <= count; ++k) {
            const WindowPoint& w = window_points_[k - 1];
            const int i = static_cast<int>(w.key >> 32), j = static_cast<int>(w.key & 0xffffffffu);
            if (!far && added_match(w.p.data()) != 0) {
                add(i, j, false);
                continue;
            }
            const bool inside = !w.rejected && kept(w.p.data(), triple_of(i, j));
            if (inside) {
                added_.push_back(k);
                added_grid_.insert(k, w.p.data());
            }
            if (inside || far) add(i, j, inside);
        }
    }

    // No face from..to has p outside by more than inside.
    static bool all_within(const double p[3], int from, int to, double inside) {
        int f = from;
#if defined(__SSE2__)
        // Two faces at a time, with the same operations as offset_of.
        const __m128d px = _mm_set1_pd(p[0]), py = _mm_set1_pd(p[1]), pz = _mm_set1_pd(p[2]);
        const __m128d limit = _mm_set1_pd(inside);
        for (; f + 1 <= to; f += 2) {
            const __m128d x =
                _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_loadu_pd(&bc.face_nx[f]), px),
                                                 _mm_mul_pd(_mm_loadu_pd(&bc.face_ny[f]), py)),
                                      _mm_mul_pd(_mm_loadu_pd(&bc.face_nz[f]), pz)),
                           _mm_loadu_pd(&bc.face_dist[f]));
            if (_mm_movemask_pd(_mm_cmpgt_pd(x, limit)) != 0) return false;
        }
#endif
        for (; f <= to; ++f)
            if (offset_of(f, p) > inside) return false;
        return true;
    }

    // twin_point_kept(p, triple, 1, lim_.scale): with two crystals every face up to the listed
    // count, with more the faces of the triple's two crystals.
    bool kept(const double p[3], const CornerTriple& triple) const {
        const double inside = lim_.scale.inside();
        if (two_crystals_) return all_within(p, 1, std::min(bc.nface_list, static_cast<int>(cap_faces)), inside);
        const int a = triple.xtl_a, b = triple.xtl_b;
        if (!contiguous_ || bc.nface_list != faces_ || a < 0 || a > cap_crystals + 1 || b < 0 || b > cap_crystals + 1)
            return twin_point_kept(p, triple, 1, lim_.scale);
        auto within = [&](int k) { return last_[k] < 0 || all_within(p, first_[k], last_[k], inside); };
        return within(a) && (a == b || within(b));
    }

    void window_pairs_of(int j) {
        for (int i : crossing_) window_pair(i, j);
    }

    // The faces of other crystals that cross the line of edge j near the edge's crystal.
    void window_pairs(int j) {
        const int f1 = bc.edge_f1[j], f2 = bc.edge_f2[j], xtl = bc.face_xtl[f1];
        const double n1[3] = {bc.face_nx[f1], bc.face_ny[f1], bc.face_nz[f1]};
        const double n2[3] = {bc.face_nx[f2], bc.face_ny[f2], bc.face_nz[f2]};
        const double along[3] = {n1[1] * n2[2] - n1[2] * n2[1], n1[2] * n2[0] - n1[0] * n2[2],
                                 n1[0] * n2[1] - n1[1] * n2[0]};
        const double length2 = along[0] * along[0] + along[1] * along[1] + along[2] * along[2];
        const double length = std::sqrt(length2);
        // No third plane meets the two in one point.
        if (length * lim_.unit * (1.0 + 1e-9) <= wxgen.eq_tolerance) return;
        auto every_face = [&] {
            crossing_.clear();
            for (int i = 1; i <= faces_; ++i)
                if (bc.face_xtl[i] != xtl) crossing_.push_back(i);
            window_pairs_of(j);
        };
        if (length < 1e-3) return every_face();  // a line too poorly set for the bounds
        double u[3], p0[3];
        for (int k = 0; k < 3; ++k) u[k] = along[k] / length;
        // The point of the line nearest the origin: (d1 (n2 x a) + d2 (a x n1)) / |a|^2.
        const double d1 = bc.face_dist[f1], d2 = bc.face_dist[f2];
        const double n2a[3] = {n2[1] * along[2] - n2[2] * along[1], n2[2] * along[0] - n2[0] * along[2],
                               n2[0] * along[1] - n2[1] * along[0]};
        const double an1[3] = {along[1] * n1[2] - along[2] * n1[1], along[2] * n1[0] - along[0] * n1[2],
                               along[0] * n1[1] - along[1] * n1[0]};
        for (int k = 0; k < 3; ++k) p0[k] = (d1 * n2a[k] + d2 * an1[k]) / length2;

        // The stretch [lo, hi] of the line within lim_.window of the edge's crystal, from the faces on
        // the edge's corners (any of its faces bound it from outside), else from all its faces.
        double lo = -HUGE_VAL, hi = HUGE_VAL;
        auto clip = [&](int h) {
            if (h < 1 || h > faces_ || h == f1 || h == f2 || bc.face_xtl[h] != xtl) return;
            const double slope = bc.face_nx[h] * u[0] + bc.face_ny[h] * u[1] + bc.face_nz[h] * u[2];
            const double off = offset_of(h, p0);
            if (slope > 0.0)
                hi = std::min(hi, (lim_.window - off) / slope);
            else if (slope < 0.0)
                lo = std::max(lo, (lim_.window - off) / slope);
            else if (off > lim_.window)
                lo = HUGE_VAL;
        };
        const int ends[2] = {bc.edge_c1[j], bc.edge_c2[j]};
        for (int c : ends)
            for (int m = 1; m <= std::min(bc.corner_nface[c], cap_corner_faces); ++m) clip(bc.corner_face[m][c]);
        if (!(lo > -HUGE_VAL && hi < HUGE_VAL)) {
            lo = -HUGE_VAL, hi = HUGE_VAL;
            for (int h = 1; h <= faces_; ++h) clip(h);
        }
        if (std::isnan(lo) || std::isnan(hi) || !(lo > -HUGE_VAL && hi < HUGE_VAL)) return every_face();
        if (!(lo <= hi)) return;

        // A face crosses the stretch when its offsets at the two ends differ in sign; they are the
        // offsets at the edge's corners give or take the ends' distances from them.
        auto t_of = [&](int c) {
            return (bc.corner_x[c] - p0[0]) * u[0] + (bc.corner_y[c] - p0[1]) * u[1] + (bc.corner_z[c] - p0[2]) * u[2];
        };
        const bool ordered = t_of(ends[0]) <= t_of(ends[1]);
        const int c_lo = ordered ? ends[0] : ends[1], c_hi = ordered ? ends[1] : ends[0];
        auto margin = [&](double t, int c) {
            const double dx = p0[0] + t * u[0] - bc.corner_x[c], dy = p0[1] + t * u[1] - bc.corner_y[c],
                         dz = p0[2] + t * u[2] - bc.corner_z[c];
            return lim_.unit * std::sqrt(dx * dx + dy * dy + dz * dz) * (1.0 + 1e-9) + lim_.rounding;
        };
        const double m_lo = margin(lo, c_lo), m_hi = margin(hi, c_hi);
        crossing_.clear();
        int beyond = 0;
        // A face of another crystal far outside along the whole stretch: no face of that crystal
        // meets the stretch inside both crystals, nor (two crystals: every corner the search adds
        // lies inside both; more: their near pairs hold the rest) near a corner the search adds.
        auto rules_out = [&](const double* row_lo, const double* row_hi, int i) {
            const int x = bc.face_xtl[i];
            if (x >= 0 && x <= cap_crystals + 1 && row_lo[i - 1] > m_lo + lim_.sign &&
                row_hi[i - 1] > m_hi + lim_.sign)
                dead_[x] = j;
        };
        auto test = [&](const double* row_lo, const double* row_hi, int i) {
            const double a = row_lo[i - 1], b = row_hi[i - 1];
            const bool below = a <= m_lo || b <= m_hi, above = a >= -m_lo || b >= -m_hi;
            if (below && above) {
                if (bc.face_xtl[i] != xtl) crossing_.push_back(i);
            } else if (!below && bc.face_xtl[i] != xtl) {
                if (beyond == 0) beyond = i;
                rules_out(row_lo, row_hi, i);
            }
        };
        const bool rows_ready = (own_[c_lo] == xtl || own_[c_lo] == -1) && (own_[c_hi] == xtl || own_[c_hi] == -1);
        if (contiguous_ && rows_ready && m_lo <= lim_.sign && m_hi <= lim_.sign) {
            // Only the faces whose sign bits leave a crossing open need the test.
            const double *row_lo = row(c_lo), *row_hi = row(c_hi);
            const std::uint64_t* out_lo = &outside_[static_cast<size_t>(c_lo - 1) * words_];
            const std::uint64_t* out_hi = &outside_[static_cast<size_t>(c_hi - 1) * words_];
            const std::uint64_t* in_lo = &within_[static_cast<size_t>(c_lo - 1) * words_];
            const std::uint64_t* in_hi = &within_[static_cast<size_t>(c_hi - 1) * words_];
            for (int w = 0; w < words_; ++w) {
                // Both bits mark a crystal's own faces, which no real offset has.
                const std::uint64_t both_out = out_lo[w] & out_hi[w] & ~(in_lo[w] & in_hi[w]);
                std::uint64_t open = ~both_out & ~(in_lo[w] & in_hi[w]);
                if (beyond == 0 && both_out != 0) {
                    for (std::uint64_t rest = both_out; rest != 0 && beyond == 0; rest &= rest - 1) {
                        const int i = 64 * w + __builtin_ctzll(rest) + 1;
                        if (bc.face_xtl[i] != xtl) beyond = i;
                    }
                }
                if (64 * w + 64 > faces_) open &= (std::uint64_t{1} << (faces_ - 64 * w)) - 1;
                for (; open != 0; open &= open - 1) test(row_lo, row_hi, 64 * w + __builtin_ctzll(open) + 1);
            }
            // The faces outside at both corners of each crystal met, until one rules the crystal out.
            for (int i : crossing_) {
                const int x = bc.face_xtl[i];
                if (dead_[x] == j || tried_[x] == j) continue;
                tried_[x] = j;
                for (int w = (first_[x] - 1) / 64; w <= (last_[x] - 1) / 64 && dead_[x] != j; ++w) {
                    const int from = std::max(first_[x] - 1 - 64 * w, 0), to = std::min(last_[x] - 1 - 64 * w, 63);
                    const std::uint64_t mask = (to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1) &
                                               ~((std::uint64_t{1} << from) - 1);
                    for (std::uint64_t rest = out_lo[w] & out_hi[w] & mask; rest != 0 && dead_[x] != j; rest &= rest - 1)
                        rules_out(row_lo, row_hi, 64 * w + __builtin_ctzll(rest) + 1);
                }
            }
        } else {
            const double* row_lo = own_[c_lo] == xtl ? row(c_lo) : full_row(c_lo);
            const double* row_hi = own_[c_hi] == xtl ? row(c_hi) : full_row(c_hi);
            other_faces(contiguous_ ? xtl : -1, [&](int i) { test(row_lo, row_hi, i); });
        }
        if (beyond != 0) hint_ = beyond;
        crossing_.erase(std::remove_if(crossing_.begin(), crossing_.end(), [&](int i) { return ruled_out(bc.face_xtl[i], j); }),
                        crossing_.end());
        window_pairs_of(j);
    }

    // The pairs whose three planes all pass within lim_.near of point p.
    void near_pairs(const double p[3]) {
        near_.clear();
        int f = 1;
#if defined(__SSE2__)
        // Two faces at a time, with the same operations as offset_of.
        const __m128d px = _mm_set1_pd(p[0]), py = _mm_set1_pd(p[1]), pz = _mm_set1_pd(p[2]);
        const __m128d near = _mm_set1_pd(lim_.near), magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
        for (; f + 1 <= faces_; f += 2) {
            const __m128d x =
                _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_loadu_pd(&bc.face_nx[f]), px),
                                                 _mm_mul_pd(_mm_loadu_pd(&bc.face_ny[f]), py)),
                                      _mm_mul_pd(_mm_loadu_pd(&bc.face_nz[f]), pz)),
                           _mm_loadu_pd(&bc.face_dist[f]));
            const int hits = _mm_movemask_pd(_mm_cmple_pd(_mm_and_pd(x, magnitude), near));
            if (hits & 1) near_.push_back(f);
            if (hits & 2) near_.push_back(f + 1);
        }
#endif
        for (; f <= faces_; ++f)
            if (std::fabs(offset_of(f, p)) <= lim_.near) near_.push_back(f);
        pairs_among_near();
    }

    // The same for corner c with its full row: a face within lim_.near has neither sign bit.
    void corner_near_pairs(int c) {
        near_.clear();
        const double* r = row(c);
        const std::uint64_t* out = &outside_[static_cast<size_t>(c - 1) * words_];
        const std::uint64_t* in = &within_[static_cast<size_t>(c - 1) * words_];
        for (int w = 0; w < words_; ++w) {
            std::uint64_t open = ~out[w] & ~in[w];
            if (64 * w + 64 > faces_) open &= (std::uint64_t{1} << (faces_ - 64 * w)) - 1;
            for (; open != 0; open &= open - 1) {
                const int f = 64 * w + __builtin_ctzll(open) + 1;
                if (std::fabs(r[f - 1]) <= lim_.near) near_.push_back(f);
            }
        }
        pairs_among_near();
    }

    // The pairs among the faces in near_: each edge with both faces there against each of them of
    // another crystal.
    void pairs_among_near() {
        if (near_.size() < 2) return;
        if (near_.size() >= many_near) return pairs_among_many_near();
        ++stamp_;
        for (int f : near_) mark_[f] = stamp_;
        for (int f : near_)
            for (int k = edge_first_[f]; k < edge_first_[f + 1]; ++k) {
                const int j = face_edges_[k];
                if (mark_[bc.edge_f2[j]] != stamp_) continue;
                const int xtl = bc.face_xtl[bc.edge_f1[j]];
                for (int i : near_)
                    if (bc.face_xtl[i] != xtl) add(i, j, false);
            }
    }

    // Whether near_ is a set of near faces not met before in this run (one met before added its pairs
    // already), taken in as met unless the table is full.
    bool new_near_set() {
        if (near_sets_.empty()) {
            // Room for twice as many sets as there are corners; past half full none are taken in.
            size_t size = 64;
            while (size < 4 * static_cast<size_t>(corners_)) size *= 2;
            near_table_.assign(size, 0);
            near_sets_.assign(1, 0);
            near_set_count_ = 0;
        }
        const size_t mask = near_table_.size() - 1;
        const int count = static_cast<int>(near_.size());
        std::uint64_t h = static_cast<std::uint64_t>(count);
        for (int f : near_) h = (h ^ static_cast<std::uint64_t>(f)) * 0x9E3779B97F4A7C15u;
        size_t at = static_cast<size_t>(h >> 40) & mask;
        for (; near_table_[at] != 0; at = (at + 1) & mask) {
            const int* set = &near_sets_[static_cast<size_t>(near_table_[at])];
            if (set[0] == count && std::equal(near_.begin(), near_.end(), set + 1)) return false;
        }
        if (2 * ++near_set_count_ > near_table_.size()) return true;
        near_table_[at] = static_cast<int>(near_sets_.size());
        near_sets_.push_back(count);
        near_sets_.insert(near_sets_.end(), near_.begin(), near_.end());
        return true;
    }

    // From this many near faces on, an edge's pairs go in at once: the bits of the near faces less
    // those of the edge's crystal.
    static constexpr size_t many_near = 8;
    void pairs_among_many_near() {
        if (!new_near_set()) return;
        ++stamp_;
        // Words 0 .. words_ - 1: every near face; then words_ apiece for each crystal among them
        // (near_bits_ holds a crystal for each face).
        const int count = static_cast<int>(near_.size());
        std::uint64_t* bits = near_bits_.data();
        std::fill(bits, bits + words_, std::uint64_t{0});
        int crystals = 0;
        for (int m = 0; m < count; ++m) {
            const int f = near_[m], x = bc.face_xtl[f];
            mark_[f] = stamp_;
            int t = 0;
            while (t < crystals && crystals_[t] != x) ++t;
            if (t == crystals) {
                crystals_[crystals++] = x;
                std::fill(bits + (t + 1) * words_, bits + (t + 2) * words_, std::uint64_t{0});
            }
            near_crystal_[m] = t + 1;
            bits[(f - 1) >> 6] |= bit_of(f);
            bits[(t + 1) * words_ + ((f - 1) >> 6)] |= bit_of(f);
        }
        for (int m = 0; m < count; ++m) {
            const int f = near_[m];
            const std::uint64_t* own = bits + near_crystal_[m] * words_;
            for (int k = edge_first_[f]; k < edge_first_[f + 1]; ++k) {
                const int j = face_edges_[k];
                if (mark_[bc.edge_f2[j]] != stamp_) continue;
                std::uint64_t* row = &pair_bits_[static_cast<size_t>(j - 1) * words_];
                for (int w = 0; w < words_; ++w) row[w] |= bits[w] & ~own[w];
                edge_bits_[(j - 1) >> 6] |= bit_of(j);
            }
        }
    }

    const Limits& lim_;
    const int faces_, edges_, corners_;
    std::vector<PiercingPair>& out_;
    CornerGrid& grid_;
    int hint_ = 0;
    unsigned stamp_ = 0;
    bool contiguous_ = false;
    const bool two_crystals_ = bc.ncrystal <= 2;
    int words_ = 0;
    size_t near_set_count_ = 0;

    static std::vector<double> offsets_;
    static std::vector<WindowPoint> window_points_, by_key_;
    static std::vector<int> added_;
    static CornerGrid added_grid_;
    // Per crystal: the last edge whose stretch one of its faces rules out, and the last edge for
    // which its faces were tried.
    static std::vector<int> dead_, tried_;
    static std::vector<int> edge_first_, face_edges_, fill_, by_face_, near_, first_, last_, own_, crossing_;
    // For pairs_among_many_near: the crystals among the near faces, each near face's place among them (from 1).
    static std::vector<int> crystals_, near_crystal_;
    static std::vector<std::uint64_t> near_bits_;
    // The sets of many near faces met in this run, each its count and then its faces (from place 1 on),
    // and a hash table of their places (0 where free), made at the first.
    static std::vector<int> near_sets_, near_table_;
    static std::vector<unsigned> mark_;
    static std::vector<std::uint64_t> outside_, within_;
    // Per edge, a bit for each face: the pairs found, and those found inside (cleared again as the
    // pairs are handed out); a bit for each edge with a pair.
    static std::vector<std::uint64_t> pair_bits_, inside_bits_, edge_bits_;
    // Per pair: its point's number in points_ (from 1), or 0 (cleared again as the pairs are handed out).
    static std::vector<int> point_at_;
    static std::vector<Point> points_;
};

std::vector<double> PairFinder::offsets_;
std::vector<int> PairFinder::dead_, PairFinder::tried_;
std::vector<PairFinder::WindowPoint> PairFinder::window_points_, PairFinder::by_key_;
std::vector<int> PairFinder::added_;
CornerGrid PairFinder::added_grid_;
std::vector<int> PairFinder::edge_first_, PairFinder::face_edges_, PairFinder::fill_, PairFinder::by_face_, PairFinder::near_,
    PairFinder::first_, PairFinder::last_, PairFinder::own_, PairFinder::crossing_;
std::vector<unsigned> PairFinder::mark_;
std::vector<int> PairFinder::crystals_, PairFinder::near_crystal_;
std::vector<std::uint64_t> PairFinder::near_bits_;
std::vector<int> PairFinder::near_sets_, PairFinder::near_table_;
std::vector<std::uint64_t> PairFinder::outside_, PairFinder::within_, PairFinder::pair_bits_, PairFinder::inside_bits_,
    PairFinder::edge_bits_;
std::vector<int> PairFinder::point_at_;
std::vector<PairFinder::Point> PairFinder::points_;

}  // namespace

bool find_piercing_pairs(std::vector<PiercingPair>& pairs, CornerGrid& corners, const LengthScale& scale) {
    Limits lim(scale);
    if (!model_in_range(bc.nface, bc.nedge, bc.ncorner, scale, lim)) return false;
    PairFinder(lim, pairs, corners).run();
    return true;
}
