/*
 * Reads a free-form structure file line by line into the shared buffer a, and cuts each line into
 * words that become header values or atoms. The import entry resets the state, runs the parser and
 * then finishes the import. The parser takes keyword lines until the first other line, which stays
 * in the buffer as the first line of the atom part. Each round there tests for a FIELDS line, then
 * for a DEFAULT line, and then reads an atom, so a FIELDS line must stand before a DEFAULT line of
 * the same round. The column declaration and the coordinate factor live in one file-level layout
 * that each parse resets.
 */
#include "freeform.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "blocks.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "structure_text.h"
#include "sg_import.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

// Word positions index into this buffer and hold only until the next line is read, so values must
// be copied out before a follow-up line is fetched.
char a[128];

namespace {

// One less than the size of a, so a scan by index never takes the last byte as field text.
constexpr int line_limit = 127;  // characters of a searched for fields
constexpr int max_columns = 30;

// The order must match freeform_column_names, because getfield uses the index of the matching name
// as the column value; the same value also indexes nodef.
enum FreeformColumn { DUM, LAB, COO, TYP, RAD, RMC, FLC, RMP, FLP, PEN };
// The kind of line that follows each atom: none, six displacement values (TFB or TFU), or a
// vector.
enum Mode { MODE_NONE, MODE_TFB, MODE_TFU, MODE_VEC };

constexpr const char* freeform_column_names[] = {"DUM", "LAB", "COO", "TYP", "RAD", "RMC", "FLC", "RMP", "FLP", "PEN"};

// Column declaration, defaults and coordinate factor of the running parse.
struct Layout {
    // Without a FIELDS line an atom is a label and three coordinates, so "C1 0.1 0.2 0.3" is a
    // whole atom line.
    int nfield = 2;
    int ifield[max_columns] = {LAB, COO};
    int mode = MODE_NONE;
    // An entry is true once a DEFAULT line has given a value for that column. The flag is needed
    // because 0 is also a possible default value.
    bool nodef[10] = {};
    int idefty = 0;
    double defrad = 0.0;
    int idefrc[3] = {};
    int ideffc[3] = {};
    int idefrp = 0, ideffp = 0, idefpn = 0;
    // Multiplies all three coordinates of an atom: with 0.001 a coordinate of 250 becomes 0.25.
    double factor = 1.0;
};
Layout layout;

// A message with OK and Cancel; true when the user pressed Cancel.
bool cancelled(const std::string& text) { return kaldex::ask(text, "", wxOK | wxCANCEL) == wxCANCEL; }

// The pattern must hold exactly one int conversion; text beyond 159 characters is cut.
std::string format_line(const char* pattern, int n) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}
std::string format_line(const char* pattern, int n, int m) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, n, m);
    return text;
}

// The terminator counts as a separator so that a word ending the line stops there; loops that skip
// separators must therefore test for it first.
bool is_separator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

// The next field of a at or after from (0-based): its first and last positions.
bool next_field(int from, int& first, int& last) {
    // A run of separators counts as one, so "1,,2" holds two fields and an empty field cannot be
    // expressed.
    int i = from;
    while (i < line_limit && a[i] != '\0' && is_separator(a[i])) ++i;
    if (i >= line_limit || a[i] == '\0') return false;
    first = i;
    while (i < line_limit && !is_separator(a[i])) ++i;
    // The last position is inclusive, so callers go on from last + 1.
    last = i - 1;
    return true;
}

std::string field_at(int first, int last) { return std::string(a + first, static_cast<std::size_t>(last - first + 1)); }

// A number of a field, its standard uncertainty "(..)" cut off.
double field_number(int first, int last) {
    std::string text = field_at(first, last);
    const std::size_t paren = text.find('(');
    if (paren != std::string::npos) text.resize(paren);
    // A word that does not start with a number gives 0 without a message, and "0.1234(5)" gives
    // 0.1234.
    return std::strtod(text.c_str(), nullptr);
}

