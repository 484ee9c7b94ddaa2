// Rotation movies of a calculated crystal: the number of frames for the increment and the maximum,
// the SWF file read back frame by frame, the turn about each axis, the crystal back where it was,
// and the cancelled choice, black-and-white and failed writes that leave no file.
#include "app_test_env.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "dialogs/base/choosers.h"
#include "graphics_window.h"
#include "model/colours.h"
#include "movie_output.h"
#include "reference_readers.h"
#include "swf_reader.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace movie_output_test_file {
using namespace app_test;
using kaldex::test::ScriptedSeam;

namespace {

// Checks movie output by running the program's movie loops on an opened octahedron example and
// reading the resulting SWF file back. The fixture replaces the file selector with one that
// records the request and returns a preset path, so a test picks the target, or cancels, through
// one string. Corner coordinates are copied out of the shared model before and after a run, which
// shows both that the crystal turned and that it came back. The settings and the running angle are
// globals, so tests set them before each run.
struct Corners {
    std::vector<double> x, y, z;
};

// The model's corner arrays count from 1, the returned vectors from 0. These are copies, so a
// later turn of the model does not change them.
Corners corners() {
    Corners c;
    for (int i = 1; i <= bc.ncorner; ++i) {
        c.x.push_back(bc.corner_x[i]);
        c.y.push_back(bc.corner_y[i]);
        c.z.push_back(bc.corner_z[i]);
    }
    return c;
}

// Runs over the length of a, so b must be at least as long. Two empty lists give 0.
double largest_difference(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
    return d;
}

double largest_move(const Corners& a, const Corners& b) {
    return std::max({largest_difference(a.x, b.x), largest_difference(a.y, b.y), largest_difference(a.z, b.z)});
}

// Sorted because a directory iterator promises no order, and the tests compare whole lists.
std::vector<std::string> folder_entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class MovieOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_movie_");
        open_example(dir_, "octahedron.kdx");
        ASSERT_NE(graphics_window(), nullptr);
        // The lambda reads answer_ when it is called, so a test can change the path after SetUp.
        // It holds this, so TearDown must put the previous selector back before the fixture goes.
        previous_ = kaldex::set_file_selector([this](const kaldex::FileRequest& r) {
            request_ = r;
            return wxString(answer_);
        });
        answer_ = dir_ + "/turn.swf";
        wxgen.output_bw = 0;
        wxgen.movie_axis = 2;
        wxgen.movie_fps = 15;
        wxgen.calc_abort = 0;
        start_ = corners();
    }
    void TearDown() override {
        kaldex::set_file_selector(previous_);
        wxgen.output_bw = 0;
        wxgen.output_busy = false;
        wxgen.data_modified = false;
        close_windows();
        remove_dir(dir_);
    }
    void expect_orientation_restored() { EXPECT_LT(largest_move(start_, corners()), 1e-9); }

    std::string dir_;
    std::string answer_;
    kaldex::FileRequest request_;
    kaldex::FileSelector previous_;
    Corners start_;
};

}  // namespace

TEST_F(MovieOutputTest, FramesForTheIncrementAndMaximumAndTheCrystalTurnedBack) {
    struct Case {
        double increment, max_rotation;
        int frames;
        double turned_back;
    };
    // Increment 10 up to 90 gives frames at 0, 10 ... 90, which is 10. With a maximum of 9.1 the
    // first step would pass it, leaving one unturned frame. A maximum of 720 stops at a full turn
    // with 360 frames, not 721.
    for (const Case c : {Case{10, 90, 10, 90}, Case{10, 9.1, 1, 0}, Case{1, 720, 360, 360}}) {
        SCOPED_TRACE(testing::Message() << c.increment << " up to " << c.max_rotation);
        wxgen.movie_increment = c.increment;
        wxgen.movie_max_rotation = c.max_rotation;
        wxgen.movie_fps = 12;
        ASSERT_TRUE(wximgoutloop(0, 40.4, 30.6, 1));
        EXPECT_EQ(request_.title, "Write a Flash movie file");
        EXPECT_EQ(request_.ext, "swf");
        // The angle keeps its total after the loop although the crystal itself has been turned
        // back.
        EXPECT_DOUBLE_EQ(movie_angle_done, c.turned_back);
        expect_orientation_restored();

        const kaldex::test::SwfFile swf = kaldex::test::read_swf(answer_);
        ASSERT_EQ(swf.error, "");
        EXPECT_EQ(swf.frame_count, c.frames);
        EXPECT_EQ(swf.shown_frames, c.frames);
        EXPECT_DOUBLE_EQ(swf.frame_rate, 12);
        // The stage is one larger than the rounded size: 40.4 gives 40 + 1 and 30.6 gives 31 + 1.
        // The bitmaps below have the rounded size itself.
        EXPECT_DOUBLE_EQ(swf.stage_width, 41);
        EXPECT_DOUBLE_EQ(swf.stage_height, 32);
        ASSERT_EQ(swf.bitmaps.size(), static_cast<std::size_t>(c.frames));
        for (const auto& b : swf.bitmaps) {
            EXPECT_EQ(b.width, 40);
            EXPECT_EQ(b.height, 31);
        }
        // The crystal turns between frames; the movie file is the only file made.
        if (c.frames > 1) EXPECT_NE(swf.bitmaps[0].rgb, swf.bitmaps[1].rgb);
        EXPECT_EQ(folder_entries(dir_), (std::vector<std::string>{"octahedron.kdx", "turn.swf"}));
    }
}

