// The RETRIEVE, Original and WWW layouts: one keyword per line in columns 2 to 5.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "icsd.h"
#include "icsd_text.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "structure_text.h"
#include "ui_utils.h"

namespace {

// Reads one data set in any of the three keyword layouts. run finds the data set and passes its
// lines to dispatch, which calls the routine of the layout; those routines share the title, cell,
// atom and displacement helpers and end in tail for the remaining keywords.
struct KeywordReader {
    IcsdLayout layout;
    bool collection;  // the single-layout RETRIEVE reader: "TF" kinds U and beta
    _lsymm record{};
    bool mineral = false, chemical = false;
    // These say which table the current line belongs to, since table rows carry no keyword of
    // their own. iso_mode is used by the WWW layout alone.
    bool atom_mode = false, aniso_mode = false, iso_mode = false;
    int aniso_kind = 0;

    static void copy(char* dst, std::size_t size, const std::string& text) {
        std::snprintf(dst, size, "%s", text.c_str());
    }

    // The collection code of a header line of this layout, or -1 when the line is none.
    int header_code(const std::string& taken) const {
        const std::vector<std::string> w = icsd::items(taken);
        int code = 0;
        if (layout == IcsdLayout::original) {
            if (!icsd::begins(taken, "**** COLL")) return -1;
            // A header without a readable code gives 0 and not -1, so it still marks the border
            // between two data sets.
            return w.size() > 4 && icsd::int_of(w[4], code) ? code : 0;
        }
        if (!icsd::begins(taken, "COL")) return -1;
        std::size_t index = 4;
        if (layout == IcsdLayout::retrieve) {
            const bool icsd_words = w.size() > 3 && w[1] == "ICSD" && w[2] == "Collection" && w[3] == "Code";
            // "COL ICSD Collection Code 1234" has its code in the fifth word; in the shorter form
            // it is the fourth. The collection reader lists codes by the same rule, and the two
            // must agree for a choice to be found.
            index = icsd_words ? 4 : 3;
        }
        return w.size() > index && icsd::int_of(w[index], code) ? code : 0;
    }

    void title(const std::string& taken, const std::string& line) {
        const bool minr = icsd::begins(taken, "MINR");
        // A mineral name replaces a chemical name, but not the other way round, and a second name
        // of the same sort is ignored.
        if (minr ? mineral : (mineral || chemical)) return;
        (minr ? mineral : chemical) = true;
        copy(record.title, sizeof record.title, icsd::from_column(line, 7).substr(0, 75));
    }

    void symbol(const std::string& line) {
        std::string text = icsd::columns(line, 7, 19);
        if (layout != IcsdLayout::original) text = icsd::cut_paren(text);
        // The first two characters are passed over because an R there is the lattice letter; a
        // later capital R marks the rhombohedral setting.
        for (std::size_t i = 2; i < text.size(); ++i)
            if (text[i] == 'R') record.rhombohedral = 2;
        copy(record.spgp_symbol, sizeof record.spgp_symbol, icsd::trim_right(text));
    }

    void cell(const std::string& taken) {
        const std::vector<std::string> w = icsd::items(taken);
        if (w.size() < 7) {
            error_box("Error reading CELL line");
            return;
        }
        for (int i = 0; i < 6; ++i) {
            std::string value = w[i + 1];
            if (layout == IcsdLayout::original) {
                // Looks for the last equals sign with at least two characters after it and blanks
                // the text up to it: "A=5.43" becomes two blanks and "5.43". A word without such a
                // sign is kept whole.
                const std::size_t equals = value.size() > 2 ? value.find_last_of('=', value.size() - 3) : std::string::npos;
                if (equals != std::string::npos) value.replace(0, equals + 1, equals + 1, ' ');
            } else {
                // Here the name and sign are taken to fill exactly two characters, so "A=5.43"
                // gives "5.43"; a word of two characters or fewer leaves nothing and ends in the
                // error below.
                value = value.size() > 2 ? value.substr(2) : std::string();
            }
            const std::string word = reader::trimmed(value);
            if (!word.empty() && !reader::cell_word_read(word, limpfile, std::ftell(limpfile))) return;
            double v = 0;
            if (!icsd::real_of(icsd::cut_paren(value), v)) {
                error_box("Error reading cell parameter");
                return;
            }
            // Values are stored one at a time, so a later failure can leave some of them changed;
            // has_cell is set only after the sixth and is what tells that the cell is complete.
            record.cell[i] = v;
        }
        record.has_cell = true;
    }

