// Entry points that the 2D drawing calls at their places in the drawing order for the pen
// plotter, the PostScript primitives and the section outlines, gathered in one include.
#pragma once

// ---- Pen plotter ----
#include "drawing/penplot.h"

// ---- Section outline and growth zones ----
#include "drawing/growth_zones.h"
#include "drawing/section_drawing.h"
#include "model/section.h"

// ---- PostScript drawing primitives ----
#include "drawing/ps_primitives.h"
