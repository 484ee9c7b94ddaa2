#include "listing_windows.h"

#include "dialogs/base/text_frame.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "shell_state.h"

TextFrame* show_results_window(const wxString& path, wxWindow* parent) {
    if (textflag && lstframe) {
        lstframe->readnewfile(path);
    } else {
        lstframe = new TextFrame({&bc.text_frame_rect[1], &bc.text_frame_rect[2], &bc.text_frame_rect[3], &bc.text_frame_rect[4]}, &textflag, path, parent, wxID_ANY, "Text Window",
                                 wxDEFAULT_FRAME_STYLE);
        lstframe->keep_in(&lstframe);
    }
    return lstframe;
}

TextFrame* show_section_window(const wxString& path, wxWindow* parent) {
    if (sectflag && sectframe) {
        sectframe->readnewfile(path);
    } else {
        sectframe = new TextFrame({&bc.third_frame_rect[1], &bc.third_frame_rect[2], &bc.third_frame_rect[3], &bc.third_frame_rect[4]}, &sectflag, path, parent, wxID_ANY, "Text Window",
                                  wxDEFAULT_FRAME_STYLE);
        sectframe->keep_in(&sectframe);
    }
    return sectframe;
}

TextFrame* show_command_line_listing(const wxString& path, wxWindow* parent) {
    if (m_startextopen && m_startxtfrm) {
        m_startxtfrm->readnewfile(path);
    } else {
        m_startxtfrm = new TextFrame({&wxgen.startup_text_window_pos.x, &wxgen.startup_text_window_pos.y,
                                      &wxgen.startup_text_window_pos.width, &wxgen.startup_text_window_pos.height}, &m_startextopen, path, parent, wxID_ANY,
                                     "Text Window", wxDEFAULT_FRAME_STYLE);
        m_startxtfrm->keep_in(&m_startxtfrm);
    }
    return m_startxtfrm;
}
