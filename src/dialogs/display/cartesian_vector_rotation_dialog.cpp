/*
 * Supplies the load and press functions for rotation about a real-valued crystal vector. The
 * vector lives in bc between openings, while the angle and count start afresh.
 */
#include "cartesian_vector_rotation_dialog.h"

#include "model/blocks.h"
#include "model/rotation.h"

QvecrotValues qvecrot_load() {
    rdiag(wxgen.view_matrix);
    QvecrotValues values;
    for (int i = 0; i < 3; ++i) values.uvw[i] = bc.rot_vector_cart[i + 1];
    return values;
}

bool qvecrot_press(QvecrotValues& values) {
    if (!vecrot_step(values.uvw[0], values.uvw[1], values.uvw[2], values.angle)) return false;
    // Reached only after a successful step, so a refused vector is neither kept nor counted.
    for (int i = 0; i < 3; ++i) bc.rot_vector_cart[i + 1] = values.uvw[i];
    ++values.count;
    return true;
}

Qvecrot::Qvecrot()
    : VecrotWindow<QvecrotValues>({"Rotate on Cartesian Crystal Vector",
                                   "Components on the crystal's Cartesian axes", 100, qvecrot_load, qvecrot_press}) {}
