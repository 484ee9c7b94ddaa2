// Symmetry elements of crystal 1 set by hand for the 3D symmetry tests.
#pragma once

#include <initializer_list>

#include "blocks.h"

namespace kaldex::test {

// Elements along x, y and z with the given orders (model axes; a, b complete the frame).
inline void set_symmetry_elements(std::initializer_list<int> orders) {
    const double frames[3][3][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
                                    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
    int i = 0;
    for (int order : orders) {
        ++i;
        bc.symel_kind[i] = order;
        for (int b = 0; b < 3; ++b)
            for (int k = 0; k < 3; ++k) bc.symel_vectors[b + 1][i][k + 1] = frames[(i - 1) % 3][b][k];
    }
    bc.nsym_vectors = i;
}

// The symmetry elements shown with the sizes the 3D symmetry tests use.
inline void show_symmetry_elements() {
    bc.symmetry_shown = 1;
    bc.sym3d_axis_radius = 0.02;
    bc.sym3d_symbol_size = 0.24;
    bc.sym3d_axes_scale = 1.0;
    bc.sym3d_planes_scale = 0.7;
    bc.sym3d_crystal_scale = 0.6;
    bc.sym3d_mirror_thickness = 0.01;
    bc.sym3d_mirror_opacity = 0.4;
}

}  // namespace kaldex::test