// Read the next line into a, upper-cased up to its line end, which is removed. False at the end.
bool read_line() {
    if (limpfile == nullptr || read_import_line(a, sizeof a, limpfile) == nullptr) return false;
    for (int i = 0; i < static_cast<int>(sizeof a) && a[i] != '\0'; ++i) {
        if (a[i] == '\r' || a[i] == '\n') {
            a[i] = '\0';
            break;
        }
        // The keyword comparisons rely on capitals; atom labels are raised as well, so "Ca1"
        // arrives as "CA1". The cast is needed because toupper is undefined for negative char
        // values.
        a[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(a[i])));
    }
    return true;
}

// Commas are not blank here, so a line of commas alone passes as non-blank and next_field then
// finds nothing in it.
bool blank_line() {
    for (int i = 0; i < line_limit && a[i] != '\0'; ++i)
        if (a[i] != ' ' && a[i] != '\t') return false;
    return true;
}

// The next line that is not blank.
bool read_nonblank() {
    while (read_line())
        if (!blank_line()) return true;
    return false;
}

// The text of a from position 6 of the line on (0-based 5), at most n characters.
std::string from_sixth(std::size_t n) {
    const std::size_t len = std::strlen(a);
    // Without this test len - 5 would wrap around, as the type is unsigned. "SPGP" alone gives an
    // empty text, "SPGP P 21/C" gives "P 21/C".
    if (len <= 5) return "";
    return std::string(a + 5, std::min(n, len - 5));
}

// One keyword line of the header; false when the line is no keyword line.
bool header_line(_lsymm& record, int first, int last) {
    const std::string word = field_at(first, last);
    if (word.compare(0, 6, "FACTOR") == 0) {
        int f2, l2;
        if (next_field(last + 1, f2, l2))
            layout.factor = field_number(f2, l2);
        else
            kaldex::ask("Error in FACTOR line - line will be ignored", "Warning", wxOK | wxCENTRE);
        return true;
    }
    // Only four letters are compared, so TITL and TITLE are the same keyword.
    const std::string key = word.substr(0, 4);
    // Both are as large as a, so even a word that fills the line fits.
    char first_word[128], second[128];
    if (key == "TITL") {
        copy_cut(record.title, 76, reader::trimmed(std::string(a + last + 1)));
    } else if (key == "CELL") {
        double c[6];
        // A word that is no number (a decimal comma, hexadecimal, inf) leaves the line out too.
        if (reader::bad_cell_word(a, "-cccccc").empty() &&
            mysscanf(a, "%s %f %f %f %f %f %f", first_word, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]) == 7) {
            // The cell is copied only after all six values were read, so a bad CELL line leaves an
            // earlier cell as it was.
            for (int i = 0; i < 6; ++i) record.cell[i] = c[i];
            record.has_cell = true;
        } else {
            error_box("Error in CELL line - line will be ignored");
        }
    } else if (key == "SPGP") {
        // Taken by position and not by word, so that the blanks inside a symbol survive.
        copy_cut(record.spgp_symbol, sizeof record.spgp_symbol, reader::trimmed(from_sixth(24)));
    } else if (key == "HALL") {
        if (mysscanf(a, "%s %s", first_word, second) == 2)
            take_symbol(record.hall_symbol, sizeof record.hall_symbol, second, "Hall symbol");
        else
            error_box("Error in HALL line - line will be ignored");
    } else if (key == "SYMM") {
        std::string text = from_sixth(40);
        std::string compact;
        for (char c : text)
            if (c != ' ' && c != '\t') compact += c;
        // The operator is passed without blanks: "SYMM X, Y+1/2, Z" arrives as "X,Y+1/2,Z".
        import_operator(compact.c_str());
        record.has_operators = true;
    } else if (key == "LATT") {
        int sign = 0;
        // Both the letter and the sign number must be present; of the second word only the first
        // character counts.
        if (mysscanf(a, "%s %s %d", first_word, second, &sign) == 3) {
            record.lattice_letter[0] = second[0];
            record.lattice_letter[1] = '\0';
            // The centring code goes with the letter, or the end of the import would take the
            // symbol's first letter in its place.
            record.lattice_code = setlat(second[0]);
            record.sign_mode = sign;
        } else {
            error_box("Error in LATT line - line will be ignored");
        }
    } else if (key == "FORM") {
        double h, k, l, d;
        if (mysscanf(a, "%s %f %f %f %f", first_word, &h, &k, &l, &d) == 5)
            imptform(h, k, l, d);
        else
            error_box("Error in FORM line - line will be ignored");
    } else {
        // The line is still in a, unchanged, for the atom part to read.
        return false;
    }
    // True also after a reported error, because false would end the header and hand the bad line
    // to the atom part.
    return true;
}

