#include "piercing_candidates.h"

#include "blocks.h"
#include "corners.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// A pair's corner search changes the model only when the planes' point P matches a corner (within
// corner_match_tolerance along each axis) or lies inside both crystals (within inside_tolerance).
// The pairs kept:
// - window pairs: face i crosses the line of edge j where the line lies within `window` of the
//   edge's crystal. That holds every P inside it, and, while the search tests every face (two
//   crystals), every P that matches a corner the search added, those lying inside both crystals.
// - near pairs: the three planes of the pair all pass within `near` of one corner: one of the
//   crystals' corners, or (more than two crystals) a point of a window pair that may become one.

namespace {

struct Limits {
    double unit;      // the longest face normal
    double rounding;  // how far a computed point may stray from the planes' true point
    double near;      // a plane through a point that matches a corner passes this near the corner
    double window;    // a point that is kept or matches an added corner lies this near the edge's crystal
    double inside;    // inside_tolerance with room for the rounding of an offset
};

double offset_of(int f, const double p[3]) {
    return bc.face_nx[f] * p[0] + bc.face_ny[f] * p[1] + bc.face_nz[f] * p[2] - bc.face_dist[f];
}

// Every face and every edge's faces and corners within the tables, the numbers finite.
bool model_in_range(int faces, int edges, int corners, Limits& lim) {
    if (bc.epitaxy_state != step_off || faces < 1 || faces > cap_faces || edges < 0 || edges > cap_edges ||
        corners < 0 || corners > cap_corners)
        return false;
    for (int j = 1; j <= edges; ++j) {
        const int f1 = bc.edge_f1[j], f2 = bc.edge_f2[j], c1 = bc.edge_c1[j], c2 = bc.edge_c2[j];
        if (f1 < 1 || f1 > faces || f2 < 1 || f2 > faces || c1 < 1 || c1 > corners || c2 < 1 || c2 > corners)
            return false;
    }
    double unit = 0.0, scale = 0.0;
    for (int f = 1; f <= faces; ++f) {
        unit = std::max(unit, std::sqrt(bc.face_nx[f] * bc.face_nx[f] + bc.face_ny[f] * bc.face_ny[f] +
                                        bc.face_nz[f] * bc.face_nz[f]));
        scale = std::max(scale, std::fabs(bc.face_dist[f]));
    }
    for (int c = 1; c <= corners; ++c)
        scale = std::max({scale, std::fabs(bc.corner_x[c]), std::fabs(bc.corner_y[c]), std::fabs(bc.corner_z[c])});
    if (!std::isfinite(unit) || !std::isfinite(scale)) return false;
    const double reach = std::sqrt(3.0) * corner_match_tolerance * (1.0 + 1e-9);  // along a line
    lim.unit = unit;
    lim.rounding = 1e-7 * (scale + 1.0);
    lim.near = unit * reach + lim.rounding;
    lim.window = inside_tolerance + unit * (reach + lim.rounding) + lim.rounding;
    lim.inside = inside_tolerance + 1e-12 * (scale + 1.0);
    return true;
}

class PairFinder {
public:
    PairFinder(const Limits& lim, std::vector<PiercingPair>& pairs)
        : lim_(lim), faces_(bc.nface), edges_(bc.nedge), corners_(bc.ncorner), out_(pairs) {}

