// Numbers of the data file's header and tag lines: inf and nan where a tag line holds an integer
// are told as damaged numbers, and a header whose fixed columns a byte put in shifts is refused
// naming line 2 before any question.
#include "kdx_fixture.h"

namespace kdx_read_numbers_test_file {
using namespace kdx_test;
using kaldex::test::ScriptedSeam;

namespace {

const std::string examples = std::string(KALDEX_SOURCE_DIR) + "/examples/";

// The example with line n (1-based) replaced.
std::string example_with_line(const char* name, std::size_t n, const std::string& line) {
    std::vector<std::string> lines = lines_of(read_file(examples + name));
    lines.at(n - 1) = line;
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

class KdxReadNumbers : public KdxTest {};

}  // namespace

// inf, nan, -inf and infinity as a tag line's first or last integer are told as damaged numbers and
// their section skipped: the values it would have set keep theirs.
TEST_F(KdxReadNumbers, TagLineIntegersThatAreNotFiniteAreTold) {
    const struct {
        std::size_t line;
        std::string text;
        const char* word;
        std::function<void()> check;
    } cases[] = {
        {15, "-112     0     0     0     0   0.000000   inf !DisplayV5.5", "inf",
         [] { EXPECT_EQ(bc.label_font_size, 9); }},
        {15, "-112   nan     0     0     0   0.000000    12 !DisplayV5.5", "nan",
         [] { EXPECT_EQ(bc.label_font_size, 9); }},
        {31, "-328     0     0     0     0   1.000000  -inf !Space group", "-inf",
         [] { EXPECT_EQ(bc.spgp_max_forms, 7); }},
        {33, "-329     1     0     0     1   0.500000 infinity !3D parameters", "infinity",
         [] { EXPECT_EQ(bc.symmetry_shown, 1); }},
        {33, "-329   NaN     0     0     1   0.500000     1 !3D parameters", "NaN",
         [] { EXPECT_EQ(bc.symmetry_shown, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        start_state().put();
        bc.label_font_size = 9;
        bc.spgp_max_forms = 7;
        bc.symmetry_shown = 1;
        const std::string tag = c.text.substr(0, 4);
        ScriptedSeam seam;
        seam.expect("Warning - the data file " + path("in.kdx") + ": the tag line " + tag + " on line " +
                        std::to_string(c.line) + " holds the damaged number " + c.word + ": that section was skipped",
                    "Warning");
        EXPECT_EQ(read_text(example_with_line("cube.kdx", c.line, c.text)), 0);
        c.check();
    }
}

// A byte put into the header line shifts its fixed columns: the file is refused naming line 2 and the
// column, before the question about the mode, and the model stays as it was.
TEST_F(KdxReadNumbers, AHeaderWithShiftedColumnsIsRefusedNamingLine2) {
    const struct {
        const char* name;
        const char* header;
        const char* column;
    } cases[] = {
        {"cartesian_cube.kdx", "     1q    1     0     1  5.83     1", "columns 24-29 hold \"1  5.8\""},
        {"cartesian_cube.kdx", "      1    1     0     1  5.83     1", "columns 24-29 hold \"1  5.8\""},
        {"cube.kdx", "    32q  m3m     0     1  5.83     0", "columns 7-11 hold \"q  m3\""},
        {"cube.kdx", "    32  m3m     0     1  5.83 0    0", "columns 30 and after hold \" 0    0\""},
        {"cube.kdx", "    32  m3m   inf     1  5.83     0", "columns 12-17 hold \"   inf\""},
        {"cube.kdx", "    32  m3m     0     1  5.83 nan  ", "columns 30 and after hold \" nan  \""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.header);
        start_state().put();
        set_title(1, "Before");
        const int mode = bc.cartesian_mode;
        ScriptedSeam seam;
        seam.expect("Error - invalid header line (" + std::string(c.column) + ") in the data file " + path("in.kdx") +
                        " (line 2) - the crystal is left as it was",
                    "Error");
        EXPECT_EQ(read_text(example_with_line(c.name, 2, c.header)), 1);
        EXPECT_STREQ(bc.crystal_title[1], "Before");
        EXPECT_EQ(bc.cartesian_mode, mode);
    }
}

// A guest's point-group symbol that reads as a damaged or non-finite number is no symbol: it is told
// with its line, and the symbol of the guest's code stands for it; symbols of other text stay as the
// file holds them.
TEST_F(KdxReadNumbers, AGuestSymbolThatIsADamagedNumberIsTold) {
    for (const char* symbol : {"3,2", "32e", "inf"}) {
        SCOPED_TRACE(symbol);
        start_state().put();
        ScriptedSeam seam;
        seam.expect("Warning - the data file " + path("in.kdx") + ": line 30 holds the point-group symbol " + symbol +
                        ", which is no point-group symbol: the symbol m3m of its code 32 was taken",
                    "Warning");
        EXPECT_EQ(read_text(example_with_line("epitaxial_pair.kdx", 30, std::string("   32   ") + symbol + "     0")), 0);
        ASSERT_EQ(bc.ncrystal, 2);
        EXPECT_STREQ(bc.point_group_symbol[2], "m3m");
    }
    for (const char* symbol : {"4/mmm", "B42m", "b31m", "Ih"}) {
        SCOPED_TRACE(symbol);
        start_state().put();
        ScriptedSeam quiet;
        EXPECT_EQ(read_text(example_with_line("epitaxial_pair.kdx", 30, std::string("   32   ") + symbol + "     0")), 0);
        EXPECT_STREQ(bc.point_group_symbol[2], symbol);
    }
}

// The number word of the space-group line: one that reads as a damaged or non-finite number is
// told and left out, the symbols beside it kept; a number with its setting, or a word that begins
// with no number, is taken as it stands.
TEST_F(KdxReadNumbers, ASpaceGroupNumberThatIsADamagedNumberIsTold) {
    const auto line = [](const std::string& number) {
        return std::string(16 - std::min<std::size_t>(number.size(), 16), ' ') + number +
               "               P1                *     6     6     6";
    };
    for (const char* number : {"2q25", "2,25", "inf", "-nan", "0x5", "2e", "15q:b1"}) {
        SCOPED_TRACE(number);
        start_state().put();
        ScriptedSeam seam;
        seam.expect("Warning - the data file " + path("in.kdx") + ": line 32 holds the space-group number " + number +
                        ", which is no whole number: the space group was kept without its number text",
                    "Warning");
        EXPECT_EQ(read_text(example_with_line("cube.kdx", 32, line(number))), 0);
        EXPECT_STREQ(bc.spgp_number, "");
        EXPECT_STREQ(bc.spgp_hm, "P1");
    }
    for (const char* number : {"225", "15:b1", "227:2", "*"}) {
        SCOPED_TRACE(number);
        start_state().put();
        ScriptedSeam quiet;
        EXPECT_EQ(read_text(example_with_line("cube.kdx", 32, line(number))), 0);
        EXPECT_STREQ(bc.spgp_number, number);
    }
}

}  // namespace kdx_read_numbers_test_file
