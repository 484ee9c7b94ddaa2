// The CIF reader: blocks and their choice, tag lines, loops, faces, numbers and the CIF syntax.
#include "cif.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../spacegroup/face_sets.h"
#include "blocks.h"
#include "reader_fixture.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace cif_test_file {

using kaldex::test::ScriptedSeam;

namespace {


// Import text as a CIF with the given data-set answer; the seam must have been scripted.
int import_cif(const std::string& text, int data_set = 1, reader_test::Seen* seen = nullptr) {
    return reader_test::read_text(reader_test::through(3), text, "x.cif", data_set, seen);
}

const std::string cubic_cell =
    "_cell_length_a 5.64\n_cell_length_b 5.64\n_cell_length_c 5.64\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";

}  // namespace

TEST(CifNumbers, StandardUncertaintiesAreCut) {
    EXPECT_DOUBLE_EQ(fpnostd("1.234(5)"), 1.234);
    EXPECT_DOUBLE_EQ(fpnostd("-0.5e-2"), -0.005);
    EXPECT_EQ(fpnostd("?"), 0.0);
    EXPECT_EQ(fpnostd("."), 0.0);
    EXPECT_EQ(fpnostd("1e999"), 0.0);
    EXPECT_EQ(intnostd("14(2)"), 14);
    EXPECT_EQ(intnostd(" -3x"), -3);
    EXPECT_EQ(intnostd("99999999999"), 2147483647);
    // Every other text as strtod reads it: signs, blanks, hexadecimal, numbers out of range, words.
    for (const char* text : {"+1.5", " 2.5", "0x1A", "-0X1p3", "1e400", "-1e-400", "4.9e-324", "2.2250738585072011e-308",
                             ".5", "-.5e1", "5.", "1e", "1e+", "-", "nan", "inf", "1d3", "0.1000000000000000055511151231257827",
                             "123456789012345678901234567890123456789012345678901234567890"}) {
        const double v = std::strtod(text, nullptr);
        EXPECT_EQ(fpnostd(text), std::isfinite(v) ? v : 0.0) << text;
    }
    EXPECT_TRUE(isparen('\''));
    EXPECT_TRUE(isparen('"'));
    EXPECT_FALSE(isparen('`'));
}

TEST(CifSyntax, TokensAsACif11Parser) {
    const std::string text =
        "data_a # comment\n"
        "_tag 'it''s' _t2 \"a b\"\n"
        "_t3\n;line one\n  line two\n;\n"
        "_t4 'O'Neil'\n"
        "loop_ _x _y 1 #c\n 2\n";
    const std::vector<CifToken> t = cif_tokens(text);
    ASSERT_EQ(t.size(), 14u);
    EXPECT_EQ(t[0].kind, CifToken::block);
    EXPECT_EQ(t[0].text, "a");
    EXPECT_EQ(t[2].text, "it''s");  // the quote closes only before white space
    EXPECT_EQ(t[4].text, "a b");
    EXPECT_EQ(t[6].text, "line one\n  line two");
    EXPECT_TRUE(t[6].quoted);
    EXPECT_EQ(t[8].text, "O'Neil");
    EXPECT_EQ(t[9].kind, CifToken::loop);
    EXPECT_EQ(t[12].text, "1");
    EXPECT_EQ(t[13].text, "2");
}

// Words and white space are found sixteen bytes at a time: every white-space byte ends a word,
// no other control byte does, in runs of any length and at any offset.
TEST(CifSyntax, WhiteSpaceAndWordsOfAnyLength) {
    const std::string blanks = std::string(" \t\n\v\f\r");
    const std::string others = std::string("ax,1/2\x01\x08\x0e\x1f\x7f\x80\xff", 15) + std::string(1, '\0');
    std::mt19937 random(11);
    for (int i = 0; i < 300; ++i) {
        std::string text;
        std::vector<std::string> words;
        for (int w = 0; w < 6; ++w) {
            std::string word(1, 'v');
            for (int k = static_cast<int>(random() % 40); k > 0; --k) word += others[random() % others.size()];
            words.push_back(word);
            text += word;
            for (int k = 1 + static_cast<int>(random() % 40); k > 0; --k) text += blanks[random() % blanks.size()];
        }
        std::vector<std::string> found;
        for (const CifToken& t : cif_tokens(text)) found.push_back(t.text);
        EXPECT_EQ(found, words);
    }
}

