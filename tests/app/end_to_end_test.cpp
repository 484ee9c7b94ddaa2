// The real program on its own X server: opened on a cube it draws the crystal, a drag turns it,
// Quit stores the settings; driven with xdotool and checked on screenshots.
#include "end_to_end_fixture.h"

// A suite name of its own: the end-to-end files share one test program.
class ProgramEndToEnd : public EndToEnd {};

TEST_F(ProgramEndToEnd, CubeIsDrawnAndADragTurnsIt) {
    // The cursor mode "rotate" as the previous run left it in the settings.
    first_run();
    set_config_field("line32", 4, "1");
    set_config_field("line32", 8, "4");
    write_cube("cube.kdx");
    start_program({"cube.kdx"});  // relative to the folder the program starts in
    const std::string window = wait_for_window("^KALDEX \\[cube\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    EXPECT_TRUE(window_ids("^KALDEX Startup Window$").empty()) << "start window not hidden";

    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    const Picture before = crystal_shot("before", canvas);

    // Drag 50 pixels to the right from the middle of the canvas (the inner area).
    const int x = canvas.x + canvas.width / 2;
    const int y = canvas.y + canvas.height / 2;
    const std::size_t drawn_before = trace_lines("drawn").size();
    run_tool({"/usr/bin/xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "mousedown", "1",
              "sleep", "0.3", "mousemove", "--sync", std::to_string(x + 50), std::to_string(y), "sleep", "0.3",
              "mouseup", "1"},
             tool_env());
    ASSERT_TRUE(wait_for_drawing(drawn_before + 1, canvas));

    const std::vector<std::string> rotations = trace_lines("rotation");
    ASSERT_FALSE(rotations.empty()) << "the drag did not turn the crystal";
    double m[10] = {};
    ASSERT_EQ(std::sscanf(rotations.back().c_str(), "rotation %lf %lf %lf %lf %lf %lf %lf %lf %lf", &m[1], &m[2],
                          &m[3], &m[4], &m[5], &m[6], &m[7], &m[8], &m[9]),
              9);
    // 5 degrees about the vertical axis (z): the z row and column stay, cos 5 on the diagonal.
    const double c5 = std::cos(5.0 * M_PI / 180.0), s5 = std::sin(5.0 * M_PI / 180.0);
    EXPECT_NEAR(m[9], 1.0, 1e-9);
    EXPECT_NEAR(m[1], c5, 1e-6);
    EXPECT_NEAR(m[5], c5, 1e-6);
    EXPECT_NEAR(std::fabs(m[2]), s5, 1e-6);
    EXPECT_NEAR(m[3], 0.0, 1e-9);
    EXPECT_NEAR(m[6], 0.0, 1e-9);

    const Picture after = screenshot_changed_from("after", before, canvas, 50);
    ASSERT_TRUE(inside(after, canvas));
    EXPECT_GT(differing_pixels(before, after, canvas), 50) << "the picture did not change";
}

TEST_F(ProgramEndToEnd, QuitStoresTheSettingsAndTheOpenedFileUnderACommaLocale) {
    const std::string cube = write_cube("cube.kdx");
    start_program({"cube.kdx"}, "de_DE.UTF-8");
    const std::string window = wait_for_window("^KALDEX \\[cube\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));

    // Close the graphics window: the start window comes back; Exit there ends the program.
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+w"}, tool_env());
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty()) << "start window did not come back";
    EXPECT_TRUE(window_ids("^KALDEX \\[cube\\.kdx\\]$").empty());
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", start, "key", "ctrl+x"}, tool_env());
    ASSERT_EQ(wait_for_exit(program_pid_, 15000), 0) << "program did not end";
    program_pid_ = -1;

    const std::string config = kaldex::test::file_text(home_ + "/.KALDEX");
    EXPECT_NE(config.find("[scrptr]"), std::string::npos);
    EXPECT_NE(config.find("file1=" + cube), std::string::npos) << "opened file is not the first recent entry";
    // Every number was written with a decimal point.
    EXPECT_FALSE(std::regex_search(config, std::regex("[0-9],[0-9]"))) << config;
    EXPECT_TRUE(std::regex_search(config, std::regex("[0-9]\\.[0-9]")));

    // The next start under the same locale reads every real back as it was: its own shutdown
    // writes the same numbers (a misread "0.500000" would come back as 0).
    const auto reals = [](const std::string& text) {
        const std::regex real("-?[0-9]+\\.[0-9]+");
        std::vector<std::string> found;
        for (std::sregex_iterator m(text.begin(), text.end(), real), end; m != end; ++m) found.push_back(m->str());
        return found;
    };
    start_program({}, "de_DE.UTF-8");
    const std::string again = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(again.empty());
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", again, "key", "ctrl+x"}, tool_env());
    ASSERT_EQ(wait_for_exit(program_pid_, 15000), 0) << "program did not end";
    program_pid_ = -1;
    const std::vector<std::string> before = reals(config);
    EXPECT_GT(std::count_if(before.begin(), before.end(),
                            [](const std::string& r) { return r.find_first_of("123456789", r.find('.')) != std::string::npos; }),
              10) << "too few fractional numbers to tell";
    EXPECT_EQ(reals(kaldex::test::file_text(home_ + "/.KALDEX")), before);
}

TEST_F(ProgramEndToEnd, MissingFileOpensNoGraphicsWindow) {
    start_program({"absent.kdx"});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);
    dismiss_messages();
    EXPECT_TRUE(window_ids("^KALDEX \\[").empty());
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}

