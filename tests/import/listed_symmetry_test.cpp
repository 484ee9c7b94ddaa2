// The operators an import file lists, beside its centring letter and its space-group symbol or
// number: which group the import takes, and what it says.
#include "listed_symmetry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../spacegroup/sg_fixture.h"
#include "../spacegroup/sg_reference.h"
#include "blocks.h"
#include "reader_fixture.h"
#include "sg_import.h"
#include "sg_table.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace listed_symmetry_test_file {

using kaldex::test::ScriptedSeam;

namespace {

// A CIF block of the cell, the symbol and number when given, and the operator lines.
std::string cif(const double (&cell)[6], const std::string& symbol, int number, const std::vector<std::string>& lines) {
    static const char* const names[6] = {"_cell_length_a", "_cell_length_b",    "_cell_length_c",
                                         "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};
    std::string text = "data_x\n";
    for (int i = 0; i < 6; ++i) text += std::string(names[i]) + " " + std::to_string(cell[i]) + "\n";
    if (!symbol.empty()) text += "_symmetry_space_group_name_H-M '" + symbol + "'\n";
    if (number != 0) text += "_symmetry_Int_tables_number " + std::to_string(number) + "\n";
    text += "loop_\n_symmetry_equiv_pos_as_xyz\n";
    for (const std::string& line : lines) text += "'" + line + "'\n";
    return text;
}

int import_cif(const std::string& text, int symmetry_source = 0) {
    return reader_test::import_text(3, text, "x.cif", symmetry_source);
}

bool any_seen(const ScriptedSeam& seam, const std::string& part) {
    for (const kaldex::test::Prompt& p : seam.seen())
        if (p.text.find(part) != std::string::npos) return true;
    return false;
}

// B m a b (64) with its B centring copies, as American Mineralogist CIFs list it beside F 4/m m m.
const std::vector<std::string> bmab_lines = {
    "x,y,z",         "-x,-y+1/2,z+1/2", "x,-y,-z",         "-x,y+1/2,-z+1/2", "-x,-y,-z",        "x,y+1/2,-z+1/2",
    "-x,y,z",        "x,-y+1/2,z+1/2",  "x+1/2,y,z+1/2",   "-x+1/2,-y+1/2,z", "x+1/2,-y,-z+1/2", "-x+1/2,y+1/2,-z",
    "-x+1/2,-y,-z+1/2", "x+1/2,y+1/2,-z", "-x+1/2,y,z+1/2", "x+1/2,-y+1/2,z"};
constexpr double orthorhombic[6] = {5.35, 5.40, 13.15, 90, 90, 90};
constexpr double monoclinic[6] = {5, 6, 7, 90, 100, 90};

const std::vector<std::string> p21c_lines = {"x,y,z", "-x,y+1/2,-z+1/2", "-x,-y,-z", "x,-y+1/2,z+1/2"};
const std::vector<std::string> p21n_lines = {"x,y,z", "-x+1/2,y+1/2,-z+1/2", "-x,-y,-z", "x+1/2,-y+1/2,z+1/2"};

}  // namespace

// Every table setting, named by its number alone beside its full operator list (spglib's), is
// imported as that setting, without a word about the operators, whether the symbol or the
// operators are the source of symmetry.
TEST(ListedOperators, NumberBesideTheOperatorsOfASettingTakesThatSetting) {
    for (int row = 0; row < TabSgNameCount; ++row) {
        const T_TabSgName& setting = TabSgName[row];
        SCOPED_TRACE(std::string("setting ") + std::to_string(row + 1) + " \"" + setting.HallSymbol + "\"");
        sg_test::Built group(setting.HallSymbol);
        ASSERT_EQ(group.result, 0);
        const std::vector<double> c = sg_test::cell_of_setting(group.info, setting);
        const double cell[6] = {c[0], c[1], c[2], c[3], c[4], c[5]};
        for (int source : {0, 1}) {
            ScriptedSeam seam;
            seam.allow_any(wxOK);
            ASSERT_EQ(import_cif(cif(cell, "", setting.SgNumber, sg_test::reference_lines(row)), source), 1);
            EXPECT_STREQ(bc.spgp_hall, setting.HallSymbol) << source;
            EXPECT_EQ(bc.spgp_number_value, setting.SgNumber) << source;
            // Only the word on axes that lie elsewhere than the program's point groups put them.
            EXPECT_FALSE(any_seen(seam, "used")) << source;
        }
        if (HasFailure()) return;
    }
}

// A symbol the table lacks beside a list that holds centring copies of its own: the list's own
// group, with no second centring from the symbol's letter and no word of an invalid list.
TEST(ListedOperators, SymbolTheTableLacksGivesWayToTheListsOwnCentring) {
    import_test::TempFile file(cif(orthorhombic, "F 4/m m m", 0, bmab_lines), "amcsd.cif");
    ScriptedSeam seam;
    seam.expect("The space-group symbol 'F 4/m m m' in " + file.path() +
                    " names no group of the Int. Tables list - the symmetry operators that the file gives are used "
                    "instead",
                "Message");
    ASSERT_EQ(reader_test::import_file(3, file), 1);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.spgp_number_value, 64);
    EXPECT_STREQ(bc.spgp_hall, "-B 2bc 2");
    EXPECT_EQ(bc.point_group[1], 8);  // mmm
}

