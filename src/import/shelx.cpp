#include "shelx.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "blocks.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "record_line.h"
#include "structure_text.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

constexpr int max_include_depth = 4;    // include files open below the main file
constexpr int max_free_variables = 100;
constexpr int max_elements = 20;
constexpr int element_len = 7;          // six characters and a NUL
constexpr int max_exyz = 10;
constexpr std::size_t shelx_line_size = 256;  // a joined line and the continuation text
constexpr std::size_t max_include_name = 255;
constexpr std::size_t quoted_line_length = 60;  // of an unknown line in the question about it

std::vector<std::string> words_of(const char* text) {
    std::vector<std::string> words;
    const char* p = text;
    while (*p != '\0') {
        while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
        const char* start = p;
        while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (p > start) words.emplace_back(start, p);
    }
    return words;
}

// The whole word as a number.
bool number_of(const std::string& word, double& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && std::isfinite(value);
}

// Up to max numbers following the first skip words; stops at the first word that is not one.
int numbers_after(const std::vector<std::string>& words, std::size_t skip, double* out, int max) {
    int n = 0;
    for (std::size_t i = skip; i < words.size() && n < max; ++i) {
        if (!number_of(words[i], out[n])) break;
        ++n;
    }
    return n;
}

bool starts_with_word(const char* line, const char* word) {
    return strnicmp(line, word, std::strlen(word)) == 0;
}

bool word_is(const char* line, const char* word) {
    return strnicmp(line, word, std::strlen(word)) == 0;
}

