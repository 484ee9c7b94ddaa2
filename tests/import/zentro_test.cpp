// The ZENTRO reader: the first-line check, the fixed layout walked record by record (its version
// thresholds, the places where older files end and a file cut short), the symmetry lines, and the
// tagged layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks.h"
#include "cell_word_fixture.h"
#include "reader_fixture.h"
#include "import_ops.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace zentro_test_file {

using kaldex::test::ScriptedSeam;

namespace {

using reader_test::atoms;
using import_test::line_of;

// A fixed-layout file with 2 atoms and every optional record present once, as parts in file order;
// "atoms" marks the atom records.
struct FixedFile {
    std::vector<std::pair<std::string, std::string>> parts;  // (name, text)
    std::string text(const std::string& cut_after = "") const {
        std::string s;
        for (const auto& p : parts) {
            s += p.second;
            if (p.first == cut_after) break;
        }
        return s;
    }
};

FixedFile fixed_file(const std::string& version) {
    const bool v48 = version > "4.8101", v49 = version > "4.9401", v492 = version > "4.9201";
    FixedFile f;
    auto add = [&f](const std::string& name, const std::string& text) { f.parts.emplace_back(name, text); };
    add("first", "ZTUNIV  structure file\n");
    add("title", "   Garnet test   \n");
    add("header", version + "\n2 1 1 1 2 1 2 1 2\n0 0 0 0 1 0 0 0 0 1\n0 4 1 0 0 0 0 0 0 0\n"
                            "0 0 0 1 0 0 0 0 0 0\n0 0 0 0 0 0 0 2 0 0\n0 0 0 0 0 1 0 0 0 0\n");
    add("10", line_of("1.0", 39) + line_of("0", 18));
    add("cell", "1 5\n11.459 11.459 11.459 90 90 90\nSPACE GROUP I Ia-3d\nSYMMETRY\n");
    add("symmetry", "x,y,z; -x,-y,-z; 1/2+x,y,z\nx,y,z;-x,-y,-z;\nextra line\n");
    add("17-21", "0 0\n0 0 0\n" + line_of("0", 12) + line_of("0", 5) + "0 0 0 0 1.5\n0 0 0 0 2.5\n0 0 0 0 3.5\n");
    for (int n = 1; n <= 2; ++n) {
        std::string atom = "Ca" + std::to_string(n) + " 1\n2\n0.125 0 0.25\n1.0\n0 0 0\n" + line_of("0", 6);
        if (v48) atom += "0.5\n";
        if (v49) atom += "    12    34 0.5\n";
        atom += "0.1 0.2\n0.3\n7 " + line_of("0.0", 6);
        add("atom" + std::to_string(n), atom);
    }
    std::string rest = line_of("0", 10) + "1.0\n" + line_of("0", 9);
    if (v48) rest += "2.0\n";
    if (v492) rest += "     1     2 3.0\n";
    rest += "0 0 0\n1.0 1.0 1.0\n" + line_of("0", 9);
    if (v48) rest += "1 1.0\n";
    rest += line_of("0.5", 18) + "0 0 0\n";
    add("28", rest);
    add("29", "2 0 0\n");
    add("30", line_of("0", 11));
    add("31", "1.0 2.0\n" + line_of("0", 6) + "line one\n3 4\n");
    add("33", "1 9.5 0\n");
    add("34", "-I 4bd 2c 3\n");
    add("35", "230\n");
    add("36", "0 1 1 0 0\n");
    add("37", line_of("0", 18) + line_of("0", 5) + "1.0 2.0\n" + line_of("0", 6) + "0\n");
    add("38", "0 0\n");
    add("39", "0 0 0 0\n1 2 3 4\n" + line_of("0", 6) + "1 0.1 0.2 0.3 0.4\n2 0.1 0.2 0.3 0.4\n");
    return f;
}

int import_str(const std::string& text) {
    reader_test::Seen seen;
    const int result = reader_test::import_text(16, text, "x.str", 0, 1, &seen);
    EXPECT_EQ(seen.caption, "Import ZENTRO File");
    return result;
}

void expect_garnet() {
    EXPECT_STREQ(bc.crystal_title[1], "Garnet test");
    EXPECT_DOUBLE_EQ(bc.cell_a[1], 11.459);
    EXPECT_EQ(bc.xtl_system[1], system_cubic);
    EXPECT_EQ(bc.spgp_number_value, 230);
    EXPECT_EQ(bc.import_lattice_letter, 'I');
}

}  // namespace

