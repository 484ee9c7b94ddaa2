#include "listing.h"

#include "calc.h"
#include "edges.h"
#include "kdx_read.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace listing_test_file {
using namespace morph_test;

namespace {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

// A listing folder of its own for every test: $XDG_DATA_HOME/KALDEX in a temporary folder.
class ListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = kaldex::test::make_temp_dir("kaldex-listing-");
        ASSERT_FALSE(root_.empty());
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        dir_ = root_ + "/KALDEX";
        ASSERT_EQ(listing_folder(), dir_);
        wxgen.version_string = "KALDEX 1.0";
        wxgen.release_date = "(01/02/2024)";
        std::snprintf(wxgen.file_name, sizeof wxgen.file_name, "%s", "cube.kdx");
    }
    void TearDown() override {
        kaldex::test::remove_temp_dir(root_);
        unsetenv("XDG_DATA_HOME");
        wxgen.list_file = nullptr;
    }

    std::vector<std::string> files() const {
        std::vector<std::string> out;
        if (DIR* d = opendir(dir_.c_str())) {
            while (dirent* e = readdir(d))
                if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) out.push_back(e->d_name);
            closedir(d);
        }
        return out;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The listing written by prout without its first line (date and time).
    std::string results_body() {
        ScriptedSeam seam;
        EXPECT_TRUE(prout());
        const std::string text = read("RESULTS.KDL");
        EXPECT_TRUE(std::regex_search(text, std::regex("^ KALDEX 1\\.0 \\(01/02/2024\\)  Date: .+  Time: .+\n\n File:  "
                                                       "cube\\.kdx\n")))
            << text.substr(0, 120);
        const std::string::size_type title = text.find(" Title: ");
        return title == std::string::npos ? text : text.substr(title);
    }
    // What prfce writes for the given ranges.
    std::string tables(int skip, int f0, int f1, int c0, int c1, int e0, int e1) {
        wxgen.list_file = std::tmpfile();
        prfce(LengthUnit::of(bc), skip, f0, f1, c0, c1, e0, e1);
        std::string text;
        std::rewind(wxgen.list_file);
        for (int ch; (ch = std::fgetc(wxgen.list_file)) != EOF;) text += static_cast<char>(ch);
        std::fclose(wxgen.list_file);
        wxgen.list_file = nullptr;
        return text;
    }

    std::string root_;
    std::string dir_;
};

// Cube {100} at distance 1 on orthonormal axes, laid out by hand: faces (100) (-100) (010) (0-10)
// (001) (00-1); corners x, y, z = +-1 in that nesting; edges from the corners' shared faces.
void hand_made_cube() {
    reset_model(32);
    add_form(1, 0, 0, 1.0);
    std::snprintf(bc.crystal_title[1], sizeof bc.crystal_title[1], "%s", "Cube");
    std::snprintf(bc.point_group_symbol[1], sizeof bc.point_group_symbol[1], "%s", "m3m  ");
    std::snprintf(bc.spgp_hm, sizeof bc.spgp_hm, "%s", "F m -3 m");
    std::snprintf(bc.spgp_hall, sizeof bc.spgp_hall, "%s", "-F 4 2 3");
    bc.spgp_number_value = 225;
    for (int i = 0; i < 9; ++i) bc.xtl_axes[i][1] = bc.xtl_recip[i][1] = (i % 4 == 0) ? 1.0 : 0.0;
    const int normals[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 1; f <= 6; ++f) {
        for (int c = 1; c <= 3; ++c) bc.face_hkl[f][c] = normals[f - 1][c - 1];
        bc.face_nx[f] = normals[f - 1][0], bc.face_ny[f] = normals[f - 1][1], bc.face_nz[f] = normals[f - 1][2];
        bc.face_dist[f] = 1.0;
        bc.face_form[f] = 1;
        bc.face_xtl[f] = 1;
    }
    bc.nface = bc.nfaces_real = 6;
    for (int x : {1, -1})
        for (int y : {1, -1})
            for (int z : {1, -1}) {
                const int c = ++bc.ncorner;
                bc.corner_x[c] = x, bc.corner_y[c] = y, bc.corner_z[c] = z;
                bc.corner_nface[c] = 3;
                bc.corner_face[1][c] = x > 0 ? 1 : 2;
                bc.corner_face[2][c] = y > 0 ? 3 : 4;
                bc.corner_face[3][c] = z > 0 ? 5 : 6;
            }
    bc.xtl_face_first[1] = 1, bc.xtl_face_last[1] = 6;
    bc.xtl_corner_first[1] = 1, bc.xtl_corner_last[1] = 8;
    edges();
    bc.ncrystal = 1;
}

