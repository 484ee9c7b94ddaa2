// Faces of the forms in the standard mode: the forms of the current crystal expanded by the
// point-group generators, the sector planes of one symmetry wedge, the cell axes, the face
// normals and the list of faces whose planes the corner search intersects.
#pragma once

#include <vector>

#include "ct_bc.h"

// Expand the forms of the current crystal into faces (repeated forms are deleted).
void seg2();

// Miller indices of one face.
struct FaceIndices {
    int h, k, l;
};

// The faces of the form `form` under the point group of crystal j (its code and axes), repeated
// faces kept, in the order seg2 makes them; computed from the model, which stays as it is. At
// most room faces: one more aborts the calculation with the message of a full face table. False
// when the calculation was aborted.
bool expand_one_form(const crystal_model& m, int j, FaceIndices form, int room, std::vector<FaceIndices>& faces);

// Apply generator code 1..14 to the faces of the form being expanded.
void prsb(int code);

// Append the images of the faces of the form being expanded under one index operation;
// each argument picks a new index: 1 h, 2 k, 3 l, 4 h + k, negative codes negate.
void symsub(int a, int b, int c);

// The point group of crystal j keeps the metric of its cell:
// the faces, copies of the forms by their indices, are then copies in space as well.
bool cell_fits_point_group(int j);

// Armed for crystal j whose cell does not fit its point group, it tells at the end of its scope,
// when the calculation was aborted, why that crystal's corner search took every face.
class UnfittingCellNotice {
public:
    UnfittingCellNotice() = default;
    UnfittingCellNotice(const UnfittingCellNotice&) = delete;
    UnfittingCellNotice& operator=(const UnfittingCellNotice&) = delete;
    ~UnfittingCellNotice();
    void arm(int j);

private:
    int crystal_ = 0;
};

// Sector planes, direct and reciprocal axes, face normals and intersection list of the
// current crystal; the crystal's faces must already be stored.
void seg3();

// Append the sector plane of code 1..10.
void prsb2(int code);

// Append the sector plane (h k l) through the centre to the faces and to the face list.
void secsub(int h, int k, int l);

// Direct and reciprocal axes of crystal j from its cell. Shows a message, sets the abort flag
// and returns false for a cell without volume.
bool set_cell_axes(int j);

// Abort with a message when two faces of crystal j lie in one plane (forms whose faces coincide:
// parallel, their distances within the crystal's match tolerance).
bool check_coinciding_faces(int j);

// Remove input form n with its whole record: the later forms move down one place, the form
// count drops by one and the form ranges of the crystals are adjusted.
void remove_input_form(int n);

// Keep crystal 1's faces as seg2 just made them from face 1 on, and what they came from, for
// seg2_of_checked_forms.
void keep_checked_faces();

// seg2 of crystal 1 on an empty face table, where delete_repeated_forms made crystal 1 alone (the
// standard mode, no form deleted) and its faces, its forms and its group are as it left them: the
// faces it made are taken as they stand. True when they were taken (each check's faces once), else
// seg2 is run.
bool seg2_of_checked_forms();
