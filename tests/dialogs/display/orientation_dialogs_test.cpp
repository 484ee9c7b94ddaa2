// "Rotate on Cartesian Axes" and "Current Orientation": the composed turns, what Done, Cancel and
// Replot do to the crystals, and the orientation lines of crystal 1.
#include "../base/gui_test_env.h"

#include "cartesian_rotation_dialog.h"
#include "current_orientation_dialog.h"
#include "vector_rotation_dialog.h"
#include "cartesian_align_dialog.h"
#include "cartesian_vector_rotation_dialog.h"
#include "align_dialog.h"
#include "clinographic_dialog.h"
#include "initial_orientation_dialog.h"
#include "saved_orientation_dialog.h"
#include "model/rotation.h"
#include "scripted_seam.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using kaldex::test::click;
using kaldex::test::ScriptedSeam;
using kaldex::test::type_text;
using kaldex::test::when_modal;

// Row vector v turned by the pending rotation.
void turned(const double v[3], double out[3]) {
    for (int c = 0; c < 3; ++c) {
        out[c] = 0;
        for (int r = 0; r < 3; ++r) out[c] += v[r] * wxgen.view_matrix[r + 1][c + 1];
    }
}

void set_unit_axes() {
    for (int e = 0; e < 9; ++e) bc.xtl_axes[e][1] = bc.xtl_recip[e][1] = (e % 4 == 0) ? 1.0 : 0.0;
}

using kaldex::test::label;

class OrientationDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        wxgen.deg_to_rad = std::acos(-1.0) / 180.0;
        rdiag(wxgen.clino_matrix);
        bc.ncrystal = 1;
        bc.cur_crystal = 1;
        bc.ncorner = 0;
        bc.nface = 0;
        bc.section_added_corners = 0;
        set_unit_axes();
    }
};

TEST_F(OrientationDialogs, StepsComposeAboutViewerAndClinographicAxes) {
    wxgen.view_matrix[1][2] = 5.0;  // left over from earlier commands
    CartrotValues v = cartrot_load();
    EXPECT_EQ(v.angle, 10.0);
    EXPECT_EQ(v.system, 0);
    EXPECT_EQ(wxgen.view_matrix[1][2], 0.0);

    // Viewer x by 90: +y ends along +z.
    v.system = 1;
    v.axis = 0;
    v.angle = 90;
    cartrot_step(v);
    const double y[3] = {0, 1, 0};
    double out[3];
    turned(y, out);
    EXPECT_NEAR(out[0], 0, 1e-12);
    EXPECT_NEAR(out[1], 0, 1e-12);
    EXPECT_NEAR(out[2], 1, 1e-12);
    EXPECT_EQ(cartrot_status(v.count), "No. of rotations made: 1");
    EXPECT_EQ(cartrot_status(0), "No rotations done");

    // Two 10-degree steps about z equal one of 20; with the tilt off the clinographic z is the viewer z.
    CartrotValues two = cartrot_load();
    two.axis = 2;
    cartrot_step(two);
    cartrot_step(two);
    double twice[4][4];
    std::memcpy(twice, wxgen.view_matrix, sizeof twice);
    CartrotValues one = cartrot_load();
    one.axis = 2;
    one.system = 1;
    one.angle = 20;
    cartrot_step(one);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(twice[r][c], wxgen.view_matrix[r][c], 1e-12);

    // x then y differs from y then x.
    CartrotValues xy = cartrot_load();
    xy.system = 1, xy.angle = 90;
    cartrot_step(xy);
    xy.axis = 1;
    cartrot_step(xy);
    const double x[3] = {1, 0, 0};
    double a[3], b[3];
    turned(x, a);
    CartrotValues yx = cartrot_load();
    yx.system = 1, yx.angle = 90, yx.axis = 1;
    cartrot_step(yx);
    yx.axis = 0;
    cartrot_step(yx);
    turned(x, b);
    EXPECT_GT(std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]), 0.5);
}

TEST_F(OrientationDialogs, ClinographicAxisIsTheTiltedViewerAxis) {
    // A tilt that took viewer x to +y: a step about clinographic x turns about +y.
    rdiag(wxgen.clino_matrix);
    wxgen.clino_matrix[1][1] = 0, wxgen.clino_matrix[1][2] = 1;
    wxgen.clino_matrix[2][1] = -1, wxgen.clino_matrix[2][2] = 0;
    CartrotValues v = cartrot_load();
    v.angle = 90;
    cartrot_step(v);
    const double y[3] = {0, 1, 0};
    double out[3];
    turned(y, out);
    EXPECT_NEAR(out[1], 1, 1e-12);
}

