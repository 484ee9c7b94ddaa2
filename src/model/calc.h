// The calculation driver: the crystal data of the model block turned into the computed
// polyhedra (faces, corners, edges) of the main crystal, its twin individuals and epitaxial
// guests, with label anchors, the initial orientation and the extent of the model.
#pragma once

// The whole calculation. On return calc_abort is 0 and the model complete, or calc_abort is 1
// and the failing step has told the user.
void calcall();

// The whole calculation, keeping the data: after a failure the model snapshot (the record, the view
// settings and the orientation: view, saved view, clinographic matrix and setting) is put back as it
// was before it, so what the user typed stays and no half-calculated geometry is left. True when it
// succeeded.
bool calcall_keeping_data();

// The main crystal (crystal 1) alone: faces, symmetry elements, corners, edges, closure.
void clcmn();

// Label anchors: the mean of the end corners of every edge of each face (0 for a face on no edge).
void set_face_centres();

// calc_extent, calc_extent2 and the centre of the box around all corners.
void set_model_extent();
