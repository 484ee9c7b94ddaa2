#include "touching_planes.h"

#include "blocks.h"
#include "corner_rules.h"
#include "model_reset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

// This file's own namespace: its names reach no other file.
namespace touching_planes_test_file {
namespace {

// The rule written plainly, each face of a corner tested alone against the others: whether face t's
// normal lies in the cone of two or three other normals of the corner.
bool plainly_touches_among(int t, const std::vector<int>& faces) {
    const double eps = wxgen.eq_tolerance;
    auto normal = [](int f) { return std::vector<double>{bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]}; };
    auto det = [](const std::vector<double>& f, const std::vector<double>& g, const std::vector<double>& h) {
        return f[0] * (g[1] * h[2] - g[2] * h[1]) + f[1] * (g[2] * h[0] - g[0] * h[2]) + f[2] * (g[0] * h[1] - g[1] * h[0]);
    };
    const std::vector<double> nt = normal(t);
    const size_t n = faces.size();
    auto plane_of_t = [&](size_t i) { return faces[i] == t || same_normal(faces[i], t); };
    for (size_t i = 0; i < n; ++i) {
        if (plane_of_t(i)) continue;
        const std::vector<double> a = normal(faces[i]);
        for (size_t j = i + 1; j < n; ++j) {
            if (plane_of_t(j)) continue;
            const std::vector<double> b = normal(faces[j]);
            double ab = 0.0, at = 0.0, bt = 0.0;
            for (int k = 0; k < 3; ++k) ab += a[k] * b[k], at += a[k] * nt[k], bt += b[k] * nt[k];
            const double gram = 1.0 - ab * ab;
            if (gram > eps * eps) {
                const double alpha = (at - bt * ab) / gram, beta = (bt - at * ab) / gram;
                double residual = 0.0;
                for (int k = 0; k < 3; ++k) {
                    const double r = nt[k] - alpha * a[k] - beta * b[k];
                    residual += r * r;
                }
                if (alpha >= -eps && beta >= -eps && std::sqrt(residual) <= eps) return true;
            }
            for (size_t m = j + 1; m < n; ++m) {
                if (plane_of_t(m)) continue;
                const std::vector<double> e = normal(faces[m]);
                const double d = det(a, b, e);
                if (std::fabs(d) <= meet_det()) continue;
                if (det(nt, b, e) / d >= -eps && det(a, nt, e) / d >= -eps && det(a, b, nt) / d >= -eps) return true;
            }
        }
    }
    return false;
}

bool plainly_a_vertex(const std::vector<int>& faces) {
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j)
            for (size_t k = j + 1; k < faces.size(); ++k)
                if (std::fabs(normal_det(faces[i], faces[j], faces[k])) > meet_det()) return true;
    return false;
}

// The corners' faces after the rule, written plainly: faces of one normal on a corner stand for one
// another (the one of least distance), a face that touches is taken off where it has area at fewer
// than two vertices, and a corner that is then no vertex goes.
std::vector<std::vector<int>> plainly_without_touching_planes(std::vector<std::vector<int>> corners) {
    std::vector<int> stands_for(static_cast<size_t>(bc.nface) + 1);
    for (int f = 0; f <= bc.nface; ++f) stands_for[static_cast<size_t>(f)] = f;
    auto root = [&](int f) {
        while (stands_for[static_cast<size_t>(f)] != f) f = stands_for[static_cast<size_t>(f)];
        return f;
    };
    bool joined = false;
    for (const std::vector<int>& faces : corners)
        for (size_t i = 0; i < faces.size(); ++i)
            for (size_t k = i + 1; k < faces.size(); ++k) {
                if (!same_normal(faces[i], faces[k])) continue;
                const int rf = root(faces[i]), rg = root(faces[k]);
                if (rf == rg) continue;
                const bool f_first = bc.face_dist[rf] < bc.face_dist[rg] || (bc.face_dist[rf] == bc.face_dist[rg] && rf < rg);
                stands_for[static_cast<size_t>(f_first ? rg : rf)] = f_first ? rf : rg;
                joined = true;
            }
    if (joined)
        for (std::vector<int>& faces : corners) {
            std::vector<int> kept;
            for (int f : faces)
                if (std::find(kept.begin(), kept.end(), root(f)) == kept.end()) kept.push_back(root(f));
            faces = kept;
        }
    std::vector<int> area(static_cast<size_t>(bc.nface) + 1, 0);
    std::vector<std::vector<int>> touching(corners.size());
    std::vector<bool> was_vertex(corners.size());
    for (size_t c = 0; c < corners.size(); ++c) {
        was_vertex[c] = plainly_a_vertex(corners[c]);
        for (int f : corners[c]) {
            if (corners[c].size() > 3 && plainly_touches_among(f, corners[c]))
                touching[c].push_back(f);
            else if (was_vertex[c])
                ++area[static_cast<size_t>(f)];
        }
    }
    std::vector<std::vector<int>> left;
    for (size_t c = 0; c < corners.size(); ++c) {
        std::vector<int> faces;
        for (int f : corners[c])
            if (std::find(touching[c].begin(), touching[c].end(), f) == touching[c].end() || area[static_cast<size_t>(f)] >= 2)
                faces.push_back(f);
        if (faces.size() < corners[c].size() ? plainly_a_vertex(faces) : was_vertex[c]) left.push_back(faces);
    }
    return left;
}

