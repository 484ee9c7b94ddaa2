// Reading the crystal data file: the frame (title, header, forms, end record, tag loop), the mode
// questions, the version gates of older files, tolerant reading, failures that leave the model as
// it was, and bad input (capacities, long words, non-numbers, truncated files).
#include "kdx_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include <sys/stat.h>
#include <cmath>

// This file's own namespace: its names and its using directive reach no other file.
namespace kdx_read_test_file {
using namespace kdx_test;
using kaldex::test::ScriptedSeam;

namespace {

const char* const to_cartesian =
    "KALDEX is in standard mode and this is a QKALDEX file - do you want to switch to QKALDEX mode ?";
const char* const to_standard =
    "KALDEX is in QKALDEX mode and this is a standard file - do you want to switch to standard mode ?";

const char* const cube_form = "         1         0         0     1.00000 255   0   0   3\n";

// An earlier version than the one written now: its files are read tolerantly (a section cut short is
// abandoned, lines the tag loop does not know are passed over, the form list may end without its end
// record). Files of the present version must be whole.
const char* const earlier = "5.829";
const char* const current = "5.83";

// Title, header of the given version, cell, forms and (unless left out) the end record.
std::string head(const char* version = earlier, const char* forms = cube_form, bool end_record = true) {
    char columns[8];
    std::snprintf(columns, sizeof columns, "%6s", version);
    return std::string("Test crystal\n    32  m3m     0     1") + columns + "     0\n" +
           "   1.0000000   1.0000000   1.0000000\n  90.0000000  90.0000000  90.0000000\n" + forms +
           (end_record ? "        99        99        99     1.00000\n" : "");
}

const std::string done = "-998     0     0     0     0   0.000000     0 !Done_rphi\n"
                         "  10.0  20.0  30.0\n           1           0           0\n"
                         "   0.5   0.25   0.0   0.0\n           1\n";

// Lines from up to (not including) to of a file's lines, each with its line end.
std::string join(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < lines.size(); ++i) text += lines[i] + "\n";
    return text;
}

std::string tag(int t, int i1 = 0, int i2 = 0, int i3 = 0, int i4 = 0, double r = 0.0, int i5 = 0) {
    char line[128];
    std::snprintf(line, sizeof line, "%d %5d %5d %5d %5d %10f %5d !Name\n", t, i1, i2, i3, i4, r, i5);
    return line;
}

class KdxRead : public KdxTest {
protected:
    // The model block as plain bytes, to see that a failed read changed nothing.
    std::vector<unsigned char> model_bytes() const {
        std::vector<unsigned char> bytes;
        keep_model_bytes(bytes);
        return bytes;
    }
    // The model block's bytes into bytes, in the memory it already holds.
    static void keep_model_bytes(std::vector<unsigned char>& bytes) {
        const auto* p = reinterpret_cast<const unsigned char*>(&bc);
        bytes.assign(p, p + sizeof bc);
    }
    // A calculated-looking model that differs from the start state everywhere a read writes.
    void some_model() {
        model_quartz();
        wxgen.rescale_factor = 2.0;
        wxgen.data_state = 2;
        wxgen.draw_mode = draw_mode_gl_stereo;
        wxgen.rot_angles[1] = 1.0;
        wxgen.saved_view_matrix[1][2] = 0.5;
        p3d.scale = 7.0;
        bc.nface = 40;
    }
    void expect_unchanged(const std::vector<unsigned char>& model) {
        ASSERT_EQ(model.size(), sizeof bc);
        EXPECT_EQ(std::memcmp(&bc, model.data(), sizeof bc), 0) << "model block changed";
        EXPECT_EQ(wxgen.rescale_factor, 2.0);
        EXPECT_EQ(wxgen.data_state, 2);
        EXPECT_EQ(wxgen.draw_mode, 3);
        EXPECT_EQ(wxgen.saved_view_matrix[1][2], 0.5);
        EXPECT_EQ(p3d.scale, 7.0);
    }
    // The start state with the cube, the host of append mode, and an initial rotation that orientation
    // lines replace.
    void start_with_host() {
        start_state().put();
        model_cube();
        bc.rot0[1] = 7.0;
    }
    // The messages of a refused file: each names the file (and the line).
    std::string invalid(const std::string& what, int line = 0) const {
        return "Error - invalid " + what + " in the data file " + path("in.kdx") +
               (line > 0 ? " (line " + std::to_string(line) + ")" : "") + " - the crystal is left as it was";
    }
    std::string damaged(const std::string& reason, int line) const {
        return "Error - the data file " + path("in.kdx") + " is incomplete or damaged: " + reason + " (line " +
               std::to_string(line) + "). It may be cut short, or hold the start of one save over the end of " +
               "another - the crystal is left as it was";
    }
    std::string unexpected_end(int line, const char* opening = "Error - unexpected end of file") const {
        return std::string(opening) + ": " + path("in.kdx") + "\nThe file ends after line " + std::to_string(line) +
               " where more of the data must follow - the crystal is left as it was";
    }
    // A read of the text is refused with one message and leaves the model as it was.
    void expect_refused(const std::string& text, const std::string& message, const char* caption = "Error",
                        int mode = 0) {
        start_state().put();
        some_model();
        const auto model = model_bytes();
        ScriptedSeam seam;
        seam.expect(message, caption, wxOK);
        EXPECT_EQ(read_text(text, mode), 1);
        EXPECT_TRUE(seam.done());
        expect_unchanged(model);
    }
};

TEST_F(KdxRead, FileWithoutSectionsReadsFormsAndOrientationLines) {
    wxgen.stereo_angle = 7.0;
    const std::string forms = std::string(cube_form) + "         1         1         1     1.20000\n";
    ASSERT_EQ(read_text(head(earlier, forms.c_str(), false)), 0);
    EXPECT_EQ(bc.nform, 2);
    EXPECT_EQ(bc.xtl_form_last[1], 2);
    EXPECT_EQ(bc.form_color[1], rgb2cref(255, 0, 0));
    EXPECT_EQ(bc.form_pattern[1], 3);
    EXPECT_EQ(wxgen.stereo_angle, 7.0);  // display settings keep their values
    EXPECT_EQ(bc.xtl_system[1], 7);      // class m3m on the unit cube cell: cubic
    EXPECT_EQ(wxgen.data_state, 1);
}

TEST_F(KdxRead, EndRecordWithoutTerminatingTagIsUnexpectedEnd) {
    some_model();
    const auto model = model_bytes();
    ScriptedSeam seam;
    seam.expect(unexpected_end(7), "Message", wxOK);
    EXPECT_EQ(read_text(head() + tag(-110, 1, 1)), 1);
    EXPECT_TRUE(seam.done());
    expect_unchanged(model);
}

TEST_F(KdxRead, MissingTitleOrHeaderFailsWithoutMessage) {
    some_model();
    const auto model = model_bytes();
    EXPECT_EQ(read_text(""), 1);
    expect_unchanged(model);
    EXPECT_EQ(read_text("only a title\n"), 1);
    expect_unchanged(model);
}

// The telling read (File > Open, the epitaxial crystals list's Read): a file that fails without a
// word of the reader (empty, a title alone, cut right after a guest's tag) gets one message naming
// the file, which in append mode says that no guest was read; a refusal keeps its own one message, a
// file that reads says nothing. The model stays as it was.
TEST_F(KdxRead, TellingReadNamesTheFileOfAFailureNobodyTold) {
    const std::string no_read = "Could not read the data file:\n" + path("in.kdx");
    const std::string no_guest = no_read + "\nNo epitaxial crystal was read from it";
    const struct {
        const char* name;
        std::string text;
        std::string replace_message, append_message;
    } cases[] = {
        {"empty file", "", no_read, no_guest},
        {"title alone", "only a title\n", no_read, no_guest},
        {"cut right after a guest's tag", head(current) + tag(-666, 1, 0, 1000, 1, 1.2, 0), no_read, no_guest},
        {"refused with its own message", head(current) + tag(-110, 1, 0), unexpected_end(7), unexpected_end(7)},
        {"read", head(current) + done, "", ""},
    };
    for (const auto& c : cases) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (mode == 0 ? " (replace)" : " (append)"));
            start_state().put();
            some_model();
            const auto model = model_bytes();
            const std::string& message = mode == 0 ? c.replace_message : c.append_message;
            write_file(path("in.kdx"), c.text);
            ScriptedSeam seam;
            if (!message.empty()) seam.expect(message, "Message", wxOK);
            int err = -1;
            finoutr_telling(mode, path("in.kdx").c_str(), err);
            EXPECT_TRUE(seam.done());
            EXPECT_EQ(err, c.replace_message.empty() ? 0 : 1);
            if (err == 1) expect_unchanged(model);
        }
    }
}

