#include "title_axes.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/base/dialog_utils.h"
#include "form_records.h"
#include "model/blocks.h"
#include "model/user_seam.h"

namespace {

constexpr int id_crystal = 6017;
constexpr int id_title_label = 6001;
constexpr int id_title = 6002;
constexpr int id_system = 6003;
constexpr int id_system_label = 6004;
constexpr int id_cell_label[6] = {6005, 6006, 6007, 6008, 6009, 6010};
constexpr int id_cell[6] = {6011, 6012, 6013, 6014, 6015, 6016};

const char* const system_entries[9] = {"unit Cartesian", "triclinic",         "monoclinic",
                                       "orthorhombic",   "trigonal rhombohedral", "trigonal hexagonal",
                                       "tetragonal",     "hexagonal",         "cubic"};
const char* const cell_labels[6] = {"a:", "b:", "c:", "alpha:", "beta:", "gamma:"};

const char* const cartesian_question =
    "Axes should be unit Cartesian for QKALDEX mode - do you want to convert ?";

int current_crystal() {
    const int k = bc.cur_crystal;
    return k >= 1 && k <= cap_crystals ? k : 1;
}

void set_unit_cartesian(int k) {
    bc.cell_a[k] = bc.cell_b[k] = bc.cell_c[k] = 1.0;
    bc.cell_alpha[k] = bc.cell_beta[k] = bc.cell_gamma[k] = 90.0;
}

}  // namespace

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