// The block headers the file scan finds, read in pieces of any size, are the block tokens of the
// lexer, at the offsets of their "data_" words.
TEST(CifSyntax, BlockHeadersInPiecesAreTheLexersBlocks) {
    std::vector<std::string> texts = {
        "data_a\n_x 1\ndata_b\n",
        "DATA_Up\tData_ x data_ data_last",           // any case; an empty name; at the very end
        "_t\n;data_in_field\n;data_after_field\n",    // a header right after a field's ';'
        "_t\n; data_no ;\n  ;data_no\n;\n",           // ';' closes a field only first on a line
        "'data_q' 'it's data_no' \"data_no",          // quotes close only before white space
        "_t 'open data_no\ndata_yes\n",               // a quote left open ends at the line end
        "# data_no\rdata_cr\r;\rdata_no\r;\r",        // old Mac lines
        "a#data_no x'data_no d;data_no\n;data_no\n",  // not token starts
        "dat data datum_x data-x\ndata_x'y\n",
        ";data_text_first\n;",
    };
    // Random texts over the bytes that matter, for the corners no one thought of.
    std::mt19937 random(7);
    const std::string alphabet = "  \n\r;'\"#dDaAt_x";
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int k = 0; k < length; ++k) {
            if (random() % 6 == 0) text += "data_";
            text += alphabet[random() % alphabet.size()];
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        std::vector<std::string> names;
        for (const CifToken& t : cif_tokens(text))
            if (t.kind == CifToken::block) names.push_back(t.text);
        for (std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(5), text.size()}) {
            const std::vector<CifBlockStart> headers = cif_block_starts(text, piece);
            std::vector<std::string> found;
            for (const CifBlockStart& h : headers) {
                found.push_back(h.name);
                EXPECT_EQ(h.body, h.start + 5 + h.name.size());
                EXPECT_EQ(text.compare(h.start + 5, h.name.size(), h.name), 0);
            }
            ASSERT_EQ(found, names) << "[" << text << "] in pieces of " << piece;
        }
    }
}

TEST(Cif, NoDataLine) {
    import_test::reset_model();
    ScriptedSeam seam;
    seam.expect("No data_ line found", "Error");
    EXPECT_EQ(import_cif(cubic_cell), 0);
    EXPECT_EQ(limpfile, nullptr);
}

TEST(Cif, TagLinesCellSymbolNumberAndSetting) {
    const struct {
        const char* items;
        double a;
    } lengths[] = {{"_cell_length_a 5.4307(2)\n", 5.4307},
                   {"_cell_length_a_nm 0.54307\n", 5.4307},
                   {"_cell_length_a_pm 543.07\n", 5.4307}};
    for (const auto& c : lengths) {
        import_test::reset_model();
        ScriptedSeam seam;
        const std::string text = std::string("data_si\n") + c.items +
                                 "_cell_length_b 5.4307\n_cell_length_c 5.4307\n_cell_angle_alpha 90\n_cell_angle_beta 90\n"
                                 "_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'F d -3 m'\n";
        EXPECT_EQ(import_cif(text), 1);
        EXPECT_NEAR(bc.cell_a[1], c.a, 1e-9) << c.items;
        EXPECT_EQ(bc.spgp_number_value, 227);
        EXPECT_EQ(bc.xtl_system[1], 7);
        EXPECT_STREQ(bc.crystal_title[1], "si");
    }

    // The symbol with or without quotes, the number and the setting.
    for (const char* hm : {"'P 21/c'", "P21/c"}) {
        import_test::reset_model();
        ScriptedSeam seam;
        const std::string text = std::string("data_m\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n") +
                                 "_cell_angle_beta 100\n_cell_angle_alpha 90\n_cell_angle_gamma 90\n"
                                 "_symmetry_space_group_name_H-M " + hm + "\n_symmetry_Int_tables_number 14\n"
                                 "_symmetry_cell_setting Monoclinic\n";
        EXPECT_EQ(import_cif(text), 1);
        EXPECT_STREQ(bc.spgp_hm, std::string(hm).find('\'') == 0 ? "P 21/c" : "P21/c");
        EXPECT_EQ(bc.spgp_number_value, 14);
        EXPECT_EQ(bc.point_group[1], 5);
    }
}

