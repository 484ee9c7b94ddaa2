// XAFS site-list input files: keyword = value lines for the title, the space group and the cell
// constants, then the list of atom sites.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "blocks.h"
#include "icsd_text.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "number_text.h"
#include "structure_readers.h"
#include "structure_text.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

// A cell keyword that the walk passed over without a value: the first word passed over after it
// (empty when none) and its line.
struct PassedKeyword {
    int index;  // into the cell
    std::string key, word;
    long line;
};

struct State {
    _lsymm record{};
    bool titled = false;
    bool rhombohedral = false;
    // The cell constants that a keyword set, and those that a keyword of their own set ("a" sets a,
    // b and c, but only a with a value of its own).
    bool set[6] = {};
    bool own[6] = {};
    std::vector<PassedKeyword> passed;
};

bool starts(const std::string& line, const char* key) {
    return strnicmp(line.c_str(), key, std::strlen(key)) == 0 && line.size() >= std::strlen(key);
}

// True when the line begins with the key followed by first..last blanks and "=".
bool keyed(const std::string& line, const char* key, int first, int last) {
    for (int blanks = first; blanks <= last; ++blanks)
        if (starts(line, (key + std::string(blanks, ' ') + "=").c_str())) return true;
    return false;
}

void xafs_read_title(const std::string& line, State& s) {
    if (s.titled) return;
    std::string text = line.substr(5);
    text = text.substr(0, text.find('!'));
    std::snprintf(s.record.title, 76, "%s", text.c_str());
    s.titled = true;
}

void xafs_read_symbol(const std::string& line, State& s) {
    std::string text = line.substr(5);
    for (char& c : text)
        if (c == '=') c = ' ';
    const std::size_t first = text.find_first_not_of(" \t");
    text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    _lsymm& r = s.record;
    if (!text.empty() && (text[0] == 'r' || text[0] == 'R')) {
        std::snprintf(r.spgp_symbol, sizeof r.spgp_symbol, "%.37s:R", text.c_str());
        s.rhombohedral = true;
        return;
    }
    std::snprintf(r.spgp_symbol, sizeof r.spgp_symbol, "%s", text.c_str());
    if (s.rhombohedral) return;
    const std::size_t lead = text.find_first_not_of(" -");
    if (lead == std::string::npos) return;
    const std::size_t next = text.find_first_not_of(" -", lead + 1);
    if (next != std::string::npos && (text[next] == '3' || text[next] == '6')) r.cell[5] = 120.0;
}

