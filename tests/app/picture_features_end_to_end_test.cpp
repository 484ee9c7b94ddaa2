// The 2D picture features in the real program, driven through its menus and dialogs: hidden
// lines between the crystals of the twin and epitaxial samples, index labels on the cube, the
// cube's stereonet, and the fit of the first picture after the crystal changed its size.
#include "end_to_end_fixture.h"

namespace {

// Groups of the points within `gap` pixels of each other (chessboard distance).
std::vector<std::vector<std::pair<int, int>>> clusters(const std::vector<std::pair<int, int>>& points, int gap) {
    std::vector<int> group(points.size(), -1);
    std::vector<std::vector<std::pair<int, int>>> out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (group[i] >= 0) continue;
        const int g = static_cast<int>(out.size());
        out.emplace_back();
        std::vector<std::size_t> todo{i};
        group[i] = g;
        while (!todo.empty()) {
            const std::size_t k = todo.back();
            todo.pop_back();
            out[g].push_back(points[k]);
            for (std::size_t j = 0; j < points.size(); ++j)
                if (group[j] < 0 && std::abs(points[j].first - points[k].first) <= gap &&
                    std::abs(points[j].second - points[k].second) <= gap) {
                    group[j] = g;
                    todo.push_back(j);
                }
        }
    }
    return out;
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Box box_of(const std::vector<std::pair<int, int>>& points) {
    Box b;
    for (const auto& [x, y] : points) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
    return b;
}

// The most frequent colour of the canvas.
unsigned background_of(const Picture& p, const Rect& r) {
    std::map<unsigned, int> histogram;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) ++histogram[p.pixel(x, y)];
    unsigned background = 0;
    int most = 0;
    for (const auto& [colour, n] : histogram)
        if (n > most) most = n, background = colour;
    return background;
}

// A copy of a sample in the data folder, with the first line that reads `match` (trailing blanks
// aside) replaced by `with`.
std::string sample(const std::string& folder, const std::string& name, const std::string& match = "",
                   const std::string& with = "") {
    std::stringstream in(kaldex::test::file_text(std::string(KALDEX_SOURCE_DIR) + "/examples/" + name));
    std::string out, line;
    bool replaced = false;
    while (std::getline(in, line)) {
        const std::string trimmed = line.substr(0, line.find_last_not_of(' ') + 1);
        if (!match.empty() && !replaced && trimmed == match) line = with, replaced = true;
        out += line + "\n";
    }
    if (!match.empty() && !replaced) ADD_FAILURE() << name << " has no line " << match;
    std::ofstream(folder + "/" + name) << out;
    return name;
}

}  // namespace

class PictureFeatures : public EndToEnd {
protected:
    void keys(const std::string& window, const std::vector<std::string>& sequence, int delay_ms = 150) {
        std::vector<std::string> args{"/usr/bin/xdotool", "windowfocus", "--sync", window};
        for (const std::string& k : sequence)
            args.insert(args.end(), {"key", "--delay", std::to_string(delay_ms), k, "sleep", "0.3"});
        run_tool(args, tool_env());
    }
    // Open a sample and wait for its first picture.
    std::string open(const std::string& name, Rect& canvas) {
        start_program({name});
        std::string title = name;
        title = std::regex_replace(title, std::regex("\\."), "\\.");
        const std::string window = wait_for_window("^KALDEX \\[" + title + "\\]$");
        if (window.empty()) return window;
        if (!wait_for_drawing(1, canvas)) return "";
        pause_ms(300);
        return window;
    }
    // The next picture after `count` drawings.
    Picture next_picture(std::size_t count, Rect& canvas, const std::string& name) {
        EXPECT_TRUE(wait_for_drawing(count + 1, canvas)) << "no new picture: " << name;
        return settled_screenshot(name, canvas);
    }
};

// With "Remove Hidden Lines" on, the picture loses the edges of one crystal behind the other and
// draws nothing new.
TEST_F(PictureFeatures, HiddenLinesBetweenCrystalsRemoveTheEdgesBehindTheOtherCrystal) {
    for (const std::string name : {"interpenetration_twin.kdx", "epitaxial_pair.kdx"}) {
        SCOPED_TRACE(name);
        sample(data_, name);
        Rect canvas;
        const std::string window = open(name, canvas);
        ASSERT_FALSE(window.empty()) << "no graphics window";
        const Picture off = settled_screenshot("off", canvas);
        ASSERT_TRUE(inside(off, canvas));
        const unsigned background = background_of(off, canvas);

        const std::size_t drawn = trace_lines("drawn").size();
        keys(window, {"alt+d", "h"});  // Display > Remove Hidden Lines
        const Picture on = next_picture(drawn, canvas, "on");
        ASSERT_TRUE(inside(on, canvas));

        int before = 0, after = 0, new_pixels = 0;
        for (int y = canvas.y + 1; y < canvas.y + canvas.height - 1; ++y)
            for (int x = canvas.x + 1; x < canvas.x + canvas.width - 1; ++x) {
                before += off.pixel(x, y) != background;
                if (on.pixel(x, y) == background) continue;
                ++after;
                bool drawn_before = false;
                for (int dy = -1; dy <= 1 && !drawn_before; ++dy)
                    for (int dx = -1; dx <= 1 && !drawn_before; ++dx) drawn_before = off.pixel(x + dx, y + dy) != background;
                new_pixels += !drawn_before;
            }
        EXPECT_GT(after, 200) << "the crystals are still drawn";
        EXPECT_LT(after, before - 40) << "no edge was removed";
        EXPECT_EQ(new_pixels, 0) << "removal draws nothing new";
        kill_and_reap(program_pid_);
        program_pid_ = -1;
    }
}