TEST_F(OrientationDialogs, CartesianDialogDoneTurnsCancelKeeps) {
    // Cancel after a press: the status counts it, the crystals stay.
    wxString status;
    when_modal([&](wxDialog& d) {
        status = label(d, 6018);
        type_text(d, 6019, "90");
        wxDynamicCast(d.FindWindow(6060), wxRadioBox)->SetSelection(1);
        click(d, 6131);
        status += "|" + label(d, 6018);
        d.EndModal(wxID_CANCEL);
    });
    {
        Ccartrot dialog;
        EXPECT_FALSE(dialog.dodialog(nullptr));
    }
    EXPECT_EQ(status, "No rotations done|No. of rotations made: 1");
    EXPECT_EQ(bc.xtl_axes[4][1], 1.0);

    // Done: b (axis 1) turns from +y to +z; Replot off gives false all the same.
    when_modal([&](wxDialog& d) {
        type_text(d, 6019, "90");
        wxDynamicCast(d.FindWindow(6060), wxRadioBox)->SetSelection(1);
        wxDynamicCast(d.FindWindow(6070), wxCheckBox)->SetValue(false);
        click(d, 6131);
        click(d, wxID_OK);
    });
    {
        Ccartrot dialog;
        EXPECT_FALSE(dialog.dodialog(nullptr));
    }
    EXPECT_NEAR(bc.xtl_axes[3][1], 0, 1e-12);
    EXPECT_NEAR(bc.xtl_axes[5][1], 1, 1e-12);

    // Done refuses an angle out of range; Cancel then closes.
    bool still_open = false;
    ScriptedSeam seam;
    seam.expect("Value of 400 is higher than limit of 360", "Error retrieving number from input box");
    when_modal([&](wxDialog& d) {
        type_text(d, 6019, "400");
        click(d, 6131);
        click(d, wxID_OK);
        still_open = d.IsModal();
        d.EndModal(wxID_CANCEL);
    });
    {
        Ccartrot dialog;
        EXPECT_FALSE(dialog.dodialog(nullptr));
    }
    EXPECT_TRUE(still_open);
}

TEST_F(OrientationDialogs, CurrentOrientationLines) {
    EXPECT_EQ(orientation_line(true, 0), " 1.000    0.000    0.000");
    EXPECT_EQ(orientation_line(false, 2), " 0.000    0.000    1.000");

    // A cubic crystal viewed along the body diagonal.
    bc.xtl_axes[0][1] = bc.xtl_axes[3][1] = bc.xtl_axes[6][1] = 2.5;
    bc.xtl_recip[0][1] = bc.xtl_recip[3][1] = bc.xtl_recip[6][1] = -0.4;
    EXPECT_EQ(orientation_line(false, 0), " 0.577    0.577    0.577");
    EXPECT_EQ(orientation_line(true, 0), "-0.577   -0.577   -0.577");

    bc.xtl_axes[2][1] = bc.xtl_axes[5][1] = bc.xtl_axes[8][1] = 0;
    EXPECT_EQ(orientation_line(false, 2), " 0.000    0.000    0.000");

    wxString shown;
    set_unit_axes();
    when_modal([&](wxDialog& d) {
        shown = label(d, 6018) + "|" + label(d, 6055);
        click(d, wxID_OK);
    });
    Ccurorient dialog;
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_EQ(shown, " 1.000    0.000    0.000| 0.000    0.000    1.000");
}

