/*
 * Lets the user pick one data set from an import file that holds several. ciflst_load turns the
 * shared wxgen record into plain display values without touching a window, and dodialog copies
 * them into the controls that wxDesignerfunc has just created. The choice comes back as a 1-based
 * number through the result member, which both the OK path and the double-click handler fill.
 */
#include "ciflst.h"

#include "dialog_utils.h"
#include "import/import_frame.h"
#include "model/blocks.h"

#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int id_ciflst_list = 18464;
constexpr int id_ciflst_file = 18465;
constexpr int id_prompt = 18466;
constexpr size_t shown_name_length = 31;

}  // namespace

CiflstValues ciflst_load() {
    CiflstValues values;
    const char* path = wxgen.import_path;
    values.file_line = "File: " + field_text(path, sizeof wxgen.import_path);
    // The name table holds 100 names; a larger count is not believed.
    const int capacity = static_cast<int>(std::size(wxgen.data_set_names)) - 1;
    // Names start at index 1 and slot 0 is skipped, hence a capacity one below the array size. A
    // negative count becomes 0 and gives an empty list.
    const int count = std::clamp(wxgen.ndata_sets, 0, capacity);
    for (int i = 1; i <= count; ++i) {
        const char* name = wxgen.data_set_names[i];
        const wxString shown = field_text(name, shown_name_length);
        values.lines.push_back(wxString::Format(" %2d   %s", i, shown));
    }
    const int preselected = preselected_data_set();
    // Data sets count from 1 but list rows from 0: preselected 3 selects row 2, and a number
    // outside 1 to count leaves -1.
    if (preselected >= 1 && preselected <= count) values.selected = preselected - 1;
    return values;
}

wxBEGIN_EVENT_TABLE(Cciflst, Validialog)
    EVT_LISTBOX_DCLICK(id_ciflst_list, Cciflst::OnDblclkList1)
wxEND_EVENT_TABLE()

void Cciflst::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    add_dialog_buttons(this, column);

    column->Add(new wxStaticText(this, id_ciflst_file, wxString()), 0, wxALL, 5);
    int prompt_width = -1;
    {
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        prompt_width = dc.GetTextExtent("  Select data set, phase or crystalxxxx").GetWidth();
    }
    column->Add(new wxStaticText(this, id_prompt, "Select data set, phase or crystal",
                                 wxDefaultPosition, wxSize(prompt_width, -1)),
                0, wxALL, 5);
    list = new wxListBox(this, id_ciflst_list, wxDefaultPosition, wxSize(360, 160), 0, nullptr, wxLB_SINGLE);
    column->Add(list, 0, wxALL, 5);

    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

int Cciflst::dodialog(wxWindow* parent) {
    // Cleared on every call, because after the modal loop a non-zero result is taken as the double
    // click's choice.
    result = 0;
    if (!initvalidialog(parent, this, "Data Sets in Import File", "CIF_LIST")) return 0;
    wxDesignerfunc();
    const CiflstValues values = ciflst_load();
    SetDlgItemText(id_ciflst_file, values.file_line);
    list->Clear();
    for (const wxString& line : values.lines) list->Append(line);
    if (values.selected >= 0) list->SetSelection(values.selected);
    const int code = MyShowModal();
    if (code != id_dialog_ok) return 0;
    // OK from the button takes the selected row; a double click has set the result already.
    if (result == 0) result = list->GetSelection() + 1;
    return result;
}

void Cciflst::OnDblclkList1(wxCommandEvent& WXUNUSED(event)) {
    result = list->GetSelection() + 1;
    EndModal(id_dialog_ok);
}
