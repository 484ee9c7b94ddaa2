// STL and OBJ/MTL writers: the files open in admesh and assimp, faces turn outward, and the
// separate-objects, material and scale switches shape the files.
#include "files_fixture.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include "print3d_files.h"

#include <cmath>
#include <regex>

// This file's own namespace: its names and its using directive reach no other file.
namespace print3d_files_test_file {
using namespace files_test;
using kaldex::test::admesh_figure;
using kaldex::test::ScriptedSeam;
using kaldex::test::TempDir;

namespace {

// Sets all four p3d fields together. The object is shared by every test, so a field left out here
// would keep the value of an earlier test.
void set_p3d(bool apply, double scale, bool sep_stl, bool sep_obj) {
    p3d.apply_scale = apply;
    p3d.scale = scale;
    p3d.separate_stl = sep_stl;
    p3d.separate_obj = sep_obj;
}

// One triangle as read back from the file: n is its normal and v its three vertices in file order.
// Components are in the file's axes, not the model's.
struct Facet {
    double n[3];
    double v[3][3];
};

// Reads word by word and starts a triangle only at a word equal to "facet", so "endfacet" and
// "endloop" are passed over. A component that does not parse as a number puts the stream in a
// failed state and ends the loop early, which is why callers check the number of triangles first.
std::vector<Facet> stl_facets(const std::string& text) {
    std::vector<Facet> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word != "facet") continue;
        Facet f{};
        in >> word >> f.n[0] >> f.n[1] >> f.n[2];
        in >> word >> word;  // outer loop
        for (auto& v : f.v) in >> word >> v[0] >> v[1] >> v[2];
        out.push_back(f);
    }
    return out;
}

}  // namespace

TEST(Print3DFiles, CubeStlPassesAdmeshWithUnitOutwardNormals) {
    make_cube();
    TempDir dir;
    // The scale -2 mirrors the cube through the origin, which reverses the turn of a triangle. The
    // normal and turn checks below must hold for it as well.
    for (double scale : {1.0, 2.5, -2.0}) {
        SCOPED_TRACE(scale);
        set_p3d(true, scale, false, false);
        const std::string path = dir / "cube.stl";
        ASSERT_TRUE(write_stl_file(bc, bc, path.c_str()));
        const std::string text = read_file(path);
        EXPECT_EQ(text.rfind("solid object\n", 0), 0u);
        // The ending is 9 characters long: the 8 letters of "endsolid" and the newline.
        EXPECT_EQ(text.substr(text.size() - 9), "endsolid\n");
        const auto facets = stl_facets(text);
        // Six square faces of two triangles each.
        ASSERT_EQ(facets.size(), 12u);
        for (const Facet& f : facets) {
            EXPECT_NEAR(std::hypot(f.n[0], f.n[1], f.n[2]), 1.0, 1e-6);
            // Outward: the normal points away from the centre (the origin) for every vertex.
            for (const auto& v : f.v) EXPECT_GT(f.n[0] * v[0] + f.n[1] * v[1] + f.n[2] * v[2], 0.0);
            // The turn of the triangle agrees with its normal.
            double a[3], b[3];
            for (int i = 0; i < 3; ++i) a[i] = f.v[1][i] - f.v[0][i], b[i] = f.v[2][i] - f.v[0][i];
            // The cross product of two sides from the first vertex points to the side from which
            // the vertices run counter-clockwise. Its length is twice the triangle's area, so only
            // the sign against the normal is tested.
            const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
            EXPECT_GT(c[0] * f.n[0] + c[1] * f.n[1] + c[2] * f.n[2], 0.0);
            for (const auto& v : f.v)
                for (double x : v) EXPECT_NEAR(std::fabs(x), std::fabs(scale), 1e-6);
        }
        std::string report;
        ASSERT_EQ(run("admesh '" + path + "'", &report), 0) << report;
        EXPECT_EQ(admesh_figure(report, "Number of facets"), 12) << report;
        EXPECT_EQ(admesh_figure(report, "Degenerate facets"), 0) << report;
        EXPECT_EQ(admesh_figure(report, "Backwards edges"), 0) << report;
    }
}

