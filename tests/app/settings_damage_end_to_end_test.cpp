// A start of the real program with damaged settings, in the configuration or in the user's SCRPTR
// file: one message tells the damage, the start window comes, and the exit saves the settings
// without the damaged value.
#include "end_to_end_fixture.h"

#include <fstream>

namespace {

using SettingsDamageEndToEnd = EndToEnd;

}  // namespace

TEST_F(SettingsDamageEndToEnd, DamagedSettingsAreToldOnceAndNotSavedAgain) {
    first_run();
    // The stereonet symbol radius on screen far out of range, and a line that is no setting.
    std::string text = kaldex::test::file_text(home_ + "/.KALDEX");
    const std::size_t at = text.find("\nline13=", text.find("[scrptr]"));
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1, text.find('\n', at + 1) - at - 1, "line13=1e308 0.05 0.05");
    std::ofstream(home_ + "/.KALDEX") << text << "\x01\x02 no setting\n";

    const std::size_t prompts_before = trace_lines("prompt").size();
    start_program({});
    prompts_seen_ = prompts_before;
    answer("The settings file " + home_ + "/.KALDEX had 1 damaged line, which was left out.", "Return");
    const std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);
    EXPECT_EQ(trace_lines("prompt").size(), prompts_before + 1) << "more than one message";

    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", start, "key", "ctrl+x"}, tool_env());
    ASSERT_EQ(wait_for_exit(program_pid_, 15000), 0);
    program_pid_ = -1;
    const std::string saved = kaldex::test::file_text(home_ + "/.KALDEX");
    EXPECT_EQ(saved.find("1e308"), std::string::npos);
    EXPECT_EQ(saved.find("no setting"), std::string::npos);
    EXPECT_NE(saved.find("line13=0.050000 "), std::string::npos);
}

// A user's SCRPTR with a letter inside a number, read at a start without settings in the
// configuration: one message names the file and the line, the settings of that line keep their
// values, the others of the file apply, and the file stays as it was.
TEST_F(SettingsDamageEndToEnd, ADamagedNumberInScrptrIsToldAndTheRestApplies) {
    // Settings > "Save archive SCRPTR and DEFAULTS" writes the files into the user's folder.
    start_program({});
    std::string start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);
    ASSERT_TRUE(save_settings_archive(start)) << "no confirmation";
    const std::string scrptr = home_ + "/data/KALDEX/SCRPTR";
    ASSERT_TRUE(wait_for_file(scrptr));
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", start, "key", "ctrl+x"}, tool_env());
    ASSERT_EQ(wait_for_exit(program_pid_, 15000), 0);
    program_pid_ = -1;

    // Line 12 with a letter inside its second number (90), line 13 with other stereonet radii; no
    // configuration, so that the start reads the file.
    std::stringstream in(kaldex::test::file_text(scrptr));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GT(lines.size(), 13u);
    ASSERT_EQ(lines[11].rfind("8.000000 90.000000 ", 0), 0u) << lines[11];
    lines[11].replace(9, 9, "9q0.00000");
    lines[12] = "0.070000 0.060000 0.040000 ";
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    std::ofstream(scrptr) << text;
    ASSERT_TRUE(std::filesystem::remove(home_ + "/.KALDEX"));

    const std::size_t prompts_before = trace_lines("prompt").size();
    start_program({});
    prompts_seen_ = prompts_before;
    answer("The settings file " + scrptr +
               ": line 12 holds the damaged number 9q0.00000; the settings of that line keep their values.",
           "Return");
    start = wait_for_window("^KALDEX Startup Window$");
    ASSERT_FALSE(start.empty());
    pause_ms(500);
    EXPECT_EQ(trace_lines("prompt").size(), prompts_before + 1) << "more than one message";
    EXPECT_EQ(kaldex::test::file_text(scrptr), text);

    // The settings saved at the exit: the damaged number kept its value, the radii were read.
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", start, "key", "ctrl+x"}, tool_env());
    ASSERT_EQ(wait_for_exit(program_pid_, 15000), 0);
    program_pid_ = -1;
    const std::string saved = kaldex::test::file_text(home_ + "/.KALDEX");
    EXPECT_NE(saved.find("\nline12=8.000000 90.000000 "), std::string::npos) << saved.substr(0, 2000);
    EXPECT_NE(saved.find("\nline13=0.070000 0.060000 0.040000"), std::string::npos) << saved.substr(0, 2000);
    EXPECT_EQ(kaldex::test::file_text(scrptr), text);
}
