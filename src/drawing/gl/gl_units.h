// The lengths of the OpenGL scene. GL keeps coordinates in single precision, which holds no
// crystal far from size 1 (beyond about 1e+-38 they become infinite or zero): every model length
// goes to GL divided by a power of two near the crystal's size, exactly. The scene's own lengths
// (depth margins, the nearest plane, offsets in front of a face, a default radius) are parts of the
// crystal's size, so that a crystal of any size is drawn as the same picture.
#pragma once

#include <cmath>

struct crystal_model;

// The GL unit is 2^gl_unit_exponent model lengths (drawing_length_unit); gl_crystal_size is the
// size of the crystal drawn (model lengths).
extern int gl_unit_exponent;
extern double gl_crystal_size;

// Take the unit and the size for a picture of model m.
void set_gl_unit(const crystal_model& m);

// A model length (or coordinate) in the GL unit.
inline double to_gl(double model_length) { return std::ldexp(model_length, -gl_unit_exponent); }

// A length of the scene given for a crystal of size 1, in model lengths.
inline double scene_length(double length_at_size_one) { return length_at_size_one * gl_crystal_size; }
