// VRML 1.0 worlds: a small independent reader checks the structure (balanced nodes, known node
// types, face sets whose indices fit their points), and the header, camera and geometry.
#include "files_fixture.h"
#include "reference_readers.h"
#include "symmetry_fixture.h"
#include "vrml_file.h"

#include <cerrno>
#include <cstring>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace vrml_file_test_file {
using namespace files_test;
using kaldex::test::ScriptedSeam;
using kaldex::test::set_symmetry_elements;
using kaldex::test::TempDir;
using kaldex::test::vrml_reader_errors;

namespace {

// The nodes of a VRML 1.0 file, counted by type, with every Coordinate3 point list and every
// coordIndex list; parse errors go into error.
struct World {
    std::map<std::string, int> nodes;
    // Each point list is flat, three numbers to a point: a face of four corners gives 12 values.
    std::vector<std::vector<double>> points;
    // Each index list is checked against the point list with the same position, so the two must
    // appear in the file in the same order. A negative index counts as out of range, including a
    // -1 used as a separator.
    std::vector<std::vector<int>> indices;
    std::string error;
};

// Works in two passes: the text is cut into tokens, then the tokens are walked with a stack of
// open nodes. The second pass stops at the first error, so counts and lists are complete just when
// error is empty; callers check that first.
World parse_vrml(const std::string& text) {
    World w;
    // rfind from position 0 matches at the very start of the text or not at all, so a header
    // further down does not count.
    if (text.rfind("#VRML V1.0 ascii\n", 0) != 0) w.error = "no header";
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            // Commas are dropped like white space, so "1 0 0, 0 1 0" becomes six number tokens in
            // a row.
            ++i;
        } else if (c == '{' || c == '}' || c == '[' || c == ']') {
            tokens.emplace_back(1, c);
            ++i;
        } else if (c == '"') {
            // A backslash steps over the character after it, so an escaped quote in a title does
            // not end the string. Running past the end of the text means the closing quote was not
            // found.
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
            if (j >= text.size()) w.error = "open string";
            // A lone quote mark stands for the whole string, so braces or node names within a
            // title are not taken for structure.
            tokens.push_back("\"");
            i = j + 1;
        } else {
            // The character here is no delimiter, so the token has at least one character and the
            // outer loop moves on.
            std::size_t j = i;
            while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) &&
                   std::string(",{}[]\"#").find(text[j]) == std::string::npos)
                ++j;
            tokens.push_back(text.substr(i, j - i));
            i = j;
        }
    }
    static const std::set<std::string> known = {"Separator", "Info", "PerspectiveCamera", "Material", "Coordinate3",
                                                "IndexedLineSet", "IndexedFaceSet", "Translation", "Rotation",
                                                "Sphere", "Cylinder"};
    std::vector<std::string> stack;
    for (std::size_t i = 0; i < tokens.size() && w.error.empty(); ++i) {
        const std::string& t = tokens[i];
        if (t == "{") {
            // The token before the brace is the node's type, also in "DEF name Type {". A brace at
            // the very start gets an empty type, which is reported as unknown.
            std::string type = i > 0 ? tokens[i - 1] : "";
            if (i > 2 && tokens[i - 3] == "DEF") type = tokens[i - 1];
            if (!known.count(type)) w.error = "unknown node " + type;
            ++w.nodes[type];
            stack.push_back(type);
        } else if (t == "}") {
            // The stack is checked before the pop, since popping an empty vector is undefined
            // behaviour.
            if (stack.empty()) w.error = "unbalanced }";
            else stack.pop_back();
        } else if (t == "[" && i > 0) {
            // A bracketed list is read to its closing bracket in one go. When that bracket is
            // missing inside a node, the list runs to the end of the tokens and the node is
            // reported as unclosed.
            std::vector<double> values;
            std::size_t j = i + 1;
            for (; j < tokens.size() && tokens[j] != "]"; ++j) {
                char* end = nullptr;
                values.push_back(std::strtod(tokens[j].c_str(), &end));
                // strtod leaves end at the first character it could not use, so "1.5x" is an error
                // although it starts with a number.
                if (*end) w.error = "not a number: " + tokens[j];
            }
            // The word before the bracket decides where the values go; lists with another name are
            // checked for being numbers and then dropped.
            if (tokens[i - 1] == "point") w.points.push_back(values);
            if (tokens[i - 1] == "coordIndex") w.indices.emplace_back(values.begin(), values.end());
            // i now stands on the closing bracket, and the loop's own step goes past it.
            i = j;
        }
    }
    // An earlier error stops the walk with nodes still open, so this check is made just when there
    // was none, and the first message is kept.
    if (w.error.empty() && !stack.empty()) w.error = "unclosed node";
    // Every index list refers to the point list before it.
    for (std::size_t k = 0; k < w.indices.size() && k < w.points.size(); ++k)
        for (int i : w.indices[k])
            if (i < 0 || 3 * std::size_t(i) >= w.points[k].size()) w.error = "index out of range";
    return w;
}

