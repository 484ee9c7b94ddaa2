// The crystal as 3D geometry: face passes and blending, edge lines outside their faces,
// imaginary edges, the crystal axes, black-and-white greys and the cylinder rotation; GL output
// caught in feedback mode.
#include "scene_fixture.h"

#include "gl_geometry.h"

#include <cmath>
#include <map>

// This file's own namespace: its names and its using directive reach no other file.
namespace gl_geometry_test_file {
using namespace scene_test;

namespace {

// One line segment in window pixels. The colour is that of its first end, packed with red in the
// low byte, so 0x0000FF is red.
struct Line {
    double x1, y1, x2, y2;
    unsigned colour;
};

// Draw with the identity model view and an orthographic box of +-s, catching the lines in window
// coordinates of a 1000 x 1000 viewport with their colours (and, when asked, the colour of each
// polygon's first corner).
std::vector<Line> caught_lines(const std::function<void()>& draw, double s = 20.0,
                               std::vector<unsigned>* polygon_colours = nullptr) {
    // With s = 20, the 40 model units across fill 1000 pixels: one unit is 25 pixels and the
    // origin lands at (500, 500).
    glViewport(0, 0, 1000, 1000);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-s, s, -s, s, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Culled polygons never reach the feedback buffer, so culling is off to catch faces of either
    // orientation.
    glDisable(GL_CULL_FACE);
    std::vector<GLfloat> buffer(1 << 20);
    // The buffer has to be registered before feedback mode is entered, and the vector must not be
    // resized while GL holds its pointer.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of values written. On overflow it is negative, so
    // the loop below does not run and the result is empty.
    const int n = glRenderMode(GL_RENDER);
    std::vector<Line> lines;
    const auto colour = [](const GLfloat* v) {
        return unsigned(std::lround(v[3] * 255)) | unsigned(std::lround(v[4] * 255)) << 8 |
               unsigned(std::lround(v[5] * 255)) << 16;
    };
    constexpr int vertex = 7;  // x, y, z, r, g, b, a
    // The buffer is a run of records, each a token followed by its values. Every branch must
    // advance i by exactly its record's length, or the next value would be misread as a token.
    for (int i = 0; i < n;) {
        const int token = static_cast<int>(buffer[i++]);
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            const GLfloat* a = &buffer[i];
            const GLfloat* b = &buffer[i + vertex];
            lines.push_back({a[0], a[1], b[0], b[1], colour(a)});
            i += 2 * vertex;
        } else if (token == GL_POLYGON_TOKEN) {
            // The value at i is the corner count, so the first corner starts at i + 1. A triangle
            // takes 1 + 3 * 7 = 22 values after its token.
            if (polygon_colours) polygon_colours->push_back(colour(&buffer[i + 1]));
            i += 1 + static_cast<int>(buffer[i]) * vertex;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            i += vertex;
        } else {
            i += 1;  // pass-through value
        }
    }
    return lines;
}

// Distance in pixels from the window centre, where caught_lines places the model origin.
double radius(double x, double y) { return std::hypot(x - 500.0, y - 500.0); }

}  // namespace

TEST(GlGeometry, OpaqueFacesDrawOnePassOfFrontFacesTransparentBackThenFront) {
    for (double opacity : {1.0, 0.5}) {
        load_sample("octahedron.kdx");
        bc.threed_opacity = opacity;
        Picture pic(120, 90);
        pic.draw();
        int n = 0;
        // Returns the faces in the order the last draw used them and sets n to their number, so it
        // must follow pic.draw().
        const int* order = last_face_order(n);
        int front = 0, back = 0;
        // Faces are numbered from 1, and one seen exactly edge-on (0.0) counts as front.
        for (int f = 1; f <= bc.nface; ++f) (face_facing(bc, f) >= 0.0 ? front : back) += 1;
        ASSERT_GT(back, 0);
        if (opacity == 1.0) {
            EXPECT_EQ(n, front);
            for (int i = 0; i < n; ++i) EXPECT_GE(face_facing(bc, order[i]), 0.0);
        } else {
            ASSERT_EQ(n, front + back);
            // The first entries must all be back faces and the rest front faces: with 4 back
            // faces, entries 0 to 3 face away and entry 4 starts the front ones.
            for (int i = 0; i < n; ++i) EXPECT_EQ(face_facing(bc, order[i]) >= 0.0, i >= back) << i;
        }
        // Drawing transparent faces must not leave blending or a reduced opacity behind for
        // whatever is drawn next.
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(wxgen.gl_opacity_current, 1.0);
    }
}

