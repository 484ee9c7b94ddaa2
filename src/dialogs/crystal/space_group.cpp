/*
 * Builds a Donnay-Harker forms list from a space-group symbol and growth settings. The dialog
 * works on a SpaceGroupValues copy of the bc.spgp fields; OK checks the symbol, asks before
 * replacing anything, writes the values back and runs dosginfo on crystal 1. The HALL.DAT list is
 * a way to fill the three symbol fields, and the radio buttons decide which of them counts. Reset
 * list runs the same engine step but leaves the dialog open. The row last chosen is shared through
 * bc.list_selection.
 */
#include "space_group.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/base/dialog_utils.h"
#include "dialogs/base/record_list.h"
#include "drawing/wxgen_gui.h"
#include "import/import_frame.h"
#include "model/blocks.h"
#include "model/cell_check.h"
#include "model/formlist.h"
#include "model/shell_calls.h"
#include "model/input_file.h"
#include "model/textio.h"
#include "model/ui_utils.h"
#include "model/user_seam.h"
#include "spacegroup/sg_select.h"

namespace {

constexpr int id_space_group_header = 6017;
constexpr int id_hm = 6019;
constexpr int id_number = 6036;
constexpr int id_hall = 6496;
constexpr int id_space_group_list = 6497;
constexpr int id_space_group_select = 6498;
constexpr int id_reset = 6091;
constexpr int id_law = 6062;
constexpr int id_k = 6499;
constexpr int id_max[3] = {6500, 6501, 6502};
constexpr int id_max_forms = 6503;
constexpr int id_first_kind = 9117;
constexpr int id_static = 9157;

const char* const hall_list_header = "  Number  Hermann-Maughin     Hall   ";
// A HALL.DAT line holds at most 62 characters before its line end.
constexpr std::size_t hall_line_length = 62;

wxString column(const wxString& row, std::size_t from, std::size_t to) {
    // Both ends are counted from 0 and included, so 11 to 23 takes 13 characters. A row that ends
    // before from gives an empty string, and Mid shortens a piece that runs past the end.
    if (row.length() <= from) return wxString();
    wxString piece = row.Mid(from, to - from + 1);
    return piece.Trim(true).Trim(false);
}

// The record's field of a symbol kind.
char* record_field(int kind) {
    // Kind 1 is Hall and 2 the number; 0 and any other value mean the Hermann-Mauguin field.
    // spgp_chosen_symbol must keep the same mapping.
    if (kind == 1) return bc.spgp_hall;
    if (kind == 2) return bc.spgp_number;
    return bc.spgp_hm;
}

// Ask the questions before the forms are replaced; false when one was answered Cancel, or when the
// main crystal's cell, which gives the list its distances, is no cell.
bool replace_questions() {
    const double cell[6] = {bc.cell_a[1],     bc.cell_b[1],    bc.cell_c[1],
                            bc.cell_alpha[1], bc.cell_beta[1], bc.cell_gamma[1]};
    // The cell is tested before the questions, so the user is not asked to give up forms for a
    // list that cannot be made.
    const std::string fault = cell_fault(cell);
    if (!fault.empty()) {
        kaldex::ask("The unit cell " + cell_text(cell) + " of the main crystal cannot be used: " + fault +
                        " - correct it in Title+Axes before a Donnay-Harker list",
                    "Error", wxOK | wxICON_ERROR);
        return false;
    }
    // Only the consent is taken here; the guests are dropped in apply_symbol once the engine has
    // succeeded.
    if (bc.epitaxy_state != step_off &&
        kaldex::ask("There is currently at least one epitaxial crystal - these will be DELETED if you proceed "
                    "with Donnay-Harker morphology - do you want to proceed",
                    "", wxOK | wxCANCEL) != wxOK)
        return false;
    if (bc.nform >= 1 &&
        kaldex::ask("Do you want to replace the current forms list with a Donnay-Harker list?", "",
                    wxOK | wxCANCEL) != wxOK)
        return false;
    return true;
}

// The chosen kind and symbol into the record, and the engine on the main crystal; the guests go
// only when it succeeded.
bool apply_symbol(const SpaceGroupValues& v) {
    // Kind and symbol go into the record before the engine runs, because dosginfo is handed the
    // record's own field. They stay there if it fails.
    bc.spgp_option_a = v.symbol_kind;
    char* field = record_field(v.symbol_kind);
    store_field_text(field, spgp_text_len, spgp_chosen_symbol(v));
    const int crystal = bc.cur_crystal;
    // The engine runs with crystal 1 as the current one. A failure restores the former crystal;
    // after success crystal 1 stays current, as the guests are dropped.
    bc.cur_crystal = 1;
    setwatch();
    const int failed = dosginfo(field, v.symbol_kind, bc.spgp_selector, false);
    // Placed ahead of the failure test so that both ways out pass through it.
    setarrow();
    if (failed != 0) {
        bc.cur_crystal = crystal;
        return false;
    }
    drop_guest_crystals();
    return true;
}

}  // namespace