// A cube 1e-300 or 1e300 across has the unit normals of the cube at size 1: no number of the
// file is infinite or not a number.
TEST(Print3DFiles, StlNormalsOfACrystalOfAnySize) {
    TempDir dir;
    // Products of two lengths leave the range of a double at these sizes: 1e160 squared would be
    // 1e320, above the largest value of about 1.8e308, and 1e-300 squared becomes 0. At 1e-160 the
    // square, 1e-320, is subnormal and keeps only a few digits. A normal scaled by such a product
    // would come out infinite, undefined or inexact.
    for (double size : {1e-300, 1e-160, 1e160, 1e300}) {
        SCOPED_TRACE(size);
        // The same steps as make_cube, which cannot serve here because it fixes the distance at 1.
        morph_test::reset_model(32);
        const int n = ++bc.nform;
        bc.form_hkl[n][1] = 1, bc.form_hkl[n][2] = 0, bc.form_hkl[n][3] = 0;
        bc.form_dist[n] = size;
        bc.xtl_form_last[1] = n;
        {
            ScriptedSeam seam;
            calcall();
        }
        ASSERT_EQ(wxgen.calc_abort, 0);
        set_p3d(false, 1.0, false, false);
        const std::string path = dir / "cube.stl";
        ASSERT_TRUE(write_stl_file(bc, bc, path.c_str()));
        const std::string text = read_file(path);
        EXPECT_EQ(text.find("nan"), std::string::npos);
        EXPECT_EQ(text.find("inf"), std::string::npos);
        const auto facets = stl_facets(text);
        ASSERT_EQ(facets.size(), 12u);
        for (const Facet& f : facets) {
            EXPECT_NEAR(std::hypot(f.n[0], f.n[1], f.n[2]), 1.0, 1e-6);
            // With unit length, a largest component of 1 leaves nothing for the other two, so the
            // normal lies along an axis.
            EXPECT_NEAR(std::max({std::fabs(f.n[0]), std::fabs(f.n[1]), std::fabs(f.n[2])}), 1.0, 1e-6);
            // The comparison is strict, so a vertex read back as zero could not pass it; the tiny
            // cubes are left out.
            if (size > 1.0)
                for (const auto& v : f.v) EXPECT_GT(f.n[0] * v[0] + f.n[1] * v[1] + f.n[2] * v[2], 0.0);
        }
    }
}

TEST(Print3DFiles, StlPrinterFrameAndUnscaledCoordinates) {
    make_cube();
    // Stretch the cube so that the axes can be told apart: x spans 1, y 2, z 3.
    for (int c = 1; c <= bc.ncorner; ++c) bc.corner_y[c] *= 2, bc.corner_z[c] *= 3;
    // The scale of 10 is set but switched off. If it were applied, the values below would be 20,
    // 30 and 10.
    set_p3d(false, 10.0, false, false);
    TempDir dir;
    const std::string path = dir / "box.stl";
    ASSERT_TRUE(write_stl_file(bc, bc, path.c_str()));
    for (const Facet& f : stl_facets(read_file(path)))
        for (const auto& v : f.v) {
            // The absolute values show which model axis lands on which file axis, not its sign.
            EXPECT_NEAR(std::fabs(v[0]), 2.0, 1e-6);  // model y
            EXPECT_NEAR(std::fabs(v[1]), 3.0, 1e-6);  // model z
            EXPECT_NEAR(std::fabs(v[2]), 1.0, 1e-6);  // model x
        }
}

