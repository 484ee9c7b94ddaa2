/*
 * Edits the title, crystal system and unit cell of the current crystal. dodialog may first convert
 * the crystal to unit Cartesian axes, then loads a working copy, shows only the cell parameters
 * the system leaves free, and stores the copy on OK. Validate stands between, refusing a cell that
 * cannot be used. The choice index 0 to 8 ties together the entries, system_of_choice,
 * system_index_of, free_cell_parameters and force_cell_of_choice, so a change to the list of
 * systems must reach all of them. It is not the stored system number, since trigonal takes two
 * choices.
 */
#include "title_axes.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialogs/base/dialog_utils.h"
#include "form_records.h"
#include "model/blocks.h"
#include "model/cell_check.h"
#include "model/crystal_system.h"
#include "model/user_seam.h"

namespace {

constexpr int id_title_axes_crystal = 6017;
constexpr int id_title_label = 6001;
constexpr int id_title_axes_title = 6002;
constexpr int id_title_axes_system = 6003;
constexpr int id_system_label = 6004;
constexpr int id_cell_label[6] = {6005, 6006, 6007, 6008, 6009, 6010};
constexpr int id_cell[6] = {6011, 6012, 6013, 6014, 6015, 6016};

const char* const system_entries[9] = {"unit Cartesian", "triclinic",         "monoclinic",
                                       "orthorhombic",   "trigonal rhombohedral", "trigonal hexagonal",
                                       "tetragonal",     "hexagonal",         "cubic"};
// The closing colon matters: tell_unfitting_cell cuts off the last character to get the bare name.
const char* const cell_labels[6] = {"a:", "b:", "c:", "alpha:", "beta:", "gamma:"};

const char* const cartesian_question =
    "Axes should be unit Cartesian for QKALDEX mode - do you want to convert ?";

// The current crystal, or the main crystal when its number is out of range.
int current_crystal_or_main() {
    const int k = bc.cur_crystal;
    return k >= 1 && k <= cap_crystals ? k : 1;
}

// Writes straight into bc the same cell that force_cell_of_choice gives for choice 0.
void set_unit_cartesian(int k) {
    bc.cell_a[k] = bc.cell_b[k] = bc.cell_c[k] = 1.0;
    bc.cell_alpha[k] = bc.cell_beta[k] = bc.cell_gamma[k] = 90.0;
}

// Stored system of each choice 0..8.
constexpr int system_of_choice[9] = {system_cartesian,  system_triclinic, system_monoclinic,
                                     system_orthorhombic, system_trigonal, system_trigonal,
                                     system_tetragonal, system_hexagonal, system_cubic};

// A cell value with as many digits as it takes to tell it apart.
std::string value_text(double v) {
    char text[40];
    // Stops at the first length that reads back as the same number: 5.4307 needs six digits,
    // 5.430712 needs seven. Seventeen digits are enough for any finite double.
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        if (std::strtod(text, nullptr) == v) break;
    }
    return text;
}

// Tell which stored values the kept choice changed: the stored cell did not fit its system.
void tell_unfitting_cell(int index, int monoclinic_setting, const double stored[6], const double now[6]) {
    double fitted[6];
    std::copy(stored, stored + 6, fitted);
    force_cell_of_choice(index, monoclinic_setting, fitted);
    std::string changes;
    for (int i = 0; i < 6; ++i) {
        // Skips values the system did not force and values that ended as they were, so ordinary
        // edits are not reported. For a cubic crystal stored with a = 5, b = 6, c = 5 and kept at
        // a = 5, only "b from 6 to 5" is told.
        if (fitted[i] == stored[i] || stored[i] == now[i]) continue;
        std::string name = cell_labels[i];
        name.pop_back();
        changes += std::string(changes.empty() ? "" : ", ") + name + " from " + value_text(stored[i]) + " to " +
                   value_text(now[i]);
    }
    if (changes.empty()) return;
    kaldex::ask(std::string("The cell of this crystal did not fit its crystal system \"") + system_entries[index] +
                    "\", which sets " + changes,
                "Message", wxOK);
}

}  // namespace

