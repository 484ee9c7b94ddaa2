#include "epitaxy.h"

#include "calc.h"
#include "morphology_fixture.h"
#include "rotation.h"
#include "scripted_seam.h"
#include "touching_crystals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace epitaxy_test_file {
using namespace morph_test;

namespace {

struct Triple {
    int h, k, l;
};

// A guest crystal k (the next one) with a cubic m3m cell and one form {h k l} at distance d.
int add_guest(int h, int k, int l, double d) {
    const int g = ++bc.ncrystal;
    const int n = ++bc.nform;
    bc.form_hkl[n][1] = h, bc.form_hkl[n][2] = k, bc.form_hkl[n][3] = l;
    bc.form_dist[n] = d;
    bc.xtl_form_first[g] = n;
    bc.xtl_form_last[g] = n;
    bc.point_group[g] = 32;
    bc.cell_a[g] = bc.cell_b[g] = bc.cell_c[g] = 1.0;
    bc.cell_alpha[g] = bc.cell_beta[g] = bc.cell_gamma[g] = 90.0;
    bc.epi_contact_type[g] = 1;
    return g;
}

void set_relation(int g, Triple host_face, Triple host_vector, Triple guest_face, Triple guest_vector) {
    const Triple entries[4] = {host_face, guest_face, host_vector, guest_vector};
    for (int e = 0; e < 4; ++e) {
        bc.epi_hkl[1][e][g] = entries[e].h;
        bc.epi_hkl[2][e][g] = entries[e].k;
        bc.epi_hkl[3][e][g] = entries[e].l;
    }
}

// Host cube {100} at host_distance and one guest cube {100} at distance 1.
int cube_on_cube(double host_distance, int contact_type, double epi_dist) {
    reset_model(32);
    add_form(1, 0, 0, host_distance);
    const int g = add_guest(1, 0, 0, 1.0);
    bc.epi_contact_type[g] = contact_type;
    bc.epi_dist[g] = epi_dist;
    set_relation(g, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1});
    bc.epitaxy_state = 1;
    bc.stnet_symbols = 0;
    return g;
}


// The face of crystal k with the given outward normal, or 0.
int face_along(int k, Vec n) {
    for (int f = bc.xtl_face_first[k]; f <= bc.xtl_face_last[k]; ++f)
        if (norm(face_normal(f) - n) < 1e-6) return f;
    return 0;
}

