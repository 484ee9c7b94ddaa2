// Raster image files: the 2D picture rounds its size and is written in each file type, the 3D
// picture truncates it and shows the shaded crystal, and 1-bit output in 2D writes nothing.
#include "app_test_env.h"

#include <wx/image.h>

#include <cstring>
#include <fstream>

#include "dialogs/base/choosers.h"
#include "file_text.h"
#include "graphics_window.h"
#include "grax_ids.h"
#include "model/colours.h"
#include "model/output_file.h"
#include "drawing/ps_3d.h"
#include "movie_output.h"
#include "raster_output.h"
#include "scene_snapshot.h"
#include "reference_readers.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>

// This file's own namespace: its names and its using directive reach no other file.
namespace raster_output_test_file {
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

TEST_F(RasterOutputTest, ThreeDLabelsFollowTheResolutionLikeTwoD) {
    orange_shaded_faces();
    bc.labels_mode = 1;
    bc.labels_opaque = 0;
    bc.labels_color_front = rgb2cref(0, 255, 0);
    bc.label_font_size = 12;
    std::strcpy(bc.label_font_face, "courier");
    const int kind_before = wxgen.output_kind;
    int label_pixels[2] = {0, 0};
    const double dpi[2] = {72, 216};
    for (int i = 0; i < 2; ++i) {
        wxgen.device_dpi = wxgen.output_dpi_x = dpi[i];
        answer_ = dir_ + "/labels" + std::to_string(i) + ".png";
        wximgoutgl(400, 300);
        wxImage image;
        ASSERT_TRUE(image.LoadFile(answer_, wxBITMAP_TYPE_PNG));
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                label_pixels[i] += image.GetGreen(x, y) > 200 && image.GetRed(x, y) < 60;
    }
    wxgen.device_dpi = wxgen.output_dpi_x = 72;
    EXPECT_GT(label_pixels[0], 20) << "no labels";
    // Three times the resolution: glyphs some three times as high and wide.
    EXPECT_GT(label_pixels[1], 3 * label_pixels[0]);
    EXPECT_EQ(wxgen.output_kind, kind_before) << "the screen keeps its own label size";
}

namespace {

// The temporary folder of the off-screen pictures, private to one test and empty at its end.
class PrivateTmp {
public:
    PrivateTmp() : dir_(make_temp_dir("kaldex_tmp_")) {
        const char* keep = std::getenv("TMPDIR");
        had_ = keep != nullptr;
        if (keep) keep_ = keep;
        setenv("TMPDIR", dir_.c_str(), 1);
    }
    ~PrivateTmp() {
        if (had_)
            setenv("TMPDIR", keep_.c_str(), 1);
        else
            unsetenv("TMPDIR");
        remove_dir(dir_);
    }
    const std::string& dir() const { return dir_; }
    std::vector<std::string> left() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }

private:
    std::string dir_, keep_;
    bool had_ = false;
};

bool starts_with(const std::string& s, const std::string& start) { return s.compare(0, start.size(), start) == 0; }
bool ends_with(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST_F(RasterOutputTest, FailedThreeDPictureTellsWhy) {
    orange_shaded_faces();
    const PrivateTmp tmp;
    const std::string programs = dir_ + "/programs";
    std::filesystem::create_directory(programs);
    const struct {
        const char* what;
        const char* script;  // the renderer stand-in; none: no renderer at all
        std::string message;
    } cases[] = {
        {"no renderer", nullptr,
         "The 3D picture could not be drawn\nThe drawing program " + programs +
             "/kaldex_render is missing or cannot be run: No such file or directory"},
        {"renderer fails", "echo 'cannot read the fonts' >&2; exit 7",
         "The 3D picture could not be drawn\nThe drawing program " + programs +
             "/kaldex_render ended with status 7:\ncannot read the fonts"},
        {"renderer killed", "kill -SEGV $$",
         "The 3D picture could not be drawn\nThe drawing program " + programs +
             "/kaldex_render ended with signal 11 (Segmentation fault)"},
        {"renderer's own message", "echo 'OSMesaCreateContext failed!' >&2; exit 2", "OSMesaCreateContext failed!"},
    };
    std::strcpy(wxgen.program_dir, programs.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string renderer = programs + "/kaldex_render";
        std::filesystem::remove(renderer);
        if (c.script) {
            std::ofstream(renderer) << "#!/bin/sh\n" << c.script << "\n";
            chmod(renderer.c_str(), 0755);
        }
        answer_ = dir_ + "/failed.png";
        {
            ScriptedSeam seam;
            seam.expect(c.message, "Error");
            wximgoutgl(200, 150);
        }
        EXPECT_FALSE(std::filesystem::exists(answer_));
        EXPECT_EQ(tmp.left(), std::vector<std::string>{});
    }
}

// Past the file-size limit the write fails with the user's file and the reason, the program goes
// on, the user's file is as it was, and neither the snapshot nor the picture stays in the
// temporary folder: for the 3D raster, the 3D EPS and the OpenGL movie alike.
TEST_F(RasterOutputTest, ThreeDPicturesPastTheFileSizeLimit) {
    orange_shaded_faces();
    struct sigaction action {};
    sigaction(SIGXFSZ, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_IGN) << "the program ends at the file-size limit";
    const PrivateTmp tmp;
    const std::string measure = tmp.dir() + "/measure";
    ASSERT_TRUE(write_scene_snapshot(bc, measure));
    const auto snapshot_size = std::filesystem::file_size(measure);
    std::filesystem::remove(measure);

    wxgen.ps_dpi = 300;
    wxgen.ps_page_x = 8.5, wxgen.ps_page_y = 11;
    wxgen.ps_margin_x = wxgen.ps_margin_y = 0.5;
    wxgen.ps_portrait = 1;
    wxgen.ps_destination = 1;
    const struct {
        const char* what;
        rlim_t limit;
    } limits[] = {
        {"snapshot", 4096},
        {"picture", static_cast<rlim_t>(snapshot_size) + 4096},
    };
    const struct {
        const char* what;
        const char* name;
        const char* failure;  // the writer's own failure text
        std::function<void()> write;
    } writers[] = {
        {"3D raster", "big.png", "Raster File Write Failed", [] { wximgoutgl(1200, 1000); }},
        {"3D EPS", "big.eps", "Error writing PostScript output file", [] { ps3dout(0, 0, 1200, 1000, 0); }},
        {"OpenGL movie", "big.swf", "Movie File Write Failed", [] { wximgout3dloop(1200, 1000, 1); }},
    };
    rlimit keep {};
    getrlimit(RLIMIT_FSIZE, &keep);
    for (const auto& l : limits)
        for (const auto& w : writers) {
            SCOPED_TRACE(std::string(l.what) + " of the " + w.what);
            answer_ = dir_ + "/" + w.name;
            std::ofstream(answer_) << "the user's old file\n";
            ScriptedSeam seam;
            seam.allow_any(wxOK);
            rlimit small = keep;
            small.rlim_cur = l.limit;
            setrlimit(RLIMIT_FSIZE, &small);
            w.write();
            setrlimit(RLIMIT_FSIZE, &keep);
            ASSERT_EQ(seam.seen().size(), 1u);
            EXPECT_EQ(seam.seen()[0].text, std::string(w.failure) + ": " + answer_ + "\n" + std::strerror(EFBIG));
            EXPECT_EQ(seam.seen()[0].caption, "Error");
            EXPECT_EQ(kaldex::test::file_text(answer_), "the user's old file\n");
            std::filesystem::remove(answer_);
            EXPECT_EQ(tmp.left(), std::vector<std::string>{});
        }

    // A temporary folder that takes no file: the user's file is named, then the temporary file
    // with its own reason.
    const std::string missing = tmp.dir() + "/missing";
    setenv("TMPDIR", missing.c_str(), 1);
    answer_ = dir_ + "/nofolder.png";
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    wximgoutgl(120, 100);
    ASSERT_EQ(seam.seen().size(), 1u);
    const std::string& text = seam.seen()[0].text;
    EXPECT_TRUE(starts_with(text, "Raster File Write Failed: " + answer_ + "\nThe 3D picture could not be drawn: " +
                                      missing + "/kaldex-scene-"))
        << text;
    EXPECT_TRUE(ends_with(text, std::string("\n") + std::strerror(ENOENT))) << text;
    EXPECT_FALSE(std::filesystem::exists(answer_));
}

// Writing a picture changes nothing the data set keeps: the drawing's own scale words are
// rewritten by every picture, and leave nothing to save.
TEST_F(RasterOutputTest, WritingAPictureLeavesNothingToSave) {
    const struct {
        int id;
        const char* file;
    } outputs[] = {{ID_GRAX_RASTER, "/picture.png"}, {ID_GRAX_PEN_PLOTTER, "/picture.pgl"}};
    for (const auto& o : outputs) {
        SCOPED_TRACE(o.file);
        answer_ = dir_ + o.file;
        wxgen.data_modified = false;
        when_modal([](wxDialog& d) { click(d, wxID_OK); });
        {
            ScriptedSeam quiet;
            quiet.allow_any(wxOK);
            command(graphics_window(), o.id);
        }
        EXPECT_TRUE(std::filesystem::exists(answer_));
        EXPECT_FALSE(wxgen.data_modified);
    }
}

}  // namespace raster_output_test_file
