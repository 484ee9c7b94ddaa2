#include "closure.h"

#include "calc.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace closure_test_file {
using namespace morph_test;

namespace {

const char* const prism_question =
    "Closed form not defined: 4 faces, 0 corners, 0 edges - do you want to calculate again to find imaginary edges?";
const char* const no_solid =
    "The faces enclose no solid: 0 corners, a solid needs at least 4 - check the central distances and the axes - "
    "aborting calculation";

class ClosureTest : public ::testing::Test {
protected:
    void SetUp() override { reset_model(20); }
};

TEST_F(ClosureTest, OpenPrismClosedByImaginaryFaces) {
    add_form(1, 0, 0, 1.0);
    ScriptedSeam seam;
    seam.expect(prism_question, "", wxOK);
    clcmn();
    EXPECT_TRUE(seam.done());
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.open_form, 1);
    EXPECT_EQ(bc.nfaces_real, 4);
    EXPECT_EQ(bc.nface, 10);
    EXPECT_EQ(bc.xtl_face_last[1], 10);
    const int imaginary[6][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int i = 0; i < 6; ++i) {
        const int f = 5 + i;
        EXPECT_EQ(bc.face_hkl[f][1], imaginary[i][0]);
        EXPECT_EQ(bc.face_hkl[f][2], imaginary[i][1]);
        EXPECT_EQ(bc.face_hkl[f][3], imaginary[i][2]);
        EXPECT_DOUBLE_EQ(bc.face_dist[f], 1.5);
        EXPECT_EQ(bc.face_form[f], 0);
    }
    ASSERT_EQ(bc.ncorner, 8);
    for (int c = 1; c <= 8; ++c) {
        EXPECT_NEAR(std::fabs(bc.corner_x[c]), 1.0, 1e-7);
        EXPECT_NEAR(std::fabs(bc.corner_z[c]), 1.5, 1e-7);
    }
    EXPECT_EQ(bc.nedge, 12);
    EXPECT_EQ(bc.calc_state, 1);
    expect_sound_polyhedron(1);
}

TEST_F(ClosureTest, CancelLeavesTheCrystalOpen) {
    add_form(1, 0, 0, 1.0);
    ScriptedSeam seam;
    seam.expect(prism_question, "", wxCANCEL);
    seam.expect(no_solid, "Message");
    clcmn();
    EXPECT_TRUE(seam.done());
    // Without imaginary faces the prism has no corner: no solid, and the calculation says so.
    EXPECT_EQ(wxgen.calc_abort, 1);
    EXPECT_EQ(bc.open_form, 0);
    EXPECT_EQ(bc.nface, 4);
    EXPECT_EQ(bc.calc_state, 0);
}

TEST_F(ClosureTest, TwinsOrSeveralCrystalsOnlyInform) {
    add_form(1, 0, 0, 1.0);
    {
        bc.ntwin = 1;
        ScriptedSeam seam;
        seam.expect("Closed form not defined: 4 faces, 0 corners, 0 edges", "Message", wxOK);
        seam.expect(no_solid, "Message");
        clcmn();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.open_form, 0);
    }
    {
        bc.ntwin = 0;
        bc.ncrystal = 2;
        ScriptedSeam seam;
        seam.expect("Closed form not defined for crystal 1: 4 faces, 0 corners, 0 edges", "Message", wxOK);
        seam.expect(no_solid, "Message");
        clcmn();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.open_form, 0);
    }
}

TEST_F(ClosureTest, PinacoidsAreClosedByTheImaginaryFacesOfTheirSystem) {
    struct Case {
        int pg;
        double gamma;
        int corners;
    };
    // Hexagonal: a hexagonal prism; orthorhombic: a box.
    const Case cases[] = {{27, 120, 12}, {8, 90, 8}, {23, 120, 12}, {12, 120, 6}, {13, 120, 6}, {112, 120, 12}, {113, 120, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pg " + std::to_string(c.pg));
        reset_model(c.pg);
        set_cell(1, c.pg == 8 ? 1.2 : 1, 1.3, 90, 90, c.gamma);
        add_form(0, 0, 1, 1.0);
        add_form(0, 0, -1, 1.0);  // deleted as a repeat where a mirror makes it one
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        clcmn();
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(bc.nfaces_real, 2);
        EXPECT_EQ(bc.ncorner, c.corners);
        expect_sound_polyhedron(1);
        const auto prompts = other_prompts(seam);
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0],
                  ": Closed form not defined: 2 faces, 0 corners, 0 edges - do you want to calculate again to find "
                  "imaginary edges?");
    }
}

