#include "gui_seam.h"

#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/user_seam.h"
#include "shell_globals.h"
#include "shell_trace.h"

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace kaldex {
namespace {

class GuiSeam : public UserSeam {
public:
    int message(const std::string& text, const std::string& caption, long style) override {
        shell_trace("prompt %s", text.c_str());
        return wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(caption), style | wxCENTRE,
                            nullptr);
    }

    void busy(bool on) override {
        if (on) {
            const wxCursor hourglass = cursor_slot(cursor_slot_wait);
            if (grframe) grframe->SetCursor(hourglass);
            if (iniframe) iniframe->SetCursor(hourglass);
            return;
        }
        // Back to the cursor of the current cursor mode.
        if (grframe) grframe->SetCursor(canvas_cursor(wxgen.cursor_kind));
        if (iniframe) iniframe->SetCursor(cursor_slot(cursor_slot_arrow));
    }

    void bell() override { wxBell(); }
};

}  // namespace

void install_gui_seam() {
    static GuiSeam seam;
    set_user_seam(&seam);
}

}  // namespace kaldex
