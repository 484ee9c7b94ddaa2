#include "data_open.h"

#include <wx/event.h>

#include <string>

#include "drawing/wxgen_gui.h"
#include "graphics_window.h"
#include "model/blocks.h"
#include "model/constants.h"
#include "model/user_seam.h"
#include "dialogs/base/shell_globals.h"
#include "shell_rules.h"
#include "shell_services.h"

wxString graphics_title() { return "KALDEX [" + wxString::FromUTF8(wxgen.file_name) + "]"; }

bool write_data_set() {
    int error = 0;
    finoutw(wxgen.file_path, error);
    if (error != 0) return false;
    wxgen.data_modified = false;
    return true;
}

bool save_queries(bool changes_need_data) {
    if (wxgen.data_state >= 2) {
        const int answer = saveor();
        if (answer == wxCANCEL) return false;
        if (answer == wxYES && !write_data_set()) return false;
    }
    if (wxgen.data_modified && (wxgen.data_state >= 1 || !changes_need_data)) {
        const int answer = kaldex::ask(wxgen.file_name, "Save changes to file:", wxYES_NO | wxCANCEL);
        if (answer == wxCANCEL) return false;
        if (answer == wxYES && !write_data_set()) return false;
    }
    return true;
}

// Run the calculation of a freshly read data set; the data state becomes 2 unless it failed.
static void calculate_read_data() {
    wxgen.calc_abort = 0;
    calcall();
    if (wxgen.calc_abort == 0) wxgen.data_state = 2;
}

namespace {

// Passes every prompt on to the seam in force and counts them.
class CountingSeam : public kaldex::UserSeam {
public:
    CountingSeam() : previous_(kaldex::set_user_seam(this)) {}
    ~CountingSeam() override { kaldex::set_user_seam(previous_); }
    CountingSeam(const CountingSeam&) = delete;
    CountingSeam& operator=(const CountingSeam&) = delete;

    int message(const std::string& text, const std::string& caption, long style) override {
        ++messages;
        return forward().message(text, caption, style);
    }
    void busy(bool on) override { forward().busy(on); }
    void bell() override { forward().bell(); }

    int messages = 0;

private:
    kaldex::UserSeam& forward() {
        kaldex::set_user_seam(previous_);
        kaldex::UserSeam& seam = kaldex::user_seam();
        kaldex::set_user_seam(this);
        return seam;
    }
    kaldex::UserSeam* previous_;
};

}  // namespace

bool read_data_file(const char* path) {
    int error = 0;
    int reported = 0;
    {
        CountingSeam counter;
        finoutr(0, path, error);
        reported = counter.messages;
    }
    if (error == 0) return true;
    // The reader leaves the model as it was; a failure it did not report (an empty or cut-off
    // file) is reported here.
    if (reported == 0) kaldex::ask(std::string("Could not read the data file:\n") + path, "Message", wxOK);
    return false;
}

bool readafile(const char* path) {
    if (!read_data_file(path)) return false;
    calculate_read_data();
    return true;
}

void newmainwin() {
    // There is at most one graphics window.
    if (GraxFrame* existing = graphics_window()) {
        existing->SetTitle(graphics_title());
        existing->redrawgraph();
        existing->Show(true);
        return;
    }
    int x = bc.grax_frame_rect[1];
    int y = bc.grax_frame_rect[2];
    int width = bc.grax_frame_rect[3];
    int height = bc.grax_frame_rect[4];
    clamp_window_rect(x, y, width, height);
    auto* frame = new GraxFrame(iniframe, "wxKALDEX Graphics Window", wxPoint(x, y), wxSize(width, height),
                                wxDEFAULT_FRAME_STYLE);
    grframe = frame;
    frame->SetTitle(graphics_title());
    frame->Show(true);
}

void writedatapath(const char* path) {
    const std::string p(path);
    copy_if_fits(wxgen.file_path, p);
    copy_if_fits(wxgen.file_name, file_part(p));
    wxgen.default_dir = wxString::FromUTF8(dir_part(p));
    copy_if_fits(wxgen.data_dir, dir_part(p));
}

// Bring the existing graphics window up to date after Open or a recent file.
static void update_graphics_window() {
    GraxFrame* frame = graphics_window();
    if (!frame) return;
    frame->SetTitle(graphics_title());
    if (frame->basecanvas) frame->DoResize();
    frame->redrawgraph();
}

// Add a file to the recent-file list; an empty path is no file and is not listed.
static void remember_file(const char* path) {
    if (path && *path) wxgen_gui.file_history.AddFileToHistory(wxString::FromUTF8(path));
}

void initdoopen() {
    if (!save_queries()) return;
    const bool had_data = wxgen.data_state >= 1;
    setdatapath();
    char chosen[sizeof wxgen.file_path] = {};
    if (!getfilename(0, "Open a KALDEX data file", "kdx", "KALDEX files", chosen, sizeof chosen)) return;

    // A file that cannot be read leaves the crystal on show, its flags and the recent list alone.
    if (!read_data_file(chosen)) return;
    wxgen.data_modified = false;
    writedatapath(chosen);
    calculate_read_data();
    if (had_data && graphics_window())
        update_graphics_window();
    else
        newmainwin();
    remember_file(wxgen.file_path);
}

void doMRUfile(wxCommandEvent& event) {
    if (!save_queries()) return;
    const bool had_data = wxgen.data_state >= 1;
    const int index = event.GetId() - 5051;
    if (index < 0 || static_cast<size_t>(index) >= wxgen_gui.file_history.GetCount()) return;
    const wxString entry = wxgen_gui.file_history.GetHistoryFile(index);
    if (entry.empty()) return;
    const std::string path(entry.utf8_str());
    char buffer[sizeof wxgen.file_path] = {};
    if (!copy_if_fits(buffer, path)) {
        kaldex::ask("File open for read failed", "Message", wxOK);
        return;
    }

    if (!read_data_file(buffer)) return;
    wxgen.data_modified = false;
    writedatapath(buffer);
    calculate_read_data();
    if (had_data && graphics_window()) {
        GraxFrame* frame = graphics_window();
        frame->SetTitle(graphics_title());
        if (frame->basecanvas) frame->DoResize();
        wxgen.redraw_pending = 1;
        frame->Refresh(true);
        if (wxWindow* canvas = frame->active_canvas()) canvas->Refresh(true);
    } else {
        newmainwin();
    }
}

void doopenimport(int) {
    // Structure import is not available in this build.
}
