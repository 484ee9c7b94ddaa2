#include "settings_archive.h"

#include "scripted_seam.h"
#include "settings_fixture.h"

#include <sstream>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <cstring>
#include <clocale>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace settings_archive_test_file {
using namespace settings_test;

namespace {

using kaldex::test::ScriptedSeam;
namespace fs = std::filesystem;

// The text of the lines with the given word of one line replaced (words joined by single blanks).
std::string with_word_replaced(std::vector<std::string> lines, std::size_t line, std::size_t word,
                               const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(lines.at(line));
    for (std::string w; in >> w;) words.push_back(w);
    words.at(word) = text;
    lines[line].clear();
    for (const std::string& w : words) lines[line] += " " + w;
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// The text of the lines with one line replaced.
std::string with_line(std::vector<std::string> lines, std::size_t line, const std::string& text) {
    lines.at(line) = text;
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// The last word of a line.
std::string last_word(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    for (std::string w; in >> w;) word = w;
    return word;
}

class Archive : public SettingsTest {
protected:
    // The user's archives; the program folder's are the shipped ones, never written.
    std::string scrptr() const { return user_ + "/SCRPTR"; }
    std::string defaults() const { return user_ + "/DEFAULTS"; }
    // What is told of line `line` (from 1) of SCRPTR whose record holds `what` and is not read.
    std::string scrptr_line_told(std::size_t line, const std::string& what) const {
        return "The settings file " + scrptr() + ": line " + std::to_string(line) + " " + what +
               "; the settings of that line keep their values.";
    }
    // The calls leave the working directory at the data directory.
    void expect_in_data_dir() const { EXPECT_EQ(fs::current_path(), fs::path(data_)); }
    static bool only_files(const std::string& folder, std::vector<std::string> names) {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(folder)) found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        std::sort(names.begin(), names.end());
        return found == names;
    }
    // A SCRPTR file written from the current values, cut after `lines` lines.
    std::string scrptr_lines(std::size_t first, std::size_t count) {
        std::vector<std::string> lines = lines_of(read_file(scrptr()));
        std::string text;
        for (std::size_t i = first; i < first + count && i < lines.size(); ++i) text += lines[i] + "\n";
        return text;
    }
};

// ---- SCRPTR ----

TEST_F(Archive, ScrptrWriteThenReadGivesBackEverySetting) {
    FieldTable fields = scrptr_fields();
    fields.store();
    for (int n = 1; n <= 64; ++n)
        for (int r = 1; r <= 8; ++r) wxgen.fill_patterns[n][r] = static_cast<unsigned char>(n * 3 + r);
    for (int i = 1; i <= 16; ++i)
        for (int c = 1; c <= 3; ++c) bc.color_palettes[1][i][c] = 16 * c + i;
    set_import_names(23, 'M');
    wxgen.default_dir = "/home/user/other folder";
    bc.settings_loaded = 1;
    writesc();
    ASSERT_TRUE(fs::exists(scrptr()));
    EXPECT_TRUE(only_files(user_, {"SCRPTR"}));

    clear_blocks();
    set_folders();
    wxgen.inch_to_cm = 2.54;
    wxgen.list_font_size = 7;
    readsc();
    fields.expect(true);
    EXPECT_EQ(wxgen.list_font_size, 7);  // not carried by the file
    EXPECT_EQ(wxgen.draw_mode, 0);
    for (int n = 1; n <= 64; ++n)
        for (int r = 1; r <= 8; ++r) EXPECT_EQ(wxgen.fill_patterns[n][r], static_cast<unsigned char>(n * 3 + r));
    EXPECT_EQ(bc.color_palettes[1][16][3], 64);
    EXPECT_EQ(bc.import_format_count, 23);
    EXPECT_STREQ(bc.import_format_names[23], "M023");
    EXPECT_EQ(wxgen.default_dir, "/home/user/other folder");
    EXPECT_EQ(bc.settings_loaded, 1);
    EXPECT_EQ(bitmaps_built, 1);
}

TEST_F(Archive, ScrptrKeepsEmptyTextsAndStaysInStep) {
    bc.settings_loaded = 1;
    wxgen.data_dir[0] = '\0';
    wxgen.default_dir.clear();
    wxgen.plotter_port[0] = '\0';
    wxgen.text_font_desc.face_name[0] = '\0';
    wxgen.output_center_x = 1234.5;
    wxgen.page_orientation = 3;
    std::strcpy(wxgen.import_format_exts[21], ".end");
    writesc();
    std::strcpy(wxgen.data_dir, "/old");
    wxgen.default_dir = "/old";
    std::strcpy(wxgen.plotter_port, "COM1");
    wxgen.output_center_x = 0.0;
    wxgen.page_orientation = 0;
    wxgen.import_format_exts[21][0] = '\0';
    readsc();
    EXPECT_STREQ(wxgen.data_dir, "");
    EXPECT_TRUE(wxgen.default_dir.empty());
    EXPECT_STREQ(wxgen.plotter_port, "");
    EXPECT_STREQ(wxgen.text_font_desc.face_name, "");
    EXPECT_DOUBLE_EQ(wxgen.output_center_x, 1234.5);
    EXPECT_EQ(wxgen.page_orientation, 3);
    EXPECT_STREQ(wxgen.import_format_exts[21], ".end");
}

TEST_F(Archive, ScrptrIsNotWrittenBeforeTheSettingsWereLoaded) {
    bc.settings_loaded = 0;
    writesc();
    EXPECT_FALSE(fs::exists(scrptr()));
}

TEST_F(Archive, MissingScrptrLoadsDefaultsSilently) {
    wxgen.bar_stereo_angle = 2.0;
    bc.color_palettes[0][1][1] = 99;
    readsc();
    expect_in_data_dir();
    EXPECT_EQ(bc.settings_loaded, 1);
    EXPECT_EQ(bc.color_palettes[0][1][1], 0);
    EXPECT_EQ(bc.palette_match[2][2], 255);
    EXPECT_EQ(wxgen.fill_patterns[34][1], 0x80);
    EXPECT_DOUBLE_EQ(wxgen.stereo_angle, 2.0);
    EXPECT_EQ(bitmaps_built, 0);
}

TEST_F(Archive, ImportNamesTakeLinesOfTenAndShortNamesArePadded) {
    bc.settings_loaded = 1;
    set_import_names(67, 'M');
    std::strcpy(bc.import_format_names[21], "REM");
    std::strcpy(bc.import_format_names[67], "$H");
    writesc();
    std::vector<std::string> lines = lines_of(read_file(scrptr()));
    // line34 follows the 19 extensions; the names stand on the seven lines after it.
    auto count_line = std::find(lines.begin(), lines.end(), " 67");
    ASSERT_NE(count_line, lines.end());
    EXPECT_EQ(*(count_line + 1), " M001 M002 M003 M004 M005 M006 M007 M008 M009 M010");
    EXPECT_EQ(*(count_line + 7), " M061 M062 M063 M064 M065 M066 $H");
    readsc();
    EXPECT_STREQ(bc.import_format_names[21], "REM ");
    EXPECT_STREQ(bc.import_format_names[67], "$H  ");
    EXPECT_STREQ(bc.import_format_names[66], "M066");
}

// A file that ends early applies what came before, is told with its last line, and the tail still
// runs; a record that starts with a word is damaged: told, its values kept, and the reading goes on
// with the next record.
TEST_F(Archive, ScrptrReadingEndsWithTheFileAndGoesOnPastADamagedRecord) {
    bc.settings_loaded = 1;
    wxgen.ps_portrait = 5;
    bc.startup_bw = 1;
    bc.view_kind = 4;
    bc.color_palettes[0][3][1] = 9;
    writesc();
    const std::string whole = read_file(scrptr());
    struct Case {
        const char* what;
        std::string text;
        int patterns_from_file;  // 1 when the 64 pattern rows were read
        const char* told;        // the message after the file's name
    };
    std::vector<std::string> lines = lines_of(whole);
    std::string to_line23;
    for (std::size_t i = 0; i < 23; ++i) to_line23 += lines[i] + "\n";
    std::string bad_line14;
    for (std::size_t i = 0; i < 13; ++i) bad_line14 += lines[i] + "\n";
    bad_line14 += "word 1 2 3\n";
    for (std::size_t i = 14; i < lines.size(); ++i) bad_line14 += lines[i] + "\n";
    for (const Case& c :
         {Case{"ends after line23", to_line23, 0,
               "the file ends after line 23, before its last record; the settings after it keep their values."},
          Case{"line14 starts with a word", bad_line14, 1,
               "line 14 holds the damaged number word; the settings of that line keep their values."}}) {
        SCOPED_TRACE(c.what);
        write_file(scrptr(), c.text);
        wxgen.ps_portrait = 0;
        bc.view_kind = 0;
        wxgen.fill_patterns[1][1] = 0x55;
        bc.settings_loaded = 0;
        bc.color_palettes[0][3][1] = 7;
        bitmaps_built = 0;
        ScriptedSeam seam;
        seam.expect("The settings file " + scrptr() + ": " + c.told, "Message");
        readsc();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.ps_portrait, 5);
        EXPECT_EQ(bc.view_kind, c.text == to_line23 ? 4 : 0);
        EXPECT_EQ(wxgen.fill_patterns[1][1], 0);  // the built-in pattern, which the file holds too
        EXPECT_EQ(bc.color_palettes[0][3][1], c.patterns_from_file ? 9 : 255);
        EXPECT_EQ(bitmaps_built, c.patterns_from_file);
        EXPECT_EQ(bc.settings_loaded, 1);
        EXPECT_EQ(read_file(scrptr()), c.text);
    }
}

TEST_F(Archive, ScrptrRecordsThatMayFailDoNotEndTheReading) {
    bc.settings_loaded = 1;
    wxgen.output_spare_6 = 1;
    wxgen.print_ps_page = 1;
    wxgen.double_buffer = 1;
    wxgen.print_color = 1;
    writesc();
    std::vector<std::string> lines = lines_of(read_file(scrptr()));
    // line26 follows the 23 records, 64 pattern rows and 32 palette rows.
    ASSERT_EQ(lines[119], " 1 0 1 0 0");
    lines[119] = " x";
    lines.back() = " .p .q";  // line49 with two words
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    write_file(scrptr(), text);
    wxgen.output_spare_6 = 1;
    wxgen.ps_page_background = 1;
    wxgen.print_color = 0;
    std::strcpy(wxgen.import_format_exts[20], ".ok");
    ScriptedSeam seam;
    seam.expect(scrptr_line_told(lines.size(), "holds 2 of its 3 values"), "Message");
    readsc();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.output_spare_6, 0);
    EXPECT_EQ(wxgen.ps_page_background, 0);
    EXPECT_EQ(wxgen.print_ps_page, 1);
    EXPECT_EQ(wxgen.print_color, 1);  // line27 read after the bad line26
    EXPECT_STREQ(wxgen.import_format_exts[20], ".ok");
}

