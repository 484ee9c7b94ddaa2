/*
 * Runs the program's start-up, initkaldex(), against prepared settings and then checks the global
 * blocks bc, wxgen and p3d. A test puts saved lines into the configuration, or leaves it without
 * any, then starts, then reads fields, files and the current folder. Because the blocks are
 * globals, a test that plays a second run clears them and calls geninit() and set_folders() before
 * starting again, or it would find values left in memory. Messages raised during start-up are met
 * by a ScriptedSeam set up before the call. The first-start values are pinned in two tables, one
 * for int and one for double fields.
 */
#include "initial.h"

#include "scripted_seam.h"
#include "settings_archive.h"
#include "settings_fixture.h"

#include <cmath>
#include <string>

// This file's own namespace: its names and its using directive reach no other file.
namespace initial_test_file {
using namespace settings_test;

namespace {

using kaldex::test::ScriptedSeam;
namespace fs = std::filesystem;

// Colours are packed with red in the low byte, green in the next and blue in the third, the
// reverse of the usual RRGGBB notation. So red is 0x0000FF, blue is 0xFF0000, and cyan, which is
// green plus blue, is 0xFFFF00. Literals in the tests below have to be read the same way.
constexpr int black = 0x000000;
constexpr int white = 0xFFFFFF;
constexpr int red = 0x0000FF;
constexpr int green = 0x00FF00;
constexpr int blue = 0xFF0000;
constexpr int cyan = 0xFFFF00;

// Adds the two ways of starting the program to the settings fixture. They differ in two marker
// entries: first_start() relies on neither being there and expects the message that follows from
// it, while later_start() writes both and leaves all other saved lines to the test. A test that
// wants particular saved values therefore calls put() first and later_start() afterwards.
class Startup : public SettingsTest {
protected:
    // A first start: no configuration file, no SCRPTR and no DEFAULTS in the program directory.
    void first_start() {
        // The message is scripted before initkaldex() runs, since it comes up during that call.
        // The check of done() afterwards makes a start that stayed silent fail here.
        ScriptedSeam seam;
        seam.expect(no_defaults_message(), "Message");
        initkaldex();
        EXPECT_TRUE(seam.done());
    }
    // Later starts: both groups exist, so nothing is reported.
    void later_start() {
        // The same word that start-up itself writes for the defaults group, as the first test
        // reads back. Both markers have to be in place before initkaldex(), which looks for the
        // groups while it runs.
        put("scrptr/beginningscrptr", "present");
        put("defaults/beginningdefaults", "present");
        // Nothing is scripted, because no message is due. The helper neither clears the blocks nor
        // removes saved lines, so a test that calls it in a loop has to set afresh whatever a
        // round depends on.
        ScriptedSeam seam;
        initkaldex();
    }
};

TEST_F(Startup, FirstStartGivesTheInitialValuesAndWritesTheDefaultsGroup) {
    // The precondition of a first start. With a configuration file already in the folder, the
    // values checked below could come from it and not from the program's own tables, so the test
    // stops here if one exists.
    ASSERT_FALSE(fs::exists(config_path()));
    first_start();

    // Crystal model block.
    EXPECT_STREQ(bc.hkl_letter_codes[5], "H-HL");
    // The blank after H00 belongs to the expected text: EXPECT_STREQ compares every character up
    // to the terminating zero.
    EXPECT_STREQ(bc.hkl_letter_codes[11], "H00 ");
    EXPECT_STREQ(bc.label_font_face, "courier");
    EXPECT_STREQ(bc.font_face2, "courier");
    EXPECT_STREQ(bc.spgp_hm, "P1");
    EXPECT_STREQ(bc.spgp_hall, "");
    // Samples along the table, up to index 67, which is also the value that the number table
    // further down expects for import_format_count. A name lost or inserted in between would shift
    // the later samples and show up here.
    EXPECT_STREQ(bc.import_format_names[1], "ZERR");
    EXPECT_STREQ(bc.import_format_names[5], "L.S.");
    EXPECT_STREQ(bc.import_format_names[21], "REM");
    EXPECT_STREQ(bc.import_format_names[67], "$H");

    // Application state block.
    EXPECT_STREQ(wxgen.plotter_name, "HPGL");
    EXPECT_STREQ(wxgen.hpgl_terminator, ";");
    EXPECT_STREQ(wxgen.hpgl_end, "SP0");
    EXPECT_STREQ(wxgen.printer_port, "LPT1");
    EXPECT_STREQ(wxgen.unit_names[1], "cm.");

    // The clinographic view: -18.4 degrees about z, then 9.5 about y, kept as the view matrix.
    const double z = -18.4 * M_PI / 180.0, y = 9.5 * M_PI / 180.0;
    // Rows and columns count from 1. Element [3][3] depends on the turn about y alone, cos 9.5 =
    // 0.98629, while [1][1] takes both turns: 0.94888 * 0.98629 = 0.93586. The tolerance of 1e-6
    // leaves room for rounding but not for a different angle.
    EXPECT_NEAR(wxgen.view_matrix[3][3], std::cos(y), 1e-6);
    EXPECT_NEAR(wxgen.view_matrix[1][1], std::cos(z) * std::cos(y), 1e-6);
    // The block keeps its own copy of the clinographic matrix, which must agree with the current
    // view in all nine elements right after start-up.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_DOUBLE_EQ(bc.clino_mat[i][j], wxgen.view_matrix[i][j]);

    // Fill patterns: the built-in ones, made into bitmaps once.
    EXPECT_EQ(wxgen.fill_patterns[5][1], 0x88);
    // The count must be exactly one: 0 would leave the patterns without bitmaps, and 2 would mean
    // that start-up had built them again after a later step.
    EXPECT_EQ(bitmaps_built, 1);

    // The defaults group and the DEFAULTS file were written from the initial values.
    EXPECT_EQ(get("defaults/beginningdefaults"), "present");
    // The whole text is compared, so the number format and the single blank between the values
    // count too. For line30 only its presence is checked.
    EXPECT_EQ(get("defaults/line01"), "1 0");
    EXPECT_TRUE(has("defaults/line30"));
    EXPECT_TRUE(fs::exists(user_ + "/DEFAULTS"));
    EXPECT_FALSE(fs::exists(program_ + "/DEFAULTS")) << "the program folder is not the user's";
    // A first start creates the defaults group but not the SCRPTR group. A program that ends
    // without saving its settings therefore has one group and not the other at its next start, so
    // the two must be looked up separately.
    EXPECT_FALSE(has("scrptr/beginningscrptr"));
    // The configuration object may still hold its changes in memory. Flush() writes them out, and
    // only then can the file itself be searched for the marker.
    gl_config->Flush();
    EXPECT_NE(read_file(config_path()).find("beginningdefaults=present"), std::string::npos);
    // Start-up also makes the data folder the current one, so relative file names resolve there
    // afterwards.
    EXPECT_EQ(fs::current_path(), fs::path(data_));
}

TEST_F(Startup, SecondStartReadsTheGroupsSilently) {
    first_start();
    // Both values differ from the start values, which are 15 for the pen and 300 for the
    // resolution. If the saved settings were not read, the checks at the end would find those and
    // fail.
    bc.grid_pen = 4;
    wxgen.ps_dpi = 600.0;
    // Saving comes before the reopening, and the reopening before the clearing: the configuration
    // has to hold the changed values before the blocks that carry them are emptied.
    writescconfig();
    reopen_config();
    // Puts the globals back to the state before start-up, as in a new process. Without this the 4
    // and the 600 would still be in memory and the test would pass even if nothing had been read.
    // geninit() and set_folders() follow because clearing also takes away what they set.
    clear_blocks();
    geninit();
    set_folders();
    ScriptedSeam seam;
    initkaldex();
    EXPECT_EQ(bc.grid_pen, 4);
    EXPECT_DOUBLE_EQ(wxgen.ps_dpi, 600.0);
    // Settings carry over from one run to the next, a crystal does not: the count starts at zero
    // again.
    EXPECT_EQ(bc.ncrystal, 0);
}

// A data folder that is not set (a first start) or is gone becomes the program's samples folder,
// else the home folder; the file choosers start in the data folder unless their own still exists.
TEST_F(Startup, DataFolderFallsBackToTheSamplesOrTheHomeFolder) {
    // One row gives the two folder fields before the start, whether the samples folder exists, and
    // the two fields expected afterwards. An empty string stands for a folder that was never set.
    struct Case {
        const char* name;
        std::string data_dir, default_dir;
        bool samples;
        std::string data_after, default_after;
    };
    // The path in gone is never created by this test, so it plays a data folder that has been
    // deleted since the last run.
    const std::string samples = program_ + "/samples", gone = root_ + "/gone";
    // In the row "data folder gone" both fields name the missing folder: the data folder becomes
    // samples, and the chooser folder, gone as well, follows it there. In the row "chooser folder
    // unset" the data folder is sound and stays, and the chooser takes it over. In the last row
    // the two folders differ and both are kept.
    for (const Case& c : {Case{"first start", "", "", true, samples, samples},
                          Case{"first start without samples", "", "", false, home_, home_},
                          Case{"data folder gone", gone, gone, true, samples, samples},
                          Case{"chooser folder unset", data_, "", true, data_, data_},
                          Case{"both folders sound", data_, home_, true, data_, home_}}) {
        SCOPED_TRACE(c.name);
        // The rows share one program folder, so the samples folder of the previous row has to go
        // first. Otherwise the row without samples would find it and never reach the home folder.
        fs::remove_all(samples);
        if (c.samples) fs::create_directory(samples);
        // data_dir is a fixed character array. snprintf keeps within its size and always
        // terminates it, and an empty string leaves just the terminating zero, which is the unset
        // state.
        std::snprintf(wxgen.data_dir, sizeof wxgen.data_dir, "%s", c.data_dir.c_str());
        wxgen.default_dir = wxString::FromUTF8(c.default_dir);
        later_start();
        EXPECT_EQ(std::string(wxgen.data_dir), c.data_after);
        EXPECT_EQ(std::string(wxgen.default_dir.utf8_str()), c.default_after);
        // The current folder must be the data folder after the fallback, not the one that was
        // asked for.
        EXPECT_EQ(fs::current_path().string(), c.data_after);
    }
}

TEST_F(Startup, ZeroResolutionsAndStepsAreReplaced) {
    // The three lines are complete, with zeros among ordinary numbers, so the test covers the
    // correction of values that were read and not the effect of missing lines. They have to be put
    // before later_start().
    put("scrptr/line02", "0 0 8.5 11 0.25 0.5 300");
    put("scrptr/line08", "5182 3981 0 0 7962 4 4 0");
    put("scrptr/line12", "0 90 0 1 1 5");
    later_start();
    EXPECT_DOUBLE_EQ(bc.rotation_value_a, 8.0);
    // The angle must match the corrected step, 8 * pi / 180 = 0.13963, so it has to be worked out
    // after the step has been replaced. Worked out before, it would still be zero.
    EXPECT_DOUBLE_EQ(bc.circle_segments_angle, 8.0 * wxgen.deg_to_rad);
    // The replacement is not the start value: a first start gives 1021 here, as the table of real
    // numbers shows, while a saved zero becomes 250. The two must not be merged into one constant.
    EXPECT_DOUBLE_EQ(wxgen.plotter_units_per_inch, 250.0);
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_x, 300.0);
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_y, 300.0);
    EXPECT_DOUBLE_EQ(wxgen.device_dpi, 72.0);
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_ratio, 1.0);
}

