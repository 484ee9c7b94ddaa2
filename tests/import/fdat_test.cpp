// The CCDC FDAT reader: header counts, cell decimals, symmetry digits, entries and read failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "blocks.h"
#include "cell_word_fixture.h"
#include "reader_fixture.h"
#include "readers.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace fdat_test_file {

using reader_test::atoms;
using kaldex::test::ScriptedSeam;

namespace {

// Header: code, system digit, counts 1..11, flags 1..4.
std::string header(const char* code, int system, const std::vector<int>& counts, const char* flags) {
    char text[128];
    int n = std::snprintf(text, sizeof text, "#%-8s%d0123456      ", code, system);
    for (int c : counts) n += std::snprintf(text + n, sizeof text - n, "%3d", c);
    std::snprintf(text + n, sizeof text - n, "%s000000000000000000 0\n", flags);
    return text;
}

// Cell record: values with their decimals digits, space-group number and symbol.
std::string cell_record(const int value[6], const char* digits, int number, const char* symbol) {
    char text[128];
    std::snprintf(text, sizeof text, "%6d%6d%6d%6d%6d%6d%s%12s%6s%3d%-8s\n", value[0], value[1], value[2], value[3],
                  value[4], value[5], digits, "", "", number, symbol);
    return text;
}

const int cell_values[6] = {123456, 70000, 50000, 900, 1000, 900};
const char* const symmetry = "211 0121 6110 6211 0121 0112 0\n";

std::string atoms_record() {
    char text[128];
    std::snprintf(text, sizeof text, "%-5s%7d%7d%7d %-5s%7d%7d%7d %-5s%7d%7d%7d\n", "C1", 123456, -150000, 5000, "O 1", 0, 0,
                  0, "H1", 50000, 50000, 50000);
    return text;
}

std::string entry(const char* code, int operators = 2) {
    return header(code, 3, {0, 0, 0, 0, 0, operators, 1, 2, 1, 0, 0}, "1002") +
           cell_record(cell_values, "444111", 14, "P21/c") + symmetry + "C 10 O 5\n" +
           atoms_record();
}

int import_fdt(const std::string& text, int data_set = 1, reader_test::Seen* seen = nullptr) {
    return reader_test::import_text(1, text, "x.fdt", 1, data_set, seen);
}

}  // namespace

// Every line end (LF, CR, CRLF, LFCR) ends one record.
TEST(Fdat, SingleEntryCellDecimalsSymmetryAndAtoms) {
    for (const std::string& end : import_test::line_ends()) {
        SCOPED_TRACE(import_test::line_end_name(end));
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        reader_test::Seen seen;
        EXPECT_EQ(import_fdt(import_test::with_line_ends(entry("ABCDEF01"), end), 1, &seen), 1);
        EXPECT_EQ(seen.data_set_calls, 0);
        EXPECT_STREQ(bc.crystal_title[1], "ABCDEF01");
        EXPECT_DOUBLE_EQ(bc.cell_a[1], 12.3456);
        EXPECT_DOUBLE_EQ(bc.cell_b[1], 7.0);
        EXPECT_DOUBLE_EQ(bc.cell_beta[1], 100.0);
        ASSERT_GE(bc.symop_count, 2);
        EXPECT_STREQ(bc.symop_text[0], "+X,1/2+Y,1/2-Z; ");
        EXPECT_STREQ(bc.symop_text[1], "+X,+Y,+Z; ");
        // Count 8 is two: the third site is read and dropped; coordinates above 1 are reduced.
        ASSERT_EQ(atoms.size(), 2u);
        EXPECT_STREQ(atoms[0].label, "C1");
        EXPECT_DOUBLE_EQ(atoms[0].x, 0.23456);
        EXPECT_DOUBLE_EQ(atoms[0].y, -0.5);
        EXPECT_DOUBLE_EQ(atoms[0].z, 0.05);
    }
}

