#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "blocks.h"
#include "fortran_format.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "readers.h"
#include "textio.h"
#include "user_seam.h"

namespace {

constexpr int unit = 4;
constexpr int record_columns = 80;
constexpr int max_operators = 5;
constexpr int max_pairs = 16;

int failed_read(int n) {
    char text[64];
    std::snprintf(text, sizeof text, "Read failed for FDAT file (%d)", n);
    kaldex::ask(text, n == 6 ? "Message" : "Error", wxOK | wxCENTRE);
    zclose_unit(unit, "");
    return 0;
}

bool failed() { return zuerr(unit) > 0; }

int clamp(int value, int high) { return value < 0 ? 0 : (value > high ? high : value); }

// A text without its leading and trailing blanks and line end.
void strip(char* s) {
    s[std::strcspn(s, "\r\n")] = '\0';
    trim(s, 1, 1, 0, record_chars);
}

// Reduce a coordinate above 1 or below -1 by a cell translation.
double reduce(double v) {
    if (v > 1.0) return v - 1.0;
    if (v < -1.0) return v + 1.0;
    return v;
}

// The entry name of a "#" line: its first 9 characters with the "#" as a blank.
void entry_name(const char* line, char* name) {
    std::snprintf(name, 10, "%.9s", line);
    name[std::strcspn(name, "\r\n")] = '\0';
    name[0] = ' ';
}

}  // namespace

