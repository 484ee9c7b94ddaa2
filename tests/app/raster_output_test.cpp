// Raster image files: the 2D picture rounds its size and is written in each file type, the 3D
// picture truncates it and shows the shaded crystal, and 1-bit output in 2D writes nothing.
#include "app_test_env.h"

#include <wx/image.h>

#include <cstring>
#include <fstream>

#include "dialogs/base/choosers.h"
#include "graphics_window.h"
#include "model/colours.h"
#include "model/output_file.h"
#include "raster_output.h"
#include "reference_readers.h"

#include <sys/stat.h>

using namespace app_test;
using kaldex::test::ScriptedSeam;

namespace {

class RasterOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_raster_");
        open_example(dir_, "octahedron.kdx");
        ASSERT_NE(graphics_window(), nullptr);
        wxgen.data_modified = false;
        previous_ = kaldex::set_file_selector([this](const kaldex::FileRequest&) {
            ++asked_;
            return wxString(answer_);
        });
        wxgen.raster_file_type = 4;
        wxgen.output_bw = 0;
        wxgen.raster_bits = 24;
    }
    void TearDown() override {
        kaldex::set_file_selector(previous_);
        wxgen.output_bw = 0;
        wxgen.data_modified = false;
        close_windows();
        remove_dir(dir_);
    }
    std::string dir_;
    std::string answer_;
    int asked_ = 0;
    kaldex::FileSelector previous_;
};

}  // namespace

TEST_F(RasterOutputTest, TwoDPictureRoundsItsSize) {
    answer_ = dir_ + "/picture.png";
    wximgout(0, 400.6, 300.0);
    EXPECT_EQ(kaldex::test::identify_size(answer_), "401x300");
    // The crystal is drawn: not every pixel has the background's colour.
    wxImage image;
    ASSERT_TRUE(image.LoadFile(answer_, wxBITMAP_TYPE_PNG));
    int other = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            other += image.GetRed(x, y) != image.GetRed(0, 0) || image.GetGreen(x, y) != image.GetGreen(0, 0);
    EXPECT_GT(other, 100);
    // Readable like any file the user makes, not only by its owner as its temporary file was.
    struct stat st {};
    ASSERT_EQ(stat(answer_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, created_file_mode());
    // The other file types, each as ImageMagick reads it.
    const struct {
        int type;
        const char *name, *format;
    } types[] = {{1, "picture.bmp", "BMP3"}, {2, "picture.pcx", "PCX"}, {3, "picture.tif", "TIFF"}};
    for (const auto& t : types) {
        wxgen.raster_file_type = t.type;
        answer_ = dir_ + "/" + t.name;
        wximgout(0, 400.0, 300.0);
        std::string identified;
        kaldex::test::run_reader("identify -format '%m %wx%h' '" + answer_ + "'", &identified);
        EXPECT_EQ(identified, std::string(t.format) + " 400x300") << t.name;
    }
}

TEST_F(RasterOutputTest, OneBitTwoDWritesNothing) {
    answer_ = dir_ + "/bw.png";
    wxgen.output_bw = 1;
    wxgen.raster_bits = 1;
    {
        ScriptedSeam seam;
        seam.expect("B/w raster output not currently available", "Message");
        wximgout(0, 400.0, 300.0);
    }
    EXPECT_EQ(asked_, 0) << "the file name was asked for before the refusal";
    EXPECT_FALSE(std::ifstream(answer_).good());
}

TEST_F(RasterOutputTest, ThreeDPictureTruncatesAndShowsTheShadedCrystal) {
    orange_shaded_faces();
    answer_ = dir_ + "/picture3d.png";
    wximgoutgl(400.6, 300.0);
    EXPECT_EQ(kaldex::test::identify_size(answer_), "400x300");
    wxImage image;
    ASSERT_TRUE(image.LoadFile(answer_, wxBITMAP_TYPE_PNG));
    int crystal = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) crystal += image.GetRed(x, y) > image.GetBlue(x, y) + 40;
    EXPECT_GT(crystal, 400 * 300 / 20);
}
