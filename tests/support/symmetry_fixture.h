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

}  // namespace kaldex::test
