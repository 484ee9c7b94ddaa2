// The calculation driver: the crystal data of the model block turned into the computed
// polyhedra (faces, corners, edges) of the main crystal, its twin individuals and epitaxial
// guests, with label anchors, the initial orientation and the extent of the model.
#pragma once

#include <vector>

#include "length_unit.h"

// The whole calculation. On return calc_abort is 0 and the model complete, or calc_abort is 1
// and the failing step has told the user.
void calcall();

// The whole calculation, keeping the data: after a failure the model snapshot (the record, the view
// settings and the orientation: view, saved view, clinographic matrix and setting) is put back as it
// was before it, so what the user typed stays and no half-calculated geometry is left. True when it
// succeeded.
bool calcall_keeping_data();

// Whether a step of the calculation has stopped it (calc_abort set).
bool calculation_aborted();

// The calculation in the crystal's own units. While one lives, every length the calculation reads
// (the forms' central distances, the guests' contact distances and translations) is divided by one
// power of two near the main crystal's size, so that the steps see a crystal of about size 1
// whatever unit the user typed in; finish() (or the end of its scope) multiplies every length the
// calculation computed (faces' central distances, corners, label anchors, the extent and centre of
// the model, the guests' host-face distances) and the lengths it read back by it. Powers of two are
// exact: the typed values come back bit for bit, and the solid is the size-1 solid scaled.
// Crystals in the range the steps are made for are calculated as typed (the unit is 1).
class CalculationUnits {
public:
    // Chooses the unit. Where the lengths span more than the calculation resolves, says so, sets
    // calc_abort and changes nothing.
    CalculationUnits();
    ~CalculationUnits();
    CalculationUnits(const CalculationUnits&) = delete;
    CalculationUnits& operator=(const CalculationUnits&) = delete;

    // Scales back now. When a computed length does not fit a number the drawing and the files
    // hold, says so and sets calc_abort.
    void finish();

    // The unit until finish(): a length in the calculation in it is the length in the user's units.
    LengthUnit unit() const { return {scaled_ ? exponent_ : 0}; }

private:
    void restore_lengths();

    int forms_, guests_;  // the forms and guests whose lengths are scaled
    int exponent_ = 0;  // the unit is 2^exponent_
    bool scaled_ = false;
    std::vector<double> typed_;  // the lengths as they came
};

// Delete the repeated forms before anything of the crystals is measured: the faces of crystal 1
// and of every guest that takes part are made as seg2 (seg2q in the Cartesian mode) makes them,
// which deletes each form that repeats a face of an earlier one with its notice, and are dropped
// again. False when a step aborted the calculation.
bool delete_repeated_forms();

// The main crystal (crystal 1) alone: faces, symmetry elements, corners, edges, closure.
void clcmn();

// Label anchors: the mean of the end corners of every edge of each face (0 for a face on no edge).
void set_face_centres();

// calc_extent, calc_extent2 and the centre of the box around all corners.
void set_model_extent();
