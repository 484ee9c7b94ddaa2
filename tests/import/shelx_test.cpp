// The SHELX reader: operators and lattice, the default groups, continuation and comments,
// include files, the end of the file, unknown lines and the bounded stores.
#include "shelx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "../spacegroup/face_sets.h"
#include "blocks.h"
#include "reader_fixture.h"
#include "initial.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace shelx_test_file {

using reader_test::atoms;
using kaldex::test::ScriptedSeam;
using import_test::imported_operators;

namespace {

int import_res(const std::string& path) {
    reader_test::reset_model_keeping_shelx_tags();
    return reader_test::read_path(reader_test::through(2), path);
}

int import_text(const std::string& text) {
    import_test::TempFile file(text, "x.res");
    return import_res(file.path());
}

const char* const no_latt = "LATT command not found - centric P lattice will be assumed";
const char* const eof = "End of file or read error";
const std::string cell = "CELL 0.71073 5.0 6.0 7.0 90 90 90\n";
const std::string triclinic = "CELL 0.71073 5.0 6.0 7.0 80 85 95\n";

}  // namespace

TEST(Shelx, TitleCellLatticeAndOperators) {
    ScriptedSeam seam;
    // The second operator is the first one inverted: one too many for P 21/c, and the engine says so.
    seam.expect("Space-group symmetry operations apparently invalid", "Message");
    ASSERT_EQ(import_text("TITL mono  ! a comment\nCELL 0.71073 5.0 6.0 7.0 90 100 90\nLATT 1\nSYMM -X, 1/2+Y, 1/2-Z\nSYMM X, 1/2-Y, 1/2+Z !c\n"
                          "HKLF 4\nEND\n"),
              1);
    EXPECT_STREQ(bc.crystal_title[1], "mono  ");
    EXPECT_EQ(bc.cell_a[1], 5.0);
    EXPECT_EQ(bc.cell_c[1], 7.0);
    const std::vector<std::string> ops = imported_operators();
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[0].rfind("X,Y,Z", 0), 0u);
    EXPECT_EQ(ops[1].rfind("-X,1/2+Y,1/2-Z", 0), 0u);
    EXPECT_EQ(ops[2].rfind("X,1/2-Y,1/2+Z", 0), 0u);
    EXPECT_EQ(bc.sym_sign_mode[1], 0);  // centric
    EXPECT_EQ(bc.spgp_number_value, 14);  // P 21/c
}

TEST(Shelx, LatticeNumbers) {
    const struct {
        const char* latt;
        int number;
    } cases[] = {
        {"LATT 1", 47},   // P m m m
        {"LATT -1", 16},  // P 2 2 2
        {"LATT -2", 23},  // I 2 2 2: I, acentric
        {"LATT 7", 65},   // C m m m
        {"LATT 4", 69},   // F m m m
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latt);
        ScriptedSeam seam;
        ASSERT_EQ(import_text(cell + c.latt + "\nSYMM -X,-Y,Z\nSYMM X,-Y,-Z\nSYMM -X,Y,-Z\nEND\n"), 1);
        EXPECT_EQ(bc.spgp_number_value, c.number);
        EXPECT_EQ(bc.sym_sign_mode[1], c.latt[5] == '-' ? 1 : 0);
    }
    // LATT 8 changes nothing but counts as a LATT line.
    ScriptedSeam seam;
    ASSERT_EQ(import_text(triclinic + "LATT 8\nEND\n"), 1);
    EXPECT_EQ(bc.spgp_number_value, 2);
}

TEST(Shelx, WithoutOperatorsTheTriclinicGroups) {
    {
        ScriptedSeam seam;
        ASSERT_EQ(import_text(triclinic + "LATT -1\nEND\n"), 1);
        EXPECT_EQ(bc.spgp_number_value, 1);
    }
    {
        ScriptedSeam seam;
        ASSERT_EQ(import_text(triclinic + "LATT 1\nEND\n"), 1);
        EXPECT_EQ(bc.spgp_number_value, 2);
    }
    {
        ScriptedSeam seam;
        seam.expect(no_latt, "Warning");
        ASSERT_EQ(import_text(triclinic + "END\n"), 1);
        EXPECT_EQ(bc.spgp_number_value, 2);
    }
}

