// Start-up of the shell and the start window: menus, start panel, About, closing.
#include "app_test_env.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <unistd.h>

#include <cstring>
#include <regex>

#include "dialogs/base/helpconn.h"
#include "drawing/wxgen_gui.h"
#include "shell_fonts.h"
#include "shell_rules.h"
#include "shell_state.h"
#include "start_window.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace start_window_test_file {
using namespace app_test;

namespace {

// Checks the start window by reading the live widgets behind iniframe and start_window() and the
// settings in the shared wxgen object. Each test gets a shell started by SetUp without a file and
// leaves its windows to TearDown. Tests of a start with a named file first close that shell and
// then call app().start_up themselves, with a message seam in place before the call so that what
// the start asks can be seen. Because wxgen outlives a single window, a test can compare what
// closing stores with what the window showed before.
class StartWindowTest : public ::testing::Test {
protected:
    void SetUp() override { start_shell(); }
    void TearDown() override { close_windows(); }
};

// Looks only at direct children and returns the first match, or null when none carries the label.
// Static texts need this search because the tests have no fixed id for them.
wxWindow* child_with_label(wxWindow* parent, const wxString& label) {
    for (wxWindow* child : parent->GetChildren())
        if (child->GetLabel() == label) return child;
    return nullptr;
}

}  // namespace

TEST_F(StartWindowTest, WithoutArgumentsOnlyTheStartWindowOpens) {
    ASSERT_NE(iniframe, nullptr);
    EXPECT_EQ(grframe, nullptr);
    EXPECT_TRUE(iniframe->IsShown());
    EXPECT_EQ(iniframe->GetTitle(), "KALDEX Startup Window");
    EXPECT_EQ(wxgen.data_state, 0);
    EXPECT_FALSE(wxgen.data_modified);
}

TEST_F(StartWindowTest, MenusCarryTheirLabelsShortcutsAndIds) {
    wxMenuBar* bar = iniframe->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Settings");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Help");

    // GetItemLabel returns the whole text with its ampersand and the part after the tab, so a
    // changed mnemonic or shortcut fails here just as a changed word does. An empty help entry
    // means that the item must have no help text.
    struct Item {
        int id;
        const char* label;
        const char* help;
    } items[] = {
        {18436, "&New\tCtrl+N", "Enter data for a new KALDEX file"},
        {18438, "&Open\tCtrl+O", ""},
        {18443, "&Open Recent File", ""},
        {18440, "&Import File...", "Import a data file"},
        {18441, "&Page Set&up...", ""},
        {18437, "E&xit\tCtrl+X", ""},
        {18439, "&KALDEX Help Topics...\tCtrl+H", "Show Help Topics"},
        {24561, "&About KALDEX...\tCtrl+A", "Show About dialog"},
    };
    for (const Item& item : items) {
        wxMenuItem* found = bar->FindItem(item.id);
        ASSERT_NE(found, nullptr) << item.id;
        EXPECT_EQ(found->GetItemLabel(), item.label) << item.id;
        EXPECT_EQ(found->GetHelp(), item.help) << item.id;
    }
    // Not tested for null again: 18443 is in the table above, and the loop has already stopped the
    // test if it is absent.
    wxMenuItem* recent = bar->FindItem(18443);
    EXPECT_TRUE(recent->IsSubMenu());

    // File menu order with its separators.
    wxMenu* file = bar->GetMenu(0);
    const int order[] = {18436, 18438, wxID_SEPARATOR, 18443, wxID_SEPARATOR, 18440,
                         wxID_SEPARATOR, 18441, wxID_SEPARATOR, 18437};
    // The list has ten entries, six items and four separators. An equal count has to be settled
    // first, as the loop below indexes order by menu position.
    ASSERT_EQ(file->GetMenuItemCount(), sizeof order / sizeof order[0]);
    for (std::size_t i = 0; i < file->GetMenuItemCount(); ++i) {
        wxMenuItem* item = file->FindItemByPosition(i);
        if (order[i] == wxID_SEPARATOR)
            EXPECT_TRUE(item->IsSeparator()) << i;
        else
            EXPECT_EQ(item->GetId(), order[i]) << i;
    }
}