// Tags are matched whatever their case, in items and loop columns; an operator that is a word
// of the file is refused when longer than a slot.
TEST(Cif, TagsInAnyCaseAndOperatorWords) {
    import_test::reset_model();
    ScriptedSeam seam;
    seam.expect("Symmetry operator longer than 31 characters (as xyz) - ignored", "Message");
    const std::string text = "data_c\n_CELL_LENGTH_A 5.64\n_Cell_Length_B 5.64\n_cell_LENGTH_c 5.64\n"
                             "_CELL_ANGLE_ALPHA 90\n_Cell_Angle_Beta 90\n_CELL_ANGLE_GAMMA 90\n"
                             "_SYMMETRY_SPACE_GROUP_NAME_HALL '-P 2 2 3'\n"
                             "loop_\n_SYMMETRY_EQUIV_POS_AS_XYZ\n-x,-y,z\n" + std::string(40, 'x') + "\ny,x,z\n";
    EXPECT_EQ(import_cif(text), 1);
    EXPECT_TRUE(seam.done());
    EXPECT_DOUBLE_EQ(bc.cell_b[1], 5.64);
    EXPECT_EQ(bc.cell_gamma[1], 90.0);
    EXPECT_EQ(bc.spgp_number_value, 200);
    EXPECT_EQ(bc.symop_count, 2);
    EXPECT_STREQ(bc.symop_text[0], "-x,-y,z");
    EXPECT_STREQ(bc.symop_text[1], "y,x,z");
}

// A space-group number that a comma, a letter or a point cuts, that is no finite number or that a
// blank splits is told and gives no group, under each of its tags. A whole number names the group,
// also written as a real, with its uncertainty or with a setting.
TEST(Cif, ADamagedSpaceGroupNumberIsToldAndNamesNoGroup) {
    for (const char* tag : {"_symmetry_Int_Tables_number", "_space_group_IT_number", "_space_group.IT_number",
                            "_symmetry.Int_Tables_number"}) {
        for (const char* number : {"1,36", "136q", "13.6", "inf", "13 6", "1 36 # comment", "'13 6'"}) {
            SCOPED_TRACE(std::string(tag) + " " + number);
            ScriptedSeam seam;
            seam.allow_any(wxOK);
            import_test::reset_model();
            EXPECT_EQ(import_cif("data_x\n" + cubic_cell + tag + " " + number + "\n"), 1);
            ASSERT_FALSE(seam.seen().empty());
            const std::string& told = seam.seen()[0].text;
            std::string shown = number;
            shown = shown.substr(shown[0] == '\'', shown.find_first_of("#'", 1) - (shown[0] == '\''));
            while (shown.back() == ' ') shown.pop_back();
            EXPECT_EQ(told.rfind("The space-group number '" + shown + "' in ", 0), 0u) << told;
            EXPECT_NE(told.find("x.cif is no whole number and cannot be read - it is ignored"), std::string::npos)
                << told;
            EXPECT_NE(bc.spgp_number_value, 13);
            EXPECT_NE(bc.spgp_number_value, 1);
        }
        for (const char* number : {"221", "221.0", "221.", "221(0)", "'221:2'", "221\n_cell_measurement_temperature 293",
                                   "221 # cubic", "221 P_m_-3_m"}) {
            SCOPED_TRACE(std::string(tag) + " " + number);
            ScriptedSeam seam;
            import_test::reset_model();
            EXPECT_EQ(import_cif("data_x\n" + cubic_cell + tag + " " + number + "\n"), 1);
            EXPECT_TRUE(seam.done());
            EXPECT_EQ(bc.spgp_number_value, 221);
        }
    }
}

TEST(Cif, MissingCellIsRefusedWithOneMessage) {
    import_test::reset_model();
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    EXPECT_EQ(import_cif("data_x\n_cell_length_a 5\n_symmetry_space_group_name_H-M 'P m -3 m'\n"), 0);
    ASSERT_EQ(seam.seen().size(), 1u);
    EXPECT_EQ(seam.seen()[0].text.find("Unit-cell not found in "), 0u);
    EXPECT_NE(seam.seen()[0].text.find("x.cif - nothing imported"), std::string::npos);
}

