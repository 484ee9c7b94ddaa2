// Operators, cell completion, crystal system and forms of an import.
#include "import_ops.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "blocks.h"
#include "import_fixture.h"
#include "sg_import.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace import_ops_test_file {

using kaldex::test::ScriptedSeam;

// The model is filled with leftovers first, so each value checked afterwards must come from
// initimport and not from a fresh model.
TEST(Initimport, ResetsTheCrystalAndSeedsTheIdentity) {
    import_test::reset_model();
    bc.cell_a[1] = 5.0;
    bc.point_group[1] = 32;
    bc.sym_sign_mode[1] = 0;
    bc.symop_count = 5;
    EXPECT_EQ(initimport(2), 1);
    EXPECT_EQ(bc.cell_a[1], 1.0);
    EXPECT_EQ(bc.cell_gamma[1], 90.0);
    EXPECT_EQ(bc.point_group[1], 0);
    EXPECT_EQ(bc.sym_sign_mode[1], 1);
    EXPECT_EQ(bc.import_lattice_letter, 'P');
    addxyz("-X,-Y,Z");
    addxyz("X,-Y,-Z");
    // The leftover count of 5 is gone: the identity in slot 0 and the two added operators make 3.
    // With argument 0 below, the list starts empty instead.
    ASSERT_EQ(bc.symop_count, 3);
    EXPECT_STREQ(bc.symop_text[0], "X,Y,Z; ");
    initimport(0);
    EXPECT_EQ(bc.symop_count, 0);
}

