// VRML worlds and POV-Ray scenes of a crystal typed at any size hold the solid as at size 1: the
// same file, each length times one factor that keeps the crystal near size 1, and the reference
// readers take it.
#include "files_fixture.h"
#include "kdx_read.h"
#include "perspective.h"
#include "povray_file.h"
#include "print3d_files.h"
#include "scene_numbers.h"
#include "vrml_file.h"

#include <algorithm>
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

// Which numbers of the file at size 1 are lengths: those twice as large in the file of the crystal
// twice as large (within 1e-3: a guest's lift off its host is the same at both sizes).
std::vector<bool> lengths_of(const SceneNumbers& one, const SceneNumbers& twice) {
    std::vector<bool> length(one.values.size(), false);
    for (std::size_t i = 0; i < one.values.size() && i < twice.values.size(); ++i)
        length[i] = one.values[i] != 0.0 && std::fabs(twice.values[i] - 2 * one.values[i]) < 1e-3 * std::fabs(one.values[i]);
    return length;
}

// The numbers of `sized` that are not those of `one` times one factor between 2^-11 and 2^11 (the
// lengths) or unchanged (the rest), the factor taken from the largest length; -1 when the files
// differ in their count of numbers or no such factor is found.
int numbers_not_scaled(const SceneNumbers& one, const std::vector<bool>& length, const SceneNumbers& sized) {
    if (sized.values.size() != one.values.size()) return -1;
    std::size_t largest = 0;
    for (std::size_t i = 0; i < one.values.size(); ++i)
        if (length[i] && (!length[largest] || std::fabs(one.values[i]) > std::fabs(one.values[largest]))) largest = i;
    if (one.values.empty() || !length[largest]) return -1;
    const double factor = sized.values[largest] / one.values[largest];
    if (!(factor > std::ldexp(1.0, -11) && factor < std::ldexp(1.0, 11))) return -1;
    int differing = 0;
    for (std::size_t i = 0; i < one.values.size(); ++i) {
        const double expected = length[i] ? one.values[i] * factor : one.values[i];
        if (std::fabs(sized.values[i] - expected) > 2e-6 * (1.0 + factor)) ++differing;
    }
    return differing;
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
        const std::vector<bool> length = lengths_of(one, twice);
        ASSERT_GT(std::count(length.begin(), length.end(), true), 100) << w.name;
        for (double times : {1e-300, 1e-7, 1e300}) {
            char trace[64];
            std::snprintf(trace, sizeof trace, "%s at %g", w.name, times);
            SCOPED_TRACE(trace);
            const SceneNumbers sized = written(w.write, times, path);
            ASSERT_EQ(sized.text, one.text);
            EXPECT_EQ(numbers_not_scaled(one, length, sized), 0);
            if (w.write == vrml) {
                EXPECT_EQ(kaldex::test::vrml_reader_errors(path), "");
            } else {
                std::string report;
                EXPECT_EQ(kaldex::test::povray_render(path, dir / "quartz.png", &report), 0) << report;
            }
        }
    }
}