// The camera's height angle in the text.
double height_angle(const std::string& text) {
    const std::size_t at = text.find("heightAngle ");
    // The number starts 12 characters on, the length of "heightAngle " with its space. Text
    // without a camera angle gives 0.
    return at == std::string::npos ? 0.0 : std::strtod(text.c_str() + at + 12, nullptr);
}


// Values shared by the tests; each test calls this after make_cube() and then changes the switches
// it is about.
void world_settings() {
    wxgen.persp_distance = 20.0;
    wxgen.version_string = "KALDEX V1 ";
    wxgen.release_date = "(12/14/2026)";
    bc.material_edges = {0.8, 0.4, 0.0, 0.2, 64.0};
    bc.material_faces = {0.7, 0.0, 0.0, 0.3, 0.0};
    bc.threed_show_edges = 1;
    bc.threed_cylinder_radius = 0.05;
    bc.threed_opacity = 1.0;
    // The title has quotes and a backslash in it, so the writer must escape both for the Info
    // string to stay whole.
    std::snprintf(bc.crystal_title[1], sizeof bc.crystal_title[1], "Halite \"rock\\salt\"");
}

}  // namespace

TEST(VrmlFile, CubeWorldWithLinesAndFaces) {
    make_cube();
    world_settings();
    bc.threed_show_faces = 1;
    bc.threed_edges_cylinders = 0;
    TempDir dir;
    const std::string path = dir / "cube.wrl";
    ASSERT_TRUE(write_vrml_file(bc, bc, path.c_str()));
    const std::string text = read_file(path);
    const World w = parse_vrml(text);
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(vrml_reader_errors(path), "");
    EXPECT_NE(text.find("DEF Viewer Info { string \"Halite \\\"rock\\\\salt\\\"\" }\n"), std::string::npos);
    EXPECT_NE(text.find("DEF Viewer Info { string \"Examiner\" }\n"), std::string::npos);
    char camera[160];
    // The expected line is printed with the same %f form as the file. Negative zero prints as
    // "-0.000000", so its sign matters in the text search. The angle is 2 * atan(2.078 / 20),
    // about 0.2071 radians.
    std::snprintf(camera, sizeof camera, "PerspectiveCamera { position %f %f %f focalDistance %f heightAngle %f }\n", -0.0,
                  -0.0, 20.0, 20.0, 2 * std::atan(1.2 * std::sqrt(3.0) / 20.0));
    EXPECT_NE(text.find(camera), std::string::npos) << text.substr(0, 400);
    // Each edge is a line set of its own and each face a face set of its own, hence 12 and 6 for a
    // cube.
    EXPECT_EQ(w.nodes.at("IndexedLineSet"), 12);
    EXPECT_EQ(w.nodes.at("IndexedFaceSet"), 6);
    EXPECT_EQ(text.find("transparency"), std::string::npos) << "opaque faces carry no transparency";
    // Each face set: four corners on one plane of the cube, wound outward (GL axes y z x).
    int faces = 0;
    for (std::size_t k = 0; k < w.points.size(); ++k) {
        // Four corners make 12 numbers; the point lists of other shapes, such as an edge's two
        // ends, are passed over.
        if (w.points[k].size() != 12) continue;
        ++faces;
        const auto& p = w.points[k];
        // The normal is summed over the sides of the polygon, and its sign follows the winding.
        // Corners (1,1,1), (-1,1,1), (-1,-1,1), (1,-1,1) give (0, 0, 8), which points outward.
        double n[3] = {0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const double* a = &p[3 * i];
            const double* b = &p[3 * ((i + 1) % 4)];
            n[0] += (a[1] - b[1]) * (a[2] + b[2]);
            n[1] += (a[2] - b[2]) * (a[0] + b[0]);
            n[2] += (a[0] - b[0]) * (a[1] + b[1]);
        }
        // The cube's centre is the origin, so an outward normal has a positive product with a
        // corner of its face; the reverse winding would make it negative.
        EXPECT_GT(n[0] * p[0] + n[1] * p[1] + n[2] * p[2], 0.0);
    }
    // Without this count the loop would also pass when it found no face at all.
    EXPECT_EQ(faces, 6);
}

