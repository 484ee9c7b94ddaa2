// The dialog tests: the toolkit on an X server of the test program's own, and helpers that drive
// a modal dialog from inside its own modal loop (the test queues the steps, then runs the dialog;
// the steps find it and act).
#pragma once

#include "dialogs/base/validialog.h"
#include "model/blocks.h"
#include "toolkit_env.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>


#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace kaldex::test {

inline ::testing::Environment* const gui_environment = use_toolkit({{}, true, false});

// The captions of the validators' refusals of a real and of an integer field.
inline constexpr const char* real_caption = "Error retrieving number from input box";
inline constexpr const char* int_caption = "Error retrieving integer from input box";

// The modal dialog now running (the innermost one), or null.
inline wxDialog* modal_dialog() {
    wxDialog* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = wxDynamicCast(window, wxDialog);
        if (dialog && dialog->IsModal()) found = dialog;
    }
    return found;
}

// Run the steps once the next modal dialog runs; a dialog still open after the time limit is
// cancelled and the test fails.
inline void when_modal(std::function<void(wxDialog&)> steps, int limit_ms = 10000) {
    auto started = std::chrono::steady_clock::now();
    struct Poll {
        static void again(std::function<void(wxDialog&)> steps,
                          std::chrono::steady_clock::time_point started, int limit_ms) {
            wxTheApp->CallAfter([steps, started, limit_ms] {
                if (wxDialog* dialog = modal_dialog()) {
                    steps(*dialog);
                    return;
                }
                if (std::chrono::steady_clock::now() - started > std::chrono::milliseconds(limit_ms)) {
                    ADD_FAILURE() << "no modal dialog came";
                    return;
                }
                wxMilliSleep(5);
                again(steps, started, limit_ms);
            });
        }
    };
    Poll::again(std::move(steps), started, limit_ms);
}

// Press a button of the dialog as a click would.
inline void click(wxDialog& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Press OK on the dialog as it opened; one that stays open fails the test and is cancelled.
inline void ok_untouched(wxDialog& dialog) {
    click(dialog, id_dialog_ok);
    if (dialog.IsModal() && modal_dialog() == &dialog) {
        ADD_FAILURE() << "OK refused on the untouched dialog \"" << dialog.GetTitle() << "\"";
        click(dialog, id_dialog_cancel);
    }
}

// Type a text into a field (replacing what it holds).
inline void type_text(wxDialog& dialog, int id, const wxString& text) {
    auto* field = wxDynamicCast(dialog.FindWindow(id), wxTextCtrl);
    ASSERT_NE(field, nullptr) << "no text field " << id;
    field->SetValue(text);
}

// Each text typed into the field is refused by OK: the dialog stays open.
inline void expect_refused(wxDialog& dialog, int id, std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        type_text(dialog, id, text);
        click(dialog, id_dialog_ok);
        ASSERT_TRUE(dialog.IsModal()) << text;
    }
}

// The refused texts, then one that OK takes.
inline void refuse_then_accept(wxDialog& dialog, int id, std::initializer_list<const char*> refused,
                               const char* accepted) {
    expect_refused(dialog, id, refused);
    type_text(dialog, id, accepted);
    click(dialog, id_dialog_ok);
}

// The label of control id ("<none>" when the dialog has no such control).
inline wxString label(wxDialog& dialog, int id) {
    wxWindow* w = dialog.FindWindow(id);
    return w ? w->GetLabel() : wxString("<none>");
}

inline wxString field_value(wxDialog& dialog, int id) {
    auto* field = wxDynamicCast(dialog.FindWindow(id), wxTextCtrl);
    return field ? field->GetValue() : wxString("<no field>");
}

// A colour row: the label "Color (RGB):", then the red, green and blue fields, the swatch and the
// button with its text (ids in that order), left to right and centred on one line.
inline void expect_colour_row(wxDialog& dialog, std::initializer_list<int> ids, const wxString& button) {
    std::vector<wxRect> rects;
    for (wxWindow* child : dialog.GetChildren())
        if (child->GetLabel() == "Color (RGB):") rects.push_back(child->GetRect());
    ASSERT_EQ(rects.size(), 1u) << "one label \"Color (RGB):\"";
    for (int id : ids) {
        wxWindow* control = dialog.FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        rects.push_back(control->GetRect());
    }
    ASSERT_EQ(rects.size(), 6u);
    EXPECT_EQ(label(dialog, *(ids.end() - 1)), button);
    const int centre = rects[0].GetY() + rects[0].GetHeight() / 2;
    for (std::size_t i = 1; i < rects.size(); ++i) {
        EXPECT_GT(rects[i].GetX(), rects[i - 1].GetRight()) << "control " << i;
        EXPECT_NEAR(rects[i].GetY() + rects[i].GetHeight() / 2, centre, 1) << "control " << i;
    }
}

// Let the toolkit deliver what is pending (socket events, process ends) for up to limit_ms,
// or until done() holds.
inline bool pump_until(const std::function<bool()>& done, int limit_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(10);
    }
    return true;
}

// Press a key on the real keyboard while the dialog runs, the focus left where the dialog put it.
// A key that does not reach the window (no keyboard here) ends the dialog with code 4242.
inline void press_real_key(wxDialog& dialog, int key) {
    pump_until([&dialog] { return dialog.IsShownOnScreen() && wxWindow::FindFocus() != nullptr; }, 10000);
    pump_until([] { return false; }, 300);  // let the window settle
    wxUIActionSimulator input;
    // Without a window manager the keys go to the window under the pointer.
    input.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(5, 5));
    pump_until([] { return false; }, 100);
    input.Char(key);
    pump_until([&dialog] { return !dialog.IsModal(); }, 10000);
    if (dialog.IsModal()) dialog.EndModal(4242);
}

}  // namespace kaldex::test
