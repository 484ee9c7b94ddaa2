// Reading Cartesian symmetry files (.sym).
#include "sym_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kdx_fixture.h"

namespace sym_file_test_file {
namespace {

using kaldex::test::ScriptedSeam;

const char* const axes_question = "Structure axes should be Cartesian - do you want to convert ?";

// Matrix i has every entry equal to i, except row 0 which is i, 10 i, 100 i.
std::string matrices(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        const std::string v = std::to_string(i);
        text += "matrix " + v + "\n";
        text += v + " " + std::to_string(10 * i) + " " + std::to_string(100 * i) + "\n";
        text += v + " " + v + " " + v + "\n" + v + " " + v + " " + v + "\n";
    }
    return text;
}

class SymFile : public ::testing::Test {
protected:
    void SetUp() override {
        kdx_test::start_state().put();
        bc.ncrystal = bc.cur_crystal = 1;
        bc.cartesian_mode = 1;
        bc.xtl_system[1] = system_cartesian;
    }
    std::string write(const std::string& text) {
        const std::string path = dir.path() + "/test.sym";
        std::ofstream(path) << text;
        return path;
    }
    kaldex::test::TempDir dir{"kaldex_sym_"};
    ScriptedSeam seam;
};

TEST_F(SymFile, HeaderMatricesAndOperators) {
    const std::string path = write("icosa 1 2\n" + matrices(2) +
                                   "comment\nSYMOP 0 0 2 5\nSYMOP 3 4 0 3\nnot an operator\nSYMOP 1 1 1\nSYMOP 1 0 0 2\n");
    EXPECT_EQ(readcart(path.c_str()), 1);
    EXPECT_STREQ(bc.point_group_symbol[1], "icosa");
    EXPECT_EQ(bc.sym_sign_mode[1], 1);
    EXPECT_EQ(bc.symmat_count[1], 2);
    // Line r of a matrix fills components r, r + 3, r + 6.
    EXPECT_DOUBLE_EQ(bc.symmat[0][2][1], 2.0);
    EXPECT_DOUBLE_EQ(bc.symmat[3][2][1], 20.0);
    EXPECT_DOUBLE_EQ(bc.symmat[6][2][1], 200.0);
    // A SYMOP line of four numbers ends the list; every direction has unit length.
    ASSERT_EQ(bc.nsym_elements, 2);
    EXPECT_DOUBLE_EQ(bc.symaxis_dir[1][3], 1.0);
    EXPECT_DOUBLE_EQ(bc.symaxis_dir[2][1], 0.6);
    EXPECT_DOUBLE_EQ(bc.symaxis_dir[2][2], 0.8);
    EXPECT_EQ(bc.sym_element_kind[2], 3);
    // Text after the header's values is a note.
    ScriptedSeam quiet;
    EXPECT_EQ(readcart(write("icosa 0 1 order 120\n" + matrices(1)).c_str()), 1);
    EXPECT_TRUE(quiet.done());
    EXPECT_EQ(bc.sym_sign_mode[1], 0);
    EXPECT_EQ(bc.symmat_count[1], 1);
}

TEST_F(SymFile, ALongLineIsOneLine) {
    // The rests of the two long lines look like a matrix row and an operator.
    const std::string first = matrices(1);
    const std::string path = write("c2 0 2\n" + std::string(511, 'x') + "9 9 9\n" + first.substr(first.find('\n') + 1) +
                                   matrices(2).substr(first.size()) + std::string(511, '-') + "SYMOP 0 0 1 4\n" +
                                   "SYMOP 1 0 0 2\n");
    seam.expect(path + " has a line longer than 511 characters (line 2) - the rest of it is not read", "Message");
    EXPECT_EQ(readcart(path.c_str()), 1);
    EXPECT_DOUBLE_EQ(bc.symmat[0][1][1], 1.0);
    EXPECT_DOUBLE_EQ(bc.symmat[3][1][1], 10.0);
    EXPECT_DOUBLE_EQ(bc.symmat[0][2][1], 2.0);
    EXPECT_DOUBLE_EQ(bc.symmat[6][2][1], 200.0);
    ASSERT_EQ(bc.nsym_elements, 1);
    EXPECT_DOUBLE_EQ(bc.symaxis_dir[1][1], 1.0);
}

TEST_F(SymFile, NoneCountZeroAndGuests) {
    EXPECT_EQ(readcart("None"), 1);
    EXPECT_EQ(readcart(write("m3m 0 0\nSYMOP 1 0 0 4\n").c_str()), 1);
    EXPECT_EQ(bc.symmat_count[1], 0);
    EXPECT_EQ(bc.nsym_elements, 1) << "the operators are read after no matrices";
    EXPECT_STREQ(bc.point_group_symbol[1], "m3m");

    // A guest's file leaves the main crystal's operators alone; its axes may become Cartesian.
    bc.cur_crystal = 2;
    bc.xtl_system[2] = system_cubic;
    bc.cell_a[2] = 3.0;
    seam.expect(axes_question, "", wxNO);
    EXPECT_EQ(readcart(write("4/mmm 0 24\n" + matrices(24) + "SYMOP 0 1 0 2\n").c_str()), 1);
    EXPECT_EQ(bc.nsym_elements, 1);
    EXPECT_EQ(bc.symmat_count[2], 24);
    EXPECT_EQ(bc.xtl_system[2], 7) << "declined: the cell stays";
    EXPECT_DOUBLE_EQ(bc.cell_a[2], 3.0);
    EXPECT_STREQ(bc.point_group_symbol[2], "4/mmm");
    seam.expect(axes_question, "", wxYES);
    EXPECT_EQ(readcart(write("2 0 0\n").c_str()), 1);
    EXPECT_EQ(bc.xtl_system[2], 8);
    EXPECT_DOUBLE_EQ(bc.cell_a[2], 1.0);
}

TEST_F(SymFile, FilesThatDoNotFitAreRefusedWhole) {
    struct Case {
        std::string text;
        const char* message;
    };
    std::string many_operators = "1 0 0\n";
    for (int i = 0; i < 121; ++i) many_operators += "SYMOP 1 0 0 2\n";
    const Case cases[] = {
        {"m 0 63\n" + matrices(63), "Symmetry file refused - it holds more than 62 matrices"},
        {"toolong 0 1\n" + matrices(1), "Symmetry file refused - its symbol is longer than 5 characters"},
        {"m 0 0\nSYMOP 0 0 0 2\n", "Symmetry file refused - a SYMOP direction has no length"},
        {many_operators, "Symmetry file refused - it holds more than 120 SYMOP lines"},
    };
    std::snprintf(bc.point_group_symbol[1], sizeof bc.point_group_symbol[1], "old");
    bc.symmat_count[1] = 5;
    for (const Case& c : cases) {
        seam.expect(c.message, "Message");
        EXPECT_EQ(readcart(write(c.text).c_str()), 0);
        EXPECT_STREQ(bc.point_group_symbol[1], "old");
        EXPECT_EQ(bc.symmat_count[1], 5);
        EXPECT_EQ(bc.nsym_elements, 0);
    }
    bc.cur_crystal = 6;
    seam.expect("Cartesian symmetry matrices can be kept for crystals 1 to 5 only", "Message");
    EXPECT_EQ(readcart(write("m 0 1\n" + matrices(1)).c_str()), 0);
}

// A header without its matrix count, with bytes that are no text or a word that is no decimal
// number is refused with its reason, the crystal's symmetry kept; a matrix row with such a byte or
// a word that is no decimal number where a number stands (a letter, a comma, hexadecimal digits,
// inf, nan, a dangling exponent, a sign without digits) fails the read, naming the line and the
// word, and leaves the symmetry whole: the file's matrix count never stands over the crystal's old
// matrices. A SYMOP line with such a byte or word is passed over and told with its line and word.
TEST_F(SymFile, DamagedHeadersAndRowsAreTold) {
    const std::string failed = "File read failed: " + dir.path() + "/test.sym\n";
    const std::string kept = " - the symmetry of the crystal is left as it was";
    auto row = [&](int line, const char* word) {
        return failed + "line " + std::to_string(line) + " of matrix " + std::to_string(line < 6 ? 1 : 2) +
               " holds \"" + word + "\", which is no decimal number" + kept;
    };
    auto header = [&](const char* word) {
        return failed + "its header line holds \"" + word + "\", which is no decimal number" + kept;
    };
    const std::string identity = "caption\n1 0 0\n0 1 0\n0 0 1\n";
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"header cut before its count", "m3m 0\n" + matrices(1), failed + "its header line gives no matrix count"},
        {"header cut inside the sign mode", "m3m", failed + "its header line gives no matrix count"},
        {"control byte in the header", "m3m 0\x02 1\n" + matrices(1), failed + "its header line holds bytes that are no text"},
        {"control byte in a row", "m3m 0 1\ncaption\n1 0\x02" "5 0\n0 1 0\n0 0 1\n",
         failed + "line 3 of matrix 1 holds bytes that are no text" + kept},
        {"letter in the header's count", "m3m 0 1q\n" + matrices(1), header("1q")},
        {"inf as the header's sign mode", "m3m inf 1\n" + matrices(1), header("inf")},
        {"letter in a row of the second matrix", "m3m 0 2\n" + matrices(1) + "caption\n1 0q.5 0\n0 1 0\n0 0 1\n",
         row(7, "0q.5")},
        {"letter in the first number of a row", "m3m 0 2\n" + matrices(1) + "caption\n-0.3q09016994375 0 0\n0 1 0\n0 0 1\n",
         row(7, "-0.3q09016994375")},
        {"comma in the last number of a row", "m3m 0 1\ncaption\n1 0 0\n0 1 0,5\n0 0 1\n", row(4, "0,5")},
        {"hexadecimal number", "m3m 0 1\ncaption\n0x.5 0 0\n0 1 0\n0 0 1\n", row(3, "0x.5")},
        {"nan first in a row", "m3m 0 1\ncaption\nnan 0 0\n0 1 0\n0 0 1\n", row(3, "nan")},
        {"-inf last in a row", "m3m 0 1\ncaption\n1 0 0\n0 1 0\n0 0 -inf\n", row(5, "-inf")},
        {"dangling exponent", "m3m 0 1\ncaption\n1 0 0\n0 1e 0\n0 0 1\n", row(4, "1e")},
        {"sign without digits", "m3m 0 1\ncaption\n1 -q2 0\n0 1 0\n0 0 1\n", row(3, "-q2")},
        {"a number cut by a sign", "m3m 0 2\n" + identity + "caption\n1 0 0\n0 1 0\n0 0 1-2\n",
         failed + "line 9 of matrix 2 holds more numbers than a row has (\"-2\" is one too many)" + kept},
        {"punctuation before a number", "m3m 0 1\ncaption\n1 0 0\n0 1 %12\n0 0 1\n", row(4, "%12")},
        {"slash before the first number", "m3m 0 1\ncaption\n1 0 0\n0 1 0\n0 /1 0\n", row(5, "/1")},
        {"semicolon before the count", "m3m 0 ;1\n" + matrices(1), header(";1")},
        {"ampersand before the sign mode", "m3m &1 1\n" + matrices(1), header("&1")},
        // A blank, tab, vertical tab or form feed inside a number makes two of it.
        {"blank inside a number of a row", "m3m 0 1\ncaption\n1. 35000 0 0\n0 1 0\n0 0 1\n",
         failed + "line 3 of matrix 1 holds more numbers than a row has (\"0\" is one too many)" + kept},
        {"tab inside the last number of a row", "m3m 0 1\ncaption\n1 0 0\n0 1 0\n0 0 0.\t5\n",
         failed + "line 5 of matrix 1 holds more numbers than a row has (\"5\" is one too many)" + kept},
        {"vertical tab inside a number", "m3m 0 1\ncaption\n1 0 0\n0 1\v5 0\n0 0 1\n",
         failed + "line 4 of matrix 1 holds more numbers than a row has (\"0\" is one too many)" + kept},
        {"form feed inside the count", "m3m 0 1\f2\n" + matrices(12),
         failed + "its header line holds more numbers than it has (\"2\" is one too many)" + kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::snprintf(bc.point_group_symbol[1], sizeof bc.point_group_symbol[1], "old");
        bc.symmat_count[1] = 5;
        bc.symmat[3][1][1] = 7.0;
        ScriptedSeam told;
        told.expect(c.message, "Message");
        EXPECT_EQ(readcart(write(c.text).c_str()), 0);
        EXPECT_TRUE(told.done());
        EXPECT_STREQ(bc.point_group_symbol[1], "old");
        EXPECT_DOUBLE_EQ(bc.symmat[3][1][1], 7.0);
        EXPECT_EQ(bc.symmat_count[1], 5);
        EXPECT_EQ(bc.nsym_elements, 0);
    }
    // A SYMOP line with such a byte or word, or a number split in two, is passed over and told; the
    // lines after it are read.
    const std::string path = write(
        "m 0 0\nSYMOP 1 0\x02 0 2\nSYMOP 0 0 1 4\nSYMOP 0x1 0 0 2\nSYMOP 1 0 0 2q\nSYMOP 0 0 1 -q2\n"
        "SYMOP 0 0 1 -,2\nSYMOP 0 0 1 -inf\nSYMOP nan 0 1 2\nSYMOP 1 0 1e 2\nSYMOP 0.6-0.8 0 5\nSYMOP 0 1 0 3\n"
        "SYMOP 0 0 1 1 2\nSYMOP 0 0 1 %2\n");
    auto symop = [&](int line, const char* word) {
        return path + ": line " + std::to_string(line) + ", a SYMOP line, holds \"" + word +
               "\", which is no decimal number - it was not read";
    };
    ScriptedSeam told;
    told.expect(path + ": line 2, a SYMOP line, holds bytes that are no text - it was not read", "Message");
    told.expect(symop(4, "0x1"), "Message");
    told.expect(symop(5, "2q"), "Message");
    told.expect(symop(6, "-q2"), "Message");
    told.expect(symop(7, "-,2"), "Message");
    told.expect(symop(8, "-inf"), "Message");
    told.expect(symop(9, "nan"), "Message");
    told.expect(symop(10, "1e"), "Message");
    told.expect(path + ": line 13, a SYMOP line, holds more numbers than a SYMOP line has (\"2\" is one too many) - "
                "it was not read",
                "Message");
    told.expect(symop(14, "%2"), "Message");
    EXPECT_EQ(readcart(path.c_str()), 1);
    EXPECT_TRUE(told.done());
    // Numbers side by side, a sign beginning the next, read as the format reads them.
    ASSERT_EQ(bc.nsym_elements, 3);
    EXPECT_EQ(bc.sym_element_kind[1], 4);
    EXPECT_DOUBLE_EQ(bc.symaxis_dir[2][2], -0.8);
    EXPECT_EQ(bc.sym_element_kind[2], 5);
    EXPECT_EQ(bc.sym_element_kind[3], 3);
}