TEST(Zentro, FirstLineChoosesTheLayout) {
    {
        ScriptedSeam seam;
        seam.expect("Only V3.0 or later ZENTRO files can be read", "Error");
        EXPECT_EQ(import_str("ZTUNI\n" + fixed_file("5.0").text().substr(23)), 0);
    }
    for (const char* first : {"ZTUNIV\n", "ZTUNIV1 old file\n"}) {
        SCOPED_TRACE(first);
        ScriptedSeam seam;
        EXPECT_EQ(import_str(first + fixed_file("5.0").text().substr(23)), 1);
        expect_garnet();
    }
}

TEST(Zentro, CompleteFixedLayoutOfTheNewestVersion) {
    ScriptedSeam seam;
    ASSERT_EQ(import_str(fixed_file("5.0").text()), 1);
    expect_garnet();
    EXPECT_EQ(bc.spgp_option_a, 1);  // a Hall symbol was read
    EXPECT_EQ(atoms.size(), 2u);
    EXPECT_DOUBLE_EQ(atoms[0].z, 0.25);
    // "x,y,z; -x,-y,-z; 1/2+x,y,z": the text after the last ";" is not used; in "x,y,z;-x,-y,-z;"
    // only a blank after a ";" would be skipped, so the second operator keeps its sign.
    ASSERT_EQ(bc.symop_count, 4);
    EXPECT_STREQ(bc.symop_text[0], "x,y,z");
    EXPECT_STREQ(bc.symop_text[1], "-x,-y,-z");
    EXPECT_STREQ(bc.symop_text[2], "x,y,z");
    EXPECT_STREQ(bc.symop_text[3], "-x,-y,-z");
}

TEST(Zentro, OlderFilesEndWithoutAMessage) {
    const struct {
        const char* version;
        const char* cut_after;
    } cases[] = {{"4.4", "31"}, {"4.4", ""}, {"5.0", "28"}, {"5.0", "29"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.cut_after);
        std::string text = fixed_file(c.version).text(c.cut_after);
        if (std::string(c.cut_after) == "29") text += "0 0 0 0 0\n";  // order 30 short of its 11 values
        ScriptedSeam seam;
        ASSERT_EQ(import_str(text), 1);
        expect_garnet();
    }
}

// An atom label longer than the 63 characters a word keeps is passed over whole: its rest is not
// taken for the values after it.
TEST(Zentro, LongAtomLabelIsOneWord) {
    FixedFile f = fixed_file("5.0");
    for (auto& p : f.parts)
        if (p.first == "atom1") p.second.replace(0, 3, std::string(70, 'C'));
    ScriptedSeam seam;
    ASSERT_EQ(import_str(f.text()), 1);
    expect_garnet();
    EXPECT_EQ(atoms.size(), 2u);
    EXPECT_DOUBLE_EQ(atoms[0].z, 0.25);
}

TEST(Zentro, FileCutShortIsRefused) {
    for (const char* cut : {"title", "header", "cell", "symmetry", "atom1", "33", "36"}) {
        SCOPED_TRACE(cut);
        ScriptedSeam seam;
        seam.expect("Error reading file", "Error");
        bc.crystal_title[1][0] = '\0';
        EXPECT_EQ(import_str(fixed_file("5.0").text(cut)), 0);
        EXPECT_STREQ(bc.crystal_title[1], "");
    }
    // Half an atom record.
    const std::string text = fixed_file("5.0").text("atom1");
    ScriptedSeam seam;
    seam.expect("Error reading file", "Error");
    EXPECT_EQ(import_str(text + "Ca2 1\n2\n0.125"), 0);
}

TEST(Zentro, TaggedLayout) {
    ScriptedSeam seam;
    const std::string text = "ZTUNIV2\n"
                             "VERS  5.1\n"
                             "TITL   Garnet tagged  \n"
                             "TITLE ignored\n"
                             "GNIN1 0 0 7 0 0 0 1 0 0 0\n"
                             "GNFP1 11.459 11.459 11.459 90 90 90\n"
                             "SYMI  0 0 0 1 6 230 0I 0\n"
                             "CNSPG  230\n"
                             "HALL   -I 4bd 2c 3\n"
                             "CSPGP  Ia-3d\n"
                             "CPTGPI m3m\n"
                             "SYMXYZ  x, y, z\n"
                             "ATBAS1 Ca1 1 0.125 0 0.25 1 1\n"
                             "ATBAS2 0 0 0 0 0 0 1.0 0 0 0 0 0 0\n"
                             "ATVEC  0 0 1 0\n";
    ASSERT_EQ(import_str(text), 1);
    EXPECT_STREQ(bc.crystal_title[1], "Garnet tagged");
    EXPECT_STREQ(bc.spgp_hall, "-I 4bd 2c 3");  // each text tag writes its own field only
    EXPECT_EQ(bc.spgp_option_a, 1);
    EXPECT_EQ(bc.spgp_number_value, 230);
    EXPECT_EQ(bc.import_lattice_letter, 'I');
    EXPECT_DOUBLE_EQ(bc.cell_c[1], 11.459);
    ASSERT_EQ(bc.symop_count, 1);
    EXPECT_STREQ(bc.symop_text[0], "x,y,z");
    EXPECT_EQ(atoms.size(), 2u);
}

