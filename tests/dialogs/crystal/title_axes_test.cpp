// Title and axes: the crystal-system choice, the fields it leaves free, and what OK stores.
#include "title_axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

#include "../../datafiles/kdx_fixture.h"
#include "../../import/import_fixture.h"
#include "crystal_fixture.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "initial.h"
#include "model/model_snapshot.h"
#include "point_symmetry.h"
#include "scripted_seam.h"
#include "space_group.h"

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

// OK refuses the cell it would store, the typed values with those the choice forces, when it is no
// cell, for the main crystal and a guest alike; the values the choice forces to a cell are taken.
TEST_F(TitleAxesStore, ACellThatIsNoCellIsRefusedAtOk) {
    const std::string no_angle = " is no cell angle (it must lie between 0 and 180 degrees)";
    struct Case {
        const char* name;
        int crystal, cartesian_mode, index;
        double cell[6];
        std::string refusal;
    };
    const Case cases[] = {
        {"triclinic gamma 200", 1, 0, 1, {5, 6, 7, 80, 85, 200},
         "The unit cell 5, 6, 7, 80, 85, 200 cannot be used: the angle gamma = 200" + no_angle},
        {"guest triclinic gamma 200", 3, 0, 1, {5, 6, 7, 80, 85, 200},
         "The unit cell 5, 6, 7, 80, 85, 200 cannot be used: the angle gamma = 200" + no_angle},
        {"triclinic alpha 180", 1, 0, 1, {5, 6, 7, 180, 85, 100},
         "The unit cell 5, 6, 7, 180, 85, 100 cannot be used: the angle alpha = 180" + no_angle},
        {"triclinic angles that do not close", 2, 0, 1, {5, 6, 7, 30, 30, 100},
         "The unit cell 5, 6, 7, 30, 30, 100 cannot be used: the angles alpha = 30, beta = 30 and gamma = 100 make "
         "no cell"},
        {"rhombohedral alpha 120", 1, 0, 4, {5, 6, 7, 120, 85, 100},
         "The unit cell 5, 5, 5, 120, 120, 120 cannot be used: the angles alpha = 120, beta = 120 and gamma = 120 "
         "make no cell"},
        {"monoclinic beta 180", 1, 0, 2, {5, 6, 7, 80, 180, 100},
         "The unit cell 5, 6, 7, 90, 180, 90 cannot be used: the angle beta = 180" + no_angle},
        {"Cartesian mode, a crystal kept off unit Cartesian", 1, 1, 1, {5, 6, 7, 80, 85, 200},
         "The unit cell 5, 6, 7, 80, 85, 200 cannot be used: the angle gamma = 200" + no_angle},
        {"triclinic", 1, 0, 1, {5, 6, 7, 80, 85, 110}, ""},
        {"rhombohedral alpha 100", 3, 0, 4, {5, 6, 7, 100, 85, 200}, ""},
        {"cubic: the hidden angles are forced", 1, 0, 8, {5, 6, 7, 180, 180, 1000}, ""},
        {"hexagonal", 1, 0, 7, {5, 6, 7, 0.1, 180, 1000}, ""},
        {"unit Cartesian", 1, 1, 0, {5, 6, 7, 80, 85, 200}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crystal_test::reset_crystal_model();
        bc.ncrystal = std::max(c.crystal, 1);
        bc.cur_crystal = c.crystal;
        bc.cartesian_mode = c.cartesian_mode;
        bc.monoclinic_setting = monoclinic_unique_b;
        TitleAxesValues v = titleaxes_load();
        v.system_index = c.index;
        v.a = c.cell[0], v.b = c.cell[1], v.c = c.cell[2];
        v.alpha = c.cell[3], v.beta = c.cell[4], v.gamma = c.cell[5];
        EXPECT_EQ(titleaxes_refusal(v), c.refusal);
    }
    bc.cartesian_mode = 0;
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
    bc.cell_a[1] = 3;  // a unit cube would have Cartesian axes already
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

TEST_F(TitleAxesStore, ACellThatDoesNotFitItsKeptSystemIsTold) {
    bc.cell_c[1] = 7;  // a cubic crystal with a tetragonal cell, as a hand-made file may give it
    TitleAxesValues v = titleaxes_load();
    v.title = "Retitled";
    ScriptedSeam seam;
    seam.expect("The cell of this crystal did not fit its crystal system \"cubic\", which sets c from 7 to 1",
                "Message");
    titleaxes_store(v);
    expect_cell(1, 1, 1, 90, 90, 90);
}

// Every kind of crystal keeps its system and cell through an OK of Title+Axes (before the save and
// after reopening) and through save and reopen; the space group of its own kind is applied to the
// reopened crystal without a word about its axes.
struct SystemCase {
    const char* name;
    int k;                    // 1 the main crystal, 2 an epitaxial guest
    int point_group, rhombohedral;
    double cell[6];
    int held;                 // the system before the save, as Title+Axes or an import left it
    int reopened;             // the system after reopening
    const char* space_group;  // applied to the reopened main crystal ("" none)
};

void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.name; }

class CrystalSystems : public kdx_test::KdxTest, public ::testing::WithParamInterface<SystemCase> {
protected:
    void expect_cell(const char* when) {
        const SystemCase& c = GetParam();
        const double now[6] = {bc.cell_a[c.k],     bc.cell_b[c.k],    bc.cell_c[c.k],
                               bc.cell_alpha[c.k], bc.cell_beta[c.k], bc.cell_gamma[c.k]};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(now[i], c.cell[i]) << when << ", cell value " << i;
    }
    // OK of Title+Axes with only the title retyped: no message.
    void ok_title_axes() {
        bc.cur_crystal = GetParam().k;
        ScriptedSeam no_message;
        TitleAxesValues v = titleaxes_load();
        v.title = "Retitled";
        titleaxes_store(v);
    }
};

TEST_P(CrystalSystems, KeptThroughTitleAxesAndSaveAndReopen) {
    const SystemCase& c = GetParam();
    if (c.k == 1)
        kdx_test::model_cube();
    else
        kdx_test::model_epitaxy();
    kdx_test::set_point_group(c.k, c.point_group);
    if (c.point_group == 0) bc.point_group_symbol[c.k][0] = '\0';
    bc.xtl_rhombo[c.k] = c.rhombohedral;
    const double* v = c.cell;
    kdx_test::set_cell(c.k, v[0], v[1], v[2], v[3], v[4], v[5]);
    bc.xtl_system[c.k] = c.held;
    bc.monoclinic_setting = monoclinic_unique_b;

    ok_title_axes();
    expect_cell("OK before the save");
    const std::string first = write("first.kdx");
    {
        ScriptedSeam no_message;
        ASSERT_EQ(read_fresh("first.kdx"), 0);
    }
    ASSERT_EQ(bc.ncrystal, c.k);
    EXPECT_EQ(bc.xtl_system[c.k], c.reopened);
    EXPECT_EQ(bc.xtl_rhombo[c.k], c.rhombohedral);
    expect_cell("reopened");
    ok_title_axes();
    EXPECT_EQ(bc.xtl_system[c.k], c.reopened);
    expect_cell("OK after reopening");
    EXPECT_EQ(write("second.kdx"), first);

    if (c.space_group[0] == '\0') return;
    bc.cur_crystal = 1;
    SpaceGroupValues group = spgp_load();
    group.symbol_kind = 0;
    group.hm_text = c.space_group;
    group.hmax = group.kmax = group.lmax = 1;
    ScriptedSeam seam;
    seam.expect(crystal_test::replace_question, "", wxOK);
    EXPECT_TRUE(spgp_apply(group));
}

// clang-format off
const SystemCase system_cases[] = {
    {"triclinic, gamma free",                   1,  2, 0, {1, 1.2, 1.5, 90, 90, 105}, 1, 1, "P -1"},
    {"triclinic, alpha free",                   1,  2, 0, {1, 1.2, 1.5, 105, 90, 90}, 1, 1, ""},
    {"triclinic of a P 1 1 2/m import",         1,  2, 0, {5, 6, 7, 90, 90, 105},     2, 1, ""},
    {"monoclinic, unique axis b",               1,  5, 0, {5, 6, 7, 90, 100, 90},     2, 2, "P 1 2/m 1"},
    {"monoclinic, unique axis a",               1,  5, 0, {5, 6, 7, 100, 90, 90},     2, 2, ""},
    {"monoclinic, unique axis c",               1,  5, 0, {5, 6, 7, 90, 90, 100},     2, 2, ""},
    {"monoclinic, beta 90",                     1,  5, 0, {5, 6, 7, 90, 90, 90},      2, 2, ""},
    {"orthorhombic",                            1,  8, 0, {5, 6, 7, 90, 90, 90},      3, 3, "P m m m"},
    {"trigonal on hexagonal axes",              1, 11, 0, {4.9134, 4.9134, 5.4052, 90, 90, 120}, 4, 4, "P 32 2 1"},
    {"trigonal 31m in its other orientation",   1, 112, 0, {5, 5, 7, 90, 90, 120},    4, 4, ""},
    {"trigonal on rhombohedral axes",           1, 13, 1, {5, 5, 5, 80, 80, 80},      4, 4, "R -3 m :R"},
    {"trigonal on rhombohedral axes of a cube", 1,  9, 1, {5, 5, 5, 90, 90, 90},      4, 4, "R 3 :R"},
    {"tetragonal",                              1, 20, 0, {5, 5, 7, 90, 90, 90},      5, 5, "P 4/m m m"},
    {"hexagonal",                               1, 27, 0, {5, 5, 7, 90, 90, 120},     6, 6, "P 6/m m m"},
    {"cubic",                                   1, 32, 0, {5, 5, 5, 90, 90, 90},      7, 7, "P m -3 m"},
    {"cubic on the unit cell",                  1, 32, 0, {1, 1, 1, 90, 90, 90},      7, 7, "F m -3 m"},
    {"no point group yet: the cell decides",    1,  0, 0, {5, 6, 7, 90, 100, 90},     2, 2, ""},
    {"guest monoclinic, beta a hair off 90",    2,  5, 0, {1, 1, 1, 90, 90.00000002, 90}, 2, 2, ""},
    {"guest triclinic, gamma free",             2,  2, 0, {1, 1.2, 1.5, 90, 90, 105}, 1, 1, ""},
    {"guest trigonal on rhombohedral axes of a cube", 2, 9, 1, {1, 1, 1, 90, 90, 90}, 4, 4, ""},
};
// clang-format on

// Every road that sets a crystal's system (an import of a real file's shape, Title+Axes with Point
// Symmetry, a space group on a crystal without a class, the reader of a shipped example) gives the
// system its data file reopens with: after the save and reopening the system and cell are the
// same, an unchanged OK of Title+Axes changes nothing, and the Space Group dialog's OK with the
// crystal's own group warns about the axes after reopening exactly when it did before the save.
struct RoadCase {
    const char* name;
    std::function<void()> road;
    int k;                  // 1 the main crystal, 2 an epitaxial guest
    int system;             // the system the road gives
    const char* own_group;  // the main crystal's own space group ("" none)
    bool warns;             // whether that group's OK warns "space group does not match axis type"
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

const char* const axis_warning = "Warning: space group does not match axis type";

void start_without_class() {
    kdx_test::begin_crystal(1, "", 0);
    bc.point_group_symbol[1][0] = '\0';
    bc.cur_crystal = 1;
}

// The end of an import of a file that gives this cell and symbol.
std::function<void()> imported(std::array<double, 6> cell, const char* symbol) {
    return [cell, symbol] {
        start_without_class();
        initimport(0);
        _lsymm r{};
        r.sign_mode = 1;
        r.has_cell = true;
        for (int i = 0; i < 6; ++i) r.cell[i] = cell[i];
        std::snprintf(r.spgp_symbol, sizeof r.spgp_symbol, "%s", symbol);
        ScriptedSeam any;
        any.allow_any(wxOK);
        ASSERT_TRUE(endimport(false, r));
    };
}

// A committed CIF fixture through the CIF reader.
std::function<void()> imported_cif(const char* file) {
    return [file] {
        start_without_class();
        import_test::ScriptedChoices choices;
        choices.path = std::string(KALDEX_SOURCE_DIR) + "/tests/import/cif_files/" + file;
        ScriptedSeam any;
        any.allow_any(wxOK);
        ASSERT_EQ(switchimport(3), 1);
    };
}

// A structure file written by the test, read by the reader of its import format.
std::function<void()> imported_text(int format, const char* name, std::string text) {
    return [=] {
        start_without_class();
        init_shelx_tags();
        import_test::TempFile file(text, name);
        import_test::ScriptedChoices choices;
        choices.path = file.path();
        ScriptedSeam any;
        any.allow_any(wxOK);
        ASSERT_EQ(switchimport(format), 1);
    };
}

// Title+Axes with a system choice and cell typed for crystal k, then Point Symmetry (code 0: the
// class the crystal had is left).
std::function<void()> typed(int k, int choice, std::array<double, 6> cell, int point_group) {
    return [=] {
        if (k == 1)
            kdx_test::model_cube();
        else
            kdx_test::model_epitaxy();
        bc.monoclinic_setting = monoclinic_unique_b;
        bc.cur_crystal = k;
        TitleAxesValues v = titleaxes_load();
        v.system_index = choice;
        v.a = cell[0], v.b = cell[1], v.c = cell[2], v.alpha = cell[3], v.beta = cell[4], v.gamma = cell[5];
        ScriptedSeam any;
        any.allow_any(wxOK);
        titleaxes_store(v);
        if (point_group != 0) point_symmetry_store(point_symmetry_index(point_group));
    };
}

// A cubic cell typed for a crystal without a class, then its space group (as Donnay-Harker does).
std::function<void()> typed_then_group(double a, const char* group) {
    return [a, group] {
        start_without_class();
        kdx_test::add_form(1, 0, 0, 1.0);
        TitleAxesValues v = titleaxes_load();
        v.system_index = 8;
        v.a = a;
        titleaxes_store(v);
        SpaceGroupValues g = spgp_load();
        g.symbol_kind = 0;
        g.hm_text = group;
        g.hmax = g.kmax = g.lmax = 1;
        ScriptedSeam any;
        any.allow_any(wxOK);
        ASSERT_TRUE(spgp_apply(g));
    };
}

std::function<void()> shipped(const char* file) {
    return [file] {
        int err = -1;
        ScriptedSeam no_message;
        finoutr(0, (std::string(KALDEX_SOURCE_DIR) + "/examples/" + file).c_str(), err);
        ASSERT_EQ(err, 0);
    };
}

class CrystalRoads : public kdx_test::KdxTest, public ::testing::WithParamInterface<RoadCase> {
protected:
    std::array<double, 6> cell_of(int k) const {
        return {bc.cell_a[k], bc.cell_b[k], bc.cell_c[k], bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]};
    }
    // An OK of Title+Axes with nothing changed: no message, the same cell and system.
    void unchanged_ok(const char* when) {
        const int k = GetParam().k;
        const std::array<double, 6> cell = cell_of(k);
        const int system = bc.xtl_system[k];
        bc.cur_crystal = k;
        {
            ScriptedSeam no_message;
            titleaxes_store(titleaxes_load());
        }
        EXPECT_EQ(cell_of(k), cell) << when;
        EXPECT_EQ(bc.xtl_system[k], system) << when;
    }
    // Whether the Space Group dialog's OK with the crystal's own group warns about the axes; the
    // model is put back as it was.
    bool own_group_warns() {
        const auto kept = take_snapshot();
        bc.cur_crystal = 1;
        SpaceGroupValues group = spgp_load();
        group.symbol_kind = 0;
        group.hm_text = GetParam().own_group;
        group.hmax = group.kmax = group.lmax = 1;
        bool warned = false;
        {
            ScriptedSeam seam;
            seam.allow_any(wxOK);
            EXPECT_TRUE(spgp_apply(group));
            for (const auto& prompt : seam.seen()) warned = warned || prompt.text == axis_warning;
        }
        restore(*kept);
        return warned;
    }
};

TEST_P(CrystalRoads, ReopenWithTheSystemTheyHadBeforeTheSave) {
    const RoadCase& c = GetParam();
    c.road();
    if (HasFatalFailure()) return;
    EXPECT_EQ(bc.xtl_system[c.k], c.system) << "before the save";
    unchanged_ok("OK before the save");
    // The free angle Title+Axes offers for the choice "monoclinic".
    bc.cur_crystal = c.k;
    const int free_angle = titleaxes_load().monoclinic_setting;
    const bool own_group = c.own_group[0] != '\0';
    const bool warned = own_group && own_group_warns();
    EXPECT_EQ(warned, c.warns) << "before the save";
    const std::array<double, 6> cell = cell_of(c.k);

    write("first.kdx");
    {
        ScriptedSeam no_message;
        ASSERT_EQ(read_fresh("first.kdx"), 0);
    }
    ASSERT_GE(bc.ncrystal, c.k);
    EXPECT_EQ(bc.xtl_system[c.k], c.system) << "reopened";
    // The file keeps seven decimals.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(cell_of(c.k)[i], cell[i], 1e-7) << "reopened, cell value " << i;
    unchanged_ok("OK after reopening");
    bc.cur_crystal = c.k;
    EXPECT_EQ(titleaxes_load().monoclinic_setting, free_angle) << "the free angle offered, reopened";
    if (own_group) EXPECT_EQ(own_group_warns(), warned) << "reopened";
}

// Files of the readers that name no unique axis, with a group of the program's monoclinic classes
// (or an orthorhombic one) on a right-angled cell.
const std::string shelx_twofold =
    "TITL twofold\nCELL 0.71073 5.0 6.0 7.0 90 90 90\nLATT -1\nSYMM -X, Y, -Z\nSFAC Si\nSi 1 0.1 0.2 0.3 11.0\nEND\n";
const std::string shelx_mmm = "TITL mmm\nCELL 0.71073 5.0 6.0 7.0 90 90 90\nLATT 1\nSYMM -X, -Y, Z\nSYMM X, -Y, -Z\n"
                              "SFAC Si\nSi 1 0.1 0.2 0.3 11.0\nEND\n";
const std::string iza_p2m = "\n\nXYZ\nCrystal data:  Space group P2/m (No. 10)\n"
                            "a = 5.000 A  b = 6.000 A  c = 7.000 A\n"
                            "alpha = 90.000 deg  beta = 90.000 deg  gamma = 90.000 deg\n"
                            "Atomic coordinates\n\nT1  Si  0.4224 0.0565 -0.3380 1.0 1.5\n";
const std::string xafs_p2m =
    "title mono\nspace = P 1 2/m 1\na = 5 b = 6 c = 7\natom\nSi 0.1 0.2 0.3 Si1 x\n-----\n";

// clang-format off
const RoadCase road_cases[] = {
    {"import P 1 1 2/m, unique axis c",          imported({5, 6, 7, 90, 90, 100}, "P 1 1 2/m"),   1, system_triclinic,    "P 1 1 2/m", true},
    {"import P 1 2/m 1 on a right-angled cell",  imported({5, 6, 7, 90, 90, 90}, "P 1 2/m 1"),    1, system_monoclinic,   "P 1 2/m 1", false},
    {"import P 2 m m, twofold along a",          imported({5, 6, 7, 90, 90, 90}, "P 2 m m"),      1, system_monoclinic,   "P 2 m m",   true},
    {"import P m m m, beta 0.013 off 90",        imported({5, 6, 7, 90, 90.013, 90}, "P m m m"),  1, system_monoclinic,   "P m m m",   true},
    {"import P 1 on a cubic cell",               imported({5, 5, 5, 90, 90, 90}, "P 1"),          1, system_triclinic,    "P 1",       false},
    {"import F m -3 m on the unit cell",         imported({1, 1, 1, 90, 90, 90}, "F m -3 m"),     1, system_cubic,        "F m -3 m",  false},
    {"import R -3 m on rhombohedral axes",       imported({5, 5, 5, 80, 80, 80}, "R -3 m"),       1, system_trigonal,     "R -3 m :R", false},
    {"SHELX twofold on a right-angled cell",     imported_text(2, "x.res", shelx_twofold),        1, system_monoclinic,   "",          false},
    {"SHELX mmm on a right-angled cell",         imported_text(2, "x.res", shelx_mmm),            1, system_orthorhombic, "",          false},
    {"IZA P 2/m on a right-angled cell",         imported_text(22, "x.iza", iza_p2m),             1, system_monoclinic,   "",          false},
    {"XAFS P 2/m on a right-angled cell",        imported_text(20, "x.inp", xafs_p2m),            1, system_monoclinic,   "",          false},
    {"CIF P 1 on a cubic cell",                  imported_cif("ase_diamond.cif"),                 1, system_triclinic,    "P 1",       false},
    {"CIF C 2/c",                                imported_cif("pymatgen_gypsum.cif"),             1, system_monoclinic,   "C 1 2/c 1", false},
    {"CIF R -3 c on hexagonal axes",             imported_cif("gemmi_corundum.cif"),              1, system_trigonal,     "R -3 c :H", false},
    {"CIF molecule on Cartesian axes, C 1 2 1",  imported_cif("gemmi_mm_c121.cif"),               1, system_monoclinic,   "C 1 2 1",   false},
    {"typed cubic a = 1, m3m",                   typed(1, 8, {1, 1, 1, 90, 90, 90}, 32),          1, system_cubic,        "F m -3 m",  false},
    {"guest typed cubic a = 1, m3m",             typed(2, 8, {1, 1, 1, 90, 90, 90}, 32),          2, system_cubic,        "",          false},
    {"typed monoclinic with beta 90, 2/m",       typed(1, 2, {5, 6, 7, 90, 90, 90}, 5),           1, system_monoclinic,   "P 1 2/m 1", false},
    {"typed tetragonal, class m3m kept",         typed(1, 6, {5, 5, 7, 90, 90, 90}, 0),           1, system_tetragonal,   "P m -3 m",  true},
    {"typed trigonal rhombohedral, -3m",         typed(1, 4, {5, 5, 5, 80, 80, 80}, 13),          1, system_trigonal,     "R -3 m :R", false},
    {"typed cubic a = 1, then F m -3 m",         typed_then_group(1, "F m -3 m"),                 1, system_cubic,        "F m -3 m",  false},
    {"shipped cube",                             shipped("cube.kdx"),                             1, system_cubic,        "F m -3 m",  false},
    {"shipped octahedron",                       shipped("octahedron.kdx"),                       1, system_cubic,        "F m -3 m",  false},
    {"shipped contact twin",                     shipped("contact_twin.kdx"),                     1, system_cubic,        "F m -3 m",  false},
    {"shipped interpenetration twin",            shipped("interpenetration_twin.kdx"),            1, system_cubic,        "F m -3 m",  false},
    {"shipped spinel twin",                      shipped("spinel_twin_cube.kdx"),                 1, system_cubic,        "F m -3 m",  false},
    {"shipped epitaxial pair, guest",            shipped("epitaxial_pair.kdx"),                   2, system_cubic,        "",          false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Roads, CrystalRoads, ::testing::ValuesIn(road_cases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

using ShippedCrystals = kdx_test::KdxTest;

// The shipped quartz, a trigonal crystal on hexagonal axes, takes its own group when reopened.
TEST_F(ShippedCrystals, QuartzTakesItsOwnGroupWithoutAWordOnItsAxes) {
    int err = -1;
    finoutr(0, (std::string(KALDEX_SOURCE_DIR) + "/examples/quartz.kdx").c_str(), err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(bc.xtl_system[1], system_trigonal);
    SpaceGroupValues group = spgp_load();
    group.symbol_kind = 0;
    group.hm_text = "P 32 2 1";
    group.hmax = group.kmax = group.lmax = 1;
    ScriptedSeam seam;
    seam.expect(crystal_test::replace_question, "", wxOK);
    EXPECT_TRUE(spgp_apply(group));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CrystalSystems, ::testing::ValuesIn(system_cases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

}  // namespace