TEST_F(OrientationDialogs, VectorStepsFollowTheCrystalAxes) {
    // A zero vector composes nothing.
    {
        ScriptedSeam seam;
        seam.expect("All vector indices cannot be zero", "Message");
        rdiag(wxgen.view_matrix);
        EXPECT_FALSE(vecrot_step(0, 0, 0, 30));
        EXPECT_EQ(wxgen.view_matrix[1][1], 1.0);
    }

    // [2 0 0] turns as [1 0 0]; with c along z, [0 0 1] turns as the viewer z axis.
    auto matrix_after = [](double u, double v, double w) {
        rdiag(wxgen.view_matrix);
        EXPECT_TRUE(vecrot_step(u, v, w, 33));
        std::vector<double> m;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) m.push_back(wxgen.view_matrix[r][c]);
        return m;
    };
    bc.xtl_axes[0][1] = 3.0;  // a longer than b, c: the direction alone counts
    const auto double_a = matrix_after(2, 0, 0), single_a = matrix_after(1, 0, 0);
    const auto along_c = matrix_after(0, 0, 1);
    CartrotValues z = cartrot_load();
    z.system = 1, z.axis = 2, z.angle = 33;
    cartrot_step(z);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(double_a[i], single_a[i], 1e-12);
        EXPECT_NEAR(along_c[i], wxgen.view_matrix[1 + i / 3][1 + i % 3], 1e-12);
    }
}

TEST_F(OrientationDialogs, VectorDialogKeepsTheVectorOfTheLastPress) {
    bc.rot_vector_uvw[1] = 1, bc.rot_vector_uvw[2] = 0, bc.rot_vector_uvw[3] = 0;
    ScriptedSeam seam;
    seam.expect("All vector indices cannot be zero", "Message");
    wxString status;
    when_modal([&](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Rotate on Crystal Vector");
        for (int id : {6132, 6133, 6134}) type_text(d, id, "0");
        click(d, 6131);
        status = label(d, 6018);
        type_text(d, 6134, "-2");
        click(d, 6131);
        status += "|" + label(d, 6018);
        d.EndModal(wxID_CANCEL);
    });
    {
        Cvecrot dialog;
        EXPECT_FALSE(dialog.dodialog(nullptr));
    }
    EXPECT_EQ(status, "No rotations done|No. of rotations made: 1");
    EXPECT_EQ(bc.xtl_axes[8][1], 1.0);  // Cancel turned nothing
    const VecrotValues next = vecrot_load();
    EXPECT_EQ(next.uvw[0], 0);
    EXPECT_EQ(next.uvw[2], -2);
    EXPECT_EQ(next.angle, 10.0);
}

}  // namespace

namespace {

void set_matrix(double m[4][4], double angle_deg, int axis) {
    rdiag(wxgen.view_matrix);
    for (int c = 1; c <= 3; ++c) wxgen.rot_angles[c] = c == axis ? 1.0 : 0.0;
    rotmat(angle_deg);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) m[r][c] = wxgen.view_matrix[r][c];
}

std::vector<double> axes_now() {
    std::vector<double> a;
    for (int e = 0; e < 9; ++e) a.push_back(bc.xtl_axes[e][1]);
    return a;
}

void expect_axes(const std::vector<double>& want) {
    for (int e = 0; e < 9; ++e) EXPECT_NEAR(bc.xtl_axes[e][1], want[e], 1e-12) << "entry " << e;
}

// Turn the crystals by a step about a viewer axis, as the rotation dialogs do.
void turn_crystals(double angle, int axis) {
    set_matrix(wxgen.view_matrix, angle, axis);
    rotate(0);
}

class SavedOrientation : public OrientationDialogs {
protected:
    void SetUp() override {
        OrientationDialogs::SetUp();
        wxgen.eq_tolerance = 5e-7;
        rdiag(wxgen.saved_view_matrix);
        rdiag(bc.orient_mat);
        set_matrix(bc.clino_mat, 9.5, 2);  // any tilt
        wxgen.clino_on = 0;
        bc.clino_view = 0;
        for (int i = 1; i <= 3; ++i) bc.rot0[i] = 0;
    }
};

TEST_F(SavedOrientation, ClinographicOnThenOffReturnsTheCrystals) {
    const auto before = axes_now();
    EXPECT_EQ(clino_load().choice, 1);
    EXPECT_FALSE(clino_switch(1));  // already off
    EXPECT_TRUE(clino_switch(0));
    EXPECT_EQ(wxgen.clino_on, 1);
    EXPECT_EQ(clino_load().choice, 0);
    EXPECT_NEAR(bc.xtl_axes[0][1], bc.clino_mat[1][1], 1e-15);
    EXPECT_FALSE(clino_switch(0));
    EXPECT_TRUE(clino_switch(1));
    EXPECT_EQ(wxgen.clino_on, 0);
    expect_axes(before);
    EXPECT_EQ(wxgen.clino_matrix[1][3], 0.0);
}

