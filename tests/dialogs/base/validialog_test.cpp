// The dialog base: help pages from keys, the bindings, and the modal run (OK writes back only
// when every field is valid; Cancel, Escape and the close box change nothing).
#include "gui_test_env.h"

#include "scripted_seam.h"
#include "validialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

using kaldex::test::click;
using kaldex::test::ScriptedSeam;
using kaldex::test::type_text;
using kaldex::test::when_modal;

// A leading STR_ is replaced by hidd_, the rest is put in lower case and .htm is added. Only the
// prefix is replaced, so STR_A_STR_B keeps its second str_. Keys without the prefix get no hidd_,
// and an empty key leaves just the ending.
TEST(HelpPage, FromTheHelpKey) {
    const char* const cases[][2] = {
        {"STR_DISPLAY_GRID", "hidd_display_grid.htm"},
        {"STR_COLORS", "hidd_colors.htm"},
        {"STR_SAVECHANGES", "hidd_savechanges.htm"},
        {"IMPLIST", "implist.htm"},
        {"CIF_LIST", "cif_list.htm"},
        {"STR_A_STR_B", "hidd_a_str_b.htm"},
        {"HIDD_PRINTGRAPH", "hidd_printgraph.htm"},
        {"", ".htm"},
    };
    for (const auto& c : cases) EXPECT_EQ(help_page_for_key(c[0]), c[1]) << c[0];
}

// Every kind of binding in one dialog, with OK, Cancel and Help buttons.
class AllBindings : public Validialog {
public:
    // These start values differ from what new controls show, for example spin 4 against 0 and
    // radio 1 against 0, so a binding that does nothing is noticed.
    int count = 7;
    double factor = 1234567.0;
    wxString name = "quartz";
    bool flag = true;
    int radio = 1;
    int choice = 2;
    int spin = 4;

    // The controls must exist before the DDX calls, which find them by id. The dialog owns the
    // controls as its children and the sizer once SetSizerAndFit has taken it. False means that
    // the dialog could not be created.
    bool build(const char* caption = "All bindings") {
        if (!initvalidialog(nullptr, this, caption, "STR_ALL_BINDINGS")) return false;
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxButton(this, id_dialog_ok, "OK"));
        sizer->Add(new wxButton(this, id_dialog_cancel, "Cancel"));
        sizer->Add(new wxButton(this, id_dialog_help, "Help"));
        sizer->Add(new wxTextCtrl(this, 200));
        sizer->Add(new wxTextCtrl(this, 201));
        sizer->Add(new wxTextCtrl(this, 202));
        sizer->Add(new wxCheckBox(this, 203, "flag"));
        const wxString items[] = {"a", "b", "c"};
        sizer->Add(new wxRadioBox(this, 204, "radio", wxDefaultPosition, wxDefaultSize, 3, items));
        sizer->Add(new wxChoice(this, 205, wxDefaultPosition, wxDefaultSize, 3, items));
        sizer->Add(new wxSpinCtrl(this, 206, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 10, 0));
        SetSizerAndFit(sizer);
        DDX_Text(200, count, true, 0, 255);
        DDX_Text(201, factor, false, 0.0, 0.0);
        DDX_Text(202, &name, false, 64);
        DDX_Check(203, flag);
        DDX_Radio(204, radio);
        DDX_CBIndex(205, choice);
        DDX_Spin(206, spin);
        return true;
    }
    // The result is null if the id is missing or the control is of another type; the tests
    // dereference it, so both must match build.
    template <typename T>
    T* control(int id) {
        return wxDynamicCast(FindWindow(id), T);
    }
};

// A null caption is allowed and gives an empty title. The dialog has no resizable border.
TEST(Validialog, CreatedAtItsPlaceWithItsCaption) {
    AllBindings dialog;
    ASSERT_TRUE(dialog.build());
    EXPECT_EQ(dialog.GetTitle(), "All bindings");
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_EQ(dialog.help_page(), "hidd_all_bindings.htm");
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    Validialog untitled;
    ASSERT_TRUE(untitled.initvalidialog(nullptr, &untitled, nullptr, "STR_X"));
    EXPECT_EQ(untitled.GetTitle(), "");
}

