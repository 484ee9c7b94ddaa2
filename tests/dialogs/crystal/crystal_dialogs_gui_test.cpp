// The crystal-entry dialogs on the screen: their controls, labels and what their buttons do,
// driven from inside their modal loops.
#include "base/gui_test_env.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "cartesian_symmetry.h"
#include "crystal_fixture.h"
#include "form_list.h"
#include "interfacial_angle.h"
#include "interfacial_angle_cartesian.h"
#include "point_symmetry.h"
#include "scripted_seam.h"
#include "space_group.h"
#include "title_axes.h"

namespace {

using kaldex::test::click;
using kaldex::test::field_value;
using kaldex::test::ScriptedSeam;
using kaldex::test::type_text;
using kaldex::test::when_modal;

// False both for a hidden control and for an id the dialog does not have, so a passing
// EXPECT_FALSE does not tell the two apart. IsShown looks at the control's own flag, not at
// whether its parents are visible.
bool shown(wxDialog& d, int id) {
    wxWindow* w = d.FindWindow(id);
    return w && w->IsShown();
}

using kaldex::test::label;

// Each test starts from the reset model and scripts its run in advance: when_modal holds the
// handler that works the controls, seam holds the messages that must appear and the answers to
// them. Both have to be queued before dodialog, because that call returns only after the handler
// has closed the dialog. The results are then read from bc.
class CrystalDialogs : public ::testing::Test {
protected:
    void SetUp() override { crystal_test::reset_crystal_model(); }
    // Fails a test whose scripted message never appeared, which the checks on bc alone would not
    // notice.
    void TearDown() override { EXPECT_TRUE(seam.done()); }
    ScriptedSeam seam;
};

// A hexagonal cell has b equal to a and gamma at 120, so those two fields are hidden and OK
// derives them. Here b goes from 3.0 to 4.9, and gamma from the reset's 90 to 120, while alpha
// stays at 90.
TEST_F(CrystalDialogs, TitleAxesShowsTheFreeFieldsAndForcesTheRest) {
    bc.xtl_system[1] = system_hexagonal;
    bc.cell_a[1] = 4.9;
    bc.cell_b[1] = 3.0;
    bc.cell_c[1] = 5.4;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Title - Axes");
        EXPECT_EQ(label(d, 6017), "       Main crystal");
        EXPECT_EQ(wxDynamicCast(d.FindWindow(6003), wxChoice)->GetStringSelection(), "hexagonal");
        EXPECT_TRUE(shown(d, 6011));
        EXPECT_FALSE(shown(d, 6012)) << "b";
        EXPECT_TRUE(shown(d, 6013));
        EXPECT_FALSE(shown(d, 6016)) << "gamma";
        type_text(d, 6002, "Quartz");
        click(d, id_dialog_ok);
    });
    // The stored cell did not fit its system: the values OK changed are told.
    seam.expect("The cell of this crystal did not fit its crystal system \"hexagonal\", which sets b from 3 to 4.9, "
                "gamma from 90 to 120",
                "Message");
    CTitleAxes dialog;
    ASSERT_TRUE(dialog.dodialog(nullptr));
    EXPECT_STREQ(bc.crystal_title[1], "Quartz");
    EXPECT_DOUBLE_EQ(bc.cell_b[1], 4.9);
    EXPECT_DOUBLE_EQ(bc.cell_gamma[1], 120.0);
    EXPECT_DOUBLE_EQ(bc.cell_alpha[1], 90.0);
}

