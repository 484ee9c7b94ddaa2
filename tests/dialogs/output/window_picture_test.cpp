// "Save Graphics Window": the destination is remembered for the run, Cancel keeps it, and the PNG
// has the bitmap's size.
#include "../base/gui_test_env.h"

#include "dialogs/base/choosers.h"
#include "scripted_seam.h"
#include "temp_dir.h"
#include "window_picture_dialog.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>

namespace {

using kaldex::test::click;
using kaldex::test::when_modal;

// The box is found by its type among the dialog's direct children, and the first match is taken.
// The result is null when there is none, which the first test checks before using it.
wxRadioBox* destination_box(wxDialog& d) {
    for (wxWindow* child : d.GetChildren())
        if (auto* box = wxDynamicCast(child, wxRadioBox)) return box;
    return nullptr;
}

// Stands in for the file dialog for as long as it lives: it answers with a fixed path and records
// the title of each request. The installed function keeps a pointer to this object, so the object
// must not be copied or moved; the destructor puts the earlier selector back. The answer is read
// at each request, so it can be set after construction.
struct FixedChooser {
    wxString answer;
    std::vector<wxString> titles;
    kaldex::FileSelector previous;
    FixedChooser() {
        previous = kaldex::set_file_selector([this](const kaldex::FileRequest& r) {
            titles.push_back(r.title);
            return answer;
        });
    }
    ~FixedChooser() { kaldex::set_file_selector(previous); }
};

}  // namespace

TEST(WindowPicture, PngHasTheBitmapSizeAndDestinationIsRemembered) {
    // Unequal, uneven sides, so exchanged or rounded sizes would show in the file.
    wxBitmap bitmap(123, 45);
    {
        // The inner block ends the memory DC and so releases the bitmap, which must not be used
        // elsewhere while it is selected into a DC.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
    }
    kaldex::test::TempDir dir;
    FixedChooser chooser;
    chooser.answer = dir / "window.png";
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Save Graphics Window");
        wxRadioBox* box = destination_box(d);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetString(0), ".PNG File");
        EXPECT_EQ(box->GetString(1), "Clipboard");
        EXPECT_EQ(box->GetSelection(), 0);
        click(d, wxID_OK);
    });
    doscreentobitmap(nullptr, &bitmap);
    // One request was made, and the asserted size makes reading the first title valid.
    ASSERT_EQ(chooser.titles.size(), 1u);
    EXPECT_EQ(chooser.titles[0], "Write a raster file");
    wxImage image;
    ASSERT_TRUE(image.LoadFile(chooser.answer, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetWidth(), 123);
    EXPECT_EQ(image.GetHeight(), 45);
    // The red fill must arrive in the file, which a blank picture of the right size would not
    // show.
    EXPECT_EQ(image.GetRed(5, 5), 255);

    // Clipboard once: offered again next time; Cancel keeps the choice.
    when_modal([](wxDialog& d) {
        destination_box(d)->SetSelection(1);
        click(d, wxID_OK);
    });
    doscreentobitmap(nullptr, &bitmap);
    EXPECT_EQ(window_picture_destination(), 1);
    when_modal([](wxDialog& d) {
        EXPECT_EQ(destination_box(d)->GetSelection(), 1);
        // The selection goes back to the file before Cancel, so a dialog that stored its choice on
        // Cancel would leave 0 here instead of 1.
        destination_box(d)->SetSelection(0);
        click(d, wxID_CANCEL);
    });
    doscreentobitmap(nullptr, &bitmap);
    EXPECT_EQ(window_picture_destination(), 1);
    // Still the single request from the first save: neither the clipboard run nor the cancelled
    // one asked for a file.
    EXPECT_EQ(chooser.titles.size(), 1u);
}

// Both the clipboard (Ctrl+V elsewhere) and the primary selection hold the picture.
TEST(WindowPicture, ClipboardHoldsThePicture) {
    wxBitmap bitmap(64, 32);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
    }
    kaldex::test::TempDir dir;
    // Destination 1 is the clipboard. The function is called directly, so no dialog is involved.
    wxscreenfile(1, &bitmap);
    for (const std::string selection : {"clipboard", "primary"}) {
        SCOPED_TRACE(selection);
        // Read the selection back with xclip while this program serves it.
        const std::string out = dir / (selection + ".png");
        // The marker is created after xclip has ended, so once it exists the picture file is
        // complete. Waiting for the picture file itself could catch it half written, since the
        // shell creates it before xclip starts.
        const std::string done = dir / (selection + ".done");
        const std::string command =
            "xclip -selection " + selection + " -t image/png -o > '" + out + "'; touch '" + done + "'";
        // The trailing & puts the work in the background, so pclose returns at once. Waiting for
        // xclip here would block the program that has to serve it the picture.
        FILE* shell = popen(("sh -c \"" + command + "\" &").c_str(), "r");
        ASSERT_NE(shell, nullptr);
        pclose(shell);
        // Runs the event loop while waiting, so that this program can answer the request for the
        // selection.
        EXPECT_TRUE(kaldex::test::pump_until([&] { return wxFileExists(done); }, 10000));
        wxImage image;
        ASSERT_TRUE(image.LoadFile(out, wxBITMAP_TYPE_PNG));
        EXPECT_EQ(image.GetWidth(), 64);
        EXPECT_EQ(image.GetHeight(), 32);
        EXPECT_EQ(image.GetBlue(3, 3), 255);
    }
    // Text copied afterwards goes to the ordinary clipboard again.
    EXPECT_FALSE(wxTheClipboard->IsUsingPrimarySelection());
}

TEST(WindowPicture, ClipboardThatRefusesThePictureIsTold) {
    wxBitmap bitmap(8, 8);
    // A refusal must bring up the message. A clipboard that could not be opened brings none from
    // this call, so in that case the script expects nothing.
    const struct {
        ClipboardResult result;
        bool told;
    } cases[] = {{ClipboardResult::refused, true}, {ClipboardResult::not_opened, false}};
    for (const auto& c : cases) {
        // Static, so that the lambda can return it without capturing anything. It is assigned
        // separately because an initializer would run only in the first round.
        static ClipboardResult answer;
        answer = c.result;
        const ClipboardPlacer previous = set_clipboard_placer([](const wxBitmap&) { return answer; });
        kaldex::test::ScriptedSeam seam;
        if (c.told) seam.expect("Failed writing to Clipboard", "Error");
        wxscreenfile(1, &bitmap);
        // The placer is global and goes back in each round, so the next round saves the real one
        // and not this stub.
        set_clipboard_placer(previous);
    }
}