TEST_F(ListingTest, SingleCube) {
    hand_made_cube();
    bc.form_present[1] = 1;
    EXPECT_EQ(results_body(),
              " Title: Cube\n"
              " Crystal class (point group): m3m  \n"
              " Space group - H-M: F m -3 m  Hall: -F 4 2 3  Number: 225\n"
              "\n"
              " A,B,C:       1.0000    1.0000    1.0000\n"
              " AL,BE,GA:   90.0000   90.0000   90.0000\n"
              " Volume:       1.0000\n"
              "\n"
              " Orientation of crystal axes (Cartesian coordinates):\n"
              "\n"
              " A -    1.0000    0.0000    0.0000\n"
              " B -    0.0000    1.0000    0.0000\n"
              " C -    0.0000    0.0000    1.0000\n"
              "\n"
              " Forms:           Indices             Distance    No. Faces\n"
              "\n"
              "    1          1       0       0      1.000000          6\n"
              "\n"
              "     6 Faces,     8 Corners,    12 Edges\n"
              "\n"
              " Form areas/volumes:    Face Area    Form Total      Face Volume    Form Total\n"
              "\n"
              "             1             4.0000       24.0000           1.3333        8.0000\n"
              "\n"
              " Total area:       24.0000   Total volume:        8.0000 \n"
              "\n");
    EXPECT_EQ(bc.form_present[1], 1);  // the face counts are kept apart
    EXPECT_EQ(files(), std::vector<std::string>{"RESULTS.KDL"});
}

// A calculation whose faces, corners and edges do not close into a polyhedron: the listing says
// that the crystal listed is not a whole solid, next to its counts and next to its volume.
TEST_F(ListingTest, ACrystalThatDoesNotCloseIsListedAsNoWholeSolid) {
    const std::string note =
        "\n ** The faces, corners and edges of crystal 1 do not close into a polyhedron: it is not a whole solid, "
        "and its areas and volume are not those of one **\n";
    hand_made_cube();
    EXPECT_EQ(results_body().find("do not close"), std::string::npos);
    // One edge of the cube lost: two faces are open outlines and Euler's formula fails.
    bc.nedge = bc.xtl_edge_last[1] = 11;
    const std::string text = results_body();
    const std::size_t counts = text.find("     6 Faces,     8 Corners,    11 Edges\n");
    ASSERT_NE(counts, std::string::npos) << text;
    EXPECT_EQ(text.find(note), counts + std::strlen("     6 Faces,     8 Corners,    11 Edges\n")) << text;
    const std::size_t total = text.find(" Total area:");
    ASSERT_NE(total, std::string::npos);
    EXPECT_NE(text.find(note, total), std::string::npos) << text;
}

TEST_F(ListingTest, DetailTables) {
    hand_made_cube();
    EXPECT_EQ(tables(0, 1, 1, 1, 1, 1, 1),
              "\n Faces:         Indices          form   xtl           Cartesian           Distance\n\n"
              "    1         1      0      0      1     1        1.0000000000000000     0.0000000000000000"
              "     0.0000000000000000        1.0000000000000000\n"
              "\n Corners:        Coordinates                   Faces\n\n"
              "    1      1.0000000000000000     1.0000000000000000     1.0000000000000000    1   3   5\n"
              "\n Edges:      Corners         Faces       Angle\n\n"
              "    1         1    2         1    3      90.00  Plot  \n");

    // A corner with 24 faces: lines of 10, 10 and 4 face numbers.
    bc.corner_nface[2] = 24;
    for (int m = 1; m <= 24; ++m) bc.corner_face[m][2] = m;
    std::string expected = "\n Corners:        Coordinates                   Faces\n\n" +
                           format("%5d  %22.16f %22.16f %22.16f ", 2, 1.0, 1.0, -1.0);
    for (int m = 1; m <= 24; ++m) {
        if (m == 11 || m == 21) expected += "\n" + std::string(39, ' ');
        expected += format("%4d", m);
    }
    expected += "\n\n Edges:      Corners         Faces       Angle\n\n";
    EXPECT_EQ(tables(1, 0, 0, 2, 2, 1, 0), expected);
}