SpaceGroupValues spgp_load() {
    SpaceGroupValues v;
    v.hm_text = field_text(bc.spgp_hm, sizeof bc.spgp_hm);
    v.number_text = field_text(bc.spgp_number, sizeof bc.spgp_number);
    v.hall_text = field_text(bc.spgp_hall, sizeof bc.spgp_hall);
    v.symbol_kind = bc.spgp_option_a;
    v.k_value = bc.spgp_k;
    v.growth_law = bc.spgp_option_b;
    // The maxima for h, k and l sit in entries 1 to 3; entry 0 is not used here.
    v.hmax = bc.spgp_widths[1];
    v.kmax = bc.spgp_widths[2];
    v.lmax = bc.spgp_widths[3];
    v.max_list_forms = bc.spgp_max_forms;
    return v;
}

wxString spgp_chosen_symbol(const SpaceGroupValues& v) {
    // Trims a copy, so the text in v keeps its blanks.
    wxString text = v.symbol_kind == 1 ? v.hall_text : v.symbol_kind == 2 ? v.number_text : v.hm_text;
    return text.Trim(true).Trim(false);
}

bool spgp_symbol_fits(const SpaceGroupValues& v) {
    if (field_fits(spgp_chosen_symbol(v), spgp_text_len)) return true;
    kaldex::ask("Space-group symbol is too long - at most 63 characters", "Message", wxOK);
    return false;
}

bool spgp_symbol_accepted(const SpaceGroupValues& v) {
    // The length goes first, so a symbol that is too long gets its own message and does not reach
    // sg_symbol_accepted.
    if (!spgp_symbol_fits(v)) return false;
    const std::string symbol(spgp_chosen_symbol(v).utf8_str());
    return sg_symbol_accepted(symbol.c_str(), v.symbol_kind, bc.spgp_selector);
}

SpgpOutcome spgp_apply_outcome(const SpaceGroupValues& v) {
    // Until the symbol is accepted and the questions are answered, this function writes nothing to
    // the record. Refused means the symbol or the engine failed; declined means a question was
    // cancelled or the cell is unusable.
    if (!spgp_symbol_accepted(v)) return SpgpOutcome::refused;
    if (!replace_questions()) return SpgpOutcome::declined;
    // These settings must be in the record before apply_symbol, since the call to dosginfo does
    // not pass them. They remain there if the engine then fails.
    bc.spgp_k = v.k_value;
    bc.spgp_option_b = v.growth_law;
    bc.spgp_widths[1] = v.hmax;
    bc.spgp_widths[2] = v.kmax;
    bc.spgp_widths[3] = v.lmax;
    bc.spgp_max_forms = v.max_list_forms;
    return apply_symbol(v) ? SpgpOutcome::applied : SpgpOutcome::refused;
}

bool spgp_apply(const SpaceGroupValues& v) { return spgp_apply_outcome(v) == SpgpOutcome::applied; }

bool spgp_reset_list(SpaceGroupValues& v) {
    // Unlike spgp_apply_outcome, this puts only the kind and the symbol into the record; k, the
    // growth law and the maxima in v are not copied. An early return leaves v as it was.
    if (!spgp_symbol_accepted(v) || !replace_questions()) return false;
    const bool applied = apply_symbol(v);
    // Read back whether or not the engine succeeded, so that the fields show what the record now
    // holds.
    v.hm_text = field_text(bc.spgp_hm, sizeof bc.spgp_hm);
    v.number_text = field_text(bc.spgp_number, sizeof bc.spgp_number);
    v.hall_text = field_text(bc.spgp_hall, sizeof bc.spgp_hall);
    return applied;
}

