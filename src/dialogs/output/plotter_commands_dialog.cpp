/*
 * Edits the command words and limits of the pen plotter. One table ties each word's control to its
 * array in wxgen and its member in PpcommValues, so loading, storing, layout and binding loop over
 * the same rows. The numbers are handled one by one, some in another form than wxgen keeps them.
 * dodialog works on the copy in values, and wxgen changes when OK calls cppcomm_store.
 */
#include "plotter_commands_dialog.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "model/blocks.h"
#include "dialogs/base/validialog.h"
#include "output_frame.h"

namespace {
constexpr int id_plotter_commands_name = 18466;
constexpr int id_plotter_commands_type = 18468;
constexpr int id_max_x = 18529;
constexpr int id_max_y = 18531;
constexpr int id_finish_x = 18530;
constexpr int id_finish_y = 18532;
constexpr int id_units_label = 18534;
constexpr int id_plotter_commands_units = 18533;

// One command word: its field id, label, the setting and the setting's size.
struct Word {
    int id;
    const char* label;
    char* field;
    std::size_t size;
    wxString PpcommValues::*value;
};

// Rows point straight at the arrays in wxgen, so a store through field changes the live settings.
// The size comes from the array itself, and value is a member pointer that works with whichever
// PpcommValues is at hand. The table is built at the first call.
const Word* words() {
    static const Word table[] = {
        {18524, "Move - pen up (6):", wxgen.hpgl_move, sizeof wxgen.hpgl_move, &PpcommValues::move},
        {18522, "Move - pen down (6):", wxgen.hpgl_draw, sizeof wxgen.hpgl_draw, &PpcommValues::draw},
        {18525, "Raise pen (6):", wxgen.hpgl_raise, sizeof wxgen.hpgl_raise, &PpcommValues::raise},
        {18528, "Pen speed (6):", wxgen.hpgl_speed, sizeof wxgen.hpgl_speed, &PpcommValues::speed},
        {18521, "Change pen (6):", wxgen.hpgl_pen_select, sizeof wxgen.hpgl_pen_select, &PpcommValues::pen_select},
        {18523, "Start plot (12):", wxgen.hpgl_start, sizeof wxgen.hpgl_start, &PpcommValues::start},
        {18526, "End plot (12):", wxgen.hpgl_end, sizeof wxgen.hpgl_end, &PpcommValues::end},
        {18527, "Terminator(2):", wxgen.hpgl_terminator, sizeof wxgen.hpgl_terminator, &PpcommValues::terminator},
    };
    return table;
}
// Must equal the number of rows in words(): a larger count would read past the table, and a
// smaller one would leave the last words out of the dialog.
constexpr int word_count = 8;

}  // namespace

PpcommValues cppcomm_load() {
    PpcommValues v;
    for (int i = 0; i < word_count; ++i) {
        const Word& w = words()[i];
        // strnlen stops at the array's size, so a word that fills its array without a terminator
        // is still read correctly.
        v.*w.value = wxString::FromUTF8(std::string(w.field, strnlen(w.field, w.size)));
    }
    // The setting counts from 1 and the radio box from 0, so a pen type of 2 selects Multiple-pen.
    // Values other than 1 and 2 show as Single-pen, and OK then stores 1.
    v.type = wxgen.plotter_pen_type - 1;
    if (v.type < 0 || v.type > 1) v.type = 0;
    // The settings keep the plotter's centre, while the dialog shows the full extent: a centre at
    // 5182 appears as a maximum of 10364. cppcomm_store halves it again.
    v.max_x = 2.0 * wxgen.plotter_center_x;
    v.max_y = 2.0 * wxgen.plotter_center_y;
    v.finish_x = wxgen.plotter_finish_x;
    v.finish_y = wxgen.plotter_finish_y;
    // Converted from units per inch to units per shown length unit. With 1000 units per inch and a
    // factor of 2.5, the field shows 400; storing multiplies by the same factor and gives 1000
    // back.
    v.units = wxgen.plotter_units_per_inch / length_unit_factor();
    return v;
}

void cppcomm_store(const PpcommValues& v) {
    for (int i = 0; i < word_count; ++i) {
        const Word& w = words()[i];
        const std::string text((v.*w.value).utf8_str());
        // The precision leaves one byte for the terminator, so an array of 7 bytes takes at most 6
        // bytes of text. The limit counts UTF-8 bytes, not characters.
        std::snprintf(w.field, w.size, "%.*s", static_cast<int>(w.size - 1), text.c_str());
    }
    wxgen.plotter_pen_type = v.type + 1;
    wxgen.plotter_center_x = v.max_x * 0.5;
    wxgen.plotter_finish_x = v.finish_x;
    wxgen.plotter_center_y = v.max_y * 0.5;
    wxgen.plotter_finish_y = v.finish_y;
    wxgen.plotter_units_per_inch = v.units * length_unit_factor();
}