TEST(Cif, BlockChoiceByName) {
    const std::string body = cubic_cell + "_symmetry_space_group_name_H-M 'P m -3 m'\n";
    const std::string three = "data_first\n" + body + "data_second\n" + cubic_cell +
                              "_symmetry_space_group_name_H-M 'F m -3 m'\ndata_third\n" + body;
    import_test::reset_model();
    {
        ScriptedSeam seam;
        reader_test::Seen seen;
        EXPECT_EQ(import_cif(three, 2, &seen), 1);
        EXPECT_EQ(seen.data_set_calls, 1);
        EXPECT_EQ(seen.offered_data_sets, 3);
        EXPECT_STREQ(bc.crystal_title[1], "second");
        EXPECT_EQ(bc.spgp_number_value, 225);
    }
    {
        ScriptedSeam seam;  // cancelled choice: nothing imported
        EXPECT_EQ(import_cif(three, 0), 0);
        EXPECT_EQ(limpfile, nullptr);
    }
    // The chosen block is the one read: a block of the very name (of two such, the one chosen by
    // its place in the list), a name beginning with the chosen one only where none is equal.
    const std::string pm = cubic_cell + "_symmetry_space_group_name_H-M 'P m -3 m'\n";
    const std::string fm = cubic_cell + "_symmetry_space_group_name_H-M 'F m -3 m'\n";
    const std::string cut31(31, 'q');
    const struct {
        const char* name;
        std::string text;
        int choice;
        int number;
        const char* title;
    } cases[] = {
        {"shorter name second", "data_ab\n" + pm + "data_abc\n" + fm, 2, 225, "abc"},
        {"shorter name first", "data_ab\n" + pm + "data_abc\n" + fm, 1, 221, "ab"},
        {"longer name first", "data_abc\n" + fm + "data_ab\n" + pm, 2, 221, "ab"},
        {"longer name first, chosen", "data_abc\n" + fm + "data_ab\n" + pm, 1, 225, "abc"},
        {"names differing by a suffix", "data_quartz_2a\n" + fm + "data_quartz_2\n" + pm, 2, 221, "quartz_2"},
        {"names in other case", "data_Quartz_2A\n" + fm + "data_QUARTZ_2\n" + pm, 2, 221, "QUARTZ_2"},
        {"two of one name, second", "data_same\n" + fm + "data_same\n" + pm, 2, 221, "same"},
        {"two of one name, first", "data_same\n" + pm + "data_same\n" + fm, 1, 221, "same"},
        {"three of one name, third", "data_s\n" + fm + "data_s\n" + fm + "data_t\n" + fm + "data_s\n" + pm, 4, 221, "s"},
        {"nameless block", "data_x\n" + fm + "data_\n" + pm, 2, 221, ""},
        {"nameless block first", "data_\n" + fm + "data_x\n" + pm, 1, 225, ""},
        {"names equal as listed", "data_" + cut31 + "1\n" + fm + "data_" + cut31 + "2\n" + pm, 2, 221, cut31.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        import_test::reset_model();
        ScriptedSeam seam;
        EXPECT_EQ(import_cif(c.text, c.choice), 1);
        EXPECT_EQ(bc.spgp_number_value, c.number);
        EXPECT_STREQ(bc.crystal_title[1], c.title);
    }
}

TEST(Cif, OneBlockShowsNoChooserAndTheHundredAndFirstIsRefused) {
    import_test::reset_model();
    std::string many;
    for (int i = 1; i <= 101; ++i) many += "data_b" + std::to_string(i) + "\n" + cubic_cell + "_symmetry_space_group_name_H-M 'P m -3 m'\n";
    many += "data_b102\n";
    import_test::TempFile file(many, "many.cif");
    ScriptedSeam seam;
    seam.expect("More than 100 data sets: remainder ignored - " + file.path() + " holds 102, the first 100 are offered",
                "Message");
    reader_test::Seen seen;
    EXPECT_EQ(reader_test::read_path(reader_test::through(3), file.path(), 100, &seen), 1);
    EXPECT_EQ(seen.offered_data_sets, 100);
    EXPECT_STREQ(bc.crystal_title[1], "b100");

    import_test::reset_model();
    EXPECT_EQ(import_cif("data_one\n" + cubic_cell + "_symmetry_space_group_name_H-M 'P m -3 m'\n", 5, &seen), 1);
    EXPECT_EQ(seen.data_set_calls, 0);
}

// The chooser of a file of several blocks shows the first block that gives a cell selected: a
// publication's "global" block comes first and gives none. A tag in a comment or a text field, or a
// length that is no number, gives no cell.
TEST(Cif, ChooserPreselectsTheFirstBlockWithACell) {
    const std::string global = "data_global\n_publ_section_title\n;\n_cell_length_a 5\n;\n# _cell_length_a 5\n"
                               "_journal_name_full 'Acta'\n";
    const std::string unknown = "data_unknown\n_cell_length_a ?\n";
    const std::string halite = "data_halite\n" + cubic_cell + "_symmetry_space_group_name_H-M 'F m -3 m'\n";
    const std::string rock = "data_rock\n" + cubic_cell + "_symmetry_space_group_name_H-M 'P m -3 m'\n";
    std::string atoms_loop = "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
    while (atoms_loop.size() < 200000) atoms_loop += "Na1 0 0 0\n";
    const struct {
        const char* name;
        std::string text;
        int preselected;
    } cases[] = {
        {"global first", global + halite + rock, 2},
        {"cell first", halite + global, 1},
        {"unknown length", global + unknown + rock, 3},
        {"none", global + unknown, 0},
        {"block read again", global + halite + atoms_loop + rock, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        import_test::reset_model();
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        reader_test::Seen seen;
        import_cif(c.text, 0, &seen);  // the chooser cancelled
        EXPECT_EQ(seen.data_set_calls, 1);
        EXPECT_EQ(seen.preselected, c.preselected);
    }
}

TEST(Cif, SymmetryLoopsInEitherColumnOrderAndOperatorsWhenAsked) {
    const std::string site_first =
        "loop_\n_symmetry_equiv_pos_site_id\n_symmetry_equiv_pos_as_xyz\n1 x,y,z\n2 '-x, y+1/2, -z'\n";
    const std::string xyz_first =
        "loop_\n_symmetry_equiv_pos_as_xyz\n_symmetry_equiv_pos_site_id\nx,y,z 1\n'-x, y+1/2, -z' 2\n";
    for (const std::string& loop : {site_first, xyz_first}) {
        import_test::reset_model();
        wxgen.import_symmetry_source = 1;
        ScriptedSeam seam;
        const std::string text = "data_m\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
                                 "_cell_angle_beta 100\n_cell_angle_gamma 90\n" + loop;
        EXPECT_EQ(import_cif(text), 1);
        ASSERT_EQ(bc.symop_count, 2);
        EXPECT_STREQ(bc.symop_text[1], "-x,y+1/2,-z");
        EXPECT_EQ(bc.spgp_number_value, 4);  // P 1 21 1 from the operators
    }
}

// Symbols the table lacks beside full operator lists, operators along a hexagonal a axis, and a
// list with its centring copies: the group, or the point group, of the operators.
TEST(Cif, SpaceGroupOfTheListedOperators) {
    const std::string triclinic = "_cell_length_a 5.1\n_cell_length_b 8.9\n_cell_length_c 7.4\n"
                                  "_cell_angle_alpha 91.7\n_cell_angle_beta 104.9\n_cell_angle_gamma 89.8\n";
    const std::string monoclinic = "_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
                                   "_cell_angle_beta 100\n_cell_angle_gamma 90\n";
    const std::string hexagonal = "_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 7\n_cell_angle_alpha 90\n"
                                  "_cell_angle_beta 90\n_cell_angle_gamma 120\n";
    auto operators = [](const std::vector<std::string>& lines) {
        std::string loop = "loop_\n_symmetry_equiv_pos_as_xyz\n";
        for (const std::string& line : lines) loop += "'" + line + "'\n";
        return loop;
    };
    const std::string instead =
        " names no group of the Int. Tables list - the symmetry operators that the file gives are used instead";
    const std::string no_row = "Unable to assign space-group symbols";
    const std::string kept = "The symmetry operators in @ form a space group in a setting that the Int. Tables list "
                             "does not hold - its point group is kept, but no space-group symbol is stored: give one "
                             "in the space-group dialog before a Donnay-Harker list";
    const struct {
        std::string text;
        int symmetry_source;
        std::vector<std::string> messages;
        int number;
        const char* hall;
        int point_group;
    } cases[] = {
        {"data_kaolinite\n" + triclinic + "_symmetry_space_group_name_H-M 'C -1'\n_symmetry_Int_tables_number 2\n" +
             operators({"x,y,z", "-x,-y,-z", "x+1/2,y+1/2,z", "-x+1/2,-y+1/2,-z"}),
         0,
         {"The space-group symbol 'C -1' in @" + instead,
          "Centred triclinic lattice: Int. Tables list has no symbol for it - use a primitive cell", kept},
         0, "", 2},
        {"data_b\n" + monoclinic + "_symmetry_space_group_name_H-M 'B 1 21/d 1'\n_symmetry_Int_tables_number 14\n" +
             operators({"x,y,z", "-x+3/4,y+1/2,-z+3/4", "-x,-y,-z", "x+1/4,-y+1/2,z+1/4", "x+1/2,y,z+1/2",
                        "-x+1/4,y+1/2,-z+1/4", "-x+1/2,-y,-z+1/2", "x+3/4,-y+1/2,z+3/4"}),
         0, {"The space-group symbol 'B 1 21/d 1' in @" + instead, no_row, kept}, 0, "", 5},
        // A 2-fold along a on hexagonal axes is no 2-fold along c, and the program's 2 and m lie
        // along b: the point group kept is 1.
        {"data_a2\n" + hexagonal + operators({"x,y,z", "x-y,-y,-z"}), 0, {no_row, face_test::axes_elsewhere("@", "1")},
         0, "", 1},
        {"data_am\n" + hexagonal + operators({"x,y,z", "-x+y,y,z+1/2"}), 0,
         {no_row, face_test::axes_elsewhere("@", "1")}, 0, "", 1},
        {"data_c2m\n" + monoclinic + "_symmetry_space_group_name_H-M 'C 1 2/m 1'\n" +
             operators({"x,y,z", "-x,y,-z", "-x,-y,-z", "x,-y,z", "x+1/2,y+1/2,z", "-x+1/2,y+1/2,-z",
                        "-x+1/2,-y+1/2,-z", "x+1/2,-y+1/2,z"}),
         1, {}, 12, "-C 2y", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, c.text.find('\n')));
        import_test::reset_model();
        wxgen.import_symmetry_source = c.symmetry_source;
        import_test::TempFile file(c.text, "x.cif");
        ScriptedSeam seam;
        for (std::string m : c.messages) {
            if (m.find('@') != std::string::npos) m.replace(m.find('@'), 1, file.path());
            seam.expect(m, "Message");
        }
        EXPECT_EQ(reader_test::read_path(reader_test::through(3), file.path()), 1);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.spgp_number_value, c.number);
        EXPECT_STREQ(bc.spgp_hall, c.hall);
        EXPECT_EQ(bc.point_group[1], c.point_group);
    }
}

