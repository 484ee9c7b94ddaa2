// The one snapshot that Undo and Cancel put back: the crystal record, the view settings of the
// application block that the data file keeps, the orientation on screen and the 3D-print settings.
#pragma once

#include <memory>

#include "ct_bc.h"
#include "model/print3d_settings.h"

// The view settings the data file keeps in the application block (scales, displacements,
// perspective, stereo angle, dashes, drawing mode, background and anaglyph colours).
struct ViewSettings {
    double reals[12];
    int words[10];
};

// The orientation of the crystal on screen: view, saved view and clinographic matrices, and the
// clinographic switch.
struct ViewOrientation {
    double view_matrix[4][4];
    double saved_view_matrix[4][4];
    double clino_matrix[4][4];
    int clino_on;
};

struct ModelSnapshot {
    ct_bc record;
    ViewSettings view;
    ViewOrientation orientation;
    Print3DSettings print3d;
};

// Copy the model as it stands now into snapshot.
void take(ModelSnapshot& snapshot);
// A new snapshot of the model as it stands now (on the heap: the record is large).
std::unique_ptr<ModelSnapshot> take_snapshot();
// Put everything the snapshot holds back.
void restore(const ModelSnapshot& snapshot);
// Whether the crystal record differs from the snapshot in more than the scratch words that every
// paint and listing rewrites.
bool changed_since(const ModelSnapshot& before);
// Whether a view setting the data file keeps differs from the snapshot.
bool view_changed_since(const ModelSnapshot& before);
// Whether the record differs from the snapshot in what the calculation reads: a change of only
// titles, form letters, colours, patterns and pens, fills, striations, listing choices or the
// drawing's settings leaves the calculated crystal as it is.
bool solid_changed_since(const ModelSnapshot& before);