// Each matrix row becomes one part of the text, translation first as a fraction, then the signed
// letters: {-1, 0, 0, 0.5} reads 1/2-X. Translations are matched with a tolerance, so 0.4999 still
// gives 1/2.
TEST(Symxyz, OperatorTexts) {
    const struct {
        double m[3][4];
        const char* text;
    } cases[] = {
        {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}, "+X,+Y,+Z; "},
        {{{-1, 0, 0, 0.5}, {0, 1, 0, 0}, {0, 0, -1, 0.4999}}, "1/2-X,+Y,1/2-Z; "},
        {{{1, -1, 0, 0}, {1, 0, 0, 2.0 / 3}, {0, 0, 1, 5.0 / 6}}, "+X-Y,2/3+X,5/6+Z; "},
        // 1/8, negative and zero translations and entries other than 1 and -1 give nothing.
        {{{1, 0, 0, 0.125}, {0, 2, 0, -0.5}, {0, 0, 0.5, 0}}, "+X,,; "},
    };
    for (const auto& c : cases) {
        char text[64];
        symxyz_text(c.m, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(Operators, The193rdIsRefusedAndOverLongTextsAreNotCut) {
    import_test::reset_model();
    initimport(0);
    const double identity[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    // Adding the same matrix again and again is enough to fill the list, because duplicates are
    // not merged and each takes a slot.
    for (int i = 0; i < cap_symops; ++i) symxyz(identity);
    ScriptedSeam seam;
    seam.expect("More than 192 symmetry operators (as xyz)", "Message");
    symxyz(identity);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.symop_count, cap_symops);

    initimport(0);
    // Blanks are dropped around and inside the text, while the case of the letters and the order
    // of the terms stay as written.
    import_operator(" -x , y+1/2 , -z+1/2 ");
    EXPECT_STREQ(bc.symop_text[0], "-x,y+1/2,-z+1/2");
    seam.expect("Symmetry operator longer than 31 characters (as xyz) - ignored", "Message");
    // This text has 34 characters. It is refused whole, because a cut one could still look like an
    // operator but mean another; the count stays 1.
    import_operator("x+0.50000000,y+0.50000000,z+0.5000");
    EXPECT_EQ(bc.symop_count, 1);
    // One box per import, however many lines are too long; the next import gets its own.
    for (int i = 0; i < 20; ++i) import_operator("x+0.50000000,y+0.50000000,z+0.5000");
    // The two boxes are the one for the full list and the first one for a long text; the 20
    // repeats added none.
    EXPECT_EQ(seam.seen().size(), 2u);
    initimport(0);
    seam.expect("Symmetry operator longer than 31 characters (as xyz) - ignored", "Message");
    import_operator("x+0.50000000,y+0.50000000,z+0.5000");
    EXPECT_TRUE(seam.done());
    // A NUL byte ends a text, as it ends a C string.
    import_operator(std::string_view("-y,\tx,z\0,junk", 13));
    // The explicit length of 40 carries the bytes behind the NUL into the call. Only the 6
    // characters before it count towards the limit of 31, so the long tail does not get the
    // operator refused.
    import_operator(std::string_view("y,-x,z\0 x + 0.500000000000000000000000000", 40));
    // The box for long texts was already shown in this import, so a refusal would pass without a
    // message; the count proves that both were taken.
    EXPECT_EQ(bc.symop_count, 2);
    EXPECT_STREQ(bc.symop_text[0], "-y,x,z");
    EXPECT_STREQ(bc.symop_text[1], "y,-x,z");
    // A word (no blanks) alike: cut at a NUL, refused when longer than a slot, one box per import.
    initimport(0);
    seam.expect("Symmetry operator longer than 31 characters (as xyz) - ignored", "Message");
    import_operator_word("x+0.50000000,y+0.50000000,z+0.5000");
    import_operator_word("x+0.50000000,y+0.50000000,z+0.5000");
    import_operator_word(std::string_view("-y,x,z\0,junk", 12));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.symop_count, 1);
    EXPECT_STREQ(bc.symop_text[0], "-y,x,z");
}

// A cell of 1, 1, 1 with right angles gets its own code 8 instead of 7. Angles are compared with a
// tolerance: 90.005 and 89.995 still count as right angles.
TEST(Setisyst, SystemsOfCells) {
    const struct {
        double cell[6];
        int system, rhombo, setting;
    } cases[] = {
        {{5, 5, 5, 90, 90, 90}, 7, 0, -1},     {{1, 1, 1, 90, 90, 90}, 8, 0, -1},
        {{4, 4, 6, 90, 90, 120}, 6, 0, -1},    {{4, 4, 4, 80, 80, 80}, 4, 1, -1},
        {{4, 5, 6, 90, 100, 90}, 2, 0, 0},     {{4, 5, 6, 100, 90, 90}, 2, 0, 1},
        {{4, 5, 6, 90, 90, 100}, 2, 0, 2},     {{4, 4, 6, 90, 90, 90}, 5, 0, -1},
        {{4, 5, 6, 90.005, 90, 89.995}, 3, 0, -1}, {{4, 5, 6, 80, 85, 95}, 1, 0, -1},
        {{4, 5, 6, 90, 90, 120}, 2, 0, 2},     // unequal a and b: not hexagonal
    };
    for (const auto& c : cases) {
        import_test::reset_model();
        // The preset -1 shows that setisyst writes the setting for system 2 only: 0, 1 or 2 when
        // beta, alpha or gamma is the oblique angle. Other systems must leave it alone.
        bc.monoclinic_setting = -1;
        bc.cell_a[1] = c.cell[0], bc.cell_b[1] = c.cell[1], bc.cell_c[1] = c.cell[2];
        bc.cell_alpha[1] = c.cell[3], bc.cell_beta[1] = c.cell[4], bc.cell_gamma[1] = c.cell[5];
        setisyst();
        EXPECT_EQ(bc.xtl_system[1], c.system) << c.cell[3] << " " << c.cell[4] << " " << c.cell[5];
        EXPECT_EQ(bc.xtl_rhombo[1], c.rhombo);
        EXPECT_EQ(bc.monoclinic_setting, c.setting);
    }
}

// Zeros in the input stand for values the system implies. System 2 moves its oblique angle to beta
// and records where it came from in unique_axis, leaving the lengths in place. System 4 depends on
// the rhombohedral flag: equal lengths and angles with it, a = b and gamma 120 without it.
TEST(Completecell, ReducedCells) {
    const struct {
        int system, rhombohedral;
        double in[6], out[6];
        int unique_axis;
    } cases[] = {
        {2, 0, {5, 6, 7, 100, 90, 90}, {5, 6, 7, 90, 100, 90}, 1},
        {2, 0, {5, 6, 7, 90, 95, 90}, {5, 6, 7, 90, 95, 90}, 0},
        {2, 0, {5, 6, 7, 90, 90, 110}, {5, 6, 7, 90, 110, 90}, 2},
        {4, 1, {5, 0, 0, 80, 0, 0}, {5, 5, 5, 80, 80, 80}, 0},
        {4, 0, {5, 0, 7, 90, 90, 0}, {5, 5, 7, 90, 90, 120}, 0},
        {6, 0, {5, 0, 7, 90, 90, 0}, {5, 5, 7, 90, 90, 120}, 0},
        {5, 0, {5, 0, 7, 90, 90, 90}, {5, 5, 7, 90, 90, 90}, 0},
        {7, 0, {5, 0, 0, 90, 90, 90}, {5, 5, 5, 90, 90, 90}, 0},
        {3, 0, {5, 6, 7, 90, 90, 90}, {5, 6, 7, 90, 90, 90}, 0},
    };
    for (const auto& c : cases) {
        import_test::reset_model();
        _lsymm r{};
        r.system = c.system;
        r.rhombohedral = c.rhombohedral;
        for (int i = 0; i < 6; ++i) r.cell[i] = c.in[i];
        completecell(r);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(r.cell[i], c.out[i]) << c.system << " " << i;
        EXPECT_EQ(r.unique_axis, c.unique_axis);
        // The completed cell goes to the model as well as to the record passed in.
        EXPECT_EQ(bc.cell_b[1], c.out[1]);
        EXPECT_EQ(bc.cell_beta[1], c.out[4]);
    }
}

TEST(Imptform, RoundsHalvesAwayFromZeroAndKeepsToTheTable) {
    import_test::reset_model();
    imptform(1.5, -1.5, 0.49, 1.0);
    imptform(2, 2, 0, 0.5);  // no reduction by a common divisor
    ASSERT_EQ(bc.nform, 2);
    EXPECT_EQ(import_test::forms_of(1), (std::vector<std::string>{"2 -2 0", "2 2 0"}));
    EXPECT_EQ(bc.form_dist[2], 0.5);

    ScriptedSeam seam;
    // 9999.5 rounds to 10000, just outside the range, while 9999.4 below rounds to 9999 and is
    // kept. The other two are too large for an int, so the range has to be checked before any
    // conversion.
    for (double big : {1e12, 9999.5, -1e300}) {
        seam.expect("Miller indices must lie between -9999 and 9999", "Message");
        imptform(1, big, 0, 1.0);
    }
    imptform(9999.4, -9999.4, 0, 1.0);
    // The three refused forms used no slot, so this one is number 3; forms and their indices count
    // from 1.
    EXPECT_EQ(bc.nform, 3);
    EXPECT_EQ(bc.form_hkl[3][1], 9999);
    EXPECT_EQ(bc.form_hkl[3][2], -9999);

    // Both counters are set to the end of the table to imitate a full one without adding 200
    // forms.
    bc.nform = cap_forms;
    bc.xtl_form_last[1] = cap_forms;
    seam.expect("Limit reached for input forms: 200", "Warning");
    imptform(1, 0, 0, 1.0);
    EXPECT_EQ(bc.nform, cap_forms);
}

// The inverse replaces the matrix in place. In the second matrix row two is twice row one, so the
// determinant is 0; the call returns false and the input must survive.
TEST(Invertmx, InvertsOrLeavesASingularMatrix) {
    double m[3][3] = {{2, 0, 0}, {0, 4, 0}, {1, 0, 1}};
    ASSERT_TRUE(invertmx(m));
    EXPECT_DOUBLE_EQ(m[0][0], 0.5);
    EXPECT_DOUBLE_EQ(m[1][1], 0.25);
    EXPECT_DOUBLE_EQ(m[2][0], -0.5);
    double s[3][3] = {{1, 2, 3}, {2, 4, 6}, {0, 0, 1}};
    EXPECT_FALSE(invertmx(s));
    EXPECT_EQ(s[1][0], 2.0);
}

}  // namespace import_ops_test_file
