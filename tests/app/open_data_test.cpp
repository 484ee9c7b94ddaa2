// Opening a data file named on the command line, the graphics window around it, its 2D canvas
// (paint, drag rotation, cursor-mode questions) and closing it again.
#include "app_test_env.h"

#include <wx/dcmemory.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>
#include <fstream>

#include "base_canvas.h"
#include "dialogs/base/choosers.h"
#include "drawing/wxgen_gui.h"
#include "graphics_window.h"
#include "model/rotation.h"
#include "shell_rules.h"
#include "shell_state.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace open_data_test_file {
using namespace app_test;

namespace {

// Drives the shell from outside: a test writes data files into its own temporary folder, hands
// names to act_on_command_line() or sends menu, mouse and close events to the window, and then
// reads the result from the globals wxgen, bc, grframe and iniframe. Since those globals outlive a
// test, SetUp() starts the shell and TearDown() closes what was opened. Tests that need a picture
// call open_cube() first, and those that work with canvas geometry call prepare_canvas() after it.
// Message boxes are answered by a ScriptedSeam, which has to exist before the step that raises
// them.
class OpenDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_data_");
        // beep_saved is no member of the fixture, so its value would carry over from one test's
        // drag into the next.
        beep_saved = false;
    }
    void TearDown() override {
        close_cube_in(dir_);
    }

    // Open the cube through the command line; true when the graphics window came up.
    bool open_cube() {
        return open_cube_in(dir_);
    }

    // Looked up afresh at each call, because the window and its canvas can be destroyed and made
    // anew within one test. It is null without a graphics window, so callers first assert that one
    // is open.
    BaseCanvas* canvas() { return graphics_window() ? graphics_window()->basecanvas : nullptr; }

    // What a paint prepares: sizes, centres and the edge band of the canvas.
    void prepare_canvas() {
        const wxSize size = canvas()->GetClientSize();
        // A bitmap needs at least one pixel each way to be valid, hence the 1 for an empty client
        // area.
        wxBitmap bitmap(size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1);
        wxMemoryDC dc(bitmap);
        // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
        // goes on with its next line.
        ASSERT_TRUE(canvas()->getconstants(dc));
    }

    // The event goes straight to the canvas's handler and is processed before this returns. Tests
    // can therefore check the state at once, without settle() and without a real pointer.
    void mouse(wxEventType type, int x, int y) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetEventObject(canvas());
        canvas()->GetEventHandler()->ProcessEvent(event);
    }

    std::string dir_;
};

}  // namespace

TEST_F(OpenDataTest, CommandLineFileOpensInTheGraphicsWindow) {
    struct Case {
        std::vector<std::string> args;
        const char* file;
    } cases[] = {
        {{"cube.kdx"}, "cube.kdx"},          // relative to the start folder
        {{"my", "cube.Kdx"}, "my cube.Kdx"},  // arguments joined with one blank
        {{"sub/cube.KDX  "}, "cube.KDX"},    // trailing blanks do not hide the ending
    };
    // The third case lies in this folder, and writing a file does not create the folder it goes
    // into.
    ASSERT_EQ(mkdir((dir_ + "/sub").c_str(), 0700), 0);
    for (const Case& c : cases) {
        // The file is written where the joined arguments point, so "my" and "cube.Kdx" become the
        // single file "my cube.Kdx" in dir_.
        const std::string path = dir_ + "/" + join_command_line(c.args);
        write_crystal(path);
        // Nothing is scripted here, so a message box during the opening fails the case.
        kaldex::test::ScriptedSeam seam;
        act_on_command_line(c.args, dir_);
        settle();
        GraxFrame* frame = graphics_window();
        ASSERT_NE(frame, nullptr) << path;
        EXPECT_EQ(frame->GetTitle(), wxString("KALDEX [") + c.file + "]");
        EXPECT_TRUE(frame->IsShown());
        EXPECT_EQ(frame->GetParent(), iniframe);
        EXPECT_FALSE(iniframe->IsShown());
        EXPECT_EQ(wxgen.data_state, 2);
        EXPECT_EQ(std::string(wxgen.file_path), path);
        EXPECT_EQ(std::string(wxgen.file_name), c.file);
        // The file history puts its newest entry at index 0.
        EXPECT_EQ(wxgen_gui.file_history.GetHistoryFile(0), wxString::FromUTF8(path));
        EXPECT_NE(frame->basecanvas, nullptr);
        // Destroy() sends no close event, so the close handler and its questions are left out. The
        // frame is deleted later, from the event loop; settle() lets that happen before the next
        // case opens its own window.
        frame->Destroy();
        settle();
    }
}

