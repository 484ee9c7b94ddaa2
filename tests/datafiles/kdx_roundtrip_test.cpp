// Writing, reading and writing again gives the same file: for the sample crystals, for models with
// twins, guests, fills, striations, sections and a space group, and in both modes. The committed
// samples in examples/ are what the writer makes, and each reads back and calculates.
#include "kdx_fixture.h"

#include "calc.h"
#include "kdx_write_text.h"
#include "sg_select.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace kdx_roundtrip_test_file {
using namespace kdx_test;

namespace {

// Display settings away from their start values, so that each must come back from the file.
void vary_display_settings() {
    // The values set in this function are meant to differ from what start_state() gives, because a
    // setting the reader dropped would otherwise go unnoticed: the second file would show the
    // start value, and that must not happen to be the right one.
    wxgen.scale_mode = 2;
    wxgen.centering_mode = 1;
    wxgen.persp_on = 1;
    bc.back_edge_style = 1;
    bc.show_axes = 1;
    bc.shading_color_zones = 32;
    wxgen.pattern_series = 32;
    bc.pattern_edges_front = 3;
    bc.pen_stnet_lower = 7;
    // The three channels differ in this and most of the other colours, so a swap of red and blue
    // on the way through the file shows up in the second text.
    bc.color_edges_front = rgb2cref(1, 2, 3);
    wxgen.background_color = rgb2cref(10, 20, 30);
    bc.color_stnet_lower = rgb2cref(200, 100, 50);
    // The reals set here are short decimals, so a narrow column still holds them whole. Values
    // that need more digits are covered by ValuesTheProgramMakesReopenAsMade below.
    wxgen.fixed_scale_print = 1.25;
    wxgen.axes_disp_v = -0.5;
    wxgen.persp_distance = 33.0;
    wxgen.stereo_angle = 4.5;
    bc.draw_scale = 0.75;
    wxgen.draw_mode = draw_mode_anaglyph;
    bc.display_mode = display_mode_section;
    bc.labels_mode = 2;
    bc.view_kind = 2;
    bc.label_font_size = 14;
    bc.labels_pen = 3;
    bc.label_offset_up = 0.125;
    bc.labels_color_back = rgb2cref(9, 8, 7);
    std::strcpy(bc.label_font_face, "helvetica");
    wxgen.anaglyph_background_white = 1;
    wxgen.anaglyph_color1 = rgb2cref(0, 255, 255);
    bc.color_striations = rgb2cref(4, 5, 6);
    bc.pen_striations = 2;
    bc.axes_dashed = 1;
    bc.sym3d_crystal_scale = 0.5;
    wxgen.rescale_factor = 1.5;
    bc.axes_label_scale = 2.0;
    bc.color_edges_imag = rgb2cref(90, 91, 92);
    bc.crystal_colors[1] = rgb2cref(100, 150, 200);
    bc.shading_hide_edges = 1;
    bc.shading_on = 1;
    bc.illumination[2] = 0.5;
    bc.threed_opacity = 0.5;
    bc.material_edges.shininess = 64.0;
    bc.color_mirror_planes = rgb2cref(1, 1, 1);
    bc.twin_scaling_on = 1;
    bc.twin_scale_step = 0.001;
    p3d.file_type = 1;
    p3d.apply_scale = 1;
    p3d.scale = 2.5;
    // Three angles of different size and sign, so that a swapped axis or a lost minus sign is
    // seen.
    bc.rot0[1] = 10.5, bc.rot0[2] = -20.25, bc.rot0[3] = 30.0;
    bc.clino_view = 0;
    wxgen.disp_h = 0.5;
    bc.labels_opaque = 1;
}

// Call this after a model has been built: the growth loop below runs over bc.nform, so without
// forms it would set no growth data. It serves both a standard and a Cartesian model.
void add_fills_striations_sections() {
    bc.nfill = 2;
    bc.fills_state = 2;
    // The counted lists start at 1. The first fill becomes kind 0, pattern 5, indices (1 -1 0);
    // the second kind 1, pattern 6, indices (2 -2 0), so no two fills can be mistaken for each
    // other.
    for (int i = 1; i <= 2; ++i) {
        bc.fill_kind[i] = i - 1;
        bc.fill_num[i] = i;
        bc.fill_pattern[i] = 4 + i;
        bc.fill_xtl[i] = 1;
        // Integer and real indices are both filled in, as the helper does not ask which mode the
        // model is in. Here the component is the first index and the fill the second.
        bc.fill_hkl[1][i] = i, bc.fill_hkl[2][i] = -i, bc.fill_hkl[3][i] = 0;
        bc.fill_q[1][i] = 0.5 * i, bc.fill_q[2][i] = 0.25, bc.fill_q[3][i] = -1.0;
        bc.fill_color[i] = rgb2cref(10 * i, 20 * i, 30 * i);
    }
    bc.nstriations = 2;
    bc.striation_random = 0;
    bc.striation_max_length = 0.4;
    for (int i = 1; i <= 2; ++i) {
        // The striation arrays are indexed the other way round from the fill arrays: striation
        // first, component second.
        bc.striation_face_hkl[i][1] = 1, bc.striation_face_hkl[i][2] = 0, bc.striation_face_hkl[i][3] = 0;
        bc.striation_dir_hkl[i][1] = 0, bc.striation_dir_hkl[i][2] = i, bc.striation_dir_hkl[i][3] = 1;
        bc.striation_crystal[i] = i - 1;
        bc.striation_spacing[i] = 0.05 * i;
    }
    bc.section_type = 1;
    bc.section_height = 0.3;
    bc.zone_type = 2;
    bc.nzones = 12;
    bc.zone_total_time = 2.0;
    for (int n = 1; n <= bc.nform; ++n) {
        // growth_nint counts pairs of values, so forms of 0, 1 and 2 pairs occur side by side:
        // form 1 gets two values, form 2 gets four (0.2, 0.3, 0.4, 0.5) and form 3 gets none. In
        // growth_data the value index starts at 0 but the form index at 1.
        bc.growth_nint[n] = n % 3;
        for (int i = 0; i < 2 * bc.growth_nint[n]; ++i) bc.growth_data[i][n] = 0.1 * (i + n);
    }
    bc.section_patterns[2] = 6;
    bc.zone_marker_pen = 4;
    bc.zone_color_a = rgb2cref(5, 10, 15);
    std::strcpy(bc.form_letter[1], "a");
}

// Fills in the stored space-group fields directly, without calling dosginfo, so the forms of the
// model stay as they were built. The symbols contain spaces, which must survive the reading of the
// line.
void add_space_group() {
    bc.spgp_number_value = 227;
    bc.spgp_option_a = 1;
    bc.spgp_option_b = 2;
    bc.spgp_k = 0.5;
    bc.spgp_max_forms = 12;
    std::strcpy(bc.spgp_number, "227:2");
    std::strcpy(bc.spgp_hm, "F d -3 m");
    std::strcpy(bc.spgp_hall, "-F 4vw 2vw 3");
    bc.spgp_widths[1] = 3, bc.spgp_widths[2] = 4, bc.spgp_widths[3] = 5;
}

// One model to send through the file. The build function runs inside the test body and not when
// the list is made, because it writes into the global state that each test starts afresh.
struct Case {
    // Only the pointer is kept, so the text must outlive the list. It also becomes part of the
    // test's name.
    const char* name;
    std::function<void()> build;
};

class KdxRoundTrip : public KdxTest, public ::testing::WithParamInterface<Case> {};

TEST_P(KdxRoundTrip, WriteReadWriteGivesTheSameFile) {
    GetParam().build();
    // Comparing whole texts covers whatever the writer puts out without naming the fields: a value
    // lost or changed by the reader makes the second text differ from the first.
    const std::string first = write("first.kdx");
    ASSERT_EQ(read_fresh("first.kdx"), 0);
    const std::string second = write("second.kdx");
    EXPECT_EQ(first, second);
}

// The samples come first, then models that fill in what the samples may not: rarely used settings,
// Cartesian data, long lists and lists filled to their limit.
std::vector<Case> cases() {
    std::vector<Case> list;
    for (const Sample& s : samples()) list.push_back({s.file, s.build});
    list.push_back({"display settings and fills, striations, sections", [] {
                        model_quartz();
                        vary_display_settings();
                        add_fills_striations_sections();
                    }});
    list.push_back({"growth law exponential", [] {
                        model_cube();
                        bc.section_type = 1;
                        bc.zone_type = 1;
                        // Eight distinct values for form 1, from 0.5 to 7.5, so that a shifted or
                        // shortened row is seen.
                        for (int i = 0; i < 8; ++i) bc.growth_data[i][1] = 0.5 + i;
                    }});
    list.push_back({"space group", [] {
                        model_octahedron();
                        add_space_group();
                    }});
    list.push_back({"six twins with parents and rhombic section", [] {
                        model_cube();
                        // Odd twins are of type 1 with 180 degrees, even ones of type 2 with 62,
                        // 64 and 66 degrees; twin i has the indices (1 i 0).
                        for (int i = 1; i <= 6; ++i) add_twin(i % 2 ? 1 : 2, 1, i, 0, i % 2 ? 180.0 : 60.0 + i);
                        // The parents form a chain: twin 1 has parent 0, twin 2 has parent 1, and
                        // so on up to twin 6 with parent 5.
                        for (int i = 1; i <= 6; ++i) bc.twin_parent[i] = i - 1;
                        bc.ncplane = 1;
                        bc.cplane_type[1] = 2;
                        // The rhombic section takes the indices of the first twin, here (1 1 0).
                        // Sections with indices of their own are tested in
                        // CompositionPlaneListsReopenAsMade.
                        for (int c = 1; c <= 3; ++c) bc.cplane_hkl[c][1] = bc.twin_hkl[c][1];
                        bc.edges_in_faces = 1;
                    }});
    list.push_back({"Cartesian twins, plane, fills and guest", [] {
                        model_cartesian();
                        add_twin(1, 1, 1, 1, 180.0);
                        // The real indices are deliberately not the 1 1 1 passed to add_twin, so a
                        // reader that took the integers for them would change the second file.
                        bc.twin_q[1][1] = 0.5, bc.twin_q[2][1] = 0.25, bc.twin_q[3][1] = 1.0;
                        add_twin(2, 1, 1, 1, 90.0);
                        bc.twin_q[1][2] = 0.0, bc.twin_q[2][2] = 0.0, bc.twin_q[3][2] = 1.0;
                        add_composition_plane(0, 0, 0);  // Cartesian planes carry real indices only
                        bc.cplane_q[1][1] = 1.0, bc.cplane_q[2][1] = 0.5, bc.cplane_q[3][1] = 0.0;
                        add_fills_striations_sections();
                    }});
    list.push_back({"Cartesian epitaxy", [] {
                        model_cartesian();
                        // The order matters: add_form and add_cartesian_form take no crystal
                        // number, so a form goes to the crystal begun last.
                        begin_crystal(2, "guest", 1);
                        std::strcpy(bc.symmetry_file[2], "guest.sym");
                        const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
                        set_symmetry_matrix(2, 1, identity);
                        add_cartesian_form(0.0, 1.0, 0.0, 0.5);
                        bc.epitaxy_state = 1;
                        bc.epi_contact_type[2] = 2;
                        bc.epi_dist[2] = 0.75;
                        // The indices are component (1 to 3), vector (0 to 3) and crystal. The
                        // ones set here give vectors 0 and 1 as (0 0 1), vector 2 as (1 0 0) and
                        // vector 3 as (0 1 0).
                        bc.epi_q[3][0][2] = 1.0, bc.epi_q[3][1][2] = 1.0, bc.epi_q[1][2][2] = 1.0;
                        bc.epi_q[2][3][2] = 1.0;
                    }});
    list.push_back({"forty form letters", [] {
                        model_cube();
                        for (int n = 2; n <= 40; ++n) add_form(n, 1, 0, 1.0 + n / 100.0, n, n % 16);
                        // Only every third form gets a letter, so lettered and unlettered forms
                        // alternate: form 1 gets B, form 4 gets E, form 25 gets Z, and form 28
                        // starts over with C because 28 % 26 is 2.
                        for (int n = 1; n <= 40; n += 3) bc.form_letter[n][0] = static_cast<char>('A' + n % 26);
                    }});
    // A full form list: the end record after the 200th form is read as such, not as a 201st form.
    list.push_back({"two hundred forms and a twin", [] {
                        model_cube();
                        // The cube already holds form 1, so starting at 2 ends exactly at
                        // cap_forms. The indices reach three digits and the second one runs from
                        // -3 to 3, which also tries the width of the columns.
                        for (int n = 2; n <= cap_forms; ++n) add_form(n, n % 7 - 3, 1, 1.0 + n / 1000.0, n, n % 16);
                        add_twin(1, 1, 1, 1, 180.0);
                        bc.rot0[1] = 12.5;
                    }});
    list.push_back({"host and guest filling two hundred forms", [] {
                        model_epitaxy();
                        // Drops the forms of the epitaxy model but keeps its relation between the
                        // crystals. Both crystals are then begun again, with 150 forms for the
                        // host and 50 for the guest, which together fill the list.
                        bc.nform = 0;
                        begin_crystal(1, "host", 32);
                        for (int n = 1; n <= 150; ++n) add_form(n, 1, 0, 1.0);
                        begin_crystal(2, "guest", 32);
                        for (int n = 151; n <= cap_forms; ++n) add_form(n, 0, 1, 0.5);
                    }});
    return list;
}

INSTANTIATE_TEST_SUITE_P(Models, KdxRoundTrip, ::testing::ValuesIn(cases()), [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores in these names, so "space group"
    // becomes "space_group". Two cases must not become equal after the replacement, since test
    // names have to be unique. The cast is needed because std::isalnum is undefined for negative
    // char values.
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// ---- Composition-plane lists ----

struct Plane {
    int type;           // cplane_type_indexed or cplane_type_rhombic
    int hkl[3];         // standard mode
    double q[3];        // Cartesian mode
};

// Replaces the whole list. The count goes up before it is used, so planes[0] lands in slot 1. Both
// sets of indices are copied; the one a case leaves out is zero through its empty braces.
void set_planes(const std::vector<Plane>& planes) {
    bc.ncplane = 0;
    for (const Plane& p : planes) {
        const int j = ++bc.ncplane;
        bc.cplane_type[j] = p.type;
        for (int c = 0; c < 3; ++c) bc.cplane_hkl[c + 1][j] = p.hkl[c], bc.cplane_q[c + 1][j] = p.q[c];
    }
}

// The reverse of set_planes: slots 1 to ncplane come back as elements 0 to ncplane - 1, with both
// sets of indices.
std::vector<Plane> planes_of_model() {
    std::vector<Plane> planes;
    for (int j = 1; j <= bc.ncplane; ++j) {
        Plane p{bc.cplane_type[j], {}, {}};
        for (int c = 0; c < 3; ++c) p.hkl[c] = bc.cplane_hkl[c + 1][j], p.q[c] = bc.cplane_q[c + 1][j];
        planes.push_back(p);
    }
    return planes;
}

// Gives only the indices of the mode in use, so the other set may differ after a read without
// failing the comparison. Cartesian values are compared to nine decimals here; the comparison of
// the two files catches what the writer puts out beyond that.
std::string plane_text(const Plane& p, bool cartesian) {
    char text[96];
    if (cartesian)
        std::snprintf(text, sizeof text, "%s %.9f %.9f %.9f", p.type == cplane_type_rhombic ? "rhombic" : "indexed",
                      p.q[0], p.q[1], p.q[2]);
    else
        std::snprintf(text, sizeof text, "%s %d %d %d", p.type == cplane_type_rhombic ? "rhombic" : "indexed",
                      p.hkl[0], p.hkl[1], p.hkl[2]);
    return text;
}

// The list as the user sees it: the kind of each plane and the indices of its mode.
std::vector<std::string> plane_list(const std::vector<Plane>& planes, bool cartesian) {
    std::vector<std::string> list;
    for (const Plane& p : planes) list.push_back(plane_text(p, cartesian));
    return list;
}

// A contact twin whose composition planes mix indexed planes and rhombic sections, in any order,
// with indices of their own and more planes than twins, reopens as the list that was made, without
// a message, and calculates; a second save gives the same file.
TEST_F(KdxTest, CompositionPlaneListsReopenAsMade) {
    constexpr int I = cplane_type_indexed, R = cplane_type_rhombic;
    // Makes (s, -s, 0) a unit vector, since 0.5 + 0.5 = 1. The other Cartesian planes have length
    // 1 as well, for example (0.6, 0, 0.8) with 0.36 + 0.64.
    const double s = std::sqrt(0.5);
    const struct {
        const char* name;
        bool cartesian;
        int twins;  // reflection twins on (1 1 1), then rotation twins about [0 0 1]
        std::vector<Plane> planes;
        bool calculates = true;  // a rhombic section without indices has no plane
    } cases[] = {
        {"rhombic section after two indexed planes", false, 1,
         {{I, {1, 0, 0}, {}}, {I, {0, 1, 0}, {}}, {R, {1, 1, 0}, {}}}},
        {"rhombic section with indices that are not its twin's", false, 1, {{R, {1, 0, 0}, {}}}},
        {"rhombic section past the last twin", false, 1, {{R, {1, 1, 0}, {}}, {R, {1, -1, 0}, {}}}},
        {"indexed plane before a rhombic section", false, 2, {{I, {0, 0, 1}, {}}, {R, {1, 1, 0}, {}}}},
        {"rhombic sections only, two twins", false, 2, {{R, {1, 0, 0}, {}}, {R, {0, 1, 1}, {}}}},
        {"rhombic section without indices", false, 1, {{I, {1, 1, 1}, {}}, {R, {0, 0, 0}, {}}}, false},
        {"Cartesian rhombic section after an indexed plane", true, 1,
         {{I, {}, {1.0, 0.0, 0.0}}, {R, {}, {s, -s, 0.0}}}},
        {"Cartesian rhombic sections past the twins", true, 1,
         {{R, {}, {0.6, 0.0, 0.8}}, {I, {}, {0.0, 0.0, -1.0}}, {R, {}, {0.0, 1.0, 0.0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one test on the same global state, so each starts from a clean one;
        // otherwise the twins and the mode of the case before would remain.
        start_state().put();
        if (c.cartesian) {
            model_cartesian();
        } else {
            begin_crystal(1, "Contact twin", 32);
            add_form(1, 1, 1, 1.0);
            add_form(1, 0, 0, 1.2);
        }
        bc.twin_kind = 0;
        for (int i = 1; i <= c.twins; ++i) {
            if (i == 1)
                add_twin(1, 1, 1, 1, 180.0);
            else
                add_twin(2, 0, 0, 1, 90.0);
            // The real direction repeats the integer indices, (1 1 1) for the first twin and (0 0
            // 1) for the second, so standard and Cartesian cases have the same twins.
            const double q[3] = {i == 1 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, 1.0};
            for (int a = 0; a < 3; ++a) bc.twin_q[a + 1][i] = q[a];
        }
        set_planes(c.planes);
        const std::string first = write("planes.kdx");
        // The seam lives until the end of this pass, so it also covers the second save and the
        // calculation, not the read alone.
        kaldex::test::ScriptedSeam seam;  // no message
        ASSERT_EQ(read_fresh("planes.kdx"), 0);
        // Checked ahead of the file text, because a difference here names the plane that changed.
        EXPECT_EQ(plane_list(planes_of_model(), c.cartesian), plane_list(c.planes, c.cartesian));
        EXPECT_EQ(write("again.kdx"), first);
        if (!c.calculates) continue;
        // calcall reports failure through this flag, so it is cleared first and a value left from
        // an earlier run cannot decide the check.
        wxgen.calc_abort = 0;
        calcall();
        EXPECT_EQ(wxgen.calc_abort, 0);
        // A calculation that does not abort could still leave nothing behind; the edges show that
        // a solid was made.
        EXPECT_GT(bc.nedge, 0);
    }
}

// The values the program makes hold more decimals than the file's columns show for typed values:
// distances (a Donnay-Harker list, a scaled list, a guest's scaled form) and the unit vectors of
// the Cartesian dialogs (forms, a reflection twin, its composition plane, a fill, a guest's
// relation). Each reopens as it was made, the calculated solid with it; a second save gives the
// same file.
TEST_F(KdxTest, ValuesTheProgramMakesReopenAsMade) {
    // The component of the unit vector along (1 1 1), 0.57735..., which no fixed number of
    // decimals holds exactly.
    const double third = 1.0 / std::sqrt(3.0);
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"Donnay-Harker list",
         [] {
             begin_crystal(1, "Donnay-Harker", 0);
             set_cell(1, 5.1, 6.3, 7.7, 90, 101, 90);
             // The limits must be in place before dosginfo makes the form list from the cell and
             // the space group. Its distances are calculated, so they are not the short decimals a
             // user would type.
             bc.spgp_option_b = 0, bc.spgp_k = 1.0, bc.spgp_max_forms = 12;
             bc.spgp_widths[1] = bc.spgp_widths[2] = bc.spgp_widths[3] = 2;
             kaldex::test::ScriptedSeam seam;
             // Messages from making the list do not matter here and are answered with OK. This
             // seam ends with the lambda, so the read further down is watched by its own.
             seam.allow_any(wxOK);
             ASSERT_EQ(dosginfo("14", 2, 0, false), 0);
             ASSERT_GT(bc.nform, 3);
         }},
        {"scaled form list",
         [] {
             model_quartz();
             // The products are seldom short decimals: in double arithmetic 1.1 * 1.1 gives
             // 1.2100000000000002, and that last digit has to come back too.
             for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= 1.1;
         }},
        {"guest form scaled",
         [] {
             model_epitaxy();
             // The guest's forms stand after the host's, so the last form of the list is one of
             // the guest's.
             bc.form_dist[bc.nform] *= 1.0 / 3.0;
         }},
        {"Cartesian unit vectors",
         [third] {
             model_cartesian();
             add_cartesian_form(third, third, third, 1.1);
             bc.twin_kind = 0;
             add_twin(1, 1, 1, 1, 180.0);
             add_composition_plane(0, 0, 0);  // the Cartesian tag line carries no indices
             for (int c = 1; c <= 3; ++c) bc.twin_q[c][1] = bc.cplane_q[c][1] = third;
         }},
        {"Cartesian fill direction and guest relation of unit vectors",
         [third] {
             model_cartesian();
             bc.nfill = 1, bc.fills_state = 2, bc.fill_xtl[1] = 1;
             for (int c = 1; c <= 3; ++c) bc.fill_q[c][1] = third;
             begin_crystal(2, "guest", 1);
             std::strcpy(bc.symmetry_file[2], "prism.sym");
             // The guest takes over the host's symmetry number for number. Elements count from 0
             // to 8, matrices from 1, and the crystal is the last index.
             for (int m = 1; m <= bc.symmat_count[1]; ++m)
                 for (int e = 0; e < 9; ++e) bc.symmat[e][m][2] = bc.symmat[e][m][1];
             bc.symmat_count[2] = bc.symmat_count[1];
             add_cartesian_form(1.0, 0.0, 0.0, 0.5);
             add_cartesian_form(0.0, 0.0, 1.0, 0.5);
             bc.epitaxy_state = 1, bc.epi_contact_type[2] = 2, bc.epi_dist[2] = 0.75;
             const double s = std::sqrt(0.5);
             // Four unit vectors, one per row. Rows 0 and 2 are at right angles, and so are rows 1
             // and 3: third * s - third * s = 0.
             const double relation[4][3] = {{0, 0, 1}, {third, third, third}, {1, 0, 0}, {s, -s, 0}};
             for (int j = 0; j < 4; ++j)
                 for (int c = 0; c < 3; ++c) bc.epi_q[c + 1][j][2] = relation[j][c];
         }},
        {"guest distance of its tag line",
         [] {
             model_epitaxy();
             bc.epi_dist[2] = 1.0 / 3.0;
         }},
        {"cell of more than seven decimals",
         [] {
             model_cube();
             // All three lengths get the same value, so the cell stays cubic.
             bc.cell_a[1] = bc.cell_b[1] = bc.cell_c[1] = 10.0 / 3.0;
         }},
        {"twin angle of its tag line",
         [] {
             model_interpenetration_twin();
             bc.twin_angle[1] = 100.0 / 3.0;
         }},
    };
    // The values the file keeps of the forms, twins and composition planes.
    auto values = [] {
        // Gathers the values for an exact comparison. The loops follow the model's own counts, so
        // a form, twin or plane lost in the file gives a vector of another length and fails as
        // well.
        std::vector<double> v;
        for (int n = 1; n <= bc.nform; ++n)
            v.insert(v.end(), {bc.form_dist[n], bc.form_q[n][1], bc.form_q[n][2], bc.form_q[n][3]});
        for (int i = 1; i <= bc.ntwin; ++i) v.insert(v.end(), {bc.twin_q[1][i], bc.twin_q[2][i], bc.twin_q[3][i]});
        for (int j = 1; j <= bc.ncplane; ++j)
            v.insert(v.end(), {bc.cplane_q[1][j], bc.cplane_q[2][j], bc.cplane_q[3][j]});
        // Starts at 2 because only a guest has a relation to the host.
        for (int k = 2; k <= bc.ncrystal; ++k) {
            v.push_back(bc.epi_dist[k]);
            for (int j = 0; j < 4; ++j) v.insert(v.end(), {bc.epi_q[1][j][k], bc.epi_q[2][j][k], bc.epi_q[3][j][k]});
        }
        for (int i = 1; i <= bc.nfill; ++i) v.insert(v.end(), {bc.fill_q[1][i], bc.fill_q[2][i], bc.fill_q[3][i]});
        for (int i = 1; i <= bc.ntwin; ++i) v.push_back(bc.twin_angle[i]);
        for (int k = 1; k <= bc.ncrystal; ++k)
            v.insert(v.end(), {bc.cell_a[k], bc.cell_b[k], bc.cell_c[k], bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]});
        return v;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_state().put();
        c.make();
        // Taken before the calculation and the save, so it holds what the case made and not what
        // either of them might leave.
        const std::vector<double> made = values();
        bool finer = false;
        // Guards the test itself: a case whose values all survive five decimals would prove
        // nothing. 1/3 written as 0.33333 reads back as another number and counts as finer, while
        // 1.2 written as 1.20000 reads back as the same double.
        for (double d : made) finer = finer || std::strtod(kdx::real(d, 0, 5, "value").c_str(), nullptr) != d;
        EXPECT_TRUE(finer) << "no value needs more than five decimals";
        wxgen.calc_abort = 0;
        calcall();
        ASSERT_EQ(wxgen.calc_abort, 0);
        // Corners are stored from slot 1, so the range ends one past slot ncorner. These are
        // compared exactly as well: the same input through the same arithmetic must give the same
        // bits, and one changed digit in a distance can move a corner.
        const std::vector<double> corners(bc.corner_x + 1, bc.corner_x + bc.ncorner + 1);

        const std::string first = write("made.kdx");
        {
            // The braces end this seam before the calculation, so it watches the read alone.
            kaldex::test::ScriptedSeam no_message;
            ASSERT_EQ(read_fresh("made.kdx"), 0);
        }
        // Compared before the second calculation, so this judges the reader and nothing else.
        EXPECT_EQ(values(), made);
        wxgen.calc_abort = 0;
        calcall();
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(std::vector<double>(bc.corner_x + 1, bc.corner_x + bc.ncorner + 1), corners);
        EXPECT_EQ(write("again.kdx"), first);
    }
}

// After the read the caller calculates; the calculated model writes the same file.
TEST_F(KdxTest, SamplesReadBackCalculateAndWriteTheSameFile) {
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.file);
        start_state().put();
        s.build();
        const std::string first = write(s.file);
        ASSERT_EQ(read_fresh(s.file), 0);
        EXPECT_EQ(wxgen.data_state, 1);
        kaldex::test::ScriptedSeam seam;
        // Any question is answered with Yes, so the calculation runs on to its end; the check
        // below then fails on it and shows its text.
        seam.allow_any(wxYES);
        wxgen.calc_abort = 0;
        calcall();
        ASSERT_EQ(wxgen.calc_abort, 0);
        // The part after << is evaluated only when the check fails, which means the list is not
        // empty, so front() is never called on an empty one.
        EXPECT_TRUE(seam.seen().empty()) << seam.seen().front().text;
        EXPECT_GT(bc.nface, 0);
        EXPECT_GT(bc.nedge, 0);
        // The calculation fills in faces and edges but must leave alone whatever the file is
        // written from.
        EXPECT_EQ(write("again.kdx"), first);
    }
}

// Symmetry matrices and symmetry element directions as a symmetry file gives them (cos 36 degrees and
// the like, and values far below the nine decimals written) read back as the very numbers saved.
TEST_F(KdxTest, CartesianSymmetryReadsBackExactly) {
    start_state().put();
    model_cartesian();
    // acos(-1) / 5 is 36 degrees. Its cosine and sine have no short decimal form, so rounding in
    // the file would show.
    const double c = std::cos(std::acos(-1.0) / 5.0), s = std::sin(std::acos(-1.0) / 5.0);
    const double rotation[3][3] = {{c, -s, 0.0}, {s, c, 0.0}, {0.0, 0.0, 1.0}};
    set_symmetry_matrix(1, 1, rotation);
    // Replaces the last element of the matrix just set, which was 1. With nine decimals 1e-12
    // would be written as zero. The matrix need not remain a rotation, as this test only stores
    // and reads it.
    bc.symmat[8][1][1] = 1e-12;
    bc.nsym_elements = 1;
    bc.symaxis_dir[1][1] = c, bc.symaxis_dir[1][2] = s, bc.symaxis_dir[1][3] = 0.0;
    bc.sym_element_kind[1] = 5;
    const int count = bc.symmat_count[1];
    double matrix[9];
    // Copied out because the read fills the same global arrays; without the copy the checks below
    // would compare the result with itself.
    for (int e = 0; e < 9; ++e) matrix[e] = bc.symmat[e][1][1];
    const std::string first = write("exact.kdx");
    ASSERT_EQ(read_fresh("exact.kdx"), 0);
    ASSERT_EQ(bc.symmat_count[1], count);
    // EXPECT_EQ on doubles allows no tolerance, which is the point here.
    for (int e = 0; e < 9; ++e) EXPECT_EQ(bc.symmat[e][1][1], matrix[e]) << "element " << e;
    ASSERT_EQ(bc.nsym_elements, 1);
    EXPECT_EQ(bc.symaxis_dir[1][1], c);
    EXPECT_EQ(bc.symaxis_dir[1][2], s);
    EXPECT_EQ(write("again.kdx"), first);
}

// examples/ holds exactly what the writer makes of the samples. KALDEX_WRITE_EXAMPLES=1 rewrites them.
TEST_F(KdxTest, ExamplesAreTheWritersSamples) {
    const std::string folder = std::string(KALDEX_SOURCE_DIR) + "/examples/";
    // Only the presence of the variable counts: set to 0 it still rewrites the files in the source
    // tree.
    const bool rewrite = std::getenv("KALDEX_WRITE_EXAMPLES") != nullptr;
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.file);
        start_state().put();
        s.build();
        const std::string made = write(s.file);
        // Written ahead of the comparison, so a rewriting run compares with the new file and goes
        // on to read it.
        if (rewrite) write_file(folder + s.file, made);
        EXPECT_EQ(read_file(folder + s.file), made);
        const int mode = bc.cartesian_mode;
        start_state().put();
        // put() also resets the mode. Setting it back to the sample's own mode means that the read
        // has no mode to switch and so no message to show about it.
        bc.cartesian_mode = mode;
        // Starts at a value that is not success, so the read itself must set it to 0.
        int err = -1;
        finoutr(0, (folder + s.file).c_str(), err);
        EXPECT_EQ(err, 0);
    }
}

