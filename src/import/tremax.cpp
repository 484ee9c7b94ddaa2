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

using reader::copy_cut;
using reader::trimmed;

namespace {

constexpr double radian_in_degrees = 0.01745329277777778;  // 3.1415927 / 180



// A line whose values do not convert.
struct BadLine {};

// The words of a tagged line after its tag and how many of the leading ones convert by kinds
// ('d' integer, 'f' real, 's' word); a line marked "at least two" needs one converted value.
struct TaggedLine {
    std::vector<std::string> words;  // words[0] is the tag's word
    explicit TaggedLine(const std::string& line) : words(icsd::items(line)) {}
    int converted(const char* kinds, bool at_least_two) const {
        std::vector<std::string> values(words.begin() + (words.empty() ? 0 : 1), words.end());
        const int n = icsd::typed_count(values, kinds);
        if (at_least_two && n < 1) throw BadLine{};
        return n;
    }
    int integer(int i) const {
        int v = 0;
        icsd::int_of(words[static_cast<std::size_t>(i)], v);
        return v;
    }
    double real(int i) const {
        double v = 0.0;
        icsd::real_of(words[static_cast<std::size_t>(i)], v);
        return v;
    }
};

// The text after the tag (from the fifth character), blanks and line end removed.
std::string text_after_tag(const std::string& line) { return trimmed(line.size() > 4 ? line.substr(4) : ""); }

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

void read_cell(const TaggedLine& t, _lsymm& record) {
    const int n = t.converted("ffffff", true);
    for (int i = 0; i < n; ++i) record.cell[i] = i < 3 ? t.real(i + 1) : t.real(i + 1) / radian_in_degrees;
    record.has_cell = true;
}

void read_sym1(const TaggedLine& t, _lsymm& record) {
    const int n = t.converted("dddddddddddd", true);
    int* const targets[12] = {&record.symmetry_option, nullptr, &record.rhombohedral, &record.sg_number,
                              &record.system, &record.unique_axis, nullptr, nullptr, nullptr, nullptr,
                              &record.sign_mode, nullptr};
    for (int i = 0; i < n; ++i)
        if (targets[i] != nullptr) *targets[i] = t.integer(i + 1);
}

// One tagged line; true when it was the "VERS" line.
bool tagged_line(const std::string& line, _lsymm& record) {
    const std::string tag = line.substr(0, 4);
    const TaggedLine t(line);
    if (tag == "VERS") return true;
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
    } else if (tag == "INTN") {
        take_symbol(record.spgp_symbol, sizeof record.spgp_symbol, text_after_tag(line), "space-group symbol");
    } else if (tag == "HALL") {
        take_symbol(record.hall_symbol, sizeof record.hall_symbol, text_after_tag(line), "Hall symbol");
    } else if (tag == "OPER") {
        import_operator(icsd::no_blanks(text_after_tag(line).substr(0, 75)).c_str());
        record.has_operators = true;
    } else if (tag == "CELL") {
        read_cell(t, record);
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
    } else if (tag == "CFTT") {
        read_cftt(record);
    }
    return false;
}

int fail(const std::string& text) {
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
    if (read_import_line(title, sizeof title, limpfile) == nullptr) return fail("File read error: ");
    copy_cut(record.title, sizeof record.title, trimmed(title));
    bool version = false;
    char buffer[255];
    for (;;) {
        buffer[0] = '\0';
        if (read_import_line(buffer, sizeof buffer, limpfile) == nullptr) {
            if (std::ferror(limpfile)) return fail("File read error: " + std::string(buffer).substr(0, 20));
            break;
        }
        try {
            if (tagged_line(buffer, record)) version = true;
        } catch (const BadLine&) {
            return fail("File read error: " + std::string(buffer).substr(0, 20));
        }
    }
    if (!version) return fail("Not a valid .TMD file");
    completecell(record);
    close_import_file();
    setarrow();
    return endimport(false, record) ? 1 : 0;
}