// Check box, radio box, choice and spin control take their values in the DDX call itself. A text
// field stays empty until the data are transferred to the window, which the modal run does before
// the user sees it.
TEST(Validialog, BindingsSetTheControlsAtOnceExceptText) {
    AllBindings dialog;
    ASSERT_TRUE(dialog.build());
    EXPECT_TRUE(dialog.control<wxCheckBox>(203)->GetValue());
    EXPECT_EQ(dialog.control<wxRadioBox>(204)->GetSelection(), 1);
    EXPECT_EQ(dialog.control<wxChoice>(205)->GetSelection(), 2);
    EXPECT_EQ(dialog.control<wxSpinCtrl>(206)->GetValue(), 4);
    EXPECT_EQ(dialog.control<wxTextCtrl>(200)->GetValue(), "");
}

// MyShowModal blocks, so the user's part is registered first and runs inside it. By then the text
// fields hold their values, and OK copies every control back into its variable.
TEST(Validialog, OkWritesEveryBindingBack) {
    AllBindings dialog;
    ASSERT_TRUE(dialog.build());
    when_modal([](wxDialog& d) {
        EXPECT_EQ(kaldex::test::field_value(d, 200), "7");
        EXPECT_EQ(kaldex::test::field_value(d, 201), "1.23457e+06");
        EXPECT_EQ(kaldex::test::field_value(d, 202), "quartz");
        // "007" reads as 7, the value count already had, so this covers the reading of leading
        // zeros rather than a change.
        type_text(d, 200, "007");
        type_text(d, 202, "calcite");
        wxDynamicCast(d.FindWindow(203), wxCheckBox)->SetValue(false);
        wxDynamicCast(d.FindWindow(204), wxRadioBox)->SetSelection(2);
        wxDynamicCast(d.FindWindow(205), wxChoice)->SetSelection(0);
        wxDynamicCast(d.FindWindow(206), wxSpinCtrl)->SetValue(9);
        click(d, id_dialog_ok);
    });
    EXPECT_EQ(dialog.MyShowModal(), id_dialog_ok);
    EXPECT_EQ(dialog.count, 7);
    EXPECT_EQ(dialog.factor, 1234567.0) << "an unedited real keeps its exact value";
    EXPECT_EQ(dialog.name, "calcite");
    EXPECT_FALSE(dialog.flag);
    EXPECT_EQ(dialog.radio, 2);
    EXPECT_EQ(dialog.choice, 0);
    EXPECT_EQ(dialog.spin, 9);
}

// All fields are checked before any variable is written. Field 201 holds a valid 2.5, yet factor
// stays 1234567 as long as field 200 is refused; the second OK then writes both.
TEST(Validialog, AnInvalidFieldKeepsTheDialogOpenAndNothingChanges) {
    AllBindings dialog;
    ASSERT_TRUE(dialog.build());
    ScriptedSeam seam;
    seam.expect("Value of 256 is higher than limit of 255", "Error retrieving integer from input box");
    when_modal([&](wxDialog& d) {
        type_text(d, 200, "256");
        type_text(d, 201, "2.5");
        click(d, id_dialog_ok);
        EXPECT_TRUE(d.IsModal()) << "still open after the message";
        EXPECT_EQ(dialog.count, 7);
        EXPECT_EQ(dialog.factor, 1234567.0);
        type_text(d, 200, "255");
        click(d, id_dialog_ok);
    });
    EXPECT_EQ(dialog.MyShowModal(), id_dialog_ok);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(dialog.count, 255);
    EXPECT_EQ(dialog.factor, 2.5);
}

