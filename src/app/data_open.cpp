#include "data_open.h"
#include "calculation.h"

#include <wx/event.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "drawing/wxgen_gui.h"
#include "graphics_window.h"
#include "side_bars.h"
#include "grax_modes.h"
#include "model/blocks.h"
#include "model/cell_check.h"
#include "model/model_snapshot.h"
#include "model/constants.h"
#include "model/data_set.h"
#include "model/user_seam.h"
#include "dialogs/base/shell_globals.h"
#include "shell_rules.h"
#include "shell_services.h"
#include "dialogs/base/shell_trace.h"
#include "datafiles/settings_archive.h"
#include "import/import_frame.h"
#include "dialogs/crystal/epitaxy_records.h"
#include "dialogs/crystal/epitaxy_relation.h"
#include "dialogs/crystal/epitaxy_relation_cartesian.h"
#include "model/textio.h"
#include "model/ui_utils.h"
#include "data_edits.h"

// A crystal of the model holds a cell that is no cell (a file may hold one; its reader told it).
static bool holds_unusable_cell() {
    const int count = bc.ncrystal < 1 ? 1 : (bc.ncrystal > cap_crystals ? cap_crystals : bc.ncrystal);
    for (int k = 1; k <= count; ++k) {
        const double cell[6] = {bc.cell_a[k], bc.cell_b[k], bc.cell_c[k], bc.cell_alpha[k], bc.cell_beta[k],
                                bc.cell_gamma[k]};
        if (!cell_fault(cell).empty()) return true;
    }
    return false;
}

// Run the calculation of a freshly read data set; the data state becomes 2 unless it failed. A
// cell that is no cell was told as the file was read: the calculation would only say it again.
static void calculate_read_data() {
    new_data_set();
    if (holds_unusable_cell()) return;
    calculate_model();
}

bool read_data_file(const char* path) {
    int error = 0;
    finoutr_telling(0, path, error);
    return error == 0;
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
        existing->setup_modes();
        existing->DoResize();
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
    fit_window_to_bars(*frame);
    frame->SetTitle(graphics_title());
    frame->Show(true);
}

// Bring the existing graphics window up to date after Open or a recent file.
static void update_graphics_window() {
    GraxFrame* frame = graphics_window();
    if (!frame) return;
    frame->SetTitle(graphics_title());
    // The file's modes, as a window opened with the file has them.
    frame->setup_modes();
    changencry();
    frame->DoResize();
    frame->redrawgraph();
    right_bar_forms_changed();
}

// Add a file to the recent-file list; an empty path is no file and is not listed.
static void remember_file(const char* path) {
    if (path && *path) wxgen_gui.file_history.AddFileToHistory(wxString::FromUTF8(path));
}

void initdoopen() {
    if (!save_queries()) return;
    const bool had_data = wxgen.data_state >= data_state_entered;
    setdatapath();
    char chosen[sizeof wxgen.file_path] = {};
    if (!getfilename(choose_to_open, "Open a KALDEX data file", "kdx", "KALDEX files", chosen, sizeof chosen)) return;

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
    const bool had_data = wxgen.data_state >= data_state_entered;
    const int index = event.GetId() - 5051;
    if (index < 0 || static_cast<size_t>(index) >= wxgen_gui.file_history.GetCount()) return;
    const wxString entry = wxgen_gui.file_history.GetHistoryFile(index);
    if (entry.empty()) return;
    const std::string path(entry.utf8_str());
    char buffer[sizeof wxgen.file_path] = {};
    if (!copy_if_fits(buffer, path)) {
        kaldex::ask("File open for read failed: " + path + "\nThe path is too long", "Message", wxOK);
        return;
    }

    if (!read_data_file(buffer)) return;
    wxgen.data_modified = false;
    writedatapath(buffer);
    calculate_read_data();
    if (had_data && graphics_window()) {
        GraxFrame* frame = graphics_window();
        frame->SetTitle(graphics_title());
        frame->setup_modes();
        changencry();
        frame->DoResize();
        wxgen.redraw_pending = 1;
        frame->Refresh(true);
        if (wxWindow* canvas = frame->active_canvas()) canvas->Refresh(true);
        right_bar_forms_changed();
    } else {
        newmainwin();
    }
}

