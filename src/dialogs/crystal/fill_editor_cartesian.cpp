/*
 * Runs the shared fill window with the Cartesian caption and help key.
 */
#include "fill_editor_cartesian.h"

bool Qfilldat::dodialog(int n, int isnew, wxWindow* parent) {
    return dorun(n, isnew, parent, "Face or Form Fill Data (Cartesian)", "STR_INPUT1_FILLDATCART");
}