    void operator_line(const std::string& line) {
        // Blanks inside the operator are removed as well, so "x, y, z" is handed on as "x,y,z".
        const std::string text = icsd::no_blanks(icsd::trim_right(icsd::from_column(line, 7).substr(0, 80)));
        import_operator(text.c_str());
        record.has_operators = true;
    }

    // An atom from the element, number and the items oxidation, text, x, y, z [, occupancy].
    void atom(const std::string& element, const std::string& number, const std::vector<std::string>& rest) {
        _impat at{};
        double xyz[3];
        // The callers check that rest has at least five items, which covers the three read here. A
        // bad coordinate returns before addat, so no partial atom is added.
        for (int i = 0; i < 3; ++i) {
            if (!icsd::coordinate(rest[2 + i], xyz[i])) {
                error_box("Error reading fractional coordinate line");
                return;
            }
        }
        const std::string label = element + number;
        std::snprintf(at.label, sizeof at.label, "%s", label.c_str());
        std::snprintf(at.name, sizeof at.name, "%s", label.c_str());
        std::snprintf(at.type_symbol, sizeof at.type_symbol, "%s", element.c_str());
        icsd::int_of(number, at.atomic_number);
        double ox = 0;
        // A number beyond any int is no oxidation state.
        if (icsd::real_of(rest[0], ox) && std::fabs(ox) < 1e9) at.oxidation = static_cast<int>(ox);
        at.x = xyz[0];
        at.y = xyz[1];
        at.z = xyz[2];
        at.occupancy = 1.0;
        // Occupancy stays 1.0 when the item is missing or does not convert; a bracketed
        // uncertainty is cut off first, so "0.5(1)" gives 0.5.
        if (rest.size() > 5) icsd::real_of(icsd::cut_paren(rest[5]), at.occupancy);
        at.multiplicity = 1;
        at.displacement_kind = -1;
        addat(at, at.label, at.type_symbol);
    }

    void tfac(const std::string& label, const std::string& number, const double* values, int count, int kind) {
        _aniso rec{};
        std::snprintf(rec.label, sizeof rec.label, "%s", (label + number).c_str());
        icsd::int_of(number, rec.atom);
        // An isotropic call passes a count of 1 and fills only the first coefficient; the others
        // stay 0 from the initialisation.
        for (int i = 0; i < count && i < 6; ++i) rec.coefficients[i] = values[i];
        int status = 0;
        addtfac(rec, kind, 1, status);
    }

    // Six coefficients in fields of width 10 from column first; false when one does not convert.
    static bool fields(const std::string& line, int first, double* out) {
        for (int i = 0; i < 6; ++i) {
            // From column 11 the fields are 11 to 20, 21 to 30 and so on to 61 to 70. On false,
            // out may be partly filled and must not be used.
            const std::string field = icsd::cut_paren(icsd::columns(line, first + 10 * i, first + 10 * i + 9));
            if (!icsd::real_of(field, out[i])) return false;
        }
        return true;
    }

    // The symbol, cell and operator tests and the end of the chain; modes_off as the layout has it.
    void tail(const std::string& taken, const std::string& line, bool modes_off) {
        if (icsd::begins(taken, "SGR"))
            symbol(line);
        else if (icsd::begins(taken, "CELL"))
            cell(taken);
        else if (icsd::begins(taken, "SYM"))
            operator_line(line);
        // A keyword line outside the tables ends them in the layouts that pass true, so later
        // indented lines are not read as rows.
        if (modes_off) atom_mode = aniso_mode = false;
    }

