// Picking with the cursor on a calculated cube: the face under the point, resizing its form, and
// the form offered for a right press on an edge or a corner.
#include "../dialogs/base/gui_test_env.h"

#include "cursor_picking.h"
#include "calc.h"
#include "numeric.h"
#include "rotation.h"
#include "../model/model_reset.h"
#include "dialogs/display/face_at_cursor_dialog.h"
#include "scripted_seam.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using kaldex::test::click;
using kaldex::test::ScriptedSeam;
using kaldex::test::when_modal;

// These tests press the cursor at computed screen points of a cube and check the face picked, the
// form resized or the form offered. The model lives in the globals bc and wxgen: a form is
// entered, calculate() turns it into faces, edges and corners, and helpers search those tables for
// the point to press. The viewer looks along x, so a screen point is a (y, z) pair. Message texts
// are announced to a ScriptedSeam before the press, while the face dialog is read and cancelled by
// a handler set up beforehand. Entering, calculating and turning must come in that order, because
// the helpers read calculated and turned coordinates.
struct Point {
    double y, z;
};

class CursorPicking : public ::testing::Test {
protected:
    // Several tests call this again inside a loop, so each case starts from the untouched,
    // unturned cube with half-width 1 and not from what the case before it resized or added.
    void SetUp() override {
        morph_test::reset_model(32);
        add_form(1, 0, 0, 1.0);
        calculate();
        wxgen.cursor_mode = cursor_mode_identify;
        wxgen.right_button = 0;
        wxgen.draw_mode = draw_mode_2d;
        wxgen.persp_on = 0;
        wxgen.full_screen = 0;
        bc.cursor_resize_factor = 1.02;
        // The last pick is global state and would otherwise carry over from one test to the next.
        last_picked_face = LastPickedFace{};
    }

    // Form numbers start at 1, so the count is raised first and then used as the index. The form
    // joins crystal 1 and has no faces until calculate() runs.
    static void add_form(int h, int k, int l, double d) {
        const int n = ++bc.nform;
        bc.form_hkl[n][1] = h, bc.form_hkl[n][2] = k, bc.form_hkl[n][3] = l;
        bc.form_dist[n] = d;
        bc.xtl_form_last[1] = n;
    }
    static void calculate() {
        ScriptedSeam quiet;
        calcall();
        // A failed assertion leaves only this helper, before the state is set to 2; the calling
        // test runs on.
        ASSERT_EQ(wxgen.calc_abort, 0);
        wxgen.data_state = 2;
    }

    // Turn the cube so that (100), (010) and (001) all face the viewer.
    static void turn_to_general_view() {
        rdiag(wxgen.view_matrix);
        // Entries 1 to 3 hold the axis for the next rotmat: -30 degrees about z, then 20 about y.
        // That gives the three faces an x component of about 0.81, 0.47 and 0.34. In the other
        // order (001) would get about 0.30 and miss the limit below.
        wxgen.rot_angles[1] = 0, wxgen.rot_angles[2] = 0, wxgen.rot_angles[3] = 1;
        rotmat(-30.0);
        wxgen.rot_angles[1] = 0, wxgen.rot_angles[2] = 1, wxgen.rot_angles[3] = 0;
        rotmat(20.0);
        rotate(0);
        for (const int f : {face(1, 0, 0), face(0, 1, 0), face(0, 0, 1)}) ASSERT_GT(bc.face_nx[f], 0.3);
    }

