// The small common dialogs: save-changes question, help-text confirmation, import-format
// choice, reset of scaling and centring, and the data-set list of an import file.
#include "gui_test_env.h"

#include "butimport.h"
#include "ciflst.h"
#include "helpdialog.h"
#include "import/import_frame.h"
#include "resetsc.h"
#include "savechange.h"
#include "scripted_seam.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <cstring>

namespace {

using kaldex::test::click;
using kaldex::test::ScriptedSeam;
using kaldex::test::when_modal;

// The box is dereferenced unchecked, so the dialog must contain control 18483. SetValue sends no
// check-box event, so a tick made here counts only if the dialog reads the control itself.
void tick_omit(wxDialog& d) { wxDynamicCast(d.FindWindow(18483), wxCheckBox)->SetValue(true); }

// No modal handler is registered here, so the true result has to come from the flag alone, without
// a dialog waiting for an answer.
TEST(SaveChanges, SkippedWhenTheUserAskedNotToBeAsked) {
    wxgen.omit_save_queries = 1;
    EXPECT_TRUE(dosavechanges(nullptr, "Save changes to current form?")) << "no dialog, saved";
    // wxgen is shared by the tests, so a flag left at 1 would make later questions answer
    // themselves.
    wxgen.omit_save_queries = 0;
}

// The handler is registered before dosavechanges because that call blocks in the modal loop until
// the handler clicks a button. Yes without a tick returns true and leaves the omit flag at 0.
TEST(SaveChanges, ShowsTheQuestionAndYesSaves) {
    wxgen.omit_save_queries = 0;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Save Changes");
        EXPECT_EQ(d.FindWindow(18500)->GetLabel(), "Save changes to current twin operator?");
        EXPECT_EQ(d.FindWindow(id_dialog_ok)->GetLabel(), "Yes");
        EXPECT_EQ(d.FindWindow(id_dialog_cancel)->GetLabel(), "No");
        EXPECT_EQ(d.FindWindow(18483)->GetLabel(), "In future, omit 'Save Changes' queries");
        EXPECT_FALSE(wxDynamicCast(d.FindWindow(18483), wxCheckBox)->GetValue());
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dosavechanges(nullptr, "Save changes to current twin operator?"));
    EXPECT_EQ(wxgen.omit_save_queries, 0);
}

