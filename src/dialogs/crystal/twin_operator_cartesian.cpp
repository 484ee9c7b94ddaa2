#include "twin_operator_cartesian.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/blocks.h"

namespace {

constexpr int id_type = 6092;
constexpr int id_angle = 6019;
constexpr int id_index[3] = {6036, 6037, 6039};

}  // namespace

void Qtopdat::wxDesignerfunc() {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(head_row(50), 0, wxEXPAND | wxALL, 0);

    auto* type_row = new wxBoxSizer(wxHORIZONTAL);
    const wxString kinds[] = {"Reflection", "Rotation - Angle (deg.):"};
    type_row->Add(new wxRadioBox(this, id_type, "Operation type", wxDefaultPosition, wxDefaultSize, 2, kinds, 1,
                                 wxRA_SPECIFY_COLS),
                  0, wxALL, border);
    type_row->Add(new wxTextCtrl(this, id_angle, wxString(), wxDefaultPosition, wxSize(90, -1)), 0,
                  wxTOP | wxLEFT | wxRIGHT, 20 + border);
    column->Add(type_row, 0, wxALL, 0);

    auto* index_row = new wxBoxSizer(wxHORIZONTAL);
    index_row->Add(new wxStaticText(this, 6001, "Indices:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    for (int id : id_index)
        index_row->Add(new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(100, -1)), 0, wxALL, border);
    column->Add(index_row, 0, wxALL, 0);
    column->Add(new wxStaticText(this, 6001, "hkl for reflection - uvw for rotation"), 0, wxALL, border);

    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
}

void Qtopdat::bind_fields() {
    const long context = wxgen.ddx_context;
    DDX_Text(context, id_angle, values.angle, false, 0.0, 0.0);
    DDX_Text(context, id_index[0], values.q[0], false, 0.0, 0.0);
    DDX_Text(context, id_index[1], values.q[1], false, 0.0, 0.0);
    DDX_Text(context, id_index[2], values.q[2], false, 0.0, 0.0);
    DDX_Radio(context, id_type, values.optype);
}

bool Qtopdat::dodialog(int n, int isnew, wxWindow* parent) {
    return run(n, isnew, true, parent, "Twin Operator (Cartesian)", "STR_INPUT1_TWINOPCART");
}
