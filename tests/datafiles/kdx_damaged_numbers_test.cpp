// Damaged numbers in the crystal data file: a number that other text cuts (a letter, a comma,
// hexadecimal digits) is never read as its leading digits. On a line of values it is told and
// its line skipped with the rest of its section; where nothing can stand in for it (header, cell,
// form lines) the read is refused with a message naming it.
#include "kdx_fixture.h"

#include <cctype>
#include <filesystem>

// This file's own namespace: its names and its using directive reach no other file.
namespace kdx_damaged_numbers_test_file {
using namespace kdx_test;
using kaldex::test::ScriptedSeam;

namespace {

const std::string examples = std::string(KALDEX_SOURCE_DIR) + "/examples/";

// The damage done to a number: a letter or a comma after its first character, or a hexadecimal
// "x" after a leading 0 (or "0x" before it).
std::string damage(const std::string& number, int kind) {
    switch (kind % 3) {
    case 0: return number.substr(0, 1) + "q" + number.substr(1);
    case 1: return number.substr(0, 1) + "," + number.substr(1);
    default: return number[0] == '0' ? "0x" + number.substr(1) : "0x" + number;
    }
}

// True when the word is a plain decimal number as the writer puts it.
bool written_number(const std::string& word) {
    std::size_t i = word[0] == '-' ? 1 : 0;
    bool digit = false;
    for (; i < word.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(word[i]))) digit = true;
        else if (word[i] != '.') return false;
    }
    return digit;
}

class KdxDamagedNumbers : public KdxTest {};

// The first and the last number of every line of the examples that hold every kind of line
// (twins, a guest, Cartesian symmetry blocks and elements), each damaged in its turn: the file is
// refused or opens with a warning, and either way the message names the line. Nothing opens
// silently.
TEST_F(KdxDamagedNumbers, EveryDamagedNumberOfTheExamplesIsToldWithItsLine) {
    int tried = 0, kind = 0;
    for (const char* name :
         {"quartz.kdx", "contact_twin.kdx", "epitaxial_pair.kdx", "cartesian_cube.kdx", "decagonal_prism.kdx"}) {
        const std::vector<std::string> lines = lines_of(read_file(examples + name));
        for (std::size_t n = 1; n < lines.size(); ++n) {
            const std::string& line = lines[n];
            // The numbers of the line, as [start, end) of each word.
            std::vector<std::pair<std::size_t, std::size_t>> numbers;
            for (std::size_t at = 0; at < line.size();) {
                if (std::isspace(static_cast<unsigned char>(line[at]))) {
                    ++at;
                    continue;
                }
                std::size_t end = at;
                while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
                // The header's point group touches its symbol column, which holds any text.
                if (written_number(line.substr(at, end - at)) && !(n == 1 && at < 11)) numbers.push_back({at, end});
                at = end;
            }
            if (numbers.size() > 2) numbers.erase(numbers.begin() + 1, numbers.end() - 1);
            for (const auto& [at, end] : numbers) {
                const std::string word = line.substr(at, end - at);
                std::vector<std::string> changed = lines;
                changed[n] = line.substr(0, at) + damage(word, kind++) + line.substr(end);
                std::string text;
                for (const std::string& l : changed) text += l + "\n";
                SCOPED_TRACE(std::string(name) + " line " + std::to_string(n + 1) + ": " + changed[n]);
                start_state().put();
                ScriptedSeam seam;
                seam.allow_any(wxOK);
                const int err = read_text(text);
                std::vector<std::string> told;
                for (const auto& prompt : seam.seen())
                    if (prompt.text.find(path("in.kdx")) != std::string::npos) told.push_back(prompt.text);
                EXPECT_EQ(told.size(), 1u) << (err == 0 ? "opened silently" : "refused silently");
                // A tag cut by other text makes no tag line: its section is read as lines outside
                // every section (told, though not always with the line).
                const bool tag = at == 0 && word[0] == '-';
                if (!told.empty() && !tag)
                    EXPECT_NE(told[0].find("line " + std::to_string(n + 1)), std::string::npos) << told[0];
                ++tried;
            }
        }
    }
    EXPECT_GT(tried, 0);
}

}  // namespace

