// The point group an import keeps from the file's operators: only face copies the operators make,
// the largest such point group of the program, and a message where the file's axes lie elsewhere.
// Files with operators only, read by the CIF and free-form readers.
#include "import_end.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../spacegroup/face_sets.h"
#include "../spacegroup/sg_fixture.h"
#include "../spacegroup/sg_reference.h"
#include "blocks.h"
#include "calc.h"
#include "face_copies.h"
#include "reader_fixture.h"
#include "sg_select.h"
#include "sg_table.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace import_end_point_group_test_file {

using kaldex::test::ScriptedSeam;

namespace {

std::string cell_lines(const double (&cell)[6]) {
    const char* const tags[] = {"_cell_length_a", "_cell_length_b", "_cell_length_c",
                                "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};
    std::string text;
    for (int i = 0; i < 6; ++i) text += std::string(tags[i]) + " " + std::to_string(cell[i]) + "\n";
    return text;
}

std::string cif_text(const double (&cell)[6], const std::vector<std::string>& lines, const std::string& symbol = "") {
    std::string text = "data_x\n" + cell_lines(cell);
    if (!symbol.empty()) text += "_symmetry_space_group_name_H-M '" + symbol + "'\n";
    text += "loop_\n_symmetry_equiv_pos_as_xyz\n";
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string free_form_text(const double (&cell)[6], const std::vector<std::string>& lines) {
    std::string text = "CELL";
    for (double v : cell) text += " " + std::to_string(v);
    text += "\n";
    for (const std::string& line : lines) text += "SYMM " + line + "\n";
    return text;
}

// Every operator of the group a symbol names (centring copies included), as triplets.
std::vector<std::string> operators_of(const char* symbol) {
    sg_test::Built built(symbol, 0);
    EXPECT_EQ(built.result, 0) << symbol;
    return face_test::triplets(sg_test::expand(built.info));
}

std::set<sg_test::Op> group_of(const std::vector<std::string>& lines) {
    std::set<sg_test::Op> ops;
    for (const std::string& line : lines) {
        const T_RTMx m = sg_test::op(line.c_str());
        ops.insert(sg_test::make_op(m.Rot, m.Tr));
    }
    return face_test::closed(ops);
}

bool contains(const std::vector<kaldex::test::Prompt>& seen, const std::string& part) {
    for (const kaldex::test::Prompt& p : seen)
        if (p.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

// Every subgroup that one or two operators of the hexagonal, trigonal, tetragonal and cubic
// holohedries generate imports: none is refused for its axes, the point group kept makes only face
// copies of the file's operators and is the largest that does, and the message on axes that lie
// elsewhere comes exactly where it is smaller than the operators' own.
TEST(ImportPointGroup, SubgroupsOfOneOrTwoOperatorsKeepOnlyTheirOwnFaceCopies) {
    const struct {
        const char* symbol;
        double cell[6];
    } parents[] = {
        {"P 6/m m m", {4, 4, 6, 90, 90, 120}},  {"P 63/m m c", {4, 4, 6, 90, 90, 120}},
        {"R -3 m", {4, 4, 14, 90, 90, 120}},    {"P 4/m m m", {4, 4, 6, 90, 90, 90}},
        {"P m -3 m", {5, 5, 5, 90, 90, 90}},
    };
    for (const auto& parent : parents) {
        const std::vector<std::string> all = operators_of(parent.symbol);
        std::set<std::set<sg_test::Op>> subgroups;
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i; j < all.size(); ++j) {
                const std::vector<std::string> lines = {all[i], all[j]};
                const std::set<sg_test::Op> group = group_of(lines);
                // Each subgroup once, whichever pair generates it.
                if (!subgroups.insert(group).second) continue;
                SCOPED_TRACE(std::string(parent.symbol) + ": " + all[i] + "; " + all[j]);
                const bool cif = subgroups.size() % 2 == 0;
                import_test::TempFile file(cif ? cif_text(parent.cell, lines) : free_form_text(parent.cell, lines),
                                           cif ? "sub.cif" : "sub.inp");
                ScriptedSeam seam;
                seam.allow_any(wxOK);
                ASSERT_EQ(reader_test::import_file(cif ? 3 : 0, file), 1);
                EXPECT_FALSE(contains(seam.seen(), "form no space group"));
                EXPECT_FALSE(contains(seam.seen(), "nothing imported"));
                const bool own = face_test::expect_largest_point_group_within(face_test::operator_faces(group));
                EXPECT_EQ(contains(seam.seen(), "do not lie where KALDEX's point groups put them"), !own);
                if (!own) EXPECT_FALSE(contains(seam.seen(), "its point group is kept"));
                if (HasFailure()) return;
            }
        }
    }
}

// The groups named in the reports: a hexagonal 2-fold along a, a c-unique cell of C 1 1 21/d, and
// the tetragonal C and F cells whose -42m and -4m2 the type alone does not tell apart.
TEST(ImportPointGroup, NamedSettings) {
    const double hexagonal[6] = {4, 4, 6, 90, 90, 120};
    const double unique_c[6] = {5, 6, 7, 90, 90, 100};
    const double tetragonal[6] = {5, 5, 7, 90, 90, 90};
    const std::string unique_axis =
        "This appears to be a monoclinic crystal with unique (symmetry) axis other than b - KALDEX requires the "
        "unique axis\tto be b";
    const std::string no_row = "Unable to assign space-group symbols";
    const struct {
        const double* cell;
        const char* symbol;
        std::vector<std::string> lines;
        int point_group;
        std::vector<std::string> forms;
        const char* axes_elsewhere;  // the point group kept as the message names it; "" for the own one
    } cases[] = {
        {hexagonal, "", {"x,y,z", "x-y,-y,-z"}, 1,
         {"1 0 0", "0 1 0", "0 0 1", "-1 0 0", "0 -1 0", "0 0 -1"}, "1"},
        {hexagonal, "", {"x,y,z", "y,x,-z", "-x,-y,-z", "-y,-x,z"}, 2, {"1 0 0", "0 1 0", "0 0 1"}, "-1"},
        {unique_c, "C 1 1 21/d",
         {"x,y,z", "-x+1/4,-y+1/4,z+1/2", "-x,-y,-z", "x+3/4,y+3/4,-z+1/2", "x+1/2,y+1/2,z", "-x+3/4,-y+3/4,z+1/2",
          "-x+1/2,-y+1/2,-z", "x+1/4,y+1/4,-z+1/2"},
         2, {"1 0 0", "0 1 0", "0 0 1"}, "-1"},
        {tetragonal, "C -4 2 b",
         {"x,y,z", "-x,-y,z", "y,-x,-z", "-y,x,-z", "x+1/2,-y,-z", "-x+1/2,y,-z", "y+1/2,x,z", "-y+1/2,-x,z",
          "x+1/2,y+1/2,z", "-x+1/2,-y+1/2,z", "y+1/2,-x+1/2,-z", "-y+1/2,x+1/2,-z", "x,-y+1/2,-z", "-x,y+1/2,-z",
          "y,x+1/2,z", "-y,-x+1/2,z"},
         19, {"1 0 0", "0 0 1"}, ""},
        {tetragonal, "F -4 d 2",
         {"x,y,z", "-x,-y,z", "y,-x,-z", "-y,x,-z", "x+1/4,-y+1/4,z+3/4", "-x+1/4,y+1/4,z+3/4",
          "y+1/4,x+1/4,-z+3/4", "-y+1/4,-x+1/4,-z+3/4", "x+1/2,y+1/2,z", "-x+1/2,-y+1/2,z", "y+1/2,-x+1/2,-z",
          "-y+1/2,x+1/2,-z", "x+3/4,-y+3/4,z+3/4", "-x+3/4,y+3/4,z+3/4", "y+3/4,x+3/4,-z+3/4",
          "-y+3/4,-x+3/4,-z+3/4", "x+1/2,y,z+1/2", "-x+1/2,-y,z+1/2", "y+1/2,-x,-z+1/2", "-y+1/2,x,-z+1/2",
          "x+3/4,-y+1/4,z+1/4", "-x+3/4,y+1/4,z+1/4", "y+3/4,x+1/4,-z+1/4", "-y+3/4,-x+1/4,-z+1/4",
          "x,y+1/2,z+1/2", "-x,-y+1/2,z+1/2", "y,-x+1/2,-z+1/2", "-y,x+1/2,-z+1/2", "x+1/4,-y+3/4,z+1/4",
          "-x+1/4,y+3/4,z+1/4", "y+1/4,x+3/4,-z+1/4", "-y+1/4,-x+3/4,-z+1/4"},
         119, {"1 0 0", "0 0 1"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " " + c.lines[1]);
        import_test::TempFile file(cif_text(*reinterpret_cast<const double(*)[6]>(c.cell), c.lines, c.symbol));
        ScriptedSeam seam;
        if (c.cell == unique_c) seam.expect(unique_axis, "Message");
        if (c.symbol[0] != '\0')
            seam.expect("The space-group symbol '" + std::string(c.symbol) + "' in " + file.path() +
                            " names no group of the Int. Tables list - the symmetry operators that the file gives are "
                            "used instead",
                        "Message");
        seam.expect(no_row, "Message");
        if (c.axes_elsewhere[0] != '\0') {
            seam.expect(face_test::axes_elsewhere(file.path(), c.axes_elsewhere), "Message");
        } else {
            seam.expect(reader_test::no_table_setting(file.path()), "Message");
        }
        EXPECT_EQ(reader_test::import_file(3, file), 1);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.point_group[1], c.point_group);
        EXPECT_STREQ(bc.spgp_hm, "");
        EXPECT_EQ(import_test::forms_of(1), c.forms);
        face_test::expect_largest_point_group_within(face_test::operator_faces(group_of(c.lines)));
    }
}

// Every table setting named by its Hall symbol, and by its Hermann-Mauguin symbol where that names
// the setting, in a CIF without operators: the point group kept makes only face copies of the
// group and is the largest that does, the message on axes that lie elsewhere comes exactly where
// it is smaller, and the standard setting of each number keeps its own point group.
TEST(ImportPointGroup, EveryTableSettingNamedBySymbolKeepsOnlyItsOwnFaceCopies) {
    for (int row = 0; row < TabSgNameCount; ++row) {
        const T_TabSgName& setting = TabSgName[row];
        sg_test::Built group(setting.HallSymbol);
        ASSERT_EQ(group.result, 0) << setting.HallSymbol;
        const std::set<face_test::Face> faces = face_test::operator_faces(sg_test::expand(group.info));
        const std::vector<double> cell = sg_test::cell_of_setting(group.info, setting);
        const bool standard = row == 0 || TabSgName[row - 1].SgNumber != setting.SgNumber;
        std::string hm = std::string(setting.SgLabels).substr(0, std::string(setting.SgLabels).find(" ="));
        for (char& c : hm)
            if (c == '_') c = ' ';
        if (std::string(":12HR").find(setting.Extension[0]) != std::string::npos && setting.Extension[0] != '\0')
            hm += std::string(":") + setting.Extension[0];
        std::vector<std::string> tags = {"_symmetry_space_group_name_Hall '" + std::string(setting.HallSymbol) + "'"};
        if (sg_test::Built(hm.c_str(), 0).info.TableEntry == &setting)
            tags.push_back("_symmetry_space_group_name_H-M '" + hm + "'");
        for (const std::string& tag : tags) {
            SCOPED_TRACE("setting " + std::to_string(row + 1) + ": " + tag);
            std::string text = "data_x\n";
            const char* const names[] = {"_cell_length_a", "_cell_length_b", "_cell_length_c",
                                         "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};
            for (int i = 0; i < 6; ++i) text += std::string(names[i]) + " " + std::to_string(cell[i]) + "\n";
            import_test::TempFile file(text + tag + "\n", "row.cif");
            ScriptedSeam seam;
            seam.allow_any(wxOK);
            ASSERT_EQ(reader_test::import_file(3, file), 1);
            EXPECT_EQ(bc.spgp_number_value, setting.SgNumber);
            const bool own = face_test::expect_largest_point_group_within(faces);
            if (standard) EXPECT_TRUE(own);
            EXPECT_EQ(contains(seam.seen(), "do not lie where KALDEX's point groups put them"), !own);
            if (!own)
                EXPECT_TRUE(contains(seam.seen(),
                                     face_test::axes_elsewhere(file.path(), current_point_group_text(), bc.spgp_hm)));
            if (HasFailure()) return;
        }
    }
}

// A cell of cubic shape is a rhombohedral cell too: a trigonal group about [1 1 1] (R 3 on
// rhombohedral axes, -3m on an F cubic cell as WIEN2k writes it, R -3 m :R by its symbol) keeps its
// own point group on rhombohedral axes, with no word on axes that lie elsewhere.
TEST(ImportPointGroup, TrigonalGroupsAbout111OnACubicCellTakeRhombohedralAxes) {
    const double cubic[6] = {5.43, 5.43, 5.43, 90, 90, 90};
    std::vector<std::string> f_centred_3m;
    {
        std::set<sg_test::Op> ops = group_of({"z,x,y", "-x,-y,-z", "y,x,z"});
        for (const char* centring : {"x,y+1/2,z+1/2", "x+1/2,y,z+1/2", "x+1/2,y+1/2,z"}) {
            const T_RTMx m = sg_test::op(centring);
            ops.insert(sg_test::make_op(m.Rot, m.Tr));
        }
        f_centred_3m = face_test::triplets(face_test::closed(ops));
    }
    const struct {
        const char* symbol;
        std::vector<std::string> lines;
        int point_group;
        int number;  // 0: no table setting holds the group
    } cases[] = {
        {"", {"x,y,z", "z,x,y", "y,z,x"}, 9, 146},
        {"", f_centred_3m, 13, 0},
        {"R -3 m :R", {}, 13, 166},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " " + std::to_string(c.lines.size()) + " lines");
        std::string text = "data_x\n" + cell_lines(cubic) + "_symmetry_space_group_name_H-M '" + c.symbol + "'\n";
        if (c.symbol[0] == '\0') text = cif_text(cubic, c.lines);
        import_test::TempFile file(text);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        ASSERT_EQ(reader_test::import_file(3, file), 1);
        EXPECT_FALSE(contains(seam.seen(), "do not lie where"));
        EXPECT_FALSE(contains(seam.seen(), "axis type"));
        EXPECT_FALSE(contains(seam.seen(), "non-rhombohedral"));
        EXPECT_EQ(bc.point_group[1], c.point_group);
        EXPECT_EQ(bc.xtl_rhombo[1], 1);
        EXPECT_EQ(bc.xtl_system[1], system_trigonal);
        EXPECT_EQ(bc.spgp_number_value, c.number);
        const std::set<sg_test::Op> group =
            c.lines.empty() ? sg_test::expand(sg_test::Built(c.symbol, 0).info) : group_of(c.lines);
        EXPECT_TRUE(face_test::expect_largest_point_group_within(face_test::operator_faces(group)));
        // Its default forms make a closed crystal: the calculation says nothing.
        const std::size_t before = seam.seen().size();
        calcall();
        EXPECT_EQ(wxgen.calc_abort, 0);
        for (std::size_t i = before; i < seam.seen().size(); ++i) ADD_FAILURE() << seam.seen()[i].text;
    }
}

// A Donnay-Harker list for a group whose point group the crystal keeps smaller (its axes lie
// elsewhere) lists, beside each form, every member of the form's orbit under the group that the
// point group does not make, at the form's distance: the faces the point group makes from the
// list are every face of the group's forms.
TEST(ImportPointGroup, DonnayHarkerListOfASmallerPointGroupHoldsEveryFaceOfItsForms) {
    const double unique_c[6] = {5, 6, 7, 90, 90, 100};
    const double rhombohedral[6] = {5, 5, 5, 70, 70, 70};
    const struct {
        const double* cell;
        const char* symbol;
        std::vector<std::string> lines;  // none: the symbol alone
        int point_group;
    } cases[] = {
        {unique_c, "P 1 1 2", {"x,y,z", "-x,-y,z"}, 1},
        {rhombohedral, "R -3:H", {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        const double(&cell)[6] = *reinterpret_cast<const double(*)[6]>(c.cell);
        import_test::TempFile file(c.lines.empty() ? "data_x\n" + cell_lines(cell) +
                                                         "_symmetry_space_group_name_H-M '" + c.symbol + "'\n"
                                                   : cif_text(cell, c.lines));
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        ASSERT_EQ(reader_test::import_file(3, file), 1);
        ASSERT_EQ(bc.point_group[1], c.point_group);
        bc.spgp_max_forms = 20;
        bc.spgp_widths[1] = bc.spgp_widths[2] = bc.spgp_widths[3] = 6;
        ASSERT_EQ(dosginfo(c.symbol, 0, 0, false), 0);
        ASSERT_GE(bc.nform, 20);
        const sg_test::Built group(c.symbol, 0);
        std::map<face_test::Face, double> made;  // each face the point group makes, with its distance
        for (int f = 1; f <= bc.nform; ++f) {
            std::vector<FaceIndices> faces;
            ASSERT_TRUE(expand_one_form(bc, 1, {bc.form_hkl[f][1], bc.form_hkl[f][2], bc.form_hkl[f][3]}, cap_faces,
                                        faces));
            for (const FaceIndices& face : faces) {
                const face_test::Face key = {face.h, face.k, face.l};
                EXPECT_EQ(made.count(key), 0u) << "a face made twice";
                made[key] = bc.form_dist[f];
            }
        }
        for (int f = 1; f <= bc.nform; ++f) {
            const int hkl[3] = {bc.form_hkl[f][1], bc.form_hkl[f][2], bc.form_hkl[f][3]};
            for (const sg_test::Op& o : sg_test::expand(group.info)) {
                face_test::Face image{};
                for (int j = 0; j < 3; ++j)
                    for (int i = 0; i < 3; ++i) image[j] += hkl[i] * o[3 * i + j];
                const auto at = made.find(image);
                ASSERT_NE(at, made.end()) << hkl[0] << " " << hkl[1] << " " << hkl[2] << " lacks " << image[0] << " "
                                          << image[1] << " " << image[2];
                EXPECT_EQ(at->second, bc.form_dist[f]);
            }
        }
    }
}

}  // namespace import_end_point_group_test_file