    static int face(int h, int k, int l) {
        // The lowest number wins, so after add_moved_copy() this still finds the face of crystal
        // 1.
        for (int f = 1; f <= bc.nface; ++f)
            if (bc.face_hkl[f][1] == h && bc.face_hkl[f][2] == k && bc.face_hkl[f][3] == l) return f;
        // An assertion that returns cannot stand in a function with a result. The failure is
        // recorded and 1 is returned, which keeps the caller's table index in range.
        ADD_FAILURE() << "no face " << h << k << l;
        return 1;
    }
    // An edge may store its two faces in either order, so both are tried.
    static int edge_between(int fa, int fb) {
        for (int e = 1; e <= bc.nedge; ++e)
            if ((bc.edge_f1[e] == fa && bc.edge_f2[e] == fb) || (bc.edge_f1[e] == fb && bc.edge_f2[e] == fa)) return e;
        ADD_FAILURE() << "no edge between faces " << fa << " and " << fb;
        return 1;
    }
    // The screen image of the edge's middle, moved across the edge by offset.
    static Point beside_edge(int e, double offset) {
        const int c1 = bc.edge_c1[e], c2 = bc.edge_c2[e];
        const double dy = bc.corner_y[c2] - bc.corner_y[c1], dz = bc.corner_z[c2] - bc.corner_z[c1];
        const double length = std::hypot(dy, dz);
        // (-dz, dy) / length is the unit vector across the projected edge, so offset is a true
        // screen distance and its sign picks the side. The edge must not be seen end-on, because
        // its projected length is the divisor.
        return {0.5 * (bc.corner_y[c1] + bc.corner_y[c2]) - offset * dz / length,
                0.5 * (bc.corner_z[c1] + bc.corner_z[c2]) + offset * dy / length};
    }
    static std::string hkl(int f) {
        return "(" + std::to_string(bc.face_hkl[f][1]) + "," + std::to_string(bc.face_hkl[f][2]) + "," +
               std::to_string(bc.face_hkl[f][3]) + ")";
    }
    static int form_of(int h, int k, int l) {
        for (int n = 1; n <= bc.nform; ++n)
            if (bc.form_hkl[n][1] == h && bc.form_hkl[n][2] == k && bc.form_hkl[n][3] == l) return n;
        // Zero can mean "not found" because forms are numbered from 1.
        return 0;
    }

    // A copy of the cube as crystal 2, moved by dx towards the viewer (the same screen image).
    static void add_moved_copy(double dx) {
        const int nf = bc.nface, nc = bc.ncorner, ne = bc.nedge;
        for (int f = 1; f <= nf; ++f) {
            const int g = nf + f;
            for (int c = 1; c <= 3; ++c) bc.face_hkl[g][c] = bc.face_hkl[f][c];
            bc.face_nx[g] = bc.face_nx[f], bc.face_ny[g] = bc.face_ny[f], bc.face_nz[g] = bc.face_nz[f];
            // Moving a plane by dx along x changes its distance by dx times its normal's x
            // component. With dx = 0.5 the front face goes from 1 to 1.5, the back face from 1 to
            // 0.5, and a side face with normal x = 0 keeps 1.
            bc.face_dist[g] = bc.face_dist[f] + dx * bc.face_nx[f];
            bc.face_xtl[g] = 2;
            bc.face_form[g] = bc.face_form[f];
        }
        for (int c = 1; c <= nc; ++c) {
            bc.corner_x[nc + c] = bc.corner_x[c] + dx;
            bc.corner_y[nc + c] = bc.corner_y[c];
            bc.corner_z[nc + c] = bc.corner_z[c];
        }
        for (int e = 1; e <= ne; ++e) {
            // References move by the size of the first crystal's tables: with 8 corners and 6
            // faces, the copy's edges point to corners 9 to 16 and faces 7 to 12.
            bc.edge_c1[ne + e] = bc.edge_c1[e] + nc, bc.edge_c2[ne + e] = bc.edge_c2[e] + nc;
            bc.edge_f1[ne + e] = bc.edge_f1[e] + nf, bc.edge_f2[ne + e] = bc.edge_f2[e] + nf;
        }
        // The totals are doubled only after the loops, which count over the originals.
        bc.nface = 2 * nf, bc.ncorner = 2 * nc, bc.nedge = 2 * ne;
        bc.ncrystal = 2;
        bc.xtl_face_first[2] = nf + 1, bc.xtl_face_last[2] = 2 * nf;
        bc.xtl_corner_first[2] = nc + 1, bc.xtl_corner_last[2] = 2 * nc;
        bc.xtl_edge_first[2] = ne + 1, bc.xtl_edge_last[2] = 2 * ne;
    }
};

// The Face at Cursor dialog's face and crystal lines for the pick, which is then cancelled.
std::vector<std::string> dialog_lines_of_pick(double y, double z) {
    std::vector<std::string> lines;
    // The handler has to be in place before the press, since the dialog is modal and cursorpick
    // returns only after it closes. If no dialog comes, lines stays empty, which is why callers
    // check its size before indexing.
    when_modal([&lines](wxDialog& dialog) {
        for (int id : {6017, 6020}) lines.push_back(dialog.FindWindow(id)->GetLabel().ToStdString());
        click(dialog, id_dialog_cancel);
    });
    EXPECT_FALSE(cursorpick(y, z));
    return lines;
}

