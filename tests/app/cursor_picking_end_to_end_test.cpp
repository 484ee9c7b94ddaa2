// Picking in the real program: a click identifies a front face of the cube, a right press beside
// the (100)/(010) edge adds {110}, and presses beside the crystal are reported.
#include "end_to_end_fixture.h"

namespace {

constexpr double pi = 3.14159265358979323846;

struct Vec {
    double x, y, z;
};

// The start view of a crystal: a right-handed turn by -18.4 degrees about z, then by 9.5 about y.
Vec start_view(Vec v) {
    const double a = -18.4 * pi / 180, b = 9.5 * pi / 180;
    const Vec t{v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
    return {t.x * std::cos(b) + t.z * std::sin(b), t.y, -t.x * std::sin(b) + t.z * std::cos(b)};
}

struct DrawingPoint {
    double y = 0, z = 0;
};

}  // namespace

class CursorPickingEndToEnd : public EndToEnd {
protected:
    // A press at (x, y) in the graphics window, raised first (a closed message box may leave the
    // start window above it); the pointer must move there (xdotool waits for the move).
    void press(int x, int y, int button) {
        run_tool({"/usr/bin/xdotool", "windowraise", window_}, tool_env());
        run_tool({"/usr/bin/xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click",
                  std::to_string(button)},
                 tool_env());
        pause_ms(300);
    }

    // The drawing point of the n-th press (from 1) that reached the pick.
    bool wait_for_pick(std::size_t n, DrawingPoint& p) {
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end) {
            const std::vector<std::string> picks = trace_lines("pick");
            if (picks.size() >= n) return std::sscanf(picks[n - 1].c_str(), "pick %lf %lf", &p.y, &p.z) == 2;
            pause_ms(100);
        }
        return false;
    }

    // The label of static text id in the last traced layout.
    std::string text_of(int id) {
        const std::vector<std::string> texts = trace_lines("text");
        const std::string head = "text " + std::to_string(id) + " ";
        std::string found;
        for (const std::string& line : texts)
            if (line.rfind(head, 0) == 0) found = line.substr(head.size());
        return found;
    }

    std::string window_;
};

TEST_F(CursorPickingEndToEnd, IdentifyAFaceThenAddTheFormOfAnEdge) {
    Rect canvas;
    window_ = open_cube(canvas);
    ASSERT_FALSE(window_.empty()) << "no graphics window";
    prompts_seen_ = trace_lines("prompt").size();
    const Picture cube = settled_screenshot("cube", canvas);

    // Identify mode: a click in the middle of the picture shows the face there.
    const int cx = canvas.x + canvas.width / 2, cy = canvas.y + canvas.height / 2;
    press(cx, cy, 1);
    const std::map<int, Rect> dialog = wait_dialog("Face at Cursor");
    ASSERT_FALSE(dialog.empty()) << "no Face at Cursor dialog";
    DrawingPoint middle;
    ASSERT_TRUE(wait_for_pick(1, middle));
    // The face seen at that point: of the faces turned to the viewer, the one whose plane is
    // nearest along the line of sight.
    const char* faces[] = {"1 0 0", "-1 0 0", "0 1 0", "0 -1 0", "0 0 1", "0 0 -1"};
    const Vec normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::string seen;
    double nearest = 1e9;
    for (int i = 0; i < 6; ++i) {
        const Vec n = start_view(normals[i]);
        if (n.x <= 0) continue;
        const double depth = (1.0 - middle.y * n.y - middle.z * n.z) / n.x;
        if (depth < nearest) nearest = depth, seen = faces[i];
    }
    EXPECT_TRUE(std::regex_match(text_of(6017), std::regex("Face no\\. [0-9]+  -  \\( " + seen + " \\)")))
        << text_of(6017) << " / expected " << seen;
    EXPECT_EQ(text_of(6038), "Angle with last face (deg.): 0.000000");
    ASSERT_TRUE(click_control(dialog, 5101));
    pause_ms(300);

    // A click beside the crystal is reported; its point gives the scale of the picture.
    const int bx = canvas.x + 12, by = canvas.y + 12;
    press(bx, by, 1);
    answer("The point is not in the crystal(s)", "Return");
    DrawingPoint corner;
    ASSERT_TRUE(wait_for_pick(2, corner));
    const double per_unit = (bx - cx) / (corner.y - middle.y);
    ASSERT_GT(per_unit, 20.0);
    EXPECT_NEAR(-(by - cy) / (corner.z - middle.z), per_unit, 0.02 * per_unit);
    auto pixel_x = [&](double y) { return static_cast<int>(std::lround(cx + (y - middle.y) * per_unit)); };
    auto pixel_y = [&](double z) { return static_cast<int>(std::lround(cy - (z - middle.z) * per_unit)); };

    // A right press beside the crystal finds no edge either.
    press(bx + 6, by + 6, 3);
    answer("No edge or corner located", "Return");

    // A right press 0.02 units outside the middle of the edge between (100) and (010).
    const Vec a = start_view({1, 1, 1}), b = start_view({1, 1, -1});
    const Vec out = start_view({1, 1, 0});
    const double dy = b.y - a.y, dz = b.z - a.z, length = std::hypot(dy, dz);
    double ny = -dz / length, nz = dy / length;
    if (ny * out.y + nz * out.z < 0) ny = -ny, nz = -nz;
    const double py = 0.5 * (a.y + b.y) + 0.02 * ny, pz = 0.5 * (a.z + b.z) + 0.02 * nz;
    const std::size_t drawn = trace_lines("drawn").size();
    press(pixel_x(py), pixel_y(pz), 3);
    answer("You clicked on the edge between faces (1,0,0) and (0,1,0) - do you want to add the form {1,1,0} ?",
           "Return");
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas));
    const Picture truncated = screenshot_changed_from("truncated", cube, canvas, 100);
    EXPECT_GT(differing_pixels(cube, truncated, canvas), 100) << "the new faces are drawn";
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_) << "no further message";

    // A click on the middle of the new face (1 1 0), now 0.96 times as far out as the edge was.
    const Vec on_face = start_view({0.96, 0.96, 0});
    press(pixel_x(on_face.y), pixel_y(on_face.z), 1);
    const std::map<int, Rect> second = wait_dialog("Face at Cursor");
    ASSERT_FALSE(second.empty());
    EXPECT_TRUE(std::regex_match(text_of(6017), std::regex("Face no\\. [0-9]+  -  \\( 1 1 0 \\)"))) << text_of(6017);
    EXPECT_EQ(text_of(6018), "Form no. 2  -  { 1 1 0 }");
    ASSERT_TRUE(click_control(second, 5101));
    pause_ms(300);
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}