TEST_F(ProgramEndToEnd, SampleCubeOpensFromAPathRelativeToTheStartFolder) {
    const std::string sample = std::string(KALDEX_SOURCE_DIR) + "/examples/cube.kdx";
    if (access(sample.c_str(), R_OK) != 0) GTEST_SKIP() << "no sample cube";
    data_ = KALDEX_SOURCE_DIR;  // the program starts in the source folder
    start_program({"examples/cube.kdx"});
    ASSERT_FALSE(wait_for_window("^KALDEX \\[cube\\.kdx\\]$").empty()) << "no graphics window";
    EXPECT_TRUE(window_ids("^KALDEX Startup Window$").empty());
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    const Picture shot = crystal_shot("sample", canvas);
}

// Files that are not crystal data, or that hold indices the model cannot take, are refused with a
// message; no graphics window opens and the program goes on.
TEST_F(ProgramEndToEnd, NonCrystalFilesAreRefusedWithAMessage) {
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0\x90\x91h6", 33);
    std::ofstream(data_ + "/picture.kdx", std::ios::binary) << png;
    std::ofstream(data_ + "/huge.kdx") << "Cube\n    32  m3m     0     1  5.83     0\n"
                                       << "  10.0000000  10.0000000  10.0000000\n  90.0000000  90.0000000  90.0000000\n"
                                       << "2000000000         0         0     1.00000   0   0   0   0\n";
    for (const std::string name : {"picture.kdx", "huge.kdx"}) {
        SCOPED_TRACE(name);
        start_program({name});
        const std::string message = wait_for_window("^Error$");
        ASSERT_FALSE(message.empty()) << "no message";
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", message, "key", "Return"}, tool_env());
        ASSERT_FALSE(wait_for_window("^KALDEX Startup Window$").empty());
        pause_ms(300);
        EXPECT_TRUE(window_ids("^KALDEX \\[").empty()) << "a graphics window opened";
        EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
        kill_and_reap(program_pid_);
    }
}

// A data file whose name takes the longest length a name may have opens and saves over itself.
TEST_F(ProgramEndToEnd, LongestFileNameOpensAndSaves) {
    const std::string name = std::string(251, 'n') + ".kdx";
    const std::string path = write_cube(name);
    const std::string written_by_hand = kaldex::test::file_text(path);
    start_program({name});
    const std::string window = wait_for_window("^KALDEX \\[nnnnnnnnnn");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+s"}, tool_env());
    std::string saved;
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < end) {
        dismiss_messages();  // the question whether to keep the orientation
        saved = kaldex::test::file_text(path);
        if (saved != written_by_hand) break;
        pause_ms(200);
    }
    EXPECT_NE(saved.find("!Done_rphi"), std::string::npos) << "the program did not save the file";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data_)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{name}) << "a temporary file was left";
}

// Exit with a configuration file that cannot be written: the user is told before the program ends.
TEST_F(ProgramEndToEnd, ExitTellsWhenTheSettingsCannotBeSaved) {
    home_ = work_ + "/no-such-home";  // the configuration's folder does not exist
    start_program({});
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(300);
    dismiss_messages();
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", start, "key", "ctrl+x"}, tool_env());
    int told = 0;
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (told == 0 && Clock::now() < end && waitpid(program_pid_, nullptr, WNOHANG) == 0) {
        pause_ms(200);
        told = dismiss_messages();
    }
    EXPECT_EQ(told, 1) << "no message before the end";
    ASSERT_EQ(wait_for_exit(program_pid_, 15000), 0) << "program did not end";
    program_pid_ = -1;
}