    void run() {
        corner_offsets();
        edges_by_face();
        keys_.clear();
        kept_points_.clear();
        for (int j = 1; j <= edges_; ++j) window_pairs(j);
        for (int c = 1; c <= corners_; ++c) near_pairs(&offsets_[static_cast<size_t>(c - 1) * faces_]);
        // With more than two crystals a point inside two of them may lie outside a third.
        if (bc.ncrystal > 2) {
            std::vector<double>& row = point_row_;
            row.resize(faces_);
            for (size_t k = 0; k < kept_points_.size(); k += 3) {
                for (int f = 1; f <= faces_; ++f) row[f - 1] = offset_of(f, &kept_points_[k]);
                near_pairs(row.data());
            }
        }
        std::sort(keys_.begin(), keys_.end());
        out_.clear();
        for (std::uint64_t key : keys_) {
            const int i = static_cast<int>(key >> 32), j = static_cast<int>((key >> 1) & 0x7fffffffu);
            if (!out_.empty() && out_.back().face == i && out_.back().edge == j)
                out_.back().inside = out_.back().inside || (key & 1u);
            else
                out_.push_back({i, j, (key & 1u) != 0});
        }
    }

private:
    void corner_offsets() {
        offsets_.resize(static_cast<size_t>(corners_) * faces_);
        for (int c = 1; c <= corners_; ++c) {
            double* row = &offsets_[static_cast<size_t>(c - 1) * faces_];
            const double p[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
            for (int f = 1; f <= faces_; ++f) row[f - 1] = offset_of(f, p);
        }
    }

    void edges_by_face() {
        edge_first_.assign(faces_ + 2, 0);
        for (int j = 1; j <= edges_; ++j) ++edge_first_[bc.edge_f1[j] + 1], ++edge_first_[bc.edge_f2[j] + 1];
        for (int f = 1; f <= faces_ + 1; ++f) edge_first_[f] += edge_first_[f - 1];
        face_edges_.resize(edge_first_[faces_ + 1]);
        std::vector<int>& fill = fill_;
        fill.assign(edge_first_.begin(), edge_first_.end());
        for (int j = 1; j <= edges_; ++j) face_edges_[fill[bc.edge_f1[j]]++] = j, face_edges_[fill[bc.edge_f2[j]]++] = j;
        mark_.assign(faces_ + 1, 0);
        stamp_ = 0;
    }

    void add(int i, int j, bool inside) {
        keys_.push_back(static_cast<std::uint64_t>(i) << 32 | static_cast<std::uint64_t>(j) << 1 | (inside ? 1u : 0u));
    }

    // P within lim_.inside of every face of crystals a and b: perhaps inside both.
    bool maybe_inside(const double p[3], int a, int b) {
        if (hint_ >= 1 && hint_ <= faces_ && (bc.face_xtl[hint_] == a || bc.face_xtl[hint_] == b) &&
            offset_of(hint_, p) > lim_.inside)
            return false;
        for (int f = 1; f <= faces_; ++f) {
            if (bc.face_xtl[f] != a && bc.face_xtl[f] != b) continue;
            if (offset_of(f, p) > lim_.inside) {
                hint_ = f;
                return false;
            }
        }
        return true;
    }

    void window_pair(int i, int j) {
        const int f1 = bc.edge_f1[j], f2 = bc.edge_f2[j];
        const CornerTriple triple{f2, f1, i, bc.face_xtl[i], bc.face_xtl[f1], true};
        double p[3];
        if (!triple_point(triple, p)) return;
        const bool inside = maybe_inside(p, bc.face_xtl[i], bc.face_xtl[f1]);
        add(i, j, inside);
        if (inside) kept_points_.insert(kept_points_.end(), p, p + 3);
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
            for (int i = 1; i <= faces_; ++i)
                if (bc.face_xtl[i] != xtl) window_pair(i, j);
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
        const double* row_lo = &offsets_[static_cast<size_t>(c_lo - 1) * faces_];
        const double* row_hi = &offsets_[static_cast<size_t>(c_hi - 1) * faces_];
        for (int i = 1; i <= faces_; ++i) {
            const double a = row_lo[i - 1], b = row_hi[i - 1];
            if ((a <= m_lo || b <= m_hi) && (a >= -m_lo || b >= -m_hi) && bc.face_xtl[i] != xtl) window_pair(i, j);
        }
    }

    // The pairs whose three planes all pass within lim_.near of a point, given its offsets from
    // every face.
    void near_pairs(const double* offsets) {
        near_.clear();
        for (int f = 1; f <= faces_; ++f)
            if (std::fabs(offsets[f - 1]) <= lim_.near) near_.push_back(f);
        if (near_.size() < 2) return;
        ++stamp_;
        for (int f : near_) mark_[f] = stamp_;
        for (int f : near_)
            for (int k = edge_first_[f]; k < edge_first_[f + 1]; ++k) {
                const int j = face_edges_[k];
                if (mark_[bc.edge_f1[j]] != stamp_ || mark_[bc.edge_f2[j]] != stamp_) continue;
                const int xtl = bc.face_xtl[bc.edge_f1[j]];
                for (int i : near_)
                    if (bc.face_xtl[i] != xtl) add(i, j, false);
            }
    }

    const Limits& lim_;
    const int faces_, edges_, corners_;
    std::vector<PiercingPair>& out_;
    int hint_ = 0;
    unsigned stamp_ = 0;

    static std::vector<double> offsets_, kept_points_, point_row_;
    static std::vector<int> edge_first_, face_edges_, fill_, near_;
    static std::vector<unsigned> mark_;
    static std::vector<std::uint64_t> keys_;
};

std::vector<double> PairFinder::offsets_, PairFinder::kept_points_, PairFinder::point_row_;
std::vector<int> PairFinder::edge_first_, PairFinder::face_edges_, PairFinder::fill_, PairFinder::near_;
std::vector<unsigned> PairFinder::mark_;
std::vector<std::uint64_t> PairFinder::keys_;

}  // namespace

bool find_piercing_pairs(std::vector<PiercingPair>& pairs) {
    Limits lim;
    if (!model_in_range(bc.nface, bc.nedge, bc.ncorner, lim)) return false;
    PairFinder(lim, pairs).run();
    return true;
}
