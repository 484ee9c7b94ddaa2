// The IZA zeolite reader: title and material name, the "Crystal data:" line and its two cell
// lines, the atom section, and the messages of a short or empty cell line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks.h"
#include "reader_fixture.h"
#include "import_ops.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace iza_test_file {

using kaldex::test::ScriptedSeam;

namespace {

using reader_test::atoms;

const std::string crystal_data = "Crystal data:  Space group Pnma (No. 62)\n";
const std::string abc = "a = 20.090 A  b = 19.738 A  c = 13.142 A\n";
const std::string angles = "alpha = 90.000 deg  beta = 90.000 deg  gamma = 90.000 deg\n";
const std::string atom_part = "Atomic coordinates\n\nT1  Si  0.4224 0.0565 -0.3380 1.0 1.5\nO 1 O 0.3735 0.0603 -0.2486 0.9 2.5\n";

int import_iza(const std::string& text) {
    reader_test::Seen seen;
    const int result = reader_test::import_text(22, text, "x.iza", 0, 1, &seen);
    EXPECT_EQ(seen.caption, "Import IZA (zeolites) File");
    return result;
}

}  // namespace

TEST(Iza, FrameworkFileWithMaterialNameCellAndAtoms) {
    ScriptedSeam seam;
    const std::string text = "\n\nMFI\nMaterial name: ZSM-5\n" + crystal_data + abc + angles + atom_part;
    ASSERT_EQ(import_iza(text), 1);
    EXPECT_STREQ(bc.crystal_title[1], "MFI-ZSM-5");
    EXPECT_STREQ(bc.spgp_hm, "Pnma");
    EXPECT_EQ(bc.spgp_number_value, 62);
    EXPECT_DOUBLE_EQ(bc.cell_a[1], 20.090);
    EXPECT_DOUBLE_EQ(bc.cell_b[1], 19.738);
    EXPECT_DOUBLE_EQ(bc.cell_c[1], 13.142);
    EXPECT_DOUBLE_EQ(bc.cell_gamma[1], 90.0);
    EXPECT_EQ(bc.xtl_system[1], system_orthorhombic);
    EXPECT_EQ(import_test::forms_of(1), (std::vector<std::string>{"1 0 0", "0 1 0", "0 0 1"}));
    ASSERT_EQ(atoms.size(), 2u);
    EXPECT_STREQ(atoms[1].label, "O");  // two words: "O" and "1"; the label has no blanks
    EXPECT_STREQ(atoms[0].type_symbol, "Si");
    EXPECT_DOUBLE_EQ(atoms[0].z, -0.3380);
    EXPECT_EQ(atoms[0].displacement_kind, 6);
    EXPECT_DOUBLE_EQ(atoms[0].displacement[0], 1.5);
}

TEST(Iza, CellLineMessages) {
    const struct {
        const char* name;
        std::string text;
        std::vector<const char*> messages;
        double a, alpha;
    } cases[] = {
        // An empty line is the a, b, c line; the a, b, c line that follows is read for the angles.
        {"empty abc line", "FAU\n" + crystal_data + "\n" + abc + atom_part, {"Error reading a, b, c line"}, 0.0, 20.090},
        {"empty angle line", "FAU\n" + crystal_data + abc + "\n" + atom_part,
         {"Error reading alpha, beta, gamma line"}, 20.090, 0.0},
        {"end of file", "FAU\n" + crystal_data,
         {"a, b, c line not found", "alpha, beta, gamma line not found", "End of file or read error"}, 0.0, 0.0},
        {"short group line", "FAU\nCrystal data: Fd-3m\n" + abc + angles + atom_part,
         {"Error reading Space Group line"}, 20.090, 90.0},
        // Numbers missing from a line are 0, not what an earlier line left.
        {"short cell line", "FAU\n" + crystal_data + "a = 24.3 A\n" + angles + atom_part, {}, 24.3, 90.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        // A missing length or angle leaves a cell no crystal has: it is refused by name.
        const bool whole_cell = c.a != 0.0 && c.alpha != 0.0 && std::string(c.name) != "short cell line";
        ASSERT_EQ(import_iza(c.text), whole_cell ? 1 : 0);
        if (!whole_cell) EXPECT_EQ(seam.seen().back().text.rfind("The unit cell ", 0), 0u) << seam.seen().back().text;
        ASSERT_GE(seam.seen().size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(seam.seen()[i].text, c.messages[i]);
            EXPECT_EQ(seam.seen()[i].caption, "Error");
        }
        EXPECT_EQ(bc.cell_a[1], c.a);
        EXPECT_EQ(bc.cell_alpha[1], c.alpha);
        if (std::string(c.name) == "short cell line") EXPECT_EQ(bc.cell_b[1], 0.0);
    }
}

TEST(Iza, TitleLineAndAtomSection) {
    ScriptedSeam seam;
    // The first non-empty line is the title even when it is labelled; atom-like lines before
    // "Atomic coordinates" are passed over; after it every non-empty line is an atom.
    const std::string long_name(70, 'N');
    const std::string text = "\r\nCrystal data: Space group Fd-3m (No. 227)\nMaterial name: " + long_name + "\n" +
                             crystal_data + abc + angles + "Si 0.1 0.2 0.3 1 1\n" + atom_part +
                             "Material name: not a label here\n";
    ASSERT_EQ(import_iza(text), 1);
    const std::string title = bc.crystal_title[1];
    EXPECT_EQ(title.substr(0, 43), "Crystal data: Space group Fd-3m (No. 227)-N");
    EXPECT_EQ(title.size(), 63u);  // the crystal keeps 63 characters of the joined title
    EXPECT_STREQ(bc.spgp_hm, "Pnma");
    EXPECT_EQ(atoms.size(), 3u);
}

TEST(Iza, FileWithoutCrystalDataOrAtoms) {
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    ASSERT_EQ(import_iza("LTA\nsome text\n"), 0);  // no cell: refused
    ASSERT_FALSE(seam.seen().empty());
    EXPECT_EQ(seam.seen()[0].text, "End of file or read error");
    EXPECT_STREQ(bc.crystal_title[1], "LTA");
}

}  // namespace iza_test_file
