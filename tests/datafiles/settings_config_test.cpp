/*
 * Tests that the "scrptr" and "defaults" groups of settings survive a trip through the
 * configuration. A typical test sets fields of the shared blocks wxgen, bc and p3d, calls a
 * writer, spoils or clears those fields, and then calls the matching reader to see what comes
 * back. Other tests put raw records into the group by hand to see how the reader treats short,
 * damaged or oversized ones. The group's marker must be there before a read, and the messages a
 * call should show are scripted on a ScriptedSeam before that call. The global gl_config is shared
 * by all of this, so tests that close or replace it do so explicitly.
 */
#include "settings_config.h"

#include "initial.h"
#include "scripted_seam.h"
#include "settings_fixture.h"

#include <wx/log.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <clocale>
#include <cmath>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// This file's own namespace: its names and its using directive reach no other file.
namespace settings_config_test_file {
using namespace settings_test;

namespace {

using kaldex::test::ScriptedSeam;

// Gives the pattern and palette cells values that vary with their indices, so a cell read into the
// wrong place shows up. Indices start at 1 and slot 0 is left alone. The cast keeps the low byte:
// pattern 64, row 8 gives 520, stored as 8. Patterns 32 apart come out equal, since 32 * 8 is 256.
void set_patterns_and_palettes() {
    for (int n = 1; n <= 64; ++n)
        for (int r = 1; r <= 8; ++r) wxgen.fill_patterns[n][r] = static_cast<unsigned char>(n * 8 + r);
    // No two cells of one palette share a value, because the colour step of 5 is larger than the
    // three components. The largest value is 100 + 80 + 3 = 183, so the modulo never changes a
    // value here.
    for (int p = 0; p < 2; ++p)
        for (int i = 1; i <= 16; ++i)
            for (int c = 1; c <= 3; ++c) bc.color_palettes[p][i][c] = (p * 100 + i * 5 + c) % 256;
}

// Recomputes the formulas of set_patterns_and_palettes instead of keeping a copy, so the two
// functions must be changed together.
void expect_patterns_and_palettes() {
    for (int n = 1; n <= 64; ++n)
        for (int r = 1; r <= 8; ++r) EXPECT_EQ(wxgen.fill_patterns[n][r], static_cast<unsigned char>(n * 8 + r));
    for (int p = 0; p < 2; ++p)
        for (int i = 1; i <= 16; ++i)
            for (int c = 1; c <= 3; ++c) {
                EXPECT_EQ(bc.color_palettes[p][i][c], (p * 100 + i * 5 + c) % 256);
                // The match table is not set by the test: the reader has to fill it, from the
                // first palette only.
                if (p == 0) EXPECT_EQ(bc.palette_match[i][c], bc.color_palettes[0][i][c]);
            }
}

using ScrptrGroup = SettingsTest;

TEST_F(ScrptrGroup, WriteThenReadGivesBackEverySetting) {
    // One table both stores the values and later compares them, so it has to stay alive across the
    // clearing and the read.
    FieldTable fields = scrptr_fields();
    fields.store();
    set_patterns_and_palettes();
    // With 23 names the last key is only partly filled, so the read must stop at the count and not
    // at a key boundary.
    set_import_names(23, 'N');
    wxgen.default_dir = wxString::FromUTF8("/home/user/my crystals");
    ASSERT_TRUE(writescconfig());
    EXPECT_EQ(get("scrptr/beginningscrptr"), "present");
    EXPECT_EQ(get("scrptr/line15"), "00000000 00000000 004080FF");  // blue, green, red bytes
    EXPECT_EQ(get("scrptr/line02").back(), ' ');  // a trailing blank survives the file

    // The order matters: the configuration is opened again first so that the values come from the
    // file, then the blocks are cleared so that leftovers of the store cannot satisfy the checks
    // below.
    reopen_config();
    clear_blocks();
    // Set after the clearing because the reader needs it as an input: the unit factor checked
    // below is derived from it and is not itself a stored value expected back.
    wxgen.inch_to_cm = 2.54;
    ASSERT_TRUE(readscconfig());
    fields.expect(false);
    expect_patterns_and_palettes();
    EXPECT_EQ(bc.import_format_count, 23);
    EXPECT_STREQ(bc.import_format_names[1], "N001");
    EXPECT_STREQ(bc.import_format_names[23], "N023");
    EXPECT_EQ(wxgen.default_dir, wxString::FromUTF8("/home/user/my crystals"));  // line40 wins over line30
    EXPECT_DOUBLE_EQ(wxgen.unit_factor, 2.54);
    // The ratio is vertical over horizontal resolution, worked out by the reader from the two
    // values it has just read.
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_ratio, wxgen.output_dpi_y / wxgen.output_dpi_x);
    EXPECT_EQ(bc.settings_loaded, 1);
    EXPECT_DOUBLE_EQ(wxgen.stereo_angle, wxgen.bar_stereo_angle);
    EXPECT_EQ(bitmaps_built, 1);
}

// An empty text could end the write early or be skipped by the reader. The test looks for both:
// first that the later keys exist, then that old values are replaced by empty ones.
TEST_F(ScrptrGroup, EmptyTextsRoundTripAndNeverStopTheWrite) {
    // Empty directories and faces are written as empty values: every key after them is written too.
    wxgen.data_dir[0] = '\0';
    wxgen.default_dir.clear();
    wxgen.text_font_desc.face_name[0] = '\0';
    wxgen.plotter_port[0] = '\0';
    wxgen.plotter_name[0] = '\0';
    std::strcpy(wxgen.printer_port, "LPT1");
    std::strcpy(wxgen.import_format_exts[21], ".zz");
    ScriptedSeam seam;
    ASSERT_TRUE(writescconfig());
    for (const char* key : {"scrptr/line30", "scrptr/line31", "scrptr/line40", "scrptr/line48", "scrptr/line49"})
        EXPECT_TRUE(has(key)) << key;
    // Two ports share this record as blank-separated words. The empty plotter port is written as a
    // star, since without it LPT1 would become the first word and be read as the plotter port. The
    // reader turns the star back into an empty text.
    EXPECT_EQ(get("scrptr/line21"), "* LPT1");

    // Non-empty leftovers are planted before the read: a reader that skipped empty values would
    // leave them standing and fail the checks.
    std::strcpy(wxgen.data_dir, "/old");
    wxgen.default_dir = "/old";
    std::strcpy(wxgen.text_font_desc.face_name, "old");
    std::strcpy(wxgen.plotter_port, "COM9");
    std::strcpy(wxgen.plotter_name, "old");
    reopen_config();
    ASSERT_TRUE(readscconfig());
    EXPECT_STREQ(wxgen.data_dir, "");
    EXPECT_TRUE(wxgen.default_dir.empty());
    EXPECT_STREQ(wxgen.text_font_desc.face_name, "");
    EXPECT_STREQ(wxgen.plotter_port, "");
    EXPECT_STREQ(wxgen.plotter_name, "");
    EXPECT_STREQ(wxgen.import_format_exts[21], ".zz");
}

// The records are valid, but with no marker the reader must return false before it touches a
// setting, derives a value or builds the bitmaps.
TEST_F(ScrptrGroup, WithoutItsMarkerNothingIsRead) {
    put("scrptr/line01", "9 9 9 9 9 9 9 9 9 9");
    put("scrptr/line14", "1 1 1 1 1 1 1 1 1 1 1 1");
    wxgen.ps_portrait = 1;
    wxgen.screen_bw = 0;
    bc.startup_bw = 0;
    EXPECT_FALSE(readscconfig());
    EXPECT_EQ(wxgen.ps_portrait, 1);
    EXPECT_EQ(bc.view_kind, 0);
    EXPECT_EQ(bc.settings_loaded, 0);
    EXPECT_EQ(bitmaps_built, 0);
}

TEST_F(ScrptrGroup, MarkerAloneGivesDefaultsAndDerivedValues) {
    // The marker counts by being there; its text is not compared, so any value opens the group.
    put("scrptr/beginningscrptr", "anything");
    // These are the inputs of the derived values: the start-up black-and-white choice goes to the
    // screen switch, the centimetre factor to the unit factor, and the bar's stereo angle to the
    // stereo angle. They are derived even though the group holds no record beyond the marker.
    bc.startup_bw = 1;
    wxgen.units_cm = 1;
    wxgen.inch_to_cm = 2.54;
    wxgen.bar_stereo_angle = 1.5;
    wxgen.ps_portrait = 1;
    ASSERT_TRUE(readscconfig());
    EXPECT_EQ(wxgen.ps_portrait, 1);
    EXPECT_EQ(wxgen.screen_bw, 1);
    EXPECT_DOUBLE_EQ(wxgen.unit_factor, 2.54);
    EXPECT_DOUBLE_EQ(wxgen.stereo_angle, 1.5);
    EXPECT_EQ(bc.settings_loaded, 1);
    // With no pattern or palette records in the group, the built-in ones have to be in place after
    // the read.
    EXPECT_EQ(wxgen.fill_patterns[3][1], 0x80);
    EXPECT_EQ(wxgen.fill_patterns[64][8], 0xFF);
    EXPECT_EQ(bc.color_palettes[0][2][1], 255);
    EXPECT_EQ(bc.color_palettes[1][2][3], 255);
    EXPECT_EQ(bc.palette_match[3][1], 255);
    EXPECT_EQ(bitmaps_built, 1);
}

// Patterns 1 to 32 and 33 to 64 are two separate series. The rows checked here show both starting
// empty, at 1 and 33, and ending full, at 32 and 64.
TEST_F(ScrptrGroup, BuiltInPatternsFollowTheTwoSeries) {
    load_default_fill_patterns();
    // The rows here count from 0 while fill_patterns counts from 1, hence the r + 1 in the
    // comparison.
    struct Row {
        int pattern;
        unsigned char rows[8];
    };
    for (const Row& p : {Row{1, {0, 0, 0, 0, 0, 0, 0, 0}}, Row{4, {0x80, 0, 0, 0, 0x08, 0, 0, 0}},
                         Row{29, {0xFF, 0x77, 0xFF, 0xFF, 0xFF, 0x77, 0xFF, 0xFF}},
                         Row{32, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, Row{33, {0, 0, 0, 0, 0, 0, 0, 0}},
                         Row{41, {0xC1, 0x80, 0x00, 0x08, 0x1C, 0x08, 0x00, 0x80}},
                         Row{63, {0xF3, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}},
                         Row{64, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}})
        for (int r = 0; r < 8; ++r) EXPECT_EQ(wxgen.fill_patterns[p.pattern][r + 1], p.rows[r]) << p.pattern << " " << r;
}

// Records that are short or break off keep every value converted before the failure.
TEST_F(ScrptrGroup, ShortAndBrokenRecordsKeepWhatConverted) {
    put("scrptr/beginningscrptr", "present");
    // Conversion stops at "zz", so only 150.5 is taken. The 9 is a good number but stands behind
    // the bad word and is not used.
    put("scrptr/line02", "150.5 zz 9");
    put("scrptr/line11", "A B");
    put("scrptr/line15", "0 0 00FF00");
    // Pattern rows may carry a 0x prefix: 0x88 is 136, the value expected in rows 1 and 5.
    // Colours, as in line15 above, are hexadecimal without a prefix.
    put("scrptr/line24_1", "0x88 0 0 0 0x88 0 0 0");
    put("scrptr/line24_3", "1 2 3");
    put("scrptr/line26", "");
    // One word too few for this list: with 18 words it is refused as a whole and the built-in
    // extensions stay, while 19 words are accepted in the test of overlong texts.
    put("scrptr/line33", "a b c d e f g h i j k l m n o p q r");  // 18 words
    put("scrptr/line36", " 5 6 7 8");                             // no flag
    put("scrptr/line47", " 14 90 1 0");                           // four values
    put("scrptr/line49", " .x .y");
    // The values that must survive are set before the read, each behind the point where its record
    // breaks off: the vertical resolution after "zz", the raise command after the two words of
    // line11, the flag after four window numbers, the weight after four font values.
    wxgen.output_dpi_y = 300.0;
    std::strcpy(wxgen.hpgl_draw, "*");
    std::strcpy(wxgen.hpgl_raise, "PU");
    wxgen.print_ps_page = 1;
    wxgen.output_spare_6 = 1;
    wxgen.ps_page_background = 1;
    wxgen.start_window_pos.flag = 1;
    wxgen.text_font_desc.weight = 40;
    geninit();
    ScriptedSeam seam;
    seam.expect("The Config file's record scrptr/line02 (PostScript page and output resolution) holds \"zz\", which is "
                "no number: this value and those after it in the record keep what they held.\n\n"
                "These saved settings were damaged; what could not be used is back at its first-start value:\n"
                "  fill patterns (scrptr/line24_3)\n"
                "  page switches (scrptr/line26)\n"
                "  start window (scrptr/line36)\n"
                "  text-window font (scrptr/line47)",
                "Message");
    ASSERT_TRUE(readscconfig());
    EXPECT_TRUE(seam.done());
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_x, 150.5);
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_y, 300.0);
    // The ratio mixes the kept vertical value with the horizontal one just read, about 1.993, so
    // it must be derived after the partial read.
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_ratio, 300.0 / 150.5);
    EXPECT_STREQ(wxgen.hpgl_move, "A");
    EXPECT_STREQ(wxgen.hpgl_draw, "B");
    EXPECT_STREQ(wxgen.hpgl_raise, "PU");
    EXPECT_EQ(bc.grid_color, 0x00FF00);
    const unsigned char rows1[8] = {136, 0, 0, 0, 136, 0, 0, 0};
    const unsigned char rows3[8] = {1, 2, 3, 0, 0x08, 0, 0, 0};  // the rest keeps pattern 3's rows
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(wxgen.fill_patterns[1][r + 1], rows1[r]) << r;
        EXPECT_EQ(wxgen.fill_patterns[3][r + 1], rows3[r]) << r;
    }
    // An empty switch record puts the switches at their first-start values, which are not all
    // zero: the page switch ends as 1.
    EXPECT_EQ(wxgen.output_spare_6, 0);
    EXPECT_EQ(wxgen.ps_page_background, 0);
    EXPECT_EQ(wxgen.print_ps_page, 1);
    EXPECT_STREQ(wxgen.import_format_exts[0], ".inp");
    EXPECT_STREQ(wxgen.import_format_exts[19], ".fnd");
    // The four numbers present are used even though the record is reported as damaged; only the
    // missing flag keeps its value.
    EXPECT_EQ(wxgen.start_window_pos.x, 5);
    EXPECT_EQ(wxgen.start_window_pos.height, 8);
    EXPECT_EQ(wxgen.start_window_pos.flag, 1);
    EXPECT_EQ(wxgen.text_font_desc.point_size, 14);
    EXPECT_EQ(wxgen.text_font_desc.weight, 40);
}

