#include "form_editor.h"

#include "form_editor_cartesian.h"
#include "model/blocks.h"

bool Crevform::dodialog(int n, int isnew, wxWindow* parent) {
    return run(n, isnew, parent, "Add/Revise Form", "STR_INPUT1_REVISEFORM");
}

bool edit_form(int n, int isnew, wxWindow* parent) {
    if (bc.cartesian_mode != 0) {
        Qrevform editor;
        return editor.dodialog(n, isnew, parent);
    }
    Crevform editor;
    return editor.dodialog(n, isnew, parent);
}
