// Colour numbers: every colour is one int, red in the low byte (R | G<<8 | B<<16, top byte 0).
// Packing, unpacking and conversion to and from 16-bit channel values.
#pragma once

// Pack three components 0..255 into a colour number (components are not masked).
int rgb2cref(int r, int g, int b);

// Component i of a colour number: 0 red, 1 green, 2 blue; 0 for any other index.
int cref2rgb(unsigned int c, int i);

// Component i of a colour number as a fraction 0..1 (cref2rgb / 255).
double colour_fraction(unsigned int c, int i);

// Component i scaled to 16 bits (component * 257.001), as a signed 16-bit value; 0 for other i.
int xrgb(unsigned int c, int i);

// Colour number from three 16-bit channels, given as 0..65535 or as signed 16-bit values.
int mac2win(int r, int g, int b);

// The grey colour of black-and-white pattern 0 (white) .. 15 (black), out-of-range numbers
// clamped, from the 16 greys of bc.gray_levels.
int grey_of_pattern(int pattern);