// A field beyond its limit (gamma 1000, the others 180) and then a cell that is no cell are refused
// at OK, each saying why, with the dialog open and the typed values in their fields.
TEST_F(CrystalDialogs, TitleAxesRefusesAValueBeyondItsLimitAndACellThatIsNoCell) {
    bc.xtl_system[1] = system_triclinic;
    // Crystal 3 is made the current one, so the label must name it and OK must write to index 3 of
    // the cell arrays.
    bc.cur_crystal = 3;
    bc.ncrystal = 3;
    bc.xtl_system[3] = system_triclinic;
    bc.cell_a[3] = bc.cell_b[3] = bc.cell_c[3] = 2.0;
    bc.cell_alpha[3] = bc.cell_beta[3] = bc.cell_gamma[3] = 90.0;
    // The three refusals are queued in the order of the three refused clicks on OK: alpha 181 over
    // its field limit, alpha 180 as a cell angle, then gamma 200 as a cell angle.
    seam.expect("Value of 181 is higher than limit of 180", "Error retrieving number from input box");
    seam.expect("The unit cell 2, 2, 2, 180, 90, 1000 cannot be used: the angle alpha = 180 is no cell angle (it "
                "must lie between 0 and 180 degrees)",
                "Error");
    seam.expect("The unit cell 5, 6, 7, 80, 85, 200 cannot be used: the angle gamma = 200 is no cell angle (it must "
                "lie between 0 and 180 degrees)",
                "Error");
    when_modal([](wxDialog& d) {
        EXPECT_EQ(label(d, 6017), "Epitaxial crystal number 3");
        type_text(d, 6016, "1000");
        type_text(d, 6014, "181");
        click(d, id_dialog_ok);
        EXPECT_TRUE(d.IsModal()) << "refused";
        // 180 is within the field limit but not strictly below 180 as a cell angle must be, so
        // this OK gets past the first check and fails the second. Gamma is still 1000 here, yet
        // the message names alpha, the earlier of the two bad angles.
        type_text(d, 6014, "180");
        click(d, id_dialog_ok);
        EXPECT_TRUE(d.IsModal()) << "no cell: refused";
        EXPECT_EQ(field_value(d, 6014), "180");
        EXPECT_EQ(field_value(d, 6016), "1000");
        const char* typed[6] = {"5", "6", "7", "80", "85", "200"};
        // The ids 6011 to 6016 run in the order a, b, c, alpha, beta, gamma, so one loop fills the
        // whole cell.
        for (int i = 0; i < 6; ++i) type_text(d, 6011 + i, typed[i]);
        click(d, id_dialog_ok);
        EXPECT_TRUE(d.IsModal()) << "no cell: refused";
        EXPECT_EQ(field_value(d, 6016), "200");
        type_text(d, 6016, "100");
        click(d, id_dialog_ok);
    });
    CTitleAxes dialog;
    ASSERT_TRUE(dialog.dodialog(nullptr));
    EXPECT_DOUBLE_EQ(bc.cell_alpha[3], 80.0);
    EXPECT_DOUBLE_EQ(bc.cell_gamma[3], 100.0);
    EXPECT_DOUBLE_EQ(bc.cell_c[3], 7.0);
}

// A cell read from a file may lie beyond what the fields take typed (a long protein axis, an edge
// below 0.1): OK on the untouched dialog keeps it exactly.
TEST_F(CrystalDialogs, TitleAxesTakesAStoredCellBeyondTheTypedLimitsUntouched) {
    bc.xtl_system[1] = system_triclinic;
    const double cell[6] = {1523.456789, 0.0512345678, 7.0, 80.0, 85.0, 100.0};
    bc.cell_a[1] = cell[0], bc.cell_b[1] = cell[1], bc.cell_c[1] = cell[2];
    bc.cell_alpha[1] = cell[3], bc.cell_beta[1] = cell[4], bc.cell_gamma[1] = cell[5];
    when_modal(kaldex::test::ok_untouched);
    CTitleAxes dialog;
    ASSERT_TRUE(dialog.dodialog(nullptr));
    // EXPECT_EQ asks for the identical double, where EXPECT_DOUBLE_EQ would let the last few bits
    // differ. A value that had been rounded for display and read back would fail here.
    EXPECT_EQ(bc.cell_a[1], cell[0]);
    EXPECT_EQ(bc.cell_b[1], cell[1]);
    EXPECT_EQ(bc.xtl_system[1], system_triclinic);
}