// A tagged line longer than 254 characters is one line: a tag in its tail is no tag.
TEST(Zentro, TaggedLongLineIsOneLine) {
    std::string title = "TITL   long";
    title.resize(254, ' ');
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    ASSERT_EQ(import_str("ZTUNIV2\nVERS  5.1\n" + title + "GNFP1 9 9 9 80 85 95\nGNFP1 5 6 7 80 85 95\nCSPGP  P-1\n"), 1);
    EXPECT_DOUBLE_EQ(bc.cell_a[1], 5.0);
    EXPECT_DOUBLE_EQ(bc.cell_c[1], 7.0);
    ASSERT_EQ(seam.seen().size(), 1u);
    EXPECT_NE(seam.seen()[0].text.find(" has a line longer than 254 characters (line 3)"), std::string::npos);
}

TEST(Zentro, TaggedFileWithoutCell) {
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    ASSERT_EQ(import_str("ZTUNIV2\nTITL   no cell\nSYMI   0 0 0 1 1 2 0 P 0\nCSPGP  P-1\n"), 0);
    ASSERT_FALSE(seam.seen().empty());
    EXPECT_EQ(seam.seen()[0].text.find("Unit-cell not found in "), 0u);
}


// The GNIN1 and SYMI values decide the crystal: a number after a line's last value, a number split
// by a blank or a damaged number refuses the file, told with its line and word; a line short of
// values reads as before (what it lacks keeps its value).
TEST(Zentro, TaggedSymmetryRecordsShiftNoValue) {
    const std::string text = "ZTUNIV2\nTITL   Garnet\nGNIN1 @\nGNFP1 11.459 11.459 11.459 90 90 90\nSYMI  @\nCSPGP  Ia-3d\n";
    const std::string gnin = "0 0 7 0 0 0 1 0 0 0", symi = "0 0 0 1 6 230 0I 0";
    const struct {
        std::string gnin, symi;
        reader_test::RecordFault fault;
        int group;  // read
        char letter;
    } rows[] = {
        {gnin, symi, {}, 230, 'I'},
        {gnin, symi + " note", {}, 230, 'I'},
        // Short lines keep the values they lack; a blank between the seventh value and the
        // letter is the letter.
        {"0 0 7 0 0 0 1", "0 0 0 1 6 230", {}, 230, '\0'},
        {gnin, "0 0 0 1 6 230 0 P 0", {}, 230, ' '},
        {gnin + " 4", symi, {3, "the crystal system", "4", true}},
        {"0 0 7 0 0 0 1 0 0 1 0", symi, {3, "the crystal system", "0", true}},  // 10 split
        {"0 0 7q 0 0 0 1 0 0 0", symi, {3, "the crystal system", "7q"}},
        {gnin, symi + " 5", {5, "the symmetry", "5", true}},
        {gnin, "0 0 0 1 6 2 30 0I 0", {5, "the symmetry", "0I"}},  // 230 split
        {gnin, "0 0 0 1 6 230 0I 1 0", {5, "the symmetry", "0", true}},  // 10 split
        {gnin, "0 0 0 1 6 23q0 0I 0", {5, "the symmetry", "23q0"}},
        {gnin, "0 0 0 1 6 230 1.5I 0", {5, "the symmetry", "1.5I"}},
        {gnin, "0 0 0 1 6 1e999 0I 0", {5, "the symmetry", "1e999"}},
    };
    for (const std::string& end : import_test::line_ends()) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.gnin + " / " + row.symi + " " + import_test::line_end_name(end));
            const std::string lines = import_test::replaced(import_test::replaced(text, "@", row.gnin), "@", row.symi);
            const import_test::TempFile file(import_test::with_line_ends(lines, end), "x.str");
            if (!reader_test::import_told(16, file, row.fault)) continue;
            EXPECT_EQ(bc.spgp_number_value, row.group);
            EXPECT_EQ(bc.import_lattice_letter, row.letter);
            EXPECT_EQ(bc.xtl_system[1], system_cubic);
        }
    }
}

TEST(Zentro, FixedLayoutCellWordThatIsNoNumberRefusesTheFile) {
    std::string text = fixed_file("5.0").text();
    text.replace(text.find("11.459 11.459"), 6, "@");
    reader_test::expect_damaged_cells_refused(16, "x.str", text, 13);
}

}  // namespace zentro_test_file
