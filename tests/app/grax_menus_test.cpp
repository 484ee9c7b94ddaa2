// The graphics window's menu bar, its command map and the update-UI rules of its items.
#include "app_test_env.h"

#include <wx/menu.h>

#include <map>
#include <set>

#include "graphics_window.h"
#include "grax_commands.h"
#include "shell_state.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace grax_menus_test_file {
using namespace app_test;

namespace {

// Gives each test a running shell with a cube open in a temporary directory of its own. The menu
// rules read global state, so a test that sets wxgen, bc or the window flags changes what later
// code sees until something sets them again.
class GraxMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_menus_");
        // A fatal failure here makes GoogleTest skip the test body, so bar() is not reached
        // without the opened cube; TearDown still runs.
        ASSERT_TRUE(open_cube_in(dir_));
    }
    void TearDown() override {
        close_cube_in(dir_);
    }
    wxMenuBar* bar() { return graphics_window()->GetMenuBar(); }

    std::string dir_;
};

// Every item of a menu and its submenus: id -> item (submenus included).
void collect(wxMenu* menu, std::vector<wxMenuItem*>& items) {
    for (wxMenuItem* item : menu->GetMenuItems()) {
        // Separators carry no command, so they would fail the handler check.
        if (item->IsSeparator()) continue;
        // An item that opens a submenu is itself added, ahead of the submenu's items; a caller
        // that wants only commands has to drop it.
        items.push_back(item);
        if (item->GetSubMenu()) collect(item->GetSubMenu(), items);
    }
}

}  // namespace

TEST_F(GraxMenusTest, MenuBarTitlesAndNoStatusBar) {
    const char* titles[] = {"&File", "&Modes", "Input&1", "Input&2", "&Display",
                            "&Rotation", "&Settings", "&Window", "&Help"};
    // Fatal, because the loop below indexes nine positions and must not ask for a menu that isn't
    // there.
    ASSERT_EQ(bar()->GetMenuCount(), 9u);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(bar()->GetMenuLabel(i), titles[i]);
    EXPECT_EQ(graphics_window()->GetStatusBar(), nullptr);
}

TEST_F(GraxMenusTest, FileMenuItemsInOrderWithShortcuts) {
    // One expected row per menu position; id 0 marks a separator. The text keeps the ampersand and
    // the tab before the shortcut, as GetItemLabel returns them.
    struct Item {
        int id;
        const char* text;  // label with its shortcut; empty for a separator
    } file[] = {
        {18768, "&New\tCtrl+N"}, {18769, "&Open\tCtrl+O"}, {18770, "&Close\tCtrl+W"},
        {18773, "&Save\tCtrl+S"}, {18774, "Save&As"}, {0, ""},
        {18775, "&Open Recent File"}, {0, ""}, {18775, "&Import..."}, {0, ""},
        {18771, "&Calculate"}, {0, ""}, {18776, "&Print\tCtrl+P"}, {18778, "&Page Set&up..."}, {0, ""},
        {18781, "&List Results"}, {7330, "&List Section Data"}, {0, ""},
        {18782, "PostScript"}, {18783, "Pen Plo&tter (Vector) File..."}, {18784, "&Raster File"},
        {7332, "&Save Graphics Window"}, {18786, "&VRML"}, {18788, "&POV-Ray"}, {18787, "&3D Print"},
        {0, ""}, {18772, "E&xit"},
    };
    const wxMenuItemList& items = bar()->GetMenu(0)->GetMenuItems();
    // Fatal, so that the loop cannot read past the end of the table when the menu has grown.
    ASSERT_EQ(items.size(), sizeof file / sizeof file[0]);
    size_t i = 0;
    for (wxMenuItem* item : items) {
        // The index moves on before the checks, so the position in a failure message counts from
        // 1: the first separator, file[5], is reported as position 6.
        const Item& want = file[i++];
        if (want.id == 0) {
            EXPECT_TRUE(item->IsSeparator()) << "position " << i;
            continue;
        }
        EXPECT_EQ(item->GetId(), want.id);
        EXPECT_EQ(item->GetItemLabel(), want.text);
    }
    // Two entries share id 18775. The search runs in menu order, so it is the recent-files entry
    // whose submenu is checked, not Import.
    EXPECT_NE(bar()->GetMenu(0)->FindItem(18775)->GetSubMenu(), nullptr);
}

TEST_F(GraxMenusTest, SettingsAndWindowMenus) {
    const char* settings[] = {"&Preferences...", "P&ostScript Settings...", "Pen P&lotter Settings...",
                              "P&alette...", "&Read Defaults...", "&Save Defaults...",
                              "Read archi&ve SCRPTR and DEFAULTS...", "Save archive SCRPTR and &DEFAULTS..."};
    // Both windows must offer the same Settings menu. The cast gives the braced list a single
    // element type.
    for (wxFrame* frame : {static_cast<wxFrame*>(graphics_window()), iniframe}) {
        // Found by title, without its ampersand, so the menu's position may differ between the two
        // bars.
        wxMenu* menu = frame->GetMenuBar()->GetMenu(frame->GetMenuBar()->FindMenu("Settings"));
        ASSERT_EQ(menu->GetMenuItemCount(), 8u);
        for (int i = 0; i < 8; ++i) {
            // The ids run on without a gap in menu order: position 3, the palette, must have
            // 24570.
            EXPECT_EQ(menu->FindItemByPosition(i)->GetId(), 24567 + i);
            EXPECT_EQ(menu->FindItemByPosition(i)->GetItemLabel(), settings[i]);
        }
    }
    wxMenu* window = bar()->GetMenu(7);
    const char* items[] = {"&Graphics Window...", "&Output Window...", "&Section Window..."};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(window->FindItemByPosition(i)->GetItemLabel(), items[i]);
}

