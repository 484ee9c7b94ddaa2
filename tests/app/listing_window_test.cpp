// The listing window (text, menus, save questions, Save As, printout) and the commands that
// open it: List Results, List Section Data and a listing named on the command line.
#include "app_test_env.h"
#include "file_text.h"

#include <wx/dcps.h>
#include <wx/menu.h>
#include <wx/paper.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <sstream>

#include <unistd.h>

#include "dialogs/base/choosers.h"
#include "calculation.h"
#include "graphics_window.h"
#include "shell_state.h"
#include "dialogs/base/page_setup.h"
#include "dialogs/base/text_frame.h"
#include "listing_windows.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace listing_window_test_file {
using namespace app_test;

namespace {


// Fixture for tests that open listing windows. place_ and open_ are handed to each TextFrame by
// address and written while it lives, so a frame must be gone before the fixture is. A frame from
// open_text is in none of the shell's window pointers, so the test that opens it also closes it.
class ListingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_listing_");
    }
    void TearDown() override {
        // Clear every modified mark first: a window closed with unsaved edits asks a question, and
        // nobody answers it here. The directory goes last, after the windows that show its files.
        wxgen.data_modified = false;
        for (TextFrame* frame : {lstframe, sectframe, m_startxtfrm})
            if (frame) frame->textctrl->DiscardEdits();
        close_windows();
        // The start listing has a pointer of its own and may still be open after close_windows.
        // Destroy on a top-level window is deferred, so settle follows before the directory is
        // removed.
        if (m_startxtfrm) m_startxtfrm->Destroy();
        settle();
        remove_dir(dir_);
    }
    bool open_cube() {
        return open_cube_in(dir_);
    }
    // A listing window on a file of the given text, at a place of its own.
    TextFrame* open_text(const std::string& name, const std::string& text) {
        path_ = dir_ + "/" + name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the frame below reads it.
        std::ofstream(path_) << text;
        return new TextFrame({&place_[0], &place_[1], &place_[2], &place_[3]}, &open_, wxString::FromUTF8(path_),
                             nullptr, wxID_ANY, "Text Window");
    }

    std::string dir_;
    std::string path_;
    // x, y, width and height, in the order TextFrame takes the four pointers.
    int place_[4] = {10, 10, 400, 300};
    bool open_ = false;
};

// Print a file to PostScript through the printout; the pages' text.
std::string print_to_postscript(const std::string& source, const std::string& target, int from = 0, int to = 0) {
    wxPrintData data;
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(wxString::FromUTF8(target));
    data.SetPaperId(wxPAPER_LETTER);
    wxPrintDialogData dialog_data(data);
    dialog_data.SetFromPage(from > 0 ? from : 1);
    dialog_data.SetToPage(to > 0 ? to : 99);
    dialog_data.SetAllPages(from == 0);
    wxPostScriptPrinter printer(&dialog_data);
    TextPrintout printout("My printout", wxString::FromUTF8(source));
    // No parent window, and false keeps the print dialog from opening, so the settings above are
    // used as they stand.
    printer.Print(nullptr, &printout, false);
    return kaldex::test::file_text(target);
}

