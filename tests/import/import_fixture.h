// Test support for the structure readers: a clean model with one empty crystal ready to receive
// an import, scripted import choices, and files written to a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../model/model_reset.h"
#include "constants.h"
#include "import_frame.h"
#include "scripted_seam.h"
#include "temp_dir.h"

namespace import_test {

// The bytes of a file of the import tests' folder (name relative to it).
inline std::string source_file(const std::string& name) {
    std::ifstream in(std::string(KALDEX_SOURCE_DIR) + "/tests/import/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The model as the import command leaves it for a replacing import: one crystal, no forms, no
// point group, the format tables filled.
inline void reset_model() {
    morph_test::reset_model(0);
    geninit();
    wxgen.import_symmetry_source = 0;
    wxgen.ndata_sets = 0;
    wxgen.import_format = -1;
    wxgen.import_path[0] = '\0';  // no file of an earlier test names the messages
    bc.nform = 0;
    bc.spgp_selector = 0;
}

// Scripted answers of the options dialog, the file chooser and the data-set chooser.
class ScriptedChoices : public kaldex::ImportChoices {
public:
    ScriptedChoices() { previous_ = kaldex::set_import_choices(this); }
    ~ScriptedChoices() override { kaldex::set_import_choices(previous_); }

    bool options_answer = true;
    std::string path;      // empty: the file chooser is cancelled
    int data_set = 1;      // answer of the data-set chooser
    int option_calls = 0, file_calls = 0, data_set_calls = 0;
    std::string caption, ext, description;
    int offered_data_sets = 0;
    int preselected = 0;  // the data set the chooser was offered selected

    bool import_options() override {
        ++option_calls;
        return options_answer;
    }
    bool choose_import_file(const std::string& c, const std::string& e, const std::string& d,
                            std::string& chosen) override {
        ++file_calls;
        caption = c;
        ext = e;
        description = d;
        chosen = path;
        return !path.empty();
    }
    int choose_data_set() override {
        ++data_set_calls;
        offered_data_sets = wxgen.ndata_sets;
        preselected = preselected_data_set();
        return data_set;
    }

private:
    kaldex::ImportChoices* previous_ = nullptr;
};

// A file with the given text in a fresh temporary folder, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& text, const std::string& name = "x.cif")
        : dir_("kaldex_import_"), path_(dir_ / name) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    // The text with repeats copies of row inserted at position at, written piece by piece: a file
    // of many megabytes never stands whole in memory.
    TempFile(const std::string& text, std::size_t at, const std::string& row, long long repeats, const std::string& name)
        : dir_("kaldex_import_"), path_(dir_ / name) {
        std::ofstream out(path_, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(at));
        const long long per_block = std::max<long long>(1, (1 << 20) / std::max<std::size_t>(row.size(), 1));
        std::string block;
        for (long long i = 0; i < std::min(per_block, repeats); ++i) block += row;
        for (long long left = repeats; left > 0; left -= per_block)
            out.write(block.data(), static_cast<std::streamsize>(row.size() * std::min(per_block, left)));
        out.write(text.data() + at, static_cast<std::streamsize>(text.size() - at));
    }
    const std::string& path() const { return path_; }

private:
    kaldex::test::TempDir dir_;
    std::string path_;
};

// The forms of crystal k as "h k l" texts.
inline std::vector<std::string> forms_of(int k) {
    std::vector<std::string> forms;
    for (int f = bc.xtl_form_first[k]; f <= bc.xtl_form_last[k]; ++f)
        forms.push_back(std::to_string(bc.form_hkl[f][1]) + " " + std::to_string(bc.form_hkl[f][2]) + " " +
                        std::to_string(bc.form_hkl[f][3]));
    return forms;
}

// text with its first from replaced by to; a from that text lacks fails the test.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// text with each of its line feeds made the line end end (CR, CRLF or LFCR).
inline std::string with_line_ends(std::string text, const std::string& end) {
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += end.size()) text.replace(at, 1, end);
    return text;
}

// The line ends that each end one line; the name of one.
inline const std::vector<std::string>& line_ends() {
    static const std::vector<std::string> ends = {"\n", "\r", "\r\n", "\n\r"};
    return ends;
}
inline std::string line_end_name(const std::string& end) {
    return end == "\n" ? "LF" : end == "\r" ? "CR" : end == "\r\n" ? "CRLF" : "LFCR";
}

// A line of n values, each followed by a blank.
inline std::string line_of(const std::string& value, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += value + " ";
    return s + "\n";
}

// The symmetry operators the import left, as texts.
inline std::vector<std::string> imported_operators() {
    std::vector<std::string> ops;
    for (int i = 0; i < bc.symop_count; ++i) ops.emplace_back(bc.symop_text[i]);
    return ops;
}

}  // namespace import_test