Vec centre_of(int k) {
    Vec sum{0, 0, 0};
    for (int c = bc.xtl_corner_first[k]; c <= bc.xtl_corner_last[k]; ++c)
        sum = sum + Vec{bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
    return (1.0 / (bc.xtl_corner_last[k] - bc.xtl_corner_first[k] + 1)) * sum;
}

void calculate() {
    ScriptedSeam seam;
    calcall();
    ASSERT_EQ(wxgen.calc_abort, 0);
}

TEST(Genep, ContactGuestStandsOnTheHostFace) {
    const int g = cube_on_cube(2.0, 1, 0.5);
    calculate();
    EXPECT_EQ(bc.epitaxy_state, 2);
    EXPECT_EQ(bc.calc_state, 2);
    EXPECT_EQ(bc.ncrystal, 2);
    EXPECT_EQ(bc.cur_crystal, 1);
    EXPECT_EQ(bc.epi_genep_work[g], 2.0);

    // The host in its standard orientation, its (100) face at 2.
    const int host_face = face_along(1, {1, 0, 0});
    ASSERT_NE(host_face, 0);
    EXPECT_NEAR(bc.face_dist[host_face], 2.0, 1e-9);

    // The contact plane faces the host face 0.001 above it; the guest's far face is at 3.501.
    const int contact = bc.xtl_face_last[g];
    ASSERT_EQ(bc.ncpface, 1);
    EXPECT_EQ(bc.cpface[1], contact);
    EXPECT_NEAR(bc.face_nx[contact], -1.0, 1e-6);
    EXPECT_NEAR(bc.face_dist[contact], -2.001, 1e-6);
    const int far_face = face_along(g, {1, 0, 0});
    ASSERT_NE(far_face, 0);
    EXPECT_NEAR(bc.face_dist[far_face], 3.501, 1e-6);
    for (int c = bc.xtl_corner_first[g]; c <= bc.xtl_corner_last[g]; ++c) {
        EXPECT_GE(bc.corner_x[c], 2.001 - 1e-6);
        EXPECT_LE(bc.corner_x[c], 3.501 + 1e-6);
    }
    // The guest's [001] along the host's c, its (010) turned with it.
    for (int f = bc.xtl_face_first[g]; f <= bc.xtl_face_last[g]; ++f) {
        if (bc.face_hkl[f][3] == 1 && f != contact) EXPECT_NEAR(bc.face_nz[f], 1.0, 1e-6);
        if (bc.face_hkl[f][2] == 1) EXPECT_NEAR(bc.face_ny[f], -1.0, 1e-6);
    }
    expect_sound_polyhedron(1);
    expect_sound_polyhedron(g);
}

TEST(Genep, TheContactGapShrinksWithAHostSmallerThanOne) {
    // Host (100) at 2s, guest cube 1s from 0.5s beyond the host face: the contact plane 0.001 times
    // the host's size (at most 0.001) above the host face, the guest's far face 1.5s beyond that.
    for (const double s : {1e-3, 0.1, 1.0, 1e3}) {
        SCOPED_TRACE(s);
        const int g = cube_on_cube(2.0 * s, 1, 0.5 * s);
        for (int n = bc.xtl_form_first[g]; n <= bc.xtl_form_last[g]; ++n) bc.form_dist[n] *= s;
        calculate();
        const double gap = 0.001 * std::min(1.0, 2.0 * s);
        const int contact = bc.xtl_face_last[g];
        EXPECT_NEAR(bc.face_dist[contact], -(2.0 * s + gap), 1e-6 * s);
        const int far_face = face_along(g, {1, 0, 0});
        ASSERT_NE(far_face, 0);
        EXPECT_NEAR(bc.face_dist[far_face], 3.5 * s + gap, 1e-6 * s);
        expect_sound_polyhedron(g);
    }
}

// Contact guests on a cube host, cut across their middle or 0.3 % of their size below a corner or
// an edge, every distance times 1e-3, 1 and 1e3: each
// crystal is the solid of its planes, with nothing said. Every step of the guest takes its own
// scale: the host's, or size 1, merges the small faces' corners at 1e-3 times.
TEST(Genep, ContactGuestsAreTheSolidOfTheirPlanesAtEveryScale) {
    const double apex = std::sqrt(3.0), edge = std::sqrt(1.5);
    const struct {
        const char* name;
        std::vector<std::pair<Triple, double>> forms;
        Triple guest_face, guest_vector;
        double contact;
    } cases[] = {
        {"cube on (1 0 0) at 0.5", {{{1, 0, 0}, 1.0}}, {1, 0, 0}, {0, 0, 1}, 0.5},
        {"cube on (1 1 1) below its corner", {{{1, 0, 0}, 1.0}}, {1, 1, 1}, {1, -1, 0}, apex * 0.997},
        {"octahedron on (0 0 1) below its corner", {{{1, 1, 1}, 1.0}}, {0, 0, 1}, {1, 0, 0}, apex * 0.997},
        {"octahedron on (1 1 0) below its edge", {{{1, 1, 1}, 1.0}}, {1, 1, 0}, {0, 0, 1}, edge * 0.997},
        {"octahedron on (1 1 1) at -0.2", {{{1, 1, 1}, 1.0}}, {1, 1, 1}, {1, -1, 0}, -0.2},
    };
    for (const auto& c : cases)
        for (double times : {1e-3, 1.0, 1e3}) {
            SCOPED_TRACE(std::string(c.name) + " times " + std::to_string(times));
            reset_model(32);
            add_form(1, 0, 0, 2.0 * times);
            const int g = add_guest(c.forms[0].first.h, c.forms[0].first.k, c.forms[0].first.l, c.forms[0].second * times);
            for (size_t i = 1; i < c.forms.size(); ++i) {
                const int n = ++bc.nform;
                bc.form_hkl[n][1] = c.forms[i].first.h, bc.form_hkl[n][2] = c.forms[i].first.k, bc.form_hkl[n][3] = c.forms[i].first.l;
                bc.form_dist[n] = c.forms[i].second * times;
                bc.xtl_form_last[g] = n;
            }
            bc.epi_dist[g] = c.contact * times;
            set_relation(g, {0, 0, 1}, {1, 0, 0}, c.guest_face, c.guest_vector);
            bc.epitaxy_state = 1;
            bc.stnet_symbols = 0;
            const std::vector<std::string> said = touching::calculate();
            EXPECT_EQ(touching::judge(said), "");
            EXPECT_TRUE(said.empty()) << said.front();
        }
}

// An octahedron guest r times its host cube, on the host's (0 0 1) and cut through its middle: down
// to what its place beside the host resolves, the solid of its planes with nothing said; smaller,
// told, down to the smallest ratio the calculation takes.
TEST(Genep, SmallGuestsAreRightOrTold) {
    const char* told = "Epitaxial crystal 2 is smaller than the calculation resolves where it stands";
    const struct {
        double r;
        bool right;
    } cases[] = {{1.0, true}, {1e-3, true}, {1e-6, true}, {1e-8, true}, {1e-12, false}, {1e-13, false},
                 {1e-50, false}, {1e-149, false}};
    for (const auto& c : cases)
        for (int symbols : {0, 1}) {
            char what[60];
            std::snprintf(what, sizeof what, "r %g%s", c.r, symbols ? " with intercrystal edges" : "");
            SCOPED_TRACE(what);
            reset_model(32);
            add_form(1, 0, 0, 1.0);
            const int g = add_guest(1, 1, 1, c.r);
            bc.epi_dist[g] = 0.5 * c.r;
            set_relation(g, {0, 0, 1}, {1, 0, 0}, {1, 1, 1}, {1, -1, 0});
            bc.epitaxy_state = 1;
            bc.stnet_symbols = symbols;
            const std::vector<std::string> said = touching::calculate();
            ASSERT_EQ(wxgen.calc_abort, 0) << (said.empty() ? "" : said.front());
            if (c.right) {
                EXPECT_EQ(touching::judge(said), "");
                EXPECT_TRUE(said.empty()) << said.front();
            } else {
                EXPECT_EQ(touching::judge(said, 1, 1), "");
                ASSERT_EQ(said.size(), 1u);
                EXPECT_EQ(said.front().rfind(told, 0), 0u) << said.front();
            }
        }
}

TEST(Genep, MonoclinicGuestOnAnOrthorhombicHost) {
    reset_model(8);
    set_cell(1.0, 1.5, 2.0, 90.0, 90.0, 90.0);
    add_form(1, 0, 0, 1.0);
    add_form(0, 1, 0, 1.2);
    add_form(0, 0, 1, 1.5);
    const int g = add_guest(1, 0, 0, 1.0);
    bc.point_group[g] = 5;
    bc.cell_b[g] = 1.2, bc.cell_c[g] = 1.4, bc.cell_beta[g] = 100.0;
    for (const Triple& t : {Triple{0, 1, 0}, Triple{0, 0, 1}}) {
        const int n = ++bc.nform;
        bc.form_hkl[n][1] = t.h, bc.form_hkl[n][2] = t.k, bc.form_hkl[n][3] = t.l;
        bc.form_dist[n] = 1.0;
        bc.xtl_form_last[g] = n;
    }
    bc.epi_dist[g] = 0.3;
    set_relation(g, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    bc.epitaxy_state = 1;
    bc.stnet_symbols = 0;
    calculate();

    auto axis = [](const double (*m)[cap_crystals + 1], int a, int k) {
        return Vec{m[3 * a][k], m[3 * a + 1][k], m[3 * a + 2][k]};
    };
    // The host in its standard orientation.
    const Vec host_a_star = axis(bc.xtl_recip, 0, 1), host_c = axis(bc.xtl_axes, 2, 1);
    EXPECT_NEAR(host_a_star.x / norm(host_a_star), 1.0, 1e-6);
    EXPECT_NEAR(host_c.z / norm(host_c), 1.0, 1e-6);
    // Guest (001) against host (010), 0.001 above it; guest [010] along host [100].
    const Vec host_normal = (1.0 / norm(axis(bc.xtl_recip, 1, 1))) * axis(bc.xtl_recip, 1, 1);
    const int host_face = face_along(1, host_normal);
    ASSERT_NE(host_face, 0);
    EXPECT_NEAR(bc.face_dist[host_face], 1.2, 1e-9);
    const int contact = bc.xtl_face_last[g];
    EXPECT_NEAR(dot(face_normal(contact), host_normal), -1.0, 1e-6);
    EXPECT_NEAR(bc.face_dist[contact], -1.201, 1e-6);
    const Vec guest_b = axis(bc.xtl_axes, 1, g), host_a = axis(bc.xtl_axes, 0, 1);
    EXPECT_NEAR(dot(guest_b, host_a) / (norm(guest_b) * norm(host_a)), 1.0, 1e-6);
    expect_sound_polyhedron(1);
    expect_sound_polyhedron(g);
}

TEST(Genep, CartesianGuestOnACartesianHost) {
    // Cubes from the face (1 0 0) and the two cyclic permutations of the axes, with both signs.
    const double rows[3][3][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                  {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
                                  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
    reset_model(32);
    bc.cartesian_mode = 1;
    add_cartesian_form(1.0, 0.0, 0.0, 2.0);
    const int g = add_guest(0, 0, 0, 1.0);
    bc.form_q[bc.nform][1] = 1.0;
    for (int k : {1, g}) {
        for (int m = 0; m < 3; ++m)
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) bc.symmat[r + 3 * c][m + 1][k] = rows[m][r][c];
        bc.symmat_count[k] = 3;
    }
    bc.epi_dist[g] = 0.5;
    for (int e : {0, 1}) bc.epi_q[1][e][g] = 1.0;
    for (int e : {2, 3}) bc.epi_q[3][e][g] = 1.0;
    bc.epitaxy_state = 1;
    bc.stnet_symbols = 0;
    calculate();
    const int contact = bc.xtl_face_last[g];
    EXPECT_NEAR(bc.face_nx[contact], -1.0, 1e-6);
    EXPECT_NEAR(bc.face_dist[contact], -2.001, 1e-6);
    EXPECT_NEAR(bc.face_q[contact][1], 1.0, 1e-12);
    const int far_face = face_along(g, {1, 0, 0});
    ASSERT_NE(far_face, 0);
    EXPECT_NEAR(bc.face_dist[far_face], 3.501, 1e-6);
    expect_sound_polyhedron(1);
    expect_sound_polyhedron(g);
}

TEST(Genep, InterpenetrationGuestSharesTheHostCentre) {
    reset_model(32);
    add_form(1, 0, 0, 1.0);
    const int g = add_guest(1, 0, 0, 1.0);
    bc.epi_contact_type[g] = 2;
    bc.epi_dist[g] = 0.0;
    set_relation(g, {1, 0, 0}, {0, 0, 1}, {1, 1, 1}, {1, -1, 0});
    bc.epitaxy_state = 1;
    bc.stnet_symbols = 1;
    calculate();
    const Vec centre = centre_of(g);
    EXPECT_NEAR(norm(centre), 0.0, 1e-6);
    // The guest's (111) normal faces the host's (100) normal; its [1-10] lies along +z.
    Vec n111{0, 0, 0}, d110{0, 0, 0};
    for (int a = 0; a < 3; ++a) {
        const Vec recip{bc.xtl_recip[3 * a][g], bc.xtl_recip[3 * a + 1][g], bc.xtl_recip[3 * a + 2][g]};
        const Vec axis{bc.xtl_axes[3 * a][g], bc.xtl_axes[3 * a + 1][g], bc.xtl_axes[3 * a + 2][g]};
        n111 = n111 + recip;
        d110 = d110 + (a == 0 ? 1.0 : a == 1 ? -1.0 : 0.0) * axis;
    }
    EXPECT_NEAR(n111.x / norm(n111), -1.0, 1e-6);
    EXPECT_NEAR(d110.z / norm(d110), 1.0, 1e-6);

    // Intercrystal corners on both crystals' faces, and edges between faces of the two crystals.
    EXPECT_EQ(bc.ncorners_crystals, 16);
    EXPECT_EQ(bc.threed_faces_count, 24);
    ASSERT_GT(bc.ncorner, 16);
    ASSERT_GT(bc.nedge, 24);
    for (int c = 17; c <= bc.ncorner; ++c)
        for (int f = 1; f <= bc.nface; ++f)
            EXPECT_LE(plane_offset(f, bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]), 1e-5) << "corner " << c;
    for (int e = 25; e <= bc.nedge; ++e) {
        EXPECT_NE(bc.face_xtl[bc.edge_f1[e]], bc.face_xtl[bc.edge_f2[e]]);
        for (int c : {bc.edge_c1[e], bc.edge_c2[e]})
            for (int f : {bc.edge_f1[e], bc.edge_f2[e]})
                EXPECT_NEAR(plane_offset(f, bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]), 0.0, 1e-5);
    }
    EXPECT_EQ(bc.epitaxy_state, 2);  // the step's temporary settings are undone
    EXPECT_EQ(bc.ntwin, 0);
    EXPECT_EQ(bc.twin_kind, 0);
    EXPECT_EQ(bc.cur_crystal, 1);
    expect_sound_polyhedron(1);
    expect_sound_polyhedron(g);
}

TEST(Genep, TranslationsOnlyWithTheirFlag) {
    cube_on_cube(2.0, 1, 0.5);
    calculate();
    const Vec plain = centre_of(2);
    struct Case {
        int flag;
        double par, perp;
        Vec shift;
    };
    // In the placement frame the host vector is +z and +x the third axis, which the final turn
    // brings to -y.
    const Case cases[] = {{1, 0.3, 0.0, {0, 0, 0.3}}, {0, 0.3, 0.2, {0, 0, 0}}, {1, 0.0, 0.2, {0, -0.2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        const int g = cube_on_cube(2.0, 1, 0.5);
        bc.epi_flag_a[g] = c.flag;
        bc.epi_translation_par[g] = c.par;
        bc.epi_translation_perp[g] = c.perp;
        calculate();
        const Vec moved = centre_of(g) - plain;
        EXPECT_NEAR(moved.x, c.shift.x, 1e-6);
        EXPECT_NEAR(moved.y, c.shift.y, 1e-6);
        EXPECT_NEAR(moved.z, c.shift.z, 1e-6);
        expect_sound_polyhedron(g);
    }
}

TEST(Genep, GuestsThatCannotBePlaced) {
    const char* unusable =
        "Epitaxial crystal 2: a face or vector of its relation is zero, or a face is parallel to its vector - will be "
        "skipped";
    struct Case {
        const char* name;
        Triple host_face, host_vector, guest_face, guest_vector;
        const char* message;
        bool computed;  // the guest stays in the model
    };
    const Case cases[] = {
        {"host face missing", {1, 1, 1}, {1, -1, 0}, {1, 0, 0}, {0, 0, 1}, "Epitaxial face not found on host crystal",
         true},
        {"zero contact normal", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}, unusable, false},
        {"zero guest vector", {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 0}, unusable, false},
        {"parallel guest directions", {1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 2}, unusable, false},
        {"parallel host directions", {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, unusable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int g = cube_on_cube(2.0, 1, 0.5);
        set_relation(g, c.host_face, c.host_vector, c.guest_face, c.guest_vector);
        ScriptedSeam seam;
        seam.expect(c.message, "Message");
        calcall();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(bc.ncpface, 0);
        if (c.computed) {
            EXPECT_EQ(bc.nface, 12);
            EXPECT_NEAR(norm(centre_of(g)), 0.0, 1e-6);  // uncut and unplaced
            expect_sound_polyhedron(g);
        } else {
            EXPECT_EQ(bc.nface, 6);
            EXPECT_EQ(bc.ncorner, 8);
            EXPECT_EQ(bc.xtl_face_first[g], 7);
            EXPECT_EQ(bc.xtl_face_last[g], 6);
            EXPECT_EQ(bc.xtl_corner_last[g], 8);
            EXPECT_EQ(bc.xtl_edge_last[g], 12);
        }
    }
}

// One calculation tells each fault once: a guest is tested for closure in the shape it keeps (after
// the contact cut), and a guest that repeats its host's repeated forms gives no second notice.
TEST(Genep, EachFaultIsToldOnce) {
    const std::string repeated = "Form 1 0 0 matches face 1 0 0 of form 1 0 0 - delete new one (3 forms repeated: all "
                                 "deleted)";
    const struct {
        const char* name;
        std::function<void(int)> guest;  // shapes guest g of a cube on a cube
        std::vector<std::string> told;
    } cases[] = {
        // A tetragonal pyramid open below, closed by its contact plane.
        {"pyramid closed by the contact plane",
         [](int g) {
             bc.point_group[g] = 18;  // 4mm
             bc.form_hkl[bc.xtl_form_first[g]][3] = 1;
             set_relation(g, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0});
         },
         {}},
        // A tetragonal prism without ends, cut along its side: open before and after the cut.
        {"prism open after the contact cut",
         [](int g) { bc.point_group[g] = 20; },  // 4/mmm
         {"Closed form not defined for crystal 2: 5 faces, 0 corners, 0 edges"}},
        // Host and guest each with {1 0 0} given four times, as a guest duplicated from its host has it.
        {"host and guest with the same repeated forms",
         [](int g) {
             for (int i = 0; i < 3; ++i) {
                 const int n = ++bc.nform;
                 bc.form_hkl[n][1] = 1, bc.form_dist[n] = 1.0;
                 bc.xtl_form_last[g] = n;
             }
             for (int i = 0; i < 3; ++i) {
                 const int n = bc.xtl_form_last[1] + 1;
                 for (int m = bc.nform; m >= n; --m) {
                     for (int c = 1; c <= 3; ++c) bc.form_hkl[m + 1][c] = bc.form_hkl[m][c];
                     bc.form_dist[m + 1] = bc.form_dist[m];
                 }
                 bc.form_hkl[n][1] = 1, bc.form_hkl[n][2] = bc.form_hkl[n][3] = 0, bc.form_dist[n] = 2.0;
                 ++bc.nform, ++bc.xtl_form_last[1], ++bc.xtl_form_first[g], ++bc.xtl_form_last[g];
             }
         },
         {repeated}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int g = cube_on_cube(2.0, 1, 0.5);
        c.guest(g);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        calcall();
        std::vector<std::string> told;
        for (const auto& prompt : seam.seen()) told.push_back(prompt.text);
        EXPECT_EQ(told, c.told);
    }
}

TEST(Genep, GuestsLeftOut) {
    // A guest without forms is announced by its number in the list and skipped; the next guest is
    // computed.
    reset_model(32);
    add_form(1, 0, 0, 1.0);
    const int empty = add_guest(1, 0, 0, 1.0);
    bc.xtl_form_last[empty] = bc.xtl_form_first[empty] - 1;
    --bc.nform;
    const int g = add_guest(1, 0, 0, 0.5);
    set_relation(g, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1});
    bc.epi_contact_type[g] = 2;
    bc.epitaxy_state = 1;
    bc.stnet_symbols = 0;
    ScriptedSeam seam;
    seam.expect("No forms found for epitaxial crystal 2 - will be skipped", "Message");
    calcall();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.xtl_face_first[empty], 7);
    EXPECT_EQ(bc.xtl_face_last[empty], 6);
    EXPECT_EQ(bc.xtl_face_first[g], 7);
    EXPECT_EQ(bc.nface, 12);
    expect_sound_polyhedron(g);

    // During a growth-zone drawing a guest that has not started growing is left out silently.
    for (int growing : {0, 1}) {
        SCOPED_TRACE(growing);
        cube_on_cube(2.0, 2, 0.0);
        ScriptedSeam quiet;
        clcmn();
        bc.zone_drawing_active = 1;
        bc.epi_growing[2] = growing;
        genep(LengthUnit{});
        EXPECT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(bc.nface, growing ? 6 : 12);
    }
}

// A guest whose cell does not fit its point group and whose calculation ends early says why.
TEST(Genep, AGuestWhoseCellDoesNotFitItsPointGroupSaysWhyItStops) {
    const int g = cube_on_cube(1.0, 1, 0.0);
    bc.point_group[g] = 5;
    bc.cell_b[g] = 1.2, bc.cell_c[g] = 1.5, bc.cell_alpha[g] = 105.0;
    for (const Triple& t : {Triple{0, 1, 0}, Triple{0, 0, 1}, Triple{1, 1, 1}}) {
        const int n = ++bc.nform;
        bc.form_hkl[n][1] = t.h, bc.form_hkl[n][2] = t.k, bc.form_hkl[n][3] = t.l;
        bc.form_dist[n] = t.h == 1 ? 1.3 : 1.0;
        bc.xtl_form_last[g] = n;
    }
    bc.max_corners = 8 + 12;  // the host's and fewer than the guest's 16
    ScriptedSeam seam;
    seam.expect("Limit reached for corners: 21", "Warning");
    seam.expect("The cell of epitaxial crystal 2 (a 1, b 1.2, c 1.5, alpha 105, beta 90, gamma 90) does not fit its "
                "point group: its faces are not symmetric in space, so the whole crystal was searched, not one sector",
                "Message");
    calcall();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 1);
}

TEST(Genep, CrystalCapacities) {
    // Twenty crystals leave no slot for the intercrystal ranges.
    reset_model(32);
    add_form(1, 0, 0, 1.0);
    for (int k = 2; k <= 20; ++k) {
        const int g = add_guest(1, 0, 0, 1.0);
        bc.epi_contact_type[g] = 2;
        set_relation(g, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1});
    }
    bc.epitaxy_state = 1;
    bc.stnet_symbols = 1;
    ScriptedSeam seam;
    seam.expect("Limit reached for crystals: 21", "Warning");
    calcall();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 1);
    EXPECT_EQ(bc.epitaxy_state, 1);
    EXPECT_EQ(bc.cur_crystal, 1);
}

