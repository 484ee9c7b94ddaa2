// The appearance and view dialogs in the real program: the background colour and the front-edge
// colour set through Input2 show in the picture's pixels, and a fixed scale factor twice as large
// draws the cube twice as large. Dialog controls are found through the program's trace.
#include "end_to_end_fixture.h"

namespace {

// Works the dialogs as a user would: open_input2() sends the menu keys and returns the control
// rectangles from the trace, type_into() and press() click at those screen positions, and
// next_picture() waits for the redraw.
class ViewDialogsEndToEnd : public EndToEnd {
protected:
    // All keys go into one xdotool command that first waits for the window to have the focus. Each
    // key is followed by a pause of 0.3 s, so that a menu opened by one key is up before the next
    // arrives.
    void keys(const std::string& window, const std::vector<std::string>& sequence) {
        std::vector<std::string> args{"/usr/bin/xdotool", "windowfocus", "--sync", window};
        for (const std::string& k : sequence) args.insert(args.end(), {"key", "--delay", "150", k, "sleep", "0.3"});
        run_tool(args, tool_env());
    }

    // The controls of the next traced layout of the dialog (id -> screen rectangle).
    std::map<int, Rect> wait_dialog(const std::string& title, int ms = 15000) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        // A reference into the map, so the increment on return outlasts this call: the next call
        // for the same title skips the layouts already handed out.
        std::size_t& seen = layouts_seen_[title];
        while (Clock::now() < end) {
            // Every round reads the whole trace again and rebuilds the list of layouts, which
            // keeps their numbering stable while the program is still appending.
            std::stringstream text(kaldex::test::file_text(trace_path()));
            std::vector<std::map<int, Rect>> layouts;
            std::map<int, Rect>* current = nullptr;
            for (std::string line; std::getline(text, line);) {
                if (line == "dialog " + title) {
                    layouts.emplace_back();
                    current = &layouts.back();
                } else if (line == "dialog-end" && current) {
                    // The entry -1 marks a block whose end has been written. Without it a dialog
                    // caught halfway through tracing would be returned with controls missing. It
                    // stays in the returned map, so an empty map can only mean that the time ran
                    // out.
                    current->emplace(-1, Rect{});
                    current = nullptr;
                } else if (current) {
                    int id = 0;
                    Rect r;
                    if (std::sscanf(line.c_str(), "control %d %d %d %d %d", &id, &r.x, &r.y, &r.width, &r.height) == 5)
                        (*current)[id] = r;
                }
            }
            if (layouts.size() > seen && layouts[seen].count(-1)) return layouts[seen++];
            pause_ms(100);
        }
        return {};
    }

    void click_at(int x, int y) {
        run_tool({"/usr/bin/xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"},
                 tool_env());
        pause_ms(150);
    }

    // The old text is selected and deleted before typing, otherwise the new digits would join the
    // old ones. In the xdotool command "type" stands last because it takes the remaining arguments
    // as its text.
    void type_into(const std::string& dialog, const std::map<int, Rect>& controls, int id, const std::string& text) {
        const auto it = controls.find(id);
        ASSERT_NE(it, controls.end()) << "no control " << id;
        const std::vector<std::string> ids = window_ids("^" + dialog + "$");
        ASSERT_FALSE(ids.empty());
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", ids.front()}, tool_env());
        click_at(it->second.x + it->second.width / 2, it->second.y + it->second.height / 2);
        run_tool({"/usr/bin/xdotool", "key", "ctrl+a", "BackSpace", "type", "--delay", "20", text}, tool_env());
        pause_ms(100);
    }

    void press(const std::map<int, Rect>& controls, int id) {
        const auto it = controls.find(id);
        ASSERT_NE(it, controls.end()) << "no control " << id;
        click_at(it->second.x + it->second.width / 2, it->second.y + it->second.height / 2);
    }

    // Open an Input2 item by its menu keys; when the first key only selected an item whose
    // mnemonic it shares, Return opens it.
    std::map<int, Rect> open_input2(const std::string& window, const std::vector<std::string>& sequence,
                                    const std::string& title) {
        keys(window, sequence);
        // A short first wait, as a missing dialog may only need Return. Return is held back if the
        // dialog's window is already open, so that a slow dialog gets no stray key.
        std::map<int, Rect> controls = wait_dialog(title, 3000);
        if (controls.empty() && window_ids("^" + title + "$").empty() && sequence.back() != "Return") {
            keys(window, {"Return"});
            controls = wait_dialog(title);
        }
        return controls;
    }

    // count is the number of "drawn" trace lines noted before the dialog was opened; the picture
    // is taken once one more has appeared.
    Picture next_picture(std::size_t count, Rect& canvas, const std::string& name) {
        EXPECT_TRUE(wait_for_drawing(count + 1, canvas)) << "no new picture: " << name;
        return settled_screenshot(name, canvas);
    }