TEST(Print3DFiles, SeparateStlSolidsPerCrystal) {
    make_cube();
    // The cubes span -1 to 1 and 4 to 6 along x, so they do not touch.
    add_shifted_copy(5.0);
    TempDir dir;
    const std::string path = dir / "two.stl";
    for (bool separate : {false, true}) {
        set_p3d(false, 1.0, separate, false);
        ASSERT_TRUE(write_stl_file(bc, bc, path.c_str()));
        const std::string text = read_file(path);
        EXPECT_EQ(count_of(text, "solid object"), separate ? 2 : 1);
        EXPECT_EQ(count_of(text, "endsolid"), separate ? 2 : 1);
        // Separation changes only the grouping: 2 x 12 triangles are written either way.
        EXPECT_EQ(stl_facets(text).size(), 24u);
    }
}

TEST(Print3DFiles, FaceWithTooManyEdgesIsToldOnceAndLeftOut) {
    make_cube();
    // Give face 1 a ring of 101 more edges on spare corners.
    const int f = 1, base = bc.ncorner, ne = bc.nedge;
    for (int i = 0; i < 101; ++i) {
        const double a = 2 * M_PI * i / 101;
        bc.corner_x[base + i + 1] = 1.0, bc.corner_y[base + i + 1] = std::cos(a), bc.corner_z[base + i + 1] = std::sin(a);
    }
    int e = ne;
    for (int i = 0; i < 101; ++i) {
        ++e;
        // The modulo closes the ring: for i = 100 the second corner is base + 1, the first one of
        // the ring.
        bc.edge_c1[e] = base + i + 1, bc.edge_c2[e] = base + (i + 1) % 101 + 1;
        // Faces count from 1, so 0 means no second face and the ring burdens face 1 alone, which
        // then has 4 + 101 = 105 edges.
        bc.edge_f1[e] = f, bc.edge_f2[e] = 0;
    }
    bc.ncorner = base + 101;
    bc.nedge = bc.threed_faces_count = e;
    set_p3d(false, 1.0, false, false);
    TempDir dir;
    const std::string path = dir / "many.stl";
    {
        ScriptedSeam seam;
        seam.expect("Too many edges on face for fill", "Message");
        ASSERT_TRUE(write_stl_file(bc, bc, path.c_str()));
    }
    // The write still succeeds; the five untouched faces give 5 x 2 triangles.
    EXPECT_EQ(stl_facets(read_file(path)).size(), 10u);
}

TEST(Print3DFiles, UnwritablePathTellsAndLeavesNoFile) {
    make_cube();
    set_p3d(false, 1.0, false, false);
    TempDir dir;
    const std::string path = dir / "missing/cube.stl";
    ScriptedSeam seam;
    // The folder "missing" is never created, so opening the file fails with ENOENT.
    seam.expect("File open failed: " + path + "\n" + std::string(std::strerror(ENOENT)), "Message");
    EXPECT_FALSE(write_stl_file(bc, bc, path.c_str()));
    EXPECT_FALSE(file_exists(path));
}

TEST(Print3DFiles, MtlPathSwapsObjEnding) {
    EXPECT_EQ(mtl_path_for("/a/cube.obj"), "/a/cube.mtl");
    EXPECT_EQ(mtl_path_for("/a/cube.OBJ"), "/a/cube.mtl");
    EXPECT_EQ(mtl_path_for("/a/cube"), "/a/cube.mtl");
    // Only an .obj ending, in either case, is replaced. Another ending stays and .mtl is added
    // after it.
    EXPECT_EQ(mtl_path_for("/a/cube.txt"), "/a/cube.txt.mtl");
}