// Derives the dependent parameters from the free ones, so a, and for choice 4 alpha, must already
// hold the wanted values. Choice 5 with a = 4.9 and c = 5.4 gives 4.9, 4.9, 5.4, 90, 90, 120.
// Triclinic and an index outside the list leave the cell as it is. What is fixed here has to agree
// with what free_cell_parameters hides.
void force_cell_of_choice(int index, int monoclinic_setting, double cell[6]) {
    double &a = cell[0], &b = cell[1], &c = cell[2], &alpha = cell[3], &beta = cell[4], &gamma = cell[5];
    switch (index) {
    case 0:
        a = b = c = 1.0;
        alpha = beta = gamma = 90.0;
        break;
    case 2:
        // A setting that matches none of the three constants fixes no angle.
        if (monoclinic_setting == monoclinic_unique_b) alpha = gamma = 90.0;
        if (monoclinic_setting == monoclinic_unique_a) beta = gamma = 90.0;
        if (monoclinic_setting == monoclinic_unique_c) alpha = beta = 90.0;
        break;
    case 3: alpha = beta = gamma = 90.0; break;
    case 4:
        b = c = a;
        beta = gamma = alpha;
        break;
    case 5:
    case 7:
        b = a;
        alpha = beta = 90.0;
        gamma = 120.0;
        break;
    case 6:
        b = a;
        alpha = beta = gamma = 90.0;
        break;
    case 8:
        b = c = a;
        alpha = beta = gamma = 90.0;
        break;
    default: break;
    }
}

// Turns the stored system number into the choice index: 4 becomes 4 or 5 depending on the
// rhombohedral flag, 5 becomes 6, and 8 becomes 0. Other numbers pass through unchanged, so an
// unset system 0 also gives 0, which titleaxes_load replaces by triclinic in the standard mode.
int system_index_of(int xtl_system, int rhombohedral) {
    switch (xtl_system) {
    case 1:
    case 2:
    case 3: return xtl_system;
    case 4: return rhombohedral ? 4 : 5;
    case 5: return 6;
    case 6: return 7;
    case 7: return 8;
    case 8: return 0;
    default: return xtl_system;
    }
}

// True marks a parameter the user may type; setcell hides the others, and force_cell_of_choice
// supplies their values on storing.
std::array<bool, 6> free_cell_parameters(int index, int monoclinic_setting) {
    // a, b, c, alpha, beta, gamma
    switch (index) {
    case 0: return {false, false, false, false, false, false};
    case 2:
        // Setting 0 leaves beta free, 1 alpha and 2 gamma; any other value frees all six
        // parameters.
        switch (monoclinic_setting) {
        case 0: return {true, true, true, false, true, false};
        case 1: return {true, true, true, true, false, false};
        case 2: return {true, true, true, false, false, true};
        default: return {true, true, true, true, true, true};
        }
    case 3: return {true, true, true, false, false, false};
    case 4: return {true, false, false, true, false, false};
    case 5:
    case 6:
    case 7: return {true, false, true, false, false, false};
    case 8: return {true, false, false, false, false, false};
    default: return {true, true, true, true, true, true};
    }
}

void titleaxes_offer_cartesian() {
    const int k = current_crystal_or_main();
    // A standard crystal on the unit cube (a cubic one typed with a = 1) has Cartesian axes already.
    const double cell[6] = {bc.cell_a[k], bc.cell_b[k], bc.cell_c[k], bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]};
    if (bc.cartesian_mode != 0 && cell_fits_system(system_cartesian, 0, cell)) bc.xtl_system[k] = system_cartesian;
    if (bc.cartesian_mode == 0 || bc.xtl_system[k] == system_cartesian) return;
    if (kaldex::ask(cartesian_question, "", wxYES_NO) != wxYES) return;
    // The conversion goes into bc at once, so cancelling the dialog afterwards does not take it
    // back.
    set_unit_cartesian(k);
    bc.xtl_system[k] = system_cartesian;
}

TitleAxesValues titleaxes_load() {
    const int k = current_crystal_or_main();
    TitleAxesValues v;
    v.system_index = system_index_of(bc.xtl_system[k], bc.xtl_rhombo[k]);
    // A crystal without a system yet (a new data set) starts on the most general choice of the
    // standard mode rather than on "unit Cartesian", the only cell of the Cartesian mode.
    const bool system_set = bc.xtl_system[k] >= system_triclinic && bc.xtl_system[k] <= system_cartesian;
    if (bc.cartesian_mode == 0 && !system_set) v.system_index = 1;
    v.a = bc.cell_a[k];
    v.b = bc.cell_b[k];
    v.c = bc.cell_c[k];
    v.alpha = bc.cell_alpha[k];
    v.beta = bc.cell_beta[k];
    v.gamma = bc.cell_gamma[k];
    v.title = field_text(bc.crystal_title[k], sizeof bc.crystal_title[k]);
    // Remembers the choice the dialog opened with, so that titleaxes_store can tell a kept system
    // from a newly chosen one.
    v.opened_index = v.system_index;
    // A monoclinic crystal's own cell tells its free angle, whatever setting the last import left.
    const double cell[6] = {v.a, v.b, v.c, v.alpha, v.beta, v.gamma};
    v.monoclinic_setting =
        bc.xtl_system[k] == system_monoclinic ? monoclinic_unique_axis(cell) : bc.monoclinic_setting;
    return v;
}