// A number of SCRPTR that a letter, a comma or hexadecimal digits cut, or an infinity, is never read
// as something else: its line is told once, the value keeps what it held, the records after it are
// read and the file is left as it is.
TEST_F(Archive, DamagedNumbersInScrptrAreToldAndTheRestApplies) {
    bc.settings_loaded = 1;
    wxgen.ps_portrait = 1;
    bc.rot_step = 15.0;
    bc.stnet_radius_screen = 0.07;
    bc.view_kind = 2;
    wxgen.contin_increment = 6.0;
    wxgen.page_margin_left = 0.75;
    wxgen.text_font_desc.weight = 70;
    wxgen.auto_recalc = 1;
    writesc();
    const std::vector<std::string> good = lines_of(read_file(scrptr()));
    const std::size_t line42 = good.size() - 8, line47 = good.size() - 3;
    // The given word of a line replaced.
    auto with_word = [&good](std::size_t line, std::size_t word, const std::string& text) {
        return with_word_replaced(good, line, word, text);
    };
    const struct {
        const char* name;
        std::size_t line, word;
        const char* text;
        int* whole;  // the damaged value, kept
        double* real;
    } cases[] = {
        {"letter in the first record", 0, 0, "1x", &wxgen.ps_portrait, nullptr},
        {"letter inside a step", 11, 1, "1q5", nullptr, &bc.rot_step},
        {"hexadecimal radius", 12, 0, "0x.07", nullptr, &bc.stnet_radius_screen},
        {"comma in a switch", 13, 0, "2,0", &bc.view_kind, nullptr},
        {"letter in the first page switch", 119, 0, "1q", &wxgen.output_spare_6, nullptr},
        {"comma in the last page switch", 119, 4, "0,0", &wxgen.output_spare_7, nullptr},
        {"infinity", 121, 0, "inf", nullptr, &wxgen.contin_increment},
        {"comma in a record that needs all its values", line42, 2, "0,75", nullptr, &wxgen.page_margin_left},
        {"letter in the text-window font", line47, 1, "7o", &wxgen.text_font_desc.weight, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = with_word(c.line, c.word, c.text);
        write_file(scrptr(), text);
        if (c.whole) *c.whole = -3;
        if (c.real) *c.real = -0.5;
        wxgen.auto_recalc = 0;
        std::strcpy(wxgen.text_font_desc.face_name, "none");
        bc.cell_a[1] = 3.25;  // the crystal, which the file does not hold
        ScriptedSeam seam;
        const std::string what = std::string(c.text) == "inf" ? "the number inf, which is no finite number"
                                                              : std::string("the damaged number ") + c.text;
        seam.expect(scrptr_line_told(c.line + 1, "holds " + what), "Message");
        readsc();
        EXPECT_TRUE(seam.done());
        if (c.whole) EXPECT_EQ(*c.whole, -3);
        if (c.real) EXPECT_EQ(*c.real, -0.5);
        EXPECT_EQ(wxgen.auto_recalc, 1);
        EXPECT_STRNE(wxgen.text_font_desc.face_name, "none");  // line48, after the font record
        EXPECT_EQ(bc.cell_a[1], 3.25);
        EXPECT_EQ(read_file(scrptr()), text);
    }
}

// A blank, tab, vertical tab or form feed inside a number makes two numbers of it: the line is told
// and every value of its record keeps what it held (the values read may stand in the wrong places).
// A punctuation character before a number makes it none: told, and the whole record keeps what it
// held. The records after the line are read.
TEST_F(Archive, ScrptrNumberSplitInTwoOrAfterPunctuationIsToldAndItsRecordKept) {
    bc.settings_loaded = 1;
    bc.rotation_value_a = 5.0;
    bc.rot_step = 15.0;
    wxgen.pen_frame_offset_x = 0.25;
    wxgen.auto_recalc = 1;
    writesc();
    const std::vector<std::string> good = lines_of(read_file(scrptr()));
    const struct {
        const char* name;
        std::size_t line, word;
        const char* text;
        const char* what;  // what the message says the line holds
    } cases[] = {
        {"blank inside a step", 11, 1, "15. 000000", "the number 0.000000 after its last value"},
        {"tab inside a step", 11, 1, "1\t5.000000", "the number 0.000000 after its last value"},
        {"vertical tab inside the last value", 8, 1, "0.\v5", "the number 5 after its last value"},
        {"form feed inside a step", 11, 1, "15.0\f00000", "the number 0.000000 after its last value"},
        {"percent sign", 11, 1, "%15", "the damaged number %15"},
        {"slash", 11, 1, "/15", "the damaged number /15"},
        {"semicolon", 11, 1, ";15", "the damaged number ;15"},
        {"ampersand", 11, 1, "&15", "the damaged number &15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = with_word_replaced(good, c.line, c.word, c.text);
        write_file(scrptr(), text);
        bc.rotation_value_a = -1.0;
        bc.rot_step = -0.5;
        wxgen.pen_frame_offset_x = -0.5;
        wxgen.auto_recalc = 0;
        ScriptedSeam seam;
        seam.expect(scrptr_line_told(c.line + 1, std::string("holds ") + c.what), "Message");
        readsc();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.rotation_value_a, c.line == 11 ? -1.0 : 5.0);
        EXPECT_EQ(bc.rot_step, c.line == 11 ? -0.5 : 15.0);
        EXPECT_EQ(wxgen.pen_frame_offset_x, c.line == 8 ? -0.5 : 0.25);
        EXPECT_EQ(wxgen.auto_recalc, 1);  // a record after it
    }
}

// Each SCRPTR record is read from its own line: a line cut at a word, a number split by a blank or
// one number more is told with its own line, that line's settings keep their values, every other
// line reads as written, and the next write of the settings holds them so.
TEST_F(Archive, ScrptrDamagedLineIsToldWithItsLineAndTheRestApplies) {
    bc.settings_loaded = 1;
    auto set = [](int portrait, int bits, int speed, double step, int recalc) {
        wxgen.ps_portrait = portrait;
        wxgen.raster_bits = bits;
        wxgen.plotter_speed = speed;
        bc.rot_step = step;
        wxgen.auto_recalc = recalc;
    };
    set(1, 24, 3, 15.0, 1);
    writesc();
    const std::vector<std::string> good = lines_of(read_file(scrptr()));
    const struct {
        const char* name;
        std::string text;
        std::size_t line;  // the damaged line, from 0
        std::string what;
    } cases[] = {
        {"line 1 cut at a word", with_line(good, 0, good[0].substr(0, good[0].find(' '))), 0,
         "holds 1 of its 10 values"},
        {"one number more on line 7", with_line(good, 6, good[6] + " 4"), 6, "holds the number 4 after its last value"},
        {"number split by a blank on line 12", with_word_replaced(good, 11, 1, "15. 000000"), 11,
         "holds the number " + last_word(good[11]) + " after its last value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(scrptr(), c.text);
        set(0, 8, 9, 1.0, 0);
        ScriptedSeam seam;
        seam.expect(scrptr_line_told(c.line + 1, c.what), "Message");
        readsc();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.ps_portrait, c.line == 0 ? 0 : 1);
        EXPECT_EQ(wxgen.raster_bits, c.line == 0 ? 8 : 24);
        EXPECT_EQ(wxgen.plotter_speed, c.line == 6 ? 9 : 3);
        EXPECT_EQ(bc.rot_step, c.line == 11 ? 1.0 : 15.0);
        EXPECT_EQ(wxgen.auto_recalc, 1);
        // The next write holds what was read, and the kept values on the damaged line.
        writesc();
        const std::vector<std::string> written = lines_of(read_file(scrptr()));
        ASSERT_EQ(written.size(), good.size());
        for (std::size_t i = 0; i < good.size(); ++i)
            if (i != c.line) EXPECT_EQ(written[i], good[i]) << "line " << i + 1;
        EXPECT_NE(written[c.line], good[c.line]);
    }
}

// A SCRPTR that ends at a line end before its last record applies its lines, leaves every later
// setting as it was and is told, as a DEFAULTS that ends early is.
TEST_F(Archive, ScrptrEndingAtALineEndBeforeItsLastRecordIsTold) {
    bc.settings_loaded = 1;
    wxgen.ps_portrait = 5;
    wxgen.output_dpi_x = 300.0;
    bc.rot_step = 15.0;
    std::strcpy(wxgen.import_format_exts[21], ".new");
    writesc();
    const std::vector<std::string> lines = lines_of(read_file(scrptr()));
    for (std::size_t cut : {std::size_t{1}, std::size_t{2}, lines.size() - 1}) {
        SCOPED_TRACE(cut);
        std::string text;
        for (std::size_t i = 0; i < cut; ++i) text += lines[i] + "\n";
        write_file(scrptr(), text);
        wxgen.ps_portrait = 0;
        wxgen.output_dpi_x = 150.0;
        bc.rot_step = 1.0;
        std::strcpy(wxgen.import_format_exts[21], ".old");
        ScriptedSeam seam;
        seam.expect("The settings file " + scrptr() + ": the file ends after line " + std::to_string(cut) +
                        ", before its last record; the settings after it keep their values.",
                    "Message");
        readsc();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.ps_portrait, 5);
        EXPECT_EQ(wxgen.output_dpi_x, cut >= 2 ? 300.0 : 150.0);
        EXPECT_EQ(bc.rot_step, cut >= 12 ? 15.0 : 1.0);
        EXPECT_STREQ(wxgen.import_format_exts[21], ".old");
    }
}

