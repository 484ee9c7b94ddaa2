// The SWF movie writer: header, frames and bitmaps read back by an independent parser and by
// ffprobe, refused pictures, and a save that fails or replaces a file leaves nothing beside it.
#include "swf_writer.h"

#include "reference_readers.h"
#include "swf_reader.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// A w x h picture whose every pixel depends on its place and on the frame number.
std::vector<unsigned char> picture(int w, int h, int frame) {
    // Widening w before the product keeps the whole size calculation in std::size_t; three bytes
    // per pixel, rows from the top with no padding between them.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            // Red carries the column and the frame, green the row, blue the frame. At x = 4 in
            // frame 2 red is 4 * 40 + 2 = 162 and blue 255 - 100 = 155, so a swapped row, column
            // or frame shows up in the comparison.
            p[0] = static_cast<unsigned char>(x * 40 + frame);
            p[1] = static_cast<unsigned char>(y * 60);
            p[2] = static_cast<unsigned char>(255 - frame * 50);
        }
    return rgb;
}

std::vector<std::string> folder_entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory iterator gives its entries in no fixed order; sorting makes the list comparable
    // with an expected one.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(SwfWriter, HeaderFramesAndEveryBitmapReadBack) {
    kaldex::test::TempDir dir;
    const std::string path = dir / "turn.swf";
    SwfMovie movie(6, 4, 15);
    for (int f = 0; f < 3; ++f) {
        // The pictures are 5 x 3 on a stage of 6 x 4, so a writer that mixed up the two sizes
        // would fail the checks below.
        const std::vector<unsigned char> rgb = picture(5, 3, f);
        ASSERT_TRUE(movie.add_frame(rgb.data(), 5, 3));
    }
    EXPECT_EQ(movie.frames(), 3);
    ASSERT_TRUE(movie.save(path));

    const kaldex::test::SwfFile swf = kaldex::test::read_swf(path);
    ASSERT_EQ(swf.error, "");
    // The length is held against the size on disk as well as against the reader's other size, so a
    // wrong header cannot pass by agreeing with itself.
    EXPECT_EQ(swf.length, std::filesystem::file_size(path));
    EXPECT_EQ(swf.length, swf.size);
    EXPECT_DOUBLE_EQ(swf.stage_width, 6);
    EXPECT_DOUBLE_EQ(swf.stage_height, 4);
    EXPECT_DOUBLE_EQ(swf.frame_rate, 15);
    EXPECT_EQ(swf.frame_count, 3);
    EXPECT_EQ(swf.shown_frames, 3);
    EXPECT_EQ(swf.placed, 3);
    EXPECT_TRUE(swf.ended);
    ASSERT_EQ(swf.bitmaps.size(), 3u);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(swf.bitmaps[f].width, 5);
        EXPECT_EQ(swf.bitmaps[f].height, 3);
        // The picture is built afresh for each frame number, so bitmaps stored out of order or
        // stored twice are told apart.
        EXPECT_EQ(swf.bitmaps[f].rgb, picture(5, 3, f)) << "frame " << f;
    }
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"turn.swf"});

    // The skip ends the test here, after the checks that need no outside program have run.
    if (access("/usr/bin/ffprobe", X_OK) != 0) GTEST_SKIP() << "ffprobe missing";
    const std::string report = kaldex::test::ffprobe_video(path);
    EXPECT_NE(report.find("width=5\n"), std::string::npos) << report;
    EXPECT_NE(report.find("height=3\n"), std::string::npos) << report;
    EXPECT_NE(report.find("nb_read_frames=3\n"), std::string::npos) << report;
}

TEST(SwfWriter, PicturesThatCannotBeFramesAreRefused) {
    SwfMovie movie(10, 10, 15);
    const std::vector<unsigned char> rgb = picture(4, 4, 0);
    EXPECT_FALSE(movie.add_frame(nullptr, 4, 4));
    EXPECT_FALSE(movie.add_frame(rgb.data(), 0, 4));
    EXPECT_FALSE(movie.add_frame(rgb.data(), 4, -1));
    // 70000 is more than the 65535 a 16-bit width can hold. The buffer has just 48 bytes, so the
    // refusal must come before any pixel is read.
    EXPECT_FALSE(movie.add_frame(rgb.data(), 70000, 1));
    EXPECT_EQ(movie.frames(), 0);
    // An empty movie is still a whole file: its header says no frames.
    kaldex::test::TempDir dir;
    ASSERT_TRUE(movie.save(dir / "empty.swf"));
    const kaldex::test::SwfFile swf = kaldex::test::read_swf(dir / "empty.swf");
    EXPECT_EQ(swf.error, "");
    EXPECT_EQ(swf.frame_count, 0);
}

TEST(SwfWriter, FailedSaveLeavesNothingAndASaveReplacesTheOldFile) {
    kaldex::test::TempDir dir;
    SwfMovie movie(3, 3, 12);
    const std::vector<unsigned char> rgb = picture(2, 2, 1);
    ASSERT_TRUE(movie.add_frame(rgb.data(), 2, 2));
    // The folder "missing" does not exist, so the file cannot be created. The same movie is saved
    // again below and must still hold its frame.
    EXPECT_FALSE(movie.save(dir / "missing/turn.swf"));
    EXPECT_TRUE(folder_entries(dir.path()).empty());

    const std::string path = dir / "turn.swf";
    // The unnamed stream is closed at the end of this statement, so the old content is on disk
    // before the save starts.
    std::ofstream(path) << "old";
    ASSERT_TRUE(movie.save(path));
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"turn.swf"});
    const kaldex::test::SwfFile swf = kaldex::test::read_swf(path);
    EXPECT_EQ(swf.error, "");
    EXPECT_DOUBLE_EQ(swf.frame_rate, 12);
    EXPECT_EQ(swf.frame_count, 1);
}