TEST_F(ListingTest, DetailTablesMarkImaginaryFacesAndUseCartesianIndices) {
    hand_made_cube();
    bc.open_form = 1;
    bc.nfaces_real = 5;
    const std::string text = tables(0, 5, 6, 8, 8, 1, 12);
    EXPECT_NE(text.find("    5         0      0      1"), std::string::npos);
    EXPECT_NE(text.find("\n      Imaginary faces to complete crystal\n\n    6         0      0     -1"), std::string::npos);
    EXPECT_NE(text.find("   2   4   6  Imaginary  \n"), std::string::npos);
    EXPECT_NE(text.find("      Imaginary\n"), std::string::npos);  // the edges on face 6

    bc.open_form = 0;
    bc.cartesian_mode = 1;
    bc.face_q[3][1] = 0.0, bc.face_q[3][2] = 1.0, bc.face_q[3][3] = 0.0;
    EXPECT_EQ(tables(0, 3, 3, 1, 0, 1, 0),
              "\n Faces:         Indices             form   xtl           Cartesian           Distance\n\n" +
                  format("%5d", 3) + "   " + format(" %7.4f %7.4f %7.4f", 0.0, 1.0, 0.0) + format("  %5d ", 1) +
                  format("%7d   ", 1) + format(" %7.4f %7.4f %7.4f", 0.0, 1.0, 0.0) + format("    %4f\n", 1.0) +
                  "\n Corners:        Coordinates                   Faces\n\n"
                  "\n Edges:      Corners         Faces       Angle\n\n");
}

TEST_F(ListingTest, EdgeAnglesAndAbsentForms) {
    hand_made_cube();
    const int absent = add_form(1, 1, 1, 2.0);  // no face carries it
    bc.list_edge_angles = 1;
    const std::string text = results_body();
    std::string expected = "\n ** Angles between edges in faces\n"
                           "  No.            Form            Corner   Other Forms (No.)   Angle\n\n"
                           "   1        1      0      0\n";
    for (int n = 1; n <= 4; ++n) expected += format("                                 %3ld      %5ld%5ld       %8.2f\n", 
                                                    static_cast<long>(n), 1L, 1L, 90.0);
    expected += format(" %3ld", static_cast<long>(absent)) + "  " + "      1      1      1" + "-ABSENT\n";
    EXPECT_NE(text.find(expected + "\n Form areas/volumes:"), std::string::npos) << text;
    // The absent form has no faces and no area line.
    EXPECT_EQ(text.find("\n             2 "), std::string::npos);
}

TEST(AreaOfPolygon, PlanarPolygonsInSpace) {
    struct Case {
        std::vector<xPoint> corners;
        xPoint normal;
        double area;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}}, {0, 0, 1}, 6.0},
        {{{1, 0, 0}, {1, 2, 0}, {1, 2, 2}, {1, 0, 2}}, {1, 0, 0}, 4.0},
        {{{0, 5, 0}, {0, 5, 1}, {3, 5, 1}}, {0, -1, 0}, 1.5},
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, 1, 1}, std::sqrt(3.0) / 2.0},
    };
    for (const Case& c : cases) {
        std::vector<xPoint> v = c.corners;
        v.push_back(v[0]);
        v.push_back(v[1]);
        EXPECT_NEAR(std::fabs(area3D_Polygon(static_cast<int>(c.corners.size()), v.data(), c.normal)), c.area, 1e-12);
    }
    EXPECT_EQ(area3D_Polygon(0, nullptr, {0, 0, 1}), 0.0);
}

