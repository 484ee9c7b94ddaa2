// The TREMAX .TMD reader: the title and tagged lines, radian cell angles, operators, the symmetry
// option and its message, and the lines it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks.h"
#include "reader_fixture.h"
#include "import_ops.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace tremax_test_file {

using kaldex::test::ScriptedSeam;

namespace {

using reader_test::atoms;

// Shared by several tests, which use it whole, append lines to it or edit its "SYM1 1" text, so
// that text has to stay findable. The padded title, the blanks inside the operators and the angles
// in radians are deliberate input: the first test checks the trimmed, compacted and converted
// results.
const std::string quartz = "   Quartz TMD   \n"
                           "VERS 1.0\n"
                           "FLG1\n"
                           "FLG2 0 0 0 0 0 0 -2 P\n"
                           "SYM1 1 0 0 154 6 0 0 0 0 0 1 0\n"
                           "SSTR D3 x 154\n"
                           "INTN P 32 2 1\n"
                           "OPER x, y, z\n"
                           "OPER -y, x-y, z+2/3\n"
                           "OPER y-x, -x, z+1/3\n"
                           "CELLS 4.913 4.913 5.405 1.5707963 1.5707963 2.0943951\n"
                           "ATOM 1 Si1 14 0.47 0 0\n"
                           "LATT 1 1 1\n";

// Imports the text as format 18 and checks the dialog caption on each call, refused files
// included. The temporary path stays out of the caller's reach, so a test that expects a message
// naming the file makes its own TempFile and calls import_file. The check is an EXPECT because a
// gtest ASSERT cannot be used in a function that returns a value.
int import_tmd(const std::string& text, int symmetry_source = 0) {
    reader_test::Seen seen;
    const int result = reader_test::import_text(18, text, "x.tmd", symmetry_source, 1, &seen);
    EXPECT_EQ(seen.caption, "Import TREMAXZ (.TMD) File");
    return result;
}

}  // namespace

TEST(Tremax, TaggedFileWithRadianAnglesAndOperators) {
    // Both sources must end in the same crystal with number 154; only source 1 has a message
    // scripted.
    for (int source : {0, 1}) {
        SCOPED_TRACE(source);
        import_test::TempFile file(quartz, "x.tmd");
        ScriptedSeam seam;
        // The three operators of the file make P32, short of the P3221 its number names: the
        // number stands in for them.
        if (source == 1)
            seam.expect("The symmetry operators in " + file.path() +
                            " form a group of point group 3, not of the point group 321 that the space-group number "
                            "154 names - the space-group number '154' that the file gives is used instead",
                        "Message");
        ASSERT_EQ(reader_test::import_file(18, file, source), 1);
        EXPECT_STREQ(bc.crystal_title[1], "Quartz TMD");
        EXPECT_DOUBLE_EQ(bc.cell_a[1], 4.913);
        // 1.5707963 rad is about 89.9999985 degrees, since the file gives only seven decimals;
        // hence a tolerance here, where the cell length is compared as a double.
        EXPECT_NEAR(bc.cell_alpha[1], 90.0, 1e-5);
        EXPECT_NEAR(bc.cell_gamma[1], 120.0, 1e-5);
        EXPECT_EQ(bc.spgp_number_value, 154);
        ASSERT_EQ(bc.symop_count, 3);
        EXPECT_STREQ(bc.symop_text[0], "x,y,z");
        EXPECT_STREQ(bc.symop_text[1], "-y,x-y,z+2/3");
        // Stops the test before atoms[0] is read from an empty list.
        ASSERT_EQ(atoms.size(), 1u);
        EXPECT_STREQ(atoms[0].label, "Si1");
        EXPECT_DOUBLE_EQ(atoms[0].x, 0.47);
    }
}