TEST_F(CursorPicking, ALeftPressShowsTheFaceUnderThePointOrTellsThatThereIsNone) {
    const std::vector<std::string> lines = dialog_lines_of_pick(0.2, -0.3);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Face no. " + std::to_string(face(1, 0, 0)) + "  -  ( 1 0 0 )");
    EXPECT_EQ(lines[1], "Crystal no. 1");

    ScriptedSeam seam;
    seam.expect("The point is not in the crystal(s)", "Message");
    // The unturned cube covers -1 to 1 on the screen, so y = 1.2 is just outside.
    EXPECT_FALSE(cursorpick(1.2, 0.0));
    // Before a calculation a press does nothing.
    wxgen.data_state = 1;
    // The point is in the middle of the front face, so only the data state can keep the press from
    // picking it.
    EXPECT_FALSE(cursorpick(0.0, 0.0));
}

TEST_F(CursorPicking, WhereCrystalsOverlapTheFaceNearerTheViewerIsPicked) {
    struct Case {
        double towards_viewer;
        const char* crystal_line;
    };
    // At (0.1, 0.1) the front faces lie at x = 1 and at x = 1.5 or 0.5. Trying both sides shows
    // that depth decides and not the order of the crystals.
    for (const Case c : {Case{0.5, "Crystal no. 2"}, Case{-0.5, "Crystal no. 1"}}) {
        SetUp();
        add_moved_copy(c.towards_viewer);
        const std::vector<std::string> lines = dialog_lines_of_pick(0.1, 0.1);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.crystal_line);
    }
}

TEST_F(CursorPicking, ResizeModeScalesTheFormByTheClampedFactor) {
    struct Case {
        double factor;
        int right_button;
        double stored_factor, distance;
    };
    // The factor is held between 0.5 and 2; a left press multiplies by it and a right press
    // divides. So 3.0 becomes 2.0 and gives 2.0 or 0.5, 0.2 becomes 0.5, and 1.25 with the right
    // button gives 1 / 1.25 = 0.8.
    const Case cases[] = {{3.0, 0, 2.0, 2.0}, {3.0, 1, 2.0, 0.5}, {0.2, 0, 0.5, 0.5}, {1.25, 1, 1.25, 0.8}};
    for (const Case& c : cases) {
        SetUp();
        turn_to_general_view();
        const double nx = bc.face_nx[face(1, 0, 0)];
        wxgen.cursor_mode = cursor_mode_resize;
        wxgen.right_button = c.right_button;
        bc.cursor_resize_factor = c.factor;
        ScriptedSeam seam;
        EXPECT_FALSE(cursorsize(bc.face_centre[face(1, 0, 0)][2] * 0.5, bc.face_centre[face(1, 0, 0)][3] * 0.5));
        EXPECT_DOUBLE_EQ(bc.cursor_resize_factor, c.stored_factor);
        EXPECT_DOUBLE_EQ(bc.form_dist[1], c.distance);
        // Recalculated in the orientation it had.
        EXPECT_EQ(wxgen.data_state, 2);
        EXPECT_NEAR(bc.face_dist[face(1, 0, 0)], c.distance, 1e-9);
        EXPECT_NEAR(bc.face_nx[face(1, 0, 0)], nx, 1e-9);
    }
}

// A press that would take the form's distance past 1e300 or below 1e-300 resizes nothing.
TEST_F(CursorPicking, ResizeModeRefusesADistancePastTheBounds) {
    struct Case {
        double distance;
        int right_button;
        const char* refusal;
    };
    // Both start inside the bounds and leave them by one step: 6e299 * 2 = 1.2e300 and 1.5e-300 /
    // 2 = 7.5e-301. The message names the distance before the press.
    const Case cases[] = {
        {6e299, 0, "The resize factor 2 would make the central distance 6e+299 of form 1 (1 0 0) of crystal 1 larger "
                   "than 1e+300 - nothing was resized"},
        {1.5e-300, 1, "The resize factor 2 would make the central distance 1.5e-300 of form 1 (1 0 0) of crystal 1 "
                      "smaller than 1e-300 - nothing was resized"},
    };
    for (const Case& c : cases) {
        SetUp();
        turn_to_general_view();
        const Point p{bc.face_centre[face(1, 0, 0)][2] * 0.5, bc.face_centre[face(1, 0, 0)][3] * 0.5};
        wxgen.cursor_mode = cursor_mode_resize;
        wxgen.right_button = c.right_button;
        bc.cursor_resize_factor = 2.0;
        // Set without recalculating, so the picture and the point p still belong to the cube of
        // distance 1.
        bc.form_dist[1] = c.distance;
        wxgen.data_modified = 0;
        ScriptedSeam seam;
        seam.expect(c.refusal, "Message");
        EXPECT_FALSE(cursorsize(p.y, p.z));
        // Compared exactly: a distance scaled and then scaled back could differ in its last
        // digits.
        EXPECT_EQ(bc.form_dist[1], c.distance);
        EXPECT_EQ(wxgen.data_modified, 0);
    }
}