// The star stays in the text-window description as it is, but the label face is replaced by
// courier, whatever it held before.
TEST_F(ScrptrGroup, TextWindowFaceStarGivesCourierLabels) {
    put("scrptr/beginningscrptr", "present");
    put("scrptr/line48", "*");
    std::strcpy(bc.label_font_face, "times");
    ASSERT_TRUE(readscconfig());
    EXPECT_STREQ(wxgen.text_font_desc.face_name, "*");
    EXPECT_STREQ(bc.label_font_face, "courier");
}

TEST_F(ScrptrGroup, ImportNamesTakeOneKeyPerTenNames) {
    struct Case {
        int count;
        int keys;
        const char* last_key;
    };
    // The key count is the name count divided by ten and rounded up: 20 names fill two keys, 21
    // need a third for one name, 67 need seven. Each name is written with a leading blank.
    for (Case c : {Case{20, 2, " N011 N012 N013 N014 N015 N016 N017 N018 N019 N020"}, Case{21, 3, " N021"},
                   Case{67, 7, " N061 N062 N063 N064 N065 N066 N067"}}) {
        SCOPED_TRACE(c.count);
        // Keys left by the previous case would blur the check of which keys this write makes.
        gl_config->DeleteGroup("scrptr");
        set_import_names(c.count, 'N');
        ASSERT_TRUE(writescconfig());
        // Runs one past the seventh key, so that a surplus line35_8 is caught even for the longest
        // case.
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(has(wxString::Format("scrptr/line35_%d", k).c_str()), k <= c.keys) << k;
        EXPECT_EQ(get(wxString::Format("scrptr/line35_%d", c.keys).c_str()), c.last_key);
        // Only the names are wiped before the read, so the last one must come from its key again.
        for (int i = 1; i <= 67; ++i) bc.import_format_names[i][0] = '\0';
        ASSERT_TRUE(readscconfig());
        EXPECT_EQ(bc.import_format_count, c.count);
        // Points at the last four characters of the expected key, which are the last name: for "
        // N021" the offset is 5 - 4 = 1, giving "N021". It works only while the test names are
        // four characters long.
        EXPECT_STREQ(bc.import_format_names[c.count], c.last_key + std::strlen(c.last_key) - 4);
    }
}

