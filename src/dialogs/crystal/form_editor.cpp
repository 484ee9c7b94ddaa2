/*
 * Gives the shared form editor its Miller-index caption and help key, and lets callers open the
 * current mode's editor.
 */
#include "form_editor.h"

#include "form_editor_cartesian.h"
#include "record_list_window.h"
#include "model/blocks.h"

bool Crevform::dodialog(int n, int isnew, wxWindow* parent) {
    return run(n, isnew, parent, "Add/Revise Form", "STR_INPUT1_REVISEFORM");
}

bool edit_form(int n, int isnew, wxWindow* parent) { return edit_in_mode<Crevform, Qrevform>(n, isnew, parent); }