TEST(VrmlFile, CylinderEdgesWithCornerSpheresAndNoFaces) {
    make_cube();
    world_settings();
    bc.threed_show_faces = 0;
    bc.threed_edges_cylinders = 1;
    TempDir dir;
    const std::string path = dir / "cyl.wrl";
    ASSERT_TRUE(write_vrml_file(bc, bc, path.c_str()));
    const std::string text = read_file(path);
    const World w = parse_vrml(text);
    ASSERT_EQ(w.error, "");
    // count() is used because at() would throw for a node type the file does not have.
    EXPECT_EQ(w.nodes.count("IndexedFaceSet"), 0u);
    EXPECT_EQ(w.nodes.at("Cylinder"), 12);
    // The 12 edges have 24 ends, but three edges meet at each corner, so a sphere per corner gives
    // 8 and a sphere per edge end would give 24.
    EXPECT_EQ(w.nodes.at("Sphere"), 8);
    EXPECT_EQ(count_of(text, "parts SIDES"), 12);
    EXPECT_EQ(vrml_reader_errors(path), "");
    // Edges along the GL y axis: no turn or half a turn about x, never a zero rotation axis.
    EXPECT_EQ(text.find("rotation 0.000000 0.000000 0.000000"), std::string::npos);
}

// Black-and-white edges and axes take the grey of their pattern, 0 white .. 15 black.
TEST(VrmlFile, BlackAndWhiteEdgesAndAxesTakeTheGreyOfTheirPattern) {
    make_cube();
    world_settings();
    patterned_edges_and_axes();
    const BlackAndWhiteOutput bw;
    bc.threed_edges_cylinders = 0;
    bc.draw_scale = 1.0;
    bc.axes_scale = 1.5;
    TempDir dir;
    const std::string path = dir / "bw.wrl";
    ASSERT_TRUE(write_vrml_file(bc, bc, path.c_str()));
    const std::string text = read_file(path);
    // Grey means the same component three times; the leading space and closing brace make the
    // search match a whole material.
    const auto emissive = [](int p) {
        const std::string g = grey_component(p);
        return " Material { emissiveColor " + g + " " + g + " " + g + " }";
    };
    EXPECT_EQ(count_of(text, emissive(15)), 12);
    EXPECT_EQ(count_of(text, emissive(5)), 1);
    // 12 edges and one axis material make 13, so no further emissive material with some other
    // colour is in the file.
    EXPECT_EQ(count_of(text, "emissiveColor"), 13);
}

TEST(VrmlFile, UnwritablePathTellsAndLeavesNoFile) {
    make_cube();
    TempDir dir;
    const std::string path = dir / "no/such.wrl";
    ScriptedSeam seam;
    // The expected message is set before the call. The folder "no" does not exist, so the system's
    // reason is the text for ENOENT.
    seam.expect("File open failed: " + path + "\n" + std::string(std::strerror(ENOENT)), "Message");
    EXPECT_FALSE(write_vrml_file(bc, bc, path.c_str()));
    EXPECT_FALSE(file_exists(path));
}

