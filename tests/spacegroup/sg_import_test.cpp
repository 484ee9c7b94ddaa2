// The space group of an imported structure from its operator lines.
#include "sg_import.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "face_copies.h"
#include "face_sets.h"
#include "scripted_seam.h"
#include "sg_fixture.h"
#include "sg_reference.h"
#include "sg_table.h"

using kaldex::test::ScriptedSeam;

namespace {

const char* const invalid_ops = "Space-group symmetry operations apparently invalid";

// A clean model with the given operator lines; sign mode 1 unless the structure is declared
// centrosymmetric without its inversion.
void set_lines(const std::vector<std::string>& lines, int lattice_code = 1, int sign_mode = 1) {
    sg_test::reset_model();
    std::snprintf(wxgen.import_path, sizeof wxgen.import_path, "%s", "/data/x.cif");
    bc.symop_count = 0;
    for (const std::string& line : lines) addxyz(line.c_str());
    bc.import_lattice_code = lattice_code;
    bc.sym_sign_mode[1] = sign_mode;
}

}  // namespace

TEST(Xyz2space, IdentifiesGroups) {
    struct Case {
        std::vector<std::string> lines;
        int lattice_code;
        int sign_mode;
        const char* number;
        const char* hm;
        const char* hall;
        int point_group;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{"x,y,z", "-x,1/2+y,1/2-z", "-x,-y,-z", "x,1/2-y,1/2+z"}, 1, 1, "14:b1", "P_1_21/c_1", "-P 2ybc", 5, {}},
        // The inversion added here: the operators list half of the group, as they should.
        {{"x,y,z", "-x,1/2+y,1/2-z"}, 1, 0, "14:b1", "P_1_21/c_1", "-P 2ybc", 5, {}},
        {{"x,y,z;", "-x,1/2+y,1/2-z; screw", "-x,-y,-z", "x,1/2-y,1/2+z"}, 1, 1, "14:b1", "P_1_21/c_1", "-P 2ybc", 5, {}},
        // Every operator with its centring copies: a complete list as well.
        {{"x,y,z", "-x,y,1/2-z", "-x,-y,-z", "x,-y,1/2+z", "1/2+x,1/2+y,z", "1/2-x,1/2+y,1/2-z", "1/2-x,1/2-y,-z",
          "1/2+x,1/2-y,1/2+z"},
         1, 1, "15:b1", "C_1_2/c_1", "-C 2yc", 5, {}},
        {{"x,y,z", "-x,y,-z", "-x,-y,-z", "x,-y,z", "x+1/2,y+1/2,z", "-x+1/2,y+1/2,-z", "-x+1/2,-y+1/2,-z",
          "x+1/2,-y+1/2,z"},
         4, 1, "12:b1", "C_1_2/m_1", "-C 2y", 5, {}},
        // Half of the centring copies is no complete list.
        {{"x,y,z", "-x,y,-z", "-x,-y,-z", "x,-y,z", "x+1/2,y+1/2,z", "-x+1/2,y+1/2,-z"},
         4, 1, "12:b1", "C_1_2/m_1", "-C 2y", 5, {invalid_ops}},
        {{"x,y,z", "-x,y,-z"}, 4, 1, "5:b1", "C_1_2_1", " C 2y", 3, {}},
        {{"x,y,z", "-x,-y,z", "-x,y,-z"}, 1, 1, "16", "P_2_2_2", " P 2 2", 7, {invalid_ops}},
        {{"x,y,z", "-y,x-y,z+1/3"}, 1, 1, "144", "P_31", " P 31", 9, {invalid_ops}},
        // A 2-fold along c in no table row: the program's 2 lies along b.
        {{"x,y,z", "-x+1/4,-y,z"}, 1, 1, "", "", "", 1,
         {"Unable to assign space-group symbols", face_test::axes_elsewhere("/data/x.cif", "1")}},
        {{"x,y,z", "-x+1/2,-y+1/2,-z+1/2"}, 1, 1, "1", "P_1", " P 1", 2,
         {"Unable to assign space-group symbols", "Off-origin inversion detected"}},
        // Kaolinite's C 1: centred, triclinic, in no table row.
        {{"x,y,z"}, 4, 1, "1", "P_1", " P 1", 1,
         {"Centred triclinic lattice: Int. Tables list has no symbol for it - use a primitive cell"}},
        // A lone 2-fold along [1 1 0] has no cell axis to be the monoclinic one: a group in a setting
        // the table lacks, whose point group the program has not.
        {{"x,y,z", "y,x,-z"}, 1, 1, "", "", "", 1,
         {"Unable to assign space-group symbols", face_test::axes_elsewhere("/data/x.cif", "1")}},
        {{"x,y,z", "-y,-x,z"}, 1, 0, "", "", "", 2,
         {"Unable to assign space-group symbols", face_test::axes_elsewhere("/data/x.cif", "-1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        set_lines(c.lines, c.lattice_code, c.sign_mode);
        ScriptedSeam seam;
        for (const std::string& m : c.messages) seam.expect(m, "Message");
        const bool fails = c.messages.size() == 1 && c.messages[0].rfind("The symmetry operators in", 0) == 0;
        EXPECT_EQ(xyz2space(), fails ? 0 : 1);
        EXPECT_TRUE(seam.done());
        if (fails) continue;
        EXPECT_STREQ(bc.spgp_number, c.number);
        EXPECT_STREQ(bc.spgp_hm, c.hm);
        EXPECT_STREQ(bc.spgp_hall, c.hall);
        EXPECT_EQ(bc.point_group[1], c.point_group);
    }
}

namespace {

// The group the lines generate with the centring of lattice_code, closed by plain multiplication.
std::set<sg_test::Op> closure(const std::vector<std::string>& lines, int lattice_code) {
    const T_LatticeInfo* const lattices[] = {&LI_P, &LI_P, &LI_A, &LI_B, &LI_C, &LI_F, &LI_I, &LI_R};
    const T_LatticeInfo* lattice = lattices[lattice_code];
    std::set<sg_test::Op> ops;
    for (int v = 0; v < lattice->TrCount; ++v) {
        const int identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ops.insert(sg_test::make_op(identity, lattice->TrVectors[v]));
    }
    for (const std::string& line : lines) {
        const T_RTMx m = sg_test::op(line.c_str());
        ops.insert(sg_test::make_op(m.Rot, m.Tr));
    }
    return face_test::closed(ops);
}

}  // namespace

// Every table setting, from spglib's full list of its operators (centring copies and inversion
// included), on the axes of its setting: its own row, the list counted complete, and the row's
// group is spglib's. The point group kept makes only the face copies of those operators, and is
// the largest that does; the standard settings keep their own, and a setting whose axes lie
// elsewhere says so.
TEST(Xyz2space, EveryTableSettingFromItsFullOperatorList) {
    for (int row = 0; row < TabSgNameCount; ++row) {
        SCOPED_TRACE(std::string("setting ") + std::to_string(row + 1) + " \"" + TabSgName[row].HallSymbol + "\"");
        set_lines(sg_test::reference_lines(row));
        bc.xtl_rhombo[1] = TabSgName[row].Extension[0] == 'R' ? 1 : 0;
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        ASSERT_EQ(xyz2space(), 1);
        EXPECT_STREQ(bc.spgp_hall, TabSgName[row].HallSymbol);
        const std::set<sg_test::Op> operators = sg_test::decode(sg_test::references[row].operators);
        const bool own = face_test::expect_largest_point_group_within(face_test::operator_faces(operators));
        std::vector<std::string> expected;
        if (!own) expected.push_back(face_test::axes_elsewhere("/data/x.cif", current_point_group_text(), bc.spgp_hm));
        std::vector<std::string> seen;
        for (const kaldex::test::Prompt& p : seam.seen())
            if (p.text != "Off-origin inversion detected") seen.push_back(p.text);
        EXPECT_EQ(seen, expected);
        const char* extension = TabSgName[row].Extension;
        if (extension[0] == '\0' || std::strcmp(extension, "1") == 0 || std::strcmp(extension, "2") == 0 ||
            std::strcmp(extension, "H") == 0 || std::strcmp(extension, "R") == 0)
            EXPECT_TRUE(own) << "a standard setting";
        sg_test::Built stored(bc.spgp_hall);
        ASSERT_EQ(stored.result, 0);
        EXPECT_EQ(sg_test::expand(stored.info), operators);
        if (HasFailure()) return;
    }
}

// A row is taken only when its group is the group of the lines (as spglib's operators tell):
// a 2-fold or mirror along a hexagonal a or b axis is no group along c, and has no row. Such an
// axis makes face copies that no point group of the program makes: the point group kept is the
// largest whose copies the lines make, as it is for the same axes along c, which have rows.
TEST(Xyz2space, TakesATableRowOnlyForTheGroupOfTheLines) {
    struct Case {
        std::vector<std::string> lines;
        int lattice_code;
        int point_group;  // the program's code (312 in its alternative orientation)
    };
    const Case cases[] = {
        {{"x,y,z", "x-y,-y,-z"}, 1, 1},
        {{"x,y,z", "-x,-x+y,-z"}, 1, 1},
        {{"x,y,z", "x,x-y,z"}, 1, 1},
        {{"x,y,z", "-x+y,y,z"}, 1, 1},
        {{"x,y,z", "x-y,-y,-z+1/2"}, 1, 1},
        {{"x,y,z", "-x+y,y,z+1/2"}, 1, 1},
        {{"x,y,z", "x,x-y,z+1/2"}, 1, 1},
        {{"x,y,z", "x-y,-y,-z", "-x,-y,-z", "-x+y,y,z"}, 1, 2},
        {{"x,y,z", "-x,-x+y,-z+1/2"}, 1, 1},
        // The same operators along c, and groups whose 2-folds lie along a beside a 3-fold, have rows.
        {{"x,y,z", "-x,-y,z"}, 1, 1},
        {{"x,y,z", "-x,-y,z+1/2", "-x,-y,-z", "x,y,-z+1/2"}, 1, 2},
        {{"x,y,z", "-y,x-y,z", "-x+y,-x,z", "y,x,-z", "x-y,-y,-z", "-x,-x+y,-z"}, 1, 11},
        {{"x,y,z", "-y,x-y,z", "-x+y,-x,z", "-y,-x,-z", "-x+y,y,-z", "x,x-y,-z"}, 1, 111},
        {{"x,y,z", "x-y,x,z", "-y,x-y,z", "-x,-y,z", "-x+y,-x,z", "y,-x+y,z", "-y,-x,z", "-x+y,y,z", "x,x-y,z",
          "y,x,z", "x-y,-y,z", "-x,-x+y,z"},
         1, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back() + " lattice " + std::to_string(c.lattice_code));
        const std::set<sg_test::Op> group = closure(c.lines, c.lattice_code);
        int reference_row = -1;
        for (int row = 0; row < TabSgNameCount && reference_row < 0; ++row)
            if (sg_test::decode(sg_test::references[row].operators) == group) reference_row = row;
        set_lines(c.lines, c.lattice_code);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        ASSERT_EQ(xyz2space(), 1);
        std::vector<std::string> seen;
        for (const kaldex::test::Prompt& p : seam.seen()) seen.push_back(p.text);
        const bool own = face_test::expect_largest_point_group_within(face_test::operator_faces(group));
        const std::string point_group = current_point_group_text();
        if (reference_row < 0) {
            EXPECT_EQ(seen, (std::vector<std::string>{"Unable to assign space-group symbols",
                                                      face_test::axes_elsewhere("/data/x.cif", point_group)}));
            EXPECT_STREQ(bc.spgp_hall, "");
        } else {
            EXPECT_EQ(seen, own ? std::vector<std::string>{}
                                : std::vector<std::string>{
                                      face_test::axes_elsewhere("/data/x.cif", point_group, bc.spgp_hm)});
            EXPECT_STREQ(bc.spgp_hall, TabSgName[reference_row].HallSymbol);
        }
        EXPECT_EQ(bc.point_group[1], c.point_group);
    }
}

TEST(Xyz2space, CentreOfSymmetryDecidesTheSignMode) {
    set_lines({"x,y,z", "-x,y,-z"});
    ScriptedSeam seam;
    ASSERT_EQ(xyz2space(), 1);
    EXPECT_EQ(bc.sym_sign_mode[1], 1);
    set_lines({"x,y,z", "-x,y,-z"}, 1, 0);
    ASSERT_EQ(xyz2space(), 1);
    EXPECT_EQ(bc.sym_sign_mode[1], 0);
    EXPECT_EQ(bc.spgp_number_value, 10);
}

TEST(Xyz2space, RefusesBadLines) {
    const char* const bad[] = {"x,y", "2x,y,z", "", "\x01\x02\xff", "x,y,z,"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        set_lines({"x,y,z", line});
        std::snprintf(bc.spgp_number, sizeof bc.spgp_number, "%s", "7");
        ScriptedSeam seam;
        seam.expect("Cannot read the symmetry operator '" + std::string(line) + "' in /data/x.cif", "Message");
        EXPECT_EQ(xyz2space(), 0);
        EXPECT_TRUE(seam.done());
        EXPECT_STREQ(bc.spgp_number, "7");
    }
    set_lines({"x,y,z", "x+1/4,y,z"});
    ScriptedSeam seam;
    seam.expect("The symmetry operator 'x+1/4,y,z' in /data/x.cif does not fit the other operators: they form no "
                "space group",
                "Message");
    EXPECT_EQ(xyz2space(), 0);
    // A centring that does not fit the operators fails without a message of its own.
    set_lines({"x,y,z", "-x,-y,z"}, 7);
    EXPECT_EQ(xyz2space(), 0);
    EXPECT_STREQ(SgError, "Error: Illegal lattice translation");
}

TEST(Xyz2space, ReadsNoMoreLinesThanTheListHolds) {
    sg_test::reset_model();
    for (int i = 0; i <= cap_symops; ++i) std::snprintf(bc.symop_text[i], symop_text_len, "%s", "x,y,z");
    bc.symop_count = 100000;
    bc.sym_sign_mode[1] = 1;
    ScriptedSeam seam;
    seam.expect(invalid_ops, "Message");
    EXPECT_EQ(xyz2space(), 1);
    EXPECT_EQ(bc.spgp_number_value, 1);
    // A line filling its whole slot without a terminator is read as 31 characters.
    sg_test::reset_model();
    std::memset(bc.symop_text[0], 'x', symop_text_len);
    bc.symop_count = 1;
    wxgen.import_path[0] = '\0';
    seam.expect("Cannot read the symmetry operator '" + std::string(symop_text_len - 1, 'x') + "' in the import file",
                "Message");
    EXPECT_EQ(xyz2space(), 0);
}

TEST(Addxyz, KeepsAtMost192Lines) {
    sg_test::reset_model();
    ScriptedSeam seam;
    for (int i = 0; i < cap_symops; ++i) addxyz("x,y,z");
    EXPECT_EQ(bc.symop_count, cap_symops);
    seam.expect("More than 192 symmetry operators (as xyz)", "Message");
    addxyz("-x,-y,-z");
    EXPECT_TRUE(seam.done());
    // One message for the list, however many more lines come.
    for (int i = 0; i < 50; ++i) addxyz("-x,-y,-z");
    EXPECT_EQ(seam.seen().size(), 1u);
    // The next list gets its own.
    bc.symop_count = 0;
    for (int i = 0; i < cap_symops; ++i) addxyz("x,y,z");
    seam.expect("More than 192 symmetry operators (as xyz)", "Message");
    addxyz("x,y,z");
    addxyz("x,y,z");
    EXPECT_EQ(seam.seen().size(), 2u);
    EXPECT_EQ(bc.symop_count, cap_symops);
    EXPECT_STREQ(bc.symop_text[cap_symops - 1], "x,y,z");

    sg_test::reset_model();
    addxyz("x+1/2,y+1/2,z+0.500000000000000000000000000000000000");
    EXPECT_EQ(std::strlen(bc.symop_text[0]), 31u);
}

TEST(Setlat, CentringNumbers) {
    const struct {
        char letter;
        int code;
    } cases[] = {{'P', 1}, {'A', 2}, {'B', 3}, {'C', 4}, {'F', 5}, {'I', 6}, {'R', 7}, {'c', 1}, {'S', 1}, {'\0', 1}};
    for (const auto& c : cases) EXPECT_EQ(setlat(c.letter), c.code) << c.letter;
}
