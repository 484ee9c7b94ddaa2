// The 2D drawing driver: passes, views, placement and scale of a whole 2D picture.
#include "drawing/draw_driver.h"

#include <algorithm>
#include <cmath>

#include "blocks.h"
#include "drawing/device_colours.h"
#include "drawing/device_mapping.h"
#include "drawing/draw_state.h"
#include "drawing/draw_target.h"
#include "drawing/growth_zones.h"
#include "model/shell_calls.h"
#include "drawing/output_hooks.h"
#include "drawing/paint_notices.h"
#include "drawing/platform_hooks.h"
#include "drawing/scale_grid.h"
#include "drawing/stereonet.h"
#include "drawing/view2d.h"
#include "numeric.h"
#include "perspective.h"
#include "rotation.h"

namespace {

void set_label_sizes(const drawing_state& ds) {
    const double size = std::fabs(static_cast<double>(ds.label_font_size));
    // The sign of the font size is dropped. A size of 12 at 96 dots per inch gives 12 * 96 / 144 =
    // 8 dots.
    draw2d.label_half_height = round_half_away(size * wxgen.device_dpi / 144.0);
    draw2d.axes_label_half_height = round_half_away(size * ds.axes_label_scale * wxgen.device_dpi / 144.0);
}

// Axes labels need both axes flags, while labels_mode is enough by itself. The callers use this to
// skip building fonts that no label needs.
bool labels_shown(const drawing_state& ds) { return ds.labels_mode || (ds.show_axes && ds.axes_shown); }

bool stereo_mode() { return wxgen.draw_mode == draw_mode_2d_stereo || wxgen.draw_mode == draw_mode_gl_stereo || wxgen.draw_mode == draw_mode_anaglyph; }

// The function has to suit the ground: on white, AND can only take light away, and on black, OR
// can only add it.
wxRasterOperationMode anaglyph_function() { return wxgen.anaglyph_background_white ? wxAND : wxOR; }

// The stereonet of the view whose centre the caller has set, drawn without displacement.
void stereonet_without_displacement(const crystal_model& m, drawing_state& ds) {
    // The displacement is saved and put back, so the crystal is still found where it was moved to
    // when it is next drawn.
    const double disp_h = wxgen.disp_h, disp_v = wxgen.disp_v;
    wxgen.disp_h = 0.0;
    wxgen.disp_v = 0.0;
    stnet(m, ds);
    wxgen.disp_h = disp_h;
    wxgen.disp_v = disp_v;
}

// Stereonet radius on the screen, drawing units.
double screen_stnet_radius(const drawing_state& ds) {
    // This needs the unsplit centre. With a centre of (400, 300) and a draw unit of 1 it is the
    // smaller of 172 and 258, so the net fits in half the width.
    return std::min(0.43 * wxgen.center_x / ds.draw_unit, 0.86 * wxgen.center_y);
}

// Move the hard-copy view centre by offset from the frame centre along the drawing's horizontal.
void place_view(double offset) {
    // In the turned orientation map_hard_copy sends the drawing's X to device y, so a sideways
    // shift has to go into the y offset. The offset counts from the frame centre, so repeated
    // calls do not add up.
    if (wxgen.output_orientation == 0)
        wxgen.device_offset_y = wxgen.frame_origin_y + offset;
    else
        wxgen.device_offset_x = wxgen.frame_origin_x + offset;
}

// One pass of a stereo pair (pass 1 the left eye), turned by the model side. One pass of an
// anaglyph is drawn apart and merged into the picture when it ends.
void plot_pass(const crystal_model& m, drawing_state& ds, int pass, bool layered) {
    // Passes are counted from 1 by the callers but from 0 in draw2d.
    draw2d.stereo_pass = pass - 1;
    DrawTarget& target = draw_target();
    if (layered) target.begin_layer();
    plot(m, ds);
    if (layered) target.end_layer();
}

}  // namespace

void drawkaldex(const crystal_model& m, drawing_state& ds) {
    const PaintNoticesHeld held;
    int background = getbackground();
    // Black-and-white output takes the packed white as its ground, except in the anaglyph view.
    if (wxgen.screen_bw && ds.view_kind != view_kind_anaglyph) background = ds.anaglyph_option_b;
    // Clearing must come before the passes: it also leaves the background brush in the device
    // context, from which an anaglyph layer takes the ground of its merged picture.
    draw_target().clear(background);

    if (ds.display_mode == display_mode_section) {
        ds.zone_drawing_active = 1;
        // The scale is worked out anew only when each view has its own scale and the section has
        // corners; otherwise the scale already in force is kept.
        if (wxgen.scale_mode == scale_mode_each_view && m.nsection_corners != 0)
            maxscale(wxgen.center_x, wxgen.center_y, wxgen.scale_screen);
        secmas(ds);
        ds.zone_drawing_active = 0;
    } else {
        // The fonts have to be ready before the passes, which draw the labels.
        if (labels_shown(ds) && m.cartesian_mode == 0) makefonts(ds, wxgen.device_dpi);
        plotdraw(m, ds);
    }
}

