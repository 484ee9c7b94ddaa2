// The end of an import: cell, system, space group from symbol or operators, title, default forms.
#include "import_end.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "blocks.h"
#include "calc.h"
#include "reader_fixture.h"
#include "import_ops.h"
#include "sg_import.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace import_end_test_file {

using kaldex::test::ScriptedSeam;

namespace {

// Builds the record a reader would hand to endimport(). Cell and symbol are filled in and r{}
// value-initialises the rest, so a test adds only the fields it is about: title, number, Hall
// symbol or the operator flag. Taking the cell as a reference to exactly six doubles makes the
// compiler refuse a shorter array; snprintf ends the symbol with a null and cuts one that is too
// long.
_lsymm record_with(const double (&cell)[6], const char* hm) {
    _lsymm r{};
    r.sign_mode = 1;
    for (int i = 0; i < 6; ++i) r.cell[i] = cell[i];
    r.has_cell = true;
    std::snprintf(r.spgp_symbol, sizeof r.spgp_symbol, "%s", hm);
    return r;
}

constexpr double cubic[6] = {5, 5, 5, 90, 90, 90};
// Only beta differs from 90, so the cell itself points to b as the unique axis.
constexpr double monoclinic_b[6] = {5, 6, 7, 90, 100, 90};
// The tab between "unique axis" and "to" belongs to the expected text; a blank in its place would
// be another message.
const char* const unique_axis_message =
    "This appears to be a monoclinic crystal with unique (symmetry) axis other than b - KALDEX requires the "
    "unique axis\tto be b";

}  // namespace

// The cell's six numbers are valid here; only has_cell is cleared. The flag therefore decides
// whether there is a cell, not the values.
TEST(Endimport, NoCellImportsNothing) {
    // The order in these tests matters: reset_model() first, since it clears the form count, the
    // import options and the path; then initimport(); then operators or forms; endimport() last.
    import_test::reset_model();
    initimport(0);
    _lsymm r = record_with(cubic, "P 1");
    r.has_cell = false;
    ScriptedSeam seam;
    // Messages are scripted before the call because they appear while endimport() runs. The second
    // argument is the caption; a question takes its answer as a third.
    seam.expect("Unit-cell not found in the import file - nothing imported", "Message");
    EXPECT_FALSE(endimport(false, r));
}

// The same symbol is imported with the odd angle at alpha and then at beta. The message is a
// warning only: system, setting and forms come out alike in both runs. The fourth form 0 -1 0 is
// there because a twofold axis along b turns 1 0 0 into -1 0 0 and 0 0 1 into 0 0 -1 but leaves 0
// 1 0 in place, so the far side of b needs a form of its own.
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

