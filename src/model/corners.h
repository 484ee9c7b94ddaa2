// Corners of a crystal: every triple of listed face planes is intersected; points inside every
// listed face become corners, and points that coincide are merged into one corner that collects
// all faces meeting there.
#pragma once

#include <vector>

#include <cmath>

struct crystal_model;

// Tolerances of the corner search for a crystal of size 1; a LengthScale scales them by the size.
constexpr double corner_match_tolerance = 0.0001;  // coinciding corners
constexpr double inside_tolerance = 1e-5;          // a point inside a face
constexpr double corner_merge_reach = 0.001;       // corners one by the planes that fix them, at most this far apart
constexpr double on_plane_tolerance = 1e-11;       // a point on a plane, to the rounding of a computed point

// The length scale of one crystal, handed to every step that compares its lengths: a crystal and
// the same one typed in other units give the same corners. Angles (parallel normals, planes in one
// zone) are not scaled. Every step is given one: there is no default size.
struct LengthScale {
    explicit LengthScale(double crystal_size) : size(crystal_size) {}

    double size;  // the crystal's size (crystal_scale)

    double inside() const { return inside_tolerance * size; }      // a point inside a face, a plane through a corner
    double match() const { return corner_match_tolerance * size; }  // coinciding corners
    double of(double unit_tolerance) const { return unit_tolerance * size; }  // any tolerance for size 1

    // A point computed from planes (the clip's, the hull's) lies on a plane within this: its
    // rounding, far below every tolerance of the corner rule.
    double on_plane() const { return on_plane_tolerance * size; }

    // The rounding of point p on a plane through it: far below the inside tolerance, with room for
    // the rounding of its coordinates, which grows with its distance from the origin. A plane
    // farther from p than this does not pass through it exactly.
    double rounding_at(const double p[3]) const {
        const double far_out = std::fmax(std::fabs(p[0]), std::fmax(std::fabs(p[1]), std::fabs(p[2])));
        return 1e-4 * inside() + 1e-10 * far_out;
    }

    // Points p and q are one corner: within match() of each other along each axis. The test of
    // the corner search (corner_at), of its twin variants and of the intercrystal search.
    bool same_point(const double p[3], const double q[3]) const { return within_each_axis(p, q, match()); }

    // Corners at p and q can be one through the planes that fix them (faces narrower than this, cut
    // off a corner, are left out): no farther apart than merge_reach().
    double merge_reach() const { return corner_merge_reach * size; }
    bool within_merge_reach(const double p[3], const double q[3]) const { return within(p, q, merge_reach()); }

    // p and q no farther apart than distance.
    static bool within(const double p[3], const double q[3], double distance) {
        const double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
        return dx * dx + dy * dy + dz * dz <= distance * distance;
    }
    // p and q no farther apart than distance along each axis.
    static bool within_each_axis(const double p[3], const double q[3], double distance) {
        return std::fabs(p[0] - q[0]) <= distance && std::fabs(p[1] - q[1]) <= distance &&
               std::fabs(p[2] - q[2]) <= distance;
    }
};

// The scale of crystal j: the size of its solid, the radius of the largest ball inside its faces
// (composition planes left out), so that no face near or through the centre, nor one far outside,
// sets it. Where no face is nearer the centre than 1e-3 of the largest central distance, the
// smallest central distance stands for it. Where the faces enclose no solid or an open one: the
// smallest positive distance, else 1. Unchanged when the crystal is moved, cut by composition
// planes or copied into twin individuals; the scale seg4 takes for that crystal.
LengthScale crystal_scale(int j);
// The same of model m (the drawing's).
LengthScale crystal_scale(const crystal_model& m, int j);

// The unit the drawing takes for model m's lengths where it needs one of its own (what single
// precision holds, a size that counts as not set): 1 for a main crystal within 2^10 of size 1,
// which is drawn as typed, else the power of two at or below its size.
double drawing_length_unit(const crystal_model& m);
// Its exponent: a model length l is std::ldexp(l, -drawing_unit_exponent(m)) in that unit.
int drawing_unit_exponent(const crystal_model& m);

// The smallest of the scales of crystals 1 .. ncrystal: the scale of lengths that every crystal
// of the model shares (a section through all of them, a margin of the drawing).
LengthScale model_scale();

// How the corner search finds the corners. The triple search is the reference search; the
// candidate search gives the same corners, in the same order and with the same faces, from the
// triples that meet near a vertex of the solid, and falls back on the triple search where it cannot
// find those.
enum class CornerSearch { automatic, triples, candidates };

// The method seg4 uses (automatic: by the length of the face list; the triple search where the
// triples near the vertices of the solid outnumber all triples of the listed planes, and a crowded
// crystal left to the half-space clip where that costs less; see seg4).
extern CornerSearch corner_search_method;