TEST_F(GraxMenusTest, EveryItemHasOneHandlerOrPassesOnToTheStartWindow) {
    std::vector<wxMenuItem*> items;
    for (size_t m = 0; m < bar()->GetMenuCount(); ++m) collect(bar()->GetMenu(m), items);

    int size = 0;
    const GraxCommand* table = grax_command_table(&size);
    // Keyed by id and event together: an id may appear once for each kind of event, but a repeated
    // pair makes insert return false.
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < size; ++i) {
        EXPECT_NE(table[i].handler, nullptr) << table[i].id;
        EXPECT_TRUE(seen.insert({table[i].id, static_cast<int>(table[i].event)}).second)
            << "id " << table[i].id << " served twice";
    }
    for (wxMenuItem* item : items) {
        const int id = item->GetId();
        if (item->GetSubMenu()) continue;  // a submenu sends no command
        if (id >= 5051 && id <= 5059) continue;  // recent files: the start window's range
        // The eight Settings ids, both ends included. The window must have no menu handler of its
        // own for them, or the command would stop here.
        if (id >= 24567 && id <= 24574) {
            EXPECT_EQ(grax_handler(id, GraxEvent::menu), nullptr) << "Settings pass on to the start window";
            continue;
        }
        EXPECT_NE(grax_handler(id, GraxEvent::menu), nullptr) << "no handler for " << item->GetItemLabel();
    }
}

TEST_F(GraxMenusTest, SettingsCommandPassesOnToTheStartWindow) {
    // 24575 is in the start window's Settings range but names no command.
    kaldex::test::ScriptedSeam seam;
    seam.expect("Menu option out of range", "Message", wxOK);
    // One past the last Settings item, 24574, so the event is built by hand rather than sent from
    // a menu.
    wxCommandEvent command(wxEVT_MENU, 24575);
    // ProcessEvent returns only after handling, so the seam can be checked at once.
    graphics_window()->GetEventHandler()->ProcessEvent(command);
    EXPECT_TRUE(seam.done());
}

TEST_F(GraxMenusTest, UpdateUiRulesFollowTheState) {
    // The setters are lambdas without captures, so they reach only globals. A checked value of -1
    // is expected where the rule gives no check mark, 0 or 1 where it does.
    struct Case {
        const char* what;
        void (*set)();
        int id;
        bool enabled;
        int checked;
    } cases[] = {
        {"no data", [] { wxgen.data_state = 0; }, 18855, false, -1},
        {"entered", [] { wxgen.data_state = 1; }, 18855, false, -1},
        {"calculated", [] { wxgen.data_state = 2; }, 18855, true, -1},
        {"grid, no data", [] { wxgen.data_state = 0; bc.grid_shown = 1; }, 18858, false, 1},
        {"grid, entered", [] { wxgen.data_state = 1; bc.grid_shown = 0; }, 18858, true, 0},
        {"no section", [] { wxgen.data_state = 2; bc.nsection_corners = 0; }, 7330, false, -1},
        {"section", [] { wxgen.data_state = 0; bc.nsection_corners = 4; }, 7330, true, -1},
        {"cursor 1: index", [] { wxgen.cursor_mode = cursor_mode_centre; }, 18845, true, 0},
        {"cursor 2: resize", [] { wxgen.cursor_mode = cursor_mode_axes; }, 18846, true, 0},
        {"cursor 5: rotate", [] { wxgen.cursor_mode = cursor_mode_full_screen; }, 18847, true, 0},
        {"cursor 3", [] { wxgen.cursor_mode = cursor_mode_resize; }, 18846, true, 1},
        {"anaglyph", [] { wxgen.draw_mode = draw_mode_anaglyph; }, 18854, true, 1},
        {"colour", [] { wxgen.screen_bw = 1; }, 18856, true, 0},
        {"cartesian", [] { bc.cartesian_mode = 1; }, 18844, true, 1},
        {"output window closed", [] { textflag = false; }, 18886, false, -1},
        {"section window open", [] { sectflag = true; }, 18887, true, -1},
        {"stereo angle has no rule", [] {}, 18829, true, -1},
    };
    for (const Case& c : cases) {
        // The rows build on one another: what a setter leaves alone keeps its value from earlier
        // rows. The section rows show that 7330 follows the corner count and not the data state,
        // being off at state 2 without corners and on at state 0 with four.
        c.set();
        const MenuItemState state = grax_menu_state(c.id);
        EXPECT_EQ(state.enabled, c.enabled) << c.what;
        EXPECT_EQ(state.checked, c.checked) << c.what;
    }
    // These globals outlive the test, so the changed modes are put back by hand.
    sectflag = false;
    bc.cartesian_mode = 0;
    wxgen.screen_bw = 0;
    wxgen.draw_mode = draw_mode_2d;
    wxgen.cursor_mode = cursor_mode_identify;
    bc.nsection_corners = 0;
    wxgen.data_state = 2;

    // The window's update pass sets the items from the same rules.
    wxgen.data_state = 1;
    // From here the real menu item is read instead of the rule. Checking it off at state 1 and on
    // at state 2 catches an update pass that never touches the item.
    graphics_window()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    bar()->UpdateMenus();
    EXPECT_FALSE(bar()->IsEnabled(18855));
    wxgen.data_state = 2;
    bar()->UpdateMenus();
    EXPECT_TRUE(bar()->IsEnabled(18855));
}

}  // namespace grax_menus_test_file
