// Keys and Cancel in the real program's dialogs: Enter in the first dialog of File > New accepts it
// (the next step comes, no help), and Delete then Cancel in the forms list leaves the data set as
// it was and unmodified. Dialog controls are found through the program's trace.
#include "end_to_end_fixture.h"

namespace {

class DialogRoadsEndToEnd : public EndToEnd {
protected:
    // Input1 > Forms of the graphics window, Delete on its selected form answered with key, then
    // Cancel; false when the list did not come.
    bool delete_then_cancel(const std::string& window, const std::string& key) {
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "200", "alt+1", "f"},
                 tool_env());
        const std::map<int, Rect> forms = wait_dialog("Forms List");
        if (forms.empty()) return false;
        focus_window("^Forms List$");
        if (!click_control(forms, 6026)) return false;
        answer("Delete form number 1 ?", key);
        pause_ms(300);
        focus_window("^Forms List$");
        return click_control(forms, 5101);
    }
};


}  // namespace

TEST_F(DialogRoadsEndToEnd, EnterAcceptsTheFirstDialogOfFileNew) {
    start_new_data();
    if (HasFatalFailure()) return;

    ASSERT_FALSE(wait_dialog("Title - Axes").empty()) << "no Title - Axes dialog";
    focus_window("^Title - Axes$");
    pause_ms(300);
    run_tool({"/usr/bin/xdotool", "key", "Return"}, tool_env());

    // The next step of the sequence comes: Enter pressed OK, not Help.
    const std::map<int, Rect> symmetry = wait_dialog("Point Symmetry");
    ASSERT_FALSE(symmetry.empty()) << "Enter did not accept Title - Axes";
    focus_window("^Point Symmetry$");
    ASSERT_TRUE(click_control(symmetry, 5101));
    answer("Symmetry group must be selected", "Escape");
    EXPECT_FALSE(wait_for_window("^KALDEX Startup Window$").empty());
}

TEST_F(DialogRoadsEndToEnd, DeleteThenCancelInTheFormsListKeepsTheFormAndTheDataUnmodified) {
    Rect canvas;
    const std::string window = open_cube(canvas);
    ASSERT_FALSE(window.empty()) << "no cube";
    prompts_seen_ = trace_lines("prompt").size();

    // Input1 > Forms; its one form is selected: Delete (Yes), then Cancel.
    ASSERT_TRUE(delete_then_cancel(window, "Return")) << "no Forms List";
    ASSERT_FALSE(wait_for_window_only("^KALDEX \\[cube\\.kdx\\]$").empty());

    // The form is still there: Delete asks about it again (No this time).
    ASSERT_TRUE(delete_then_cancel(window, "Escape"));

    // Nothing was modified: closing the window asks no save question.
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+w"}, tool_env());
    ASSERT_FALSE(wait_for_window_only("^KALDEX Startup Window$", 15000).empty()) << "the window did not close";
    pause_ms(300);
    EXPECT_EQ(trace_lines("prompt").size(), prompts_seen_) << "a save question came";
}
