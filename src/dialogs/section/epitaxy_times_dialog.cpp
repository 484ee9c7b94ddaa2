/*
 * Edits the start and end times of the guest crystals in a grid of fifteen rows. dodialog builds
 * the controls, copies the times from the shared block bc into its own values, binds the fields to
 * that copy and writes it back on OK. Row i stands for crystal i + 2 throughout, in the id tables,
 * the labels and the block.
 */
#include "epitaxy_times_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "section_layout.h"

namespace {

// Indexed by row together with epitaxy_times_end_ids; the ids have gaps, so they cannot be
// computed from the row.
constexpr int start_ids[epitaxy_time_rows] = {6210, 6214, 6218, 6222, 6227, 6231, 6235, 6240,
                                              6244, 6248, 6253, 6258, 6262, 6267, 6414};
constexpr int epitaxy_times_end_ids[epitaxy_time_rows] = {6400, 6401, 6402, 6403, 6404, 6405, 6406, 6407,
                                            6408, 6409, 6410, 6411, 6412, 6413, 6415};

}  // namespace

EpitaxyTimeValues epitaxy_times_load() {
    EpitaxyTimeValues v;
    // The block is indexed by crystal number: row 0 reads crystal 2 and row 14 reads crystal 16.
    for (int i = 0; i < epitaxy_time_rows; ++i) v.start[i] = bc.epi_start_time[i + 2], v.end[i] = bc.epi_end_time[i + 2];
    return v;
}

void epitaxy_times_store(const EpitaxyTimeValues& v) {
    for (int i = 0; i < epitaxy_time_rows; ++i) bc.epi_start_time[i + 2] = v.start[i], bc.epi_end_time[i + 2] = v.end[i];
    bc.epi_start_time[1] = 0.0;
    bc.epi_end_time[1] = 1.0;
}

void Cepitimes::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    add_standard_buttons(this, buttons, {id_dialog_help, id_dialog_cancel, id_dialog_ok});
    column->Add(buttons, 0, wxALIGN_RIGHT, 0);

    auto* grid = new wxFlexGridSizer(3, 2, 4);
    // Six cells fill two lines of the three-column grid: the headings, then the host crystal as
    // plain text because its times are fixed.
    for (const char* head : {"Xtl", "Start time", "End time", "1", "Host : 0.0", "1.0"})
        grid->Add(new wxStaticText(this, wxID_ANY, head), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    for (int i = 0; i < epitaxy_time_rows; ++i) {
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format("%d", i + 2)), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                  2);
        grid->Add(new wxTextCtrl(this, start_ids[i], wxString::Format("IDC_EDITR%d", i + 2), wxDefaultPosition,
                                 wxSize(90, -1)),
                  0, wxALL, 2);
        grid->Add(new wxTextCtrl(this, epitaxy_times_end_ids[i], wxString::Format("IDC_EDITT%d", i + 2), wxDefaultPosition,
                                 wxSize(90, -1)),
                  0, wxALL, 2);
    }
    column->Add(grid, 0, wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Cepitimes::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Start and End Times for Epitaxial Crystals", "STR_INPUT1_EPITIMES"))
        return false;
    wxDesignerfunc();
    values = epitaxy_times_load();
    for (int i = 0; i < epitaxy_time_rows; ++i) {
        DDX_Text(start_ids[i], values.start[i], false, -1e10, 1e10);
        DDX_Text(epitaxy_times_end_ids[i], values.end[i], false, -1e10, 1e10);
        // With ncrystal at 3, rows 0 and 1 (crystals 2 and 3) are shown and the rest hidden.
        // Hidden rows stay in values, and the store on OK writes them too.
        const bool shown = i + 2 <= bc.ncrystal;
        FindWindow(start_ids[i])->Show(shown);
        FindWindow(epitaxy_times_end_ids[i])->Show(shown);
    }
    // Until OK the edits live in values alone, so leaving here needs no undo.
    if (MyShowModal() != id_dialog_ok) return false;
    epitaxy_times_store(values);
    return true;
}