// Reals that six decimals would round are written to DEFAULTS and SCRPTR with the fewest more
// decimals that read back, in their columns: reading the files gives the values written.
TEST_F(Archive, RealsAreWrittenWithTheDigitsThatReadBack) {
    const double pi = 3.14159265358979323846;
    const struct {
        double* slot;
        double value;
        const char* text;  // as written, or nullptr
    } cases[] = {
        {&wxgen.persp_distance, 40 * pi, "125.66370614359172 "},
        {&wxgen.fixed_scale_screen, 2 * pi, nullptr},
        {&bc.section_height, 10 * pi, nullptr},
        {&bc.striation_max_length, 100 * pi, " 314.1592653589793"},
        {&bc.label_offset_up, 1.0 / 3.0, " 0.3333333333333333"},
        {&wxgen.output_dpi_x, 300.0 / 7.0, "42.857142857142854 "},
        {&bc.rot_step, pi, nullptr},
        {&wxgen.output_center_y, 2.0 / 3.0, " 0.6666666666666666 "},
    };
    std::strcpy(bc.label_font_face, "courier");
    bc.ncrystal = 1;
    bc.settings_loaded = 1;
    for (const auto& c : cases) *c.slot = c.value;
    wrtdflt();
    writesc();
    const std::string written = read_file(defaults()) + read_file(scrptr());
    for (const auto& c : cases)
        if (c.text) EXPECT_NE(written.find(c.text), std::string::npos) << c.text;
    for (const auto& c : cases) *c.slot = 0.0;
    ScriptedSeam quiet;
    reddflt();
    readsc();
    for (const auto& c : cases) EXPECT_EQ(*c.slot, c.value) << c.value;
}

