#include "edges.h"

#include "blocks.h"
#include "calc_limits.h"
#include "ui_utils.h"

void edges() {
    const int j = bc.cur_crystal;
    bc.xtl_edge_first[j] = bc.nedge + 1;
    const int limit = edge_limit();
    for (int c1 = bc.xtl_corner_first[j]; c1 <= bc.xtl_corner_last[j]; ++c1) {
        for (int c2 = c1 + 1; c2 <= bc.ncorner; ++c2) {
            int common = 0, f1 = 0, f2 = 0;
            for (int m = 1; m <= bc.corner_nface[c1]; ++m) {
                const int f = bc.corner_face[m][c1];
                for (int n = 1; n <= bc.corner_nface[c2]; ++n) {
                    if (bc.corner_face[n][c2] != f) continue;
                    ++common;
                    if (common == 1) f1 = f;
                    if (common == 2) f2 = f;
                }
            }
            if (common < 2) continue;
            if (over_capacity(bc.nedge + 1, limit, "edges")) {
                bc.nedge = limit;
                return;
            }
            const int e = ++bc.nedge;
            bc.edge_c1[e] = c1;
            bc.edge_c2[e] = c2;
            bc.edge_f1[e] = f1;
            bc.edge_f2[e] = f2;
            // Sector planes and imaginary faces belong to no form.
            for (int f : {f1, f2}) {
                const int form = bc.face_form[f];
                if (form >= 1 && form <= cap_forms) bc.form_present[form] = 1;
            }
        }
    }
    bc.xtl_edge_last[j] = bc.nedge;
}
