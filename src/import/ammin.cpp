// American Mineralogist crystal structure database files: data sets found by their atom header
// lines, the cell line with the space-group symbol, an optional origin offset, and atom lines cut
// into fields by the columns of the header.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "blocks.h"
#include "icsd_text.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "record_line.h"
#include "structure_readers.h"
#include "structure_text.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

constexpr int ammin_line_size = 80;

// A line of limpfile and the file position where it starts.
struct Line {
    std::string text;
    long position = 0;
};

bool ammin_next_line(Line& line) {
    line.position = limpfile ? std::ftell(limpfile) : 0;
    return icsd::read_line(line.text, ammin_line_size);
}

// The first six words all convert as numbers.
bool six_numbers(const std::string& text) {
    const std::vector<std::string> words = icsd::items(text);
    int n = 0;
    double v = 0.0;
    while (n < 6 && n < static_cast<int>(words.size()) && std::sscanf(words[n].c_str(), "%lf", &v) == 1) ++n;
    return n == 6;
}

// The line that marks a data set in the scan: it begins with "atom " in any letter case.
bool marks_data_set(const std::string& text) { return text.size() >= 5 && strnicmp(text.c_str(), "atom ", 5) == 0; }

// The atom header of a data set, as the scan or the reading finds it.
bool atom_header(const std::string& text) { return marks_data_set(text) || text.compare(0, 4, "atom") == 0; }

// Scan the file for data sets: their names go to the data-set list, their starts into starts.
void scan_data_sets(std::vector<long>& starts) {
    Line history[3];  // history[0] the line just before the current one
    int seen = 0, found = 0;
    for (Line line; ammin_next_line(line);) {
        if (marks_data_set(line.text)) {
            int back = six_numbers(history[0].text) ? 1 : 2;
            if (back >= seen) back = seen - 1;
            const Line start = back >= 0 ? history[back] : line;
            const int n = ++found;
            if (add2list(start.text.substr(0, 31).c_str(), n) && n <= max_data_sets) starts.push_back(start.position);
        }
        history[2] = history[1];
        history[1] = history[0];
        history[0] = line;
        ++seen;
    }
}

// Header field names, in the order they are tried at each column.
constexpr const char* field_names[] = {"atom",   "x",      "y",      "z",      "occ",    "Biso",   "Uiso",
                                       "B(1,1)", "B(2,2)", "B(3,3)", "B(1,2)", "B(1,3)", "B(2,3)", "U(1,1)",
                                       "U(2,2)", "U(3,3)", "U(1,2)", "U(1,3)", "U(2,3)"};

struct Field {
    int name;   // index into field_names
    int first;  // 0-based first column
    int last;   // 0-based last column, -1 to the end of the line
};

std::vector<Field> header_fields(const std::string& header) {
    std::vector<Field> fields;
    int start = 0;
    for (std::size_t col = 0; col < header.size();) {
        int found = -1;
        for (int k = 0; k < static_cast<int>(std::size(field_names)); ++k) {
            if (header.compare(col, std::strlen(field_names[k]), field_names[k]) == 0) {
                found = k;
                break;
            }
        }
        if (found < 0) {
            ++col;
            continue;
        }
        const int end = static_cast<int>(col + std::strlen(field_names[found]));
        fields.push_back({found, start, end - 1});
        start = end;
        col = static_cast<std::size_t>(end);
    }
    if (!fields.empty()) fields.back().last = -1;
    return fields;
}

// An atom line ends the list when it has no printable character before its end or before a '<'.
bool ends_atom_list(const std::string& line) {
    for (char c : line) {
        if (c == '<') return true;
        if (c > ' ' && c != 127) return false;
    }
    return true;
}

void store_field(_impat& atom, int name, const std::string& word) {
    const double v = std::strtod(word.c_str(), nullptr);
    const std::string n = field_names[name];
    if (n == "atom") {
        std::snprintf(atom.label, sizeof atom.label, "%s", word.c_str());
        std::snprintf(atom.name, sizeof atom.name, "%s", word.c_str());
    } else if (n == "x") atom.x = v;
    else if (n == "y") atom.y = v;
    else if (n == "z") atom.z = v;
    else if (n == "occ") atom.occupancy = v > 0.0 ? v : 1.0;
    else if (n == "Biso" || n == "Uiso") {
        atom.displacement_kind = n == "Biso" ? 6 : 10;
        atom.displacement[0] = v;
    } else {
        // B(i,j) and U(i,j): coefficients 1..6 in the order 11 22 33 12 13 23.
        const int index = (name - 7) % 6;
        atom.displacement[index] = v;
        if (index == 0) atom.displacement_kind = n[0] == 'B' ? 0 : 8;
    }
}