// Garbage, over-long words and huge counts are cut to their fields or refused, never written past them.
TEST_F(ScrptrGroup, OverlongTextsAndHugeCountsStayInsideTheirFields) {
    put("scrptr/beginningscrptr", "present");
    const std::string long_word(1000, 'W');
    put("scrptr/line10", long_word.c_str());
    put("scrptr/line11", (long_word + " " + long_word).c_str());
    // Each port field takes four characters and the terminator, so these words come back as COM1
    // and LPT6.
    put("scrptr/line21", "COM12345 LPT67890");
    // A directory of 300 characters is refused and not shortened, so the earlier /kept stays. A
    // cut path would name some other folder, whereas names and font faces are simply cut.
    put("scrptr/line30", std::string(300, 'd').c_str());
    put("scrptr/line33", (long_word + " b c d e f g h i j k l m n o p q r s").c_str());
    // The count goes down to cap_import_tags and the user is warned with the number as it was in
    // the record.
    put("scrptr/line34", "99999999");
    put("scrptr/line35_1", (long_word + " " + long_word).c_str());
    // Key 7 starts at name 61, so its first seven words, A to G, fill names 61 to 67. The other
    // five have no slot, and neither has the word under line35_8.
    put("scrptr/line35_7", "A B C D E F G H I J K L");
    put("scrptr/line35_8", "X");
    put("scrptr/line48", std::string(5000, 'f').c_str());
    // The first number is too large even for 64 bits. Of the other two the low byte is kept: -5
    // becomes 0xFB and 0x1FF becomes 0xFF. The message comes from the record having three numbers
    // in place of eight, not from their size.
    put("scrptr/line24_3", "99999999999999999999 -5 0x1FF");
    std::strcpy(wxgen.data_dir, "/kept");
    ScriptedSeam seam;
    seam.expect("Limit reached for import record names: 99999999", "Warning");
    seam.expect("These saved settings were damaged; what could not be used is back at its first-start value:\n"
                "  fill patterns (scrptr/line24_3)",
                "Message");
    ASSERT_TRUE(readscconfig());
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(std::string(wxgen.plotter_name), std::string(63, 'W'));
    EXPECT_EQ(std::string(wxgen.hpgl_move), std::string(6, 'W'));
    EXPECT_EQ(std::string(wxgen.hpgl_draw), std::string(6, 'W'));
    EXPECT_STREQ(wxgen.plotter_port, "COM1");
    EXPECT_STREQ(wxgen.printer_port, "LPT6");
    EXPECT_STREQ(wxgen.data_dir, "/kept");
    EXPECT_STREQ(wxgen.import_format_exts[0], "WWWW");
    EXPECT_EQ(bc.import_format_count, cap_import_tags);
    EXPECT_STREQ(bc.import_format_names[1], "WWWW");
    EXPECT_STREQ(bc.import_format_names[67], "G");
    // The 5000 characters are cut to 255, leaving room for the terminator.
    EXPECT_EQ(std::strlen(wxgen.text_font_desc.face_name), 255u);
    EXPECT_EQ(wxgen.fill_patterns[3][2], 0xFB);
    EXPECT_EQ(wxgen.fill_patterns[3][3], 0xFF);
}