TEST_F(StartWindowTest, StartPanelOffersNewOpenImportQuitAndHelp) {
    InitFrame* start = start_window();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->start_panel, nullptr);
    InitPanel* panel = start->start_panel;
    EXPECT_EQ(panel->GetName(), "StartUp");

    struct Control {
        int id;  // 0: static text found by its label
        const char* label;
        int x, y, width, height;
    } controls[] = {
        {0, "No data present - select option below", 14, 6, 260, 26},
        {18457, "New", 14, 36, 80, 26},
        {0, "Enter a new data set", 104, 36, 150, 26},
        {18458, "Open", 14, 70, 80, 26},
        {0, "Open an old data file", 104, 70, 150, 26},
        {18459, "Import", 14, 104, 80, 26},
        {0, "Import a structure file", 104, 104, 150, 26},
        {18456, "Quit", 14, 138, 80, 26},
        {0, "Exit KALDEX", 104, 138, 130, 26},
        {18460, "Help", 14, 172, 80, 26},
    };
    for (const Control& c : controls) {
        // For a text, finding it already proves its label. A button is found by its id, so the
        // label check that follows is a real one for it.
        wxWindow* w = c.id ? panel->FindWindow(c.id) : child_with_label(panel, c.label);
        ASSERT_NE(w, nullptr) << c.label;
        EXPECT_EQ(w->GetLabel(), c.label);
        EXPECT_EQ(w->GetPosition(), wxPoint(c.x, c.y)) << c.label;
        if (c.id) EXPECT_NE(dynamic_cast<wxButton*>(w), nullptr) << c.label;
    }

    ASSERT_NE(panel->import_choice, nullptr);
    EXPECT_EQ(panel->import_choice->GetId(), 18472);
    EXPECT_EQ(panel->import_choice->GetPosition(), wxPoint(262, 104));
    // A fatal check, since position 20 read below is the last valid one of 21.
    ASSERT_EQ(panel->import_choice->GetCount(), 21u);
    EXPECT_EQ(panel->import_choice->GetString(0), "Free-Form .INP");
    EXPECT_EQ(panel->import_choice->GetString(9), "ICSD - FINDIT");
    EXPECT_EQ(panel->import_choice->GetString(20), "IZA zeolites");
    EXPECT_EQ(panel->import_choice->GetSelection(), wxgen.last_import_choice);
}

TEST_F(StartWindowTest, PictureComesFromTheProgramDirectoryWhenReadable) {
    const std::string dir = make_temp_dir("kaldex_prog_");
    char saved_dir[256];
    // Copies the whole 256-byte buffer, not just the text up to its terminator, so program_dir
    // must be at least that large. The same bytes go back once the cases are done.
    std::memcpy(saved_dir, wxgen.program_dir, sizeof saved_dir);
    ASSERT_TRUE(copy_if_fits(wxgen.program_dir, dir));

    struct Case {
        const char* name;
        bool copy_picture;
        const char* garbage;
        bool shown;
    } cases[] = {
        {"missing", false, nullptr, false},
        {"readable", true, nullptr, true},
        {"corrupt", false, "not a picture at all", false},
    };
    const std::string picture = dir + "/DEFAULT.PNG";
    for (const Case& c : cases) {
        // Every case begins without a picture, whatever the one before left behind. On the first
        // pass there is nothing to remove, and the result is ignored.
        std::remove(picture.c_str());
        if (c.copy_picture) ASSERT_TRUE(wxCopyFile(KALDEX_SOURCE_DIR "/resources/DEFAULT.PNG", picture));
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the panel is built.
        if (c.garbage) std::ofstream(picture) << c.garbage;
        auto* panel = new InitPanel(iniframe, wxID_ANY, wxPoint(0, 0), wxSize(800, 600), 0, "StartUp");
        wxStaticBitmap* bitmap = nullptr;
        // The pointer stays null when no child is a bitmap, which is the expected outcome for the
        // missing and the corrupt picture.
        for (wxWindow* child : panel->GetChildren())
            if (auto* b = dynamic_cast<wxStaticBitmap*>(child)) bitmap = b;
        EXPECT_EQ(bitmap != nullptr, c.shown) << c.name;
        if (bitmap) EXPECT_EQ(bitmap->GetPosition(), wxPoint(10, 216));
        // Frees the panel now instead of leaving it to its parent iniframe, so the panels of the
        // cases do not pile up in the window.
        panel->Destroy();
    }
    std::memcpy(wxgen.program_dir, saved_dir, sizeof saved_dir);
    remove_dir(dir);
}

