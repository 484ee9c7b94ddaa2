// Initial values of every setting and the start of the saved settings.
#include "initial.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include <sys/stat.h>

#include "blocks.h"
#include "colours.h"
#include "constants.h"
#include "default_palette.h"
#include "fill_patterns.h"
#include "perspective.h"
#include "print3d_settings.h"
#include "rotation.h"
#include "settings_archive.h"
#include "settings_config.h"
#include "settings_config_checks.h"
#include "settings_text.h"
#include "textio.h"
#include "ui_utils.h"

namespace {

// Record tags that the SHELX reader passes over, in this order.
constexpr int shelx_tag_count = 67;
// init_shelx_tags copies the whole table without a bounds test, so a table that outgrows the
// capacity has to stop the build here.
static_assert(shelx_tag_count <= cap_import_tags);
// The count and the list must change together: a list shorter than shelx_tag_count would end in
// null pointers, which init_shelx_tags would then hand to copy_cut.
constexpr const char* shelx_tags[shelx_tag_count] = {
    "ZERR", "SFAC", "DISP", "UNIT", "L.S.", "ACTA", "OMIT", "ANIS", "WGHT", "DFIX", "EXTI", "CONF",
    "FMAP", "PLAN", "HFIX", "EQIV", "RTAB", "MPLA", "FVAR", "LAUE", "REM",  "MORE", "TIME", "EADP",
    "RESI", "MOVE", "AFIX", "LIST", "SIZE", "TEMP", "WPDB", "BOND", "SPEC", "DELU", "CHIV", "SAME",
    "SAMU", "BIND", "FREE", "PART", "SUMP", "SWAT", "BASF", "FRAG", "FEND", "GRID", "MOLE", "TWIN",
    "MERG", "SHEL", "CGLS", "DAMP", "SLIM", "FLAT", "BLOC", "SIMU", "ISOR", "SADI", "CONN", "BUMP",
    "DEFS", "FACE", "EMPI", "HOPE", "DMAT", "SKIP", "$H",
};

// Each code is four characters, filled up with blanks. The position matters, because
// set_fixed_values stores the codes from index 1: "HKL " becomes code 1 and "H00 " code 11.
constexpr const char* hkl_codes[hkl_code_count] = {"HKL ", "HHL ", "HKH ", "HKK ", "H-HL", "0KL ",
                                                   "H0L ", "HK0 ", "00L ", "0K0 ", "H00 "};

// Elements 1 to 4 take what x, y, width and height take in the overload below; element 0 is left
// alone.
void set_window(int rect[5], int& flag) {
    rect[1] = 30;
    rect[2] = 30;
    rect[3] = 500;
    rect[4] = 400;
    flag = 0;
}

void set_window(_winpos& w) {
    w.x = 30;
    w.y = 30;
    w.width = 500;
    w.height = 400;
    w.flag = 0;
}

void set_material(_mater& m) {
    m.diffuse = 1.0;
    m.specular = 0.3;
    m.emission = 0.0;
    m.ambient = 0.2;
    m.shininess = 20.0;
}

// Crystal model block: everything that start-up gives a value before the settings are read.
void set_model_initial_values() {
    bc.show_axes = 0;
    bc.back_edge_style = 0;
    bc.list_detail = 0;
    bc.ncrystal = 0;
    bc.have_orient_mat = 0;
    bc.draw_scale = first_start_draw_scale;
    bc.rot_step = 90.0;
    bc.line_width_screen = 0.0;
    bc.line_width_out = 0.0;
    // A last form below the first is an empty range: crystal 1 starts with no forms, and a loop
    // from 1 to 0 does not run.
    bc.xtl_form_first[1] = 1;
    bc.xtl_form_last[1] = 0;
    // Crystal 1's epitaxial relation: host face (1 0 0), host vector [0 0 1].
    bc.epi_hkl[1][0][1] = 1;
    bc.epi_hkl[2][0][1] = 0;
    bc.epi_hkl[3][0][1] = 0;
    bc.epi_hkl[1][2][1] = 0;
    bc.epi_hkl[2][2][1] = 0;
    bc.epi_hkl[3][2][1] = 1;
    // Each crystal slot gets a unit cube as its cell, so that no slot starts with zero lengths or
    // angles.
    for (int k = 1; k <= cap_crystals; ++k) {
        bc.cell_a[k] = 1.0;
        bc.cell_b[k] = 1.0;
        bc.cell_c[k] = 1.0;
        bc.cell_alpha[k] = 90.0;
        bc.cell_beta[k] = 90.0;
        bc.cell_gamma[k] = 90.0;
    }
    bc.nfill = 0;

    bc.pen_edges_front = 15;
    bc.pen_edges_back = 15;
    bc.pen_axes = 15;
    bc.pen_stnet_outline = 15;
    bc.pen_stnet_upper = 15;
    bc.pen_stnet_lower = 15;
    bc.edges_in_faces = 0;
    bc.cartesian_mode = 0;
    bc.zone_markers_on = 0;
    bc.zone_marker_interval = 10;
    bc.zone_marker_pattern = 15;
    bc.zone_marker_pen = 15;
    bc.list_edge_angles = 0;
    bc.ngrowth_terms = 16;
    bc.pattern_edges_back = 15;
    bc.pattern_edges_front = 15;
    bc.pattern_axes = 15;
    bc.pattern_stnet_lower = 15;
    bc.pattern_stnet_upper = 15;
    bc.pattern_stnet_outline = 15;
    bc.grid_interval = 1.0;
    bc.section_height = 0.0;
    // These agree with nzones below: 10 zones of 0.1 fill the total time of 1.0. Change one and
    // the others have to follow.
    bc.zone_total_time = 1.0;
    bc.zone_interval = 0.1;
    bc.zone_sector_boundaries = 1;
    bc.section_keep = 0;
    bc.zone_type = zone_type_linear;
    bc.nzones = 10;
    for (int i = 1; i <= 3; ++i) {
        bc.section_patterns[i] = 15;
        bc.section_pens[i] = 15;
    }
    bc.section_type = 0;
    bc.section_scaling = 0;
    bc.section_patterns2 = 15;
    bc.section_pen2 = 15;
    bc.penplot_option = 0;
    bc.startup_bw = 0;
    bc.stereo_rotation_done = 0;
    bc.shading_darkest = 0.0;
    bc.penplot_speed_option = 1;
    bc.penplot_circle_on = 1;
    bc.view_kind = view_kind_single;
    bc.stnet_symbols = 1;
    bc.hidden_lines_removed = 0;
    bc.axes_scale = 0.5;
    bc.stnet_radius_screen = 0.05;
    bc.stnet_radius_dotmatrix = 0.05;
    bc.stnet_radius_penplot = 0.05;
    bc.shading_darkness_angle = 110.0;

    set_window(bc.grax_frame_rect, bc.grax_frame_maximized);
    set_window(bc.text_frame_rect, bc.text_frame_flag);
    set_window(bc.third_frame_rect, bc.third_frame_flag);
    bc.symmetry_file[1][0] = '\0';
    copy_cut(bc.label_font_face, "courier");
    copy_cut(bc.font_face2, "courier");
    // Filled before the settings are read, so palettes that the saved settings do not give keep
    // the default colours.
    defltpal();
    bc.color_eps = 15.0;
    bc.settings_loaded = 0;
    bc.clino_view = 1;
    bc.grid_pattern = 1;
    bc.grid_pen = 15;
    // A vector of unit length along (3, -1, 1): 3 / sqrt(11) is 0.904534 and 1 / sqrt(11) is
    // 0.301511. New values should keep the length at 1.
    bc.illumination[1] = 0.904534;
    bc.illumination[2] = -0.301511;
    bc.illumination[3] = 0.301511;
    bc.shading_color_zones = 16;
    bc.anaglyph_scale = 31.999900000002526;
    bc.raster_fill_value = 1.0;
    bc.rotation_saved_a = 0;
    bc.align_option = 0;
    bc.stereo_rotation = 0.0;
    bc.axes_include_in_scaling = 0;
    bc.displacement_increment = 1.0;
    bc.rescale_percent = 5.0;
    bc.cell_option = 0;
    bc.monoclinic_setting = 0;
    // The Cartesian and the lattice form of the rotation vector both start as 1 0 0 and have to
    // name the same direction.
    bc.rot_vector_cart[1] = 1.0;
    bc.rot_vector_cart[2] = 0.0;
    bc.rot_vector_cart[3] = 0.0;
    bc.rot_vector_uvw[1] = 1;
    bc.rot_vector_uvw[2] = 0;
    bc.rot_vector_uvw[3] = 0;
    bc.label_font_size = 12;
    bc.text_font_size = 12;
    bc.list_selection = 0;
    for (int i = 1; i <= 3; ++i) bc.misc_flags_a[i] = 0;
    bc.dlgbar_left_shown = 1;
    bc.dlgbar_right_shown = 1;
    bc.dlgbar_epi_shown = 1;
    bc.epi_bar_option = 1;
    bc.labels_mode = 0;
    bc.labels_pen = 1;
    bc.labels_opaque = 0;
    bc.label_offset_right = 0.0;
    bc.label_offset_up = 0.0;
    bc.contin_delay = 0;
    bc.contin_axis = 2;
    bc.labels_parentheses = 0;
    bc.labels_back_faces = 0;
    bc.auto_redraw = 0;
    bc.list_details = 0;

    bc.striation_face_hkl[1][1] = 1;
    bc.striation_face_hkl[1][2] = 0;
    bc.striation_face_hkl[1][3] = 0;
    bc.striation_dir_hkl[1][1] = 0;
    bc.striation_dir_hkl[1][2] = 1;
    bc.striation_dir_hkl[1][3] = 0;
    bc.striation_crystal[1] = 0;
    bc.striation_spacing[1] = 0.1;
    bc.no_dup_suppression = 0;
    bc.stnet_option = 0;
    bc.max_striations = cap_striations;
    bc.threed_show_faces = 1;
    bc.threed_edges_drawn = 0;
    bc.threed_edges_cylinders = 0;
    bc.threed_use_fills = 0;
    bc.threed_show_edges = 1;
    bc.threed_cylinder_radius = 0.02;
    bc.threed_opacity = 0.5;
    bc.axes_displacement_ff = 0.0;
    bc.striation_random = first_start_striation_options.random;
    bc.striation_max_length = first_start_striation_options.max_length;
    bc.striation_max_interval = first_start_striation_options.max_interval;
    bc.cursor_resize_factor = 1.02;

    bc.spgp_number_value = 0;
    bc.spgp_selector = 0;
    bc.spgp_option_a = 0;
    bc.spgp_option_b = 0;
    bc.spgp_max_forms = 20;
    for (int i = 1; i <= 3; ++i) bc.spgp_widths[i] = 6;
    bc.spgp_number[0] = '\0';
    copy_cut(bc.spgp_hm, "P1");
    bc.spgp_hall[0] = '\0';
    bc.spgp_k = 1.0;

    set_material(bc.material_edges);
    set_material(bc.material_faces);
    bc.sym3d_axes_mode = 1;
    bc.symmetry_shown = 1;
    bc.crystal_colors_individual = 1;
    bc.sym3d_axis_radius = 0.02;
    bc.sym3d_mirror_thickness = 0.01;
    bc.sym3d_mirror_opacity = 0.4;
    bc.sym3d_axes_scale = 1.0;
    bc.sym3d_planes_scale = 0.7;
    bc.sym3d_symbol_size = 0.24;
    bc.sym3d_option_a = 0;
    bc.axes_shown = 1;
    bc.axes_option_b = 1;
    bc.axes_dashed = 0;
    bc.threed_quad_option = 3;
    bc.threed_option_c = 0;
    bc.threed_option_d = 6.0;
    bc.sym3d_crystal_scale = 0.6;
    bc.axes_label_scale = 1.3;
    bc.rotate_before_replot = 0;

    bc.import_option = 400;
    bc.sym3d_show_planes = 0;
    bc.sym_axis_setting = 0;
    bc.pattern_edges_imag = 6;
    bc.pen_edges_imag = 1;

    bc.labels_signs_before = 0;
    const int black = rgb2cref(0, 0, 0);
    const int white = rgb2cref(255, 255, 255);
    bc.labels_color_front = black;
    bc.labels_color_back = black;
    bc.grid_color = black;
    // The two backgrounds set_anaglyph_colours chooses from: option a when the white background is
    // off, option b when it is on.
    bc.anaglyph_option_a = black;
    bc.anaglyph_option_b = white;

    // Each window starts 10 further right and down than the one before, the first at (100, 100)
    // and the second at (110, 110), so that they do not hide each other.
    for (int i = 1; i <= window_state_points; ++i) {
        bc.window_state[i].x = 90 + 10 * i;
        bc.window_state[i].y = 90 + 10 * i;
    }
    bc.orient_box = bc_rect{0, 0, 0, 0};
    bc.log_paint_errors = false;
}

// Application state block: everything that start-up gives a value before the settings are read.
void set_application_initial_values() {
    // InitFrame::OnCloseWindow later writes the start window's place here, with the client area's
    // size as width and height.
    set_window(wxgen.start_window_pos);
    set_window(wxgen.startup_text_window_pos);
    wxgen.page_orientation = 1;
    wxgen.sizer_border = 4;
    wxgen.beep_on = 0;
    wxgen.no_hw_opengl = 0;
    wxgen.page_margin_right = 0.5;
    wxgen.page_margin_left = 0.5;
    wxgen.page_margin_top = 1.1;
    wxgen.page_margin_bottom = 0.5;

    wxgen.output_device = output_device_screen;
    wxgen.print_orientation = 0;
    wxgen.print_output_type = 1;
    wxgen.print_3d_page = 0;
    wxgen.ps_portrait = 1;
    wxgen.ps_page_background = 0;
    wxgen.print_frame_offset_x = 0.0;
    wxgen.print_frame_offset_y = 0.0;
    wxgen.print_frame_size_x = 4.0;
    wxgen.print_frame_size_y = 4.0;
    wxgen.printer_dpi = 300.0;
    wxgen.output_spare_value = 4000;
    wxgen.screen_bw = 0;
    wxgen.paint_bw = 0;
    wxgen.print_color = 0;
    wxgen.print_ps_page = 0;
    wxgen.print_background = 0;
    wxgen.dash_length = 0.2;
    wxgen.unit_factor = 1.0;
    wxgen.frame_units = 2;
    wxgen.output_spare_1 = 0;
    wxgen.output_spare_2 = 1;
    wxgen.output_spare_3 = 0;
    wxgen.output_spare_4 = 1;
    wxgen.output_spare_5 = 1;
    wxgen.output_spare_6 = 1;
    wxgen.bw_pattern_fill = 1;
    wxgen.scale_mode = 1;
    wxgen.scale_spare_int = 0;
    wxgen.scale_spare_1 = 2540.0;
    wxgen.scale_spare_2 = 4.0;
    wxgen.scale_spare_3 = 4.0;
    wxgen.inch_to_cm = 2.54;
    wxgen.output_center_x = 1200.0;
    wxgen.output_center_y = 1500.0;
    wxgen.output_spare_7 = 0;
    wxgen.raster_file_type = 1;
    wxgen.raster_bits = 24;  // a depth the raster writer can save
    wxgen.raster_dpi = 300.0;
    wxgen.raster_frame_x = 4.0;
    wxgen.raster_frame_y = 4.0;

    copy_cut(wxgen.plotter_name, "HPGL");
    wxgen.ps_dpi = 300.0;
    wxgen.ps_frame_size_x = 4.0;
    wxgen.ps_frame_size_y = 4.0;
    wxgen.ps_frame_offset_x = 0.0;
    wxgen.ps_frame_offset_y = 0.0;
    // Nine even steps, from 0.1 at index 0 to 0.9 at index 8; this array counts from 0.
    for (int i = 0; i <= 8; ++i) wxgen.ps_transfer[i] = 0.1 * (i + 1);
    wxgen.ps_bw = 1;
    wxgen.ps_background = 0;
    wxgen.ps_destination = 0;
    wxgen.ps_output_type = 1;
    wxgen.ps_transfer_mode = 0;
    wxgen.ps_margin_x = 0.25;
    wxgen.ps_margin_y = 0.5;
    // The measures of a US Letter page in inches.
    wxgen.ps_page_x = 8.5;
    wxgen.ps_page_y = 11.0;
    wxgen.pen_frame_size_x = 4.0;
    wxgen.pen_frame_size_y = 4.0;
    wxgen.plotter_units_per_inch = 1021.0;
    wxgen.pen_frame_offset_x = 0.0;
    wxgen.pen_frame_offset_y = 0.0;
    wxgen.plotter_center_x = 5182.0;
    wxgen.plotter_center_y = 3981.0;
    wxgen.pen_destination = 1;
    wxgen.pen_orientation = 1;
    wxgen.pen_output_type = 1;
    wxgen.units_cm = 0;
    // The words are HP-GL instructions: IN initialises the plotter, VS sets the pen speed, SP
    // picks a pen and SP0 puts it away. PU lifts the pen and PD lowers it, so a move and a raise
    // share PU. The semicolon ends an instruction.
    copy_cut(wxgen.hpgl_terminator, ";");
    copy_cut(wxgen.plotter_port, "COM1");
    copy_cut(wxgen.hpgl_speed, "VS");
    copy_cut(wxgen.hpgl_move, "PU");
    copy_cut(wxgen.hpgl_draw, "PD");
    copy_cut(wxgen.hpgl_start, "IN");
    copy_cut(wxgen.hpgl_end, "SP0");
    copy_cut(wxgen.hpgl_raise, "PU");
    copy_cut(wxgen.hpgl_pen_select, "SP");
    copy_cut(wxgen.printer_port, "LPT1");
    // The unit names count from 0: inches first, then centimetres.
    copy_cut(wxgen.unit_names[0], "in.");
    copy_cut(wxgen.unit_names[1], "cm.");
    wxgen.plotter_pen_type = 2;
    wxgen.plotter_kind = 0;
    wxgen.single_pen_number = 0;
    wxgen.plotter_speed = 30;
    wxgen.pen_change_mode = 0;
    wxgen.plotter_finish_x = 0.0;
    // Twice plotter_center_y: 2 x 3981 = 7962, which at 1021 units per inch is about 7.8 inches.
    wxgen.plotter_finish_y = 7962.0;
    wxgen.plotter_blank_border = 0.0;

    wxgen.dash_ratio = 0.5;
    wxgen.scale_margin_factor = 0.96;
    wxgen.stereo_angle = 3.0;
    wxgen.persp_distance = first_start_perspective_distance;
    wxgen.rescale_factor = 1.0;
    wxgen.gl_scene_option = 2;
    wxgen.centering_mode = 0;
    wxgen.persp_on = 0;
    wxgen.background_color = rgb2cref(255, 255, 255);
    wxgen.redraw_pending = 0;
    wxgen.rotating = 0;
    wxgen.cursor_kind = cursor_kind_normal;
    wxgen.cursor_mode = cursor_mode_identify;
    wxgen.data_state = data_state_none;
    wxgen.axes_disp_h = 0.0;
    wxgen.axes_disp_v = 0.0;
    rdiag(wxgen.view_matrix);
    rdiag(wxgen.saved_view_matrix);
    wxgen.fixed_scale_print = 1.0;
    wxgen.fixed_scale_screen = 1.0;
    wxgen.fixed_scale_pen = 1.0;
    wxgen.movie_axis = 2;
    wxgen.movie_fps = 15;
    wxgen.movie_dpi = 72;
    wxgen.movie_pixel_size = 3;
    wxgen.movie_increment = 1.0;
    wxgen.movie_max_rotation = 9.1;
    wxgen.movie_frame_x = 4.0;
    wxgen.movie_frame_y = 4.0;
    wxgen.mouse_down = false;
    wxgen.no_stereo_split = 0;
    wxgen.contin_increment = 1.0;
    for (int i = 1; i <= 3; ++i) {
        bc.rot_vector_uvw[i] = i == 1 ? 1 : 0;
        bc.rot_vector_cart[i] = i == 1 ? 1.0 : 0.0;
    }
    wxgen.anaglyph_background = rgb2cref(0, 0, 0);
    wxgen.anaglyph_color1 = rgb2cref(255, 0, 0);
    wxgen.anaglyph_color2 = rgb2cref(0, 0, 255);
    wxgen.anaglyph_background_white = 0;
    wxgen.bar_stereo_angle = 1.5;
    wxgen.list_font_size = 10;
    wxgen.control_height = 28;

    p3d.scale = 10.0;
    p3d.apply_scale = 0;
    p3d.separate_stl = 0;
    p3d.separate_obj = 0;
    p3d.file_type = 0;
}

// An empty path, a missing entry and one that cannot be examined all give false. stat follows
// symbolic links, so a link to a folder counts as a folder.
bool is_folder(const std::string& path) {
    struct stat status;
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A data folder that is not set (a first start) or no longer exists becomes the samples folder
// of the program, or the home folder when there is none; the file choosers start in the data
// folder unless they have a folder of their own. So nothing is ever chosen or written relative
// to wherever the program happens to run.
void settle_data_folders() {
    // A saved data folder that still exists is kept as it is.
    if (!is_folder(wxgen.data_dir)) {
        std::string folder = std::string(wxgen.program_dir) + "/samples";
        if (!is_folder(folder)) {
            const char* home = std::getenv("HOME");
            // Without HOME the name is empty, which is_folder refuses below, so data_dir then
            // stays unchanged.
            folder = home ? home : "";
        }
        // The name must leave room for the closing zero: an array of 256 bytes takes 255
        // characters at most. A longer name is passed over rather than cut, since a cut path would
        // name some other folder.
        if (is_folder(folder) && folder.size() < sizeof wxgen.data_dir) copy_cut(wxgen.data_dir, folder);
    }
    // Runs after data_dir is settled, because it copies that folder. data_dir is tested again
    // since the search above may have found nothing; default_dir then keeps its old value.
    if (!is_folder(std::string(wxgen.default_dir.utf8_str())) && is_folder(wxgen.data_dir))
        wxgen.default_dir = wxString::FromUTF8(wxgen.data_dir);
}

// Values that no saved setting may change.
void set_fixed_values() {
    convertlet(wxgen.draw_font, 0);
    convertlet(wxgen.text_font_desc, 1);
    // A saved size of -12 becomes 12. This comes after both convertlet calls, which therefore run
    // while a size may still be negative.
    bc.label_font_size = std::abs(bc.label_font_size);
    bc.text_font_size = std::abs(bc.text_font_size);
    // Comes before setdatapath, so that call finds the data folder and the choosers' folder
    // already settled.
    settle_data_folders();
    setdatapath();
    wxgen.double_buffer = 1;
    bc.zone_epitaxy_times = 0;
    // Reset once more after the reads: whatever they stored, the program starts without a crystal.
    bc.ncrystal = 0;
    setscpr();
    set_capacity_words();
    // These tolerances are assigned after the reads, so a saved value cannot loosen or tighten the
    // comparisons that use them.
    bc.ovl_eps = 5e-9;
    wxgen.eq_tolerance = 5e-7;
    wxgen.small_tolerance = 2e-5;
    bc.ovl_tol = 0.001;
    wxgen.sqrt_two = 1.4142135623730951;
    // fix_zero_values multiplies by this factor, so set_fixed_values has to run before it.
    wxgen.deg_to_rad = M_PI / 180.0;
    wxgen.inv_sqrt_three = 0.5773503;
    wxgen.pi_value = M_PI;
    wxgen.two_pi = 2.0 * M_PI;
    wxgen.half_pi = M_PI / 2.0;
    bc.sin60 = 0.8660254037844386;
    bc.section_limit_a = 198;
    bc.section_limit_b = 200;
    wxgen.disp_h = 0.0;
    wxgen.disp_v = 0.0;
    bc.draw_unit = 1.0;
    // Moves the table from 0-based to 1-based indices: hkl_codes[0] goes to hkl_letter_codes[1].
    for (int i = 0; i < hkl_code_count; ++i) copy_cut(bc.hkl_letter_codes[i + 1], hkl_codes[i]);
}

// Resolutions and steps that must not be zero.
void fix_zero_values() {
    // Only a zero is replaced; a value from the settings stands. With 8 degrees the angle below is
    // 8 x pi / 180, about 0.1396 radians, or 45 steps to a full circle.
    if (bc.rotation_value_a == 0.0) bc.rotation_value_a = 8.0;
    bc.circle_segments_angle = bc.rotation_value_a * wxgen.deg_to_rad;
    // The fallback for a zero is 250, not the 1021 that the initial values give.
    if (wxgen.plotter_units_per_inch == 0.0) wxgen.plotter_units_per_inch = 250.0;
    if (wxgen.output_dpi_x == 0.0) wxgen.output_dpi_x = 300.0;
    if (wxgen.output_dpi_y == 0.0) wxgen.output_dpi_y = 300.0;
    if (wxgen.device_dpi == 0.0) wxgen.device_dpi = 72.0;
    // Worked out only after both resolutions are known not to be zero, since output_dpi_x is the
    // divisor. Two fallbacks of 300 give a ratio of 1.
    wxgen.output_dpi_ratio = wxgen.output_dpi_y / wxgen.output_dpi_x;
    wxgen.output_orientation = 0;
    bc.plotdraw_flag = 0;
}

// The clinographic view: -18.4 degrees about z, then 9.5 degrees about y.
void set_clinographic_view() {
    // The two turns build on each other in view_matrix, so it is reset first; otherwise the
    // earlier view would be mixed in.
    rdiag(wxgen.view_matrix);
    // rotmat is passed only the angle. The axis goes through rot_angles 1 to 3 and has to be set
    // before each call, here z and further down y.
    wxgen.rot_angles[1] = 0.0;
    wxgen.rot_angles[2] = 0.0;
    wxgen.rot_angles[3] = 1.0;
    const double about_z = -18.4;
    rotmat(about_z);
    wxgen.rot_angles[1] = 0.0;
    wxgen.rot_angles[2] = 1.0;
    wxgen.rot_angles[3] = 0.0;
    const double about_y = 9.5;
    rotmat(about_y);
    // clino_mat keeps a copy of the finished view. view_matrix is not reset afterwards, so the
    // program also starts with this view.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) bc.clino_mat[i][j] = wxgen.view_matrix[i][j];
}

// Red and the pair colour (blue, green or cyan) on the saved background.
void set_anaglyph_colours() {
    const int red = rgb2cref(255, 0, 0);
    const int blue = rgb2cref(0, 0, 255);
    const int green = rgb2cref(0, 255, 0);
    const int cyan = rgb2cref(0, 255, 255);
    const bool white_background = wxgen.anaglyph_background_white != 0;
    // The pair colour sits in anaglyph_color1 on a white background and in anaglyph_color2
    // otherwise; red takes the other place.
    const int eye = white_background ? wxgen.anaglyph_color1 : wxgen.anaglyph_color2;
    // Blue and green are kept and anything else becomes cyan, so an unknown saved colour still
    // gives a usable pair.
    const int pair_colour = eye == blue ? blue : eye == green ? green : cyan;
    // With the white background on and color1 green, green stays in color1, red goes to color2 and
    // the background comes from option b. With the initial values, white off and color2 blue, the
    // result is red, then blue, on option a.
    if (white_background) {
        wxgen.anaglyph_background = bc.anaglyph_option_b;
        wxgen.anaglyph_color2 = red;
        wxgen.anaglyph_color1 = pair_colour;
    } else {
        wxgen.anaglyph_background = bc.anaglyph_option_a;
        wxgen.anaglyph_color1 = red;
        wxgen.anaglyph_color2 = pair_colour;
    }
}

}  // namespace

// Names fill indices 1 to 67 and the count is stored after them. A repeated call writes the same
// names again and does not add to the list.
void init_shelx_tags() {
    for (int i = 0; i < shelx_tag_count; ++i) copy_cut(bc.import_format_names[i + 1], shelx_tags[i]);
    bc.import_format_count = shelx_tag_count;
}

// The order carries the result. Initial values come first, so a setting missing from the saved
// ones keeps its start value; the reads then overwrite what they find. Fixed values, replacements
// for zeros and derived values follow, because the reads could otherwise undo them or leave them
// out of date.
void initkaldex() {
    init_shelx_tags();

    bc.twin_scale_step = 0.00001;
    bc.twin_scaling_on = 0;
    // Each twin starts slightly smaller than the one before: 0.99999 for the first, 0.99998 for
    // the second. The factor repeats twin_scale_step, so the two numbers have to change together.
    for (int i = 1; i <= cap_twins; ++i) {
        bc.twin_parent[i] = 0;
        bc.twin_scale[i] = 1.0 - i * 0.00001;
    }

    for (int i = 1; i <= palette_colors; ++i) {
        // Runs from white to black in steps of 17: 255 at 1, 238 at 2 and 0 at 16. An index above
        // 16 would make the level negative.
        const int level = 255 - 17 * (i - 1);
        bc.gray_levels[i] = rgb2cref(level, level, level);
    }

    set_model_initial_values();
    set_application_initial_values();

    // Remembered before the reads, which may build the bitmaps themselves; an unchanged count
    // afterwards shows that they did not.
    const int bitmaps_before = pattern_bitmaps_made_count();
    {
        // Whatever the reads (and the opening of the configuration) found damaged is told once.
        settings_util::SettingsReportScope one_report;
        // readsc is only the second choice, run when readscconfig returns false.
        if (!readscconfig()) readsc();
        // When the configuration gives no defaults, those from reddflt are written to it at once,
        // so that a later start can find them there.
        if (!readdefconfig()) {
            reddflt();
            writedefconfig();
        }
    }
    // The shading code expects pattern bitmaps: without saved rows they come from the defaults.
    if (pattern_bitmaps_made_count() == bitmaps_before) make_pattern_bitmaps();

    // These four calls depend on their order: the first supplies deg_to_rad for the second, and
    // the last needs the background flag and colours as the reads left them.
    set_fixed_values();
    fix_zero_values();
    set_clinographic_view();
    set_anaglyph_colours();
}