TEST_F(Archive, ScrptrGarbageNeverOverrunsAField) {
    const std::string long_line(5000, 'L');
    std::string text;
    for (int values : {10, 7, 8, 8, 8, 3, 8, 8, 2}) {
        for (int v = 1; v <= values; ++v) text += std::to_string(v) + " ";
        text += "\n";
    }
    text += long_line + "\n";                             // plotter name
    text += long_line + " " + long_line + " ; x y z w v\n";  // HP-GL words
    write_file(scrptr(), text);
    {
        ScriptedSeam seam;
        seam.expect("The settings file " + scrptr() +
                        ": the file ends after line 11, before its last record; the settings after it keep their "
                        "values.",
                    "Message");
        readsc();
    }
    EXPECT_EQ(std::string(wxgen.plotter_name), std::string(63, 'L'));
    EXPECT_EQ(std::string(wxgen.hpgl_move), std::string(6, 'L'));
    EXPECT_STREQ(wxgen.hpgl_terminator, ";");

    static const char garbage[] = "\x01\xff\x00garbage\n\n\r\r%s%n%d";
    write_file(scrptr(), std::string(garbage, sizeof garbage - 1) + std::string(100000, 'z'));
    {
        // LF, LFCR and CR end lines 1 to 3; the last line has no line end.
        ScriptedSeam seam;
        const std::string file = "The settings file " + scrptr() + ": ";
        const std::string kept = "; the settings of that line keep their values.\n";
        seam.expect(file + "line 1 holds the damaged number ?\xFF" + kept + file + "line 2 holds 0 of its 7 values" +
                        kept + file + "line 3 holds 0 of its 8 values" + kept + file +
                        "line 4, the last of the file, has no line end: the file was cut there and that line was "
                        "not read; the settings it holds keep their values.",
                    "Message");
        readsc();
        EXPECT_TRUE(seam.done());
    }
    EXPECT_EQ(bc.settings_loaded, 1);

    // A huge count of import names: reported and cut to the table; the lines after the names are read
    // as names up to the table's end (told as such), the rest passed over to the end of the file.
    bc.settings_loaded = 1;
    set_import_names(67, 'M');
    writesc();
    std::string whole = read_file(scrptr());
    std::size_t at = whole.find("\n 67\n");
    ASSERT_NE(at, std::string::npos);
    whole.replace(at, 5, "\n 2000000000\n");
    write_file(scrptr(), whole);
    ScriptedSeam seam;
    seam.expect("Limit reached for import record names: 2000000000", "Warning");
    seam.allow_any(wxOK);
    readsc();
    EXPECT_TRUE(seam.done());
    ASSERT_EQ(seam.seen().size(), 2u);
    EXPECT_NE(seam.seen()[1].text.find("the file ends after line " + std::to_string(lines_of(whole).size()) +
                                       ", before its last record"),
              std::string::npos);
    EXPECT_EQ(bc.import_format_count, cap_import_tags);
}

TEST_F(Archive, FailedScrptrWriteLeavesNoTraceAndReports) {
    bc.settings_loaded = 1;
    fs::create_directory(scrptr());  // the rename over it must fail
    ScriptedSeam seam;
    seam.expect("Error writing SCRPTR file: " + scrptr() + "\n" + std::string(std::strerror(EISDIR)), "Message");
    writesc();
    EXPECT_TRUE(seam.done());
    EXPECT_TRUE(fs::is_directory(scrptr()));
    EXPECT_TRUE(only_files(user_, {"SCRPTR"}));
    expect_in_data_dir();
}

TEST_F(Archive, ScrptrNumbersKeepTheDecimalPointUnderADecimalCommaLocale) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    bc.settings_loaded = 1;
    wxgen.output_dpi_x = 600.5;
    writesc();
    std::string first_reals = lines_of(read_file(scrptr()))[1];
    wxgen.output_dpi_x = 0.0;
    readsc();
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(first_reals.substr(0, 11), "600.500000 ");
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_x, 600.5);
}

// ---- DEFAULTS ----

TEST_F(Archive, DefaultsWriteThenReadGivesBackEverySetting) {
    FieldTable fields = defaults_fields();
    fields.store();
    bc.ncrystal = 3;
    for (int k = 1; k <= 20; ++k) bc.crystal_colors[k] = 0x0A0B00 + k;
    bc.spgp_selector = 1;
    wrtdflt();
    expect_in_data_dir();
    std::vector<std::string> lines = lines_of(read_file(defaults()));
    ASSERT_EQ(lines.size(), 29u);  // line11 shares its line with line12; three colour records
    EXPECT_EQ(lines[24], "A0B01");
    EXPECT_EQ(lines[26], "A0B03");

    clear_blocks();
    set_folders();
    bc.crystal_colors[4] = 44;
    ScriptedSeam seam;
    reddflt();
    expect_in_data_dir();
    fields.expect(true);
    EXPECT_EQ(bc.crystal_colors[1], 0x0A0B01);
    EXPECT_EQ(bc.crystal_colors[3], 0x0A0B03);
    EXPECT_EQ(bc.crystal_colors[4], 44);
    EXPECT_EQ(bc.spgp_selector, 1);  // the file keeps the selector as read
    EXPECT_EQ(bc.ncrystal, 1);
    EXPECT_TRUE(only_files(user_, {"DEFAULTS"}));
}

// A space-group number word of DEFAULTS that is no whole number is told and not read; the symbols
// beside it are.
TEST_F(Archive, DefaultsSpaceGroupNumberThatIsNoWholeNumberIsToldAndKept) {
    std::strcpy(bc.spgp_number, "225");
    std::strcpy(bc.spgp_hm, "Fm-3m");
    wrtdflt();
    std::vector<std::string> lines = lines_of(read_file(defaults()));
    const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("225 Fm-3m", 0) == 0; });
    ASSERT_NE(row, lines.end());
    for (const char* word : {"2q25", "2,25", "inf"}) {
        SCOPED_TRACE(word);
        std::vector<std::string> damaged = lines;
        damaged[static_cast<std::size_t>(row - lines.begin())].replace(0, 3, word);
        std::string text;
        for (const std::string& l : damaged) text += l + "\n";
        write_file(defaults(), text);
        std::strcpy(bc.spgp_number, "12");
        std::strcpy(bc.spgp_hm, "C2/m");
        ScriptedSeam seam;
        seam.expect("The settings file " + defaults() + " holds the space-group number \"" + word +
                        "\", which is no whole number: it keeps what it held.",
                    "Message");
        reddflt();
        EXPECT_TRUE(seam.done());
        EXPECT_STREQ(bc.spgp_number, "12");
        EXPECT_STREQ(bc.spgp_hm, "Fm-3m");
    }
}

// A UTF-8 byte-order mark that an editor put before the first record is passed over.
TEST_F(Archive, ByteOrderMarkBeforeTheArchivesIsPassedOver) {
    const std::string mark = "\xEF\xBB\xBF";
    FieldTable scrptr_values = scrptr_fields();
    scrptr_values.store();
    bc.settings_loaded = 1;
    writesc();
    write_file(scrptr(), mark + read_file(scrptr()));
    clear_blocks();
    set_folders();
    wxgen.inch_to_cm = 2.54;
    readsc();
    scrptr_values.expect(true);

    FieldTable defaults_values = defaults_fields();
    defaults_values.store();
    wrtdflt();
    write_file(defaults(), mark + read_file(defaults()));
    clear_blocks();
    set_folders();
    ScriptedSeam seam;  // no message
    reddflt();
    defaults_values.expect(true);
}