// A structure's cell takes the values its group's system fixes where the file gives them to within
// its digits; an angle the system leaves free stays as read, however near 90 (the program's
// monoclinic groups leave beta free). A monoclinic group on operators alike.
TEST(Endimport, OnlyTheValuesTheSystemFixesAreSnapped) {
    // cell is the input and angles the expected alpha, beta, gamma. The triple 90.004, 90.003,
    // 89.997 appears twice on purpose: under P 1 21/c 1 it becomes 90, 90.003, 90, under P m m m
    // it becomes 90, 90, 90, so the system makes the difference and not the size of the deviation.
    const struct {
        const char* name;
        double cell[6];
        const char* symbol;
        bool operators;
        double angles[3];
        int system;
    } cases[] = {
        {"P 1 21/c 1, beta 90.003", {5, 6, 7, 90, 90.003, 90}, "P 1 21/c 1", false, {90, 90.003, 90}, system_monoclinic},
        {"C 1 2/c 1, beta 90.005", {5, 6, 7, 90, 90.005, 90}, "C 1 2/c 1", false, {90, 90.005, 90}, system_monoclinic},
        {"P 1 2 1, beta 89.996", {5, 6, 7, 90, 89.996, 90}, "P 1 2 1", false, {90, 89.996, 90}, system_monoclinic},
        {"P 1 21/c 1, alpha and gamma near 90",
         {5, 6, 7, 90.004, 90.003, 89.997}, "P 1 21/c 1", false, {90, 90.003, 90}, system_monoclinic},
        {"twofold operators, beta 90.003", {5, 6, 7, 90, 90.003, 90}, "", true, {90, 90.003, 90}, system_monoclinic},
        {"P m m m, every angle fixed", {5, 6, 7, 90.004, 90.003, 89.997}, "P m m m", false, {90, 90, 90},
         system_orthorhombic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        import_test::reset_model();
        initimport(0);
        _lsymm r = record_with(c.cell, c.symbol);
        // The case without a symbol gets its group from the identity and a twofold axis along b.
        // addxyz() keeps the operators outside the record, so has_operators must be set as well to
        // tell endimport() of them.
        if (c.operators) {
            addxyz("x,y,z");
            addxyz("-x,y,-z");
            r.has_operators = true;
        }
        ScriptedSeam seam;
        ASSERT_TRUE(endimport(false, r));
        // These comparisons are exact: a snapped angle must be 90 itself, and a free one must be
        // the very double that was read, not a rounded neighbour.
        EXPECT_EQ(bc.cell_alpha[1], c.angles[0]);
        EXPECT_EQ(bc.cell_beta[1], c.angles[1]);
        EXPECT_EQ(bc.cell_gamma[1], c.angles[2]);
        EXPECT_EQ(bc.xtl_system[1], c.system);
    }
}

// Point group 32 needs the single form 1 0 0, as its symmetry copies are all six cube faces.
TEST(Endimport, TitleIsCutAt63) {
    import_test::reset_model();
    initimport(0);
    _lsymm r = record_with(cubic, "F m -3 m");
    const std::string title(80, 't');
    // The 80 letters go in without their closing null. They are more than the 63 that
    // crystal_title is expected to keep, so the cut happens in endimport() and not here.
    std::memcpy(r.title, title.c_str(), 80);
    ScriptedSeam seam;
    endimport(false, r);
    EXPECT_EQ(std::string(bc.crystal_title[1]), title.substr(0, 63));
    EXPECT_EQ(bc.point_group[1], 32);
    EXPECT_EQ(import_test::forms_of(1), std::vector<std::string>{"1 0 0"});
}

TEST(Endimport, SymbolOrOperatorsByTheOption) {
    // The file's symbol says P 1 2 1, its operators P 1 21 1: one notice says which is used, except
    // where the reader makes the operators decide.
    const std::string differ =
        "The symmetry operators in the import file form another group than the space-group symbol 'P 1 2 1' names - ";
    // source goes into import_symmetry_source (0 prefers the symbol, 1 the operators) and force is
    // the first argument of endimport(). Source 0 with force gives group 4 in silence, as there is
    // no choice to report. Source 1 without operators falls back on the symbol and gives group 3,
    // also in silence.
    const struct {
        int source;
        bool force;
        bool operators;
        int number;
        std::string notice;
    } cases[] = {{0, false, true, 3, differ + "the space-group symbol is used"},
                 {1, false, true, 4, differ + "the symmetry operators are used"},
                 {0, true, true, 4, ""},
                 {1, false, false, 3, ""}};
    for (const auto& c : cases) {
        import_test::reset_model();
        // Set after reset_model(), which puts the option back to 0.
        wxgen.import_symmetry_source = c.source;
        initimport(0);
        _lsymm r = record_with(monoclinic_b, "P 1 2 1");
        if (c.operators) {
            addxyz("x,y,z");
            // The half shift along y turns the twofold axis into a screw axis, group 4 instead of
            // 3. Both have the same point group, so the test has to compare group numbers.
            addxyz("-x,y+1/2,-z");
            r.has_operators = true;
        }
        ScriptedSeam seam;
        if (!c.notice.empty()) seam.expect(c.notice, "Message");
        endimport(c.force, r);
        EXPECT_EQ(bc.spgp_number_value, c.number) << c.source << c.force << c.operators;
    }
}

// With the option at 1 the operators are tried first, and q is no coordinate. OK goes on with the
// symbol P m -3 m and reaches point group 32; Cancel leaves point group 0 and makes endimport()
// return false.
TEST(Endimport, FailedOperatorsAskForTheSymbol) {
    for (int answer : {wxOK, wxCANCEL}) {
        import_test::reset_model();
        wxgen.import_symmetry_source = 1;
        initimport(0);
        _lsymm r = record_with(cubic, "P m -3 m");
        addxyz("x,y,q");
        r.has_operators = true;
        // reset_model() empties the path, so it is set again here for the messages to name a file.
        std::snprintf(wxgen.import_path, sizeof wxgen.import_path, "%s", "/data/x.cif");
        ScriptedSeam seam;
        seam.expect("Cannot read the symmetry operator 'x,y,q' in /data/x.cif", "Message");
        seam.expect("Conversion of operators as XYZ failed - do you want to try using the symbol?", "", answer);
        // Without the symbol no group was built: a failure, and nothing is imported.
        if (answer == wxCANCEL) seam.expect("No space group could be built from /data/x.cif - nothing imported", "Message");
        EXPECT_EQ(endimport(false, r), answer == wxOK);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.point_group[1], answer == wxOK ? 32 : 0);
    }
}