    void retrieve(const std::string& taken, const std::string& line) {
        if (icsd::begins(taken, "PARM")) {
            atom_mode = true;
        } else if (icsd::begins(taken, "TF  ")) {
            aniso_mode = true;
            const std::vector<std::string> w = icsd::items(taken);
            // The first letter of the third word tells the kind of coefficients. The words from
            // items are not empty, so taking their first character is valid once the count is
            // checked.
            const char c = w.size() > 2 ? static_cast<char>(std::toupper(static_cast<unsigned char>(w[2][0]))) : ' ';
            aniso_kind = collection ? (c == 'U' ? 8 : 0) : (c == 'B' ? 4 : 0);
        } else if (icsd::begins(taken, "MINR") || icsd::begins(taken, "NAME")) {
            title(taken, line);
        } else if (atom_mode && taken.compare(0, 5, "     ") == 0) {
            if (icsd::not_located(line)) return;
            const std::vector<std::string> w = icsd::items(taken);
            // Seven fitting words are element, number, oxidation, a text and x, y, z; dropping the
            // first two leaves the five that atom needs. Shorter rows are passed over without a
            // message.
            if (icsd::typed_count(w, "ssfsssss") < 7) return;
            atom(w[0], w[1], std::vector<std::string>(w.begin() + 2, w.end()));
        } else if (aniso_mode && taken.compare(0, 5, "     ") == 0) {
            const std::vector<std::string> w = icsd::items(taken);
            if (icsd::typed_count(w, "ssffffff") < 8) return;
            double v[6];
            // v needs no initial values: a count of 8 means that these six words have already been
            // converted once.
            for (int i = 0; i < 6; ++i) icsd::real_of(w[2 + i], v[i]);
            tfac(w[0], w[1], v, 6, aniso_kind);
        } else if (icsd::begins(taken, "ITF ")) {
            const std::vector<std::string> w = icsd::items(taken);
            if (w.size() <= 3) {
                error_box("Error reading ITF line");
                tail(taken, line, true);
                return;
            }
            // The value may stand apart from its tag. "ITF Na 1 B= 0.5" has five words and "ITF Na
            // 1 B=0.5" four; both give the tag "B=0.5", from which 0.5 is read after two
            // characters.
            const std::string tag = w.size() == 5 ? w[3] + w[4] : w[3];
            double v = 0;
            icsd::real_of(tag.size() > 2 ? tag.substr(2) : std::string(), v);
            const bool b = !tag.empty() && (tag[0] == 'B' || tag[0] == 'b');
            tfac(w[1], w[2], &v, 1, b ? 6 : 10);
            atom_mode = aniso_mode = false;
        } else {
            tail(taken, line, true);
        }
    }

