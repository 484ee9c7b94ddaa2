// VRML worlds and POV-Ray scenes of a crystal typed at any size hold the solid as at size 1: the
// same file, each length times one factor that keeps the crystal near size 1, and the reference
// readers take it.
#include "files_fixture.h"
#include "kdx_read.h"
#include "perspective.h"
#include "povray_file.h"
#include "scene_numbers.h"
#include "vrml_file.h"

#include <cmath>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace scene_files_size_test_file {
using namespace files_test;
using kaldex::test::SceneNumbers;
using kaldex::test::TempDir;
using kaldex::test::scene_numbers;

namespace {

// Quartz with every length of the crystal and its view times `times`, calculated and fitted to a
// picture; edges as cylinders, faces and axes shown.
void sized_quartz(double times) {
    morph_test::reset_model(32);
    int err = 0;
    kaldex::test::ScriptedSeam seam;
    seam.allow_any(wxOK);
    finoutr(0, (std::string(KALDEX_SOURCE_DIR) + "/examples/quartz.kdx").c_str(), err);
    ASSERT_EQ(err, 0);
    bc.clino_view = 0;
    for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= times;
    wxgen.persp_on = 1;
    wxgen.persp_distance = 20.0 * times;
    bc.threed_cylinder_radius = 0.03 * times;
    bc.threed_show_faces = bc.threed_show_edges = bc.threed_edges_cylinders = bc.show_axes = 1;
    bc.symmetry_shown = 0;
    calcall();
    ASSERT_EQ(wxgen.calc_abort, 0);
    // The view's extents, centre and displacement, as a drawing takes them.
    bc.draw_scale = bc.calc_extent2;
    newxymax();
    double scale = 0.0;
    maxscale(400, 300, scale);
}

using Writer = bool (*)(const char* path);
bool vrml(const char* path) { return write_vrml_file(bc, bc, path); }
bool povray(const char* path) { return write_povray_file(bc, bc, path); }

SceneNumbers written(Writer write, double times, const std::string& path) {
    sized_quartz(times);
    EXPECT_TRUE(write(path.c_str()));
    return scene_numbers(read_file(path));
}

}  // namespace

// Each length of the file at size 1 is found times one factor between 2^-11 and 2^11; every
// other number (colour, angle, unit normal) is found unchanged. Which numbers are lengths the file
// of the crystal twice as large tells.
TEST(SceneFilesSize, VrmlAndPovrayHoldTheCrystalAsAtSizeOne) {
    TempDir dir;
    const struct {
        const char* name;
        Writer write;
        const char* ext;
    } writers[] = {{"VRML", vrml, ".wrl"}, {"POV-Ray", povray, ".pov"}};
    for (const auto& w : writers) {
        const std::string path = dir / (std::string("quartz") + w.ext);
        const SceneNumbers one = written(w.write, 1.0, path), twice = written(w.write, 2.0, path);
        ASSERT_EQ(twice.text, one.text) << w.name;
        ASSERT_EQ(twice.values.size(), one.values.size());
        std::vector<bool> length(one.values.size());
        int lengths = 0;
        for (std::size_t i = 0; i < one.values.size(); ++i) {
            length[i] = one.values[i] != 0.0 && std::fabs(twice.values[i] - 2 * one.values[i]) < 1e-5;
            lengths += length[i];
        }
        ASSERT_GT(lengths, 100) << w.name;
        for (double times : {1e-300, 1e-7, 1e300}) {
            char trace[64];
            std::snprintf(trace, sizeof trace, "%s at %g", w.name, times);
            SCOPED_TRACE(trace);
            const SceneNumbers sized = written(w.write, times, path);
            ASSERT_EQ(sized.text, one.text);
            ASSERT_EQ(sized.values.size(), one.values.size());
            std::size_t largest = 0;
            for (std::size_t i = 0; i < one.values.size(); ++i)
                if (length[i] && (!length[largest] || std::fabs(one.values[i]) > std::fabs(one.values[largest])))
                    largest = i;
            const double factor = sized.values[largest] / one.values[largest];
            EXPECT_GT(factor, std::ldexp(1.0, -11));
            EXPECT_LT(factor, std::ldexp(1.0, 11));
            int differing = 0;
            for (std::size_t i = 0; i < one.values.size(); ++i) {
                const double expected = length[i] ? one.values[i] * factor : one.values[i];
                if (std::fabs(sized.values[i] - expected) > 2e-6 * (1.0 + factor)) ++differing;
            }
            EXPECT_EQ(differing, 0);
            if (w.write == vrml) {
                EXPECT_EQ(kaldex::test::vrml_reader_errors(path), "");
            } else {
                std::string report;
                EXPECT_EQ(kaldex::test::povray_render(path, dir / "quartz.png", &report), 0) << report;
            }
        }
    }
}

}  // namespace scene_files_size_test_file
