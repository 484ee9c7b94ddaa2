// Work values of the 2D drawing that have no field in the two global blocks: the pass being
// drawn, the label sizes, the polygon point count and the shading result.
//
// The rest of the 2D drawing state lives in the blocks under these names:
//   pass count of the picture (1 or 2)         wxgen.stereo_view
//   device centre of the current view          wxgen.device_offset_x, wxgen.device_offset_y
//   frame centre of the picture                wxgen.frame_origin_x, wxgen.frame_origin_y
//   half distance between two views (dots)    ds.stereo_pair_offset
//   unsplit screen centre                      ds.plot_origin_x (the split offset is half of it)
//   stereonet radius on the screen / hard copy ds.stnet_scale / ds.stnet_center
//   anaglyph background white (AND) or black   wxgen.anaglyph_background_white
//   PostScript picture in its own dictionary   wxgen.print_ps_page
//   black-and-white fills with stipples        wxgen.bw_pattern_fill
//   packed black / white                       ds.anaglyph_option_a / ds.anaglyph_option_b
//   brightness factor of PostScript fills      ds.raster_fill_value
//   axes "Dashed", "Labels", labels projected  ds.axes_dashed, ds.axes_shown, ds.sym3d_option_a
//   grey of pattern p (0 white .. 15 black)    grey_of_pattern(p), ds.gray_levels[p + 1]
//   stipple bitmap number s (0..63)            bc_gui.pattern_bitmaps[s + 1]
#pragma once

struct draw_state_2d {
    int stereo_pass = 0;             // pass being drawn: 0 first (left eye), 1 second
    int label_half_height = 0;       // half the face-label font size, device dots
    int axes_label_half_height = 0;  // the same for the axes labels
    int label_cur_half_height = 0;   // half height of the labels being drawn now
    int label_size_pt = 0;           // label point size on PostScript and the pen plotter
    int poly_count = 0;              // points in wxgen_gui.poly_points
    int shade_color = 0;             // packed colour of the shaded face being filled
    double shade_factor = 0.0;       // shade of the face being filled (0 black .. 1 full colour)
    double gray_steps = 15.0;        // grey steps of the black-and-white patterns
};

extern draw_state_2d draw2d;