TEST(Cif, FaceLoopsGiveForms) {
    const std::string faces = "loop_\n_exptl_crystal_face_index_h\n_exptl_crystal_face_index_k\n"
                              "_exptl_crystal_face_index_l\n_exptl_crystal_face_perp_dist\n1 0 0 0.12\n0 1 1 0.25\n";
    import_test::reset_model();
    ScriptedSeam seam;
    EXPECT_EQ(import_cif("data_f\n" + cubic_cell + "_symmetry_space_group_name_H-M 'P m -3 m'\n" + faces), 1);
    EXPECT_EQ(import_test::forms_of(1), (std::vector<std::string>{"1 0 0", "0 1 1"}));
    EXPECT_EQ(bc.form_dist[1], 0.12);
    EXPECT_EQ(bc.form_dist[2], 0.25);

    // Without the distance column no face becomes a form: the defaults of the point group come.
    import_test::reset_model();
    const std::string no_dist = "loop_\n_exptl_crystal_face_index_h\n_exptl_crystal_face_index_k\n"
                                "_exptl_crystal_face_index_l\n1 0 0\n0 1 1\n";
    EXPECT_EQ(import_cif("data_f\n" + cubic_cell + "_symmetry_space_group_name_H-M 'P m -3 m'\n" + no_dist), 1);
    EXPECT_EQ(import_test::forms_of(1), std::vector<std::string>{"1 0 0"});
}