TEST_F(CursorPicking, ARightPressBesideAnEdgeOffersTheFormThatTruncatesIt) {
    for (const int answer : {wxCANCEL, wxOK}) {
        SetUp();
        turn_to_general_view();
        const int e = edge_between(face(1, 0, 0), face(0, 1, 0));
        const Point p = beside_edge(e, 0.02);
        const double nx = bc.face_nx[face(1, 0, 0)];
        wxgen.right_button = 1;
        ScriptedSeam seam;
        // The faces are named in the order the edge stores them, so the expected text is built
        // from the edge. The form offered matches the sum of their indices, (1,0,0) + (0,1,0).
        seam.expect("You clicked on the edge between faces " + hkl(bc.edge_f1[e]) + " and " + hkl(bc.edge_f2[e]) +
                        " - do you want to add the form {1,1,0} ?",
                    "", answer);
        EXPECT_FALSE(cursorpick(p.y, p.z));
        if (answer == wxCANCEL) {
            EXPECT_EQ(bc.nform, 1);
            continue;
        }
        ASSERT_EQ(bc.nform, 2);
        EXPECT_EQ(form_of(1, 1, 0), 2);
        // 0.96 times the distance of the edge line (1, 1, t) from the centre.
        EXPECT_NEAR(bc.form_dist[2], 0.96 * std::sqrt(2.0), 1e-9);
        // The cube's 6 faces and the 12 of {110}.
        EXPECT_EQ(bc.nface, 18);
        EXPECT_NEAR(bc.face_nx[face(1, 0, 0)], nx, 1e-9);
    }
}

TEST_F(CursorPicking, TheCartesianModeNamesTheRealIndices) {
    turn_to_general_view();
    bc.cartesian_mode = 1;
    // The cube was calculated before the mode was switched on, so the real indices are filled in
    // by hand from the integer ones.
    for (int f = 1; f <= bc.nface; ++f)
        for (int c = 1; c <= 3; ++c) bc.face_q[f][c] = bc.face_hkl[f][c];
    const int e = edge_between(face(1, 0, 0), face(0, 1, 0));
    // The negative offset presses on the other side of the edge than the test above does.
    const Point p = beside_edge(e, -0.02);
    auto real = [](int f) {
        char text[64];
        std::snprintf(text, sizeof text, "(%5.2f,%5.2f,%5.2f)", bc.face_q[f][1], bc.face_q[f][2], bc.face_q[f][3]);
        return std::string(text);
    };
    wxgen.right_button = 1;
    ScriptedSeam seam;
    seam.expect("You clicked on the edge between faces " + real(bc.edge_f1[e]) + " and " + real(bc.edge_f2[e]) +
                    " - do you want to add the form { 1.00, 1.00, 0.00} ?",
                "", wxCANCEL);
    EXPECT_FALSE(cursorpick(p.y, p.z));
    EXPECT_EQ(bc.nform, 1);
}

