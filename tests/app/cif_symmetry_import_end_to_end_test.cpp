// The real program imports CIFs whose operators give the group: beside a Hermann-Mauguin symbol
// the table lacks (with the symbol letter's centring only where they hold no centring copies of
// their own), and alone with an axis where the program's point groups have none; the crystal is
// drawn with its default forms.
#include "end_to_end_fixture.h"

#include <fstream>

namespace {

class CifSymmetryImport : public EndToEnd {
protected:
    // Start the program on a first run and import the CIF text, written as name in the data
    // folder, through File > Import; the file's path.
    std::string start_and_import(const std::string& name, const std::string& text) {
        first_run();
        set_config_field("line44", 1, "3");
        const std::string path = data_ + "/" + name;
        std::ofstream(path) << text;
        start_program({});
        const std::string start = wait_for_window("^KALDEX Startup Window$");
        EXPECT_FALSE(start.empty());
        pause_ms(500);
        EXPECT_FALSE(import_from_file_menu(start, 0, "^Import CIF File$", path).empty()) << "no CIF chooser";
        return path;
    }
};

}  // namespace

TEST_F(CifSymmetryImport, CifWithASymbolTheTableLacksTakesTheGroupOfItsOperators) {
    const std::string path = start_and_import(
        "ftetragonal.cif",
        "data_ftetragonal\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 7\n"
        "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
        "_symmetry_space_group_name_H-M 'F 4/m m m'\n"
        "loop_\n_symmetry_equiv_pos_as_xyz\n"
        "x,y,z\n-y,x,z\n-x,-y,z\ny,-x,z\nx,-y,-z\n-x,y,-z\ny,x,-z\n-y,-x,-z\n"
        "-x,-y,-z\ny,-x,-z\nx,y,-z\n-y,x,-z\n-x,y,z\nx,-y,z\n-y,-x,z\ny,x,z\n");
    ASSERT_FALSE(HasFailure());
    answer("The space-group symbol 'F 4/m m m' in " + path +
               " names no group of the Int. Tables list - the symmetry operators that the file gives are used "
               "instead, with the centring of the symbol's letter F added",
           "Return");
    answer("Unable to assign space-group symbols", "Return");
    answer("The symmetry operators in " + path +
               " form a space group in a setting that the Int. Tables list does not hold - its point group is kept, "
               "but no space-group symbol is stored: give one in the space-group dialog before a Donnay-Harker list",
           "Return");
    // The prism and pinacoid of 4/mmm: without a point group there would be no form to draw.
    expect_imported_crystal_drawn("^KALDEX \\[ftetragonal\\.kdx\\]$", "ftetragonal.kdx");
}

// A suite name of its own: the end-to-end files share one test program.
class CifSymmetryImportEndToEnd : public EndToEnd {};

// A hexagonal CIF whose one 2-fold lies along a: no point group of the program has it there, so
// the crystal keeps point group 1 (whose face copies the file makes), and the message says why.
TEST_F(CifSymmetryImportEndToEnd, CifWithA2FoldAlongAHexagonalAxisKeepsPointGroup1) {
    first_run();
    set_config_field("line44", 1, "3");
    const std::string path = data_ + "/hexa2.cif";
    std::ofstream(path) << "data_hexa2\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 7\n"
                           "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 120\n"
                           "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\nx-y,-y,-z\n";
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);

    ASSERT_FALSE(import_from_file_menu(start, 0, "^Import CIF File$", path).empty()) << "no CIF chooser";
    answer("Unable to assign space-group symbols", "Return");
    answer("The symmetry operators in " + path +
               " form a space group in a setting that the Int. Tables list does not hold, and the file's symmetry "
               "axes do not lie where KALDEX's point groups put them - point group 1 is kept, the largest whose face "
               "copies the operators make, and no space-group symbol is stored: give one in the space-group dialog "
               "before a Donnay-Harker list",
           "Return");
    expect_imported_crystal_drawn("^KALDEX \\[hexa2\\.kdx\\]$", "hexa2.kdx");
}

