// Reading palette files (.pal).
#include "palette_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "temp_dir.h"

namespace palette_file_test_file {

// A word where a colour component stands that is no whole decimal number (a letter, a comma,
// hexadecimal digits, inf, nan, a dangling exponent), or a component outside 0..255 (a -999 line put
// in), first or last on its line, fails the read naming the line and the word; nothing is applied.
TEST(PaletteFile, WordsThatAreNoComponentsAreToldWithTheirLine) {
    kaldex::test::TempDir dir{"kaldex-pal"};
    std::string lines[16];
    for (int e = 0; e < 16; ++e) lines[e] = std::to_string(e) + " " + std::to_string(e + 16) + " " + std::to_string(e + 32);
    auto with = [&](int line, const std::string& text) {
        std::string all;
        for (int e = 0; e < 16; ++e) all += (e + 1 == line ? text : lines[e]) + "\n";
        return all;
    };
    auto no_number = [](int line, const char* word) {
        return "line " + std::to_string(line) + " holds \"" + word + "\", which is no whole number";
    };
    std::string inserted;
    for (int e = 0; e < 16; ++e) inserted += (e == 3 ? "-999\n" : "") + lines[e] + "\n";
    const struct {
        const char* name;
        std::string text;
        std::string why;
    } cases[] = {
        {"letter first", with(1, "0q 16 32"), no_number(1, "0q")},
        {"comma last", with(16, "15 31 4,7"), no_number(16, "4,7")},
        {"hexadecimal", with(5, "0x4 20 36"), no_number(5, "0x4")},
        {"inf", with(7, "6 22 inf"), no_number(7, "inf")},
        {"nan", with(2, "nan 17 33"), no_number(2, "nan")},
        {"dangling exponent", with(9, "8e 24 40"), no_number(9, "8e")},
        {"a real", with(3, "2 18.5 34"), no_number(3, "18.5")},
        {"a -999 line put in", inserted, "line 4 holds \"-999\", which is no colour component (0 to 255)"},
        {"a component past 255", with(16, "15 31 256"), "line 16 holds \"256\", which is no colour component (0 to 255)"},
        {"cut short", with(16, "15 31"), "it ends after line 16 before the 48 numbers of 16 colours"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "p.pal") << c.text;
        int rgb[16][3] = {};
        rgb[0][0] = 7;
        std::string why;
        EXPECT_EQ(read_palette_file((dir / "p.pal").c_str(), rgb, &why), PaletteFileResult::read_failed);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(rgb[0][0], 7);
    }
    int rgb[16][3] = {};
    std::string why = "old";
    std::ofstream(dir / "p.pal") << with(0, "");
    ASSERT_EQ(read_palette_file((dir / "p.pal").c_str(), rgb, &why), PaletteFileResult::ok);
    EXPECT_EQ(rgb[15][2], 47);
    EXPECT_EQ(why, "");
}

// What follows the 48th number is not read, as the format says; a number there (one that a blank
// split, or one too many) shifted the colours before it, so the read that takes the first 48 tells it.
TEST(PaletteFile, ANumberAfterThe48thIsTold) {
    kaldex::test::TempDir dir{"kaldex-pal"};
    auto lines = [](int split_line, const std::string& after) {
        std::string text;
        for (int e = 0; e < 16; ++e) text += (e + 1 == split_line ? "2 1 8 34" : std::to_string(e) + " 16 32") + "\n";
        return text + after;
    };
    const struct {
        const char* name;
        std::string text;
        std::string why;
    } cases[] = {
        {"a number split on line 3", lines(3, ""),
         "line 16 holds the number 32 after the 48 numbers of 16 colours: the first 48 are read"},
        {"one number more", lines(0, "7\n"),
         "line 17 holds the number 7 after the 48 numbers of 16 colours: the first 48 are read"},
        {"a note after the 48", lines(0, "saved by hand\n"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "p.pal") << c.text;
        int rgb[16][3] = {};
        std::string why;
        ASSERT_EQ(read_palette_file((dir / "p.pal").c_str(), rgb, &why), PaletteFileResult::ok);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(rgb[1][0], 1);
    }
}

}  // namespace palette_file_test_file
