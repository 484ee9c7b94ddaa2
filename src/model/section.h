// Planar section of the crystal in the drawing: the cut by the plane x = section_height in the
// current orientation, as corners (y, z) carrying the faces of the crystal edges that produced
// them and edges between corners with common faces; duplicated boundaries of several crystals,
// the parts of an interpenetration twin inside another individual, and appending the section to
// the crystal's own corners and edges.
//
// Two corner sets of the same layout: set 1 the current section, set 2 the previous one (the
// outline of the preceding growth zone).
#pragma once

#include "blocks.h"
#include "corners.h"

constexpr int section_current = 1;
constexpr int section_previous = 2;

// In-plane coordinates of corner c of a set.
inline double& section_corner_y(int c, int set) { return bc.section_x[2 * c - 2 + set]; }
inline double& section_corner_z(int c, int set) { return bc.section_y[2 * c - 2 + set]; }
// Number of faces of corner c of a set, its k-th face, its hidden flag.
inline int& section_corner_nface(int c, int set) { return bc.section_edge_corners[c][set]; }
inline int& section_corner_face(int c, int set, int k) { return bc.section_edge_faces[c][set][k]; }
inline int& section_corner_hidden(int c, int set) { return bc.section_edge_extra[c][set]; }
// Common face k (1, 2) of section edge e, and its hidden flag.
inline int& section_edge_face(int e, int k) { return bc.zone_list[e][k]; }
inline int& section_edge_hidden(int e) { return bc.zone_list[e][3]; }

// The same, read from a model that is not to be changed.
inline double section_corner_y(const crystal_model& m, int c, int set) { return m.section_x[2 * c - 2 + set]; }
inline double section_corner_z(const crystal_model& m, int c, int set) { return m.section_y[2 * c - 2 + set]; }
inline int section_corner_nface(const crystal_model& m, int c, int set) { return m.section_edge_corners[c][set]; }
inline int section_corner_face(const crystal_model& m, int c, int set, int k) {
    return m.section_edge_faces[c][set][k];
}
inline int section_corner_hidden(const crystal_model& m, int c, int set) { return m.section_edge_extra[c][set]; }
inline int section_edge_face(const crystal_model& m, int e, int k) { return m.zone_list[e][k]; }
inline int section_edge_hidden(const crystal_model& m, int e) { return m.zone_list[e][3]; }

// Compute the current section corners and edges of all crystals from the model's corners and
// edges; on a capacity overflow it warns, sets calc_abort and (for corners) leaves no section.
void clcsec();

// Candidate edge from section corner a to corner b with its ncommon common faces: removes the
// existing edges it supersedes and sets drop when the candidate is not to be added. Lengths are
// compared on the scale of the crystals cut (model_scale).
void overlap(int& drop, int ncommon, int a, int b, const int common[2], const LengthScale& size);

// inside = 1 when (y, z) lies strictly inside the section outline of some crystal; section edge
// skip_edge is not used; lengths compared on the scale of the crystals cut (model_scale).
void xin(int skip_edge, int& inside, double y, double z, const LengthScale& size);

// Flag the corners and edges of the current section that lie inside another individual of an
// interpenetration twin (twin kind 2 with more than one crystal); clears the flags otherwise.
void hide_section_parts();

// The current corner set becomes the previous one.
void keep_section_as_previous();

// Append the corners and the visible edges of the last section to the crystal's corner and edge
// tables beyond ncorner and nedge and switch to the standard display mode, with the messages of
// the Sections dialog. True when they were added.
bool add_section_to_crystal();