// Operators that form no group, or a group of another point group than the number's, give way
// to the number the file gives, with a message naming the file; operators of another group of
// the same point group are used, and one notice says so.
TEST(ListedOperators, FailedOrShortOperatorsFallBackToTheNumber) {
    struct Case {
        const char* symbol;
        int source;  // 0 symbol, 1 positions as xyz
        std::vector<std::string> lines;
        std::vector<std::string> messages;  // after the path of the file, as " in PATH ..."
        int number;
        const char* hall;
    };
    const std::string give_way = "names no group of the Int. Tables list - the symmetry operators that the file gives "
                                 "are used instead";
    const std::string number_used = " - the space-group number '14' that the file gives is used instead";
    const std::string no_group = "form no space group" + number_used;
    const std::string short_list =
        "form a group of point group 2, not of the point group 2/m that the space-group number 14 names" + number_used;
    const Case cases[] = {
        {"P 21/q", 0, {"x,y,z", "x+1/4,y,z"},
         {"The space-group symbol 'P 21/q'|" + give_way,
          "The symmetry operator 'x+1/4,y,z'|does not fit the other operators: they form no space group",
          "The symmetry operators|" + no_group},
         14, "-P 2ybc"},
        {"P 21/q", 0, {"x,y,z", "-x,y+1/2,-z"},
         {"The space-group symbol 'P 21/q'|" + give_way, "The symmetry operators|" + short_list}, 14, "-P 2ybc"},
        {"", 1, {"x,y,z", "x,y,q"},
         {"Cannot read the symmetry operator 'x,y,q'|", "The symmetry operators|" + no_group}, 14, "-P 2ybc"},
        {"", 1, {"x,y,z", "-x,y+1/2,-z"}, {"The symmetry operators|" + short_list}, 14, "-P 2ybc"},
        // Another setting of the number: no word.
        {"", 1, p21n_lines, {}, 14, "-P 2yn"},
        // Another group of the same point group: the operators, and a notice.
        {"", 1, {"x,y,z", "-x,y,-z", "-x,-y,-z", "x,-y,z"},
         {"The symmetry operators|form another group than the space-group number '14' names - the symmetry "
          "operators are used"},
         10, "-P 2y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " " + c.lines.back());
        import_test::TempFile file(cif(monoclinic, c.symbol, 14, c.lines), "x.cif");
        ScriptedSeam seam;
        for (const std::string& m : c.messages) {
            const std::size_t bar = m.find('|');
            seam.expect(m.substr(0, bar) + " in " + file.path() + (bar + 1 < m.size() ? " " : "") + m.substr(bar + 1),
                        "Message");
        }
        ASSERT_EQ(reader_test::import_file(3, file, c.source), 1);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.spgp_number_value, c.number);
        EXPECT_STREQ(bc.spgp_hall, c.hall);
    }
}

