// Runs a structure reader on a text written to a file, through switchimport with scripted
// choices, and keeps the atom records the reader handed to the atom sink.
#pragma once

#include <string>
#include <vector>

#include "import_fixture.h"
#include "import_ops.h"

namespace reader_test {

inline std::vector<_impat> atoms;

// What the scripted choices saw.
struct Seen {
    std::string caption, ext;
    int data_set_calls = 0;
    int offered_data_sets = 0;
};

inline int import_text(int format, const std::string& text, const std::string& file_name, int symmetry_source = 0,
                       int data_set = 1, Seen* seen = nullptr) {
    import_test::reset_model();
    wxgen.import_symmetry_source = symmetry_source;
    atoms.clear();
    set_atom_watcher([](const _impat& atom) { atoms.push_back(atom); });
    import_test::TempFile f(text, file_name);
    import_test::ScriptedChoices choices;
    choices.path = f.path();
    choices.data_set = data_set;
    const int result = switchimport(format);
    set_atom_watcher(nullptr);
    if (seen) *seen = {choices.caption, choices.ext, choices.data_set_calls, choices.offered_data_sets};
    return result;
}

}  // namespace reader_test