    // Number of layouts already returned, by dialog title. The Scaling dialog opens twice in one
    // test, and the second time must not get the first rectangles.
    std::map<std::string, std::size_t> layouts_seen_;
};

// Counts exact matches only, so pixels blended with a neighbouring colour are left out.
int pixels_of(const Picture& p, const Rect& r, unsigned colour) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) n += p.pixel(x, y) == colour;
    return n;
}

}  // namespace

TEST_F(ViewDialogsEndToEnd, BackgroundEdgeColourAndFixedScale) {
    std::ifstream in(std::string(KALDEX_SOURCE_DIR) + "/examples/cube.kdx");
    std::ofstream(data_ + "/cube.kdx") << in.rdbuf();
    start_program({"cube.kdx"});
    const std::string window = wait_for_window("^KALDEX \\[cube\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    pause_ms(300);

    // Background (20, 60, 140), packed red in the low byte.
    const unsigned background = 20 | 60 << 8 | 140 << 16;
    std::size_t drawn = trace_lines("drawn").size();
    std::map<int, Rect> dialog = open_input2(window, {"alt+2", "b"}, "Background Color");
    ASSERT_FALSE(dialog.empty()) << "no background dialog";
    type_into("Background Color", dialog, 6088, "20");
    type_into("Background Color", dialog, 6089, "60");
    type_into("Background Color", dialog, 6094, "140");
    press(dialog, 5100);
    Picture picture = next_picture(drawn, canvas, "background");
    ASSERT_TRUE(inside(picture, canvas));
    EXPECT_GT(pixels_of(picture, canvas, background), canvas.width * canvas.height / 2)
        << "the canvas is mostly the new background";

    // Front edges (250, 230, 0).
    const unsigned front = 250 | 230 << 8;
    // The colour must be absent before the change, so that the pixels counted later can only come
    // from it.
    EXPECT_EQ(pixels_of(picture, canvas, front), 0);
    drawn = trace_lines("drawn").size();
    dialog = open_input2(window, {"alt+2", "c"}, "Line Colors");
    ASSERT_FALSE(dialog.empty()) << "no line colours dialog";
    type_into("Line Colors", dialog, 6309, "250");
    type_into("Line Colors", dialog, 6310, "230");
    type_into("Line Colors", dialog, 6311, "0");
    press(dialog, 5100);
    picture = next_picture(drawn, canvas, "front");
    EXPECT_GT(pixels_of(picture, canvas, front), 100) << "the front edges take the colour";
    EXPECT_GT(pixels_of(picture, canvas, background), canvas.width * canvas.height / 2);

    // Fixed scale factors: the screen factor doubled doubles the drawing.
    int widths[2] = {0, 0}, heights[2] = {0, 0};
    const char* factors[2] = {"0.5", "1"};
    for (int i = 0; i < 2; ++i) {
        drawn = trace_lines("drawn").size();
        dialog = open_input2(window, {"alt+2", "End", "Up", "Up", "Up", "Return"}, "Scaling");
        ASSERT_FALSE(dialog.empty()) << "no scaling dialog";
        const Rect modes = dialog[6092];
        // Five sixths of the height is the middle of the lowest of three equal rows: with a height
        // of 90 the click lands 75 down, between 60 and 90.
        click_at(modes.x + 20, modes.y + modes.height * 5 / 6);  // "Fixed scale factors"
        type_into("Scaling", dialog, 6019, factors[i]);
        press(dialog, 5100);
        picture = next_picture(drawn, canvas, std::string("scale") + factors[i]);
        const Marks m = marks_on_background(picture, canvas);
        // Both marks are inside the drawing, hence the 1: from 100 to 299 is 200 pixels.
        widths[i] = m.right - m.left + 1;
        heights[i] = m.bottom - m.top + 1;
        ASSERT_GT(widths[i], 20);
        // A drawing cut off at the canvas edge would measure too small and spoil the ratio checked
        // after the loop.
        EXPECT_GT(m.left, canvas.x) << "the drawing fits the canvas";
        EXPECT_LT(m.right, canvas.x + canvas.width - 1);
    }
    const std::vector<std::string> traced = trace_lines("view");
    ASSERT_FALSE(traced.empty());
    EXPECT_NE(traced.back().find("scale_mode 2"), std::string::npos) << traced.back();
    EXPECT_NEAR(static_cast<double>(widths[1]) / widths[0], 2.0, 0.05);
    EXPECT_NEAR(static_cast<double>(heights[1]) / heights[0], 2.0, 0.05);
}
