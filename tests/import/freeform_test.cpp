// The free-form reader: keyword header, its errors, and the atom part's layout and messages.
#include "freeform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks.h"
#include "cell_word_fixture.h"
#include "reader_fixture.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace freeform_test_file {

using reader_test::atoms;
using kaldex::test::ScriptedSeam;

namespace {

int import_inp(const std::string& text, int symmetry_source = 0) {
    return reader_test::import_text(0, text, "x.inp", symmetry_source);
}

const char* const first_line = "Input error reading first line";

}  // namespace

TEST(FreeForm, HeaderOnlyFileImportsItsRecords) {
    ScriptedSeam seam;
    seam.expect(first_line, "Error");
    seam.expect("Space-group symbol not found in Int. Tables list", "Message");
    EXPECT_EQ(import_inp("titl   Rock salt  \n\ncell 5.64 5.64 5.64 90 90 90\n  spgp f m -3 m\nform 1 1 1 1.0\n"), 1);
    EXPECT_TRUE(seam.done());
    EXPECT_STREQ(bc.crystal_title[1], "ROCK SALT");
    EXPECT_EQ(bc.cell_a[1], 5.64);
    EXPECT_STREQ(bc.spgp_hm, "P F M -3 M");  // the text starts at the line's sixth character
    EXPECT_EQ(import_test::forms_of(1), std::vector<std::string>{"1 1 1"});
}

TEST(FreeForm, SymbolFromTheSixthCharacterAndForms) {
    ScriptedSeam seam;
    seam.expect(first_line, "Error");
    EXPECT_EQ(import_inp("TITL salt\nCELL 5.64 5.64 5.64 90 90 90\nSPGP F M -3 M\nFORM 1 1 1 1.0\nFORM 2 0 0 0.8\n"), 1);
    EXPECT_EQ(bc.spgp_number_value, 225);
    EXPECT_EQ(bc.point_group[1], 32);
    EXPECT_EQ(import_test::forms_of(1), (std::vector<std::string>{"1 1 1", "2 0 0"}));
}

TEST(FreeForm, LinesInErrorAreIgnored) {
    // Four kinds of fault are shown as they come; the further ones are told once at the end, with
    // their counts, after the refusal of a file without a cell.
    ScriptedSeam seam;
    seam.expect("Error in CELL line - line will be ignored", "Error");
    seam.expect("Error in FORM line - line will be ignored", "Error");
    seam.expect("Error in LATT line - line will be ignored", "Error");
    seam.expect("Error in HALL line - line will be ignored", "Error");
    seam.allow_any(wxOK);
    EXPECT_EQ(import_inp("CELL 5.64,5.64,5.64,90,90,90\nFORM 1 1 1\nLATT P\nHALL\nFACTOR\nSPGP P M -3 M\n"), 0);
    EXPECT_TRUE(seam.done());
    ASSERT_EQ(seam.seen().size(), 6u);
    EXPECT_EQ(seam.seen()[4].text.find("Unit-cell not found in "), 0u);
    const std::string& counts = seam.seen()[5].text;
    EXPECT_NE(counts.find("\n1 times: Error in FACTOR line - line will be ignored"), std::string::npos) << counts;
    EXPECT_NE(counts.find(std::string("\n1 times: ") + first_line), std::string::npos) << counts;
}

TEST(FreeForm, OperatorsLatticeAndHall) {
    const std::string text = "CELL 5 6 7 90 100 90\nSYMM x, y, z\nSYMM -x, y, -z\nLATT C 1\nA1 0 0 0\n";
    ScriptedSeam seam;
    EXPECT_EQ(import_inp(text, 1), 1);
    ASSERT_EQ(bc.symop_count, 2);
    EXPECT_STREQ(bc.symop_text[1], "-X,Y,-Z");
    EXPECT_EQ(bc.import_lattice_letter, 'C');
    EXPECT_EQ(bc.spgp_number_value, 5);  // C 1 2 1: the operators with the centring

    // A Hall symbol is the second field; one longer than its 39 characters is refused by name
    // rather than cut. SYMM text starts at the line's sixth character.
    seam.allow_any(wxOK);
    const std::size_t before = seam.seen().size();
    EXPECT_EQ(import_inp("HALL " + std::string(60, 'Q') + " more\n   SYMM x,y,z\nCELL 5 6 7 90 90 90\n"), 1);
    ASSERT_GT(seam.seen().size(), before + 1);
    const std::string& hall_message = seam.seen()[before].text;
    EXPECT_EQ(hall_message.rfind("The Hall symbol '" + std::string(60, 'Q') + "' in ", 0), 0u) << hall_message;
    EXPECT_NE(hall_message.find(" is longer than 39 characters and cannot be read - it is ignored"), std::string::npos);
    EXPECT_EQ(seam.seen()[before + 1].text, first_line);
    // The operator names the group when nothing else does: P1, not the P-1 of no symmetry at all.
    EXPECT_EQ(std::string(bc.spgp_hall), " P 1");
    EXPECT_STREQ(bc.symop_text[0], "MMX,Y,Z");
}