TEST(GlGeometry, EdgeLinesLieOutsideTheirFacesWhenFacesAreShown) {
    load_sample("octahedron.kdx");
    Picture pic(64, 64);
    pic.draw();
    bc.back_edge_style = 2;
    bc.threed_show_faces = 0;
    const std::vector<Line> plain = caught_lines([] { plot3d(bc, bc, draw_type_gl, GlUnits::of(bc)); });
    bc.threed_show_faces = 1;
    const std::vector<Line> lifted = caught_lines([] { plot3d(bc, bc, draw_type_gl, GlUnits::of(bc)); });
    ASSERT_EQ(plain.size(), static_cast<size_t>(bc.nedge));
    ASSERT_EQ(lifted.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        const double r0 = radius(plain[i].x1, plain[i].y1), r1 = radius(lifted[i].x1, lifted[i].y1);
        // Showing faces moves the lines outward by 0.2 percent, so a corner 100 pixels out goes to
        // 100.2. Corners near the centre are skipped because the ratio means little there and
        // would divide by zero at the centre itself.
        if (r0 > 50.0) EXPECT_NEAR(r1 / r0, 1.002, 2e-4) << i;
    }
}

TEST(GlGeometry, ImaginaryFacesColourTheirEdgesOrHideThem) {
    load_sample("octahedron.kdx");
    Picture pic(64, 64);
    pic.draw();
    bc.back_edge_style = 2;
    bc.color_edges_front = 0x0000FF;
    bc.color_edges_back = 0x0000FF;
    bc.color_edges_imag = 0x00FF00;
    bc.open_form = 1;
    // Faces above nfaces_real are imaginary: first one face, then two that share an edge.
    const int last = bc.nface;
    // Finds a face that shares an edge with the last one. Face numbers start at 1, so 0 can mean
    // "not found yet" and also ends the loop once it changes.
    int neighbour = 0;
    for (int e = 1; e <= bc.nedge && !neighbour; ++e) {
        if (bc.edge_f1[e] == last) neighbour = bc.edge_f2[e];
        if (bc.edge_f2[e] == last) neighbour = bc.edge_f1[e];
    }
    ASSERT_GT(neighbour, 0);
    const auto count = [](const std::vector<Line>& lines, unsigned c) {
        int n = 0;
        for (const Line& l : lines) n += l.colour == c;
        return n;
    };
    bc.nfaces_real = last - 1;
    std::vector<Line> lines = caught_lines([] { plot3d(bc, bc, draw_type_gl, GlUnits::of(bc)); });
    EXPECT_EQ(lines.size(), static_cast<size_t>(bc.nedge));
    // Each of the last face's 3 edges has a real face on its other side, so all are drawn, in the
    // imaginary colour.
    EXPECT_EQ(count(lines, 0x00FF00), 3);

    // Swap the neighbour to the end so that the two last faces are imaginary.
    for (int e = 1; e <= bc.nedge; ++e)
        for (int* f : {&bc.edge_f1[e], &bc.edge_f2[e]})
            if (*f == neighbour)
                *f = last - 1;
            else if (*f == last - 1)
                *f = neighbour;
    bc.nfaces_real = last - 2;
    lines = caught_lines([] { plot3d(bc, bc, draw_type_gl, GlUnits::of(bc)); });
    // Two three-edged faces with a common edge have 3 + 3 - 1 = 5 edges. The common one lies
    // between two imaginary faces and is not drawn, which leaves 4 in the imaginary colour and one
    // line fewer in all.
    EXPECT_EQ(lines.size(), static_cast<size_t>(bc.nedge - 1));
    EXPECT_EQ(count(lines, 0x00FF00), 4);
}

