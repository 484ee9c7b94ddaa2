#include "composition_planes.h"

#include "calc.h"
#include "edges.h"
#include "kdx_read.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"
#include "touching_crystals.h"
#include "twin_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace composition_planes_test_file {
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
    cplane(crystal_scale(1), LengthUnit{});
    ASSERT_EQ(wxgen.calc_abort, 0);
    edges();
    ASSERT_EQ(wxgen.calc_abort, 0);
}

TEST(Cplane, NoPlanesOnlyResetsTheLists) {
    main_crystal(32, {{1, 0, 0, 1.0}});
    const int nf = bc.nface, nc = bc.ncorner;
    bc.xtl_corner_last[1] = 3;
    cplane(crystal_scale(1), LengthUnit{});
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

// The corners where two planes meet on a face are corners of the cut solid, whether or not the
// edges in faces are drawn.
TEST(Cplane, TwoPlanesMeetOnAFaceWhateverTheEdgesInFacesOption) {
    for (int option : {0, 1}) {
        SCOPED_TRACE("edges in faces " + std::to_string(option));
        main_crystal(32, {{1, 0, 0, 1.0}});
        bc.edges_in_faces = option;
        add_plane(1, 0, 0);
        add_plane(0, 1, 0);
        cplane(crystal_scale(1), LengthUnit{});
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_NE(corner_at(0.0, 0.0, 1.0), 0);
        EXPECT_NE(corner_at(0.0, 0.0, -1.0), 0);
        EXPECT_NE(corner_at(0.0, -1.0, 1.0), 0);  // plane (100) on the top edge
        EXPECT_EQ(bc.ncpface, 2);
        edges();
        expect_sound_polyhedron(1);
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

// Whether a plane has a normal does not hang on the units of the cell: a rhombic section of a
// cube cell typed in picometres is the one of the cell typed in angstroms.
TEST(Cplane, RhombicSectionInAnyUnitsOfTheCell) {
    for (double a : {0.5, 5.0, 500.0}) {
        SCOPED_TRACE("cell " + std::to_string(a));
        reset_model(32);
        set_cell(a, a, a, 90, 90, 90);
        add_form(1, 0, 0, 1.0);
        {
            ScriptedSeam seam;
            clcmn();
            ASSERT_EQ(wxgen.calc_abort, 0);
        }
        bc.ncrystal = 1;
        bc.ntwin = 1;
        bc.twin_type[1] = 1;
        bc.twin_hkl[1][1] = bc.twin_hkl[2][1] = bc.twin_hkl[3][1] = 1;
        add_plane(1, -1, 0, 2);
        add_plane(1, 0, 0);
        cut_and_rebuild();
        EXPECT_NEAR(bc.face_nx[bc.nface - 1], -1.0 / std::sqrt(2.0), 1e-9);
        EXPECT_NEAR(bc.face_ny[bc.nface - 1], 1.0 / std::sqrt(2.0), 1e-9);
        EXPECT_NEAR(bc.face_nx[bc.nface], 1.0, 1e-9);
        expect_sound_polyhedron(1);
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
        cplane(crystal_scale(1), LengthUnit{});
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
    cplane(crystal_scale(1), LengthUnit{});
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 1);
    EXPECT_EQ(bc.ncpface, 50);

    main_crystal(32, {{1, 0, 0, 1.0}});
    bc.ncplane = 21;
    ScriptedSeam too_many;
    too_many.expect("Limit reached for composition planes: 21", "Warning");
    cplane(crystal_scale(1), LengthUnit{});
    EXPECT_TRUE(too_many.done());
    EXPECT_EQ(bc.nface, 6);
}


// ---- Contact twins cut by lists of indexed planes and rhombic sections ----

struct Plane {
    int type;  // cplane_type_indexed or cplane_type_rhombic
    double i1, i2, i3;
};

struct Operator {
    int type;  // twin_type_reflection or twin_type_rotation
    double i1, i2, i3, angle;
};

// Read an example crystal, make it a contact twin of the operators cut by the planes.
void contact_twin(const char* example, const std::vector<Operator>& ops, const std::vector<Plane>& planes) {
    reset_model(32);
    int err = 0;
    {
        ScriptedSeam seam;
        seam.allow_any(wxOK);  // the switch to Cartesian mode
        finoutr(0, (std::string(KALDEX_SOURCE_DIR) + "/examples/" + example).c_str(), err);
    }
    ASSERT_EQ(err, 0) << example;
    bc.clino_view = 0;  // the stored view plays no part
    bc.twin_state = 1;
    bc.twin_kind = twin_kind_contact;
    bc.ntwin = 0;
    for (const Operator& op : ops) {
        const int t = ++bc.ntwin;
        bc.twin_type[t] = op.type;
        const double q[3] = {op.i1, op.i2, op.i3};
        for (int c = 0; c < 3; ++c) {
            bc.twin_hkl[c + 1][t] = static_cast<int>(q[c]);
            bc.twin_q[c + 1][t] = q[c];
        }
        bc.twin_angle[t] = op.angle;
        bc.twin_parent[t] = 0;
        bc.twin_scale[t] = 1.0;
    }
    bc.ncplane = 0;
    for (const Plane& p : planes) {
        const int i = ++bc.ncplane;
        bc.cplane_type[i] = p.type;
        const double q[3] = {p.i1, p.i2, p.i3};
        for (int c = 0; c < 3; ++c) {
            bc.cplane_hkl[c + 1][i] = static_cast<int>(q[c]);
            bc.cplane_q[c + 1][i] = q[c];
        }
    }
}

// The solid of crystal j's planes about a point inside them: the centre of their vertices, found
// here by intersecting every triple of planes. A plane listed again (a rhombic section on an
// indexed plane) is one face: the first.
oracle::Solid solid_of(int j, oracle::Point& at) {
    double size = 0.0;
    for (const oracle::HalfSpace& h : oracle::crystal_planes(j)) size = std::max(size, std::fabs(h.d));
    std::vector<oracle::HalfSpace> planes;
    for (const oracle::HalfSpace& h : oracle::crystal_planes(j)) {
        bool again = false;
        for (const oracle::HalfSpace& g : planes)
            again = again || (oracle::dot(h.n, g.n) > 1.0 - 1e-12 && std::fabs(h.d - g.d) <= 1e-9 * size);
        if (!again) planes.push_back(h);
    }
    std::vector<morph_test::Plane> own;
    for (const oracle::HalfSpace& h : planes) own.push_back({{h.n[0], h.n[1], h.n[2]}, h.d / size, h.face});
    const std::vector<morph_test::Vertex> vertices = morph_test::brute_force_vertices(own);
    at = {0, 0, 0};
    for (const morph_test::Vertex& v : vertices) {
        at[0] += size * v.p.x / static_cast<double>(vertices.size());
        at[1] += size * v.p.y / static_cast<double>(vertices.size());
        at[2] += size * v.p.z / static_cast<double>(vertices.size());
    }
    return oracle::intersect(planes, at);
}

// What is wrong with crystals 1..ncrystal against the solids of their planes, given the texts the
// calculation showed; empty when all is right.
std::string judge(const std::vector<std::string>& texts) {
    std::string wrong;
    for (const std::string& t : texts) wrong += "said: " + t + "; ";
    if (wxgen.calc_abort) return wrong + "refused";
    for (int j = 1; j <= bc.ncrystal; ++j) {
        oracle::Point at;
        const oracle::Solid solid = solid_of(j, at);
        const std::string r = oracle::compare_with_solid(j, solid, at);
        if (!r.empty()) wrong += "crystal " + std::to_string(j) + ": " + r;
    }
    return wrong;
}

// Faces (counted on edges), corners and edges of crystal j, and the volume of its solid.
struct Counts {
    int faces, corners, edges;
    double volume;
};

Counts counts_of(int j) {
    const oracle::Computed got = oracle::computed_crystal(j);
    oracle::Point at;
    return {static_cast<int>(got.face_edges.size()), static_cast<int>(got.corners.size()), got.edges,
            solid_of(j, at).volume};
}

constexpr int rhombic = cplane_type_rhombic, indexed = cplane_type_indexed;
constexpr int reflection = twin_type_reflection, rotation = twin_type_rotation;

TEST(ContactTwinPlanes, MixedListsCutEachIndividualToTheSolidOfItsPlanes) {
    struct Case {
        const char* name;
        const char* example;
        std::vector<Operator> ops;
        std::vector<Plane> planes;
        Counts each;  // of every individual; 0: not checked
    };
    const Case cases[] = {
        {"cube, reflection (111), rhombic (1-10), (100), rhombic (01-1)",
         "cube.kdx",
         {{reflection, 1, 1, 1, 180}},
         {{rhombic, 1, -1, 0}, {indexed, 1, 0, 0}, {rhombic, 0, 1, -1}},
         {4, 4, 6, 1.0 / 6.0}},
        {"spinel twin of the cube, (100), (010), rhombic (110)",
         "spinel_twin_cube.kdx",
         {{rotation, 1, 1, 1, 180}},
         {{indexed, 1, 0, 0}, {indexed, 0, 1, 0}, {rhombic, 1, 1, 0}},
         {6, 7, 11, 0}},
        {"cube, rotation 180 about [111], (100), rhombic (1-10)",
         "cube.kdx",
         {{rotation, 1, 1, 1, 180}},
         {{indexed, 1, 0, 0}, {rhombic, 1, -1, 0}},
         {0, 0, 0, 0}},
        {"cube, rotation 90 about [001], (-1-10) and rhombic (111) in its plane",
         "cube.kdx",
         {{rotation, 0, 0, 1, 90}},
         {{indexed, -1, -1, 0}, {rhombic, 1, 1, 1}},
         {5, 6, 9, 4.0}},
        {"Cartesian cube, reflections (122) and (21-2), rhombic (1-1-1), (220)",
         "cartesian_cube.kdx",
         {{reflection, 1, 2, 2, 180}, {reflection, 2, 1, -2, 180}},
         {{rhombic, 1, -1, -1}, {indexed, 2, 2, 0}},
         {0, 0, 0, 0}},
        {"Cartesian cube, rotation 180 about [111], (100), rhombic (1-10)",
         "cartesian_cube.kdx",
         {{rotation, 1, 1, 1, 180}},
         {{indexed, 1, 0, 0}, {rhombic, 1, -1, 0}},
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contact_twin(c.example, c.ops, c.planes);
        const std::vector<std::string> texts = touching::calculate();
        EXPECT_EQ(judge(texts), "");
        ASSERT_EQ(bc.ncrystal, static_cast<int>(c.ops.size()) + 1);
        for (int j = 1; j <= bc.ncrystal; ++j) {
            const Counts got = counts_of(j);
            if (c.each.faces != 0) {
                EXPECT_EQ(got.faces, c.each.faces) << "crystal " << j;
                EXPECT_EQ(got.corners, c.each.corners) << "crystal " << j;
                EXPECT_EQ(got.edges, c.each.edges) << "crystal " << j;
            }
            if (c.each.volume != 0.0) EXPECT_NEAR(got.volume, c.each.volume, 1e-9) << "crystal " << j;
        }
    }
}


// Random crystals made contact twins by a random operator and cut by two to four random planes,
// indexed planes and rhombic sections mixed; standard and Cartesian mode; every distance times 1,
// 1e-3 and 1e3. A list whose planes leave no solid (which the calculation must say), or a rhombic
// section perpendicular to its axis, is passed over.
TEST(ContactTwinPlanes, RandomMixedListsEqualTheSolidsOfTheirPlanes) {
    const int codes[] = {32, 8, 20, 27, 2, 13, 5};
    int judged = 0;
    for (bool cartesian : {false, true})
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE((cartesian ? "Cartesian seed " : "seed ") + std::to_string(seed));
            std::mt19937 random(seed);
            auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
            auto indices = [&](double q[3]) {
                do {
                    for (int c = 0; c < 3; ++c) q[c] = index(-2, 2);
                } while (q[0] == 0 && q[1] == 0 && q[2] == 0);
            };
            if (cartesian) {
                contact_twin("cartesian_cube.kdx", {}, {});
                for (int n = index(0, 2); n > 0; --n) {
                    double q[3];
                    indices(q);
                    bool repeated = false;  // a form along the normal of another
                    for (int m = 1; m <= bc.nform; ++m) {
                        const double* r = &bc.form_q[m][1];
                        repeated = repeated || (q[1] * r[2] == q[2] * r[1] && q[2] * r[0] == q[0] * r[2] &&
                                                q[0] * r[1] == q[1] * r[0] && q[0] * r[0] + q[1] * r[1] + q[2] * r[2] > 0);
                    }
                    if (repeated) continue;
                    morph_test::add_cartesian_form(q[0], q[1], q[2], std::uniform_real_distribution<double>(1.0, 1.5)(random));
                }
            } else {
                kaldex::test::ScriptedSeam quiet;
                quiet.allow_any(wxCANCEL);
                twin_fixture::random_crystal(codes[seed % 7], false, seed, 40, 2, 1.0, 1.3);
                // Parallel faces of two forms are the corner search's matter, not the cut's.
                bool parallel = false;
                for (int n = 1; n <= bc.nform && !parallel; ++n) parallel = touching::parallel_to_another_form(1, n);
                if (parallel) continue;
            }
            std::vector<Operator> ops{{index(1, 2), 0, 0, 0, index(0, 1) ? 180.0 : 60.0 + index(0, 6) * 15.0}};
            indices(&ops[0].i1);
            std::vector<Plane> planes;
            for (int n = index(2, 4); n > 0; --n) {
                planes.push_back({index(0, 1) ? rhombic : indexed, 0, 0, 0});
                indices(&planes.back().i1);
            }
            if (cartesian) {
                const int forms = bc.nform;
                const ct_bc crystal = bc;
                contact_twin("cartesian_cube.kdx", ops, planes);
                for (int n = 1; n <= forms; ++n) {
                    for (int c = 1; c <= 3; ++c) bc.form_q[n][c] = crystal.form_q[n][c];
                    bc.form_dist[n] = crystal.form_dist[n];
                }
                bc.nform = bc.xtl_form_last[1] = forms;
            } else {
                const ct_bc crystal = bc;
                contact_twin("cube.kdx", ops, planes);
                for (int n = 1; n <= crystal.nform; ++n) {
                    for (int c = 1; c <= 3; ++c) bc.form_hkl[n][c] = crystal.form_hkl[n][c];
                    bc.form_dist[n] = crystal.form_dist[n];
                }
                bc.nform = bc.xtl_form_last[1] = crystal.nform;
                bc.point_group[1] = crystal.point_group[1];
                morph_test::set_cell(crystal.cell_a[1], crystal.cell_b[1], crystal.cell_c[1], crystal.cell_alpha[1],
                                     crystal.cell_beta[1], crystal.cell_gamma[1]);
            }
            const ct_bc built = bc;
            int counts[3] = {0, 0, 0};
            for (double scale : {1.0, 1e-3, 1e3}) {
                SCOPED_TRACE("times " + std::to_string(scale));
                bc = built;
                for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= scale;
                std::vector<std::string> texts;
                for (const std::string& t : touching::calculate())
                    if (t.rfind("Form already defined", 0) != 0) texts.push_back(t);  // a form repeated by symmetry
                if (wxgen.calc_abort && !texts.empty() && texts.back().find("perpendicular to the twin axis") != std::string::npos)
                    break;
                oracle::Point at;
                const oracle::Solid cut = solid_of(1, at);
                // Planes that leave no point strictly inside them all cut the whole crystal away: the
                // calculation says so, and of those alone (a calculation ended earlier aside).
                const bool cut_away = wxgen.calc_abort != 0 && !texts.empty() &&
                                      texts.back().rfind("The composition planes cut the whole crystal away", 0) == 0;
                if (!wxgen.calc_abort || cut_away) EXPECT_EQ(cut_away, !cut.bounded);
                if (!cut.bounded || !(cut.volume > 1e-3 * scale * scale * scale)) break;
                judged += scale == 1.0;
                EXPECT_EQ(judge(texts), "");
                if (scale == 1.0) {
                    counts[0] = bc.nface, counts[1] = bc.ncorner, counts[2] = bc.nedge;
                } else {
                    EXPECT_EQ(bc.nface, counts[0]);
                    EXPECT_EQ(bc.ncorner, counts[1]);
                    EXPECT_EQ(bc.nedge, counts[2]);
                }
            }
        }
    EXPECT_GE(judged, 40);
}


// A contact twin with every distance times 1e-3, 1 and 1e3 is the same solid, scaled: the cut
// decides by the crystal's size which corners lie beyond a plane. The box has a corner 7e-5 of
// its size beyond the plane (1 -1 0).
TEST(ContactTwinPlanes, TheSameSolidAtEveryScale) {
    struct Case {
        const char* name;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"box with a corner just beyond the plane",
         [] {
             contact_twin("cube.kdx", {{reflection, 1, -1, 0, 180}}, {{indexed, 1, -1, 0}});
             bc.point_group[1] = 8;  // mmm: {100}, {010} and {001} are forms of their own
             bc.form_hkl[1][1] = 1, bc.form_hkl[1][2] = 0, bc.form_hkl[1][3] = 0, bc.form_dist[1] = 1.0;
             morph_test::add_form(0, 1, 0, 1.0 - 1e-4);
             morph_test::add_form(0, 0, 1, 1.0);
         }},
        {"cube, reflection (111), rhombic (1-10), (100), rhombic (01-1)",
         [] {
             contact_twin("cube.kdx", {{reflection, 1, 1, 1, 180}},
                          {{rhombic, 1, -1, 0}, {indexed, 1, 0, 0}, {rhombic, 0, 1, -1}});
         }},
        {"spinel twin", [] { contact_twin("contact_twin.kdx", {{reflection, 1, 1, 1, 180}}, {{indexed, 1, 1, 1}}); }},
        {"Cartesian cube, reflections (122) and (21-2), rhombic (1-1-1), (220)",
         [] {
             contact_twin("cartesian_cube.kdx", {{reflection, 1, 2, 2, 180}, {reflection, 2, 1, -2, 180}},
                          {{rhombic, 1, -1, -1}, {indexed, 2, 2, 0}});
         }},
    };
    struct Model {
        int faces, corners, edges;
        std::vector<morph_test::Vec> points;  // divided by the scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Model> models;
        for (double scale : {1.0, 1e-3, 1e3}) {
            SCOPED_TRACE("times " + std::to_string(scale));
            c.build();
            for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= scale;
            const std::vector<std::string> texts = touching::calculate();
            ASSERT_EQ(wxgen.calc_abort, 0);
            EXPECT_EQ(judge(texts), "");
            Model m{bc.nface, bc.ncorner, bc.nedge, {}};
            for (int i = 1; i <= bc.ncorner; ++i)
                m.points.push_back((1.0 / scale) * morph_test::Vec{bc.corner_x[i], bc.corner_y[i], bc.corner_z[i]});
            models.push_back(m);
        }
        for (size_t i = 1; i < models.size(); ++i) {
            EXPECT_EQ(models[i].faces, models[0].faces) << "scale " << i;
            EXPECT_EQ(models[i].corners, models[0].corners) << "scale " << i;
            EXPECT_EQ(models[i].edges, models[0].edges) << "scale " << i;
            for (const morph_test::Vec& p : models[i].points) {
                double nearest = HUGE_VAL;
                for (const morph_test::Vec& q : models[0].points) nearest = std::min(nearest, morph_test::norm(p - q));
                EXPECT_LE(nearest, 1e-9) << "scale " << i << ": corner " << p.x << " " << p.y << " " << p.z;
            }
        }
    }
}

// Composition planes whose inner sides meet in a plane or a line cut the whole crystal away: the
// calculation says so and ends with the data as typed; planes that leave a solid say nothing.
TEST(ContactTwinPlanes, PlanesThatCutTheWholeCrystalAwayEndTheCalculation) {
    struct Case {
        const char* name;
        std::vector<Operator> ops;
        std::vector<Plane> planes;
        const char* left;  // the faces, corners and edges left; nullptr: a whole solid
    };
    const Case cases[] = {
        {"a flat piece: (100), rhombic (110), (-100)",
         {{reflection, 1, 1, 1, 180}},
         {{indexed, 1, 0, 0}, {rhombic, 1, 1, 0}, {indexed, -1, 0, 0}},
         "6 faces, 4 corners, 6 edges"},
        {"a line: (100), rhombic (1-10), (-100), (010)",
         {{rotation, 1, 1, 1, 180}},
         {{indexed, 1, 0, 0}, {rhombic, 1, -1, 0}, {indexed, -1, 0, 0}, {indexed, 0, 1, 0}},
         "2 faces, 2 corners, 1 edges"},
        {"a whole solid: rhombic (1-10), (100), rhombic (01-1)",
         {{reflection, 1, 1, 1, 180}},
         {{rhombic, 1, -1, 0}, {indexed, 1, 0, 0}, {rhombic, 0, 1, -1}},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contact_twin("cube.kdx", c.ops, c.planes);
        const ct_bc typed = bc;
        ScriptedSeam seam;
        if (c.left)
            seam.expect(std::string("The composition planes cut the whole crystal away: what is left is not a whole "
                                    "solid (") +
                            c.left + ") - check the composition planes - aborting calculation",
                        "Message");
        EXPECT_EQ(calcall_keeping_data(), c.left == nullptr);
        EXPECT_TRUE(seam.done());
        if (!c.left) continue;
        EXPECT_EQ(bc.ncplane, typed.ncplane);
        for (int i = 1; i <= bc.ncplane; ++i) {
            EXPECT_EQ(bc.cplane_type[i], typed.cplane_type[i]);
            for (int k = 1; k <= 3; ++k) EXPECT_EQ(bc.cplane_hkl[k][i], typed.cplane_hkl[k][i]);
        }
        EXPECT_EQ(bc.ncorner, typed.ncorner);
        EXPECT_EQ(bc.nedge, typed.nedge);
        EXPECT_EQ(bc.calc_state, typed.calc_state);
    }
}

}  // namespace

}  // namespace composition_planes_test_file