void plotdraw(const crystal_model& m, drawing_state& ds) {
    DrawTarget& target = draw_target();
    set_label_sizes(ds);
    const bool stereo = stereo_mode();
    const bool anaglyph = wxgen.draw_mode == draw_mode_anaglyph;
    // This must precede the passes, since begin_layer does nothing while the target is in copy
    // mode.
    if (anaglyph) target.set_logical_function(anaglyph_function());
    wxgen.output_device = output_device_screen;
    if (m.nfill > 0 && m.fills_state == fills_applied && !anaglyph) kaldex::shell_calls().check_fills();

    // The unsplit centre is kept here because center_x is moved for each view. With a stereonet, a
    // centre of 400 becomes 200 for the crystal and 600 for the net.
    ds.plot_origin_x = wxgen.center_x;
    const double split = wxgen.center_x / 2.0;
    ds.stnet_scale = screen_stnet_radius(ds);
    if (ds.display_mode == display_mode_stereonet) wxgen.center_x = ds.plot_origin_x - split;

    wxgen.stereo_view = 1;
    double kept_center_x = wxgen.center_x;
    if (stereo) {
        wxgen.stereo_view = 2;
        // The centre is halved before maxscale so that the scale fits one half of the window; both
        // passes then share that scale.
        if (wxgen.draw_mode == draw_mode_2d_stereo) wxgen.center_x = kept_center_x / 2.0;
    }
    maxscale(wxgen.center_x / ds.draw_unit, wxgen.center_y, wxgen.scale_screen);

    if (!stereo) {
        plot(m, ds);
    } else {
        stereo_pair_views(wxgen.stereo_angle, [&](const crystal_model& turned, int p) {
            // From a kept centre of 400 the left view is centred at 200 and the right one at 600.
            // An anaglyph leaves the centre alone, so its two passes overlap.
            if (wxgen.draw_mode == draw_mode_2d_stereo) wxgen.center_x = kept_center_x * (p == 1 ? 0.5 : 1.5);
            plot_pass(turned, ds, p, anaglyph);
        });
        wxgen.center_x = kept_center_x;
        // Going back to copy mode also lets the device-context target free its layer buffers.
        if (anaglyph) target.set_logical_function(wxCOPY);
    }

    if (ds.display_mode == display_mode_stereonet) {
        wxgen.center_x = ds.plot_origin_x + split;
        stereonet_without_displacement(m, ds);
        // The full centre is put back before the grid is drawn, and for whatever uses it after
        // this picture.
        wxgen.center_x = ds.plot_origin_x;
    }
    if (ds.grid_shown && wxgen.calc_abort == 0) plgrid(ds);
}

void prinloop(const crystal_model& m, drawing_state& ds) {
    DrawTarget& target = draw_target();
    set_label_sizes(ds);
    wxgen.stereo_view = stereo_mode() ? 2 : 1;
    const bool anaglyph = wxgen.draw_mode == draw_mode_anaglyph;
    const bool layered = anaglyph && wxgen.output_device != output_device_postscript;  // PostScript has no logical functions
    if (layered) target.set_logical_function(anaglyph_function());

    const bool enclosed = wxgen.output_kind == output_kind_postscript && wxgen.print_ps_page != 0;
    if (enclosed) {
        poston(ds, wxgen.device_offset_y, wxgen.device_offset_x);
        // The offsets are still half the frame here, so doubling them gives its full size. This
        // has to be done before place_view moves one of them.
        double height = 2.0 * wxgen.device_offset_y;
        double width = 2.0 * wxgen.device_offset_x;
        pslcap(height, width);
    }
    if (m.fills_state == fills_applied) kaldex::shell_calls().check_fills();

    // The unsplit centre and the pair offset are only read here, so both must be set before this
    // call.
    const double split = ds.plot_origin_x / 2.0;
    const double sep = ds.stereo_pair_offset;
    if (ds.display_mode == display_mode_stereonet) {
        wxgen.center_x = ds.plot_origin_x - split;
        // With a frame 2400 dots wide and upright, sep is 600: the crystal is centred at 600 and
        // the stereonet at 1800.
        place_view(-sep);
    }

    if (wxgen.stereo_view != 2) {
        plot(m, ds);
    } else {
        const bool side_by_side = wxgen.draw_mode == draw_mode_2d_stereo || wxgen.draw_mode == draw_mode_gl_stereo;
        stereo_pair_views(wxgen.stereo_angle, [&](const crystal_model& turned, int p) {
            // Only side-by-side views are moved apart; the passes of an anaglyph stay on the same
            // centre and are merged there.
            if (side_by_side) place_view(p == 1 ? -sep : sep);
            plot_pass(turned, ds, p, layered);
        });
        if (layered) target.set_logical_function(wxCOPY);
    }

    if (ds.display_mode == display_mode_stereonet) {
        place_view(sep);
        wxgen.center_x = ds.plot_origin_x + split;
        stereonet_without_displacement(m, ds);
        wxgen.center_x = ds.plot_origin_x;
    }
    if (wxgen.draw_mode != draw_mode_2d_stereo && ds.grid_shown && wxgen.calc_abort == 0) plgrid(ds);
    // This closes what poston opened, under the same condition, once everything has been drawn.
    if (enclosed) postoff();
}

