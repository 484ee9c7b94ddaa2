// A start of the real program with damaged settings: one message tells the damage, the start
// window comes, and the exit saves the settings without the damaged value.
#include "end_to_end_fixture.h"

#include <fstream>

namespace {

using SettingsDamageEndToEnd = EndToEnd;

}  // namespace

TEST_F(SettingsDamageEndToEnd, DamagedSettingsAreToldOnceAndNotSavedAgain) {
    first_run();
    // The stereonet symbol radius on screen far out of range, and a line that is no setting.
    std::string text = read_text(home_ + "/.KALDEX");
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
    const std::string saved = read_text(home_ + "/.KALDEX");
    EXPECT_EQ(saved.find("1e308"), std::string::npos);
    EXPECT_EQ(saved.find("no setting"), std::string::npos);
    EXPECT_NE(saved.find("line13=0.050000 "), std::string::npos);
}
