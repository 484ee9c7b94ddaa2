// Rules of the shell that need no window: command line, window geometry, canvas rectangle, drag
// rotation steps, mouse origin and page margins.
#include "shell_rules.h"

#include <gtest/gtest.h>

#include "base_canvas.h"
#include "dialogs/base/page_setup.h"
#include "model/blocks.h"

// A path with a blank that arrived as two arguments becomes one name again. Only the ends are
// trimmed: "  ", "x.kdl" and " " join to a text with blanks on both sides, and x.kdl remains.
TEST(CommandLine, ArgumentsJoinWithSingleBlanksAndTrim) {
    struct Case {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"a", "b.kdx"}, "a b.kdx"},
        {{"/data/cube.kdx"}, "/data/cube.kdx"},
        {{"cube.kdx  "}, "cube.kdx"},
        {{"  ", "x.kdl", " "}, "x.kdl"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(join_command_line(c.args), c.line);
}

// The ending is cut by length and not at a dot, so a path shorter than four characters comes back
// whole: kdx gives KDX.
TEST(CommandLine, EndingIsTheLastFourCharactersUpperCased) {
    struct Case {
        const char* path;
        const char* ending;
    } cases[] = {
        {"a.kdx", ".KDX"}, {"b.KDX", ".KDX"}, {"c.Kdx", ".KDX"}, {"list.kdl", ".KDL"},
        {"x.cif", ".CIF"}, {"kdx", "KDX"},
    };
    for (const Case& c : cases) EXPECT_EQ(path_ending(c.path), c.ending) << c.path;
    // Trailing blanks are gone before the ending is taken.
    EXPECT_EQ(path_ending(join_command_line({"cube.kdx   "})), ".KDX");
}

// An absolute path ignores the folder, and the folder / gets no second slash. dir_part tells a
// file in the root, which gives /, from a name without a folder, which gives an empty text.
TEST(CommandLine, RelativePathsAreTakenFromTheStartFolder) {
    EXPECT_EQ(resolve_against("examples/cube.kdx", "/home/u"), "/home/u/examples/cube.kdx");
    EXPECT_EQ(resolve_against("cube.kdx", "/"), "/cube.kdx");
    EXPECT_EQ(resolve_against("/abs/cube.kdx", "/home/u"), "/abs/cube.kdx");
    EXPECT_EQ(file_part("/data/x/cube.kdx"), "cube.kdx");
    EXPECT_EQ(dir_part("/data/x/cube.kdx"), "/data/x");
    EXPECT_EQ(dir_part("/cube.kdx"), "/");
    EXPECT_EQ(dir_part("cube.kdx"), "");
}

// Eight characters leave no room for the closing zero in a buffer of eight, and a refused text
// must leave the old content untouched. Seven characters just fit.
TEST(CommandLine, LongTextDoesNotFitABuffer) {
    char buffer[8] = "keep";
    EXPECT_FALSE(copy_if_fits(buffer, std::string(8, 'x')));
    EXPECT_STREQ(buffer, "keep");
    EXPECT_TRUE(copy_if_fits(buffer, std::string(7, 'y')));
    EXPECT_STREQ(buffer, "yyyyyyy");
}

// Each of the four values is judged by itself. The limits belong to the valid range: 1000 for the
// position, 100 and 4000 for the size stay as they are, while 1001, 99 and 4001 are replaced by
// 20, 400 and 300. A negative x becomes 0.
TEST(WindowGeometry, StoredGeometryIsBroughtBackOnScreen) {
    struct Case {
        int in[4];
        int out[4];
    } cases[] = {
        {{-5, 1200, 50, 5000}, {0, 20, 400, 300}},
        {{-5, 2000, 50, 5000}, {0, 20, 400, 300}},
        {{30, 30, 500, 400}, {30, 30, 500, 400}},
        {{1000, 1000, 100, 4000}, {1000, 1000, 100, 4000}},
        {{1001, 0, 99, 4001}, {20, 0, 400, 300}},
    };
    for (const Case& c : cases) {
        int x = c.in[0], y = c.in[1], w = c.in[2], h = c.in[3];
        clamp_window_rect(x, y, w, h);
        EXPECT_EQ(x, c.out[0]);
        EXPECT_EQ(y, c.out[1]);
        EXPECT_EQ(w, c.out[2]);
        EXPECT_EQ(h, c.out[3]);
    }
}