// The folder part of a path, with its slash ("" for a bare name).
std::string folder_with_slash(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct ShelxReader {
    _lsymm record{};
    FILE* files[max_include_depth + 1] = {};
    std::string folders[max_include_depth + 1];
    // The path of each include file, for the messages about its lines.
    std::string paths[max_include_depth + 1];
    int depth = 0;
    bool continuation = false;
    char saved[shelx_line_size] = {};
    bool latt_met = false;
    bool in_frag = false;
    double free_variables[max_free_variables] = {};
    int nfree = 0;
    char elements[max_elements][element_len] = {};
    int nelements = 0;
    int nexyz = 0;
    bool warned_free = false, warned_elements = false, warned_continuation = false;
    // A line as read, the continued text joined with it, and its text before a comment: each kept
    // from line to line.
    std::string physical, joined, line_text;

    void close_all() {
        for (int d = depth; d >= 1; --d)
            if (files[d] != nullptr) std::fclose(files[d]);
        depth = 0;
        limpfile = files[0];
        close_import_file();
    }

    // The end of the current include file: back to the file that included it.
    void pop() {
        std::fclose(files[depth]);
        files[depth] = nullptr;
        --depth;
        limpfile = files[depth];
    }

    void include(const char* line) {
        if (depth >= max_include_depth) {
            toomany(depth + 1, "nested include files");
            return;
        }
        const std::vector<std::string> words = words_of(line + 1);
        const std::string name = words.empty() ? std::string() : words[0];
        FILE* file = nullptr;
        if (!name.empty() && name.size() <= max_include_name) {
            const std::string path = name[0] == '/' ? name : folders[depth] + name;
            std::string why;
            file = open_import_file(path.c_str(), why);
        }
        if (file == nullptr) {
            char text[max_include_name + 48];
            std::snprintf(text, sizeof text, "Open failed for include file \"%.*s\" ", static_cast<int>(max_include_name),
                          name.c_str());
            error_box(text);
            return;
        }
        const std::string path = name[0] == '/' ? name : folders[depth] + name;
        ++depth;
        files[depth] = file;
        folders[depth] = folder_with_slash(path);
        paths[depth] = path;
        limpfile = file;
    }

    void cell(const std::vector<std::string>& words) {
        for (std::size_t i = 1; i < words.size() && i <= 7; ++i)
            if (!reader::cell_word_read(words[i], files[depth], std::ftell(files[depth]), paths[depth])) return;
        double v[7];
        if (numbers_after(words, 1, v, 7) < 7) {
            error_box("Error reading CELL line");
            return;
        }
        // A number more: one split by a blank has shifted the values.
        if (words.size() > 8 && kdx::number_word_at(words[8].c_str())) {
            reader::refuse_number_after_cell(words[8], import_line_before(files[depth], std::ftell(files[depth])),
                                             paths[depth]);
            return;
        }
        for (int i = 0; i < 6; ++i) record.cell[i] = v[i + 1];
        record.has_cell = true;
    }

    void latt(const std::vector<std::string>& words) {
        double v = 0;
        if (words.size() < 2 || !number_of(words[1], v) || v != std::trunc(v) || std::fabs(v) > 1e6) {
            error_box("Error reading LATT line");
            return;
        }
        const int n = static_cast<int>(v);
        record.sign_mode = n < 0 ? 1 : 0;
        static constexpr struct {
            char letter;
            int code;
        } lattices[8] = {{0, 0}, {'P', 1}, {'I', 6}, {'R', 7}, {'F', 5}, {'A', 2}, {'B', 3}, {'C', 4}};
        const int m = std::abs(n);
        if (m >= 1 && m <= 7) {
            record.lattice_letter[0] = lattices[m].letter;
            record.lattice_letter[1] = '\0';
            record.lattice_code = lattices[m].code;
        }
        latt_met = true;
    }

    void fvar(const std::vector<std::string>& words) {
        double v[10];
        const int n = numbers_after(words, 1, v, 10);
        for (int i = 0; i < n; ++i) {
            if (nfree >= max_free_variables) {
                if (!warned_free) toomany(max_free_variables, "free variables");
                warned_free = true;
                return;
            }
            free_variables[nfree++] = v[i];
        }
    }

    void add_element(const std::string& name) {
        if (nelements >= max_elements) {
            if (!warned_elements) toomany(max_elements, "SFAC element names");
            warned_elements = true;
            return;
        }
        copy_cut(elements[nelements++], element_len, name.c_str());
    }

    void sfac(const std::vector<std::string>& words) {
        double v = 0;
        if (words.size() >= 3 && number_of(words[2], v)) {
            add_element(words[1]);
            return;
        }
        for (std::size_t i = 1; i < words.size(); ++i) add_element(words[i]);
    }

    // A value that may be tied to a free variable: 10m + p.
    double decode(double value) const {
        if (std::fabs(value) <= 8.0) return value;
        const double m = std::trunc(value / 10.0);
        const double p = value - 10.0 * m;
        // Compared as a double: a huge value names no free variable and has no int.
        const double index = std::fabs(m);
        if (!(index > 1.0 && index <= nfree)) return p;
        const double fv = free_variables[static_cast<int>(index) - 1];
        return m > 0 ? p * fv : p * (fv - 1.0);
    }

    // An atom line: label, element number, x, y, z, then perhaps occupancy and U values.
    bool atom(const std::vector<std::string>& words) {
        if (words.size() < 5) return false;
        double element = 0;
        if (!number_of(words[1], element) || element != std::trunc(element)) return false;
        double v[10];
        const int n = numbers_after(words, 2, v, 10);
        if (n < 3) return false;
        _impat at{};
        copy_cut(at.label, sizeof at.label, words[0].c_str());
        copy_cut(at.name, sizeof at.name, words[0].c_str());
        const int e = element >= 1 && element <= nelements ? static_cast<int>(element) : 0;
        const char* element_name = e >= 1 ? elements[e - 1] : "";
        copy_cut(at.type_symbol, sizeof at.type_symbol, element_name);
        at.x = decode(v[0]);
        at.y = decode(v[1]);
        at.z = decode(v[2]);
        at.occupancy = n > 3 ? decode(v[3]) : 1.0;
        at.multiplicity = 1;
        at.displacement_kind = -1;
        if (n > 4) {
            at.displacement_given = true;
            const bool anisotropic = n > 5 && v[5] != 0.0;
            at.displacement_kind = anisotropic ? 8 : 10;
            const int count = anisotropic ? 6 : 1;
            for (int i = 0; i < count && 4 + i < n; ++i) at.displacement[i] = decode(v[4 + i]);
        }
        addat(at, at.label, element_name);
        return true;
    }

    // The question about a line nobody knows; false when the user aborts the import.
    bool ask_unknown(const char* text) {
        char word[5] = {};
        copy_cut(word, sizeof word, text);
        // However long the line, the question quotes its start: the file the message names stays in
        // sight.
        const std::size_t length = strnlen(text, quoted_line_length + 1);
        const std::string quoted =
            length > quoted_line_length ? std::string(text, quoted_line_length) + "..." : std::string(text, length);
        std::string question = "The line \"" + quoted + "\" - cannot be interpreted - do youwant to add \"" +
                               word + "\" to the list of commands to be ignored ?";
        const int answer = kaldex::ask(question, "", wxYES_NO | wxCANCEL);
        if (answer == wxYES) {
            addtag(word);
        } else if (answer == wxCANCEL) {
            if (kaldex::ask("Do you really want to abort input?", "", wxYES_NO) == wxYES) return false;
        }
        return true;
    }

    // The title of a TITL line, up to a comment and 75 characters.
    void title(const std::string& joined) {
        std::size_t n = 0;
        const char* t = joined.size() > 5 ? joined.c_str() + 5 : "";
        while (t[n] != '\0' && t[n] != '!' && t[n] != '\n' && t[n] != '\r' && n < 75) ++n;
        std::snprintf(record.title, sizeof record.title, "%.*s", static_cast<int>(n), t);
    }

    // The text of joined up to a comment, a continuation mark or the line end into line, tabs as
    // blanks; true when a "=" continues it on the next line, whose text is then kept to the
    // continuation buffer.
    bool cut_line(const std::string& joined, std::string& line) {
        bool continued = false;
        std::size_t end = 0;
        while (end < joined.size() && joined[end] != '\n' && joined[end] != '\r' && joined[end] != '!') {
            if (joined[end] == '=') {
                continued = true;
                break;
            }
            ++end;
        }
        if (continued && end > shelx_line_size - 1) {
            if (!warned_continuation) toomany(static_cast<int>(shelx_line_size - 1), "characters in a continued line");
            warned_continuation = true;
            end = shelx_line_size - 1;
        }
        line.assign(joined, 0, end);
        for (char& c : line)
            if (c == '\t') c = ' ';
        return continued;
    }

    // One instruction or atom line; false when the user aborted.
    bool instruction(const char* line) {
        const std::vector<std::string> words = words_of(line);
        if (word_is(line, "CELL")) {
            cell(words);
        } else if (word_is(line, "FVAR")) {
            fvar(words);
        } else if (word_is(line, "LATT")) {
            latt(words);
        } else if (word_is(line, "SYMM")) {
            import_operator(std::strlen(line) > 5 ? line + 5 : "");
            record.has_operators = true;
        } else if (word_is(line, "FRAG")) {
            in_frag = true;
        } else if (word_is(line, "FEND")) {
            in_frag = false;
        } else if (word_is(line, "SFAC")) {
            sfac(words);
        } else if (word_is(line, "EXYZ")) {
            if (nexyz >= max_exyz)
                toomany(max_exyz, "EXYZ commands (multi-atom positions)");
            else
                ++nexyz;
        } else if (testtag(line) || in_frag) {
        } else if (!atom(words)) {
            return ask_unknown(line);
        }
        return true;
    }

    // Read to HKLF or END of the main file; false when the user aborted. Each line is read to its
    // end, so that the tail of a long line is never taken for a line of its own.
    bool read_all() {
        while (true) {
            // Past the characters kept, a line keeps only its continuation or comment mark.
            const bool at_end = !read_kept_line(physical, limpfile, kept_line_length, "=!", paths[depth]);
            if (at_end) {
                // The end reached at a capacity is no error: the capacity warning was given.
                if (!import_reading_stopped()) error_box("End of file or read error");
                physical = "END";
                continuation = false;
            }
            if (physical[0] == '\0') continue;
            if (!at_end && physical[0] == '+') {
                include(physical.c_str());
                continue;
            }
            if (continuation) {
                joined = saved;
                joined += physical;
            } else {
                joined = physical;
            }
            if (starts_with_word(joined.c_str(), "TITL")) {
                continuation = false;
                title(joined);
                continue;
            }
            continuation = cut_line(joined, line_text);
            if (continuation) {
                copy_cut(saved, sizeof saved, line_text.c_str());
                continue;
            }
            const char* line = line_text.c_str();
            if (line[0] == '\0' || line[std::strspn(line, " ")] == '\0') continue;
            if (std::strncmp(line, "    ", 4) == 0 || line[0] == '+') continue;
            if (word_is(line, "HKLF") || (word_is(line, "END") && (line[3] == '\0' || line[3] == ' '))) {
                if (depth > 0) {
                    pop();
                    continue;
                }
                return true;
            }
            if (!instruction(line)) return false;
        }
    }
};

}  // namespace

