// Closed-form test and imaginary faces: a crystal whose edges do not span a solid is reported
// open; with the user's consent imaginary faces a little beyond it close it. The closure test of a
// crystal's faces, corners and edges, which the calculation and the listing share.
#pragma once

// Faces, corners and edges of one crystal as its edges give them: the faces on its edges, the
// corners at their ends and the edges.
struct ClosureCounts {
    int faces = 0, corners = 0, edges = 0;
};

// How crystal k's edges close, the one closure test of the calculation and the listing: into a
// polyhedron (whole: every face on them a closed outline, each of its corners on two of its edges,
// corners - edges + faces = 2), around no solid (their directions lie in one plane: a flat piece, a
// line or a point), or not (open). A crystal without edges is not judged.
enum class Closure { no_edges, whole, no_solid, open };
Closure closure_of(int k, ClosureCounts* counts = nullptr);

// Crystal k is no whole solid: its edges are open or span no solid.
inline bool not_whole(Closure c) { return c == Closure::no_solid || c == Closure::open; }

// The closed-form test of crystal j: more than three faces, corners and edges, and edges whose
// directions span a solid.
bool closed_form(int j);

// Closed-form test of the current crystal: open := 1 when it is not closed (after telling the
// user), else 0; other is always 0. May set open_form when the user wants imaginary faces.
void clstst(int& open, int& other);

// Add imaginary faces to crystal 1 and recompute its corners and edges.
void imagine();

// Cartesian mode: append the images of the direction in wxgen.rot_angles under the current
// crystal's symmetry matrices as faces at the given distance.
void addxhkl(double distance);
