// The rotation movie in the real program: Rotation > Rotation Movie opens the movie dialog at the
// start values, its units turn the frame fields, and OK writes an SWF movie through the chooser
// that the own reader and ffprobe read frame by frame; the crystal is drawn as before afterwards.
#include "end_to_end_fixture.h"
#include "reference_readers.h"
#include "swf_reader.h"

namespace {

constexpr int id_units = 7323;
constexpr int id_across = 6168;
constexpr int id_down = 6169;
constexpr int id_dots_per_unit = 6170;
constexpr int id_increment = 7324;
constexpr int id_max_rotation = 7325;

const char* const movie_dialog = "Rotation Movie File (Flash)";
const char* const movie_dialog_name = "Rotation Movie File \\(Flash\\)";  // as a pattern

class MovieEndToEnd : public EndToEnd {
protected:
    // The three frame fields of the dialog as shown.
    std::string frame_fields(const std::map<int, Rect>& controls) {
        std::string shown;
        for (int id : {id_across, id_down, id_dots_per_unit})
            shown += (shown.empty() ? "" : " ") + field_text(movie_dialog_name, controls, id);
        return shown;
    }
};

}  // namespace

TEST_F(MovieEndToEnd, RotationMovieFromTheMenuIsAnSwfOfTheTurningCrystal) {
    if (access("/usr/bin/xclip", X_OK) != 0) GTEST_SKIP() << "xclip missing";
    write_cube("cube.kdx");
    start_program({"cube.kdx"});
    const std::string window = wait_for_window("^KALDEX \\[cube\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    const Picture before = settled_screenshot("before", canvas);
    ASSERT_TRUE(inside(before, canvas));
    const std::size_t drawn = trace_lines("drawn").size();
    prompts_seen_ = trace_lines("prompt").size();

    // Rotation > Rotation Movie..., the menu's last item.
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "300", "alt+r", "Up", "Return"},
             tool_env());
    const std::map<int, Rect> controls = wait_dialog(movie_dialog);
    ASSERT_FALSE(controls.empty()) << "no movie dialog";
    EXPECT_EQ(frame_fields(controls), "4 4 72");
    EXPECT_EQ(field_text(movie_dialog_name, controls, id_increment), "1");
    EXPECT_EQ(field_text(movie_dialog_name, controls, id_max_rotation), "9.1");
    focus_window(std::string("^") + movie_dialog_name + "$");
    click_radio_item(controls.at(id_units), 0, 3);
    EXPECT_EQ(frame_fields(controls), "288 288 1");
    click_radio_item(controls.at(id_units), 2, 3);
    EXPECT_EQ(frame_fields(controls), "10.16 10.16 28.3465");
    click_radio_item(controls.at(id_units), 1, 3);
    EXPECT_EQ(frame_fields(controls), "4 4 72");

    // Ten degrees a frame up to 85: nine frames of 288 x 288 dots; the crystal ends 80 degrees
    // turned, which no symmetry of the cube hides, and is turned back.
    ASSERT_TRUE(type_into(movie_dialog_name, controls, id_increment, "10"));
    ASSERT_TRUE(type_into(movie_dialog_name, controls, id_max_rotation, "85"));
    ASSERT_TRUE(click_control(controls, id_ok));
    const std::string movie = data_ + "/turn.swf";
    ASSERT_TRUE(save_in_chooser("^Write a Flash movie file$", movie)) << "no movie chooser";
    answer("Finished writing movie", "Return");
    ASSERT_TRUE(wait_for_file(movie)) << movie;

    const kaldex::test::SwfFile swf = kaldex::test::read_swf(movie);
    ASSERT_EQ(swf.error, "");
    EXPECT_EQ(swf.frame_count, 9);
    EXPECT_EQ(swf.shown_frames, 9);
    EXPECT_DOUBLE_EQ(swf.frame_rate, 15);
    EXPECT_DOUBLE_EQ(swf.stage_width, 289);
    EXPECT_DOUBLE_EQ(swf.stage_height, 289);
    ASSERT_EQ(swf.bitmaps.size(), 9u);
    for (const auto& b : swf.bitmaps) {
        EXPECT_EQ(b.width, 288);
        EXPECT_EQ(b.height, 288);
    }
    EXPECT_NE(swf.bitmaps[0].rgb, swf.bitmaps[4].rgb) << "the crystal did not turn";
    if (access("/usr/bin/ffprobe", X_OK) == 0) {
        const std::string report = kaldex::test::ffprobe_video(movie);
        EXPECT_NE(report.find("width=288\n"), std::string::npos) << report;
        EXPECT_NE(report.find("nb_read_frames=9\n"), std::string::npos) << report;
    }
    // No frame file beside the movie.
    for (const auto& e : std::filesystem::directory_iterator(data_))
        EXPECT_EQ(e.path().filename().string().find("zz"), std::string::npos) << e.path();

    // Turned back: Display > Replot draws the crystal as before.
    // Without a window manager the start window may stay over it after the message box.
    run_tool({"/usr/bin/xdotool", "windowraise", window}, tool_env());
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "300", "alt+d", "Return"},
             tool_env());
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas));
    const Picture after =
        screenshot_when("after", [&](const Picture& p) { return inside(p, canvas) && differing_pixels(before, p, canvas) == 0; });
    ASSERT_TRUE(inside(after, canvas));
    EXPECT_EQ(differing_pixels(before, after, canvas), 0);
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}