TEST_F(OpenDataTest, CanvasFillsTheRectangleBetweenTheBarPlaces) {
    ASSERT_TRUE(open_cube());
    GraxFrame* frame = graphics_window();
    const wxSize client = frame->GetClientSize();
    // The expected rectangle is worked out from the client size the window really got, since a
    // window manager may grant another size than the one asked for.
    const CanvasRect r = canvas_rect(client.x, client.y);
    EXPECT_EQ(canvas()->GetPosition(), wxPoint(r.x, r.y));
    EXPECT_EQ(canvas()->GetSize(), wxSize(r.width, r.height));
    EXPECT_EQ(canvas()->GetName(), "BaseCanvas");
}

TEST_F(OpenDataTest, PaintDrawsOnceAndKeepsThePicture) {
    ASSERT_TRUE(open_cube());
    // The back buffer checked at the end belongs to double buffering, so the test does not rely on
    // the setting it finds.
    wxgen.double_buffer = 1;
    graphics_window()->redrawgraph();
    EXPECT_EQ(wxgen.redraw_pending, 1);
    // redrawgraph() only marks the picture as due; the paint arrives through the event loop. Up to
    // 100 rounds of 10 ms give it about a second, and the loop ends as soon as the mark is
    // cleared.
    for (int i = 0; i < 100 && wxgen.redraw_pending; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_EQ(wxgen.redraw_pending, 0);
    ASSERT_NE(wxgen_gui.back_buffer, nullptr);
    EXPECT_EQ(wxgen_gui.back_buffer->GetSize(), canvas()->GetClientSize());
    EXPECT_EQ(wxgen_gui.cur_dc, nullptr);
}

TEST_F(OpenDataTest, ClosingTheGraphicsWindowBringsBackTheStartWindow) {
    ASSERT_TRUE(open_cube());
    GraxFrame* frame = graphics_window();
    // Position and size are read before Close(), as the frame is gone afterwards. They must turn
    // up in bc.grax_frame_rect at indices 1 to 4 as x, y, width and height.
    const wxPoint pos = frame->GetPosition();
    const wxSize size = frame->GetSize();
    kaldex::test::ScriptedSeam seam;  // nothing changed: no question
    frame->Close();
    settle();
    EXPECT_EQ(grframe, nullptr);
    EXPECT_TRUE(iniframe->IsShown());
    EXPECT_EQ(wxgen.data_state, 0);
    EXPECT_EQ(bc.ncrystal, 1);
    EXPECT_EQ(bc.grax_frame_rect[1], pos.x);
    EXPECT_EQ(bc.grax_frame_rect[2], pos.y);
    EXPECT_EQ(bc.grax_frame_rect[3], size.x);
    EXPECT_EQ(bc.grax_frame_rect[4], size.y);
    EXPECT_EQ(wxgen_gui.back_buffer, nullptr);

    // A later open makes a new window.
    ASSERT_TRUE(open_cube());
}

TEST_F(OpenDataTest, MissingFileIsReportedAndOpensNothing) {
    kaldex::test::ScriptedSeam seam;
    // The reason is taken from strerror() instead of being spelled out, so the expected text
    // follows the system's own wording.
    seam.expect("File open for read failed: " + dir_ + "/absent.kdx\n" + std::strerror(ENOENT), "Message");
    act_on_command_line({"absent.kdx"}, dir_);
    settle();
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(grframe, nullptr);
    EXPECT_TRUE(iniframe->IsShown());
    EXPECT_EQ(wxgen.data_state, 0);
}

TEST_F(OpenDataTest, ListingAndForeignEndingsOpenNoGraphicsWindow) {
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before the shell looks at it.
    std::ofstream(dir_ + "/list.kdl") << " KALDEX listing\n";
    std::ofstream(dir_ + "/x.cif") << "data_x\n";
    for (const char* name : {"list.kdl", "x.cif"}) {
        kaldex::test::ScriptedSeam seam;  // nothing is asked
        act_on_command_line({name}, dir_);
        settle();
        EXPECT_EQ(grframe, nullptr) << name;
        EXPECT_NE(iniframe, nullptr);
        EXPECT_EQ(wxgen.data_state, 0);
    }
}

TEST_F(OpenDataTest, FailedCalculationOpensTheWindowWithTheNotice) {
    // A crystal without forms cannot be calculated.
    write_crystal(dir_ + "/open.kdx", "");
    {
        kaldex::test::ScriptedSeam seam;
        // Any message is answered with OK whatever its text; the test only asks afterwards that
        // there was at least one.
        seam.allow_any(wxOK);
        act_on_command_line({"open.kdx"}, dir_);
        settle();
        EXPECT_FALSE(seam.seen().empty());  // the calculation told why
    }
    ASSERT_NE(graphics_window(), nullptr);
    // State 1 means read but not calculated; a cube that opens normally ends in state 2.
    EXPECT_EQ(wxgen.data_state, 1);

    const wxSize size = canvas()->GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC dc(bitmap);
    // Without a calculation getconstants() returns false and leaves the notice on the DC it was
    // given, which is why this bitmap can be examined without a paint event.
    EXPECT_FALSE(canvas()->getconstants(dc));
    // The bitmap must be released from the DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    int dark = 0;
    // The notice starts at (40, 40), so its strokes fall into this strip. The bounds on width and
    // height keep the scan inside a small canvas.
    for (int y = 40; y < 60 && y < image.GetHeight(); ++y)
        for (int x = 40; x < 200 && x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 100) ++dark;
    EXPECT_GT(dark, 20);  // the text
    // A pixel near the lower right corner, far from the text, shows that the whole canvas was
    // cleared to light grey.
    EXPECT_EQ(image.GetRed(size.x - 2, size.y - 2), wxLIGHT_GREY_BRUSH->GetColour().Red());
    // The very notice at its place: the same text drawn on light grey gives the same picture,
    // and any other text does not.
    const auto notice = [&size](const char* text) {
        wxBitmap expected(size);
        wxMemoryDC edc(expected);
        edc.SetBackground(*wxLIGHT_GREY_BRUSH);
        edc.Clear();
        edc.DrawText(text, 40, 40);
        edc.SelectObject(wxNullBitmap);
        return expected.ConvertToImage();
    };
    // Sizes are compared first because std::equal() reads as many bytes from the second picture as
    // the first one has. There are three bytes per pixel, so a 200 x 100 picture compares 60000
    // bytes.
    const auto same = [&image](const wxImage& other) {
        return other.GetSize() == image.GetSize() &&
               std::equal(image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight(),
                          other.GetData());
    };
    EXPECT_TRUE(same(notice("Hit Calculate to see structure")));
    EXPECT_FALSE(same(notice("Hit Calculate to see structures")));

    // Presses are ignored before a calculation.
    wxgen.cursor_mode = cursor_mode_rotate;
    mouse(wxEVT_LEFT_DOWN, 200, 200);
    EXPECT_FALSE(wxgen.mouse_down);
    EXPECT_EQ(wxgen.rotating, 0);
}

// A file whose cell is no cell opens with the one warning of its reader: the calculation, which would
// only say the same again, is not run.
TEST_F(OpenDataTest, AFileWhoseCellIsNoCellIsToldOnce) {
    std::string text;
    {
        // The inner block closes this stream before the same file is written again below.
        std::ifstream in(write_crystal(dir_ + "/open.kdx"));
        std::stringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    const std::string angles = "  90.0000000  90.0000000  90.0000000\n";
    // Guards the replacement: if the writer's number format changes, the test stops here instead
    // of calling replace() with npos, which throws.
    ASSERT_NE(text.find(angles), std::string::npos);
    // " 200.0000000" takes the same 12 characters as "  90.0000000", so the columns of the line
    // stay where they were and only the value of gamma changes.
    text.replace(text.find(angles), angles.size(), "  90.0000000  90.0000000 200.0000000\n");
    std::ofstream(dir_ + "/open.kdx") << text;
    kaldex::test::ScriptedSeam seam;
    seam.allow_any(wxOK);
    act_on_command_line({"open.kdx"}, dir_);
    settle();
    // Exactly one message: a second one would mean that the calculation ran and complained as
    // well.
    ASSERT_EQ(seam.seen().size(), 1u);
    EXPECT_EQ(seam.seen()[0].caption, "Warning");
    EXPECT_NE(seam.seen()[0].text.find("the angle gamma = 200 is no cell angle"), std::string::npos)
        << seam.seen()[0].text;
    ASSERT_NE(graphics_window(), nullptr);
    EXPECT_EQ(wxgen.data_state, 1);
    // The refused angle is kept as it was read, not replaced by a default.
    EXPECT_EQ(bc.cell_gamma[1], 200.0);
}

namespace {

// The rotation of a 3 x 3 matrix about one coordinate axis by angle degrees: the axis's diagonal
// element 1, the other two cos(angle), the coupling elements +/- sin(angle).
void expect_axis_turn(const double (&m)[4][4], int axis, double degrees, double& coupling) {
    // b and c are the two axes other than the given one: 2 and 3 for axis 1, 1 and 3 for axis 2, 1
    // and 2 for axis 3. Index 0 of the matrix is not used.
    const int b = axis == 1 ? 2 : 1;
    const int c = axis == 3 ? 2 : 3;
    const double rad = degrees * M_PI / 180.0;
    EXPECT_NEAR(m[axis][axis], 1.0, 1e-9);
    EXPECT_NEAR(m[b][b], std::cos(rad), 1e-6);
    EXPECT_NEAR(m[c][c], std::cos(rad), 1e-6);
    // Only the size of the sine is checked, and the cosine is the same for 5 and -5 degrees, so
    // this function does not tell the sense of the turn. The signed element goes back through
    // coupling for the caller to compare.
    EXPECT_NEAR(std::fabs(m[b][c]), std::fabs(std::sin(rad)), 1e-6);
    EXPECT_NEAR(m[b][c], -m[c][b], 1e-9);
    EXPECT_NEAR(m[axis][b], 0.0, 1e-9);
    EXPECT_NEAR(m[axis][c], 0.0, 1e-9);
    coupling = m[b][c];
}

}  // namespace

TEST_F(OpenDataTest, DragTurnsTheCrystalByATenthOfADegreePerPixel) {
    ASSERT_TRUE(open_cube());
    prepare_canvas();
    // The band and the centres are read only after prepare_canvas(), which works them out for the
    // present canvas size.
    const int band = edge_band;
    // Presses at band / 2 need a band wide enough to lie clearly inside it.
    ASSERT_GT(band, 10);
    const int cx = static_cast<int>(wxgen.center_x);
    const int cy = static_cast<int>(wxgen.center_y);

    struct Case {
        const char* where;
        int x0, y0, x1, y1;
        int axis;
        double degrees;
    } cases[] = {
        {"inner, 50 right", cx, cy, cx + 50, cy, 3, 5.0},
        {"left band, 50 down", band / 2, cy, band / 2, cy + 50, 1, 5.0},
        {"top band, 50 right", cx, band / 2, cx + 50, band / 2, 1, -5.0},
    };
    double coupling[3] = {};
    int i = 0;
    wxgen.cursor_mode = cursor_mode_rotate;
    wxgen.beep_on = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case starts from an unturned view; otherwise the turns of the cases would add up.
        rdiag(wxgen.saved_view_matrix);
        mouse(wxEVT_LEFT_DOWN, c.x0, c.y0);
        EXPECT_TRUE(wxgen.mouse_down);
        EXPECT_EQ(wxgen.rotating, 1);
        EXPECT_EQ(wxgen.beep_on, 0);  // no bell while dragging
        mouse(wxEVT_MOTION, c.x1, c.y1);
        // The button is released where the last motion ended, so the release adds no movement of
        // its own.
        mouse(wxEVT_LEFT_UP, c.x1, c.y1);
        EXPECT_FALSE(wxgen.mouse_down);
        EXPECT_EQ(wxgen.rotating, 0);
        EXPECT_EQ(wxgen.beep_on, 1);
        // The drag only asks for a redraw; no event loop runs in between, so the request is still
        // open here.
        EXPECT_EQ(wxgen.redraw_pending, 1);
        expect_axis_turn(wxgen.saved_view_matrix, c.axis, c.degrees, coupling[i++]);
    }
    // Down in the left band and right in the top band turn about the viewing axis in opposite senses.
    EXPECT_LT(coupling[1] * coupling[2], 0.0);

    // One pixel at a time: the steps count once the movement since the last step exceeds a pixel.
    rdiag(wxgen.saved_view_matrix);
    mouse(wxEVT_LEFT_DOWN, cx, cy);
    mouse(wxEVT_MOTION, cx + 1, cy);
    // One pixel does not exceed the threshold, so the matrix is still exactly the unturned one.
    EXPECT_EQ(wxgen.saved_view_matrix[1][1], 1.0);
    mouse(wxEVT_MOTION, cx + 2, cy);
    mouse(wxEVT_LEFT_UP, cx + 2, cy);
    double unused;
    // The second motion is 2 pixels from the press, and the pixel held back before is counted with
    // it: 2 x 0.1 = 0.2 degrees.
    expect_axis_turn(wxgen.saved_view_matrix, 3, 0.2, unused);
}

TEST_F(OpenDataTest, CentringQuestionEndsTheCursorMode) {
    ASSERT_TRUE(open_cube());
    prepare_canvas();
    wxgen.cursor_kind = cursor_kind_normal;
    // Both answers must end the cursor mode, but only OK may move the drawing. The shifts and the
    // mode are set again in each round, so neither answer sees what the other left.
    for (int answer : {wxCANCEL, wxOK}) {
        wxgen.cursor_mode = cursor_mode_centre;
        wxgen.disp_h = 0.25;
        wxgen.disp_v = -0.5;
        wxgen.centering_mode = 1;
        const int px = static_cast<int>(wxgen.center_x) + 30;
        const int py = static_cast<int>(mouse_center_y) - 20;
        // The point under the cursor is its pixel distance from the centre divided by the scale,
        // less the present shift. If the scale were 100 and the centres whole and equal, the press
        // 30 right and 20 up would give y = 0.30 - 0.25 = 0.05 and z = 0.20 + 0.50 = 0.70. The
        // minus sign in z is there because screen rows count downwards.
        const double y = (px - getycenter()) / wxgen.scale_screen - 0.25;
        const double z = -(py - mouse_center_y) / wxgen.scale_screen + 0.5;
        char text[160];
        std::snprintf(text, sizeof text, "Center the drawing at %8.2f y and %8.2f z Angstroms ?", y, z);
        kaldex::test::ScriptedSeam seam;
        seam.expect(text, "", answer);
        mouse(wxEVT_LEFT_DOWN, px, py);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.cursor_mode, 0);
        if (answer == wxOK) {
            // The new shift is the negated point, which brings it to the centre; it replaces the
            // old shift and is not added to it.
            EXPECT_DOUBLE_EQ(wxgen.disp_h, -y);
            EXPECT_DOUBLE_EQ(wxgen.disp_v, -z);
            EXPECT_EQ(wxgen.centering_mode, 0);
        } else {
            EXPECT_EQ(wxgen.disp_h, 0.25);
            EXPECT_EQ(wxgen.centering_mode, 1);
        }
    }
}