std::array<bool, 6> free_cell_parameters(int index, int monoclinic_setting) {
    // a, b, c, alpha, beta, gamma
    switch (index) {
    case 0: return {false, false, false, false, false, false};
    case 2:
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
    const int k = current_crystal();
    if (bc.cartesian_mode == 0 || bc.xtl_system[k] == system_cartesian) return;
    if (kaldex::ask(cartesian_question, "", wxYES_NO) != wxYES) return;
    set_unit_cartesian(k);
    bc.xtl_system[k] = system_cartesian;
}

TitleAxesValues titleaxes_load() {
    const int k = current_crystal();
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
    return v;
}

void titleaxes_store(TitleAxesValues v) {
    const int k = current_crystal();
    bc.cell_a[k] = v.a;
    bc.cell_b[k] = v.b;
    bc.cell_c[k] = v.c;
    bc.cell_alpha[k] = v.alpha;
    bc.cell_beta[k] = v.beta;
    bc.cell_gamma[k] = v.gamma;
    // The title is one line of the data file.
    wxString title = v.title;
    title.Replace("\r\n", " ");
    title.Replace("\n", " ");
    title.Replace("\r", " ");
    store_field_text(bc.crystal_title[k], sizeof bc.crystal_title[k], title);

    if (bc.cartesian_mode != 0 && v.system_index != 0 &&
        kaldex::ask(cartesian_question, "", wxYES_NO) == wxYES)
        v.system_index = 0;

    bc.xtl_rhombo[k] = 0;
    if (bc.cartesian_mode != 0 && v.system_index != 0) return;
    switch (v.system_index) {
    case 0:
        bc.xtl_system[k] = system_cartesian;
        set_unit_cartesian(k);
        break;
    case 1: bc.xtl_system[k] = system_triclinic; break;
    case 2:
        bc.xtl_system[k] = system_monoclinic;
        if (bc.monoclinic_setting == monoclinic_unique_b) bc.cell_alpha[k] = bc.cell_gamma[k] = 90.0;
        if (bc.monoclinic_setting == monoclinic_unique_a) bc.cell_beta[k] = bc.cell_gamma[k] = 90.0;
        if (bc.monoclinic_setting == monoclinic_unique_c) bc.cell_alpha[k] = bc.cell_beta[k] = 90.0;
        break;
    case 3:
        bc.xtl_system[k] = system_orthorhombic;
        bc.cell_alpha[k] = bc.cell_beta[k] = bc.cell_gamma[k] = 90.0;
        break;
    case 4:
        bc.xtl_system[k] = system_trigonal;
        bc.xtl_rhombo[k] = 1;
        bc.cell_b[k] = bc.cell_c[k] = bc.cell_a[k];
        bc.cell_beta[k] = bc.cell_gamma[k] = bc.cell_alpha[k];
        break;
    case 5:
    case 7:
        bc.xtl_system[k] = v.system_index == 5 ? 4 : 6;
        bc.cell_b[k] = bc.cell_a[k];
        bc.cell_alpha[k] = bc.cell_beta[k] = 90.0;
        bc.cell_gamma[k] = 120.0;
        break;
    case 6:
        bc.xtl_system[k] = system_tetragonal;
        bc.cell_b[k] = bc.cell_a[k];
        bc.cell_alpha[k] = bc.cell_beta[k] = bc.cell_gamma[k] = 90.0;
        break;
    case 8:
        bc.xtl_system[k] = system_cubic;
        bc.cell_b[k] = bc.cell_c[k] = bc.cell_a[k];
        bc.cell_alpha[k] = bc.cell_beta[k] = bc.cell_gamma[k] = 90.0;
        break;
    default: break;
    }
}

wxBEGIN_EVENT_TABLE(CTitleAxes, Validialog)
    EVT_CHOICE(id_system, CTitleAxes::OnSelchangeCombo1)
wxEND_EVENT_TABLE()

void CTitleAxes::wxDesignerfunc() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    add_dialog_buttons(this, column);

    const wxString crystal =
        bc.cur_crystal < 2 ? wxString("       Main crystal") : crystal_label(bc.cur_crystal);
    column->Add(new wxStaticText(this, id_crystal, crystal), 0, wxALL, 5);

    auto* title_row = new wxBoxSizer(wxHORIZONTAL);
    title_row->Add(new wxStaticText(this, id_title_label, "Title:"), 0, wxALL, 5);
    title_row->Add(new wxTextCtrl(this, id_title, wxString(), wxDefaultPosition, wxSize(180, 60),
                                  wxTE_MULTILINE),
                   0, wxALL, 5);
    column->Add(title_row, 0, wxALL, 0);

    auto* system_row = new wxBoxSizer(wxHORIZONTAL);
    system_row->Add(new wxStaticText(this, id_system_label, "Crystal system:"), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString entries;
    for (const char* entry : system_entries) entries.Add(entry);
    system_row->Add(new wxChoice(this, id_system, wxDefaultPosition, wxDefaultSize, entries), 0,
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

void CTitleAxes::setcell() {
    const bool cartesian = bc.cartesian_mode != 0;
    if (wxWindow* w = FindWindow(id_system_label)) w->Show(!cartesian);
    if (wxWindow* w = FindWindow(id_system)) w->Show(!cartesian);
    const std::array<bool, 6> free = free_cell_parameters(values.system_index, bc.monoclinic_setting);
    for (int i = 0; i < 6; ++i) {
        if (wxWindow* w = FindWindow(id_cell_label[i])) w->Show(free[i]);
        if (wxWindow* w = FindWindow(id_cell[i])) w->Show(free[i]);
    }
    if (wxSizer* sizer = GetSizer()) {
        sizer->Layout();
        sizer->Fit(this);
        sizer->SetSizeHints(this);
    }
    Refresh();
}

void CTitleAxes::OnSelchangeCombo1(wxCommandEvent& event) {
    if (auto* choice = wxDynamicCast(FindWindow(id_system), wxChoice)) values.system_index = choice->GetSelection();
    setcell();
    CallAfter(&Validialog::trace_controls);
}

bool CTitleAxes::dodialog(wxWindow* parent) {
    titleaxes_offer_cartesian();
    values = titleaxes_load();
    if (!initvalidialog(parent, this, "Title - Axes", "STR_INPUT1_TITLEAXES")) return false;
    wxDesignerfunc();
    DDX_Text(id_title, &values.title, true, title_len - 1);
    DDX_CBIndex(id_system, values.system_index);
    double* cell[6] = {&values.a, &values.b, &values.c, &values.alpha, &values.beta, &values.gamma};
    const double high[6] = {1000.0, 1000.0, 1000.0, 180.0, 180.0, 1000.0};
    for (int i = 0; i < 6; ++i) DDX_Text(id_cell[i], *cell[i], true, 0.1, high[i]);
    setcell();
    if (MyShowModal() != id_dialog_ok) return false;
    titleaxes_store(values);
    return true;
}