TEST_F(StartWindowTest, EmptyImportLabelIsReplacedAndStored) {
    // Has to be emptied before the panel is made, because the constructor is what fills in the
    // default, both in wxgen and on the panel.
    wxgen.import_label = "";
    auto* panel = new InitPanel(iniframe, wxID_ANY, wxPoint(0, 0), wxSize(800, 600), 0, "StartUp");
    EXPECT_EQ(wxgen.import_label, "Import a structure file");
    EXPECT_NE(child_with_label(panel, "Import a structure file"), nullptr);
    panel->Destroy();
}

TEST_F(StartWindowTest, AboutShowsTheVersionText) {
    // regex_match covers the whole string, so the blank after the third number is required:
    // "KALDEX V1.2.3 " would match, the same text without the last blank would not.
    EXPECT_TRUE(std::regex_match(std::string(wxgen.version_string.utf8_str()),
                                 std::regex("KALDEX V[0-9]+\\.[0-9]+\\.[0-9]+ ")));
    kaldex::test::ScriptedSeam seam;
    seam.expect(std::string(wxgen.version_string.utf8_str()), "About KALDEX");
    wxCommandEvent about(wxEVT_MENU, 24561);
    // ProcessEvent runs the handler before it returns, so the seam can be asked right afterwards
    // whether the expected message came.
    iniframe->GetEventHandler()->ProcessEvent(about);
    EXPECT_TRUE(seam.done());
}

TEST_F(StartWindowTest, StartUpSetsTheShellConstants) {
    EXPECT_EQ(wxgen.product_name, "KALDEX");
    EXPECT_EQ(wxgen.help_book_name, "wxKaldex.hhp");
    EXPECT_EQ(wxgen.data_ext, ".KDX");
    EXPECT_EQ(wxgen.listing_ext, ".KDL");
    EXPECT_EQ(wxgen.icon_name, "wxKaldex_gen");
    EXPECT_TRUE(std::regex_match(std::string(wxgen.release_date.utf8_str()),
                                 std::regex("\\([0-9]{2}/[0-9]{2}/[0-9]{4}\\)")));
    EXPECT_EQ(wxgen_gui.button_size, wxSize(80, 28));
    EXPECT_EQ(wxgen_gui.wide_button_size, wxSize(-1, 28));
    EXPECT_EQ(wxgen_gui.small_button_size, wxSize(40, 28));
    EXPECT_EQ(wxgen.control_height, 28);
    EXPECT_EQ(wxgen.import_menu_count, 21);
    // Indexed by menu position, giving the format number. The two part at position 9, which holds
    // 19; position 10 then holds 9, and so on up to position 15 with 14. The numbers 15 and 17 do
    // not occur, so a position must not be used as a format number.
    const int formats[21] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 19, 9, 10, 11, 12, 13, 14, 16, 18, 21, 20, 22};
    for (int i = 0; i < 21; ++i) EXPECT_EQ(wxgen.import_menu_formats[i], formats[i]) << i;
    EXPECT_EQ(wxgen.import_label, "Import a structure file");
    // Rows and columns count from 1 to 3; the expected matrix is the identity.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(wxgen.saved_view_matrix[i][j], i == j ? 1.0 : 0.0);
    EXPECT_EQ(wxgen.printer_dpi, 300.0);
    EXPECT_TRUE(wxgen_gui.list_font.IsOk());
    EXPECT_TRUE(wxgen_gui.text_font.IsOk());
    EXPECT_EQ(wxTheApp->GetVendorName(), "KaldexWorks");
    EXPECT_EQ(wxTheApp->GetAppName(), "KALDEX");

    // The program directory is the folder of the running executable, and start-up ends there.
    char exe[1024] = {};
    // readlink writes no terminator. The zeroed buffer and the size reduced by one guarantee that
    // a zero byte follows the path.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    EXPECT_EQ(std::string(wxgen.program_dir), dir_part(exe));
    EXPECT_EQ(std::string(wxGetCwd().utf8_str()), dir_part(exe));

    // The help link is made but nothing is started; its socket is not at a fixed /tmp name.
    wxHelpConnection* link = app().help_link;
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(help_link(), link);
    EXPECT_EQ(link->program_text(), "./helpview");
    EXPECT_EQ(link->title_text(), "KALDEX_Help");
    EXPECT_EQ(link->book_text(), "./html/wxKaldex.hhp");
    EXPECT_NE(link->service_text(), "/tmp/KALDEX-helpview");
    EXPECT_EQ(link->viewer_pid(), 0);
}

