// The unit a picture, a listing or a file takes a crystal's lengths in: 2^exponent model lengths,
// the power of two at or below the main crystal's size, or 1 for a crystal within 2^10 of size 1
// (drawn and written as typed). A crystal of any size is then drawn and written as at size 1. It is
// taken once per operation from the model and passed to what depends on it.
#pragma once

#include <cmath>

struct crystal_model;

struct LengthUnit {
    int exponent = 0;

    // The unit of model m (drawing_unit_exponent).
    static LengthUnit of(const crystal_model& m);

    // A model length in the unit, and a length in the unit as a model length; exact.
    double in_unit(double model_length) const { return std::ldexp(model_length, -exponent); }
    double model_length(double length_in_unit) const { return std::ldexp(length_in_unit, exponent); }

    // The crystal is within 2^10 of size 1: its lengths are taken as typed.
    bool as_typed() const { return exponent == 0; }
};
