#include "calculation.h"

#include "model/blocks.h"
#include "model/calc.h"
#include "model/user_seam.h"

namespace {

bool pending = false;

}  // namespace

bool calculate_model() {
    const bool good = calcall_keeping_data();
    calculation_ran(good);
    return good;
}

void calculation_ran(bool good) {
    // After a failure the data are those from before it: an edit since the last good crystal is
    // still pending, and without one the geometry kept is that crystal's own picture.
    if (!good) return;
    wxgen.data_state = data_state_calculated;
    pending = false;
}

void note_calculation_needed() { pending = true; }

bool calculation_needed() { return pending; }

bool picture_needs_calculation() { return wxgen.data_state < data_state_calculated || pending; }

bool output_needs_calculation() {
    if (!picture_needs_calculation()) return false;
    kaldex::ask("Hit Calculate to see structure", "Message", wxOK);
    return true;
}

void new_data_set() { pending = false; }