// What is no readable file (missing, a folder, a FIFO without a writer, a device) is refused at
// once with one message naming the file and the reason; the model stays as it was.
TEST_F(KdxRead, FileThatCannotBeOpened) {
    ASSERT_EQ(mkfifo(path("fifo.kdx").c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {path("missing.kdx"), std::strerror(ENOENT)},
        {dir_, "This is a folder, not a file"},
        {path("fifo.kdx"), "This is not a regular file but a device, pipe or socket"},
        {"/dev/zero", "This is not a regular file but a device, pipe or socket"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        start_state().put();
        some_model();
        const auto model = model_bytes();
        ScriptedSeam seam;
        seam.expect("File open for read failed: " + c.path + "\n" + c.reason, "Message", wxOK);
        const auto started = std::chrono::steady_clock::now();
        int err = -1;
        finoutr(0, c.path.c_str(), err);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_EQ(err, 1);
        EXPECT_TRUE(seam.done());
        expect_unchanged(model);
    }
}

// Numbers that are not finite anywhere in the file, in the main crystal or a guest: one message
// naming the value, and the model as it was. A crystal added from a file whose cell is no cell is
// refused as well.
TEST_F(KdxRead, NumbersThatAreNotFiniteAndAddedCellsThatAreNoCellAreRefused) {
    auto file = [](const std::string& cell_a, const std::string& angles, const std::string& body = done) {
        return "T\n    32  m3m     0     1  5.83     0\n " + cell_a + " 5 5\n " + angles + "\n" + cube_form +
               "        99        99        99     1.00000\n" + body;
    };
    const std::string guest_head = tag(-666, 1, 0, 1000, 1, 1.0) + "G\n Face 0 0 1 Vector 1 0 0 (host)\n" +
                                   " Face 0 0 1 Vector 1 0 0 (guest)\n 32 m3m 0\n";
    const std::string guest_tail = " 1 0 0 1.0\n 99 99 99 1.0\n 0 0 0\n";
    const std::string in = "the data file " + path("in.kdx");
    auto not_finite = [&](const std::string& number, int line) {
        return "Error - the number " + number + " on line " + std::to_string(line) + " of " + in +
               " is no finite number - the crystal is left as it was";
    };
    auto no_cell = [&](const std::string& cell, const std::string& fault) {
        return "Error - the unit cell " + cell + " in " + in + " cannot be used: " + fault +
               " - the crystal is left as it was";
    };
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"a = nan", file("nan", "90 90 90"), not_finite("nan", 3)},
        {"alpha = -inf", file("5", "-inf 90 90"), not_finite("-inf", 4)},
        {"gamma = 1e999", file("5", "90 90 1e999"), not_finite("1e999", 4)},
        {"form distance nan",
         "T\n    32  m3m     0     1  5.83     0\n 5 5 5\n 90 90 90\n 1 0 0 nan 1 2 3 0\n 99 99 99 1.0\n" + done,
         not_finite("nan", 5)},
        {"section value inf", file("5", "90 90 90", tag(-311, 1, 1, 1, 0, 10.0, 1) + " 1.0 inf 0.0 0.3\n" + done),
         not_finite("inf", 8)},
        {"tag line value nan",
         file("5", "90 90 90", "-333     1     1     1     1        nan     1 !3D printing\n" + done),
         not_finite("nan", 7)},
        {"guest angle nan", file("5", "90 90 90", guest_head + " 1 1 1\n 90 nan 90\n" + guest_tail + done),
         not_finite("nan", 13)},
        {"header version nan", "T\n    32  m3m     0     1   nan     0\n 5 5 5\n 90 90 90\n" + done,
         not_finite("nan", 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_refused(c.text, c.message);
    }
    // Append mode keeps the crystals as they were as well.
    start_state().put();
    some_model();
    const auto model = model_bytes();
    ScriptedSeam seam;
    seam.expect(no_cell("1e+308, 5, 5, 90, 90, 90",
                        "the edge a = 1e+308 is no cell length (it must lie between 0.0001 and 10000 angstrom)"),
                "Error", wxOK);
    EXPECT_EQ(read_text(file("1e308", "90 90 90"), 1), 1);
    EXPECT_TRUE(seam.done());
    expect_unchanged(model);
}

// A file whose cell, of the main crystal or of a guest, is no cell opens with everything it holds
// and a warning naming the cell and why; the cell is kept as the file holds it (the calculation
// and the save refuse it until it is corrected).
TEST_F(KdxRead, CellsThatAreNoCellOpenWithAWarningAndLoseNothing) {
    auto file = [](const std::string& cell_a, const std::string& angles, const std::string& body = done) {
        return "T\n    32  m3m     0     1  5.83     0\n " + cell_a + " 6 7\n " + angles + "\n" + cube_form +
               "        99        99        99     1.00000\n" + body;
    };
    const std::string guest_head = tag(-666, 1, 0, 1000, 1, 1.0) + "G\n Face 0 0 1 Vector 1 0 0 (host)\n" +
                                   " Face 0 0 1 Vector 1 0 0 (guest)\n 32 m3m 0\n";
    const std::string guest_tail = " 1 0 0 1.0\n 99 99 99 1.0\n 0 0 0\n";
    auto warning = [&](const std::string& cell, const std::string& crystal, const std::string& fault) {
        return "Warning - the data file " + path("in.kdx") + ": the unit cell " + cell + " of " + crystal +
               " cannot be used: " + fault +
               " - it is kept as the file holds it, but the crystal is neither calculated nor saved until the cell "
               "is corrected in Title+Axes";
    };
    const std::string no_length = " is no cell length (it must lie between 0.0001 and 10000 angstrom)";
    const std::string no_angle = " is no cell angle (it must lie between 0 and 180 degrees)";
    const struct {
        const char* name;
        std::string text;
        std::string message;
        int crystals;
        int crystal;
        double cell[6];
    } cases[] = {
        {"gamma = 200", file("5", "80 85 200"),
         warning("5, 6, 7, 80, 85, 200", "the main crystal", "the angle gamma = 200" + no_angle), 1, 1,
         {5, 6, 7, 80, 85, 200}},
        {"a = 1e308", file("1e308", "90 90 90"),
         warning("1e+308, 6, 7, 90, 90, 90", "the main crystal", "the edge a = 1e+308" + no_length), 1, 1,
         {1e308, 6, 7, 90, 90, 90}},
        {"a = 0", file("0", "90 90 90"), warning("0, 6, 7, 90, 90, 90", "the main crystal", "the edge a = 0" + no_length),
         1, 1, {0, 6, 7, 90, 90, 90}},
        {"rhombohedral alpha = 120", file("5", "120 120 120"),
         warning("5, 6, 7, 120, 120, 120", "the main crystal",
                 "the angles alpha = 120, beta = 120 and gamma = 120 make no cell"),
         1, 1, {5, 6, 7, 120, 120, 120}},
        {"guest beta = 180", file("5", "90 90 90", guest_head + " 1 2 3\n 90 180 90\n" + guest_tail + done),
         warning("1, 2, 3, 90, 180, 90", "epitaxial crystal 2", "the angle beta = 180" + no_angle), 2, 2,
         {1, 2, 3, 90, 180, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_state().put();
        ScriptedSeam seam;
        seam.expect(c.message, "Warning", wxOK);
        ASSERT_EQ(read_text(c.text), 0);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.ncrystal, c.crystals);
        EXPECT_EQ(bc.nform, c.crystals) << "every crystal's form is there";
        const double read[6] = {bc.cell_a[c.crystal],     bc.cell_b[c.crystal],    bc.cell_c[c.crystal],
                                bc.cell_alpha[c.crystal], bc.cell_beta[c.crystal], bc.cell_gamma[c.crystal]};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(read[i], c.cell[i]) << i;
    }
}

// A file of the present version cut inside its data (inside a line, inside the cell, before its
// terminating tag) or holding bytes that are no text where a form belongs is refused with one message
// naming the file and the line, in replace and in append mode; the model stays as it was.
TEST_F(KdxRead, PresentVersionFilesCutInsideTheirDataAreRefused) {
    model_quartz();
    const std::vector<std::string> quartz = lines_of(write("quartz.kdx"));
    // Title, header, cell, four forms (lines 5 to 8), end record (line 9), sections.
    ASSERT_EQ(quartz[8].substr(0, 30), "        99        99        99");
    const std::string binary("PK\x03\x04\x14\0\x08\0\n", 9);
    const struct {
        const char* name;
        std::string text;
        std::string message;
        const char* caption;
    } cases[] = {
        {"cut inside the distance of the second form", join(quartz, 0, 5) + quartz[5].substr(0, 38),
         damaged("the file ends inside a line", 6), "Error"},
        {"cut inside the colour of the second form", join(quartz, 0, 5) + quartz[5].substr(0, 48),
         damaged("the file ends inside a line", 6), "Error"},
        {"cut inside the cell", join(quartz, 0, 3), damaged("the file ends inside the cell", 3), "Error"},
        {"bytes that are no text in the form list", join(quartz, 0, 5) + binary + join(quartz, 5, quartz.size()),
         damaged("the line holds bytes that are no text", 6), "Error"},
        {"no terminating tag", head(current) + tag(-110, 1, 0), unexpected_end(7), "Message"},
    };
    for (const auto& c : cases) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (mode == 0 ? " (replace)" : " (append)"));
            expect_refused(c.text, c.message, c.caption, mode);
        }
    }
}

// Files of the present version that the reader takes as far as they go: the short form and a form list
// cut at a line end (no end record), a form list ended by an empty line or a line without values, a
// line outside every section, anything after the orientation lines, a form line missing from or
// doubled in the middle, a damaged tag line, and a UTF-8 byte-order mark. Each reads its forms and
// tells what it lacks in one warning naming the file and the line, the same in append mode (Epitaxy >
// Read from File) as in replace mode (File > Open). A whole file gives no message.
TEST_F(KdxRead, PresentVersionFilesReadTheirFormsAndTellWhatTheyLack) {
    model_quartz();
    const std::vector<std::string> quartz = lines_of(write("quartz.kdx"));
    const std::string all = join(quartz, 0, quartz.size());
    const std::string whole = head(current) + tag(-110, 1, 0) + done;
    const std::string gap_tail = ") ends the form list before its end record: the forms before it are read, the "
                                 "lines after it are not";
    auto warning = [this](const std::string& notes) {
        return "Warning - the data file " + path("in.kdx") + ": " + notes;
    };
    const std::string cut_short = " without its end record, so the file may be cut short";
    const std::string letters_for_4 = "its form letters are for 4 forms but it holds ";
    const std::string maybe_lost = ", so a form line may be missing or doubled";
    const struct {
        const char* name;
        std::string text;
        int forms;                  // forms of the crystal read
        std::string note;           // the warning's notes ("" for none)
    } cases[] = {
        {"short form", head(current, cube_form, false), 1, "the form list ends after line 5" + cut_short},
        {"short form without forms", head(current, "", false), 0, "the form list ends after line 4" + cut_short},
        {"cut at the line end of the second form", join(quartz, 0, 6), 2, "the form list ends after line 6" + cut_short},
        {"empty line in the form list", join(quartz, 0, 5) + "\n" + join(quartz, 5, quartz.size()), 1,
         "an empty line (line 6" + gap_tail},
        {"line without values in the form list",
         join(quartz, 0, 6) + "forms of the second setting\n" + join(quartz, 6, quartz.size()), 2,
         "a line without values (line 7" + gap_tail},
        {"line between sections", head(current) + "   1   2   3\n" + tag(-110, 1, 0) + done, 1,
         "line 7 belongs to no section and was skipped"},
        {"two lines between sections", head(current) + "   1   2   3\nnote\n" + tag(-110, 1, 0) + done, 1,
         "line 7 belongs to no section and was skipped (and 1 more)"},
        {"bytes that are no text between sections",
         head(current) + std::string("PK\x03\x04\x14\0\x08\0\n", 9) + tag(-110, 1, 0) + done, 1,
         "line 7 belongs to no section and was skipped"},
        {"a control byte in a note between sections", head(current) + "note\x01\n" + tag(-110, 1, 0) + done, 1,
         "line 7 belongs to no section and was skipped"},
        {"a control byte in the lines of an unknown tag",
         head(current) + tag(-400, 1) + "\x02\x03\n" + tag(-110, 1, 0) + done, 1,
         "line 7 holds the tag -400, which opens no section: it was skipped with the lines that follow it up to the "
         "next section"},
        {"a damaged tag line",
         head(current) + "-311   255     0     0     1 11x0.000000     0 !Shading\n" + tag(-110, 1, 0) + done, 1,
         "the tag line -311 on line 7 holds the damaged number 11x0.000000: that section was skipped"},
        {"values after the end", whole + "        99        99        99     1.00000\n", 1, ""},
        {"a tag line after the end", whole + "Notes\n" + tag(-110, 1, 0), 1, ""},
        {"bytes that are no text after the end", whole + std::string("PK\x03\x04\x14\0\x08\0", 8) + "\n", 1, ""},
        {"a form line missing from the middle", join(quartz, 0, 5) + join(quartz, 6, quartz.size()), 3,
         letters_for_4 + "3 form lines" + maybe_lost},
        {"a form line doubled", join(quartz, 0, 6) + join(quartz, 5, quartz.size()), 5,
         letters_for_4 + "5 form lines" + maybe_lost},
        {"a form line missing and a line between sections",
         join(quartz, 0, 5) + join(quartz, 6, 9) + "stray\n" + join(quartz, 9, quartz.size()), 3,
         "line 9 belongs to no section and was skipped;\n" + letters_for_4 + "3 form lines" + maybe_lost},
        {"whole", all, 4, ""},
        {"byte-order mark", "\xEF\xBB\xBF" + all, 4, ""},
    };
    for (const auto& c : cases) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (mode == 0 ? " (replace)" : " (append)"));
            start_with_host();
            ScriptedSeam seam;
            if (!c.note.empty()) seam.expect(warning(c.note), "Warning", wxOK);
            const int err = read_text(c.text, mode);
            EXPECT_TRUE(seam.done());
            EXPECT_EQ(err, 0);
            if (err != 0) continue;
            const int k = mode == 0 ? 1 : 2;
            EXPECT_EQ(bc.ncrystal, k);
            EXPECT_EQ(bc.xtl_form_last[k] - bc.xtl_form_first[k] + 1, c.forms);
            if (c.forms > 0) EXPECT_EQ(bc.form_hkl[bc.xtl_form_first[k]][1], 1);  // (1 0 0) first
            if (c.text.find("Quartz") != std::string::npos) EXPECT_STREQ(bc.crystal_title[k], "Quartz-like crystal");
            // The lines after a form list that ended early are forms and sections: never the orientation.
            if (mode == 0 && c.note.find("form list") != std::string::npos) EXPECT_EQ(bc.rot0[1], 7.0);
        }
    }

    // The form letters count the guests' forms with the host's: a guest's form line lost is told, in
    // append mode as well (the file's host becomes the new guest).
    start_state().put();
    model_epitaxy();
    std::string pair = write("pair.kdx");
    const std::size_t guest_form = pair.find("         1         1         1      0.600000000\n");
    ASSERT_NE(guest_form, std::string::npos);
    pair.erase(guest_form, pair.find('\n', guest_form) + 1 - guest_form);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "guest form missing (replace)" : "guest form missing (append)");
        start_state().put();
        model_cube();
        ScriptedSeam seam;
        seam.expect(warning("its form letters are for 2 forms but it holds 1 form line, so a form line may be "
                            "missing or doubled"),
                    "Warning", wxOK);
        ASSERT_EQ(read_text(pair, mode), 0);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.ncrystal, 2);
    }
}