namespace {

// The text of an example with one line changed: the last occurrence of from on line n becomes to.
std::string example_with(const char* name, std::size_t n, const std::string& from, const std::string& to) {
    std::vector<std::string> lines = lines_of(read_file(examples + name));
    std::string& line = lines.at(n - 1);
    const std::size_t at = line.rfind(from);
    if (at == std::string::npos) ADD_FAILURE() << from << " is not on line " << n << " of " << name;
    else line.replace(at, from.size(), to);
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

const char* const section_skipped = ": that line and the rest of its section were skipped";

}  // namespace

// Damaged numbers on lines of values: the line is skipped with the rest of its section and the
// values it would have set keep theirs; a guest whose section a damaged number cuts is left out
// whole, its forms too. Where the file gives no value to fall back on (header, cell, form line)
// the file is refused with the number and its line.
TEST_F(KdxDamagedNumbers, DamagedValuesAreToldAndNeverReadAsTheirLeadingDigits) {
    const std::string warning = "Warning - the data file " + path("in.kdx") + ": ";
    auto refused = [this](const std::string& number, int line) {
        return "Error - the number " + number + " on line " + std::to_string(line) + " of the data file " +
               path("in.kdx") + " is damaged - the crystal is left as it was";
    };
    auto guest_left_out = [](const std::string& number, int line) {
        return "line " + std::to_string(line) + " holds the damaged number " + number +
               ": the epitaxial crystal of line 26 was left out with it";
    };
    auto no_guest = [] {
        EXPECT_EQ(bc.ncrystal, 1);
        EXPECT_EQ(bc.nform, 1);
        EXPECT_EQ(bc.epitaxy_state, 0);
    };
    const std::string orientation = "-998     0     0     0     0   0.000000     0 !Done_rphi\n"
                                    "  10.0  2q0.0  30.0\n           1           0           0\n"
                                    "   0.5   0.25   0.0   0.0\n           1\n";
    const std::string striation = "-326     1     0     0     0   0.000000     0 !Striations\n"
                                  "    0  1.000000  1.000000\n    1     0     0     0     1     0     0  0q.100000\n";
    const std::string cube = "Cube\n    32  m3m     0     1  5.83     0\n   1.0000000   1.0000000   1.0000000\n"
                             "  90.0000000  90.0000000  90.0000000\n";
    const ToldCase cases[] = {
        {"guest's gamma", example_with("epitaxial_pair.kdx", 32, "90.0000000", "9q0.0000000"),
         guest_left_out("9q0.0000000", 32), no_guest},
        {"guest form distance", example_with("epitaxial_pair.kdx", 33, "0.600000000", "0q.600000000"),
         guest_left_out("0q.600000000", 33), no_guest},
        {"guest translation in hexadecimal", example_with("epitaxial_pair.kdx", 35, "0.2500000", "0x.2500000"),
         guest_left_out("0x.2500000", 35), no_guest},
        {"shading with a comma", example_with("epitaxial_pair.kdx", 37, "0.000000", "0,000000"),
         "line 37 holds the damaged number 0,000000" + std::string(section_skipped),
         [] {
             EXPECT_EQ(bc.illumination[1], 0.0625);
             EXPECT_EQ(bc.shading_darkest, 0.125);
             EXPECT_EQ(bc.ncrystal, 2);
         }},
        {"3D symbol size", example_with("epitaxial_pair.kdx", 47, "0.240000", "0q.240000"),
         "line 47 holds the damaged number 0q.240000" + std::string(section_skipped),
         [] {
             EXPECT_EQ(bc.sym3d_symbol_size, 0.5);
             EXPECT_EQ(bc.sym3d_axes_scale, 0.5);
             EXPECT_DOUBLE_EQ(bc.material_edges.shininess, 20.0);
         }},
        {"striation spacing", cube + " 1 0 0 1.0 255 0 0 3\n 99 99 99 1.0\n" + striation + orientation,
         "line 9 holds the damaged number 0q.100000" + std::string(section_skipped) +
             ";\nline 11 holds the damaged number 2q0.0: that line and the orientation lines after it were skipped",
         [] {
             EXPECT_EQ(bc.nstriations, 0);
             EXPECT_EQ(bc.rot0[1], 7.0);
         }},
        {"old orientation matrix", cube + " 1 0 0 1.0 255 0 0 3\n 99 99 99 1.0\n" +
             "-999     0     0     0     0   0.000000     0 !Done\n 0 0 0\n 1 0 0\n 0 1q 0\n 0 0 1\n 0 0 0\n"
             " 0.5 0.25 0 0\n 1\n",
         "line 10 holds the damaged number 1q: that line and the orientation lines after it were skipped",
         [] {
             EXPECT_EQ(bc.orient_mat[1][1], 1.0);
             EXPECT_EQ(bc.orient_mat[2][1], 0.5);
         }},
        {"header version", example_with("cube.kdx", 2, "5.83", "5.8x"), "Error - invalid header line (columns 24-29 hold \"  5.8x\") in the data file " +
                                                                              path("in.kdx") +
                                                                              " (line 2) - the crystal is left as it was",
         nullptr, false},
        {"cell", example_with("cube.kdx", 4, "90.0000000", "9q0.0000000"), refused("9q0.0000000", 4), nullptr, false},
        {"form distance", example_with("cube.kdx", 5, "1.00000", "1q.00000"), refused("1q.00000", 5), nullptr, false},
        {"Cartesian matrix element", example_with("cartesian_cube.kdx", 5, "0.000000000", "0x.000000000"),
         refused("0x.000000000", 5), nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_state().put();
        bc.illumination[1] = 0.0625;
        bc.shading_darkest = 0.125;
        bc.sym3d_symbol_size = bc.sym3d_axes_scale = 0.5;
        bc.rot0[1] = 7.0;
        bc.orient_mat[2][1] = 0.5;
        // A Cartesian file asks to switch modes first: every question is answered OK.
        std::vector<std::string> told;
        const int err = read_telling(c.text, told);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(err, c.opens ? 0 : 1);
        EXPECT_EQ(told[0], c.opens ? warning + c.message : c.message);
        if (c.check) c.check();
    }
}

// A twin skipped for a damaged number in its tag line takes its composition plane with it: the file
// opens with no twin and no plane, and a save of it writes none.
TEST_F(KdxDamagedNumbers, ASkippedTwinLeavesNoCompositionPlane) {
    const std::string text = example_with("contact_twin.kdx", 26, "180.000000", "180.0x0000");
    ScriptedSeam seam;
    seam.expect("Warning - the data file " + path("in.kdx") +
                    ": the tag line -777 on line 26 holds the damaged number 180.0x0000: that section was skipped;\n"
                    "with line 26 skipped, the twins and composition planes that go with it left the crystal: 1 "
                    "composition plane",
                "Warning", wxOK);
    ASSERT_EQ(read_text(text), 0);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.ntwin, 0);
    EXPECT_EQ(bc.ncplane, 0);
    EXPECT_EQ(bc.twin_state, 0);
    const std::string saved = write("saved.kdx");
    EXPECT_EQ(saved.find("-444"), std::string::npos);
    EXPECT_EQ(read_fresh("saved.kdx"), 0);
    EXPECT_EQ(bc.ncplane, 0);
}

}  // namespace kdx_damaged_numbers_test_file