TEST(Validialog, AnEmptyFieldIsInvalidAndGetsTheFocus) {
    AllBindings dialog;
    ASSERT_TRUE(dialog.build());
    ScriptedSeam seam;
    seam.expect("'' is invalid", "Error retrieving integer from input box");
    when_modal([&](wxDialog& d) {
        type_text(d, 200, "");
        // The focus is moved to OK beforehand, so finding it on field 200 afterwards shows that
        // the refusal put it there.
        d.FindWindow(id_dialog_ok)->SetFocus();
        click(d, id_dialog_ok);
        EXPECT_TRUE(d.IsModal());
        // A focus change may need further events to be handled before it is visible, hence the
        // wait.
        kaldex::test::pump_until([&d] { return wxWindow::FindFocus() == d.FindWindow(200); }, 10000);
        EXPECT_EQ(wxWindow::FindFocus(), d.FindWindow(200));
        // The field is still empty, so OK would be refused again; Cancel leaves without a check.
        click(d, id_dialog_cancel);
    });
    EXPECT_EQ(dialog.MyShowModal(), id_dialog_cancel);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(dialog.count, 7);
}

// The three ways of leaving without OK; each after edits in every control.
TEST(Validialog, CancelEscapeAndCloseBoxChangeNothing) {
    for (int way = 0; way < 3; ++way) {
        AllBindings dialog;
        ASSERT_TRUE(dialog.build());
        when_modal([way](wxDialog& d) {
            type_text(d, 200, "9");
            type_text(d, 202, "changed");
            wxDynamicCast(d.FindWindow(203), wxCheckBox)->SetValue(false);
            wxDynamicCast(d.FindWindow(205), wxChoice)->SetSelection(1);
            if (way == 0) {
                click(d, id_dialog_cancel);
            } else if (way == 1) {
                wxKeyEvent escape(wxEVT_CHAR_HOOK);
                escape.m_keyCode = WXK_ESCAPE;
                // The key is sent to the text field rather than to the dialog, as it would be
                // while typing. It has to travel up to the dialog to cancel it.
                escape.SetEventObject(d.FindWindow(200));
                d.FindWindow(200)->GetEventHandler()->ProcessEvent(escape);
            } else {
                d.Close();
            }
        });
        // Each way of leaving gives the same end code, so a caller need not tell them apart.
        EXPECT_EQ(dialog.MyShowModal(), id_dialog_cancel) << "way " << way;
        EXPECT_EQ(dialog.count, 7);
        EXPECT_EQ(dialog.name, "quartz");
        EXPECT_TRUE(dialog.flag);
        EXPECT_EQ(dialog.choice, 2);
    }
}

// There is no Cancel button here for Escape or the close box to press, so the dialog has to end
// with the cancel code by itself. The edited 5 is dropped and value stays 1.
TEST(Validialog, EscapeAndCloseBoxCancelAlsoWithoutACancelButton) {
    for (int way = 0; way < 2; ++way) {
        Validialog dialog;
        ASSERT_TRUE(dialog.initvalidialog(nullptr, &dialog, "only OK", "STR_X"));
        new wxButton(&dialog, id_dialog_ok, "OK");
        // No sizer is used here, so the field is placed by hand below the button.
        auto* field = new wxTextCtrl(&dialog, 300, "", wxPoint(0, 40));
        int value = 1;
        dialog.DDX_Text(300, value, false, 0, 0);
        when_modal([way, field](wxDialog& d) {
            field->SetValue("5");
            if (way == 0) {
                wxKeyEvent escape(wxEVT_CHAR_HOOK);
                escape.m_keyCode = WXK_ESCAPE;
                d.GetEventHandler()->ProcessEvent(escape);
            } else {
                d.Close();
            }
        });
        EXPECT_EQ(dialog.MyShowModal(), id_dialog_cancel);
        EXPECT_EQ(value, 1);
    }
}