TEST_F(ListingTest, TwinsPlanesStriationsAndFills) {
    hand_made_cube();
    bc.ntwin = 2;
    bc.twin_type[1] = 1, bc.twin_hkl[1][1] = 1, bc.twin_hkl[2][1] = 1, bc.twin_hkl[3][1] = 1, bc.twin_angle[1] = 180.0;
    bc.twin_type[2] = 2, bc.twin_hkl[3][2] = 1, bc.twin_angle[2] = 90.0;
    bc.ncplane = 3;
    bc.cplane_type[1] = 1, bc.cplane_hkl[1][1] = 1, bc.cplane_hkl[2][1] = -1;
    bc.cplane_type[2] = 2;
    bc.cplane_type[3] = 1, bc.cplane_hkl[3][3] = 1;
    bc.nstriations = 1;
    bc.striation_face_hkl[1][1] = 1, bc.striation_dir_hkl[1][3] = 1, bc.striation_spacing[1] = 0.25;
    bc.striation_crystal[1] = 1;
    bc.nfill = 2;
    bc.fill_kind[1] = 0, bc.fill_hkl[1][1] = 1, bc.fill_color[1] = 0x030201, bc.fill_pattern[1] = 7, bc.fill_xtl[1] = 1;
    bc.fill_kind[2] = 1, bc.fill_hkl[1][2] = 1, bc.fill_hkl[2][2] = 1, bc.fill_hkl[3][2] = 1, bc.fill_xtl[2] = 1;
    const std::string text = results_body();
    EXPECT_NE(text.find(" Volume:       1.0000\n\n"
                        " Orientation of crystal axes (Cartesian coordinates):\n\n"
                        " A -    1.0000    0.0000    0.0000\n"
                        " B -    0.0000    1.0000    0.0000\n"
                        " C -    0.0000    0.0000    1.0000\n"
                        "\n Twins:\n"
                        "\n    1   Reflection on       1      1      1\n"
                        "\n    2   Rotation on       0      0      1  90.000000\n"
                        "\n Composition planes:\n\n"
                        "   1       1     -1      0\n"
                        "     RHOMBIC SECTION\n"
                        "   3       0      0      1\n"
                        "\n Striations:      On Face                Parallel to Face     Spacing    Crystal\n\n"
                        "    1          1      0      0            0      0      1       0.250       1\n"
                        "\n Forms:"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n   Current face/form fills:\n\n"
                        " No.           Indices      Face/Form    Color      Pattern  Xtl No.\n"
                        "  1        1      0      0     FACE     1   2   3       7       1\n"
                        "  2        1      1      1     FORM     0   0   0       0       1\n"),
              std::string::npos)
        << text;

    bc.cartesian_mode = 1;
    bc.twin_q[1][2] = 0.5;
    bc.fill_q[1][2] = 0.25;
    const std::string cartesian = results_body();
    EXPECT_NE(cartesian.find("\n    2   Rotation on   0.5000  0.0000  0.0000   90.0000\n"), std::string::npos) << cartesian;
    EXPECT_NE(cartesian.find("  2    0.250  0.000  0.000     FORM"), std::string::npos) << cartesian;
}

// A cube {100} at 2 carrying a guest cube {100} at 1 in contact on (100), the contact plane at 0.5.
void cube_with_guest() {
    reset_model(32);
    add_form(1, 0, 0, 2.0);
    std::snprintf(bc.crystal_title[2], sizeof bc.crystal_title[2], "%s", "Guest");
    const int n = ++bc.nform;
    bc.form_hkl[n][1] = 1, bc.form_dist[n] = 1.0;
    bc.ncrystal = 2;
    bc.xtl_form_first[2] = bc.xtl_form_last[2] = n;
    bc.point_group[2] = 32;
    bc.cell_a[2] = bc.cell_b[2] = bc.cell_c[2] = 1.0;
    bc.cell_alpha[2] = bc.cell_beta[2] = bc.cell_gamma[2] = 90.0;
    bc.epi_contact_type[2] = 1;
    bc.epi_dist[2] = 0.5;
    bc.epi_hkl[1][0][2] = bc.epi_hkl[3][2][2] = bc.epi_hkl[1][1][2] = bc.epi_hkl[3][3][2] = 1;
    bc.epitaxy_state = 1;
}

TEST_F(ListingTest, EpitaxialCrystals) {
    cube_with_guest();
    {
        ScriptedSeam seam;
        calcall();
        ASSERT_EQ(wxgen.calc_abort, 0);
    }
    const std::string text = results_body();
    EXPECT_NE(text.find("\n     6 Faces,     8 Corners,    12 Edges\n"), std::string::npos);
    EXPECT_NE(text.find("\n\n Epitaxial crystal  2:\n Title: Guest\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n Face      1     0     0  Vector      0     0     1  of host crystal"
                        "\n Face      1     0     0  Vector      0     0     1  of guest crystal\n"
                        "\n Contact - central distance of contact plane (guest):  0.500\n\n"
                        "\n Forms:           Indices             Distance    No. faces\n\n"
                        "    2          1       0       0      1.000000         6\n"
                        "\n     7 Faces,     8 Corners,    12 Edges\n"),
              std::string::npos)
        << text;
    // The guest's own axes: its a axis was turned to face the host.
    EXPECT_NE(text.find(format("\n A - %9.4f %9.4f %9.4f", bc.xtl_axes[0][2], bc.xtl_axes[1][2], bc.xtl_axes[2][2])),
              std::string::npos);
}

