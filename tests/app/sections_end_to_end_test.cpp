// Sections and growth zones in the real program, through its menus and dialogs: the cube cut
// through its centre in the section-zoning mode, ten linear growth zones as nested outlines, and
// "List Section Data" listing the section corners; a quartz 1e-300 times its size cut and listed
// as quartz is.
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
    const std::string text = kaldex::test::file_text(home_ + "/data/KALDEX/SECTOUT.KDL");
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

namespace {

// The section part of a section listing (from its zone line on), each corner's coordinates
// replaced by '#'; the coordinates into coordinates.
std::string section_listed(const std::string& text, std::vector<double>& coordinates) {
    const std::size_t from = text.find("    Zone ");
    if (from == std::string::npos) return "";
    std::stringstream lines(text.substr(from));
    std::string out;
    bool corners = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(" Corner ", 0) == 0) corners = true;
        if (line.rfind("   Edge ", 0) == 0) corners = false;
        int c = 0;
        double y = 0, z = 0;
        if (corners && line.size() > 25 && std::sscanf(line.c_str(), "%d %lf %lf", &c, &y, &z) == 3) {
            coordinates.insert(coordinates.end(), {y, z});
            line = line.substr(0, 5) + "#" + line.substr(25);
        }
        out += line + "\n";
    }
    return out;
}

}  // namespace

// Quartz with its central distances and every other length of its file times 1e-300, cut in the
// Sections dialog at a height 1e-300 times the one quartz is cut at: the section is drawn as
// quartz's, and List Section Data lists its corners on the same faces and its edges.
TEST_F(SectionsEndToEnd, ATinyQuartzIsCutAndListedAsQuartzIs) {
    const std::string tiny = "quartz_times_1e-300.kdx";
    Rect canvas;
    std::string window = start_on_quartz_beside_tiny(canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window drawn";
    pause_ms(300);

    const std::string listed = home_ + "/data/KALDEX/SECTOUT.KDL";
    // Modes > Model > Section-Zoning, the section height typed in Input1 > Sections+Growth Zones,
    // OK; the picture of the section and its listing.
    const auto cut = [&](const std::string& height, Picture& picture, std::string& listing) {
        std::size_t drawn = trace_lines("drawn").size();
        keys(window, {"alt+m", "m", "z"});
        ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "no section picture";
        keys(window, {"alt+1", "z"});
        const std::map<int, Rect> sections = wait_dialog("Sections and Growth Zones");
        ASSERT_FALSE(sections.empty()) << "no Sections dialog";
        ASSERT_TRUE(type_into("Sections and Growth Zones", sections, 6019, height));
        drawn = trace_lines("drawn").size();
        press(sections, 5100);
        ASSERT_TRUE(window_gone("^Sections and Growth Zones$")) << "the Sections dialog is still open";
        if (!wait_for_drawing(drawn + 1, canvas, 3000)) keys(window, {"alt+d", "r"});  // Replot without auto-calc
        ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "no picture of the cut";
        picture = settled_screenshot("cut", canvas);
        std::remove(listed.c_str());
        keys(window, {"alt+f", "l", "l", "Return"});
        listing = text_when(listed, [](const std::string& t) { return t.find("   Edge    Corners") != std::string::npos; });
    };
    Picture one, sized;
    std::string one_listing, sized_listing;
    cut("0.3", one, one_listing);
    if (HasFatalFailure()) return;

    std::size_t drawn = trace_lines("drawn").size();
    // File > Open: the section's settings are a change to the data set, not saved.
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+o"}, tool_env());
    const std::string save = wait_for_window("^Save changes to file:$", 10000);
    ASSERT_FALSE(save.empty()) << "no save question";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", save, "key", "alt+n"}, tool_env());
    ASSERT_FALSE(choose_file("^Open a KALDEX data file$", data_ + "/" + tiny).empty()) << "no file chooser";
    window = wait_for_window("^KALDEX \\[quartz_times_1e-300\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "the tiny quartz is not shown";
    ASSERT_TRUE(wait_for_drawing(drawn + 1, canvas)) << "the tiny quartz was not drawn";
    pause_ms(300);
    cut("3e-301", sized, sized_listing);
    if (HasFatalFailure()) return;

    ASSERT_TRUE(inside(one, canvas) && inside(sized, canvas));
    EXPECT_GT(marks_on_background(one, canvas).count, 200) << "no section drawn";
    EXPECT_LT(differing_pixels(one, sized, canvas), 20) << "not quartz's section";
    std::vector<double> one_at, sized_at;
    const std::string one_section = section_listed(one_listing, one_at);
    EXPECT_NE(one_section, "") << one_listing;
    EXPECT_GE(one_at.size(), 8u) << one_listing;
    EXPECT_EQ(section_listed(sized_listing, sized_at), one_section);
    // The listing's four decimals show the tiny corners as zeros with the signs of quartz's.
    ASSERT_EQ(sized_at.size(), one_at.size());
    for (std::size_t i = 0; i < one_at.size(); ++i) {
        EXPECT_EQ(sized_at[i], 0.0) << i;
        EXPECT_EQ(std::signbit(sized_at[i]), std::signbit(one_at[i])) << i;
    }
    EXPECT_EQ(trace_lines("prompt").size(), 1u) << trace_lines("prompt").back();
}
