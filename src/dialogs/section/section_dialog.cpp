/*
 * Edits the section height, type and scaling, and leads to the dialogs for zones, line colours and
 * patterns. The three settings are copied from bc into values, bound to the controls, and written
 * back after the modal loop unless it ended with Cancel. The sub-dialogs work on bc directly and
 * store on their own OK, independently of this dialog. Adding the section edges ends the dialog
 * with a code of its own, which the caller sees as false.
 */
#include "section_dialog.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/section.h"
#include "section_colours_dialog.h"
#include "section_layout.h"
#include "section_patterns_dialog.h"
#include "zone_dialog.h"

namespace {

// One id serves to create a control, to route its event or to bind its value, so these constants
// are the link between the layout, the event table and dodialog.
constexpr int id_section_type = 6092;
constexpr int id_zone_settings = 6490;
constexpr int id_height_label = 6001;
constexpr int id_height = 6019;
constexpr int id_section_scaling = 6106;
constexpr int id_section_add = 6027;
constexpr int id_colours = 6491;
constexpr int id_section_patterns = 6492;

// A button as tall as the wide buttons, as wide as its label.
wxSize wide_button_height() { return wxgen_gui.wide_button_size.y > 0 ? wxSize(-1, wxgen_gui.wide_button_size.y) : wxDefaultSize; }

}  // namespace

SectionValues section_load() { return {bc.section_height, bc.section_type, bc.section_scaling}; }

void section_store(const SectionValues& values) {
    bc.section_height = values.height;
    bc.section_type = values.type;
    bc.section_scaling = values.scaling;
}

wxBEGIN_EVENT_TABLE(Csection, Validialog)
    EVT_BUTTON(id_section_add, Csection::OnClickedButadd)
    EVT_BUTTON(id_colours, Csection::OnClickedButcolors)
    EVT_BUTTON(id_zone_settings, Csection::OnClickedButzset)
    EVT_BUTTON(id_section_patterns, Csection::OnClickedButpat)
wxEND_EVENT_TABLE()

void Csection::wxDesignerfunc() {
    const int border = button_border();
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    const wxString types[] = {"Single section outline", "Growth zones"};
    // The position of a string is the stored value: 0 for the outline, 1 for growth zones.
    // Reordering the strings would change the meaning of saved settings. One column stacks the
    // choices, while the scaling box below uses one row.
    top->Add(new wxRadioBox(this, id_section_type, "Type", wxDefaultPosition, wxDefaultSize, 2, types, 1, wxRA_SPECIFY_COLS),
             0, wxALL, 2);
    auto* zone_column = new wxBoxSizer(wxVERTICAL);
    zone_column->Add(20, 20);
    zone_column->Add(new wxButton(this, id_zone_settings, "Zone Settings", wxDefaultPosition, wide_button_height()), 0,
                     wxALL, border);
    top->Add(zone_column, 0, wxALL, 0);
    top->Add(40, 20);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    add_standard_buttons(this, buttons, {id_dialog_ok, id_dialog_cancel, id_dialog_help});
    top->Add(buttons, 0, wxALL, 0);
    column->Add(top, 0, wxALL, 0);

    auto* height = new wxBoxSizer(wxHORIZONTAL);
    height->Add(new wxStaticText(this, id_height_label, "Section height (x coordinate):"), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 2);
    height->Add(new wxTextCtrl(this, id_height, wxString(), wxDefaultPosition, wxSize(60, -1)), 0, wxALL, 2);
    column->Add(height, 0, wxALL, 0);

    auto* scaling = new wxBoxSizer(wxHORIZONTAL);
    const wxString scalings[] = {"Section only", "All corners"};
    scaling->Add(new wxRadioBox(this, id_section_scaling, "Scaling", wxDefaultPosition, wxDefaultSize, 2, scalings, 1,
                                wxRA_SPECIFY_ROWS),
                 0, wxALL, 2);
    scaling->Add(20, 10);
    column->Add(scaling, 0, wxALL, 0);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxButton(this, id_section_add, "Add Section Edges to Whole Crystal", wxDefaultPosition, wide_button_height()), 0,
                wxALL, border);
    bottom->Add(10, 10);
    bottom->Add(new wxButton(this, id_colours, "Line Colors", wxDefaultPosition, wide_button_height()), 0, wxALL, border);
    bottom->Add(10, 10);
    bottom->Add(new wxButton(this, id_section_patterns, "Patterns/Pens", wxDefaultPosition, wide_button_height()), 0, wxALL, border);
    column->Add(bottom, 0, wxALL, 0);

    SetSizer(column);
    // Fit sizes the window to its contents, and SetSizeHints then keeps the user from shrinking it
    // below that size.
    column->Fit(this);
    column->SetSizeHints(this);
}

bool Csection::dodialog(wxWindow* parent) {
    if (!initvalidialog(parent, this, "Sections and Growth Zones", "STR_INPUT1_SECTIONS")) return false;
    wxDesignerfunc();
    // values must be loaded before it is bound, so that the fields start from the current
    // settings. Until section_store runs, bc keeps the old ones.
    values = section_load();
    DDX_Text(id_height, values.height, false, -1e10, 1e10);
    DDX_Radio(id_section_type, values.type);
    DDX_Radio(id_section_scaling, values.scaling);
    const int result = MyShowModal();
    // Everything except Cancel stores. After Add the result is section_added_code, so values is
    // written back too, but the last line returns false because the code is not OK.
    if (result == id_dialog_cancel) return false;
    section_store(values);
    return result == id_dialog_ok;
}

void Csection::OnClickedButadd(wxCommandEvent& WXUNUSED(event)) {
    // When no edges could be added the dialog simply stays open.
    if (add_section_to_crystal()) EndModal(section_added_code);
}

void Csection::OnClickedButzset(wxCommandEvent& WXUNUSED(event)) {
    // An OK in this sub-dialog writes to bc at once, so a later Cancel in the parent does not take
    // the zone settings back. The same holds for the colours and patterns below.
    Czone dialog;
    dialog.dodialog(this);
}

void Csection::OnClickedButcolors(wxCommandEvent& WXUNUSED(event)) {
    Cseccol dialog;
    dialog.dodialog(this);
}

void Csection::OnClickedButpat(wxCommandEvent& WXUNUSED(event)) {
    Csectpat dialog;
    dialog.dodialog(this);
}
