// Pen-plotter output: command lines with the default HP-GL words, clipping to the frame, pen
// changes by hand and automatically, chord circles, the section lines replayed by pen, and whole
// files that hp2xx reads.
#include "drawing/penplot.h"

#include "drawing_fixture.h"
#include "page_readers.h"
#include "scripted_seam.h"
#include "temp_dir.h"
#include "file_text.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

// This file's own namespace: its names and its using directive reach no other file.
namespace penplot_test_file {
using namespace draw_test;

namespace {



class PenplotTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_drawing_state();
        default_plotter();
        wxgen.scale_penplot = 1.0;
        wxgen.output_orientation = 0;
        bc.penplot_circle[1] = bc.penplot_circle[2] = 0.0;  // origin
        bc.penplot_circle_on = 1;
        bc.penplot_clip[1] = 100, bc.penplot_clip[2] = -100, bc.penplot_clip[3] = 100, bc.penplot_clip[4] = -100;
        bc.circle_segments_angle = 8.0 * wxgen.deg_to_rad;
        file = std::tmpfile();
        wxgen.list_file = file;
    }
    void TearDown() override {
        wxgen.list_file = nullptr;
        std::fclose(file);
    }
    // Everything written so far.
    std::string written() {
        std::fflush(file);
        std::rewind(file);
        std::string out;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, file)) > 0) out.append(buf, n);
        std::fseek(file, 0, SEEK_END);
        return out;
    }
    FILE* file = nullptr;
};

}  // namespace

TEST_F(PenplotTest, LinesAreMovesAndDrawsClippedToTheWindow) {
    struct Case {
        double y1, z1, y2, z2;
        const char* expected;
    };
    const Case cases[] = {
        {10, 20, 30, 40, " PU 10 20 ;\r\n PD 30 40 ;\r\n"},
        {-200, 0, -150, 50, ""},                                // entirely left of the window
        {-200, 0, 50, 0, " PU -100 0 ;\r\n PD 50 0 ;\r\n"},     // crossing the left edge
        {0, 150, 0, -150, " PU 0 100 ;\r\n PD 0 -100 ;\r\n"},   // through, cut at both ends
        {-150, 80, -80, 150, ""},                               // passes the corner outside
    };
    for (const Case& c : cases) {
        std::freopen(nullptr, "w+", file);
        cmxplt(bc, c.y1, c.z1, c.y2, c.z2, 0);
        EXPECT_EQ(written(), c.expected) << c.y1 << " " << c.z1;
    }
    // Turned output: plotter x = origin x - Y, plotter y = X + origin y.
    std::freopen(nullptr, "w+", file);
    wxgen.output_orientation = 1;
    bc.penplot_circle[1] = 1000, bc.penplot_circle[2] = 500;
    cmxplt(bc, 10, 20, 30, 40, 0);
    EXPECT_EQ(written(), " PU 980 510 ;\r\n PD 960 530 ;\r\n");
}

TEST_F(PenplotTest, DashedBackLineEndsAtTheLineEnd) {
    bc.plot_scale = 40.0;  // dash period in plotter units
    wxgen.dash_ratio = 0.5;
    cmxplt(bc, 0, 0, 100, 0, 1);
    EXPECT_EQ(written(), " PU 0 0 ;\r\n PD 20 0 ;\r\n PU 40 0 ;\r\n PD 60 0 ;\r\n PU 80 0 ;\r\n PD 100 0 ;\r\n");
}

TEST_F(PenplotTest, PenChanges) {
    kaldex::test::ScriptedSeam seam;
    wxgen.pen_change_mode = 1;  // by hand
    bc.penplot_state = -1;
    seam.expect("Please insert new pen, number 3", "Message");
    chpen(bc, 3);
    chpen(bc, 3);  // the same pen again: nothing
    EXPECT_EQ(written(), " PU 0 7962 ;\r\n SP0 ;\r\n IN ;\r\n VS 30 ;\r\n");
    std::freopen(nullptr, "w+", file);
    wxgen.pen_change_mode = 2;  // automatic
    chpen(bc, 4);
    EXPECT_EQ(written(), " SP 4 ;\r\n");
}