// Files of the present version read as the sections' rules say: a display line one value short keeps
// the current colours and skips the rest of its section (one warning names the file and the line);
// an unknown tag is skipped with its lines and told, in append mode as well (a settings section is
// not taken there, nor told); notes after the orientation lines are never read. The crystal has all
// its forms.
TEST_F(KdxRead, PresentVersionFilesReadWhereTheSectionsAllowIt) {
    model_quartz();
    const std::string quartz = write("quartz.kdx");
    const std::string sections = quartz.substr(quartz.find("-111"));
    const std::string before_sections = quartz.substr(0, quartz.find("-111"));
    const std::string short_display = tag(-111, 2, 1, 1, 2, 0.0, 1) + "   32     0     1\n" +
                                      "   15    15    15    15    15    15    15    15    15    15    15    15 \n" +
                                      "  1   2   3   4   5   6   7   8   9  10  11  12  13  14\n" +
                                      "  0 0 0 0 0 0\n 2.0 2.0 2.0 0 0 0 0\n 1 1 1 1 1 1\n";
    const std::string warning = "Warning - the data file " + path("in.kdx") + ": ";
    const struct {
        const char* name;
        std::string text;
        const char* warned;  // the one message in replace mode, or nullptr
        bool warned_in_append;
    } cases[] = {
        {"display colour line one value short", before_sections + short_display + sections.substr(sections.find("-110")),
         "a section holds fewer values than it should (line 13): the rest of that section was not read and its "
         "settings keep their values",
         false},
        {"unknown tag with a body line", before_sections + tag(-400, 5, 5) + "   12 13\n" + sections,
         "line 10 holds the tag -400, which opens no section: it was skipped with the lines that follow it up to the "
         "next section",
         true},
        {"notes after the end", quartz + "Drawn from the 1923 monograph, plate 4\n\nsecond habit: 3 forms\n",
         nullptr, false},
    };
    for (const auto& c : cases) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (mode == 0 ? " (replace)" : " (append)"));
            start_state().put();
            model_cube();  // the host of append mode
            bc.color_edges_front = rgb2cref(7, 7, 7);
            wxgen.fixed_scale_print = 9.0;
            ScriptedSeam seam;
            if (c.warned && (mode == 0 || c.warned_in_append)) seam.expect(warning + c.warned, "Warning", wxOK);
            ASSERT_EQ(read_text(c.text, mode), 0);
            EXPECT_TRUE(seam.done());
            EXPECT_EQ(bc.nform, mode == 0 ? 4 : 5);
            EXPECT_EQ(bc.ncrystal, mode == 0 ? 1 : 2);
            if (mode == 0 && c.warned && std::strstr(c.warned, "fewer values")) {
                EXPECT_EQ(wxgen.scale_mode, 2);
                EXPECT_EQ(bc.color_edges_front, rgb2cref(7, 7, 7));
                EXPECT_EQ(wxgen.fixed_scale_print, 9.0);  // lines 5 to 7 skipped
            }
        }
    }
}

// A file of the present version cut inside its orientation lines (at the -998 tag, before the last
// line, inside a line) reads its crystal with one warning naming the file, as File > Open and the
// epitaxial crystals list's Read take it: the view settings of its whole lines are read, those it
// lacks keep their values, and so do those of a line the end cut (a number there may be cut short).
// Lines read to their last value need no last line end. Append mode takes no orientation, so it
// tells nothing.
TEST_F(KdxRead, PresentVersionFilesCutInsideTheirOrientationLinesRead) {
    const std::string before = head(current) + tag(-110, 1, 0);  // lines 1 to 7; -998 is line 8
    const std::string tag_line = done.substr(0, done.find('\n') + 1);
    const std::vector<std::string> lines = lines_of(done);
    const struct {
        const char* name;
        std::string text;
        int last_line;  // the line the warning names, 0 for no warning
        double rot_x, disp_v;
        int opaque;
    } cases[] = {
        {"whole", before + done, 0, 10.0, 0.25, 1},
        {"whole without its last line end", before + done.substr(0, done.size() - 1), 0, 10.0, 0.25, 1},
        {"the last line missing", before + join(lines, 0, 4), 11, 10.0, 0.25, 0},
        {"ends at the -998 tag", before + tag_line, 8, 7.0, -3.0, 0},
        {"ends inside the -998 tag line", before + tag_line.substr(0, 20), 8, 7.0, -3.0, 0},
        {"cut inside the third line's number", before + join(lines, 0, 3) + lines[3].substr(0, 12), 11, 10.0, -3.0,
         0},
        {"cut inside the first line", before + join(lines, 0, 1) + lines[1].substr(0, 3), 9, 7.0, -3.0, 0},
    };
    for (const auto& c : cases) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (mode == 0 ? " (replace)" : " (append)"));
            start_with_host();
            wxgen.disp_v = -3.0;
            bc.labels_opaque = 0;
            wxgen.saved_view_matrix[1][2] = 0.5;
            write_file(path("in.kdx"), c.text);
            ScriptedSeam seam;
            if (mode == 0 && c.last_line > 0)
                seam.expect("Warning - the data file " + path("in.kdx") +
                                ": the orientation lines after -998 end after line " + std::to_string(c.last_line) +
                                " before all their values, so the file may be cut short: the view settings it "
                                "lacks keep their values",
                            "Warning", wxOK);
            int err = -1;
            finoutr_telling(mode, path("in.kdx").c_str(), err);
            EXPECT_TRUE(seam.done());
            ASSERT_EQ(err, 0);
            EXPECT_EQ(bc.ncrystal, mode == 0 ? 1 : 2);
            EXPECT_EQ(bc.nform, mode == 0 ? 1 : 2);
            if (mode == 1) {
                EXPECT_EQ(bc.rot0[1], 7.0);
                continue;
            }
            EXPECT_EQ(bc.rot0[1], c.rot_x);
            EXPECT_EQ(wxgen.disp_v, c.disp_v);
            EXPECT_EQ(bc.labels_opaque, c.opaque);
            EXPECT_EQ(wxgen.saved_view_matrix[1][2], 0.0);
            EXPECT_EQ(wxgen.data_state, 1);
        }
    }
}

// A save that broke off while it was copied over an earlier file of another model: the new file cut
// at any byte after its form list and before its orientation lines (the old one shorter) is refused
// with at most one message and the model as it was, cut inside them it reads with at most one
// warning; the whole new file followed by the rest of a longer old one (stopped before the truncation)
// reads as the new file, since nothing after the orientation lines is read. Where the head meets the
// tail inside lines of the same layout nothing in the file tells the two apart; such a read gives at
// most the one message and fails without a trace or succeeds.
TEST_F(KdxRead, NewHeadOverOldTail) {
    model_epitaxy();
    const std::string long_file = write("long.kdx");
    start_state().put();
    model_contact_twin();
    const std::string short_file = write("short.kdx");
    ASSERT_LT(short_file.size(), long_file.size());
    std::vector<unsigned char> model;  // one buffer for the many reads below
    auto refused = [&](const std::string& text) {
        start_state().put();
        some_model();
        keep_model_bytes(model);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        const int err = read_text(text);
        EXPECT_LE(seam.seen().size(), 1u);
        if (err == 1) expect_unchanged(model);
        return err == 1;  // a read that fails without a word is told by the caller
    };
    const std::size_t orientation = long_file.find("\n-998") + 5;
    for (std::size_t n = long_file.find("\n-111") + 1; n + 1 < long_file.size(); n += 5) {
        SCOPED_TRACE(n);
        EXPECT_EQ(refused(long_file.substr(0, n)), n < orientation);
    }
    EXPECT_FALSE(refused(short_file + long_file.substr(short_file.size())));
    start_state().put();
    ASSERT_EQ(read_text(short_file + long_file.substr(short_file.size())), 0);
    const auto with_tail = model_bytes();
    write_file(path("short.kdx"), short_file);
    ASSERT_EQ(read_fresh("short.kdx"), 0);
    EXPECT_TRUE(model_bytes() == with_tail) << "the old tail was read";
    for (std::size_t n = 1; n < short_file.size(); n += 5) {
        SCOPED_TRACE(n);
        refused(short_file.substr(0, n) + long_file.substr(n));
    }
}

