// Work values of the 2D drawing.
#include "drawing/draw_state.h"

draw_state_2d draw2d;