TEST_F(Startup, AnaglyphColoursFollowTheSavedBackground) {
    // A row holds the saved background flag and the two saved colours, then the background and the
    // colours expected after the start.
    struct Case {
        int white_background;
        int color1, color2;
        int expect_background, expect1, expect2;
    };
    // Colours that go with the background are kept, such as green and red on white or red and blue
    // on black. Others are replaced one at a time: on white the first colour 0xFF00FF becomes cyan
    // while red stays, and on black the second colour 0x123456 becomes cyan while red stays.
    for (Case c : {Case{1, green, red, white, green, red}, Case{1, 0xFF00FF, red, white, cyan, red},
                   Case{0, red, green, black, red, green}, Case{0, red, blue, black, red, blue},
                   Case{0, red, 0x123456, black, red, cyan}}) {
        SCOPED_TRACE(c.color1);
        // The flag is the seventh number of the line. The other numbers are the same in each
        // round, so only the background changes with it.
        put("scrptr/line27", wxString::Format("1 0 0 0 2 0 %d 0", c.white_background).c_str());
        // The second colour is written first, each as eight hexadecimal digits. The first row
        // gives "000000FF 0000FF00", which is red and then green, and must come back as green in
        // anaglyph_color1 and red in anaglyph_color2. Swapping the arguments here would exchange
        // the two fields.
        put("scrptr/line29", wxString::Format("%08X %08X", c.color2, c.color1).c_str());
        later_start();
        EXPECT_EQ(wxgen.anaglyph_background, c.expect_background);
        EXPECT_EQ(wxgen.anaglyph_color1, c.expect1);
        EXPECT_EQ(wxgen.anaglyph_color2, c.expect2);
    }
}

