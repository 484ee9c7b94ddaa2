// Import roads of the real program that depend on how a file's text is read and offered: a GSAS
// file with a stray NUL byte and NUL padding keeps its space group; a CIF whose first block gives
// no cell offers the block with the cell selected, so OK imports it, and says how many blocks lie
// past the hundredth; an old WIEN2K file whose operations the table lacks names itself in its
// messages and stores no P 1.
#include "end_to_end_fixture.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Quartz as a GSAS experiment file: 70 history lines, a comment line holding one NUL byte (line
// 73), the phase records, and NUL padding at the end.
std::string quartz_exp() {
    std::string text = "     VERSION   1\n HSTRY  1 GSAS\n";
    for (int i = 0; i < 70; ++i) text += " HSTRY  " + std::to_string(i + 2) + " refinement step\n";
    text += " DESCR  comment with a stray ";
    text += '\0';
    text += " byte\n";
    text += "CRS1    PNAM  Quartz\nCRS1   NATOM    1\nCRS1  ABC     4.913 4.913 5.405\n"
            "CRS1  ANGLES  90.0 90.0 120.0\nCRS1  SG SYM  P 32 2 1\n"
            "CRS1  AT  1A   SI 0.47 0.0 0.333 1.0 Si1\n";
    return text + std::string(512, '\0');
}

// The space-group number the data file at path stores (its "!Space group" tag line), or -1.
int stored_space_group(const std::string& path) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.find("!Space group") == std::string::npos) continue;
        std::istringstream fields(line);
        int tag = 0, number = -1;
        fields >> tag >> number;
        return number;
    }
    return -1;
}

// The graphics window closed, its question to save answered Yes and the data file saved as path.
class ImportText : public EndToEnd {
protected:
    void close_and_save(const std::string& window, const std::string& path) {
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+w"}, tool_env());
        const std::string save = wait_for_window("^Save changes to file:$");
        ASSERT_FALSE(save.empty()) << "no save question";
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", save, "key", "Return"}, tool_env());
        ASSERT_TRUE(save_in_chooser("^Save a KALDEX data file$", path));
        ASSERT_TRUE(wait_for_file(path));
    }
};

}  // namespace

TEST_F(ImportText, GsasFileWithAStrayNulByteKeepsItsSpaceGroup) {
    // The format choice on "GSAS" (menu position 13), as a previous run left it in the settings.
    first_run();
    set_config_field("line44", 1, "13");
    const std::string path = data_ + "/quartz.exp";
    std::ofstream(path, std::ios::binary) << quartz_exp();
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);

    ASSERT_FALSE(import_from_file_menu(start, 0, "^Import GSAS File$", path).empty()) << "no GSAS chooser";
    answer(path + " has a byte that is not text in line 73 - it is left out", "Return");
    std::string window;
    expect_imported_crystal_drawn("^KALDEX \\[quartz\\.kdx\\]$", "quartz.kdx", &window);
    if (HasFatalFailure()) return;

    // Saved, the data file holds the group the file names after the stray byte: P 32 2 1.
    close_and_save(window, data_ + "/quartz.kdx");
    EXPECT_EQ(stored_space_group(data_ + "/quartz.kdx"), 154);
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}