int fdat(int interactive) {
    setimpno(1);
    if (interactive == 0) {
        if (!run_import_options()) return 0;
        if (getimpname(0) == 0) return 0;
    }
    if (!zopenfunit(unit)) return 0;
    initimport(0);
    FILE* fp = zufp(unit);
    const long start = std::ftell(fp);

    char line[256];
    int entries = 0;
    while (xgets(line, sizeof line, fp) != nullptr) {
        if (line[0] != '#') continue;
        char name[10];
        entry_name(line, name);
        if (add2list(name, entries + 1)) ++entries;
    }
    std::fseek(fp, start, SEEK_SET);
    if (entries > 1) {
        const int chosen = dociflst();
        if (chosen == 0) {
            zclose_unit(unit, "");
            return 0;
        }
        char wanted[10];
        std::snprintf(wanted, sizeof wanted, "%s", getxdatnam(chosen));
        bool found = false;
        for (;;) {
            const long at = std::ftell(fp);
            if (xgets(line, sizeof line, fp) == nullptr) break;
            if (line[0] != '#') continue;
            char name[10];
            entry_name(line, name);
            if (strnicmp(name, wanted, 8) == 0) {
                std::fseek(fp, at, SEEK_SET);
                found = true;
                break;
            }
        }
        if (!found) {
            kaldex::ask("Error reading file - data set not found", "Error", wxOK | wxCENTRE);
            zclose_unit(unit, "");
            return 0;
        }
    }

    _lsymm record{};
    record.sign_mode = 1;
    char hash[record_chars + 1] = {}, code[record_chars + 1] = {};
    int system_digit = 0, digit = 0, number = 0;
    int count[12] = {};
    int flag[5] = {};
    zreadf(unit, "(1a,a8,2i1,i6,6x,11i3,22i1,i2)", "%S %S %d %d %d %Ad %Ad", hash, code, &system_digit, &digit,
           &number, 11, &count[1], 4, &flag[1]);
    if (failed()) return failed_read(1);
    strip(code);
    std::snprintf(record.title, sizeof record.title, "%s", code);
    const int text_chars = clamp(count[2] + count[3] + count[4] + count[5], record_columns);
    const int operators = clamp(count[6], max_operators);
    const int pairs = clamp(count[7], max_pairs);
    const int passed = clamp(count[8], 100000);
    const int further = clamp(count[9], 100000);
    record.sign_mode = flag[4] - 1;
    allocatom(passed + 10);

    char symbol[record_chars + 1] = {};
    if (flag[1] != 0) {
        int value[6] = {}, decimals[6] = {}, unused[8] = {};
        zreadf(unit, "(6i6,6i1,6i2,2i3,i3,a8)", "%Ad %Ad %Ad %d %S", 6, value, 6, decimals, 8, unused,
               &record.sg_number, symbol);
        if (failed()) return failed_read(2);
        strip(symbol);
        std::snprintf(record.spgp_symbol, sizeof record.spgp_symbol, "%s", symbol);
        for (int i = 0; i < 6; ++i) record.cell[i] = value[i] / std::pow(10.0, clamp(decimals[i], 9));
        record.has_cell = true;
        int system = system_digit;
        if (system == 4) system = 5;
        else if (system == 6) system = 7;
        if (system == 5) {
            const char* s = symbol[0] == '-' ? symbol + 1 : symbol;
            if (s[0] == '3') system = 4;
            else if (s[0] == '6') system = 6;
        }
        if (system == 7 && system_digit == 7) system = 4;
        record.system = system;
        const std::size_t n = std::strlen(symbol);
        record.rhombohedral = system_digit == 7 && n > 0 && (symbol[n - 1] == 'R' || symbol[n - 1] == 'r') ? 2 : 1;
    }
    if (text_chars != 0) {
        zreadf(unit, "(80a1)", "");
        for (int i = 0; i < text_chars && !failed(); ++i) {
            char character[record_chars + 1] = {};
            zreadfmt(unit, "%S", character);
        }
        if (failed()) return failed_read(3);
    }
    if (record.sg_number != 0 || symbol[0] != '\0') {
        zreadf(unit, "(5(3i1,i2,3i1,i2,3i1,i2),5x)", "");
        for (int op = 0; op < operators; ++op) {
            double m[3][4];
            for (int row = 0; row < 3; ++row) {
                int d[4] = {};
                zreadfmt(unit, "%Ad", 4, d);
                for (int col = 0; col < 3; ++col) m[row][col] = d[col] - 1;
                m[row][3] = d[3] / 12.0;
            }
            symxyz(m);
            record.has_operators = true;
        }
        if (failed()) return failed_read(4);
    }
    if (count[7] != 0) {
        zreadf(unit, "(16(a2,i3))", "");
        for (int pair = 0; pair < pairs && !failed(); ++pair) {
            char element[record_chars + 1] = {};
            int n = 0;
            zreadfmt(unit, "%S %d", element, &n);
        }
        if (failed()) return failed_read(5);
    }
    int site = 0;
    while (site < passed + further) {
        char label[3][record_chars + 1] = {};
        int xyz[3][3] = {};
        zreadf(unit, "(a5,3i7,1x,a5,3i7,1x,a5,3i7)", "%S %Ad %S %Ad %S %Ad", label[0], 3, xyz[0], label[1], 3,
               xyz[1], label[2], 3, xyz[2]);
        if (failed()) return failed_read(6);
        for (int i = 0; i < 3 && site < passed + further; ++i, ++site) {
            if (site >= passed) continue;
            _impat atom{};
            label[i][5] = '\0';
            label[i][std::strcspn(label[i], "\r\n")] = '\0';
            trim(label[i], 0, 0, 1, 6);
            std::snprintf(atom.label, sizeof atom.label, "%.15s", label[i]);
            std::snprintf(atom.name, sizeof atom.name, "%.15s", label[i]);
            atom.multiplicity = 1;
            atom.occupancy = 1.0;
            atom.displacement_kind = -1;
            atom.x = reduce(xyz[i][0] / 100000.0);
            atom.y = reduce(xyz[i][1] / 100000.0);
            atom.z = reduce(xyz[i][2] / 100000.0);
            addat(atom, atom.label, atom.name);
        }
    }
    zclose_unit(unit, "");

    if (record.system == 2) {
        const std::size_t n = std::strlen(symbol);
        if (std::strncmp(symbol, "11", 2) == 0) record.unique_axis = 2;
        else if (symbol[0] != '1') {
            record.unique_axis = 0;
            for (int pos = 8; pos >= 2; --pos)
                if (static_cast<std::size_t>(pos) + 2 <= n && std::strncmp(symbol + pos, "11", 2) == 0) {
                    record.unique_axis = 1;
                    break;
                }
        } else {
            record.unique_axis = 0;
        }
    }
    record.lattice_code = 1;
    std::snprintf(record.lattice_letter, sizeof record.lattice_letter, "P");
    endimport(false, record);
    return 1;
}