void ammin_read_atom(const std::string& line, const std::vector<Field>& fields, const double* offset) {
    _impat atom{};
    atom.occupancy = 1.0;
    atom.multiplicity = 1;
    for (const Field& f : fields) {
        if (static_cast<std::size_t>(f.first) >= line.size()) {
            store_field(atom, f.name, "0.0");
            continue;
        }
        const std::string text = f.last < 0 ? line.substr(f.first) : line.substr(f.first, f.last - f.first + 1);
        const std::vector<std::string> words = icsd::items(text);
        store_field(atom, f.name, words.empty() ? std::string("0.0") : words[0]);
    }
    if (offset != nullptr) {
        atom.x += offset[0];
        atom.y += offset[1];
        atom.z += offset[2];
    }
    atom.displacement_given = atom.displacement[0] != 0.0;
    addat(atom, atom.label, atom.name);
}

// The space-group word of the cell line: '_' and blanks out; true when it began with '*'.
bool ammin_symbol_of(std::string word, _lsymm& record) {
    const bool starred = !word.empty() && word[0] == '*';
    if (starred) word[0] = ' ';
    std::string symbol;
    for (char c : word)
        if (c != '_' && c != ' ' && c != '\t') symbol += c;
    take_symbol(record.spgp_symbol, sizeof record.spgp_symbol, symbol, "space-group symbol");
    return starred;
}

int ammin_fail(const char* text) {
    close_import_file();
    setarrow();
    kaldex::ask(text, "Error", wxOK | wxCENTRE);
    return 0;
}

// Read the data set that starts at the current position; 1, or 0 after a message.
int ammin_read_data_set(_lsymm& record) {
    Line line;
    if (!ammin_next_line(line)) return ammin_fail("Error at data location");
    // A data set without a title line starts at its cell line (the first of the file, say): it has
    // no title.
    const bool untitled = six_numbers(line.text);
    if (!untitled) std::snprintf(record.title, sizeof record.title, "%.79s", line.text.c_str());
    bool starred = false;
    bool line_at_hand = untitled;
    while (std::exchange(line_at_hand, false) || ammin_next_line(line)) {
        // The atom header ends the lines that may hold the cell: past it lies the next data set.
        if (atom_header(line.text)) {
            const std::string title = record.title;
            return ammin_fail(("Error reading cell line: the data set \"" + title +
                         "\" has no line of six cell values and a space-group symbol before its atom header line")
                            .c_str());
        }
        if (!six_numbers(line.text)) continue;
        // Six values and the symbol, a word that is no number: a number there is a value too many.
        double cell[6] = {};
        if (reader::read_cell_record(line.text.c_str(), 6, cell, kdx::RecordTail::numbers_end, limpfile,
                                     std::ftell(limpfile)) != reader::CellRecord::whole) {
            close_import_file();
            setarrow();
            return 0;
        }
        for (int i = 0; i < 6; ++i) record.cell[i] = cell[i];
        record.has_cell = true;
        // items() keeps 19 characters of a word; the symbol word is taken whole from the line.
        char word[32] = {};
        char skip[6][32];
        std::sscanf(line.text.c_str(), "%31s %31s %31s %31s %31s %31s %31s", skip[0], skip[1], skip[2], skip[3],
                    skip[4], skip[5], word);
        starred = ammin_symbol_of(word, record);
        break;
    }
    double offset[3] = {};
    if (starred) {
        if (!ammin_next_line(line)) return ammin_fail("Error reading origin offset line");
        mysscanf(line.text.c_str(), " %f %f %f ", &offset[0], &offset[1], &offset[2]);
    }
    do {
        if (!ammin_next_line(line)) return ammin_fail("Error reading atom format line");
    } while (line.text.compare(0, 4, "atom") != 0);
    const std::vector<Field> fields = header_fields(line.text);
    while (ammin_next_line(line) && !ends_atom_list(line.text)) ammin_read_atom(line.text, fields, starred ? offset : nullptr);
    return 1;
}

}  // namespace

int qammin(int unattended) {
    _lsymm record{};
    record.sign_mode = 1;
    if (!reader::start(13, unattended)) return 0;
    initimport(0);
    setwatch();
    allocatom(20);

    std::vector<long> starts;
    scan_data_sets(starts);
    if (starts.empty()) return ammin_fail("Error at data location");
    int chosen = 1;
    if (starts.size() > 1) {
        chosen = dociflst();
        if (chosen == 0) {
            close_import_file();
            setarrow();
            return 0;
        }
    }
    if (chosen > static_cast<int>(starts.size())) return ammin_fail("Error at data location");
    std::clearerr(limpfile);
    if (std::fseek(limpfile, starts[chosen - 1], SEEK_SET) != 0) return ammin_fail("Error at data location");
    if (ammin_read_data_set(record) == 0) return 0;
    close_import_file();
    const bool imported = endimport(false, record);
    setarrow();
    return imported ? 1 : 0;
}