TEST_F(Archive, MissingDefaultsIsReportedAndWritten) {
    std::strcpy(bc.label_font_face, "courier");
    bc.ncrystal = 0;
    ScriptedSeam seam;
    seam.expect(no_defaults_message(), "Message");
    reddflt();
    EXPECT_TRUE(seam.done());
    EXPECT_TRUE(fs::exists(defaults()));
    EXPECT_FALSE(fs::exists(defaults() + ".bak"));
    EXPECT_EQ(bc.ncrystal, 1);
    expect_in_data_dir();
}

// A damaged DEFAULTS: the values before the failure stay, the old file is kept as .bak and the
// file is written anew, so that it reads cleanly afterwards.
TEST_F(Archive, DamagedDefaultsKeepsWhatConvertedAndIsRewritten) {
    std::strcpy(bc.label_font_face, "courier");
    bc.ncrystal = 1;
    wxgen.scale_mode = 2;
    bc.pattern_striations = 9;
    wxgen.persp_distance = 33.0;
    wxgen.dash_length = 0.75;
    wrtdflt();
    std::vector<std::string> good = lines_of(read_file(defaults()));

    auto join = [](const std::vector<std::string>& lines, std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i] + "\n";
        return text;
    };
    std::vector<std::string> zz = good;
    zz[14] = "zz " + zz[14];                               // line16
    std::vector<std::string> colours = good;
    colours[19] = "1 1 21";                                // line21: more colours than crystals
    std::vector<std::string> negative = good;
    negative[19] = "1 1 -1";
    struct Case {
        const char* what;
        std::string text;
        bool font_message;
        int scale_mode;          // line01 read or not
        int pattern_striations;  // line16 read or not
        std::string reason;      // the message names the file and this
    };
    const std::string ends = "The file ends after line ";
    auto cut_line = [](int line) {
        return "Line " + std::to_string(line) +
               ", the last of the file, has no line end: the file was cut there and that line was not read";
    };
    for (const Case& c :
         {Case{"line16 begins with zz", join(zz, zz.size()), false, 2, 1,
               "Line 15 holds the damaged number zz: the settings of that line keep their values"},
          Case{"breaks off inside line09", join(good, 8) + "40.0 0.5", false, 2, 1, cut_line(9)},
          Case{"ends after line14", join(good, 13), true, 2, 1, ends + "13, before its last record"},
          Case{"21 colour records", join(colours, colours.size()), false, 2, 9,
               "Line 20 holds the count of crystal colours 21, outside 0 to 20: the settings of that line keep their "
               "values\nThe lines after line 20 were not read"},
          Case{"negative colour records", join(negative, negative.size()), false, 2, 9,
               "Line 20 holds the count of crystal colours -1, outside 0 to 20: the settings of that line keep their "
               "values\nThe lines after line 20 were not read"},
          Case{"binary garbage", std::string("\x7f\x00\xff", 3) + std::string(70000, '9'), false, 0, 1,
               cut_line(1)}}) {
        SCOPED_TRACE(c.what);
        write_file(defaults(), c.text);
        wxgen.scale_mode = 0;
        wxgen.persp_distance = 0.0;
        wxgen.dash_length = 0.5;
        bc.pattern_striations = 1;
        ScriptedSeam seam;
        if (c.font_message) seam.expect("Error on reading V5.5 font string", "Message");
        seam.expect("Error reading DEFAULTS file: " + defaults() + "\n" + c.reason, "Message");
        reddflt();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.ncrystal, 1);
        EXPECT_EQ(read_file(defaults() + ".bak"), c.text);
        EXPECT_EQ(wxgen.scale_mode, c.scale_mode);
        EXPECT_EQ(bc.pattern_striations, c.pattern_striations);
        // The rewritten file reads without a message.
        ScriptedSeam quiet;
        reddflt();
        EXPECT_TRUE(fs::exists(defaults()));
    }
    // The values of line09 the end of the file cut are not applied: the record is not whole.
    write_file(defaults(), join(good, 8) + "40.0 0.75");
    ScriptedSeam seam;
    seam.expect("Error reading DEFAULTS file: " + defaults() + "\n" + cut_line(9), "Message");
    reddflt();
    EXPECT_DOUBLE_EQ(wxgen.persp_distance, 0.0);
    EXPECT_DOUBLE_EQ(wxgen.dash_length, 0.5);
}