// Random corners of four and five faces out of a few normals about one direction, some of them
// sums of two or three others (planes that touch along an edge or at the corner alone, within and
// just beyond the tolerance), and with copies: the rule leaves the corners as the plain rule does.
TEST(TouchingPlanes, CornersOfFewFacesAsThePlainRuleLeavesThem) {
    std::mt19937 random(84u);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> coin(0, 9);
    int taken_off = 0, copies_met = 0;
    for (int trial = 0; trial < 300; ++trial) {
        morph_test::reset_model(1);
        wxgen.eq_tolerance = trial % 2 == 0 ? 5e-7 : 5e-4;
        const double eps = wxgen.eq_tolerance;
        std::vector<std::array<double, 3>> normals;
        auto add = [&](double x, double y, double z) {
            const double length = std::sqrt(x * x + y * y + z * z);
            normals.push_back({x / length, y / length, z / length});
        };
        for (int i = 0; i < 5; ++i) add(unit(random) * 0.6, unit(random) * 0.6, 1.0);
        for (int i = 0; i < 4; ++i) {
            const auto& a = normals[static_cast<size_t>(coin(random) % 5)];
            const auto& b = normals[static_cast<size_t>((coin(random) % 4 + 1 + i) % 5)];
            const auto& e = normals[static_cast<size_t>(coin(random) % 5)];
            const double off = (coin(random) % 3) * eps * 0.6;
            if (i % 2 == 0)
                add(a[0] + b[0] + off, a[1] + b[1] - off, a[2] + b[2]);
            else
                add(a[0] + b[0] + e[0], a[1] + b[1] + e[1] + off, a[2] + b[2] + e[2]);
        }
        if (trial % 3 == 0) normals.push_back(normals[static_cast<size_t>(coin(random) % 5)]);
        bc.nface = static_cast<int>(normals.size());
        for (int f = 1; f <= bc.nface; ++f) {
            const auto& n = normals[static_cast<size_t>(f - 1)];
            bc.face_nx[f] = n[0], bc.face_ny[f] = n[1], bc.face_nz[f] = n[2];
            bc.face_dist[f] = 1.0 + 0.01 * coin(random);
            bc.face_xtl[f] = 1;
        }
        bc.xtl_face_first[1] = 1, bc.xtl_face_last[1] = bc.nface;
        std::vector<std::vector<int>> corners;
        for (int c = 1; c <= 12; ++c) {
            std::vector<int> faces;
            const int n = c % 4 == 0 ? 3 : 4 + c % 2;
            while (static_cast<int>(faces.size()) < n) {
                const int f = 1 + static_cast<int>(random() % static_cast<unsigned>(bc.nface));
                if (std::find(faces.begin(), faces.end(), f) == faces.end()) faces.push_back(f);
            }
            corners.push_back(faces);
            bc.corner_x[c] = 0.1 * c, bc.corner_y[c] = 0.2, bc.corner_z[c] = 3.0;
            bc.corner_nface[c] = n;
            for (int m = 1; m <= n; ++m) bc.corner_face[m][c] = faces[static_cast<size_t>(m - 1)];
        }
        bc.ncorner = 12;
        bc.xtl_corner_first[1] = 1, bc.xtl_corner_last[1] = 12;
        const std::vector<std::vector<int>> expected = plainly_without_touching_planes(corners);
        remove_touching_planes();
        ASSERT_EQ(bc.ncorner, static_cast<int>(expected.size())) << "trial " << trial;
        for (int c = 1; c <= bc.ncorner; ++c) {
            std::vector<int> faces;
            for (int m = 1; m <= bc.corner_nface[c]; ++m) faces.push_back(bc.corner_face[m][c]);
            EXPECT_EQ(faces, expected[static_cast<size_t>(c - 1)]) << "trial " << trial << " corner " << c;
            taken_off -= static_cast<int>(faces.size());
        }
        for (const std::vector<int>& faces : corners) taken_off += static_cast<int>(faces.size());
        copies_met += trial % 3 == 0;
    }
    // The cases reach the rule: faces are taken off.
    EXPECT_GT(taken_off, 300) << taken_off;
    EXPECT_GT(copies_met, 0);
}

