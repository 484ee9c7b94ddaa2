// A section skipped for a damaged or lost line takes with it what exists only with it: a twin and
// its composition planes go together, a striation section skipped at its head leaves no striation,
// and the note says what left the crystal. A form line whose colour is no whole number is taken
// without its colour.
#include "kdx_fixture.h"

#include <functional>

// This file's own namespace: its names and its using directive reach no other file.
namespace kdx_skipped_sections_test_file {
using namespace kdx_test;
using kaldex::test::ScriptedSeam;

namespace {

const std::string examples = std::string(KALDEX_SOURCE_DIR) + "/examples/";
const std::string half_crystals = std::string(KALDEX_SOURCE_DIR) + "/tests/datafiles/half_crystals/";

class KdxSkippedSections : public KdxTest {};

// The contact twin with a damaged or skipped line of its twin block: the file opens
// as the crystal without any twin (the whole octahedron, not two crossing ones nor half of one),
// the warning says what left the crystal, and Save writes no part of the twin block.
TEST_F(KdxSkippedSections, ATwinAndItsCompositionPlanesGoTogether) {
    const std::string twin = read_file(examples + "contact_twin.kdx");
    const std::string plane_tag = "-444     1     1     1     0   0.000000     0 !Composition_plane";
    const std::string twin_gone = "with line 27 skipped, the twins and composition planes that go with it left the "
                                  "crystal: 1 twin and the twin parents";
    const std::string plane_gone = "with line 26 skipped, the twins and composition planes that go with it left the "
                                   "crystal: 1 composition plane";
    auto damaged_plane = [&](const std::string& from, const std::string& to) {
        std::string line = plane_tag;
        line.replace(line.find(from), from.size(), to);
        return "the tag line -444 on line 27 holds the damaged number " + to + ": that section was skipped;\n" +
               twin_gone;
    };
    auto plane_line = [&](const std::string& from, const std::string& to) {
        std::string line = plane_tag;
        line.replace(line.find(from), from.size(), to);
        return with_line(twin, 27, line.c_str());
    };
    const struct {
        const char* name;
        std::string text;
        std::string note;
    } cases[] = {
        {"plane I1 with a comma (fixture)", read_file(half_crystals + "contact_twin_damaged_plane.kdx"),
         damaged_plane("1", "1,5")},
        {"plane I4 with a letter", plane_line("1     0   0", "1     0q   0"), damaged_plane("0", "0q")},
        {"plane R with a dangling exponent", plane_line("0.000000", "0e"), damaged_plane("0.000000", "0e")},
        {"plane I4 in hexadecimal", plane_line("1     0   0", "1     0x0   0"), damaged_plane("0", "0x0")},
        {"twin parents with a letter", with_line(twin, 28, "-778     0     0     0     0  99.9q0000     0 !Twin_parents"),
         "the tag line -778 on line 28 holds the damaged number 99.9q0000: that section was skipped;\nwith line 28 "
         "skipped, the twins and composition planes that go with it left the crystal: 1 twin, 1 composition plane and "
         "the twin parents"},
        {"twin tag with a comma", with_line(twin, 26, "-,777     1     1     1     0 180.000000     0 !Reflection_twin"),
         "line 26 belongs to no section and was skipped;\n" + plane_gone},
        {"twin tag with a letter", with_line(twin, 26, "-777e     1     1     1     0 180.000000     0 !Reflection_twin"),
         "line 26 belongs to no section and was skipped;\n" + plane_gone},
        {"twin tag in hexadecimal", with_line(twin, 26, "-0x777     1     1     1     0 180.000000     0 !Reflection_twin"),
         "line 26 belongs to no section and was skipped;\n" + plane_gone},
        {"twin tag -inf", with_line(twin, 26, "-inf     1     1     1     0 180.000000     0 !Reflection_twin"),
         "line 26 belongs to no section and was skipped;\n" + plane_gone},
    };
    // The crystal of the file without its twin block.
    std::string untwinned = twin;
    for (int i = 0; i < 3; ++i) untwinned = with_line(untwinned, 26, nullptr);
    ASSERT_EQ(read_text(untwinned), 0);
    const std::pair<int, int> whole = calculated();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_state().put();
        EXPECT_EQ(opened_with_warning(c.text), c.note);
        EXPECT_EQ(bc.ntwin, 0);
        EXPECT_EQ(bc.ncplane, 0);
        EXPECT_EQ(bc.twin_state, 0);
        EXPECT_EQ(calculated(), whole);
        const std::string saved = write("saved.kdx");
        for (const char* tag : {"-777", "-444", "-778"}) EXPECT_EQ(saved.find(tag), std::string::npos) << tag;
    }
}

// A striation section whose head line holds a damaged number leaves no striation: none that the
// model held before, none written by Save.
TEST_F(KdxSkippedSections, AStriationSectionSkippedAtItsHeadLeavesNoStriation) {
    const std::string fixture = read_file(half_crystals + "quartz_damaged_striation_head.kdx");
    for (const char* damaged : {"0q.500000", "0x0", "0,200000", "0.500000e"}) {
        SCOPED_TRACE(damaged);
        start_state().put();
        // A striation of the crystal open before, which the file does not hold.
        bc.nstriations = 1;
        bc.striation_face_hkl[1][1] = 1, bc.striation_dir_hkl[1][2] = 1;
        bc.striation_random = 1;
        bc.striation_max_length = 0.3;
        const std::string head = std::string("    0   ") + damaged + "   0.200000";
        const std::string text = with_line(fixture, 33, head.c_str());
        EXPECT_EQ(opened_with_warning(text), "line 33 holds the damaged number " + std::string(damaged) +
                                                 ": that line and the rest of its section were skipped");
        EXPECT_EQ(bc.nstriations, 0);
        EXPECT_EQ(bc.striation_random, 1);
        EXPECT_EQ(bc.striation_max_length, 0.3);
        EXPECT_EQ(write("saved.kdx").find("-326"), std::string::npos);
    }
}

// A colour or pattern column of a main form line that holds no whole number ("255.0") leaves the
// form without its colour and pattern, told with the line; the file opens with every form. So does
// the sign mode beside the count of the Cartesian symmetry matrices.
TEST_F(KdxSkippedSections, AFormLineWithAColourThatIsNoWholeNumberKeepsItsForm) {
    const std::string quartz = read_file(examples + "quartz.kdx");
    const struct {
        const char* line;
        std::string word;
    } cases[] = {
        {"         1         0         1     1.35000 255.0 255 255   1", "255.0"},
        {"         1         0         1     1.35000 255 255 25,5   1", "25,5"},
        {"         1         0         1     1.35000 255 255 255   1.0", "1.0"},
        {"         1         0         1     1.35000 255 0x1 255   1", "0x1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        start_state().put();
        bc.form_color[2] = rgb2cref(1, 2, 3);
        bc.form_pattern[2] = 5;
        EXPECT_EQ(opened_with_warning(with_line(quartz, 6, c.line)),
                  "line 6 holds " + c.word +
                      " where the colour and pattern of form 2 stand, which is no whole number: the form was taken "
                      "without its colour and pattern");
        ASSERT_EQ(bc.nform, 4);
        EXPECT_EQ(bc.form_hkl[2][3], 1);
        EXPECT_EQ(bc.form_dist[2], 1.35);
        EXPECT_EQ(bc.form_color[2], rgb2cref(1, 2, 3));
        EXPECT_EQ(bc.form_pattern[2], 5);
        EXPECT_EQ(bc.form_color[3], rgb2cref(230, 230, 230));
    }
    start_state().put();
    bc.cartesian_mode = 1;
    bc.sym_sign_mode[1] = 1;
    EXPECT_EQ(opened_with_warning(with_line(read_file(examples + "cartesian_cube.kdx"), 4, "    4  0.0")),
              "line 4 holds 0.0 where the sign mode of the symmetry matrices stands, which is no whole number: the sign "
              "mode keeps its value");
    EXPECT_EQ(bc.symmat_count[1], 4);
    EXPECT_EQ(bc.sym_sign_mode[1], 1);
    EXPECT_EQ(bc.symmat[0][4][1], 0.0);
    EXPECT_EQ(bc.symmat[1][4][1], 1.0);
}

}  // namespace

}  // namespace kdx_skipped_sections_test_file
