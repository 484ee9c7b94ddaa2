// What every dialog shares, on real crystal dialogs: Enter accepts, Cancel of a record list or a
// record editor puts the records back as they were, refused values keep the editor open, and
// labels show their whole text.
#include "base/gui_test_env.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <cstring>
#include <functional>
#include <memory>

#include "cplanes.h"
#include "crystal_fixture.h"
#include "epitaxy_list.h"
#include "fills.h"
#include "form_list.h"
#include "scripted_seam.h"
#include "striations.h"
#include "title_axes.h"
#include "twins.h"

namespace {

using kaldex::test::click;
using kaldex::test::press_real_key;
using kaldex::test::ScriptedSeam;
using kaldex::test::type_text;
using kaldex::test::when_modal;

using kaldex::test::label;

// The label shows its whole text: it is at least as wide as the text needs.
void expect_whole(wxWindow* w) {
    // ASSERT_NE leaves only this helper when the window is missing; the calling test runs on.
    ASSERT_NE(w, nullptr);
    EXPECT_GE(w->GetSize().GetWidth(), w->GetBestSize().GetWidth()) << w->GetLabel();
}

// Looks at direct children only and needs the exact text. It returns null when nothing matches,
// which expect_whole reports as a failure.
wxWindow* text_labelled(wxDialog& d, const wxString& text) {
    for (wxWindow* child : d.GetChildren())
        if (wxDynamicCast(child, wxStaticText) && child->GetLabel() == text) return child;
    return nullptr;
}

// A comparison of bytes covers the whole model, including record slots beyond the current counts.
// An undo that restores a count but leaves changed values in a freed slot therefore fails.
bool same_model(const ct_bc& before) { return std::memcmp(&before, &bc, sizeof bc) == 0; }

// Each test starts from a reset model with its record tables set up. The save query switch lies
// outside that model, so TearDown clears it by hand.
class RecordDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        crystal_test::reset_crystal_model();
        crystal_test::full_record_tables();
        wxgen.omit_save_queries = 1;
    }
    void TearDown() override {
        // Messages scripted with expect must all have appeared by the end of the test.
        EXPECT_TRUE(seam.done());
        wxgen.omit_save_queries = 0;
    }
    ScriptedSeam seam;
};

TEST_F(RecordDialogs, EnterAcceptsTheFirstDialogsOfANewDataSet) {
    // Title - Axes opens with its multi-line title field first.
    bc.xtl_system[1] = 0;
    int code = 0;
    // The handler has to be registered before dodialog, which blocks until the dialog closes. It
    // runs inside that call, so capturing the local by reference is sound.
    when_modal([&code](wxDialog& d) {
        type_text(d, 6002, "Enter");
        press_real_key(d, WXK_RETURN);
        code = d.GetReturnCode();
    });
    CTitleAxes title;
    const bool accepted = title.dodialog(nullptr);
    // The return code was read right after the key press, and 4242 there means the key never
    // arrived. The skip also leaves out the forms part below.
    if (code == 4242) GTEST_SKIP() << "keyboard input does not reach the window here";
    EXPECT_TRUE(accepted);
    EXPECT_STREQ(bc.crystal_title[1], "Enter");
    EXPECT_EQ(bc.xtl_system[1], system_triclinic) << "started on triclinic, not unit Cartesian";

    // The forms list with its list box, and the form editor its Add opens.
    when_modal([](wxDialog& list) {
        // The editor's handler is set first because the click on Add returns only after the editor
        // has closed. That is also why nform can be checked on the next line.
        when_modal([](wxDialog& editor) { press_real_key(editor, WXK_RETURN); });
        click(list, 6027);
        EXPECT_EQ(bc.nform, 1) << "the editor's Enter stored the form";
        press_real_key(list, WXK_RETURN);
    });
    Cformlist forms;
    EXPECT_TRUE(forms.dodialog(nullptr));
    EXPECT_EQ(bc.nform, 1);
}

