/*
 * Asks for the options of a structure import and answers the import code's questions through
 * dialogs. Values travel from impgen_load into the dialog's members, which the controls are bound
 * to, and return through impgen_store only after OK. The import code reaches the dialogs through
 * the ImportChoices interface, so install_import_choices has to run before an import can use them.
 * One static object serves all those requests.
 */
#include "impgen.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "dialogs/base/ciflst.h"
#include "dialogs/base/filechooser.h"
#include "dialogs/base/shell_globals.h"
#include "import/import_frame.h"
#include "model/blocks.h"

namespace {

constexpr int id_heading = 6017;
constexpr int id_extension_label = 6001;
constexpr int id_extension = 6019;
constexpr int id_read_defaults = 6546;
constexpr int id_symmetry_source = 6159;

}  // namespace

void Cimpgen::wxDesignerfunc(wxWindow* panel, bool call_fit, bool set_sizer) {
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // The text is a placeholder that dodialog replaces with the heading of the current format; the
    // fixed width of 200 reserves room for it.
    top->Add(new wxStaticText(panel, id_heading, "Static0", wxDefaultPosition, wxSize(200, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(new wxButton(panel, id_dialog_help, "Help", wxDefaultPosition, standard_button_size()), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 2);
    top->Add(new wxButton(panel, id_dialog_cancel, "Cancel", wxDefaultPosition, standard_button_size()), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 2);
    top->Add(new wxButton(panel, id_dialog_ok, "OK", wxDefaultPosition, standard_button_size()), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 2);
    column->Add(top, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(new wxCheckBox(panel, id_read_defaults, "Read default display parameters"), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 5);
    middle->Add(40, 20, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    middle->Add(new wxStaticText(panel, id_extension_label, "File extension: "), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    middle->Add(new wxTextCtrl(panel, id_extension, "IDC_EDIT1", wxDefaultPosition, wxSize(45, -1)), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(middle, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    const wxString sources[] = {"Use space-group symbol", "Use positions as xyz"};
    // The two entries stand in a single column. Their order matters, because symmetry_source holds
    // the index: 0 for the space-group symbol, 1 for positions as xyz.
    bottom->Add(new wxRadioBox(panel, id_symmetry_source, "Source of symmetry", wxDefaultPosition, wxDefaultSize, 2,
                               sources, 1, wxRA_SPECIFY_COLS),
                0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bottom->Add(40, 20, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(bottom, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // call_fit is looked at only when set_sizer is true.
    if (set_sizer) {
        panel->SetSizer(column);
        if (call_fit) column->SetSizeHints(panel);
    }
}

bool Cimpgen::dodialog(wxWindow* parent) {
    // This copy is kept until OK, so heading and symmetry_enabled go back to impgen_store as they
    // were loaded, and only the three edited values differ.
    ImpgenValues values = impgen_load();
    extension = wxString::FromUTF8(values.extension);
    read_defaults = values.read_defaults;
    symmetry_source = values.symmetry_source;
    if (!initvalidialog(parent, this, "Import File", "STR_FILE_IMPGEN")) return false;
    wxDesignerfunc(this, true, true);
    // The bindings refer to members by control id, so the controls must have been created and the
    // members loaded by now.
    DDX_Text(id_extension, &extension, false, 0);
    DDX_Check(id_read_defaults, read_defaults);
    DDX_Radio(id_symmetry_source, symmetry_source);
    // The radio box is greyed out but stays bound, so it still shows the loaded choice and the
    // user cannot change it.
    if (!values.symmetry_enabled)
        if (wxWindow* radio = FindWindow(id_symmetry_source)) radio->Enable(false);
    SetDlgItemText(id_heading, wxString::FromUTF8(values.heading));
    // Leaving here on Cancel skips impgen_store, so the stored options remain as they were.
    if (MyShowModal() != id_dialog_ok) return false;
    values.extension = std::string(extension.utf8_str());
    values.read_defaults = read_defaults;
    values.symmetry_source = symmetry_source;
    impgen_store(values);
    return true;
}

bool doimpgen() {
    // Each run uses a new dialog object; what the user chose last time comes back through
    // impgen_load.
    Cimpgen dialog;
    return dialog.dodialog(visible_main_window());
}

namespace {

class DialogChoices : public kaldex::ImportChoices {
public:
    bool import_options() override { return doimpgen(); }
    bool choose_import_file(const std::string& caption, const std::string& ext, const std::string& description,
                            std::string& path) override {
        // The chooser writes into a fixed buffer of 256 bytes, terminator included. On Cancel the
        // function returns before path is assigned, so the caller's string is unchanged.
        char chosen[256] = {};
        if (!getfilename(choose_to_open, caption.c_str(), ext.c_str(), description.c_str(), chosen, sizeof chosen)) return false;
        path = chosen;
        return true;
    }
    int choose_data_set() override {
        Cciflst dialog;
        return dialog.dodialog(visible_main_window());
    }
};

}  // namespace

void install_import_choices() {
    // The import code is given the address of this object, so it must outlive the call, which a
    // local without static would not. Calling the function again installs the same object.
    static DialogChoices choices;
    kaldex::set_import_choices(&choices);
}