TEST_F(Startup, SavedFontSizesAreMadeValid) {
    // The sizes are spread over both groups: the text size is in a SCRPTR line and the label size
    // in a DEFAULTS line, both stored as negative numbers. Some of the lines begin with a blank,
    // which the reading has to accept.
    put("scrptr/line17", "1 1 0 0 0 -14 0 0 0 0");
    put("scrptr/line47", " -3 40 0 0 0");
    put("defaults/line12", " 0 0 0 0 -9 1");
    put("scrptr/line27", "0 0 0 0 2 0 0 0");  // a saved double_buffer of 0 is switched on
    later_start();
    // A negative size loses its sign: -14 becomes 14, and -9 becomes 9 in the next check. Both
    // differ from the start value of 12, so they must come from the saved lines.
    EXPECT_EQ(bc.text_font_size, 14);
    EXPECT_EQ(bc.label_font_size, 9);
    // None of the saved lines holds a 6, and the start value is 10, so this number can only be the
    // result of the correction.
    EXPECT_EQ(wxgen.text_font_desc.point_size, 6);
    EXPECT_EQ(wxgen.double_buffer, 1);
}

TEST_F(Startup, ArchiveFileStandsInForAMissingScrptrGroup) {
    // Set by hand because no start-up has run yet in this test; after a real one the field is 1,
    // as the number table below expects. The resolution of 1200 is chosen to differ from the start
    // value of 300, so that it can be recognised when it comes back.
    bc.settings_loaded = 1;
    wxgen.ps_dpi = 1200.0;
    writesc();
    // Empties the blocks once the archive is written, so the 1200 is no longer in memory and has
    // to be read from the file.
    clear_blocks();
    geninit();
    set_folders();
    // Only the defaults marker is written. With the SCRPTR group missing, the saved resolution can
    // reach wxgen only through the archive, and because the defaults group is there, no message is
    // scripted.
    put("defaults/beginningdefaults", "present");
    ScriptedSeam seam;
    initkaldex();
    EXPECT_DOUBLE_EQ(wxgen.ps_dpi, 1200.0);
    // Reading the archive must not lead to a second build of the pattern bitmaps.
    EXPECT_EQ(bitmaps_built, 1);
}

