// A perspective distance shorter than the crystal's depth, in the real program: the picture that
// corrects it shows the crystal seen from the corrected distance and says so once it is painted,
// and the Perspective dialog opens again and takes the corrected distance back as it is, though
// it lies beyond the limit of a typed one.
#include "end_to_end_fixture.h"

namespace {

constexpr int id_perspective_on = 6069;
constexpr const char* too_small = "Perspective distance too small - corrected";

// The index of the first trace line that begins with the word, from line `from` on; -1 when none.
int trace_index(const std::string& text, const std::string& word, int from = 0) {
    std::stringstream in(text);
    int i = 0;
    for (std::string line; std::getline(in, line); ++i)
        if (i >= from && line.rfind(word + " ", 0) == 0) return i;
    return -1;
}

}  // namespace

TEST_F(EndToEnd, DeepCrystalDrawnFromTheCorrectedPerspectiveDistanceWhichTheDialogKeeps) {
    // A cube 4000 across: its depth lies far beyond the perspective distance the program starts with.
    std::ofstream(data_ + "/deep.kdx") << cube_file("         1         0         0  2000.00000   0   0   0   0\n");
    start_program({"deep.kdx"});
    const std::string window = wait_for_window("^KALDEX \\[deep\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    const Picture flat = crystal_shot("flat", canvas, true);
    prompts_seen_ = trace_lines("prompt").size();

    std::map<int, Rect> dialog = open_dialog(window, perspective_keys, "Perspective");
    ASSERT_FALSE(dialog.empty()) << "no perspective dialog";
    ASSERT_TRUE(click_control(dialog, id_perspective_on));
    ASSERT_TRUE(click_control(dialog, id_ok));
    answer(too_small, "Return");
    ASSERT_TRUE(wait_for_drawing(2, canvas));
    // Told once the picture is painted; the canvas shows the crystal, in perspective.
    const std::string trace = kaldex::test::file_text(trace_path());
    const int second_picture = trace_index(trace, "drawn", trace_index(trace, "drawn") + 1);
    EXPECT_GT(trace_index(trace, "prompt"), second_picture) << "the message came before the picture was painted";
    const Picture seen = crystal_shot("corrected", canvas, true);
    EXPECT_GT(differing_pixels(flat, seen, canvas), 100) << "the picture is not in perspective";

    // The dialog opens again on the corrected distance (beyond the 1000 a typed one may reach),
    // and OK takes it without a refusal or another correction. The pointer leaves OK first: the
    // dialog comes back under it, and a button takes a click only after the pointer came.
    run_tool({"/usr/bin/xdotool", "mousemove", "--sync", "1000", "700"}, tool_env());
    dialog = open_dialog(window, perspective_keys, "Perspective");
    ASSERT_FALSE(dialog.empty()) << "the perspective dialog did not open again";
    ASSERT_TRUE(click_control(dialog, id_ok));
    EXPECT_TRUE(window_gone("^Perspective$")) << "OK on the corrected distance was refused";
    ASSERT_TRUE(wait_for_drawing(3, canvas));
    const Picture again = settled_screenshot("again", canvas);
    ASSERT_TRUE(inside(again, canvas));
    EXPECT_EQ(differing_pixels(seen, again, canvas), 0) << "the distance kept is not the corrected one";
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_) << trace_lines("prompt").back();
}