// The editor runs its own modal loop inside that of the list. Its handler must therefore be queued
// before the click that opens it, and that click returns only once the editor has closed, so the
// lines after it see the finished result.
TEST_F(CrystalDialogs, FormsListAddEditCancelAndDelete) {
    // Turns off the questions about saving, so the script needs no answers for them when the
    // editor is left by Cancel.
    wxgen.omit_save_queries = 1;
    // Add, then Cancel: the count is as before.
    when_modal([](wxDialog& list) {
        EXPECT_EQ(list.GetTitle(), "Forms List");
        EXPECT_EQ(label(list, 6018), "  No.         Indices        Cent. dist.  d-spacing");
        when_modal([](wxDialog& editor) {
            EXPECT_EQ(editor.GetTitle(), "Add/Revise Form");
            EXPECT_EQ(label(editor, 6018), "Add form number 1");
            EXPECT_EQ(label(editor, 6041), "New Form");
            EXPECT_EQ(field_value(editor, 6019), "1");
            click(editor, id_dialog_cancel);
        });
        click(list, 6027);
        EXPECT_EQ(bc.nform, 0);

        // Add, all-zero indices are refused on OK; then 2 1 1 with the letter "ab".
        when_modal([](wxDialog& editor) {
            // A new form opens as 1 0 0, so clearing the first index is enough to make all three
            // zero.
            type_text(editor, 6019, "0");
            click(editor, id_dialog_ok);
            EXPECT_TRUE(editor.IsModal());
            type_text(editor, 6019, "2");
            type_text(editor, 6036, "1");
            type_text(editor, 6037, "1");
            type_text(editor, 6052, "ab");
            type_text(editor, 6039, "1.5");
            click(editor, id_dialog_ok);
        });
        click(list, 6027);
        auto* box = wxDynamicCast(list.FindWindow(6024), wxListBox);
        ASSERT_EQ(box->GetCount(), 1u);
        // The last column is the d-spacing in the unit cube: 1 / sqrt(4 + 1 + 1) = 0.4082 for 2 1
        // 1. The distance column shows the 1.5 typed in field 6039.
        EXPECT_EQ(box->GetString(0), "    1       2     1     1      1.5000     0.4082");

        // Next past the end appends a form; No to nothing (questions omitted): Cancel drops it.
        when_modal([](wxDialog& editor) {
            EXPECT_EQ(label(editor, 6018), "Revise form number 1");
            click(editor, 6041);
            EXPECT_EQ(label(editor, 6018), "Add form number 2");
            // The new record is already counted while its editor is still open, so Cancel has to
            // take it out again; the count is back to 1 below.
            EXPECT_EQ(bc.nform, 2);
            click(editor, id_dialog_cancel);
        });
        // Row 0 stands for form 1, as the editor's label confirms: list rows count from 0, forms
        // from 1.
        box->SetSelection(0);
        click(list, 6025);
        EXPECT_EQ(bc.nform, 1);

        click(list, 6026);
        click(list, id_dialog_ok);
    });
    // These may stand after the handler because it does not run until dodialog. The first answers
    // the all-zero OK, the second the Delete click at the end, where wxYES lets the form go.
    seam.expect("Indices cannot all be zero", "Message").expect("Delete form number 1 ?", "", wxYES);
    Cformlist dialog;
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.nform, 0);
    wxgen.omit_save_queries = 0;
}

TEST_F(CrystalDialogs, FormsListAddOnAFullListOpensNoEditor) {
    // The reset sets max_forms to cap_forms, so this many forms leave no free slot for Add.
    crystal_test::add_forms(cap_forms);
    seam.expect("Limit reached for input forms: 200", "Warning");
    when_modal([](wxDialog& list) {
        click(list, 6027);
        // The click has already returned at this point; the list still being the modal dialog
        // shows that the refusal came before any editor was made.
        EXPECT_EQ(kaldex::test::modal_dialog(), &list) << "no editor";
        click(list, id_dialog_cancel);
    });
    Cformlist dialog;
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.nform, cap_forms);
}

