// Hidden lines between crystals: no edge of one crystal through another, the crossing search
// with its tolerances and its capacity, the piece rule, the piece drawer and the point-in-face test.
#include "drawing/hidden_lines.h"

#include "drawing/view2d.h"
#include "drawing_fixture.h"
#include "perspective.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

// This file's own namespace: its names and its using directive reach no other file.
namespace hidden_lines_test_file {
using namespace draw_test;

namespace {

class HiddenLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_drawing_state();
        bc.max_isect = 50;
    }
};

struct P2 {
    double x, y;
};

// Drawing point of a device point on the screen.
P2 drawing_point(double px, double py) {
    return {(px - wxgen.center_x) / wxgen.scale_screen - wxgen.disp_h,
            (wxgen.center_y - py) / wxgen.scale_screen - wxgen.disp_v};
}

// The outline of a cube seen along its body diagonal: the six corners that do not project onto
// its centre, in angular order.
std::vector<P2> cube_outline(int first_corner) {
    std::vector<P2> pts;
    double cy = 0, cz = 0;
    for (int c = first_corner; c < first_corner + 8; ++c) cy += bc.corner_y[c] / 8, cz += bc.corner_z[c] / 8;
    for (int c = first_corner; c < first_corner + 8; ++c)
        if (std::hypot(bc.corner_y[c] - cy, bc.corner_z[c] - cz) > 0.1) pts.push_back({bc.corner_y[c], bc.corner_z[c]});
    std::sort(pts.begin(), pts.end(), [cy, cz](P2 a, P2 b) {
        return std::atan2(a.y - cz, a.x - cy) < std::atan2(b.y - cz, b.x - cy);
    });
    return pts;
}

// Distance of p inside the convex polygon (negative outside).
double depth_inside(const std::vector<P2>& poly, P2 p) {
    double d = 1e300;
    for (size_t i = 0; i < poly.size(); ++i) {
        const P2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        d = std::min(d, ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len);
    }
    return d;
}