TEST_F(SavedOrientation, ReturnToInitialAndToStandardSetting) {
    const auto standard = axes_now();
    // An initial orientation of 90 degrees about x, with the crystals in it.
    set_matrix(bc.orient_mat, 90, 1);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) wxgen.view_matrix[r][c] = bc.orient_mat[r][c];
    rotate(0);
    rdiag(wxgen.saved_view_matrix);
    const auto initial = axes_now();

    turn_crystals(30, 3);
    turn_crystals(-50, 2);
    clino_switch(0);
    EXPECT_TRUE(remrot_apply(1));
    expect_axes(initial);
    EXPECT_EQ(wxgen.clino_on, 0);

    // Action 0 twice ends where the first ended: the standard setting.
    turn_crystals(40, 1);
    EXPECT_TRUE(remrot_apply(0));
    expect_axes(standard);
    EXPECT_TRUE(remrot_apply(0));
    expect_axes(standard);
    EXPECT_TRUE(remrot_apply(1));
    expect_axes(initial);
}

TEST_F(SavedOrientation, InitialOrientationKeepsThePresentView) {
    InitorValues v = initor_load();
    EXPECT_FALSE(initor_store(v));  // nothing changed
    v.rot[0] = 1e-7;
    EXPECT_FALSE(initor_store(v));  // within the tolerance

    turn_crystals(25, 3);
    const auto present = axes_now();
    v.rot[0] = 90;
    EXPECT_TRUE(initor_store(v));
    expect_axes(present);  // nothing turned
    EXPECT_EQ(bc.rot0[1], 90.0);
    // The new initial orientation is 90 about x; returning to it gives the unit axes turned so.
    EXPECT_TRUE(remrot_apply(1));
    EXPECT_NEAR(bc.xtl_axes[3][1], 0, 1e-12);  // b from +y ...
    EXPECT_NEAR(bc.xtl_axes[5][1], 1, 1e-12);  // ... to +z

    // Only the flag ticked: the initial orientation gains the tilt; the present view is not tilted.
    const auto untilted = axes_now();
    v = initor_load();
    v.clino = true;
    EXPECT_TRUE(initor_store(v));
    EXPECT_EQ(bc.clino_view, 1);
    EXPECT_EQ(wxgen.clino_on, 0);
    expect_axes(untilted);
    EXPECT_TRUE(remrot_apply(1));
    EXPECT_EQ(wxgen.clino_on, 1);
}

TEST_F(SavedOrientation, InitialOrientationRange) {
    ScriptedSeam seam;
    seam.expect("Value of 360.5 is higher than limit of 360", "Error retrieving number from input box");
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Initial Orientation");
        type_text(d, 6019, "360.5");
        type_text(d, 6036, "-360");
        click(d, wxID_OK);
        type_text(d, 6019, "360");
        click(d, wxID_OK);
    });
    Cinitor dialog;
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.rot0[1], 360.0);
    EXPECT_EQ(bc.rot0[2], -360.0);
}

}  // namespace

