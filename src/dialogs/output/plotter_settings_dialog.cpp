/*
 * Chooses the current plotter and how it handles pens. cppset_load works out the plotter kind from
 * the stored pen type and name, dodialog binds the controls to values, and OK writes them back
 * with cppset_store. Get Data takes another route: getpltr reads the controls, and getpltr_kind
 * changes the kind in wxgen at once and reads PPLOT for it. The Commands button opens the nested
 * dialog for the command words.
 */
#include "plotter_settings_dialog.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/constants.h"
#include "model/user_seam.h"
#include "output_frame.h"
#include "plotter_commands_dialog.h"
#include "dialogs/base/dialog_utils.h"

namespace {
constexpr int id_plotter_settings_kind = 18468;
constexpr int id_plotter_settings_get = 18535;
constexpr int id_plotter_settings_name = 18515;
constexpr int id_commands = 18519;
constexpr int id_pen_change = 18480;
constexpr int id_single_pen = 18516;
constexpr int id_border = 18514;
constexpr int id_speed = 18517;

// Copy text into a field of size bytes, cut to fit.
template <std::size_t N>
void set_word(char (&field)[N], const std::string& text) {
    // N is deduced from the array, so the limit cannot differ from the real size. One byte is kept
    // for the terminator: an array of 8 bytes takes 7 bytes of text.
    std::snprintf(field, N, "%.*s", static_cast<int>(N - 1), text.c_str());
}

void pplot_error(const char* text) { kaldex::ask(text, "Error", wxOK); }
}  // namespace

wxBEGIN_EVENT_TABLE(Cppset, Validialog)
    EVT_BUTTON(id_commands, Cppset::OnClickedButcommand)
    EVT_BUTTON(id_plotter_settings_get, Cppset::OnClickedButget)
wxEND_EVENT_TABLE()

int plotter_kind_of_settings() {
    // The pen type is tested before the name, so a name still stored does not matter when there is
    // no plotter. Names must match exactly, including case: "HPGL" and "HP7475A" give the HPGL
    // kind, while "hpgl" counts as other.
    if (wxgen.plotter_pen_type == pen_type_none) return plotter_kind_none;
    const std::string name(wxgen.plotter_name, strnlen(wxgen.plotter_name, sizeof wxgen.plotter_name));
    if (name == "HP7475A" || name == "HPGL") return plotter_kind_hpgl;
    if (name == "APPLE410") return plotter_kind_apple410;
    if (name == "COMREX") return plotter_kind_comrex;
    return plotter_kind_other;
}

PpsetValues cppset_load() {
    // Loading also updates wxgen.plotter_kind. getpltr_kind compares against it, so it has to
    // agree with the stored name and pen type before the user can press Get Data.
    wxgen.plotter_kind = plotter_kind_of_settings();
    PpsetValues v;
    v.blank_border = wxgen.plotter_blank_border;
    v.name = wxString::FromUTF8(std::string(wxgen.plotter_name, strnlen(wxgen.plotter_name, sizeof wxgen.plotter_name)));
    v.single_pen = wxgen.single_pen_number;
    v.speed = wxgen.plotter_speed;
    v.kind = wxgen.plotter_kind;
    v.pen_change = wxgen.pen_change_mode;
    return v;
}

void cppset_store(const PpsetValues& v) {
    wxgen.plotter_blank_border = v.blank_border;
    wxgen.single_pen_number = v.single_pen;
    wxgen.plotter_speed = v.speed;
    wxgen.pen_change_mode = v.pen_change;
    // The name and pen type are written here just for these two kinds. "No plotter" sets both, so
    // the next load finds that kind again. "Other" keeps the typed name, and typing "HPGL" there
    // makes the next load show the HPGL kind. For the rest, the name typed in the dialog is not
    // stored.
    if (v.kind == plotter_kind_none) {
        wxgen.plotter_pen_type = pen_type_none;
        set_word(wxgen.plotter_name, "None");
    } else if (v.kind == plotter_kind_other) {
        set_word(wxgen.plotter_name, std::string(v.name.utf8_str()));
    }
}

