/*
 * Ties the standard-mode twin operator window to its values: the angle is held to -359.0 to 359.9,
 * while the parent's range depends on the record number and is left to acceptable.
 */
#include "twin_operator.h"

#include "model/blocks.h"

void Ctopdat::bind_fields() {
    DDX_Text(id_angle, values.angle, true, -359.0, 359.9);
    DDX_Text(id_index[0], values.hkl[0], false, 0, 0);
    DDX_Text(id_index[1], values.hkl[1], false, 0, 0);
    DDX_Radio(id_type, values.optype);
    DDX_Text(id_index[2], values.hkl[2], false, 0, 0);
    DDX_Text(id_parent, values.parent, false, 0, 0);
}

bool Ctopdat::dodialog(int n, int isnew, wxWindow* parent) {
    return run(n, isnew, true, parent, "Twin Operator", "STR_INPUT1_TWINOP");
}