TEST(SaveChanges, ATickCountsOnlyWithYes) {
    const char* question = "Save changes to current fill?";
    // Tick and No, tick and Escape, tick and close box: dropped, and the next one asks again.
    for (int way = 0; way < 3; ++way) {
        // Cleared in each round, so that a flag wrongly set by one way of leaving is reported for
        // that way and cannot suppress the dialog of the next.
        wxgen.omit_save_queries = 0;
        when_modal([way](wxDialog& d) {
            tick_omit(d);
            if (way == 0) {
                click(d, id_dialog_cancel);
            } else if (way == 1) {
                // The key is handed to the dialog as a character-hook event, which needs neither
                // the real keyboard nor the focus.
                wxKeyEvent escape(wxEVT_CHAR_HOOK);
                escape.m_keyCode = WXK_ESCAPE;
                d.GetEventHandler()->ProcessEvent(escape);
            } else {
                d.Close();
            }
        });
        EXPECT_FALSE(dosavechanges(nullptr, question)) << "way " << way;
        EXPECT_EQ(wxgen.omit_save_queries, 0) << "way " << way;
    }
    // With Yes the same tick is stored: the flag goes from 0 to 1, and the call after this one
    // returns true although no handler is waiting for it.
    when_modal([](wxDialog& d) {
        tick_omit(d);
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(dosavechanges(nullptr, question));
    EXPECT_EQ(wxgen.omit_save_queries, 1);
    EXPECT_TRUE(dosavechanges(nullptr, question)) << "answered Yes without a dialog";
    wxgen.omit_save_queries = 0;
}

// Each way of leaving gets its own object. OK gives true, while Cancel and the close box both give
// false.
TEST(HelpDialog, OkCancelAndCloseBox) {
    const char* question = "Read archive values from SCRPTR and DEFAULTS files?";
    Chelpdialog ok;
    when_modal([question](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "");
        EXPECT_EQ(d.FindWindow(18462)->GetLabel(), question);
        // help_page belongs to Validialog, hence the cast. The page comes from the key passed to
        // dodialog: STR_SETTINGSFILES loses STR_, gains hidd_ and .htm, and is put in lower case.
        EXPECT_EQ(static_cast<Validialog&>(d).help_page(), "hidd_settingsfiles.htm");
        click(d, id_dialog_help);
        EXPECT_TRUE(d.IsModal()) << "Help leaves the dialog open";
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(ok.dodialog(nullptr, question, "STR_SETTINGSFILES"));
    Chelpdialog cancel;
    when_modal([](wxDialog& d) { click(d, id_dialog_cancel); });
    EXPECT_FALSE(cancel.dodialog(nullptr, question, "STR_SETTINGSFILES"));
    Chelpdialog closed;
    when_modal([](wxDialog& d) { d.Close(); });
    EXPECT_FALSE(closed.dodialog(nullptr, question, "STR_SETTINGSFILES"));
}

// Fills an import menu whose format numbers part from their positions: positions 0 to 8 hold their
// own number, but position 9 holds 19 and position 10 holds 9. A mix-up of position and format
// therefore shows in the result. The remembered choice starts at 3.
class ImportChoice : public ::testing::Test {
protected:
    void SetUp() override {
        const int formats[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 19, 9, 10, 11, 12, 13, 14, 16, 18, 21, 20, 22};
        wxgen.import_menu_count = 21;
        for (int i = 0; i < 21; ++i) {
            wxgen.import_menu_formats[i] = formats[i];
            wxgen.import_menu_labels[i] = wxString::Format("Format %d", i);
        }
        wxgen.last_import_choice = 3;
    }
};

TEST_F(ImportChoice, ReturnsTheFormatOfThePosition) {
    // Each pair is a list position and the format expected for it. Positions 0 and 20 are the two
    // ends of the 21 entries; 9 and 10 lie where the numbering shifts.
    const int cases[][2] = {{9, 19}, {10, 9}, {20, 22}, {0, 0}};
    for (const auto& c : cases) {
        Cbutimport dialog;
        const int position = c[0];
        when_modal([position](wxDialog& d) {
            auto* choice = wxDynamicCast(d.FindWindow(18461), wxChoice);
            EXPECT_EQ(choice->GetCount(), 21u);
            choice->SetSelection(position);
            click(d, id_dialog_ok);
        });
        // The caller gets the format, but the position is what is remembered: choosing position 9
        // returns 19 and stores 9.
        EXPECT_EQ(dialog.dodialog(nullptr), c[1]) << "position " << position;
        EXPECT_EQ(wxgen.last_import_choice, position);
    }
}

TEST_F(ImportChoice, CancelKeepsThePreviousChoice) {
    Cbutimport dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Import a File");
        // The dialog opens on the remembered position 3. The selection is then moved to 7, so that
        // a Cancel which stored it would be noticed.
        EXPECT_EQ(wxDynamicCast(d.FindWindow(18461), wxChoice)->GetSelection(), 3);
        wxDynamicCast(d.FindWindow(18461), wxChoice)->SetSelection(7);
        click(d, id_dialog_cancel);
    });
    // Cancel needs a value of its own because 0 is a valid format, the one at position 0.
    EXPECT_EQ(dialog.dodialog(nullptr), -1);
    EXPECT_EQ(wxgen.last_import_choice, 3);
}

// Load and store are called directly, without a dialog. With 21 entries the valid positions are 0
// to 20, so a stored 57 falls back to 0, and storing -1 or 21 is refused with -1.
TEST_F(ImportChoice, AStoredPositionOutsideTheListIsNotUsed) {
    wxgen.last_import_choice = 57;
    EXPECT_EQ(butimport_load(), 0);
    EXPECT_EQ(butimport_store(-1), -1);
    EXPECT_EQ(butimport_store(21), -1);
    wxgen.import_menu_count = 400;  // a count beyond the tables is cut to them
    // SetUp fills positions 0 to 20 only, so the expected format is read from the table itself.
    // Accepting 23 and refusing 24 puts the cut at 24 entries.
    EXPECT_EQ(butimport_store(23), wxgen.import_menu_formats[23]);
    EXPECT_EQ(butimport_store(24), -1);
}

// Sets up a current record and a last record that differ in scaling mode, rescale factor, centring
// mode and offsets, so that a copy in either direction can be seen.
class ResetScaling : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(wxgen.unit_names[0], "in.");
        std::strcpy(wxgen.unit_names[1], "cm.");
        wxgen.units_cm = 1;
        wxgen.unit_factor = 2.54;
        wxgen.scale_mode = 2;
        wxgen.fixed_scale_print = 1.0;
        wxgen.fixed_scale_pen = 0.5;
        wxgen.fixed_scale_screen = 2.0;
        wxgen.rescale_factor = 1.25;
        wxgen.centering_mode = 0;
        wxgen.disp_h = 1.5;
        wxgen.disp_v = -2.0;
        wxgen.last_scale_mode = 1;
        wxgen.last_rescale_factor = 0.8;
        wxgen.last_centering_mode = 1;
        wxgen.last_disp_h = 0.0;
        wxgen.last_disp_v = 0.0;
        wxgen.last_fixed_scale_print = wxgen.last_fixed_scale_pen = wxgen.last_fixed_scale_screen = 1.0;
    }
};