TEST_F(StartWindowTest, MissingFacesFallBackToAUsableFont) {
    const wxFont font = first_accepted_face({"NoSuchFaceA", "NoSuchFaceB"}, 10);
    EXPECT_TRUE(font.IsOk());
    // The size asked for must survive the fallback, not just some valid font come back.
    EXPECT_EQ(font.GetPointSize(), 10);
}

TEST_F(StartWindowTest, ClosingTheStartWindowStoresItsGeometry) {
    // Position and size are taken before Close, since iniframe is null afterwards.
    const wxPoint pos = iniframe->GetPosition();
    const wxSize size = iniframe->GetClientSize();
    // Set to 1 so that the 0 expected at the end can only come from the closing.
    wxgen.start_window_pos.flag = 1;
    iniframe->Close(true);
    EXPECT_EQ(iniframe, nullptr);
    settle();
    EXPECT_EQ(wxgen.start_window_pos.x, pos.x);
    EXPECT_EQ(wxgen.start_window_pos.y, pos.y);
    // The stored measure is the client area, without the frame's borders and title.
    EXPECT_EQ(wxgen.start_window_pos.width, size.x);
    EXPECT_EQ(wxgen.start_window_pos.height, size.y);
    EXPECT_EQ(wxgen.start_window_pos.flag, 0);
}

TEST_F(StartWindowTest, StartsWithTheClientSizeItStores) {
    // Restored and stored in one measure, the window does not shrink from run to run.
    settle();
    int x = wxgen.start_window_pos.x, y = wxgen.start_window_pos.y;
    int width = wxgen.start_window_pos.width, height = wxgen.start_window_pos.height;
    // Changes its arguments in place. The expected size is therefore the stored one after
    // clamping, which matters when the stored rectangle does not fit the limits.
    clamp_window_rect(x, y, width, height);
    EXPECT_EQ(iniframe->GetClientSize(), wxSize(width, height));
    iniframe->Close(true);
    settle();
    EXPECT_EQ(wxgen.start_window_pos.width, width);
    EXPECT_EQ(wxgen.start_window_pos.height, height);
}

