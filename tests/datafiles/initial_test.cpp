#include "initial.h"

#include "rotation.h"
#include "scripted_seam.h"
#include "settings_archive.h"
#include "settings_fixture.h"

#include <cmath>
#include <string>

using namespace settings_test;

namespace {

using kaldex::test::ScriptedSeam;
namespace fs = std::filesystem;

constexpr int black = 0x000000;
constexpr int white = 0xFFFFFF;
constexpr int red = 0x0000FF;
constexpr int green = 0x00FF00;
constexpr int blue = 0xFF0000;
constexpr int cyan = 0xFFFF00;

class Startup : public SettingsTest {
protected:
    // A first start: no configuration file, no SCRPTR and no DEFAULTS in the program directory.
    void first_start() {
        ScriptedSeam seam;
        seam.expect("Error reading DEFAULTS file", "Message");
        initkaldex();
        EXPECT_TRUE(seam.done());
    }
    // Later starts: both groups exist, so nothing is reported.
    void later_start() {
        put("scrptr/beginningscrptr", "present");
        put("defaults/beginningdefaults", "present");
        ScriptedSeam seam;
        initkaldex();
    }
};

TEST_F(Startup, FirstStartGivesTheInitialValuesAndWritesTheDefaultsGroup) {
    ASSERT_FALSE(fs::exists(config_path()));
    first_start();

    // Crystal model block.
    EXPECT_EQ(bc.ncrystal, 0);
    EXPECT_EQ(bc.nform, 0);
    EXPECT_EQ(bc.xtl_form_first[1], 1);
    EXPECT_EQ(bc.xtl_form_last[1], 0);
    EXPECT_DOUBLE_EQ(bc.cell_a[1], 1.0);
    EXPECT_DOUBLE_EQ(bc.cell_gamma[1], 90.0);
    EXPECT_EQ(bc.epi_hkl[1][0][1], 1);
    EXPECT_EQ(bc.epi_hkl[3][2][1], 1);
    EXPECT_EQ(bc.max_corner_faces, 24);
    EXPECT_EQ(bc.max_corners, 800);
    EXPECT_EQ(bc.max_crystals, 20);
    EXPECT_EQ(bc.max_edges, 1600);
    EXPECT_EQ(bc.max_faces, 700);
    EXPECT_EQ(bc.max_forms, 200);
    EXPECT_EQ(bc.max_isect, 50);
    EXPECT_EQ(bc.max_twins, 20);
    EXPECT_EQ(bc.max_fills, 50);
    EXPECT_DOUBLE_EQ(bc.draw_scale, 0.5);
    EXPECT_DOUBLE_EQ(bc.rot_step, 90.0);
    EXPECT_DOUBLE_EQ(bc.ovl_tol, 0.001);
    EXPECT_DOUBLE_EQ(bc.ovl_eps, 5e-9);
    EXPECT_DOUBLE_EQ(bc.sin60, 0.8660254037844386);
    EXPECT_DOUBLE_EQ(bc.draw_unit, 1.0);
    EXPECT_DOUBLE_EQ(bc.twin_scale_step, 1e-5);
    EXPECT_DOUBLE_EQ(bc.twin_scale[3], 1.0 - 3 * 0.00001);
    EXPECT_EQ(bc.twin_scaling_on, 0);
    for (int* pen : {&bc.pen_edges_front, &bc.pen_edges_back, &bc.pen_axes, &bc.pen_stnet_outline,
                     &bc.pen_stnet_upper, &bc.pen_stnet_lower, &bc.zone_marker_pen, &bc.pattern_edges_back,
                     &bc.pattern_edges_front, &bc.pattern_axes, &bc.pattern_stnet_lower, &bc.pattern_stnet_upper,
                     &bc.pattern_stnet_outline, &bc.zone_marker_pattern, &bc.section_patterns[3], &bc.section_pens[1],
                     &bc.section_patterns2, &bc.section_pen2, &bc.grid_pen})
        EXPECT_EQ(*pen, 15);
    EXPECT_EQ(bc.pattern_edges_imag, 6);
    EXPECT_EQ(bc.pen_edges_imag, 1);
    EXPECT_EQ(bc.grid_pattern, 1);
    EXPECT_EQ(bc.zone_marker_interval, 10);
    EXPECT_EQ(bc.ngrowth_terms, 16);
    EXPECT_EQ(bc.nzones, 10);
    EXPECT_DOUBLE_EQ(bc.zone_total_time, 1.0);
    EXPECT_DOUBLE_EQ(bc.zone_interval, 0.1);
    EXPECT_EQ(bc.zone_sector_boundaries, 1);
    EXPECT_EQ(bc.section_limit_a, 198);
    EXPECT_EQ(bc.section_limit_b, 200);
    EXPECT_EQ(bc.penplot_speed_option, 1);
    EXPECT_EQ(bc.penplot_circle_on, 1);
    EXPECT_EQ(bc.stnet_symbols, 1);
    EXPECT_DOUBLE_EQ(bc.axes_scale, 0.5);
    EXPECT_DOUBLE_EQ(bc.stnet_radius_penplot, 0.05);
    EXPECT_DOUBLE_EQ(bc.shading_darkness_angle, 110.0);
    EXPECT_EQ(bc.grax_frame_rect[3], 500);
    EXPECT_EQ(bc.third_frame_rect[4], 400);
    EXPECT_STREQ(bc.hkl_letter_codes[5], "H-HL");
    EXPECT_STREQ(bc.hkl_letter_codes[11], "H00 ");
    EXPECT_STREQ(bc.label_font_face, "courier");
    EXPECT_STREQ(bc.font_face2, "courier");
    EXPECT_DOUBLE_EQ(bc.color_eps, 15.0);
    EXPECT_DOUBLE_EQ(bc.rotation_value_a, 8.0);
    EXPECT_DOUBLE_EQ(bc.circle_segments_angle, 8.0 * 3.1415927 / 180.0);
    EXPECT_EQ(bc.settings_loaded, 1);
    EXPECT_EQ(bc.clino_view, 1);
    EXPECT_DOUBLE_EQ(bc.illumination[2], -0.301511);
    EXPECT_EQ(bc.shading_color_zones, 16);
    EXPECT_DOUBLE_EQ(bc.anaglyph_scale, 31.999900000002526);
    EXPECT_DOUBLE_EQ(bc.rescale_percent, 5.0);
    EXPECT_DOUBLE_EQ(bc.displacement_increment, 1.0);
    EXPECT_EQ(bc.rot_vector_uvw[1], 1);
    EXPECT_EQ(bc.label_font_size, 12);
    EXPECT_EQ(bc.text_font_size, 12);
    EXPECT_EQ(bc.dlgbar_left_shown + bc.dlgbar_right_shown + bc.dlgbar_epi_shown + bc.epi_bar_option, 4);
    EXPECT_EQ(bc.labels_pen, 1);
    EXPECT_EQ(bc.contin_axis, 2);
    EXPECT_EQ(bc.striation_face_hkl[1][1], 1);
    EXPECT_EQ(bc.striation_dir_hkl[1][2], 1);
    EXPECT_DOUBLE_EQ(bc.striation_spacing[1], 0.1);
    EXPECT_EQ(bc.max_striations, 20);
    EXPECT_EQ(bc.threed_use_fills, 1);
    EXPECT_EQ(bc.threed_show_edges, 1);
    EXPECT_DOUBLE_EQ(bc.threed_opacity, 0.02);
    EXPECT_EQ(bc.striation_random, 1);
    EXPECT_DOUBLE_EQ(bc.cursor_resize_factor, 1.02);
    EXPECT_STREQ(bc.spgp_hm, "P1");
    EXPECT_STREQ(bc.spgp_hall, "");
    EXPECT_EQ(bc.spgp_widths[2], 6);
    EXPECT_EQ(bc.spgp_max_forms, 20);
    EXPECT_DOUBLE_EQ(bc.spgp_k, 1.0);
    EXPECT_DOUBLE_EQ(bc.material_edges.specular, 0.3);
    EXPECT_DOUBLE_EQ(bc.material_faces.shininess, 20.0);
    EXPECT_EQ(bc.sym3d_axes_mode, 1);
    EXPECT_DOUBLE_EQ(bc.sym3d_axes_scale, 0.7);
    EXPECT_EQ(bc.axes_shown, 1);
    EXPECT_EQ(bc.threed_quad_option, 3);
    EXPECT_DOUBLE_EQ(bc.threed_option_d, 6.0);
    EXPECT_DOUBLE_EQ(bc.sym3d_crystal_scale, 0.24);
    EXPECT_DOUBLE_EQ(bc.axes_label_scale, 1.3);
    EXPECT_EQ(bc.import_format_count, 67);
    EXPECT_STREQ(bc.import_format_names[1], "ZERR");
    EXPECT_STREQ(bc.import_format_names[5], "L.S.");
    EXPECT_STREQ(bc.import_format_names[21], "REM");
    EXPECT_STREQ(bc.import_format_names[67], "$H");
    EXPECT_EQ(bc.import_option, 400);
    EXPECT_EQ(bc.labels_color_front, black);
    EXPECT_EQ(bc.grid_color, black);
    EXPECT_EQ(bc.anaglyph_option_a, black);
    EXPECT_EQ(bc.anaglyph_option_b, white);
    EXPECT_EQ(bc.gray_levels[1], white);
    EXPECT_EQ(bc.gray_levels[2], 0xEEEEEE);
    EXPECT_EQ(bc.gray_levels[16], black);
    EXPECT_EQ(bc.window_state[1].x, 100);
    EXPECT_EQ(bc.window_state[4].y, 130);
    EXPECT_EQ(bc.color_palettes[0][13][3], 255);
    EXPECT_EQ(bc.color_palettes[1][13][1], 255);
    EXPECT_EQ(bc.palette_match[2][1], 255);

    // Application state block.
    EXPECT_DOUBLE_EQ(wxgen.eq_tolerance, 5e-7);
    EXPECT_DOUBLE_EQ(wxgen.small_tolerance, 2e-5);
    EXPECT_DOUBLE_EQ(wxgen.sqrt_two, 1.4142135623730951);
    EXPECT_DOUBLE_EQ(wxgen.deg_to_rad, 0.01745329277777778);
    EXPECT_EQ(wxgen.text_font_desc.point_size, 10);
    EXPECT_EQ(wxgen.start_window_pos.width, 500);
    EXPECT_EQ(wxgen.startup_text_window_pos.height, 400);
    EXPECT_EQ(wxgen.beep_on, 0);
    EXPECT_EQ(wxgen.sizer_border, 4);
    EXPECT_DOUBLE_EQ(wxgen.page_margin_top, 1.1);
    EXPECT_EQ(wxgen.print_output_type, 1);
    EXPECT_EQ(wxgen.ps_portrait, 1);
    EXPECT_DOUBLE_EQ(wxgen.print_frame_size_y, 4.0);
    EXPECT_DOUBLE_EQ(wxgen.printer_dpi, 300.0);
    EXPECT_EQ(wxgen.output_spare_value, 4000);
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_x, 300.0);
    EXPECT_DOUBLE_EQ(wxgen.device_dpi, 72.0);
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_ratio, 1.0);
    EXPECT_NEAR(wxgen.dash_length, 0.2, 1e-7);
    EXPECT_DOUBLE_EQ(wxgen.unit_factor, 1.0);
    EXPECT_EQ(wxgen.frame_units, 2);
    EXPECT_EQ(wxgen.output_spare_2 + wxgen.output_spare_4 + wxgen.output_spare_5 + wxgen.output_spare_6, 4);
    EXPECT_EQ(wxgen.scale_mode, 1);
    EXPECT_DOUBLE_EQ(wxgen.scale_spare_1, 2540.0);
    EXPECT_DOUBLE_EQ(wxgen.inch_to_cm, 2.54);
    EXPECT_DOUBLE_EQ(wxgen.output_center_y, 1500.0);
    EXPECT_EQ(wxgen.raster_file_type, 1);
    EXPECT_DOUBLE_EQ(wxgen.raster_dpi, 300.0);
    EXPECT_STREQ(wxgen.plotter_name, "HPGL");
    EXPECT_DOUBLE_EQ(wxgen.ps_transfer[0], 0.1);
    EXPECT_DOUBLE_EQ(wxgen.ps_transfer[8], 0.9);
    EXPECT_EQ(wxgen.ps_bw, 1);
    EXPECT_DOUBLE_EQ(wxgen.ps_margin_x, 0.25);
    EXPECT_DOUBLE_EQ(wxgen.ps_page_y, 11.0);
    EXPECT_DOUBLE_EQ(wxgen.plotter_units_per_inch, 1021.0);
    EXPECT_DOUBLE_EQ(wxgen.plotter_center_x, 5182.0);
    EXPECT_DOUBLE_EQ(wxgen.plotter_finish_y, 7962.0);
    EXPECT_EQ(wxgen.pen_orientation, 1);
    EXPECT_STREQ(wxgen.hpgl_terminator, ";");
    EXPECT_STREQ(wxgen.hpgl_end, "SP0");
    EXPECT_STREQ(wxgen.printer_port, "LPT1");
    EXPECT_STREQ(wxgen.unit_names[1], "cm.");
    EXPECT_EQ(wxgen.plotter_pen_type, 2);
    EXPECT_EQ(wxgen.plotter_speed, 30);
    EXPECT_DOUBLE_EQ(wxgen.dash_ratio, 0.5);
    EXPECT_DOUBLE_EQ(wxgen.scale_margin_factor, 0.96);
    EXPECT_DOUBLE_EQ(wxgen.stereo_angle, 3.0);
    EXPECT_DOUBLE_EQ(wxgen.persp_distance, 40.0);
    EXPECT_DOUBLE_EQ(wxgen.rescale_factor, 1.0);
    EXPECT_EQ(wxgen.gl_scene_option, 2);
    EXPECT_EQ(wxgen.background_color, white);
    EXPECT_EQ(wxgen.double_buffer, 1);
    EXPECT_DOUBLE_EQ(wxgen.fixed_scale_pen, 1.0);
    EXPECT_EQ(wxgen.movie_fps, 15);
    EXPECT_DOUBLE_EQ(wxgen.movie_max_rotation, 9.1);
    EXPECT_DOUBLE_EQ(wxgen.contin_increment, 1.0);
    EXPECT_DOUBLE_EQ(wxgen.bar_stereo_angle, 1.5);
    EXPECT_EQ(wxgen.list_font_size, 10);
    EXPECT_EQ(wxgen.anaglyph_background, black);
    EXPECT_EQ(wxgen.anaglyph_color1, red);
    EXPECT_EQ(wxgen.anaglyph_color2, blue);
    EXPECT_DOUBLE_EQ(wxgen.saved_view_matrix[2][2], 1.0);
    EXPECT_DOUBLE_EQ(p3d.scale, 10.0);
    EXPECT_EQ(p3d.file_type, 0);

    // The clinographic view: -18.4 degrees about z, then 9.5 about y, kept as the view matrix.
    double expected[4][4];
    rdiag(expected);
    const double z = -18.4 * 3.1415927 / 180.0, y = 9.5 * 3.1415927 / 180.0;
    EXPECT_NEAR(wxgen.view_matrix[3][3], std::cos(y), 1e-6);
    EXPECT_NEAR(wxgen.view_matrix[1][1], std::cos(z) * std::cos(y), 1e-6);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_DOUBLE_EQ(bc.clino_mat[i][j], wxgen.view_matrix[i][j]);

    // Fill patterns: the built-in ones, made into bitmaps once.
    EXPECT_EQ(wxgen.fill_patterns[5][1], 0x88);
    EXPECT_EQ(bitmaps_built, 1);

    // The defaults group and the DEFAULTS file were written from the initial values.
    EXPECT_EQ(get("defaults/beginningdefaults"), "present");
    EXPECT_EQ(get("defaults/line01"), "1 0");
    EXPECT_TRUE(has("defaults/line30"));
    EXPECT_TRUE(fs::exists(program_ + "/DEFAULTS"));
    EXPECT_FALSE(has("scrptr/beginningscrptr"));
    gl_config->Flush();
    EXPECT_NE(read_file(config_path()).find("beginningdefaults=present"), std::string::npos);
    EXPECT_EQ(fs::current_path(), fs::path(data_));
}