TEST(VrmlFile, SymmetryAxesWithSymbolsCentreAndMirrorPlanes) {
    // A 4-fold axis along x, a -4 axis along y, a mirror plane normal to z.
    const struct {
        int outline;     // 0 circular planes (capped cylinders), 1 square slabs
        int sign_mode;   // 0 with a centre of symmetry
        // Two axes with two symbols each, at 6 faces a symbol, give 24; the square plane's 6 faces
        // make 30.
        int face_sets;   // two square symbols per axis of 2 + 4 faces each, 6 for a square plane
        int capped;      // capped cylinders: circular planes
        int spheres;     // the centre ball
    } cases[] = {{0, 0, 24, 1, 1}, {1, 1, 30, 0, 0}};
    for (const auto& c : cases) {
        make_cube();
        world_settings();
        bc.threed_show_faces = 0;
        bc.threed_edges_cylinders = 0;
        kaldex::test::show_symmetry_elements();
        bc.sym3d_axes_mode = 1;
        bc.sym3d_show_planes = c.outline;
        bc.sym_sign_mode[1] = c.sign_mode;
        // A colour other than black for the edges keeps them out of the count of black materials
        // below.
        bc.color_edges_front = 0x0000FF;
        set_symmetry_elements({4, -4, -2});
        TempDir dir;
        const std::string path = dir / "sym.wrl";
        ASSERT_TRUE(write_vrml_file(bc, bc, path.c_str()));
        const std::string text = read_file(path);
        // Not const, because the counts below use operator[], which gives 0 for a missing type
        // where at() would throw; the second case expects no Sphere.
        World w = parse_vrml(text);
        ASSERT_EQ(w.error, "") << c.outline;
        EXPECT_EQ(vrml_reader_errors(path), "");
        EXPECT_EQ(w.nodes["IndexedFaceSet"], c.face_sets) << c.outline;
        // 12 edges and the spokes of the -4 symbols: 4 corners, both sides, both ends.
        EXPECT_EQ(w.nodes["IndexedLineSet"], 12 + 16);
        // One black material per symbol: two axes with a symbol at both ends.
        EXPECT_EQ(count_of(text, " Material { emissiveColor 0.000000 0.000000 0.000000 }\n"), 4);
        EXPECT_EQ(count_of(text, "parts SIDES"), 2);
        // The two axes are cylinders with open ends; a circular plane adds a third, capped one.
        EXPECT_EQ(w.nodes["Cylinder"], 2 + c.capped);
        EXPECT_EQ(w.nodes["Sphere"], c.spheres);
        if (c.spheres)
            EXPECT_NE(text.find("translation 0.000000 0.000000 0.000000 } Sphere { radius 0.120000 }"), std::string::npos);
        EXPECT_NE(text.find("\n transparency 0.600000 }"), std::string::npos);
        // Axes before the crystal's edges, the plane after them.
        const std::size_t first_edge = text.find("IndexedLineSet");
        EXPECT_LT(text.find("parts SIDES"), first_edge);
        EXPECT_GT(text.rfind("transparency 0.600000"), text.rfind("IndexedLineSet"));
    }
}

// The "Transparent faces" choice decides whether the face materials carry the opacity.
TEST(VrmlFile, TransparentFacesFollowTheChoice) {
    make_cube();
    world_settings();
    bc.threed_show_faces = 1;
    // Edges are switched off so that the materials searched below are those of the faces.
    bc.threed_show_edges = 0;
    bc.threed_opacity = 0.25;
    TempDir dir;
    for (const int transparent : {0, 1}) {
        SCOPED_TRACE(transparent);
        bc.vrml_transparent_faces = transparent;
        const std::string path = dir / "faces.wrl";
        ASSERT_TRUE(write_vrml_file(bc, bc, path.c_str()));
        const std::string text = read_file(path);
        // Transparency is one minus opacity, 1 - 0.25 = 0.75. A single match shows that the six
        // faces share one material.
        EXPECT_EQ(count_of(text, "\n transparency 0.750000 }"), transparent ? 1 : 0) << text;
        // The bare word is counted too, so a transparency with another value or layout would also
        // be noticed.
        EXPECT_EQ(count_of(text, "transparency"), transparent ? 1 : 0);
        EXPECT_EQ(vrml_reader_errors(path), "");
    }
}

TEST(VrmlFile, CameraWidensAsTheSymmetryCrystalScaleShrinks) {
    double angle[2] = {};
    const double scales[2] = {0.6, 0.3};
    for (int k = 0; k < 2; ++k) {
        make_cube();
        world_settings();
        bc.symmetry_shown = 1;
        bc.sym3d_crystal_scale = scales[k];
        TempDir dir;
        const std::string path = dir / "cam.wrl";
        ASSERT_TRUE(write_vrml_file(bc, bc, path.c_str()));
        angle[k] = height_angle(read_file(path));
    }
    // The crystal scale divides the extent: 1.2 * sqrt(3) / 0.6 = 3.464, and over the distance 20
    // this gives an angle of about 0.343. The tolerance leaves room for the six decimals written
    // in the file.
    EXPECT_NEAR(angle[0], 2 * std::atan(1.2 * std::sqrt(3.0) / 0.6 / 20.0), 1e-6);
    EXPECT_GT(angle[1], angle[0]);
}

}  // namespace vrml_file_test_file