// Operators without any name of their group give the group, whatever the option says; named,
// the option decides.
TEST(Endimport, OperatorsWithoutANameGiveTheGroup) {
    // The cell has to suit the monoclinic and the triclinic alike, as the groups expected below
    // are 1 and 2.
    const double monoclinic[6] = {5, 6, 7, 90, 100, 90};
    // The only operator is x,y,z, which by itself makes group 1. An empty symbol, the symbol "*"
    // and the number 231 all count as no name, so 1 is expected. "P -1" or the number 2 does name
    // a group, and with the option at 0 that name wins over the operators and gives 2.
    const struct {
        const char* symbol;
        int number;
        int expected;
    } cases[] = {{"", 0, 1}, {"", 231, 1}, {"*", 0, 1}, {"P -1", 0, 2}, {"", 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " " + std::to_string(c.number));
        import_test::reset_model();
        wxgen.import_symmetry_source = 0;
        initimport(0);
        _lsymm r = record_with(monoclinic, c.symbol);
        r.sg_number = c.number;
        addxyz("x,y,z");
        r.has_operators = true;
        ScriptedSeam seam;
        // Any message is accepted and answered with OK, because some cases give a notice and some
        // need none; this test judges the group alone.
        seam.allow_any(wxOK);
        EXPECT_TRUE(endimport(false, r));
        EXPECT_EQ(bc.spgp_number_value, c.expected);
    }
}