// Every number field of the two blocks after a first start: the constant tables, the start values
// and the values fixed after the settings. (The import menu count belongs to the shell's start-up.)
TEST_F(Startup, FirstStartGivesEveryNumberFieldItsStartValue) {
    // Has to come before the checks but not before the tables: these hold addresses of global
    // fields, whose contents are read only in the loops.
    first_start();
    const struct {
        const char* name;
        // A pointer to int, so a field that changes to another type no longer compiles here, and
        // fields of type double belong in the second table. For arrays a row names one element,
        // often at index 1 where the program's counting starts.
        const int* slot;
        // Some values belong together. First form 1 and last form 0 describe an empty range,
        // matching nform 0. The gray levels at 1, 2 and 16 are 0xFF, 0xEE and 0x00, which fits
        // equal steps of 0x11 from white down to black: 255 - 15 * 17 = 0.
        int value;
    } ints[] = {
        {"show_axes", &bc.show_axes, 0},
        {"back_edge_style", &bc.back_edge_style, 0},
        {"list_detail", &bc.list_detail, 0},
        {"ncrystal", &bc.ncrystal, 0},
        {"max_corner_faces", &bc.max_corner_faces, 24},
        {"max_corners", &bc.max_corners, 800},
        {"max_crystals", &bc.max_crystals, 20},
        {"max_edges", &bc.max_edges, 1600},
        {"max_faces", &bc.max_faces, 700},
        {"max_forms", &bc.max_forms, 200},
        {"max_isect", &bc.max_isect, 50},
        {"max_twins", &bc.max_twins, 20},
        {"max_fills", &bc.max_fills, 50},
        {"have_orient_mat", &bc.have_orient_mat, 0},
        {"nfill", &bc.nfill, 0},
        {"pen_edges_front", &bc.pen_edges_front, 15},
        {"pen_edges_back", &bc.pen_edges_back, 15},
        {"twin_scaling_on", &bc.twin_scaling_on, 0},
        {"pen_axes", &bc.pen_axes, 15},
        {"pen_stnet_outline", &bc.pen_stnet_outline, 15},
        {"pen_stnet_upper", &bc.pen_stnet_upper, 15},
        {"pen_stnet_lower", &bc.pen_stnet_lower, 15},
        {"edges_in_faces", &bc.edges_in_faces, 0},
        {"cartesian_mode", &bc.cartesian_mode, 0},
        {"zone_markers_on", &bc.zone_markers_on, 0},
        {"zone_marker_interval", &bc.zone_marker_interval, 10},
        {"zone_marker_pattern", &bc.zone_marker_pattern, 15},
        {"zone_marker_pen", &bc.zone_marker_pen, 15},
        {"list_edge_angles", &bc.list_edge_angles, 0},
        {"ngrowth_terms", &bc.ngrowth_terms, 16},
        {"pattern_edges_back", &bc.pattern_edges_back, 15},
        {"pattern_edges_front", &bc.pattern_edges_front, 15},
        {"pattern_axes", &bc.pattern_axes, 15},
        {"pattern_stnet_lower", &bc.pattern_stnet_lower, 15},
        {"pattern_stnet_upper", &bc.pattern_stnet_upper, 15},
        {"pattern_stnet_outline", &bc.pattern_stnet_outline, 15},
        {"section_limit_a", &bc.section_limit_a, 198},
        {"section_limit_b", &bc.section_limit_b, 200},
        {"zone_sector_boundaries", &bc.zone_sector_boundaries, 1},
        {"section_keep", &bc.section_keep, 0},
        {"zone_type", &bc.zone_type, 0},
        {"zone_epitaxy_times", &bc.zone_epitaxy_times, 0},
        {"nzones", &bc.nzones, 10},
        {"section_type", &bc.section_type, 0},
        {"section_scaling", &bc.section_scaling, 0},
        {"section_patterns2", &bc.section_patterns2, 15},
        {"section_pen2", &bc.section_pen2, 15},
        {"plotdraw_flag", &bc.plotdraw_flag, 0},
        {"penplot_option", &bc.penplot_option, 0},
        {"startup_bw", &bc.startup_bw, 0},
        {"stereo_rotation_done", &bc.stereo_rotation_done, 0},
        {"penplot_speed_option", &bc.penplot_speed_option, 1},
        {"penplot_circle_on", &bc.penplot_circle_on, 1},
        {"view_kind", &bc.view_kind, 0},
        {"stnet_symbols", &bc.stnet_symbols, 1},
        {"hidden_lines_removed", &bc.hidden_lines_removed, 0},
        {"page_orientation", &wxgen.page_orientation, 1},
        {"no_hw_opengl", &wxgen.no_hw_opengl, 0},
        {"grax_frame_maximized", &bc.grax_frame_maximized, 0},
        {"text_frame_flag", &bc.text_frame_flag, 0},
        {"third_frame_flag", &bc.third_frame_flag, 0},
        {"settings_loaded", &bc.settings_loaded, 1},  // the (missing) SCRPTR file was read
        {"clino_view", &bc.clino_view, 1},
        {"grid_pattern", &bc.grid_pattern, 1},
        {"grid_pen", &bc.grid_pen, 15},
        {"shading_color_zones", &bc.shading_color_zones, 16},
        {"rotation_saved_a", &bc.rotation_saved_a, 0},
        {"align_option", &bc.align_option, 0},
        {"axes_include_in_scaling", &bc.axes_include_in_scaling, 0},
        {"cell_option", &bc.cell_option, 0},
        {"monoclinic_setting", &bc.monoclinic_setting, 0},
        {"label_font_size", &bc.label_font_size, 12},
        {"text_font_size", &bc.text_font_size, 12},
        {"list_selection", &bc.list_selection, 0},
        {"dlgbar_left_shown", &bc.dlgbar_left_shown, 1},
        {"dlgbar_right_shown", &bc.dlgbar_right_shown, 1},
        {"dlgbar_epi_shown", &bc.dlgbar_epi_shown, 1},
        {"epi_bar_option", &bc.epi_bar_option, 1},
        {"labels_mode", &bc.labels_mode, 0},
        {"labels_pen", &bc.labels_pen, 1},
        {"labels_opaque", &bc.labels_opaque, 0},
        {"contin_delay", &bc.contin_delay, 0},
        {"contin_axis", &bc.contin_axis, 2},
        {"labels_parentheses", &bc.labels_parentheses, 0},
        {"labels_back_faces", &bc.labels_back_faces, 0},
        {"auto_redraw", &bc.auto_redraw, 0},
        {"list_details", &bc.list_details, 0},
        {"no_dup_suppression", &bc.no_dup_suppression, 0},
        {"stnet_option", &bc.stnet_option, 0},
        {"max_striations", &bc.max_striations, 20},
        {"threed_show_faces", &bc.threed_show_faces, 1},
        {"threed_edges_drawn", &bc.threed_edges_drawn, 0},
        {"threed_edges_cylinders", &bc.threed_edges_cylinders, 0},
        {"threed_use_fills", &bc.threed_use_fills, 0},
        {"threed_show_edges", &bc.threed_show_edges, 1},
        {"striation_random", &bc.striation_random, 1},
        {"spgp_number_value", &bc.spgp_number_value, 0},
        {"spgp_selector", &bc.spgp_selector, 0},
        {"spgp_option_a", &bc.spgp_option_a, 0},
        {"spgp_option_b", &bc.spgp_option_b, 0},
        {"spgp_max_forms", &bc.spgp_max_forms, 20},
        {"sym3d_axes_mode", &bc.sym3d_axes_mode, 1},
        {"symmetry_shown", &bc.symmetry_shown, 1},
        {"crystal_colors_individual", &bc.crystal_colors_individual, 1},
        {"sym3d_option_a", &bc.sym3d_option_a, 0},
        {"axes_shown", &bc.axes_shown, 1},
        {"axes_option_b", &bc.axes_option_b, 1},
        {"axes_dashed", &bc.axes_dashed, 0},
        {"threed_quad_option", &bc.threed_quad_option, 3},
        {"threed_option_c", &bc.threed_option_c, 0},
        {"rotate_before_replot", &bc.rotate_before_replot, 0},
        {"import_format_count", &bc.import_format_count, 67},
        {"import_option", &bc.import_option, 400},
        {"sym3d_show_planes", &bc.sym3d_show_planes, 0},
        {"sym_axis_setting", &bc.sym_axis_setting, 0},
        {"pattern_edges_imag", &bc.pattern_edges_imag, 6},
        {"pen_edges_imag", &bc.pen_edges_imag, 1},
        {"labels_signs_before", &bc.labels_signs_before, 0},
        {"output_device", &wxgen.output_device, 0},
        {"print_orientation", &wxgen.print_orientation, 0},
        {"print_output_type", &wxgen.print_output_type, 1},
        {"print_3d_page", &wxgen.print_3d_page, 0},
        {"ps_portrait", &wxgen.ps_portrait, 1},
        {"ps_page_background", &wxgen.ps_page_background, 0},
        {"output_spare_value", &wxgen.output_spare_value, 4000},
        {"screen_bw", &wxgen.screen_bw, 0},
        {"paint_bw", &wxgen.paint_bw, 0},
        {"print_color", &wxgen.print_color, 0},
        {"print_ps_page", &wxgen.print_ps_page, 0},
        {"print_background", &wxgen.print_background, 0},
        {"output_orientation", &wxgen.output_orientation, 0},
        {"frame_units", &wxgen.frame_units, 2},
        {"output_spare_1", &wxgen.output_spare_1, 0},
        {"output_spare_2", &wxgen.output_spare_2, 1},
        {"output_spare_3", &wxgen.output_spare_3, 0},
        {"output_spare_4", &wxgen.output_spare_4, 1},
        {"output_spare_5", &wxgen.output_spare_5, 1},
        {"output_spare_6", &wxgen.output_spare_6, 1},
        {"bw_pattern_fill", &wxgen.bw_pattern_fill, 1},
        {"scale_mode", &wxgen.scale_mode, 1},
        {"scale_spare_int", &wxgen.scale_spare_int, 0},
        {"output_spare_7", &wxgen.output_spare_7, 0},
        {"raster_file_type", &wxgen.raster_file_type, 1},
        {"raster_bits", &wxgen.raster_bits, 24},
        {"ps_bw", &wxgen.ps_bw, 1},
        {"ps_background", &wxgen.ps_background, 0},
        {"ps_destination", &wxgen.ps_destination, 0},
        {"ps_output_type", &wxgen.ps_output_type, 1},
        {"ps_transfer_mode", &wxgen.ps_transfer_mode, 0},
        {"pen_destination", &wxgen.pen_destination, 1},
        {"pen_orientation", &wxgen.pen_orientation, 1},
        {"pen_output_type", &wxgen.pen_output_type, 1},
        {"units_cm", &wxgen.units_cm, 0},
        {"plotter_pen_type", &wxgen.plotter_pen_type, 2},
        {"plotter_kind", &wxgen.plotter_kind, 0},
        {"single_pen_number", &wxgen.single_pen_number, 0},
        {"plotter_speed", &wxgen.plotter_speed, 30},
        {"pen_change_mode", &wxgen.pen_change_mode, 0},
        {"gl_scene_option", &wxgen.gl_scene_option, 2},
        {"centering_mode", &wxgen.centering_mode, 0},
        {"persp_on", &wxgen.persp_on, 0},
        {"redraw_pending", &wxgen.redraw_pending, 0},
        {"rotating", &wxgen.rotating, 0},
        {"cursor_kind", &wxgen.cursor_kind, 0},
        {"cursor_mode", &wxgen.cursor_mode, 0},
        {"data_state", &wxgen.data_state, 0},
        {"double_buffer", &wxgen.double_buffer, 1},
        {"movie_axis", &wxgen.movie_axis, 2},
        {"movie_fps", &wxgen.movie_fps, 15},
        {"movie_dpi", &wxgen.movie_dpi, 72},
        {"movie_pixel_size", &wxgen.movie_pixel_size, 3},
        {"no_stereo_split", &wxgen.no_stereo_split, 0},
        {"anaglyph_background_white", &wxgen.anaglyph_background_white, 0},
        {"list_font_size", &wxgen.list_font_size, 10},
        {"control_height", &wxgen.control_height, 28},
        {"nform", &bc.nform, 0},
        {"xtl_form_first[1]", &bc.xtl_form_first[1], 1},
        {"xtl_form_last[1]", &bc.xtl_form_last[1], 0},
        {"epi_hkl[1][0][1]", &bc.epi_hkl[1][0][1], 1},
        {"epi_hkl[3][2][1]", &bc.epi_hkl[3][2][1], 1},
        {"grax_frame_rect[3]", &bc.grax_frame_rect[3], 500},
        {"third_frame_rect[4]", &bc.third_frame_rect[4], 400},
        {"rot_vector_uvw[1]", &bc.rot_vector_uvw[1], 1},
        {"striation_face_hkl[1][1]", &bc.striation_face_hkl[1][1], 1},
        {"striation_dir_hkl[1][2]", &bc.striation_dir_hkl[1][2], 1},
        {"spgp_widths[2]", &bc.spgp_widths[2], 6},
        {"labels_color_front", &bc.labels_color_front, black},
        {"grid_color", &bc.grid_color, black},
        {"anaglyph_option_a", &bc.anaglyph_option_a, black},
        {"anaglyph_option_b", &bc.anaglyph_option_b, white},
        {"gray_levels[1]", &bc.gray_levels[1], white},
        {"gray_levels[2]", &bc.gray_levels[2], 0xEEEEEE},
        {"gray_levels[16]", &bc.gray_levels[16], black},
        {"window_state[1].x", &bc.window_state[1].x, 100},
        {"window_state[4].y", &bc.window_state[4].y, 130},
        {"color_palettes[0][13][3]", &bc.color_palettes[0][13][3], 255},
        {"color_palettes[1][13][1]", &bc.color_palettes[1][13][1], 255},
        {"palette_match[2][1]", &bc.palette_match[2][1], 255},
        {"wxgen.text_font_desc.point_size", &wxgen.text_font_desc.point_size, 10},
        {"wxgen.start_window_pos.width", &wxgen.start_window_pos.width, 500},
        {"wxgen.startup_text_window_pos.height", &wxgen.startup_text_window_pos.height, 400},
        {"wxgen.beep_on", &wxgen.beep_on, 0},
        {"wxgen.sizer_border", &wxgen.sizer_border, 4},
        {"wxgen.background_color", &wxgen.background_color, white},
        {"wxgen.anaglyph_background", &wxgen.anaglyph_background, black},
        {"wxgen.anaglyph_color1", &wxgen.anaglyph_color1, red},
        {"wxgen.anaglyph_color2", &wxgen.anaglyph_color2, blue},
        {"p3d.file_type", &p3d.file_type, 0},
        {"section_patterns[3]", &bc.section_patterns[3], 15},
        {"section_pens[1]", &bc.section_pens[1], 15},
    };
    // EXPECT and not ASSERT, so one run lists every field that is off, and the name tells which
    // row it was.
    for (const auto& f : ints) EXPECT_EQ(*f.slot, f.value) << f.name;

    // The same layout for the double fields. Some expected values are written as the calculation
    // behind them: twin_scale[3] is 1 less three steps of 0.00001, that is 0.99997, so a change of
    // twin_scale_step has to be carried over to that row.
    const struct {
        const char* name;
        const double* slot;
        double value;
    } reals[] = {
        {"draw_scale", &bc.draw_scale, 0.5},
        {"ovl_tol", &bc.ovl_tol, 0.001},
        {"rot_step", &bc.rot_step, 90.0},
        {"sin60", &bc.sin60, 0.8660254037844386},
        {"line_width_screen", &bc.line_width_screen, 0.0},
        {"line_width_out", &bc.line_width_out, 0.0},
        {"draw_unit", &bc.draw_unit, 1.0},
        {"grid_interval", &bc.grid_interval, 1.0},
        {"section_height", &bc.section_height, 0.0},
        {"zone_total_time", &bc.zone_total_time, 1.0},
        {"zone_interval", &bc.zone_interval, 0.1},
        {"shading_darkest", &bc.shading_darkest, 0.0},
        {"axes_scale", &bc.axes_scale, 0.5},
        {"stnet_radius_screen", &bc.stnet_radius_screen, 0.05},
        {"stnet_radius_dotmatrix", &bc.stnet_radius_dotmatrix, 0.05},
        {"stnet_radius_penplot", &bc.stnet_radius_penplot, 0.05},
        {"shading_darkness_angle", &bc.shading_darkness_angle, 110.0},
        {"deg_to_rad", &wxgen.deg_to_rad, M_PI / 180.0},
        {"inv_sqrt_three", &wxgen.inv_sqrt_three, 0.5773503},
        {"pi_value", &wxgen.pi_value, M_PI},
        {"two_pi", &wxgen.two_pi, 2.0 * M_PI},
        {"half_pi", &wxgen.half_pi, M_PI / 2.0},
        {"page_margin_right", &wxgen.page_margin_right, 0.5},
        {"page_margin_left", &wxgen.page_margin_left, 0.5},
        {"page_margin_top", &wxgen.page_margin_top, 1.1},
        {"page_margin_bottom", &wxgen.page_margin_bottom, 0.5},
        {"color_eps", &bc.color_eps, 15.0},
        {"raster_fill_value", &bc.raster_fill_value, 1.0},
        {"stereo_rotation", &bc.stereo_rotation, 0.0},
        {"displacement_increment", &bc.displacement_increment, 1.0},
        {"rescale_percent", &bc.rescale_percent, 5.0},
        {"label_offset_right", &bc.label_offset_right, 0.0},
        {"label_offset_up", &bc.label_offset_up, 0.0},
        {"threed_cylinder_radius", &bc.threed_cylinder_radius, 0.02},
        {"threed_opacity", &bc.threed_opacity, 0.5},
        {"axes_displacement_ff", &bc.axes_displacement_ff, 0.0},
        {"striation_max_length", &bc.striation_max_length, 0.3},
        {"striation_max_interval", &bc.striation_max_interval, 0.2},
        {"cursor_resize_factor", &bc.cursor_resize_factor, 1.02},
        {"spgp_k", &bc.spgp_k, 1.0},
        {"sym3d_axis_radius", &bc.sym3d_axis_radius, 0.02},
        {"sym3d_mirror_thickness", &bc.sym3d_mirror_thickness, 0.01},
        {"sym3d_mirror_opacity", &bc.sym3d_mirror_opacity, 0.4},
        {"sym3d_axes_scale", &bc.sym3d_axes_scale, 1.0},
        {"sym3d_planes_scale", &bc.sym3d_planes_scale, 0.7},
        {"sym3d_symbol_size", &bc.sym3d_symbol_size, 0.24},
        {"threed_option_d", &bc.threed_option_d, 6.0},
        {"sym3d_crystal_scale", &bc.sym3d_crystal_scale, 0.6},
        {"axes_label_scale", &bc.axes_label_scale, 1.3},
        {"print_frame_offset_x", &wxgen.print_frame_offset_x, 0.0},
        {"print_frame_offset_y", &wxgen.print_frame_offset_y, 0.0},
        {"print_frame_size_x", &wxgen.print_frame_size_x, 4.0},
        {"print_frame_size_y", &wxgen.print_frame_size_y, 4.0},
        {"printer_dpi", &wxgen.printer_dpi, 300.0},
        {"dash_length", &wxgen.dash_length, 0.2},
        {"unit_factor", &wxgen.unit_factor, 1.0},
        {"scale_spare_1", &wxgen.scale_spare_1, 2540.0},
        {"scale_spare_2", &wxgen.scale_spare_2, 4.0},
        {"scale_spare_3", &wxgen.scale_spare_3, 4.0},
        {"inch_to_cm", &wxgen.inch_to_cm, 2.54},
        {"output_center_x", &wxgen.output_center_x, 1200.0},
        {"output_center_y", &wxgen.output_center_y, 1500.0},
        {"raster_dpi", &wxgen.raster_dpi, 300.0},
        {"raster_frame_x", &wxgen.raster_frame_x, 4.0},
        {"raster_frame_y", &wxgen.raster_frame_y, 4.0},
        {"ps_dpi", &wxgen.ps_dpi, 300.0},
        {"ps_frame_size_x", &wxgen.ps_frame_size_x, 4.0},
        {"ps_frame_size_y", &wxgen.ps_frame_size_y, 4.0},
        {"ps_frame_offset_x", &wxgen.ps_frame_offset_x, 0.0},
        {"ps_frame_offset_y", &wxgen.ps_frame_offset_y, 0.0},
        {"ps_margin_x", &wxgen.ps_margin_x, 0.25},
        {"ps_margin_y", &wxgen.ps_margin_y, 0.5},
        {"ps_page_x", &wxgen.ps_page_x, 8.5},
        {"ps_page_y", &wxgen.ps_page_y, 11.0},
        {"pen_frame_size_x", &wxgen.pen_frame_size_x, 4.0},
        {"pen_frame_size_y", &wxgen.pen_frame_size_y, 4.0},
        {"pen_frame_offset_x", &wxgen.pen_frame_offset_x, 0.0},
        {"pen_frame_offset_y", &wxgen.pen_frame_offset_y, 0.0},
        {"plotter_center_x", &wxgen.plotter_center_x, 5182.0},
        {"plotter_center_y", &wxgen.plotter_center_y, 3981.0},
        {"plotter_finish_x", &wxgen.plotter_finish_x, 0.0},
        {"plotter_finish_y", &wxgen.plotter_finish_y, 7962.0},
        {"plotter_blank_border", &wxgen.plotter_blank_border, 0.0},
        {"dash_ratio", &wxgen.dash_ratio, 0.5},
        {"scale_margin_factor", &wxgen.scale_margin_factor, 0.96},
        {"stereo_angle", &wxgen.stereo_angle, 3.0},
        {"persp_distance", &wxgen.persp_distance, 40.0},
        {"rescale_factor", &wxgen.rescale_factor, 1.0},
        {"disp_h", &wxgen.disp_h, 0.0},
        {"disp_v", &wxgen.disp_v, 0.0},
        {"axes_disp_h", &wxgen.axes_disp_h, 0.0},
        {"axes_disp_v", &wxgen.axes_disp_v, 0.0},
        {"fixed_scale_print", &wxgen.fixed_scale_print, 1.0},
        {"fixed_scale_screen", &wxgen.fixed_scale_screen, 1.0},
        {"fixed_scale_pen", &wxgen.fixed_scale_pen, 1.0},
        {"movie_increment", &wxgen.movie_increment, 1.0},
        {"movie_max_rotation", &wxgen.movie_max_rotation, 9.1},
        {"movie_frame_x", &wxgen.movie_frame_x, 4.0},
        {"movie_frame_y", &wxgen.movie_frame_y, 4.0},
        {"contin_increment", &wxgen.contin_increment, 1.0},
        {"bar_stereo_angle", &wxgen.bar_stereo_angle, 1.5},
        {"cell_a[1]", &bc.cell_a[1], 1.0},
        {"cell_gamma[1]", &bc.cell_gamma[1], 90.0},
        {"ovl_eps", &bc.ovl_eps, 5e-9},
        {"twin_scale_step", &bc.twin_scale_step, 1e-5},
        {"twin_scale[3]", &bc.twin_scale[3], 1.0 - 3 * 0.00001},
        {"rotation_value_a", &bc.rotation_value_a, 8.0},
        {"circle_segments_angle", &bc.circle_segments_angle, 8.0 * M_PI / 180.0},
        {"illumination[2]", &bc.illumination[2], -0.301511},
        {"anaglyph_scale", &bc.anaglyph_scale, 31.999900000002526},
        {"striation_spacing[1]", &bc.striation_spacing[1], 0.1},
        {"material_edges.specular", &bc.material_edges.specular, 0.3},
        {"material_faces.shininess", &bc.material_faces.shininess, 20.0},
        {"wxgen.eq_tolerance", &wxgen.eq_tolerance, 5e-7},
        {"wxgen.small_tolerance", &wxgen.small_tolerance, 2e-5},
        {"wxgen.sqrt_two", &wxgen.sqrt_two, 1.4142135623730951},
        {"wxgen.output_dpi_x", &wxgen.output_dpi_x, 300.0},
        {"wxgen.device_dpi", &wxgen.device_dpi, 72.0},
        {"wxgen.output_dpi_ratio", &wxgen.output_dpi_ratio, 1.0},
        {"wxgen.ps_transfer[0]", &wxgen.ps_transfer[0], 0.1},
        {"wxgen.ps_transfer[8]", &wxgen.ps_transfer[8], 0.9},
        {"wxgen.plotter_units_per_inch", &wxgen.plotter_units_per_inch, 1021.0},
        {"wxgen.saved_view_matrix[2][2]", &wxgen.saved_view_matrix[2][2], 1.0},
        {"p3d.scale", &p3d.scale, 10.0},
    };
    // The tolerance is absolute and tight enough to tell a rounded constant from an exact one.
    // inv_sqrt_three is expected as 0.5773503, while the full value 0.57735027 differs by about
    // 3e-8 and would fail. For the smallest entry that is not zero, ovl_eps with 5e-9, it still
    // allows a fifth of the value either way.
    for (const auto& f : reals) EXPECT_NEAR(*f.slot, f.value, 1e-9) << f.name;
}

}  // namespace

}  // namespace initial_test_file
