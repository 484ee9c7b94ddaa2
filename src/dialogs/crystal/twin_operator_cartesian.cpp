/*
 * Ties the Cartesian twin operator window to its values; the direction may be typed at any
 * non-zero length, since TwinValues::store divides it by its norm.
 */
#include "twin_operator_cartesian.h"

#include "model/blocks.h"

void Qtopdat::bind_fields() {
    DDX_Text(id_angle, values.angle, false, 0.0, 0.0);
    DDX_Text(id_index[0], values.q[0], false, 0.0, 0.0);
    DDX_Text(id_index[1], values.q[1], false, 0.0, 0.0);
    DDX_Text(id_index[2], values.q[2], false, 0.0, 0.0);
    DDX_Radio(id_type, values.optype);
}

bool Qtopdat::dodialog(int n, int isnew, wxWindow* parent) {
    return run(n, isnew, true, parent, "Twin Operator (Cartesian)", "STR_INPUT1_TWINOPCART");
}