// Outcome of reading one atom line and its follow-up lines.
enum class AtomResult { go_on, stop };

// Messages for the second and third values of a three-field column.
const char* missing_part(int column, int part) {
    // part is 2 or 3, and each text holds the single %d that format_line fills with the line
    // number.
    switch (column) {
        case COO: return part == 2 ? "2nd fractional coordinate field not found in line %d" : "3rd fractional coordinate field not found in line %d";
        case RMC: return part == 2 ? "Green rim color component field not found in line %d" : "Blue rim color component field not found in line %d";
        default: return part == 2 ? "Green fill color component field not found in line %d" : "Blue fill color component field not found in line %d";
    }
}

AtomResult freeform_read_atom(int line_number) {
    _impat atom{};
    // Stays -1 unless a displacement line is read below.
    atom.displacement_kind = -1;
    atom.multiplicity = 1;
    atom.occupancy = 1.0;
    int pos = 0;
    // When the user passes over a missing field, the remaining columns and the follow-up line are
    // left out, but the atom is still added with the values read so far.
    bool line_complete = true;
    for (int c = 0; c < layout.nfield && line_complete; ++c) {
        const int column = layout.ifield[c];
        int first, last;
        if (!next_field(pos, first, last)) {
            if (cancelled(format_line("Field %d in line %d not found", c + 1, line_number))) return AtomResult::stop;
            line_complete = false;
            break;
        }
        // Moves past every column's word, whether or not its value is used, so that the columns
        // after it stay in step.
        pos = last + 1;
        // These columns take three words each. The colours must be consumed like the coordinates,
        // or the columns behind them would read the wrong words.
        if (column == COO || column == RMC || column == FLC) {
            // A second or third part that is missing stays 0 if the user goes on.
            double v[3] = {field_number(first, last), 0.0, 0.0};
            for (int part = 2; part <= 3; ++part) {
                int f2, l2;
                if (next_field(pos, f2, l2)) {
                    v[part - 1] = field_number(f2, l2);
                    pos = l2 + 1;
                } else if (cancelled(format_line(missing_part(column, part), line_number))) {
                    return AtomResult::stop;
                }
            }
            if (column == COO) {
                atom.x = v[0] * layout.factor;
                atom.y = v[1] * layout.factor;
                atom.z = v[2] * layout.factor;
            }
        } else if (column == LAB) {
            // Labels keep six characters: "CARBON12" becomes "CARBON".
            std::string label = field_at(first, last).substr(0, 6);
            copy_cut(atom.label, sizeof atom.label, label);
        } else if (column == TYP) {
            atom.atomic_number = getintfield(first, last);
        }
    }
    if (line_complete && (layout.mode == MODE_TFB || layout.mode == MODE_TFU)) {
        // Reading the follow-up line overwrites a, which is possible only because the atom's own
        // columns have been stored by now.
        if (!read_nonblank()) {
            if (cancelled(format_line("Error reading temperature factor line %d", line_number))) return AtomResult::stop;
        } else {
            double t[6] = {};
            // The values start at 0, so a short line leaves the rest 0.
            mysscanf(a, " %f %f %f %f %f %f ", &t[0], &t[1], &t[2], &t[3], &t[4], &t[5]);
            // A zero second value marks a single isotropic value. After TFB the line "0.5" gives
            // kind 6; after TFU "0.01 0.02 0.015 0 0 0" gives kind 8.
            const bool isotropic = t[1] == 0.0;
            const bool b_values = layout.mode == MODE_TFB;
            atom.displacement_kind = isotropic ? (b_values ? 6 : 10) : (b_values ? 4 : 8);
            for (int i = 0; i < 6; ++i) atom.displacement[i] = t[i];
            atom.displacement_given = true;
        }
    } else if (line_complete && layout.mode == MODE_VEC) {
        if (!read_nonblank()) {
            if (cancelled(format_line("Error reading vector line %d", line_number))) return AtomResult::stop;
        } else {
            double v[4] = {};
            mysscanf(a, " %f %f %f %f ", &v[0], &v[1], &v[2], &v[3]);
            for (int i = 0; i < 3; ++i) atom.moment[i] = v[i];
            atom.moment_given = true;
        }
    }
    if (layout.nodef[TYP]) atom.atomic_number = layout.idefty;
    addat(atom, atom.label, atom.label);
    return AtomResult::go_on;
}

}  // namespace

