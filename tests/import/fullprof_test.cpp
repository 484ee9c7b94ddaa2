// The FULLPROF reader on control files laid out by hand: the head records, phases, operators,
// atom layouts and the missing-record messages.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "blocks.h"
#include "reader_fixture.h"
#include "readers.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace fullprof_test_file {

using reader_test::atoms;
using import_test::replaced;
using kaldex::test::ScriptedSeam;

namespace {

int symmetry_source = 0;  // the "Source of symmetry" option of the next import

std::string fixture() {
    std::ifstream in(std::string(KALDEX_SOURCE_DIR) + "/tests/import/fixed_column_files/nacl.pcr");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string head_line = "   0   5   1   1   2   0   0   0   0   0   0   0   0   0   0   0   0";
const std::string phase_line = "   2   0   0 0.0 0.0 1.0   0   0   0   0   0     233.760   0   5   0";

// The phase block of the fixture (from its name line to its last line).
std::string phase_block(const std::string& name, const std::string& symbol, const std::string& cell) {
    std::string text = fixture();
    text = text.substr(text.find("Halite\n"));
    text = text.substr(0, text.find("!  2Th1"));
    text = replaced(text, "Halite", name);
    text = replaced(text, "F m -3 m", symbol);
    return replaced(text, "5.640000   5.640000   5.640000  90.000000  90.000000  90.000000", cell);
}

// The fixture's head with count phases.
std::string with_phases(int count) {
    std::string text = fixture();
    text = text.substr(0, text.find("Halite\n"));
    text = replaced(text, head_line, "   0   5  " + std::to_string(count) + "   1   2   0   0   0   0   0   0   0   0   0   0   0   0");
    for (int k = 1; k <= count; ++k)
        text += phase_block("Phase " + std::to_string(k), k % 2 ? "F m -3 m" : "P m -3 m",
                            std::to_string(3 + k) + " " + std::to_string(3 + k) + " " + std::to_string(3 + k) + " 90 90 90");
    return text;
}

int import_pcr(const std::string& text, int data_set = 1, reader_test::Seen* seen = nullptr) {
    return reader_test::import_text(14, text, "x.pcr", symmetry_source, data_set, seen);
}

}  // namespace

// A title line longer than 127 characters is one line: its tail is not read as the next record,
// and the import is the one without it, with the notice that the rest of the line is not read.
TEST(Fullprof, LongTitleLineIsOneLine) {
    ScriptedSeam plain_seam;
    plain_seam.allow_any(wxOK);
    ASSERT_EQ(import_pcr(fixture()), 1);
    const double cell_a = bc.cell_a[1];
    const int point_group = bc.point_group[1];
    std::string text = fixture();
    text.insert(text.find('\n'), std::string(127 - text.find('\n'), ' ') + "   9   9   9   9   2");
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    ASSERT_EQ(import_pcr(text), 1);
    EXPECT_EQ(bc.cell_a[1], cell_a);
    EXPECT_EQ(bc.point_group[1], point_group);
    ASSERT_EQ(seam.seen().size(), plain_seam.seen().size() + 1);
    EXPECT_NE(seam.seen()[0].text.find(" has a line longer than 127 characters (line 1)"), std::string::npos);
}

TEST(Fullprof, SinglePhaseIsReadTwiceWithoutTheChooser) {
    ScriptedSeam seam;
    reader_test::Seen seen;
    EXPECT_EQ(import_pcr(fixture(), 1, &seen), 1);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(seen.data_set_calls, 0);
    EXPECT_EQ(seen.ext, "pcr");
    EXPECT_EQ(wxgen.ndata_sets, 1);
    EXPECT_STREQ(bc.crystal_title[1], "Rock salt from a FULLPROF control file");
    EXPECT_EQ(bc.cell_a[1], 5.64);
    EXPECT_EQ(bc.spgp_number_value, 225);
    ASSERT_EQ(atoms.size(), 2u);  // the atoms of the second pass only
    EXPECT_STREQ(atoms[1].label, "Cl");
    EXPECT_EQ(atoms[1].x, 0.5);
    EXPECT_EQ(atoms[1].displacement_kind, 6);
}

TEST(Fullprof, TenPhasesWarnOnEachPassAndOfferEight) {
    ScriptedSeam seam;
    seam.expect(" Number of phases larger than 8 - excess ignored", "Error");
    seam.allow_any(wxOK);
    reader_test::Seen seen;
    EXPECT_EQ(import_pcr(with_phases(10), 2, &seen), 1);
    // Both passes meet it: said once, and counted at the end.
    ASSERT_EQ(seam.seen().size(), 2u);
    EXPECT_NE(seam.seen()[1].text.find("1 more like:  Number of phases larger than 8"), std::string::npos);
    EXPECT_EQ(seen.offered_data_sets, 8);
    EXPECT_EQ(bc.cell_a[1], 5.0);  // phase 2's cell and symbol
    EXPECT_EQ(bc.spgp_number_value, 221);
}

TEST(Fullprof, MissingRecordsNameTheirLine) {
    const std::string text = fixture();
    const struct {
        std::string file;
        const char* message;
    } cases[] = {
        {text.substr(0, text.find("   5.640000")), "11.710000"},
        {text.substr(0, text.find("Halite")), "11.100000"},
        {text.substr(0, text.find(head_line)), "2.000000"},
        // Two lines for each of more propagation vectors than any file holds.
        {replaced(text, phase_line, "   2   0   0 0.0 0.0 1.0   0   0   0   0   0     233.760 1724130188 5   0"),
         "11.110000"},
    };
    for (const auto& c : cases) {
        import_test::TempFile file(c.file, "x.pcr");
        ScriptedSeam seam;
        seam.expect(reader_test::line_error(file.path(), c.message), "Error");
        EXPECT_EQ(reader_test::import_file(14, file, symmetry_source), 0) << c.message;
        EXPECT_TRUE(seam.done());
    }
}

TEST(Fullprof, OperatorFormsAndCentring) {
    const std::string phase = "   2   0   0 0.0 0.0 1.0   0   0   ";
    const std::string tail = "   0   0     233.760   0   5   0";
    const struct {
        int form;
        std::string lines;
        int sign_mode;
        std::vector<std::string> ops;
    } cases[] = {
        {1, " 2 2 0 0\n 1 0 0 0  0 1 0 0.5  0 0 -1 0.5\n -1 0 0 0  0 -1 0 0  0 0 1 0\n", 0,
         {"+X,1/2+Y,1/2-Z; ", "-X,-Y,+Z; "}},
        {2, " 1 1 0 1\nSYMM x, y+1/2, -z\n extra line\n", 1, {"x,y+1/2,-z"}},
    };
    for (const auto& c : cases) {
        std::string text = replaced(fixture(), phase_line, phase + std::to_string(c.form) + tail);
        text = replaced(text, "F m -3 m                 <--Space group symbol\n",
                        "F m -3 m                 <--Space group symbol\n" + c.lines);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        symmetry_source = 1;
        EXPECT_EQ(import_pcr(text), 1);
        symmetry_source = 0;
        ASSERT_EQ(bc.symop_count, static_cast<int>(c.ops.size())) << c.form;
        for (std::size_t i = 0; i < c.ops.size(); ++i) EXPECT_STREQ(bc.symop_text[i], c.ops[i].c_str());
        EXPECT_EQ(bc.sym_sign_mode[1], c.sign_mode) << c.form;
    }
}

TEST(Fullprof, LayoutWarningsMagneticLineAndNoPhase) {
    {
        // Layout 4: two further lines per atom and the warning on each pass.
        std::string text = replaced(fixture(), phase_line, "   1   0   0 0.0 0.0 1.0   4   0   0   0   0     233.760   0   5   0");
        text = replaced(text, "                  0.00     0.00     0.00     0.00      0.00\n",
                        "                  0.00     0.00     0.00     0.00      0.00\n l1\n l2\n");
        const std::size_t cl = text.find("Cl     CL");
        text.erase(cl, text.find("!------->") - cl);
        ScriptedSeam seam;
        seam.expect("User supplied non-magnetic format used - atom parameters may be incorrect", "Warning");
        seam.allow_any(wxOK);
        EXPECT_EQ(import_pcr(text), 1);
        // Once, and its second pass counted at the end.
        ASSERT_EQ(seam.seen().size(), 2u);
        EXPECT_NE(seam.seen()[1].text.find("1 more like: User supplied"), std::string::npos);
        EXPECT_EQ(bc.cell_a[1], 5.64);
    }
    {
        // Layout 10 with "MAG" after column 19 of the symbol line: one more symbol line.
        std::string text = replaced(fixture(), phase_line, "   0   0   0 0.0 0.0 1.0  10   0   0   0   0     233.760   0   5   0");
        text = replaced(text, "F m -3 m                 <--Space group symbol", "F m -3 m            MAG\nmagnetic line");
        const std::size_t na = text.find("Na     NA");
        text.erase(na, text.find("!------->") - na);
        ScriptedSeam seam;
        EXPECT_EQ(import_pcr(text), 1);
        EXPECT_EQ(bc.cell_a[1], 5.64);
    }
    {
        // A negative phase count: the title alone, no cell, nothing imported.
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        EXPECT_EQ(import_pcr(replaced(fixture(), head_line, "   0   5  -1   1   2   0   0   0   0   0   0   0   0   0   0   0   0")), 0);
    }
}

// A phase of more atoms than an import takes: the lone phase of a file is refused at the atom
// capacity (the cell lies after the atoms) with the capacity said once; another phase of the file
// is still imported.
TEST(Fullprof, AtomsBeyondTheCapacity) {
    const std::string atom = "Na     NA      0.00000  0.00000  0.00000  0.50000   0.02083   0   0   0    0\n"
                             "                  0.00     0.00     0.00     0.00      0.00\n";
    std::string many;
    for (int i = 0; i < import_atom_capacity + 1; ++i) many += atom;
    const auto crowded = [&](std::string text) {
        text = replaced(text, phase_line, "100001" + phase_line.substr(4));
        return replaced(text, "Spc /Codes\n", "Spc /Codes\n" + many.substr(0, many.size() - 2 * atom.size()));
    };
    {
        import_test::TempFile file(crowded(fixture()), "x.pcr");
        ScriptedSeam seam;
        seam.expect("Limit reached for atoms of an imported structure: 100000", "Warning");
        seam.expect(reader_test::line_error(file.path(), "11.410000"), "Error");
        EXPECT_EQ(reader_test::import_file(14, file, symmetry_source), 0);
        EXPECT_TRUE(seam.done());
        EXPECT_TRUE(atoms.empty());
    }
    {
        ScriptedSeam seam;
        reader_test::Seen seen;
        EXPECT_EQ(import_pcr(crowded(with_phases(2)), 2, &seen), 1);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(seen.offered_data_sets, 2);
        EXPECT_EQ(bc.cell_a[1], 5.0);
        EXPECT_EQ(atoms.size(), 2u);
    }
}

// A symbol the table lacks beside operators that hold centring copies of their own (B m a b under
// F 4/m m m): the operators' own group, without a second centring from the symbol's letter.
TEST(Fullprof, SymbolTheTableLacksGivesWayToTheOperatorsOwnCentring) {
    std::string lines = " 16 1 0 0\n";
    for (const char* op : {"x,y,z", "-x,-y+1/2,z+1/2", "x,-y,-z", "-x,y+1/2,-z+1/2", "-x,-y,-z", "x,y+1/2,-z+1/2",
                           "-x,y,z", "x,-y+1/2,z+1/2", "x+1/2,y,z+1/2", "-x+1/2,-y+1/2,z", "x+1/2,-y,-z+1/2",
                           "-x+1/2,y+1/2,-z", "-x+1/2,-y,-z+1/2", "x+1/2,y+1/2,-z", "-x+1/2,y,z+1/2", "x+1/2,-y+1/2,z"})
        lines += std::string("SYMM ") + op + "\n";
    std::string text = replaced(fixture(), phase_line, "   2   0   0 0.0 0.0 1.0   0   0   2   0   0     233.760   0   5   0");
    text = replaced(text, "F m -3 m                 <--Space group symbol\n",
                    "F 4/m m m                <--Space group symbol\n" + lines);
    text = replaced(text, "5.640000   5.640000   5.640000", "5.350000   5.400000  13.150000");
    import_test::TempFile file(text, "x.pcr");
    ScriptedSeam seam;
    seam.expect("The space-group symbol 'F 4/m m m' in " + file.path() +
                    " names no group of the Int. Tables list - the symmetry operators that the file gives are used "
                    "instead",
                "Message");
    ASSERT_EQ(reader_test::import_file(14, file, 0), 1);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.spgp_number_value, 64);
    EXPECT_STREQ(bc.spgp_hall, "-B 2bc 2");
}

}  // namespace fullprof_test_file