// A negative count keeps the earlier one, and the read as a whole still succeeds. This differs
// from a count that is too large, which is cut to the limit.
TEST_F(ScrptrGroup, NegativeImportCountIsRefused) {
    put("scrptr/beginningscrptr", "present");
    put("scrptr/line34", "-4");
    bc.import_format_count = 67;
    ASSERT_TRUE(readscconfig());
    EXPECT_EQ(bc.import_format_count, 67);
}

// A configuration that refuses one value: the write stops there with the message.
class RefusingConfig : public wxFileConfig {
public:
    // Works on the given local file alone, with no system-wide file behind it, so a key that was
    // refused cannot seem present through a global default.
    RefusingConfig(const wxString& file, const wxString& refused)
        : wxFileConfig("KALDEX", "", file, "", wxCONFIG_USE_LOCAL_FILE), refused_(refused) {}

protected:
    // String writes of wxConfigBase arrive here with the key as the caller passed it. The
    // comparison is with the whole path, so it matches only a writer that passes "scrptr/line31"
    // and not one that first changes into the group. Other keys go on to the base class.
    bool DoWriteString(const wxString& key, const wxString& value) override {
        if (key == refused_) return false;
        return wxFileConfig::DoWriteString(key, value);
    }

private:
    wxString refused_;
};

TEST_F(ScrptrGroup, RefusedWriteStopsWithTheMessage) {
    // The old object goes first: a wxFileConfig flushes its changes when deleted, and two objects
    // open on one file could overwrite each other's contents.
    delete gl_config;
    gl_config = new RefusingConfig(config_path(), "scrptr/line31");
    ScriptedSeam seam;
    seam.expect("Error writing SCRPTR part of Config file", "Message");
    EXPECT_FALSE(writescconfig());
    EXPECT_TRUE(seam.done());
    // What was written before the refusal stays in the group, and nothing after it is tried:
    // line30 is there, line32 is not. The write is not undone.
    EXPECT_TRUE(has("scrptr/beginningscrptr"));
    EXPECT_TRUE(has("scrptr/line30"));
    EXPECT_FALSE(has("scrptr/line32"));
}

// At exit the configuration is written to its file; a file that cannot be written (no folder,
// a full disk) is told to the user with the file and the reason, and keeps its earlier contents.
TEST_F(ScrptrGroup, ConfigFileThatCannotBeWrittenIsTold) {
    // The reason is the system's text for the error number, so the code under test must keep errno
    // of the failing call until it builds the message.
    auto message = [](const std::string& path, int err) {
        return "Error writing Config file - the settings could not be saved: " + path + "\n" + std::strerror(err);
    };
    ASSERT_TRUE(writescconfig());
    EXPECT_TRUE(close_config_file());
    EXPECT_EQ(gl_config, nullptr);
    // The contents after a good save serve as the reference for the failed one further down.
    const std::string before = read_file(config_path());
    EXPECT_NE(before.find("beginningscrptr=present"), std::string::npos);

    // A file-size limit stands in for a full disk.
    gl_config = open_config_file("KALDEX");
    // Makes the pending contents larger than the 1024 bytes allowed below, so the write is certain
    // to meet the limit.
    put("scrptr/line01", std::string(4096, '1').c_str());
    // The limit and the ignored signal apply to a whole process, so they are set in a child; the
    // parent, and the tests after this one, keep their normal limits.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with EFBIG, which is the error the message must name.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small;
        getrlimit(RLIMIT_FSIZE, &small);
        // Only the soft limit is lowered; the hard limit stays as getrlimit gave it.
        small.rlim_cur = 1024;
        // Exit codes tell the parent what happened: 3 when the limit could not be set, 1 when the
        // failure was not reported as scripted, 0 when all went as expected.
        int code = 3;
        if (setrlimit(RLIMIT_FSIZE, &small) == 0) {
            ScriptedSeam seam;
            seam.expect(message(config_path(), EFBIG), "Message", wxOK);
            code = !close_config_file() && seam.done() ? 0 : 1;
        }
        // Leaves without running exit handlers or flushing stdio buffers copied from the parent,
        // so the child neither repeats test output nor carries on as a second test run.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read, so this is checked before the code is
    // compared.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not told";
    // Compared before the parent drops its own configuration object, which still holds the long
    // line01 and would flush it to the same file.
    EXPECT_EQ(read_file(config_path()), before);

    {
        wxLogNull quiet;
        delete gl_config;
    }
    // HOME points to the missing folder only while the configuration is opened. The path is
    // settled at that moment, so the later save still goes there and fails with ENOENT although
    // HOME has been put back.
    setenv("HOME", (root_ + "/no-such-folder").c_str(), 1);
    gl_config = open_config_file("KALDEX");
    setenv("HOME", home_.c_str(), 1);
    put("scrptr/line01", "1");
    ScriptedSeam seam;
    seam.expect(message(root_ + "/no-such-folder/.KALDEX", ENOENT), "Message", wxOK);
    EXPECT_FALSE(close_config_file());
    EXPECT_TRUE(seam.done());
    // The object is released and the pointer cleared after a failed save as well, just as after a
    // good one.
    EXPECT_EQ(gl_config, nullptr);
}

TEST_F(ScrptrGroup, NumbersKeepTheDecimalPointUnderADecimalCommaLocale) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    wxgen.output_dpi_x = 300.5;
    wxgen.output_dpi_y = 150.25;
    // The results are kept in variables and asserted only after the locale is restored: a failing
    // ASSERT returns from the test at once and would leave the comma locale to the tests that
    // follow.
    bool written = writescconfig();
    std::string line02 = get("scrptr/line02");
    wxgen.output_dpi_x = 0.0;
    wxgen.output_dpi_y = 0.0;
    reopen_config();
    bool read = readscconfig();
    std::setlocale(LC_NUMERIC, previous.c_str());
    ASSERT_TRUE(written);
    ASSERT_TRUE(read);
    // Two numbers of ten characters with a blank after each make 22. With the locale's comma the
    // text would begin "300,500000".
    EXPECT_EQ(line02.substr(0, 22), "300.500000 150.250000 ");
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_x, 300.5);
    EXPECT_DOUBLE_EQ(wxgen.output_dpi_y, 150.25);
}

