// Corners of a crystal: every triple of listed face planes is intersected; points inside every
// listed face become corners, and points that coincide are merged into one corner that collects
// all faces meeting there.
#pragma once

// Corners of the current crystal from its face list.
void seg4();

// How seg4 finds the corners. The triple search is the reference search; the candidate search gives
// the same corners, in the same order and with the same faces, from the triples that meet near a
// vertex of the solid, and falls back on the triple search where it cannot find those.
enum class CornerSearch { automatic, triples, candidates };
void seg4_with(CornerSearch method);

// The method seg4 uses (automatic: by the length of the face list).
extern CornerSearch corner_search_method;

// From this many listed faces on, seg4 takes the candidate search.
constexpr int fast_search_min_faces = 16;

// The corners of the current crystal under one rule, the rule by which the search keeps a point:
// within the inside tolerance (scaled by the size as seg4 scales it) a point lies inside a face and
// a plane passes through a corner. Every face whose plane passes through a corner is listed on it;
// two corners are one when one lies on the three of the other's faces that fix it best (whose
// normals span the largest volume) or both list three faces that fix a point, and corners one
// through others are one as well: each such cluster is merged into its lowest-numbered corner.
// list_faces false: the corners list every face through them already (copies of corners that do).
void settle_corners(bool list_faces = true);

// A full face list of corner c makes room for face f: a face whose normal is a combination with
// non-negative weights of the normals of other faces through c, f among them, only touches the
// solid there (a face of no area) and is left off (f itself, or a listed face that f takes the
// place of). False when there is none.
bool make_room_on_corner(int c, int f);

// Take planes that only touch the current crystal (faces of no area) off its corners, and remove
// corners that are then no vertex of the solid (points inside an edge).
void remove_touching_planes();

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
bool iloop(const CornerTriple& triple, int check_crystals, int twin_mode, double point[3] = nullptr,
           CornerGrid* corners = nullptr, const bool* kept = nullptr);

// Whether the twin variants of iloop keep p, the triple's point, as a new corner: inside every
// face they test.
bool twin_point_kept(const double p[3], const CornerTriple& triple, int check_crystals);

// The same with the inside tolerance of the last corner search, scaled by its crystal's size (the
// composition-plane cut of that crystal's corners), or with the tolerance given.
bool cut_point_kept(const double p[3], const CornerTriple& triple, int check_crystals);
bool twin_point_kept_within(const double p[3], const CornerTriple& triple, int check_crystals, double inside);

// The composition-plane cut's corner at point p of the triple's planes: a corner that lies on all
// three planes within the inside tolerance of the last corner search is that point already
// (settle_corners lists the faces through it); else p becomes a corner when kept.
void cut_corner(const CornerTriple& triple, const double p[3], bool kept);

// The inside tolerance of the last corner search, scaled by its crystal's size.
double search_inside_tolerance();

// The point where the triple's planes meet, computed as iloop computes it; false when they meet
// in no single point.
bool triple_point(const CornerTriple& triple, double point[3]);

// Corner c lies within corner_match_tolerance of p along each axis: iloop's test for the same point.
bool corner_at(int c, const double p[3]);

// Tolerances of the corner search for a crystal of size 1 (its smallest positive central
// distance); seg4 scales them by the size. iloop takes them as they are.
constexpr double corner_match_tolerance = 0.0001;  // coinciding corners
constexpr double inside_tolerance = 1e-5;          // a point inside a face

// The search resolves a crystal whose corners lie at most this many times its size (its smallest
// positive central distance) from the origin: beyond, rounding of the corners reaches the
// tolerances, and seg4 says so once per calculation.
constexpr double resolvable_span = 5e8;

// Start of a calculation: the next crystal beyond resolution is reported again.
void reset_resolution_notice();
