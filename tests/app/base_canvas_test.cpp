// The 2D canvas's paint without a kept picture: its message is shown once the paint is over, and
// the next paint draws.
#include "app_test_env.h"

#include <wx/bitmap.h>

#include "base_canvas.h"
#include "drawing/wxgen_gui.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace base_canvas_test_file {
using namespace app_test;

// Records whether the paint had ended (asked the next one to draw) when each message came.
class PaintStateSeam : public kaldex::test::ScriptedSeam {
public:
    int message(const std::string& text, const std::string& caption, long style) override {
        redraw_pending_when_told.push_back(wxgen.redraw_pending);
        return ScriptedSeam::message(text, caption, style);
    }
    std::vector<int> redraw_pending_when_told;
};

// Events delivered until done() holds (at most 10 s); whether it came to hold.
template <class Done>
bool events_until(Done done) {
    const wxLongLong end = wxGetLocalTimeMillis() + 10000;
    while (!done() && wxGetLocalTimeMillis() < end) {
        wxTheApp->Yield(true);
        settle();
        wxMilliSleep(10);
    }
    return done();
}

TEST(BaseCanvasPaint, NoKeptPictureToldAfterThePaint) {
    start_shell();
    const std::string dir = make_temp_dir("kaldex_canvas_");
    ASSERT_TRUE(open_cube_in(dir, true));
    BaseCanvas* canvas = graphics_window()->basecanvas;
    ASSERT_NE(canvas, nullptr);
    graphics_window()->Show();
    ASSERT_TRUE(events_until([&] { return canvas->IsShownOnScreen() && wxgen.redraw_pending == 0; }))
        << "the canvas did not draw";

    // Double buffering off: the picture went straight to the window and none is kept.
    delete wxgen_gui.back_buffer;
    wxgen_gui.back_buffer = nullptr;
    {
        PaintStateSeam seam;
        seam.expect("No bitmap exists", "Message");
        canvas->Refresh(false);
        EXPECT_TRUE(events_until([&] { return seam.done(); }));
        EXPECT_EQ(seam.redraw_pending_when_told, std::vector<int>{1}) << "told while the canvas was painted";
    }
    close_cube_in(dir);
}

}  // namespace base_canvas_test_file