TEST_F(ResetScaling, TextsOfTheModes) {
    const ResetscValues texts = resetsc_load();
    // The fixed factors are multiplied by the unit factor 2.54: 1.0, 0.5 and 2.0 become 2.540,
    // 1.270 and 5.080, in the order print, pen, screen. The unit name is the one for centimetres
    // because units_cm is 1.
    EXPECT_EQ(texts.current_scaling, "Scaling: Fixed factors (cm./A) -   2.540,  1.270,  5.080, ");
    EXPECT_EQ(texts.current_centering, "Centering: Manual - offsets  1.500 horizontal, -2.000 vertical");
    EXPECT_EQ(texts.last_scaling, "Scaling: Maximize for each view - Rescale factor:  0.800");
    EXPECT_EQ(texts.last_centering, "Centering: Automatic - offsets  0.000 horizontal,  0.000 vertical");
    EXPECT_EQ(scaling_text(0, 1.0, 0, 0, 0, 1, "in."), "Scaling: Universal Maximum - Rescale factor:  1.000");
    // A mode without a text of its own gives an empty string, here scaling mode 7 and centring
    // mode 2.
    EXPECT_EQ(scaling_text(7, 1.0, 0, 0, 0, 1, "in."), "");
    EXPECT_EQ(centering_text(2, 0, 0), "");
}

// Enter itself is not sent here. The test checks that Cancel is the default item, which is what
// Enter presses, and then clicks it.
TEST_F(ResetScaling, EnterRightAfterOpeningCancels) {
    Cresetsc dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Reset Scaling and Centering");
        EXPECT_EQ(d.GetDefaultItem(), d.FindWindow(id_dialog_cancel));
        // There is no button with the OK id, so the default item has to be another one.
        EXPECT_EQ(d.FindWindow(id_dialog_ok), nullptr);
        EXPECT_EQ(d.FindWindow(18466)->GetLabel(),
                  "Scaling: Fixed factors (cm./A) -   2.540,  1.270,  5.080, ");
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_EQ(wxgen.scale_mode, 2);
}

