/*
 * Checks how twin2 builds twin individuals from a main crystal, first by calling it directly and
 * then through the whole calculation in calcall. The tests share the global model bc and the flags
 * in wxgen, so a case begins by resetting the model, enters forms or bare counts, and then writes
 * its operators with set_twin. Results are read back from the same 1-based lists, where individual
 * k follows the main crystal at offsets of (k - 1) times the main counts. Expected geometry comes
 * from independent maps or from a second run. A ScriptedSeam holds the message a case expects and
 * must be set up before the calculation starts.
 */
#include "twins.h"

#include "calc.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace twins_test_file {
using namespace morph_test;

namespace {

// An independent right-handed rotation of p about axis u by angle degrees (Rodrigues).
Vec rotated(Vec p, Vec u, double angle) {
    const double a = angle * 3.14159265358979323846 / 180.0;
    // Callers pass index-like axes such as {1, 1, 1}, so the axis is brought to unit length first;
    // a zero axis would divide by zero.
    u = (1.0 / norm(u)) * u;
    // For p = (1, 0, 0), u = (0, 0, 1) and 90 degrees the cosine and axis terms vanish and
    // cross(u, p) gives (0, 1, 0), the right-handed sense.
    return std::cos(a) * p + std::sin(a) * cross(u, p) + (dot(u, p) * (1.0 - std::cos(a))) * u;
}

Vec normal(int f) { return {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]}; }

// The tolerance is absolute, so points of very large or small crystals have to be scaled to about
// unit size before they are compared. The index serves the failure text alone.
void expect_near(Vec a, Vec b, const char* what, int index) {
    EXPECT_NEAR(a.x, b.x, 1e-6) << what << " " << index;
    EXPECT_NEAR(a.y, b.y, 1e-6) << what << " " << index;
    EXPECT_NEAR(a.z, b.z, 1e-6) << what << " " << index;
}

// Writes operator t into the 1-based twin lists; parent 0 means that the operator stands alone.
// The count grows to the highest t written and is not lowered here, so a shorter list needs a
// model reset first.
void set_twin(int t, int type, int h, int k, int l, double angle, int parent = 0) {
    bc.twin_type[t] = type;
    bc.twin_hkl[1][t] = h, bc.twin_hkl[2][t] = k, bc.twin_hkl[3][t] = l;
    bc.twin_angle[t] = angle;
    bc.twin_parent[t] = parent;
    // A different factor for each twin, so a test can tell which one was applied: twin 2 gets
    // 0.99998.
    bc.twin_scale[t] = 1.0 - t * 0.00001;
    if (bc.ntwin < t) bc.ntwin = t;
}

// Main crystal of m3m forms {100} at 1 and {111} at 1.5 (a truncated cube), computed alone.
void truncated_cube() {
    reset_model(32);
    add_form(1, 0, 0, 1.0);
    add_form(1, 1, 1, 1.5);
    ScriptedSeam seam;
    clcmn();
    // A failed ASSERT leaves this helper alone; the calling test still goes on.
    ASSERT_EQ(wxgen.calc_abort, 0);
    // clcmn is called here without calcall around it, so the helper enters the crystal count
    // itself before twin2 runs.
    bc.ncrystal = 1;
}

// Give each individual its corner range (twin2 records only the last one) and check its soundness.
void expect_individuals_sound(int nc) {
    // Starts at 2, so a caller that wants the main crystal checked sets range 1 itself. Each
    // individual must have exactly nc corners: with nc = 24, crystal 2 gets 25 to 48. The ranges
    // in bc are overwritten, so checks of what twin2 recorded there come before this call.
    for (int k = 2; k <= bc.ncrystal; ++k) {
        SCOPED_TRACE("crystal " + std::to_string(k));
        bc.xtl_corner_first[k] = (k - 1) * nc + 1;
        bc.xtl_corner_last[k] = k * nc;
        expect_sound_polyhedron(k);
    }
}