TEST_F(KdxRead, TitleHeaderAndFormEdgeCases) {
    const std::string long_title(80, 'T');
    bc.header_version = 4.5;
    std::string text = long_title + "\n    32  m3m     0     1            0\n" + head().substr(head().find("   1.0000000")) + done;
    // 99 99 98 is an ordinary form.
    text.insert(text.find("        99        99        99"), "        99        99        98     1.00000\n");
    ASSERT_EQ(read_text(text), 0);
    EXPECT_EQ(std::string(bc.crystal_title[1]), long_title.substr(0, 63));
    EXPECT_EQ(bc.header_version, 4.5);  // blank version columns
    EXPECT_STREQ(bc.point_group_symbol[1], "m3m");
    EXPECT_EQ(bc.nform, 2);
    EXPECT_EQ(bc.form_hkl[2][3], 98);
    EXPECT_EQ(bc.rot0[2], 20.0);
}

TEST_F(KdxRead, ShortFormLineKeepsTheSlotsColour) {
    bc.form_color[2] = rgb2cref(1, 2, 3);
    bc.form_pattern[2] = 11;
    ASSERT_EQ(read_text(head(earlier, "         1         0         0     1.00000 255   0   0   3\n 1 1 1 1.5\n") + done), 0);
    EXPECT_EQ(bc.form_dist[2], 1.5);
    EXPECT_EQ(bc.form_color[2], rgb2cref(1, 2, 3));
    EXPECT_EQ(bc.form_pattern[2], 11);
}

TEST_F(KdxRead, EmptyLineEndsTheFormListAndOrientationLinesFollow) {
    ASSERT_EQ(read_text(head(earlier, "         1         0         0     1.00000 255   0   0   3\n\n  5.0  6.0  7.0\n 0\n 0.1 0.2 0 0\n 1\n")), 0);
    EXPECT_EQ(bc.nform, 1);
    EXPECT_EQ(bc.rot0[1], 5.0);
    EXPECT_EQ(bc.rot0[3], 7.0);
    EXPECT_EQ(wxgen.disp_v, 0.2);
    EXPECT_EQ(bc.labels_opaque, 1);
}

TEST_F(KdxRead, CartesianEndRecordWithinTolerance) {
    struct Case {
        const char* first;
        int forms;
    } cases[] = {{"0.9999004", 1}, {"0.99991", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        start_state().put();
        bc.cartesian_mode = 1;
        std::string text = std::string("Q\n     1    1     0     1 5.829     1\n*\n    0  0\n") +
                           "   1.0   1.0   1.0\n  90.0  90.0  90.0\n" +
                           "     1.000000000     0.000000000     0.000000000     1.00000   0   0 255   9\n" + "  " +
                           c.first + "  0.9999  0.9999  1.0\n" + "  0.9999  0.9999  0.9999  1.0\n" + done;
        ASSERT_EQ(read_text(text), 0);
        EXPECT_EQ(bc.nform, c.forms);
        EXPECT_EQ(bc.xtl_system[1], 8);
        EXPECT_STREQ(bc.symmetry_file[1], "*");
    }
}

TEST_F(KdxRead, LineEndsOfAnyKindReadAlike) {
    model_contact_twin();
    const std::string lf = write("lf.kdx");
    ASSERT_EQ(read_fresh("lf.kdx"), 0);
    const auto from_lf = model_bytes();
    for (const char* end : {"\r\n", "\r", "\n\r"}) {
        std::string other;
        for (char c : lf) other += c == '\n' ? std::string(end) : std::string(1, c);
        write_file(path("other.kdx"), other);
        ASSERT_EQ(read_fresh("other.kdx"), 0);
        EXPECT_TRUE(model_bytes() == from_lf);
    }
}

TEST_F(KdxRead, UnknownTagsAndUntaggedLinesAreSkipped) {
    ASSERT_EQ(read_text(head() + "junk line\n" + tag(-400, 5, 5) + "   12 13\n" + tag(-110, 1, 2) + done), 0);
    EXPECT_EQ(wxgen.draw_mode, 1);
    EXPECT_EQ(bc.display_mode, 2);
}

// In files of an earlier version silently, in files of the present version with one warning that
// names the file and the line.
TEST_F(KdxRead, ShortLineAbandonsItsSectionAndTheNextTagIsRead) {
    const std::string display = tag(-111, 2, 1, 1, 2, 0.0, 1) + "   32     0     1\n" +
                                "   15    15    15    15    15    15    15    15    15    15    15    15 \n" +
                                "  1   2   3   4   5   6   7   8   9  10  11  12  13  14\n";  // 14 of 15 colours
    auto warning = [this](int line) {
        return "Warning - the data file " + path("in.kdx") + ": a section holds fewer values than it should (line " +
               std::to_string(line) + "): the rest of that section was not read and its settings keep their values";
    };
    for (const char* version : {earlier, current}) {
        SCOPED_TRACE(version);
        const bool told = version == current;
        start_state().put();
        bc.color_edges_front = rgb2cref(7, 7, 7);
        wxgen.fixed_scale_print = 9.0;
        {
            ScriptedSeam seam;
            if (told) seam.expect(warning(10), "Warning", wxOK);
            ASSERT_EQ(read_text(head(version) + display + "  0 0 0 0 0 0\n 2.0 2.0 2.0 0 0 0 0\n" + tag(-110, 4, 1) + done),
                      0);
            EXPECT_TRUE(seam.done());
        }
        EXPECT_EQ(wxgen.scale_mode, 2);
        EXPECT_EQ(bc.shading_color_zones, 32);
        EXPECT_EQ(bc.color_edges_front, rgb2cref(7, 7, 7));
        EXPECT_EQ(wxgen.fixed_scale_print, 9.0);  // lines 5 to 7 skipped
        EXPECT_EQ(wxgen.draw_mode, 4);

        // A last line one value short does not take the next tag line as its value.
        start_state().put();
        ScriptedSeam seam;
        if (told) seam.expect(warning(8), "Warning", wxOK);
        ASSERT_EQ(read_text(head(version) + tag(-329, 1, 1, 0, 1, 0.5, 1) + "    1     1\n" + tag(-110, 5, 1) + done), 0);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.draw_mode, 5);
    }
}

TEST_F(KdxRead, ModeQuestions) {
    model_cartesian();
    write("q.kdx");
    start_state().put();
    some_model();
    const auto model = model_bytes();
    {
        ScriptedSeam seam;
        seam.expect(to_cartesian, "", wxCANCEL);
        int err = -1;
        finoutr(0, path("q.kdx").c_str(), err);
        EXPECT_EQ(err, 1);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.cartesian_mode, 0);
        expect_unchanged(model);
    }
    {
        ScriptedSeam seam;
        seam.expect(to_cartesian, "", wxOK);
        int err = -1;
        finoutr(0, path("q.kdx").c_str(), err);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(bc.cartesian_mode, 1);
        EXPECT_EQ(bc.symmat_count[1], 4);
        EXPECT_EQ(bc.symmat[1][2][1], -1.0);  // second matrix, row 2 column 1
        EXPECT_EQ(bc.symmat[3][2][1], 1.0);   // second matrix, row 1 column 2
    }
    start_state().put();
    model_cube();
    write("s.kdx");
    bc.cartesian_mode = 1;
    ScriptedSeam seam;
    seam.expect(to_standard, "", wxOK);
    EXPECT_EQ(read_fresh("s.kdx"), 0);
    EXPECT_EQ(bc.cartesian_mode, 0);
}

TEST_F(KdxRead, VersionGatesOfDisplayV55) {
    // Lines of a -112 section as the current writer makes them, with distinct values.
    const std::string v55 = tag(-112, 1, 1, 1, 0, 0.0, -3) + "  4   1\n  0.50000  0.25000 \n  1   2   3   4   5   6\n" +
                            "times\n  7   8   9   1 \n 10  11  12  13  14  15 \n 16  17  18  12  13 \n" +
                            "  1   0   1   1 \n  0.11000  0.22000  1.33000  1.44000 \n 19  20  21   9  10 \n";
    struct Case {
        const char* version;
        bool anaglyph, symmetry, rescale, label_scale, imag_colour, imag_pattern;
    } cases[] = {
        {"5.45", false, false, false, false, false, false},
        {"5.60", true, false, false, false, false, false},
        {"5.70", true, true, false, false, false, false},
        {"5.81", true, true, true, false, true, false},
        {"5.83", true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        start_state().put();
        const int imag_pattern_before = bc.pattern_edges_imag;
        ASSERT_EQ(read_text(head(c.version) + v55 + done), 0);
        EXPECT_EQ(bc.label_font_size, 6);
        EXPECT_EQ(bc.labels_color_back, rgb2cref(4, 5, 6));
        EXPECT_STREQ(bc.label_font_face, "times");
        EXPECT_EQ(wxgen.anaglyph_background_white == 1, c.anaglyph);
        EXPECT_EQ(bc.pattern_striations == 12, c.anaglyph);
        EXPECT_EQ(bc.axes_dashed == 1, c.symmetry);
        EXPECT_EQ(bc.axes_displacement_ff == 0.22, c.symmetry);
        EXPECT_EQ(wxgen.rescale_factor == 1.33, c.rescale);
        if (!c.rescale) EXPECT_EQ(wxgen.rescale_factor, 1.0);
        EXPECT_EQ(bc.axes_label_scale == 1.44, c.label_scale);
        EXPECT_EQ(bc.color_edges_imag == rgb2cref(19, 20, 21), c.imag_colour);
        EXPECT_EQ(bc.pattern_edges_imag == 9, c.imag_pattern);
        if (!c.imag_pattern) EXPECT_EQ(bc.pattern_edges_imag, imag_pattern_before);
    }
}

TEST_F(KdxRead, FontSizeAndFontFace) {
    ASSERT_EQ(read_text(head() + tag(-112, 0, 0, 0, 0, 0.0, 14) + "  1   0\n 0 0\n 0 0 0 0 0 0\n*\n" + done), 0);
    EXPECT_EQ(bc.label_font_size, 14);
    EXPECT_STREQ(bc.label_font_face, "Courier");

    ScriptedSeam seam;
    // The one message: no more of the end of the file.
    seam.expect(unexpected_end(10, "Error on reading V5.5 font string"), "Message", wxOK);
    EXPECT_EQ(read_text(head() + tag(-112, 0, 0, 0, 0, 0.0, 14) + "  1   0\n 0 0\n 0 0 0 0 0 0\n"), 1);
    EXPECT_TRUE(seam.done());
}

TEST_F(KdxRead, ShadingOfOlderFilesIsSwitchedOn) {
    ASSERT_EQ(read_text(head("5.60") + tag(-311, 10, 20, 30, 1, 95.0, 0) + "  1.0 0.0 0.0 0.3\n" + done), 0);
    EXPECT_EQ(bc.shading_on, 1);
    EXPECT_EQ(bc.crystal_colors[1], rgb2cref(10, 20, 30));
    EXPECT_EQ(bc.shading_darkness_angle, 95.0);
    EXPECT_EQ(bc.shading_darkest, 0.3);
    ASSERT_EQ(read_text(head(earlier) + tag(-311, 10, 20, 30, 1, 95.0, 0) + "  1.0 0.0 0.0 0.3\n" + done), 0);
    EXPECT_EQ(bc.shading_on, 0);
}

TEST_F(KdxRead, FillAllFormsIsExpanded) {
    std::string forms;
    for (int n = 1; n <= 12; ++n) {
        char line[80];
        std::snprintf(line, sizeof line, "%10d%10d%10d%12.5f %3d %3d %3d %3d\n", n, 1, 0, 1.0, n, 2 * n, 3 * n, n % 16);
        forms += line;
    }
    ASSERT_EQ(read_text(head(earlier, forms.c_str()) + tag(-312, 1, 1, 0) + "    5     5     5\n    0     0     1     0   1   1   1\n" + done), 0);
    EXPECT_EQ(bc.nfill, 12);
    EXPECT_EQ(bc.fills_state, 2);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(bc.fill_kind[n], 1);
        EXPECT_EQ(bc.fill_num[n], n);
        EXPECT_EQ(bc.fill_hkl[1][n], n);
        EXPECT_EQ(bc.fill_color[n], rgb2cref(n, 2 * n, 3 * n));
        EXPECT_EQ(bc.fill_pattern[n], n % 16);
    }
}