namespace {

// Answers every message with OK and notes, for each one asked once the start window exists,
// whether that window stood on the screen with its panel.
class StartWindowWitness : public kaldex::UserSeam {
public:
    // Registers itself and keeps the seam it replaced, which the destructor puts back. Witnesses
    // and other seams must therefore end in the reverse order of their making. The member seen is
    // declared before previous_, so it already exists when this object is registered.
    StartWindowWitness() : previous_(kaldex::set_user_seam(this)) {}
    ~StartWindowWitness() override { kaldex::set_user_seam(previous_); }
    int message(const std::string& text, const std::string&, long) override {
        // A message that comes before the start window exists is answered but not noted, so a
        // caller must also check that seen is not empty.
        if (InitFrame* start = start_window()) seen.push_back({text, start->IsShown() && start->start_panel});
        return wxOK;
    }
    void busy(bool) override {}
    void bell() override {}

    struct Seen {
        std::string text;
        bool start_window_up;
    };
    std::vector<Seen> seen;

private:
    // Not owned; it must outlive this object, as the destructor installs it again.
    kaldex::UserSeam* previous_;
};

}  // namespace

TEST_F(StartWindowTest, NamedCrystalFileBuildsTheStartWindowOnlyWhenItComesBack) {
    // Measured on the window of an ordinary start, as the yardstick for both sizes compared below.
    const wxSize usual_panel = start_window()->start_panel->GetSize();
    EXPECT_EQ(usual_panel, iniframe->GetClientSize());
    // SetUp has already started a shell, so its windows have to go before start_up runs a second
    // time.
    close_windows();
    const std::string dir = make_temp_dir("kaldex_start_");
    write_crystal(dir + "/cube.kdx");
    {
        kaldex::test::ScriptedSeam seam;  // nothing is asked
        app().start_up({"cube.kdx"}, dir);
        settle();
    }
    ASSERT_NE(grframe, nullptr);
    EXPECT_TRUE(grframe->IsShown());
    ASSERT_NE(start_window(), nullptr);
    EXPECT_FALSE(iniframe->IsShown());
    // The window exists but is hidden, and its panel is not built until the window is needed.
    EXPECT_EQ(start_window()->start_panel, nullptr);
    EXPECT_EQ(iniframe->GetClientSize(), usual_panel) << "the measure stored when it closes";

    // Closing the graphics window brings the start window with the panel of any other start.
    grframe->Close();
    // Lets the pending events run, so that the graphics window is gone and the start window is up
    // before they are checked.
    settle();
    EXPECT_EQ(grframe, nullptr);
    EXPECT_TRUE(iniframe->IsShown());
    InitPanel* panel = start_window()->start_panel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetName(), "StartUp");
    EXPECT_EQ(panel->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(panel->GetSize(), usual_panel);
    wxWindow* open = panel->FindWindow(18458);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetPosition(), wxPoint(14, 70));
    // True only if the parents are shown too, so this also covers the panel and the window around
    // the button.
    EXPECT_TRUE(open->IsShownOnScreen());
    remove_dir(dir);
}

TEST_F(StartWindowTest, MessagesOfANamedCrystalFileStandOverTheStartWindow) {
    close_windows();
    const std::string dir = make_temp_dir("kaldex_start_");
    // The explicit length of 16 keeps the zero bytes in the literal; without it the string would
    // end at the first of them, after 8 bytes.
    std::ofstream(dir + "/picture.kdx", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (const char* name : {"absent.kdx", "picture.kdx"}) {
        SCOPED_TRACE(name);
        // Made anew for each name, so the messages of one file are not counted for the next.
        StartWindowWitness witness;
        app().start_up({name}, dir);
        settle();
        // Without this check the loop below would pass on an empty list.
        ASSERT_FALSE(witness.seen.empty()) << "the read said nothing";
        for (const auto& seen : witness.seen) EXPECT_TRUE(seen.start_window_up) << seen.text;
        EXPECT_EQ(grframe, nullptr);
        ASSERT_NE(start_window(), nullptr);
        EXPECT_TRUE(iniframe->IsShown());
        EXPECT_NE(start_window()->start_panel, nullptr);
        // The next pass calls start_up again and needs the windows of this one closed.
        close_windows();
    }
    remove_dir(dir);
}

}  // namespace start_window_test_file