// The search moves on by one character after a match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(ListingWindowTest, ListResultsShowsTheListingAndReusesItsWindow) {
    ASSERT_TRUE(open_cube());
    wxgen.data_modified = false;
    // The handler is set before the command, because the command does not return until the modal
    // dialog is closed. Button 5100 accepts the options, 5101 further down cancels.
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "List Input");
        click(d, 5100);
    });
    command(graphics_window(), 18781);
    settle();
    ASSERT_NE(lstframe, nullptr);
    EXPECT_TRUE(textflag);
    EXPECT_FALSE(wxgen.data_modified) << "the listing options did not change";
    EXPECT_EQ(lstframe->GetTitle(), "List Results (File: Results.kdl)");
    EXPECT_NE(lstframe->textctrl->GetValue().Find(" Volume:"), wxNOT_FOUND);
    // Kept to compare addresses: a second List Results must fill this same frame, not make
    // another.
    TextFrame* first = lstframe;

    when_modal([](wxDialog& d) { click(d, 5100); });
    command(graphics_window(), 18781);
    settle();
    EXPECT_EQ(lstframe, first) << "the open window is reloaded";

    when_modal([](wxDialog& d) { click(d, 5101); });
    command(graphics_window(), 18781);
    EXPECT_EQ(lstframe, first);
    EXPECT_FALSE(wxgen.data_modified) << "Cancel marks nothing";

    // A changed option is kept with the data: marked.
    const int detail = bc.list_detail;
    when_modal([](wxDialog& d) {
        auto* box = wxDynamicCast(d.FindWindow(6176), wxCheckBox);
        ASSERT_NE(box, nullptr);
        // The box is inverted, not set to a fixed value, so the option differs from the saved
        // detail whatever it was at the start.
        box->SetValue(!box->GetValue());
        click(d, 5100);
    });
    command(graphics_window(), 18781);
    settle();
    EXPECT_NE(bc.list_detail, detail);
    EXPECT_TRUE(wxgen.data_modified);

    // An edit not calculated yet: no listing of a crystal the data no longer hold.
    note_calculation_needed();
    {
        // The seam must exist before the command, as the message comes up inside it; done() then
        // tells that the scripted message was really shown. The braces end this seam before the
        // next one is made.
        kaldex::test::ScriptedSeam seam;
        seam.expect("Hit Calculate to see structure", "Message");
        command(graphics_window(), 18781);
        EXPECT_TRUE(seam.done());
    }
    kaldex::test::ScriptedSeam quiet;
    command(graphics_window(), 18771);  // Calculate
    EXPECT_FALSE(calculation_needed());

    // Closing the graphics window closes the listing too, keeping its place.
    lstframe->SetSize(30, 40, 420, 330);
    settle();
    // The changed option above left the data marked as modified; cleared here so that closing the
    // graphics window has no unsaved data to ask about.
    wxgen.data_modified = false;
    graphics_window()->Close(true);
    settle();
    EXPECT_EQ(lstframe, nullptr);
    EXPECT_FALSE(textflag);
    // 420 is the width set above: the stored rectangle is counted from 1, so index 3 holds the
    // width.
    EXPECT_EQ(bc.text_frame_rect[3], 420);
}

TEST_F(ListingWindowTest, ListSectionDataNeedsSectionCorners) {
    ASSERT_TRUE(open_cube());
    bc.nsection_corners = 0;
    kaldex::test::ScriptedSeam seam;
    seam.expect("No section corners", "Message");
    command(graphics_window(), 7330);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(sectframe, nullptr);
}

TEST_F(ListingWindowTest, CommandLineListingOpensInItsOwnWindow) {
    std::ofstream(dir_ + "/x.kdl") << " KALDEX listing\n";
    // The name is relative and is looked up in the directory given as the second argument. A
    // listing alone opens no graphics window, which the last check of this test confirms.
    act_on_command_line({"x.kdl"}, dir_);
    settle();
    ASSERT_NE(m_startxtfrm, nullptr);
    EXPECT_TRUE(m_startextopen);
    EXPECT_EQ(m_startxtfrm->GetTitle(), "KALDEX Text File: x.kdl");
    EXPECT_EQ(m_startxtfrm->textctrl->GetValue(), " KALDEX listing\n");
    EXPECT_EQ(grframe, nullptr);
}

TEST_F(ListingWindowTest, StoredPlaceIsBroughtOnScreen) {
    place_[0] = -5;
    place_[1] = 1200;
    place_[2] = 50;
    place_[3] = 5000;
    TextFrame* frame = open_text("a.kdl", "one\n");
    settle();
    // A size out of range is replaced, not cut to the nearest limit: width 50 becomes 500 and
    // height 5000 becomes 400.
    EXPECT_EQ(frame->GetSize(), wxSize(500, 400));
    int x = -5, y = 1200, w = 50, h = 5000;
    // The position is checked on the function itself, since the window system may place a frame
    // elsewhere: x = -5 becomes 0 and y = 1200 becomes 20.
    clamp_text_window_rect(x, y, w, h);
    EXPECT_EQ(wxPoint(x, y), wxPoint(0, 20));
    EXPECT_TRUE(open_);
    frame->Close(true);
    settle();
    EXPECT_FALSE(open_);
    // The corrected width has been written back through the pointer, in place of the 50 stored
    // before.
    EXPECT_EQ(place_[2], 500);
}

