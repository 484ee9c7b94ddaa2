/*
 * Edits the growth intervals of a form as sixteen pairs of rate and end time, laid out in two
 * side-by-side grids. GrowthFormEditor drives the window and calls load, differs and store, which
 * pass values to the free functions here. Those reach the shared growth data through rate_slot and
 * end_slot, and storing also refreshes the form's interval count.
 */
#include "intervals_dialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/blocks.h"
#include "model/user_seam.h"

namespace {

constexpr int rate_ids[cap_form_intervals] = {6206, 6210, 6214, 6218, 6222, 6227, 6231, 6235,
                                              6240, 6244, 6248, 6253, 6258, 6262, 6267, 6414};
constexpr int intervals_end_ids[cap_form_intervals] = {6399, 6400, 6401, 6402, 6403, 6404, 6405, 6406,
                                             6407, 6408, 6409, 6410, 6411, 6412, 6413, 6415};

// Each interval takes two neighbouring slots, rate first: i = 0 uses slots 0 and 1, i = 15 uses 30
// and 31. Both helpers return references, so they serve reading and writing alike, and leave range
// checks to the caller.
double& rate_slot(int i, int n) { return bc.growth_data[2 * i][n]; }
double& end_slot(int i, int n) { return bc.growth_data[2 * i + 1][n]; }

// Counts the leading rows whose end times are positive and strictly rising. Ends of 0.3, 0.7, 0
// give 2 silently; 0.3, 0.7, 0.5 also give 2, but with the message. An equal end time stops the
// list just as a smaller one does.
int count_intervals(int n) {
    int count = 0;
    for (int i = 0; i < cap_form_intervals; ++i) {
        // Tested before the order check, so the zero that closes a list is not reported as a
        // decreasing time.
        if (end_slot(i, n) <= 0.0) break;
        if (i > 0 && end_slot(i, n) <= end_slot(i - 1, n)) {
            kaldex::ask("Times must increase - list ended with decreasing value", "Message", wxOK | wxCENTRE);
            break;
        }
        count = i + 1;
    }
    return count;
}

}  // namespace

IntervalValues intervals_load(int n) {
    IntervalValues v;
    // A form number out of range yields all zeros, which reads as an empty list.
    if (n < 1 || n > cap_forms) return v;
    for (int i = 0; i < cap_form_intervals; ++i) v.rate[i] = rate_slot(i, n), v.end[i] = end_slot(i, n);
    return v;
}

// Compares exactly, with no tolerance. The negated equality makes a NaN count as a change, and a
// form number out of range never does.
bool intervals_differs(const IntervalValues& v, int n) {
    if (n < 1 || n > cap_forms) return false;
    for (int i = 0; i < cap_form_intervals; ++i)
        if (!(v.rate[i] == rate_slot(i, n)) || !(v.end[i] == end_slot(i, n))) return true;
    return false;
}

void intervals_store(const IntervalValues& v, int n) {
    if (n < 1 || n > cap_forms) return;
    for (int i = 0; i < cap_form_intervals; ++i) rate_slot(i, n) = v.rate[i], end_slot(i, n) = v.end[i];
    // The count is taken from the block, so it has to follow the copy. Rows beyond the end of the
    // list are stored but not counted.
    bc.growth_nint[n] = count_intervals(n);
}

void Cformint::build_rows(wxSizer* column) {
    column->Add(label_row(260, {id_dialog_help, id_dialog_cancel, id_dialog_ok}), 0, wxALIGN_RIGHT, 0);
    auto* grids = new wxBoxSizer(wxHORIZONTAL);
    for (int half = 0; half < 2; ++half) {
        auto* grid = new wxFlexGridSizer(3, 2, 4);
        grid->Add(new wxStaticText(this, 9157, " "), 0, wxALL, 2);
        grid->Add(new wxStaticText(this, 6001, "Rate"), 0, wxALL, 2);
        grid->Add(new wxStaticText(this, 6001, "End time"), 0, wxALL, 2);
        // The left grid holds rows 0 to 7 and the right one 8 to 15, labelled from 1.
        for (int i = 8 * half; i < 8 * half + 8; ++i) {
            grid->Add(new wxStaticText(this, 6001, wxString::Format("%d", i + 1)), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                      2);
            grid->Add(new wxTextCtrl(this, rate_ids[i], wxString::Format("IDC_EDITR%d", i + 1), wxDefaultPosition,
                                     wxSize(90, -1)),
                      0, wxALL, 2);
            grid->Add(new wxTextCtrl(this, intervals_end_ids[i], wxString::Format("IDC_EDITT%d", i + 1), wxDefaultPosition,
                                     wxSize(90, -1)),
                      0, wxALL, 2);
        }
        grids->Add(grid, 0, wxALL, 5);
    }
    column->Add(grids, 0, wxALL, 0);
    auto* note = new wxBoxSizer(wxHORIZONTAL);
    note->Add(new wxStaticText(this, wxID_ANY, "    Zero end time marks end of list"), 0, wxALL, 2);
    note->Add(90, 10);
    column->Add(note, 0, wxALL, 0);
}

void Cformint::bind_rows() {
    for (int i = 0; i < cap_form_intervals; ++i) {
        // Bound to the elements of values, which load refills in place when the form changes.
        DDX_Text(rate_ids[i], values.rate[i], false, -1e10, 1e10);
        DDX_Text(intervals_end_ids[i], values.end[i], false, -1e10, 1e10);
    }
}

bool Cformint::dodialog(int n, wxWindow* parent) { return run(n, parent, "Growth Invervals", "STR_INPUT1_FORMINT"); }