std::vector<std::string> cell_words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line + " ") {
        if (c == ' ' || c == '=' || c == '\t' || c == '\r' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// The keyword of keys (a line's family) that word is, or -1.
int family_key(const std::string& word, const char* const keys[3]) {
    for (int k = 0; k < 3 && keys[k] != nullptr; ++k)
        if (word == keys[k]) return k;
    return -1;
}

// The value a keyword of the line's family gives: "a" sets a, b and c; "b" sets b and c; "alpha"
// sets all three angles on rhombohedral axes.
void give_cell_value(State& s, int first_index, int key, double value) {
    const int index = first_index + key;
    const int last = first_index == 0 ? 2 : first_index == 3 && key == 0 && s.rhombohedral ? 5 : index;
    for (int t = index; t <= last; ++t) {
        s.record.cell[t] = value;
        s.set[t] = true;
    }
    s.own[index] = true;
    if (index < 3) s.record.has_cell = true;
}

// A cell line: each keyword of its family takes the first word after it that is a number (with
// perhaps its standard uncertainty in parentheses, "4.5937(3)"), passing over words that are none
// ("?", "(3)", a word of a note), up to the family's next keyword; keywords that follow one another
// directly ("a = b = 4.5937") take one value. A keyword that finds none is passed over: judge_cell
// weighs it at the end. A damaged number where a value is sought ("3,2", "3.2e"), or a value that
// a number word follows (a number split by a blank: "4.59 37"), refuses the import, told with the
// line and the word. continues: the walk goes on after a value (the a and alpha families).
void xafs_read_cell_line(const std::string& line, State& s, const char* const keys[3], int first_index,
                         bool continues) {
    const std::vector<std::string> words = cell_words(line);
    const auto line_read = [] { return import_line_before(limpfile, std::ftell(limpfile)); };
    std::size_t i = 0;
    while (i < words.size()) {
        if (family_key(words[i], keys) < 0) {
            ++i;
            continue;
        }
        std::vector<int> chain;
        for (; i < words.size() && family_key(words[i], keys) >= 0; ++i) chain.push_back(family_key(words[i], keys));
        std::string passed_word;
        const std::string* value = nullptr;
        for (; i < words.size() && family_key(words[i], keys) < 0 && value == nullptr; ++i) {
            const std::string& word = words[i];
            if (reader::is_cell_number(word)) {
                const std::string read = reader::cell_value_words(word, i + 1 < words.size() ? words[i + 1] : "");
                if (read != word) {
                    reader::refuse_cell_word(read, line_read());
                    return;
                }
                value = &word;
            } else if (const char *start = nullptr, *end = nullptr;
                       kdx::number_text(word.c_str(), false, start, end) != kdx::NumberText::none) {
                reader::refuse_cell_word(word, line_read());
                return;
            } else if (passed_word.empty()) {
                passed_word = word;
            }
        }
        if (value == nullptr) {
            for (int key : chain) s.passed.push_back({first_index + key, keys[key], passed_word, line_read()});
            continue;
        }
        for (int key : chain) give_cell_value(s, first_index, key, std::strtod(value->c_str(), nullptr));
        if (!continues) return;
    }
}

const char* const cell_names[6] = {"a", "b", "c", "alpha", "beta", "gamma"};

// The cell once every line is read. A length that no keyword set would be read as the preset 1:
// a keyword passed over for it refuses the import, told with its line and the word after it; where
// none names it beside a length that a line gives, the import is refused, told which lengths no
// line gives. A constant that a keyword names without a value of its own keeps the value it has
// (the preset, the hexagonal gamma, or the value "a" gives b and c): told in a note.
void judge_cell(const State& s) {
    if (import_cell_refused()) return;
    for (const PassedKeyword& k : s.passed) {
        if (k.index >= 3 || s.set[k.index]) continue;
        if (k.word.empty())
            reader::refuse_missing_cell_value(k.key, k.line);
        else
            reader::refuse_cell_word(k.word, k.line);
        return;
    }
    if (s.record.has_cell) {
        std::vector<std::string> missing;
        for (int t = 0; t < 3; ++t)
            if (!s.set[t]) missing.push_back(cell_names[t]);
        if (!missing.empty()) {
            refuse_import_cell();
            error_box("Error reading the cell of " + import_file_name() + ": no line gives " +
                      (missing.size() == 1 ? "the length " + missing[0]
                                           : "the lengths " + missing[0] + " and " + missing[1]) +
                      " - nothing imported");
            return;
        }
    }
    bool told[6] = {};
    for (const PassedKeyword& k : s.passed) {
        if (s.own[k.index] || told[k.index]) continue;
        told[k.index] = true;
        kaldex::ask("Line " + std::to_string(k.line) + " of " + import_file_name() + " gives no number for " + k.key +
                        (k.word.empty() ? std::string() : " (\"" + k.word.substr(0, 40) + "\")") + " - it is not read",
                    "Message", wxOK);
    }
}

void xafs_read_atoms() {
    std::string line;
    while (icsd::read_line(line, 128) && line.compare(0, 5, "-----") != 0) {
        if (line.compare(0, 1, "#") == 0) continue;
        char element[128] = {}, tag[128] = {}, more[128] = {};
        zeroscd();
        double* v = wxgen.import_scratch;
        mysscanf(line.c_str(), "%s %f %f %f %s %s", element, &v[1], &v[2], &v[3], tag, more);
        _impat atom{};
        std::snprintf(atom.type_symbol, sizeof atom.type_symbol, "%s", element);
        std::snprintf(atom.label, sizeof atom.label, "%s", tag);
        std::snprintf(atom.name, sizeof atom.name, "%s", tag);
        atom.x = v[1], atom.y = v[2], atom.z = v[3];
        atom.multiplicity = 1;
        atom.occupancy = 1.0;
        atom.displacement_kind = -1;
        addat(atom, atom.label, atom.type_symbol);
    }
}

// One line of the main loop; true when the atom list followed and the file is done.
bool keyword_line(const std::string& line, State& s) {
    static const char* const a_keys[3] = {"a", "b", "c"};
    static const char* const b_keys[3] = {"b", nullptr, nullptr};
    static const char* const c_keys[3] = {"c", nullptr, nullptr};
    static const char* const alpha_keys[3] = {"alpha", "beta", "gamma"};
    static const char* const beta_keys[3] = {"beta", nullptr, nullptr};
    static const char* const gamma_keys[3] = {"gamma", nullptr, nullptr};
    if (starts(line, "#")) return false;
    if (starts(line, "title")) xafs_read_title(line, s);
    else if (starts(line, "space")) xafs_read_symbol(line, s);
    else if (keyed(line, "a", 1, 5)) xafs_read_cell_line(line, s, a_keys, 0, true);
    else if (keyed(line, "b", 0, 5)) xafs_read_cell_line(line, s, b_keys, 1, false);
    else if (keyed(line, "c", 0, 5)) xafs_read_cell_line(line, s, c_keys, 2, false);
    else if (keyed(line, "alpha", 0, 4)) xafs_read_cell_line(line, s, alpha_keys, 3, true);
    else if (keyed(line, "beta", 0, 4)) xafs_read_cell_line(line, s, beta_keys, 4, false);
    else if (keyed(line, "gamma", 0, 4)) xafs_read_cell_line(line, s, gamma_keys, 5, false);
    else if (starts(line, "atom")) {
        xafs_read_atoms();
        return true;
    }
    return false;
}

}  // namespace

int qxafslist(int unattended) {
    State s;
    if (!reader::start(20, unattended)) return 0;
    setwatch();
    initimport(0);
    allocatom(20);
    _lsymm& r = s.record;
    r.cell[0] = r.cell[1] = r.cell[2] = 1.0;
    r.cell[3] = r.cell[4] = r.cell[5] = 90.0;
    // Lengths of 1 stand in for those a cell line does not give; without any the file has no cell.
    r.has_cell = false;
    std::strcpy(r.sg_number_text, "0");
    r.unique_axis = 1;
    r.sign_mode = 0;

    std::string line;
    bool done = false;
    while (!done) {
        if (!icsd::read_line(line, 128)) {
            kaldex::ask("End of file or read error", "Error", wxOK | wxCENTRE);
            break;
        }
        done = keyword_line(line, s);
    }
    judge_cell(s);
    close_import_file();
    const bool imported = endimport(false, r);
    setarrow();
    return imported ? 1 : 0;
}