// As an ordinary user (the program started by root gives up its rights), Save over the user's
// read-only file and over another user's file fails with its message and leaves the file as it was.
TEST_F(ProgramEndToEnd, SavingOverAFileTheUserMayNotWriteFails) {
    const char* const setpriv = "/usr/bin/setpriv";
    if (geteuid() != 0 || access(setpriv, X_OK) != 0) GTEST_SKIP() << "needs root and setpriv to act as a user";
    const uid_t user = 65534;
    write_cube("own.kdx");
    write_cube("others.kdx");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(work_))
        ASSERT_EQ(lchown(entry.path().c_str(), user, user), 0);
    ASSERT_EQ(chown(work_.c_str(), user, user), 0);
    ASSERT_EQ(chown((data_ + "/others.kdx").c_str(), 0, 0), 0);
    ASSERT_EQ(chmod((data_ + "/others.kdx").c_str(), 0644), 0);
    ASSERT_EQ(chmod((data_ + "/own.kdx").c_str(), 0444), 0);

    const std::string kaldex = program_;
    program_ = setpriv;
    for (const std::string name : {"own.kdx", "others.kdx"}) {
        SCOPED_TRACE(name);
        const std::string path = data_ + "/" + name;
        const std::string before = kaldex::test::file_text(path);
        struct stat old_st;
        ASSERT_EQ(stat(path.c_str(), &old_st), 0);
        start_program({"--reuid=65534", "--regid=65534", "--clear-groups", kaldex, name});
        const std::string window = wait_for_window("^KALDEX \\[" + name.substr(0, name.find('.')));
        ASSERT_FALSE(window.empty()) << "no graphics window";
        Rect canvas;
        ASSERT_TRUE(wait_for_drawing(1, canvas));
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+s"}, tool_env());
        // The view is not turned, so no orientation question comes: the one message is the failure.
        int told = 0;
        const auto end = Clock::now() + std::chrono::seconds(15);
        while (told < 1 && Clock::now() < end) {
            pause_ms(200);
            told += dismiss_messages();
        }
        pause_ms(500);
        told += dismiss_messages();
        EXPECT_EQ(told, 1) << "the save was not refused with a message";
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, old_st.st_ino);
        EXPECT_EQ(st.st_uid, old_st.st_uid);
        EXPECT_EQ(kaldex::test::file_text(path), before);
        kill_and_reap(program_pid_);
    }
    program_ = kaldex;
}

// Data files whose forms enclose no solid (central distance 0 or below): the calculation ends
// without a solid, so the graphics window asks for a calculation and draws no crystal; the same
// file with a positive distance is drawn.
namespace {

// The cube's form line with its central distance given.
std::string cube_form(const char* distance) {
    return std::string("         1         0         0     ") + distance + "   0   0   0   0\n";
}

}  // namespace

TEST_F(ProgramEndToEnd, FormsThatEncloseNoSolidAreNotDrawn) {
    for (const char* distance : {"0.00000", "-1.00000"}) {
        SCOPED_TRACE(distance);
        std::ofstream(data_ + "/flat.kdx") << cube_file(cube_form(distance));
        std::remove(trace_path().c_str());
        start_program({"flat.kdx"});
        ASSERT_FALSE(wait_for_window("^KALDEX \\[flat\\.kdx\\]").empty()) << "no graphics window";
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (trace_lines("notice").empty() && Clock::now() < end) {
            pause_ms(250);
            dismiss_messages();
        }
        EXPECT_FALSE(trace_lines("notice").empty()) << "the window does not ask for a calculation";
        EXPECT_TRUE(trace_lines("drawn").empty()) << "a crystal was drawn";
        EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
        kill_and_reap(program_pid_);
        program_pid_ = -1;
    }

    std::ofstream(data_ + "/solid.kdx") << cube_file(cube_form("1.00000"));
    std::remove(trace_path().c_str());
    start_program({"solid.kdx"});
    ASSERT_FALSE(wait_for_window("^KALDEX \\[solid\\.kdx\\]").empty()) << "no graphics window";
    Rect canvas;
    EXPECT_TRUE(wait_for_drawing(1, canvas)) << "the cube was not drawn";
}

// A key whose release comes late, as when a busy machine holds up the sender or the X server, is
// one keystroke: File, then Down held for a second and a half, then Return chooses Open, the item
// after the first, and not one further down the menu.
TEST_F(ProgramEndToEnd, AKeyReleasedLateIsOneKeystroke) {
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no cube drawn";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "alt+f", "sleep", "0.5", "keydown", "Down",
              "sleep", "1.5", "keyup", "Down", "sleep", "0.5", "key", "Return"},
             tool_env());
    EXPECT_FALSE(wait_for_window_only("^Open a KALDEX data file$").empty()) << "File > Open was not chosen";
    const std::vector<std::string> choosers = trace_lines("chooser");
    ASSERT_EQ(choosers.size(), 1u);
    EXPECT_EQ(choosers.front().rfind("chooser Open a KALDEX data file in ", 0), 0u) << choosers.front();
}
