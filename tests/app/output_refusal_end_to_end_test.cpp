// The real program refuses its outputs while the canvas asks for Calculate: after an import whose
// "calculate now" was answered No, and after a data file whose calculation failed. Under a
// file-size limit the 3D raster output names the user's file and the reason.
#include "end_to_end_fixture.h"

namespace {

const char* const refusal = "Hit Calculate to see structure";

class OutputRefusalEndToEnd : public EndToEnd {
protected:
    // An output command, then its refusal answered; no dialog of the output came and no file was
    // written.
    void expect_refused(const std::string& what, const std::function<void()>& command) {
        SCOPED_TRACE(what);
        const std::size_t dialogs = trace_lines("dialog").size();
        const std::size_t files = file_count();
        command();
        answer(refusal, "Return");
        pause_ms(500);
        EXPECT_EQ(trace_lines("dialog").size(), dialogs) << "the output's dialog came";
        EXPECT_EQ(file_count(), files) << "a file was written";
    }

    // Every output tried in the test: Rotation Movie in the 2D and the OpenGL drawing, Print,
    // List Results, Raster, VRML and POV-Ray.
    void expect_outputs_refused(const std::string& window) {
        prompts_seen_ = trace_lines("prompt").size();
        const auto movie = [&] {
            run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "300", "alt+r", "Up",
                      "Return"},
                     tool_env());
        };
        expect_refused("Rotation Movie (2D)", movie);
        expect_refused("Print", [&] {
            run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+p"}, tool_env());
        });
        // List Section Data is disabled without sections: the mnemonic runs List Results at once.
        expect_refused("List Results", [&] { menu_keys(window, {"alt+f", "l"}); });
        expect_refused("Raster", [&] { file_item_from_bottom(window, raster_item); });
        expect_refused("VRML", [&] { file_item_from_bottom(window, vrml_item); });
        expect_refused("POV-Ray", [&] { file_item_from_bottom(window, povray_item); });
        mode_item(window, "d", 2);  // Modes > Drawing > OpenGL Single
        pause_ms(800);
        expect_refused("Rotation Movie (OpenGL)", movie);
        EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
    }

    // Answer the prompts before the one with text (the reader's warnings) with their default
    // button, then that one with key.
    void answer_after_warnings(const std::string& text, const std::string& key) {
        for (int i = 0; i < 5; ++i) {
            const auto end = Clock::now() + std::chrono::seconds(20);
            std::vector<std::string> prompts;
            while (Clock::now() < end && (prompts = trace_lines("prompt")).size() <= prompts_seen_) pause_ms(100);
            ASSERT_GT(prompts.size(), prompts_seen_) << "no prompt came; expected: " << text;
            const std::string next = prompts[prompts_seen_].substr(std::string("prompt ").size());
            if (next == text) break;
            answer(next, "Return");
        }
        answer(text, key);
    }

    std::size_t file_count() {
        std::size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(data_)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(OutputRefusalEndToEnd, AnImportNotCalculatedRefusesEveryOutput) {
    // The start panel's format choice on CIF, as a previous run left it in the settings.
    first_run();
    set_config_field("line44", 1, "3");
    const std::string cif = data_ + "/zircon.cif";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/import/cif_files/pymatgen_zircon.cif", cif);
    start_program({});
    ASSERT_FALSE(wait_for_window("^KALDEX Startup Window$").empty());
    pause_ms(500);
    ASSERT_TRUE(import_from_start_panel("^Import CIF File$", cif)) << "no import options dialog or file chooser";
    answer_after_warnings("The file zircon.kdx has been imported - calculate now ?", "Escape");
    const std::string window = wait_for_window("^KALDEX \\[zircon\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    std::string notice;
    ASSERT_TRUE(wait_for_trace("notice", 1, notice)) << "the canvas did not ask for Calculate";
    std::filesystem::remove(cif);
    expect_outputs_refused(window);
}

TEST_F(OutputRefusalEndToEnd, AFailedCalculationRefusesEveryOutput) {
    // A form with a negative central distance: the calculation of the opened file fails.
    std::ofstream(data_ + "/bad.kdx") << cube_file("         1         0         0    -1.00000   0   0   0   0\n");
    start_program({"bad.kdx"});
    const std::string window = wait_for_window("^KALDEX \\[bad\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    std::string notice;
    ASSERT_TRUE(wait_for_trace("notice", 1, notice)) << "the canvas did not ask for Calculate";
    for (int i = 0; i < 5; ++i) {
        dismiss_messages();
        pause_ms(300);
    }
    expect_outputs_refused(window);
}

TEST_F(OutputRefusalEndToEnd, UnderAFileSizeLimitTheOpenGlRasterNamesTheUsersFile) {
    // The program under a limit that the scene's snapshot passes and a cube's PNG does not.
    write_cube("cube.kdx");
    const std::string kaldex = program_;
    program_ = "/usr/bin/prlimit";
    start_program({"--fsize=300000", kaldex, "cube.kdx"});
    program_ = kaldex;
    const std::string window = wait_for_window("^KALDEX \\[cube\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    mode_item(window, "d", 2);  // Modes > Drawing > OpenGL Single
    ASSERT_TRUE(wait_for_gl_drawing(1, canvas)) << "the OpenGL canvas did not draw";
    pause_ms(800);
    prompts_seen_ = trace_lines("prompt").size();

    const std::string path = data_ + "/cube.png";
    file_item_from_bottom(window, raster_item);
    const std::map<int, Rect> controls = wait_dialog("Raster (Bitmap) File - Crystal Drawing");
    ASSERT_FALSE(controls.empty()) << "no raster dialog";
    ASSERT_TRUE(click_control(controls, id_ok));
    ASSERT_TRUE(save_in_chooser("^Write a raster file$", path)) << "no raster chooser";
    // One message, under the caption "Error": the user's file, and the reason on its second line.
    std::string last;
    ASSERT_TRUE(wait_for_trace("prompt", prompts_seen_ + 1, last)) << "no message";
    const std::string trace = kaldex::test::file_text(trace_path());
    EXPECT_NE(trace.find("prompt Raster File Write Failed: " + path + "\n" + std::strerror(EFBIG) + "\n"),
              std::string::npos)
        << trace.substr(trace.rfind("prompt "));
    const std::string box = wait_for_window_only("^Error$");
    ASSERT_FALSE(box.empty()) << "no message box";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", box, "key", "Return"}, tool_env());
    pause_ms(500);
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_ + 1) << "more than one message";
    EXPECT_EQ(trace.find("kaldex-scene"), std::string::npos) << "the temporary file is named";
    EXPECT_FALSE(std::filesystem::exists(path)) << "an empty or broken picture was left";
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}
