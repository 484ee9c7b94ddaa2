/*
 * Shows text files in three windows that differ in the pointer, open flag and stored place they
 * use. The public functions pass their own set to show_listing, which reloads an open window or
 * makes a new one.
 */
#include "listing_windows.h"

#include "dialogs/base/text_frame.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "shell_state.h"

namespace {

// Reload the window of a slot while it is open, else open it on the file at its place.
TextFrame* show_listing(TextFrame*& slot, bool& open, TextWindowPlace place, const wxString& path,
                        wxWindow* parent) {
    // Both are tested: a pointer alone does not prove the window is open, and a set flag without a
    // pointer gives nothing to reload.
    if (open && slot) {
        slot->readnewfile(path);
    } else {
        // The frame receives the flag's address, so the flag must outlive this call.
        slot = new TextFrame(place, &open, path, parent, wxID_ANY, "Text Window", wxDEFAULT_FRAME_STYLE);
        slot->keep_in(&slot);
    }
    return slot;
}

}  // namespace

TextFrame* show_results_window(const wxString& path, wxWindow* parent) {
    return show_listing(lstframe, textflag,
                        {&bc.text_frame_rect[1], &bc.text_frame_rect[2], &bc.text_frame_rect[3], &bc.text_frame_rect[4]},
                        path, parent);
}

TextFrame* show_section_window(const wxString& path, wxWindow* parent) {
    return show_listing(sectframe, sectflag,
                        {&bc.third_frame_rect[1], &bc.third_frame_rect[2], &bc.third_frame_rect[3], &bc.third_frame_rect[4]},
                        path, parent);
}

TextFrame* show_command_line_listing(const wxString& path, wxWindow* parent) {
    _winpos& place = wxgen.startup_text_window_pos;
    return show_listing(m_startxtfrm, m_startextopen, {&place.x, &place.y, &place.width, &place.height}, path, parent);
}