// Takes the values by copy because the answer to the Cartesian question may change system_index on
// the way. The title and the typed cell are written first; the system and the values it forces
// follow only if neither early return applies.
void titleaxes_store(TitleAxesValues v) {
    const int k = current_crystal_or_main();
    // Has to be read before the typed values overwrite bc, as tell_unfitting_cell compares against
    // it at the end.
    const double stored[6] = {bc.cell_a[k],     bc.cell_b[k],    bc.cell_c[k],
                              bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]};
    double* cell[6] = {&bc.cell_a[k],     &bc.cell_b[k],    &bc.cell_c[k],
                       &bc.cell_alpha[k], &bc.cell_beta[k], &bc.cell_gamma[k]};
    const double typed[6] = {v.a, v.b, v.c, v.alpha, v.beta, v.gamma};
    for (int i = 0; i < 6; ++i) *cell[i] = typed[i];
    // The title is one line of the data file.
    wxString title = v.title;
    // The pair must go first, or a Windows line break would become two blanks instead of one.
    title.Replace("\r\n", " ");
    title.Replace("\n", " ");
    title.Replace("\r", " ");
    store_field_text(bc.crystal_title[k], sizeof bc.crystal_title[k], title);

    // Yes turns the choice into 0, and the code below then sets the unit cell. No leads to the
    // return below, which keeps the typed cell and the earlier system number.
    if (bc.cartesian_mode != 0 && v.system_index != 0 &&
        kaldex::ask(cartesian_question, "", wxYES_NO) == wxYES)
        v.system_index = 0;

    // Cleared before the early returns and set again only for choice 4, so the flag never outlasts
    // a change to another system.
    bc.xtl_rhombo[k] = 0;
    if (bc.cartesian_mode != 0 && v.system_index != 0) return;
    // A choice control without a selection reports -1, which must not reach the system_of_choice
    // table.
    if (v.system_index < 0 || v.system_index > 8) return;
    bc.xtl_system[k] = system_of_choice[v.system_index];
    if (v.system_index == 4) bc.xtl_rhombo[k] = 1;
    double forced[6];
    std::copy(typed, typed + 6, forced);
    force_cell_of_choice(v.system_index, v.monoclinic_setting, forced);
    for (int i = 0; i < 6; ++i) *cell[i] = forced[i];
    // The crystal's point group and cell decide its system, as they do when the file is read.
    set_crystal_system(k);
    // The message is only for a kept system; after choosing another one, changed cell values are
    // to be expected.
    if (bc.cartesian_mode == 0 && v.system_index == v.opened_index)
        tell_unfitting_cell(v.system_index, v.monoclinic_setting, stored, forced);
}

// Judges the cell that titleaxes_store would write, not the raw fields, and returns an empty
// string when it can be used. For a cubic crystal with a = 5, a leftover 0 in the hidden b does no
// harm, because b is first set to 5.
std::string titleaxes_refusal(const TitleAxesValues& v) {
    double cell[6] = {v.a, v.b, v.c, v.alpha, v.beta, v.gamma};
    // In the Cartesian mode a choice other than "unit Cartesian" keeps the typed cell unless the
    // conversion is taken, and the conversion's cell is always one.
    if (bc.cartesian_mode == 0 && v.system_index >= 0 && v.system_index <= 8)
        force_cell_of_choice(v.system_index, v.monoclinic_setting, cell);
    if (bc.cartesian_mode != 0 && v.system_index == 0) return "";
    const std::string fault = cell_fault(cell);
    if (fault.empty()) return "";
    return "The unit cell " + cell_text(cell) + " cannot be used: " + fault;
}

// The inherited check runs first, then the fields are copied into values, because
// titleaxes_refusal looks at values and would otherwise judge the cell from before the typing.
// Returning false keeps the dialog open.
bool CTitleAxes::Validate() {
    if (!Validialog::Validate()) return false;
    TransferDataFromWindow();
    const std::string why = titleaxes_refusal(values);
    if (why.empty()) return true;
    kaldex::ask(why, "Error", wxOK | wxCENTRE);
    return false;
}

