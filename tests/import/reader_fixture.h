// Runs a structure reader on a file with scripted choices, and keeps the atom records the reader
// handed to the atom sink.
#pragma once

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "import_fixture.h"
#include "initial.h"
#include "import_ops.h"
#include "user_seam.h"

namespace reader_test {

// Numbers in the fixed-column layout F8.4, one line.
inline std::string f8(std::initializer_list<double> values) {
    std::string text;
    char field[16];
    for (double v : values) {
        std::snprintf(field, sizeof field, "%8.4f", v);
        text += field;
    }
    return text + "\n";
}

inline std::vector<_impat> atoms;

// What the scripted choices saw.
struct Seen {
    std::string caption, ext;
    int data_set_calls = 0;
    int offered_data_sets = 0;
    int preselected = 0;  // the data set the chooser showed selected
};

// A reader run: switchimport of a format, or a reader called directly.
using Read = std::function<int()>;
inline Read through(int format) {
    return [format] { return switchimport(format); };
}

// The line an import adds to a message that does not name its file.
inline std::string file_line(const std::string& path) { return "\nFile: " + path; }

// Between an import and the test's seam: hands each text on without the line that names the import
// file, so that tests script the readers' own texts (bad_input_test checks that line).
class WithoutFileLine : public kaldex::UserSeam {
public:
    explicit WithoutFileLine(const std::string& path) : line_(file_line(path)), outer_(&kaldex::user_seam()) {
        previous_ = kaldex::set_user_seam(this);
    }
    ~WithoutFileLine() override { kaldex::set_user_seam(previous_); }
    WithoutFileLine(const WithoutFileLine&) = delete;
    WithoutFileLine& operator=(const WithoutFileLine&) = delete;
    int message(const std::string& text, const std::string& caption, long style) override {
        const bool named = text.size() >= line_.size() && text.compare(text.size() - line_.size(), line_.size(), line_) == 0;
        return outer_->message(named ? text.substr(0, text.size() - line_.size()) : text, caption, style);
    }
    void busy(bool on) override { outer_->busy(on); }
    void bell() override { outer_->bell(); }

private:
    std::string line_;
    kaldex::UserSeam* outer_;
    kaldex::UserSeam* previous_ = nullptr;
};

// Run read with the file chooser answering path and the data-set chooser answering data_set;
// the model is taken as it is. Unless file_lines is set, the texts reach the test's seam without
// the line that names the file.
inline int read_path(const Read& read, const std::string& path, int data_set = 1, Seen* seen = nullptr,
                     bool file_lines = false) {
    atoms.clear();
    set_atom_watcher([](const _impat& atom) { atoms.push_back(atom); });
    std::optional<WithoutFileLine> without;
    if (!file_lines) without.emplace(path);
    import_test::ScriptedChoices choices;
    choices.path = path;
    choices.data_set = data_set;
    const int result = read();
    set_atom_watcher(nullptr);
    if (seen)
        *seen = {choices.caption, choices.ext, choices.data_set_calls, choices.offered_data_sets, choices.preselected};
    return result;
}

// Text written to a file named file_name, read into the model as it is.
inline int read_text(const Read& read, const std::string& text, const std::string& file_name, int data_set = 1,
                     Seen* seen = nullptr) {
    import_test::TempFile f(text, file_name);
    return read_path(read, f.path(), data_set, seen);
}

// Text written to a file named file_name, read into a clean model with the given source of
// symmetry.
inline int import_text(const Read& read, const std::string& text, const std::string& file_name,
                       int symmetry_source = 0, int data_set = 1, Seen* seen = nullptr) {
    import_test::reset_model();
    wxgen.import_symmetry_source = symmetry_source;
    return read_text(read, text, file_name, data_set, seen);
}
inline int import_text(int format, const std::string& text, const std::string& file_name, int symmetry_source = 0,
                       int data_set = 1, Seen* seen = nullptr) {
    return import_text(through(format), text, file_name, symmetry_source, data_set, seen);
}

// A clean model for an import, with the SHELX instruction tags of the settings: set up once, and
// kept over the reset (the unknown-line question adds to them).
inline void reset_model_keeping_shelx_tags() {
    static const bool initial_tags = [] {
        init_shelx_tags();
        return true;
    }();
    (void)initial_tags;
    const int count = bc.import_format_count;
    char names[sizeof bc.import_format_names];
    std::memcpy(names, bc.import_format_names, sizeof names);
    import_test::reset_model();
    bc.import_format_count = count;
    std::memcpy(bc.import_format_names, names, sizeof names);
}

// A file written by the test (whose messages name its path) imported by format into a clean model.
inline int import_file(int format, const import_test::TempFile& file, int symmetry_source = 0, int data_set = 1) {
    import_test::reset_model();
    wxgen.import_symmetry_source = symmetry_source;
    return read_path(through(format), file.path(), data_set);
}

// The notice on operators that form a group in a setting the table lacks, in the file at path.
inline std::string no_table_setting(const std::string& path) {
    return "The symmetry operators in " + path +
           " form a space group in a setting that the Int. Tables list does not hold - its point group is kept, but no "
           "space-group symbol is stored: give one in the space-group dialog before a Donnay-Harker list";
}

// The notice on operators that form another group than the file's naming ("space-group symbol
// 'P-1'") in the file at path, and what was used ("the space-group symbol is used").
inline std::string other_group(const std::string& path, const std::string& naming, const std::string& used) {
    return "The symmetry operators in " + path + " form another group than the " + naming + " names - " + used;
}

// The message of a reader that missed the line with the given code in the file at path.
inline std::string line_error(const std::string& path, const char* code) {
    return "Error reading " + path + " - line: " + code;
}

}  // namespace reader_test