// The left bar takes 112 pixels, the right one 156 and the epitaxial one 100, so all three leave
// 800 - 368 = 432. The epitaxial bar counts only when it is wanted, epitaxy is on and there is
// more than one crystal. Only the left bar moves x.
TEST(CanvasRectangle, LiesBetweenTheBarsThatAreWanted) {
    struct Case {
        int left, right, epi_shown, epitaxy, ncrystal;
        int x, width;
    } cases[] = {
        {0, 0, 0, 0, 1, 0, 800},
        {1, 1, 0, 0, 1, 112, 800 - 268},
        {1, 0, 0, 0, 1, 112, 800 - 112},
        {0, 1, 0, 0, 1, 0, 800 - 156},
        {1, 1, 1, 1, 2, 112, 800 - 368},
        {1, 1, 1, 0, 2, 112, 800 - 268},  // epitaxy off
        {1, 1, 1, 1, 1, 112, 800 - 268},  // one crystal
        {1, 1, 0, 1, 2, 112, 800 - 268},  // epitaxial bar not wanted
    };
    for (const Case& c : cases) {
        bc.dlgbar_left_shown = c.left;
        bc.dlgbar_right_shown = c.right;
        bc.dlgbar_epi_shown = c.epi_shown;
        bc.epitaxy_state = c.epitaxy;
        bc.ncrystal = c.ncrystal;
        const CanvasRect r = canvas_rect(800, 600);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, 0);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, 600);
    }
    // A small window: the canvas keeps one pixel.
    bc.dlgbar_left_shown = 1;
    bc.dlgbar_right_shown = 1;
    // 200 - 268 would be negative, and the height is 0; both are raised to 1.
    const CanvasRect small = canvas_rect(200, 0);
    EXPECT_EQ(small.width, 1);
    EXPECT_EQ(small.height, 1);
    EXPECT_EQ(canvas_rect(-20, -5).width, 1);
}

// Axis 1 is the viewing axis, 2 the horizontal and 3 the vertical one. 50 pixels turn by 5
// degrees. When both movements count, the turn about the vertical axis comes first in the list,
// and the order is part of what is checked.
TEST(DragRotation, StepsTurnByATenthOfADegreePerPixel) {
    const int band = 80;  // canvas 800 pixels wide
    struct Case {
        int px, py, dx, dy;
        std::vector<DragTurn> turns;
    } cases[] = {
        {400, 300, 50, 0, {{3, 5.0}}},                // inner area: about the vertical axis
        {400, 300, 0, 50, {{2, 5.0}}},                // inner area: about the horizontal axis
        {400, 300, 20, -30, {{3, 2.0}, {2, -3.0}}},   // both compose into one step
        {40, 300, 0, 50, {{1, 5.0}}},                 // left band: about the viewing axis
        {400, 40, 50, 0, {{1, -5.0}}},                // top band: about the viewing axis, reversed
        {400, 40, 0, 50, {{2, 5.0}}},                 // top band, vertical movement
        {79, 300, 0, 10, {{1, 1.0}}},                 // x = 79 is in the band
        {80, 300, 0, 10, {{2, 1.0}}},                 // x = 80 is not
        {400, 300, 1, 1, {}},                         // one pixel does not count
        {400, 300, 2, 0, {{3, 0.2}}},                 // two pixels do
    };
    for (const Case& c : cases) {
        const std::vector<DragTurn> got = drag_turns(c.px, c.py, c.dx, c.dy, band);
        // The sizes must agree before the loop reads both lists with the same index.
        ASSERT_EQ(got.size(), c.turns.size()) << c.px << "," << c.py << " " << c.dx << "," << c.dy;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].axis, c.turns[i].axis);
            EXPECT_NEAR(got[i].degrees, c.turns[i].degrees, 1e-12);
        }
    }
}

// In the standard display the origin is center_x, halved in draw modes 1 and 3: 400 gives 200. In
// display mode 1 it is center_x less plot_ycentre, 400 - 150 = 250, in either draw mode tried.
TEST(MouseOrigin, ClicksAreMeasuredFromTheDrawnView) {
    wxgen.center_x = 400;
    bc.plot_ycentre = 150;
    struct Case {
        int display_mode, draw_mode;
        double origin;
    } cases[] = {
        {0, 0, 400}, {0, 5, 400}, {0, 1, 200}, {0, 3, 200}, {1, 0, 250}, {1, 1, 250},
    };
    for (const Case& c : cases) {
        bc.display_mode = c.display_mode;
        wxgen.draw_mode = c.draw_mode;
        EXPECT_DOUBLE_EQ(getycenter(), c.origin);
    }
    // Both modes are globals that outlive this test, so they are put back for the tests after it.
    bc.display_mode = display_mode_standard;
    wxgen.draw_mode = draw_mode_2d;
}

// Mode 4 rotates with either value of right_button, mode 5 only when it is 1; modes 0 and 3 do not
// rotate in the cases tried.
TEST(MouseOrigin, OnlyTheRotateModesStartADrag) {
    struct Case {
        int cursor_mode, right_button;
        bool rotates;
    } cases[] = {{4, 0, true}, {4, 1, true}, {5, 1, true}, {5, 0, false}, {0, 1, false}, {3, 0, false}};
    for (const Case& c : cases) {
        wxgen.cursor_mode = c.cursor_mode;
        wxgen.right_button = c.right_button;
        EXPECT_EQ(shouldrotate(), c.rotates);
    }
}

TEST(PageMargins, PassThroughWholeMillimetres) {
    EXPECT_EQ(inches_to_whole_mm(0.5), 13);  // 12.7
    EXPECT_EQ(inches_to_whole_mm(1.1), 28);  // 27.94
    EXPECT_EQ(inches_to_whole_mm(0.0), 0);
    EXPECT_DOUBLE_EQ(mm_to_inches(13), 13 / 25.4);
}