// Typing into the first field with the real keyboard, then the given key (Enter or Escape).
int type_and_press(AllBindings& dialog, const char* text, int key) {
    // This only registers the keyboard work; it runs once MyShowModal at the end has opened the
    // dialog.
    when_modal([text, key](wxDialog& d) {
        auto* field = wxDynamicCast(d.FindWindow(200), wxTextCtrl);
        kaldex::test::pump_until([&d] { return d.IsShownOnScreen(); }, 10000);
        kaldex::test::pump_until([] { return false; }, 300);  // let the window settle
        wxUIActionSimulator input;
        // Without a window manager the keys go to the window under the pointer.
        input.MouseMove(d.GetScreenRect().GetPosition() + wxPoint(5, 5));
        kaldex::test::pump_until([] { return false; }, 100);
        field->SetFocus();
        // The field already holds its value, so it is selected in order that the typed text
        // replaces it instead of being added to it.
        field->SelectAll();
        input.Text(text);
        // The closing key is held back until the whole text has arrived; otherwise the dialog
        // could end with only part of it in the field.
        kaldex::test::pump_until([field, text] { return field->GetValue() == text; }, 10000);
        input.Char(key);
        kaldex::test::pump_until([&d] { return !d.IsModal(); }, 10000);
        // Ending with a code of its own keeps MyShowModal from waiting for ever and lets the
        // caller tell missing keyboard input from a wrong result.
        if (d.IsModal()) d.EndModal(4242);  // the keys did not reach the window
    });
    return dialog.MyShowModal();
}

TEST(Validialog, RealKeysOnTheKeyboard) {
    AllBindings entered;
    ASSERT_TRUE(entered.build());
    const int code = type_and_press(entered, "42", WXK_RETURN);
    // The skip comes before the checks, because without working keys they would say nothing about
    // the dialog.
    if (code == 4242) GTEST_SKIP() << "keyboard input does not reach the window here";
    EXPECT_EQ(code, id_dialog_ok) << "Enter presses the default button OK";
    EXPECT_EQ(entered.count, 42);

    // The first dialog has shown that keys arrive, so no skip is needed: any code but Cancel is a
    // failure. The typed 43 must not reach count.
    AllBindings escaped;
    ASSERT_TRUE(escaped.build());
    EXPECT_EQ(type_and_press(escaped, "43", WXK_ESCAPE), id_dialog_cancel);
    EXPECT_EQ(escaped.count, 7);
}

// The default item is looked at inside the modal run. With an OK button it is that button; with
// only a Cancel button there is none, so Enter has nothing to press.
TEST(Validialog, OkIsTheDefaultButtonOnlyWhenThereIsOne) {
    AllBindings with_ok;
    ASSERT_TRUE(with_ok.build());
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetDefaultItem(), d.FindWindow(id_dialog_ok));
        click(d, id_dialog_cancel);
    });
    with_ok.MyShowModal();

    Validialog without;
    ASSERT_TRUE(without.initvalidialog(nullptr, &without, "no OK", "STR_X"));
    new wxButton(&without, id_dialog_cancel, "Cancel");
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetDefaultItem(), nullptr);
        // A code that belongs to no button must pass through MyShowModal unchanged.
        d.EndModal(77);
    });
    EXPECT_EQ(without.MyShowModal(), 77) << "a handler's own end code comes back";
}

// Two variables are bound to field 400. The second binding replaces the first, so the field shows
// 2 and the typed 8 goes to second alone. Bindings and label texts for ids without a control are
// dropped, and they do not make the transfer fail.
TEST(Validialog, LastBindingOfAnIdWinsAndMissingIdsAreIgnored) {
    Validialog dialog;
    ASSERT_TRUE(dialog.initvalidialog(nullptr, &dialog, "x", "STR_X"));
    auto* field = new wxTextCtrl(&dialog, 400);
    int first = 1, second = 2, nowhere = 3;
    dialog.DDX_Text(400, first, false, 0, 0);
    dialog.DDX_Text(400, second, false, 0, 0);
    dialog.DDX_Text(999, nowhere, false, 0, 0);
    bool flag = true;
    dialog.DDX_Check(998, flag);
    dialog.SetDlgItemText(997, "nothing");
    dialog.TransferDataToWindow();
    EXPECT_EQ(field->GetValue(), "2");
    field->SetValue("8");
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 8);
    EXPECT_EQ(nowhere, 3);
}