TEST_F(MovieOutputTest, EachStepTurnsAboutTheMovieAxisAndAnyTurnComesBack) {
    // A quarter turn about an axis keeps that coordinate of every corner.
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        wxgen.movie_axis = axis;
        wxgen.movie_increment = 90;
        wxgen.movie_max_rotation = 90;
        movie_angle_done = 0;
        ASSERT_TRUE(movie_inloop(0, 0));
        // A second step would reach 180, past the maximum of 90, so it is refused and the crystal
        // stays at the quarter turn.
        EXPECT_FALSE(movie_inloop(0, 0));
        const Corners turned = corners();
        const std::vector<double>* kept[] = {&turned.x, &turned.y, &turned.z};
        const std::vector<double>* before[] = {&start_.x, &start_.y, &start_.z};
        EXPECT_LT(largest_difference(*kept[axis], *before[axis]), 1e-9);
        // Without this a step that did nothing would pass the check above. Corners are compared by
        // index, so a turn counts even if the octahedron looks the same after it.
        EXPECT_GT(largest_move(start_, turned), 0.1);
        movie_endloop(0);
        expect_orientation_restored();
    }
    // Steps the other way are turned back as well.
    wxgen.movie_increment = -30;
    movie_angle_done = 0;
    // Three steps of -30 add up to -90, still about the last axis of the loop above.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(movie_inloop(0, 0));
    EXPECT_GT(largest_move(start_, corners()), 0.1);
    movie_endloop(0);
    expect_orientation_restored();
}

TEST_F(MovieOutputTest, NothingIsWrittenWhenTheChoiceIsCancelledOrAFrameOrTheFileFails) {
    wxgen.movie_increment = 10;
    wxgen.movie_max_rotation = 30;
    // An empty path is how the selector reports a cancelled choice.
    answer_.clear();
    EXPECT_FALSE(wximgoutloop(0, 40, 30, 1));
    EXPECT_EQ(wxgen.calc_abort, 1);
    wxgen.calc_abort = 0;

    answer_ = dir_ + "/bw.swf";
    wxgen.output_bw = 1;
    // Emptied so that a title found later can only come from a new request.
    request_ = {};
    movie_angle_done = 0;
    {
        ScriptedSeam seam;
        seam.expect("B/w raster output not currently available", "Message");
        EXPECT_FALSE(wximgoutloop(0, 40, 30, 1));
    }
    EXPECT_EQ(request_.title, "") << "the file name was asked for before the refusal";
    wxgen.output_bw = 0;
    EXPECT_DOUBLE_EQ(movie_angle_done, 0);

    // A file that cannot be written is told before any frame is drawn or any turn made.
    answer_ = dir_ + "/missing/turn.swf";
    {
        ScriptedSeam seam;
        seam.expect("Movie File Write Failed: " + answer_ + "\n" + std::string(std::strerror(ENOENT)), "Error");
        // A run that reaches the frames starts its angle afresh, so an untouched -1 shows that it
        // stopped earlier.
        movie_angle_done = -1;
        EXPECT_FALSE(wximgoutloop(0, 40, 30, 1));
        EXPECT_DOUBLE_EQ(movie_angle_done, -1) << "frames were made first";
    }
    movie_angle_done = 0;
    expect_orientation_restored();
    EXPECT_EQ(folder_entries(dir_), std::vector<std::string>{"octahedron.kdx"});
}

TEST_F(MovieOutputTest, OpenGlMovieFramesShowTheShadedCrystalAndFfprobeReadsThem) {
    orange_shaded_faces();
    wxgen.movie_increment = 10;
    wxgen.movie_max_rotation = 20;
    ASSERT_TRUE(wximgout3dloop(80.7, 60.2, 1));
    expect_orientation_restored();
    const kaldex::test::SwfFile swf = kaldex::test::read_swf(answer_);
    ASSERT_EQ(swf.error, "");
    EXPECT_EQ(swf.frame_count, 3);
    // As in the flat movie the stage is the rounded size plus one, 81 + 1 and 60 + 1, but here the
    // bitmaps drop the fraction: 80.7 gives 80.
    EXPECT_DOUBLE_EQ(swf.stage_width, 82);
    EXPECT_DOUBLE_EQ(swf.stage_height, 61);
    ASSERT_EQ(swf.bitmaps.size(), 3u);
    for (const auto& b : swf.bitmaps) {
        ASSERT_EQ(b.width, 80);
        ASSERT_EQ(b.height, 60);
        int crystal = 0;
        // Counts pixels whose red exceeds their blue by more than 40, as orange does. Greys have
        // equal parts and are left out.
        for (std::size_t i = 0; i < b.rgb.size(); i += 3) crystal += b.rgb[i] > b.rgb[i + 2] + 40;
        // One twentieth of the 4800 pixels, so more than 240 must be crystal in every frame.
        EXPECT_GT(crystal, 80 * 60 / 20);
    }
    EXPECT_EQ(folder_entries(dir_), (std::vector<std::string>{"octahedron.kdx", "turn.swf"}));
    // Skipping comes last so that the checks above run even where ffprobe is not installed.
    if (access("/usr/bin/ffprobe", X_OK) != 0) GTEST_SKIP() << "ffprobe missing";
    const std::string report = kaldex::test::ffprobe_video(answer_);
    // The line end in the pattern keeps a width such as 800 from matching.
    EXPECT_NE(report.find("width=80\n"), std::string::npos) << report;
    EXPECT_NE(report.find("nb_read_frames=3\n"), std::string::npos) << report;
}

}  // namespace movie_output_test_file