// LATT keeps its centring without SYMM lines; a centred triclinic group has no symbol, says so, and
// keeps no P 1 names beside its point group.
TEST(Shelx, WithoutOperatorsACentredLatticeKeepsItsCentring) {
    for (const char* latt : {"LATT 7", "LATT -7"}) {
        SCOPED_TRACE(latt);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        ASSERT_EQ(import_text(triclinic + latt + "\nEND\n"), 1);
        ASSERT_EQ(seam.seen().size(), 2u);
        EXPECT_EQ(seam.seen()[0].text,
                  "Centred triclinic lattice: Int. Tables list has no symbol for it - use a primitive cell");
        EXPECT_EQ(seam.seen()[1].text, reader_test::no_table_setting(wxgen.import_path));
        EXPECT_EQ(bc.spgp_number_value, 0);
        EXPECT_EQ(bc.import_lattice_code, 4);
        EXPECT_EQ(bc.sym_sign_mode[1], latt[5] == '-' ? 1 : 0);
    }
}

// A 2-fold or mirror along a hexagonal a or b axis has no table row: never the group along c. Nor
// is it the program's 2 or m, which lie along b: the point group kept is 1, or -1 with the centre.
TEST(Shelx, OperatorsAlongAHexagonalAxisAreNoGroupAlongC) {
    const std::string hexagonal = "CELL 0.71073 5.0 5.0 7.0 90 90 120\n";
    const struct {
        const char* lines;
        int point_group;
        const char* shown;
    } cases[] = {
        {"LATT -1\nSYMM X-Y,-Y,-Z\n", 1, "1"},
        {"LATT -1\nSYMM -X,-X+Y,1/2-Z\n", 1, "1"},
        {"LATT -1\nSYMM X,X-Y,Z\n", 1, "1"},
        {"LATT 1\nSYMM -X+Y,Y,Z\n", 2, "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        ASSERT_EQ(import_text(hexagonal + c.lines + "END\n"), 1);
        ASSERT_EQ(seam.seen().size(), 2u);
        EXPECT_EQ(seam.seen()[0].text, "Unable to assign space-group symbols");
        EXPECT_EQ(seam.seen()[1].text, face_test::axes_elsewhere(wxgen.import_path, c.shown));
        EXPECT_STREQ(bc.spgp_hall, "");
        EXPECT_EQ(bc.spgp_number_value, 0);
        EXPECT_EQ(bc.point_group[1], c.point_group);
    }
}

TEST(Shelx, ContinuationCommentsAndLinesPassedOver) {
    ScriptedSeam seam;
    ASSERT_EQ(import_text("TITL t\nCELL 0.7 5.5 6.5 =  dropped\n  7.5 80 91 95 ! comment\nREM anything\n"
                          "    indented line\n\nLATT 1\nFRAG 17\nC1 1 0.1 0.2 0.3\nFEND\nEND\n"),
              1);
    EXPECT_EQ(bc.cell_b[1], 6.5);
    EXPECT_EQ(bc.cell_c[1], 7.5);
    EXPECT_EQ(bc.cell_beta[1], 91.0);
    EXPECT_EQ(bc.cell_gamma[1], 95.0);
    EXPECT_TRUE(atoms.empty());  // inside FRAG ... FEND
}

TEST(Shelx, AtomLinesAndFreeVariables) {
    ScriptedSeam seam;
    ASSERT_EQ(import_text(triclinic + "LATT 1\nSFAC NA CL\nFVAR 1.0 0.25\nNA1 1 0.0 0.0 0.0 11.0 0.01\n"
                                 "CL1 2 0.5 0.5 21.0 10.5 0.01 0.02 0.03 0 0 0\nEND\n"),
              1);
    ASSERT_EQ(atoms.size(), 2u);
    EXPECT_STREQ(atoms[0].label, "NA1");
    EXPECT_STREQ(atoms[0].type_symbol, "NA");
    EXPECT_EQ(atoms[0].occupancy, 1.0);
    EXPECT_EQ(atoms[0].displacement_kind, 10);
    EXPECT_STREQ(atoms[1].type_symbol, "CL");
    EXPECT_DOUBLE_EQ(atoms[1].z, 0.25);  // 1 x free variable 2
    EXPECT_DOUBLE_EQ(atoms[1].occupancy, 0.5);
    EXPECT_EQ(atoms[1].displacement_kind, 8);
    // A coordinate far beyond every free variable number is taken as it stands.
    // So is an element number beyond every element: the atom has no type.
    ASSERT_EQ(import_text(triclinic + "LATT 1\nSFAC NA\nFVAR 1.0\nNA1 1 0.0 0.0 6.6e91 11.0\nX1 4e36 0.5 0.5 0.5\nEND\n"), 1);
    ASSERT_EQ(atoms.size(), 2u);
    EXPECT_TRUE(std::isfinite(atoms[0].z));
    EXPECT_STREQ(atoms[1].type_symbol, "");
}

TEST(Shelx, EndOfFileWithoutEndStillImports) {
    ScriptedSeam seam;
    seam.expect(eof, "Error");
    ASSERT_EQ(import_text(triclinic + "LATT 1\n"), 1);
    EXPECT_EQ(bc.cell_a[1], 5.0);
}

TEST(Shelx, NoCellIsNoCell) {
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    ASSERT_EQ(import_text("LATT 1\nEND\n"), 0);
    ASSERT_EQ(seam.seen().size(), 1u);
    EXPECT_EQ(seam.seen()[0].text.find("Unit-cell not found in "), 0u);
}

TEST(Shelx, BadCellAndLattLines) {
    ScriptedSeam seam;
    seam.expect("Error reading CELL line", "Error");
    seam.expect("Error reading LATT line", "Error");
    seam.expect(no_latt, "Warning");
    ASSERT_EQ(import_text(triclinic + "CELL 0.7 1 2 3 90 90\nLATT X\nEND\n"), 1);
    EXPECT_EQ(bc.cell_a[1], 5.0);
}

TEST(Shelx, IncludeFilesRelativeToTheIncludingFile) {
    const kaldex::test::TempDir dir("kaldex_shelx_");
    ASSERT_TRUE(dir.ok());
    const std::string& d = dir.path();
    // A FIFO named as an include file is refused at once, like a missing one.
    ASSERT_EQ(mkfifo((d + "/pipe.inc").c_str(), 0600), 0);
    std::ofstream(d + "/main.ins") << "TITL main\n+cell.inc\nLATT 1\n+missing.inc\n+pipe.inc\nEND\n";
    std::ofstream(d + "/cell.inc") << "CELL 0.7 4 4 4 80 85 95\nEND\nCELL 0.7 9 9 9 90 90 90\n";
    // Five nested files: the fifth include is refused.
    for (int i = 1; i <= 5; ++i)
        std::ofstream(d + "/n" + std::to_string(i) + ".inc") << "+n" << i + 1 << ".inc\nHKLF 4\n";
    std::ofstream(d + "/nest.ins") << "+n1.inc\n" << triclinic << "LATT 1\n";
    {
        ScriptedSeam seam;
        seam.expect("Open failed for include file \"missing.inc\" ", "Error");
        seam.expect("Open failed for include file \"pipe.inc\" ", "Error");
        ASSERT_EQ(import_res(d + "/main.ins"), 1);
        EXPECT_EQ(bc.cell_a[1], 4.0);
    }
    {
        ScriptedSeam seam;
        seam.expect("Limit reached for nested include files: 5", "Warning");
        seam.expect(eof, "Error");
        ASSERT_EQ(import_res(d + "/nest.ins"), 1);
        EXPECT_EQ(bc.cell_a[1], 5.0);
    }
}

TEST(Shelx, UnknownLineQuestion) {
    const std::string text = triclinic + "LATT 1\nWXYZ 1 2\nEND\n";
    const std::string question = "The line \"WXYZ 1 2\" - cannot be interpreted - do youwant to add \"WXYZ\" to the "
                                 "list of commands to be ignored ?";
    const int saved_count = bc.import_format_count;
    {
        ScriptedSeam seam;
        seam.expect(question, "", wxNO);
        EXPECT_EQ(import_text(text), 1);
    }
    {
        ScriptedSeam seam;
        seam.expect(question, "", wxCANCEL);
        seam.expect("Do you really want to abort input?", "", wxNO);
        EXPECT_EQ(import_text(text), 1);
    }
    {
        ScriptedSeam seam;
        seam.expect(question, "", wxCANCEL);
        seam.expect("Do you really want to abort input?", "", wxYES);
        EXPECT_EQ(import_text(text), 0);
        EXPECT_EQ(limpfile, nullptr);
    }
    {
        ScriptedSeam seam;
        seam.expect(question, "", wxYES);
        EXPECT_EQ(import_text(text), 1);
    }
    {
        ScriptedSeam seam;  // the word is on the list now
        EXPECT_EQ(import_text(text), 1);
    }
    bc.import_format_count = saved_count;
}

// A line longer than 127 characters is one line, read whole: an instruction in the tail of a TITL or
// REM line is no instruction, and a CELL line with its numbers far to the right gives its cell.
TEST(Shelx, LongLinesAreReadWhole) {
    // A TITL line of 146 characters whose tail begins at column 128 with a SYMM instruction.
    std::string titl = "TITL long title";
    titl.resize(127, ' ');
    titl += "SYMM -X,1/2+Y,1/2-Z";
    ASSERT_EQ(titl.size(), 146u);
    {
        ScriptedSeam seam;
        ASSERT_EQ(import_text(titl + "\n" + triclinic + "LATT 1\nEND\n"), 1);
        EXPECT_EQ(bc.spgp_number_value, 2);
        EXPECT_EQ(imported_operators().size(), 1u);
        EXPECT_EQ(std::string(bc.crystal_title[1]).find_first_not_of(' ', 10), std::string::npos) << bc.crystal_title[1];
    }
    {
        std::string rem = "REM";
        rem.resize(127, ' ');
        ScriptedSeam seam;
        seam.expect(no_latt, "Warning");
        ASSERT_EQ(import_text(triclinic + rem + "LATT -1\nEND\n"), 1);
        EXPECT_EQ(bc.spgp_number_value, 2);
    }
    {
        std::string cell_line = "CELL";
        cell_line.resize(200, ' ');
        ScriptedSeam seam;
        ASSERT_EQ(import_text(cell_line + "0.71073 5.0 6.0 7.0 80 85 95\nLATT -1\nEND\n"), 1);
        EXPECT_EQ(bc.cell_a[1], 5.0);
        EXPECT_EQ(bc.cell_gamma[1], 95.0);
        EXPECT_EQ(bc.spgp_number_value, 1);
    }
    {
        // An unknown line of 1,000 characters is asked about once, quoting its first 60.
        const std::string unknown = "QQQQ " + std::string(995, 'x');
        ScriptedSeam seam;
        seam.expect("The line \"" + unknown.substr(0, 60) + "..." +
                        "\" - cannot be interpreted - do youwant to add \"QQQQ\" to the list of commands to be ignored ?",
                    "", wxNO);
        ASSERT_EQ(import_text(triclinic + unknown + "\nLATT 1\nEND\n"), 1);
    }
}

// A line longer than the 65,536 characters kept is said once, naming the file it is in (the main
// file or an include file) and the line: a CELL line whose numbers lie past them gives no cell, and
// the message says why. A long line whose rest is blank is said by nothing.
TEST(Shelx, LineCutAtTheKeptLengthIsSaid) {
    const kaldex::test::TempDir dir("kaldex_shelx_");
    ASSERT_TRUE(dir.ok());
    const std::string& d = dir.path();
    const std::string far = std::string(70000, ' ');
    std::ofstream(d + "/far.ins") << triclinic << "CELL" << far << "0.71073 9.0 9.0 9.0 90 90 90\nLATT 1\nEND\n";
    std::ofstream(d + "/main.ins") << "TITL main\n" << triclinic << "+rem.inc\nLATT 1\nEND\n";
    std::ofstream(d + "/rem.inc") << "REM short\nREM" << far << "tail\nEND\n";
    std::ofstream(d + "/blank.ins") << triclinic << "LATT 1" << far << "\nEND\n";
    struct Case {
        const char* file;
        std::vector<std::pair<std::string, std::string>> said;
    };
    const std::string cut = " has a line longer than 65536 characters (line 2) - the rest of it is not read";
    const Case cases[] = {
        {"far.ins", {{d + "/far.ins" + cut, "Message"}, {"Error reading CELL line", "Error"}}},
        {"main.ins", {{d + "/rem.inc" + cut, "Message"}}},
        {"blank.ins", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ScriptedSeam seam;
        for (const auto& m : c.said) seam.expect(m.first, m.second);
        ASSERT_EQ(import_res(d + "/" + c.file), 1);
        EXPECT_EQ(bc.cell_a[1], 5.0);
        EXPECT_EQ(bc.spgp_number_value, 2);
    }
}

TEST(Shelx, BoundedStores) {
    // 101 free variables, 21 element names, a continued line past 255 characters, 11 EXYZ lines.
    std::string fvar;
    for (int i = 0; i < 11; ++i) fvar += "FVAR 1 1 1 1 1 1 1 1 1 1\n";
    std::string sfac = "SFAC";
    for (int i = 0; i < 21; ++i) sfac += " ELEMNT" + std::to_string(i) + (i % 7 == 6 ? " =\n" : "");
    std::string longline = "CELL 0.7 5 6 7 80 85 95 =\n";
    for (int i = 0; i < 4; ++i) longline += std::string(100, 'Q') + " =\n";
    longline += "tail\n";
    std::string exyz;
    for (int i = 0; i < 11; ++i) exyz += "EXYZ A B\n";
    ScriptedSeam seam;
    seam.expect("Limit reached for free variables: 100", "Warning");
    seam.expect("Limit reached for SFAC element names: 20", "Warning");
    seam.expect("Limit reached for characters in a continued line: 255", "Warning");
    seam.expect("Limit reached for EXYZ commands (multi-atom positions): 10", "Warning");
    ASSERT_EQ(import_text(fvar + sfac + "\n" + longline + exyz + "LATT 1\nA1 20 0.1 0.2 0.3\nEND\n"), 1);
    EXPECT_EQ(bc.cell_c[1], 7.0);
    ASSERT_EQ(atoms.size(), 1u);
    EXPECT_STREQ(atoms[0].type_symbol, "ELEMNT");  // cut to six characters
}

TEST(Shelx, CancelledChoicesImportNothing) {
    ScriptedSeam seam;
    EXPECT_EQ(import_res(""), 0);
}

// A file of 4 KiB of SHELX text followed by 64 KiB of binary bytes: the text is read, and nothing of
// the binary rest is offered as a command to be ignored, whatever the bytes.
TEST(Shelx, BinaryTailIsNeitherReadNorOffered) {
    std::string text = "TITL binary tail\n" + triclinic + "LATT 1\nSFAC C\n";
    while (text.size() < 4096 - 40) text += "C1    1    0.10000    0.20000    0.30000\n";
    text += "REM " + std::string(4096 - text.size() - 5, 'x') + "\n";
    ASSERT_EQ(text.size(), 4096u);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::string bytes = text;
        unsigned state = seed;
        for (int i = 0; i < 64 * 1024; ++i) {
            state = state * 1103515245u + 12345u;
            bytes += static_cast<char>(state >> 23);
        }
        reader_test::reset_model_keeping_shelx_tags();
        const int tags = bc.import_format_count;
        ScriptedSeam seam;
        seam.allow_any(wxYES);
        ASSERT_EQ(import_text(bytes), 1);
        EXPECT_EQ(bc.cell_a[1], 5.0);
        EXPECT_EQ(bc.import_format_count, tags);
        for (const auto& seen : seam.seen()) EXPECT_EQ(seen.style & wxYES_NO, 0) << seen.text;
        ASSERT_FALSE(seam.seen().empty());
        // Up to the text's last line, or the blank line a line end first in the binary bytes makes.
        const std::string lines = std::to_string(std::count(text.begin(), text.end(), '\n') + (bytes[4096] == '\n'));
        EXPECT_NE(seam.seen()[0].text.find(" is text only up to line " + lines + " - the rest of the file is not text"),
                  std::string::npos)
            << seam.seen()[0].text;
    }
}

// The question about a long unknown line keeps the file's name in sight.
TEST(Shelx, QuestionAboutALongLineNamesTheFile) {
    const std::string unknown = "QQQQ " + std::string(3995, 'x');
    import_test::TempFile file(triclinic + unknown + "\nLATT 1\nEND\n", "x.res");
    ScriptedSeam seam;
    seam.expect("The line \"" + unknown.substr(0, 60) + "...\" - cannot be interpreted - do youwant to add \"QQQQ\" "
                "to the list of commands to be ignored ?\nFile: " + file.path(),
                "", wxNO);
    reader_test::reset_model_keeping_shelx_tags();
    ASSERT_EQ(reader_test::read_path(reader_test::through(2), file.path(), 1, nullptr, true), 1);
}

}  // namespace shelx_test_file
