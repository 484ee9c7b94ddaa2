// Test support for the settings: a private home, program and data folder per test, a file
// configuration in that home, cleared global blocks, and tables of the fields each record set
// carries with distinct values, so that a round trip can be checked field by field.
#pragma once

#include "blocks.h"
#include "constants.h"
#include "fill_patterns.h"
#include "print3d_settings.h"
#include "settings_config.h"
#include "shell_calls_double.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/init.h>

#include <unistd.h>

#include <cstdlib>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace settings_test {

// Constructed before main and destroyed at exit, so wxWidgets is initialised before a test creates
// a wxFileConfig. Being inline, it is one object however many test files include this header, and
// the library is started through it once.
inline wxInitializer wx_ready;

// One counter for the whole test program, raised by BitmapCountingShell. SetUp puts it back to 0
// after geninit, so a test sees the builds requested since its own start.
inline int bitmaps_built = 0;

// The shell as the settings see it: it counts the fill stipples it is asked to build.
struct BitmapCountingShell : kaldex::test::ShellCallsDouble {
    // Counts the request and builds nothing, so a test can check that reading settings asked for
    // new stipples without needing a display.
    void make_pattern_bitmaps() override { ++bitmaps_built; }
};

// SetUp builds the folders, then the environment, then the blocks, and opens the configuration
// last; TearDown goes back the other way. A round-trip test stores a field table, runs a writer,
// clears the blocks, runs a reader and compares. clear_blocks and reopen_config make that
// comparison meaningful: the first removes the values from memory, the second forces the
// configuration through its file.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = kaldex::test::make_temp_dir("kaldex-settings-");
        // With an empty root_ the paths below would become "/home", "/program" and "/data" at the
        // top of the file system. A fatal failure in SetUp also makes GoogleTest skip the test
        // body.
        ASSERT_FALSE(root_.empty());
        home_ = root_ + "/home";
        program_ = root_ + "/program";
        data_ = root_ + "/data";
        for (const std::string& d : {home_, program_, data_}) std::filesystem::create_directories(d);
        // Saved before the working directory moves into root_, because TearDown must return there
        // before it removes that folder.
        old_cwd_ = std::filesystem::current_path().string();
        std::filesystem::current_path(root_);
        // Set before geninit and open_config, so that code looking up these variables finds the
        // private folders. The last argument 1 replaces a value already present, which moves each
        // test off the folders of the test before it.
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
        // The user's folder of the archive and listing files.
        setenv("XDG_DATA_HOME", (root_ + "/share").c_str(), 1);
        // Must stay equal to XDG_DATA_HOME plus "/KALDEX": tests place and inspect the archive
        // files through this path.
        user_ = root_ + "/share/KALDEX";
        std::filesystem::create_directories(user_);

        clear_blocks();
        // Runs on cleared blocks, so nothing from an earlier test reaches it. The folders are
        // written after it and are therefore the last values those two fields receive.
        geninit();
        set_folders();
        // Comes after geninit, so requests made during initialisation are not counted as the
        // test's own.
        bitmaps_built = 0;
        open_config();
    }
    void TearDown() override {
        // Deleting a wxFileConfig writes out its unsaved changes, so this has to happen while the
        // home folder still exists. The null pointer then keeps later code from reaching the
        // deleted object.
        delete gl_config;
        gl_config = nullptr;
        // Leaves the private folder before it is removed, so the process does not stand in a
        // deleted directory when the next SetUp asks for the current path.
        std::filesystem::current_path(old_cwd_);
        kaldex::test::remove_temp_dir(root_);
    }

    // Touches memory only: files and gl_config keep their contents, so a test can write, clear and
    // read back. It also resets the folder names in wxgen; call set_folders afterwards if the next
    // step needs them.
    static void clear_blocks() {
        std::memset(static_cast<void*>(&bc), 0, sizeof bc);
        // Value initialisation brings back any default member values the type declares, whereas bc
        // above becomes plain zero bytes.
        wxgen = _wxgen{};
        p3d = Print3DSettings{};
        // The one setting whose range leaves out 0: the writers write no value their readers refuse.
        wxgen.list_font_size = 10;
    }
    // Separate from clear_blocks so that it can follow geninit in SetUp, and so that a test can
    // repeat it after clearing the blocks or after storing a table that replaces data_dir.
    void set_folders() {
        std::strcpy(wxgen.program_dir, program_.c_str());
        std::strcpy(wxgen.data_dir, data_.c_str());
    }
    std::string config_path() const { return home_ + "/.KALDEX"; }
    // The message of a first start: no DEFAULTS of the user's nor in the program folder.
    std::string no_defaults_message() const {
        // The reason is taken from strerror rather than spelled out, so the expected text follows
        // the C library's wording and language. It fits only while the program folder has no
        // DEFAULTS file.
        return "Error reading DEFAULTS file: " + program_ + "/DEFAULTS\n" + std::strerror(ENOENT);
    }
    // The fixture owns the object behind gl_config. This overwrites the pointer without deleting
    // what it held, so delete the old object first, as reopen_config does. The path is absolute
    // and only the local file is in use, so no system-wide configuration mixes in.
    void open_config() {
        gl_config = new wxFileConfig("KALDEX", "", config_path(), "", wxCONFIG_USE_LOCAL_FILE);
    }
    // Write the configuration to its file and open it again from there.
    void reopen_config() {
        // Entries live in memory until they are flushed. Parsing the file again proves that a
        // value survives its text form, which reading from the same object would not show. The new
        // object also starts at the root group, whatever path the old one had been set to.
        gl_config->Flush();
        delete gl_config;
        open_config();
    }
    // A slash in the key separates group from entry: "scrptr/line34" is the entry line34 in the
    // group scrptr. The value is visible at once through gl_config but reaches the file only on a
    // flush. A failed assertion leaves this helper, not the calling test.
    void put(const char* key, const char* value) { ASSERT_TRUE(gl_config->Write(key, wxString::FromUTF8(value))); }
    // A missing entry leaves the string empty, so the result looks the same as for an entry with
    // an empty value; use has to tell them apart.
    std::string get(const char* key) const {
        wxString value;
        gl_config->Read(key, &value);
        return value.utf8_string();
    }
    // Finds entries only: the name of a group gives false even when the group has entries.
    bool has(const char* key) const { return gl_config->HasEntry(key); }

    // Gives an empty string for a file that cannot be opened, the same as for an empty file.
    // Binary mode keeps the line ends exactly as written.
    static std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the whole file; its folder must already exist. The bytes go out unchanged, so a
    // text such as "1 2\n3 4" really ends without a line end, which the tests of cut files depend
    // on.
    static void write_file(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    // A final line end adds no extra line: "a\nb\n" and "a\nb" both give two lines, while "a\n\nb"
    // gives three with an empty one in the middle. Empty text gives no lines. Compare the raw text
    // when the last line end matters.
    static std::vector<std::string> lines_of(const std::string& text) {
        std::vector<std::string> lines;
        std::stringstream in(text);
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        return lines;
    }

    // Filled by SetUp. All but old_cwd_ lie under root_, so removing root_ removes them too.
    std::string root_, home_, program_, data_, old_cwd_;
    std::string user_;  // the user's folder of the archives
    // A member, so it exists before SetUp calls geninit and until TearDown has finished.
    BitmapCountingShell shell_;
};