TEST(Endimport, NoUsableSymmetryReallyGivesPMinus1) {
    // No symbol, and numbers outside 1..230 are no number.
    for (int number : {0, 231, 232, -5}) {
        import_test::reset_model();
        initimport(0);
        // No angle is 90 and no two edges are equal, so the cell suggests no symmetry above the
        // triclinic.
        const double triclinic[6] = {5, 6, 7, 80, 85, 95};
        _lsymm r = record_with(triclinic, "");
        r.sg_number = number;
        ScriptedSeam seam;
        seam.expect("Insufficient information to assign symmetry - default P-1 will be used", "Message");
        endimport(false, r);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.spgp_number_value, 2) << number;
        EXPECT_EQ(bc.point_group[1], 2);
        // Three forms close the crystal because the centre of symmetry adds the opposite face to
        // each.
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

// The form is given before endimport(), as a reader would do it. TitleIsCutAt63 shows that the
// same symbol otherwise brings in 1 0 0, so a lone 1 1 1 proves that defaults are added only where
// the file gave no form.
TEST(Endimport, FormsFromTheFileAreKept) {
    import_test::reset_model();
    initimport(0);
    imptform(1, 1, 1, 0.5);
    ScriptedSeam seam;
    endimport(false, record_with(cubic, "F m -3 m"));
    EXPECT_EQ(import_test::forms_of(1), std::vector<std::string>{"1 1 1"});
}

TEST(DefaultForms, TrigonalOnRhombohedralAxesDropTheBasalForms) {
    // On rhombohedral axes the threefold axis carries 1 0 0 to 0 1 0 and 0 0 1, so 1 0 0 and -1 0
    // 0 together close the crystal without basal faces. Point group 13 makes the opposite faces
    // itself and needs only 1 0 0. Point group 1 makes no copies and lists all six faces; 4
    // mirrors 0 1 0 and so omits 0 -1 0. Point group 0, meaning none, gets no forms.
    const struct {
        int pg;
        bool rhombo;
        std::vector<std::string> forms;
    } cases[] = {
        {9, false, {"1 0 0", "0 0 1", "0 0 -1"}}, {9, true, {"1 0 0", "-1 0 0"}}, {12, true, {"1 0 0", "-1 0 0"}},
        {13, false, {"1 0 0", "0 0 1"}},          {13, true, {"1 0 0"}},
        {6, false, {"1 0 0", "0 1 0", "0 0 1", "0 0 -1"}},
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

// The default forms of every point group, on the axes of its system (trigonal ones on hexagonal and
// on rhombohedral axes), make a closed crystal: the calculation asks nothing and succeeds.
TEST(DefaultForms, EveryPointGroupMakesAClosedCrystal) {
    for (int pg = 1; pg <= 32; ++pg) {
        for (bool rhombo : {false, true}) {
            const bool trigonal = pg >= 9 && pg <= 13;
            // Only point groups 9 to 13 run twice, which makes 37 crystals: 32 on the usual axes
            // and 5 on rhombohedral ones.
            if (rhombo && !trigonal) continue;
            SCOPED_TRACE("point group " + std::to_string(pg) + (rhombo ? " rhombohedral" : ""));
            morph_test::reset_model(pg);
            const bool hexagonal = !rhombo && (trigonal || (pg >= 21 && pg <= 27));
            // The cubic values remain for point groups 28 to 32. Each branch below changes just
            // what its system leaves free, so that no accidental equality, such as a = c in a
            // tetragonal cell, hides a missing form.
            double cell[6] = {5, 5, 5, 90, 90, 90};  // cubic
            if (pg <= 2) cell[1] = 6, cell[2] = 7, cell[3] = 80, cell[4] = 100, cell[5] = 95;
            else if (pg <= 5) cell[1] = 6, cell[2] = 7, cell[4] = 100;
            else if (pg <= 8) cell[1] = 6, cell[2] = 7;
            else if (rhombo) cell[3] = cell[4] = cell[5] = 70;
            else if (hexagonal) cell[2] = 7, cell[5] = 120;
            else if (pg >= 14 && pg <= 20) cell[2] = 7;  // tetragonal
            bc.cell_a[1] = cell[0], bc.cell_b[1] = cell[1], bc.cell_c[1] = cell[2];
            bc.cell_alpha[1] = cell[3], bc.cell_beta[1] = cell[4], bc.cell_gamma[1] = cell[5];
            // Works from the cell stored just above, so the six values must be in place first.
            setisyst();
            // A trigonal crystal on hexagonal axes has the same cell shape as a hexagonal one, a =
            // b and gamma = 120, so the cell cannot tell them apart. The system is set by hand,
            // after setisyst() so that the call does not overwrite it.
            if (hexagonal && trigonal) bc.xtl_system[1] = system_trigonal;
            // Checks the setup itself: if the crystal's axis flag disagreed with rhombo, the forms
            // added below would be for the wrong axes.
            ASSERT_EQ(bc.xtl_rhombo[1], rhombo ? 1 : 0);
            bc.nform = 0;
            add_default_forms(1, pg, rhombo);
            ScriptedSeam seam;
            calcall();
            EXPECT_EQ(wxgen.calc_abort, 0);
            EXPECT_TRUE(seam.done());
        }
    }
}

// A cell no crystal can have is refused with a message naming it; the reader then imports nothing.
TEST(Endimport, RefusesCellsNoCrystalHas) {
    const double nan = std::nan("");
    // The first seven cells fail on a single value, nan included. The last two have acceptable
    // angles that fail together: with 10, 10 and 100 the third angle exceeds the sum of the
    // others, 20, so the axes cannot meet; three times 120 makes 360, which lays all axes in one
    // plane and leaves no volume.
    const struct {
        double cell[6];
        const char* fault;
    } cases[] = {
        {{1e308, 5, 5, 90, 90, 90}, "the edge a = 1e+308 is no cell length"},
        {{5, -1, 5, 90, 90, 90}, "the edge b = -1 is no cell length"},
        {{5, 5, 0, 90, 90, 90}, "the edge c = 0 is no cell length"},
        {{nan, 5, 5, 90, 90, 90}, "the edge a = nan is no cell length"},
        {{5, 5, 5, 0, 90, 90}, "the angle alpha = 0 is no cell angle"},
        {{5, 5, 5, 90, 180, 90}, "the angle beta = 180 is no cell angle"},
        {{5, 5, 5, 90, 90, 1e308}, "the angle gamma = 1e+308 is no cell angle"},
        {{5, 5, 5, 10, 10, 100}, "the angles alpha = 10, beta = 10 and gamma = 100 make no cell"},
        {{5, 5, 5, 120, 120, 120}, "the angles alpha = 120, beta = 120 and gamma = 120 make no cell"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        import_test::reset_model();
        std::snprintf(wxgen.import_path, sizeof wxgen.import_path, "%s", "/data/bad.cif");
        initimport(0);
        ScriptedSeam seam;
        // The message is let through and examined afterwards, since its start and its reason are
        // compared separately and the cell values printed between them are not.
        seam.allow_any(wxOK);
        EXPECT_FALSE(endimport(false, record_with(c.cell, "P 1")));
        // An assertion and not an expectation, because seen()[0] is read next and must exist.
        ASSERT_EQ(seam.seen().size(), 1u);
        EXPECT_EQ(seam.seen()[0].caption, "Error");
        const std::string& text = seam.seen()[0].text;
        EXPECT_EQ(text.rfind("The unit cell ", 0), 0u) << text;
        EXPECT_NE(text.find(" in /data/bad.cif cannot be used: " + std::string(c.fault)), std::string::npos) << text;
        EXPECT_EQ(bc.point_group[1], 0);
    }
    // A rhombohedral cell of 60 degrees is a cell.
    import_test::reset_model();
    initimport(0);
    // The counterpart of the 120 degree case: the angles add up to 180, below 360, and each is
    // less than the sum of the other two.
    const double rhombohedral[6] = {5, 5, 5, 60, 60, 60};
    ScriptedSeam seam;
    EXPECT_TRUE(endimport(false, record_with(rhombohedral, "R -3 m")));
}

// Through a reader: the import fails and the crystal keeps the unit cell.
TEST(Endimport, AReaderWithAnAbsurdCellImportsNothing) {
    import_test::reset_model();
    import_test::TempFile file("data_x\n_cell_length_a 1e308\n_cell_length_b 5\n_cell_length_c 5\n"
                               "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n",
                               "big.cif");
    // Must stay alive until switchimport() returns: its constructor installs it as the source of
    // the import choices and its destructor puts the previous one back.
    import_test::ScriptedChoices choices;
    choices.path = file.path();
    ScriptedSeam seam;
    // The file says 1e308 and the message 1e+308, so the text is printed from the number that was
    // read and not copied from the file.
    seam.expect("The unit cell 1e+308, 5, 5, 90, 90, 90 in " + file.path() +
                    " cannot be used: the edge a = 1e+308 is no cell length (it must lie between 0.0001 and 10000 "
                    "angstrom) - nothing imported",
                "Error");
    EXPECT_EQ(switchimport(3), 0);
}

// A symbol the table does not know gives way to the number the file gives, with a message.
TEST(Endimport, UnknownSymbolGivesWayToTheNumber) {
    const double orthorhombic[6] = {8, 9, 10, 90, 90, 90};
    import_test::reset_model();
    std::snprintf(wxgen.import_path, sizeof wxgen.import_path, "%s", "/data/x.cif");
    initimport(0);
    _lsymm r = record_with(orthorhombic, "I 2/b 2/q 2/m");
    r.sg_number = 72;
    ScriptedSeam seam;
    seam.expect("The space-group symbol 'I 2/b 2/q 2/m' in /data/x.cif names no group of the Int. Tables list - the "
                "space-group number '72' that the file gives is used instead",
                "Message");
    ASSERT_TRUE(endimport(false, r));
    EXPECT_EQ(bc.spgp_number_value, 72);
    EXPECT_EQ(bc.point_group[1], 8);  // mmm

    // A Hall symbol the table does not know gives way to the Hermann-Mauguin symbol.
    import_test::reset_model();
    std::snprintf(wxgen.import_path, sizeof wxgen.import_path, "%s", "/data/x.cif");
    initimport(0);
    // The record is built anew, so the number 72 of the first part does not carry over and only
    // the symbol P m m m can lead to group 47.
    r = record_with(orthorhombic, "P m m m");
    std::snprintf(r.hall_symbol, sizeof r.hall_symbol, "%s", "-Q 2 2");
    seam.expect("The Hall symbol '-Q 2 2' in /data/x.cif names no group of the Int. Tables list - the "
                "space-group symbol 'P m m m' that the file gives is used instead",
                "Message");
    ASSERT_TRUE(endimport(false, r));
    EXPECT_EQ(bc.spgp_number_value, 47);

    // Nothing known: the engine's own message.
    import_test::reset_model();
    initimport(0);
    r = record_with(orthorhombic, "Q 2 2 2");
    r.sg_number = 0;
    // With neither number nor operators there is nothing to fall back on. The one seam serves all
    // three parts, so done() at the end also covers the two notices before.
    seam.expect("Space-group symbol not found in Int. Tables list", "Message");
    endimport(false, r);
    EXPECT_TRUE(seam.done());
}

// A symbol the table does not know, beside the operators the file lists: the operators give the
// group (or, without a table row, its point group) before any number; operators that make no group
// refuse the import.
TEST(Endimport, UnknownSymbolGivesWayToTheOperators) {
    const double triclinic[6] = {5, 6, 7, 80, 85, 95};
    const double tetragonal[6] = {5, 5, 7, 90, 90, 90};
    const double orthorhombic[6] = {8, 9, 10, 90, 90, 90};
    const std::string instead = " in /data/x.cif names no group of the Int. Tables list - the symmetry operators that "
                                "the file gives are used instead";
    // The list holds no centring copies: the symbol's letter gives its centring.
    const auto with_letter = [&](char letter) {
        return instead + ", with the centring of the symbol's letter " + letter + " added";
    };
    const std::string no_row = "Unable to assign space-group symbols";
    const std::string refused = "No space group could be built from /data/x.cif - nothing imported";
    const std::string kept = reader_test::no_table_setting("/data/x.cif");
    // messages lists the expected texts in order. The first case also gives the number 2, yet its
    // notice names the operators, which shows that they come before the number. An empty
    // stored_hall belongs to groups without a table row, which keep only their point group. In the
    // last case x+1/4,y,z applied twice gives x+1/2,y,z, which the list lacks, so the operators
    // form no group and the import is refused.
    const struct {
        const double* cell;
        const char* symbol;
        const char* hall;
        int number;
        std::vector<std::string> lines;
        std::vector<std::string> messages;
        int point_group;  // 0: refused
        const char* stored_hall;
        std::vector<std::string> forms;
    } cases[] = {
        {triclinic, "C -1", "", 2, {"x,y,z", "-x,-y,-z"},
         {"The space-group symbol 'C -1'" + with_letter('C'),
          "Centred triclinic lattice: Int. Tables list has no symbol for it - use a primitive cell", kept},
         2, "", {"1 0 0", "0 1 0", "0 0 1"}},
        {tetragonal, "F 4/m m m", "", 0,
         {"x,y,z", "-y,x,z", "-x,-y,z", "y,-x,z", "x,-y,-z", "-x,y,-z", "y,x,-z", "-y,-x,-z", "-x,-y,-z", "y,-x,-z",
          "x,y,-z", "-y,x,-z", "-x,y,z", "x,-y,z", "-y,-x,z", "y,x,z"},
         {"The space-group symbol 'F 4/m m m'" + with_letter('F'), no_row, kept}, 20, "", {"1 0 0", "0 0 1"}},
        // The Hall symbol is named first; the operators here have a row of their own.
        {orthorhombic, "P 2/q 2/q 2/q", "-Q 2 2", 47,
         {"x,y,z", "-x,-y,z", "x,-y,-z", "-x,y,-z", "-x,-y,-z", "x,y,-z", "-x,y,z", "x,-y,z"},
         {"The Hall symbol '-Q 2 2'" + instead}, 8, "-P 2 2", {"1 0 0", "0 1 0", "0 0 1"}},
        {orthorhombic, "Q m m m", "", 0, {"x,y,z", "x+1/4,y,z"},
         {"The space-group symbol 'Q m m m'" + instead,
          "The symmetry operator 'x+1/4,y,z' in /data/x.cif does not fit the other operators: they form no space "
          "group",
          refused},
         0, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        import_test::reset_model();
        std::snprintf(wxgen.import_path, sizeof wxgen.import_path, "%s", "/data/x.cif");
        initimport(0);
        // The table holds plain pointers, while record_with() wants an array of six. The cast is
        // valid because every pointer in the table comes from such an array.
        _lsymm r = record_with(*reinterpret_cast<const double(*)[6]>(c.cell), c.symbol);
        std::snprintf(r.hall_symbol, sizeof r.hall_symbol, "%s", c.hall);
        r.sg_number = c.number;
        for (const std::string& line : c.lines) addxyz(line.c_str());
        r.has_operators = true;
        ScriptedSeam seam;
        for (const std::string& m : c.messages) seam.expect(m, "Message");
        EXPECT_EQ(endimport(false, r), c.point_group != 0);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.point_group[1], c.point_group);
        // After a refusal there is no Hall symbol and no form to compare.
        if (c.point_group == 0) continue;
        EXPECT_STREQ(bc.spgp_hall, c.stored_hall);
        EXPECT_EQ(import_test::forms_of(1), c.forms);
    }
}

// A full Hermann-Mauguin symbol names its group itself: no fallback, no message.
TEST(Endimport, FullSymbolNamesItsGroup) {
    const double orthorhombic[6] = {8, 9, 10, 90, 90, 90};
    import_test::reset_model();
    std::snprintf(wxgen.import_path, sizeof wxgen.import_path, "%s", "/data/x.cif");
    initimport(0);
    _lsymm r = record_with(orthorhombic, "I 2/b 2/a 2/m");
    // Falling back on the number would also give 72, so the group number alone proves nothing; it
    // is the absence of a notice that shows the symbol was recognised.
    r.sg_number = 72;
    ScriptedSeam seam;
    ASSERT_TRUE(endimport(false, r));
    EXPECT_EQ(bc.spgp_number_value, 72);
    EXPECT_EQ(bc.point_group[1], 8);  // mmm
    EXPECT_TRUE(seam.done());
}

// A bare R symbol or number takes the setting of the crystal's axes.
TEST(Endimport, RhombohedralGroupsTakeTheSettingOfTheCell) {
    const double rhombohedral[6] = {6.69, 6.69, 6.69, 52.3, 52.3, 52.3};
    const double hexagonal[6] = {5.0, 5.0, 14.0, 90, 90, 120};
    // selector is the program's own choice of setting and must not matter. The hexagonal cell with
    // R -3 runs under 0 and 1 and gives :H both times, while the rhombohedral cell gives :R under
    // either value.
    const struct {
        const double* cell;
        const char* symbol;
        int number;
        int selector;
        const char* setting;
    } cases[] = {
        {rhombohedral, "R -3", 0, 0, ":R"},  {rhombohedral, "", 148, 0, ":R"}, {rhombohedral, "R -3 c", 0, 1, ":R"},
        {hexagonal, "R -3", 0, 0, ":H"},     {hexagonal, "R -3", 0, 1, ":H"},  {hexagonal, "", 167, 1, ":H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " " + std::to_string(c.number) + " " + std::to_string(c.selector));
        import_test::reset_model();
        // Set between the two calls because reset_model() puts the selector back to 0.
        bc.spgp_selector = c.selector;
        initimport(0);
        _lsymm r = record_with(*reinterpret_cast<const double(*)[6]>(c.cell), c.symbol);
        r.sg_number = c.number;
        ScriptedSeam seam;
        ASSERT_TRUE(endimport(false, r));
        // The rhombohedral setting's Hall symbol is primitive with a 3* axis.
        EXPECT_EQ(std::strchr(bc.spgp_hall, '*') != nullptr, c.setting[1] == 'R') << bc.spgp_hall;
        // The expected number is the one given; without one, a c in the symbol means R -3 c, group
        // 167, and otherwise the symbol is R -3, group 148.
        EXPECT_EQ(bc.spgp_number_value, c.number != 0 ? c.number : std::strchr(c.symbol, 'c') ? 167 : 148);
    }
    // A setting the file names stays, and the mismatch is reported.
    import_test::reset_model();
    initimport(0);
    ScriptedSeam seam;
    seam.expect("Error - crystal axes are rhombohedral and space group is non-rhombohedral", "Message");
    // On these axes the program's -3 would make copies the hexagonal setting does not.
    seam.expect("The symmetry operators in " + import_file_name() +
                    " form space group R -3:H, but the file's symmetry axes do not lie where KALDEX's point groups "
                    "put them - point group -1 is kept, the largest whose face copies the operators make",
                "Message");
    endimport(false, record_with(rhombohedral, "R -3:H"));
    EXPECT_STREQ(bc.spgp_hm, "R -3:H");
    // The symbol keeps its :H, but the point group is only 2, which is -1, in agreement with the
    // second message.
    EXPECT_EQ(bc.point_group[1], 2);
}

}  // namespace import_end_test_file