// ---- The "defaults" group ----

class DefaultsGroup : public SettingsTest {
protected:
    // Both groups emptied, then the group of key given its marker and key = value; true for the
    // defaults group.
    bool only_record(const char* key, const char* value) {
        // Emptying both groups keeps records of the previous case from adding messages of their
        // own, since the scripted message must match in full.
        gl_config->DeleteGroup("defaults");
        gl_config->DeleteGroup("scrptr");
        // The 9 is the length of "defaults/" with its slash; any other key is taken to belong to
        // the other group.
        const bool defaults = std::strncmp(key, "defaults/", 9) == 0;
        put(defaults ? "defaults/beginningdefaults" : "scrptr/beginningscrptr", "present");
        put(key, value);
        return defaults;
    }
};

TEST_F(DefaultsGroup, WriteThenReadGivesBackEverySetting) {
    FieldTable fields = defaults_fields();
    fields.store();
    // Twenty colours are set but only the first ten belong to the record, which the check of
    // colour 11 shows after the read.
    for (int k = 1; k <= 20; ++k) bc.crystal_colors[k] = 0x102030 + k;
    // These two are set to values that must not come back: a read always leaves the selector at 0
    // and the crystal count at 1.
    bc.spgp_selector = 1;
    bc.ncrystal = 3;
    bc.twin_scaling_on = 1;
    bc.twin_scale_step = 0.0025;
    p3d = Print3DSettings{10.0, 1, 1, 1, 1};
    ASSERT_TRUE(writedefconfig());
    EXPECT_EQ(get("defaults/beginningdefaults"), "present");
    EXPECT_EQ(get("defaults/line29"), " 1 0.0025");
    EXPECT_EQ(get("defaults/line30"), "  1.00000e+01 1 1 1 1");

    reopen_config();
    clear_blocks();
    // Colour 11 lies just past the stored ten, so its 77 would be lost if the reader went one too
    // far.
    bc.crystal_colors[11] = 77;
    ASSERT_TRUE(readdefconfig());
    fields.expect(false);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(bc.crystal_colors[k], 0x102030 + k) << k;
    EXPECT_EQ(bc.crystal_colors[11], 77);
    EXPECT_EQ(bc.spgp_selector, 0);
    EXPECT_EQ(bc.ncrystal, 1);
    EXPECT_EQ(bc.twin_scaling_on, 1);
    EXPECT_DOUBLE_EQ(bc.twin_scale_step, 0.0025);
    // The scales are derived from the step and not stored: number 4 is 1 - 4 * 0.0025 = 0.99.
    EXPECT_DOUBLE_EQ(bc.twin_scale[4], 1.0 - 4 * 0.0025);
    EXPECT_DOUBLE_EQ(p3d.scale, 10.0);
    EXPECT_EQ(p3d.file_type, 1);
    EXPECT_EQ(p3d.apply_scale + p3d.separate_stl + p3d.separate_obj, 3);
}

// Reals that six decimals would round (a length Multiply all by pi made) are written with the
// fewest more decimals, or digits, that read back, in the layout of their record: the next start
// reads the same values.
TEST_F(DefaultsGroup, RealsOfEitherGroupAreWrittenWithTheDigitsThatReadBack) {
    const double pi = 3.14159265358979323846;
    // Each case names a record, the value behind it and, where given, the text it must begin with.
    // The blank that ends most of these texts matters: it proves that no further digit follows.
    // Cases with nullptr check only that the value returns.
    const struct {
        const char* key;
        double* slot;
        double value;
        const char* text;  // the start of the record as written
    } cases[] = {
        {"defaults/line09", &wxgen.persp_distance, 40 * pi, "125.66370614359172 "},
        {"defaults/line02", &wxgen.fixed_scale_print, 2 * pi, "6.283185307179586 "},
        {"defaults/line10", &bc.section_height, 1.0 / 3.0, nullptr},
        {"defaults/line17", &bc.striation_max_length, 100 * pi, nullptr},
        {"defaults/line29", &bc.twin_scale_step, 0.1 / 3.0, " 0 0.03333333333333333"},
        {"defaults/line30", &p3d.scale, 1.0 / 3.0, "3.333333333333333e-01 "},
        {"scrptr/line02", &wxgen.output_dpi_x, 300.0 / 7.0, "42.857142857142854 "},
        {"scrptr/line31", &wxgen.output_center_x, pi, "3.141592653589793 "},
        {"scrptr/line45", &wxgen.movie_increment, pi / 2, nullptr},
    };
    // The defaults writer stops at an empty label face, so one must be set before any write of
    // that group that should succeed.
    std::strcpy(bc.label_font_face, "courier");
    bc.twin_scaling_on = 0;
    for (const auto& c : cases) *c.slot = c.value;
    ASSERT_TRUE(writedefconfig());
    ASSERT_TRUE(writescconfig());
    // A search that may match only at position 0 serves as a "starts with" test.
    for (const auto& c : cases)
        if (c.text) EXPECT_EQ(get(c.key).rfind(c.text, 0), 0u) << c.key << ": " << get(c.key);
    reopen_config();
    for (const auto& c : cases) *c.slot = 0.0;
    ASSERT_TRUE(readdefconfig());
    ASSERT_TRUE(readscconfig());
    // Compared with EXPECT_EQ and not EXPECT_DOUBLE_EQ, which would let a difference of a few last
    // digits pass; the rule here is the identical value.
    for (const auto& c : cases) EXPECT_EQ(*c.slot, c.value) << c.key;
}