// ---- Field tables: one distinct value per field, set before writing and expected after reading ----

struct IntField {
    // Only shown when a comparison fails. Array elements share one name, so the expected value in
    // the message tells which element it was.
    const char* name;
    // Points into the global blocks. Clearing those assigns in place, so a table made before
    // clear_blocks can still be used after it.
    int* slot;
    int value;
    bool in_archive = true;  // the archive file carries it too
};
struct RealField {
    const char* name;
    double* slot;
    double value;
    // Half a unit of the last decimal written: 5e-7 for six decimals, 5e-6 for five.
    double tolerance;
};
struct TextField {
    const char* name;
    char* slot;
    std::size_t size;
    // Must fit in size - 1 characters. A longer text is cut by store but compared in full by
    // expect, so the check would fail even with a correct reader.
    const char* value;
};

// Made once per test and used twice: store before writing, expect after clearing and reading. List
// a slot once: if it appeared twice with different values, the later one would win in store and
// the earlier would fail in expect. The type of the slot picks the add overload, and non-const
// references rule out a silent conversion between int and double.
struct FieldTable {
    std::vector<IntField> ints;
    std::vector<RealField> reals;
    std::vector<TextField> texts;

    void add(const char* name, int& slot, int value, bool in_archive = true) {
        ints.push_back({name, &slot, value, in_archive});
    }
    // The default tolerance suits a value written with "%f"; fields written with five decimals
    // need 5e-6 passed in.
    void add(const char* name, double& slot, double value, double tolerance = 5e-7) {
        reals.push_back({name, &slot, value, tolerance});
    }
    template <std::size_t N>
    void add(const char* name, char (&slot)[N], const char* value) {
        // N comes from the array itself, so the size cannot disagree with the buffer. A plain char
        // pointer does not match this overload.
        texts.push_back({name, slot, N, value});
    }
    void store() const {
        for (const IntField& f : ints) *f.slot = f.value;
        for (const RealField& f : reals) *f.slot = f.value;
        for (const TextField& f : texts) {
            // Clears the rest of an earlier, longer text and leaves the last byte zero, which
            // strncpy alone would not do for a value that fills the buffer.
            std::memset(f.slot, 0, f.size);
            std::strncpy(f.slot, f.value, f.size - 1);
        }
    }
    // Pass true after reading an archive file: integers marked as not carried there are skipped,
    // while reals and texts are always compared. The checks are not fatal, so one run reports
    // every field that differs.
    void expect(bool archive) const {
        for (const IntField& f : ints)
            if (!archive || f.in_archive) EXPECT_EQ(*f.slot, f.value) << f.name;
        for (const RealField& f : reals) EXPECT_NEAR(*f.slot, f.value, f.tolerance) << f.name;
        for (const TextField& f : texts) EXPECT_STREQ(f.slot, f.value) << f.name;
    }
};

