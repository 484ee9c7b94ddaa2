/*
 * Edits the PostScript resolution, page size, margins and transfer mode held in wxgen, shown in
 * the length unit of the preferences. Lengths are multiplied by the unit factor on loading and
 * divided by it on storing, while the resolution goes the other way, so wxgen keeps the same base
 * unit whatever is shown. dodialog loads, builds and binds the controls, then stores only after
 * OK. The custom transfer function is edited in a separate dialog that does not touch the values
 * held here.
 */
#include "postscript_settings_dialog.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>
#include <string>

#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "output_frame.h"
#include "transfer_dialog.h"

namespace {
constexpr int id_dots_label = 18466;
constexpr int id_postscript_settings_resolution = 18497;
constexpr int id_transfer = 18468;
constexpr int id_set_custom = 18539;
constexpr int id_postscript_settings_label = 18471;
constexpr int id_page_x = 18488;
constexpr int id_page_y = 18489;
constexpr int id_margin_x = 18486;
constexpr int id_margin_y = 18487;

// strnlen stops at the size of the array, so a name that fills its whole field without a closing
// zero is still read within bounds.
wxString page_unit_name() {
    const int u = wxgen.units_cm ? 1 : 0;
    return wxString::FromUTF8(std::string(wxgen.unit_names[u], strnlen(wxgen.unit_names[u], sizeof wxgen.unit_names[u])));
}
}  // namespace

wxBEGIN_EVENT_TABLE(Cpsset, Validialog)
    EVT_BUTTON(id_set_custom, Cpsset::OnClickedButtrans)
wxEND_EVENT_TABLE()

PsSetValues cpsset_load() {
    // Dots per unit shrink as the unit gets smaller, so the resolution is divided where lengths
    // are multiplied. With a factor of 2.54, 300 dots per inch show as about 118.11 per centimetre
    // and a page width of 8.5 shows as 21.59.
    const double f = length_unit_factor();
    PsSetValues v;
    v.transfer_mode = wxgen.ps_transfer_mode;
    v.resolution = wxgen.ps_dpi / f;
    v.margin_x = wxgen.ps_margin_x * f;
    v.margin_y = wxgen.ps_margin_y * f;
    v.page_x = wxgen.ps_page_x * f;
    v.page_y = wxgen.ps_page_y * f;
    return v;
}

void cpsset_store(const PsSetValues& v) {
    // The factor is read afresh, so the unit must be the one cpsset_load used. A width loaded as
    // 21.59 at 2.54 but stored at 1 would stay 21.59 instead of returning to 8.5.
    const double f = length_unit_factor();
    wxgen.ps_transfer_mode = v.transfer_mode;
    wxgen.ps_dpi = v.resolution * f;
    wxgen.ps_page_x = v.page_x / f;
    wxgen.ps_page_y = v.page_y / f;
    wxgen.ps_margin_x = v.margin_x / f;
    wxgen.ps_margin_y = v.margin_y / f;
}

wxString cpsset_dots_label() { return "Dots per " + page_unit_name(); }
wxString cpsset_page_label() { return "Page (" + page_unit_name() + ")"; }

void Cpsset::wxDesignerfunc(wxPanel*, bool fit) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* dots = new wxBoxSizer(wxHORIZONTAL);
    // This text is a placeholder; dodialog replaces it through the label id with the wording for
    // the current unit.
    dots->Add(new wxStaticText(this, id_dots_label, "Dots per inch:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    dots->Add(new wxTextCtrl(this, id_postscript_settings_resolution, "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, 4);
    dots->AddSpacer(20);
    left->Add(dots);
    auto* transfer = new wxBoxSizer(wxHORIZONTAL);
    // The order matches transfer_mode: index 0 is linear, index 1 custom.
    const wxString kinds[] = {"Linear", "Custom"};
    transfer->Add(new wxRadioBox(this, id_transfer, "Transfer function", wxDefaultPosition, wxDefaultSize, 2, kinds, 1,
                                 wxRA_SPECIFY_COLS),
                  0, wxALL, 4);
    transfer->Add(new wxButton(this, id_set_custom, "Set Custom Function...", wxDefaultPosition,
                               wxgen_gui.wide_button_size),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    left->Add(transfer);
    top->Add(left);
    top->Add(make_button_column(this), 0, wxALL, 4);
    column->Add(top);

    auto* page = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Page ( in. )  "), wxVERTICAL);
    // The grid has three columns and fills row by row, so the order of the Add calls is the
    // layout: a caption, then the across field, then the down field.
    auto* grid = new wxFlexGridSizer(3, 2, 2);
    // Several captions share this id, so a lookup by id could not tell them apart; the label that
    // changes later has its own id.
    grid->Add(new wxStaticText(this, id_postscript_settings_label, "Size:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, id_page_x, "", wxDefaultPosition, wxSize(84, -1)));
    grid->Add(new wxTextCtrl(this, id_page_y, "", wxDefaultPosition, wxSize(81, -1)));
    grid->Add(new wxStaticText(this, id_postscript_settings_label, "Margin:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, id_margin_x, "", wxDefaultPosition, wxSize(84, -1)));
    grid->Add(new wxTextCtrl(this, id_margin_y, "", wxDefaultPosition, wxSize(81, -1)));
    // The blank text fills the first cell of the last row, which keeps "Across" and "Down" under
    // their columns.
    grid->Add(new wxStaticText(this, 18462, "  "));
    grid->Add(new wxStaticText(this, id_postscript_settings_label, "Across"), 0, wxALIGN_CENTER_HORIZONTAL);
    grid->Add(new wxStaticText(this, id_postscript_settings_label, "Down"), 0, wxALIGN_CENTER_HORIZONTAL);
    page->Add(grid, 0, wxALL, 4);
    // Replaces the fixed inch caption given to the box above with the one for the current unit.
    page->GetStaticBox()->SetLabel(cpsset_page_label());
    column->Add(page, 0, wxALL, 4);
    column->Add(new wxStaticText(this, id_postscript_settings_label, "Note: units (in/cm) for this dialog are set in the"), 0,
                wxLEFT | wxRIGHT, 4);
    column->Add(new wxStaticText(this, id_postscript_settings_label, "Settings/Preferences dialog not the PostScript dialog"), 0,
                wxLEFT | wxRIGHT | wxBOTTOM, 4);
    SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

// Opens whichever transfer mode is selected, and leaves that choice as it is.
void Cpsset::OnClickedButtrans(wxCommandEvent&) {
    Ctransfer dialog;
    dialog.dodialog(this);
}

// Cancel, or a failed initvalidialog, returns before cpsset_store, so the settings edited in this
// dialog stay as they were.
bool Cpsset::dodialog(wxWindow* parent) {
    values = cpsset_load();
    if (!initvalidialog(parent, this, "PostScript Settings", "STR_OUTPUT_PSSET")) return false;
    wxDesignerfunc(nullptr, true);
    DDX_Text(id_postscript_settings_resolution, values.resolution, false, 0, 0);
    DDX_Radio(id_transfer, values.transfer_mode);
    DDX_Text(id_page_x, values.page_x, false, 0, 0);
    DDX_Text(id_page_y, values.page_y, false, 0, 0);
    DDX_Text(id_margin_x, values.margin_x, false, 0, 0);
    DDX_Text(id_margin_y, values.margin_y, false, 0, 0);
    SetDlgItemText(id_dots_label, cpsset_dots_label());
    TransferDataToWindow();
    // The label was changed after the sizer had measured the placeholder, so the controls are laid
    // out again for the new text width.
    Layout();
    if (MyShowModal() != id_dialog_ok) return false;
    cpsset_store(values);
    return true;
}
