// Title and axes: the crystal-system choice, the fields it leaves free, and what OK stores.
#include "title_axes.h"

#include <gtest/gtest.h>

#include "crystal_fixture.h"
#include "scripted_seam.h"

namespace {

using kaldex::test::ScriptedSeam;

const char* const cartesian_question = "Axes should be unit Cartesian for QKALDEX mode - do you want to convert ?";

TEST(TitleAxes, SystemIndexOfEveryStoredSystem) {
    const int expected[][3] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 1, 4}, {4, 0, 5},
                               {5, 0, 6}, {6, 0, 7}, {7, 0, 8}, {8, 0, 0}, {0, 0, 0}};
    for (const auto& e : expected) EXPECT_EQ(system_index_of(e[0], e[1]), e[2]) << e[0] << " " << e[1];
}

TEST(TitleAxes, FreeParametersOfEachChoice) {
    using Free = std::array<bool, 6>;
    EXPECT_EQ(free_cell_parameters(7, 0), (Free{true, false, true, false, false, false})) << "hexagonal: a, c";
    EXPECT_EQ(free_cell_parameters(4, 0), (Free{true, false, false, true, false, false})) << "rhombohedral: a, alpha";
    EXPECT_EQ(free_cell_parameters(2, 0), (Free{true, true, true, false, true, false})) << "monoclinic beta";
    EXPECT_EQ(free_cell_parameters(2, 2), (Free{true, true, true, false, false, true})) << "monoclinic gamma";
    EXPECT_EQ(free_cell_parameters(2, 7), (Free{true, true, true, true, true, true}));
    EXPECT_EQ(free_cell_parameters(8, 0), (Free{true, false, false, false, false, false})) << "cubic: a";
    EXPECT_EQ(free_cell_parameters(0, 0), (Free{}));
}

class TitleAxesStore : public ::testing::Test {
protected:
    void SetUp() override { crystal_test::reset_crystal_model(); }
    // Typed values: a 5, b 6, c 7, alpha 80, beta 95, gamma 110.
    TitleAxesValues typed(int index) {
        TitleAxesValues v = titleaxes_load();
        v.a = 5;
        v.b = 6;
        v.c = 7;
        v.alpha = 80;
        v.beta = 95;
        v.gamma = 110;
        v.system_index = index;
        return v;
    }
    void expect_cell(double a, double b, double c, double al, double be, double ga) {
        EXPECT_DOUBLE_EQ(bc.cell_a[1], a);
        EXPECT_DOUBLE_EQ(bc.cell_b[1], b);
        EXPECT_DOUBLE_EQ(bc.cell_c[1], c);
        EXPECT_DOUBLE_EQ(bc.cell_alpha[1], al);
        EXPECT_DOUBLE_EQ(bc.cell_beta[1], be);
        EXPECT_DOUBLE_EQ(bc.cell_gamma[1], ga);
    }
};

TEST_F(TitleAxesStore, ACrystalWithoutASystemStartsOnTheChoiceOfTheMode) {
    struct Case {
        int cartesian_mode, stored, index;
    };
    const Case cases[] = {
        {0, 0, 1},                 // a new data set in the standard mode: triclinic, not unit Cartesian
        {0, system_hexagonal, 7},  // a stored system is shown as it is
        {0, system_cartesian, 0},
        {1, 0, 0},                 // the Cartesian mode's only cell
        {1, system_cartesian, 0},
    };
    for (const Case& c : cases) {
        bc.cartesian_mode = c.cartesian_mode;
        bc.xtl_system[1] = c.stored;
        EXPECT_EQ(titleaxes_load().system_index, c.index) << c.cartesian_mode << " " << c.stored;
    }
    bc.cartesian_mode = 0;
}

TEST_F(TitleAxesStore, EachSystemForcesItsFixedValues) {
    titleaxes_store(typed(7));
    EXPECT_EQ(bc.xtl_system[1], 6);
    expect_cell(5, 5, 7, 90, 90, 120);

    titleaxes_store(typed(4));
    EXPECT_EQ(bc.xtl_system[1], 4);
    EXPECT_EQ(bc.xtl_rhombo[1], 1);
    expect_cell(5, 5, 5, 80, 80, 80);
    titleaxes_store(typed(5));
    EXPECT_EQ(bc.xtl_rhombo[1], 0) << "trigonal hexagonal clears the rhombohedral flag";
    expect_cell(5, 5, 7, 90, 90, 120);

    bc.monoclinic_setting = 0;
    titleaxes_store(typed(2));
    EXPECT_EQ(bc.xtl_system[1], 2);
    expect_cell(5, 6, 7, 90, 95, 90);

    titleaxes_store(typed(1));
    expect_cell(5, 6, 7, 80, 95, 110);
    titleaxes_store(typed(8));
    EXPECT_EQ(bc.xtl_system[1], 7);
    expect_cell(5, 5, 5, 90, 90, 90);
    titleaxes_store(typed(6));
    EXPECT_EQ(bc.xtl_system[1], 5);
    expect_cell(5, 5, 7, 90, 90, 90);
    titleaxes_store(typed(3));
    expect_cell(5, 6, 7, 90, 90, 90);
    titleaxes_store(typed(0));
    EXPECT_EQ(bc.xtl_system[1], 8);
    expect_cell(1, 1, 1, 90, 90, 90);
}

TEST_F(TitleAxesStore, TitleIsOneLineOfAtMost63Characters) {
    TitleAxesValues v = typed(8);
    v.title = "Garnet\nfrom Elba";
    titleaxes_store(v);
    EXPECT_STREQ(bc.crystal_title[1], "Garnet from Elba");
    v.title = wxString('x', 62) + wxString::FromUTF8("\xc3\xa9\xc3\xa9");  // 62 + two 2-byte letters
    titleaxes_store(v);
    EXPECT_EQ(std::strlen(bc.crystal_title[1]), 62u) << "cut at a character boundary";
}

TEST_F(TitleAxesStore, CartesianModeQuestions) {
    bc.cartesian_mode = 1;
    bc.xtl_system[1] = system_cubic;
    {
        // Yes at opening converts at once, even when the dialog is then cancelled.
        ScriptedSeam seam;
        seam.expect(cartesian_question, "", wxYES);
        titleaxes_offer_cartesian();
        EXPECT_EQ(bc.xtl_system[1], 8);
    }
    bc.xtl_system[1] = system_cubic;
    bc.cell_a[1] = 4;
    {
        ScriptedSeam seam;
        seam.expect(cartesian_question, "", wxNO);
        titleaxes_offer_cartesian();
        EXPECT_EQ(bc.xtl_system[1], 7);
        // No at opening, Yes at OK: the unit Cartesian cell.
        seam.expect(cartesian_question, "", wxYES);
        titleaxes_store(typed(8));
        EXPECT_EQ(bc.xtl_system[1], 8);
        expect_cell(1, 1, 1, 90, 90, 90);
        // No at OK: the cell as typed, the system unchanged.
        seam.expect(cartesian_question, "", wxNO);
        titleaxes_store(typed(8));
        EXPECT_EQ(bc.xtl_system[1], 8);
        expect_cell(5, 6, 7, 80, 95, 110);
    }
}

}  // namespace
