/*
 * Runs the shared relation window with the Cartesian caption and help key.
 */
#include "epitaxy_relation_cartesian.h"

bool Qepidat::dodialog(wxWindow* parent) { return run(parent, "Epitaxial Relations (Cartesian)", "STR_INPUT1_EPIDATACART"); }
