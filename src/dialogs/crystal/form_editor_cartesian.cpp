/*
 * Runs the shared form editor with the Cartesian caption and help key.
 */
#include "form_editor_cartesian.h"

bool Qrevform::dodialog(int n, int isnew, wxWindow* parent) {
    return run(n, isnew, parent, "Add/Revise Form (Cartesian)", "STR_INPUT1_CARTFORM");
}