TEST_F(OpenDataTest, ClosingWithChangesOffersToSave) {
    ASSERT_TRUE(open_cube());
    // The flag is set by hand, so the test depends on no particular edit.
    wxgen.data_modified = true;
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("cube.kdx", "Save changes to file:", wxCANCEL);
        graphics_window()->Close();
        settle();
        EXPECT_TRUE(seam.done());
    }
    ASSERT_NE(grframe, nullptr);  // Cancel keeps the window
    {
        // Cancel left the changes marked, so the second Close() asks again. No lets the window go
        // without saving.
        kaldex::test::ScriptedSeam seam;
        seam.expect("cube.kdx", "Save changes to file:", wxNO);
        graphics_window()->Close();
        settle();
        EXPECT_TRUE(seam.done());
    }
    EXPECT_EQ(grframe, nullptr);
}

TEST_F(OpenDataTest, FailedSaveKeepsTheWindowAndTheChanges) {
    ASSERT_TRUE(open_cube());
    wxgen.data_modified = true;
    // The path now leads into a folder that does not exist, so the file cannot be created.
    // file_name is untouched, and the question still names cube.kdx.
    ASSERT_TRUE(copy_if_fits(wxgen.file_path, dir_ + "/no such folder/cube.kdx"));
    kaldex::test::ScriptedSeam seam;
    seam.expect("cube.kdx", "Save changes to file:", wxYES);
    seam.allow_any(wxOK);  // the writer reports its failure
    graphics_window()->Close();
    settle();
    EXPECT_TRUE(seam.done());
    // The question and one report of the failure, nothing more.
    EXPECT_EQ(seam.seen().size(), 2u);
    EXPECT_NE(grframe, nullptr);
    EXPECT_TRUE(wxgen.data_modified);
}

