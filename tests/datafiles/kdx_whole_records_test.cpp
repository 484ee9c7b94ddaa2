// Every line of the data file holds its record, or is told with its own line and takes its record
// with it: a damaged tag word inside the twin block, a tag line cut short or with a number more, a
// mark before a number, a number that a blank splits, a Cartesian count line with a number more and
// a counted record the file does not hold whole. A tag the program does not know beside the twin
// block leaves the block. Composition planes of a file without a twin cut crystal 1 as the file says.
// The writer's exponent form is the fewest digits that read back.
#include "kdx_fixture.h"

#include "kdx_write_text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

// This file's own namespace: its names and its using directive reach no other file.
namespace kdx_whole_records_test_file {
using namespace kdx_test;
using kaldex::test::ScriptedSeam;

namespace {

const std::string examples = std::string(KALDEX_SOURCE_DIR) + "/examples/";
const std::string half_crystals = std::string(KALDEX_SOURCE_DIR) + "/tests/datafiles/half_crystals/";

std::string example(const char* name) { return read_file(examples + name); }

// The example with its first line that begins with `from` given `to` there.
std::string example_with(const char* name, const std::string& from, const std::string& to) {
    std::string text = example(name);
    const std::size_t at = text.find(from);
    if (at == std::string::npos) ADD_FAILURE() << from << " is not in " << name;
    else text.replace(at, from.size(), to);
    return text;
}

class KdxWholeRecords : public KdxTest {
protected:
    // The model is written and read again without a word: the text written.
    std::string saved_and_reopened() {
        const std::string saved = write("saved.kdx");
        ScriptedSeam quiet;
        EXPECT_EQ(read_fresh("saved.kdx"), 0);
        return saved;
    }
};

}  // namespace

// A damaged tag word on a line of the twin block is a line skipped inside the block: the block
// leaves with it, told, so neither twin example opens as two whole crystals crossing; Save writes
// none of the block.
TEST_F(KdxWholeRecords, ADamagedTagWordInsideTheTwinBlockTakesTheBlock) {
    const struct {
        const char* tag;
        int line;
        const char* damaged;
    } cases[] = {
        {"-444", 27, "-444e"}, {"-444", 27, "-4,44"}, {"-444", 27, "-0x444"}, {"-444", 27, "-4q44"},
        {"-778", 28, "-77,8"}, {"-778", 28, "-778e"},
    };
    for (const char* name : {"contact_twin.kdx", "spinel_twin_cube.kdx"}) {
        // The crystal without its twin block (lines 26 to 28).
        start_state().put();
        std::string untwinned = example(name);
        for (int i = 0; i < 3; ++i) untwinned = with_line(untwinned, 26, nullptr);
        ASSERT_EQ(read_text(untwinned), 0);
        const auto whole = calculated();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.damaged);
            start_state().put();
            const std::string line = std::to_string(c.line);
            EXPECT_EQ(opened_with_warning(example_with(name, std::string("\n") + c.tag, std::string("\n") + c.damaged)),
                      "line " + line + " belongs to no section and was skipped;\nwith line " + line +
                          " skipped, the twins and composition planes that go with it left the crystal: 1 twin" +
                          (c.line == 27 ? " and the twin parents" : ", 1 composition plane and the twin parents"));
            EXPECT_EQ(bc.ntwin, 0);
            EXPECT_EQ(bc.ncplane, 0);
            EXPECT_EQ(bc.twin_state, 0);
            EXPECT_EQ(calculated(), whole);
            const std::string saved = saved_and_reopened();
            for (const char* tag : {"-777", "-888", "-444", "-778"}) EXPECT_EQ(saved.find(tag), std::string::npos);
        }
    }
}

// Composition planes in an undamaged file without a twin (the twins deleted, the planes kept) are
// read silently and cut crystal 1, and Save writes them again.
TEST_F(KdxWholeRecords, PlanesWithoutATwinCutTheCrystalAsBefore) {
    const std::string text = read_file(half_crystals + "contact_twin_without_twin_line.kdx");
    ASSERT_EQ(text, with_line(example("contact_twin.kdx"), 26, nullptr));  // the example less its twin line
    ScriptedSeam quiet;
    ASSERT_EQ(read_text(text), 0);
    EXPECT_EQ(bc.ntwin, 0);
    ASSERT_EQ(bc.ncplane, 1);
    EXPECT_EQ(bc.cplane_hkl[1][1], 1);
    EXPECT_NE(bc.twin_state, 0);
    const auto cut = calculated();
    EXPECT_EQ(cut, std::make_pair(9, 9));  // the octahedron less the corner beyond (1 1 1)
    EXPECT_NE(saved_and_reopened().find("-444     1     1     1"), std::string::npos);
    EXPECT_EQ(bc.ncplane, 1);
    EXPECT_EQ(calculated(), cut);
}

