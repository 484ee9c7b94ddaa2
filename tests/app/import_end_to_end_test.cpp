// The real program imports a mineral's CIF from the start window and draws it; a second import,
// with the crystal still present, asks whether to replace it or add an epitaxial guest. Of a file
// of several data sets, the one chosen in the list is imported.
#include "end_to_end_fixture.h"

// A suite name of its own: the end-to-end files share one test program.
class ImportEndToEnd : public EndToEnd {};

TEST_F(ImportEndToEnd, ImportedMineralCifIsDrawnAndASecondImportAsksReplaceOrAdd) {
    // The start panel's format choice on CIF, as a previous run left it in the settings.
    first_run();
    set_config_field("line44", 1, "3");
    const std::string cif = data_ + "/zircon.cif";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/import/cif_files/pymatgen_zircon.cif", cif);
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);

    ASSERT_TRUE(import_from_start_panel("^Import CIF File$", cif)) << "no import options dialog or file chooser";

    std::string window;
    expect_imported_crystal_drawn("^KALDEX \\[zircon\\.kdx\\]$", "zircon.kdx", &window);
    if (HasFatalFailure()) return;

    // Back on the start window with the crystal still in the model, Import asks what to do with it.
    // Closing asks to keep the orientation (answered by wait_for_window) and to save the
    // imported data set: Yes asks for its file, which the chooser proposes as zircon.kdx.
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+w"}, tool_env());
    const std::string save = wait_for_window("^Save changes to file:$");
    ASSERT_FALSE(save.empty()) << "no save question";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", save, "key", "Return"}, tool_env());
    ASSERT_TRUE(save_in_chooser("^Save a KALDEX data file$", data_ + "/zircon.kdx"));
    ASSERT_FALSE(wait_for_window("^KALDEX Startup Window$").empty()) << "start window did not come back";
    EXPECT_EQ(access((data_ + "/zircon.kdx").c_str(), R_OK), 0);
    pause_ms(500);
    press_start_import();
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (trace_lines("question").size() < 2 && Clock::now() < end) pause_ms(100);
    const std::vector<std::string> asked = trace_lines("question");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.back(),
              "question Crystal(s) are already present - do you want to replace them(Yes) or add an epitaxial "
              "crystal (No) ?");
    // Yes (replace), then Cancel in the options dialog: nothing is imported.
    const std::string options2 = wait_for_window("^Import File$");
    ASSERT_FALSE(options2.empty());
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", options2, "key", "Escape"}, tool_env());
    EXPECT_TRUE(window_gone("^Import File$"));
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";}

namespace {

// What a saved data file says of its crystal: the title, the cell's lengths line and the
// space-group number of its "!Space group" tag line (-1 when it has none).
struct SavedCrystal {
    std::string title, lengths;
    int group = -1;
};

SavedCrystal saved_crystal(const std::string& path) {
    std::ifstream in(path);
    SavedCrystal c;
    std::string header;
    std::getline(in, c.title);
    std::getline(in, header);
    std::getline(in, c.lengths);
    for (std::string line; std::getline(in, line);)
        if (line.find("!Space group") != std::string::npos) std::sscanf(line.c_str(), "%*d %d", &c.group);
    return c;
}

}  // namespace