// Each record list: Delete, then Cancel gives back the model as the list found it.
TEST_F(RecordDialogs, CancelAfterDeleteKeepsEveryRecordOfEveryList) {
    // The count is a pointer into the live model, so the same case reads it before, during and
    // after the dialog.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<bool()> run;
        const int* count;
        int list_id;
        int row;
    };
    // Rows count from 0. The epitaxy case takes row 1, which is crystal 2, because row 0 is the
    // main crystal.
    const Case cases[] = {
        {"forms", [] { crystal_test::add_forms(3); },
         [] { return Cformlist().dodialog(nullptr); }, &bc.nform, 6024, 0},
        {"twins",
         [] {
             bc.ntwin = 2;
             bc.twin_type[1] = bc.twin_type[2] = 1;
             // Component first, record second: twin 1 gets the axis (1 0 0) and twin 2 gets (0 0
             // 1).
             bc.twin_hkl[1][1] = bc.twin_hkl[3][2] = 1;
         },
         [] { return run_twins_dialog(nullptr); }, &bc.ntwin, 6024, 0},
        {"composition planes",
         [] {
             bc.ncplane = 2;
             bc.cplane_type[1] = bc.cplane_type[2] = 2;
         },
         [] { return Ccplanes().dodialog(nullptr); }, &bc.ncplane, 6024, 1},
        {"fills",
         [] {
             crystal_test::add_forms(2);
             bc.nfill = 2;
             bc.fill_hkl[1][1] = bc.fill_hkl[1][2] = 1;
             bc.fill_xtl[1] = bc.fill_xtl[2] = 1;
         },
         [] { return run_fills_dialog(nullptr); }, &bc.nfill, 6024, 0},
        {"striations",
         [] {
             bc.nstriations = 2;
             // Here the record comes first and the component second, the reverse of twin_hkl. The
             // faces are (1 0 0) and (0 1 0), and the direction [0 0 1] lies in both.
             bc.striation_face_hkl[1][1] = bc.striation_face_hkl[2][2] = 1;
             bc.striation_dir_hkl[1][3] = bc.striation_dir_hkl[2][3] = 1;
         },
         [] { return run_striations_dialog(nullptr); }, &bc.nstriations, 6024, 0},
        {"epitaxial crystals", [] { crystal_test::add_forms(1, 2); },
         [] { return run_epitaxy_dialog(nullptr); }, &bc.ncrystal, 6382, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crystal_test::reset_crystal_model();
        crystal_test::full_record_tables();
        c.prepare();
        const int count = *c.count;
        // The copy is taken after prepare and before the dialog opens, so it holds exactly what
        // Cancel must bring back.
        const auto before = std::make_unique<ct_bc>(bc);
        seam.allow_any(wxYES);
        when_modal([&c, count](wxDialog& d) {
            auto* list = wxDynamicCast(d.FindWindow(c.list_id), wxListBox);
            ASSERT_NE(list, nullptr);
            list->SetSelection(c.row);
            click(d, 6026);
            // Delete works on the live model at once, so Cancel has to restore records, not just
            // drop pending edits.
            EXPECT_EQ(*c.count, count - 1) << "deleted while the list is open";
            click(d, id_dialog_cancel);
        });
        EXPECT_FALSE(c.run());
        EXPECT_EQ(*c.count, count);
        EXPECT_TRUE(same_model(*before)) << "the model as it was";
    }
}

TEST_F(RecordDialogs, CancelOfTheFormsListTakesBackAddAndMultiply) {
    crystal_test::add_forms(2);
    // These two values are in wxgen, outside the block same_model compares, so they get their own
    // checks at the end.
    wxgen.fixed_scale_screen = 4.0;
    wxgen.persp_distance = 10.0;
    const auto before = std::make_unique<ct_bc>(bc);
    when_modal([](wxDialog& list) {
        when_modal([](wxDialog& editor) {
            type_text(editor, 6036, "1");
            click(editor, id_dialog_ok);
        });
        click(list, 6027);
        EXPECT_EQ(bc.nform, 3);
        type_text(list, 6029, "2");
        // The box is ticked before Multiply is clicked. Factor 2 then takes the distance of form 1
        // from 1.0 to 2.0 and the perspective distance from 10.0 to 20.0.
        wxDynamicCast(list.FindWindow(6031), wxCheckBox)->SetValue(true);
        click(list, 6030);
        EXPECT_DOUBLE_EQ(bc.form_dist[1], 2.0);
        EXPECT_DOUBLE_EQ(wxgen.persp_distance, 20.0);
        // A factor that is no number is refused by the field's name and text; nothing is multiplied.
        type_text(list, 6029, "abc");
        {
            // A seam of its own for this block keeps the expected refusal apart from the fixture's
            // script, and done() proves the message came from this click.
            kaldex::test::ScriptedSeam refused;
            refused.expect("Factor is not a number: abc", "Message");
            click(list, 6030);
            EXPECT_TRUE(refused.done());
        }
        EXPECT_DOUBLE_EQ(bc.form_dist[1], 2.0);
        click(list, id_dialog_cancel);
    });
    EXPECT_FALSE(Cformlist().dodialog(nullptr));
    EXPECT_TRUE(same_model(*before));
    EXPECT_DOUBLE_EQ(wxgen.fixed_scale_screen, 4.0);
    EXPECT_DOUBLE_EQ(wxgen.persp_distance, 10.0);
}

