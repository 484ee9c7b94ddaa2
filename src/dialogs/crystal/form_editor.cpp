#include "form_editor.h"

bool Crevform::dodialog(int n, int isnew, wxWindow* parent) {
    return run(n, isnew, parent, "Add/Revise Form", "STR_INPUT1_REVISEFORM");
}
