// Palette files and the palette dialog: the file format, reads that fail, failed writes, and what
// OK, Cancel and Defaults store.
#include "../base/gui_test_env.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "datafiles/default_palette.h"
#include "datafiles/palette_file.h"
#include "dialogs/base/choosers.h"
#include "palette_dialog.h"
#include "file_text.h"
#include "scripted_seam.h"
#include "temp_dir.h"

namespace {

using kaldex::test::click;
using kaldex::test::field_value;
using kaldex::test::ScriptedSeam;
using kaldex::test::type_text;
using kaldex::test::when_modal;

}  // namespace

// Checks palette files directly through write_palette_file and read_palette_file, then through the
// dialog's read, save and defaults buttons. A palette is 16 rows of red, green and blue; defltpal
// puts the default one into bc, and cpalet_load copies it into the values a dialog works on. The
// dialog tests replace the file chooser by one that answers with a fixed path, and put the old one
// back at the end. A read changes only the fields until OK, while the defaults go into bc at once.
TEST(PaletteFile, WritesSixteenLinesOfFourColumnFields) {
    defltpal();
    const PaletValues values = cpalet_load();
    const kaldex::test::TempDir folder("kaldex_pal");
    const std::string& dir = folder.path();
    const std::string path = dir + "/main.pal";
    ASSERT_EQ(write_palette_file(path.c_str(), values.rgb), PaletteFileResult::ok);
    const std::string text = kaldex::test::file_text(path);
    // A number fills four columns with a space between, so a row is 14 characters and a line end,
    // and 45 characters hold the first three rows: black, white and red.
    EXPECT_EQ(text.substr(0, 45), "   0    0    0\n 255  255  255\n 255    0    0\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);

    int back[16][3] = {};
    ASSERT_EQ(read_palette_file(path.c_str(), back), PaletteFileResult::ok);
    for (int e = 0; e < 16; ++e)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(back[e][c], values.rgb[e][c]);

    // A folder that does not exist: the write fails and leaves nothing behind.
    EXPECT_NE(write_palette_file((dir + "/none/x.pal").c_str(), values.rgb), PaletteFileResult::ok);
}

TEST(PaletteFile, ReadTakesTheFirst48IntegersOrNothing) {
    const kaldex::test::TempDir folder("kaldex_pal");
    const std::string& dir = folder.path();
    auto write = [&](const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the path is returned.
        std::ofstream(dir + "/p.pal") << text;
        return dir + "/p.pal";
    };
    std::string all;
    // Lines of five numbers parted by tabs: the reader does not need the writer's layout of three
    // to a line. Number i goes to row i / 3, column i % 3, so 47 lands in rgb[15][2].
    for (int i = 0; i < 48; ++i) all += std::to_string(i) + (i % 5 == 4 ? "\n" : "\t");
    int rgb[16][3] = {};
    ASSERT_EQ(read_palette_file(write(all + " 99 junk").c_str(), rgb), PaletteFileResult::ok);
    EXPECT_EQ(rgb[0][0], 0);
    EXPECT_EQ(rgb[15][2], 47);
    // Spoilt first, so that the 1 below can only come from the second read.
    rgb[0][1] = 99;
    ASSERT_EQ(read_palette_file(write("\xEF\xBB\xBF" + all).c_str(), rgb), PaletteFileResult::ok) << "a byte-order mark";
    EXPECT_EQ(rgb[0][1], 1);

    const struct {
        const char* what;
        std::string text;
    } bad[] = {
        {"47 integers", all.substr(0, all.rfind("47"))},
        {"a comma", "1,2 " + all},
        {"a point", "1.5 " + all},
        {"empty", ""},
    };
    for (const auto& b : bad) {
        int untouched[16][3] = {};
        // A reader that stored numbers as it went would be caught here: with 47 integers the
        // number 10 would replace this 7, and the 1 before the comma or the point would land in
        // [0][0].
        untouched[3][1] = 7;
        EXPECT_EQ(read_palette_file(write(b.text).c_str(), untouched), PaletteFileResult::read_failed) << b.what;
        EXPECT_EQ(untouched[3][1], 7) << b.what;
        EXPECT_EQ(untouched[0][0], 0) << b.what;
    }
    EXPECT_EQ(read_palette_file((dir + "/absent.pal").c_str(), rgb), PaletteFileResult::open_failed);
}

TEST(PaletteDialog, ShortFileIsRefusedAndChangesNothing) {
    defltpal();
    const kaldex::test::TempDir folder("kaldex_pal");
    const std::string& dir = folder.path();
    std::string text;
    for (int i = 0; i < 47; ++i) text += "9 ";
    std::ofstream(dir + "/short.pal") << text;
    auto previous = kaldex::set_file_selector(
        [&](const kaldex::FileRequest&) { return wxString::FromUTF8(dir + "/short.pal"); });
    ScriptedSeam seam;
    seam.expect("File read failed: " + dir +
                    "/short.pal\nit ends after line 1 before the 48 numbers of 16 colours - the palette is left as it was",
                "Message");
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Main Palette");
        click(d, 6201);
        EXPECT_EQ(field_value(d, 6206), "255") << "the fields keep what they showed";
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(Cpalet().dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    // Rows and colours count from 1 in bc, so [0][2][1] is the red of row 1, white by default, and
    // [0][1][1] that of row 0, black. A 9 in either would mean that part of the short file got in.
    EXPECT_EQ(bc.color_palettes[0][2][1], 255);
    EXPECT_EQ(bc.color_palettes[0][1][1], 0);
    kaldex::set_file_selector(previous);
}

// A number after the 48th is not read, as the format says, and the dialog tells it after the read.
TEST(PaletteDialog, ANumberAfterThe48thIsToldAndTheFirst48Shown) {
    defltpal();
    const kaldex::test::TempDir folder("kaldex_pal");
    const std::string& dir = folder.path();
    std::string text;
    for (int e = 0; e < 16; ++e) text += (e == 1 ? "1 2 3 4" : "9 9 9") + std::string("\n");
    std::ofstream(dir + "/long.pal") << text;
    auto previous = kaldex::set_file_selector(
        [&](const kaldex::FileRequest&) { return wxString::FromUTF8(dir + "/long.pal"); });
    ScriptedSeam seam;
    seam.expect("Palette file " + dir +
                    "/long.pal\nline 16 holds the number 9 after the 48 numbers of 16 colours: the first 48 are read",
                "Message");
    when_modal([](wxDialog& d) {
        click(d, 6201);
        EXPECT_EQ(field_value(d, 6206), "1");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(Cpalet().dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.color_palettes[0][2][1], 1);  // row 1, red
    kaldex::set_file_selector(previous);
}

TEST(PaletteDialog, FailedWriteSaysSo) {
    defltpal();
    auto previous = kaldex::set_file_selector(
        [](const kaldex::FileRequest& r) {
            EXPECT_EQ(r.title, "Save a palette file");
            return wxString("/nonexistent-folder/p.pal");
        });
    ScriptedSeam seam;
    // Lets a message of any wording through; the checks after the dialog ask for exactly one, and
    // that it does not begin as a failed read does.
    seam.allow_any(wxOK);
    when_modal([](wxDialog& d) {
        click(d, 6202);
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(Cpalet().dodialog(nullptr));
    kaldex::set_file_selector(previous);
    ASSERT_EQ(seam.seen().size(), 1u);
    EXPECT_EQ(seam.seen()[0].text.rfind("File read failed", 0), std::string::npos);
    EXPECT_EQ(seam.seen()[0].caption, "Message");
}

TEST(PaletteDialog, OkStoresTypedValuesAndDefaultsResetAtOnce) {
    defltpal();
    when_modal([](wxDialog& d) {
        type_text(d, 6206, "12");  // row 1 red
        type_text(d, 6207, "34");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(Cpalet().dodialog(nullptr));
    EXPECT_EQ(bc.color_palettes[0][2][1], 12);
    EXPECT_EQ(bc.color_palettes[0][2][2], 34);

    ScriptedSeam seam;
    // The first run stored 12 and 34, so the 255 seen below can only come from the reset.
    seam.expect("Do you want to replace the current palette colors with defaults ?", "", wxOK);
    when_modal([](wxDialog& d) {
        click(d, 6273);
        EXPECT_EQ(field_value(d, 6206), "255");
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(Cpalet().dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.color_palettes[0][2][1], 255) << "the defaults stay after Cancel";
}