// A paper's CIF: its "global" block without a cell first, then 101 blocks of halite. The count of
// the blocks past the hundredth is said, and OK in the chooser imports the block shown selected.
TEST_F(ImportText, CifChooserSaysTheCountAndOffersTheFirstBlockWithACellSelected) {
    first_run();
    set_config_field("line44", 1, "3");
    const std::string path = data_ + "/paper.cif";
    {
        std::ofstream out(path);
        out << "data_global\n_journal_name_full 'Acta Cryst.'\n_publ_section_title\n;\nHalite\n;\n";
        for (int i = 1; i <= 101; ++i)
            out << "data_halite" << i << "\n_cell_length_a 5.64\n_cell_length_b 5.64\n_cell_length_c 5.64\n"
                << "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                << "_symmetry_space_group_name_H-M 'F m -3 m'\n";
    }
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);

    ASSERT_FALSE(import_from_file_menu(start, 0, "^Import CIF File$", path).empty()) << "no CIF chooser";
    answer("More than 100 data sets: remainder ignored - " + path + " holds 102, the first 100 are offered", "Return");
    // The data-set chooser: OK takes the row shown selected.
    const std::string sets = wait_for_window("^Data Sets in Import File$");
    ASSERT_FALSE(sets.empty()) << "no data-set chooser";
    pause_ms(300);
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", sets, "key", "Return"}, tool_env());
    expect_imported_crystal_drawn("^KALDEX \\[paper\\.kdx\\]$", "paper.kdx");
}

// A WIEN2K file in the old layout (atom lines without "ATOM") whose operations form m-3m about an
// origin the table holds no setting for: every message names the file, and the crystal is drawn
// with the operations' point group and no P 1 names, as the saved data file shows.
TEST_F(ImportText, OldWien2kFileInASettingTheTableLacksIsDrawnWithoutP1) {
    first_run();
    set_config_field("line44", 1, "18");
    const std::string path = data_ + "/old.struct";
    {
        std::ofstream out(path);
        out << "Old layout\nP   LATTICE,NONEQUIV.ATOMS:  1\nMODE OF CALC=RELA\n"
            << "  7.000000  7.000000  7.000000 90.000000 90.000000 90.000000\n"
            << "    -1: X=0.00000000 Y=0.00000000 Z=0.00000000\n          MULT= 1          ISPLIT= 2\n"
            << "Cu         NPT=  781  R0=0.00010000 RMT=    2.2000   Z: 29.0\n"
            << "LOCAL ROT MATRIX:    1.0000000 0.0000000 0.0000000\n"
            << "                     0.0000000 1.0000000 0.0000000\n"
            << "                     0.0000000 0.0000000 1.0000000\n"
            << "  48      NUMBER OF SYMMETRY OPERATIONS\n";
        // The rotations of m-3m with the origin a quarter along the body diagonal.
        const int permutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        int number = 0;
        for (const auto& p : permutations)
            for (int signs = 0; signs < 8; ++signs) {
                for (int r = 0; r < 3; ++r) {
                    int m[3] = {};
                    m[p[r]] = (signs >> r) & 1 ? -1 : 1;
                    const double t = std::fmod(0.25 - 0.25 * (m[0] + m[1] + m[2]) + 2.0, 1.0);
                    char row[64];
                    std::snprintf(row, sizeof row, "%2d%2d%2d%11.8f\n", m[0], m[1], m[2], t);
                    out << row;
                }
                out << std::string(7, ' ') << ++number << "\n";
            }
    }
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);

    ASSERT_FALSE(import_from_file_menu(start, 0, "^Import WIEN2K File$", path).empty()) << "no WIEN2K chooser";
    std::string window;
    expect_imported_crystal_drawn("^KALDEX \\[old\\.kdx\\]$", "old.kdx", &window);
    if (HasFatalFailure()) return;
    const std::vector<std::string> prompts = trace_lines("prompt");
    const std::vector<std::string> expected = {
        "prompt ATOM line not found in " + path,
        "prompt Unable to assign space-group symbols",
        "prompt Off-origin inversion detected",
        "prompt The symmetry operators in " + path +
            " form a space group in a setting that the Int. Tables list does not hold - its point group is kept, but "
            "no space-group symbol is stored: give one in the space-group dialog before a Donnay-Harker list",
    };
    ASSERT_GE(prompts.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(prompts.begin(), prompts.begin() + 4), expected);

    close_and_save(window, data_ + "/old.kdx");
    EXPECT_EQ(stored_space_group(data_ + "/old.kdx"), 0);
}
