// Import roads of the real program that depend on how a file's text is read and offered: a GSAS
// file with a stray NUL byte and NUL padding keeps its space group, and a CIF whose first block
// gives no cell offers the block with the cell selected, so OK imports it.
#include "end_to_end_fixture.h"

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

}  // namespace

TEST_F(EndToEnd, GsasFileWithAStrayNulByteKeepsItsSpaceGroup) {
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
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+w"}, tool_env());
    const std::string save = wait_for_window("^Save changes to file:$");
    ASSERT_FALSE(save.empty()) << "no save question";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", save, "key", "Return"}, tool_env());
    ASSERT_TRUE(save_in_chooser("^Save a KALDEX data file$", data_ + "/quartz.kdx"));
    ASSERT_TRUE(wait_for_file(data_ + "/quartz.kdx"));
    EXPECT_EQ(stored_space_group(data_ + "/quartz.kdx"), 154);
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}

TEST_F(EndToEnd, CifChooserOffersTheFirstBlockWithACellSelected) {
    first_run();
    set_config_field("line44", 1, "3");
    const std::string path = data_ + "/paper.cif";
    std::ofstream(path) << "data_global\n_journal_name_full 'Acta Cryst.'\n_publ_section_title\n;\nHalite\n;\n"
                           "data_halite\n_cell_length_a 5.64\n_cell_length_b 5.64\n_cell_length_c 5.64\n"
                           "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                           "_symmetry_space_group_name_H-M 'F m -3 m'\n";
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);

    ASSERT_FALSE(import_from_file_menu(start, 0, "^Import CIF File$", path).empty()) << "no CIF chooser";
    // The data-set chooser: OK (the focus starts on it) takes the row shown selected.
    const std::string sets = wait_for_window("^Data Sets in Import File$");
    ASSERT_FALSE(sets.empty()) << "no data-set chooser";
    pause_ms(300);
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", sets, "key", "Return"}, tool_env());
    expect_imported_crystal_drawn("^KALDEX \\[paper\\.kdx\\]$", "paper.kdx");
}
