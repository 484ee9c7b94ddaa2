// "Face at Cursor": the angle to the face shown before, the fill search, what OK stores in the fill
// table, and the dialog as the user sees it.
#include "../base/gui_test_env.h"

#include "face_at_cursor_dialog.h"
#include "calc.h"
#include "colours.h"
#include "../../model/model_reset.h"
#include "scripted_seam.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>

namespace {

using kaldex::test::click;
using kaldex::test::ScriptedSeam;
using kaldex::test::when_modal;

// The calculated cube {100} of the unit cell; faces found by their indices.
class FaceAtCursor : public ::testing::Test {
protected:
    // The faces come from a real calculation on one form at distance 1. The assertions stop the
    // set-up here, so a failed calculation is not mistaken for a fault of the dialog.
    void SetUp() override {
        morph_test::reset_model(32);
        bc.nform = 1;
        bc.form_hkl[1][1] = 1;
        bc.form_dist[1] = 1.0;
        bc.xtl_form_last[1] = 1;
        // This seam lives only until SetUp returns, so a test can put its own in place afterwards.
        ScriptedSeam quiet;
        calcall();
        ASSERT_EQ(wxgen.calc_abort, 0);
        ASSERT_EQ(bc.nface, 6);
        wxgen.data_state = 2;
        // The remembered face is global and outlasts a test; without clearing it, the first angle
        // would depend on which test ran before.
        last_picked_face = LastPickedFace{};
    }
    // 0-based number of the face (h k l).
    static int face(int h, int k, int l) {
        // The face table counts from 1 while the dialog's functions take numbers from 0, hence the
        // f - 1 on return and the + 1 where tests read face_dist.
        for (int f = 1; f <= bc.nface; ++f)
            if (bc.face_hkl[f][1] == h && bc.face_hkl[f][2] == k && bc.face_hkl[f][3] == l) return f - 1;
        ADD_FAILURE() << "no face " << h << k << l;
        // 0 is a valid face number, so the caller runs on without an index out of range; the
        // failure is already recorded.
        return 0;
    }
    static void add_fill(int kind, int h, int k, int l, int crystal, int colour) {
        // Slots count from 1, and the count is raised before the slot is filled. There is no check
        // against the capacity.
        const int i = ++bc.nfill;
        bc.fill_kind[i] = kind;
        bc.fill_hkl[1][i] = h, bc.fill_hkl[2][i] = k, bc.fill_hkl[3][i] = l;
        bc.fill_xtl[i] = crystal;
        bc.fill_color[i] = colour;
        bc.fill_pattern[i] = 7;
        // A form fill (kind 1) also carries its form number, here 1, the only form; a face fill
        // (kind 0) carries 0.
        bc.fill_num[i] = kind == 1 ? 1 : 0;
    }
};

TEST_F(FaceAtCursor, AngleToTheFaceShownBefore) {
    struct Case {
        int h, k, l;
        const char* line;
    };
    // The first opening has nothing to measure against; then each face against the one before.
    const Case cases[] = {{1, 0, 0, "Angle with last face (deg.): 0.000000"},
                          {1, 0, 0, "Angle with last face (deg.): 0.000000"},
                          {-1, 0, 0, "Angle with last face (deg.): 179.999997"},
                          {0, 0, 1, "Angle with last face (deg.): 89.999999"}};
    // The order of the cases matters, since each pass leaves its face as the reference for the
    // next: (-1 0 0) is measured from (1 0 0), and (0 0 1) from (-1 0 0). The texts pin all six
    // decimals, so the slight shortfall from 180 and 90 is part of the expectation.
    for (const Case& c : cases) {
        const int f = face(c.h, c.k, c.l);
        const double angle = facecurs_angle(f, 1);
        EXPECT_EQ(facecurs_lines(facecurs_load(f, 0, 1), angle).angle, c.line) << c.h << c.k << c.l;
    }
    const FacecursLines lines = facecurs_lines(facecurs_load(face(0, 0, 1), 0, 1), 0.0);
    // The line shows the number counted from 1, one more than the number passed in.
    EXPECT_EQ(lines.face, "Face no. " + std::to_string(face(0, 0, 1) + 1) + "  -  ( 0 0 1 )");
    EXPECT_EQ(lines.form, "Form no. 1  -  { 1 0 0 }");
    EXPECT_EQ(lines.crystal, "Crystal no. 1");

    // A face remembered in the other mode gives no direction: 0 rather than a NaN.
    bc.cartesian_mode = 1;
    // The face shown before was (0 0 1), so an angle really measured here would be near 90; the 0
    // can only come from the check on the mode.
    EXPECT_EQ(facecurs_angle(face(1, 0, 0), 1), 0.0);
}

TEST_F(FaceAtCursor, FillSearchFindsTheFaceOrItsFormOfTheRightCrystal) {
    // Nothing in the table: slot 1's values (all zero) are offered, unticked.
    FacecursValues none = facecurs_load(face(1, 0, 0), 0, 1);
    EXPECT_FALSE(none.fill_found);
    EXPECT_FALSE(none.fill_on);
    EXPECT_EQ(none.fill_slot, 1);
    EXPECT_EQ(none.fill_kind, 0);
    // The distance comes from the form, so it is offered even when no fill is found.
    EXPECT_DOUBLE_EQ(none.central_distance, 1.0);

    add_fill(0, 0, 1, 0, 1, rgb2cref(1, 2, 3));    // face (0 1 0)
    add_fill(1, 1, 0, 0, 1, rgb2cref(10, 20, 30));  // the form
    // Slot 1 holds a different face, so the search goes on to slot 2, the fill of the form that (1
    // 0 0) belongs to.
    const FacecursValues form = facecurs_load(face(1, 0, 0), 0, 1);
    EXPECT_TRUE(form.fill_on);
    EXPECT_EQ(form.fill_slot, 2);
    EXPECT_EQ(form.fill_kind, 1);
    EXPECT_EQ(form.red, 10);
    EXPECT_EQ(form.blue, 30);
    EXPECT_EQ(form.pattern, 7);
    // Both fills apply to (0 1 0), its own in slot 1 and the form's in slot 2; slot 1 is the one
    // returned.
    EXPECT_EQ(facecurs_load(face(0, 1, 0), 0, 1).fill_slot, 1);

    // Several crystals: a fill of another crystal does not count, one of every crystal (0) does.
    bc.ncrystal = 2;
    // Slot 1 now belongs to crystal 2, so for crystal 1 the search passes over it and ends at the
    // form fill in slot 2.
    bc.fill_xtl[1] = 2;
    EXPECT_EQ(facecurs_load(face(0, 1, 0), 0, 1).fill_slot, 2);
    bc.fill_xtl[1] = 0;
    EXPECT_EQ(facecurs_load(face(0, 1, 0), 0, 1).fill_slot, 1);
}

TEST_F(FaceAtCursor, OkStoresTheFillAndTheDistance) {
    ScriptedSeam seam;
    // Crystal 4 does not exist in this model; it is passed on purpose to see what is stored for a
    // single crystal.
    FacecursValues v = facecurs_load(face(0, 0, 1), 0, 4);
    v.fill_on = true;
    v.red = 200, v.green = 100, v.blue = 50;
    v.pattern = 3;
    v.central_distance = 1.5;
    ASSERT_TRUE(facecurs_store(v));
    EXPECT_EQ(bc.nfill, 1);
    EXPECT_EQ(bc.fills_state, 2);
    EXPECT_EQ(bc.fill_kind[1], 0);
    EXPECT_EQ(bc.fill_hkl[3][1], 1);
    EXPECT_EQ(bc.fill_xtl[1], 1) << "one crystal: crystal 1 whatever was passed";
    EXPECT_EQ(bc.fill_color[1], rgb2cref(200, 100, 50));
    EXPECT_EQ(bc.fill_pattern[1], 3);
    // Without "Recalculate" the faces stay as they were.
    EXPECT_DOUBLE_EQ(bc.form_dist[1], 1.5);
    // The new distance is in the form only; the calculated face keeps 1.0 until the next
    // calculation.
    EXPECT_DOUBLE_EQ(bc.face_dist[face(0, 0, 1) + 1], 1.0);

    // Turning the found face fill into a form fill asks first; Cancel stores nothing at all.
    FacecursValues again = facecurs_load(face(0, 0, 1), 0, 1);
    ASSERT_TRUE(again.fill_found);
    again.fill_kind = 1;
    // A second change goes along with the switch to a form fill. If the distance were stored
    // before the question, Cancel would leave 9.0 instead of 1.5.
    again.central_distance = 9.0;
    seam.expect("Face/form setting has changed for this fill - do you want to proceed ?", "", wxCANCEL);
    EXPECT_FALSE(facecurs_store(again));
    EXPECT_EQ(bc.fill_kind[1], 0);
    EXPECT_DOUBLE_EQ(bc.form_dist[1], 1.5);
    seam.expect("Face/form setting has changed for this fill - do you want to proceed ?", "", wxOK);
    EXPECT_TRUE(facecurs_store(again));
    EXPECT_EQ(bc.nfill, 1);
    EXPECT_EQ(bc.fill_kind[1], 1);
    EXPECT_EQ(bc.fill_num[1], 1);
    // A form fill takes the indices of the form, { 1 0 0 }, in place of those of the face (0 0 1).
    // The count stays 1 because the slot is rewritten, not added to.
    EXPECT_EQ(bc.fill_hkl[1][1], 1);
}

TEST_F(FaceAtCursor, UntickingAFoundFillDeletesItAndTheLaterOnesMoveUp) {
    ScriptedSeam seam;
    // The colours 11, 22 and 33 only mark the three fills, so that the move after the deletion can
    // be followed.
    add_fill(0, 1, 0, 0, 1, 11);
    add_fill(0, 0, 1, 0, 1, 22);
    add_fill(0, 0, 0, 1, 1, 33);
    bc.fills_state = 1;
    FacecursValues v = facecurs_load(face(0, 1, 0), 0, 1);
    ASSERT_EQ(v.fill_slot, 2);
    v.fill_on = false;
    seam.expect("A fill is present for this face/form - do you want to delete it ?", "", wxCANCEL);
    // Cancel keeps the fill but the store still succeeds, unlike the face/form question, where
    // Cancel makes it return false.
    EXPECT_TRUE(facecurs_store(v));
    EXPECT_EQ(bc.nfill, 3);
    seam.expect("A fill is present for this face/form - do you want to delete it ?", "", wxOK);
    EXPECT_TRUE(facecurs_store(v));
    EXPECT_EQ(bc.nfill, 2);
    // The fill in slot 3 has moved to slot 2 with its colour and its indices (0 0 1); the state
    // set to 1 above is not changed by a deletion.
    EXPECT_EQ(bc.fill_color[2], 33);
    EXPECT_EQ(bc.fill_hkl[3][2], 1);
    EXPECT_EQ(bc.fills_state, 1);
}

TEST_F(FaceAtCursor, AFullFillTableAndAFailedCalculationAreReported) {
    ScriptedSeam seam;
    bc.nfill = cap_fills;
    FacecursValues v = facecurs_load(face(1, 0, 0), 0, 1);
    v.fill_on = true;
    v.central_distance = 1.25;
    seam.expect("Limit reached for face/form fills: 51", "Warning");
    // A full table refuses only the fill: the store goes on, returns true and still takes over the
    // distance 1.25.
    EXPECT_TRUE(facecurs_store(v));
    EXPECT_EQ(bc.nfill, cap_fills);
    EXPECT_DOUBLE_EQ(bc.form_dist[1], 1.25);
    EXPECT_EQ(wxgen.calc_abort, 0) << "the picture is still drawn";

    // Recalculate on a cell without volume: the calculation fails and so does the dialog.
    bc.nfill = 0;
    bc.cell_gamma[1] = 0.0;
    // Loaded afresh, so that neither the ticked fill nor the distance of the first half is carried
    // into the failing calculation.
    v = facecurs_load(face(1, 0, 0), 0, 1);
    v.recalculate = true;
    seam.allow_any(wxOK);
    EXPECT_FALSE(facecurs_store(v));
    ASSERT_EQ(seam.seen().size(), 2u);
    // The reason must be named in the last message, so the user learns which cell angle to
    // correct.
    EXPECT_NE(seam.seen().back().text.find("the angle gamma = 0 is no cell angle"), std::string::npos);
}

TEST_F(FaceAtCursor, TheDialogShowsTheFaceAndAppendsATickedFill) {
    ScriptedSeam seam;
    const int f = face(0, 1, 0);
    // The handler is registered before dodialog, which does not return until something closes the
    // dialog; the click on OK at its end does that.
    when_modal([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Face at Cursor");
        kaldex::test::expect_colour_row(dialog, {6042, 6043, 6044, 6045, 6046}, "Select...");
        EXPECT_EQ(dialog.FindWindow(6038)->GetLabel(), "Angle with last face (deg.): 0.000000");
        EXPECT_EQ(dialog.FindWindow(6020)->GetLabel(), "Crystal no. 1");
        EXPECT_EQ(dialog.FindWindow(6018)->GetLabel(), "Form no. 1  -  { 1 0 0 }");
        auto* fill = wxDynamicCast(dialog.FindWindow(6452), wxCheckBox);
        // wxDynamicCast gives null if the control is missing or of another class, so this is
        // checked before the box is used.
        ASSERT_NE(fill, nullptr);
        EXPECT_FALSE(fill->GetValue());
        fill->SetValue(true);
        click(dialog, id_dialog_ok);
    });
    Cfacecurs dialog;
    EXPECT_TRUE(dialog.dodialog(f, 0, 1, nullptr));
    EXPECT_EQ(bc.nfill, 1);
    // The controls can still be read after OK, because the dialog object lives on until the end of
    // the test.
    EXPECT_EQ(dialog.FindWindow(6047)->GetLabel(), "Black-and-white pattern:");
    EXPECT_EQ(bc.fill_hkl[2][1], 1);
    EXPECT_EQ(bc.fills_state, 2);

    // Cancel stores nothing but the face still becomes the reference of the next angle.
    when_modal([](wxDialog& dialog) { click(dialog, id_dialog_cancel); });
    Cfacecurs second;
    EXPECT_FALSE(second.dodialog(face(1, 0, 0), 0, 1, nullptr));
    EXPECT_EQ(bc.nfill, 1);
    // The first dialog left (0 1 0) as the reference, which would give about 90 here; 0 shows that
    // the cancelled dialog replaced it.
    EXPECT_DOUBLE_EQ(facecurs_angle(face(1, 0, 0), 1), 0.0);
}

TEST_F(FaceAtCursor, ACentralDistanceOfZeroOrLessIsRefusedWhereItIsTyped) {
    ScriptedSeam seam;
    const double before = bc.form_dist[1];
    // One message for each of the two refused entries; a further one from OK is not expected,
    // since the dialog is left by Cancel.
    seam.expect("The central distance must be greater than zero", "Message")
        .expect("The central distance must be greater than zero", "Message");
    when_modal([](wxDialog& dialog) {
        kaldex::test::expect_refused(dialog, 6450, {"0", "-2"});
        click(dialog, id_dialog_cancel);
    });
    Cfacecurs dialog;
    EXPECT_FALSE(dialog.dodialog(face(0, 1, 0), 0, 1, nullptr));
    EXPECT_EQ(bc.form_dist[1], before);
}

}  // namespace