TEST_F(KdxRead, SectionsWithTypeZeroHaveOnlyTheirTagLine) {
    bc.nzones = 33;
    ASSERT_EQ(read_text(head() + tag(-322, 0, 1, 1, 0, 0.5) + tag(-110, 2, 0) + done), 0);
    EXPECT_EQ(bc.nzones, 33);
    EXPECT_EQ(bc.section_height, 0.5);
    EXPECT_EQ(wxgen.draw_mode, 2);
}

TEST_F(KdxRead, TwinSections) {
    std::string text = head() + tag(-777, 1, 1, 1, 0, 90.0, 1) + tag(-888, 1, 1, 0, 0, 120.0, 1) + tag(-555) +
                       tag(-778, 0, 1, 0, 0, 99.9, 0) + tag(-332, 1, 0, 0, 0, 0.00001) + done;
    ASSERT_EQ(read_text(text), 0);
    EXPECT_EQ(bc.ntwin, 2);
    EXPECT_EQ(bc.twin_state, 1);
    EXPECT_EQ(bc.twin_angle[1], 180.0);
    EXPECT_EQ(bc.twin_angle[2], 120.0);
    EXPECT_EQ(bc.twin_type[2], 2);
    EXPECT_EQ(bc.work_100, 3);
    EXPECT_EQ(bc.ncplane, 1);
    EXPECT_EQ(bc.cplane_type[1], 2);
    EXPECT_EQ(bc.cplane_type[2], 2);
    EXPECT_EQ(bc.cplane_hkl[3][2], 0);
    EXPECT_EQ(bc.cplane_hkl[1][2], 1);
    EXPECT_EQ(bc.twin_parent[2], 1);
    EXPECT_NEAR(bc.twin_scale[1], 0.99999, 1e-12);
    EXPECT_NEAR(bc.twin_scale[20], 0.9998, 1e-12);
}

// A -555 section without its own indices (I4 0, as other writers make it) reads as it always has:
// every twin read so far gives its indices to the plane of its number, which becomes a rhombic
// section, whatever it was. With I4 1 the section is the next plane, with the indices it carries.
TEST_F(KdxRead, RhombicSectionsWithAndWithoutTheirOwnIndices) {
    const std::string twin_and_planes = head() + tag(-777, 1, 1, 1) + tag(-444, 1, 0, 0) + tag(-444, 0, 1, 0);
    ASSERT_EQ(read_text(twin_and_planes + tag(-555) + done), 0);
    ASSERT_EQ(bc.ncplane, 3);
    EXPECT_EQ(bc.cplane_type[1], cplane_type_rhombic);
    EXPECT_EQ(std::vector<int>({bc.cplane_hkl[1][1], bc.cplane_hkl[2][1], bc.cplane_hkl[3][1]}),
              std::vector<int>({1, 1, 1}));
    EXPECT_EQ(bc.cplane_type[2], cplane_type_indexed);
    EXPECT_EQ(bc.cplane_hkl[2][2], 1);

    start_state().put();
    ASSERT_EQ(read_text(twin_and_planes + tag(-555, 1, 1, 0, 1) + done), 0);
    ASSERT_EQ(bc.ncplane, 3);
    EXPECT_EQ(bc.cplane_type[1], cplane_type_indexed);
    EXPECT_EQ(bc.cplane_hkl[1][1], 1);
    EXPECT_EQ(bc.cplane_type[3], cplane_type_rhombic);
    EXPECT_EQ(std::vector<int>({bc.cplane_hkl[1][3], bc.cplane_hkl[2][3], bc.cplane_hkl[3][3]}),
              std::vector<int>({1, 1, 0}));
}

TEST_F(KdxRead, TwinParentsRunningIntoTheNextTag) {
    std::string text = head();
    for (int i = 1; i <= 6; ++i) text += tag(-777, 1, 0, 0);
    text += tag(-778, 0, 1, 2, 3, 99.9, 4) + "5 6 7 8 9 10 11 12 13 14 15 16 17 18 19" + tag(-311, 1, 2, 3, 0, 80.0, 1) +
            " 1 0 0 0.25\n" + done;
    ASSERT_EQ(read_text(text), 0);
    EXPECT_EQ(bc.twin_parent[5], 4);
    EXPECT_EQ(bc.twin_parent[6], 5);
    EXPECT_EQ(bc.twin_parent[20], 19);
    EXPECT_EQ(bc.crystal_colors[1], rgb2cref(1, 2, 3));
    EXPECT_EQ(bc.shading_darkest, 0.25);
}

TEST_F(KdxRead, GuestSectionAndSpaceGroup) {
    std::string guest = tag(-666, 1, 0, 1000, 1, 1.2, 0) + "Guest\n Face 0 0 1 Vector 1 0 0 (host)\n" +
                        " Face 1 1 1 Vector 1 -1 0 (guest)\n   30 B43m 0\n 1 1 1\n 90 90 90\n" +
                        " 1 1 1 0.5\n 1 -1 1 0.7\n 99 99 99 1.0\n 0.5 0.0 0.0\n";
    bc.spgp_number_value = 42;
    ASSERT_EQ(read_text(head() + guest + tag(-328, 227, 1, 1, 1, 0.5, 9) + "  227 Fd-3m F_4d_2_3_-1d 1 2 3\n" + done), 0);
    EXPECT_EQ(bc.ncrystal, 2);
    EXPECT_EQ(bc.epitaxy_state, 1);
    EXPECT_STREQ(bc.crystal_title[2], "Guest");
    EXPECT_STREQ(bc.point_group_symbol[2], "B43m");
    EXPECT_EQ(bc.point_group[2], 30);
    EXPECT_EQ(bc.epi_hkl[3][0][2], 1);
    EXPECT_EQ(bc.epi_hkl[2][3][2], -1);
    EXPECT_EQ(bc.xtl_form_first[2], 2);
    EXPECT_EQ(bc.xtl_form_last[2], 3);
    EXPECT_EQ(bc.nform, 3);
    EXPECT_DOUBLE_EQ(bc.epi_dist[2], 1.7);
    EXPECT_EQ(bc.epi_flag_a[2], 0);
    EXPECT_EQ(bc.spgp_number_value, 227) << "-328 after a guest is crystal 1's space group";
    EXPECT_STREQ(bc.spgp_hm, "Fd-3m");
    EXPECT_EQ(bc.spgp_widths[3], 3);

    start_state().put();
    ASSERT_EQ(read_text(head() + tag(-328, 227, 1, 1, 1, 0.5, 9) + "  227 F_d_-3_m * 1 2 3\n" + done), 0);
    EXPECT_EQ(bc.spgp_number_value, 227);
    EXPECT_EQ(bc.spgp_selector, 0);
    EXPECT_STREQ(bc.spgp_hm, "F_d_-3_m");
    EXPECT_STREQ(bc.spgp_hall, "*");
    EXPECT_EQ(bc.spgp_widths[3], 3);
}

TEST_F(KdxRead, MissingGuestTitleFailsTheRead) {
    some_model();
    const auto model = model_bytes();
    EXPECT_EQ(read_text(head() + tag(-666, 1, 0, 1000, 1, 1.2, 0)), 1);
    expect_unchanged(model);
}

TEST_F(KdxRead, AppendModeAddsAGuestCrystal) {
    model_cube();
    bc.ncrystal = 1;
    const int forms_before = bc.nform;
    ASSERT_EQ(read_text(head(earlier, "         1         1         1     0.50000\n") + "this is never read\n", 1), 0);
    EXPECT_EQ(bc.ncrystal, 2);
    EXPECT_EQ(bc.cur_crystal, 2);
    EXPECT_EQ(bc.xtl_form_first[2], forms_before + 1);
    EXPECT_EQ(bc.nform, forms_before + 1);
    EXPECT_EQ(bc.form_hkl[bc.nform][3], 1);

    bc.ncrystal = 20;
    wxgen.calc_abort = 0;
    const auto model = model_bytes();
    ScriptedSeam seam;
    seam.expect("Limit reached for epitaxial crystals: 21", "Warning", wxOK);
    EXPECT_EQ(read_text(head(), 1), 1);
    EXPECT_TRUE(model_bytes() == model);
    EXPECT_EQ(wxgen.calc_abort, 0) << "a refused read leaves no abort flag";
}

