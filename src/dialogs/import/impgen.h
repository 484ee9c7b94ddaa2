// "Import File": the import options dialog every structure reader shows before its file chooser
// (default extension of the format, source of the symmetry, read-defaults switch), and the
// choices of the running import (options, file, data set) for the readers.
#pragma once

#include "dialogs/base/validialog.h"
#include "import/import_options.h"

class Cimpgen : public Validialog {
public:
    // Load from the model, run modally and store on OK; true on OK.
    bool dodialog(wxWindow* parent);

    void wxDesignerfunc(wxWindow* panel, bool call_fit, bool set_sizer);

private:
    wxString extension;
    bool read_defaults = false;
    int symmetry_source = 0;
};

// Run the import options dialog with the start window as parent.
bool doimpgen();

// Install the dialogs as the import choices of the readers.
void install_import_choices();
