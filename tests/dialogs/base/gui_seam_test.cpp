// The seam of the running program: the busy cursor on the graphics and start windows, and a
// real message box that answers.
#include "gui_test_env.h"

#include "gui_seam.h"
#include "model/user_seam.h"
#include "resources.h"
#include "shell_globals.h"

#include <wx/frame.h>
#include <wx/uiaction.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

class GuiSeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = kaldex::set_user_seam(nullptr);
        kaldex::install_gui_seam();
        makecursors();
    }
    void TearDown() override {
        grframe = nullptr;
        iniframe = nullptr;
        kaldex::set_user_seam(previous);
    }
    kaldex::UserSeam* previous = nullptr;
};

TEST_F(GuiSeamTest, BusyCursorOnTheWindowsThatExist) {
    wxFrame start(nullptr, wxID_ANY, "start");
    iniframe = &start;
    kaldex::busy(true);  // no graphics window: the start window only
    EXPECT_TRUE(start.GetCursor().IsSameAs(*wxgen_gui.cursors[2]));

    wxFrame graphics(&start, wxID_ANY, "graphics");
    grframe = &graphics;
    const int kinds[][2] = {{0, 0}, {1, 4}, {2, 5}};
    for (const auto& kind : kinds) {
        wxgen.cursor_kind = kind[0];
        kaldex::busy(true);
        EXPECT_TRUE(graphics.GetCursor().IsSameAs(*wxgen_gui.cursors[2]));
        kaldex::busy(false);
        EXPECT_TRUE(graphics.GetCursor().IsSameAs(*wxgen_gui.cursors[kind[1]])) << kind[0];
        EXPECT_TRUE(start.GetCursor().IsSameAs(*wxgen_gui.cursors[1]));
    }
    wxgen.cursor_kind = cursor_kind_normal;
    kaldex::bell();
}

TEST_F(GuiSeamTest, AMessageBoxAnswers) {
    // A native box cannot be closed from here: should the key never arrive, end the run.
    std::atomic<bool> answered{false};
    std::thread watchdog([&answered] {
        for (int i = 0; i < 200 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!answered) {
            std::fprintf(stderr, "the message box never got its key\n");
            std::_Exit(1);
        }
    });
    wxTheApp->CallAfter([] {
        kaldex::test::pump_until([] { return false; }, 400);
        wxUIActionSimulator input;
        // Without a window manager the box stands at the top left corner, and the keys go to
        // the window under the pointer.
        input.MouseMove(20, 20);
        input.Char(WXK_RETURN);
    });
    const int answer = kaldex::ask("Limit reached for input forms: 201", "Warning", wxOK);
    answered = true;
    watchdog.join();
    EXPECT_EQ(answer, wxOK);
}

TEST(MessageBoxTexts, ACaptionOfMoreThanOneWordIsShownInTheBoxToo) {
    struct Case {
        const char* text;
        const char* caption;
        const char* message;
        const char* extended;
    };
    const Case cases[] = {
        {"Untitled.kdx", "Save changes to file:", "Save changes to file:", "Untitled.kdx"},
        {"'abc' is invalid", "Error retrieving number from input box", "Error retrieving number from input box",
         "'abc' is invalid"},
        {"Indices cannot all be zero", "Message", "Indices cannot all be zero", ""},
        {"Delete form number 1 ?", "", "Delete form number 1 ?", ""},
    };
    for (const Case& c : cases) {
        const kaldex::MessageBoxTexts texts = kaldex::message_box_texts(c.text, c.caption);
        EXPECT_EQ(texts.message, c.message) << c.caption;
        EXPECT_EQ(texts.extended, c.extended) << c.caption;
    }
}

}  // namespace