// On the symbol road the symbol or number names the group; operators that form another group get
// one notice, and operators of the named group (with or without their centring copies) none.
TEST(ListedOperators, SymbolOrNumberBesideAnotherGroupIsNoticed) {
    struct Case {
        const char* symbol;
        int number;
        std::vector<std::string> lines;
        std::string notice;  // after " in PATH "
        const char* hall;
    };
    const std::vector<std::string> c2c = {"x,y,z", "-x,y,-z+1/2", "-x,-y,-z", "x,-y,z+1/2"};
    std::vector<std::string> c2c_full = c2c;
    for (const char* copy : {"x+1/2,y+1/2,z", "-x+1/2,y+1/2,-z+1/2", "-x+1/2,-y+1/2,-z", "x+1/2,-y+1/2,z+1/2"})
        c2c_full.push_back(copy);
    const Case cases[] = {
        {"P 1 21/c 1", 14, p21n_lines,
         "form another group than the space-group symbol 'P 1 21/c 1' names - the space-group symbol is used",
         "-P 2ybc"},
        {"", 14, {"x,y,z", "-x,y,-z", "-x,-y,-z", "x,-y,z"},
         "form another group than the space-group number '14' names - the space-group number is used", "-P 2ybc"},
        // A part of the named group, or the group in another origin choice of the named setting.
        {"", 14, {"x,y,z", "-x,y+1/2,-z+1/2"}, "", "-P 2ybc"},
        // A list that cannot be read or forms no group leaves the number alone.
        {"", 14, {"x,y,z", "x,y,q"}, "", "-P 2ybc"},
        {"", 14, {"x,y,z", "x+1/4,y,z"}, "", "-P 2ybc"},
        {"P 1 21/c 1", 14, p21c_lines, "", "-P 2ybc"},
        {"C 1 2/c 1", 15, c2c, "", "-C 2yc"},
        {"C 1 2/c 1", 15, c2c_full, "", "-C 2yc"},
        {"", 15, c2c_full, "", "-C 2yc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " " + std::to_string(c.lines.size()) + " " + c.lines.back());
        import_test::TempFile file(cif(monoclinic, c.symbol, c.number, c.lines), "x.cif");
        ScriptedSeam seam;
        if (!c.notice.empty()) seam.expect("The symmetry operators in " + file.path() + " " + c.notice, "Message");
        ASSERT_EQ(reader_test::import_file(3, file), 1);
        EXPECT_TRUE(seam.done());
        EXPECT_STREQ(bc.spgp_hall, c.hall);
    }
    // F d -3 m names origin choice 2 by the table's default; a list in origin choice 1 is no other
    // group.
    int origin_1 = 0;
    while (std::string(TabSgName[origin_1].HallSymbol) != " F 4d 2 3 -1d") ++origin_1;
    const double cubic[6] = {5.43, 5.43, 5.43, 90, 90, 90};
    ScriptedSeam seam;
    ASSERT_EQ(import_cif(cif(cubic, "F d -3 m", 227, sg_test::reference_lines(origin_1))), 1);
    EXPECT_STREQ(bc.spgp_hall, "-F 4vw 2vw 3");
}

// The listed operators' own centring copies and the comparison with a named group.
TEST(ListedOperators, CentringCopiesAndNamedGroups) {
    const auto listed_of = [](const std::vector<std::string>& lines) {
        import_test::reset_model();
        initimport(0);
        for (const std::string& line : lines) addxyz(line.c_str());
        ListedOperators listed;
        read_listed_operators(listed);
        return listed;
    };
    EXPECT_TRUE(lists_centring_copies(listed_of(bmab_lines)));
    EXPECT_FALSE(lists_centring_copies(listed_of(p21c_lines)));
    // A line written twice is no copy.
    EXPECT_FALSE(lists_centring_copies(listed_of({"x,y,z", "-x,-y,z", "x,y,z+1"})));
    EXPECT_EQ(listed_of({"x,y,z", "x,y,q"}).count, -1);

    const struct {
        std::vector<std::string> lines;
        const char* group;
        int kind;
        bool inversion_added;
        ListedPart part;
    } parts[] = {
        {bmab_lines, "-B 2bc 2", 1, false, ListedPart::whole},
        // Without its centring copies, or with them.
        {{"x,y,z", "-x,-y+1/2,z+1/2", "x,-y,-z", "-x,y+1/2,-z+1/2"}, "-B 2bc 2", 1, true, ListedPart::whole},
        {p21c_lines, "14", 2, false, ListedPart::whole},
        // Half of the list, with the inversion added to it or not.
        {{"x,y,z", "-x,y+1/2,-z+1/2"}, "14", 2, true, ListedPart::whole},
        {{"x,y,z", "-x,y+1/2,-z+1/2"}, "14", 2, false, ListedPart::part},
        {p21n_lines, "14", 2, false, ListedPart::outside},
        {{"x,y,z", "x,y,q"}, "14", 2, false, ListedPart::outside},
    };
    for (const auto& c : parts)
        EXPECT_EQ(listed_part_of_group(listed_of(c.lines), c.group, c.kind, c.inversion_added), c.part) << c.lines.back();
    EXPECT_EQ(listed_setting_of_number(listed_of(p21n_lines), 14, false)->HallSymbol, std::string("-P 2yn"));
    EXPECT_EQ(listed_setting_of_number(listed_of(p21n_lines), 13, false), nullptr);
}

// A centred triclinic list ('C 1', 'I 1', or no symbol, with x,y,z and its centring copy) forms a
// group the table holds in no setting: the point group 1 is kept, no space-group name is stored
// (P 1 would drop the centring from a Donnay-Harker list), and the messages say so.
TEST(ListedOperators, CentredTriclinicListStoresNoGroupName) {
    const double triclinic[6] = {5.15, 8.94, 7.39, 91.7, 104.9, 89.8};
    const struct {
        const char* symbol;
        const char* centring;
    } cases[] = {{"C 1", "x+1/2,y+1/2,z"}, {"I 1", "x+1/2,y+1/2,z+1/2"}, {"", "x+1/2,y+1/2,z"}};
    for (const auto& c : cases) {
        for (int source : {0, 1}) {
            SCOPED_TRACE(std::string(c.symbol) + " source " + std::to_string(source));
            import_test::TempFile file(cif(triclinic, c.symbol, 0, {"x,y,z", c.centring}), "kaolinite.cif");
            ScriptedSeam seam;
            if (c.symbol[0] != '\0' && source == 0)
                seam.expect("The space-group symbol '" + std::string(c.symbol) + "' in " + file.path() +
                                " names no group of the Int. Tables list - the symmetry operators that the file gives "
                                "are used instead",
                            "Message");
            seam.expect("Centred triclinic lattice: Int. Tables list has no symbol for it - use a primitive cell",
                        "Message");
            seam.expect(reader_test::no_table_setting(file.path()), "Message");
            ASSERT_EQ(reader_test::import_file(3, file, source), 1);
            EXPECT_TRUE(seam.done());
            EXPECT_EQ(bc.point_group[1], 1);
            EXPECT_EQ(bc.spgp_number_value, 0);
            EXPECT_STREQ(bc.spgp_hm, "");
            EXPECT_STREQ(bc.spgp_hall, "");
        }
    }
}

// Every table setting, named by its Hall symbol (and P 32 2 1, quartz, by its Hermann-Mauguin
// symbol) beside its full operator list with the origin moved, is the named group: no notice
// that the operators form another group, whether the symbol or the operators give the group.
TEST(ListedOperators, TheNamedGroupAtAnotherOriginIsNoOtherGroup) {
    const int shift[3] = {1, 2, 3};  // twelfths
    auto moved = [&](int row) {
        std::set<sg_test::Op> ops;
        for (const sg_test::Op& o : sg_test::decode(sg_test::references[row].operators)) {
            int tr[3];
            for (int r = 0; r < 3; ++r)
                tr[r] = o[9 + r] + shift[r] - (o[3 * r] * shift[0] + o[3 * r + 1] * shift[1] + o[3 * r + 2] * shift[2]);
            ops.insert(sg_test::make_op(o.data(), tr));
        }
        return sg_test::triplets_of(ops);
    };
    for (int row = 0; row < TabSgNameCount; ++row) {
        const T_TabSgName& setting = TabSgName[row];
        sg_test::Built group(setting.HallSymbol);
        ASSERT_EQ(group.result, 0);
        const std::vector<double> c = sg_test::cell_of_setting(group.info, setting);
        const double cell[6] = {c[0], c[1], c[2], c[3], c[4], c[5]};
        std::vector<std::pair<std::string, std::string>> namings = {
            {"_symmetry_space_group_name_Hall", setting.HallSymbol}};
        if (setting.SgNumber == 154) namings.push_back({"_symmetry_space_group_name_H-M", "P 32 2 1"});
        for (const auto& naming : namings) {
            std::string text = cif(cell, "", 0, moved(row));
            text.insert(text.find("loop_"), naming.first + " '" + naming.second + "'\n");
            for (int source : {0, 1}) {
                SCOPED_TRACE("setting " + std::to_string(row + 1) + " " + naming.second + " source " +
                             std::to_string(source));
                ScriptedSeam seam;
                seam.allow_any(wxOK);
                ASSERT_EQ(import_cif(text, source), 1);
                EXPECT_FALSE(any_seen(seam, "form another group"));
                if (source == 0) EXPECT_EQ(bc.spgp_number_value, setting.SgNumber);
            }
        }
        if (HasFailure()) return;
    }
}

}  // namespace listed_symmetry_test_file
