// TREMAX .TMD files: a title line, then lines of four-letter tags with the symbol, the cell (angles
// in radians), the operators and the symmetry option of the structure.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "blocks.h"
#include "icsd_text.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "structure_readers.h"
#include "structure_text.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"


namespace {

constexpr double radian_in_degrees = 0.01745329277777778;  // 3.1415927 / 180



// A line whose values do not convert.
struct BadLine {};

// The words of a tagged line after its tag and how many of the leading ones convert by kinds
// ('d' integer, 'f' real, 's' word); a line marked "at least two" needs one converted value. The
// values converted are kept.
struct TaggedLine {
    static constexpr int most = 12;  // values of the longest kinds
    std::vector<std::string> words;  // words[0] is the tag's word
    double reals[most + 1] = {};     // by word index
    int integers[most + 1] = {};
    int count = 0;                   // words after the tag that converted
    const char* kinds = "";
    explicit TaggedLine(const std::string& line) : words(icsd::items(line)) {}
    int converted(const char* line_kinds, bool at_least_two) {
        kinds = line_kinds;
        const int given = static_cast<int>(std::min<std::size_t>(words.empty() ? 0 : words.size() - 1, most));
        for (count = 0; count < given && kinds[count] != '\0'; ++count) {
            const int i = count + 1;
            if (kinds[count] == 'f' && !icsd::real_of(words[i], reals[i])) break;
            if (kinds[count] == 'd' && !icsd::int_of(words[i], integers[i])) break;
        }
        if (at_least_two && count < 1) throw BadLine{};
        return count;
    }
    int integer(int i) const {
        if (i <= count && kinds[i - 1] == 'd') return integers[i];
        int v = 0;
        icsd::int_of(words[static_cast<std::size_t>(i)], v);
        return v;
    }
    double real(int i) const {
        if (i <= count && kinds[i - 1] == 'f') return reals[i];
        double v = 0.0;
        icsd::real_of(words[static_cast<std::size_t>(i)], v);
        return v;
    }
};

// The text after the tag (from the fifth character), blanks and line end removed.
std::string text_after_tag(const std::string& line) { return reader::trimmed(line.size() > 4 ? line.substr(4) : ""); }

void read_cftt(_lsymm& record) {
    record.symmetry_option = 3;
    int a = 0, b = 0;
    if (myfscanf(limpfile, "%d %d", &a, &b) != 2) {
        kaldex::ask("Error reading Cartesian symmetry matrices", "Error", wxOK | wxCENTRE);
        std::strcpy(record.hall_symbol, "P1");
        std::strcpy(record.sg_number_text, "1");
        record.sg_number = 1;
    }
}

void tremax_read_cell(TaggedLine& t, _lsymm& record) {
    const int n = t.converted("ffffff", true);
    for (std::size_t i = 1; i < t.words.size() && i <= 6; ++i)
        if (!reader::cell_word_read(t.words[i], limpfile, std::ftell(limpfile))) return;
    for (int i = 0; i < n; ++i) record.cell[i] = i < 3 ? t.real(i + 1) : t.real(i + 1) / radian_in_degrees;
    record.has_cell = true;
}

void read_sym1(TaggedLine& t, _lsymm& record) {
    const int n = t.converted("dddddddddddd", true);
    int* const targets[12] = {&record.symmetry_option, nullptr, &record.rhombohedral, &record.sg_number,
                              &record.system, &record.unique_axis, nullptr, nullptr, nullptr, nullptr,
                              &record.sign_mode, nullptr};
    for (int i = 0; i < n; ++i)
        if (targets[i] != nullptr) *targets[i] = t.integer(i + 1);
}

// A tagged line whose words are read.
void read_words(const std::string& tag, const std::string& line, _lsymm& record) {
    TaggedLine t(line);
    if (tag == "FLG2") {
        const int n = t.converted("ddddddds", true);
        if (n >= 7) record.lattice_code = std::max(1, t.integer(7));
        if (n >= 8) record.lattice_letter[0] = t.words[8][0];
    } else if (tag == "SYM1") {
        read_sym1(t, record);
    } else if (tag == "SSTR") {
        const int n = t.converted("sss", true);
        if (n >= 3) copy_cut(record.sg_number_text, sizeof record.sg_number_text, t.words[3]);
        if (record.symmetry_option == 3) copy_cut(record.pg_schoenflies, sizeof record.pg_schoenflies, t.words[1]);
    } else if (tag == "CELL") {
        tremax_read_cell(t, record);
    } else if (tag == "LATT") {
        t.converted("ddd", true);
    } else if (tag == "ATOM") {
        const int n = t.converted("dsdfff", true);
        _impat atom{};
        if (n >= 2) copy_cut(atom.label, sizeof atom.label, t.words[2]);
        if (n >= 6) atom.x = t.real(4), atom.y = t.real(5), atom.z = t.real(6);
        atom.multiplicity = 1;
        atom.occupancy = 1.0;
        atom.displacement_kind = -1;
        addat(atom, atom.label, atom.label);
    } else if (tag == "ATTY") {
        t.converted("dddddddfffd", true);
    }
}

// One tagged line; true when it was the "VERS" line. Only the tags that take words have them split.
bool tremax_tagged_line(const std::string& line, _lsymm& record) {
    const std::string tag = line.substr(0, 4);
    if (tag == "VERS") return true;
    if (tag == "INTN") {
        take_symbol(record.spgp_symbol, sizeof record.spgp_symbol, text_after_tag(line), "space-group symbol");
    } else if (tag == "HALL") {
        take_symbol(record.hall_symbol, sizeof record.hall_symbol, text_after_tag(line), "Hall symbol");
    } else if (tag == "OPER") {
        import_operator(icsd::no_blanks(text_after_tag(line).substr(0, 75)).c_str());
        record.has_operators = true;
    } else if (tag == "CFTT") {
        read_cftt(record);
    } else if (tag == "FLG2" || tag == "SYM1" || tag == "SSTR" || tag == "CELL" || tag == "LATT" || tag == "ATOM" ||
               tag == "ATTY") {
        read_words(tag, line, record);
    }
    return false;
}

// The first 20 characters of a line, without its line end.
std::string line_start(const char* line) {
    const std::string start = std::string(line).substr(0, 20);
    return start.substr(0, start.find_first_of("\r\n"));
}

int tremax_fail(const std::string& text) {
    kaldex::ask(text, "Error", wxOK | wxCENTRE);
    close_import_file();
    setarrow();
    return 0;
}

}  // namespace

int qtremax(int unattended) {
    _lsymm record{};
    record.sign_mode = 1;
    if (!reader::start(18, unattended)) return 0;
    initimport(0);
    setwatch();
    allocatom(20);

    char title[80] = {};
    if (read_import_line(title, sizeof title, limpfile) == nullptr) return tremax_fail("File read error: - the file holds no line");
    copy_cut(record.title, sizeof record.title, reader::trimmed(title));
    bool version = false;
    char buffer[255];
    for (;;) {
        buffer[0] = '\0';
        if (read_import_line(buffer, sizeof buffer, limpfile) == nullptr) {
            if (std::ferror(limpfile)) return tremax_fail("File read error: " + line_start(buffer) + " - the file cannot be read");
            break;
        }
        try {
            if (tremax_tagged_line(buffer, record)) version = true;
        } catch (const BadLine&) {
            return tremax_fail("File read error: " + line_start(buffer) + " - the value after its tag is missing or not a number");
        }
    }
    if (!version) return tremax_fail("Not a valid .TMD file");
    // completecell stores the cell in the crystal: a refused cell word leaves it as it was.
    if (!import_cell_refused()) completecell(record);
    close_import_file();
    setarrow();
    return endimport(false, record) ? 1 : 0;
}
