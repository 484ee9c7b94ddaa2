// The Donnay-Harker road on real mineral cells: for each growth law, the calculated crystal agrees
// with qhull's intersection of the same half-spaces (planes from the indices and the cell, computed
// in the test) in its corners, volume and the share of the surface each form takes.
#include "calc.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"
#include "sg_select.h"
#include "sg_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace mineral_morphology_test_file {
using namespace morph_test;

namespace {

struct MineralCell {
    const char* name;
    int number;
    int row;  // 1-based row of TabSgName
    double a, b, c, alpha, beta, gamma;
};

const MineralCell minerals[] = {
#include "mineral_cells.inc"
};

int crystal_system(int number) {
    if (number <= 2) return 1;
    if (number <= 15) return 2;
    if (number <= 74) return 3;
    if (number <= 142) return 5;
    if (number <= 167) return 4;
    if (number <= 194) return 6;
    return 7;
}

struct Solid {
    std::vector<Vec> vertices;
    double volume = 0.0;
    std::map<int, double> form_area;  // by form number
    double area = 0.0;
};

FILE* sink() {
    static FILE* f = std::fopen("/dev/null", "w");
    return f;
}

// qhull on points; the hull's facets with their areas go to visit(normal, offset, area).
template <class Visit>
bool qhull_hull(std::vector<double> points, double* volume, Visit visit) {
    qhT context;
    qhT* qh = &context;
    qh_zero(qh, sink());
    char options[] = "qhull";
    const int n = static_cast<int>(points.size() / 3);
    const int code = qh_new_qhull(qh, 3, n, points.data(), False, options, nullptr, sink());
    if (code == 0) {
        qh_getarea(qh, qh->facet_list);
        *volume = qh->totvol;
        facetT* facet;
        FORALLfacets { visit(facet->normal, facet->offset, facet->f.area); }
    }
    int curlong, totlong;
    qh_freeqhull(qh, !qh_ALL);
    qh_memfreeshort(qh, &curlong, &totlong);
    return code == 0;
}

// The intersection of n·x <= d (origin inside): the dual hull's facets are its vertices, whose own
// hull gives the volume and the area in each plane.
Solid independent_solid(const std::vector<Plane>& planes) {
    Solid s;
    std::vector<double> dual;
    for (const Plane& p : planes) dual.insert(dual.end(), {p.n.x / p.d, p.n.y / p.d, p.n.z / p.d});
    double ignored;
    std::vector<double> points;
    const bool dual_ok = qhull_hull(dual, &ignored, [&](const double* normal, double offset, double) {
        const Vec v{normal[0] / -offset, normal[1] / -offset, normal[2] / -offset};
        for (const Vec& w : s.vertices)
            if (norm(w - v) <= 1e-9 * norm(v)) return;
        s.vertices.push_back(v);
        points.insert(points.end(), {v.x, v.y, v.z});
    });
    EXPECT_TRUE(dual_ok);
    qhull_hull(points, &s.volume, [&](const double* normal, double, double area) {
        const Vec m{normal[0], normal[1], normal[2]};
        for (const Plane& p : planes)
            if (norm(p.n - m) <= 1e-6) {
                s.form_area[bc.face_form[p.face]] += area;
                s.area += area;
                return;
            }
        ADD_FAILURE() << "a facet of the hull lies in no plane";
    });
    return s;
}

// Volume and areas from the engine's corners: each face's corners in angular order.
Solid engine_solid() {
    Solid s;
    for (int c = bc.xtl_corner_first[1]; c <= bc.xtl_corner_last[1]; ++c)
        s.vertices.push_back({bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]});
    for (int f = bc.xtl_face_first[1]; f <= bc.xtl_face_last[1]; ++f) {
        std::vector<Vec> polygon;
        for (int c = bc.xtl_corner_first[1]; c <= bc.xtl_corner_last[1]; ++c)
            if (corner_lists(c, f)) polygon.push_back({bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]});
        if (polygon.size() < 3) continue;
        const Vec n{bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]};
        Vec centre{0, 0, 0};
        for (const Vec& p : polygon) centre = centre + (1.0 / polygon.size()) * p;
        const Vec u = (1.0 / norm(polygon[0] - centre)) * (polygon[0] - centre), w = cross(n, u);
        std::sort(polygon.begin(), polygon.end(), [&](const Vec& p, const Vec& q) {
            return std::atan2(dot(p - centre, w), dot(p - centre, u)) < std::atan2(dot(q - centre, w), dot(q - centre, u));
        });
        double area = 0.0;
        for (size_t i = 0; i < polygon.size(); ++i)
            area += 0.5 * dot(n, cross(polygon[i] - centre, polygon[(i + 1) % polygon.size()] - centre));
        s.form_area[bc.face_form[f]] += area;
        s.area += area;
        s.volume += area * bc.face_dist[f] / 3.0;
    }
    return s;
}

}  // namespace

TEST(MineralMorphology, DonnayHarkerSolidsAgreeWithAnIndependentIntersection) {
    ASSERT_GE(std::size(minerals), 50u);
    for (const MineralCell& m : minerals) {
        for (int law : {0, 1, 2}) {
            SCOPED_TRACE(std::string(m.name) + " (" + std::to_string(m.number) + "), growth law " + std::to_string(law));
            reset_model(0);
            set_cell(m.a, m.b, m.c, m.alpha, m.beta, m.gamma);
            bc.xtl_system[1] = crystal_system(m.number);
            // The dialog's defaults.
            bc.spgp_option_b = law;
            bc.spgp_k = 1.0;
            bc.spgp_max_forms = 20;
            for (int i = 1; i <= 3; ++i) bc.spgp_widths[i] = 6;
            ScriptedSeam seam;
            seam.allow_any(wxOK);
            ASSERT_EQ(dosginfo(TabSgName[m.row - 1].HallSymbol, 1, 0, false), 0);
            ASSERT_GT(bc.nform, 0);
            calcall();
            ASSERT_EQ(wxgen.calc_abort, 0);
            for (const auto& p : seam.seen())
                EXPECT_EQ(p.text.find("Closed form not defined"), std::string::npos) << p.text;
            expect_sound_polyhedron(1);

            const Solid engine = engine_solid();
            const Solid reference = independent_solid(independent_planes(1));
            EXPECT_EQ(engine.vertices.size(), reference.vertices.size());
            EXPECT_NEAR(engine.volume, reference.volume, 1e-7 * reference.volume);
            for (const auto& [form, area] : reference.form_area)
                EXPECT_NEAR(engine.form_area.count(form) ? engine.form_area.at(form) / engine.area : 0.0,
                            area / reference.area, 1e-7)
                    << "form " << form;
            for (const auto& [form, area] : engine.form_area)
                EXPECT_TRUE(reference.form_area.count(form) || area <= 1e-9 * engine.area) << "form " << form;
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace mineral_morphology_test_file