// The decagonal file with its SYMOP kinds damaged one at a time: the damaged line is told and passed
// over, the other five elements are read.
TEST_F(SymFile, ADamagedKindInTheShippedFileIsToldAndPassedOver) {
    std::ifstream in(std::string(KALDEX_SOURCE_DIR) + "/examples/decagonal.sym", std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    const std::string line83 = "SYMOP 0.000000000000 0.000000000000 1.000000000000 -2\n";
    const std::size_t at = text.find(line83);
    ASSERT_NE(at, std::string::npos);
    for (const char* kind : {"-q2", "-,2", "-inf", "nan"}) {
        SCOPED_TRACE(kind);
        std::string changed = text;
        changed.replace(at + line83.size() - 3, 2, kind);
        const std::string path = write(changed);
        ScriptedSeam told;
        told.expect(path + ": line 83, a SYMOP line, holds \"" + std::string(kind) +
                        "\", which is no decimal number - it was not read",
                    "Message");
        EXPECT_EQ(readcart(path.c_str()), 1);
        EXPECT_TRUE(told.done());
        EXPECT_EQ(bc.nsym_elements, 5);
    }
}

TEST_F(SymFile, MissingAndShortFiles) {
    seam.expect("File open failed: " + dir.path() + "/none.sym\n" + std::strerror(ENOENT), "Message");
    EXPECT_EQ(readcart((dir.path() + "/none.sym").c_str()), 0);
    seam.expect("File read failed: " + dir.path() + "/test.sym\nit has no header line", "Message");
    EXPECT_EQ(readcart(write("").c_str()), 0);
    // A short file is refused whole: the crystal keeps its symmetry.
    std::snprintf(bc.point_group_symbol[1], sizeof bc.point_group_symbol[1], "old");
    bc.symmat_count[1] = 1;
    bc.symmat[0][2][1] = -7.0;
    seam.expect("File read failed: " + dir.path() + "/test.sym\nthe file ends inside matrix 3 of 3 (after line 11)"
                " - the symmetry of the crystal is left as it was",
                "Message");
    EXPECT_EQ(readcart(write("mm2 1 3\n" + matrices(2) + "caption\n1 2 3\n").c_str()), 0);
    EXPECT_STREQ(bc.point_group_symbol[1], "old");
    EXPECT_EQ(bc.symmat_count[1], 1);
    EXPECT_DOUBLE_EQ(bc.symmat[0][2][1], -7.0);
}

// A file the end cuts inside its matrices is refused whole, the crystal's symmetry kept, whether
// the cut falls inside a number or after a line end; a file read to its last row keeps it all,
// line end or not.
TEST_F(SymFile, AFileCutByItsEndAppliesWholeRecords) {
    const std::string header = "mm2 1 2\n";
    const std::string first = "first\n1 0 0\n0 1 0\n0 0.5 0.75\n";
    const std::string whole = header + first + "second\n-1 0 0\n0 -1 0\n0 0 -0.75\n";
    const double unread = 9.0;
    const struct {
        const char* name;
        std::string text;
        bool read;
        const char* symbol;
        int count;
        double first_last, second_last;  // component 8 (row 2, column 2) of each matrix
    } cases[] = {
        {"whole", whole, true, "mm2", 2, 0.75, -0.75},
        {"cut inside its last number", whole.substr(0, whole.size() - 2), true, "mm2", 2, 0.75, -0.7},
        {"cut inside the first matrix's last number", header + first.substr(0, first.size() - 2), false, "old", 3,
         unread, unread},
        {"cut after the first matrix", header + first, false, "old", 3, unread, unread},
        {"cut inside the header", "mm2 1", false, "old", 3, unread, unread},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::snprintf(bc.point_group_symbol[1], sizeof bc.point_group_symbol[1], "old");
        bc.sym_sign_mode[1] = 0;
        bc.symmat_count[1] = 3;
        bc.symmat[8][1][1] = bc.symmat[8][2][1] = unread;
        ScriptedSeam told;
        told.allow_any(wxOK);
        EXPECT_EQ(readcart(write(c.text).c_str()), c.read ? 1 : 0);
        ASSERT_EQ(told.seen().size(), c.read ? 0u : 1u);
        if (!c.read)
            EXPECT_EQ(told.seen()[0].text.rfind("File read failed: " + dir.path() + "/test.sym\n", 0), 0u)
                << told.seen()[0].text;
        EXPECT_STREQ(bc.point_group_symbol[1], c.symbol);
        EXPECT_EQ(bc.sym_sign_mode[1], c.count == 2 ? 1 : 0);
        EXPECT_EQ(bc.symmat_count[1], c.count);
        EXPECT_DOUBLE_EQ(bc.symmat[8][1][1], c.first_last);
        EXPECT_DOUBLE_EQ(bc.symmat[8][2][1], c.second_last);
    }
}

// A line missing or one too many among the matrices would shift every later row: the read fails
// with the file and the line, and the crystal keeps its symmetry as it does for a file cut short. A
// caption of any text and a row of fewer than three numbers read as before.
TEST_F(SymFile, ALineMissingOrOneTooManyAmongTheMatricesIsTold) {
    const std::string header = "mm2 1 3\n";
    const std::string text = header + matrices(3) + "SYMOP 0 0 1 2\n";
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> all;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) all.push_back(line + "\n");
        return all;
    }();
    // Lines 1 to 13: header, then per matrix a caption and three rows; line 14 the operator.
    auto without = [&](std::size_t line) {
        std::string t;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (i + 1 != line) t += lines[i];
        return t;
    };
    auto with_blank_before = [&](std::size_t line) {
        std::string t;
        for (std::size_t i = 0; i < lines.size(); ++i) t += (i + 1 == line ? "\n" : "") + lines[i];
        return t;
    };
    const std::string failed = "File read failed: " + dir.path() + "/test.sym\n";
    auto no_row = [&](int line, int matrix) {
        return failed + "line " + std::to_string(line) + " holds no row of matrix " + std::to_string(matrix) +
               ": a line is missing or one too many among the matrices - the symmetry of the crystal is left as it "
               "was";
    };
    const struct {
        const char* name;
        std::string text;
        std::string message;
        int matrices_kept;
    } cases[] = {
        {"blank line before the second caption", with_blank_before(6), no_row(7, 2), 0},
        {"blank line inside the first matrix", with_blank_before(4), no_row(4, 1), 0},
        {"caption of the second matrix dropped", without(6), no_row(9, 2), 0},
        {"caption of the last matrix dropped", without(10), no_row(13, 3), 0},
        {"caption of the first matrix dropped", without(2), no_row(5, 1), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int m = 1; m <= 3; ++m) bc.symmat[0][m][1] = -7.0;
        bc.nsym_elements = 0;
        ScriptedSeam told;
        told.expect(c.message, "Message");
        EXPECT_EQ(readcart(write(c.text).c_str()), 0);
        EXPECT_TRUE(told.done());
        for (int m = 1; m <= 3; ++m) EXPECT_DOUBLE_EQ(bc.symmat[0][m][1], m <= c.matrices_kept ? m : -7.0) << m;
        EXPECT_EQ(bc.nsym_elements, 0);
    }
    // Captions of any text, blank ones too, read as before; a row cut short refuses the file, as a
    // row with a fourth number does: the crystal keeps its symmetry.
    const std::string loose = "m 0 2\n\n1 2 3\n4 5 6\n7 8 9\n12 fold\n1 0 0\n0 1 0\n0 0 1\n";
    ScriptedSeam read;
    EXPECT_EQ(readcart(write(loose).c_str()), 1);
    EXPECT_TRUE(read.done());
    EXPECT_DOUBLE_EQ(bc.symmat[1][1][1], 4.0);
    EXPECT_DOUBLE_EQ(bc.symmat[8][2][1], 1.0);
    std::string short_row = loose;
    short_row.replace(short_row.find("0 1 0\n"), 6, "0 1\n");
    ScriptedSeam told;
    told.expect(failed + "line 8 holds 2 of the three numbers of a row of matrix 2 - the symmetry of the crystal is "
                "left as it was",
                "Message");
    EXPECT_EQ(readcart(write(short_row).c_str()), 0);
    EXPECT_TRUE(told.done());
    EXPECT_DOUBLE_EQ(bc.symmat[1][1][1], 4.0);
    EXPECT_DOUBLE_EQ(bc.symmat[4][2][1], 1.0) << "the symmetry read before stays whole";
}

}  // namespace

namespace {

// A UTF-8 byte-order mark before the header, as some editors save a file, is no part of the symbol:
// the shipped files read the same with and without one.
TEST_F(SymFile, AByteOrderMarkIsPassedOver) {
    for (const char* name : {"decagonal.sym", "icosahedral.sym"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(KALDEX_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_EQ(readcart(write(text.str()).c_str()), 1);
        const std::string symbol = bc.point_group_symbol[1];
        const int count = bc.symmat_count[1], elements = bc.nsym_elements;
        const double element = bc.symmat[1][2][1];
        kdx_test::start_state().put();
        bc.ncrystal = bc.cur_crystal = 1;
        bc.cartesian_mode = 1;
        bc.xtl_system[1] = system_cartesian;
        ScriptedSeam told;
        EXPECT_EQ(readcart(write("\xEF\xBB\xBF" + text.str()).c_str()), 1);
        EXPECT_TRUE(told.seen().empty());
        EXPECT_EQ(bc.point_group_symbol[1], symbol);
        EXPECT_EQ(bc.symmat_count[1], count);
        EXPECT_EQ(bc.nsym_elements, elements);
        EXPECT_EQ(bc.symmat[1][2][1], element);
    }
}

}  // namespace

}  // namespace sym_file_test_file