TEST_F(Startup, SecondStartReadsTheGroupsSilently) {
    first_start();
    bc.grid_pen = 4;
    wxgen.ps_dpi = 600.0;
    writescconfig();
    reopen_config();
    clear_blocks();
    geninit();
    set_folders();
    ScriptedSeam seam;
    initkaldex();
    EXPECT_EQ(bc.grid_pen, 4);
    EXPECT_DOUBLE_EQ(wxgen.ps_dpi, 600.0);
    EXPECT_EQ(bc.ncrystal, 0);
}

TEST_F(Startup, ZeroResolutionsAndStepsAreReplaced) {
    put("scrptr/line02", "0 0 8.5 11 0.25 0.5 300");
    put("scrptr/line08", "5182 3981 0 0 7962 4 4 0");
    put("scrptr/line12", "0 90 0 1 1 5");
    later_start();
    EXPECT_DOUBLE_EQ(bc.rotation_value_a, 8.0);
    EXPECT_DOUBLE_EQ(bc.circle_segments_angle, 8.0 * wxgen.deg_to_rad);
    EXPECT_DOUBLE_EQ(wxgen.plotter_units_per_inch, 250.0);
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_x, 300.0);
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_y, 300.0);
    EXPECT_DOUBLE_EQ(wxgen.device_dpi, 72.0);
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_ratio, 1.0);
}