TEST_F(ListingWindowTest, ClosingAfterAnEditAsksToSave) {
    // Unchanged: no question.
    {
        TextFrame* frame = open_text("a.kdl", "first\n");
        kaldex::test::ScriptedSeam seam;
        frame->Close(true);
        settle();
    }
    // Edited, No: the file stays as it was.
    {
        TextFrame* frame = open_text("a.kdl", "first\n");
        frame->textctrl->AppendText("edit\n");
        // MarkDirty sets the modified flag outright, so the question does not depend on whether
        // text appended by the program counts as an edit.
        frame->textctrl->MarkDirty();
        kaldex::test::ScriptedSeam seam;
        seam.expect(path_, "Save changes to file:", wxNO);
        // Close(true) cannot be vetoed, yet the question is still asked, so the seam has to be in
        // place before this call.
        frame->Close(true);
        settle();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(kaldex::test::file_text(path_), "first\n");
    }
    // Edited, Yes: saved.
    {
        TextFrame* frame = open_text("a.kdl", "first\n");
        frame->textctrl->AppendText("second\n");
        frame->textctrl->MarkDirty();
        kaldex::test::ScriptedSeam seam;
        seam.expect(path_, "Save changes to file:", wxYES);
        frame->Close(true);
        settle();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(kaldex::test::file_text(path_), "first\nsecond\n");
    }
}

TEST_F(ListingWindowTest, SaveAsRenamesTheWindowAndWritesTheText) {
    TextFrame* frame = open_text("a.kdl", "text\n");
    frame->textctrl->AppendText("more\n");
    frame->textctrl->MarkDirty();
    const std::string target = dir_ + "/copy.txt";
    wxString asked;
    // The selector stands in for the file chooser and returns the target at once. It refers to
    // local variables, so the previous one must be put back before the test ends. The proposed
    // name is "a", without the extension of a.kdl.
    auto previous = kaldex::set_file_selector([&](const kaldex::FileRequest& r) {
        asked = r.title;
        EXPECT_EQ(r.name, "a");
        return wxString::FromUTF8(target);
    });
    command(frame, 18451);
    kaldex::set_file_selector(previous);
    EXPECT_EQ(asked, "Save a Text File");
    EXPECT_EQ(frame->GetTitle(), "Text file [copy.txt]");
    EXPECT_EQ(kaldex::test::file_text(target), "text\nmore\n");
    EXPECT_EQ(kaldex::test::file_text(path_), "text\n") << "the first file is left alone";
    kaldex::test::ScriptedSeam seam;  // saved: no question
    frame->Close(true);
    settle();
}

TEST_F(ListingWindowTest, EditMenuAndItsEnabling) {
    TextFrame* frame = open_text("a.kdl", "some text\n");
    wxMenuBar* bar = frame->GetMenuBar();
    const char* titles[] = {"&File", "&Edit", "&Window", "&Help"};
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    struct {
        int id;
        const char* label;
    } edit[] = {{18445, "Cu&t\tCtrl+X"}, {18446, "&Copy\tCtrl+C"}, {18447, "&Paste\tCtrl+V"},
                {18448, "Select A&ll\tCtrl+A"}};
    for (const auto& item : edit) EXPECT_EQ(bar->FindItem(item.id)->GetItemLabel(), item.label);

    frame->textctrl->SetSelection(0, 0);
    // The enabled states are refreshed only on an update; without this call IsEnabled would report
    // the state from before the selection changed.
    bar->UpdateMenus();
    EXPECT_FALSE(bar->IsEnabled(18446)) << "nothing selected: Copy is disabled";
    EXPECT_FALSE(bar->IsEnabled(18445));
    EXPECT_TRUE(bar->IsEnabled(18448));
    command(frame, 18448);
    bar->UpdateMenus();
    EXPECT_TRUE(bar->IsEnabled(18446));
    long from = 0, to = 0;
    frame->textctrl->GetSelection(&from, &to);
    EXPECT_EQ(to - from, frame->textctrl->GetLastPosition());
    frame->Close(true);
    settle();
}