double distance_to_segment(P2 p, P2 a, P2 b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Lines of the drawing whose midpoint lies inside crystal 2's image but on none of its edges.
int lines_through_front_crystal(const RecordingTarget& rec) {
    const std::vector<P2> outline = cube_outline(9);
    int through = 0;
    for (const Op& op : rec.of_kind("line")) {
        const P2 m = drawing_point(0.5 * (op.x1 + op.x2), 0.5 * (op.y1 + op.y2));
        if (depth_inside(outline, m) < 0.03) continue;
        bool on_own_edge = false;
        for (int e = 13; e <= 24 && !on_own_edge; ++e) {
            const int c1 = bc.edge_c1[e], c2 = bc.edge_c2[e];
            on_own_edge = distance_to_segment(m, {bc.corner_y[c1], bc.corner_z[c1]}, {bc.corner_y[c2], bc.corner_z[c2]}) < 0.02;
        }
        if (!on_own_edge) ++through;
    }
    return through;
}

TEST_F(HiddenLinesTest, ACrystalInFrontHidesTheEdgesBehindIt) {
    make_cube();
    add_moved_cube(4.0, 0.9, 0.3);
    bc.twin_kind = 0;

    {
        RecordingTarget rec;
        plot(bc, bc);
        EXPECT_GT(lines_through_front_crystal(rec), 0) << "without removal the back crystal shows through";
        EXPECT_FALSE(rec.lines_in(back_colour).empty());
    }
    bc.hidden_lines_removed = 1;
    RecordingTarget rec;
    plot(bc, bc);
    EXPECT_EQ(lines_through_front_crystal(rec), 0);
    EXPECT_TRUE(rec.lines_in(back_colour).empty()) << "no back edges, though dashed ones are asked for";
    EXPECT_EQ(bc.back_edge_style, 1) << "the style is put back";
    // Crystal 2 is whole (9 front edges); crystal 1 is split where crystal 2 covers it.
    EXPECT_GT(rec.lines_in(front_colour).size(), 9u + 3u);
}

// A hand-made scene: the current segment runs along y at depth 0; each edge added here is a
// vertical edge at y (z from -1 to 1) at a depth, between two faces facing as asked.
class CrossingScene : public HiddenLinesTest {
protected:
    void SetUp() override {
        HiddenLinesTest::SetUp();
        bc.ncrystal = 1;
    }
    int add_vertical_edge(double y, double depth, double facing_a, double facing_b, int crystal = 1) {
        const int c = bc.ncorner;
        bc.corner_x[c + 1] = bc.corner_x[c + 2] = depth;
        bc.corner_y[c + 1] = bc.corner_y[c + 2] = y;
        bc.corner_z[c + 1] = -1.0, bc.corner_z[c + 2] = 1.0;
        bc.ncorner += 2;
        const int f = bc.nface;
        bc.face_nx[f + 1] = facing_a, bc.face_nx[f + 2] = facing_b;
        bc.face_xtl[f + 1] = bc.face_xtl[f + 2] = crystal;
        bc.nface += 2;
        const int e = ++bc.nedge;
        bc.edge_c1[e] = c + 1, bc.edge_c2[e] = c + 2;
        bc.edge_f1[e] = f + 1, bc.edge_f2[e] = f + 2;
        return e;
    }
    static double t_of(int j) { return bc.isect_val[1][bc.isect_next[j]]; }
    static int kind_of(int j) { return bc.isect_kind[bc.isect_next[j]]; }
};

TEST_F(CrossingScene, EndMarginsDepthAndMerging) {
    add_vertical_edge(-1.0 + 3e-5, 1.0, 1, -1);   // t = 1.5e-5: within 2e-5 of the start, ignored
    add_vertical_edge(1.0 - 3e-5, 1.0, 1, -1);    // and of the end
    add_vertical_edge(-0.5, 0.0, 1, -1);          // t = 0.25, same depth: kind 0
    add_vertical_edge(0.0, 1.0, 1, -1);           // t = 0.5, outline edge in front: kind 1
    add_vertical_edge(0.0 + 4e-7, 1.0, 1, 1);     // 2e-7 further: merged, the higher kind 2 kept
    add_vertical_edge(0.5, -1.0, 1, 1);           // behind the segment: no crossing
    add_vertical_edge(0.6, 1.0, -1, -1);          // faces turned away: never hides
    add_vertical_edge(0.75, 1e-5, 1, 1);          // in front by less than 2e-5: kind 0
    set_current_segment(0, -1, 0, 0, 1, 0, 0);

    ASSERT_EQ(srtedg(bc, bc), 3);
    EXPECT_NEAR(t_of(1), 0.25, 1e-12);
    EXPECT_EQ(kind_of(1), 0);
    EXPECT_NEAR(t_of(2), 0.5 + 2e-7, 1e-12) << "the record of the higher kind survives with its values";
    EXPECT_EQ(kind_of(2), 2);
    EXPECT_NEAR(t_of(3), 0.875, 1e-12);
    EXPECT_EQ(kind_of(3), 0);
}

TEST_F(CrossingScene, PiecesNextToAKindTwoCrossingAreDropped) {
    add_vertical_edge(-0.5, 1.0, 1, -1);  // kind 1 at t = 0.25
    add_vertical_edge(0.0, 1.0, 1, 1);    // kind 2 at t = 0.5
    add_vertical_edge(0.5, 1.0, 1, -1);   // kind 1 at t = 0.75
    set_current_segment(0, -1, 0, 0, 1, 0, 0);
    ASSERT_EQ(srtedg(bc, bc), 3);
    RecordingTarget rec;
    strhide(bc, bc);
    // P1-I1 and I3-P2 only: both middle pieces touch the kind-2 crossing.
    const std::vector<Op> lines = rec.of_kind("line");
    ASSERT_EQ(lines.size(), 2u);
    const wxPoint p1 = screen_point(-1, 0), i1 = screen_point(-0.5, 0);
    const wxPoint i3 = screen_point(0.5, 0), p2 = screen_point(1, 0);
    EXPECT_EQ(wxPoint(lines[0].x1, lines[0].y1), p1);
    EXPECT_EQ(wxPoint(lines[0].x2, lines[0].y2), i1);
    EXPECT_EQ(wxPoint(lines[1].x1, lines[1].y1), i3);
    EXPECT_EQ(wxPoint(lines[1].x2, lines[1].y2), p2);
}

TEST_F(CrossingScene, ParallelEdgesBetweenCrystalsAndAPointSegment) {
    // Parallel to the segment: never crosses.
    const int c = bc.ncorner;
    add_vertical_edge(0.0, 1.0, 1, 1);
    bc.corner_y[c + 1] = -0.5, bc.corner_y[c + 2] = 0.5;
    bc.corner_z[c + 1] = bc.corner_z[c + 2] = 0.5;
    // Between two crystals of a penetration twin an edge hides only where both faces face the viewer.
    bc.twin_kind = 2;
    const int e = add_vertical_edge(0.0, 1.0, 1, -1, 2);
    bc.face_xtl[bc.edge_f1[e]] = 1;
    set_current_segment(0, -1, 0, 0, 1, 0, 0);
    EXPECT_EQ(srtedg(bc, bc), 0);

    // A segment seen end-on is one point: no crossings, drawn whole.
    set_current_segment(-1, 0.2, 0.3, 1, 0.2, 0.3, 0);
    EXPECT_EQ(srtedg(bc, bc), 0);
}

TEST_F(CrossingScene, TheFiftyFirstCrossingWarnsOnceAndDrawingGoesOn) {
    // Edge 1: the horizontal segment of crystal 1; then 52 vertical edges of crystal 2 before it.
    bc.ncorner = 2;
    bc.corner_y[1] = -1, bc.corner_y[2] = 1;
    bc.nface = 2;
    bc.face_nx[1] = bc.face_nx[2] = 1.0;
    bc.face_xtl[1] = bc.face_xtl[2] = 1;
    bc.nedge = 1;
    bc.edge_c1[1] = 1, bc.edge_c2[1] = 2, bc.edge_f1[1] = 1, bc.edge_f2[1] = 2;
    for (int i = 0; i < 52; ++i) add_vertical_edge(-0.9 + i * 0.035, 1.0, 1, -1, 2);
    bc.ncrystal = 2;

    kaldex::test::ScriptedSeam seam;
    seam.expect("Limit reached for line intersections: 51", "Warning");
    RecordingTarget rec;
    htwin(bc, bc, 1, bc.nedge);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 0);
    // The 52 vertical edges are drawn; edge 1 in the 51 pieces of its 50 kept crossings.
    EXPECT_EQ(rec.of_kind("line").size(), 52u + 51u);
}

