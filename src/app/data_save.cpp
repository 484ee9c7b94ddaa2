/*
 * Keeps the current file's path, name and folders in wxgen and writes the data set there, or to a
 * file chosen through Save As when the path is empty. The questions of save_queries lead to
 * write_data_set, which may pass on to save_data_set_as, and a false from either travels back up
 * to end the command. The writers clear data_modified only after a successful write, so a
 * cancelled or failed save leaves the changes on offer.
 */
#include "data_save.h"

#include <wx/filedlg.h>

#include <string>

#include "datafiles/kdx_write.h"
#include "datafiles/orientation_save.h"
#include "dialogs/base/choosers.h"
#include "drawing/wxgen_gui.h"
#include "graphics_window.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "model/user_seam.h"
#include "shell_rules.h"

wxString graphics_title() { return "KALDEX [" + wxString::FromUTF8(wxgen.file_name) + "]"; }

void writedatapath(const char* path) {
    const std::string p(path);
    copy_if_fits(wxgen.file_path, p);
    copy_if_fits(wxgen.file_name, file_part(p));
    wxgen.default_dir = wxString::FromUTF8(dir_part(p));
    copy_if_fits(wxgen.data_dir, dir_part(p));
}

bool save_needs_a_name() { return wxgen.file_path[0] == '\0'; }

bool save_data_set_as() {
    kaldex::FileRequest request;
    request.title = "Save a KALDEX data file";
    request.dir = wxgen.default_dir;
    request.name = wxString::FromUTF8(wxgen.file_name);
    request.ext = "kdx";
    request.filter = "*.kdx;*.KDX";
    request.flags = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString chosen = kaldex::select_file(request);
    if (chosen.empty()) return false;

    const std::string path(chosen.utf8_str());
    // The extra one is for the terminating null, so the path must be shorter than the buffer.
    // Testing before finoutw means no file is written whose path could not then be kept as the
    // current one.
    if (path.size() + 1 > sizeof wxgen.file_path) {
        kaldex::ask("The path of the chosen file is too long:\n" + path, "Error", wxOK | wxICON_ERROR);
        return false;
    }
    // The current file stays the old one unless the new one was written.
    int error = 0;
    finoutw(path.c_str(), error);
    if (error != 0) return false;
    writedatapath(path.c_str());
    if (GraxFrame* frame = graphics_window()) frame->SetTitle(graphics_title());
    wxgen.data_modified = false;
    wxgen_gui.file_history.AddFileToHistory(chosen);
    return true;
}

bool write_data_set() {
    if (save_needs_a_name()) return save_data_set_as();
    int error = 0;
    finoutw(wxgen.file_path, error);
    if (error != 0) return false;
    wxgen.data_modified = false;
    return true;
}

bool changes_to_save() { return wxgen.data_modified && wxgen.data_state >= data_state_entered; }

bool enter_typed_data(const ModelSnapshot& before, int state_before) {
    if (state_before != data_state_none || !changed_since(before)) return false;
    // A guest read from a file has calculated them already.
    if (wxgen.data_state == data_state_none) wxgen.data_state = data_state_entered;
    copy_if_fits(wxgen.file_name, "Untitled.kdx");
    // The empty path is what save_needs_a_name tests, so the next write_data_set goes to Save As.
    wxgen.file_path[0] = '\0';
    wxgen.data_modified = true;
    if (GraxFrame* frame = graphics_window()) frame->SetTitle(graphics_title());
    return true;
}

bool save_queries() {
    if (wxgen.data_state >= data_state_calculated) {
        const int answer = saveor();
        if (answer == wxCANCEL) return false;
        if (answer == wxYES && !write_data_set()) return false;
    }
    // A Yes above that saved has cleared data_modified, so this question is then skipped; after a
    // No it still comes if there are changes.
    if (changes_to_save()) {
        const int answer = kaldex::ask(wxgen.file_name, "Save changes to file:", wxYES_NO | wxCANCEL);
        if (answer == wxCANCEL) return false;
        if (answer == wxYES && !write_data_set()) return false;
    }
    return true;
}
