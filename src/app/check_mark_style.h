// Check and radio marks of the default toolkit theme drawn from the theme's own bitmaps.
#pragma once

// The default theme's first choice for these marks is a vector image, and the first checked box or
// radio button then loads the toolkit's SVG renderer: some 8 MB and tens of milliseconds at start-up.
// The theme's bitmaps of the same marks draw the same pixels at scale 1, so on that theme and scale
// they are put first; the marks of every other theme, or of a scaled display, stay untouched.
// Call once the toolkit runs and before the first window.
void prefer_bitmap_check_marks();
