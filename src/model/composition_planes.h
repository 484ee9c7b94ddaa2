// Composition planes: the current crystal cut by planes through (or, for an epitaxial contact,
// near) its centre; the part on the inner side of every plane is kept and the planes become
// faces of the crystal.
#pragma once

#include "corners.h"

// Cut the current crystal (the last one of the model) by the composition planes. Adds one face
// per plane, removes the corners beyond the planes, adds the corners where the planes meet the
// crystal's edges and discards the crystal's edges for the caller to rebuild. scale: the crystal's
// (crystal_scale in corners.h).
void cplane(const LengthScale& scale);