// A number of DEFAULTS that a letter, a comma or hexadecimal digits cut is never read as its leading
// digits: the file is told as damaged at its line, the values of that line keep what they held and
// the lines after it are read.
TEST_F(Archive, DamagedNumbersInDefaultsAreTold) {
    std::strcpy(bc.label_font_face, "courier");
    bc.ncrystal = 1;
    wxgen.dash_length = 0.75;
    bc.zone_interval = 0.25;
    wrtdflt();
    const std::vector<std::string> good = lines_of(read_file(defaults()));
    // The given word of a line replaced.
    auto with_word = [&good](std::size_t line, std::size_t word, const std::string& text) {
        return with_word_replaced(good, line, word, text);
    };
    const struct {
        const char* name;
        std::string text;
        const char* reason;
        double dash_length;    // of line 9: read, or kept
        double zone_interval;  // of line 10
    } cases[] = {
        {"hexadecimal dash length", with_word(8, 1, "0x.75"), "Line 9 holds the damaged number 0x.75", 0.5, 0.25},
        {"letter in the last number of a line", with_word(9, 6, "0q.25"), "Line 10 holds the damaged number 0q.25", 0.75,
         0.125},
        {"comma in a dash length", with_word(8, 1, "0,75"), "Line 9 holds the damaged number 0,75", 0.5, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(defaults(), c.text);
        wxgen.dash_length = 0.5;
        bc.zone_interval = 0.125;
        ScriptedSeam seam;
        seam.expect("Error reading DEFAULTS file: " + defaults() + "\n" + c.reason +
                        ": the settings of that line keep their values",
                    "Message");
        reddflt();
        EXPECT_TRUE(seam.done());
        EXPECT_DOUBLE_EQ(wxgen.dash_length, c.dash_length);
        EXPECT_DOUBLE_EQ(bc.zone_interval, c.zone_interval);
    }
}

// Each DEFAULTS record is read from its own line: a number split by a blank, one number more or a
// line cut at a word is told with its own line, that line's settings keep their values and every
// other line reads as written; the DEFAULTS written anew holds them so. A file that ends early is
// told with its last line, whatever its line ends.
TEST_F(Archive, DefaultsDamagedLineIsToldWithItsLineAndKeepsItsValues) {
    std::strcpy(bc.label_font_face, "courier");
    bc.ncrystal = 1;
    auto set = [](double screen_scale, int zones, int pen, double distance, double light, double displacement) {
        wxgen.fixed_scale_screen = screen_scale;
        bc.nzones = zones;
        bc.pen_axes = pen;
        wxgen.persp_distance = distance;
        bc.illumination[2] = light;
        bc.axes_displacement_ff = displacement;
    };
    set(1.37345, 4, 6, 125.66370614359172, 0.25, 0.5);
    wrtdflt();
    const std::vector<std::string> good = lines_of(read_file(defaults()));
    ASSERT_NE(good[1].find("1.373450"), std::string::npos);
    ASSERT_NE(good[8].find("125.66370614359172"), std::string::npos);
    auto replaced = [&good](std::size_t line, const std::string& from, const std::string& to) {
        std::string text = good[line];
        text.replace(text.find(from), from.size(), to);
        return with_line(good, line, text);
    };
    std::string cr_only;
    for (std::size_t i = 0; i < 13; ++i) cr_only += good[i] + "\r";
    const std::string kept = ": the settings of that line keep their values";
    const struct {
        const char* name;
        std::string text;
        int line;  // the damaged line, from 0; -1 for none
        std::string told;
    } cases[] = {
        {"screen scale split by a blank", replaced(1, "1.373450", "1.3 73450"), 1,
         "Line 2 holds the number " + last_word(good[1]) + " after its last value" + kept},
        {"perspective distance split by a blank", replaced(8, "125.66370614359172", "125.6637 0614359172"), 8,
         "Line 9 holds the number " + last_word(good[8]) + " after its last value" + kept},
        {"one number more", with_line(good, 3, good[3] + " 7"), 3, "Line 4 holds the number 7 after its last value" + kept},
        {"line cut at a word", with_line(good, 4, good[4].substr(0, good[4].find(' '))), 4,
         "Line 5 holds 1 of its 12 values" + kept},
        {"ends early, lines ended by CR", cr_only, -1, "The file ends after line 13, before its last record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(defaults(), c.text);
        set(2.0, 1, 2, 30.0, 0.75, 0.125);
        ScriptedSeam seam;
        if (c.line < 0) seam.expect("Error on reading V5.5 font string", "Message");
        seam.expect("Error reading DEFAULTS file: " + defaults() + "\n" + c.told, "Message");
        reddflt();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(read_file(defaults() + ".bak"), c.text);
        EXPECT_EQ(wxgen.fixed_scale_screen, c.line == 1 ? 2.0 : 1.37345);
        EXPECT_EQ(bc.nzones, c.line == 3 ? 1 : 4);
        EXPECT_EQ(bc.pen_axes, c.line == 4 ? 2 : 6);
        EXPECT_EQ(wxgen.persp_distance, c.line == 8 ? 30.0 : 125.66370614359172);
        EXPECT_EQ(bc.illumination[2], 0.25);  // the light direction, on line 11
        EXPECT_EQ(bc.axes_displacement_ff, c.line < 0 ? 0.125 : 0.5);
        // The file written anew holds what was read, and the kept values on the damaged line.
        const std::vector<std::string> written = lines_of(read_file(defaults()));
        ASSERT_EQ(written.size(), good.size());
        for (std::size_t i = 0; i < good.size(); ++i)
            if (static_cast<int>(i) != c.line && (c.line >= 0 || i < 13)) EXPECT_EQ(written[i], good[i]) << "line " << i + 1;
        if (c.line >= 0) EXPECT_NE(written[static_cast<std::size_t>(c.line)], good[static_cast<std::size_t>(c.line)]);
    }
}

// An archive cut inside a number applies the lines before the cut, not the cut one: the illumination
// values of the cut line stay as they were (and the DEFAULTS written anew keeps them), and so does a
// SCRPTR value, with what follows from it; each file is named with its cut line.
TEST_F(Archive, RecordCutByTheEndOfTheFileIsNotApplied) {
    bc.illumination[1] = 0.5;
    bc.illumination[2] = 0.25;
    bc.illumination[3] = 0.577350;
    wxgen.scale_mode = 2;
    bc.settings_loaded = 1;
    wxgen.output_dpi_x = 300.0;
    wxgen.output_dpi_y = 600.0;
    wxgen.ps_portrait = 5;
    std::strcpy(bc.label_font_face, "courier");
    bc.ncrystal = 1;
    wrtdflt();
    writesc();
    const std::string defaults_text = read_file(defaults());
    const std::size_t third = defaults_text.find("0.577350 ");
    ASSERT_NE(third, std::string::npos);
    write_file(defaults(), defaults_text.substr(0, third + 4));  // "0.57"
    wxgen.scale_mode = 0;
    bc.illumination[2] = 0.0;
    bc.illumination[3] = 0.125;
    {
        ScriptedSeam seam;
        seam.expect("Error reading DEFAULTS file: " + defaults() +
                        "\nLine 11, the last of the file, has no line end: the file was cut there and that line was "
                        "not read",
                    "Message");
        reddflt();
    }
    EXPECT_EQ(wxgen.scale_mode, 2);           // a record before the cut
    EXPECT_EQ(bc.illumination[2], 0.0);       // a whole value of the cut line
    EXPECT_EQ(bc.illumination[3], 0.125);     // the value read short
    EXPECT_NE(read_file(defaults()).find(" 0.125000 "), std::string::npos);

    const std::string scrptr_text = read_file(scrptr());
    const std::size_t dpi = scrptr_text.find("300.000000");
    ASSERT_NE(dpi, std::string::npos);
    write_file(scrptr(), scrptr_text.substr(0, dpi + 2));  // "30"
    wxgen.ps_portrait = 0;
    wxgen.output_dpi_x = 150.0;
    wxgen.output_dpi_y = 150.0;
    wxgen.output_dpi_ratio = 1.0;
    {
        ScriptedSeam seam;
        seam.expect("The settings file " + scrptr() +
                        ": line 2, the last of the file, has no line end: the file was cut there and that line was not "
                        "read; the settings it holds keep their values.",
                    "Message");
        readsc();
    }
    EXPECT_EQ(wxgen.ps_portrait, 5);
    EXPECT_EQ(wxgen.output_dpi_x, 150.0);
    EXPECT_EQ(wxgen.output_dpi_ratio, 1.0);
}

// Editors often save a whole last line without its line end: such a line whose values all read is
// applied, nothing is told and the user's DEFAULTS is not rewritten. A last line the end of the file
// cut, so that the reading wants more than it holds, is not applied and is told with the file and
// the line; the lines before it stay applied.
TEST_F(Archive, LastLineWithoutALineEndIsAppliedWhenItsValuesRead) {
    bc.settings_loaded = 1;
    bc.ncrystal = 1;
    std::strcpy(bc.label_font_face, "courier");
    bc.sym3d_crystal_scale = 0.5;
    bc.axes_displacement_ff = 0.12346;
    std::strcpy(wxgen.text_font_desc.face_name, "lucida");
    std::strcpy(wxgen.import_format_exts[21], ".new");
    wxgen.scale_mode = 2;
    wrtdflt();
    writesc();
    const std::string defaults_text = read_file(defaults());
    const std::string scrptr_text = read_file(scrptr());
    auto cut_at = [](const std::string& text, std::size_t end) {
        return std::make_pair(text.substr(0, end), 1 + std::count(text.begin(), text.begin() + end, '\n'));
    };
    auto cut_line = [](long line) {
        return "line " + std::to_string(line) +
               ", the last of the file, has no line end: the file was cut there and that line was not read";
    };
    const auto lucid = cut_at(scrptr_text, scrptr_text.find("lucida") + 5);
    const auto whole_scrptr = cut_at(scrptr_text, scrptr_text.size() - 1);
    const auto first_value = cut_at(defaults_text, defaults_text.find("0.12346") - 1);
    const auto cut_number = cut_at(defaults_text, defaults_text.find("0.12346") + 3);
    const auto whole_defaults = cut_at(defaults_text, defaults_text.size() - 1);
    ASSERT_EQ(lucid.first.substr(lucid.first.size() - 5), "lucid");

    const struct {
        const char* name;
        std::pair<std::string, long> cut;
        bool applied;
        const char* face;
    } scrptr_cases[] = {
        {"face cut to lucid", lucid, false, "arial"},
        {"whole last line", whole_scrptr, true, "lucida"},
    };
    for (const auto& c : scrptr_cases) {
        SCOPED_TRACE(c.name);
        write_file(scrptr(), c.cut.first);
        std::strcpy(wxgen.text_font_desc.face_name, "arial");
        std::strcpy(wxgen.import_format_exts[21], ".old");
        wxgen.ps_portrait = 7;
        ScriptedSeam seam;
        if (!c.applied)
            seam.expect("The settings file " + scrptr() + ": " + cut_line(c.cut.second) +
                            "; the settings it holds keep their values.",
                        "Message");
        readsc();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.ps_portrait, 0);  // a line before the cut
        EXPECT_STREQ(wxgen.import_format_exts[21], c.applied ? ".new" : ".old");
        EXPECT_STREQ(wxgen.text_font_desc.face_name, c.face);
    }
    // Values that all read are taken as they stand: the end may have cut the last number short.
    const struct {
        const char* name;
        std::pair<std::string, long> cut;
        bool applied;
        double scale, displacement;
    } defaults_cases[] = {
        {"cut before its second value", first_value, false, 3.0, 9.0},
        {"0.12346 cut to 0.1", cut_number, true, 0.5, 0.1},
        {"whole last line", whole_defaults, true, 0.5, 0.12346},
    };
    for (const auto& c : defaults_cases) {
        SCOPED_TRACE(c.name);
        write_file(defaults(), c.cut.first);
        fs::remove(defaults() + ".bak");
        wxgen.scale_mode = 0;
        bc.axes_displacement_ff = 9.0;
        bc.sym3d_crystal_scale = 3.0;
        ScriptedSeam seam;
        std::string told = cut_line(c.cut.second);
        told[0] = 'L';
        if (!c.applied)
            seam.expect("Error reading DEFAULTS file: " + defaults() + "\n" + told +
                            ": the settings of that line keep their values",
                        "Message");
        reddflt();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.scale_mode, 2);  // a line before the cut
        EXPECT_EQ(bc.sym3d_crystal_scale, c.scale);
        EXPECT_EQ(bc.axes_displacement_ff, c.displacement);
        // The user's file is rewritten (its text kept beside it) only when it was cut.
        EXPECT_EQ(read_file(defaults()) == c.cut.first, c.applied);
        EXPECT_EQ(fs::exists(defaults() + ".bak"), !c.applied);
    }
}