void getpltr_kind(int kind) {
    // Asking for the kind already in use does nothing, so PPLOT is not read again over settings
    // changed since.
    if (kind == wxgen.plotter_kind) return;
    wxgen.plotter_kind = kind;
    // This kind has no data to fetch, so PPLOT is not opened.
    if (kind == plotter_kind_none) {
        wxgen.plotter_pen_type = pen_type_none;
        return;
    }
    char path[256];
    std::string cut;
    // path is filled by makerootpath, so it is used just when that call succeeds; a failure there
    // is reported in the same way as a file that does not open.
    const PplotResult result = makerootpath(path, "PPLOT") ? read_pplot(path, kind, &cut) : PplotResult::open_failed;
    if (result == PplotResult::open_failed) pplot_error("Error opening PPLOT");
    // The text in cut serves two results: after a failed read it names what could not be read, and
    // after a successful one it becomes a warning. When it is empty, a general error is shown or
    // no warning at all.
    if (result == PplotResult::read_failed)
        pplot_error(cut.empty() ? "Error reading PPLOT" : ("Error reading " + cut).c_str());
    if (result == PplotResult::loaded && !cut.empty()) kaldex::ask("Warning - " + cut, "Warning", wxOK);
}

void Cppset::wxDesignerfunc(wxPanel*, bool fit) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    // The chosen index is used directly as the plotter kind, so the labels must stay in the order
    // of the plotter_kind constants.
    const wxString kinds[] = {"HPGL plotter", "Apple 410", "Comrex", "Other - name:", "No plotter"};
    first->Add(new wxRadioBox(this, id_plotter_settings_kind, "Current plotter", wxDefaultPosition, wxDefaultSize, 5, kinds, 1,
                              wxRA_SPECIFY_COLS),
               0, wxALL, 4);
    auto* get = new wxBoxSizer(wxVERTICAL);
    get->AddSpacer(10);
    get->Add(new wxButton(this, id_plotter_settings_get, "Get Data...", wxDefaultPosition, wxgen_gui.wide_button_size), 0, wxALL, 4);
    get->AddSpacer(10);
    get->Add(new wxTextCtrl(this, id_plotter_settings_name, "", wxDefaultPosition, wxSize(98, -1)), 0, wxALL, 4);
    first->Add(get);
    first->AddSpacer(50);
    auto* buttons = make_button_column(this);
    buttons->AddSpacer(10);
    buttons->Add(new wxButton(this, id_commands, "Commands...", wxDefaultPosition, wxgen_gui.wide_button_size), 0,
                 wxALL, 2);
    first->Add(buttons, 0, wxALL, 4);
    column->Add(first);
    auto* second = new wxBoxSizer(wxHORIZONTAL);
    // The index of these labels is stored unchanged as pen_change_mode, so their order matters as
    // well.
    const wxString modes[] = {"Use single pen - number:", "Change pens manually", "Change pens automatically"};
    second->Add(new wxRadioBox(this, id_pen_change, "Pen-change mode", wxDefaultPosition, wxDefaultSize, 3, modes, 1,
                               wxRA_SPECIFY_COLS),
                0, wxALL, 4);
    second->Add(value_field(this, id_single_pen, 40, "99"), 0, wxALL, 4);
    auto* grid = new wxFlexGridSizer(2, 2, 4);
    grid->Add(new wxStaticText(this, 18471, "Blank border:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, id_border, "", wxDefaultPosition, wxSize(60, -1)));
    grid->Add(new wxStaticText(this, 18471, "Speed number:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, id_speed, "", wxDefaultPosition, wxSize(60, -1)));
    second->Add(grid, 0, wxALL, 4);
    column->Add(second);
    SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

void Cppset::getpltr() {
    // The radio button just clicked is not in values.kind until the controls have been
    // transferred, so without this step the earlier kind would be used.
    TransferDataFromWindow();
    getpltr_kind(values.kind);
}

void Cppset::OnClickedButget(wxCommandEvent&) {
    getpltr();
    Refresh(true);
}

void Cppset::OnClickedButcommand(wxCommandEvent&) {
    // The commands dialog stores its values on its own OK, whatever happens to this dialog later.
    Cppcomm dialog;
    dialog.dodialog(this);
}

bool Cppset::dodialog(wxWindow* parent) {
    values = cppset_load();
    if (!initvalidialog(parent, this, "Pen Plotter Settings", "STR_PPSETTINGS")) return false;
    wxDesignerfunc(nullptr, true);
    DDX_Radio(id_plotter_settings_kind, values.kind);
    DDX_Text(id_plotter_settings_name, &values.name, false, 63);
    DDX_Radio(id_pen_change, values.pen_change);
    DDX_Text(id_single_pen, values.single_pen, false, 0, 0);
    DDX_Text(id_border, values.blank_border, false, 0, 0);
    DDX_Text(id_speed, values.speed, false, 0, 0);
    TransferDataToWindow();
    // Cancel skips cppset_store, but it does not take back what Get Data or the commands dialog
    // has already changed in wxgen.
    if (MyShowModal() != id_dialog_ok) return false;
    cppset_store(values);
    return true;
}