TEST_F(ClosureTest, EveryPointGroupClosesAnOpenFormSoundly) {
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                         20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 111, 112, 113, 119, 126};
    for (int rhombo : {0, 1}) {
        for (int code : codes) {
            const int pg = code > 100 ? code - 100 : code;
            if (rhombo && (pg < 9 || pg > 13)) continue;
            SCOPED_TRACE("point group " + std::to_string(code) + (rhombo ? " rhombohedral" : ""));
            reset_model(code);
            const bool hexagonal_axes = !rhombo && ((pg >= 9 && pg <= 13) || (pg >= 21 && pg <= 27));
            if (rhombo)
                set_cell(1, 1, 1, 70, 70, 70, 1);
            else
                set_cell(1, hexagonal_axes || pg >= 14 ? 1 : 1.2, pg >= 28 ? 1 : 1.3, 90, 90, hexagonal_axes ? 120 : 90);
            add_form(0, 0, 1, 1.0);
            ScriptedSeam seam;
            seam.allow_any(wxOK);
            clcmn();
            ASSERT_EQ(wxgen.calc_abort, 0);
            for (const auto& p : seam.seen()) EXPECT_EQ(p.text.find("Closed form not defined"), 0u) << p.text;
            EXPECT_LE(seam.seen().size(), 1u);
            expect_sound_polyhedron(1);
            expect_corners_match_independent(1);
        }
    }
}

TEST_F(ClosureTest, RhombohedralPinacoidGetsATrigonalPrism) {
    reset_model(13);
    set_cell(1, 1, 1, 70, 70, 70, 1);
    add_form(1, 1, 1, 1.0);
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    clcmn();
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.nface, 2 + 5);
    EXPECT_EQ(bc.ncorner, 6);
    expect_sound_polyhedron(1);
    expect_corners_match_independent(1);
    EXPECT_EQ(seam.seen().size(), 1u);  // the question only
}

TEST_F(ClosureTest, CartesianPinacoidGetsImaginaryFacesFromItsMatrices) {
    reset_model(1);
    bc.cartesian_mode = 1;
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    set_symmetry_matrix(1, identity);
    add_cartesian_form(0, 0, 1, 1.0);
    ScriptedSeam seam;
    seam.expect("Closed form not defined: 2 faces, 0 corners, 0 edges - do you want to calculate again to find "
                "imaginary edges?",
                "", wxOK);
    clcmn();
    EXPECT_TRUE(seam.done());
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.nface, 6);  // (0 0 +-1) exist already; four more at 1.5
    EXPECT_EQ(bc.ncorner, 8);
    expect_sound_polyhedron(1);
    expect_corners_match_independent(1);
}

// An open octagonal prism (its edges bevelled 0.4 % of its size wide) closed by imaginary faces,
// at 1e-3, 1 and 1e3 times: the corners of the bevels stay apart at every size.
TEST_F(ClosureTest, AnOpenCrystalClosesAlikeAtEverySize) {
    for (double times : {1e-3, 1.0, 1e3}) {
        SCOPED_TRACE(times);
        reset_model(20);
        add_form(1, 0, 0, 1.0 * times);
        add_form(1, 1, 0, 1.41 * times);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        clcmn();
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(bc.open_form, 1);
        EXPECT_EQ(bc.ncorner, 16);
        expect_sound_polyhedron(1);
        expect_corners_match_independent(1);
    }
}

}  // namespace

}  // namespace closure_test_file
