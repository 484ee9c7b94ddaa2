// "Import a File": the choice of the format of a structure file before an import.
#pragma once

#include "validialog.h"

// Position in the import choice, loaded from last_import_choice (a position the list does not
// have becomes the first entry).
int butimport_load();
// On OK: last_import_choice := choice; returns the import format number of the position,
// or -1 when the position is not in the list.
int butimport_store(int choice);

class Cbutimport : public Validialog {
public:
    // The import format number of the chosen entry; -1 on Cancel; 0 when the dialog cannot be
    // created.
    int dodialog(wxWindow* parent);

private:
    void wxDesignerfunc();

    int choice = 0;  // selected position of the choice
};