// The starting relation of a new epitaxial guest k: host face (0 0 -1), guest face (0 0 1),
// host and guest vectors [0 1 0], no distance or shifts.
static void start_epitaxial_relation(int k) {
    static constexpr int relation[4][3] = {{0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}};
    for (int kind = 0; kind < 4; ++kind)
        for (int c = 1; c <= 3; ++c) bc.epi_hkl[c][kind][k] = relation[kind][c - 1];
    bc.epi_dist[k] = 0.0;
    bc.epi_translation_par[k] = 0.0;
    bc.epi_translation_perp[k] = 0.0;
    bc.epi_contact_type[k] = 0;
    bc.epi_flag_a[k] = 0;
}

// The display defaults after an import that asked for them: the "defaults" group, or the
// DEFAULTS archive, which is then kept in the group.
static void read_import_defaults() {
    if (readdefconfig()) return;
    reddflt();
    writedefconfig();
}

// The epitaxial relations dialog for the new guest (cur_crystal), without a parent.
static void edit_epitaxial_relation() {
    if (bc.cartesian_mode != 0) {
        Qepidat dialog;
        dialog.dodialog(nullptr);
    } else {
        Cepidat dialog;
        dialog.dodialog(nullptr);
    }
}

void doopenimport(int format) {
    setdatapath();
    const bool leaves_cartesian = bc.cartesian_mode != 0;
    if (leaves_cartesian &&
        kaldex::ask("KALDEX is in QKALDEX mode and imports are crystallographic - do you want to switch to "
                    "standard mode ?",
                    "", wxOK | wxCANCEL) != wxOK)
        return;
    // The data set is offered for saving in its own mode, before the import leaves it.
    if (!save_queries()) return;
    const bool had_data = wxgen.data_state >= data_state_entered;
    // An import that imports nothing leaves the data set as it was, its mode included.
    const auto before = take_snapshot();
    const int modified_before = wxgen.data_modified;
    bc.cartesian_mode = 0;

    // Cartesian crystals are no host for a crystallographic guest: the import replaces them.
    bool epitaxial = false;
    if (bc.ncrystal > 0 && !leaves_cartesian) {
        const char* question =
            "Crystal(s) are already present - do you want to replace them(Yes) or add an epitaxial crystal (No) ?";
        shell_trace("question %s", question);
        epitaxial = kaldex::ask(question, "", wxYES_NO) == wxNO;
    }
    if (epitaxial && bc.ncrystal >= cap_crystals) {
        toomany(cap_crystals, "crystals");
        return;
    }

    int guest = 0;
    if (epitaxial) {
        // A guest and twins exclude each other: a file would keep only the twins.
        if (!epitaxy_may_open()) return;
        bc.epitaxy_state += 1;
        guest = bc.ncrystal + 1;
        bc.ncrystal = guest;
        bc.cur_crystal = guest;
        bc.xtl_form_first[guest] = bc.nform + 1;
        bc.xtl_form_last[guest] = bc.nform;
    } else {
        clear_crystal_data();
    }

    wxgen.data_modified = false;
    if (switchimport(format) == 0) {
        restore(*before);
        wxgen.data_modified = modified_before;
        return;
    }

    if (epitaxial) {
        start_epitaxial_relation(guest);
        note_setting_change();
        edit_epitaxial_relation();
        if (GraxFrame* frame = graphics_window()) {
            right_bar_forms_changed();
            changencry();
            frame->DoResize();
        }
    } else {
        char kdx_path[256] = {};
        char import_path[256] = {};
        std::snprintf(import_path, sizeof import_path, "%s", wxgen.import_path);
        addext(kdx_path, import_path, ".kdx");
        note_setting_change();
        if (bc.import_read_defaults) read_import_defaults();
        bc.ncrystal = 1;
        // The data set is named after the structure file but has no file yet: the first save
        // asks where to write it, so a data file of that name is never replaced unasked.
        writedatapath(kdx_path);
        wxgen.file_path[0] = '\0';
        wxgen.data_state = data_state_entered;
        new_data_set();
        const std::string question =
            std::string("The file ") + wxgen.file_name + " has been imported - calculate now ?";
        shell_trace("question %s", question.c_str());
        if (kaldex::ask(question, "", wxYES_NO) == wxYES) calculate_read_data();
        if (had_data && graphics_window())
            update_graphics_window();
        else
            newmainwin();
    }
    if (GraxFrame* frame = graphics_window()) setrightctrls(*frame);
    remember_file(wxgen.file_path);
}