// Every data file shipped in examples/ is in the writer's own form: opened and saved again it
// gives the same bytes. KALDEX_WRITE_EXAMPLES=1 rewrites them in that form.
TEST_F(KdxTest, EveryShippedSampleRoundTripsByteIdentical) {
    const bool rewrite = std::getenv("KALDEX_WRITE_EXAMPLES") != nullptr;
    const std::filesystem::path folder = std::filesystem::path(KALDEX_SOURCE_DIR) / "examples";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".kdx") files.push_back(entry.path());
    // Without this an empty folder would pass, since the loop would have nothing to check.
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        start_state().put();
        kaldex::test::ScriptedSeam seam;
        seam.allow_any(wxOK);  // the switch to the Cartesian mode
        int err = -1;
        finoutr(0, file.c_str(), err);
        // Must stay ahead of the rewriting below: it ends the test on a file that could not be
        // read, so such a file is never overwritten with what a failed read left behind.
        ASSERT_EQ(err, 0);
        const std::string made = write("again.kdx");
        if (rewrite) write_file(file.string(), made);
        EXPECT_EQ(made, read_file(file.string()));
    }
}

}  // namespace

// The display, section, zone, striation and 3D values that go with the crystal's size reopen as
// written for a crystal typed at any size: the drawing scale and lengths of a 1e-300 crystal are
// no fixed decimals, and the fixed scales (per unit of length) of a 1e300 one neither.
TEST_F(KdxTest, SizeBearingValuesReopenAsWrittenAtEverySize) {
    // The extremes stay inside the range of a double, about 1e-308 to 1e308, and so do their
    // reciprocals, which are needed for the fixed scales.
    for (double times : {1e-300, 1e-150, 1e-7, 1.0, 1e150, 1e300}) {
        SCOPED_TRACE(times);
        start_state().put();
        model_quartz();
        for (int n = 1; n <= bc.nform; ++n) {
            bc.form_dist[n] *= times;
            bc.growth_nint[n] = 1;
            bc.growth_data[0][n] = 0.7 * times;  // a rate: the distance grown per unit of time
            bc.growth_data[1][n] = 3.0;
        }
        // Entry 0 multiplies the lengths, entry 1 the scales per unit of length, which shrink as
        // the crystal grows. The order must match the two groups of scaled_with.
        const double by_size[] = {times, 1.0 / times};
        // Pointers to the live fields: the same table is used to fill them and to read them back,
        // so a new size-bearing setting needs adding only here.
        const std::vector<double*> scaled_with[2] = {
            {&bc.draw_scale, &wxgen.persp_distance, &wxgen.axes_disp_h, &wxgen.axes_disp_v, &bc.axes_displacement_ff,
             &wxgen.disp_h, &wxgen.disp_v, &bc.section_height, &bc.striation_max_length, &bc.striation_max_interval,
             &bc.striation_spacing[1], &bc.threed_cylinder_radius, &bc.sym3d_mirror_thickness, &bc.sym3d_symbol_size,
             &bc.label_offset_right, &bc.label_offset_up},
            {&wxgen.fixed_scale_print, &wxgen.fixed_scale_pen, &wxgen.fixed_scale_screen}};
        // Raised by 0.0123 before each use, so the 19 fields get 19 different factors from about
        // 0.346 to 0.567, and two fields swapped in the file cannot pass for each other.
        double typical = 1.0 / 3.0;
        for (int i = 0; i < 2; ++i)
            for (double* x : scaled_with[i]) *x = (typical += 0.0123) * by_size[i];
        bc.section_type = section_type_zones;
        bc.zone_type = zone_type_discontinuous;
        bc.nstriations = 1;
        bc.striation_face_hkl[1][1] = 1, bc.striation_dir_hkl[1][3] = 1;
        // Reads through the pointers at each call, so the same lambda gives the values as made
        // and, after the read, as reopened.
        auto values = [&scaled_with] {
            std::vector<double> v;
            for (const auto& group : scaled_with)
                for (double* x : group) v.push_back(*x);
            for (int n = 1; n <= bc.nform; ++n) v.insert(v.end(), {bc.growth_data[0][n], bc.growth_data[1][n]});
            return v;
        };
        const std::vector<double> made = values();
        const std::string first = write("sized.kdx");
        {
            kaldex::test::ScriptedSeam no_message;
            ASSERT_EQ(read_fresh("sized.kdx"), 0);
        }
        EXPECT_EQ(values(), made);
        EXPECT_EQ(write("again.kdx"), first);
    }
}
}  // namespace kdx_roundtrip_test_file