namespace {

// The values of a field table, to be compared and put back.
struct FieldValues {
    std::vector<int> ints;
    std::vector<double> reals;
    std::vector<std::string> texts;
    bool operator==(const FieldValues& o) const { return ints == o.ints && reals == o.reals && texts == o.texts; }
};

FieldValues values_of(const FieldTable& t) {
    FieldValues v;
    for (const IntField& f : t.ints) v.ints.push_back(*f.slot);
    for (const RealField& f : t.reals) v.reals.push_back(*f.slot);
    for (const TextField& f : t.texts) v.texts.emplace_back(f.slot, f.size);
    return v;
}

void put_values(const FieldTable& t, const FieldValues& v) {
    for (std::size_t i = 0; i < t.ints.size(); ++i) *t.ints[i].slot = v.ints[i];
    for (std::size_t i = 0; i < t.reals.size(); ++i) *t.reals[i].slot = v.reals[i];
    for (std::size_t i = 0; i < t.texts.size(); ++i) std::memcpy(t.texts[i].slot, v.texts[i].data(), t.texts[i].size);
}

}  // namespace

// An archive cut anywhere, between records or inside one, sets what its whole lines before the cut
// set and leaves every other setting as it was before the read; one whose last line lacks only its
// line end is read whole.
TEST_F(Archive, ACutArchiveAppliesOnlyTheWholeLinesBeforeTheCut) {
    const struct {
        const char* name;
        FieldTable fields;
        std::string path;
        void (*write)();
        void (*read)();
    } archives[] = {
        {"SCRPTR", scrptr_fields(), scrptr(), writesc, readsc},
        {"DEFAULTS", defaults_fields(), defaults(), wrtdflt, reddflt},
    };
    for (const auto& a : archives) {
        SCOPED_TRACE(a.name);
        bc.settings_loaded = 1;
        bc.ncrystal = 1;
        const FieldValues before = values_of(a.fields);
        a.fields.store();
        a.write();
        const std::string text = read_file(a.path);
        ASSERT_FALSE(text.empty());
        auto read_cut = [&](std::size_t end) {
            put_values(a.fields, before);
            bc.ncrystal = 1;
            write_file(a.path, text.substr(0, end));
            ScriptedSeam any;
            any.allow_any(wxOK);
            a.read();
            return values_of(a.fields);
        };
        const FieldValues whole = read_cut(text.size());
        // Each line cut after its first byte, in its middle and just before its line end; the last
        // line without its line end is whole.
        for (std::size_t begin = 0; begin < text.size();) {
            const std::size_t end = text.find('\n', begin);
            ASSERT_NE(end, std::string::npos);
            const FieldValues whole_lines = read_cut(begin);
            for (std::size_t cut : {begin + 1, (begin + end) / 2, end})
                if (cut > begin)
                    EXPECT_TRUE(read_cut(cut) == (cut + 1 == text.size() ? whole : whole_lines))
                        << "cut after byte " << cut;
            begin = end + 1;
        }
    }
}

TEST_F(Archive, DefaultsNumbersKeepTheDecimalPointUnderADecimalCommaLocale) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    std::strcpy(bc.label_font_face, "courier");
    bc.ncrystal = 1;
    wxgen.fixed_scale_print = 2.5;
    bc.label_offset_up = 0.125;
    wrtdflt();
    std::vector<std::string> lines = lines_of(read_file(defaults()));
    wxgen.fixed_scale_print = 0.0;
    bc.label_offset_up = 0.0;
    reddflt();  // reads without a message
    std::setlocale(LC_NUMERIC, previous.c_str());
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[1].substr(0, 9), "2.500000 ");
    EXPECT_EQ(lines[11], "  0.00000  0.12500 ");
    EXPECT_DOUBLE_EQ(wxgen.fixed_scale_print, 2.5);
    EXPECT_DOUBLE_EQ(bc.label_offset_up, 0.125);
}

// A FIFO, a folder or a device in the place of DEFAULTS or SCRPTR never holds the start: each is
// read as a file that could not be read, at once.
TEST_F(Archive, ArchivesThatAreNoFilesNeverWait) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
    } kinds[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"folder", [](const std::string& p) { fs::create_directory(p); }},
        {"device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        fs::remove_all(defaults());
        fs::remove_all(scrptr());
        kind.make(defaults());
        kind.make(scrptr());
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        const auto started = std::chrono::steady_clock::now();
        reddflt();
        readsc();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        ASSERT_FALSE(seam.seen().empty());
        EXPECT_EQ(seam.seen()[0].text.rfind("Error reading DEFAULTS file: " + defaults() + "\nThis is ", 0), 0u)
            << seam.seen()[0].text;
        expect_in_data_dir();
    }
}

// A damaged DEFAULTS of the user's that cannot be kept as DEFAULTS.bak is not replaced; the message
// names the copy that failed and why.
TEST_F(Archive, FailedCopyOfADamagedDefaultsNamesTheCopy) {
    write_file(defaults(), "zz\n");
    fs::create_directory(defaults() + ".bak");
    ScriptedSeam seam;
    seam.expect("Error reading DEFAULTS file: " + defaults() +
                    "\nLine 1 holds the damaged number zz: the settings of that line keep their values"
                    "\nThe file ends after line 1, before its last record",
                "Message");
    seam.expect("Error writing DEFAULTS file: " + defaults() + ".bak\n" + std::string(std::strerror(EISDIR)),
                "Message");
    reddflt();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(read_file(defaults()), "zz\n");
}

