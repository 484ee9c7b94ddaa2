// ZENTRO structure files: the fixed layout (a long stream of numbers with a few text lines at
// fixed places, walked record by record) and the tagged layout (one tag per line).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "blocks.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "number_text.h"
#include "record_line.h"
#include "structure_readers.h"
#include "structure_text.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"


namespace {



std::string without_line_end(const char* text) {
    std::string s = text;
    const std::size_t end = s.find_first_of("\r\n");
    return end == std::string::npos ? s : s.substr(0, end);
}


// A read of the fixed layout that failed: the file is refused.
struct ReadFailed {};
// A short read where older versions end: the import is finished with what was read.
struct Stop {};

// The number stream of the fixed layout.
class Stream {
public:
    // One read: kinds 'd' integer, '6' integer of at most six characters, 'f' real, 'w' word. It
    // succeeds when its first value converts (all: when every value does); values read go to out.
    bool read(const char* kinds, bool all = false, std::vector<double>* out = nullptr) {
        if (out) out->clear();
        for (int i = 0; kinds[i] != '\0'; ++i) {
            double v = 0.0;
            if (!value(kinds[i], v)) return i > 0 && !all;
            if (out) out->push_back(v);
        }
        return true;
    }
    // A read that must succeed.
    void need(const char* kinds, bool all = false, std::vector<double>* out = nullptr) {
        if (!read(kinds, all, out)) throw ReadFailed{};
    }
    // count reads of kinds.
    void groups(long count, const char* kinds, bool all = false) {
        for (long i = 0; i < count; ++i) need(kinds, all);
    }
    // The rest of the current line, up to and including its line end.
    std::string line() {
        char buffer[128];
        if (read_import_line(buffer, sizeof buffer, limpfile) == nullptr) throw ReadFailed{};
        return buffer;
    }
    int integer() {
        std::vector<double> v;
        need("d", false, &v);
        return static_cast<int>(v[0]);
    }

private:
    static bool value(char kind, double& v) {
        if (kind == 'w') {
            // A word is passed over whole, however long: its rest is no next value.
            char word[64];
            return std::fscanf(limpfile, " %63s%*[^ \t\n\r\f\v]", word) == 1;
        }
        if (kind == 'f') return std::fscanf(limpfile, "%lf", &v) == 1;
        int n = 0;
        if (std::fscanf(limpfile, kind == '6' ? "%6d" : "%d", &n) != 1) return false;
        v = n;
        return true;
    }
};

// Header values H1..H6: h[r][i] is Hr.i (1-based).
struct ZentroHeader {
    int h[7][11] = {};
    double version = 0.0;
    int kind() const { return h[3][5]; }
    long count(int r, int i) const { return h[r][i] > 0 ? h[r][i] : 0; }
};

void zentro_read_header(Stream& in, ZentroHeader& head) {
    std::vector<double> v;
    in.need("f", false, &v);
    head.version = v[0];
    for (int r = 1; r <= 6; ++r) {
        const int n = r == 1 ? 9 : 10;
        for (int i = 1; i <= n; ++i) head.h[r][i] = in.integer();
    }
}

// Every piece of the line that ends with ';' is one operator; a blank or tab after a ';' goes
// with it.
void symmetry_line(const std::string& line, _lsymm& record) {
    std::string piece;
    for (std::size_t i = 0; i < line.size() && i < 127 && line[i] != '\n' && line[i] != '\r'; ++i) {
        if (line[i] != ';') {
            piece += line[i];
            continue;
        }
        import_operator(piece.c_str());
        record.has_operators = true;
        piece.clear();
        if (i + 1 < line.size() && (line[i + 1] == ' ' || line[i + 1] == '\t')) ++i;
    }
}

// The text of limpfile from offset at to the end of the word its place is in; the place is kept.
std::string text_read_since(long at) {
    const long end = std::ftell(limpfile);
    std::string text;
    std::fseek(limpfile, at, SEEK_SET);
    for (long i = at; i < end; ++i) text += static_cast<char>(std::getc(limpfile));
    for (int c; (c = std::getc(limpfile)) != EOF && !std::isspace(c);) text += static_cast<char>(c);
    std::fseek(limpfile, end, SEEK_SET);
    return text;
}

void read_cell_and_symmetry(Stream& in, const ZentroHeader& head, _lsymm& record) {
    in.groups(3, "fff");
    in.groups(6, "fffff");
    in.groups(3, "dddddd");
    std::vector<double> v;
    in.need("dd", false, &v);
    record.sign_mode = static_cast<int>(v[0]);
    if (v.size() > 1) record.lattice_code = static_cast<int>(v[1]);
    const long cell_at = std::ftell(limpfile);
    in.need("ffffff", false, &v);
    // A refused cell ends the reading: the import gives nothing.
    if (!reader::cell_words_read(text_read_since(cell_at).c_str(), "cccccc", limpfile, std::ftell(limpfile)))
        throw Stop{};
    for (std::size_t i = 0; i < v.size(); ++i) record.cell[i] = v[i];
    record.has_cell = true;
    in.line();
    const std::string symbol = without_line_end(in.line().c_str());
    if (symbol.size() > 12) record.lattice_letter[0] = symbol[12];
    if (symbol.size() > 14) take_symbol(record.spgp_symbol, sizeof record.spgp_symbol, symbol.substr(14), "space-group symbol");
    in.line();
    for (long i = 0; i < head.count(1, 7); ++i) symmetry_line(in.line(), record);
    if (head.h[5][8] == 2) in.line();
}

void zentro_read_atom(Stream& in, const ZentroHeader& head) {
    in.need("wd");
    in.need("d");
    std::vector<double> xyz;
    in.need("fff", false, &xyz);
    in.need("f");
    in.need("ddd");
    in.need("dddddd");
    if (head.version > 4.8101) in.need("f");
    if (head.version > 4.9401) in.need("66f", true);
    if (head.h[3][3] != 0) {
        if (head.kind() != 3) in.groups(head.count(1, 5), "f");
        in.need("f");
    }
    if ((head.h[6][6] & 3) != 0 && head.h[2][5] <= 1) {
        if (head.h[6][5] != 0) in.need("ffffffffffff");
        else in.need("dffffff");
    }
    _impat atom{};
    atom.x = xyz[0];
    if (xyz.size() > 2) atom.y = xyz[1], atom.z = xyz[2];
    atom.multiplicity = 1;
    atom.occupancy = 1.0;
    atom.displacement_kind = -1;
    addat(atom, atom.label, atom.name);
}

void read_middle(Stream& in, const ZentroHeader& head) {
    in.groups(head.count(1, 9), "d");
    in.need("ddd");
    in.need("dddddddddddd");
    if (head.kind() == 3) {
        in.need("dddddd");
        in.need("fffff");
    }
    in.groups(head.count(1, 6), "ddddd");
    in.groups(head.count(1, 5), "ddddf");
    if (head.h[4][4] != 0) in.groups(head.count(1, 4), "ddddf");
    for (long n = 0; n < head.count(1, 1); ++n) zentro_read_atom(in, head);
    for (long n = 0; n < head.count(1, 3); ++n) {
        in.need("dd");
        in.need("dddddddd");
        in.need("f");
        in.need("ddd");
        in.need("dddddd");
        if (head.version > 4.8101) in.need("f");
        if (head.version > 4.9201) in.need("66f", true);
    }
    for (long n = 0; n < head.count(1, 2); ++n) {
        in.need("ddd");
        in.need("fff");
        in.need("ddd");
        in.need("dddddd");
        if (head.version > 4.8101) in.need("df");
    }
    in.need("ffffffffffffffffff");
    if (head.kind() == 6 && head.h[6][5] != 0) in.need("fffffffff");
    in.groups(head.count(2, 10), head.version < 4.099 ? "dd" : "ddd");
    if (head.kind() == 6) {
        in.line();
        for (long n = 0; n < head.count(2, 5); ++n) {
            in.line();
            in.need("dd");
            in.groups(36, "f");
        }
    }
}

void read_trailer(Stream& in, const ZentroHeader& head, _lsymm& record) {
    std::vector<double> v;
    if (!in.read("d", false, &v)) throw Stop{};
    in.groups(v[0] > 0 ? static_cast<long>(v[0]) : 0, "d");
    if (!in.read("ddddddddddd", true)) throw Stop{};
    in.need("ff");
    in.need("dddddd");
    in.line();
    in.line();
    if (!in.read("dd", true)) throw Stop{};
    if (head.version < 4.499) throw Stop{};

    for (int k = 0; k < 2; ++k) {
        in.need("d", true, &v);
        in.groups(v[0] > 0 ? static_cast<long>(v[0]) : 0, "f", true);
    }
    in.line();
    take_symbol(record.hall_symbol, sizeof record.hall_symbol, without_line_end(in.line().c_str()), "Hall symbol");
    copy_cut(record.sg_number_text, sizeof record.sg_number_text, without_line_end(in.line().c_str()));
    std::vector<double> t;
    in.need("ddddd", true, &t);
    const long atoms = head.count(1, 1);
    if (t[1] != 0) {
        in.groups(18, "d", true);
        in.need("ddddd", true);
        in.need("ff", true);
        in.need("dddddd", true);
        in.groups(head.count(1, 8), "d", true);
    }
    if (head.version > 4.701 && (t[1] != 0 || t[4] != 0)) in.groups(atoms, "d", true);
    if (t[2] != 0) {
        in.need("dddd", true);
        in.need("ffff", true);
        in.need("dddddd", true);
        in.groups(atoms, head.version < 4.799 ? "ddffff" : "dffff", true);
    }
}

// The fixed layout after its first line; false when the file is refused.
bool read_fixed_layout_file(_lsymm& record) {
    Stream in;
    ZentroHeader head;
    try {
        copy_cut(record.title, sizeof record.title, reader::trimmed(without_line_end(in.line().c_str())));
        zentro_read_header(in, head);
        allocatom(static_cast<int>(std::min<long>(head.count(1, 1), 100000)) + 10);
        read_cell_and_symmetry(in, head, record);
        read_middle(in, head);
        read_trailer(in, head, record);
    } catch (const Stop&) {
    } catch (const ReadFailed&) {
        error_box("Error reading file");
        return false;
    }
    return true;
}

// Tagged layout: the values of a line after its tag.
struct Tagged {
    const char* text;  // from the line's seventh character
    // Integers or reals, whitespace-separated; the values that convert, in order.
    std::vector<double> numbers(std::size_t count) const {
        std::vector<double> v;
        const char* p = text;
        while (v.size() < count) {
            char* end = nullptr;
            const double x = std::strtod(p, &end);
            if (end == p) break;
            v.push_back(x);
            p = end;
        }
        return v;
    }
    // The text value: from the eighth character, cut to width - 1, blanks and line end removed.
    std::string value(std::size_t width) const {
        const std::string s = text[0] == '\0' ? std::string() : without_line_end(text + 1);
        return reader::trimmed(s.substr(0, width - 1));
    }
};

// The values of a tagged line at text that decide the symmetry; false when the line refuses the
// file. Values the line lacks keep their values.
bool tagged_values(const char* text, std::initializer_list<kdx::RecordValue> values, std::string_view record) {
    return reader::read_value_line(text, values, record, limpfile, std::ftell(limpfile));
}

// Seven integers, the lattice letter right after the seventh ("0I", or the blank after "0"), one
// integer.
bool tagged_symi(const char* text, _lsymm& record) {
    int unused = 0;
    std::string seventh;
    if (!tagged_values(text, {record.rhombohedral, unused, unused, record.sign_mode, record.lattice_code, record.sg_number,
                              seventh, unused},
                       "the symmetry"))
        return false;
    if (seventh.empty()) return true;
    // A letter written against the integer ends its word.
    const bool letter_in_word = !std::isdigit(static_cast<unsigned char>(seventh.back()));
    const std::string integer = seventh.substr(0, seventh.size() - (letter_in_word ? 1 : 0));
    kdx::RecordRead axis = kdx::read_record(integer.c_str(), {record.unique_axis});
    axis.word = seventh;
    if (reader::refuses_value_line(axis, "the symmetry", limpfile, std::ftell(limpfile))) return false;
    if (!axis.whole()) return true;
    const char* after = text;
    for (int i = 0; i < 7; ++i) after = kdx::word_end(kdx::skip_spaces(after));
    const char letter = letter_in_word ? seventh.back() : *after;
    if (letter != '\0' && letter != '\n' && letter != '\r') record.lattice_letter[0] = letter;
    return true;
}

struct AtomFlags {
    int g7 = 0, g8 = 0, g10 = 0;
};

// One tagged line; false when it refuses the file.
bool zentro_tagged_line(const char* line, _lsymm& record, AtomFlags& flags) {
    const auto tag = [line](const char* t) { return std::strncmp(line, t, std::strlen(t)) == 0; };
    const Tagged values{std::strlen(line) >= 6 ? line + 6 : ""};
    if (tag("VERS")) return true;
    if (tag("TITL  ")) copy_cut(record.title, sizeof record.title, values.value(sizeof record.title));
    else if (tag("GNIN1 ")) {
        int unused = 0;
        return tagged_values(values.text,
                             {unused, unused, record.system, unused, unused, unused, flags.g7, flags.g8, unused, flags.g10},
                             "the crystal system");
    } else if (tag("GNFP1 ")) {
        double cell[6] = {};
        const reader::CellRecord read =
            reader::read_cell_record(values.text, 6, cell, kdx::RecordTail::numbers_end, limpfile, std::ftell(limpfile));
        if (read == reader::CellRecord::refused) return false;
        if (read == reader::CellRecord::incomplete) {
            // The values a line lacks read as 0.
            const std::vector<double> v = values.numbers(6);
            for (int i = 0; i < 6; ++i) cell[i] = i < static_cast<int>(v.size()) ? v[i] : 0.0;
        }
        for (int i = 0; i < 6; ++i) record.cell[i] = cell[i];
        record.has_cell = true;
    } else if (tag("SYMI  ")) return tagged_symi(values.text, record);
    else if (tag("CSPGP ")) take_symbol(record.spgp_symbol, sizeof record.spgp_symbol, values.value(256), "space-group symbol");
    else if (tag("CNSPG ")) copy_cut(record.sg_number_text, sizeof record.sg_number_text, values.value(32));
    else if (tag("HALL  ")) take_symbol(record.hall_symbol, sizeof record.hall_symbol, values.value(256), "Hall symbol");
    else if (tag("CPTGPI")) copy_cut(record.pg_symbol, sizeof record.pg_symbol, values.value(6));
    else if (tag("CPTGPS")) copy_cut(record.pg_schoenflies, sizeof record.pg_schoenflies, values.value(6));
    else if (tag("SYMXYZ")) {
        import_operator(values.value(32).c_str());
        record.has_operators = true;
    } else if (tag("CFTIT ") || tag("ATBAS1")) {
    } else if ((tag("ATBAS2") && !(flags.g8 != 0 && flags.g7 == 0)) ||
               (tag("ATTFS ") && flags.g8 != 0 && flags.g7 == 0 && flags.g10 == 0) || tag("ATVEC ")) {
        _impat atom{};
        atom.multiplicity = 1;
        atom.occupancy = 1.0;
        atom.displacement_kind = -1;
        addat(atom, atom.label, atom.name);
    }
    return true;
}

// The tagged layout, from the line after "ZTUNIV2"; false after a read error. A line that refuses
// the file ends the reading.
bool xinoutr(FILE* file, _lsymm& record) {
    record = _lsymm{};
    record.sign_mode = 1;
    AtomFlags flags;
    char line[255];
    for (;;) {
        line[0] = '\0';
        if (read_import_line(line, sizeof line, file) == nullptr) {
            if (!std::ferror(file)) return true;
            error_box(std::string("File read error: ") + std::string(line).substr(0, 20));
            return false;
        }
        if (!zentro_tagged_line(line, record, flags)) return true;
    }
}

}  // namespace

int rdzentro(int unattended) {
    _lsymm record{};
    record.sign_mode = 1;
    if (!reader::start(16, unattended)) return 0;
    initimport(0);
    char first[128];
    if (read_import_line(first, sizeof first, limpfile) == nullptr) {
        error_box("Error reading file");
        close_import_file();
        return 0;
    }
    if (std::strncmp(first, "ZTUNIV", 6) != 0) {
        error_box("Only V3.0 or later ZENTRO files can be read");
        close_import_file();
        return 0;
    }
    const bool ok = std::strncmp(first, "ZTUNIV2", 7) == 0 ? xinoutr(limpfile, record)
                                                            : read_fixed_layout_file(record);
    if (!ok) {
        close_import_file();
        return 0;
    }
    const bool imported = endimport(false, record);
    close_import_file();
    return imported ? 1 : 0;
}
