// Ints sorted in place by insertion: quicker than std::sort for the few that a corner or a vertex
// of a solid holds.
#pragma once

#include <cstddef>

inline void insertion_sort(int* v, std::size_t n) {
    for (std::size_t i = 1; i < n; ++i) {
        const int x = v[i];
        std::size_t j = i;
        for (; j > 0 && v[j - 1] > x; --j) v[j] = v[j - 1];
        v[j] = x;
    }
}
