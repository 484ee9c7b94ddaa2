/*
 * Checks the section listing by filling the global model arrays by hand and comparing the text
 * that comes out, so no section is ever calculated here. The Lstsec tests capture what lstsec
 * writes to wxgen.list_file; the last test has write_section_listing_file put the same body on
 * disk beneath a header. All tests share the globals bc and wxgen, so each calls three_faces
 * before adding corners or edges, which are numbered from 1 in the order they are added.
 */
#include "section_listing.h"

#include "morphology_fixture.h"
#include "scripted_seam.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace section_listing_test_file {
using namespace morph_test;

namespace {

// What lstsec writes.
std::string body() {
    // Each call opens a new temporary stream, so a second call in one test sees only its own
    // listing. The pointer is cleared after closing so that no closed stream stays in the global.
    wxgen.list_file = std::tmpfile();
    lstsec();
    std::string text;
    std::rewind(wxgen.list_file);
    for (int ch; (ch = std::fgetc(wxgen.list_file)) != EOF;) text += static_cast<char>(ch);
    std::fclose(wxgen.list_file);
    wxgen.list_file = nullptr;
    return text;
}

// The vector in face_q is half the indices, so a listing shows which of the two it took: 1 0 0
// against 0.500 0.000 0.000.
void set_face(int f, int h, int k, int l) {
    bc.face_hkl[f][1] = h, bc.face_hkl[f][2] = k, bc.face_hkl[f][3] = l;
    bc.face_q[f][1] = 0.5 * h, bc.face_q[f][2] = 0.5 * k, bc.face_q[f][3] = 0.5 * l;
}

// Coordinates go to the odd slots 2c-1, so corner 2 uses slot 3. section_edge_corners[c][1] serves
// as the count of the corner's faces and is raised before each store, as the lists start at 1.
void add_section_corner(double u, double v, std::initializer_list<int> faces) {
    const int c = ++bc.nsection_corners;
    bc.section_x[2 * c - 1] = u;
    bc.section_y[2 * c - 1] = v;
    for (int f : faces) bc.section_edge_faces[c][1][++bc.section_edge_corners[c][1]] = f;
}

// section_edge_kind doubles as the number of common faces stored in zone_list.
void add_section_edge(int c1, int c2, std::initializer_list<int> faces) {
    const int e = ++bc.nsection_edges;
    bc.section_edge_c1[e] = c1, bc.section_edge_c2[e] = c2;
    for (int f : faces) bc.zone_list[e][++bc.section_edge_kind[e]] = f;
}

void three_faces() {
    reset_model(32);
    bc.zone_current = 3;
    set_face(1, 1, 0, 0);
    set_face(2, 0, 1, 0);
    set_face(3, 0, 0, -1);
}

TEST(Lstsec, NoSectionCorners) {
    three_faces();
    EXPECT_EQ(body(),
              "\n    Zone    3\n"
              "\n Corner     Coordinates         Faces\n"
              "\n   *** NO SECTION CORNERS FOUND ***\n");
}

TEST(Lstsec, CornersWithoutEdges) {
    three_faces();
    add_section_corner(1.5, -0.25, {1, 2, 3});
    add_section_corner(-1.0, 2.0, {2});
    EXPECT_EQ(body(),
              "\n    Zone    3\n"
              "\n Corner     Coordinates         Faces\n"
              "    1    1.5000   -0.2500      1    0    0       0    1    0       0    0   -1    \n"
              "    2   -1.0000    2.0000      0    1    0    \n"
              "\n   *** NO SECTION EDGES FOUND ***\n");
}

TEST(Lstsec, EdgesWithTheirCommonFaces) {
    three_faces();
    add_section_corner(0.0, 0.0, {1, 3});
    add_section_corner(1.0, 0.0, {2, 3});
    add_section_edge(1, 2, {3});
    add_section_edge(2, 1, {1, 2});
    EXPECT_EQ(body(),
              "\n    Zone    3\n"
              "\n Corner     Coordinates         Faces\n"
              "    1    0.0000    0.0000      1    0    0       0    0   -1    \n"
              "    2    1.0000    0.0000      0    1    0       0    0   -1    \n"
              "\n   Edge    Corners         Common faces\n"
              "    1       1    2       0    0   -1    \n"
              "    2       2    1       1    0    0       0    1    0    \n");

    // Same model, listed again: face 3 changes from 0 0 -1 to 0.000 0.000 -0.500.
    bc.cartesian_mode = 1;
    const std::string cartesian = body();
    EXPECT_NE(cartesian.find("    1    0.0000    0.0000     0.500   0.000   0.000      0.000   0.000  -0.500    \n"),
              std::string::npos)
        << cartesian;
}

TEST(SectionFile, HeaderAndBodyOrNothing) {
    const kaldex::test::TempDir dir("kaldex-section-");
    ASSERT_TRUE(dir.ok());
    // Set before any write, because the listing is read back from below this directory.
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    wxgen.version_string = "KALDEX 1.0";
    wxgen.release_date = "(01/02/2024)";
    std::snprintf(wxgen.file_name, sizeof wxgen.file_name, "%s", "cube.kdx");

    three_faces();
    std::snprintf(bc.crystal_title[1], sizeof bc.crystal_title[1], "%s", "Cube");
    {
        ScriptedSeam seam;
        seam.expect("No section corners", "Message");
        EXPECT_FALSE(write_section_listing_file());
        EXPECT_TRUE(seam.done());
    }
    // One corner is enough for a file; the missing edges only add a notice to the body.
    add_section_corner(1.5, -0.25, {1});
    {
        ScriptedSeam seam;
        EXPECT_TRUE(write_section_listing_file());
    }
    const std::string path = dir / "KALDEX/SECTOUT.KDL";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that leaves the varying date unchecked.
    EXPECT_EQ(s.rfind(" KALDEX 1.0 (01/02/2024)  Date: ", 0), 0u) << s;
    EXPECT_NE(s.find("\n\n File:  cube.kdx\n Title: Cube\n\n    Zone    3\n"), std::string::npos) << s;
    EXPECT_NE(s.find("    1    1.5000   -0.2500      1    0    0    \n\n   *** NO SECTION EDGES FOUND ***\n"),
              std::string::npos);
}

}  // namespace

}  // namespace section_listing_test_file
