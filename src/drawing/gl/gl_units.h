// The lengths of the OpenGL scene. GL keeps coordinates in single precision, which holds no
// crystal far from size 1 (beyond about 1e+-38 they become infinite or zero): every model length
// goes to GL divided by a power of two near the crystal's size, exactly. The scene's own lengths
// (depth margins, the nearest plane, offsets in front of a face, a default radius) are parts of the
// crystal's size, so that a crystal of any size is drawn as the same picture. One value per
// picture, taken from the model drawn and passed to what draws it.
#pragma once

#include "model/length_unit.h"

struct crystal_model;

struct GlUnits {
    LengthUnit unit;            // the GL unit (LengthUnit::of the model)
    double crystal_size = 1.0;  // the size of the crystal drawn (model lengths)

    // The units of a picture of model m.
    static GlUnits of(const crystal_model& m);

    // A model length (or coordinate) in the GL unit.
    double to_gl(double model_length) const { return unit.in_unit(model_length); }

    // A length of the scene given for a crystal of size 1, in model lengths.
    double scene_length(double length_at_size_one) const { return length_at_size_one * crystal_size; }
};
