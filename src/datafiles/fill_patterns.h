// The 64 built-in black-and-white fill patterns (fine series 1..32, coarse series 33..64) and the
// request by which the shell turns wxgen.fill_patterns into its 8x8 pattern bitmaps.
#pragma once

// Row bytes of the default patterns, top row first; the least significant bit is the leftmost pixel.
extern const unsigned char default_fill_patterns[64][8];

// Copy the default patterns into wxgen.fill_patterns[1..64][1..8].
void load_default_fill_patterns();

// Ask the shell to rebuild the bitmaps from the patterns as they now stand.
void make_pattern_bitmaps();

// How often make_pattern_bitmaps has run in this process.
int pattern_bitmaps_made_count();