bool read_hall_list(const char* path, const wxString& key, std::vector<wxString>& rows, int& selection) {
    rows.clear();
    std::FILE* fp = open_regular_file(path);
    if (fp == nullptr) {
        kaldex::ask("Unable to find or open HALL.DAT file.", "Message", wxOK);
        // No file means no rows, and -1 tells the caller that nothing is selected.
        selection = -1;
        return false;
    }
    const std::string wanted(key.Lower().utf8_str());
    // An empty key counts as already found, so the search is skipped and the remembered
    // bc.list_selection stands.
    bool found = wanted.empty();
    // A row is the start of its line; the rest of a longer line is passed over.
    char buffer[hall_line_length + 1];
    bool cut = false;
    while (read_line_cut(buffer, sizeof buffer, fp, cut) != nullptr) {
        // strcspn stops at the line end or at the terminator, so a last line without a line end is
        // taken whole.
        const std::string line(buffer, std::strcspn(buffer, "\n"));
        // Drops the first three characters. A line of three or fewer still adds an empty row,
        // which keeps row numbers equal to line numbers.
        const std::string row = line.size() > 3 ? line.substr(3) : std::string();
        rows.push_back(wxString::FromUTF8(row.c_str()));
        if (!found) {
            const std::size_t start = row.find_first_not_of(' ');
            const std::string text = start == std::string::npos ? std::string() : row.substr(start);
            // Compares only as many characters as the key has, ignoring case, and the first match
            // wins. The key 14 would match a row starting with 140 if that came first.
            if (text.size() >= wanted.size() && strnicmp(text.c_str(), wanted.c_str(), wanted.size()) == 0) {
                // Rows count from 0: a match in the third line gives 3 - 1 = 2.
                bc.list_selection = static_cast<int>(rows.size()) - 1;
                found = true;
            }
        }
    }
    std::fclose(fp);
    // Receives only the row count; the row found above is passed on through bc.list_selection.
    selection = restore_list_selection(static_cast<int>(rows.size()));
    return true;
}

void split_hall_row(const wxString& row, wxString& number, wxString& hm, wxString& hall) {
    // Positions count after the three dropped characters, so 0 to 7, 11 to 23 and 25 to 42 are 3
    // to 10, 14 to 26 and 28 to 45 of the file line.
    number = column(row, 0, 7);
    hm = column(row, 11, 23);
    hall = column(row, 25, 42);
}

wxBEGIN_EVENT_TABLE(Cspgp, Validialog)
    EVT_BUTTON(id_dialog_ok, Cspgp::OnClickedButOK)
    EVT_BUTTON(id_space_group_select, Cspgp::OnButselect)
    EVT_BUTTON(id_reset, Cspgp::Onresetlist)
    EVT_LISTBOX_DCLICK(id_space_group_list, Cspgp::OnDblclkListsymsp)
    EVT_COMMAND_RANGE(id_first_kind, id_first_kind + 2, wxEVT_RADIOBUTTON, Cspgp::Onradiobuttons)
wxEND_EVENT_TABLE()