TEST(Twin2, OperatorsCarryTheMainCrystal) {
    struct Case {
        const char* name;
        int type, h, k, l;
        double angle;
        // The expected image of a point, written without reading the twin lists, so an error in
        // the operator cannot cancel out.
        Vec (*map)(Vec);
    };
    // A reflection is a turn by the angle about the plane normal followed by inversion. On (001),
    // 180 degrees takes (x, y, z) to (-x, -y, z) and then to (x, y, -z), the mirror; angle 0
    // leaves the inversion alone. In the (110) case the division by 2 is the squared length of (1,
    // 1, 0), so (1, 0, 0) goes to (0, -1, 0).
    const Case cases[] = {
        {"rotation about [001]", 2, 0, 0, 1, 180.0, [](Vec p) { return Vec{-p.x, -p.y, p.z}; }},
        {"reflection on (001)", 1, 0, 0, 1, 180.0, [](Vec p) { return Vec{p.x, p.y, -p.z}; }},
        {"reflection with angle 0", 1, 0, 0, 1, 0.0, [](Vec p) { return Vec{-p.x, -p.y, -p.z}; }},
        {"rotation about [111] by 60", 2, 1, 1, 1, 60.0, [](Vec p) { return rotated(p, {1, 1, 1}, 60.0); }},
        {"reflection on (110)", 1, 1, 1, 0, 180.0,
         [](Vec p) { return p - (2.0 * dot(p, Vec{1, 1, 0}) / 2.0) * Vec{1, 1, 0}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        truncated_cube();
        // Taken before twin2 because it replaces these totals by those of both individuals.
        const int nf = bc.nface, nc = bc.ncorner, ne = bc.nedge;
        set_twin(1, c.type, c.h, c.k, c.l, c.angle);
        twin2();
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(bc.ncrystal, 2);
        EXPECT_EQ(bc.nface, 2 * nf);
        EXPECT_EQ(bc.ncorner, 2 * nc);
        EXPECT_EQ(bc.nedge, 2 * ne);
        EXPECT_EQ(bc.ncorners_crystals, 2 * nc);
        EXPECT_EQ(bc.nedges_crystals, 2 * ne);
        EXPECT_EQ(bc.xtl_face_first[2], nf + 1);
        EXPECT_EQ(bc.xtl_edge_first[2], ne + 1);
        EXPECT_EQ(bc.xtl_corner_last[2], 2 * nc);
        // Corners are compared by number, not as a set: the main crystal is symmetric, so a wrong
        // operator could still give the same solid. The faces of a corner must also keep their
        // order.
        for (int i = 1; i <= nc; ++i) {
            expect_near(corner_point(nc + i), c.map(corner_point(i)), "corner", i);
            ASSERT_EQ(bc.corner_nface[nc + i], bc.corner_nface[i]);
            for (int m = 1; m <= bc.corner_nface[i]; ++m) EXPECT_EQ(bc.corner_face[m][nc + i], bc.corner_face[m][i] + nf);
        }
        // The operators keep the origin fixed, so normals turn while distances, forms and indices
        // are carried over exactly.
        for (int f = 1; f <= nf; ++f) {
            expect_near(normal(nf + f), c.map(normal(f)), "face", f);
            EXPECT_EQ(bc.face_dist[nf + f], bc.face_dist[f]);
            EXPECT_EQ(bc.face_xtl[nf + f], 2);
            EXPECT_EQ(bc.face_form[nf + f], bc.face_form[f]);
            for (int i = 1; i <= 3; ++i) EXPECT_EQ(bc.face_hkl[nf + f][i], bc.face_hkl[f][i]);
        }
        // Edges refer to corners and faces by number, so the copy shifts corner references by nc
        // and face references by nf.
        for (int e = 1; e <= ne; ++e) {
            EXPECT_EQ(bc.edge_c1[ne + e], bc.edge_c1[e] + nc);
            EXPECT_EQ(bc.edge_f2[ne + e], bc.edge_f2[e] + nf);
        }
        expect_individuals_sound(nc);
    }
}

TEST(Twin2, ParentOperationFollowsTheOwnOne) {
    truncated_cube();
    const int nc = bc.ncorner;
    set_twin(1, 2, 0, 0, 1, 90.0);
    // The last argument makes twin 1 the parent of twin 2. The two operations do not commute, so
    // the order shows: (1, 2, 3) becomes (-1, 2, 3) by the mirror and then (-2, -1, 3) by the
    // turn, while the reverse order would give (2, 1, 3).
    set_twin(2, 1, 1, 0, 0, 180.0, 1);
    twin2();
    ASSERT_EQ(wxgen.calc_abort, 0);
    EXPECT_EQ(bc.ncrystal, 3);
    for (int i = 1; i <= nc; ++i) {
        const Vec p = corner_point(i);
        const Vec own = {-p.x, p.y, p.z};  // the mirror (100) first
        expect_near(corner_point(2 * nc + i), rotated(own, {0, 0, 1}, 90.0), "corner", i);
    }
    expect_individuals_sound(nc);
}

TEST(Twin2, InterpenetrationScalingShrinksCornersOnly) {
    truncated_cube();
    const int nf = bc.nface, nc = bc.ncorner;
    bc.twin_kind = 1;
    bc.twin_scaling_on = 1;
    set_twin(1, 2, 0, 0, 1, 90.0);
    // Two twins, so that the scale of the second, 1 - 2 * 0.00001 = 0.99998, is the one checked.
    // It moves a coordinate of 1 by 2e-5, well above the 1e-6 tolerance of expect_near.
    set_twin(2, 2, 0, 0, 1, 180.0);
    twin2();
    ASSERT_EQ(wxgen.calc_abort, 0);
    for (int i = 1; i <= nc; ++i)
        expect_near(corner_point(2 * nc + i), 0.99998 * rotated(corner_point(i), {0, 0, 1}, 180.0), "corner", i);
    // Distances must be exactly equal: scaling reaches the corner points but not the face planes.
    for (int f = 1; f <= nf; ++f) EXPECT_EQ(bc.face_dist[2 * nf + f], bc.face_dist[f]);

    // Contact twins are never scaled.
    truncated_cube();
    bc.twin_kind = 0;
    // Scaling stays switched on, so the contact kind alone must prevent it; a factor of 0.99999
    // would move a coordinate of 1 by 1e-5 and fail the comparison.
    bc.twin_scaling_on = 1;
    set_twin(1, 2, 0, 0, 1, 180.0);
    twin2();
    for (int i = 1; i <= nc; ++i) expect_near(corner_point(nc + i), rotated(corner_point(i), {0, 0, 1}, 180.0), "corner", i);
}

TEST(Twin2, NoOperatorsResetsTheMainRanges) {
    truncated_cube();
    const int nf = bc.nface, nc = bc.ncorner, ne = bc.nedge;
    // Wrong values are planted first, so the checks below pass only if twin2 writes the ranges
    // even without operators.
    bc.xtl_face_first[1] = 7, bc.xtl_edge_last[1] = 3;
    twin2();
    EXPECT_EQ(bc.xtl_face_first[1], 1);
    EXPECT_EQ(bc.xtl_face_last[1], nf);
    EXPECT_EQ(bc.xtl_edge_first[1], 1);
    EXPECT_EQ(bc.xtl_edge_last[1], ne);
    EXPECT_EQ(bc.ncorners_crystals, nc);
    EXPECT_EQ(bc.nedges_crystals, ne);
    EXPECT_EQ(bc.nface, nf);
    EXPECT_EQ(bc.ncrystal, 1);
}

// A main crystal given only by its counts: twin2 copies the lists without looking at the geometry.
void counted_main_crystal(int faces, int corners, int edge_count) {
    reset_model(32);
    // Entries 0, 4 and 8 of the flat 3 by 3 matrices are 1, which makes both unit matrices. An
    // operator with indices 0 0 1 then has an axis of nonzero length although no cell was
    // calculated.
    for (int i = 0; i < 9; ++i) bc.xtl_axes[i][1] = bc.xtl_recip[i][1] = (i % 4 == 0) ? 1.0 : 0.0;
    bc.nface = faces, bc.ncorner = corners, bc.nedge = edge_count;
    bc.ncrystal = 1;
}

TEST(Twin2, CompositionPlaneFacesOfEveryIndividual) {
    counted_main_crystal(26, 0, 0);
    bc.ncplane = 1;
    bc.ncpface = 1, bc.cpface[1] = 26;  // entered by the cut
    // The operators may be alike because just the numbering matters here. The plane face is the
    // last of each individual, so the list continues 26, 52, 78, 104.
    for (int t = 1; t <= 3; ++t) set_twin(t, 2, 0, 0, 1, 180.0);
    twin2();
    ASSERT_EQ(wxgen.calc_abort, 0);
    ASSERT_EQ(bc.ncpface, 4);
    EXPECT_EQ(std::vector<int>(bc.cpface + 1, bc.cpface + 5), (std::vector<int>{26, 52, 78, 104}));

    // Interpenetration twins are never cut, so their last faces are ordinary faces.
    counted_main_crystal(26, 0, 0);
    bc.twin_kind = 1;
    bc.ncplane = 1;
    set_twin(1, 2, 0, 0, 1, 180.0);
    twin2();
    EXPECT_EQ(bc.ncpface, 0);
}

TEST(Twin2, CapacitiesStopBeforeAnyWritePastTheLists) {
    struct Case {
        int faces, corners, edges, twins;
        const char* warning;
        int ncrystal;
    };
    // A warning names the total that would have been reached. With 200 faces, three individuals
    // (600) still fit and the fourth asks for 800; 300 corners and 600 edges stop at the third
    // with 900 and 1800. For these lists ncrystal is left at the individual that did not fit,
    // whereas the crystal limit stops at 20, before number 21 is counted.
    const Case cases[] = {
        {200, 4, 4, 3, "Limit reached for faces in twins: 800", 4},
        {10, 300, 4, 3, "Limit reached for corners in twins: 900", 3},
        {10, 10, 600, 3, "Limit reached for edges in twins: 1800", 3},
        {4, 4, 4, 20, "Limit reached for crystals in twins: 21", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        counted_main_crystal(c.faces, c.corners, c.edges);
        for (int t = 1; t <= c.twins; ++t) set_twin(t, 2, 0, 0, 1, 180.0);
        ScriptedSeam seam;
        seam.expect(c.warning, "Warning");
        twin2();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.calc_abort, 1);
        EXPECT_EQ(bc.nface, c.faces);  // totals are not updated
        EXPECT_EQ(bc.ncorner, c.corners);
        EXPECT_EQ(bc.ncrystal, c.ncrystal);
    }

    counted_main_crystal(1, 0, 0);
    // Each twin adds one composition-plane face: the first brings 49 to 50, which fits, and the
    // second would make 51 and stops the run, so the count stays at 50.
    bc.twin_kind = 0, bc.ncplane = 1, bc.ncpface = 49;
    for (int t = 1; t <= 3; ++t) set_twin(t, 2, 0, 0, 1, 180.0);
    ScriptedSeam seam;
    seam.expect("Limit reached for composition-plane faces: 51", "Warning");
    twin2();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.ncpface, 50);
    EXPECT_EQ(wxgen.calc_abort, 1);
}

TEST(Twin2, RefusesOperatorsThatCannotBeBuilt) {
    struct Case {
        int parent, h, k, l;
        const char* message;
    };
    // A parent must be 0 or a lower twin number. For twin 2 the cases try the twin itself, a later
    // one and a negative number, and then an operator whose indices give no direction.
    const Case cases[] = {
        {2, 0, 0, 1, "Twin 2 names parent twin 2, which is not an earlier twin - aborting calculation"},
        {3, 0, 0, 1, "Twin 2 names parent twin 3, which is not an earlier twin - aborting calculation"},
        {-1, 0, 0, 1, "Twin 2 names parent twin -1, which is not an earlier twin - aborting calculation"},
        {0, 0, 0, 0, "Twin 2 has no axis (indices 0 0 0) - aborting calculation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        truncated_cube();
        const int nf = bc.nface;
        // Twins 1 and 3 are valid. As ncrystal must stay 1, twin 1 may not be built before the
        // fault in twin 2 is found.
        set_twin(1, 2, 0, 0, 1, 180.0);
        set_twin(2, 2, c.h, c.k, c.l, 180.0, c.parent);
        set_twin(3, 2, 0, 0, 1, 90.0);
        ScriptedSeam seam;
        seam.expect(c.message, "Message");
        twin2();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.calc_abort, 1);
        EXPECT_EQ(bc.ncrystal, 1);  // nothing was built
        EXPECT_EQ(bc.nface, nf);
    }
}

TEST(Twin2, AxesFollowTheCellAndTheMode) {
    reset_model(8);
    // Unequal cell lengths separate the two meanings of the same indices; in a cubic cell the
    // direction [110] and the normal of (110) would be parallel.
    set_cell(1.0, 2.0, 3.0, 90.0, 90.0, 90.0);
    add_form(1, 0, 0, 1.0);
    add_form(0, 1, 0, 1.0);
    add_form(0, 0, 1, 1.0);
    ScriptedSeam seam;
    clcmn();
    ASSERT_EQ(wxgen.calc_abort, 0);
    bc.ncrystal = 1;
    set_twin(1, 2, 1, 1, 0, 180.0);  // direction a + b
    set_twin(2, 1, 1, 1, 0, 180.0);  // normal of (110): a* + b*
    twin2();
    ASSERT_EQ(wxgen.calc_abort, 0);
    // The flat axes matrix holds a in entries 0 to 2 and b in entries 3 to 5. The twin axes are
    // compared at full length, so they are expected not to be normalised.
    const Vec a{bc.xtl_axes[0][1], bc.xtl_axes[1][1], bc.xtl_axes[2][1]};
    const Vec b{bc.xtl_axes[3][1], bc.xtl_axes[4][1], bc.xtl_axes[5][1]};
    const Vec axis1{bc.twin_axis[1][1], bc.twin_axis[2][1], bc.twin_axis[3][1]};
    const Vec axis2{bc.twin_axis[1][2], bc.twin_axis[2][2], bc.twin_axis[3][2]};
    expect_near(axis1, a + b, "axis", 1);
    // With all angles at 90 degrees a* is a / (a · a), and b* likewise, so the reciprocal axes
    // need no cross products here.
    expect_near(axis2, (1.0 / dot(a, a)) * a + (1.0 / dot(b, b)) * b, "axis", 2);
}

// Contact twins through the whole calculation: the crystal cut by the twin plane and its mirror
// image meet along the plane.
TEST(TwinCalculation, ContactTwinsMeetAlongTheCompositionPlane) {
    struct Case {
        const char* name;
        int h, k, l;
        double d;
        int plane[3];
        int faces, corners, edges;  // of each individual
    };
    // The face count is the form's faces plus the plane, and it still includes the face that the
    // cut removes whole. The half cube lists 6 + 1 = 7 although 8 corners and 12 edges bound 6
    // faces. The half octahedron lists 8 + 1 = 9, and its 9 corners are 3 of the far triangle and
    // 6 of the hexagonal section.
    const Case cases[] = {
        {"cube on (001)", 1, 0, 0, 1.0, {0, 0, 1}, 7, 8, 12},
        {"spinel law: octahedron on (111)", 1, 1, 1, 1.0, {1, 1, 1}, 9, 9, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_model(32);
        add_form(c.h, c.k, c.l, c.d);
        bc.twin_state = 1;
        bc.twin_kind = 0;
        set_twin(1, 1, c.plane[0], c.plane[1], c.plane[2], 180.0);
        bc.ncplane = 1;
        bc.cplane_type[1] = 1;
        for (int i = 0; i < 3; ++i) bc.cplane_hkl[i + 1][1] = c.plane[i];
        ScriptedSeam seam;
        calcall();
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(bc.calc_state, 2);
        EXPECT_EQ(bc.twin_state, 2);
        EXPECT_EQ(bc.ncrystal, 2);
        EXPECT_EQ(bc.nface, 2 * c.faces);
        EXPECT_EQ(bc.ncorner, 2 * c.corners);
        EXPECT_EQ(bc.nedge, 2 * c.edges);
        EXPECT_EQ(bc.threed_faces_count, 2 * c.edges);
        ASSERT_EQ(bc.ncpface, 2);
        // The cut appends its plane after the form faces, so it is the last face of each
        // individual: 7 and 14 for the cube.
        EXPECT_EQ(bc.cpface[1], c.faces);
        EXPECT_EQ(bc.cpface[2], 2 * c.faces);
        // Normals point outward, so two individuals that meet on one plane have opposite ones
        // there.
        EXPECT_NEAR(dot(normal(c.faces), normal(2 * c.faces)), -1.0, 1e-9);
        // The corners on the plane are shared by both individuals.
        std::vector<Vec> on_plane[2];
        // Here k counts from 0: individual k + 1 has its corners after k * c.corners, and its
        // plane face is number (k + 1) * c.faces.
        for (int k = 0; k < 2; ++k)
            for (int i = 1; i <= c.corners; ++i)
                if (corner_lists(k * c.corners + i, (k + 1) * c.faces)) on_plane[k].push_back(corner_point(k * c.corners + i));
        ASSERT_EQ(on_plane[0].size(), on_plane[1].size());
        ASSERT_GE(on_plane[0].size(), 3u);
        // Matched by position, because nothing here requires equal corners to have equal numbers
        // in the two lists.
        for (const Vec& p : on_plane[0]) {
            bool shared = false;
            for (const Vec& q : on_plane[1]) shared = shared || norm(p - q) < 1e-6;
            EXPECT_TRUE(shared);
        }
        // expect_individuals_sound begins with crystal 2, so the range of the main crystal is set
        // and checked separately.
        bc.xtl_corner_first[1] = 1, bc.xtl_corner_last[1] = c.corners;
        expect_sound_polyhedron(1);
        expect_individuals_sound(c.corners);
    }
}

// Contact twin of an m3m crystal on (111), by the twin operator given as a reflection on (111)
// or as a turn about [111]; plane (111).
void spinel_contact_twin(int h, int k, int l, int type, double angle) {
    // Resets the model, so whatever is needed from an earlier run must be copied out before this
    // is called again.
    reset_model(32);
    add_form(h, k, l, 1.0);
    bc.twin_state = 1;
    bc.twin_kind = 0;
    set_twin(1, type, 1, 1, 1, angle);
    bc.ncplane = 1;
    bc.cplane_type[1] = 1;
    for (int i = 1; i <= 3; ++i) bc.cplane_hkl[i][1] = 1;
    ScriptedSeam seam;
    calcall();
    ASSERT_EQ(wxgen.calc_abort, 0);
}

// The spinel law given as a two-fold axis [111] (or any turn about it) puts the second individual
// on the far side of the plane (111): for these centric crystals the same individual as the
// reflection on (111), each face with the indices of the face it came from.
TEST(TwinCalculation, TurnAboutThePlaneNormalTwinsAcrossThePlane) {
    struct Case {
        const char* name;
        int h, k, l;
        double angle;
    };
    const Case cases[] = {{"cube, 180 degrees", 1, 0, 0, 180.0},
                          {"octahedron, 180 degrees", 1, 1, 1, 180.0},
                          {"octahedron, 60 degrees", 1, 1, 1, 60.0}};
    const Vec n = {1.0, 1.0, 1.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spinel_contact_twin(c.h, c.k, c.l, 1, 180.0);
        const int nf = bc.nface / 2, nc = bc.ncorner / 2, ne = bc.nedge / 2;
        // The reflection serves as reference; its corners are copied because the next call clears
        // the model.
        std::vector<Vec> mirrored;
        for (int i = nc + 1; i <= 2 * nc; ++i) mirrored.push_back(corner_point(i));

        // A turn about the plane normal leaves dot(p, n) unchanged and would by itself keep the
        // second individual on the main crystal's side. The checks below therefore expect the
        // crystal to be inverted as well as turned.
        spinel_contact_twin(c.h, c.k, c.l, 2, c.angle);
        ASSERT_EQ(bc.ncrystal, 2);
        ASSERT_EQ(bc.nface, 2 * nf);
        ASSERT_EQ(bc.ncorner, 2 * nc);
        EXPECT_EQ(bc.nedge, 2 * ne);
        // The main crystal keeps the side of negative dot(p, n); the margin of 1e-9 admits corners
        // that lie on the plane itself.
        for (int i = 1; i <= nc; ++i) {
            EXPECT_LE(dot(corner_point(i), n), 1e-9) << "main corner " << i;
            EXPECT_GE(dot(corner_point(nc + i), n), -1e-9) << "twin corner " << i;
        }
        // Inversion followed by a half turn equals the reflection, so corners agree number by
        // number. At 60 degrees the corner numbers need not correspond, and the comparison is left
        // out.
        if (c.angle == 180.0)
            for (int i = 0; i < nc; ++i) expect_near(corner_point(nc + 1 + i), mirrored[i], "corner", i + 1);
        // Face nf + f is the image of the opposite of face f: the normal is negated before the
        // turn, and the indices change sign with it.
        for (int f = 1; f <= nf; ++f) {
            expect_near(normal(nf + f), rotated(-1.0 * normal(f), n, c.angle), "face", f);
            for (int i = 1; i <= 3; ++i) EXPECT_EQ(bc.face_hkl[nf + f][i], -bc.face_hkl[f][i]);
        }
        EXPECT_NEAR(dot(normal(nf), normal(2 * nf)), -1.0, 1e-9);  // the plane faces meet
        bc.xtl_corner_first[1] = 1, bc.xtl_corner_last[1] = nc;
        expect_sound_polyhedron(1);
        expect_individuals_sound(nc);
    }
}

// The second individual's corners of a crystal of forms (1 0 0) and (0 0 1) at size and (0 0 -1)
// at bottom turned 45 degrees about the normal of its composition plane (0 0 1); none where the
// calculation fails.
std::vector<Vec> turned_about_plane_normal(double size, double bottom) {
    reset_model(18);
    // Top and bottom are entered as separate forms, so their distances can differ and take the
    // centre of symmetry away.
    add_form(1, 0, 0, size);
    add_form(0, 0, 1, size);
    add_form(0, 0, -1, bottom);
    bc.twin_state = 1;
    bc.twin_kind = 0;
    set_twin(1, 2, 0, 0, 1, 45.0);
    bc.ncplane = 1;
    bc.cplane_type[1] = 1;
    bc.cplane_hkl[1][1] = 0, bc.cplane_hkl[2][1] = 0, bc.cplane_hkl[3][1] = 1;
    ScriptedSeam seam;
    calcall();
    std::vector<Vec> corners;
    // Callers must check for an empty result before comparing, since a loop over no corners would
    // pass.
    if (wxgen.calc_abort != 0 || bc.ncrystal != 2) return corners;
    // Both individuals have equally many corners, so the second one fills the upper half of the
    // list.
    for (int c = bc.ncorner / 2 + 1; c <= bc.ncorner; ++c) corners.push_back(corner_point(c));
    return corners;
}

// A crystal without a centre of symmetry turned about the normal of its composition plane keeps
// its individual on its own side at every size: opposite faces 1e-2 of the size apart in distance
// are no centre of symmetry, however small the size.
TEST(TwinCalculation, TurnAboutThePlaneNormalAtEverySize) {
    std::vector<Vec> at_one;
    // Size 1 comes first and becomes the reference. At 1e-3 the opposite faces differ by just 1e-5
    // in absolute terms, so a fixed tolerance larger than that would mistake the crystal for a
    // centric one.
    for (double s : {1.0, 1e-3, 1e3}) {
        SCOPED_TRACE(s);
        std::vector<Vec> corners = turned_about_plane_normal(s, 1.01 * s);
        ASSERT_FALSE(corners.empty());
        // Back to unit size, so that the fixed tolerance of expect_near means the same at each
        // size.
        for (Vec& p : corners) p = (1.0 / s) * p;
        if (at_one.empty()) at_one = corners;
        ASSERT_EQ(corners.size(), at_one.size());
        for (size_t i = 0; i < corners.size(); ++i) expect_near(corners[i], at_one[i], "twin corner", static_cast<int>(i) + 1);
    }
}

// Opposite faces whose distances differ by rounding are a centre of symmetry as well as equal ones:
// the crystal turned about the normal of its composition plane is twinned across the plane alike.
TEST(TwinCalculation, OppositeFacesWithinRoundingAreACentre) {
    const std::vector<Vec> equal_distances = turned_about_plane_normal(1.0, 1.0);
    // A difference of 1e-12 must still count as a centre. Otherwise the turn about z would leave
    // the individual at z <= 0, since it does not change z.
    const std::vector<Vec> corners = turned_about_plane_normal(1.0, 1.0 + 1e-12);
    ASSERT_FALSE(corners.empty());
    for (const Vec& p : corners) EXPECT_GE(p.z, -1e-9);  // across the plane z = 0
    ASSERT_EQ(corners.size(), equal_distances.size());
    for (size_t i = 0; i < corners.size(); ++i)
        expect_near(corners[i], equal_distances[i], "twin corner", static_cast<int>(i) + 1);
}

TEST(TwinCalculation, OnlyContactTwinsAreCutByTheirPlanes) {
    const char* question =
        "You have selected interpenetration twins\nbut composition planes are present -\ndo you want to delete "
        "composition planes?";
    struct Case {
        int kind, answer;
        int ncplane, nface;
    };
    // A cube cut by its plane lists 6 + 1 faces, 14 for two individuals; uncut ones give 12.
    // Answering no keeps the plane in the model but still makes no cut, and answering yes brings
    // ncplane to 0. The answer 0 of the contact case is not used, as no question is expected
    // there.
    const Case cases[] = {{0, 0, 1, 14}, {1, wxNO, 1, 12}, {2, wxNO, 1, 12}, {1, wxYES, 0, 12}, {2, wxYES, 0, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " answer " + std::to_string(c.answer));
        reset_model(32);
        add_form(1, 0, 0, 1.0);
        bc.twin_state = 1;
        bc.twin_kind = c.kind;
        set_twin(1, 2, 1, 2, 3, 40.0);
        bc.ncplane = 1;
        bc.cplane_type[1] = 1;
        // Only the third index is written; the other two rely on the reset to make the plane (0 0
        // 1).
        bc.cplane_hkl[3][1] = 1;
        ScriptedSeam seam;
        if (c.kind != 0) seam.expect(question, "", c.answer);
        calcall();
        EXPECT_TRUE(seam.done());
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_EQ(bc.ncplane, c.ncplane);
        EXPECT_EQ(bc.nface, c.nface);
        EXPECT_EQ(bc.ncpface, c.kind == 0 ? 2 : 0);
        // Kind 2 alone adds corners beyond those of the individuals themselves, which
        // ncorners_crystals counts.
        EXPECT_EQ(bc.ncorner > bc.ncorners_crystals, c.kind == 2);
    }
}

TEST(TwinCalculation, AFailingTwinStepLeavesTheStateRequested) {
    reset_model(32);
    add_form(1, 0, 0, 1.0);
    bc.twin_state = 1;
    set_twin(1, 2, 0, 0, 0, 180.0);
    ScriptedSeam seam;
    seam.expect("Twin 1 has no axis (indices 0 0 0) - aborting calculation", "Message");
    calcall();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.calc_abort, 1);
    // A completed twin calculation sets both states to 2, as the contact twin test checks; after
    // the failure both must read 1, so the twin does not pass for calculated.
    EXPECT_EQ(bc.twin_state, 1);
    EXPECT_EQ(bc.calc_state, 1);
}

}  // namespace

}  // namespace twins_test_file