namespace {

// An example crystal multiplied by `times` as Forms > Multiply does: the central distances alone
// (drawn in parallel projection, which corrects no perspective distance), or with every length of
// the view and of the guests ("Multiply all parameters", in perspective). False when the
// calculation refuses the size.
bool multiplied(const char* sample, double times, bool all) {
    morph_test::reset_model(32);
    int err = 0;
    kaldex::test::ScriptedSeam seam;
    seam.allow_any(wxOK);
    finoutr(0, (std::string(KALDEX_SOURCE_DIR) + "/examples/" + sample).c_str(), err);
    EXPECT_EQ(err, 0) << sample;
    bc.clino_view = 0;
    wxgen.persp_on = all;
    wxgen.persp_distance = 20.0;
    bc.threed_cylinder_radius = 0.03;
    bc.threed_show_faces = bc.threed_show_edges = bc.threed_edges_cylinders = bc.show_axes = 1;
    bc.symmetry_shown = 0;
    for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= times;
    if (all) {
        for (int k = 2; k <= bc.ncrystal; ++k) {
            bc.epi_dist[k] *= times;
            bc.epi_translation_par[k] *= times;
            bc.epi_translation_perp[k] *= times;
        }
        wxgen.persp_distance *= times;
        bc.threed_cylinder_radius *= times;
    }
    calcall();
    if (wxgen.calc_abort) return false;
    bc.draw_scale = bc.calc_extent2;
    newxymax();
    double scale = 0.0;
    maxscale(400, 300, scale);
    return true;
}

bool stl(const char* path) { return write_stl_file(bc, bc, path); }
bool obj(const char* path) { return write_obj_file(bc, bc, path); }

// What the reference reader of the file says when it does not take it with the solid in it.
std::string reader_complaint(const std::string& ext, const std::string& path, const TempDir& dir) {
    std::string report;
    if (ext == ".wrl") return kaldex::test::vrml_reader_errors(path);
    if (ext == ".pov")
        return kaldex::test::povray_render(path, dir / "scene.png", &report) == 0 ? "" : report;
    if (ext == ".stl") {
        if (kaldex::test::run_reader("admesh '" + path + "'", &report) != 0) return report;
        return kaldex::test::admesh_figure(report, "Number of facets") > 0 &&
                       report.find("Volume   :  0.000") == std::string::npos && report.find("nan") == std::string::npos
                   ? ""
                   : report;
    }
    if (kaldex::test::run_reader("assimp info '" + path + "'", &report) != 0) return report;
    return report.find("Meshes:") != std::string::npos ? "" : report;
}

}  // namespace

// The example crystals, a twin and a guest multiplied by a factor as the Forms dialog does (the
// distances alone, or every length): each scene and 3D-print file holds the solid as at size 1 (its
// numbers those of size 1 times one factor near 1; with the view's lengths unscaled, the solid's),
// no number longer than the file's readers take, and each opens in its reader with the solid.
TEST(SceneFilesSize, MultipliedExamplesHoldTheirSolidInEveryFile) {
    TempDir dir;
    const struct {
        const char* ext;
        Writer write;
    } writers[] = {{".wrl", vrml}, {".pov", povray}, {".stl", stl}, {".obj", obj}};
    p3d.apply_scale = 0;
    p3d.separate_stl = p3d.separate_obj = 0;
    // A guest's lift off its host is a length of the guest's calculation, not of its size: its
    // files are checked for their digits and readers.
    const struct {
        const char* sample;
        bool solid_as_at_one;
    } crystals[] = {{"quartz.kdx", true}, {"contact_twin.kdx", true}, {"epitaxial_pair.kdx", false}};
    for (const auto& [sample, solid_as_at_one] : crystals)
        for (bool all : {true, false})
            for (const auto& w : writers) {
                const std::string path = dir / (std::string("crystal") + w.ext);
                const auto numbers = [&](double times, bool* calculated = nullptr) {
                    const bool ok = multiplied(sample, times, all);
                    if (calculated) *calculated = ok;
                    if (!ok) return SceneNumbers{};
                    EXPECT_TRUE(w.write(path.c_str()));
                    return scene_numbers(read_file(path));
                };
                const SceneNumbers one = numbers(1.0), twice = numbers(2.0);
                for (double times : {1e-300, 1e-158, 1e-6, 2048.0, 1e100, 1e300}) {
                    char trace[96];
                    std::snprintf(trace, sizeof trace, "%s %s %s times %g", sample, all ? "all" : "forms", w.ext, times);
                    SCOPED_TRACE(trace);
                    bool calculated = false;
                    const SceneNumbers sized = numbers(times, &calculated);
                    if (!calculated) continue;
                    double longest = 0.0;
                    for (double v : sized.values) longest = std::max(longest, std::fabs(v));
                    EXPECT_LT(longest, 1e7);
                    // Unscaled view lengths move the camera and thicken the edges; the solid stays.
                    if (solid_as_at_one && (all || std::string(w.ext) == ".stl" || std::string(w.ext) == ".obj")) {
                        EXPECT_TRUE(sized.text == one.text) << "the file is not laid out as at size 1";
                        EXPECT_EQ(numbers_not_scaled(one, lengths_of(one, twice), sized), 0);
                    }
                    EXPECT_EQ(reader_complaint(w.ext, path, dir), "");
                }
            }
}

}  // namespace scene_files_size_test_file