int qshelx(int unattended) {
    ShelxReader r;
    if (!begin_import(2, unattended, 1)) return 0;
    initimport(import_identity_operator);
    allocatom(20);

    _lsymm& rec = r.record;
    std::snprintf(rec.hall_symbol, sizeof rec.hall_symbol, "%s", "-P 1");
    rec.sg_number = 2;
    std::snprintf(rec.sg_number_text, sizeof rec.sg_number_text, "%s", "2");
    std::snprintf(rec.pg_schoenflies, sizeof rec.pg_schoenflies, "%s", "i");
    std::snprintf(rec.pg_symbol, sizeof rec.pg_symbol, "%s", "B1");
    std::snprintf(rec.lattice_letter, sizeof rec.lattice_letter, "%s", "P");
    rec.lattice_code = 1;
    rec.sign_mode = 0;
    rec.rhombohedral = 0;
    rec.unique_axis = 1;
    // The cell counts only once a CELL line gave it.
    rec.has_cell = false;

    r.files[0] = limpfile;
    r.folders[0] = folder_with_slash(wxgen.import_path);
    if (!r.read_all()) {
        r.close_all();
        return 0;
    }
    r.close_all();

    if (!r.latt_met)
        kaldex::ask("LATT command not found - centric P lattice will be assumed", "Warning", wxOK | wxCENTRE);
    if (!rec.has_operators) {
        std::snprintf(rec.spgp_symbol, sizeof rec.spgp_symbol, "%s", rec.sign_mode == 0 ? "P-1" : "P1");
        // The symbol names the group: the Hall symbol of P-1 would override it.
        if (rec.sign_mode != 0) rec.hall_symbol[0] = '\0';
        // A centred lattice keeps its centring: the group is built from the identity (already in
        // the list), the LATT centring and its centre of symmetry.
        if (rec.lattice_code > 1) rec.has_operators = true;
    }
    return endimport(true, rec) ? 1 : 0;
}