// The keyboard as a user has it: the focus starts on Cancel, never on Help, and Enter cancels.
TEST_F(ResetScaling, TheRealEnterKeyCancelsAndNeverOpensHelp) {
    Cresetsc dialog;
    int focused = -1;
    bool ended_by_enter = false;
    when_modal([&](wxDialog& d) {
        // The focus may arrive some time after the dialog opens. The second wait has a condition
        // that stays false, so it runs its full time and lets a late change of focus happen before
        // the focus is recorded.
        kaldex::test::pump_until([] { return wxWindow::FindFocus() != nullptr; }, 10000);
        kaldex::test::pump_until([] { return false; }, 200);
        wxWindow* focus = wxWindow::FindFocus();
        focused = focus ? focus->GetId() : -1;
        wxUIActionSimulator input;
        input.MouseMove(d.GetScreenRect().GetPosition() + wxPoint(5, 5));
        kaldex::test::pump_until([] { return false; }, 100);
        input.Char(WXK_RETURN);
        ended_by_enter = kaldex::test::pump_until([&d] { return !d.IsModal(); }, 10000);
        // If the key had no effect the dialog is ended here; otherwise dodialog would not return.
        if (d.IsModal()) d.EndModal(id_dialog_cancel);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_EQ(focused, id_dialog_cancel) << "the focus is not on the default button";
    // Skipping is allowed only when the focus was on Cancel and the key still did nothing. With
    // the focus elsewhere the test goes on and fails.
    if (!ended_by_enter && focused == id_dialog_cancel) GTEST_SKIP() << "keyboard input does not reach the window here";
    EXPECT_TRUE(ended_by_enter) << "Enter did not end the dialog";
    EXPECT_EQ(wxgen.scale_mode, 2) << "nothing reset";
}

// Button 18554 copies the current record over the last one and ends the dialog: last_scale_mode
// goes from 1 to 2 and last_disp_h from 0 to 1.5. The result is false because the current values
// stay as they were.
TEST_F(ResetScaling, CurrentBecomesThePreviousRecord) {
    Cresetsc dialog;
    when_modal([](wxDialog& d) { click(d, 18554); });
    EXPECT_FALSE(dialog.dodialog(nullptr)) << "Current changes nothing on the screen";
    EXPECT_EQ(wxgen.last_scale_mode, 2);
    EXPECT_EQ(wxgen.last_disp_h, 1.5);
}

TEST_F(ResetScaling, LastAsksAndRestoresOnlyOnOk) {
    // The answers are used in order: the first click on 18555 gets Cancel, the second gets OK.
    ScriptedSeam seam;
    seam.expect("Reset scaling and centering modes to previous values?", "", wxCANCEL);
    seam.expect("Reset scaling and centering modes to previous values?", "", wxOK);
    Cresetsc dialog;
    when_modal([](wxDialog& d) {
        click(d, 18555);
        EXPECT_TRUE(d.IsModal()) << "Cancel keeps the dialog open";
        EXPECT_EQ(wxgen.scale_mode, 2);
        click(d, 18555);
    });
    EXPECT_TRUE(dialog.dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    // These are the values of the last record from SetUp: mode 1, factor 0.8 and centring 1
    // replace 2, 1.25 and 0.
    EXPECT_EQ(wxgen.scale_mode, 1);
    EXPECT_EQ(wxgen.rescale_factor, 0.8);
    EXPECT_EQ(wxgen.centering_mode, 1);
}

// Restoring after a reset to defaults must give the defaults again, so the reset has to overwrite
// the last record too. Had it not, the second dialog would bring back mode 1 and factor 0.8 from
// SetUp instead of 0 and 1.0.
TEST_F(ResetScaling, DefaultThenLastKeepsTheDefaults) {
    ScriptedSeam seam;
    seam.expect("Reset scaling and centering modes to defaults?", "", wxOK);
    seam.expect("Reset scaling and centering modes to previous values?", "", wxOK);
    Cresetsc first;
    when_modal([](wxDialog& d) { click(d, 18558); });
    EXPECT_TRUE(first.dodialog(nullptr));
    Cresetsc second;
    when_modal([](wxDialog& d) { click(d, 18555); });
    EXPECT_TRUE(second.dodialog(nullptr));
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(wxgen.scale_mode, 0);
    EXPECT_EQ(wxgen.rescale_factor, 1.0);
    EXPECT_EQ(wxgen.centering_mode, 1);
    EXPECT_EQ(wxgen.disp_h, 0.0);
    EXPECT_EQ(wxgen.disp_v, 0.0);
}

// Data sets are numbered from 1, so names go into slots 1 to 12 and slot 0 is not filled. The
// second name is then overwritten with 32 letters and no terminating zero.
class DataSets : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(wxgen.import_path, "/data/quartz.cif");
        wxgen.ndata_sets = 12;
        for (int i = 1; i <= 12; ++i) std::snprintf(wxgen.data_set_names[i], 32, "block_%d", i);
        // A name that fills its 32 characters without an end.
        std::memset(wxgen.data_set_names[2], 'N', 32);
    }
};

TEST_F(DataSets, ListLines) {
    const CiflstValues values = ciflst_load();
    EXPECT_EQ(values.file_line, "File: /data/quartz.cif");
    ASSERT_EQ(values.lines.size(), 12u);
    // A line is the number padded to three characters, three spaces and the name. Line index 0
    // belongs to data set 1.
    EXPECT_EQ(values.lines[0], "  1   block_1");
    // The unterminated name is cut to 31 characters, so reading does not run on into the next
    // slot.
    EXPECT_EQ(values.lines[1], "  2   " + std::string(31, 'N'));
    EXPECT_EQ(values.lines[11], " 12   block_12");
    wxgen.ndata_sets = 1000;
    EXPECT_EQ(ciflst_load().lines.size(), 100u) << "the table holds 100 names";
    // A negative count is treated as no data sets.
    wxgen.ndata_sets = -4;
    EXPECT_TRUE(ciflst_load().lines.empty());
}

// The result is the selected row plus one, so row 4 gives 5 and row 11 gives 12. Zero stands for
// no choice, whether OK was pressed without a selection or the dialog was cancelled.
TEST_F(DataSets, OkDoubleClickCancel) {
    Cciflst ok;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Data Sets in Import File");
        EXPECT_EQ(d.FindWindow(18465)->GetLabel(), "File: /data/quartz.cif");
        wxDynamicCast(d.FindWindow(18464), wxListBox)->SetSelection(4);
        click(d, id_dialog_ok);
    });
    EXPECT_EQ(ok.dodialog(nullptr), 5);

    Cciflst nothing_selected;
    when_modal([](wxDialog& d) { click(d, id_dialog_ok); });
    EXPECT_EQ(nothing_selected.dodialog(nullptr), 0);

    Cciflst double_click;
    when_modal([](wxDialog& d) {
        auto* list = wxDynamicCast(d.FindWindow(18464), wxListBox);
        list->SetSelection(11);
        // The double click is built by hand and sent to the list. It must end the dialog by
        // itself, since no button is clicked.
        wxCommandEvent event(wxEVT_LISTBOX_DCLICK, 18464);
        event.SetEventObject(list);
        event.SetInt(11);
        list->GetEventHandler()->ProcessEvent(event);
    });
    EXPECT_EQ(double_click.dodialog(nullptr), 12);

    Cciflst cancelled;
    when_modal([](wxDialog& d) {
        wxDynamicCast(d.FindWindow(18464), wxListBox)->SetSelection(2);
        click(d, id_dialog_cancel);
    });
    EXPECT_EQ(cancelled.dodialog(nullptr), 0);
}