// ---- Bad input ----

TEST_F(KdxRead, CountsBeyondCapacityAreWarnedAndCut) {
    struct Case {
        const char* name;
        std::string body;
        const char* warning;
        std::function<void()> check;
    };
    std::string many_forms;
    for (int n = 1; n <= 205; ++n) many_forms += " 1 0 0 1.0\n";
    std::string twins;
    for (int i = 0; i < 23; ++i) twins += tag(-777, 1, 0, 0);
    std::string fills = tag(-312, 55, 2, 0);
    for (int i = 0; i < 55; ++i) fills += " 1 0 0\n 0 1 1 1 2 3 4\n";
    std::string striations = tag(-326, 22) + " 1 0.3 0.2\n";
    for (int i = 0; i < 22; ++i) striations += " 1 0 0 0 1 0 0 0.1\n";
    std::string elements = tag(-330, 130);
    for (int i = 0; i < 130; ++i) elements += " 0 0 1 2\n";
    std::string intervals = tag(-322, 1) + " 1 0 2 10 0 10 0\n 1.0 0.1\n 18\n";
    for (int i = 0; i < 18; ++i) intervals += " 0.5 0.1\n";
    intervals += " 1 2 3 4 5\n 6 7 8 9 10\n 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n";
    std::string guests;
    for (int k = 0; k < 21; ++k) guests += tag(-666, 1, 0, 1000, 1, 1.0) + "G\n Face 0 0 1 Vector 1 0 0 (host)\n Face 0 0 1 Vector 1 0 0 (guest)\n 32 m3m 0\n 1 1 1\n 90 90 90\n 1 0 0 1.0\n 99 99 99 1.0\n 0 0 0\n";

    std::vector<Case> cases = {
        {"forms", "", "Limit reached for input forms: 201", [] {
             EXPECT_EQ(bc.nform, 200);
             EXPECT_EQ(bc.xtl_form_last[1], 200);
             EXPECT_EQ(bc.rot0[2], 20.0);  // the surplus forms are skipped, the sections read
         }},
        {"twins", twins, "Limit reached for twin operators: 21", [] { EXPECT_EQ(bc.ntwin, 20); }},
        {"fills", fills, "Limit reached for face/form fills: 55", [] {
             EXPECT_EQ(bc.nfill, 50);
             EXPECT_EQ(bc.fill_color[50], rgb2cref(2, 3, 4));
         }},
        {"striations", striations, "Limit reached for striated forms: 22", [] { EXPECT_EQ(bc.nstriations, 20); }},
        {"symmetry elements", elements, "Limit reached for symmetry elements: 130",
         [] { EXPECT_EQ(bc.nsym_elements, 120); }},
        {"growth intervals", intervals, "Limit reached for growth intervals: 18", [] {
             EXPECT_EQ(bc.growth_nint[1], 16);
             EXPECT_EQ(bc.zone_marker_pen, 10);  // lines after the surplus intervals still read
         }},
        {"guests", guests, "Limit reached for epitaxial crystals: 21", [] {
             EXPECT_EQ(bc.ncrystal, 20);
             EXPECT_EQ(wxgen.draw_mode, 3);  // the section after the dropped guest is read
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_state().put();
        ScriptedSeam seam;
        seam.expect(c.warning, "Warning", wxOK);
        std::string text = c.body.empty() ? head(earlier, many_forms.c_str()) : head() + c.body + tag(-110, 3);
        ASSERT_EQ(read_text(text + done), 0);
        EXPECT_TRUE(seam.done());
        c.check();
    }
}

TEST_F(KdxRead, CartesianMatricesBeyondCapacity) {
    bc.cartesian_mode = 1;
    std::string text = "Q\n     1    1     0     1 5.829     1\nmany.sym\n   70  1\n";
    for (int m = 1; m <= 70; ++m) text += " 1 0 0 0 1 0 0 0 " + std::to_string(m) + "\n";
    text += " 1 1 1\n 90 90 90\n 1 0 0 1.0\n 0.9999 0.9999 0.9999 1.0\n" + done;
    ScriptedSeam seam;
    seam.expect("Limit reached for symmetry matrices: 70", "Warning", wxOK);
    ASSERT_EQ(read_text(text), 0);
    EXPECT_EQ(bc.symmat_count[1], 62);
    EXPECT_EQ(bc.symmat[8][62][1], 62.0);
    EXPECT_EQ(bc.nform, 1);
}

TEST_F(KdxRead, LongWordsAreCutToTheirFields) {
    const std::string word(300, 'W');
    std::string guest = tag(-666, 1, 0, 1000, 1, 1.0) + std::string(300, 'G') + "\n Face 0 0 1 Vector 1 0 0 (host)\n" +
                        " Face 0 0 1 Vector 1 0 0 (guest)\n 32 " + word + " 0\n 1 1 1\n 90 90 90\n 99 99 99 1.0\n 0 0 0\n";
    ASSERT_EQ(read_text(head() + guest + tag(-327) + " " + word + "\n" + tag(-328) + word + " " + word + " " + word + " 1 2 3\n" +
                        tag(-112, 0, 0, 0, 0, 0, 12) + " 1 0\n 0 0\n 0 0 0 0 0 0\n" + word + "\n" + done),
              0);
    EXPECT_EQ(std::strlen(bc.crystal_title[2]), 63u);
    EXPECT_STREQ(bc.point_group_symbol[2], "WWWWW");
    EXPECT_STREQ(bc.form_letter[1], "W");
    EXPECT_EQ(std::strlen(bc.label_font_face), 63u);
    EXPECT_EQ(std::strlen(bc.spgp_hm), 63u);
    EXPECT_EQ(bc.xtl_rhombo[2], 0);
}

// A file whose header, cell or form rows do not hold the numbers they must is not read: the
// message names what is wrong and the model stays as it was.
TEST_F(KdxRead, FilesThatAreNotCrystalDataFail) {
    model_quartz();
    std::string commas = write("commas.kdx");
    std::replace(commas.begin(), commas.end(), '.', ',');
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0\x90\x91h6", 33);
    auto form = [](const char* row) { return head(earlier, row) + done; };
    const std::string guest = tag(-666, 1, 0, 1000, 1, 1.0) +
                              "G\n Face 0 0 1 Vector 1 0 0 (host)\n Face 0 0 1 Vector 1 0 0 (guest)\n"
                              " 32 m3m 0\n 1 1 1\n 90 90 90\n 1 0 0 1.0\n 10000 0 1 1.0\n 99 99 99 1.0\n 0 0 0\n";
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    auto indices = [this](const char* hkl, int line) {
        std::string text = invalid(std::string("Miller indices ") + hkl, line);
        return text.substr(0, text.find(" - the crystal")) + "\nMiller indices must lie between -9999 and 9999";
    };
    std::string utf16 = "\xff\xfe";
    for (char c : form(" 1 0 0 1.0\n")) utf16 += std::string(1, c) + '\0';
    const Case cases[] = {
        {"PNG picture", png, invalid("header line (columns 1-6 hold \"?\")", 2)},
        {"decimal commas", commas, invalid("header line (columns 24-29 hold \"  5,83\")", 2)},
        {"words in the header", "T\n    xx  m3m  abc     1  five     0\n 1 1 1\n 90 90 90\n 1 0 0 1.0\n" + done,
         invalid("header line (columns 1-6 hold \"    xx\")", 2)},
        {"words in the cell", "T\n    32  m3m     0     1 5.829     0\n one two three\n x y z\n 1 0 0 1.0\n" + done,
         invalid("cell", 3)},
        {"cell cut short", "T\n    32  m3m     0     1 5.829     0\n 1 1 1\n 90 90\n",
         damaged("the file ends inside the cell", 4)},
        {"UTF-16 text", utf16,
         "Error - the data file " + path("in.kdx") +
             " is UTF-16 text: data files are read as plain text (ASCII or UTF-8) - the crystal is left as it was"},
        {"form row without a distance", form(" 1 0 0\n"), invalid("form line 1", 5)},
        {"second form row of words", form(" 1 0 0 1.0\n 1 1 x 1.0\n"), invalid("form line 2", 6)},
        {"decimal comma in a form row", form(" 1 0 0 1,5 255 0 0 3\n"),
         "Error - the number 1,5 on line 5 of the data file " + path("in.kdx") +
             " is damaged - the crystal is left as it was"},
        {"index of 2000000000", form("2000000000         0         1     1.00000\n"), indices("2000000000 0 1", 5)},
        {"index beyond int", form(" 1 -99999999999 1 1.0\n"), indices("1 -2147483648 1", 5)},
        {"guest index of 10000", head() + guest + done, indices("10000 0 1", 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_refused(c.text, c.message);
    }

    // Indices at the limit are read as they are.
    start_state().put();
    ASSERT_EQ(read_text(form("-9999      9999         1     1.00000\n")), 0);
    EXPECT_EQ(bc.form_hkl[1][1], -9999);
    EXPECT_EQ(bc.form_hkl[1][2], 9999);
}

// The six cell values run on over line ends: written on two lines of three, a cell on one line, or
// split otherwise, opens with the same values, and the forms and sections after it start where they
// stand. A number after the last value on the line where the cell ends (one a blank split anywhere in
// the cell, or one too many) is told with that line and refuses the file.
TEST_F(KdxRead, CellValuesRunOnOverLineEnds) {
    auto file = [](const std::string& cell) {
        return "Test crystal\n    32  m3m     0     1  5.83     0\n" + cell + cube_form +
               "        99        99        99     1.00000\n" + done;
    };
    auto extra = [this](int line, const std::string& word) {
        return "Error - line " + std::to_string(line) + " of the data file " + path("in.kdx") + " holds the number " +
               word + " after its last value - the crystal is left as it was";
    };
    const struct {
        const char* name;
        std::string cell;
        std::string refused;  // the message, or empty when the file opens
    } cases[] = {
        {"as written", "   2.0000000   3.0000000   4.0000000\n  90.0000000  95.0000000  90.0000000\n", ""},
        {"one line", "   2.0000000   3.0000000   4.0000000  90.0000000  95.0000000  90.0000000\n", ""},
        {"two and four", " 2.0 3.0\n 4.0 90.0 95.0 90.0\n", ""},
        {"one, a blank line and five", " 2.0\n\n 3.0 4.0 90.0 95.0 90.0 a cell\n", ""},
        {"one line and a number more", " 2.0 3.0 4.0 90.0 95.0 90.0 7\n", extra(3, "7")},
        {"a number split on the line before the last", " 2.0 3. 0\n 4.0 90.0 95.0 90.0\n", extra(4, "90.0")},
        {"a number split on the last line", " 2.0 3.0 4.0\n 90.0 95. 0 90.0\n", extra(4, "90.0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.refused.empty()) {
            expect_refused(file(c.cell), c.refused);
            continue;
        }
        start_state().put();
        ScriptedSeam seam;
        ASSERT_EQ(read_text(file(c.cell)), 0);
        EXPECT_TRUE(seam.done());
        const double cell[6] = {bc.cell_a[1], bc.cell_b[1], bc.cell_c[1],
                                bc.cell_alpha[1], bc.cell_beta[1], bc.cell_gamma[1]};
        const double written[6] = {2.0, 3.0, 4.0, 90.0, 95.0, 90.0};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(cell[i], written[i]) << i;
        ASSERT_EQ(bc.nform, 1);
        EXPECT_EQ(bc.form_hkl[1][1], 1);
        EXPECT_EQ(bc.form_pattern[1], 3);
        EXPECT_EQ(bc.rot0[1], 10.0);  // the orientation lines after -998
    }
}

// Sections keep their own rule: a line of words abandons the section quietly; a counted record
// that it leaves unread is told.
TEST_F(KdxRead, NonNumbersInSectionsAbandonTheSection) {
    bc.color_axes = rgb2cref(5, 5, 5);
    ScriptedSeam seam;
    seam.expect("Warning - the data file " + path("in.kdx") +
                    ": the section of line 9 counts 1 fill but the file holds 0 of them whole (line 10 is cut short "
                    "or damaged): the list was cut to 0",
                "Warning", wxOK);
    ASSERT_EQ(read_text(head() + tag(-111, 0) + " a b c\n" + tag(-312, 1) + " x 0 0\n" + tag(-110, 1) + done), 0);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.nfill, 0);
    EXPECT_EQ(bc.color_axes, rgb2cref(5, 5, 5));
    EXPECT_EQ(bc.nform, 1);
    EXPECT_EQ(wxgen.draw_mode, 1);
}

// Tag lines as the format reads them: the word after the values is the section's name, with or
// without "!". A damaged tag line is told and skipped, never the whole file: a number cut by other
// text or a number after the sixth value skips its section, and so does a tag line cut short in a
// file of any version; a line whose tag is not a whole number belongs to no section, and a tag that
// opens no section is told in a file of the present version; such a line inside the twin block takes
// the block with it. Each case opens with the warning expected (or none) and the values read.
TEST_F(KdxRead, TagLinesAreReadAsTheFormatReadsThemAndDamagedOnesAreTold) {
    const std::string shading = " 0.5 0.25 0.125 0.75\n";
    const std::string plane = "-444     0     0     1     0   0.000000     0 !Composition_plane\n";
    const std::string twin = tag(-777, 1, 1, 1);
    auto shading_read = [] {
        EXPECT_EQ(bc.crystal_colors[1], rgb2cref(255, 0, 0));
        EXPECT_EQ(bc.shading_darkness_angle, 110.0);
        EXPECT_EQ(bc.illumination[1], 0.5);
        EXPECT_EQ(bc.shading_darkest, 0.75);
    };
    auto shading_skipped = [] {
        EXPECT_EQ(bc.shading_darkness_angle, 33.0);
        EXPECT_EQ(bc.illumination[1], 0.0625);
    };
    auto planes = [](int n) {
        return [n] {
            EXPECT_EQ(bc.ntwin, 1);
            EXPECT_EQ(bc.ncplane, n);
        };
    };
    const std::string stray7 = "line 7 belongs to no section and was skipped";
    // A line skipped inside the twin block takes the block with it.
    auto block_gone = [](int line) {
        return "with line " + std::to_string(line) +
               " skipped, the twins and composition planes that go with it left the crystal: 1 twin, 1 composition "
               "plane and the twin parents";
    };
    auto no_twin = [] {
        EXPECT_EQ(bc.ntwin, 0);
        EXPECT_EQ(bc.ncplane, 0);
        EXPECT_EQ(bc.twin_state, 0);
    };
    const struct {
        const char* name;
        const char* version;  // nullptr: both
        std::string sections;
        std::string note;  // the warning of a file that opens, the message of one refused
        std::function<void()> check;
        bool opens = true;
    } cases[] = {
        {"name without !", nullptr, "-311   255     0     0     1 110.000000     0 Shading\n" + shading, "", shading_read},
        {"name after ;", nullptr, "-311   255     0     0     1 110.000000     0 ;Shading\n" + shading, "", shading_read},
        {"one value more", nullptr, "-311   255     0     0     1 110.000000     0     7 !Shading\n" + shading,
         "the tag line -311 on line 7 holds the number 7 after its last value: that section was skipped",
         shading_skipped},
        {"a tag line cut short", nullptr, "-110 4 1 DisplayV7.3\n",
         "the tag line -110 on line 7 holds 2 of its 6 values: that section was skipped",
         [] { EXPECT_NE(wxgen.draw_mode, 4); }},
        {"a letter inside R", nullptr, "-311   255     0     0     1 11x0.000000     0 !Shading\n" + shading,
         "the tag line -311 on line 7 holds the damaged number 11x0.000000: that section was skipped", shading_skipped},
        {"a control byte inside I1", nullptr, "-311   2\x01" "55     0     0     1 110.000000     0 !Shading\n" + shading,
         "the tag line -311 on line 7 holds the damaged number 2?55: that section was skipped", shading_skipped},
        {"a letter before R", nullptr, "-311   255     0     0     1 O10.000000     0 !Shading\n" + shading,
         "the tag line -311 on line 7 holds the damaged number O10.000000: that section was skipped", shading_skipped},
        {"a comma in I1 of a plane", nullptr, twin + "-444     0,    0     1     0   0.000000     0 !Composition_plane\n",
         "the tag line -444 on line 8 holds the damaged number 0,: that section was skipped;\nwith line 8 skipped, the "
         "twins and composition planes that go with it left the crystal: 1 twin and the twin parents",
         [] {
             EXPECT_EQ(bc.ntwin, 0);
             EXPECT_EQ(bc.ncplane, 0);
             EXPECT_EQ(bc.twin_state, 0);
         }},
        {"a letter in the values of -998", nullptr,
         "-998     0     0     0     0   0.0x0000     0 !Done_rphi\n  10.0  20.0  30.0\n           1           0 "
         "          0\n   0.5   0.25   0.0   0.0\n           1\n",
         "the tag line -998 on line 7 holds the damaged number 0.0x0000, which is not used",
         [] { EXPECT_EQ(bc.rot0[2], 20.0); }},
        {"the end tag with a letter", nullptr,
         "-998x    0     0     0     0   0.000000     0 !Done_rphi\n  10.0  20.0  30.0\n           1           0 "
         "          0\n   0.5   0.25   0.0   0.0\n           1\n",
         "line 7 holds the tag -998x, read as the end tag -998", [] { EXPECT_EQ(bc.rot0[2], 20.0); }},
        {"the end tag cut to no end tag", nullptr, "-99x8    0     0     0     0   0.000000     0 !Done_rphi\n",
         "Error - unexpected end of file: " + path("in.kdx") +
             "\nThe file ends after line 7 where more of the data must follow - the crystal is left as it was",
         nullptr, false},
        {"a stray line whose tag has a letter", nullptr, "-5A stray line\n" + tag(-110, 4, 1), stray7,
         [] { EXPECT_EQ(wxgen.draw_mode, 4); }},
        {"a plane's tag with a comma", nullptr, twin + "-4,44     0     0     1     0   0.000000     0 !C\n" + plane,
         "line 8 belongs to no section and was skipped;\n" + block_gone(8), no_twin},
        {"a plane's tag cut short", current, twin + "-44      0     0     1     0   0.000000     0 !C\n" + plane,
         "line 8 holds the tag -44, which opens no section: it was skipped with the lines that follow it up to the "
         "next section;\n" + block_gone(8),
         no_twin},
        {"an unknown tag in an earlier file", earlier, twin + "-44      0     0     1     0   0.000000     0 !C\n" + plane,
         "", planes(1)},
        {"a rhombic section with its own indices and no twin", nullptr, tag(-555, 0, 0, 1, 1),
         "it holds 1 rhombic section with its own indices but no twin (line 7): a rhombic section needs the axis of "
         "a twin, so it was left out",
         [] {
             EXPECT_EQ(bc.ncplane, 0);
             EXPECT_EQ(bc.twin_state, 0);
         }},
        {"a rhombic section with its own indices after a twin", nullptr, twin + tag(-555, 0, 0, 1, 1), "", planes(1)},
        {"a control byte before a guest's point group", nullptr,
         tag(-666, 1, 0, 1000, 1, 1.0) + "G\n Face 0 0 1 Vector 1 0 0 (host)\n Face 1 1 1 Vector 1 -1 0 (guest)\n" +
             "   28   \x02 23     0\n 1 1 1\n 90 90 90\n 1 1 1 0.5\n 99 99 99 1.0\n 0 0 0\n",
         "line 11, the point group of the epitaxial crystal of line 7, holds bytes that are no text: they were read "
         "as blanks",
         [] {
             ASSERT_EQ(bc.ncrystal, 2);
             EXPECT_EQ(bc.point_group[2], 28);
             EXPECT_STREQ(bc.point_group_symbol[2], "23");
             EXPECT_EQ(bc.xtl_rhombo[2], 0);
         }},
        {"a stray printable byte before a guest's point group", nullptr,
         tag(-666, 1, 0, 1000, 1, 1.0) + "G\n Face 0 0 1 Vector 1 0 0 (host)\n Face 1 1 1 Vector 1 -1 0 (guest)\n" +
             "   11   # 32     1\n 1 1 1\n 90 90 120\n 1 0 0 0.5\n 99 99 99 1.0\n 0 0 0\n",
         "line 11, the point group of the epitaxial crystal of line 7, holds the stray text # before its symbol: it "
         "was passed over",
         [] {
             ASSERT_EQ(bc.ncrystal, 2);
             EXPECT_EQ(bc.point_group[2], 11);
             EXPECT_STREQ(bc.point_group_symbol[2], "32");
             EXPECT_EQ(bc.xtl_rhombo[2], 1);
         }},
    };
    for (const char* version : {earlier, current}) {
        for (const auto& c : cases) {
            if (c.version != nullptr && c.version != version) continue;
            SCOPED_TRACE(std::string(version) + " " + c.name);
            start_state().put();
            bc.shading_darkness_angle = 33.0;
            bc.illumination[1] = 0.0625;
            ScriptedSeam seam;
            if (!c.opens) {
                seam.expect(c.note, "Message", wxOK);
                EXPECT_EQ(read_text(head(version) + c.sections), 1);
                EXPECT_TRUE(seam.done());
                continue;
            }
            if (!c.note.empty())
                seam.expect("Warning - the data file " + path("in.kdx") + ": " + c.note, "Warning", wxOK);
            const int err = read_text(head(version) + c.sections + done);
            EXPECT_EQ(err, 0);
            EXPECT_TRUE(seam.done());
            if (err == 0) c.check();
        }
    }
    // Tags of another version's sections and a line of words that begins like a tag still read in
    // an earlier file without a word; tag lines cut short are told in it too (no writer wrote them).
    start_state().put();
    wxgen.draw_mode = 0;
    bc.twin_scaling_on = 0;
    EXPECT_EQ(opened_with_warning(head() + "-400 1x 2\n" + "-1.5 apples\n" + "-110 4 1 !DisplayV7.3\n" + "-332 1\n" + done),
              "the tag line -110 on line 9 holds 2 of its 6 values: that section was skipped;\nthe tag line -332 on "
              "line 10 holds 1 of its 6 values: that section was skipped");
    EXPECT_EQ(wxgen.draw_mode, 0);
    EXPECT_EQ(bc.twin_scaling_on, 0);
}

TEST_F(KdxRead, ColourPartsOutsideTheirRangeAreHeldAtItsEnds) {
    const std::string forms = "         1         0         0     1.00000 -322 300   7   3\n";
    ASSERT_EQ(read_text(head(earlier, forms.c_str()) + tag(-311, -1, 256, 1000) + " 1 0 0 0\n" + done), 0);
    EXPECT_EQ(bc.form_color[1], rgb2cref(0, 255, 7));
    EXPECT_EQ(bc.crystal_colors[1], rgb2cref(0, 255, 255));
}

// Numbers and codes that the model uses as indexes: one that names nothing fails the read with a
// message and leaves the model as it was; a pattern outside 0..15 (or a series other than 0 and 32)
// takes its initial value; the values at the ends of each range are taken as they are.
TEST_F(KdxRead, IndexesAndCodesAreCheckedWhenRead) {
    auto point_group = [](int code) {
        std::string text = head();
        char column[8];
        std::snprintf(column, sizeof column, "%6d", code);
        return text.replace(text.find('\n') + 1, 6, column);
    };
    auto guest = [](int code) {
        return tag(-666, 1, 0, 1000, 1, 1.0) + "G\n Face 0 0 1 Vector 1 0 0 (host)\n" +
               " Face 1 1 1 Vector 1 -1 0 (guest)\n " + std::to_string(code) +
               " m3m 0\n 1 1 1\n 90 90 90\n 1 1 1 0.5\n 99 99 99 1.0\n 0 0 0\n";
    };
    auto twins = [](int count, const std::string& parents) {
        std::string text;
        for (int i = 0; i < count; ++i) text += tag(-777, 1, 0, 0);
        return text + parents;
    };
    auto fill = [](int pattern, int crystal) {
        return tag(-312, 1, 2, 0) + " 1 0 0\n 0 1 " + std::to_string(pattern) + " " + std::to_string(crystal) +
               " 1 2 3\n";
    };
    auto striation = [](int crystal) {
        return tag(-326, 1) + " 1 0.3 0.2\n 1 0 0 0 1 0 " + std::to_string(crystal) + " 0.1\n";
    };
    auto display = [](const char* series, const char* patterns) {
        return tag(-111) + "   16 " + series + "     0\n" + patterns + "\n";
    };
    auto v55 = [](int striations, int imaginary) {
        return tag(-112, 1, 1, 1, 0, 0.0, 12) + "  4   1\n  0.5 0.25\n  1 2 3 4 5 6\ntimes\n  7 8 9 1\n" +
               " 10 11 12 13 14 15\n 16 17 18 " + std::to_string(striations) + " 13\n  1 0 1 1\n" +
               " 0.1 0.2 1.3 1.4\n 19 20 21 " + std::to_string(imaginary) + " 10\n";
    };
    auto zones = [](const char* patterns) {
        return tag(-322, 1) + " 1 0 0 10 0 10 0\n 1.0 0.1\n" + patterns + "\n 1 2 3 4 5\n" +
               " 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n";
    };

    const std::string other_parents = " 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";  // twins 7 to 20

    struct Case {
        const char* name;
        std::string text;
        int mode;
        std::string refused;  // the message of a refused file, or empty when the file reads
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        // Refused: the read fails and the model stays as it was.
        {"point group 77", point_group(77) + done, 0, invalid("point group 77", 2), nullptr},
        {"point group -1", point_group(-1) + done, 0, invalid("point group -1", 2), nullptr},
        {"point group 33", point_group(33) + done, 0, invalid("point group 33", 2), nullptr},
        {"point group 110", point_group(110) + done, 0, invalid("point group 110", 2), nullptr},
        {"appended crystal's point group", point_group(50), 1, invalid("point group 50", 2), nullptr},
        {"guest's point group", head() + guest(127) + done, 0, invalid("point group 127", 11), nullptr},
        {"parent beyond the twins", head() + twins(1, tag(-778, 2)) + done, 0,
         invalid("parent twin 2 of twin 1"), nullptr},
        {"negative parent", head() + twins(2, tag(-778, 0, -1)) + done, 0,
         invalid("parent twin -1 of twin 2"), nullptr},
        {"parents read before their twins", head() + tag(-778, 0, 0, 5) + twins(3, "") + done, 0,
         invalid("parent twin 5 of twin 3"), nullptr},
        {"parent on the continuation line", head() + twins(6, tag(-778) + "7" + other_parents) + done, 0,
         invalid("parent twin 7 of twin 6"), nullptr},
        {"fill crystal 21", head() + fill(3, 21) + done, 0, invalid("crystal 21 of fill 1", 9),
         nullptr},
        {"fill crystal -1", head() + fill(3, -1) + done, 0, invalid("crystal -1 of fill 1", 9),
         nullptr},
        {"striation crystal 21", head() + striation(21) + done, 0,
         invalid("crystal 21 of striation 1", 9), nullptr},

        // Patterns out of range take their initial values, without a message.
        {"form patterns 16 and -1",
         head(earlier, "         1         0         0     1.00000 255   0   0  16\n 1 1 1 1.0 1 2 3 -1\n") + done, 0,
         "", [] {
             EXPECT_EQ(bc.form_pattern[1], 0);
             EXPECT_EQ(bc.form_pattern[2], 0);
             EXPECT_EQ(bc.form_color[2], rgb2cref(1, 2, 3));
         }},
        {"fill pattern 99", head() + fill(99, 0) + done, 0, "", [] {
             EXPECT_EQ(bc.fill_pattern[1], 0);
             EXPECT_EQ(bc.fill_color[1], rgb2cref(1, 2, 3));
         }},
        {"pattern series 16 and line patterns 16, -3",
         head() + display("   16", "   16    15    15    15    15    15    15    15    -3    15    15    15") + done, 0,
         "", [] {
             EXPECT_EQ(wxgen.pattern_series, 0);
             EXPECT_EQ(bc.pattern_edges_front, 15);
             EXPECT_EQ(bc.pattern_stnet_upper, 15);
         }},
        {"striation and imaginary-edge patterns", head() + v55(20, 16) + done, 0, "", [] {
             EXPECT_EQ(bc.pattern_striations, 15);
             EXPECT_EQ(bc.pattern_edges_imag, 6);
             EXPECT_EQ(bc.color_edges_imag, rgb2cref(19, 20, 21));
         }},
        {"section patterns", head() + zones(" 15 40 15 15 -1") + done, 0, "", [] {
             EXPECT_EQ(bc.section_patterns[2], 15);
             EXPECT_EQ(bc.zone_marker_pattern, 15);
             EXPECT_EQ(bc.zone_marker_pen, 5);  // the section reads on
         }},

        // The ends of each range read as they are.
        {"point group 0 (none chosen yet)", point_group(0) + done, 0, "", [] { EXPECT_EQ(bc.point_group[1], 0); }},
        {"point group 32", point_group(32) + done, 0, "", [] { EXPECT_EQ(bc.point_group[1], 32); }},
        {"point group 126", point_group(126) + done, 0, "", [] { EXPECT_EQ(bc.point_group[1], 126); }},
        {"guest's point group 111", head() + guest(111) + done, 0, "",
         [] { EXPECT_EQ(bc.point_group[2], 111); }},
        {"parents up to the last twin",
         head() + twins(6, tag(-778, 0, 1, 2, 3, 99.9, 6) + "6" + other_parents) + done, 0, "", [] {
             EXPECT_EQ(bc.twin_parent[5], 6);  // a later twin: the calculation reports it
             EXPECT_EQ(bc.twin_parent[6], 6);
         }},
        {"parent in an unused slot", head() + twins(1, tag(-778, 0, 99)) + done, 0, "",
         [] { EXPECT_EQ(bc.twin_parent[2], 99); }},
        {"fill crystal 20, pattern 15", head() + fill(15, 20) + done, 0, "", [] {
             EXPECT_EQ(bc.fill_xtl[1], 20);
             EXPECT_EQ(bc.fill_pattern[1], 15);
         }},
        {"striation crystal 20", head() + striation(20) + done, 0, "",
         [] { EXPECT_EQ(bc.striation_crystal[1], 20); }},
        {"pattern series 32, patterns 0", head() + display("   32", " 0 0 0 0 0 0 0 0 0 0 0 0") + done, 0, "", [] {
             EXPECT_EQ(wxgen.pattern_series, 32);
             EXPECT_EQ(bc.pattern_stnet_upper, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_state().put();
        some_model();
        const auto model = model_bytes();
        ScriptedSeam seam;
        if (!c.refused.empty()) seam.expect(c.refused, "Error", wxOK);
        const int err = read_text(c.text, c.mode);
        EXPECT_TRUE(seam.done());
        if (!c.refused.empty()) {
            EXPECT_EQ(err, 1);
            expect_unchanged(model);
        } else {
            ASSERT_EQ(err, 0);
            c.check();
        }
    }
}

// Every prefix of a full file reads without harm; a failed read leaves the model as it was.
TEST_F(KdxRead, TruncatedFiles) {
    model_epitaxy();
    add_twin(1, 1, 1, 1, 180);
    const std::string full = write("full.kdx");
    start_state().put();
    some_model();
    const auto model = model_bytes();
    for (std::size_t n = 0; n < full.size(); n += 7) {
        SCOPED_TRACE(n);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        int err = read_text(full.substr(0, n));
        if (err == 1) {
            expect_unchanged(model);
        } else {
            EXPECT_EQ(err, 0);
            start_state().put();
            some_model();
        }
    }
}

}  // namespace

}  // namespace kdx_read_test_file