TEST_F(CrystalDialogs, PointSymmetryButtons) {
    // The stored number is not the button id less a constant: 126 belongs to button 9153, a
    // difference of 9027, while button 9127 stores 11, a difference of 9116. A change to the ids
    // or the numbers has to keep each pair matched.
    bc.point_group[1] = 126;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Point Symmetry");
        EXPECT_EQ(label(d, 6017), "Main crystal");
        EXPECT_TRUE(wxDynamicCast(d.FindWindow(9153), wxRadioButton)->GetValue()) << "B62m - D3h";
        auto* d3 = wxDynamicCast(d.FindWindow(9127), wxRadioButton);
        d3->SetValue(true);
        // SetValue changes the button without sending an event, so the test sends the one a real
        // click would cause; otherwise the dialog's handler would not run.
        wxCommandEvent event(wxEVT_RADIOBUTTON, 9127);
        event.SetEventObject(d3);
        d3->GetEventHandler()->ProcessEvent(event);
        EXPECT_FALSE(wxDynamicCast(d.FindWindow(9153), wxRadioButton)->GetValue());
        click(d, id_dialog_ok);
    });
    Csympt dialog;
    EXPECT_EQ(dialog.dodialog(nullptr), 1);
    EXPECT_EQ(bc.point_group[1], 11);

    // The second dialog opens on the stored 11, and Cancel must return 0 and leave that number as
    // it is.
    when_modal([](wxDialog& d) { click(d, id_dialog_cancel); });
    Csympt cancelled;
    EXPECT_EQ(cancelled.dodialog(nullptr), 0);
    EXPECT_EQ(bc.point_group[1], 11);
}

TEST_F(CrystalDialogs, SpaceGroupListAndSelect) {
    std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", KALDEX_BIN_DIR);
    // The bare number 14 matches several settings in the list, and the dialog preselects the row
    // that starts with "14:b1".
    std::snprintf(bc.spgp_number, sizeof bc.spgp_number, "14");
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Bravais/Donnay/Harker Morphology");
        EXPECT_EQ(label(d, 6017), "  Number  Hermann-Maughin     Hall   ");
        auto* list = wxDynamicCast(d.FindWindow(6497), wxListBox);
        ASSERT_EQ(list->GetCount(), 530u);
        EXPECT_TRUE(list->GetStringSelection().StartsWith("14:b1")) << list->GetStringSelection();
        // Copies the selected row into the three symbol fields. Cancel afterwards must not create
        // forms, which the check of nform after the dialog confirms.
        click(d, 6498);
        EXPECT_EQ(field_value(d, 6019), "P 1 21/c 1");
        EXPECT_EQ(field_value(d, 6496), "-P 2ybc");
        EXPECT_EQ(field_value(d, 6036), "14:b1");
        click(d, id_dialog_cancel);
    });
    Cspgp dialog;
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.nform, 0);

    // With no HALL.DAT in the folder the dialog still opens after the message, but with an empty
    // list, so the select button has no row to copy.
    std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "/nonexistent");
    seam.expect("Unable to find or open HALL.DAT file.", "Message");
    when_modal([](wxDialog& d) {
        EXPECT_EQ(wxDynamicCast(d.FindWindow(6497), wxListBox)->GetCount(), 0u);
        click(d, 6498);  // no row: nothing
        click(d, id_dialog_cancel);
    });
    Cspgp missing;
    EXPECT_FALSE(missing.dodialog(nullptr));
}