// The volume of crystal k found without its edges: every face of the crystal with the corners that
// list it, ordered by angle about their mean, and the pyramid from the origin.
double volume_from_corners(int k) {
    std::vector<int> corners;
    for (int c = 1; c <= bc.ncorner; ++c)
        for (int e = bc.xtl_edge_first[k]; e <= bc.xtl_edge_last[k]; ++e)
            if (bc.edge_c1[e] == c || bc.edge_c2[e] == c) {
                corners.push_back(c);
                break;
            }
    double centre[3] = {0, 0, 0};
    for (int c : corners) centre[0] += bc.corner_x[c], centre[1] += bc.corner_y[c], centre[2] += bc.corner_z[c];
    for (double& v : centre) v /= static_cast<double>(corners.size());
    double volume = 0.0;
    for (int f = bc.xtl_face_first[k]; f <= bc.xtl_face_last[k]; ++f) {
        double n[3] = {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]};
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (len == 0) continue;
        for (double& v : n) v /= len;
        // The corners that list the face, and its plane n.x = h with n pointing out of the crystal.
        std::vector<std::array<double, 3>> on;
        for (int c : corners)
            for (int m = 1; m <= bc.corner_nface[c]; ++m)
                if (bc.corner_face[m][c] == f) on.push_back({bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]});
        if (on.size() < 3) continue;
        double h = n[0] * on[0][0] + n[1] * on[0][1] + n[2] * on[0][2];
        if (h < n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2]) {
            for (double& v : n) v = -v;
            h = -h;
        }
        std::array<double, 3> mid{0, 0, 0};
        for (const auto& p : on)
            for (int i = 0; i < 3; ++i) mid[i] += p[i] / static_cast<double>(on.size());
        // Two directions in the plane.
        const double a[3] = {on[0][0] - mid[0], on[0][1] - mid[1], on[0][2] - mid[2]};
        const double b[3] = {n[1] * a[2] - n[2] * a[1], n[2] * a[0] - n[0] * a[2], n[0] * a[1] - n[1] * a[0]};
        std::sort(on.begin(), on.end(), [&](const auto& p, const auto& q) {
            auto angle = [&](const std::array<double, 3>& r) {
                const double d[3] = {r[0] - mid[0], r[1] - mid[1], r[2] - mid[2]};
                return std::atan2(d[0] * b[0] + d[1] * b[1] + d[2] * b[2], d[0] * a[0] + d[1] * a[1] + d[2] * a[2]);
            };
            return angle(p) < angle(q);
        });
        double area = 0.0;
        for (std::size_t i = 0; i < on.size(); ++i) {
            const auto& p = on[i];
            const auto& q = on[(i + 1) % on.size()];
            const double u[3] = {p[0] - mid[0], p[1] - mid[1], p[2] - mid[2]};
            const double v[3] = {q[0] - mid[0], q[1] - mid[1], q[2] - mid[2]};
            area += 0.5 * std::fabs(n[0] * (u[1] * v[2] - u[2] * v[1]) + n[1] * (u[2] * v[0] - u[0] * v[2]) +
                                    n[2] * (u[0] * v[1] - u[1] * v[0]));
        }
        volume += area * h / 3.0;
    }
    return volume;
}

// A contact twin by the reflection (1 1 1) of one form at 1, cut by the planes given as
// {type, h, k, l}.
void contact_twin_111(const std::array<int, 3>& form, const std::vector<std::array<int, 4>>& planes) {
    reset_model(32);
    add_form(form[0], form[1], form[2], 1.0);
    bc.twin_state = 1;
    bc.twin_kind = 0;
    bc.ntwin = 1;
    bc.twin_type[1] = 1;
    bc.twin_hkl[1][1] = bc.twin_hkl[2][1] = bc.twin_hkl[3][1] = 1;
    bc.twin_angle[1] = 180.0;
    bc.twin_scale[1] = 1.0 - 0.00001;
    bc.ncplane = static_cast<int>(planes.size());
    for (int i = 1; i <= bc.ncplane; ++i) {
        bc.cplane_type[i] = planes[i - 1][0];
        for (int c = 1; c <= 3; ++c) bc.cplane_hkl[c][i] = planes[i - 1][c];
    }
}

// Composition planes that cut the whole crystal away leave the crystal and its twin individual no
// solid: the calculation ends, and a listing of what it left says so of each.
TEST_F(ListingTest, ACrystalCutAwayByItsCompositionPlanesIsListedAsNoWholeSolid) {
    contact_twin_111({1, 0, 0}, {{1, 1, 0, 0}, {2, 1, 1, 0}, {1, -1, 0, 0}});
    {
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        calcall();
        ASSERT_NE(wxgen.calc_abort, 0);
    }
    ASSERT_EQ(bc.ncrystal, 2);
    const std::string text = results_body();
    for (int k = 1; k <= 2; ++k)
        EXPECT_NE(text.find(format("\n ** The faces, corners and edges of crystal %d do not close into a polyhedron: "
                                   "it is not a whole solid, and its areas and volume are not those of one **\n",
                                   k)),
                  std::string::npos)
            << text;
}

