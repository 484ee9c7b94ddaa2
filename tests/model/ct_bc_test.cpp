// The crystal model block at load (its layout facts are static_asserts in ct_bc.cpp).
#include "ct_bc.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

namespace {

TEST(CtBc, GlobalBlockIsZeroAtLoad) {
    // Nothing has stored into bc yet in this program: every byte, padding included, is zero.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&bc);
    std::size_t first_nonzero = sizeof bc;
    for (std::size_t i = 0; i < sizeof bc; ++i) {
        if (bytes[i] != 0) {
            first_nonzero = i;
            break;
        }
    }
    EXPECT_EQ(first_nonzero, sizeof bc);
}

}  // namespace
