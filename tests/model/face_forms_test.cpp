/*
 * Checks the step that turns each generated face of crystal 1 into a form of its own and removes
 * the symmetry. The fixture calculates a cube, which the tests use or replace. conform() then asks
 * its question through the scripted seam and returns 1 after a conversion, 0 when it gives up. It
 * works on the face table of a finished calculation, so clcmn() and the data state 2 have to come
 * first.
 */
#include "face_forms.h"

#include "calc.h"
#include "morphology_fixture.h"
#include "pointgroups.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <cstring>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace face_forms_test_file {
using namespace morph_test;

namespace {

// The symbol fills five characters, as 4/mmm does in a later test, so the two spaces after m3m
// belong to the expected text.
const char* const cube_question =
    "Current symmetry is m3m  .  There are 1 forms and 6 generated faces - do you want to remove symmetry and "
    "convert each face to a form ?";

class FaceFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model(32);
        add_form(1, 0, 0, 1.25);
        setsympoint();
        clcmn();
        ASSERT_EQ(wxgen.calc_abort, 0);
        // With 1 here conform() returns 0 without asking, as the cancel test shows.
        wxgen.data_state = 2;
    }
};

TEST_F(FaceFormsTest, CubeBecomesSixFormsInFaceOrder) {
    ScriptedSeam seam;
    seam.expect(cube_question, "", wxOK);
    EXPECT_EQ(conform(), 1);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.nform, 6);
    EXPECT_EQ(bc.xtl_form_last[1], 6);
    for (int n = 1; n <= 6; ++n) {
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(bc.form_hkl[n][c], bc.face_hkl[n][c]) << "form " << n;
        EXPECT_DOUBLE_EQ(bc.form_dist[n], 1.25);
    }
    EXPECT_EQ(bc.point_group[1], 1);
    EXPECT_STREQ(bc.point_group_symbol[1], "1");
    EXPECT_EQ(bc.sym_sign_mode[1], 1);

    // The crystal calculated again keeps its outline.
    clcmn();
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.ncorner, 8);
    EXPECT_EQ(bc.nedge, 12);
}

TEST_F(FaceFormsTest, CancelOrNoCalculatedCrystalChangesNothing) {
    {
        ScriptedSeam seam;
        seam.expect(cube_question, "", wxCANCEL);
        EXPECT_EQ(conform(), 0);
    }
    wxgen.data_state = 1;
    EXPECT_EQ(conform(), 0);  // no question without a calculated crystal
    EXPECT_EQ(bc.nform, 1);
    EXPECT_EQ(bc.point_group[1], 32);
}

TEST_F(FaceFormsTest, FullFormListAbandonsTheConversion) {
    bc.nform = 196;  // 196 + 5 new forms would exceed 200
    ScriptedSeam seam;
    seam.expect(cube_question, "", wxOK);
    seam.expect("Too many forms - conversion abandoned", "Message", wxOK);
    EXPECT_EQ(conform(), 0);
    EXPECT_TRUE(seam.done());
    // Giving up leaves crystal 1 whole: its group is still 32 and its range still ends at form 1.
    EXPECT_EQ(bc.point_group[1], 32);
    EXPECT_EQ(bc.xtl_form_last[1], 1);
}

TEST_F(FaceFormsTest, LaterCrystalsFormsMoveUp) {
    bc.ncrystal = 2;
    bc.nform = 3;
    // Crystal 2 owns forms 2 and 3. Crystal 1 grows from one form to six, so they move up by five
    // to 7 and 8, with distances, indices and growth data.
    bc.xtl_form_first[2] = 2, bc.xtl_form_last[2] = 3;
    bc.form_hkl[2][1] = 1, bc.form_dist[2] = 2.0;
    bc.form_hkl[3][3] = 1, bc.form_dist[3] = 3.0;
    bc.growth_data[1][3] = 0.5;
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    ASSERT_EQ(conform(), 1);
    EXPECT_EQ(bc.nform, 8);
    EXPECT_EQ(bc.xtl_form_first[2], 7);
    EXPECT_EQ(bc.xtl_form_last[2], 8);
    EXPECT_DOUBLE_EQ(bc.form_dist[7], 2.0);
    EXPECT_EQ(bc.form_hkl[8][3], 1);
    EXPECT_DOUBLE_EQ(bc.growth_data[1][8], 0.5);
}

TEST_F(FaceFormsTest, ImaginaryFacesAreNotConverted) {
    reset_model(20);
    add_form(1, 0, 0, 1.0);
    setsympoint();
    {
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        clcmn();
    }
    // {1 0 0} in 4/mmm gives only four side faces, open along c. The other six of the ten are not
    // counted in the question and become no forms.
    ASSERT_EQ(bc.nface, 10);
    wxgen.data_state = 2;
    ScriptedSeam seam;
    seam.expect("Current symmetry is 4/mmm.  There are 1 forms and 4 generated faces - do you want to remove symmetry "
                "and convert each face to a form ?",
                "", wxOK);
    EXPECT_EQ(conform(), 1);
    EXPECT_EQ(bc.nform, 4);
}

TEST_F(FaceFormsTest, CartesianCrystalGetsTheIdentityAlone) {
    reset_model(1);
    bc.cartesian_mode = 1;
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    set_symmetry_matrix(1, identity);
    add_cartesian_form(0, 0, 1, 1.0);
    add_cartesian_form(1, 0, 0, 1.0);
    add_cartesian_form(0, 1, 0, 1.0);
    clcmn();
    ASSERT_EQ(bc.nface, 6);
    wxgen.data_state = 2;
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    ASSERT_EQ(conform(), 1);
    EXPECT_EQ(bc.nform, 6);
    // Faces come as a vector and then its opposite, so form 2 is the opposite of (0 0 1).
    EXPECT_DOUBLE_EQ(bc.form_q[2][3], -1.0);
    EXPECT_EQ(bc.symmat_count[1], 1);
    EXPECT_STREQ(bc.symmetry_file[1], "None");
    EXPECT_EQ(bc.sym_sign_mode[1], 1);
}

}  // namespace

}  // namespace face_forms_test_file