// B m a b with its centring copies under F 4/m m m, as American Mineralogist files give it: the
// operators' own group (64), with no second centring and no word of an invalid list.
TEST_F(CifSymmetryImport, CifWithASymbolTheTableLacksTakesTheOperatorsOwnCentring) {
    const std::string path = start_and_import(
        "bmab.cif",
        "data_bmab\n_cell_length_a 5.35\n_cell_length_b 5.40\n_cell_length_c 13.15\n"
        "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
        "_symmetry_space_group_name_H-M 'F 4/m m m'\n"
        "loop_\n_space_group_symop_operation_xyz\n"
        "x,y,z\n-x,-y+1/2,z+1/2\nx,-y,-z\n-x,y+1/2,-z+1/2\n-x,-y,-z\nx,y+1/2,-z+1/2\n-x,y,z\n"
        "x,-y+1/2,z+1/2\nx+1/2,y,z+1/2\n-x+1/2,-y+1/2,z\nx+1/2,-y,-z+1/2\n-x+1/2,y+1/2,-z\n"
        "-x+1/2,-y,-z+1/2\nx+1/2,y+1/2,-z\n-x+1/2,y,z+1/2\nx+1/2,-y+1/2,z\n");
    ASSERT_FALSE(HasFailure());
    answer("The space-group symbol 'F 4/m m m' in " + path +
               " names no group of the Int. Tables list - the symmetry operators that the file gives are used "
               "instead",
           "Return");
    expect_imported_crystal_drawn("^KALDEX \\[bmab\\.kdx\\]$", "bmab.kdx");
    // No word of an invalid list or of a group the table lacks: the message above and the question.
    EXPECT_EQ(trace_lines("prompt").size(), 2u);
}

// A C-centred triclinic CIF (kaolinite): no table setting holds the group, so the crystal keeps
// point group 1 and no space-group name, and the messages say so; P 1 would lose the centring.
TEST_F(CifSymmetryImport, CentredTriclinicCifStoresNoGroupName) {
    const std::string path = start_and_import(
        "kaolinite.cif",
        "data_kaolinite\n_cell_length_a 5.154\n_cell_length_b 8.942\n_cell_length_c 7.401\n"
        "_cell_angle_alpha 91.69\n_cell_angle_beta 104.61\n_cell_angle_gamma 89.82\n"
        "_symmetry_space_group_name_H-M 'C 1'\n"
        "loop_\n_space_group_symop_operation_xyz\nx,y,z\n1/2+x,1/2+y,z\n");
    ASSERT_FALSE(HasFailure());
    answer("The space-group symbol 'C 1' in " + path +
               " names no group of the Int. Tables list - the symmetry operators that the file gives are used "
               "instead",
           "Return");
    answer("Centred triclinic lattice: Int. Tables list has no symbol for it - use a primitive cell", "Return");
    answer("The symmetry operators in " + path +
               " form a space group in a setting that the Int. Tables list does not hold - its point group is kept, "
               "but no space-group symbol is stored: give one in the space-group dialog before a Donnay-Harker list",
           "Return");
    expect_imported_crystal_drawn("^KALDEX \\[kaolinite\\.kdx\\]$", "kaolinite.kdx");
}

// Quartz as P 32 2 1 with its operators at another origin (every 2-fold moved by c/3): the named
// group all the same, so the import says nothing but its question.
TEST_F(CifSymmetryImport, NamedGroupAtAnotherOriginGetsNoNotice) {
    start_and_import("quartz.cif",
                     "data_quartz\n_cell_length_a 4.916\n_cell_length_b 4.916\n_cell_length_c 5.405\n"
                     "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 120\n"
                     "_symmetry_space_group_name_H-M 'P 32 2 1'\n"
                     "loop_\n_space_group_symop_operation_xyz\n"
                     "x,y,z\n-y,x-y,z+2/3\n-x+y,-x,z+1/3\ny,x,-z+1/3\nx-y,-y,-z+2/3\n-x,-x+y,-z\n");
    ASSERT_FALSE(HasFailure());
    expect_imported_crystal_drawn("^KALDEX \\[quartz\\.kdx\\]$", "quartz.kdx");
    EXPECT_EQ(trace_lines("prompt").size(), 1u);
}
