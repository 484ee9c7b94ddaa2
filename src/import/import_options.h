// Values of the "Import File" options dialog for the format being imported: its default file
// extension, the source of the space-group symmetry and the read-defaults switch.
#pragma once

#include <string>

struct ImpgenValues {
    std::string heading;        // "Import %s file" with the format's title
    std::string extension;      // default extension of the format, as typed
    bool read_defaults = false; // "Read default display parameters"
    int symmetry_source = 0;    // 0 space-group symbol, 1 positions as xyz
    bool symmetry_enabled = true;  // false for formats whose readers choose the source themselves
};

// The values of wxgen.import_format.
ImpgenValues impgen_load();

// On OK: the switch, the extension (a dot put in front of a text without one, which then keeps
// three characters; a text with its dot cut to a dot and three characters) and the source.
void impgen_store(const ImpgenValues& values);
