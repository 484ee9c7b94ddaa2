// Sections and growth zones in the real program, through its menus and dialogs: the cube cut
// through its centre in the section-zoning mode, ten linear growth zones as nested outlines, and
// "List Section Data" listing the section corners.
#include "end_to_end_fixture.h"

namespace {

class SectionsEndToEnd : public EndToEnd {
protected:
    void keys(const std::string& window, const std::vector<std::string>& sequence) {
        std::vector<std::string> args{"/usr/bin/xdotool", "windowfocus", "--sync", window};
        for (const std::string& k : sequence) args.insert(args.end(), {"key", "--delay", "150", k, "sleep", "0.3"});
        run_tool(args, tool_env());
    }

    // Click a control at a fraction of its height (0.5: its middle).
    void press(const std::map<int, Rect>& controls, int id, double down = 0.5) {
        const auto it = controls.find(id);
        ASSERT_NE(it, controls.end()) << "no control " << id;
        const Rect& r = it->second;
        click_at(Rect{r.x, r.y + static_cast<int>(r.height * down) - 1, std::min(r.width, 80), 2});
    }
};

// Groups of marked pixels along one row of the canvas, left of its centre.
int outlines_left_of_centre(const Picture& p, const Rect& canvas) {
    const int y = canvas.y + canvas.height / 2 + 3;
    std::map<unsigned, int> histogram;
    for (int x = canvas.x; x < canvas.x + canvas.width; ++x) ++histogram[p.pixel(x, y)];
    unsigned background = 0;
    int most = 0;
    for (const auto& [colour, n] : histogram)
        if (n > most) most = n, background = colour;
    int groups = 0;
    bool in_group = false;
    for (int x = canvas.x + 2; x < canvas.x + canvas.width / 2 - 2; ++x) {
        const bool marked = p.pixel(x, y) != background;
        if (marked && !in_group) ++groups;
        in_group = marked;
    }
    return groups;
}

}  // namespace

TEST_F(SectionsEndToEnd, TenLinearZonesNestAndTheCornersAreListed) {
    std::ifstream in(std::string(KALDEX_SOURCE_DIR) + "/examples/cube.kdx");
    std::ofstream(data_ + "/cube.kdx") << in.rdbuf();
    start_program({"cube.kdx"});
    const std::string window = wait_for_window("^KALDEX \\[cube\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    pause_ms(300);

    // Modes > Model > Section-Zoning: one section outline through the centre.
    std::size_t drawn = trace_lines("drawn").size();
    keys(window, {"alt+m", "m", "z"});
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "no section picture";
    const Picture single = screenshot_when(
        "single", [&](const Picture& p) { return inside(p, canvas) && outlines_left_of_centre(p, canvas) == 1; });
    ASSERT_TRUE(inside(single, canvas));
    EXPECT_EQ(outlines_left_of_centre(single, canvas), 1);

    // Input1 > Sections+Growth Zones: "Growth zones"; Zone Settings: ten linear zones; OK, OK.
    keys(window, {"alt+1", "z"});
    const std::map<int, Rect> sections = wait_dialog("Sections and Growth Zones");
    ASSERT_FALSE(sections.empty()) << "no Sections dialog";
    press(sections, 6092, 0.75);
    press(sections, 6490);
    const std::map<int, Rect> zones = wait_dialog("Growth Zone Settings");
    ASSERT_FALSE(zones.empty()) << "no zone settings";
    press(zones, 9117);
    press(zones, 6384);
    run_tool({"/usr/bin/xdotool", "key", "ctrl+a", "BackSpace", "type", "--delay", "20", "10"}, tool_env());
    press(zones, 5100);
    pause_ms(500);
    drawn = trace_lines("drawn").size();
    press(sections, 5100);
    EXPECT_TRUE(window_gone("^Sections and Growth Zones$")) << "the Sections dialog is still open";
    if (!wait_for_drawing(drawn + 1, canvas, 3000)) keys(window, {"alt+d", "r"});  // Replot without auto-calc
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "no zone picture";
    const Picture zoned = screenshot_when(
        "zoned", [&](const Picture& p) { return inside(p, canvas) && outlines_left_of_centre(p, canvas) >= 9; });
    ASSERT_TRUE(inside(zoned, canvas));
    EXPECT_GE(outlines_left_of_centre(zoned, canvas), 9) << "ten nested outlines";

    // File > List Section Data: the listing window with the four corners of the last zone.
    keys(window, {"alt+f", "l", "l", "Return"});
    const std::string listing = wait_for_window("^Section Output \\(File: SECTOUT\\.KDL\\)$", 10000);
    ASSERT_FALSE(listing.empty()) << "no section listing";
    const std::string text = read_text(home_ + "/data/KALDEX/SECTOUT.KDL");
    EXPECT_NE(text.find("Corner     Coordinates         Faces"), std::string::npos);
    // The corner table runs from its header to the edge table's header.
    int corners = 0;
    const std::size_t from = text.find("Corner     Coordinates"), to = text.find("Edge    Corners");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << text;
    std::stringstream lines(text.substr(from, to - from));
    for (std::string line; std::getline(lines, line);) {
        int c = 0;
        double y = 0, z = 0;
        if (std::sscanf(line.c_str(), "%d %lf %lf", &c, &y, &z) == 3) ++corners;
    }
    EXPECT_EQ(corners, 4) << text;
}
