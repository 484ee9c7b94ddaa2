#include "edges.h"

#include "blocks.h"
#include "calc_limits.h"
#include "ui_utils.h"

#include <algorithm>
#include <vector>

void edges() {
    const int j = bc.cur_crystal;
    bc.xtl_edge_first[j] = bc.nedge + 1;
    const int limit = edge_limit();
    const int first = bc.xtl_corner_first[j], last = bc.xtl_corner_last[j];
    // Every pair of corners is looked at, in order; pairs that share no face give no edge, so
    // only the corners that share a face with c1 are compared with it.
    static std::vector<int> corners_of_face[cap_faces + 1];
    for (auto& list : corners_of_face) list.clear();
    for (int c = first < 1 ? 1 : first; c <= bc.ncorner; ++c)
        for (int m = 1; m <= bc.corner_nface[c]; ++m) {
            const int f = bc.corner_face[m][c];
            if (f >= 0 && f <= cap_faces && (corners_of_face[f].empty() || corners_of_face[f].back() != c))
                corners_of_face[f].push_back(c);
        }
    std::vector<int> partners;
    for (int c1 = first; c1 <= last; ++c1) {
        partners.clear();
        for (int m = 1; m <= bc.corner_nface[c1]; ++m) {
            const int f = bc.corner_face[m][c1];
            if (f < 0 || f > cap_faces) continue;
            const std::vector<int>& on = corners_of_face[f];
            for (auto it = std::upper_bound(on.begin(), on.end(), c1); it != on.end(); ++it) partners.push_back(*it);
        }
        std::sort(partners.begin(), partners.end());
        partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
        for (int c2 : partners) {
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