// From this many listed faces on, seg4 takes the candidate search.
constexpr int fast_search_min_faces = 16;

// The points of the current crystal's face list that the search keeps, as its corners from
// xtl_corner_first on, each listing the three faces it was found by (more where points were one);
// the scale it took. by_candidates: the candidate search made them. The whole corner step, which
// settles them, is seg4 (corner_step.h).
// With crowded given, a crystal where so many planes pass through single points that their triples
// (as the cube of their number) would cost more than clipping it to its planes gets the vertices of
// the solid of its planes as its corners instead, each on three faces, and crowded true: the caller
// clips it to its planes.
LengthScale search_corners(CornerSearch method, bool& by_candidates, bool* crowded = nullptr);

// How settle_corners finds the faces through the corners.
struct SettleHow {
    bool list_faces = true;   // false: the corners list every face through them already (copies of corners that do)
    bool sector = false;      // the corners are those of one sector: the faces through them are the listed ones
    bool near_lists = false;  // of a corner the candidate search just made near a vertex, only the planes near it
};

// The corners of the current crystal under one rule, the rule by which the search keeps a point:
// within scale.inside() a point lies inside a face and
// a plane passes through a corner. Every face whose plane passes through a corner is listed on it;
// two corners within scale.merge_reach() of each other are one when one lies on the three of the
// other's faces that fix it best (whose normals span the largest volume) or both list three faces
// that fix a point, and corners one through others are one as well: each such cluster is merged
// into its lowest-numbered corner. A corner inside the segment between two others that list the same
// two faces is no vertex and is removed.
void settle_corners(const LengthScale& scale, SettleHow how = {});

// Three faces whose planes iloop intersects, in this order, and for the twin variants the two
// crystals whose faces decide where faces are appended (xtl_b for the first two, xtl_a for the third).
struct CornerTriple {
    int f1 = 0, f2 = 0, f3 = 0;
    int xtl_a = 0, xtl_b = 0;
    bool solve_reversed = false;  // the planes are solved in the order f3, f2, f1
};

class CornerGrid;

// Intersect the planes of the triple's faces and record the point. (0, 0) is the plain variant;
// (0, 1) and (1, 1) are the variants of the composition-plane cut and of interpenetration twins.
// False when the planes meet in no single point; otherwise the point goes to point when given.
// With corners given (holding every corner the search looks at) a matching corner is looked up
// there instead of by a scan, and a new corner is entered into it.
// With kept given, the twin variants take it as the answer of twin_point_kept for the point.
// With at given, the planes' point is taken from it, as triple_point gave it.
bool iloop(const CornerTriple& triple, int check_crystals, int twin_mode, const LengthScale& scale,
           double point[3] = nullptr, CornerGrid* corners = nullptr, const bool* kept = nullptr,
           const double* at = nullptr);

// Whether the twin variants of iloop keep p, the triple's point, as a new corner: inside every
// face they test within scale.inside(), or within the tolerance given.
bool twin_point_kept(const double p[3], const CornerTriple& triple, int check_crystals, const LengthScale& scale);
bool twin_point_kept_within(const double p[3], const CornerTriple& triple, int check_crystals, double inside);

// Faces that a caller expects to reject its next points, tested first by twin_point_kept: the
// answer is the same, found sooner. The face that rejects a point goes to the front of them.
struct LikelyOutside {
    std::vector<int> faces;
};
bool twin_point_kept(const double p[3], const CornerTriple& triple, int check_crystals, const LengthScale& scale,
                     LikelyOutside& likely);

// Of the faces given (count of them from faces), those that twin_point_kept tests for the triple's
// points, kept in place in their order; how many. A point within margin of the triple's point and
// outside one of them by more than the inside tolerance and margin is surely not kept.
int faces_tested_for_twin_points(const CornerTriple& triple, int check_crystals, int* faces, int count);

// The composition-plane cut's corner at point p of the triple's planes: a corner within
// scale.merge_reach() of p that lies on all three planes within scale.inside() is that point already
// (settle_corners lists the faces through it); else p becomes a corner when kept.
void cut_corner(const CornerTriple& triple, const double p[3], bool kept, const LengthScale& scale);

// The point where the triple's planes meet, computed as iloop computes it; false when they meet
// in no single point.
bool triple_point(const CornerTriple& triple, double point[3]);

// Corner c and p are one point (scale.same_point): iloop's test.
bool corner_at(int c, const double p[3], const LengthScale& scale);

// The search resolves a crystal whose corners lie at most this many times its size (crystal_scale)
// from the origin: beyond, rounding of the corners reaches the
// tolerances, and seg4 says so once per calculation.
constexpr double resolvable_span = 5e8;

// Start of a calculation: the next crystal beyond resolution is reported again.
void reset_resolution_notice();