int getintfield(int first, int last) {
    // Both ends are brought inside a, since this function can be called from other files. If first
    // then lies behind last, the text is empty and the result 0.
    if (first < 0) first = 0;
    if (last >= static_cast<int>(sizeof a)) last = static_cast<int>(sizeof a) - 1;
    std::string text;
    for (int i = first; i <= last && a[i] != '\0'; ++i) text += a[i];
    const std::size_t paren = text.find('(');
    if (paren != std::string::npos) text.resize(paren);
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

void getfield(bool& is_fields_line, int& mode) {
    is_fields_line = false;
    int first, last;
    if (!next_field(0, first, last)) {
        error_box("No fields found");
        return;
    }
    // Returns with the layout and a untouched, so the same line can go on to getdef.
    if (field_at(first, last).compare(0, 6, "FIELDS") != 0) return;
    is_fields_line = true;
    layout.nfield = 0;
    bool has_coo = false;
    int pos = last + 1;
    // TFB, TFU and VEC set the mode without using up a column: "FIELDS LAB TYP COO TFU" declares
    // three columns and mode TFU. Words after the thirtieth column are not looked at.
    while (layout.nfield < max_columns && next_field(pos, first, last)) {
        pos = last + 1;
        const std::string code = field_at(first, last).substr(0, 3);
        if (code == "TFB") {
            mode = MODE_TFB;
            continue;
        }
        if (code == "TFU") {
            mode = MODE_TFU;
            continue;
        }
        if (code == "VEC") {
            if (mode != MODE_NONE)
                error_box("Temp. factors not allowed with vectors - Temp. factors will not be read");
            mode = MODE_VEC;
            continue;
        }
        int column = -1;
        for (int c = 0; c < 10; ++c)
            if (code == freeform_column_names[c]) column = c;
        if (column < 0) {
            error_box("Unrecognized field in FIELDS line - this field will be read as DUM");
            // As DUM the unknown column still takes one word of each atom line, which keeps the
            // later columns aligned.
            column = DUM;
            mode = MODE_NONE;
        }
        if (column == COO) has_coo = true;
        layout.ifield[layout.nfield++] = column;
    }
    // An atom cannot be placed without coordinates, so the whole declaration is replaced: "FIELDS
    // LAB TYP" ends as LAB COO.
    if (!has_coo) {
        error_box("LAB or COO field not found in FIELDS line - fields will be:  LAB COO");
        layout.nfield = 2;
        layout.ifield[0] = LAB;
        layout.ifield[1] = COO;
    }
}

void getdef(bool& is_default_line, bool& abort, int line_number) {
    is_default_line = false;
    int first, last;
    if (!next_field(0, first, last)) {
        error_box("No fields found in first line");
        return;
    }
    if (field_at(first, last).compare(0, 7, "DEFAULT") != 0) return;
    is_default_line = true;
    for (bool& flag : layout.nodef) flag = false;
    int pos = last + 1;
    while (next_field(pos, first, last)) {
        pos = last + 1;
        const std::string field = field_at(first, last);
        // The key includes the equals sign, so "TYP=6" splits into "TYP=" and "6". A blank after
        // the sign leaves the value empty, which reads as 0.
        const std::string key = field.substr(0, 4);
        const std::string value = field.size() > 4 ? field.substr(4) : std::string();
        const int number = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
        if (key == "TYP=") {
            layout.idefty = number;
            layout.nodef[TYP] = true;
        } else if (key == "RAD=") {
            layout.defrad = std::strtod(value.c_str(), nullptr);
            layout.nodef[RAD] = true;
        } else if (key == "RMC=" || key == "FLC=") {
            int* rgb = key == "RMC=" ? layout.idefrc : layout.ideffc;
            rgb[0] = number;
            // The first component is joined to the key and the other two are words of their own,
            // as in "RMC=255 128 0".
            for (int part = 1; part <= 2; ++part) {
                if (next_field(pos, first, last)) {
                    pos = last + 1;
                    rgb[part] = getintfield(first, last);
                } else if (cancelled(format_line("Error reading DEFAULT line - line %d", line_number))) {
                    abort = true;
                    return;
                }
            }
            layout.nodef[key == "RMC=" ? RMC : FLC] = true;
        } else if (key == "RMP=") {
            layout.idefrp = number;
            layout.nodef[RMP] = true;
        } else if (key == "FLP=") {
            layout.ideffp = number;
            layout.nodef[FLP] = true;
        } else if (key == "PEN=") {
            layout.idefpn = number;
            layout.nodef[PEN] = true;
        }
    }
}

bool rfsub(int, _lsymm& record) {
    record = _lsymm{};
    record.sign_mode = 1;
    setwatch();
    // The layout outlives a parse, so without this the columns, mode and factor of the previous
    // file would apply to this one.
    layout = Layout{};

    // Header: keyword lines up to the first other line.
    bool have_atom_line = false;
    while (true) {
        if (!read_nonblank()) {
            error_box("Input error reading first line");
            break;
        }
        int first, last;
        if (!next_field(0, first, last)) {
            error_box("No fields found in first line");
            break;
        }
        if (!header_line(record, first, last)) {
            // Set only when an atom line waits in a; at an early end of the file the atom loop is
            // then skipped.
            have_atom_line = true;
            break;
        }
    }

    // Atom part.
    int line_number = 0;
    while (have_atom_line) {
        // Counts the rounds of this loop, not the lines of the file; the messages show this
        // number.
        ++line_number;
        // The first round must not read, since the header loop has left the first atom line in a.
        if (line_number > 1 && !read_nonblank()) break;
        bool is_fields = false;
        getfield(is_fields, layout.mode);
        if (is_fields && !read_nonblank()) break;
        bool is_default = false, abort = false;
        getdef(is_default, abort, line_number);
        if (abort) break;
        if (is_default && !read_nonblank()) break;
        if (freeform_read_atom(line_number) == AtomResult::stop) break;
    }
    // Both loops are left without a return, so this always pairs with the setwatch above.
    setarrow();
    return true;
}

int qinput(int interactive) {
    if (!begin_import(0, interactive, 1)) return 0;
    initimport(0);
    _lsymm record{};
    rfsub(0, record);
    // rfsub always returns true, so the outcome of the import rests on endimport alone.
    const bool imported = endimport(false, record);
    close_import_file();
    return imported ? 1 : 0;
}