TEST(Validialog, ChoiceAndRadioIndicesOutsideTheItems) {
    Validialog dialog;
    ASSERT_TRUE(dialog.initvalidialog(nullptr, &dialog, "x", "STR_X"));
    const wxString items[] = {"a", "b"};
    auto* choice = new wxChoice(&dialog, 500, wxDefaultPosition, wxDefaultSize, 2, items);
    auto* radio = new wxRadioBox(&dialog, 501, "r", wxPoint(0, 40), wxDefaultSize, 2, items);
    // An item is selected first, so that the binding to -1 visibly clears it.
    choice->SetSelection(1);
    // The two controls treat a bad index differently. The choice takes -1 as no selection and
    // gives -1 back. The radio box ignores 17 and stays on item 0, and the transfer then writes
    // that 0 over the 17.
    int none = -1, far_away = 17;
    dialog.DDX_CBIndex(500, none);
    dialog.DDX_Radio(501, far_away);
    EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(radio->GetSelection(), 0) << "selection left as it was";
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(none, -1);
    EXPECT_EQ(far_away, 0);
}

TEST(Validialog, SetDlgItemTextSetsLabels) {
    Validialog dialog;
    ASSERT_TRUE(dialog.initvalidialog(nullptr, &dialog, "x", "STR_X"));
    auto* text = new wxStaticText(&dialog, 600, "before");
    dialog.SetDlgItemText(600, "after");
    EXPECT_EQ(text->GetLabel(), "after");
    // A null text is accepted and empties the label. The cast gives the null its pointer type.
    dialog.SetDlgItemText(600, static_cast<const char*>(nullptr));
    EXPECT_EQ(text->GetLabel(), "");
}

TEST(Validialog, ListBoxAsWideAsItsHeader) {
    Validialog dialog;
    ASSERT_TRUE(dialog.initvalidialog(nullptr, &dialog, "x", "STR_X"));
    // The font is shared state that dolistbox measures with, so it is set before the call and
    // cleared again at the end of the test.
    wxgen_gui.list_font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE));
    wxBoxSizer* sizer = dialog.dolistbox(&dialog, 700, 701, "abc", 120);
    ASSERT_NE(sizer, nullptr);
    EXPECT_EQ(sizer->GetOrientation(), wxHORIZONTAL);
    wxClientDC dc(&dialog);
    dc.SetFont(wxgen_gui.list_font);
    // The width is that of the header in the list font with an x and some space on either side. It
    // is measured again here because it depends on the font found on the machine.
    EXPECT_EQ(dialog.list_width(), dc.GetTextExtent("x abc    x").GetWidth());
    EXPECT_EQ(dialog.list_header(), "abc");
    auto* list = wxDynamicCast(dialog.FindWindow(701), wxListBox);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 1u);
    EXPECT_FALSE(list->HasMultipleSelection());
    // The list box must really have the width that was computed, so that its rows line up with the
    // header above it.
    EXPECT_EQ(list->GetSize().GetWidth(), dialog.list_width());
    EXPECT_EQ(wxDynamicCast(dialog.FindWindow(700), wxStaticText)->GetLabel(), "abc");
    wxgen_gui.list_font = wxFont();
}

}  // namespace

// A dialog laid out as most are: the button row Help, Cancel, OK made first, then the fields
// (Enter is sent while the focus is on a field, on a check box, or on OK).
class ButtonsFirst : public Validialog {
public:
    bool flag = false;
    int number = 1;
    // first: 0 a text field, 1 a check box, 2 no field at all (only the invisible placeholder).
    bool build(int first) {
        // The button row is made before the fields, so it also comes first in the tab order, where
        // a default focus would land on its first button. With first at 1 there is a check box
        // followed by the text field; with 2 there is neither.
        if (!initvalidialog(nullptr, this, "buttons first", "STR_X")) return false;
        auto* column = new wxBoxSizer(wxVERTICAL);
        add_dialog_buttons(this, column);
        column->Add(new wxRadioBox(this, 7346, wxString(), wxDefaultPosition, wxSize(1, 1), 0, nullptr, 1,
                                   wxRA_SPECIFY_ROWS));
        column->Add(new wxStaticText(this, 400, "Number:"));
        if (first == 1) column->Add(new wxCheckBox(this, 401, "flag"));
        if (first != 2) column->Add(new wxTextCtrl(this, 402));
        SetSizerAndFit(column);
        // Both bindings are made for every layout. Where the control was left out, the binding has
        // no effect.
        DDX_Check(401, flag);
        DDX_Text(402, number, false, 0, 0);
        return true;
    }
};

