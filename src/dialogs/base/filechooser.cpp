/*
 * Asks for a file to open or write and hands back its path in UTF-8. The std::string form of
 * getfilename does the work: it takes a snapshot of the output words in wxgen, settles the
 * starting folder, builds a request and passes it to kaldex::select_file. The char buffer form
 * wraps it and adds only the length check. Opening with choose_to_open can change the working
 * folder of the whole process as well as data_dir and default_dir in wxgen.
 */
#include "filechooser.h"

#include "choosers.h"
#include "model/blocks.h"
#include "model/user_seam.h"

#include <wx/filedlg.h>

#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// The words a repaint of the screen canvas sets; kept across the selector.
struct OutputState {
    int output_bw;
    double device_dpi;
    int output_device;
    double dash_length_dots;
    double center_x;
    int output_kind;
    double center_y;
    int draw_width;
    int draw_height;

    static OutputState save() {
        // Filled by position, so this list must keep the order of the declarations above; two
        // swapped int members would still compile.
        return {wxgen.output_bw,   wxgen.device_dpi,  wxgen.output_device,
                wxgen.dash_length_dots, wxgen.center_x, wxgen.output_kind,
                wxgen.center_y,    wxgen.draw_width,  wxgen.draw_height};
    }
    void restore() const {
        wxgen.output_bw = output_bw;
        wxgen.device_dpi = device_dpi;
        wxgen.output_device = output_device;
        wxgen.dash_length_dots = dash_length_dots;
        wxgen.center_x = center_x;
        wxgen.output_kind = output_kind;
        wxgen.center_y = center_y;
        wxgen.draw_width = draw_width;
        wxgen.draw_height = draw_height;
    }
};

// Into data_dir; when it cannot be entered, the samples folder of the program directory
// replaces it for good.
void enter_data_dir() {
    if (::chdir(wxgen.data_dir) == 0) return;
    const std::string samples = std::string(wxgen.program_dir) + "/samples";
    std::strncpy(wxgen.data_dir, samples.c_str(), sizeof wxgen.data_dir - 1);
    wxgen.data_dir[sizeof wxgen.data_dir - 1] = '\0';
    // default_dir has to follow data_dir, since getfilename proposes default_dir as the selector's
    // folder.
    wxgen.default_dir = wxString::FromUTF8(wxgen.data_dir);
    if (::chdir(wxgen.data_dir) != 0) {
        // The selector then starts wherever the toolkit puts it.
    }
}

}  // namespace

// For ext "cif" and description "CIF files", opening gives "CIF files (*.cif)|*.cif;*.CIF|All
// files (*.*)|*.*"; writing stops before "|All files". A null ext or description counts as empty
// text.
wxString file_filter(bool open, const char* ext, const char* description) {
    const wxString lower = wxString::FromUTF8(ext ? ext : "");
    const wxString upper = lower.Upper();
    const wxString kind = wxString::FromUTF8(description ? description : "");
    wxString filter = wxString::Format("%s (*.%s)|*.%s;*.%s", kind, lower, lower, upper);
    if (open) filter += "|All files (*.*)|*.*";
    return filter;
}

bool getfilename(int mode, const char* title, const char* ext, const char* description, std::string& result) {
    const OutputState saved = OutputState::save();
    const bool open = mode == choose_to_open || mode == choose_to_open_here;
    // Must come before default_dir is read below, because the fallback to the samples folder
    // replaces it.
    if (mode == choose_to_open) enter_data_dir();

    kaldex::FileRequest request;
    request.title = wxString::FromUTF8(title ? title : "");
    request.dir = wxgen.default_dir;
    request.ext = wxString::FromUTF8(ext ? ext : "");
    request.name = "untitled." + request.ext;
    request.filter = file_filter(open, ext, description);
    request.flags = open ? wxFD_OPEN : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT);

    const wxString path = kaldex::select_file(request);
    if (path.empty()) return false;
    const wxScopedCharBuffer bytes = path.utf8_str();
    result.assign(bytes.data(), bytes.length());
    saved.restore();
    return true;
}

bool getfilename(int mode, const char* title, const char* ext, const char* description,
                 char* result, std::size_t result_size) {
    std::string path;
    if (!getfilename(mode, title, ext, description, path)) return false;
    // The extra 1 is the terminating zero: a buffer of 256 takes a path of up to 255 bytes. A
    // longer path is refused with a message rather than cut, since a shortened path would name a
    // different file, and result is left untouched.
    if (!result || path.size() + 1 > result_size) {
        kaldex::ask("The path of the chosen file is too long:\n" + path, "Error", wxOK | wxICON_ERROR);
        return false;
    }
    std::memcpy(result, path.c_str(), path.size() + 1);
    return true;
}