// A face whose normal is another's turned by a part of eq_tolerance (one plane there) or by a little
// more (two planes), toward the direction that separates normals least in the first look for faces of
// one normal, on corners with and without the other face and with faces that touch: the rule leaves
// the corners as the plain rule does.
TEST(TouchingPlanes, FacesOfNearlyOneNormalAsThePlainRuleLeavesThem) {
    struct Case {
        double eps, turn;  // turn: the angle between the two normals, in eps
        bool share_a_corner;
    };
    const Case cases[] = {
        {5e-7, 0.0, true}, {5e-7, 0.5, true}, {5e-7, 0.97, true}, {5e-7, 1.05, true},
        {5e-4, 0.0, true}, {5e-4, 0.5, true}, {5e-4, 0.97, true}, {5e-4, 1.05, true}, {5e-4, 0.5, false},
    };
    for (const Case& test : cases) {
        morph_test::reset_model(1);
        wxgen.eq_tolerance = test.eps;
        std::vector<std::array<double, 3>> normals;
        auto add = [&](std::array<double, 3> n) {
            const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            normals.push_back({n[0] / length, n[1] / length, n[2] / length});
        };
        add({0.3, 0.1, 1.0}), add({-0.4, 0.3, 1.0}), add({0.1, -0.5, 1.0}), add({-0.2, -0.2, 1.0});
        const std::array<double, 3> a = normals[0], b = normals[1];
        add({a[0] + b[0], a[1] + b[1], a[2] + b[2]});  // touches along the edge of faces 1 and 2
        // Face 1 turned within its plane with (0.48, 0.6, 0.64): the most it can move along that.
        const double d[3] = {0.48, 0.6, 0.64};
        const double along = d[0] * a[0] + d[1] * a[1] + d[2] * a[2];
        double u[3] = {d[0] - along * a[0], d[1] - along * a[1], d[2] - along * a[2]};
        const double u_length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
        const double angle = test.turn * test.eps;
        for (double& x : u) x /= u_length;
        add({a[0] * std::cos(angle) + u[0] * std::sin(angle), a[1] * std::cos(angle) + u[1] * std::sin(angle),
             a[2] * std::cos(angle) + u[2] * std::sin(angle)});
        bc.nface = static_cast<int>(normals.size());
        for (int f = 1; f <= bc.nface; ++f) {
            const auto& n = normals[static_cast<size_t>(f - 1)];
            bc.face_nx[f] = n[0], bc.face_ny[f] = n[1], bc.face_nz[f] = n[2];
            bc.face_dist[f] = f == bc.nface ? 0.99 : 1.0;
            bc.face_xtl[f] = 1;
        }
        bc.xtl_face_first[1] = 1, bc.xtl_face_last[1] = bc.nface;
        const int copy = bc.nface;
        std::vector<std::vector<int>> corners = {{1, 2, 3, 5}, {2, 3, 4}, {1, 3, 4}, {2, 4, 5}};
        if (test.share_a_corner)
            corners.push_back({1, 2, 3, 4, copy}), corners.push_back({copy, 2, 5, 3});
        else
            corners.push_back({copy, 2, 4});
        for (size_t c = 1; c <= corners.size(); ++c) {
            const std::vector<int>& faces = corners[c - 1];
            bc.corner_x[c] = 0.1 * static_cast<double>(c), bc.corner_y[c] = 0.2, bc.corner_z[c] = 3.0;
            bc.corner_nface[c] = static_cast<int>(faces.size());
            for (size_t m = 1; m <= faces.size(); ++m) bc.corner_face[m][c] = faces[m - 1];
        }
        bc.ncorner = static_cast<int>(corners.size());
        bc.xtl_corner_first[1] = 1, bc.xtl_corner_last[1] = bc.ncorner;
        const std::vector<std::vector<int>> expected = plainly_without_touching_planes(corners);
        remove_touching_planes();
        std::vector<std::vector<int>> left;
        for (int c = 1; c <= bc.ncorner; ++c) {
            left.emplace_back();
            for (int m = 1; m <= bc.corner_nface[c]; ++m) left.back().push_back(bc.corner_face[m][c]);
        }
        EXPECT_EQ(left, expected) << "eps " << test.eps << " turn " << test.turn;
        // One plane on a corner that lists both: the copy, nearer the centre, stands for face 1.
        const bool one_plane = test.turn < 1.0 && test.share_a_corner;
        bool face_1_listed = false;
        for (const std::vector<int>& faces : left) face_1_listed |= std::find(faces.begin(), faces.end(), 1) != faces.end();
        EXPECT_EQ(face_1_listed, !one_plane) << "eps " << test.eps << " turn " << test.turn;
    }
}

}  // namespace
}  // namespace touching_planes_test_file
