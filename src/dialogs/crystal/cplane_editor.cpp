/*
 * Runs the shared composition-plane editor under the title for integer indices.
 */
#include "cplane_editor.h"

bool Ccpdat::dodialog(int n, int isnew, wxWindow* parent) {
    return run(n, isnew, false, parent, "Composition Plane Data", "STR_INPUT1_CPDAT");
}