TEST_F(OpenDataTest, ExitAsksTheSameQuestionsAsClosing) {
    ASSERT_TRUE(open_cube());
    wxgen.data_modified = true;
    kaldex::test::ScriptedSeam seam;
    // Two questions are scripted: Yes to quitting is not the last word, since Cancel at the save
    // question still stops the exit.
    seam.expect("Are you sure you want to quit KALDEX? ", "", wxYES);
    seam.expect("cube.kdx", "Save changes to file:", wxCANCEL);
    wxCommandEvent exit_command(wxEVT_MENU, ID_GRAX_EXIT);
    graphics_window()->GetEventHandler()->ProcessEvent(exit_command);
    settle();
    EXPECT_TRUE(seam.done());
    EXPECT_NE(grframe, nullptr);  // nothing was lost: the program goes on
    EXPECT_NE(iniframe, nullptr);
}

TEST_F(OpenDataTest, OnlyAResizeAfterPlacementMarksTheData) {
    ASSERT_TRUE(open_cube());
    GraxFrame* frame = graphics_window();
    // What the toolkit or a window manager does to a new window is no change of the data.
    frame->SetSize(frame->GetSize() + wxSize(30, 20));
    settle();
    EXPECT_FALSE(wxgen.data_modified);

    // Waits until the placement time of the new window has run out, with 100 ms to spare; from
    // then on a change of size counts as the user's.
    wxMilliSleep(GraxFrame::placement_ms + 100);
    frame->SetSize(frame->GetSize() + wxSize(40, 30));
    // The size event may come late from the window system, so the flag is polled for up to 20
    // rounds instead of being checked once.
    for (int i = 0; i < 20 && !wxgen.data_modified; ++i) {
        settle();
        wxMilliSleep(10);
    }
    EXPECT_TRUE(wxgen.data_modified);
}