// The row the reader offers (a CIF's first block with a cell) is shown selected: OK takes it.
TEST_F(DataSets, OkTakesTheRowTheReaderOffers) {
    // Stands in for the program's import questions. Only the data-set question opens a dialog
    // here; the other two decline at once.
    struct DialogChoice : kaldex::ImportChoices {
        bool import_options() override { return false; }
        bool choose_import_file(const std::string&, const std::string&, const std::string&, std::string&) override {
            return false;
        }
        int choose_data_set() override {
            Cciflst dialog;
            return dialog.dodialog(nullptr);
        }
    } choices;
    // The installed pointer refers to a local object, so the previous one is kept and put back
    // before the test ends.
    kaldex::ImportChoices* previous = kaldex::set_import_choices(&choices);
    int shown = -1;
    when_modal([&shown](wxDialog& d) {
        shown = wxDynamicCast(d.FindWindow(18464), wxListBox)->GetSelection();
        click(d, id_dialog_ok);
    });
    // Data set 7 is offered, which is row 6 of the list. OK without touching the list turns that
    // row back into 7.
    EXPECT_EQ(dociflst(7), 7);
    EXPECT_EQ(shown, 6);
    // The second call offers nothing, and the 7 of the first call must not linger as a selection.
    when_modal([](wxDialog& d) { click(d, id_dialog_ok); });
    EXPECT_EQ(dociflst(), 0);  // none offered, none chosen
    kaldex::set_import_choices(previous);
}

}  // namespace