// A tag line of the present version that ends before its six values is told and its section
// skipped, never read with zeros; in the twin block it takes the block.
TEST_F(KdxWholeRecords, ATagLineCutShortIsToldAndSkipped) {
    const std::string block_gone = "the twins and composition planes that go with it left the crystal: ";
    auto no_block = [] {
        EXPECT_EQ(bc.ntwin, 0);
        EXPECT_EQ(bc.ncplane, 0);
    };
    const struct {
        const char* name;
        std::string text;
        std::string note;
        std::function<void()> check;
    } cases[] = {
        {"twin law", example_with("contact_twin.kdx", "-777     1     1     1     0 180.000000     0 !Reflection_twin",
                                  "-777     1     1"),
         "the tag line -777 on line 26 holds 2 of its 6 values: that section was skipped;\nwith line 26 skipped, " +
             block_gone + "1 composition plane",
         no_block},
        {"composition plane", example_with("contact_twin.kdx", "-444     1     1     1     0   0.000000     0 !Comp",
                                           "-444     1     1 !Comp"),
         "the tag line -444 on line 27 holds 2 of its 6 values: that section was skipped;\nwith line 27 skipped, " +
             block_gone + "1 twin and the twin parents",
         no_block},
        {"label font", example_with("contact_twin.kdx", "0.000000    12 !DisplayV5.5", "0.000000 !DisplayV5.5"),
         "the tag line -112 on line 15 holds 5 of its 6 values: that section was skipped",
         [] { EXPECT_EQ(bc.label_font_size, 14); }},
        {"list length", example_with("contact_twin.kdx", "1.000000    20 !Space group", "1.000000"),
         "the tag line -328 on line 34 holds 5 of its 6 values: that section was skipped",
         [] { EXPECT_EQ(bc.spgp_max_forms, 33); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_state().put();
        bc.label_font_size = 14;
        bc.spgp_max_forms = 33;
        EXPECT_EQ(opened_with_warning(c.text), c.note);
        c.check();
    }
}

// A mark before a tag line's number ("%12", ":20") is a damaged number: told, and its section
// skipped, as a letter in the number is; never read as 0.
TEST_F(KdxWholeRecords, AMarkBeforeATagLineNumberIsADamagedNumber) {
    const std::string font = "0.000000    12 !DisplayV5.5", list = "1.000000    20 !Space group";
    auto font_kept = [] { EXPECT_EQ(bc.label_font_size, 14); };
    const struct {
        std::string from;
        const char* word;
        const char* tag;
        int line;
        std::function<void()> check;
    } cases[] = {
        {font, "%12", "-112", 15, font_kept},
        {font, "/12", "-112", 15, font_kept},
        {font, "@12", "-112", 15, font_kept},
        {font, ";12", "-112", 15, font_kept},
        {list, ":20", "-328", 34, [] { EXPECT_EQ(bc.spgp_max_forms, 33); }},
        {"0.500000     1 !3D", "&1", "-329", 36, [] { EXPECT_EQ(bc.symmetry_shown, 1); }},
        {"110.000000     0 !Shading", "&1", "-311", 29, [] { EXPECT_EQ(bc.shading_darkness_angle, 33.0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        start_state().put();
        bc.label_font_size = 14;
        bc.spgp_max_forms = 33;
        bc.symmetry_shown = 1;
        bc.shading_darkness_angle = 33.0;
        // The number before the name becomes the damaged word, in its column.
        std::string to = c.from;
        const std::size_t name = to.find(" !");
        const std::size_t number = to.find_last_not_of(' ', name) + 1 - std::strlen(c.word);
        to.replace(number, std::strlen(c.word), c.word);
        EXPECT_EQ(opened_with_warning(example_with("contact_twin.kdx", c.from, to)),
                  std::string("the tag line ") + c.tag + " on line " + std::to_string(c.line) +
                      " holds the damaged number " + c.word + ": that section was skipped");
        c.check();
    }
}

// A blank, tab, vertical tab or form feed inside a number splits it in two: the line then holds a
// number more than its record. A cell line so split fails the read naming the line; a main form line
// is taken with its eight values; a guest line leaves the guest out, a settings line is skipped with
// its section; each is told.
TEST_F(KdxWholeRecords, ANumberSplitByABlankIsTold) {
    auto refused = [this](int line, const std::string& word) {
        return "Error - line " + std::to_string(line) + " of the data file " + path("in.kdx") + " holds the number " +
               word + " after its last value - the crystal is left as it was";
    };
    const std::string eight_taken =
        "line 6 holds the number 1 after its last value (a number may be split): form 2 was taken with the 8 values "
        "before it";
    auto split_form = [] {
        ASSERT_EQ(bc.nform, 4);
        EXPECT_EQ(bc.form_dist[2], 1.0);
        EXPECT_EQ(bc.form_color[2], rgb2cref(255, 255, 255));
        EXPECT_EQ(bc.form_pattern[2], 0);
    };
    const struct {
        const char* name;
        std::string text;
        std::string message;  // the refusal, or the warning's notes of a file that opens
        bool opens;
        std::function<void()> check;
    } cases[] = {
        {"form distance", example_with("quartz.kdx", "1.35000", "1. 35000"), eight_taken, true, split_form},
        {"form distance split by a tab", example_with("quartz.kdx", "1.35000", "1.\t35000"), eight_taken, true,
         split_form},
        // The cell's values run on over line ends: the split is told where they end.
        {"cell edge split by a form feed", example_with("quartz.kdx", "5.4052000", "5.40\f52000"),
         refused(4, "120.0000000"), false, nullptr},
        {"guest translation", example_with("epitaxial_pair.kdx", "0.2500000", "0.2 500000"),
         "line 35 holds the number 0.0000000 after its last value: the epitaxial crystal of line 26 was left out with it",
         true,
         [] {
             EXPECT_EQ(bc.ncrystal, 1);
             EXPECT_EQ(bc.nform, 1);
         }},
        {"guest cell split by a vertical tab", example_with("epitaxial_pair.kdx", "m3m     0\n   1.0000000   1.0000000",
                                                            "m3m     0\n   1.0000000   1.0\v000000"),
         "line 31 holds the number 1.0000000 after its last value: the epitaxial crystal of line 26 was left out with "
         "it",
         true, [] { EXPECT_EQ(bc.ncrystal, 1); }},
        {"shading row", example_with("contact_twin.kdx", "-0.301511   0.301511", "-0.301511   0.30 1511"),
         "line 30 holds the number 0.000000 after its last value: that line and the rest of its section were skipped",
         true, [] { EXPECT_EQ(bc.illumination[1], 0.0625); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_state().put();
        bc.illumination[1] = 0.0625;
        std::vector<std::string> told;
        const int err = read_telling(c.text, told);
        EXPECT_EQ(err, c.opens ? 0 : 1);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], c.opens ? "Warning - the data file " + path("in.kdx") + ": " + c.message : c.message);
        if (c.check) c.check();
    }
    // A form line split where it has no colour holds five values: the form is taken without colour,
    // told.
    start_state().put();
    const std::string no_colour = example_with("quartz.kdx", "1.35000 255 255 255   1", "1. 35000");
    EXPECT_EQ(opened_with_warning(no_colour), "line 6 holds 5 of the 8 values of form 2 (a number may be split or "
                                              "lost): the form was taken without its colour and pattern");
}

// A record the file does not hold whole leaves nothing of itself: a guest translation line cut short
// takes neither translation nor distance from it, a counted striation or fill whose line is missing
// is no striation or fill; the note says what left, and Save writes the crystal as read.
TEST_F(KdxWholeRecords, ARecordNotHeldWholeLeavesNothingOfItself) {
    // The guest's translation line without its third number.
    EXPECT_EQ(opened_with_warning(example_with("epitaxial_pair.kdx", "   0.0000000   0.2500000   0.0000000",
                                               "   0.0000000   0.2500000")),
              "the translation line of the epitaxial crystal of line 26 (line 35) holds 2 of its 3 values: the crystal "
              "was taken without translations, at the distance its tag line gives");
    ASSERT_EQ(bc.ncrystal, 2);
    EXPECT_EQ(bc.epi_translation_par[2], 0.0);
    EXPECT_EQ(bc.epi_dist[2], 0.3);
    EXPECT_EQ(bc.epi_flag_a[2], 0);
    saved_and_reopened();
    EXPECT_EQ(bc.epi_translation_par[2], 0.0);
    EXPECT_EQ(bc.epi_dist[2], 0.3);

    // A striation section counting one striation whose line is missing, and a fill section counting
    // two fills whose second lacks its second line: the list ends before the record cut.
    const struct {
        const char* section;
        const char* before;  // the tag the section is put before in the quartz example
        const char* counts;
        std::function<void()> check;
    } lists[] = {
        {"-326     1     0     0     0   0.000000     0 !Striations\n    0  1.000000  1.000000\n", "-327",
         "1 striation but the file holds 0", [] { EXPECT_EQ(bc.nstriations, 0); }},
        {"-312     2     0     0     0   0.000000     0 !Fills\n    1     0     0\n"
         "    1     1     9     1   0 200 100\n    0     1     1\n",
         "-322", "2 fills but the file holds 1",
         [] {
             EXPECT_EQ(bc.nfill, 1);
             EXPECT_EQ(bc.fill_kind[1], 1);
         }},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.counts);
        start_state().put();
        std::string text = example("quartz.kdx");
        const std::size_t at = text.find(c.before);
        text.insert(at, c.section);
        const std::size_t tag_line = lines_of(text.substr(0, at)).size() + 1;
        const std::string whole = c.counts;
        EXPECT_EQ(opened_with_warning(text), "the section of line " + std::to_string(tag_line) + " counts " + whole +
                                                 " of them whole: the list was cut to " + whole.back());
        c.check();
        saved_and_reopened();
        c.check();
    }
}

// The text with the version of its header line given.
std::string of_version(const char* version, std::string text) {
    text.replace(text.find("5.83"), 4, version);
    return text;
}

// A Cartesian guest after the cube of the Cartesian example, whose count line is given.
std::string cartesian_guest(const std::string& count_line) {
    std::string text = example("cartesian_cube.kdx");
    text.insert(text.find("-311"),
                "-666     1     0  1000     1   0.300000     0 !Epitaxy\nGuest\nprism.sym\n" + count_line +
                    "\n  1.000000000  0.000000000  0.000000000  0.000000000  1.000000000\n"
                    "  0.000000000  0.000000000  0.000000000  1.000000000\n"
                    " Face 0.0 0.0 1.0 Vector 1.0 0.0 0.0 (host)\n Face 0.0 0.0 1.0 Vector 1.0 0.0 0.0 (guest)\n"
                    "    1    1     0\n   1.0000000   1.0000000   1.0000000\n  90.0000000  90.0000000  90.0000000\n"
                    "  1.0 0.0 0.0 0.5\n  0.9999 0.9999 0.9999 1.0\n   0.0000000   0.0000000   0.0000000\n");
    // Its form letter, and its colour line of the 3D parameters.
    text.replace(text.find(" # #\n"), 5, " # # #\n");
    text.replace(text.find("    1     1     1\n"), 18, "    1     1     2\n");
    text.insert(text.find("-330"), "  0   0   0\n");
    return text;
}

// Each line holds its record or is told with its own line: a tag line with a number more (a blank
// split its real) or cut short in a file of any version skips its section, and in the twin block the
// block; a value line with a number more or a mark before a number takes none of its values and
// skips the rest of its section, leaves its guest out or fails the read by the reader's rule; a form
// line with a ninth value keeps its eight. What was read is what Save writes and the file reopens
// with.
TEST_F(KdxWholeRecords, EveryLineHoldsItsRecordOrIsToldWithItsLine) {
    auto twin_gone = [](int line, const std::string& what) {
        return ";\nwith line " + std::to_string(line) +
               " skipped, the twins and composition planes that go with it left the crystal: " + what;
    };
    auto no_twin = [] {
        EXPECT_EQ(bc.ntwin, 0);
        EXPECT_EQ(bc.ncplane, 0);
    };
    auto skipped = [](const char* tag, int line, const std::string& word) {
        return std::string("the tag line ") + tag + " on line " + std::to_string(line) + " holds the number " + word +
               " after its last value: that section was skipped";
    };
    auto guest_left = [](int line, const std::string& word) {
        return "line " + std::to_string(line) + " holds the number " + word +
               " after its last value: the epitaxial crystal of line 26 was left out with it";
    };
    auto one_crystal = [] { EXPECT_EQ(bc.ncrystal, 1); };
    const ToldCase cases[] = {
        {"-329 real split", example_with("contact_twin.kdx", "0.500000     1 !3D", "0.50000 0 1 !3D"),
         skipped("-329", 36, "1"), [] { EXPECT_EQ(bc.symmetry_shown, 1); }},
        {"-332 real split", example_with("contact_twin.kdx", "0.000010     0 !Twin", "0.0 00010     0 !Twin"),
         skipped("-332", 44, "0"), [] { EXPECT_EQ(bc.twin_scale_step, 0.125); }},
        {"-322 real split", example_with("contact_twin.kdx", "0.000000     0 !Sections", "0. 500000     0 !Sections"),
         skipped("-322", 31, "0"), [] { EXPECT_EQ(bc.section_height, 0.75); }},
        {"-112 font size split", example_with("contact_twin.kdx", "    12 !DisplayV5.5", "    1 2 !DisplayV5.5"),
         skipped("-112", 15, "2"), [] { EXPECT_EQ(bc.label_font_size, 14); }},
        {"-111 a number more", example_with("contact_twin.kdx", "0 !Display\n", "0 3 !Display\n"),
         skipped("-111", 7, "3"), [] { EXPECT_EQ(bc.line_width_screen, 2.5); }},
        {"-777 a number more", example_with("contact_twin.kdx", "0 !Reflection", "0 4 !Reflection"),
         skipped("-777", 26, "4") + twin_gone(26, "1 composition plane"), no_twin},
        {"-666 real split", example_with("epitaxial_pair.kdx", "0.300000     0 !Epitaxy", "0. 300000     0 !Epitaxy"),
         skipped("-666", 26, "0"), one_crystal},
        {"-666 a number more", example_with("epitaxial_pair.kdx", "0 !Epitaxy", "0 1 !Epitaxy"),
         skipped("-666", 26, "1"), one_crystal},
        {"-777 cut short in a 5.80 file",
         of_version("5.80", example_with("contact_twin.kdx",
                                         "-777     1     1     1     0 180.000000     0 !Reflection_twin",
                                         "-777     1     1     1")),
         "the tag line -777 on line 26 holds 3 of its 6 values: that section was skipped" +
             twin_gone(26, "1 composition plane"),
         no_twin},
        {"guest relation vector split", example_with("epitaxial_pair.kdx", "Vector      1     0     0 (host)",
                                                     "Vector      1     7     0     0 (host)"),
         guest_left(28, "0"), one_crystal},
        {"guest point-group line with a number more",
         example_with("epitaxial_pair.kdx", "   32   m3m     0\n", "   32   m3m     0     7\n"), guest_left(30, "7"),
         one_crystal},
        {"a mark before a number", example_with("contact_twin.kdx", "   0.301511   0.000000", "   %0.301511   0.000000"),
         "line 30 holds the damaged number %0.301511: that line and the rest of its section were skipped",
         [] { EXPECT_EQ(bc.illumination[1], 0.0625); }},
        {"orientation line split", example_with("contact_twin.kdx", "\n      0.000000000", "\n      0.0 00000000"),
         "line 47 holds the number 0.000000000 after its last value: that line and the orientation lines after it "
         "were skipped",
         [] { EXPECT_EQ(bc.rot0[1], 5.0); }},
        {"orientation line split in a 5.80 file",
         of_version("5.80", example_with("contact_twin.kdx", "\n      0.000000000", "\n      0.0 00000000")),
         "line 47 holds the number 0.000000000 after its last value: that line and the orientation lines after it "
         "were skipped",
         [] { EXPECT_EQ(bc.rot0[1], 5.0); }},
        {"orientation flags with a number more",
         example_with("contact_twin.kdx", "           1           0           0\n", "           1           0    0     0\n"),
         "line 48 holds the number 0 after its last value: that line and the orientation lines after it were "
         "skipped",
         [] {
             EXPECT_EQ(bc.rot0[1], 0.0);  // the line before is whole
             EXPECT_EQ(bc.clino_view, 0);
         }},
        {"form line with a ninth value", example_with("quartz.kdx", "200 200 255   2", "200 200 255   2   9"),
         "line 5 holds the number 9 after its last value (a number may be split): form 1 was taken with the 8 "
         "values before it",
         [] {
             EXPECT_EQ(bc.nform, 4);
             EXPECT_EQ(bc.form_pattern[1], 2);
             EXPECT_EQ(bc.form_color[1], rgb2cref(200, 200, 255));
         }},
        {"cell length split on line 3", example_with("quartz.kdx", "4.9134000   5.4052000", "4.9134000   5.40 52000"),
         "Error - line 4 of the data file " + path("in.kdx") +
             " holds the number 120.0000000 after its last value - the crystal is left as it was",
         nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_state().put();
        bc.symmetry_shown = 1;
        bc.twin_scale_step = 0.125;
        bc.section_height = 0.75;
        bc.label_font_size = 14;
        bc.illumination[1] = 0.0625;
        bc.rot0[1] = 5.0;
        bc.clino_view = 0;
        bc.line_width_screen = 2.5;
        std::vector<std::string> told;
        const int err = read_telling(c.text, told);
        ASSERT_EQ(err, c.opens ? 0 : 1);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], c.opens ? "Warning - the data file " + path("in.kdx") + ": " + c.message : c.message);
        if (!c.opens) continue;
        c.check();
        saved_and_reopened();
        c.check();
    }
}

// The count line of the Cartesian symmetry matrices with a number more: the main crystal's fails the
// read naming its line, a guest's leaves the guest out.
TEST_F(KdxWholeRecords, ACartesianCountLineWithANumberMoreIsTold) {
    start_state().put();
    bc.cartesian_mode = 1;
    std::vector<std::string> told;
    EXPECT_EQ(read_telling(example_with("cartesian_cube.kdx", "    4  0\n", "    4  0 7\n"), told), 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Error - line 4 of the data file " + path("in.kdx") +
                           " holds the number 7 after its last value - the crystal is left as it was");

    start_state().put();
    bc.cartesian_mode = 1;
    {
        ScriptedSeam quiet;
        ASSERT_EQ(read_text(cartesian_guest("    1  0")), 0);
    }
    EXPECT_EQ(bc.ncrystal, 2);
    start_state().put();
    bc.cartesian_mode = 1;
    const std::string text = cartesian_guest("    1  0 7");
    const int tag_line = static_cast<int>(lines_of(text.substr(0, text.find("-666"))).size()) + 1;
    EXPECT_EQ(opened_with_warning(text), "line " + std::to_string(tag_line + 3) +
                                             " holds the number 7 after its last value: the epitaxial crystal of "
                                             "line " + std::to_string(tag_line) + " was left out with it");
    EXPECT_EQ(bc.ncrystal, 1);
    saved_and_reopened();
    EXPECT_EQ(bc.ncrystal, 1);
}

// A tag the program does not know, right before or after the twin block, is ignored as the format
// says and the block stays; between two of its sections it parts them, and the block leaves.
TEST_F(KdxWholeRecords, AnUnknownTagBesideTheTwinBlockLeavesTheBlock) {
    const std::string unknown = "-400     0     0     0     0   0.000000     0 !Other\n";
    const struct {
        const char* before;
        int line;
        bool block_stays;
    } cases[] = {{"-777", 26, true}, {"-311", 29, true}, {"-444", 27, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        start_state().put();
        std::string text = example("contact_twin.kdx");
        text.insert(text.find(std::string("\n") + c.before) + 1, unknown);
        const std::string note = "line " + std::to_string(c.line) +
                                 " holds the tag -400, which opens no section: it was skipped with the lines that "
                                 "follow it up to the next section";
        EXPECT_EQ(opened_with_warning(text),
                  c.block_stays ? note
                                : note + ";\nwith line 27 skipped, the twins and composition planes that go with it "
                                         "left the crystal: 1 twin, 1 composition plane and the twin parents");
        EXPECT_EQ(bc.ntwin, c.block_stays ? 1 : 0);
        EXPECT_EQ(bc.ncplane, c.block_stays ? 1 : 0);
        saved_and_reopened();
        EXPECT_EQ(bc.ntwin, c.block_stays ? 1 : 0);
    }
}

// The writer's exponent form keeps the fewest digits that read back as the value.
TEST_F(KdxWholeRecords, LargeAndTinyRealsAreWrittenWithTheFewestDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1e300, "1e+300"},
        {1e200, "1e+200"},
        {-1e15, "-1e+15"},
        {1e-300, "1e-300"},
        {1e23, "1e+23"},
        {1.0 / 3.0 * 1e20, "3.333333333333333e+19"},
        {std::ldexp(1.0, 70), "1.1805916207174113e+21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = kdx::exact_real(c.value, 12, 6, "value");
        EXPECT_EQ(text.substr(text.find_first_not_of(' ')), c.text);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value);
        const std::string fixed = kdx::real(c.value, 12, 6, "value");
        if (std::abs(c.value) >= 1e15) EXPECT_EQ(fixed, text);
    }
    EXPECT_EQ(kdx::exact_real(1.35, 12, 5, "value"), "     1.35000");  // the layout where it holds the value
}

}  // namespace kdx_whole_records_test_file