TEST(Tremax, SymmetryOptionsOtherThanACrystal) {
    const std::string option_message = "The symmetry option in this file does not appear to be correct for a crystal";
    {
        ScriptedSeam seam;
        seam.expect(option_message, "Message");
        std::string text = quartz;
        // Both texts are six characters long, so only the option digit changes. The result stays
        // 1: a wrong option is reported but does not refuse the file.
        text.replace(text.find("SYM1 1"), 6, "SYM1 2");
        ASSERT_EQ(import_tmd(text), 1);
    }
    {
        // CFTT: option 3, and the two integers on the next line are read with it.
        ScriptedSeam seam;
        seam.expect(option_message, "Message");
        ASSERT_EQ(import_tmd(quartz + "CFTT Cartesian\n 1 2\n"), 1);
    }
    {
        // "none" stands where the two integers should be. The error is shown, yet the import goes
        // on and returns 1.
        import_test::TempFile file(quartz + "CFTT Cartesian\nnone\n", "x.tmd");
        ScriptedSeam seam;
        seam.expect("Error reading Cartesian symmetry matrices", "Error");
        seam.expect(option_message, "Message");
        seam.expect(reader_test::other_group(file.path(), "Hall symbol 'P1'", "the Hall symbol is used"), "Message");
        ASSERT_EQ(reader_test::import_file(18, file), 1);
    }
}

TEST(Tremax, RefusedFiles) {
    // Each case breaks one thing: the first has a usable cell but no VERS line, the others have
    // VERS but a tag without its numbers. The read errors quote the offending line in full.
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"no VERS", "Title\nCELL 5 5 5 1.5707963 1.5707963 1.5707963\n", "Not a valid .TMD file"},
        {"cell without numbers", "Title\nVERS 1\nCELL five five five\n",
         "File read error: CELL five five five - the value after its tag is missing or not a number"},
        {"SYM1 without numbers", "Title\nVERS 1\nSYM1\n",
         "File read error: SYM1 - the value after its tag is missing or not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        seam.expect(c.message, "Error");
        EXPECT_EQ(import_tmd(c.text), 0);
        // The busy state must be back at zero after a refusal too, so an early exit has to undo
        // it.
        EXPECT_EQ(seam.busy_depth(), 0);
    }
}

TEST(Tremax, TitleAndVersionOnly) {
    ScriptedSeam seam;
    // The second message continues after its fixed opening, so any message is let through and the
    // texts are checked afterwards, in order.
    seam.allow_any(wxOK);
    // VERS gets the file past the validity check. With no SYM1 line the option message comes
    // first, then the lack of a cell makes the result 0.
    ASSERT_EQ(import_tmd("Title only\nVERS 2.0\n"), 0);
    ASSERT_EQ(seam.seen().size(), 2u);
    EXPECT_EQ(seam.seen()[0].text, "The symmetry option in this file does not appear to be correct for a crystal");
    // A search with rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(seam.seen()[1].text.rfind("Unit-cell not found in ", 0), 0u);
}

// The same two lines in either order: SSTR's text is kept only if SYM1 has already set option 3,
// and is not picked up later. Both orders import with the option message.
TEST(Tremax, PointGroupTextNeedsOptionThree) {
    const std::string head = "T\nVERS 1.0\nINTN P 32 2 1\nCELL 4.913 4.913 5.405 1.5707963 1.5707963 2.0943951\n";
    const std::string sym1 = "SYM1 3 0 0 154 6 0 0 0 0 0 1 0\n", sstr = "SSTR D3 x 154\n";
    const struct {
        std::string lines;
        const char* schoenflies;
    } cases[] = {
        {sstr + sym1, ""},    // the option is still 0 when SSTR is read
        {sym1 + sstr, "D3"},  // option 3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schoenflies);
        ScriptedSeam seam;
        seam.expect("The symmetry option in this file does not appear to be correct for a crystal", "Message");
        ASSERT_EQ(import_tmd(head + c.lines), 1);
        EXPECT_STREQ(bc.spgp_schoenflies, c.schoenflies);
    }
}

}  // namespace tremax_test_file