TEST_F(OpenDataTest, FailedOpenLeavesTheCrystalAndTheRecentList) {
    ASSERT_TRUE(open_cube());
    const std::string empty = dir_ + "/empty.kdx";
    std::ofstream(empty) << "";
    // These values are taken while the cube is on show and are what unchanged() compares with
    // after each failed open.
    const int forms = bc.nform;
    const wxString title = graphics_window()->GetTitle();
    const size_t entries = wxgen_gui.file_history.GetCount();
    const wxString head = wxgen_gui.file_history.GetHistoryFile(0);

    auto unchanged = [&](const char* road) {
        EXPECT_EQ(bc.nform, forms) << road;
        EXPECT_EQ(wxgen.data_state, 2) << road;
        EXPECT_FALSE(wxgen.data_modified) << road;
        EXPECT_STREQ(wxgen.file_name, "cube.kdx") << road;
        // The ASSERT protects the title check below from a null window. It leaves only the lambda,
        // so the remaining roads are still tried.
        ASSERT_NE(graphics_window(), nullptr) << road;
        EXPECT_EQ(graphics_window()->GetTitle(), title) << road;
        EXPECT_EQ(wxgen_gui.file_history.GetCount(), entries) << road;
        EXPECT_EQ(wxgen_gui.file_history.GetHistoryFile(0), head) << road;
    };

    // File > Open: the reader says nothing about an empty file, the shell does.
    auto previous = kaldex::set_file_selector([&](const kaldex::FileRequest&) { return wxString::FromUTF8(empty); });
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("Could not read the data file:\n" + empty, "Message");
        command(graphics_window(), 18769);
        EXPECT_TRUE(seam.done());
    }
    kaldex::set_file_selector(previous);
    unchanged("open");

    // The command line.
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("Could not read the data file:\n" + empty, "Message");
        act_on_command_line({"empty.kdx"}, dir_);
        settle();
        EXPECT_TRUE(seam.done());
    }
    unchanged("command line");

    // A missing file is reported once, with its name and the reason.
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("File open for read failed: " + dir_ + "/gone.kdx\n" + std::strerror(ENOENT),
                    "Message");
        act_on_command_line({"gone.kdx"}, dir_);
        settle();
        EXPECT_TRUE(seam.done());
    }
    unchanged("missing");
}