// Two imports through File > Import File... of the start window, each of a file of several data
// sets: a CIF whose block quartz_2a comes before quartz_2, a name it begins with, and a CAN/SND
// file whose second record's "ID:" line gives no code. The data-set chooser lists the blocks by
// their names and the record without a code by its name alone; the second entry chosen is
// imported with its own title, cell and group, as the saved data file shows.
TEST_F(ImportEndToEnd, TheChosenDataSetIsImportedWhereNamesBeginAlikeOrACodeIsMissing) {
    first_run();
    set_config_field("line44", 1, "3");
    const std::string cif = data_ + "/blocks.cif";
    std::ofstream(cif) << "data_quartz_2a\n_cell_length_a 5.64\n_cell_length_b 5.64\n_cell_length_c 5.64\n"
                          "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                          "_symmetry_space_group_name_H-M 'F m -3 m'\n"
                          "data_quartz_2\n_cell_length_a 4.916\n_cell_length_b 4.916\n_cell_length_c 5.405\n"
                          "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 120\n"
                          "_symmetry_space_group_name_H-M 'P 32 2 1'\n";
    const std::string cansnd = data_ + "/records.cry";
    std::ofstream(cansnd) << "ID: 1002\nNA: Silicon\nMN: Silicon\nCE: A=5.431 B=5.431 C=5.431 SYS=C SPGR=Fd-3m\n---\n"
                             "ID:\nNA: Silicon dioxide\nMN: Quartz\nCE: A=4.913 B=4.913 C=5.405 SYS=R SPGR=P3221\n---\n";
    const struct {
        const char* name;
        std::string path;
        int steps;  // from the format chosen before
        const char* chooser;
        std::vector<std::string> listed;
        SavedCrystal imported;
    } imports[] = {
        {"blocks", cif, 0, "^Import CIF File$", {"  1   quartz_2a", "  2   quartz_2"},
         {"quartz_2", "   4.9160000   4.9160000   5.4050000", 154}},
        {"records", cansnd, 4, "^Import ICSD-CAN/SND File$", {"  1   1002 Silicon", "  2   Quartz"},
         {"Quartz", "   4.9130000   4.9130000   5.4050000", 154}},
    };
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);
    for (const auto& import : imports) {
        SCOPED_TRACE(import.name);
        // A second import replaces the crystal still present: Yes, the default, to the question on the way.
        ASSERT_FALSE(import_from_file_menu(start, import.steps, import.chooser, import.path).empty()) << "no chooser";
        const std::map<int, Rect> sets = wait_dialog("Data Sets in Import File");
        ASSERT_TRUE(sets.count(18464)) << "no data-set chooser";
        std::vector<std::string> rows;
        for (const std::string& line : trace_lines("row"))
            if (line.rfind("row 18464 ", 0) == 0) rows.push_back(line.substr(10));
        ASSERT_GE(rows.size(), import.listed.size());
        EXPECT_EQ(std::vector<std::string>(rows.end() - import.listed.size(), rows.end()), import.listed);
        // The first row clicked, then the one below it taken. The pointer comes to the row afresh:
        // a click where it rests since the last chooser is lost.
        const std::size_t drawn = trace_lines("drawn").size();
        const Rect& list = sets.at(18464);
        focus_window("^Data Sets in Import File$");
        run_tool({"/usr/bin/xdotool", "mousemove", "--sync", "1000", "740"}, tool_env());
        click_at(Rect{list.x + 10, list.y + 4, 40, 8});
        run_tool({"/usr/bin/xdotool", "key", "--delay", "150", "Down", "Return"}, tool_env());
        const std::string kdx = std::string(import.name) + ".kdx";
        const std::string window = wait_for_window("^KALDEX \\[" + std::string(import.name) + "\\.kdx\\]$");
        ASSERT_FALSE(window.empty()) << "no graphics window";
        EXPECT_EQ(trace_lines("question").back(), "question The file " + kdx + " has been imported - calculate now ?");
        Rect canvas;
        ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "not drawn";
        crystal_shot(import.name, canvas);

        // Closed, and Yes to saving the imported data set.
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+w"}, tool_env());
        const std::string save = wait_for_window("^Save changes to file:$");
        ASSERT_FALSE(save.empty()) << "no save question";
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", save, "key", "Return"}, tool_env());
        ASSERT_TRUE(save_in_chooser("^Save a KALDEX data file$", data_ + "/" + kdx));
        ASSERT_TRUE(wait_for_file(data_ + "/" + kdx));
        const SavedCrystal saved = saved_crystal(data_ + "/" + kdx);
        EXPECT_EQ(saved.title, import.imported.title);
        EXPECT_EQ(saved.lengths, import.imported.lengths);
        EXPECT_EQ(saved.group, import.imported.group);
        ASSERT_FALSE(wait_for_window("^KALDEX Startup Window$").empty()) << "the start window did not come back";
        pause_ms(500);
    }
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}