// Revise form 1, change it, Next (saved), Next past the end (a new form), Cancel: all back.
TEST_F(RecordDialogs, CancelInAnEditorAfterSeveralStepsKeepsNoneOfThem) {
    crystal_test::add_forms(2);
    const auto before = std::make_unique<ct_bc>(bc);
    when_modal([](wxDialog& list) {
        when_modal([](wxDialog& editor) {
            type_text(editor, 6039, "3.5");
            click(editor, 6041);
            EXPECT_DOUBLE_EQ(bc.form_dist[1], 3.5) << "Next saved form 1";
            // The second Next leaves form 2, the last one, and begins a third. That form already
            // counts in nform while it is being edited, so Cancel must take it out again.
            click(editor, 6041);
            EXPECT_EQ(label(editor, 6018), "Add form number 3");
            EXPECT_EQ(bc.nform, 3);
            click(editor, id_dialog_cancel);
        });
        wxDynamicCast(list.FindWindow(6024), wxListBox)->SetSelection(0);
        click(list, 6025);
        EXPECT_EQ(bc.nform, 2);
        EXPECT_DOUBLE_EQ(bc.form_dist[1], 1.0);
        // The list is closed with OK on purpose: the unchanged model at the end then shows that
        // the editor's own Cancel undid the steps, not the list's.
        click(list, id_dialog_ok);
    });
    EXPECT_TRUE(Cformlist().dodialog(nullptr));
    EXPECT_TRUE(same_model(*before));
}

// The editors' default axis and normal (0 0 0) are refused at OK; the editor stays open.
TEST_F(RecordDialogs, ZeroAxesAndNormalsAreRefusedWhereTheyAreTyped) {
    // One message is for the twin editor and one for the composition plane editor, in that order.
    seam.expect("Indices cannot all be zero", "Message").expect("Indices cannot all be zero", "Message");
    when_modal([](wxDialog& twins) {
        when_modal([](wxDialog& editor) {
            EXPECT_EQ(label(editor, 6017), "Add twin operator number 1");
            expect_whole(editor.FindWindow(6017));
            click(editor, id_dialog_ok);
            // Still being modal shows that OK was refused. The Cancel after it is needed, or the
            // click that opened the editor would never return.
            EXPECT_TRUE(editor.IsModal());
            click(editor, id_dialog_cancel);
        });
        click(twins, 6027);
        EXPECT_EQ(bc.ntwin, 0);
        // The composition planes list opens from within the twins list, so its handler is set
        // while the twins list is still modal.
        when_modal([](wxDialog& planes) {
            when_modal([](wxDialog& editor) {
                expect_whole(editor.FindWindow(6017));
                click(editor, id_dialog_ok);
                EXPECT_TRUE(editor.IsModal());
                click(editor, id_dialog_cancel);
            });
            click(planes, 6027);
            click(planes, id_dialog_cancel);
        });
        click(twins, 6359);
        click(twins, id_dialog_cancel);
    });
    EXPECT_FALSE(run_twins_dialog(nullptr));
    EXPECT_EQ(bc.ncplane, 0);
}

TEST_F(RecordDialogs, EpitaxialRelationsShowTheWholeDistanceLabel) {
    when_modal([](wxDialog& list) {
        when_modal([](wxDialog& editor) {
            // The label is found by its text among the editor's children.
            expect_whole(text_labelled(editor, "Distance:"));
            click(editor, id_dialog_cancel);
        });
        click(list, 6027);
        click(list, id_dialog_cancel);
    });
    EXPECT_FALSE(run_epitaxy_dialog(nullptr));
    // With the editor and the list both cancelled, no guest stays behind and only the main crystal
    // is counted.
    EXPECT_EQ(bc.ncrystal, 1);
}

}  // namespace