wxString cppcomm_units_label() {
    // Index 1 of unit_names is the centimetre name and index 0 the other unit; at most four
    // characters of it are read.
    const int u = wxgen.units_cm ? 1 : 0;
    return "Units/" + wxString::FromUTF8(std::string(wxgen.unit_names[u], strnlen(wxgen.unit_names[u], 4)));
}

void Cppcomm::wxDesignerfunc(wxPanel*, bool fit) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    first->Add(new wxStaticText(this, id_plotter_commands_name, "HPGL Plotters", wxDefaultPosition, wxSize(210, -1)), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    add_dialog_buttons(this, buttons);
    first->Add(buttons);
    column->Add(first);
    auto* second = new wxBoxSizer(wxHORIZONTAL);
    auto* commands = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Commands (max. characters)"), wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 2, 4);
    // Labels and fields come from the table in its order, two cells to a grid row.
    for (int i = 0; i < word_count; ++i) {
        grid->Add(new wxStaticText(this, 18471, words()[i].label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(this, words()[i].id, "", wxDefaultPosition, wxSize(81, -1)));
    }
    commands->Add(grid, 0, wxALL, 4);
    second->Add(commands, 0, wxALL, 4);
    auto* right = new wxBoxSizer(wxVERTICAL);
    const wxString types[] = {"Single-pen", "Multiple-pen"};
    right->Add(new wxRadioBox(this, id_plotter_commands_type, "Type", wxDefaultPosition, wxDefaultSize, 2, types, 1, wxRA_SPECIFY_ROWS),
               0, wxALL, 4);
    auto* parameters = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Parameters (plotter units)"), wxVERTICAL);
    auto* numbers = new wxFlexGridSizer(2, 2, 4);
    const std::pair<int, const char*> rows[] = {{id_max_x, "Maximum x:"}, {id_max_y, "Maximum y:"},
                                                {id_finish_x, "x at finish:"}, {id_finish_y, "y at finish:"},
                                                {id_plotter_commands_units, "Units/cm.:"}};
    for (auto [id, label] : rows) {
        // This one label has an id of its own because dodialog replaces its text with the unit in
        // use. The other labels share an id, as nothing looks them up.
        numbers->Add(new wxStaticText(this, id == id_plotter_commands_units ? id_units_label : 18471, label), 0,
                     wxALIGN_CENTER_VERTICAL);
        numbers->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(84, -1)));
    }
    parameters->Add(numbers, 0, wxALL, 4);
    right->Add(parameters, 0, wxALL, 4);
    second->Add(right);
    column->Add(second);
    SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

bool Cppcomm::dodialog(wxWindow* parent) {
    values = cppcomm_load();
    if (!initvalidialog(parent, this, "Pen Plotter Commands", "STR_PPCOMMAND")) return false;
    wxDesignerfunc(nullptr, true);
    // The length limit is one less than the array, so what can be typed matches what cppcomm_store
    // can keep.
    for (int i = 0; i < word_count; ++i)
        DDX_Text(words()[i].id, &(values.*words()[i].value), false, static_cast<int>(words()[i].size - 1));
    DDX_Radio(id_plotter_commands_type, values.type);
    DDX_Text(id_max_x, values.max_x, false, 0, 0);
    DDX_Text(id_max_y, values.max_y, false, 0, 0);
    DDX_Text(id_finish_x, values.finish_x, false, 0, 0);
    DDX_Text(id_finish_y, values.finish_y, false, 0, 0);
    DDX_Text(id_plotter_commands_units, values.units, false, 0, 0);
    // The name and unit label are set after wxDesignerfunc has created their controls, and Layout
    // follows because the new texts can differ in width.
    SetDlgItemText(id_plotter_commands_name, wxString::FromUTF8(std::string(wxgen.plotter_name, strnlen(wxgen.plotter_name, 64))));
    SetDlgItemText(id_units_label, cppcomm_units_label());
    TransferDataToWindow();
    Layout();
    if (MyShowModal() != id_dialog_ok) return false;
    cppcomm_store(values);
    return true;
}