// Twins and epitaxy: every crystal's own volume, from its own faces; the total is their sum.
TEST_F(ListingTest, EveryCrystalHasItsTrueVolume) {
    const struct {
        const char* what;
        std::function<void()> build;
        double total;  // known by hand; 0 to take the sum of the corner volumes
    } cases[] = {
        {"spinel contact twin: an octahedron halved twice over",
         [] { contact_twin_111({1, 1, 1}, {{1, 1, 1, 1}}); },
         4.0 * std::sqrt(3.0)},
        {"cube host with a cube guest on (100): 64 and 2 x 2 x 1.5", cube_with_guest, 70.0},
        {"cube contact twin cut by rhombic (1-10), (100) and rhombic (01-1): two tetrahedra of 1/6",
         [] { contact_twin_111({1, 0, 0}, {{2, 1, -1, 0}, {1, 1, 0, 0}, {2, 0, 1, -1}}); },
         1.0 / 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.build();
        {
            ScriptedSeam seam;
            calcall();
            ASSERT_EQ(wxgen.calc_abort, 0);
        }
        ASSERT_EQ(bc.ncrystal, 2);
        const std::string text = results_body();
        double sum = 0.0;
        for (int k = 1; k <= 2; ++k) {
            const double expected = volume_from_corners(k);
            EXPECT_GT(expected, 0.1);
            sum += expected;
            double area = 0, volume = 0;
            const std::string label = format(" Crystal %2d   Area:", k);
            const std::size_t at = text.find(label);
            ASSERT_NE(at, std::string::npos) << text;
            ASSERT_EQ(std::sscanf(text.c_str() + at + label.size(), "%lf   Volume: %lf", &area, &volume), 2);
            EXPECT_NEAR(volume, expected, 1e-3) << "crystal " << k;
            EXPECT_GT(area, 0.0);
        }
        if (c.total > 0) EXPECT_NEAR(sum, c.total, 1e-3);
        double total = 0;
        const std::size_t at = text.find("Total volume:");
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(std::sscanf(text.c_str() + at, "Total volume: %lf", &total), 1);
        EXPECT_NEAR(total, sum, 1e-3);
    }
}

// A host cube and its guest at 1e-300 to 1e300 times their size are listed with finite numbers:
// areas and volumes the size-1 ones times the size squared and cubed, also where those lie beyond
// what a double holds.
TEST_F(ListingTest, AreasAndVolumesAtEverySize) {
    for (const double times : {1e-300, 1e150, 1e300}) {
        SCOPED_TRACE(times);
        cube_with_guest();
        bc.form_dist[1] *= times, bc.form_dist[2] *= times, bc.epi_dist[2] *= times;
        {
            ScriptedSeam seam;
            calcall();
            ASSERT_EQ(wxgen.calc_abort, 0);
        }
        const std::string text = results_body();
        EXPECT_EQ(text.find("inf"), std::string::npos);
        EXPECT_EQ(text.find("nan"), std::string::npos);
        EXPECT_NE(text.find("\n     6 Faces,     8 Corners,    12 Edges\n"), std::string::npos);
        if (times < 1.0) continue;
        const long double t = times;
        const long double host[2] = {96.0L, 64.0L}, guest_volume = 6.0L;
        long double area = 0, volume = 0;
        const std::size_t at = text.find(" Crystal  1   Area:");
        ASSERT_NE(at, std::string::npos) << text;
        ASSERT_EQ(std::sscanf(text.c_str() + at, " Crystal  1   Area: %Lf   Volume: %Lf", &area, &volume), 2);
        EXPECT_NEAR(static_cast<double>(area / (t * t) / host[0]), 1.0, 1e-9);
        EXPECT_NEAR(static_cast<double>(volume / (t * t * t) / host[1]), 1.0, 1e-9);
        const std::size_t guest = text.find(" Crystal  2   Area:");
        ASSERT_NE(guest, std::string::npos);
        ASSERT_EQ(std::sscanf(text.c_str() + guest, " Crystal  2   Area: %Lf   Volume: %Lf", &area, &volume), 2);
        EXPECT_NEAR(static_cast<double>(volume / (t * t * t) / guest_volume), 1.0, 1e-6);
    }
}

TEST_F(ListingTest, FileErrorsKeepTheEarlierListing) {
    hand_made_cube();
    {
        std::ofstream old(dir_ + "/RESULTS.KDL");
        old << "old listing\n";
    }
    const std::string path = dir_ + "/RESULTS.KDL";
    chmod(dir_.c_str(), 0500);  // no new file can be created in the listing folder
    if (access(dir_.c_str(), W_OK) != 0) {
        ScriptedSeam seam;
        seam.expect("Error opening RESULTS.KDL file: " + path + "\n" + std::string(std::strerror(EACCES)), "Message");
        EXPECT_FALSE(prout());
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(read("RESULTS.KDL"), "old listing\n");
        EXPECT_EQ(wxgen.list_file, nullptr);
    }
    chmod(dir_.c_str(), 0700);
    ScriptedSeam seam;
    EXPECT_TRUE(prout());
    EXPECT_NE(read("RESULTS.KDL").find(" Title: Cube\n"), std::string::npos);
    EXPECT_EQ(files(), std::vector<std::string>{"RESULTS.KDL"});

    // A data folder that cannot hold the listing folder: a plain file stands in its way.
    { std::ofstream blocker(root_ + "/blocked"); }
    setenv("XDG_DATA_HOME", (root_ + "/blocked").c_str(), 1);
    ScriptedSeam missing;
    missing.expect("Error opening RESULTS.KDL file: " + root_ + "/blocked/KALDEX/RESULTS.KDL\n" + std::string(std::strerror(ENOTDIR)), "Message");
    EXPECT_FALSE(prout());
    EXPECT_TRUE(missing.done());
}

// The listings go to the user's own folder, made when missing, and never to the program folder.
TEST_F(ListingTest, ListingFolderIsTheUsersOwn) {
    hand_made_cube();
    std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", "/nonexistent-kaldex-dir");
    setenv("XDG_DATA_HOME", (root_ + "/new/data").c_str(), 1);
    ScriptedSeam seam;
    EXPECT_TRUE(prout());
    EXPECT_EQ(listing_path("RESULTS.KDL"), root_ + "/new/data/KALDEX/RESULTS.KDL");
    std::ifstream in(root_ + "/new/data/KALDEX/RESULTS.KDL");
    EXPECT_TRUE(in.good());
    struct stat st;
    ASSERT_EQ(stat((root_ + "/new/data/KALDEX").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Without XDG_DATA_HOME: ~/.local/share/KALDEX.
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string keep = home ? home : "";
    setenv("HOME", root_.c_str(), 1);
    EXPECT_EQ(listing_folder(), root_ + "/.local/share/KALDEX");
    if (home) setenv("HOME", keep.c_str(), 1);
}

}  // namespace
// The form lines of crystals that are not alone: an interpenetration twin's total says it sums the
// individuals (their common part counted in each); a guest's form is measured from the guest's own
// origin and shown by a face that is on the crystal, not by one cut away by the contact plane.
TEST_F(ListingTest, FormLinesAndTotalsOfSeveralCrystals) {
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind == 1 ? "interpenetration without intercrystal edges" : "with intercrystal edges");
        reset_model(32);
        add_form(1, 0, 0, 1.0);
        bc.twin_state = 1;
        bc.twin_kind = kind;
        bc.ntwin = 1;
        bc.twin_type[1] = 2;
        bc.twin_hkl[1][1] = bc.twin_hkl[2][1] = bc.twin_hkl[3][1] = 1;
        bc.twin_angle[1] = 180.0;
        bc.twin_scale[1] = 1.0;
        {
            ScriptedSeam seam;
            calcall();
            ASSERT_EQ(wxgen.calc_abort, 0);
        }
        ASSERT_EQ(bc.ncrystal, 2);
        const std::string text = results_body();
        // Each individual is whole; the intercrystal edges are none of its own.
        EXPECT_EQ(text.find("do not close"), std::string::npos) << text;
        EXPECT_NE(text.find("             1             4.0000       48.0000           1.3333       16.0000\n"
                            "\n Total area:       48.0000   Total volume:       16.0000  (sums over the crystals)\n\n"
                            " Crystal  1   Area:       24.0000   Volume:        8.0000 \n"
                            " Crystal  2   Area:       24.0000   Volume:        8.0000 \n"),
                  std::string::npos)
            << text;
    }
    cube_with_guest();
    {
        ScriptedSeam seam;
        calcall();
        ASSERT_EQ(wxgen.calc_abort, 0);
    }
    const std::string text = results_body();
    // The guest: 2 x 2 x 1.5 beyond the contact plane, half a unit from its centre; its outer
    // (1 0 0) face 4 at distance 1, four sides 3 at distance 1, the contact face 4 at 0.5.
    EXPECT_NE(text.find("             1            16.0000       96.0000          10.6667       64.0000\n"
                        "             2             4.0000       16.0000           1.3333        5.3333\n"
                        "\n Total area:      112.0000   Total volume:       70.0000  (sums over the crystals)\n\n"
                        " Crystal  1   Area:       96.0000   Volume:       64.0000 \n"
                        " Crystal  2   Area:       20.0000   Volume:        6.0000 \n"),
              std::string::npos)
        << text;
}