TEST(Fdat, DecimalsDigitZeroKeepsTheInteger) {
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    std::string text = entry("ABCDEF01");
    text.replace(text.find("444111"), 6, "044111");
    // An edge of 123456 angstrom is then refused as no cell length.
    EXPECT_EQ(import_fdt(text), 0);
    EXPECT_EQ(bc.cell_a[1], 123456.0);
}

TEST(Fdat, ChosenEntryOfSeveral) {
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    std::string second = entry("XYZ00002");
    second.replace(second.find("\n123456") + 1, 6, "098765");
    reader_test::Seen seen;
    EXPECT_EQ(import_fdt(entry("ABCDEF01") + second, 2, &seen), 1);
    EXPECT_EQ(seen.offered_data_sets, 2);
    EXPECT_STREQ(bc.crystal_title[1], "XYZ00002");
    EXPECT_DOUBLE_EQ(bc.cell_a[1], 9.8765);
    EXPECT_EQ(import_fdt(entry("ABCDEF01") + second, 0), 0);
}

// A line longer than 255 characters whose tail begins with "#" is one line: no second entry, no
// chooser, and the entry imports with the notice that the rest of the line is not read.
TEST(Fdat, LongLineIsNoFurtherEntry) {
    ScriptedSeam plain;
    plain.allow_any(wxOK);
    ASSERT_EQ(import_fdt(entry("ABCDEF01")), 1);
    std::string text = entry("ABCDEF01");
    text.insert(text.find('\n'), std::string(255 - text.find('\n'), ' ') + "#XYZ00002");
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    reader_test::Seen seen;
    EXPECT_EQ(import_fdt(text, 1, &seen), 1);
    EXPECT_EQ(seen.data_set_calls, 0);
    EXPECT_STREQ(bc.crystal_title[1], "ABCDEF01");
    ASSERT_EQ(seam.seen().size(), plain.seen().size() + 1);
    EXPECT_NE(seam.seen()[0].text.find(" has a line longer than 255 characters (line 1)"), std::string::npos);
}

TEST(Fdat, ReadFailuresAndOversizedCounts) {
    const std::string full = entry("ABCDEF01");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < full.size();) {
        const std::size_t end = full.find('\n', at) + 1;
        lines.push_back(full.substr(at, end - at));
        at = end;
    }
    const struct {
        int kept;  // lines of the entry kept
        const char* message;
        const char* caption;
    } cases[] = {{1, "Read failed for FDAT file (2) - its cell record cannot be read", "Error"},
                 {2, "Read failed for FDAT file (4) - its symmetry record cannot be read", "Error"},
                 {3, "Read failed for FDAT file (5) - its element-count record cannot be read", "Error"},
                 {4, "Read failed for FDAT file (6) - its atom records cannot be read", "Message"}};
    for (const auto& c : cases) {
        std::string text;
        for (int i = 0; i < c.kept; ++i) text += lines[static_cast<std::size_t>(i)];
        ScriptedSeam seam;
        seam.expect(c.message, c.caption);
        EXPECT_EQ(import_fdt(text), 0) << c.message;
        EXPECT_TRUE(seam.done());
    }
    {
        // A text count, operator and pair counts beyond one record are held to it.
        std::string text = header("BIGCOUNT", 3, {0, 999, 999, 0, 0, 99, 99, 1, 0, 0, 0}, "1002") +
                           cell_record(cell_values, "444111", 14, "P21/c") + std::string(80, 'x') + "\n" + symmetry +
                           "C 10 O 5\nC1    10000  10000  10000\n";
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        EXPECT_EQ(import_fdt(text), 1);
        EXPECT_EQ(atoms.size(), 1u);
    }
}

// The cell values are integers in fixed fields: a field holding anything but digits refuses the entry.
TEST(Fdat, CellFieldThatIsNoIntegerRefusesTheEntry) {
    std::string text = entry("ABCDEF01");
    text.replace(text.find(cell_record(cell_values, "444111", 14, "P21/c")), 6, "@");
    reader_test::expect_damaged_cells_refused(1, "x.fdt", text, 2, 6,
                                              {"45,937", "0x5", "inf", "-nan", "1.2345", "12e3", "1234q", "-"});
}

}  // namespace fdat_test_file
