// The GSAS reader: phase names, the phase key filter, cell, symbol and atom records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks.h"
#include "reader_fixture.h"
#include "readers.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace gsas_test_file {

using reader_test::atoms;
using kaldex::test::ScriptedSeam;

namespace {

// The records of phase p.
std::string phase(char p, const std::string& name, const std::string& abc, const std::string& symbol) {
    const std::string key = std::string("CRS") + p;
    std::string b = key + "  AT  1B   0.025 0.0 0.0 0.0 0.0 0.0";
    b.resize(74, ' ');
    b += "I";
    return key + "    PNAM  " + name + "\n" + key + "   NATOM    2\n" + key + "  ABC   " + abc + "\n" + key +
           "  ANGLES  90.0 90.0 120.0\n" + key + "  SG SYM  " + symbol + "\n" + key +
           "  AT  1A   SI 0.47 0.0 0.333 1.0 Si1\n" + b + "\n" + key + "  AT  2A   O 0.41 0.27\n";
}

int import_exp(const std::string& text, int data_set, reader_test::Seen* seen = nullptr) {
    return reader_test::import_text(12, text, "x.exp", 0, data_set, seen);
}

const std::string head = "     VERSION   1\n HSTRY  1 GSAS\n";

}  // namespace

TEST(Gsas, OnePhaseWithoutTheChooser) {
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    reader_test::Seen seen;
    EXPECT_EQ(import_exp(head + phase('1', "Quartz", "  4.913 4.913 5.405", "P 32 2 1"), 1, &seen), 1);
    EXPECT_EQ(seen.data_set_calls, 0);
    EXPECT_EQ(bc.cell_a[1], 4.913);
    EXPECT_EQ(bc.cell_gamma[1], 120.0);
    EXPECT_EQ(bc.spgp_number_value, 154);
    // The "A" record with five items is passed over; the atom before it was handed over with its
    // isotropic "B" record.
    ASSERT_EQ(atoms.size(), 1u);
    EXPECT_STREQ(atoms[0].label, "Si1");
    EXPECT_EQ(atoms[0].displacement_kind, 10);
    EXPECT_EQ(atoms[0].displacement[0], 0.025);
}

TEST(Gsas, SecondOfPhasesOneAndThreeReadsOnlyItsRecords) {
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    reader_test::Seen seen;
    const std::string text = head + phase('1', "Quartz", "4.913 4.913 5.405", "P 32 2 1") +
                             phase('3', "Other", "5.0 5.0 7.0", "P 63/m m c");
    EXPECT_EQ(import_exp(text, 2, &seen), 1);
    EXPECT_EQ(seen.offered_data_sets, 2);
    EXPECT_EQ(bc.cell_a[1], 5.0);
    EXPECT_EQ(bc.cell_c[1], 7.0);
    EXPECT_EQ(bc.spgp_number_value, 194);
    EXPECT_EQ(atoms.size(), 1u);
    // Cancel in the chooser imports nothing.
    EXPECT_EQ(import_exp(text, 0), 0);
}

// A stray NUL byte in a comment line in the middle of the file is left out and said once: the
// records after it, the space group among them, are read. NUL padding after the text is passed
// over.
TEST(Gsas, StrayNulByteInACommentKeepsTheRecordsAfterIt) {
    std::string text = head;
    for (int i = 0; i < 70; ++i) text += " HSTRY  " + std::to_string(i + 2) + " refinement step\n";
    text += " DESCR  comment with a stray ";
    text += '\0';
    text += " byte\n";
    const int nul_line = 73;
    text += phase('1', "Quartz", "  4.913 4.913 5.405", "P 32 2 1") + std::string(512, '\0');
    import_test::reset_model();
    import_test::TempFile file(text, "quartz.exp");
    ScriptedSeam seam;
    seam.expect(file.path() + " has a byte that is not text in line " + std::to_string(nul_line) + " - it is left out",
                "Message");
    ASSERT_EQ(reader_test::read_path(reader_test::through(12), file.path()), 1);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.cell_a[1], 4.913);
    EXPECT_EQ(bc.spgp_number_value, 154);
    EXPECT_EQ(bc.pg_index, 11);  // 32
}

// A record longer than 80 columns keeps them and the rest of it is passed over, said with the file
// and the line: what lies past the columns is no record of its own.
TEST(Gsas, LongRecordIsCutNotReadAsFurtherRecords) {
    std::string history = " HSTRY  2 a long comment";
    history.resize(80, ' ');
    history += "CRS1  SG SYM  F m -3 m" + std::string(4000, ' ') + "\n";
    import_test::reset_model();
    import_test::TempFile file(head + history + phase('1', "Quartz", "  4.913 4.913 5.405", "P 32 2 1"), "long.exp");
    ScriptedSeam seam;
    seam.expect(file.path() + " has a line longer than 80 characters (line 3) - the rest of it is not read", "Message");
    ASSERT_EQ(reader_test::read_path(reader_test::through(12), file.path()), 1);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.spgp_number_value, 154);
}

}  // namespace gsas_test_file
