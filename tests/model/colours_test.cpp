/*
 * Checks the packing of red, green and blue into one integer with red in the lowest byte, its
 * inverse, the conversion to and from 16-bit channels, and the grey lookup by pattern number.
 */
#include "colours.h"

#include <gtest/gtest.h>

#include <climits>

#include "blocks.h"

namespace {

TEST(Colours, PackAndUnpack) {
    EXPECT_EQ(rgb2cref(255, 0, 0), 255);
    EXPECT_EQ(rgb2cref(0, 0, 255), 16711680);
    EXPECT_EQ(rgb2cref(1, 2, 3), 0x030201);
    EXPECT_EQ(cref2rgb(16711680u, 2), 255);
    EXPECT_EQ(cref2rgb(16711680u, 3), 0);
    EXPECT_EQ(cref2rgb(16711680u, -1), 0);
    EXPECT_EQ(cref2rgb(0xFF000000u | 0x123456u, 0), 0x56);  // the top byte is not a component
}

TEST(Colours, UnpackInvertsPackForEveryColour) {
    for (unsigned int c = 0; c < (1u << 24); ++c) {
        int r = cref2rgb(c, 0), g = cref2rgb(c, 1), b = cref2rgb(c, 2);
        // ASSERT ends the test at the first mismatch, so a broken conversion does not report up to
        // 16 million failures.
        ASSERT_EQ(static_cast<unsigned int>(rgb2cref(r, g, b)), c);
    }
}

TEST(Colours, SixteenBitChannels) {
    // A byte widens by 257 and is read as signed 16 bits: 128 * 257 = 32896, which wraps to 32896
    // - 65536 = -32640.
    EXPECT_EQ(xrgb(rgb2cref(128, 0, 0), 0), -32640);
    EXPECT_EQ(xrgb(rgb2cref(0, 127, 0), 1), 32639);
    EXPECT_EQ(xrgb(rgb2cref(0, 0, 255), 2), -1);
    EXPECT_EQ(xrgb(rgb2cref(0, 0, 0), 0), 0);
    EXPECT_EQ(xrgb(0xFFFFFFu, 3), 0);
    // Each channel gives its high byte, with -1 counting as 65535: 255 + 128 * 65536 = 8388863.
    EXPECT_EQ(mac2win(-1, 0, 32768), 8388863);
    EXPECT_EQ(mac2win(65535, 65535, 65535), 0xFFFFFF);
    for (int v = 0; v < 256; ++v) {
        unsigned int c = static_cast<unsigned int>(rgb2cref(v, 255 - v, v / 2));
        ASSERT_EQ(mac2win(xrgb(c, 0), xrgb(c, 1), xrgb(c, 2)), static_cast<int>(c)) << v;
    }
}

TEST(Colours, GreyOfPatternCountsFromZeroAndClamps) {
    for (int i = 1; i <= palette_colors; ++i) bc.gray_levels[i] = 100 + i;  // slot i reads 100 + i
    const struct {
        int pattern;
        int slot;
    } cases[] = {{0, 1}, {15, 16}, {5, 6}, {-1, 1}, {16, 16}, {INT_MAX, 16}, {INT_MIN, 1}};
    // The extreme ints need clamping without overflow: INT_MAX + 1 cannot be formed first.
    for (const auto& c : cases) EXPECT_EQ(grey_of_pattern(c.pattern), 100 + c.slot) << "pattern " << c.pattern;
}

}  // namespace
