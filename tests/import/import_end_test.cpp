// The end of an import: cell, system, space group from symbol or operators, title, default forms.
#include "import_end.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "blocks.h"
#include "import_fixture.h"
#include "import_ops.h"
#include "sg_import.h"

using kaldex::test::ScriptedSeam;

namespace {

_lsymm record_with(const double (&cell)[6], const char* hm) {
    _lsymm r{};
    r.sign_mode = 1;
    for (int i = 0; i < 6; ++i) r.cell[i] = cell[i];
    r.has_cell = true;
    std::snprintf(r.spgp_symbol, sizeof r.spgp_symbol, "%s", hm);
    return r;
}

constexpr double cubic[6] = {5, 5, 5, 90, 90, 90};
constexpr double monoclinic_b[6] = {5, 6, 7, 90, 100, 90};
const char* const unique_axis_message =
    "This appears to be a monoclinic crystal with unique (symmetry) axis other than b - KALDEX requires the "
    "unique axis\tto be b";

}  // namespace

TEST(Endimport, NoCellKeepsUnitAxes) {
    import_test::reset_model();
    initimport(0);
    _lsymm r = record_with(cubic, "P 1");
    r.has_cell = false;
    ScriptedSeam seam;
    seam.expect("Unit-cell not found - Cartesian axes will be used", "Message");
    seam.expect("Warning: space group does not match axis type", "Message");
    endimport(false, r);
    EXPECT_EQ(bc.cell_a[1], 1.0);
    EXPECT_EQ(bc.xtl_system[1], 8);
    EXPECT_EQ(bc.spgp_number_value, 1);
}

TEST(Endimport, MonoclinicUniqueAxis) {
    for (bool axis_a : {false, true}) {
        import_test::reset_model();
        initimport(0);
        const double cell_a[6] = {5, 6, 7, 100, 90, 90};
        ScriptedSeam seam;
        if (axis_a) seam.expect(unique_axis_message, "Message");
        endimport(false, record_with(axis_a ? cell_a : monoclinic_b, "P 1 2 1"));
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.xtl_system[1], 2);
        EXPECT_EQ(bc.monoclinic_setting, 0);
        EXPECT_EQ(bc.cell_alpha[1], axis_a ? 100.0 : 90.0);  // the cell stays as read
        EXPECT_EQ(import_test::forms_of(1), (std::vector<std::string>{"1 0 0", "0 1 0", "0 0 1", "0 -1 0"}));
    }
}

TEST(Endimport, TitleIsCutAt63) {
    import_test::reset_model();
    initimport(0);
    _lsymm r = record_with(cubic, "F m -3 m");
    const std::string title(80, 't');
    std::memcpy(r.title, title.c_str(), 80);
    ScriptedSeam seam;
    endimport(false, r);
    EXPECT_EQ(std::string(bc.crystal_title[1]), title.substr(0, 63));
    EXPECT_EQ(bc.point_group[1], 32);
    EXPECT_EQ(import_test::forms_of(1), std::vector<std::string>{"1 0 0"});
}

TEST(Endimport, SymbolOrOperatorsByTheOption) {
    // The file's symbol says P 1 2 1, its operators P 1 21 1.
    const struct {
        int source;
        bool force;
        bool operators;
        int number;
    } cases[] = {{0, false, true, 3}, {1, false, true, 4}, {0, true, true, 4}, {1, false, false, 3}};
    for (const auto& c : cases) {
        import_test::reset_model();
        wxgen.import_symmetry_source = c.source;
        initimport(0);
        _lsymm r = record_with(monoclinic_b, "P 1 2 1");
        if (c.operators) {
            addxyz("x,y,z");
            addxyz("-x,y+1/2,-z");
            r.has_operators = true;
        }
        ScriptedSeam seam;
        endimport(c.force, r);
        EXPECT_EQ(bc.spgp_number_value, c.number) << c.source << c.force << c.operators;
    }
}

TEST(Endimport, FailedOperatorsAskForTheSymbol) {
    for (int answer : {wxOK, wxCANCEL}) {
        import_test::reset_model();
        wxgen.import_symmetry_source = 1;
        initimport(0);
        _lsymm r = record_with(cubic, "P m -3 m");
        addxyz("x,y,q");
        r.has_operators = true;
        ScriptedSeam seam;
        seam.expect("ParseSymXYZ failed", "Message");
        seam.expect("Conversion of operators as XYZ failed - do you want to try using the symbol?", "", answer);
        endimport(false, r);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.point_group[1], answer == wxOK ? 32 : 0);
    }
}

TEST(Endimport, NoUsableSymmetryReallyGivesPMinus1) {
    // No symbol, and numbers outside 1..230 are no number.
    for (int number : {0, 231, 232, -5}) {
        import_test::reset_model();
        initimport(0);
        const double triclinic[6] = {5, 6, 7, 80, 85, 95};
        _lsymm r = record_with(triclinic, "");
        r.sg_number = number;
        ScriptedSeam seam;
        seam.expect("Insufficient information to assign symmetry - default P-1 will be used", "Message");
        endimport(false, r);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.spgp_number_value, 2) << number;
        EXPECT_EQ(bc.point_group[1], 2);
        EXPECT_EQ(import_test::forms_of(1), (std::vector<std::string>{"1 0 0", "0 1 0", "0 0 1"}));
    }
    // A number alone is used.
    import_test::reset_model();
    initimport(0);
    _lsymm r = record_with(cubic, "");
    r.sg_number = 229;
    ScriptedSeam seam;
    endimport(false, r);
    EXPECT_EQ(bc.spgp_number_value, 229);
    EXPECT_EQ(bc.spgp_option_a, 1);  // the engine filled in the Hall symbol
}

TEST(Endimport, FormsFromTheFileAreKept) {
    import_test::reset_model();
    initimport(0);
    imptform(1, 1, 1, 0.5);
    ScriptedSeam seam;
    endimport(false, record_with(cubic, "F m -3 m"));
    EXPECT_EQ(import_test::forms_of(1), std::vector<std::string>{"1 1 1"});
}

TEST(DefaultForms, TrigonalOnRhombohedralAxesDropTheBasalForms) {
    const struct {
        int pg;
        bool rhombo;
        std::vector<std::string> forms;
    } cases[] = {
        {9, false, {"1 0 0", "0 0 1", "0 0 -1"}}, {9, true, {"1 0 0"}},
        {13, false, {"1 0 0", "0 0 1"}},          {6, false, {"1 0 0", "0 1 0", "0 0 1", "0 0 -1"}},
        {1, false, {"1 0 0", "0 1 0", "0 0 1", "-1 0 0", "0 -1 0", "0 0 -1"}},
        {4, false, {"1 0 0", "0 1 0", "0 0 1", "-1 0 0", "0 0 -1"}},
        {0, false, {}},
    };
    for (const auto& c : cases) {
        import_test::reset_model();
        add_default_forms(1, c.pg, c.rhombo);
        EXPECT_EQ(import_test::forms_of(1), c.forms) << c.pg;
    }
}