TEST_F(CursorPicking, ARightPressOnACornerOffersTheFormOfItsFaces) {
    turn_to_general_view();
    const int a = edge_between(face(1, 0, 0), face(0, 1, 0));
    const int b = edge_between(face(1, 0, 0), face(0, 0, 1));
    // Both edges border (100) and meet at the corner (1,1,1), so exactly one end of a is also an
    // end of b. If it is not the first end, it is the second.
    const int corner = (bc.edge_c1[a] == bc.edge_c1[b] || bc.edge_c1[a] == bc.edge_c2[b]) ? bc.edge_c1[a] : bc.edge_c2[a];
    wxgen.right_button = 1;
    ScriptedSeam seam;
    seam.allow_any(wxOK);
    EXPECT_FALSE(cursorpick(bc.corner_y[corner] + 0.005, bc.corner_z[corner] - 0.005));
    // The order in which the corner's faces are listed is left open, so the message is accepted
    // whatever it says and then checked in parts.
    ASSERT_EQ(seam.seen().size(), 1u);
    const std::string text = seam.seen()[0].text;
    const std::string start = "You clicked on the corner involving faces (";
    const std::string end = " - do you want to add the form {1,1,1} ?";
    EXPECT_EQ(text.substr(0, start.size()), start);
    ASSERT_GT(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    EXPECT_NE(text.find(", ("), std::string::npos);
    EXPECT_NE(text.find(" and ("), std::string::npos);
    for (const char* f : {"(1,0,0)", "(0,1,0)", "(0,0,1)"}) EXPECT_NE(text.find(f), std::string::npos) << f;
    EXPECT_EQ(seam.seen()[0].caption, "");
    const int n = form_of(1, 1, 1);
    ASSERT_GT(n, 0);
    // The corner (1,1,1) lies sqrt(3) from the centre, so the new face at about 1.663 cuts just
    // inside it.
    EXPECT_NEAR(bc.form_dist[n], 0.96 * std::sqrt(3.0), 1e-9);
}

TEST_F(CursorPicking, OnlyVisibleEdgesThatMeetAtACornerCanBePicked) {
    turn_to_general_view();
    wxgen.right_button = 1;
    ScriptedSeam seam;
    // Beside the crystal, and on a back edge.
    const Point back = beside_edge(edge_between(face(-1, 0, 0), face(0, -1, 0)), 0.0);
    for (const Point p : {Point{2.5, 2.5}, back}) {
        seam.expect("No edge or corner located", "Message");
        EXPECT_FALSE(cursorpick(p.y, p.z));
    }

    // A narrow (110) face: its two long edges lie within the tolerance and share no corner.
    SetUp();
    // The cube's edge lies at sqrt(2), about 1.4142, so a distance of 1.41 leaves a strip only
    // about 0.0084 wide. The point halfway across is then at most about 0.0042 from either long
    // edge.
    add_form(1, 1, 0, 1.41);
    calculate();
    turn_to_general_view();
    wxgen.right_button = 1;
    const int e1 = edge_between(face(1, 0, 0), face(1, 1, 0));
    const int e2 = edge_between(face(0, 1, 0), face(1, 1, 0));
    const Point p1 = beside_edge(e1, 0.0), p2 = beside_edge(e2, 0.0);
    seam.expect("No edge or corner located", "Message");
    EXPECT_FALSE(cursorpick(0.5 * (p1.y + p2.y), 0.5 * (p1.z + p2.z)));
    EXPECT_EQ(bc.nform, 2);
}

TEST_F(CursorPicking, EdgesOfTwoCrystalsOnTopOfEachOtherAreRefused) {
    turn_to_general_view();
    add_moved_copy(0.5);
    wxgen.right_button = 1;
    // The copy moved along x has the same screen image, so one edge of each crystal lies 0.01 from
    // this point.
    const Point p = beside_edge(edge_between(face(1, 0, 0), face(0, 1, 0)), 0.01);
    ScriptedSeam seam;
    seam.expect("You clicked on edges of more than one crystal - rotate so that edges/corners are not superimposed",
                "Message");
    EXPECT_FALSE(cursorpick(p.y, p.z));
    EXPECT_EQ(bc.nform, 1);
}

TEST_F(CursorPicking, AStereoPairPickLeavesTheCrystalsAsTheyWere) {
    turn_to_general_view();
    wxgen.draw_mode = draw_mode_2d_stereo;
    wxgen.stereo_angle = 3.0;
    // The corner table starts at 1 and the vector at 0, hence before[c - 1] below.
    const std::vector<double> before(bc.corner_y + 1, bc.corner_y + 1 + bc.ncorner);
    ScriptedSeam seam;
    seam.expect("The point is not in the crystal(s)", "Message");
    // The press misses on purpose: the crystals must be left as they were even when nothing is
    // picked. The tolerance of 1e-12 leaves room for rounding only.
    EXPECT_FALSE(cursorpick(2.5, 0.0));
    for (int c = 1; c <= bc.ncorner; ++c) EXPECT_NEAR(bc.corner_y[c], before[c - 1], 1e-12) << c;
}

}  // namespace