// A value its reader would put back is not written into either group, which keeps what it held;
// the lengths that Multiply scales are written and read back up to its bounds, small ones with
// every digit.
TEST_F(DefaultsGroup, AValueItsReaderPutsBackIsNotWritten) {
    struct Case {
        double* slot;
        double value;
        bool defaults;        // the "defaults" group, else "scrptr"
        const char* refusal;  // nullptr: written and read back
    };
    const Case cases[] = {
        {&wxgen.persp_distance, HUGE_VAL, true,
         "The DEFAULTS section of the Config file was not written: perspective, dashes and stereo angle "
         "(defaults/line09) holds inf, which is no finite number - the saved settings are left as they were"},
        {&wxgen.fixed_scale_screen, std::nan(""), true,
         "The DEFAULTS section of the Config file was not written: fixed scales and line widths (defaults/line02) "
         "holds nan, which is no finite number - the saved settings are left as they were"},
        {&bc.stnet_radius_penplot, 101.0, false,
         "The SCRPTR part of the Config file was not written: radius of stereonet symbols (scrptr/line13) holds 101, "
         "outside 0 to 100 - the saved settings are left as they were"},
        {&wxgen.persp_distance, 1e300, true, nullptr},
        {&wxgen.fixed_scale_pen, 1e300, true, nullptr},
        {&wxgen.axes_disp_h, -1e300, true, nullptr},
        {&wxgen.fixed_scale_screen, 4e-300, true, nullptr},
        {&bc.sym3d_crystal_scale, 1e-6, true, nullptr},
        {&bc.axes_displacement_ff, -0.0123456789, true, nullptr},
        {&bc.draw_scale, 3e-300, true, nullptr},
        {&bc.draw_scale, 7e299, true, nullptr},
        // What the program sets from a crystal's extent past Multiply's bounds.
        {&wxgen.persp_distance, 1.8110836e300, true, nullptr},
        {&bc.draw_scale, 1.7e308, true, nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts from a fully valid set of both groups, so that the one value changed
        // below is the only possible cause of a refusal.
        clear_blocks();
        defaults_fields().store();
        scrptr_fields().store();
        const auto write = [&] { return c.defaults ? writedefconfig() : writescconfig(); };
        // This first write, made before the seam exists, gives the record that a refused second
        // write must leave as it was.
        ASSERT_TRUE(write());
        const char* key = c.defaults ? "defaults/line09" : "scrptr/line13";
        const std::string before = get(key);
        *c.slot = c.value;
        ScriptedSeam seam;
        if (c.refusal) {
            seam.expect(c.refusal, "Message");
            EXPECT_FALSE(write()) << c.refusal;
            EXPECT_TRUE(seam.done()) << c.refusal;
            EXPECT_EQ(get(key), before) << c.refusal;
            // The NaN belongs to line02 while the record compared above is line09, so line02 is
            // searched as well.
            EXPECT_EQ(get("defaults/line02").find("nan"), std::string::npos);
            continue;
        }
        ASSERT_TRUE(write());
        reopen_config();
        *c.slot = 1.0;
        // Reading the defaults group is enough, because the cases that are written all belong to
        // it.
        ASSERT_TRUE(readdefconfig());
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(*c.slot, c.value);
    }
}

// The words of this record are separated by blanks, so an empty or all-blank text is written as a
// star and blanks inside a symbol become underscores; otherwise the words after it would shift.
// Reading does not undo this: the star and the underscores stay in the fields.
TEST_F(DefaultsGroup, SpaceGroupWordsAreStarredAndJoined) {
    std::strcpy(bc.spgp_hm, "P 1 21/c 1");
    bc.spgp_number[0] = '\0';
    std::strcpy(bc.spgp_hall, "  ");
    std::strcpy(bc.label_font_face, "courier");
    ASSERT_TRUE(writedefconfig());
    EXPECT_EQ(get("defaults/line19").substr(0, 17), "* P_1_21/c_1 * 0 ");
    ASSERT_TRUE(readdefconfig());
    EXPECT_STREQ(bc.spgp_number, "*");
    EXPECT_STREQ(bc.spgp_hm, "P_1_21/c_1");
}

// A completed read would set the crystal count to 1, so the 0 that remains shows that the reader
// left before its closing steps too.
TEST_F(DefaultsGroup, WithoutItsMarkerNothingIsRead) {
    put("defaults/line01", "2 1");
    wxgen.scale_mode = 1;
    bc.ncrystal = 0;
    EXPECT_FALSE(readdefconfig());
    EXPECT_EQ(wxgen.scale_mode, 1);
    EXPECT_EQ(bc.ncrystal, 0);
}

TEST_F(DefaultsGroup, RecordsReadAsFarAsTheyConvert) {
    struct Case {
        const char* key;
        const char* value;
    };
    put("defaults/beginningdefaults", "present");
    // The breaks fall at different places: line29 lacks its second value, line09 fails at its
    // second word, line16 at its fourth. What stands before the break is used, so 41.5 and the
    // colour FF are taken.
    for (Case c : {Case{"defaults/line15", "*"}, Case{"defaults/line18", "5 1 2 3 1.5 9"},
                   Case{"defaults/line21", "1 0 3"}, Case{"defaults/line29", " 1"},
                   Case{"defaults/line09", "41.5 x 7"}, Case{"defaults/line16", "FF 0 0 zz 3 3 3"}})
        put(c.key, c.value);
    // Values behind the breaks are set beforehand, so the checks can tell a kept value from one
    // the reader filled in.
    bc.twin_scale_step = 0.00001;
    bc.twin_scale[2] = 0.5;
    wxgen.dash_length = 0.2;
    bc.pattern_striations = 6;
    {
        ScriptedSeam seam;
        seam.expect("The Config file's record defaults/line09 (perspective, dashes and stereo angle) holds \"x\", which "
                    "is no number: this value and those after it in the record keep what they held.\n"
                    "The Config file's record defaults/line16 (anaglyph and striation colours) holds \"zz\", which is "
                    "no number: this value and those after it in the record keep what they held.\n\n"
                    "These saved settings were damaged; what could not be used is back at its first-start value:\n"
                    "  twin scaling (defaults/line29)",
                    "Message");
        ASSERT_TRUE(readdefconfig());
    }
    // The damaged records are replaced in the group at once.
    EXPECT_EQ(get("defaults/line09").rfind("41.500000 0.200000 ", 0), 0u);
    // A star stands for the default face, spelled here with a capital C, unlike the courier that a
    // star in scrptr/line48 gives.
    EXPECT_STREQ(bc.label_font_face, "Courier");
    EXPECT_EQ(bc.spgp_selector, 0);
    EXPECT_EQ(bc.spgp_max_forms, 9);
    EXPECT_EQ(bc.ncrystal, 1);
    EXPECT_EQ(bc.twin_scaling_on, 1);
    EXPECT_DOUBLE_EQ(bc.twin_scale_step, 0.00001);
    // The scales are not worked out again when the step is missing; otherwise this would be 1 - 2
    // * 0.00001.
    EXPECT_DOUBLE_EQ(bc.twin_scale[2], 0.5);
    EXPECT_DOUBLE_EQ(wxgen.persp_distance, 41.5);
    EXPECT_DOUBLE_EQ(wxgen.dash_length, 0.2);
    EXPECT_EQ(wxgen.anaglyph_background, 0xFF);
    EXPECT_EQ(bc.pattern_striations, 6);

    put("defaults/line15", "");
    put("defaults/line15", std::string(200, 'c').c_str());
    // No message is scripted for this read or the next: the damaged records were replaced by the
    // read above, so only the label face is being tested.
    ASSERT_TRUE(readdefconfig());
    EXPECT_EQ(std::string(bc.label_font_face), std::string(63, 'c'));
    // An empty face is not the same as a star: it is taken as empty and gets no default.
    put("defaults/line15", "");
    ASSERT_TRUE(readdefconfig());
    EXPECT_STREQ(bc.label_font_face, "");
}

TEST_F(DefaultsGroup, EmptyLabelFaceStopsTheWriteAfterLine14) {
    put("defaults/line16", "old");
    put("defaults/line30", "old");
    bc.label_font_face[0] = '\0';
    ScriptedSeam seam;
    seam.expect("Error writing DEFAULTS section of Config file", "Message");
    EXPECT_FALSE(writedefconfig());
    EXPECT_TRUE(seam.done());
    EXPECT_TRUE(has("defaults/line14"));
    EXPECT_FALSE(has("defaults/line15"));
    EXPECT_EQ(get("defaults/line16"), "old");
    EXPECT_EQ(get("defaults/line30"), "old");
}

// Covers both number layouts of this group: the fixed six decimals of line02 and the shortest form
// of line29. Results are held back until the locale is restored, as in the test of the other
// group.
TEST_F(DefaultsGroup, NumbersKeepTheDecimalPointUnderADecimalCommaLocale) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    std::strcpy(bc.label_font_face, "courier");
    wxgen.fixed_scale_print = 2.5;
    bc.twin_scale_step = 0.5;
    bool written = writedefconfig();
    std::string line02 = get("defaults/line02");
    std::string line29 = get("defaults/line29");
    wxgen.fixed_scale_print = 0.0;
    bc.twin_scale_step = 0.0;
    bool read = readdefconfig();
    std::setlocale(LC_NUMERIC, previous.c_str());
    ASSERT_TRUE(written);
    ASSERT_TRUE(read);
    EXPECT_EQ(line02.substr(0, 9), "2.500000 ");
    EXPECT_EQ(line29, " 0 0.5");
    EXPECT_DOUBLE_EQ(wxgen.fixed_scale_print, 2.5);
    EXPECT_DOUBLE_EQ(bc.twin_scale_step, 0.5);
}