TEST(Cif, RowsOverLinesQuotedMultiLineValuesCommentsAndWideLoops) {
    // Two rows on one line, one row over two lines with a comment between, a text field and a
    // quoted value inside rows, and a loop wider than 36 columns with the operator column last.
    std::string wide = "loop_\n";
    for (int i = 0; i < 40; ++i) wide += "_dummy_column_" + std::to_string(i) + "\n";
    wide += "_space_group_symop_operation_xyz\n";
    std::string row;
    for (int i = 0; i < 40; ++i) row += std::to_string(i) + " ";
    wide += row + "'x, y, z'\n" + row + "\n# a comment inside the row\n'-x, -y, -z'\n";
    const std::string text = "data_w\n" + cubic_cell +
                             "_publ_section_title\n;\n_cell_length_a 99\ndata_not_a_block\n;\n"
                             "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                             "_atom_site_type_symbol\n"
                             "Na1 0 0 0 Na Cl1 0.5 0.5\n0.5 Cl\nO1 0.1 0.2 0.3\n;\nOxygen\n;\n" + wide;
    import_test::reset_model();
    wxgen.import_symmetry_source = 1;
    ScriptedSeam seam;
    EXPECT_EQ(import_cif(text), 1);
    EXPECT_EQ(bc.cell_a[1], 5.64);
    ASSERT_EQ(bc.symop_count, 2);
    EXPECT_STREQ(bc.symop_text[1], "-x,-y,-z");
    EXPECT_EQ(bc.spgp_number_value, 2);
}

