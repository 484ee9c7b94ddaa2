// Reading the plotter definition file "PPLOT".
#include "pplot_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "blocks.h"
#include "temp_dir.h"

namespace pplot_file_test_file {
namespace {

void old_plotter_values() {
    std::strcpy(wxgen.plotter_name, "OLD");
    std::strcpy(wxgen.hpgl_end, "OLD");
    wxgen.plotter_center_x = 1;
    wxgen.plotter_finish_y = 1;
    wxgen.plotter_pen_type = 9;
}

}  // namespace

// A word among the numbers of a block that is no decimal number (a letter, a comma, hexadecimal
// digits, inf, nan, a dangling exponent, a sign without digits), first or last on its line, is never
// read as its leading digits: its line is passed over and told with the file, the line and the word,
// the rest of the block read. A pen type that is no whole number fails the read, told alike. A UTF-8
// byte-order mark before the first block is no part of the plotter's name.
TEST(PplotFile, WordsThatAreNoNumbersAreToldWithTheirLine) {
    kaldex::test::TempDir dir{"kaldex-pplot"};
    const std::string path = dir / "PPLOT";
    const std::string tail = "2 PU PD ; PU VS SP\nIN SP0\n";
    const std::string hpgl = "HPGL\n5182 3981 1021\n0 7962\n" + tail;
    auto told = [&](int line, const std::string& word, const char* block = "HPGL") {
        const bool finite = word != "inf" && word != "nan";
        return "PPLOT " + path + ": line " + std::to_string(line) + " of the block " + block + " holds " +
               (finite ? "the damaged number " + word : "the number " + word + ", which is no finite number") +
               ": the values of its line were not read";
    };
    auto pen = [&](const std::string& what) { return "PPLOT " + path + ": line 4 of the block HPGL holds " + what; };
    const struct {
        const char* name;
        std::string text;
        int kind;
        PplotResult result;
        std::string message;  // empty: none
        double centre_x, finish_y;
    } cases[] = {
        {"letter in the last number", "HPGL\n5182 3981 1021\n0 7q962\n" + tail, 0, PplotResult::loaded,
         told(3, "7q962"), 5182, 1},
        {"hexadecimal number first", "HPGL\n0x.5 3981 1021\n0 7962\n" + tail, 0, PplotResult::loaded,
         told(2, "0x.5"), 1, 7962},
        {"comma in the last number", "HPGL\n5182 3981 1,021\n0 7962\n" + tail, 0, PplotResult::loaded,
         told(2, "1,021"), 1, 7962},
        {"inf first", "HPGL\ninf 3981 1021\n0 7962\n" + tail, 0, PplotResult::loaded, told(2, "inf"), 1, 7962},
        {"nan last", "HPGL\n5182 3981 1021\n0 nan\n" + tail, 0, PplotResult::loaded, told(3, "nan"), 5182, 1},
        {"dangling exponent", "HPGL\n5182 3981 1021e\n0 7962\n" + tail, 0, PplotResult::loaded, told(2, "1021e"), 1,
         7962},
        {"sign without digits", "HPGL\n5182 -q2 1021\n0 7962\n" + tail, 0, PplotResult::loaded, told(2, "-q2"), 1,
         7962},
        {"damage in the second block", hpgl + "APPLE410\n4800 3600 1000\n10 2,0\n" + tail, 1, PplotResult::loaded,
         told(8, "2,0", "APPLE410"), 4800, 1},
        {"pen type with a letter", "HPGL\n5182 3981 1021\n0 7962\n2q PU PD ; PU VS SP\nIN SP0\n", 0,
         PplotResult::read_failed, pen("the damaged number 2q"), 5182, 7962},
        {"pen type nan", "HPGL\n5182 3981 1021\n0 7962\nnan PU PD ; PU VS SP\nIN SP0\n", 0, PplotResult::read_failed,
         pen("the number nan, which is no finite number"), 5182, 7962},
        {"word of text for the numbers", "HPGL\nabc 3981 1021\n0 7962\n" + tail, 0, PplotResult::read_failed,
         "PPLOT " + path + ": line 2 of the block HPGL holds the damaged number abc", 1, 1},
        {"byte-order mark", "\xEF\xBB\xBF" + hpgl, 0, PplotResult::loaded, "", 5182, 7962},
        // A number split by a blank, or one number more, would shift the values: the line is told
        // and passed over, the lines after it read.
        {"number split by a blank", "HPGL\n5182 39 81 1021\n0 7962\n" + tail, 0, PplotResult::loaded,
         "PPLOT " + path + ": line 2 of the block HPGL holds the number 1021 after its last value: the values of its "
         "line were not read", 1, 7962},
        {"one number more", "HPGL\n5182 3981 1021\n0 7962 5\n" + tail, 0, PplotResult::loaded,
         "PPLOT " + path + ": line 3 of the block HPGL holds the number 5 after its last value: the values of its "
         "line were not read", 5182, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        old_plotter_values();
        std::ofstream(path) << c.text;
        std::string message = "x";
        EXPECT_EQ(read_pplot(path.c_str(), c.kind, &message), c.result);
        EXPECT_EQ(message, c.message);
        EXPECT_STREQ(wxgen.plotter_name, c.kind == 0 ? "HPGL" : "APPLE410");
        EXPECT_DOUBLE_EQ(wxgen.plotter_center_x, c.centre_x);
        EXPECT_DOUBLE_EQ(wxgen.plotter_finish_y, c.finish_y);
        EXPECT_STREQ(wxgen.hpgl_end, c.result == PplotResult::loaded ? "SP0" : "OLD");
        EXPECT_EQ(wxgen.plotter_pen_type, c.result == PplotResult::loaded ? 2 : 9);
    }
}

TEST(PplotFile, ALongLineIsOneLine) {
    // The rest of the long last line of the first block reads like a whole block.
    kaldex::test::TempDir dir{"kaldex-pplot"};
    std::ofstream(dir / "PPLOT") << "HPGL\n5182 3981 1021\n0 7962\n2 PU PD ; PU VS SP\nIN SP0" + std::string(121, ' ') +
                                        "FAKE 1 2 3 4 5 1 A B C D E F G H\n"
                                        "APPLE410\n4800 3600 1000\n10 20\n1 MA DA ; RA VS SP\nIN SP0\n";
    ASSERT_EQ(read_pplot((dir / "PPLOT").c_str(), 1), PplotResult::loaded);
    EXPECT_STREQ(wxgen.plotter_name, "APPLE410");
    EXPECT_DOUBLE_EQ(wxgen.plotter_center_x, 4800);
    EXPECT_STREQ(wxgen.hpgl_move, "MA");
}

}  // namespace pplot_file_test_file