TEST(Print3DFiles, CubeObjLoadsInAssimpWithOneBasedFaces) {
    make_cube();
    set_p3d(true, 3.0, false, false);
    TempDir dir;
    const std::string path = dir / "cube.obj";
    ASSERT_TRUE(write_obj_file(bc, bc, path.c_str()));
    const std::string text = read_file(path);
    EXPECT_EQ(text.rfind("#File written by KALDEX\n", 0), 0u);
    EXPECT_EQ(text.find("mtllib"), std::string::npos);
    EXPECT_EQ(text.find("usemtl"), std::string::npos);
    EXPECT_FALSE(file_exists(dir / "cube.mtl"));
    // The newline in front and the space behind restrict the count to lines of the type "v", so
    // "vn" lines would not be counted.
    EXPECT_EQ(count_of(text, "\nv "), 8);
    std::istringstream in(text);
    std::string line;
    int faces = 0;
    while (std::getline(in, line)) {
        if (line.rfind("f ", 0) != 0) continue;
        ++faces;
        int a, b, c;
        // The pattern takes plain corner numbers only; a form such as 1//2 would not give three
        // matches.
        ASSERT_EQ(std::sscanf(line.c_str(), "f %d %d %d", &a, &b, &c), 3);
        // OBJ counts vertices from 1, so a 0 would reveal indices taken from 0, and 9 would lie
        // past the cube's 8 corners.
        for (int i : {a, b, c}) EXPECT_TRUE(i >= 1 && i <= 8) << line;
    }
    EXPECT_EQ(faces, 12);
    std::string report;
    ASSERT_EQ(run("assimp info '" + path + "'", &report), 0) << report;
    EXPECT_NE(report.find("Faces:"), std::string::npos) << report;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(report, m, std::regex(R"(Faces:\s*(\d+))"))) << report;
    EXPECT_EQ(std::stoi(m[1]), 12);
}

TEST(Print3DFiles, ObjMaterialsPerCrystalWithSpecularOnlyWhenLit) {
    make_cube();
    add_shifted_copy(5.0);
    bc.crystal_colors_individual = 1;
    bc.crystal_colors[1] = 0x0000ff;  // packed colours; components read back through cref2rgb
    bc.crystal_colors[2] = 0x00ff00;
    TempDir dir;
    const std::string path = dir / "twin.obj";
    // Both rounds write to the same paths, so the second also shows that the earlier pair is
    // replaced.
    for (double specular : {0.0, 0.5}) {
        SCOPED_TRACE(specular);
        bc.material_edges = {0.8, specular, 0.0, 0.2, 64.0};
        set_p3d(false, 1.0, false, true);
        ASSERT_TRUE(write_obj_file(bc, bc, path.c_str()));
        const std::string text = read_file(path);
        EXPECT_EQ(text.rfind("mtllib twin.mtl\n\n", 0), 0u);  // by name: the pair moves together
        EXPECT_EQ(count_of(text, "usemtl Object_1\n"), 1);
        EXPECT_EQ(count_of(text, "usemtl Object_2\n"), 1);
        const std::string mtl = read_file(dir / "twin.mtl");
        EXPECT_EQ(count_of(mtl, "newmtl Object_"), 2);
        EXPECT_EQ(count_of(mtl, " Ks "), specular ? 2 : 0);
        EXPECT_EQ(count_of(mtl, " Ns 500.000000"), specular ? 2 : 0);
        std::string report;
        EXPECT_EQ(run("assimp info '" + path + "'", &report), 0) << report;
    }
    // The pair moved to another folder still loads with its materials.
    TempDir moved;
    // A rename throws if the two folders lie on different file systems, so both temporary folders
    // must share one.
    std::filesystem::rename(path, moved / "twin.obj");
    std::filesystem::rename(dir / "twin.mtl", moved / "twin.mtl");
    std::string report;
    EXPECT_EQ(run("assimp info '" + moved / "twin.obj" + "'", &report), 0) << report;
    EXPECT_NE(report.find("Materials:"), std::string::npos) << report;
    // The report is searched too, so that the test does not rest on the exit status alone.
    EXPECT_EQ(report.find("Failed to open"), std::string::npos) << report;
    // Without the crystal-colour scheme: no materials at all.
    bc.crystal_colors_individual = 0;
    // separate_obj is still true from the loop, so the colour scheme alone decides here. The new
    // name keeps the check clear of material files written earlier.
    const std::string plain = dir / "plain.obj";
    ASSERT_TRUE(write_obj_file(bc, bc, plain.c_str()));
    EXPECT_EQ(read_file(plain).find("mtl"), std::string::npos);
    EXPECT_FALSE(file_exists(dir / "plain.mtl"));
}

}  // namespace print3d_files_test_file