TEST(Cif, MacromolecularCoordinatesGiveUnitCartesianAxes) {
    const std::string text =
        "data_1ABC\n_cell.length_a 40.1\n_cell.length_b 50.2\n_cell.length_c 60.3\n_cell.angle_alpha 90\n"
        "_cell.angle_beta 90\n_cell.angle_gamma 90\n_symmetry.space_group_name_H-M 'P 21 21 21'\n"
        "loop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.label_atom_id\n_atom_site.Cartn_x\n"
        "_atom_site.Cartn_y\n_atom_site.Cartn_z\n"
        "ATOM 1 N 1.0 2.0 3.0\nATOM 2 CA 2.0 2.0 3.0\nHETATM 3 O 5 5 5\n";
    import_test::reset_model();
    ScriptedSeam seam;
    seam.expect("This is apparently a PDB/mmCIF file, giving data for a molecule.  Imported data will probably be "
                "invalid.  You may be able to get the datafrom the CRYST1 line",
                "Message");
    EXPECT_EQ(import_cif(text), 1);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.cell_a[1], 1.0);
    EXPECT_EQ(bc.cell_gamma[1], 90.0);
    EXPECT_EQ(bc.spgp_number_value, 19);
    EXPECT_EQ(bc.xtl_system[1], system_orthorhombic);  // the unit cube fits the group's system
}

TEST(Cif, OverLongValuesAreCutAtTheirFields) {
    const std::string name(200, 'n');
    const std::string symbol = "P 1" + std::string(100, ' ') + "x";
    const std::string op(300, 'x');
    import_test::reset_model();
    ScriptedSeam seam;
    seam.expect("Symmetry operator longer than 31 characters (as xyz) - ignored", "Message");
    const std::string triclinic = "_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 80\n"
                                  "_cell_angle_beta 85\n_cell_angle_gamma 95\n";
    EXPECT_EQ(import_cif("data_" + name + "\n" + triclinic + "_symmetry_space_group_name_H-M '" + symbol + "'\n" +
                         "_symmetry_equiv_pos_as_xyz '" + op + "'\n_symmetry_space_group_name_Hall '-P 1'\n"),
              1);
    EXPECT_EQ(std::string(bc.crystal_title[1]), name.substr(0, 31));
    EXPECT_EQ(bc.symop_count, 0);
    EXPECT_EQ(bc.spgp_number_value, 2);
}

// A symbol padded with blanks beyond its field is read whole; one too long even without them is
// refused by name and the next naming the file gives is used, never a cut symbol.
TEST(Cif, PaddedSymbolsAreReadWholeAndOverLongOnesRefused) {
    const std::string gap(20, ' ');
    import_test::reset_model();
    {
        ScriptedSeam seam;
        EXPECT_EQ(import_cif("data_x\n" + cubic_cell + "_symmetry_space_group_name_Hall 'F" + gap + "2" + gap + "2" +
                             gap + "3'\n"),
                  1);
        EXPECT_EQ(bc.spgp_number_value, 196);  // F 2 3, not the F 2 2 2 of a cut symbol
    }
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    EXPECT_EQ(import_cif("data_x\n" + cubic_cell + "_symmetry_space_group_name_Hall '" + std::string(45, 'P') +
                         "'\n_symmetry_space_group_name_H-M 'F 2 3'\n"),
              1);
    ASSERT_EQ(seam.seen().size(), 1u);
    EXPECT_EQ(seam.seen()[0].text.rfind("The Hall symbol '" + std::string(45, 'P') + "' in ", 0), 0u);
    EXPECT_EQ(bc.spgp_number_value, 196);
}

namespace {

// Blocks of a large file, named b1, b2, ...; block k has cell edge 4 + k and a text field (of 35 kB
// times k) and a comment long enough to put headers and fields across any small read size.
std::string large_cif(int blocks, const std::string& lead = "") {
    std::string text = lead;
    const std::string filler(70, 'f');
    for (int k = 1; k <= blocks; ++k) {
        text += "data_b" + std::to_string(k) + "\n_publ_section_comment\n;\n";
        for (int line = 0; line < 400 * k; ++line) text += "data_not_a_block " + filler + "\n";
        text += ";\n# " + std::string(20000, 'c') + " data_no\n";
        const std::string a = std::to_string(4 + k);
        text += "_cell_length_a " + a + "\n_cell_length_b " + a + "\n_cell_length_c " + a +
                "\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                "_symmetry_space_group_name_H-M 'P m -3 m'\n";
    }
    return text;
}

}  // namespace

// Blocks of a file of several hundred kilobytes, also after a UTF-8 mark: each one listed, the
// chosen one read whole wherever it lies.
TEST(Cif, LargeFilesGiveEachBlockWhole) {
    for (const std::string lead : {"", "\xEF\xBB\xBF"}) {
        for (int choice : {1, 3, 5}) {
            import_test::reset_model();
            ScriptedSeam seam;
            reader_test::Seen seen;
            ASSERT_EQ(import_cif(large_cif(5, lead), choice, &seen), 1);
            EXPECT_EQ(seen.offered_data_sets, 5);
            EXPECT_EQ(bc.crystal_title[1], "b" + std::to_string(choice));
            EXPECT_EQ(bc.cell_a[1], 4 + choice) << lead.size();
            EXPECT_EQ(bc.spgp_number_value, 221);
        }
    }
}

