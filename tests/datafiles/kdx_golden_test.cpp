// The crystal data file against a small file written by hand from the format: every field of the
// written sections given a value of its own, so a field written in the wrong place or format shows.
#include "kdx_fixture.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace kdx_golden_test_file {
using namespace kdx_test;

namespace {

const std::string folder = std::string(KALDEX_SOURCE_DIR) + "/tests/datafiles/golden/";
// Both strings are built at start-up in the order they stand here, so folder has to stay above
// golden, which copies it.
const std::string golden = folder + "octahedron_sections.kdx";

// Resets all three global blocks, so that nothing set by an earlier step reaches the file. bc
// becomes zero bytes as a whole; wxgen and p3d are assigned fresh objects, so default member
// values their types declare come back rather than zeros.
void clear_blocks() {
    std::memset(static_cast<void*>(&bc), 0, sizeof bc);
    wxgen = _wxgen{};
    p3d = Print3DSettings{};
}

// Blocks cleared, then the model of the golden file. Colour parts are numbered so that each colour
// differs from the others.
void golden_model() {
    clear_blocks();
    begin_crystal(1, "Golden octahedron", 32);
    std::strcpy(bc.point_group_symbol[1], "m3m");
    set_cell(1, 5.4, 5.4, 5.4, 90, 90, 90);
    // The two forms differ in indices, distance, colour and last argument, so forms written in the
    // wrong order, or one form's value written with the other, show up.
    add_form(1, 1, 1, 1.5, rgb2cref(0, 128, 255), 5);
    add_form(1, 0, 0, 2.0, rgb2cref(255, 0, 0), 3);
    std::strcpy(bc.form_letter[1], "o");

    wxgen.scale_mode = 1, wxgen.centering_mode = 2, wxgen.persp_on = 1;
    bc.back_edge_style = 3, bc.show_axes = 1;
    bc.shading_color_zones = 16, wxgen.pattern_series = 32, bc.axes_include_in_scaling = 1;
    // The six patterns count down from 15 to 10 and the six pens count up from 1 to 6. A pattern
    // written in a pen's place, or lower and upper swapped, therefore changes the file.
    bc.pattern_edges_front = 15, bc.pattern_edges_back = 14, bc.pattern_axes = 13;
    bc.pen_edges_front = 1, bc.pen_edges_back = 2, bc.pen_axes = 3;
    bc.pattern_stnet_outline = 12, bc.pattern_stnet_lower = 11, bc.pattern_stnet_upper = 10;
    bc.pen_stnet_outline = 4, bc.pen_stnet_upper = 5, bc.pen_stnet_lower = 6;
    // The parts of the six line colours run from 1 to 18, so even two parts exchanged inside one
    // colour are seen.
    bc.color_edges_front = rgb2cref(1, 2, 3), bc.color_edges_back = rgb2cref(4, 5, 6);
    bc.color_axes = rgb2cref(7, 8, 9), wxgen.background_color = rgb2cref(255, 255, 255);
    bc.color_stnet_outline = rgb2cref(10, 11, 12), bc.color_stnet_upper = rgb2cref(13, 14, 15);
    bc.color_stnet_lower = rgb2cref(16, 17, 18);
    wxgen.fixed_scale_print = 1.0, wxgen.fixed_scale_pen = 2.0, wxgen.fixed_scale_screen = 3.0;
    // The two displacements have the same size and opposite signs: a lost sign shows as well as a
    // swap.
    bc.line_width_screen = 0.01, bc.line_width_out = 0.02, wxgen.axes_disp_h = 0.1, wxgen.axes_disp_v = -0.1;
    wxgen.persp_distance = 40.0, wxgen.dash_length = 0.2, wxgen.dash_ratio = 0.5, wxgen.stereo_angle = 3.0;
    bc.draw_scale = 0.5, bc.axes_scale = 0.75;

    wxgen.draw_mode = draw_mode_gl, bc.display_mode = display_mode_stereonet;

    bc.labels_mode = 1, bc.labels_parentheses = 1, bc.labels_back_faces = 1, bc.label_font_size = 14;
    bc.labels_pen = 2, bc.labels_signs_before = 1, bc.label_offset_right = 0.05, bc.label_offset_up = -0.05;
    bc.labels_color_front = rgb2cref(1, 1, 1), bc.labels_color_back = rgb2cref(2, 2, 2);
    std::strcpy(bc.label_font_face, "helvetica");
    wxgen.anaglyph_color2 = rgb2cref(0, 0, 255), wxgen.anaglyph_color1 = rgb2cref(255, 0, 0);
    bc.color_striations = rgb2cref(20, 30, 40), bc.pattern_striations = 7, bc.pen_striations = 8;
    bc.sym3d_option_a = 1, bc.axes_shown = 1, bc.sym3d_show_planes = 1;
    bc.sym3d_crystal_scale = 0.6, bc.axes_displacement_ff = 0.1, wxgen.rescale_factor = 1.0;
    bc.axes_label_scale = 1.3;
    bc.color_edges_imag = rgb2cref(50, 60, 70), bc.pattern_edges_imag = 6, bc.pen_edges_imag = 1;

    bc.crystal_colors[1] = rgb2cref(100, 110, 120);
    bc.shading_hide_edges = 1, bc.shading_darkness_angle = 110.0, bc.shading_on = 1;
    // A direction of unit length, (3, -1, 1) divided by the square root of 11: the squares are
    // about 0.8182, 0.0909 and 0.0909, which add up to 1.
    bc.illumination[1] = 0.904534, bc.illumination[2] = -0.301511, bc.illumination[3] = 0.301511;
    bc.shading_darkest = 0.25;

    bc.nfill = 1, bc.fills_state = 2;
    // fill_hkl takes the index first and the fill second, so this gives fill 1 the indices (1 1
    // 1), those of the first form above.
    bc.fill_hkl[1][1] = bc.fill_hkl[2][1] = bc.fill_hkl[3][1] = 1;
    bc.fill_kind[1] = 1, bc.fill_num[1] = 1, bc.fill_pattern[1] = 9, bc.fill_xtl[1] = 1;
    bc.fill_color[1] = rgb2cref(0, 200, 100);

    bc.section_scaling = 1, bc.section_keep = 1, bc.section_height = 0.5;

    bc.nstriations = 1, bc.striation_random = 1, bc.striation_max_length = 0.5, bc.striation_max_interval = 0.2;
    const int face[3] = {1, 1, 1}, direction[3] = {1, -1, 0};
    // Here the striation comes first and the component second, the reverse of fill_hkl, and
    // components count from 1, hence c + 1. The direction lies in the face, as 1*1 + 1*(-1) + 1*0
    // = 0.
    for (int c = 0; c < 3; ++c) bc.striation_face_hkl[1][c + 1] = face[c], bc.striation_dir_hkl[1][c + 1] = direction[c];
    bc.striation_crystal[1] = 1, bc.striation_spacing[1] = 0.1;

    // The space-group number is kept twice, as the integer 225 and as the text "225" on the next
    // line; a change to one needs the same change to the other.
    bc.spgp_number_value = 225, bc.spgp_option_a = 1, bc.spgp_option_b = 2, bc.spgp_k = 1.0, bc.spgp_max_forms = 20;
    std::strcpy(bc.spgp_number, "225"), std::strcpy(bc.spgp_hm, "F m -3 m"), std::strcpy(bc.spgp_hall, "-F 4 2 3");
    bc.spgp_widths[1] = 6, bc.spgp_widths[2] = 5, bc.spgp_widths[3] = 4;

    bc.threed_show_edges = 1, bc.threed_use_fills = 1, bc.threed_show_faces = 1, bc.threed_opacity = 0.5;
    bc.symmetry_shown = 1, bc.sym3d_axes_mode = 1;
    // The five numbers are assigned by position, and at each position the faces and the edges
    // differ, so one list written in place of the other is noticed.
    bc.material_faces = {1.0, 0.3, 0.0, 0.2, 20.0};
    bc.material_edges = {0.9, 0.1, 0.05, 0.3, 10.0};
    bc.threed_cylinder_radius = 0.02, bc.sym3d_axis_radius = 0.03, bc.sym3d_mirror_thickness = 0.01;
    bc.sym3d_mirror_opacity = 0.4, bc.sym3d_axes_scale = 1.0, bc.sym3d_planes_scale = 0.7, bc.sym3d_symbol_size = 0.24;
    bc.color_sym_axes = rgb2cref(1, 2, 3), bc.color_mirror_planes = rgb2cref(4, 5, 6);

    // The step needs at least five decimals in the file: with four it would be written as 0.0000.
    bc.twin_scaling_on = 1, bc.twin_scale_step = 0.00001;
    p3d.file_type = 1, p3d.apply_scale = 1, p3d.separate_obj = 1, p3d.scale = 10.0;
    bc.rot0[1] = 10.0, bc.rot0[2] = -20.0, bc.rot0[3] = 30.0;
    bc.clino_view = 1, wxgen.disp_h = 0.25, wxgen.disp_v = -0.5, bc.labels_opaque = 1;
}

// A Cartesian crystal with everything else cleared: the symmetry block, real indices, their end
// record, a fill by real indices and the symmetry elements; empty texts are written "*", and the
// cleared striation options go in a striation section without striations.
void cartesian_model() {
    clear_blocks();
    // Has to follow clear_blocks, which sets the mode back to zero.
    bc.cartesian_mode = 1;
    begin_crystal(1, "Golden prism", 1);
    std::strcpy(bc.point_group_symbol[1], "1");
    std::strcpy(bc.symmetry_file[1], "prism.sym");
    // A quarter turn about the third axis. Its transpose is the turn the other way, with -1 in the
    // first row instead of the second, so rows and columns exchanged in the file do not go
    // unnoticed.
    const double quarter[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    set_symmetry_matrix(1, 1, quarter);
    add_cartesian_form(1.0, 0.0, 0.0, 1.0, rgb2cref(10, 20, 30), 2);
    // Indices that are no whole numbers but make a unit vector: 0.36 + 0.64 = 1.
    add_cartesian_form(0.0, 0.6, 0.8, 1.2, rgb2cref(40, 50, 60), 4);
    bc.nfill = 1, bc.fills_state = 2;
    // The fill repeats the real indices of the second form, and fill_num below is 2 to match; the
    // integer indices in fill_hkl stay zero.
    bc.fill_q[1][1] = 0.0, bc.fill_q[2][1] = 0.6, bc.fill_q[3][1] = 0.8;
    bc.fill_kind[1] = 1, bc.fill_num[1] = 2, bc.fill_pattern[1] = 7, bc.fill_xtl[1] = 1;
    bc.fill_color[1] = rgb2cref(70, 80, 90);
    bc.nsym_elements = 1;
    // The element's direction is (0, 0, 1), which the quarter turn above leaves in place.
    bc.symaxis_dir[1][3] = 1.0;
    bc.sym_element_kind[1] = 4;
}

TEST_F(KdxTest, CartesianFileMatchesTheHandWrittenOne) {
    cartesian_model();
    // The texts are compared whole, so one blank too many or a column one place off fails. A
    // deliberate change of the layout needs the hand-written file changed too.
    EXPECT_EQ(write("prism.kdx"), read_file(folder + "cartesian_prism.kdx"));
}

TEST_F(KdxTest, WrittenFileMatchesTheHandWrittenOne) {
    golden_model();
    EXPECT_EQ(write("golden.kdx"), read_file(golden));
}

// Here the model comes from the file alone, without golden_model. With the test above holding the
// writer to the same text, a field that the reader drops or misplaces shows as a difference in the
// second file.
TEST_F(KdxTest, HandWrittenFileReadsBackToTheSameFile) {
    // Neither 0 nor 1, the results of a read, so a read that leaves err untouched fails the
    // assertion below.
    int err = -1;
    finoutr(0, golden.c_str(), err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(write("again.kdx"), read_file(golden));
}

}  // namespace

}  // namespace kdx_golden_test_file
