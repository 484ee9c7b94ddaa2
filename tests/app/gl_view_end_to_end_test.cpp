// The 3D view of the real program: OpenGL Single draws the shaded crystal, a drag turns it,
// Stereonet goes back to 2D; quad stereo without a stereo visual, the Cartesian switch and the
// resize-mode notice; driven through the Modes menu with the keyboard. A window in 2D has no GL
// driver loaded; the first OpenGL canvas loads it.
#include "end_to_end_fixture.h"

namespace {

// Whether the process has a GL driver (Mesa's GLX vendor library or a DRI driver) mapped.
bool gl_driver_loaded(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libGLX_mesa") != std::string::npos || line.find("_dri.so") != std::string::npos) return true;
    return false;
}

}  // namespace

class GlViewEndToEnd : public EndToEnd {};

TEST_F(GlViewEndToEnd, OpenGlSingleDrawsTheShadedCrystalADragTurnsItAndStereonetReturnsTo2D) {
    shaded_octahedron(data_, "octa3d.kdx", 0);
    start_program({"octa3d.kdx"});
    const std::string window = wait_for_window("^KALDEX \\[octa3d\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    EXPECT_FALSE(gl_driver_loaded(program_pid_)) << "a GL driver was loaded for the 2D window";

    // Modes > Drawing > OpenGL Single.
    mode_item(window, "d", 2);
    std::string mode;
    ASSERT_TRUE(wait_for_trace("modes", 1, mode));
    EXPECT_EQ(mode, "modes 2 0");
    ASSERT_TRUE(wait_for_gl_drawing(1, canvas)) << "the OpenGL canvas did not draw";
    EXPECT_TRUE(gl_driver_loaded(program_pid_));
    const Picture shaded = settled_screenshot("shaded", canvas);
    ASSERT_TRUE(inside(shaded, canvas));
    // Faces lit from one side show several shades of the crystal colour, not one flat colour.
    std::map<unsigned, int> shades;
    int orange = 0;
    for (int y = canvas.y; y < canvas.y + canvas.height; ++y)
        for (int x = canvas.x; x < canvas.x + canvas.width; ++x) {
            const unsigned c = shaded.pixel(x, y);
            const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
            if (r > g && g > b && r > 60) {
                ++orange;
                ++shades[c];
            }
        }
    EXPECT_GT(orange, 3000) << "no shaded crystal on the canvas";
    int big_shades = 0;
    for (const auto& [c, n] : shades) big_shades += n > 200;
    EXPECT_GE(big_shades, 3) << "faces do not differ in shade";

    // Modes > Cursor > Rotate, then a drag turns the crystal and the picture changes.
    mode_item(window, "c", 2);
    const int x = canvas.x + canvas.width / 2, y = canvas.y + canvas.height / 2;
    const std::size_t drawn_before = trace_lines("drawn3d").size();
    run_tool({"/usr/bin/xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "mousedown", "1",
              "sleep", "0.3", "mousemove", "--sync", std::to_string(x + 60), std::to_string(y), "sleep", "0.3",
              "mouseup", "1"},
             tool_env());
    ASSERT_TRUE(wait_for_gl_drawing(drawn_before + 1, canvas));
    EXPECT_FALSE(trace_lines("rotation").empty()) << "the drag did not turn the crystal";
    const Picture turned = screenshot_changed_from("turned", shaded, canvas, 500);
    EXPECT_GT(differing_pixels(shaded, turned, canvas), 500) << "the picture did not change";

    // Quad stereo without a stereo visual draws and does not crash; then back to OpenGL single.
    mode_item(window, "d", 4);
    ASSERT_TRUE(wait_for_trace("modes", 2, mode));
    EXPECT_EQ(mode, "modes 4 0");
    pause_ms(800);
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended in quad stereo";

    // Modes > Model > Stereonet: back in 2D single.
    const std::size_t drawn2d = trace_lines("drawn").size();
    mode_item(window, "m", 1);
    ASSERT_TRUE(wait_for_trace("modes", 3, mode));
    EXPECT_EQ(mode, "modes 0 1");
    EXPECT_TRUE(wait_for_drawing(drawn2d + 1, canvas)) << "the 2D canvas did not draw";
}

TEST_F(GlViewEndToEnd, CartesianQuestionAndTheResizeNoticeShownOnce) {
    shaded_octahedron(data_, "octa3d.kdx", 0);
    start_program({"octa3d.kdx"});
    const std::string window = wait_for_window("^KALDEX \\[octa3d\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));

    // Modes > Cursor > Resize: the notice captioned "yyy" the first time only.
    mode_item(window, "c", 1);
    ASSERT_FALSE(wait_for_window("^yyy$", 8000).empty()) << "no resize notice";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window_ids("^yyy$").front(), "key", "Return"}, tool_env());
    pause_ms(500);
    mode_item(window, "c", 1);
    pause_ms(1500);
    EXPECT_TRUE(window_ids("^yyy$").empty()) << "the notice came a second time";

    // Modes > Operate > Cartesian: the question, then (data changed) the save question; OK and No.
    mode_item(window, "o", 1);
    pause_ms(1000);
    std::stringstream boxes(
        run_tool({"/usr/bin/xdotool", "search", "--onlyvisible", "--class", "^kaldex$"}, tool_env()));
    bool asked = false;
    for (std::string id; boxes >> id;) {
        const std::string name = run_tool({"/usr/bin/xdotool", "getwindowname", id}, tool_env());
        if (name.find_first_not_of(" \n") != std::string::npos) continue;
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", id, "key", "Return"}, tool_env());
        asked = true;
    }
    EXPECT_TRUE(asked) << "no question before the switch";
    const std::string save = wait_for_window("^Save changes to file:$", 8000);
    ASSERT_FALSE(save.empty()) << "no save question";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", save, "key", "alt+n"}, tool_env());
    std::string notice;
    EXPECT_TRUE(wait_for_trace("notice", 1, notice, 8000)) << "no notice on the canvas";
    EXPECT_EQ(notice, "notice Hit Calculate to see structure");
}
