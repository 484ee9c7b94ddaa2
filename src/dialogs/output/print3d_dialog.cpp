/*
 * Asks for the type, scale and object separation of a 3D printer file, then writes the file. The
 * settings go from p3d into a Print3DValues, through the controls, and back into p3d after OK. The
 * two writers take no arguments, so the choices have to be stored in p3d before either is called.
 */
#include "print3d_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/print3d_settings.h"
#include "model/blocks.h"
#include "output_writers.h"

#include <utility>

namespace {
constexpr int id_print3d_file_type = 6092;
constexpr int id_apply_scale = 6589;
constexpr int id_print3d_scale_label = 6001;
constexpr int id_print3d_scale = 6097;
constexpr int id_separate_stl = 6059;
constexpr int id_separate_obj = 6590;
}  // namespace

Print3DValues cprint3d_load() {
    Print3DValues v;
    v.apply_scale = p3d.apply_scale != 0;
    v.separate_stl = p3d.separate_stl != 0;
    v.separate_obj = p3d.separate_obj != 0;
    // Any stored number other than 0 counts as 1, which keeps the index within the two radio
    // buttons.
    v.file_type = p3d.file_type != 0 ? 1 : 0;
    v.scale = p3d.scale;
    return v;
}

void cprint3d_store(const Print3DValues& v) {
    p3d.apply_scale = v.apply_scale ? 1 : 0;
    p3d.separate_stl = v.separate_stl ? 1 : 0;
    p3d.separate_obj = v.separate_obj ? 1 : 0;
    // The scale is kept even when "Apply scale" is off, so the number is there the next time the
    // dialog opens.
    p3d.scale = v.scale;
    p3d.file_type = v.file_type;
}

void CPrint3D::wxDesignerfunc(wxPanel*, bool fit) {
    const int border = wxgen.sizer_border;
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(70, 20);
    for (auto [id, label] : {std::pair<int, const char*>{id_dialog_help, "Help"}, {id_dialog_cancel, "Cancel"},
                             {id_dialog_ok, "OK"}})
        buttons->Add(new wxButton(this, id, label, wxDefaultPosition, wxSize(56, 20)), 0, wxALL, border);
    column->Add(buttons, 0, wxALL, border);

    // The order fixes file_type: index 0 is .stl and 1 is .obj, which dodialog tests when it picks
    // the writer.
    const wxString types[] = {"StereoLithography (.stl)", "Wavefront (.obj)"};
    column->Add(new wxRadioBox(this, id_print3d_file_type, "Type of file", wxDefaultPosition, wxDefaultSize, 2, types, 1,
                               wxRA_SPECIFY_COLS),
                0, wxALL, border);
    auto* scale = new wxBoxSizer(wxHORIZONTAL);
    scale->Add(new wxCheckBox(this, id_apply_scale, "Apply scale"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    scale->Add(new wxStaticText(this, id_print3d_scale_label, "Scale factor:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    scale->Add(new wxTextCtrl(this, id_print3d_scale, "", wxDefaultPosition, wxSize(50, -1)), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, border);
    column->Add(scale, 0, wxALL, border);
    // Both separation switches can be set whichever file type is selected, and both are stored.
    column->Add(new wxCheckBox(this, id_separate_stl, "Separate objects for .stl"), 0, wxALL, border);
    column->Add(new wxCheckBox(this, id_separate_obj, "Separate objects/colors for .obj"), 0, wxALL, border);
    SetSizer(column);
    if (fit) column->SetSizeHints(this);
}

bool CPrint3D::dodialog(wxWindow* parent) {
    values = cprint3d_load();
    if (!initvalidialog(parent, this, "3D Printer File", "STR_PRINT3D")) return false;
    wxDesignerfunc(nullptr, true);
    DDX_Radio(id_print3d_file_type, values.file_type);
    DDX_Check(id_apply_scale, values.apply_scale);
    DDX_Text(id_print3d_scale, values.scale, false, 0.0, 0.0);
    DDX_Check(id_separate_stl, values.separate_stl);
    DDX_Check(id_separate_obj, values.separate_obj);
    TransferDataToWindow();
    // Cancel leaves before the store, so p3d stays unchanged and no file is written.
    if (MyShowModal() != id_dialog_ok) return false;
    cprint3d_store(values);
    if (p3d.file_type == 1)
        print3dOBJ();
    else
        print3dSTL();
    // True means that OK was pressed; the writers' outcome is not looked at here.
    return true;
}