    void original(const std::string& taken, const std::string& line) {
        // Two blanks are part of the test, which keeps this heading apart from the "Atom" heading
        // of the displacement table below.
        if (icsd::begins(taken, "At  ")) {
            atom_mode = true;
            return;
        }
        if (icsd::begins(taken, "Atom")) {
            aniso_mode = true;
            const std::vector<std::string> w = icsd::items(taken);
            const char c = w.size() > 2 ? static_cast<char>(std::toupper(static_cast<unsigned char>(w[2][0]))) : ' ';
            aniso_kind = c == 'U' ? 8 : 0;
            return;
        }
        if (icsd::begins(taken, "MINR") || icsd::begins(taken, "NAME")) {
            title(taken, line);
            return;
        }
        // Both tables end at these lines, and the atom table at a blank line too. The line that
        // ends a table is used up here and not tested for other keywords.
        const bool ends_table = taken.compare(0, 3, "REM") == 0 || taken.compare(0, 4, "RVAL") == 0;
        if (atom_mode) {
            if (ends_table || icsd::trim_right(taken).empty()) {
                atom_mode = false;
                return;
            }
            // A row with columns 2 to 5 blank has no element and is passed over quietly.
            if (icsd::not_located(line) || taken.compare(0, 4, "    ") == 0) return;
            const std::vector<std::string> w = icsd::items(icsd::from_column(line, 9));
            if (icsd::typed_count(w, "fssss") < 5) {
                error_box("Error reading PARM line");
                return;
            }
            // Element and number come from fixed columns, so they are told apart even with no
            // blank between them; the items from column 9 on start with the oxidation state.
            atom(icsd::no_blanks(icsd::columns(line, 2, 5)), icsd::no_blanks(icsd::columns(line, 6, 8)), w);
            return;
        }
        if (aniso_mode) {
            if (ends_table) {
                aniso_mode = false;
                return;
            }
            const std::vector<std::string> head = icsd::items(icsd::columns(line, 2, 7));
            // Lines without both an element and a number, blank ones among them, are skipped and
            // leave the table open.
            if (head.size() < 2) return;
            double v[6];
            if (!fields(line, 11, v)) {
                error_box("Error reading aniso tf line");
                return;
            }
            tfac(head[0], head[1], v, 6, aniso_kind);
            return;
        }
        const std::vector<std::string> w = icsd::items(taken);
        // Isotropic values have no table mode here and are known by a third word that is just the
        // tag: "Na 1 B= 0.52" gives kind 6 with 0.52.
        if (w.size() > 2 && (icsd::begins(w[2], "B=") || icsd::begins(w[2], "U=")) && w[2].size() == 2) {
            if (w.size() > 3) {
                double v = 0;
                icsd::real_of(w[3], v);
                tfac(w[0], w[1], &v, 1, icsd::begins(w[2], "B=") ? 6 : 10);
                return;
            }
            error_box("Error reading isotropic tf line");
        }
        // Both table modes are already off when this is reached, so there is nothing for tail to
        // switch off.
        tail(taken, line, false);
    }

