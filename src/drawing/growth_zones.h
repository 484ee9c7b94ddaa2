// The section picture on the current output device: one section outline, or one nested outline
// per growth zone (the finished crystal shrunk about the origin, or the whole morphology
// recalculated at each zone time by the forms' growth laws). The model side computes each
// section; this side draws them.
#pragma once

#include "ct_bc.h"

// Draw the section picture that the model's section settings ask for.
void draw_section_zones(drawing_state& ds);