wxBEGIN_EVENT_TABLE(CTitleAxes, Validialog)
    EVT_CHOICE(id_title_axes_system, CTitleAxes::OnSelchangeCombo1)
wxEND_EVENT_TABLE()

void CTitleAxes::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    add_dialog_buttons(this, column);

    const wxString crystal =
        bc.cur_crystal < 2 ? wxString("       Main crystal") : crystal_label(bc.cur_crystal);
    column->Add(new wxStaticText(this, id_title_axes_crystal, crystal), 0, wxALL, 5);

    auto* title_row = new wxBoxSizer(wxHORIZONTAL);
    title_row->Add(new wxStaticText(this, id_title_label, "Title:"), 0, wxALL, 5);
    title_row->Add(new wxTextCtrl(this, id_title_axes_title, wxString(), wxDefaultPosition, wxSize(180, 60),
                                  wxTE_MULTILINE),
                   0, wxALL, 5);
    column->Add(title_row, 0, wxALL, 0);

    auto* system_row = new wxBoxSizer(wxHORIZONTAL);
    system_row->Add(new wxStaticText(this, id_system_label, "Crystal system:"), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString entries;
    // The entries go in unsorted, so the position selected in the control is itself the choice
    // index.
    for (const char* entry : system_entries) entries.Add(entry);
    system_row->Add(new wxChoice(this, id_title_axes_system, wxDefaultPosition, wxDefaultSize, entries), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(system_row, 0, wxALL, 0);

    auto* cell = new wxFlexGridSizer(2, 0, 0);
    for (int i = 0; i < 6; ++i) {
        cell->Add(new wxStaticText(this, id_cell_label[i], cell_labels[i]), 0,
                  wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, 5);
        cell->Add(new wxTextCtrl(this, id_cell[i], wxString(), wxDefaultPosition, wxSize(90, -1)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    column->Add(cell, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    SetSizer(column);
}

// Fits the window to values.system_index, which must be up to date before the call. A label and
// its field share one flag and so appear or vanish together. In the Cartesian mode the system
// choice is hidden as well.
void CTitleAxes::setcell() {
    const bool cartesian = bc.cartesian_mode != 0;
    if (wxWindow* w = FindWindow(id_system_label)) w->Show(!cartesian);
    if (wxWindow* w = FindWindow(id_title_axes_system)) w->Show(!cartesian);
    const std::array<bool, 6> free = free_cell_parameters(values.system_index, values.monoclinic_setting);
    for (int i = 0; i < 6; ++i) {
        if (wxWindow* w = FindWindow(id_cell_label[i])) w->Show(free[i]);
        if (wxWindow* w = FindWindow(id_cell[i])) w->Show(free[i]);
    }
    if (wxSizer* sizer = GetSizer()) {
        // Hidden controls take no room in a sizer, so the window has to be laid out and sized
        // again whenever the number of visible rows changes.
        sizer->Layout();
        sizer->Fit(this);
        sizer->SetSizeHints(this);
    }
    Refresh();
}

void CTitleAxes::OnSelchangeCombo1(wxCommandEvent& event) {
    // Only the system is taken over here; the cell texts already typed stay in their fields,
    // including those about to be hidden.
    if (auto* choice = wxDynamicCast(FindWindow(id_title_axes_system), wxChoice)) values.system_index = choice->GetSelection();
    setcell();
    // Put off until this event has been handled, so it runs on the finished layout.
    CallAfter(&Validialog::trace_controls);
}

bool CTitleAxes::dodialog(wxWindow* parent) {
    // Comes before the load so that the dialog opens with the converted cell and system.
    titleaxes_offer_cartesian();
    values = titleaxes_load();
    if (!initvalidialog(parent, this, "Title - Axes", "STR_INPUT1_TITLEAXES")) return false;
    wxDesignerfunc();
    DDX_Text(id_title_axes_title, &values.title, true, title_len - 1);
    DDX_CBIndex(id_title_axes_system, values.system_index);
    // The fields are bound to the members of values themselves, so values has to be loaded before
    // this point.
    double* cell[6] = {&values.a, &values.b, &values.c, &values.alpha, &values.beta, &values.gamma};
    const double high[6] = {1000.0, 1000.0, 1000.0, 180.0, 180.0, 1000.0};
    for (int i = 0; i < 6; ++i) DDX_Text(id_cell[i], *cell[i], true, 0.1, high[i]);
    // Needs both the controls and the loaded system, so it follows the layout and the bindings and
    // comes before the window is shown.
    setcell();
    if (MyShowModal() != id_dialog_ok) return false;
    titleaxes_store(values);
    return true;
}