// A number of either group that a letter, a comma, hexadecimal digits or a dangling exponent cut,
// first or last on its line, is never read as another value: the record reads up to it, the word is
// told with its record, and it keeps what it held. An infinity or NaN of a real is told with its
// record, and it and the values after it keep what they held.
TEST_F(DefaultsGroup, DamagedNumbersOfEitherGroupAreToldWithTheirWordAndKeepTheirValues) {
    // Each case damages one number and names either a real or a whole field that must keep its
    // value. A word counts as a whole: "0.3015,11" is not read as 0.3015, nor "5," as 5.
    const struct {
        const char* name;
        const char* key;
        const char* value;
        const char* word;  // told as no number; nullptr: put back by the range checks
        const char* what;
        double* real;
        int* whole;
        // In the NaN case this names the value behind the damaged one, and its expected -1.0 is
        // just the filler set before the read: it proves that the rest of the record was not
        // taken.
        double* read_before;  // a value of the record before the damaged one, or nullptr
        double value_before;
    } cases[] = {
        {"letter in the first number", "defaults/line09", "4q0.000000 0.200000 0.500000 3.000000 0.500000 0.500000",
         "4q0.000000", "perspective, dashes and stereo angle", &wxgen.persp_distance, nullptr, nullptr, 0},
        {"hexadecimal", "defaults/line11", "0x.5 0.3 0.3", "0x.5", "illumination", &bc.illumination[1], nullptr,
         nullptr, 0},
        {"decimal comma", "defaults/line11", "0.3015,11 0.3 0.3", "0.3015,11", "illumination", &bc.illumination[1],
         nullptr, nullptr, 0},
        {"letter in the last number", "defaults/line11", "0.25 0.3 0.5q0000", "0.5q0000", "illumination",
         &bc.illumination[3], nullptr, &bc.illumination[1], 0.25},
        {"dangling exponent", "defaults/line09", "40 0.2 0.5 3 0.5 0.5e", "0.5e", "perspective, dashes and stereo angle",
         &bc.axes_scale, nullptr, &wxgen.persp_distance, 40.0},
        {"comma last on a line", "scrptr/line12", "8 90 72 1 1 5,", "5,", "on-screen increments", &bc.rescale_percent,
         nullptr, &bc.rot_step, 90.0},
        {"letter in a switch", "scrptr/line14", "1q 0 0 0 0 0 0 0 0 15 1 0", "1q", "view switches and scaling units",
         nullptr, &bc.view_kind, nullptr, 0},
        {"letters in a colour", "scrptr/line15", "00000000 00000000 00FFGG00", "00FFGG00", "grid colour", nullptr,
         &bc.grid_color, nullptr, 0},
        {"infinity in an integer", "scrptr/line44", " 0 inf", "inf", "font size for dialog lists", nullptr,
         &wxgen.list_font_size, nullptr, 0},
        {"NaN in a real", "defaults/line13", " nan 0.5", nullptr, "label offsets", &bc.label_offset_right, nullptr,
         &bc.label_offset_up, -1.0},
        {"infinity last on a line", "defaults/line10", "110 0 0 0 0 1 inf", nullptr, "shading, section and growth zones",
         &bc.zone_interval, nullptr, &bc.shading_darkness_angle, 110.0},
    };
    std::strcpy(bc.label_font_face, "courier");  // the damaged group is written again at once
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool defaults = only_record(c.key, c.value);
        // Fillers that appear in none of the records, so a field that still holds its filler was
        // certainly not assigned.
        if (c.real) *c.real = -0.5;
        if (c.whole) *c.whole = 7;
        if (c.read_before) *c.read_before = -1.0;
        ScriptedSeam seam;
        // A word that does not convert is quoted with its record. An infinity or NaN in a real
        // does convert and is caught by the range checks, so it is told in the list of damaged
        // settings; in an integer field "inf" is simply no number.
        if (c.word)
            seam.expect(std::string("The Config file's record ") + c.key + " (" + c.what + ") holds \"" + c.word +
                            "\", which is no number: this value and those after it in the record keep what they held.",
                        "Message");
        else
            seam.expect(std::string("These saved settings were damaged; what could not be used is back at its "
                                    "first-start value:\n  ") +
                            c.what + " (" + c.key + ")",
                        "Message");
        ASSERT_TRUE(defaults ? readdefconfig() : readscconfig());
        EXPECT_TRUE(seam.done());
        if (c.real) EXPECT_EQ(*c.real, -0.5);
        if (c.whole) EXPECT_EQ(*c.whole, 7);
        if (c.read_before) EXPECT_EQ(*c.read_before, c.value_before);
    }
}

