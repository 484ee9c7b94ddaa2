// The real program imports a SHELX .res file through File > Import File... of the start window and
// draws the crystal.
#include "../datafiles/kdx_fixture.h"
#include "kdx_format.h"
#include "end_to_end_fixture.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

// A suite name of its own: the end-to-end files share one test program.
class ShelxImportEndToEnd : public EndToEnd {
protected:
    // Starts the program and imports res from the start window's File menu: the crystal is drawn in
    // the window "KALDEX [<stem>.kdx]", whose id goes to window when asked.
    void import_res_and_expect_drawn(const std::string& res, const std::string& stem, std::string* window = nullptr) {
        start_program({});
        const std::string start = wait_for_window("^KALDEX Startup Window$");
        ASSERT_FALSE(start.empty());
        pause_ms(500);
        ASSERT_FALSE(import_from_file_menu(start, 0, "^Import SHELX-93 File$", res).empty());
        expect_imported_crystal_drawn("^KALDEX \\[" + stem + "\\.kdx\\]$", stem + ".kdx", window);
    }
};

TEST_F(ShelxImportEndToEnd, ShelxResFileImportedFromTheFileMenuIsDrawn) {
    // The format choice on "SHELX .INS", as a previous run left it in the settings.
    first_run();
    set_config_field("line44", 1, "2");
    const std::string res = data_ + "/rutile.res";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/import/shelx_files/rutile.res", res);
    import_res_and_expect_drawn(res, "rutile");
}

// A TITL line of 146 characters whose tail from column 128 reads "SYMM -X,1/2+Y,1/2-Z" is one line:
// with LATT 1 and no SYMM line the file imports as P-1, without a word, and the saved data file
// keeps the point group -1 (not 2/m of P 1 21/c 1).
TEST_F(ShelxImportEndToEnd, ShelxLongTitleLineIsNotReadAsTwo) {
    first_run();
    set_config_field("line44", 1, "2");
    const std::string res = data_ + "/longtitle.res";
    std::string titl = "TITL a title line longer than the 127 characters of a line buffer";
    titl.resize(127, ' ');
    titl += "SYMM -X,1/2+Y,1/2-Z";
    std::ofstream(res) << titl << "\nCELL 0.71073 5.0 6.0 7.0 80 85 95\nLATT 1\nSFAC C\nC1 1 0.1 0.2 0.3 11.0 0.05\n"
                       << "HKLF 4\nEND\n";
    std::string window;
    import_res_and_expect_drawn(res, "longtitle", &window);
    if (HasFatalFailure()) return;
    // No message before the question to calculate.
    const std::vector<std::string> prompts = trace_lines("prompt");
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.front(), "prompt The file longtitle.kdx has been imported - calculate now ?");

    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+w"}, tool_env());
    const std::string save = wait_for_window("^Save changes to file:$");
    ASSERT_FALSE(save.empty()) << "no save question";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", save, "key", "Return"}, tool_env());
    const std::string kdx = data_ + "/longtitle.kdx";
    ASSERT_TRUE(save_in_chooser("^Save a KALDEX data file$", kdx));
    kdx_test::start_state().put();
    int err = -1;
    finoutr(0, kdx.c_str(), err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(bc.point_group[1], 2);
    EXPECT_EQ(kdx::symbol_text(bc.point_group_symbol[1]), "B1");
}

// A twofold axis along b on a right-angled cell: Title - Axes offers beta as the free angle right
// after the import, and again once the crystal is saved and opened.
TEST_F(ShelxImportEndToEnd, TitleAxesOffersOneFreeAngleBeforeAndAfterSave) {
    first_run();
    set_config_field("line44", 1, "2");
    const std::string res = data_ + "/twofold.res";
    std::ofstream(res) << "TITL twofold\nCELL 0.71073 5.0 6.0 7.0 90 90 90\nLATT -1\nSYMM -X, Y, -Z\nSFAC Si\n"
                       << "Si 1 0.1 0.2 0.3 11.0\nEND\n";
    std::string window;
    import_res_and_expect_drawn(res, "twofold", &window);
    if (HasFatalFailure()) return;

    // Which of the fields alpha, beta and gamma Title - Axes shows ("010": beta alone); Escape closes it.
    const auto angles_shown = [this](const std::string& graphics) {
        const std::map<int, Rect> dialog = open_dialog(graphics, {"alt+1", "t"}, "Title - Axes");
        std::string shown;
        for (int id : {6014, 6015, 6016}) shown += dialog.count(id) != 0 ? '1' : '0';
        focus_window("^Title - Axes$");
        run_tool({"/usr/bin/xdotool", "key", "Escape"}, tool_env());
        EXPECT_TRUE(window_gone("^Title - Axes$"));
        pause_ms(500);
        return shown;
    };
    EXPECT_EQ(angles_shown(window), "010") << "after the import";

    const std::string saved = data_ + "/twofold.kdx";
    menu_keys(window, {"alt+f", "a"});
    ASSERT_TRUE(save_in_chooser("^Save a KALDEX data file$", saved)) << "no Save As chooser";
    ASSERT_TRUE(wait_for_file(saved));
    Rect canvas;
    const std::size_t drawn = trace_lines("drawn").size();
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+o"}, tool_env());
    ASSERT_FALSE(choose_file("^Open a KALDEX data file$", saved).empty()) << "no file chooser";
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "the opened file was not drawn";
    const std::string reopened = wait_for_window("^KALDEX \\[twofold\\.kdx\\]$");
    ASSERT_FALSE(reopened.empty());
    pause_ms(600);
    EXPECT_EQ(angles_shown(reopened), "010") << "after Save and Open";
}