void secmas(drawing_state& ds) {
    // No scale is set here; drawkaldex deals with that before its call, and other callers have to
    // do the same.
    line_width_setup(ds, wxgen.output_device == output_device_screen);
    draw_section_zones(ds);
}

void prsets(drawing_state& ds, double& offset_x, double& offset_y, double& extent_x, double& extent_y, int& iextent_x,
            int& iextent_y, int& ioffset_x, int& ioffset_y) {
    const double ratio = wxgen.output_dpi_ratio;
    const bool upright = wxgen.output_orientation != 0;
    wxgen.stereo_view = 1;
    if (ds.display_mode == display_mode_standard && wxgen.draw_mode != draw_mode_2d_stereo &&
        wxgen.draw_mode != draw_mode_gl_stereo) {
        // Device x is divided by the resolution ratio because map_hard_copy multiplies by it
        // again. In the turned orientation the drawing's width runs along extent_y, so the two
        // arguments change places.
        if (upright)
            maxscale(extent_x / ratio / 2.0, extent_y / 2.0, wxgen.scale_output);
        else
            maxscale(extent_y / 2.0, extent_x / ratio / 2.0, wxgen.scale_output);
        ds.stereo_pair_offset = 0.0;
    } else {
        // Two views share the width, so each gets a quarter of it as its half width. An upright
        // extent_x of 2400 with a ratio of 1 gives 600, and the views lie 600 dots either side of
        // the frame centre.
        if (upright) {
            maxscale(extent_x / ratio / 4.0, extent_y / 2.0, wxgen.scale_output);
            ds.stereo_pair_offset = extent_x / 4.0;
        } else {
            maxscale(extent_y / 4.0, extent_x / ratio / 2.0, wxgen.scale_output);
            ds.stereo_pair_offset = extent_y / 4.0;
        }
        if (wxgen.draw_mode == draw_mode_2d_stereo) wxgen.stereo_view = 2;
    }
    // Both centres start out equal. Later place_view moves only the device offset and measures
    // from the frame origin, which stays put.
    wxgen.device_offset_y = wxgen.frame_origin_y = extent_y / 2.0;
    wxgen.device_offset_x = wxgen.frame_origin_x = extent_x / 2.0;
    iextent_x = round_half_away(extent_x);
    iextent_y = round_half_away(extent_y);
    ioffset_x = round_half_away(offset_x);
    ioffset_y = round_half_away(offset_y);
    // The radius follows the pair offset: 600 dots give 516, and a single view with offset 0 gives
    // 0.
    ds.stnet_center = 0.86 * ds.stereo_pair_offset;
}

int presegloop(const crystal_model& m, drawing_state& ds, int unused_kind, bool& unused_flag, int& unused_count,
               double& frame_width) {
    (void)unused_kind;
    (void)unused_flag;
    (void)unused_count;
    ds.plot_origin_x = wxgen.center_x;
    // Both the screen and the hard-copy radius are set, from the unsplit screen centre.
    ds.stnet_scale = ds.stnet_center = screen_stnet_radius(ds);

    int background = getbackground();
    if (wxgen.raster_bits == 1) background = ds.anaglyph_option_b;

    if (ds.display_mode == display_mode_standard && wxgen.draw_mode != draw_mode_2d_stereo) {
        maxscale(wxgen.device_offset_x, wxgen.device_offset_y, wxgen.scale_output);
        ds.stereo_pair_offset = 0.0;
    } else {
        // The caller's offsets are half the bitmap. For two views in a frame 1600 wide the half
        // width becomes 400, equal to the pair offset of 1600 / 4.
        maxscale(wxgen.device_offset_x / 2.0, wxgen.device_offset_y, wxgen.scale_output);
        ds.stereo_pair_offset = frame_width / 4.0;
    }
    if (labels_shown(ds) && m.cartesian_mode == 0) makefonts(ds, wxgen.device_dpi);
    // The frame origin is the base from which place_view moves the views, so it has to be stored
    // before prinloop runs.
    wxgen.frame_origin_y = wxgen.device_offset_y;
    wxgen.frame_origin_x = wxgen.device_offset_x;
    return background;
}
