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
// exceeded; then why goes to failure when given.
struct ClipFailure {
    const char* capacity = nullptr;  // the capacity that would be exceeded ("corners", "faces on corner"); none: no solid
    int count = 0, limit = 0;        // how many it would take, and how many it holds
};
bool clip_crystal_to_its_planes(int k, const LengthScale& scale, double narrow_face = 0.0, ClipFailure* failure = nullptr);