namespace {

// A listing split into its numbers (long double: a volume at 1e-158 is 1e-474) and its words,
// each number's text kept for its length.
struct ListingNumbers {
    std::string words;
    std::vector<long double> values;
    std::size_t longest = 0;
};

ListingNumbers listing_numbers(const std::string& text) {
    ListingNumbers n;
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        char* stop = nullptr;
        const long double v = std::strtold(token.c_str(), &stop);
        if (stop != token.c_str() && (std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-' || token[0] == '.')) {
            n.values.push_back(v);
            n.longest = std::max(n.longest, token.size());
            n.words += "# ";
        } else {
            n.words += token + " ";
        }
    }
    return n;
}

}  // namespace

// List Results of a crystal multiplied by a factor (every length) that the calculation takes: the
// same listing as at size 1, each length, area and volume that of size 1 times the factor to its
// power, in figures that hold it (not 0, not hundreds of digits).
TEST_F(ListingTest, ACrystalOfAnySizeListsItsSolidAsAtSizeOne) {
    const auto listing = [this](const char* sample, double times) {
        reset_model(32);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        int err = 0;
        finoutr(0, (std::string(KALDEX_SOURCE_DIR) + "/examples/" + sample).c_str(), err);
        EXPECT_EQ(err, 0);
        bc.clino_view = 0;
        bc.list_detail = 1;
        wxgen.persp_on = 0;
        for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= times;
        for (int k = 2; k <= bc.ncrystal; ++k) bc.epi_dist[k] *= times;
        calcall();
        // A size the calculation refuses (told to the user) has no listing.
        return wxgen.calc_abort ? ListingNumbers{} : listing_numbers(results_body());
    };
    // A guest's lift off its host is a length of the guest's calculation, not of its size: its
    // listing is checked for its figures.
    const struct {
        const char* sample;
        bool solid_as_at_one;
    } crystals[] = {{"quartz.kdx", true}, {"contact_twin.kdx", true}, {"epitaxial_pair.kdx", false}};
    for (const auto& [sample, solid_as_at_one] : crystals) {
        const ListingNumbers one = listing(sample, 1.0);
        for (double times : {1e-300, 1e-158, 1e-6, 2048.0, 1e100, 1e300}) {
            SCOPED_TRACE(std::string(sample) + " times " + format("%g", times));
            const ListingNumbers sized = listing(sample, times);
            if (sized.words.empty()) continue;
            EXPECT_LE(sized.longest, 24u);
            if (!solid_as_at_one) continue;
            EXPECT_EQ(sized.words, one.words);
            ASSERT_EQ(sized.values.size(), one.values.size());
            int differing = 0;
            for (std::size_t i = 0; i < one.values.size(); ++i) {
                // Printed with four decimals at size 1.
                bool matches = false;
                for (int power = 0; power <= 3 && !matches; ++power) {
                    const long double expected = one.values[i] * std::pow(static_cast<long double>(times), power);
                    const long double at_one = sized.values[i] / std::pow(static_cast<long double>(times), power);
                    matches = std::fabs(at_one - one.values[i]) <= 2e-3L * (1.0L + std::fabs(one.values[i])) &&
                              (expected == 0.0L) == (sized.values[i] == 0.0L);
                }
                if (!matches && ++differing <= 3)
                    ADD_FAILURE() << "number " << i << ": " << static_cast<double>(sized.values[i]) << " at size 1 "
                                  << static_cast<double>(one.values[i]);
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

// A number whose fixed digits do not fit the listing's field is listed whole, with an exponent:
// a cube of size 1 with a form far outside it.
TEST_F(ListingTest, NumbersTooLongForTheirFieldAreListedWithAnExponent) {
    for (const double far : {1e70, 3e99, 1e200}) {
        SCOPED_TRACE(far);
        reset_model(32);
        add_form(1, 0, 0, 1.0);
        add_form(1, 1, 1, far);
        {
            ScriptedSeam seam;
            calcall();
            ASSERT_EQ(wxgen.calc_abort, 0);
        }
        const std::string text = results_body();
        EXPECT_NE(text.find("       1       0       0      1.000000"), std::string::npos) << text;
        EXPECT_NE(text.find("       1       1       1      " + format("%8e", far) + "      "), std::string::npos) << text;
    }
}

}  // namespace listing_test_file
