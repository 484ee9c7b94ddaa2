// Numeric and model utilities: 3x3 determinant and inverse, the general matrix inverse, cross
// product, d-spacing, crystal-axis end points, edge visibility, fill check and growth defaults.
// 3x3 matrices are double [4][4], [row][column] 1..3. The scratch vectors a, b of the model block
// are bc.vtmp[1][1..3] and bc.vtmp[2][1..3].
#pragma once

struct crystal_model;
struct drawing_state;

// Kinds of an edge as seen by the viewer.
constexpr int edge_kind_front = 0;
constexpr int edge_kind_back = 1;
constexpr int edge_kind_on = 2;   // both faces seen edge-on or nearly

// d := determinant of M.
void determ(const double M[4][4], double& d);

// R := inverse of M given its determinant d (adjugate / d); M may be R.
void minv(const double M[4][4], double R[4][4], double d);

// General inverse in place (Gauss-Jordan with full pivoting). A is n x n stored by columns:
// element (i, j) (1-based) at A[(j-1)*n + i-1]. d := determinant, or 0 when A is singular or
// badly scaled (A is then unusable). L and M are work arrays of n ints.
void minv(double* A, int n, double& d, int* L, int* M);

// Vector b := rot_angles x vector a.
void cross();

// d := spacing of the plane (h k l) of the current crystal's cell, in angstrom.
void dspace(int h, int k, int l, double& d);

// End points of axis n (0 A, 1 B, 2 C) of crystal 1: minus := -L*axis, plus := +L*axis, L the
// axes' drawn length; both untouched for another n.
void axis_end_points(const crystal_model& m, const drawing_state& ds, int n, double minus[3], double plus[3]);

// axis_end_points into the scratch vectors: rot_angles := -L*axis, vector a := +L*axis.
void axend(int n);
// The same for a model the caller does not let change; the end points go to rot_angles and ds.vtmp[1].
void axend(const crystal_model& m, drawing_state& ds, int n);

// Visibility of edge e: kind := edge_kind_*. (x, y, z) is the edge midpoint, used with
// perspective. Returns true for an edge where two crystals of an interpenetration twin meet, seen
// from the front. Reads the blocks only.
bool edge_visibility(const crystal_model& m, const drawing_state& ds, int e, int& kind, double x, double y, double z);

// edge_visibility on the global blocks, leaving the edge's corners and faces and the answer in
// the scratch words (work_20, work_36, work_44, work_48, work_96) and, with perspective, the
// direction to the eye in vector a.
bool tstedg(int e, int& kind, double x, double y, double z);
// The same for a model the caller does not let change: it leaves the calculation's scratch words
// (work_44, work_48) alone and answers in ds.work_96.
bool tstedg(const crystal_model& m, drawing_state& ds, int e, int& kind, double x, double y, double z);

// n := the unit vector h a* + k b* + l c* on the reciprocal axes of crystal j (as turned with the
// crystal); false, n untouched, when it has no direction or j is no crystal slot.
bool reciprocal_normal(double h, double k, double l, int j, double n[3]);

// Remove fill i (1..nfill); the later fills move up one slot.
void delete_fill(int i);

// Face f is imaginary: a face of an open form beyond the real faces.
bool imaginary_face(const crystal_model& m, int f);

// True when fill i still names an existing face; otherwise offers to delete the fill.
bool filchk(int i);

// Default growth-rate constants of form n.
void rcodef(int n);
