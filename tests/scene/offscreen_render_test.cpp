// The off-screen renderer: a snapshot of the blocks drawn by the helper program equals the same
// scene drawn in this process; bad snapshots and sizes are refused with their exit status.
#include "scene_fixture.h"

#include "offscreen_image.h"
#include "scene_snapshot.h"

#include <sys/wait.h>

#include <cstdio>

// This file's own namespace: its names and its using directive reach no other file.
namespace offscreen_render_test_file {
using namespace scene_test;

namespace {

// The files of one test, removed with the folder.
class RenderFiles {
public:
    RenderFiles() { EXPECT_TRUE(dir_.ok()); }
    std::string operator()(const char* name) const { return dir_ / (std::string("render") + name); }

private:
    kaldex::test::TempDir dir_{"kaldex-render-"};
};

int run_renderer(const std::string& args) {
    const std::string command = std::string(KALDEX_BIN_DIR) + "/kaldex_render " + args + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The pixels of the helper's w x h picture (rgb) that differ from the picture drawn here by more
// than 2 in a channel.
int pixels_differing(const Picture& here, const std::vector<unsigned char>& rgb, int w, int h) {
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned c = here.at(x, y);
            const unsigned char* p = &rgb[(size_t(y) * w + x) * 3];
            for (int i = 0; i < 3; ++i)
                if (std::abs(int((c >> (8 * i)) & 0xFF) - int(p[i])) > 2) {
                    ++differing;
                    break;
                }
        }
    return differing;
}

}  // namespace

TEST(OffscreenRender, HelperPictureEqualsTheSceneDrawnHere) {
    const RenderFiles temp_path;
    for (const char* sample : {"octahedron.kdx", "contact_twin.kdx"}) {
        load_sample(sample);
        bc.threed_opacity = 0.5;
        const std::string snap = temp_path(".snap"), out = temp_path(".ppm");
        ASSERT_TRUE(write_scene_snapshot(bc, snap));
        // Drawing changes the blocks (scale, centre): the snapshot is taken before.
        Picture pic(320, 240);
        pic.draw();
        ASSERT_EQ(run_renderer(snap + " 320 240 " + out), 0) << sample;
        std::vector<unsigned char> rgb;
        int w = 0, h = 0;
        ASSERT_TRUE(read_ppm(out, rgb, w, h));
        ASSERT_EQ(w, 320);
        ASSERT_EQ(h, 240);
        const int differing = pixels_differing(pic, rgb, w, h);
        EXPECT_LT(differing, w * h / 200) << sample;
        if (std::getenv("KEEP_RENDER")) {
            std::vector<unsigned char> mine(rgb.size());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int i = 0; i < 3; ++i) mine[(size_t(y) * w + x) * 3 + i] = (pic.at(x, y) >> (8 * i)) & 0xFF;
            // Kept in the working folder: the test's own folder goes with the test.
            const std::string kept = std::string("kaldex-render-") + sample;
            write_ppm(kept + ".here.ppm", mine.data(), w, h);
            std::error_code ignored;
            std::filesystem::copy_file(out, kept + ".helper.ppm", std::filesystem::copy_options::overwrite_existing,
                                       ignored);
        }
        EXPECT_GT(pic.covered(0, 0, w, h, 0x202020), 5000) << sample;
        std::remove(snap.c_str());
        std::remove(out.c_str());
    }
}

// The helper draws a crystal typed at 1e-300 or 1e300 from its snapshot as the picture of the
// crystal at size 1 drawn here.
TEST(OffscreenRender, HelperDrawsACrystalOfAnySizeAsAtSizeOne) {
    const RenderFiles temp_path;
    const auto sized = [](double times) {
        load_sample("quartz.kdx");
        for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= times;
        kaldex::test::ScriptedSeam quiet;
        quiet.allow_any(wxOK);
        calcall();
        EXPECT_EQ(wxgen.calc_abort, 0);
    };
    sized(1.0);
    Picture here(160, 120);
    here.draw();
    for (double times : {1e-300, 1e300}) {
        SCOPED_TRACE(times);
        sized(times);
        const std::string snap = temp_path(".snap"), out = temp_path(".ppm");
        ASSERT_TRUE(write_scene_snapshot(bc, snap));
        ASSERT_EQ(run_renderer(snap + " 160 120 " + out), 0);
        std::vector<unsigned char> rgb;
        int w = 0, h = 0;
        ASSERT_TRUE(read_ppm(out, rgb, w, h));
        ASSERT_EQ(w, 160);
        ASSERT_EQ(h, 120);
        const int differing = pixels_differing(here, rgb, w, h);
        EXPECT_LT(differing, w * h / 200);
        EXPECT_GT(here.covered(0, 0, w, h, 0x202020), 3000);
        std::remove(snap.c_str());
        std::remove(out.c_str());
    }
}

TEST(OffscreenRender, HelperDrawsTheStriations) {
    const RenderFiles temp_path;
    std::vector<unsigned char> pictures[2];
    for (int striated = 0; striated < 2; ++striated) {
        striated_cube();
        if (!striated) bc.nstriations = 0;
        const std::string snap = temp_path(".snap"), out = temp_path(".ppm");
        ASSERT_TRUE(write_scene_snapshot(bc, snap));
        ASSERT_EQ(run_renderer(snap + " 200 150 " + out), 0);
        int w = 0, h = 0;
        ASSERT_TRUE(read_ppm(out, pictures[striated], w, h));
        ASSERT_EQ(w * h, 200 * 150);
    }
    int differing = 0;
    for (std::size_t i = 0; i < pictures[0].size(); i += 3)
        differing += pictures[0][i] != pictures[1][i] || pictures[0][i + 2] != pictures[1][i + 2];
    EXPECT_GT(differing, 100) << "no striation lines in the helper's picture";
}

TEST(OffscreenRender, RefusesBadArgumentsAndSnapshots) {
    load_sample("octahedron.kdx");
    const RenderFiles temp_path;
    const std::string snap = temp_path(".snap2"), out = temp_path(".ppm2"), junk = temp_path(".junk");
    ASSERT_TRUE(write_scene_snapshot(bc, snap));
    FILE* f = std::fopen(junk.c_str(), "wb");
    std::fputs("KDXSCN1\nshort", f);
    std::fclose(f);
    EXPECT_EQ(run_renderer(snap + " 0 240 " + out), 1);
    EXPECT_EQ(run_renderer(snap + " 320 99999999 " + out), 1);
    EXPECT_EQ(run_renderer(junk + " 320 240 " + out), 1);
    EXPECT_EQ(run_renderer(temp_path(".missing") + " 320 240 " + out), 1);
    EXPECT_EQ(run_renderer(snap + " 64 48 /nonexistent-folder/x.ppm"), 5);
    EXPECT_FALSE(std::filesystem::exists(out));
    std::string error;
    const ct_bc before = bc;
    EXPECT_FALSE(read_scene_snapshot(bc, junk, error));
    EXPECT_EQ(std::memcmp(&before, &bc, sizeof bc), 0);
    std::remove(snap.c_str());
    std::remove(junk.c_str());
}

}  // namespace offscreen_render_test_file
