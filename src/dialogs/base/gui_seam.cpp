#include "gui_seam.h"

#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/user_seam.h"
#include "shell_globals.h"

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace kaldex {
namespace {

// Cursor from the table built at start-up, or the stock one while the table is empty.
wxCursor table_cursor(int index, wxStockCursor fallback) {
    if (index >= 0 && index < 6 && wxgen_gui.cursors[index] && wxgen_gui.cursors[index]->IsOk())
        return *wxgen_gui.cursors[index];
    return wxCursor(fallback);
}

class GuiSeam : public UserSeam {
public:
    int message(const std::string& text, const std::string& caption, long style) override {
        return wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(caption), style | wxCENTRE,
                            nullptr);
    }

    void busy(bool on) override {
        if (on) {
            const wxCursor hourglass = table_cursor(2, wxCURSOR_WAIT);
            if (grframe) grframe->SetCursor(hourglass);
            if (iniframe) iniframe->SetCursor(hourglass);
            return;
        }
        // Back to the cursor of the current cursor mode.
        if (grframe) {
            if (wxgen.cursor_kind == 0)
                grframe->SetCursor(table_cursor(0, wxCURSOR_CROSS));
            else if (wxgen.cursor_kind == 1)
                grframe->SetCursor(table_cursor(4, wxCURSOR_CROSS));
            else
                grframe->SetCursor(table_cursor(5, wxCURSOR_SIZING));
        }
        if (iniframe) iniframe->SetCursor(table_cursor(1, wxCURSOR_ARROW));
    }

    void bell() override { wxBell(); }
};

}  // namespace

void install_gui_seam() {
    static GuiSeam seam;
    set_user_seam(&seam);
}

}  // namespace kaldex