// A recent file that cannot be opened is named with the reason; the crystal on show stays.
TEST_F(OpenDataTest, RecentFileThatCannotBeOpenedIsNamedWithTheReason) {
    ASSERT_TRUE(open_cube());
    const int forms = bc.nform;
    const wxString title = graphics_window()->GetTitle();
    // Folder and pipe carry the data file ending, so it is their kind and not their name that gets
    // them refused.
    const std::string folder = dir_ + "/folder.kdx";
    const std::string fifo = dir_ + "/pipe.kdx";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // Opening a pipe for reading normally blocks until somebody writes to it, so the shell has to
    // recognise it beforehand; otherwise this test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path, reason;
    };
    for (const Case& c : {Case{dir_ + "/gone.kdx", std::strerror(ENOENT)}, Case{folder, "This is a folder, not a file"},
                          Case{fifo, "This is not a regular file but a device, pipe or socket"}}) {
        SCOPED_TRACE(c.path);
        // Adding a path puts it at the head of the list, so each round's command meets the path of
        // its own case and not that of the round before.
        wxgen_gui.file_history.AddFileToHistory(wxString::FromUTF8(c.path));
        kaldex::test::ScriptedSeam seam;
        seam.expect("File open for read failed: " + c.path + "\n" + c.reason, "Message");
        command(graphics_window(), 5051);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.nform, forms);
        EXPECT_EQ(wxgen.data_state, 2);
        EXPECT_STREQ(wxgen.file_name, "cube.kdx");
        ASSERT_NE(graphics_window(), nullptr);
        EXPECT_EQ(graphics_window()->GetTitle(), title);
    }
}

}  // namespace open_data_test_file
