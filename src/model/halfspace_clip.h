// The solid of a crystal's face planes found by clipping a box plane by plane, without the corner
// rule's tolerances: for a guest whose contact plane passes closer to one of its faces or corners
// than the corner rule can tell apart, and which may leave a plate thinner than those tolerances,
// and for faces of nearly parallel normals.
#pragma once

#include "corners.h"

// Replace the corners of crystal k (the last one of the model) by the vertices of the intersection
// of the half-spaces of its faces (every face from its xtl_face_first to nface), each vertex listing
// the faces that bound the solid there. Points within 1e-9 of the size of each other are one vertex;
// a face that meets the solid in a point or an edge is listed on no corner, and of faces in one
// plane the first stands for the others (the faces the corners list come first). A face no wider
// than narrow_face times the size (0: none) is left out as the corner rule leaves it out: its
// corners within the merge reach of each other are one. False, with nothing changed, when the
// planes bound no solid inside the box around the crystal's corners, or a capacity would be
// exceeded.
bool clip_crystal_to_its_planes(int k, const LengthScale& scale, double narrow_face = 0.0);

// The corners of crystal j (the last one of the model) as the corner rule left them, remade by
// clip_crystal_to_its_planes where two of its faces (composition planes included) have normals
// closer than 0.02 rad, not one normal, and one of them passes near a corner of the other (within
// twice the inside tolerance) without passing through it: the corners of a face a thousandth
// of the size wide between them lie where the corner rule may take them for one or for none.
void clip_where_faces_nearly_parallel(int j, const LengthScale& scale);
