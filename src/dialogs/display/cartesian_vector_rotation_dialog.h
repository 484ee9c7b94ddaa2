// "Rotate on Cartesian Crystal Vector": the Cartesian-mode twin of "Rotate on Crystal Vector",
// with real components along crystal 1's unit Cartesian axes.
#pragma once

#include "vector_rotation_dialog.h"

struct QvecrotValues {
    bool replot = true;
    double angle = 10;
    double uvw[3] = {1, 0, 0};
    int count = 0;
};

QvecrotValues qvecrot_load();
bool qvecrot_press(QvecrotValues& values);

class Qvecrot : public VecrotWindow<QvecrotValues> {
public:
    Qvecrot();
};