// Import tags "<letter>001", "<letter>002", ... as the first count of the table, and the count.
inline void set_import_names(int count, char letter) {
    // The name table starts at index 1, and count must not exceed its capacity. Five bytes hold
    // four characters and the terminator, so 7 with the letter T gives "T007"; from 1000 on the
    // number would be cut and names would repeat.
    bc.import_format_count = count;
    for (int i = 1; i <= count; ++i) std::snprintf(bc.import_format_names[i], 5, "%c%03d", letter, i);
}

// Every field of the "scrptr" records (and of the SCRPTR file).
inline FieldTable scrptr_fields() {
    FieldTable t;
    // Raised before use, so ps_portrait gets 101 and ps_destination 102. Neighbouring fields
    // therefore differ, and a reader that swaps or shifts them is caught. Inserting a field
    // renumbers those after it, which does no harm because the table keeps each value for both
    // store and expect.
    int n = 100;
    // Raised by 1.234567 before each use: the first real is 1.484567, the second 2.719134. Neither
    // start nor step has more than six decimals, so the values fit "%f" without loss.
    double r = 0.25;
    auto i = [&](const char* name, int& slot, bool in_archive = true) { t.add(name, slot, ++n, in_archive); };
    // Six decimals, as "%f" writes them: a record written with fewer does not give them back.
    auto d = [&](const char* name, double& slot, double tolerance = 5e-7) { t.add(name, slot, r += 1.234567, tolerance); };
    // line01
    i("ps_portrait", wxgen.ps_portrait); i("ps_destination", wxgen.ps_destination); i("ps_bw", wxgen.ps_bw);
    i("output_spare_2", wxgen.output_spare_2); i("print_orientation", wxgen.print_orientation);
    i("penplot_option", bc.penplot_option); i("frame_units", wxgen.frame_units);
    i("raster_file_type", wxgen.raster_file_type); i("raster_bits", wxgen.raster_bits);
    i("output_spare_value", wxgen.output_spare_value);
    // line02 to line09
    d("output_dpi_x", wxgen.output_dpi_x); d("output_dpi_y", wxgen.output_dpi_y); d("ps_page_x", wxgen.ps_page_x);
    d("ps_page_y", wxgen.ps_page_y); d("ps_margin_x", wxgen.ps_margin_x); d("ps_margin_y", wxgen.ps_margin_y);
    d("ps_dpi", wxgen.ps_dpi); d("scale_spare_1", wxgen.scale_spare_1); d("raster_dpi", wxgen.raster_dpi);
    d("raster_frame_x", wxgen.raster_frame_x); d("raster_frame_y", wxgen.raster_frame_y);
    d("print_frame_size_x", wxgen.print_frame_size_x); d("print_frame_size_y", wxgen.print_frame_size_y);
    d("print_frame_offset_x", wxgen.print_frame_offset_x); d("print_frame_offset_y", wxgen.print_frame_offset_y);
    d("scale_spare_2", wxgen.scale_spare_2); d("scale_spare_3", wxgen.scale_spare_3);
    d("ps_frame_size_x", wxgen.ps_frame_size_x); d("ps_frame_size_y", wxgen.ps_frame_size_y);
    d("ps_frame_offset_x", wxgen.ps_frame_offset_x); d("ps_frame_offset_y", wxgen.ps_frame_offset_y);
    d("output_center_x", wxgen.output_center_x, 5e-6);  // written again with five decimals
    d("output_center_y", wxgen.output_center_y, 5e-6);
    // The loop variable must be a reference, since the table keeps its address. This array is
    // covered from element 0, unlike the bc arrays below, which are filled from 1.
    for (double& v : wxgen.ps_transfer) d("ps_transfer", v);
    i("plotter_pen_type", wxgen.plotter_pen_type); i("single_pen_number", wxgen.single_pen_number);
    i("pen_change_mode", wxgen.pen_change_mode); i("plotter_speed", wxgen.plotter_speed);
    i("pen_destination", wxgen.pen_destination); i("pen_orientation", wxgen.pen_orientation);
    i("penplot_speed_option", bc.penplot_speed_option); i("plotter_kind", wxgen.plotter_kind);
    d("plotter_center_x", wxgen.plotter_center_x); d("plotter_center_y", wxgen.plotter_center_y);
    d("plotter_units_per_inch", wxgen.plotter_units_per_inch); d("plotter_finish_x", wxgen.plotter_finish_x);
    d("plotter_finish_y", wxgen.plotter_finish_y); d("pen_frame_size_x", wxgen.pen_frame_size_x);
    d("pen_frame_size_y", wxgen.pen_frame_size_y); d("plotter_blank_border", wxgen.plotter_blank_border);
    d("pen_frame_offset_x", wxgen.pen_frame_offset_x); d("pen_frame_offset_y", wxgen.pen_frame_offset_y);
    // line10, line11
    t.add("plotter_name", wxgen.plotter_name, "HP 7475A plotter");
    t.add("hpgl_move", wxgen.hpgl_move, "MU"); t.add("hpgl_draw", wxgen.hpgl_draw, "MD");
    t.add("hpgl_terminator", wxgen.hpgl_terminator, ";;"); t.add("hpgl_raise", wxgen.hpgl_raise, "RAISE");
    t.add("hpgl_speed", wxgen.hpgl_speed, "VS2"); t.add("hpgl_pen_select", wxgen.hpgl_pen_select, "SP1");
    t.add("hpgl_start", wxgen.hpgl_start, "IN;DF;PA;SC"); t.add("hpgl_end", wxgen.hpgl_end, "SP0;PG;");
    // line12, line13
    d("rotation_value_a", bc.rotation_value_a); d("rot_step", bc.rot_step); d("device_dpi", wxgen.device_dpi);
    d("grid_interval", bc.grid_interval); d("displacement_increment", bc.displacement_increment);
    d("rescale_percent", bc.rescale_percent); d("stnet_radius_screen", bc.stnet_radius_screen);
    d("stnet_radius_dotmatrix", bc.stnet_radius_dotmatrix); d("stnet_radius_penplot", bc.stnet_radius_penplot);
    // line14: screen_bw follows startup_bw after reading, so both carry the same value
    i("view_kind", bc.view_kind); i("cartesian_mode", bc.cartesian_mode); i("edges_in_faces", bc.edges_in_faces);
    t.add("startup_bw", bc.startup_bw, 7); t.add("screen_bw", wxgen.screen_bw, 7);
    i("scale_spare_int", wxgen.scale_spare_int); t.add("units_cm", wxgen.units_cm, 1);
    i("ps_background", wxgen.ps_background); i("beep_on", wxgen.beep_on); i("grid_pen", bc.grid_pen);
    i("grid_pattern", bc.grid_pattern); i("output_spare_3", wxgen.output_spare_3);
    // The three bytes 0x40, 0x80 and 0xFF all differ, so a change in their order would show.
    t.add("grid_color", bc.grid_color, 0x4080FF);
    i("print_output_type", wxgen.print_output_type); i("ps_output_type", wxgen.ps_output_type);
    i("pen_output_type", wxgen.pen_output_type); i("output_spare_1", wxgen.output_spare_1);
    i("output_spare_4", wxgen.output_spare_4); i("output_spare_5", wxgen.output_spare_5);
    t.add("auto_redraw", bc.auto_redraw, 3);  // written in line17 and again in line32
    i("text_font_size", bc.text_font_size); i("ps_transfer_mode", wxgen.ps_transfer_mode);
    i("hidden_lines_removed", bc.hidden_lines_removed); i("list_edge_angles", bc.list_edge_angles);
    i("list_detail", bc.list_detail);
    // line19 to line23
    t.add("label_font_face", bc.label_font_face, "helvetica bold");
    t.add("font_face2", bc.font_face2, "times");
    t.add("plotter_port", wxgen.plotter_port, "COM3"); t.add("printer_port", wxgen.printer_port, "LPT2");
    // Covers elements 1 to 4; element 0 is left out of the table. The same holds for misc_flags_a
    // and the frame rectangles further down.
    for (int k = 1; k <= 4; ++k) {
        i("window_state.x", bc.window_state[k].x);
        i("window_state.y", bc.window_state[k].y);
    }
    for (int k = 1; k <= 3; ++k) i("misc_flags_a", bc.misc_flags_a[k]);
    i("dlgbar_left_shown", bc.dlgbar_left_shown);
    // line26 to line29
    i("output_spare_6", wxgen.output_spare_6); i("ps_page_background", wxgen.ps_page_background);
    i("print_ps_page", wxgen.print_ps_page); i("print_3d_page", wxgen.print_3d_page);
    i("output_spare_7", wxgen.output_spare_7); i("double_buffer", wxgen.double_buffer);
    i("print_color", wxgen.print_color); i("print_background", wxgen.print_background);
    i("contin_delay", bc.contin_delay); i("contin_axis", bc.contin_axis); i("list_details", bc.list_details);
    i("anaglyph_background_white", wxgen.anaglyph_background_white);
    i("cplane_edges_always", bc.cplane_edges_always);
    d("contin_increment", wxgen.contin_increment); d("bar_stereo_angle", wxgen.bar_stereo_angle);
    t.add("anaglyph_color2", wxgen.anaglyph_color2, 0xFF00FF); t.add("anaglyph_color1", wxgen.anaglyph_color1, 0x0000FF);
    // The blank is deliberate data: a reader that stopped at white space would return
    // "/somewhere/crystal". Storing the table also replaces the test's own data folder in wxgen.
    t.add("data_dir", wxgen.data_dir, "/somewhere/crystal data");
    // line32 and the window records (their flags are written as 1 or 0)
    i("dlgbar_right_shown", bc.dlgbar_right_shown); i("shading_on", bc.shading_on);
    i("cursor_kind", wxgen.cursor_kind); i("import_option", bc.import_option);
    i("import_symmetry_source", wxgen.import_symmetry_source); i("import_read_defaults", bc.import_read_defaults);
    i("cursor_mode", wxgen.cursor_mode);
    // Pointers to the global structures, not copies, because the table keeps the addresses of
    // their members.
    _winpos* windows[2] = {&wxgen.start_window_pos, &wxgen.startup_text_window_pos};
    for (_winpos* w : windows) {
        i("window.x", w->x); i("window.y", w->y); i("window.width", w->width); i("window.height", w->height);
        // A fixed 1 instead of a counted number, since a flag written as 1 or 0 could not bring
        // back a larger value.
        t.add("window.flag", w->flag, 1);
    }
    // Taking one element of each rectangle per turn gives the three arrays different numbers
    // throughout, so reading one into another cannot pass unnoticed.
    for (int k = 1; k <= 4; ++k) {
        i("grax_frame_rect", bc.grax_frame_rect[k]);
        i("text_frame_rect", bc.text_frame_rect[k]);
        i("third_frame_rect", bc.third_frame_rect[k]);
    }
    t.add("grax_frame_maximized", bc.grax_frame_maximized, 1);
    t.add("text_frame_flag", bc.text_frame_flag, 1);
    t.add("third_frame_flag", bc.third_frame_flag, 1);
    // line42 to line47
    i("page_orientation", wxgen.page_orientation); d("page_margin_right", wxgen.page_margin_right);
    d("page_margin_left", wxgen.page_margin_left); d("page_margin_top", wxgen.page_margin_top);
    d("page_margin_bottom", wxgen.page_margin_bottom); i("last_import_choice", wxgen.last_import_choice);
    // The counter is already past 100 here, outside the range, so the value is set by hand. It
    // also differs from the 10 left by clear_blocks, so a reading that misses the field is
    // noticed.
    t.add("list_font_size", wxgen.list_font_size, 12, false);  // inside the 6..18 the dialog allows
    d("movie_frame_x", wxgen.movie_frame_x); d("movie_frame_y", wxgen.movie_frame_y);
    d("movie_increment", wxgen.movie_increment); d("movie_max_rotation", wxgen.movie_max_rotation);
    i("movie_axis", wxgen.movie_axis); i("movie_fps", wxgen.movie_fps); i("movie_dpi", wxgen.movie_dpi);
    i("movie_pixel_size", wxgen.movie_pixel_size); i("omit_save_queries", wxgen.omit_save_queries);
    // The false arguments here and in the next two lines mark fields that expect skips for an
    // archive; they are still compared after reading the group.
    i("auto_recalc", wxgen.auto_recalc); i("draw_mode", wxgen.draw_mode, false);
    i("display_mode", bc.display_mode, false); i("query_on_halt", wxgen.query_on_halt, false);
    i("no_hw_opengl", wxgen.no_hw_opengl, false);
    // A reference, because the table stores addresses of its members; those of a local copy would
    // dangle once the function returns.
    _letter& f = wxgen.text_font_desc;
    i("text point size", f.point_size); i("text weight", f.weight); i("text italic", f.italic);
    i("text extra1", f.extra1); i("text extra2", f.extra2);
    t.add("text face", f.face_name, "DejaVu Sans Mono");
    // Counts from 0, while the tags set by set_import_names start at 1. Every extension is
    // different, so an index off by one shows up.
    for (int k = 0; k < 22; ++k) {
        static const char* exts[22] = {".a00", ".a01", ".a02", ".a03", ".a04", ".a05", ".a06", ".a07",
                                       ".a08", ".a09", ".a10", ".a11", ".a12", ".a13", ".a14", ".a15",
                                       ".a16", ".a17", ".a18", ".b19", ".b20", ".b21"};
        t.add("import_format_exts", wxgen.import_format_exts[k], exts[k]);
    }
    return t;
}