// A file rewritten while the block is chosen: the block is found by its name in what the file
// holds now, never read at where it was; of blocks of one name, by its place among them.
TEST(Cif, FileRewrittenDuringTheChoiceIsReadByName) {
    class Rewrite : public import_test::ScriptedChoices {
    public:
        std::string text;
        int choose_data_set() override {
            std::ofstream(path, std::ios::binary) << text;
            return ScriptedChoices::choose_data_set();
        }
    };
    // The large blocks, all named "same".
    const auto same_names = [](std::string text) {
        for (const char* name : {"data_b1\n", "data_b2\n", "data_b3\n"})
            text.replace(text.find(name), std::string(name).size(), "data_same\n");
        return text;
    };
    const struct {
        const char* name;
        std::string before, after;
        const char* title;
    } cases[] = {
        {"distinct names", large_cif(3), "data_new\n_cell_length_a 9\n" + large_cif(3), "b2"},
        {"one name", same_names(large_cif(3)), "data_new\n_cell_length_a 9\n" + same_names(large_cif(3)), "same"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        import_test::reset_model();
        import_test::TempFile file(c.before);
        ScriptedSeam seam;
        Rewrite choices;
        choices.path = file.path();
        choices.text = c.after;
        choices.data_set = 2;
        ASSERT_EQ(switchimport(3), 1);
        EXPECT_STREQ(bc.crystal_title[1], c.title);
        EXPECT_EQ(bc.cell_a[1], 6.0);
    }
}

// Faults of real files: a symbol written without quotes, operators without a symbol or number,
// and a cell without its angles.
TEST(Cif, RealFileFaults) {
    const std::string monoclinic = "_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
                                   "_cell_angle_beta 100\n_cell_angle_gamma 90\n";
    const struct {
        const char* name;
        std::string text;
        int number;
        const char* warning;  // the one message, or none
    } cases[] = {
        {"unquoted symbol", "data_a\n" + monoclinic + "_symmetry_space_group_name_H-M P 21/c\n", 14, nullptr},
        {"unquoted symbol and comment", "data_a\n" + monoclinic + "_symmetry_space_group_name_H-M P 21/c # old\n", 14,
         nullptr},
        {"unquoted Hall symbol", "data_a\n" + monoclinic + "_symmetry_space_group_name_Hall -P 2ybc\n", 14, nullptr},
        {"operators alone, P1", "data_a\n" + monoclinic + "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n", 1, nullptr},
        {"operators alone, P21/c",
         "data_a\n" + monoclinic + "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x,1/2+y,1/2-z\n-x,-y,-z\nx,1/2-y,1/2+z\n",
         14, nullptr},
        {"no angles", "data_a\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_space_group_IT_number 2\n", 2,
         "gives no cell angle alpha, beta, gamma - 90 degrees assumed"},
        {"no gamma", "data_a\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 80\n"
                     "_cell_angle_beta 85\n_space_group_IT_number 2\n",
         2, "gives no cell angle gamma - 90 degrees assumed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        import_test::reset_model();
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        EXPECT_EQ(import_cif(c.text), 1);
        EXPECT_EQ(bc.spgp_number_value, c.number);
        if (c.warning == nullptr) {
            EXPECT_TRUE(seam.seen().empty()) << seam.seen().front().text;
        } else {
            // The warning first; the group then may not fit the assumed angles, as the engine says.
            ASSERT_FALSE(seam.seen().empty());
            EXPECT_NE(seam.seen()[0].text.find(c.warning), std::string::npos) << seam.seen()[0].text;
        }
    }
}

// A rhombohedral setting on hexagonal axes gets the warning a cubic cell gets.
TEST(Cif, RhombohedralSettingOnHexagonalAxesIsWarned) {
    const std::string hexagonal = "data_a\n_cell_length_a 4.76\n_cell_length_b 4.76\n_cell_length_c 12.99\n"
                                  "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 120\n";
    for (const std::string symbol : {"_symmetry_space_group_name_H-M 'R -3 c :R'\n",
                                     "_symmetry_space_group_name_Hall '-P 3* 2n'\n"}) {
        SCOPED_TRACE(symbol);
        import_test::reset_model();
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        import_cif(hexagonal + symbol);
        bool warned = false;
        for (const auto& p : seam.seen())
            if (p.text == "Warning: space group does not match axis type") warned = true;
        EXPECT_TRUE(warned);
    }
}

}  // namespace cif_test_file
