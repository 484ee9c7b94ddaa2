/*
 * Runs the shared composition-plane editor under the title for Cartesian planes.
 */
#include "cplane_editor_cartesian.h"

bool Qcpdat::dodialog(int n, int isnew, wxWindow* parent) {
    return run(n, isnew, false, parent, "Composition Plane (Cartesian)", "STR_INPUT1_CPDATCART");
}
