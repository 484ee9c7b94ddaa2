// POV-Ray scenes: the fixed scene parts follow the settings, a twin gives one solid per crystal,
// and povray renders what is written.
#include "files_fixture.h"
#include "povray_file.h"
#include "symmetry_geometry.h"
#include "vrml_file.h"

#include "perspective.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace povray_file_test_file {
using namespace files_test;
using kaldex::test::TempDir;

namespace {

void scene_settings() {
    wxgen.persp_distance = 20.0;
    wxgen.background_color = 0xffffff;
    bc.threed_cylinder_radius = 0.03;
    bc.material_edges = {0.8, 0.4, 0.0, 0.2, 64.0};
    bc.crystal_colors[1] = 0x0000ff;
    bc.crystal_colors[2] = 0x00ff00;
    bc.color_edges_front = 0;
    bc.draw_scale = 1.0;
    bc.axes_scale = 1.5;
    wxgen.version_string = "KALDEX \"V1\" ";
    wxgen.release_date = "(12/14/2026)";
}


}  // namespace

TEST(PovrayFile, CubeSceneRendersWithTheSettingsItWasWrittenWith) {
    make_cube();
    scene_settings();
    TempDir dir;
    const std::string path = dir / "cube.pov";
    for (int persp : {0, 1}) {
        SCOPED_TRACE(persp);
        wxgen.persp_on = persp;
        bc.threed_show_faces = 1;
        bc.threed_show_edges = 1;
        bc.show_axes = 1;
        ASSERT_TRUE(write_povray_file(bc, bc, path.c_str()));
        const std::string text = read_file(path);
        char plane[64];
        std::snprintf(plane, sizeof plane, "plane { z, %f\n", 2 * std::sqrt(3.0));
        EXPECT_NE(text.find(plane), std::string::npos);
        EXPECT_EQ(text.find("  orthographic\n") != std::string::npos, persp == 0);
        EXPECT_NE(text.find("light_source {<10, 10, -40> color <1,1,1>} \n"), std::string::npos);
        EXPECT_NE(text.find("#declare crystal1 = intersection {\n"), std::string::npos);
        EXPECT_EQ(count_of(text, "  plane { <"), 6);
        EXPECT_EQ(count_of(text, "cylinder {"), 12 + 3);
        EXPECT_NE(text.find("KALDEX \\\"V1\\\""), std::string::npos);
        std::string report;
        EXPECT_EQ(kaldex::test::povray_render(path, dir / "cube.png", &report), 0) << report;
    }
}

TEST(PovrayFile, FacesOffWritesNoFaceMaterialAndTwinGivesTwoSolids) {
    make_cube();
    add_shifted_copy(3.0);
    bc.xtl_face_first[2] = 7;
    bc.xtl_face_last[2] = 12;
    scene_settings();
    TempDir dir;
    const std::string path = dir / "twin.pov";
    bc.threed_show_faces = 1;
    bc.threed_show_edges = 0;
    ASSERT_TRUE(write_povray_file(bc, bc, path.c_str()));
    std::string text = read_file(path);
    EXPECT_NE(text.find("#declare crystal1 = intersection {"), std::string::npos);
    EXPECT_NE(text.find("#declare crystal2 = intersection {"), std::string::npos);
    EXPECT_NE(text.find("  pigment { color rgbft < 0.000000 1.000000 0.000000, 0.3, 0.3 > }"), std::string::npos);
    std::string report;
    EXPECT_EQ(kaldex::test::povray_render(path, dir / "twin.png", &report), 0) << report;

    // Axes of no length write no cylinder (POV-Ray refuses one whose ends coincide).
    bc.threed_show_faces = 0;
    bc.threed_show_edges = 1;
    bc.show_axes = 1;
    bc.axes_scale = 0.0;
    ASSERT_TRUE(write_povray_file(bc, bc, path.c_str()));
    text = read_file(path);
    EXPECT_EQ(text.find("FaceMaterial"), std::string::npos);
    EXPECT_EQ(text.find("crystal1"), std::string::npos);
    EXPECT_NE(text.find("#declare EdgeMaterial"), std::string::npos);
    EXPECT_EQ(count_of(text, "cylinder {"), 24);
    EXPECT_EQ(kaldex::test::povray_render(path, dir / "edges.png", &report), 0) << report;
}

// Black-and-white edges, corners and axes take the grey of their pattern, 0 white .. 15 black.
TEST(PovrayFile, BlackAndWhiteEdgesAndAxesTakeTheGreyOfTheirPattern) {
    make_cube();
    scene_settings();
    patterned_edges_and_axes();
    const BlackAndWhiteOutput bw;
    TempDir dir;
    const std::string path = dir / "bw.pov";
    ASSERT_TRUE(write_povray_file(bc, bc, path.c_str()));
    const std::string text = read_file(path);
    const auto rgb = [](int p) {
        const std::string g = grey_component(p);
        return "color rgb <" + g + ", " + g + ", " + g + "> }";
    };
    EXPECT_EQ(count_of(text, rgb(15)), 12 + 8);  // edge cylinders and corner spheres
    EXPECT_EQ(count_of(text, rgb(5)), 3 * 3);    // each axis: a cylinder and two end spheres
    EXPECT_EQ(count_of(text, "color rgb <"), 1 + 12 + 8 + 3 * 3);  // and the background plane
}

// POV-Ray and VRML frame the same radius, a crystal scale of 0 taking the default scale in both,
// and neither writes the model's output scale.
TEST(PovrayFile, SceneRadiusMatchesVrmlAndLeavesTheModelAlone) {
    for (const double scale : {0.0, 0.5}) {
        SCOPED_TRACE(scale);
        make_cube();
        wxgen.persp_distance = 20.0;
        bc.symmetry_shown = 1;
        bc.sym3d_crystal_scale = scale;
        bc.output_scale = -7.0;
        TempDir dir;
        ASSERT_TRUE(write_povray_file(bc, bc, (dir / "a.pov").c_str()));
        ASSERT_TRUE(write_vrml_file(bc, bc, (dir / "a.wrl").c_str()));
        EXPECT_EQ(bc.output_scale, -7.0);
        double plane = 0, height = 0;
        const std::string pov = read_file(dir / "a.pov");
        const std::string wrl = read_file(dir / "a.wrl");
        ASSERT_EQ(std::sscanf(pov.c_str() + pov.find("plane { z, "), "plane { z, %lf", &plane), 1);
        const std::size_t at = wrl.find("heightAngle ");
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(std::sscanf(wrl.c_str() + at, "heightAngle %lf", &height), 1);
        const double vrml_radius = std::tan(height / 2) * 20.0 / 1.2;
        EXPECT_NEAR(plane / 2, vrml_radius, 1e-4);
        EXPECT_NEAR(plane / 2, std::sqrt(3.0) / sym3d_crystal_scale_used(bc), 1e-4);
    }
}

}  // namespace povray_file_test_file
