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
constexpr int fast_search_min_faces = 40;

// Take planes that only touch the current crystal (faces of no area) off its corners, and remove
// corners that are then no vertex of the solid (points inside an edge).
void remove_touching_planes();

// Intersect three planes and record the point. The planes come in wxgen.work_matrix1 (row r =
// unit normal of the r-th face) and wxgen.rot_angles (their distances), the face numbers in
// bc.work_20, bc.work_44, bc.work_52 and, for the twin variants, two crystal numbers in
// bc.work_48 and bc.work_56. (0, 0) is the plain variant; (0, 1) and (1, 1) are the variants of
// the composition-plane cut and of interpenetration twins. The point is left in bc.vtmp[2].
void iloop(int check_crystals, int twin_mode);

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