TEST_F(Startup, AnaglyphColoursFollowTheSavedBackground) {
    struct Case {
        int white_background;
        int color1, color2;
        int expect_background, expect1, expect2;
    };
    for (Case c : {Case{1, green, red, white, green, red}, Case{1, 0xFF00FF, red, white, cyan, red},
                   Case{0, red, green, black, red, green}, Case{0, red, blue, black, red, blue},
                   Case{0, red, 0x123456, black, red, cyan}}) {
        SCOPED_TRACE(c.color1);
        put("scrptr/line27", wxString::Format("1 0 0 0 2 0 %d 0", c.white_background).c_str());
        put("scrptr/line29", wxString::Format("%08X %08X", c.color2, c.color1).c_str());
        later_start();
        EXPECT_EQ(wxgen.anaglyph_background, c.expect_background);
        EXPECT_EQ(wxgen.anaglyph_color1, c.expect1);
        EXPECT_EQ(wxgen.anaglyph_color2, c.expect2);
    }
}

TEST_F(Startup, SavedFontSizesAreMadeValid) {
    put("scrptr/line17", "1 1 0 0 0 -14 0 0 0 0");
    put("scrptr/line47", " -3 40 0 0 0");
    put("defaults/line12", " 0 0 0 0 -9 1");
    put("scrptr/line27", "0 0 0 0 2 0 0 0");  // a saved double_buffer of 0 is switched on
    later_start();
    EXPECT_EQ(bc.text_font_size, 14);
    EXPECT_EQ(bc.label_font_size, 9);
    EXPECT_EQ(wxgen.text_font_desc.point_size, 6);
    EXPECT_EQ(wxgen.double_buffer, 1);
}

TEST_F(Startup, ArchiveFileStandsInForAMissingScrptrGroup) {
    bc.settings_loaded = 1;
    wxgen.ps_dpi = 1200.0;
    writesc();
    clear_blocks();
    geninit();
    set_folders();
    put("defaults/beginningdefaults", "present");
    ScriptedSeam seam;
    initkaldex();
    EXPECT_DOUBLE_EQ(wxgen.ps_dpi, 1200.0);
    EXPECT_EQ(bitmaps_built, 1);
}

}  // namespace
