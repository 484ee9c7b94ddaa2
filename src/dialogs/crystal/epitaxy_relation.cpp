/*
 * Runs the shared relation window with the integer caption and help key.
 */
#include "epitaxy_relation.h"

bool Cepidat::dodialog(wxWindow* parent) { return run(parent, "Epitaxial Relations", "STR_INPUT1_EPIDATA"); }