// A list the law refuses for its range keeps the dialog open with what was typed; a smaller k
// then gives the list.
TEST_F(CrystalDialogs, ADonnayHarkerListRefusedForItsRangeKeepsTheDialogOpen) {
    std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", KALDEX_BIN_DIR);
    // The edge of 100 makes the exponent large. The spacings of 1 0 0 and 2 2 1 in this cube are
    // 100 and 33.33, and 100 * (100 - 33.33) gives the 6667 of the message, whereas a double ends
    // near e^709.
    bc.cell_a[1] = bc.cell_b[1] = bc.cell_c[1] = 100.0;
    seam.expect("The growth law exp(-kd) with k = 100 gives central distances up to e^6667 times the smallest, past "
                "the largest number a central distance can hold - choose a smaller k: the forms were left as they "
                "were",
                "Message");
    when_modal([this](wxDialog& d) {
        type_text(d, 6019, "P m -3 m");
        wxDynamicCast(d.FindWindow(6062), wxRadioBox)->SetSelection(1);
        type_text(d, 6499, "100");
        click(d, id_dialog_ok);
        // Checked inside the handler, which is why it captures this: the refusal must have been
        // shown by now, while the dialog is still open.
        EXPECT_TRUE(seam.done());
        EXPECT_TRUE(d.IsModal()) << "the dialog closed";
        EXPECT_EQ(field_value(d, 6019), "P m -3 m");
        EXPECT_EQ(field_value(d, 6499), "100");
        EXPECT_EQ(wxDynamicCast(d.FindWindow(6062), wxRadioBox)->GetSelection(), 1);
        EXPECT_EQ(bc.nform, 0);
        // With k = 1 the same spacings give about e^67, which a double holds easily, so this OK
        // succeeds and closes the dialog.
        type_text(d, 6499, "1");
        click(d, id_dialog_ok);
    });
    Cspgp dialog;
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.spgp_k, 1.0);
    EXPECT_EQ(bc.spgp_option_b, 1);
    EXPECT_GT(bc.nform, 0);
    // Distances are relative to the smallest, which is 1, and the form that has it comes first.
    EXPECT_EQ(bc.form_dist[1], 1.0);
}

TEST_F(CrystalDialogs, CartesianMatricesLineAndAnEmptyName) {
    bc.cartesian_mode = 1;
    std::snprintf(bc.point_group_symbol[1], sizeof bc.point_group_symbol[1], "m3m");
    bc.symmat_count[1] = 24;
    seam.expect("No file selected - enter File name or hit Browse", "Message");
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Symmetry - Cartesian Matrices");
        EXPECT_EQ(label(d, 6020), "Symbol: m3m - centric  - matrices: 24");
        // The file name is still empty, so this click brings the message and leaves the dialog
        // open for the Cancel that follows.
        click(d, 6022);
        click(d, id_dialog_cancel);
    });
    Csymct dialog;
    EXPECT_EQ(dialog.dodialog(nullptr), 0);
}

TEST_F(CrystalDialogs, InterfacialAngleGetAngle) {
    // Indices 0, 4 and 8 are the diagonal of a 3 by 3 matrix, so crystal 1 gets the identity and
    // an angle between faces is simply the angle between their index vectors.
    for (int i = 0; i < 9; ++i) bc.xtl_recip[i][1] = i % 4 == 0 ? 1.0 : 0.0;
    // Crystal 2 has an all-zero matrix. The dialog is expected to work on crystal 1 and to leave
    // that one current, as the last check shows.
    bc.cur_crystal = 2;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Interfacial Angle");
        EXPECT_EQ(label(d, 6017), "Interfacial angle (degrees):     0.00");
        EXPECT_EQ(label(d, id_dialog_cancel), "Done");
        type_text(d, 6019, "1");
        type_text(d, 6458, "1");
        type_text(d, 6459, "1");
        type_text(d, 6039, "1");
        click(d, 6276);
        // The angle between 1 0 0 and 1 1 1: the cosine is 1 / sqrt(3), which gives 54.74 degrees.
        EXPECT_EQ(label(d, 6017), "Interfacial angle (degrees):    54.74");
        click(d, id_dialog_cancel);
    });
    Cangle dialog;
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.cur_crystal, 1);
}

TEST_F(CrystalDialogs, CartesianInterfacialAngleTakesRealIndices) {
    for (int i = 0; i < 9; ++i) bc.xtl_recip[i][1] = i % 4 == 0 ? 1.0 : 0.0;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Interfacial Angle (Cartesian)");
        type_text(d, 6019, "0.5");
        type_text(d, 6036, "0.5");
        type_text(d, 6458, "2.5");
        click(d, 6276);
        // The vectors 0.5 0.5 0 and 2.5 0 0 have the cosine 1.25 / (0.7071 * 2.5) = 0.7071. Their
        // lengths cancel, so real indices need not be normalised by the user.
        EXPECT_EQ(label(d, 6017), "Interfacial angle (degrees):    45.00");
        click(d, id_dialog_cancel);
    });
    Qangle dialog;
    EXPECT_FALSE(dialog.dodialog(nullptr));
}

}  // namespace
