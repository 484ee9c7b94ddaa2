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

// The box's end code as wxMessageBox gives it.
int message_box_answer(int code) {
    switch (code) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    default: return wxOK;
    }
}


class GuiSeam : public UserSeam {
public:
    int message(const std::string& text, const std::string& caption, long style) override {
        shell_trace("prompt %s", text.c_str());
        const MessageBoxTexts texts = message_box_texts(text, caption);
        wxMessageDialog box(nullptr, wxString::FromUTF8(texts.message), wxString::FromUTF8(caption),
                            style | wxCENTRE);
        if (!texts.extended.empty()) box.SetExtendedMessage(wxString::FromUTF8(texts.extended));
        return message_box_answer(box.ShowModal());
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

MessageBoxTexts message_box_texts(const std::string& text, const std::string& caption) {
    // A one-word caption ("Message", "Warning") fits any title bar; a longer one is often part
    // of what is said ("Save changes to file:" over a file name), and a narrow box cuts it off.
    if (caption.empty() || caption.find(' ') == std::string::npos) return {text, std::string()};
    return {caption, text};
}

void install_gui_seam() {
    static GuiSeam seam;
    set_user_seam(&seam);
}

}  // namespace kaldex