// Display > Labels, "Indices" with parentheses: the cube's three front faces get a label each.
TEST_F(PictureFeatures, IndexLabelsOnTheFrontFacesOfTheCube) {
    sample(data_, "cube.kdx");
    Rect canvas;
    const std::string window = open("cube.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    const Picture plain = settled_screenshot("plain", canvas);
    const unsigned background = background_of(plain, canvas);
    const std::size_t drawn = trace_lines("drawn").size();

    keys(window, {"alt+d", "l"});  // Display > Labels
    const std::string dialog = wait_for_window("^Face Index Labels$", 10000);
    ASSERT_FALSE(dialog.empty()) << "no labels dialog";
    // From OK (the default) back to the "Show" box, "Indices", "Parentheses", then Enter in the
    // "Right:" field presses OK.
    std::vector<std::string> sequence(8, "shift+Tab");
    for (const char* k : {"Right", "space", "Tab", "Tab", "space", "Tab", "Tab", "Return"}) sequence.push_back(k);
    keys(dialog, sequence, 100);
    const Picture labelled = next_picture(drawn, canvas, "labelled");
    const std::vector<std::string> traced = trace_lines("display");
    ASSERT_FALSE(traced.empty());
    EXPECT_EQ(traced.back(), "display labels 1 grid 0 axes 0 replot 1");

    std::vector<std::pair<int, int>> text;
    for (int y = canvas.y; y < canvas.y + canvas.height; ++y)
        for (int x = canvas.x; x < canvas.x + canvas.width; ++x)
            if (labelled.pixel(x, y) != background && plain.pixel(x, y) == background) text.push_back({x, y});
    const auto labels = clusters(text, 5);
    ASSERT_EQ(labels.size(), 3u) << "one label per front face";
    for (const auto& label : labels) {
        const Box b = box_of(label);
        // Five characters "(hkl)" of a 12-point font, on one line (the bar line holds blanks).
        EXPECT_GT(b.width(), 25);
        EXPECT_LT(b.width(), 80);
        EXPECT_GT(b.height(), 5);
        EXPECT_LT(b.height(), 22);
    }
}

// Modes > Model > Stereonet: beside the cube its net with three poles above the drawing plane
// (circles, with the axes' squares on them) and three below (crosses).
TEST_F(PictureFeatures, TheStereonetOfTheCubeShowsItsSixPoles) {
    // Upper symbols blue, lower symbols red, the net black.
    sample(data_, "cube.kdx", "  0   0   0   0   0   0", "  0   0 255 255   0   0");
    Rect canvas;
    const std::string window = open("cube.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";
    const std::size_t drawn = trace_lines("drawn").size();
    keys(window, {"alt+m", "m", "Down", "Return"});
    const Picture net = next_picture(drawn, canvas, "stereonet");
    ASSERT_TRUE(inside(net, canvas));

    std::vector<std::pair<int, int>> upper, lower;
    for (int y = canvas.y; y < canvas.y + canvas.height; ++y)
        for (int x = canvas.x + canvas.width / 2; x < canvas.x + canvas.width; ++x) {
            const unsigned c = net.pixel(x, y);
            const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
            if (b > 150 && r < 100 && g < 100) upper.push_back({x, y});
            if (r > 150 && b < 100 && g < 100) lower.push_back({x, y});
        }
    EXPECT_EQ(clusters(upper, 2).size(), 3u) << "three poles towards the viewer";
    EXPECT_EQ(clusters(lower, 2).size(), 3u) << "three poles away from the viewer";
}

// Input1 > Forms, Multiply by 1e-3 of quartz drawn with its axes, OK and File > Calculate: the
// first picture of the smaller crystal is fitted as the picture Display > Replot draws after it.
TEST_F(PictureFeatures, TheFirstPictureAfterMultiplyIsFittedAsTheNextOne) {
    sample(data_, "quartz.kdx", "-111     1     0     0     0   0.000000     0 !Display",
           "-111     1     0     0     0   0.000000     1 !Display");
    Rect canvas;
    const std::string window = open("quartz.kdx", canvas);
    ASSERT_FALSE(window.empty()) << "no graphics window";

    const std::map<int, Rect> forms = open_dialog(window, {"alt+1", "f"}, "Forms List");
    ASSERT_FALSE(forms.empty()) << "no Forms List";
    ASSERT_TRUE(type_into("Forms List", forms, 6029, "1e-3"));
    // From the factor back to Multiply, pressed once.
    keys(wait_for_window_only("^Forms List$"), {"shift+Tab", "space"}, 100);
    std::size_t drawn = trace_lines("drawn").size();
    focus_window("^Forms List$");
    ASSERT_TRUE(click_control(forms, 5100));
    ASSERT_TRUE(window_gone("^Forms List$")) << "the Forms List is still open";
    keys(window, {"alt+f", "c", "c", "Return"});  // File > Calculate, the second item of mnemonic C
    const Picture first = next_picture(drawn, canvas, "first");
    ASSERT_TRUE(inside(first, canvas));

    drawn = trace_lines("drawn").size();
    keys(window, {"alt+d", "r"});  // Display > Replot
    const Picture second = next_picture(drawn, canvas, "second");
    ASSERT_TRUE(inside(second, canvas));
    EXPECT_GT(marks_on_background(second, canvas).count, 200) << "no crystal drawn";
    EXPECT_LT(differing_pixels(first, second, canvas), 20) << "the first picture was fitted otherwise";
    // The crystal was made smaller once: List Results gives its first form's distance.
    run_tool({"/usr/bin/xdotool", "mousemove", "--sync", "1000", "740"}, tool_env());
    const std::string listed = listing(window);
    EXPECT_NE(listed.find("1       0       0      0.001000"), std::string::npos) << listed;
    EXPECT_EQ(trace_lines("prompt").size(), 0u) << trace_lines("prompt").back();
}