namespace {

TEST_F(OrientationDialogs, AlignDefaultPartners) {
    const struct {
        double p[3], q[3];
    } cases[] = {{{0, 0, 1}, {0, -1, 0}}, {{1, 0, 0}, {0, 0, 1}}, {{1, 1, 1}, {0, -1, 1}}, {{0, 2, 0}, {0, 0, 2}}};
    for (const auto& c : cases) {
        double q[3];
        align_default_partner(c.p, q);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(q[i], c.q[i]) << c.p[0] << c.p[1] << c.p[2];
    }
}

TEST_F(OrientationDialogs, AlignFaceAndVector) {
    wxgen.clino_on = 1;
    bc.cur_crystal = 1;
    bc.align_kind = 0;
    AlignValues v = align_load();
    v.first[0] = 1;
    v.second[0] = 1;
    {
        ScriptedSeam seam;
        seam.expect("Face and vector must satisfy  hu + kv + lw = 0", "Message");
        seam.expect("All indices cannot be zero", "Message");
        EXPECT_FALSE(align_store(v));
        AlignValues zero = v;
        zero.first[0] = 0;
        zero.partner = 1;
        EXPECT_FALSE(align_store(zero));
    }
    EXPECT_EQ(wxgen.clino_on, 1);  // refused: nothing turned

    // Face (1 1 0) toward the viewer, c up.
    v.first[1] = 1;
    v.second[0] = 0, v.second[2] = 1;
    EXPECT_TRUE(align_store(v));
    EXPECT_NEAR(bc.xtl_axes[0][1] + bc.xtl_axes[3][1], std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(bc.xtl_axes[8][1], 1, 1e-12);
    EXPECT_EQ(wxgen.clino_on, 0);
    EXPECT_EQ(bc.cur_crystal, 1);

    // On a vector: [0 0 1] at the viewer, with the default face (0 -1 0) up.
    v = align_load();
    EXPECT_EQ(v.first[1], 1);  // the last alignment is offered again
    v.kind = 1;
    v.first[0] = v.first[1] = 0, v.first[2] = 1;
    v.partner = 1;
    EXPECT_TRUE(align_store(v));
    EXPECT_NEAR(bc.xtl_axes[6][1], 1, 1e-12);
    EXPECT_NEAR(bc.xtl_axes[5][1], -1, 1e-12);  // b points down
    EXPECT_EQ(bc.align_kind, 1);
    EXPECT_EQ(align_load().second[1], -1);
}

TEST_F(OrientationDialogs, AlignDialogLabelsFollowTheKind) {
    bc.align_kind = 0;
    wxString labels;
    when_modal([&](wxDialog& d) {
        labels = label(d, 6018);
        auto* kind = wxDynamicCast(d.FindWindow(6092), wxRadioBox);
        kind->SetSelection(1);
        wxCommandEvent event(wxEVT_RADIOBOX, 6092);
        event.SetEventObject(kind);
        kind->GetEventHandler()->ProcessEvent(event);
        labels += "|" + label(d, 6018) + "|" + wxDynamicCast(d.FindWindow(6106), wxRadioBox)->GetString(1);
        d.EndModal(wxID_CANCEL);
    });
    Calign dialog;
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_EQ(labels, "Indices of face (hkl)|Indices of vector (uvw)|Use default alignment face");
    EXPECT_EQ(bc.align_kind, 1);  // kept after Cancel
}

// The Cartesian windows share the standard ones' code: their own titles, real components, their
// own stores, and the kind choice still wired.
TEST_F(OrientationDialogs, CartesianAlignTakesRealComponents) {
    bc.align_kind = 0;
    wxString labels;
    when_modal([&](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Align Cartesian Face or Vector");
        auto* kind = wxDynamicCast(d.FindWindow(6092), wxRadioBox);
        kind->SetSelection(1);
        wxCommandEvent event(wxEVT_RADIOBOX, 6092);
        event.SetEventObject(kind);
        kind->GetEventHandler()->ProcessEvent(event);
        labels = label(d, 6018);
        kind->SetSelection(0);
        kind->GetEventHandler()->ProcessEvent(event);
        const int ids[6] = {6135, 6136, 6137, 6132, 6133, 6134};
        const char* texts[6] = {"0.5", "0", "0", "0", "0", "2.5"};
        for (int i = 0; i < 6; ++i) type_text(d, ids[i], texts[i]);
        click(d, id_dialog_ok);
    });
    Qalign dialog;
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_EQ(labels, "Indices of vector (uvw)");
    const QalignValues kept = qalign_load();
    EXPECT_DOUBLE_EQ(kept.first[0], 1.0);
    EXPECT_DOUBLE_EQ(kept.second[2], 1.0);
    EXPECT_EQ(bc.align_kind, 0);
}

TEST_F(OrientationDialogs, CartesianVectorRotationKeepsItsOwnVector) {
    for (int i = 1; i <= 3; ++i) bc.rot_vector_cart[i] = 0, bc.rot_vector_uvw[i] = 0;
    bc.rot_vector_uvw[1] = 1;
    when_modal([&](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Rotate on Cartesian Crystal Vector");
        type_text(d, 6134, "0.25");
        click(d, 6131);
        EXPECT_EQ(label(d, 6018), "No. of rotations made: 1");
        d.EndModal(wxID_CANCEL);
    });
    Qvecrot dialog;
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.rot_vector_cart[3], 0.25);
    EXPECT_EQ(bc.rot_vector_uvw[1], 1);  // the standard vector is not touched
}

}  // namespace
