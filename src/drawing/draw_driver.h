// The 2D drawing driver: one whole 2D picture on the current output device, split into passes
// (one view, a stereo pair, an anaglyph) and views (the crystal, or the crystal beside its
// stereonet), each placed and scaled and drawn by plot().
//
// Before a screen picture the canvas sets wxgen.output_device and wxgen.output_kind to 0,
// wxgen_gui.cur_dc to its device context, wxgen.center_x and wxgen.center_y to the centre of
// the drawing area and wxgen.device_dpi to the screen resolution.
#pragma once

#include "ct_bc.h"

// Redraw the whole 2D picture on wxgen_gui.cur_dc (the screen paint).
void drawkaldex(const crystal_model& m, drawing_state& ds);

// The passes of a screen picture (called by drawkaldex).
void plotdraw(const crystal_model& m, drawing_state& ds);

// The passes of a hard-copy picture (PostScript, printer page, raster bitmap).
void prinloop(const crystal_model& m, drawing_state& ds);

// The section-zoning picture, drawn instead of the passes; the model side computes its sections.
void secmas(drawing_state& ds);

// Frame set-up of a PostScript picture: extents in device dots; the int outputs are the
// extents and offsets rounded.
void prsets(drawing_state& ds, double& offset_x, double& offset_y, double& extent_x, double& extent_y, int& iextent_x,
            int& iextent_y, int& ioffset_x, int& ioffset_y);

// Frame set-up of a raster picture, after the caller has set wxgen.device_offset_x/_y to half
// the bitmap's width and height; returns the picture's background colour. Only frame_width is
// used of the arguments.
int presegloop(const crystal_model& m, drawing_state& ds, int unused_kind, bool& unused_flag, int& unused_count,
               double& frame_width);
