/*
 * Takes two real-valued triples, checks them, and turns the crystals through align_crystals.
 * Accepted triples stay in a file-level variable, so the next opening offers them again; a refused
 * input changes neither them nor align_kind.
 */
#include "cartesian_align_dialog.h"

#include <cmath>

#include "model/blocks.h"
#include "model/user_seam.h"

namespace {

QalignValues kept_cartesian_alignment;

void unit(double t[3]) {
    const double len = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    if (len > 0)
        for (int i = 0; i < 3; ++i) t[i] /= len;
}

}  // namespace

QalignValues qalign_load() {
    QalignValues v = kept_cartesian_alignment;
    v.replot = true;
    v.kind = bc.align_kind == align_on_vector ? 1 : 0;
    // A default partner was kept as an ordinary second triple, so it comes back as a given one.
    v.partner = 0;
    return v;
}

bool qalign_store(const QalignValues& v) {
    double p[3], q[3];
    for (int i = 0; i < 3; ++i) p[i] = v.first[i], q[i] = v.second[i];
    const bool given = v.partner == 0;
    if ((p[0] == 0 && p[1] == 0 && p[2] == 0) || (given && q[0] == 0 && q[1] == 0 && q[2] == 0)) {
        kaldex::ask("All indices cannot be zero", "Message", wxOK);
        return false;
    }
    // With unit triples the dot product is a cosine, so the tolerance does not depend on the
    // lengths typed: (3,0,0) with (0.1,5,0) tests about 0.02, not 0.3.
    unit(p);
    if (given) {
        unit(q);
        if (std::fabs(p[0] * q[0] + p[1] * q[1] + p[2] * q[2]) > wxgen.eq_tolerance) {
            kaldex::ask("Face and vector must satisfy  hu + kv + lw = 0", "Message", wxOK);
            return false;
        }
    } else {
        // Whatever was typed as the second triple is overwritten, and the result needs no zone
        // test: (0, 0.6, 0.8) gives (0, -0.8, 0.6), whose dot product is 0.
        align_default_partner(p, q);
    }
    for (int i = 0; i < 3; ++i) kept_cartesian_alignment.first[i] = p[i], kept_cartesian_alignment.second[i] = q[i];
    kept_cartesian_alignment.kind = v.kind;
    bc.align_kind = v.kind;
    align_crystals(v.kind, p, q);
    return true;
}

Qalign::Qalign()
    : AlignWindow<QalignValues>(
          {"Align Cartesian Face or Vector", "STR_ROTATE_ALIGNCART", 100, 100, qalign_load, qalign_store}) {}