TEST_F(Archive, FailedDefaultsWriteKeepsTheOldFile) {
    fs::create_directory(defaults());
    ScriptedSeam seam;
    seam.expect("Error writing DEFAULTS file: " + defaults() + "\n" + std::string(std::strerror(EISDIR)), "Message");
    wrtdflt();
    EXPECT_TRUE(seam.done());
    EXPECT_TRUE(only_files(user_, {"DEFAULTS"}));
    expect_in_data_dir();
}

// ---- the user's archives and the shipped ones ----

// An installed program folder is not the user's to write: the archives are written in the user's
// folder, and read from there before the shipped ones of the program folder.
TEST_F(Archive, UserArchivesAreWrittenInTheUserFolderAndReadBeforeTheShippedOnes) {
    std::strcpy(bc.label_font_face, "courier");
    bc.ncrystal = 1;
    bc.settings_loaded = 1;
    // The shipped files, as an installation brings them.
    wxgen.persp_distance = 11.0;
    bc.rot_step = 3.0;
    wrtdflt();
    writesc();
    fs::rename(defaults(), program_ + "/DEFAULTS");
    fs::rename(scrptr(), program_ + "/SCRPTR");
    const std::string shipped_defaults = read_file(program_ + "/DEFAULTS");
    const std::string shipped_scrptr = read_file(program_ + "/SCRPTR");

    ScriptedSeam seam;
    wxgen.persp_distance = 0.0;
    bc.rot_step = 0.0;
    reddflt();
    readsc();
    EXPECT_DOUBLE_EQ(wxgen.persp_distance, 11.0);
    EXPECT_DOUBLE_EQ(bc.rot_step, 3.0);

    wxgen.persp_distance = 22.0;
    bc.rot_step = 4.0;
    wrtdflt();
    writesc();
    EXPECT_TRUE(only_files(user_, {"DEFAULTS", "SCRPTR"}));
    EXPECT_EQ(read_file(program_ + "/DEFAULTS"), shipped_defaults);
    EXPECT_EQ(read_file(program_ + "/SCRPTR"), shipped_scrptr);

    wxgen.persp_distance = 0.0;
    bc.rot_step = 0.0;
    reddflt();
    readsc();
    EXPECT_DOUBLE_EQ(wxgen.persp_distance, 22.0);
    EXPECT_DOUBLE_EQ(bc.rot_step, 4.0);
    EXPECT_TRUE(seam.done());
    expect_in_data_dir();
}

// A damaged shipped DEFAULTS is reported and the user gets a good file of their own; the shipped
// file stays as it is, with no copy beside it.
TEST_F(Archive, DamagedShippedDefaultsIsLeftAloneAndTheUserGetsAGoodOne) {
    std::strcpy(bc.label_font_face, "courier");
    bc.ncrystal = 1;
    write_file(program_ + "/DEFAULTS", "zz\n");
    ScriptedSeam seam;
    seam.expect("Error reading DEFAULTS file: " + program_ +
                    "/DEFAULTS\nLine 1 holds the damaged number zz: the settings of that line keep their values"
                    "\nThe file ends after line 1, before its last record",
                "Message");
    reddflt();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(read_file(program_ + "/DEFAULTS"), "zz\n");
    EXPECT_TRUE(only_files(program_, {"DEFAULTS"}));
    EXPECT_TRUE(only_files(user_, {"DEFAULTS"}));
    ScriptedSeam quiet;
    reddflt();
    EXPECT_TRUE(quiet.done());
}

}  // namespace

namespace {

// ---- values the readers would put back ----

// A value its reader would put back (no finite number, or outside its range) is not written: the
// writer names it and leaves the file as it was. The lengths that Multiply scales, and the fixed
// scales it divides, are written and read back up to its bounds, small ones with every digit.
TEST_F(Archive, AValueItsReaderPutsBackIsNotWritten) {
    struct Case {
        double* slot;
        double value;
        bool defaults;        // the DEFAULTS file, else SCRPTR
        const char* refusal;  // nullptr: written and read back
    };
    const double inf = HUGE_VAL;
    const Case cases[] = {
        {&wxgen.persp_distance, inf, true,
         "The DEFAULTS file was not written: perspective, dashes and stereo angle (defaults/line09) holds inf, which "
         "is no finite number - the saved settings are left as they were"},
        {&wxgen.dash_ratio, std::nan(""), true,
         "The DEFAULTS file was not written: perspective, dashes and stereo angle (defaults/line09) holds nan, which "
         "is no finite number - the saved settings are left as they were"},
        {&wxgen.fixed_scale_print, -2e300, true,
         "The DEFAULTS file was not written: fixed scales and line widths (defaults/line02) holds -2e+300, outside "
         "-1e+300 to 1e+300 - the saved settings are left as they were"},
        {&bc.stnet_radius_screen, 1e308, false,
         "The SCRPTR file was not written: radius of stereonet symbols (scrptr/line13) holds 1e+308, outside 0 to "
         "100 - the saved settings are left as they were"},
        {&bc.rot_step, -inf, false,
         "The SCRPTR file was not written: on-screen increments (scrptr/line12) holds -inf, which is no finite "
         "number - the saved settings are left as they were"},
        {&wxgen.persp_distance, 1e300, true, nullptr},
        {&wxgen.fixed_scale_screen, 1e300, true, nullptr},
        {&bc.label_offset_up, -3e299, true, nullptr},
        {&bc.section_height, 2.5e299, true, nullptr},
        {&bc.striation_max_interval, 1e300, true, nullptr},
        {&wxgen.fixed_scale_print, 4e-300, true, nullptr},
        {&bc.label_offset_up, -1.5e-7, true, nullptr},
        {&bc.striation_max_length, 2.5e-9, true, nullptr},
        {&bc.sym3d_symbol_size, 0.123456789, true, nullptr},
        {&bc.draw_scale, 3e-300, true, nullptr},
        {&bc.draw_scale, 7e299, true, nullptr},
        // What the program sets from a crystal's extent past Multiply's bounds.
        {&wxgen.persp_distance, 1.8110836e300, true, nullptr},
        {&bc.draw_scale, 1.7e308, true, nullptr},
    };
    for (const Case& c : cases) {
        clear_blocks();
        set_folders();
        defaults_fields().store();
        scrptr_fields().store();
        bc.settings_loaded = 1;
        const std::string path = c.defaults ? defaults() : scrptr();
        const auto write = [&] { c.defaults ? wrtdflt() : writesc(); };
        const auto read = [&] { c.defaults ? reddflt() : readsc(); };
        write();
        const std::string before = read_file(path);
        ASSERT_FALSE(before.empty());
        *c.slot = c.value;
        ScriptedSeam seam;
        if (c.refusal) {
            seam.expect(c.refusal, "Message");
            write();
            EXPECT_TRUE(seam.done()) << c.refusal;
            EXPECT_EQ(read_file(path), before) << c.refusal;
            continue;
        }
        write();
        EXPECT_NE(read_file(path), before);
        *c.slot = 1.0;
        read();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(*c.slot, c.value);
    }
}

}  // namespace

}  // namespace settings_archive_test_file