TEST_F(PenplotTest, CircleIsFortyFiveChordsEndingAtTheFullTurn) {
    bc.penplot_circle_on = 0;
    cirseg(bc, 0, 0, 50);
    std::istringstream lines(written());
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    ASSERT_EQ(all.size(), 47u);
    EXPECT_EQ(all.front(), " PU 0 50 ;\r");
    EXPECT_EQ(all[1], " PD 7 50 ;\r");  // 50 sin 8 = 6.96
    EXPECT_EQ(all[45], " PD 0 50 ;\r");
    EXPECT_EQ(all[46], " PU ;\r");
    // Clipped at y <= 20: the chords above lift the pen; the visible ones restart with a move.
    std::freopen(nullptr, "w+", file);
    bc.penplot_circle_on = 1;
    bc.penplot_clip[3] = 20;
    cirseg(bc, 0, 0, 50);
    const std::string out = written();
    EXPECT_EQ(out.find(" PD 0 50 ;"), std::string::npos);
    EXPECT_EQ(out.rfind(" PU ;\r\n"), out.size() - 7);
}

TEST_F(PenplotTest, SectionLinesAreReplayedPenByPen) {
    wxgen.pen_change_mode = 2;
    bc.penplot_state = -1;
    srtpen(bc);
    lstpen(bc, 2);
    savpen(bc, 0, 0, 10, 0);
    lstpen(bc, 5);
    savpen(bc, 0, 0, 0, 10);
    lstpen(bc, 2);
    savpen(bc, 0, 0, 20, 0);
    lstpen(bc, 7);
    savpen(bc, 0, 0, 30, 0);
    recpen(bc);
    EXPECT_EQ(written(),
              " SP 2 ;\r\n PU 0 0 ;\r\n PD 10 0 ;\r\n PU 0 0 ;\r\n PD 20 0 ;\r\n"
              " SP 5 ;\r\n PU 0 0 ;\r\n PD 0 10 ;\r\n SP 7 ;\r\n PU 0 0 ;\r\n PD 30 0 ;\r\n");
}

TEST(PenplotFile, TheCubeAsAPlotFileThatHp2xxReads) {
    reset_drawing_state();
    make_cube();
    default_plotter();
    wxgen.scale_mode = 0;
    bc.calc_extent2 = 1.0;
    bc.plot_scale = 0.1 * 1021;
    bc.penplot_circle_on = 1;
    wxgen.output_orientation = 1;
    wxgen.output_kind = output_kind_plotter;
    const std::string dir = kaldex::test::make_temp_dir("kaldex-pgl");
    const std::string path = dir + "/cube.pgl";
    ASSERT_TRUE(ppout_to_path(bc, bc, path.c_str(), 0, 0, 4084, 4084));
    const std::string text = kaldex::test::file_text(path);
    EXPECT_EQ(text.rfind(" IN ;\r\n VS 30 ;\r\n", 0), 0u);
    const std::string tail = " PU 0 7962 ;\r\n SP0 ;\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 20);
    EXPECT_EQ(wxgen.output_device, output_device_screen);
    std::string out;
    EXPECT_EQ(kaldex::test::hp2xx_read(path, dir + "/cube.pbm", &out), 0) << out;
    struct stat st;
    ASSERT_EQ(stat((dir + "/cube.pbm").c_str(), &st), 0) << out;
    EXPECT_GT(st.st_size, 100);
    // The default single pen (number 0) draws with pen 1: pen 0 would put the pen away.
    EXPECT_NE(text.find(" SP 1 ;\r\n"), std::string::npos);
    EXPECT_EQ(text.find(" SP 0 ;"), std::string::npos);
    EXPECT_LT(kaldex::test::ink_fraction_free(dir + "/cube.pbm"), 0.9999) << "hp2xx drew nothing";

    // A write that fails part way: one message, and the file is left as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    bool ok = true;
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("WriteFile error: " + path + "\n" + std::string(std::strerror(EFBIG)), "Message");
        ok = ppout_to_path(bc, bc, path.c_str(), 0, 0, 4084, 4084);
    }
    setrlimit(RLIMIT_FSIZE, &old_limit);
    EXPECT_FALSE(ok);
    EXPECT_EQ(kaldex::test::file_text(path), text);
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("File open failed: " + dir + "/missing/x.pgl\n" + std::string(std::strerror(ENOENT)), "Message");
        EXPECT_FALSE(ppout_to_path(bc, bc, (dir + "/missing/x.pgl").c_str(), 0, 0, 4084, 4084));
    }
    kaldex::test::remove_temp_dir(dir);
}

}  // namespace penplot_test_file
