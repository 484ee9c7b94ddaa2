/*
 * Holds the two built-in colour tables and copies them over both palettes in bc, replacing
 * whatever colours were there.
 */
#include "default_palette.h"

#include "blocks.h"

namespace {

// Default palette, red, green, blue: main palette and palette for the conversion of colour numbers.
constexpr int default_palette[2][palette_colors][3] = {
    {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255},
     {0, 255, 255}, {85, 85, 85}, {170, 170, 170}, {255, 0, 128}, {128, 255, 0}, {0, 128, 255},
     {255, 128, 0}, {128, 0, 255}, {0, 255, 128}},
    {{0, 0, 0}, {0, 128, 255}, {128, 0, 255}, {0, 255, 128}, {128, 255, 0}, {255, 0, 128}, {255, 128, 0},
     {170, 170, 170}, {85, 85, 85}, {0, 0, 255}, {0, 255, 0}, {0, 255, 255}, {255, 0, 0}, {255, 0, 255},
     {255, 255, 0}, {255, 255, 255}},
};

}  // namespace

// Colours and channels count from 1 in bc but from 0 in the table: default_palette[0][2][0], 255,
// becomes color_palettes[0][3][1].
void defltpal() {
    for (int p = 0; p < 2; ++p)
        for (int i = 1; i <= palette_colors; ++i)
            for (int c = 1; c <= 3; ++c) bc.color_palettes[p][i][c] = default_palette[p][i - 1][c - 1];
}