TEST(Orex, TurnsTheFaceToYAndTheVectorToZ) {
    struct Case {
        Triple face, vector;
        int swap;
        Vec f, v;  // the two directions in the cubic host
    };
    const double s2 = std::sqrt(2.0), s3 = std::sqrt(3.0);
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 0, {1, 0, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, 0, {0, 1, 0}, {0, 0, 1}},     // already along +y: the first turn is skipped
        {{0, -1, 0}, {0, 0, 1}, 0, {0, -1, 0}, {0, 0, 1}},   // along -y
        {{0, 0, 1}, {1, 0, 0}, 0, {0, 0, 1}, {1, 0, 0}},
        {{1, 1, 1}, {1, -1, 0}, 0, {1 / s3, 1 / s3, 1 / s3}, {1 / s2, -1 / s2, 0}},
        {{0, 0, 1}, {1, 0, 0}, 1, {0, 0, 1}, {1, 0, 0}},     // a direction and a plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.face.h) + std::to_string(c.face.k) + std::to_string(c.face.l));
        reset_model(32);
        for (int i = 0; i < 9; ++i) bc.xtl_axes[i][1] = bc.xtl_recip[i][1] = (i % 4 == 0) ? 1.0 : 0.0;
        bc.cur_crystal = 2;
        set_relation(2, c.face, c.vector, {0, 0, 0}, {0, 0, 0});
        ASSERT_TRUE(orex(1, c.swap));
        const double(*m)[4] = wxgen.view_matrix;
        auto apply = [&](Vec p) {
            return Vec{p.x * m[1][1] + p.y * m[2][1] + p.z * m[3][1], p.x * m[1][2] + p.y * m[2][2] + p.z * m[3][2],
                       p.x * m[1][3] + p.y * m[2][3] + p.z * m[3][3]};
        };
        const Vec f = apply(c.f), v = apply(c.v);
        EXPECT_NEAR(f.y, 1.0, 1e-6);
        EXPECT_NEAR(v.z, 1.0, 1e-6);
        EXPECT_NEAR(dot(cross(apply({1, 0, 0}), apply({0, 1, 0})), apply({0, 0, 1})), 1.0, 1e-9);  // a proper turn
        // The stored unit directions were turned along.
        EXPECT_NEAR(bc.epi_align[2][0][2], 1.0, 1e-6);
        EXPECT_NEAR(bc.epi_align[3][2][2], 1.0, 1e-6);
    }

    // No direction, or parallel directions: no turn.
    reset_model(32);
    for (int i = 0; i < 9; ++i) bc.xtl_axes[i][1] = bc.xtl_recip[i][1] = (i % 4 == 0) ? 1.0 : 0.0;
    bc.cur_crystal = 2;
    for (const Triple& vector : {Triple{0, 0, 0}, Triple{2, 0, 0}}) {
        set_relation(2, {1, 0, 0}, vector, {0, 0, 0}, {0, 0, 0});
        wxgen.view_matrix[1][2] = 0.5;
        EXPECT_FALSE(orex(1, 0));
        for (int r = 1; r <= 3; ++r)
            for (int col = 1; col <= 3; ++col) EXPECT_EQ(wxgen.view_matrix[r][col], r == col ? 1.0 : 0.0);
    }
}

TEST(Orex, CosineAboveOneIsClamped) {
    reset_model(32);
    rdiag(wxgen.view_matrix);
    bc.epi_align[1][1][2] = 1.0;
    double cosine = 1.0000001;
    const double angle = rotcry(2, 2, 1, 2, 1, cosine);
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(cosine, 0.0);
    for (int r = 1; r <= 3; ++r)
        for (int col = 1; col <= 3; ++col) EXPECT_NEAR(wxgen.view_matrix[r][col], r == col ? 1.0 : 0.0, 1e-15);
    EXPECT_EQ(bc.epi_align[1][1][2], 1.0);
}

}  // namespace

}  // namespace epitaxy_test_file