// Every field of the "defaults" records (line29 and line30 only in the group).
inline FieldTable defaults_fields() {
    FieldTable t;
    // The first integer is 201. Colours draw on the same counter, so they take numbers out of the
    // integer sequence.
    int n = 200;
    double r = 0.5;
    auto i = [&](const char* name, int& slot) { t.add(name, slot, ++n); };
    auto d = [&](const char* name, double& slot) { t.add(name, slot, r += 1.234567); };
    // The factor k gives the three bytes k, 2k and 3k. As k is at most 79, the largest byte is 237
    // and nothing carries into the next one. Counts 80 apart give the same colour, and a multiple
    // of 80 gives 0; the colours below use counts 242 to 286, so their factors run from 2 to 46
    // without a repeat.
    auto c = [&](const char* name, int& slot) { t.add(name, slot, 0x010203 * (++n % 80)); };
    i("scale_mode", wxgen.scale_mode); i("centering_mode", wxgen.centering_mode);
    d("fixed_scale_print", wxgen.fixed_scale_print); d("fixed_scale_pen", wxgen.fixed_scale_pen);
    d("fixed_scale_screen", wxgen.fixed_scale_screen); d("line_width_screen", bc.line_width_screen);
    d("line_width_out", bc.line_width_out);
    i("clino_view", bc.clino_view); i("persp_on", wxgen.persp_on); i("back_edge_style", bc.back_edge_style);
    i("show_axes", bc.show_axes); i("shading_color_zones", bc.shading_color_zones);
    i("pattern_series", wxgen.pattern_series); i("axes_include_in_scaling", bc.axes_include_in_scaling);
    i("zone_sector_boundaries", bc.zone_sector_boundaries); i("section_keep", bc.section_keep);
    i("section_scaling", bc.section_scaling); i("zone_type", bc.zone_type);
    i("zone_epitaxy_times", bc.zone_epitaxy_times); i("nzones", bc.nzones); i("section_type", bc.section_type);
    i("stnet_symbols", bc.stnet_symbols); i("zone_markers_on", bc.zone_markers_on);
    i("zone_marker_interval", bc.zone_marker_interval);
    i("pattern_edges_front", bc.pattern_edges_front); i("pattern_edges_back", bc.pattern_edges_back);
    i("pattern_axes", bc.pattern_axes); i("pen_edges_front", bc.pen_edges_front);
    i("pen_edges_back", bc.pen_edges_back); i("pen_axes", bc.pen_axes);
    i("pattern_stnet_outline", bc.pattern_stnet_outline); i("pattern_stnet_lower", bc.pattern_stnet_lower);
    i("pattern_stnet_upper", bc.pattern_stnet_upper); i("pen_stnet_outline", bc.pen_stnet_outline);
    i("pen_stnet_upper", bc.pen_stnet_upper); i("pen_stnet_lower", bc.pen_stnet_lower);
    for (int k = 1; k <= 3; ++k) i("section_patterns", bc.section_patterns[k]);
    for (int k = 1; k <= 3; ++k) i("section_pens", bc.section_pens[k]);
    i("section_patterns2", bc.section_patterns2); i("section_pen2", bc.section_pen2);
    i("zone_marker_pattern", bc.zone_marker_pattern); i("zone_marker_pen", bc.zone_marker_pen);
    // The counter stands at 242 for the first colour: 242 % 80 is 2, which gives 0x020406. The
    // next is 0x030609.
    c("color_edges_front", bc.color_edges_front); c("color_edges_back", bc.color_edges_back);
    c("color_axes", bc.color_axes); c("background_color", wxgen.background_color);
    c("color_stnet_outline", bc.color_stnet_outline); c("color_stnet_upper", bc.color_stnet_upper);
    c("color_stnet_lower", bc.color_stnet_lower);
    c("zone_color_one_face", bc.zone_color_one_face); c("zone_color_b", bc.zone_color_b);
    c("zone_color_c", bc.zone_color_c); c("zone_marker_color", bc.zone_marker_color);
    c("zone_color_a", bc.zone_color_a);
    d("persp_distance", wxgen.persp_distance); d("dash_length", wxgen.dash_length); d("dash_ratio", wxgen.dash_ratio);
    d("stereo_angle", wxgen.stereo_angle); d("draw_scale", bc.draw_scale); d("axes_scale", bc.axes_scale);
    d("shading_darkness_angle", bc.shading_darkness_angle); d("shading_darkest", bc.shading_darkest);
    d("axes_disp_h", wxgen.axes_disp_h); d("axes_disp_v", wxgen.axes_disp_v); d("section_height", bc.section_height);
    d("zone_total_time", bc.zone_total_time); d("zone_interval", bc.zone_interval);
    for (int k = 1; k <= 3; ++k) d("illumination", bc.illumination[k]);
    i("labels_mode", bc.labels_mode); i("labels_parentheses", bc.labels_parentheses);
    // view_kind is also in scrptr_fields with another value, as are label_font_face,
    // anaglyph_color1, anaglyph_color2 and anaglyph_background_white. If both tables are stored,
    // the later one decides these slots and expect on the earlier one fails.
    i("labels_back_faces", bc.labels_back_faces); i("view_kind", bc.view_kind);
    i("label_font_size", bc.label_font_size); i("labels_pen", bc.labels_pen);
    // Negative, so a lost sign is caught, and exact in five decimals, so the wider tolerance
    // covers only the rounding of the text.
    t.add("label_offset_right", bc.label_offset_right, -1.03125, 5e-6);
    t.add("label_offset_up", bc.label_offset_up, 2.5, 5e-6);
    c("labels_color_front", bc.labels_color_front); c("labels_color_back", bc.labels_color_back);
    t.add("label_font_face", bc.label_font_face, "new century schoolbook");
    c("anaglyph_background", wxgen.anaglyph_background); c("anaglyph_color2", wxgen.anaglyph_color2);
    c("anaglyph_color1", wxgen.anaglyph_color1); c("color_striations", bc.color_striations);
    i("pattern_striations", bc.pattern_striations); i("pen_striations", bc.pen_striations);
    i("anaglyph_background_white", wxgen.anaglyph_background_white);
    i("striation_random", bc.striation_random); d("striation_max_length", bc.striation_max_length);
    d("striation_max_interval", bc.striation_max_interval);
    i("spgp_number_value", bc.spgp_number_value); i("spgp_option_a", bc.spgp_option_a);
    i("spgp_option_b", bc.spgp_option_b); d("spgp_k", bc.spgp_k); i("spgp_max_forms", bc.spgp_max_forms);
    // This and the next two texts are notations of one space group, written without blanks.
    // spgp_number_value gets a counted 270 rather than 14, so the values test the round trip and
    // do not describe a consistent group.
    t.add("spgp_number", bc.spgp_number, "14:b1");
    t.add("spgp_hm", bc.spgp_hm, "P121/c1");
    t.add("spgp_hall", bc.spgp_hall, "-P2ybc");
    for (int k = 1; k <= 3; ++k) i("spgp_widths", bc.spgp_widths[k]);
    i("threed_show_edges", bc.threed_show_edges); i("threed_use_fills", bc.threed_use_fills);
    i("threed_edges_cylinders", bc.threed_edges_cylinders); i("threed_show_faces", bc.threed_show_faces);
    d("threed_opacity", bc.threed_opacity); i("symmetry_shown", bc.symmetry_shown);
    i("sym3d_axes_mode", bc.sym3d_axes_mode); i("crystal_colors_individual", bc.crystal_colors_individual);
    // Both materials use the same five names, but r keeps rising, so faces and edges receive
    // different values and an exchange of the two is detected.
    for (_mater* m : {&bc.material_faces, &bc.material_edges}) {
        d("diffuse", m->diffuse); d("specular", m->specular); d("emission", m->emission);
        d("ambient", m->ambient); d("shininess", m->shininess);
    }
    d("threed_cylinder_radius", bc.threed_cylinder_radius); d("sym3d_axis_radius", bc.sym3d_axis_radius);
    d("sym3d_mirror_thickness", bc.sym3d_mirror_thickness); d("sym3d_mirror_opacity", bc.sym3d_mirror_opacity);
    d("sym3d_axes_scale", bc.sym3d_axes_scale); d("sym3d_planes_scale", bc.sym3d_planes_scale);
    d("sym3d_symbol_size", bc.sym3d_symbol_size); d("axes_label_scale", bc.axes_label_scale);
    c("color_sym_axes", bc.color_sym_axes); c("color_mirror_planes", bc.color_mirror_planes);
    c("color_edges_imag", bc.color_edges_imag);
    i("sym3d_option_a", bc.sym3d_option_a); i("axes_shown", bc.axes_shown); i("axes_dashed", bc.axes_dashed);
    i("sym3d_show_planes", bc.sym3d_show_planes); i("pattern_edges_imag", bc.pattern_edges_imag);
    i("pen_edges_imag", bc.pen_edges_imag);
    // Set by hand with few decimals, since the next value of r would have six and lose its last
    // digit in a five-decimal record.
    t.add("sym3d_crystal_scale", bc.sym3d_crystal_scale, 0.24, 5e-6);
    t.add("axes_displacement_ff", bc.axes_displacement_ff, -3.75, 5e-6);
    return t;
}

}  // namespace settings_test