// A symbol the table lacks gives way to the operators the file lists.
TEST(FreeForm, UnknownSymbolGivesWayToTheOperators) {
    const std::string text = "CELL 5 5 7 90 90 90\nSPGP F 4/m m m\nLATT F 0\nSYMM x,y,z\nSYMM -y,x,z\n"
                             "SYMM -x,-y,z\nSYMM y,-x,z\nSYMM x,-y,-z\nSYMM -x,y,-z\nSYMM y,x,-z\nSYMM -y,-x,-z\n";
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    EXPECT_EQ(import_inp(text), 1);
    std::vector<std::string> seen;
    for (const kaldex::test::Prompt& p : seam.seen()) seen.push_back(p.text);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], first_line);
    EXPECT_EQ(seen[1].rfind("The space-group symbol 'F 4/M M M' in ", 0), 0u) << seen[1];  // read in capitals
    EXPECT_NE(seen[1].find("the symmetry operators that the file gives are used instead"), std::string::npos);
    EXPECT_EQ(seen[2], "Unable to assign space-group symbols");
    EXPECT_EQ(seen[3], reader_test::no_table_setting(wxgen.import_path));
    EXPECT_EQ(bc.spgp_number_value, 0);
    EXPECT_EQ(bc.point_group[1], 20);  // 4/mmm
    EXPECT_EQ(import_test::forms_of(1), (std::vector<std::string>{"1 0 0", "0 0 1"}));
}

TEST(FreeForm, FactorMultipliesCoordinatesAndUncertaintiesAreCut) {
    ScriptedSeam seam;
    // P-1 on a cubic cell: a triclinic crystal, whose axes the group fits.
    seam.expect("Insufficient information to assign symmetry - default P-1 will be used", "Message");
    EXPECT_EQ(import_inp("FACTOR 10\nCELL 5 5 5 90 90 90\nNA1 0.1 0.2 0.3\nCL1 0.05(2) 0.5 0.5\n! not a comment 1 2 3\n"),
              1);
    ASSERT_EQ(atoms.size(), 3u);
    EXPECT_STREQ(atoms[0].label, "NA1");
    EXPECT_DOUBLE_EQ(atoms[0].x, 1.0);
    EXPECT_DOUBLE_EQ(atoms[0].y, 2.0);
    EXPECT_DOUBLE_EQ(atoms[0].z, 3.0);
    EXPECT_DOUBLE_EQ(atoms[1].x, 0.5);
    EXPECT_STREQ(atoms[2].label, "!");
}

TEST(FreeForm, FieldsDefaultsAndTheirMessages) {
    ScriptedSeam seam;
    seam.expect("Insufficient information to assign symmetry - default P-1 will be used", "Message");
    EXPECT_EQ(import_inp("CELL 5 6 7 80 85 95\nFIELDS LAB TFB COO TYP\nDEFAULT TYP=8 RAD=1.2\nO1 0.1 0.2 0.3 5\n"
                         "1.5 0 0 0 0 0\nO2 0.2 0.2 0.2 5\n1 2 3 4 5 6\n"),
              1);
    ASSERT_EQ(atoms.size(), 2u);
    EXPECT_EQ(atoms[0].displacement_kind, 6);  // isotropic B
    EXPECT_EQ(atoms[1].displacement_kind, 4);  // six B coefficients
    EXPECT_EQ(atoms[0].atomic_number, 8);      // the default replaces the value read

    seam.expect("LAB or COO field not found in FIELDS line - fields will be:  LAB COO", "Error");
    seam.expect("Field 2 in line 1 not found", "");
    seam.expect("Insufficient information to assign symmetry - default P-1 will be used", "Message");
    EXPECT_EQ(import_inp("CELL 5 6 7 80 85 95\nFIELDS LAB TYP\nA1\n"), 1);
    EXPECT_TRUE(seam.done());

    seam.expect("2nd fractional coordinate field not found in line 1", "", wxCANCEL);
    seam.expect("Insufficient information to assign symmetry - default P-1 will be used", "Message");
    EXPECT_EQ(import_inp("CELL 5 6 7 80 85 95\nA1 0.5\nA2 0 0 0\n"), 1);
    EXPECT_TRUE(atoms.empty());  // Cancel stops the reading
}

// A CELL line with a word that is no number is ignored as a whole, as one with too few numbers is.
TEST(FreeForm, CellLineWithAWordThatIsNoNumberIsIgnored) {
    for (const std::string& word : reader_test::damaged_cell_words()) {
        SCOPED_TRACE(word);
        ScriptedSeam seam;
        seam.expect("Error in CELL line - line will be ignored", "Error");
        seam.allow_any(wxOK);
        EXPECT_EQ(import_inp("CELL 5.64 5.64 " + word + " 90 90 90\nSPGP P M -3 M\n"), 0);
        EXPECT_TRUE(seam.done());
    }
}

}  // namespace freeform_test_file