// A blank, tab, vertical tab or form feed inside a number makes two numbers of it: a record that
// holds more numbers than its values is told and keeps every value, in either group, and the group
// written again holds the kept values. A punctuation character before a number makes it no number.
TEST_F(DefaultsGroup, ARecordWithANumberSplitInTwoOrAfterPunctuationIsToldAndKeepsItsValues) {
    // The word told as surplus is the first one past the record's values, not the place of the
    // split: "125. 66 0.2 0.5 3 0.5 0.5" has seven numbers for six values, so the last 0.5 is
    // named. Since any number may have moved, even the 125 in front is not used.
    const struct {
        const char* name;
        const char* key;
        const char* value;
        const char* word;  // the word told
        bool surplus;      // told as one number too many, else as no number
        const char* what;
        double* real;      // the first value of the record, kept
        int* whole;
    } cases[] = {
        {"blank inside the first number", "defaults/line09", "125. 66 0.2 0.5 3 0.5 0.5", "0.5", true,
         "perspective, dashes and stereo angle", &wxgen.persp_distance, nullptr},
        {"tab inside the last number", "defaults/line11", "0.25 0.3 0.\t5", "5", true, "illumination",
         &bc.illumination[1], nullptr},
        {"vertical tab inside a switch", "scrptr/line44", " 0 1\v2", "2", true, "font size for dialog lists", nullptr,
         &wxgen.last_import_choice},
        {"form feed inside a radius", "scrptr/line13", "0.05 0.0\f5 0.05", "0.05", true,
         "radius of stereonet symbols", &bc.stnet_radius_screen, nullptr},
        {"percent sign", "defaults/line09", "%12 0.2 0.5 3 0.5 0.5", "%12", false,
         "perspective, dashes and stereo angle", &wxgen.persp_distance, nullptr},
        {"slash", "scrptr/line44", " /12 10", "/12", false, "font size for dialog lists", nullptr,
         &wxgen.last_import_choice},
        {"semicolon", "defaults/line11", ";12 0.3 0.3", ";12", false, "illumination", &bc.illumination[1], nullptr},
        {"ampersand", "scrptr/line14", "&1 0 0 0 0 0 0 0 0 15 1 0", "&1", false, "view switches and scaling units",
         nullptr, &bc.view_kind},
    };
    std::strcpy(bc.label_font_face, "courier");  // the damaged group is written again at once
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool defaults = only_record(c.key, c.value);
        if (c.real) *c.real = 0.5;
        if (c.whole) *c.whole = 7;
        const std::string record = std::string("The Config file's record ") + c.key + " (" + c.what + ") holds ";
        ScriptedSeam seam;
        if (c.surplus)
            seam.expect(record + "more numbers than its values (\"" + c.word +
                            "\" is one too many), so they may be out of place: its values keep what they held.",
                        "Message");
        else
            seam.expect(record + "\"" + c.word +
                            "\", which is no number: this value and those after it in the record keep what they held.",
                        "Message");
        ASSERT_TRUE(defaults ? readdefconfig() : readscconfig());
        EXPECT_TRUE(seam.done());
        // The first value is the one to watch: in a split record it could be read without error
        // and would still be wrong.
        if (c.real) EXPECT_EQ(*c.real, 0.5);
        if (c.whole) EXPECT_EQ(*c.whole, 7);
        // The record written back must start with the kept 0.5 in place of the damaged text. This
        // is checked for the defaults group only, where the watched values are written with six
        // decimals.
        if (defaults) EXPECT_EQ(get(c.key).rfind("0.500000 ", 0), 0u) << get(c.key);
    }
}

// Text after the values of a record (a note) is no part of it: the record reads as written and
// nothing is told. A number word right after the values is told, in either group.
TEST_F(DefaultsGroup, TextAfterTheValuesOfARecordIsANote) {
    // The first word that is no number ends the search for surplus numbers, so the 120 after
    // "order" and the 7 after "(offsets)" do not count as values.
    const struct {
        const char* key;
        const char* value;
        double* real;
        double expected;
    } cases[] = {
        {"scrptr/line13", "0.05 0.06 0.07 order 120", &bc.stnet_radius_penplot, 0.07},
        {"defaults/line11", "0.25 0.3 0.5 note", &bc.illumination[3], 0.5},
        {"defaults/line13", " 0.125 0.25 (offsets) 7", &bc.label_offset_up, 0.25},
    };
    std::strcpy(bc.label_font_face, "courier");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const bool defaults = only_record(c.key, c.value);
        *c.real = -1.0;
        // No message is scripted: the note must not lead to a report.
        ScriptedSeam quiet;
        ASSERT_TRUE(defaults ? readdefconfig() : readscconfig());
        EXPECT_TRUE(quiet.done());
        EXPECT_EQ(*c.real, c.expected);
    }
}

// The space-group number word of defaults/line19 that is no whole number is told and keeps what it
// held; the symbols beside it are read.
TEST_F(DefaultsGroup, ASpaceGroupNumberThatIsNoWholeNumberIsToldAndKept) {
    // The field is a text, so these words would fit into it; they are refused for not being whole
    // numbers. Note that "2q25" is not shortened to 2.
    for (const char* word : {"2q25", "2,25", "inf"}) {
        SCOPED_TRACE(word);
        gl_config->DeleteGroup("defaults");
        put("defaults/beginningdefaults", "present");
        put("defaults/line19", (std::string(word) + " Fm-3m * 6 6 6").c_str());
        std::strcpy(bc.spgp_number, "12");
        std::strcpy(bc.spgp_hm, "C2/m");
        std::strcpy(bc.label_font_face, "courier");
        ScriptedSeam seam;
        seam.expect(std::string("The Config file's record defaults/line19 holds the space-group number \"") + word +
                        "\", which is no whole number: it keeps what it held.",
                    "Message");
        ASSERT_TRUE(readdefconfig());
        EXPECT_TRUE(seam.done());
        EXPECT_STREQ(bc.spgp_number, "12");
        // A bad first word does not end this record as it does in the numeric ones: the symbol
        // after it replaces the C2/m set above.
        EXPECT_STREQ(bc.spgp_hm, "Fm-3m");
    }
}

}  // namespace

}  // namespace settings_config_test_file