TEST_F(ListingWindowTest, PrintReadsATemporaryCopyOfTheShownText) {
    TextFrame* frame = open_text("a.kdl", "on disk\n");
    frame->textctrl->AppendText("edited\n");
    std::string printed_path, printed_text;
    // The copy exists only while the callback runs, so its text is read inside and merely compared
    // afterwards.
    EXPECT_TRUE(print_text_copy(frame->textctrl->GetValue(), [&](const wxString& path) {
        printed_path = path.ToStdString();
        printed_text = kaldex::test::file_text(printed_path);
    }));
    EXPECT_NE(printed_path, path_);
    EXPECT_EQ(printed_text, "on disk\nedited\n");
    EXPECT_EQ(kaldex::test::file_text(path_), "on disk\n") << "the shown file is not overwritten";
    EXPECT_NE(access(printed_path.c_str(), F_OK), 0) << "the copy is removed";
    frame->textctrl->DiscardEdits();
    frame->Close(true);
    settle();
}

TEST_F(ListingWindowTest, PrintoutPagesAndFooters) {
    // The margins, font size and paper decide how many lines fit on a page, so they are fixed here
    // instead of taken from earlier settings.
    wxgen.page_margin_top = 1.0;
    wxgen.page_margin_bottom = 0.5;
    wxgen.page_margin_left = 0.5;
    wxgen.text_font_desc.point_size = 10;
    paper_id = wxPAPER_LETTER;

    // An empty file: one page with its footer only.
    const std::string empty = dir_ + "/empty.kdl";
    std::ofstream(empty) << "";
    const std::string one_page = print_to_postscript(empty, dir_ + "/empty.ps");
    // The colon matters: "%%Page:" does not match the "%%Pages:" comment of a PostScript file.
    EXPECT_EQ(count_of(one_page, "%%Page:"), 1);
    EXPECT_NE(one_page.find("(Page 1)"), std::string::npos);

    // A long file runs over several pages and every line is printed.
    std::string text;
    for (int i = 1; i <= 150; ++i) text += "line" + std::to_string(i) + "\n";
    const std::string longer = dir_ + "/long.kdl";
    std::ofstream(longer) << text;
    const std::string pages = print_to_postscript(longer, dir_ + "/long.ps");
    EXPECT_GE(count_of(pages, "%%Page:"), 3);
    // PostScript text stands in parentheses, and the closing one keeps line1 from matching line10
    // or line150.
    EXPECT_NE(pages.find("(line1)"), std::string::npos);
    EXPECT_NE(pages.find("(line150)"), std::string::npos);

    // Pages 3 to 4 alone: page 3 starts with the line it starts with in the full print.
    const auto first_line_of_page = [](const std::string& ps, int page) {
        const size_t footer = ps.find("(Page " + std::to_string(page) + ")");
        if (footer == std::string::npos) return std::string();
        const size_t start = ps.find("(line", footer);
        return start == std::string::npos ? std::string() : ps.substr(start, ps.find(')', start) - start + 1);
    };
    const std::string range = print_to_postscript(longer, dir_ + "/range.ps", 3, 4);
    EXPECT_EQ(count_of(range, "%%Page:"), 2);
    // Two failed searches would both give an empty string and compare equal, so the full print
    // must first yield a line.
    ASSERT_FALSE(first_line_of_page(pages, 3).empty());
    EXPECT_EQ(first_line_of_page(range, 3), first_line_of_page(pages, 3));
}

}  // namespace listing_window_test_file