TEST(Validialog, TheFocusStartsOnOkNeverOnHelp) {
    for (int first = 0; first < 3; ++first) {
        ButtonsFirst dialog;
        ASSERT_TRUE(dialog.build(first));
        int focused = -1;
        when_modal([&focused](wxDialog& d) {
            // The condition stays false, so this simply gives the dialog time to place its focus
            // before it is read.
            kaldex::test::pump_until([] { return false; }, 200);
            wxWindow* focus = wxWindow::FindFocus();
            // The id is stored outside the handler because the window is only valid while the
            // dialog exists; -1 stands for no focus at all.
            focused = focus ? focus->GetId() : -1;
            click(d, id_dialog_cancel);
        });
        dialog.MyShowModal();
        EXPECT_EQ(focused, id_dialog_ok) << "layout " << first;
    }
}

TEST(Validialog, EnterPressesOkWhereverTheFocusStarts) {
    for (int first = 0; first < 3; ++first) {
        ButtonsFirst dialog;
        ASSERT_TRUE(dialog.build(first));
        when_modal([first](wxDialog& d) {
            kaldex::test::pump_until([] { return false; }, 200);
            // Layout 0 puts the focus on the text field and layout 1 on the check box. Layout 2
            // has no field, so the focus stays where the dialog put it.
            if (first < 2) d.FindWindow(first == 0 ? 402 : 401)->SetFocus();
            kaldex::test::press_real_key(d, WXK_RETURN);
        });
        const int code = dialog.MyShowModal();
        // The code 4242 again means that the key did not arrive, which says nothing about the
        // dialog.
        if (code == 4242) GTEST_SKIP() << "keyboard input does not reach the window here";
        EXPECT_EQ(code, id_dialog_ok) << "layout " << first;
        // OK writes the check box back into flag, so a tick made by Enter would show up here.
        EXPECT_FALSE(dialog.flag) << "Enter on the check box does not tick it";
    }
}

// Both controls are made with widths, 30 and 20, that are too small for their texts. The modal run
// has to widen them, and the dialog with them.
TEST(Validialog, LabelsNarrowerThanTheirTextAreWidened) {
    Validialog dialog;
    ASSERT_TRUE(dialog.initvalidialog(nullptr, &dialog, "x", "STR_X"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* title = new wxStaticText(&dialog, 600, "Static0", wxDefaultPosition, wxSize(30, -1));
    auto* check = new wxCheckBox(&dialog, 601, "A check box with a long label", wxDefaultPosition, wxSize(20, -1));
    column->Add(title);
    column->Add(check);
    add_dialog_buttons(&dialog, column);
    dialog.SetSizerAndFit(column);
    // The longer text is set after the dialog was fitted, so the size computed from the short
    // label no longer suffices.
    dialog.SetDlgItemText(600, "Revise twin operator number 12");
    when_modal([title, check](wxDialog& d) {
        // The layout is run again so that the sizes compared are those the sizer really assigns.
        // The best size is the room the text needs in the current font, which keeps the test free
        // of fixed pixel widths.
        d.Layout();
        EXPECT_GE(title->GetSize().GetWidth(), title->GetBestSize().GetWidth());
        EXPECT_GE(check->GetSize().GetWidth(), check->GetBestSize().GetWidth());
        EXPECT_GE(d.GetClientSize().GetWidth(), title->GetBestSize().GetWidth());
        click(d, id_dialog_cancel);
    });
    dialog.MyShowModal();
}