// In black and white, a fill, the edges and the axes take the grey of their pattern counted as the
// flat drawing counts it: 0 white .. 15 black.
TEST(GlGeometry, BlackAndWhitePatternsGiveTheFlatDrawingsGreys) {
    for (const int pattern : {0, 5, 15}) {
        SCOPED_TRACE(pattern);
        load_sample("octahedron.kdx");
        Picture pic(64, 64);
        pic.draw();
        wxgen.output_bw = 1;
        bc.material_faces = {0.0, 0.0, 1.0, 0.0, 0.0};  // emission only: the picture shows the colour itself
        bc.back_edge_style = 2;
        bc.show_axes = 1;
        bc.axes_shown = 0;
        bc.threed_use_fills = 1;
        bc.fills_state = fills_applied;
        bc.nfill = 1;
        bc.fill_kind[1] = 1;
        bc.fill_num[1] = bc.face_form[1];
        bc.fill_xtl[1] = 0;
        // A red fill, so that a face which ignored black-and-white mode would show up as a wrong
        // colour below.
        bc.fill_color[1] = 0x0000FF;
        bc.fill_pattern[1] = bc.pattern_edges_front = bc.pattern_axes = pattern;
        // Sixteen patterns spread over 255 in steps of 17: pattern 0 gives 255, 5 gives 170
        // (0xAAAAAA) and 15 gives 0.
        const unsigned level = 255 - 17 * pattern;
        const unsigned grey = level | level << 8 | level << 16;
        // gray_levels is read from index 1, hence pattern + 1.
        ASSERT_EQ(static_cast<unsigned>(bc.gray_levels[pattern + 1]), grey) << "the flat drawing's grey";

        std::vector<unsigned> faces;
        const std::vector<Line> lines = caught_lines(
            [] {
                plot3d(bc, bc, draw_type_gl, GlUnits::of(bc));
                polyface(bc, bc, draw_type_gl, GlUnits::of(bc));
            },
            20.0, &faces);
        // One line for each edge plus three for the axes, so a missing axis cannot slip past the
        // colour check.
        ASSERT_EQ(lines.size(), static_cast<size_t>(bc.nedge + 3));
        for (const Line& l : lines) EXPECT_EQ(l.colour, grey);
        ASSERT_FALSE(faces.empty());
        for (unsigned c : faces) EXPECT_EQ(c, grey);
    }
}

TEST(GlGeometry, HexagonalGroupsShowFourAxesOthersThreeAndSideBySideStereoNone) {
    struct Case {
        int point_group;
        int draw_mode;
        int rhombo;
        size_t axes;
    } cases[] = {{23, 2, 0, 4}, {27, 2, 0, 4}, {21, 2, 1, 3}, {32, 2, 0, 3}, {15, 2, 0, 3}, {23, 3, 0, 0}};
    for (const Case& c : cases) {
        load_sample("octahedron.kdx");
        Picture pic(64, 64);
        pic.draw();
        // With the edges off, the axes are the only lines left, and the number of lines caught is
        // the number of axes.
        bc.threed_show_edges = 0;
        bc.show_axes = 1;
        bc.axes_shown = 0;
        bc.point_group[1] = c.point_group;
        bc.xtl_rhombo[1] = c.rhombo;
        wxgen.draw_mode = c.draw_mode;
        EXPECT_EQ(caught_lines([] { plot3d(bc, bc, draw_type_gl, GlUnits::of(bc)); }).size(), c.axes)
            << c.point_group << " " << c.draw_mode;
    }
    EXPECT_STREQ(axis_label_name(3, 7, 0), "a3");
    // For second argument 6, axis 3 is "c" and "a3" belongs to axis 4; for 7, axis 3 itself is
    // "a3".
    EXPECT_STREQ(axis_label_name(3, 6, 0), "c");
    EXPECT_STREQ(axis_label_name(3, 4, 1), "a3");
    EXPECT_STREQ(axis_label_name(2, 3, 0), "b");
    EXPECT_STREQ(axis_label_name(4, 6, 0), "a3");
}

TEST(GlGeometry, CylinderRotationTurnsZOntoTheDirectionAlsoAntiparallel) {
    wxgen.deg_to_rad = 3.1415927 / 180.0;
    // Straight down is the hard case: the cross product of z with (0, 0, -1) is zero and yields no
    // axis. The 1e-13 entry tests a direction almost there.
    const double dirs[][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}, {0.6, 0, -0.8}, {1e-13, 0, -1}};
    for (const auto& d : dirs) {
        const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        double angle, ax, ay, az;
        cylinder_rotation(d[0] / len, d[1] / len, d[2] / len, angle, ax, ay, az);
        const double alen = std::sqrt(ax * ax + ay * ay + az * az);
        // The axis may have any length but zero, since it is normalised below.
        ASSERT_GT(alen, 0.0) << "zero rotation axis";
        // Rodrigues: z turned by angle about the axis.
        const double t = angle * M_PI / 180.0, ux = ax / alen, uy = ay / alen, uz = az / alen;
        const double c = std::cos(t), s = std::sin(t);
        // The image of (0, 0, 1) under the rotation. For direction (1, 0, 0), a turn of 90 degrees
        // about (0, 1, 0) gives c = 0 and s = 1, hence z = (1, 0, 0).
        const double z[3] = {ux * uz * (1 - c) + uy * s, uy * uz * (1 - c) - ux * s, c + uz * uz * (1 - c)};
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(z[i], d[i] / len, 1e-6) << d[0] << " " << d[1] << " " << d[2];
    }
}

}  // namespace gl_geometry_test_file