// A square front face of crystal 1 in the plane x = 0 with, lying on it, an edge between two
// front faces: drawn only when it is where two crystals of an interpenetration twin meet.
TEST_F(CrossingScene, AnEdgeOnAFrontFaceIsDrawnOnlyBetweenTwinnedCrystals) {
    const double corners[][3] = {{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}, {0, -0.5, 0.2}, {0, 0.5, 0.2}};
    for (int c = 1; c <= 6; ++c)
        bc.corner_x[c] = corners[c - 1][0], bc.corner_y[c] = corners[c - 1][1], bc.corner_z[c] = corners[c - 1][2];
    bc.ncorner = 6;
    bc.nface = 3;
    for (int f = 1; f <= 3; ++f) bc.face_nx[f] = 1.0;
    bc.face_xtl[1] = bc.face_xtl[2] = 1, bc.face_xtl[3] = 2;
    for (int e = 1; e <= 4; ++e) bc.edge_c1[e] = e, bc.edge_c2[e] = e % 4 + 1, bc.edge_f1[e] = 1;
    bc.edge_c1[5] = 5, bc.edge_c2[5] = 6, bc.edge_f1[5] = 2, bc.edge_f2[5] = 3;
    bc.nedge = 5;
    bc.ncrystal = 2;
    auto inner_lines = [] {
        RecordingTarget rec;
        htwin(bc, bc, 1, bc.nedge);
        int n = 0;
        for (const Op& op : rec.of_kind("line")) {
            const P2 m = drawing_point(0.5 * (op.x1 + op.x2), 0.5 * (op.y1 + op.y2));
            if (std::fabs(m.x) < 0.01 && std::fabs(m.y - 0.2) < 0.01) ++n;
        }
        return std::make_pair(n, rec.of_kind("line").size());
    };
    bc.twin_kind = 2;
    EXPECT_EQ(inner_lines(), std::make_pair(1, size_t{5}));
    bc.twin_kind = 1;
    EXPECT_EQ(inner_lines(), std::make_pair(0, size_t{4}));
}

