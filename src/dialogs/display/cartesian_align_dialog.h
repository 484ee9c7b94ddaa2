// "Align Cartesian Face or Vector": the Cartesian-mode twin of "Align Face or Vector", with real
// components; accepted triples are kept scaled to unit length.
#pragma once

#include "align_dialog.h"

struct QalignValues {
    bool replot = true;
    double first[3] = {0, 0, 0};
    double second[3] = {0, 0, 0};
    int kind = 0;
    int partner = 0;
};

QalignValues qalign_load();
// As align_store; the zone test allows eq_tolerance on the unit triples.
bool qalign_store(const QalignValues& values);

class Qalign : public AlignWindow<QalignValues> {
public:
    Qalign();
};
