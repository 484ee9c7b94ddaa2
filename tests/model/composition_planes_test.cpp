#include "composition_planes.h"

#include "calc.h"
#include "edges.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

using kaldex::test::ScriptedSeam;
using namespace morph_test;

namespace {

void main_crystal(int pg, std::initializer_list<std::tuple<int, int, int, double>> forms) {
    reset_model(pg);
    for (const auto& [h, k, l, d] : forms) add_form(h, k, l, d);
    ScriptedSeam seam;
    clcmn();
    ASSERT_EQ(wxgen.calc_abort, 0);
    bc.ncrystal = 1;
}

void add_plane(int h, int k, int l, int type = 1) {
    const int i = ++bc.ncplane;
    bc.cplane_type[i] = type;
    bc.cplane_hkl[1][i] = h, bc.cplane_hkl[2][i] = k, bc.cplane_hkl[3][i] = l;
}

int corner_at(double x, double y, double z) {
    for (int c = 1; c <= bc.ncorner; ++c)
        if (std::fabs(bc.corner_x[c] - x) < 1e-6 && std::fabs(bc.corner_y[c] - y) < 1e-6 &&
            std::fabs(bc.corner_z[c] - z) < 1e-6)
            return c;
    return 0;
}

// The cut crystal with its edges rebuilt, as the driver does after the cut.
void cut_and_rebuild() {
    cplane(crystal_scale(1));
    ASSERT_EQ(wxgen.calc_abort, 0);
    edges();
    ASSERT_EQ(wxgen.calc_abort, 0);
}

TEST(Cplane, NoPlanesOnlyResetsTheLists) {
    main_crystal(32, {{1, 0, 0, 1.0}});
    const int nf = bc.nface, nc = bc.ncorner;
    bc.xtl_corner_last[1] = 3;
    cplane(crystal_scale(1));
    EXPECT_EQ(bc.nface, nf);
    EXPECT_EQ(bc.ncorner, nc);
    EXPECT_EQ(bc.nface_list, nf);
    EXPECT_EQ(bc.xtl_corner_last[1], nc);
    EXPECT_EQ(bc.nedge, 0);
    EXPECT_EQ(bc.ncpface, 0);
}

TEST(Cplane, CubeCutByTheBasalPlane) {
    main_crystal(32, {{1, 0, 0, 1.0}});
    add_plane(0, 0, 1);
    cut_and_rebuild();
    ASSERT_EQ(bc.nface, 7);
    EXPECT_EQ(bc.ncpface, 1);
    EXPECT_EQ(bc.cpface[1], 7);
    EXPECT_EQ(bc.face_dist[7], 0.0);
    EXPECT_EQ(bc.face_xtl[7], 1);
    EXPECT_EQ(bc.face_form[7], 0);
    EXPECT_NEAR(bc.face_nz[7], 1.0, 1e-12);
    EXPECT_EQ(bc.face_hkl[7][3], 1);
    ASSERT_EQ(bc.ncorner, 8);
    for (double x : {-1.0, 1.0})
        for (double y : {-1.0, 1.0}) {
            EXPECT_NE(corner_at(x, y, -1.0), 0) << x << " " << y;
            const int c = corner_at(x, y, 0.0);
            ASSERT_NE(c, 0) << x << " " << y;
            EXPECT_TRUE(corner_lists(c, 7));
            EXPECT_EQ(corner_at(x, y, 1.0), 0);
        }
    EXPECT_EQ(bc.nedge, 12);
    expect_sound_polyhedron(1);
}

TEST(Cplane, CornersOnThePlaneAreKeptAndGainThePlane) {
    // Octahedron with corners at (±1 0 0), (0 ±1 0), (0 0 ±1): the plane (001) passes through four.
    main_crystal(32, {{1, 1, 1, 1.0 / std::sqrt(3.0)}});
    add_plane(0, 0, 1);
    cut_and_rebuild();
    EXPECT_EQ(bc.ncorner, 5);
    for (const Vec& p : {Vec{1, 0, 0}, Vec{-1, 0, 0}, Vec{0, 1, 0}, Vec{0, -1, 0}}) {
        int c = 0;
        for (int i = 1; i <= bc.ncorner; ++i)
            if (std::fabs(bc.corner_x[i] - p.x) < 1e-6 && std::fabs(bc.corner_y[i] - p.y) < 1e-6 &&
                std::fabs(bc.corner_z[i]) < 1e-6)
                c = i;
        ASSERT_NE(c, 0);
        EXPECT_TRUE(corner_lists(c, bc.nface));
    }
}

TEST(Cplane, TwoPlanesMeetOnAFaceOnlyWithEdgesInFaces) {
    for (int option : {0, 1}) {
        SCOPED_TRACE("edges in faces " + std::to_string(option));
        main_crystal(32, {{1, 0, 0, 1.0}});
        bc.edges_in_faces = option;
        add_plane(1, 0, 0);
        add_plane(0, 1, 0);
        cplane(crystal_scale(1));
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(corner_at(0.0, 0.0, 1.0) != 0, option == 1);
        EXPECT_EQ(corner_at(0.0, 0.0, -1.0) != 0, option == 1);
        EXPECT_NE(corner_at(0.0, -1.0, 1.0), 0);  // plane (100) on the top edge
        EXPECT_EQ(bc.ncpface, 2);
        if (option) {
            edges();
            expect_sound_polyhedron(1);
        }
    }
}

TEST(Cplane, RhombicSectionContainsTheTwinAxis) {
    // Twin axis t = [010]; the section normal is t (t.n) - n |t|^2 for the indexed normal n.
    struct Case {
        int h, l;
        Vec normal;
    };
    const Case cases[] = {{1, 1, {-1.0 / std::sqrt(2.0), 0.0, -1.0 / std::sqrt(2.0)}},
                          {1, 2, {-1.0 / std::sqrt(5.0), 0.0, -2.0 / std::sqrt(5.0)}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l);
        main_crystal(32, {{1, 0, 0, 1.0}});
        bc.ntwin = 1;
        bc.twin_type[1] = 2;
        bc.twin_hkl[2][1] = 1;
        add_plane(c.h, 0, c.l, 2);
        cut_and_rebuild();
        const int f = bc.nface;
        EXPECT_NEAR(bc.face_nx[f], c.normal.x, 1e-6);
        EXPECT_NEAR(bc.face_ny[f], c.normal.y, 1e-6);
        EXPECT_NEAR(bc.face_nz[f], c.normal.z, 1e-6);
        EXPECT_NEAR(bc.twin_axis[2][1], 1.0, 1e-6);
        EXPECT_EQ(bc.face_hkl[f][1], c.h);
        EXPECT_EQ(bc.face_hkl[f][3], c.l);
        // (101) passes exactly through cube edges, where the edge rule cannot tell the faces apart.
        if (c.l == 2) expect_sound_polyhedron(1);
    }
}

TEST(Cplane, RefusesPlanesWithoutANormal) {
    struct Case {
        int h, k, l, type, twins;
        const char* message;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 0, "Composition plane 2 has no normal (indices 0 0 0) - aborting calculation"},
        {1, 0, 1, 2, 0, "Composition plane 2 is a rhombic section but has no twin axis - aborting calculation"},
        {0, 1, 0, 2, 1,
         "Composition plane 2: the rhombic section is not defined, its plane is perpendicular to the twin axis - "
         "aborting calculation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        main_crystal(32, {{1, 0, 0, 1.0}});
        const int nf = bc.nface, nc = bc.ncorner;
        bc.ntwin = c.twins;
        bc.twin_type[1] = 2;
        bc.twin_hkl[2][1] = 1;
        add_plane(0, 0, 1);
        add_plane(c.h, c.k, c.l, c.type);
        ScriptedSeam seam;
        seam.expect(c.message, "Message");
        cplane(crystal_scale(1));
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.calc_abort, 1);
        EXPECT_EQ(bc.nface, nf);  // nothing added or cut
        EXPECT_EQ(bc.ncorner, nc);
    }
}

TEST(Cplane, FullPlaneListStopsTheCut) {
    main_crystal(32, {{1, 0, 0, 1.0}});
    bc.ncpface = 50;
    add_plane(0, 0, 1);
    ScriptedSeam seam;
    seam.expect("Limit reached for composition-plane faces: 51", "Warning");
    cplane(crystal_scale(1));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 1);
    EXPECT_EQ(bc.ncpface, 50);

    main_crystal(32, {{1, 0, 0, 1.0}});
    bc.ncplane = 21;
    ScriptedSeam too_many;
    too_many.expect("Limit reached for composition planes: 21", "Warning");
    cplane(crystal_scale(1));
    EXPECT_TRUE(too_many.done());
    EXPECT_EQ(bc.nface, 6);
}

}  // namespace
