/*
 * Runs the shared fill window with the integer caption and help key.
 */
#include "fill_editor.h"

bool Cfilldat::dodialog(int n, int isnew, wxWindow* parent) {
    return dorun(n, isnew, parent, "Face or Form Fill Data", "STR_INPUT1_FILLDAT");
}