void Cspgp::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column_sizer = new wxBoxSizer(wxVERTICAL);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* symbols = new wxFlexGridSizer(2, 0, 0);
    // The order sets the meaning: button i stands for symbol kind i, so Hall must stay second and
    // the number third.
    const std::pair<const char*, int> pairs[3] = {{"H-M Symbol:", id_hm}, {"Hall Symbol:", id_hall}, {"Number:", id_number}};
    for (int i = 0; i < 3; ++i) {
        symbols->Add(new wxRadioButton(this, id_first_kind + i, pairs[i].first, wxDefaultPosition, wxDefaultSize,
                                       i == 0 ? wxRB_GROUP : 0),
                     0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        symbols->Add(new wxTextCtrl(this, pairs[i].second, wxString(), wxDefaultPosition, wxSize(90, -1)), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }
    top->Add(symbols, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(new wxButton(this, id_reset, "Reset list", wxDefaultPosition, wxgen_gui.wide_button_size), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, border);
    top->Add(20, 20, 0, wxALL, 0);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (auto [id, label] : {std::pair{id_dialog_ok, "OK"}, std::pair{id_dialog_cancel, "Cancel"},
                             std::pair{id_dialog_help, "Help"}})
        buttons->Add(new wxButton(this, id, label, wxDefaultPosition, standard_button_size()), 0, wxALL, border);
    top->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column_sizer->Add(top, 0, wxALL, 0);

    column_sizer->Add(dolistbox(this, id_space_group_header, id_space_group_list, hall_list_header, 120), 0, wxALIGN_CENTER_HORIZONTAL, 0);
    column_sizer->Add(new wxButton(this, id_space_group_select, "Select", wxDefaultPosition, wxgen_gui.wide_button_size), 0,
                      wxALIGN_CENTER_HORIZONTAL | wxALL, border);

    auto* law_box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Dependence of central distance (growth rate) on d-spacing");
    const wxString laws[3] = {"1/d", "exp(-kd)", "d exp(-kd)"};
    law_box->Add(new wxRadioBox(this, id_law, "Function", wxDefaultPosition, wxDefaultSize, 3, laws, 3,
                                wxRA_SPECIFY_COLS),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    law_box->Add(20, 20, 0, wxALL, 0);
    law_box->Add(new wxStaticText(this, id_static, "k:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    law_box->Add(new wxTextCtrl(this, id_k, wxString(), wxDefaultPosition, wxSize(60, -1)), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column_sizer->Add(law_box, 0, wxEXPAND | wxALL, 5);

    auto* max_box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Maxima for indices");
    const char* const names[3] = {"h:", "k:", "l:"};
    for (int i = 0; i < 3; ++i) {
        max_box->Add(new wxStaticText(this, id_static, names[i]), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        max_box->Add(new wxTextCtrl(this, id_max[i], wxString(), wxDefaultPosition, wxSize(50, -1)), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    column_sizer->Add(max_box, 0, wxEXPAND | wxALL, 5);

    SetSizer(column_sizer);
    column_sizer->Fit(this);
    column_sizer->SetSizeHints(this);
}

void Cspgp::select_kind(int kind) {
    // A kind without a button, for instance from the stored record, becomes 0, the H-M symbol.
    if (kind < 0 || kind > 2) kind = 0;
    values.symbol_kind = kind;
    if (auto* button = wxDynamicCast(FindWindow(id_first_kind + kind), wxRadioButton)) button->SetValue(true);
}

void Cspgp::OnInitDialog() {
    if (!hall_list) return;
    hall_list->Clear();
    std::vector<wxString> rows;
    int selection = -1;
    const std::string path = std::string(wxgen.program_dir) + "/HALL.DAT";
    // Trim works in place, so values.number_text itself loses its outer blanks before it serves as
    // the key. If the file cannot be read, the list stays empty.
    if (!read_hall_list(path.c_str(), values.number_text.Trim(true).Trim(false), rows, selection)) return;
    for (const wxString& row : rows) hall_list->Append(row);
    if (selection >= 0) {
        hall_list->SetSelection(selection);
        hall_list->EnsureVisible(selection);
    }
}

void Cspgp::OnButselect(wxCommandEvent& WXUNUSED(event)) {
    if (!hall_list) return;
    // Typed values are taken in first; otherwise TransferDataToWindow below would overwrite the
    // other fields with older members.
    TransferDataFromWindow();
    const int row = hall_list->GetSelection();
    if (row == wxNOT_FOUND) return;
    // Remembered in the shared state, where a later fill with an empty number can pick it up.
    bc.list_selection = row;
    // Fills all three symbol texts but leaves the chosen kind alone.
    split_hall_row(hall_list->GetString(row), values.number_text, values.hm_text, values.hall_text);
    TransferDataToWindow();
    Refresh();
}

void Cspgp::OnDblclkListsymsp(wxCommandEvent& event) { OnButselect(event); }

void Cspgp::Onradiobuttons(wxCommandEvent& event) { select_kind(event.GetId() - id_first_kind); }

void Cspgp::Onresetlist(wxCommandEvent& WXUNUSED(event)) {
    TransferDataFromWindow();
    // The result is not needed: the fields and the list are refreshed in either case, and the
    // number read back becomes the key for the new selection.
    spgp_reset_list(values);
    TransferDataToWindow();
    OnInitDialog();
    kaldex::shell_calls().forms_changed();
    Refresh();
}

void Cspgp::OnClickedButOK(wxCommandEvent& WXUNUSED(event)) {
    if (!Validate() || !TransferDataFromWindow()) return;
    // A refused symbol or list keeps the dialog open with what was typed.
    switch (spgp_apply_outcome(values)) {
        case SpgpOutcome::applied: EndModal(id_dialog_ok); break;
        // Closes as a cancel, so dodialog returns false and does not report changed forms.
        case SpgpOutcome::declined: EndModal(id_dialog_cancel); break;
        case SpgpOutcome::refused: break;
    }
}

bool Cspgp::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Bravais/Donnay/Harker Morphology", "STR_INPUT1_SYMSPACE")) return false;
    values = spgp_load();
    // Controls have to exist before select_kind looks for its button and the fields are bound.
    wxDesignerfunc();
    select_kind(values.symbol_kind);
    // One less than the record's field length leaves room for the terminator.
    DDX_Text(id_hm, &values.hm_text, false, spgp_text_len - 1);
    DDX_Text(id_number, &values.number_text, false, spgp_text_len - 1);
    DDX_Text(id_hall, &values.hall_text, false, spgp_text_len - 1);
    DDX_Text(id_k, values.k_value, false, 0.0, 0.0);
    DDX_Radio(id_law, values.growth_law);
    int* maxima[3] = {&values.hmax, &values.kmax, &values.lmax};
    for (int i = 0; i < 3; ++i) DDX_Text(id_max[i], *maxima[i], false, 0, 0);
    DDX_Text(id_max_forms, values.max_list_forms, false, 0, 0);
    // Must be set before OnInitDialog, which returns at once while hall_list is null.
    hall_list = wxDynamicCast(FindWindow(id_space_group_list), wxListBox);
    OnInitDialog();

    // OK has applied the list.
    if (MyShowModal() != id_dialog_ok) return false;
    kaldex::shell_calls().forms_changed();
    return true;
}