// Random scenes of boxes, turned at random or lying along the view axes (images of edges that run
// straight across, straight up or point at the viewer), some in perspective, some twinned.
class RandomScene : public HiddenLinesTest {
protected:
    std::mt19937 random{20261215};
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }

    // A box of half extents h about centre c, its axes the columns of r, as crystal k.
    void add_box(const double r[3][3], const double c[3], const double h[3], int k) {
        const int face0 = bc.nface, corner0 = bc.ncorner, edge0 = bc.nedge;
        for (int axis = 0; axis < 3; ++axis)
            for (int sign : {1, -1}) {
                const int f = face0 + cube_face(axis, sign);
                bc.face_nx[f] = sign * r[0][axis], bc.face_ny[f] = sign * r[1][axis], bc.face_nz[f] = sign * r[2][axis];
                bc.face_dist[f] = bc.face_nx[f] * c[0] + bc.face_ny[f] * c[1] + bc.face_nz[f] * c[2] + h[axis];
                bc.face_xtl[f] = k;
            }
        for (int sx : {-1, 1})
            for (int sy : {-1, 1})
                for (int sz : {-1, 1}) {
                    const int n = corner0 + cube_corner(sx, sy, sz);
                    const double s[3] = {sx * h[0], sy * h[1], sz * h[2]};
                    bc.corner_x[n] = c[0] + r[0][0] * s[0] + r[0][1] * s[1] + r[0][2] * s[2];
                    bc.corner_y[n] = c[1] + r[1][0] * s[0] + r[1][1] * s[1] + r[1][2] * s[2];
                    bc.corner_z[n] = c[2] + r[2][0] * s[0] + r[2][1] * s[1] + r[2][2] * s[2];
                }
        const int e = add_cube_edges(corner0, face0, edge0);
        bc.nface = bc.nfaces_real = face0 + 6;
        bc.ncorner = corner0 + 8;
        bc.nedge = e;
        bc.xtl_face_first[k] = face0 + 1, bc.xtl_face_last[k] = face0 + 6;
        bc.xtl_corner_first[k] = corner0 + 1, bc.xtl_corner_last[k] = corner0 + 8;
        bc.xtl_edge_first[k] = edge0 + 1, bc.xtl_edge_last[k] = e;
    }

    void make_scene(int scene_number) {
        reset_drawing_state();
        bc.max_isect = 50;
        const bool along_axes = scene_number % 3 == 0;
        const int crystals = 2 + static_cast<int>(random() % 19);
        bc.ncrystal = 0;
        for (int k = 1; k <= crystals; ++k) {
            double r[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            if (!along_axes) {
                double q[4], len = 0;
                for (double& v : q) v = uniform(-1, 1), len += v * v;
                len = std::sqrt(len);
                const double w = q[0] / len, x = q[1] / len, y = q[2] / len, z = q[3] / len;
                const double m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                                        {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                                        {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
                std::memcpy(r, m, sizeof r);
            }
            // Centres on a coarse grid in the along-axes scenes, so that edges meet end to end too.
            double c[3], h[3];
            for (double& v : c) v = along_axes ? 0.5 * std::round(uniform(-8, 8)) : uniform(-4, 4);
            for (double& v : h) v = along_axes ? 0.5 * std::round(uniform(1, 4)) : uniform(0.2, 1.5);
            add_box(r, c, h, ++bc.ncrystal);
        }
        bc.twin_kind = static_cast<int>(random() % 3);
        wxgen.persp_on = scene_number % 4 == 1;
        wxgen.persp_distance = 20.0;
        wxgen.view_center[1] = uniform(-1, 1), wxgen.view_center[2] = uniform(-1, 1);
        bc.hidden_lines_removed = 1;
    }

    struct Crossings {
        int count;
        std::vector<int> kinds;
        std::vector<double> values;
        bool operator==(const Crossings& o) const {
            return count == o.count && kinds == o.kinds &&
                   std::memcmp(values.data(), o.values.data(), values.size() * sizeof(double)) == 0 &&
                   values.size() == o.values.size();
        }
    };
    static Crossings crossings() {
        Crossings out{srtedg(bc, bc), {}, {}};
        for (int j = 1; j <= out.count; ++j) {
            const int r = bc.isect_next[j];
            out.kinds.push_back(bc.isect_kind[r]);
            for (int i = 1; i <= 4; ++i) out.values.push_back(bc.isect_val[i][r]);
        }
        return out;
    }
};

std::vector<std::string> line_ops(const RecordingTarget& rec) {
    std::vector<std::string> out;
    for (const Op& op : rec.ops)
        out.push_back(op.kind + " " + std::to_string(op.colour) + " " + std::to_string(op.x1) + " " + std::to_string(op.y1) +
                      " " + std::to_string(op.x2) + " " + std::to_string(op.y2));
    return out;
}

// Skipping the edges whose image box misses the segment's, and the faces whose box misses a piece's
// midpoint, changes no crossing and no line.
TEST_F(RandomScene, SkippingEdgesApartChangesNoCrossingAndNoLine) {
    long segments = 0, with_crossings = 0, lines = 0;
    for (int n = 0; n < 60; ++n) {
        make_scene(n);
        std::vector<std::string> drawn[2];
        for (int boxes = 0; boxes < 2; ++boxes) {
            crossing_boxes = boxes == 1;
            RecordingTarget rec;
            htwin(bc, bc, 1, bc.nedge);
            drawn[boxes] = line_ops(rec);
        }
        crossing_boxes = true;
        ASSERT_EQ(drawn[0], drawn[1]) << "scene " << n;
        lines += static_cast<long>(drawn[1].size());

        // Edges of the scene and random segments (as striation lines are), each searched both ways.
        begin_hidden_line_drawing(bc);
        for (int k = 0; k < 80; ++k) {
            double p[6];
            int edge = 0;
            if (k < 40) {
                edge = 1 + static_cast<int>(random() % bc.nedge);
                const int c1 = bc.edge_c1[edge], c2 = bc.edge_c2[edge];
                const double q[6] = {bc.corner_x[c1], bc.corner_y[c1], bc.corner_z[c1], bc.corner_x[c2], bc.corner_y[c2], bc.corner_z[c2]};
                std::memcpy(p, q, sizeof p);
            } else {
                for (double& v : p) v = k % 5 == 0 ? std::round(uniform(-6, 6)) : uniform(-6, 6);
                if (k % 7 == 0) p[4] = p[1];  // image along z
                if (k % 11 == 0) p[5] = p[2];  // image along y
            }
            set_current_segment(p[0], p[1], p[2], p[3], p[4], p[5], edge);
            Crossings found[2];
            std::vector<std::string> pieces[2];
            for (int boxes = 0; boxes < 2; ++boxes) {
                crossing_boxes = boxes == 1;
                found[boxes] = crossings();
                RecordingTarget rec;
                strhide(bc, bc);
                pieces[boxes] = line_ops(rec);
            }
            const Crossings& all = found[0];
            ASSERT_TRUE(all == found[1]) << "scene " << n << " segment " << k;
            ASSERT_EQ(pieces[0], pieces[1]) << "scene " << n << " segment " << k;
            ++segments;
            with_crossings += all.count > 0;
        }
        end_hidden_line_drawing();
    }
    EXPECT_GT(with_crossings, segments / 4) << "the scenes have crossings to compare";
    EXPECT_GT(lines, 1000);
}

TEST_F(HiddenLinesTest, PointInFaceCountsTheOutlineAsOutside) {
    make_cube();
    const int f = cube_face(0, 1);  // +X: corners (1, +-1, +-1)
    auto corner_image = [](int sy, int sz) {
        const int c = cube_corner(1, sy, sz);
        return P2{bc.corner_y[c], bc.corner_z[c]};
    };
    const P2 a = corner_image(-1, -1), b = corner_image(1, -1), c = corner_image(1, 1), d = corner_image(-1, 1);
    const struct {
        P2 p;
        int inside;
    } cases[] = {
        {{bc.face_centre[f][2], bc.face_centre[f][3]}, 1},
        {{0.5 * (a.x + c.x) * 0.99 + 0.01 * b.x, 0.5 * (a.y + c.y) * 0.99 + 0.01 * b.y}, 1},
        {a, 0},
        {{0.5 * (a.x + b.x), 0.5 * (a.y + b.y)}, 0},  // on an edge
        {{0.5 * (c.x + d.x), 0.5 * (c.y + d.y)}, 0},
        {{2 * c.x - a.x, 2 * c.y - a.y}, 0},
    };
    for (const auto& t : cases) {
        int inside = -1;
        inface(bc, bc, f, inside, t.p.x, t.p.y);
        EXPECT_EQ(inside, t.inside) << t.p.x << " " << t.p.y;
    }
}

TEST_F(HiddenLinesTest, APieceBehindAFrontFaceIsNotDrawn) {
    make_cube();
    const int f = cube_face(0, 1);
    const double y = bc.face_centre[f][2], z = bc.face_centre[f][3];
    RecordingTarget rec;
    double x1 = -5, y1 = y - 0.01, z1 = z, x2 = -5, y2 = y + 0.01, z2 = z;
    segplt(bc, bc, x1, y1, z1, x2, y2, z2);
    EXPECT_TRUE(rec.of_kind("line").empty());
    x1 = x2 = 5;
    segplt(bc, bc, x1, y1, z1, x2, y2, z2);
    EXPECT_EQ(rec.of_kind("line").size(), 1u);
}

TEST_F(HiddenLinesTest, BackProjectionFindsThePointOfTheImage) {
    wxgen.persp_on = 1;
    wxgen.persp_distance = 20.0;
    wxgen.view_center[1] = 0.3, wxgen.view_center[2] = -0.2;
    const struct {
        double p[6];
    } segments[] = {
        {{1, -2, 0.5, -3, 2, 1.5}},    // along y
        {{2, 0.1, -2, -1, 0.4, 3}},    // along z
        {{-4, 1.0, 0.7, 3, 1.0, 0.7}}, // along the line of sight
    };
    for (const auto& s : segments) {
        const double* p = s.p;
        const double t = 0.35;
        const double x = p[0] + t * (p[3] - p[0]), y = p[1] + t * (p[4] - p[1]), z = p[2] + t * (p[5] - p[2]);
        double Y, Z, bx, by, bz;
        perspeq(x, y, z, Y, Z);
        bkproj(p[0], p[1], p[2], p[3], p[4], p[5], Y, Z, bx, by, bz);
        EXPECT_NEAR(bx, x, 1e-9);
        EXPECT_NEAR(by, y, 1e-9);
        EXPECT_NEAR(bz, z, 1e-9);
    }
}

}  // namespace

}  // namespace hidden_lines_test_file