    void www(const std::string& taken, const std::string& line) {
        if (icsd::begins(taken, "PARM")) {
            atom_mode = true;
            return;
        }
        if (icsd::begins(taken, "MINR") || icsd::begins(taken, "NAME")) {
            title(taken, line);
            return;
        }
        // Tested before the table modes, so iso_mode can be set while a table is still open; the
        // first line after it that is not indented closes that table and is then read as an
        // isotropic row.
        if (icsd::begins(taken, "RVAL")) {
            iso_mode = true;
            return;
        }
        if (atom_mode) {
            if (taken.compare(0, 4, "    ") == 0) {
                // The displacement table has no keyword in the usual columns. Its indented heading
                // shows up among the atom rows, with "Atom" where an element would stand, and
                // switches from one table to the other.
                if (icsd::begins(icsd::columns(line, 7, 10), "Atom")) {
                    atom_mode = false;
                    aniso_mode = true;
                    const std::vector<std::string> w = icsd::items(taken);
                    const char c = w.size() > 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(w[1][0]))) : ' ';
                    aniso_kind = c == 'U' ? 8 : 0;
                    return;
                }
                if (icsd::not_located(line)) return;
                const std::vector<std::string> w = icsd::items(icsd::from_column(line, 14));
                if (icsd::typed_count(w, "fssss") < 5) return;
                atom(icsd::no_blanks(icsd::columns(line, 7, 10)), icsd::no_blanks(icsd::columns(line, 11, 13)), w);
                return;
            }
            // The line belongs to what follows the table, so it is sent round again. The modes
            // must be cleared first, or the call would come back here without end.
            atom_mode = aniso_mode = false;
            dispatch(line);
            return;
        }
        if (aniso_mode) {
            if (taken.compare(0, 5, "     ") == 0) {
                // A row has its label in column 7. The length test comes first because line[6]
                // must exist before it is looked at.
                if (line.size() < 7 || line[6] == ' ') return;
                const std::vector<std::string> head = icsd::items(taken);
                if (head.size() < 2) return;
                double v[6] = {};
                for (int i = 0; i < 6; ++i)
                    icsd::real_of(icsd::cut_paren(icsd::columns(line, 16 + 10 * i, 25 + 10 * i)), v[i]);
                tfac(head[0], head[1], v, 6, aniso_kind);
                return;
            }
            atom_mode = aniso_mode = false;
            dispatch(line);
            return;
        }
        if (iso_mode) {
            if (icsd::begins(taken, "TEST") || icsd::begins(taken, "RVAL") || icsd::begins(taken, "REM")) return;
            const std::vector<std::string> w = icsd::items(taken);
            if (w.size() >= 3) {
                // Joins a tag and value that stand apart, so "B=" and "0.5" are read like "B=0.5";
                // the number starts after the two characters of the tag.
                const std::string value = w.size() > 3 ? w[2] + w[3] : w[2];
                double v = 0;
                icsd::real_of(value.size() > 2 ? value.substr(2) : value, v);
                const bool b = value[0] == 'B' || value[0] == 'b';
                tfac(w[0], w[1], &v, 1, b ? 6 : 10);
                return;
            }
            error_box("Error reading iso tf line");
        }
        tail(taken, line, true);
    }

    void dispatch(const std::string& line) {
        // Drops column 1, so position 0 of taken is column 2 of line. The keyword tests use taken,
        // while the fixed column numbers count in line.
        const std::string taken = line.empty() ? line : line.substr(1);
        switch (layout) {
            case IcsdLayout::original: original(taken, line); break;
            case IcsdLayout::www: www(taken, line); break;
            default: retrieve(taken, line); break;
        }
    }

    void run(bool chosen, int code, int earlier, int line_size) {
        record.sign_mode = 1;
        setwatch();
        allocatom(20);
        bool searching = chosen;
        bool found = false;
        std::string line;
        while (icsd::read_line(line, line_size)) {
            const std::string taken = line.empty() ? line : line.substr(1);
            // The header of a data set of another layout ends the one read.
            if (found && icsd_header_line(line)) break;
            const int header = header_code(taken);
            // A header is not dispatched. While searching it may start the chosen data set, after
            // that it ends the reading, and without a choice it is passed over so that the file is
            // read to its end.
            if (header >= 0) {
                if (searching) {
                    // earlier goes down only when the code matches, so an earlier of 2 passes two
                    // data sets of that code and takes the third.
                    if (header == code && earlier-- == 0) {
                        searching = false;
                        found = true;
                    }
                    continue;
                }
                if (found) break;
                continue;
            }
            if (searching) continue;
            dispatch(line);
        }
    }
};

}  // namespace

namespace icsd {

int read_keyword_layout(int layout, bool chosen, int code, int earlier, int line_size, bool collection) {
    // Only the first two members are given; the others start from the defaults in the struct, so
    // no state is carried from one import to the next.
    KeywordReader reader{static_cast<IcsdLayout>(layout), collection};
    reader.run(chosen, code, earlier, line_size);
    return endimport(false, reader.record) ? 1 : 0;
}

}  // namespace icsd

// The three entries below differ in the layout alone; they read with a line size of 128 where the
// collection readers pass 80.
int icsd_ret(int, bool chosen, int code, int earlier) {
    return icsd::read_keyword_layout(static_cast<int>(IcsdLayout::retrieve), chosen, code, earlier, 128, false);
}
int icsd_ori(int, bool chosen, int code, int earlier) {
    return icsd::read_keyword_layout(static_cast<int>(IcsdLayout::original), chosen, code, earlier, 128, false);
}
int icsd_www(int, bool chosen, int code, int earlier) {
    return icsd::read_keyword_layout(static_cast<int>(IcsdLayout::www), chosen, code, earlier, 128, false);
}
