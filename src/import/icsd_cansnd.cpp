// The CAN/SND layout: "ID:" records closed by "---" (or by the next record's "ID:"), with "NA:",
// "MN:", "CE:", "AT COORDS:" and anisotropic temperature factor tables. The crystal-input listing
// reader reads the same records.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "blocks.h"

#include "icsd.h"
#include "icsd_text.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "structure_text.h"
#include "ui_utils.h"

namespace {

// The layouts of the two readers of these records.
struct RecordLayout {
    int line_size;
    int field_width;   // anisotropic coefficient fields
    // Fields are cut by position and not by blanks. A step one larger than the width leaves a
    // column between fields that is not read, and an equal step makes them adjoin.
    int field_step;    // distance between their first columns
    bool site_lines_need_blanks;
};
constexpr RecordLayout cansnd_layout{128, 11, 12, true};
constexpr RecordLayout crystin_layout{80, 12, 12, true};

// Reads one record. run feeds it lines, dispatch routes each by its keyword, and the handlers fill
// record or add atoms at once. A reader serves a single record, since nothing resets its state
// afterwards.
struct RecordReader {
    RecordLayout layout;
    _lsymm record{};
    // Set by "AT COORDS:" and cleared by "ID:", "CE:" or a line that dispatch does not know, so
    // blank-led lines count as atoms only within the coordinate list.
    bool atom_mode = false;
    bool id_seen = false;  // the record's own "ID:" line has been read

    // A line that ends the record: its "---", or the next data set's header (the next record's "ID:")
    // where the "---" is missing.
    bool ends_record(const std::string& line) const {
        // Without the id_seen test the record's own "ID:" line, itself a data-set header, would
        // end the record before anything was read.
        return icsd::begins(line, "---") || (id_seen && icsd_header_line(line));
    }

    // Takes the line by value because a continuation, a next line starting with three blanks, is
    // joined to it before the items are split.
    void ce_line(std::string line) {
        // Taken before the next line is read, which moves the file on. The same offset goes with
        // every word checked below, also one from the continuation.
        const long cell_line_end = limpfile != nullptr ? std::ftell(limpfile) : 0;
        std::string next;
        const bool more = icsd::read_line(next, layout.line_size);
        if (more && next.compare(0, 3, "   ") == 0) {
            next[0] = ' ';
            line += " " + next;
        }
        // The line after the cell is passed over unless it ends the record.
        const bool ends = more && ends_record(next);
        // Angles the line does not give stay at 90, so a cell with only GAMMA=120 becomes 90, 90,
        // 120.
        record.cell[3] = record.cell[4] = record.cell[5] = 90.0;
        record.has_cell = true;
        const std::vector<std::string> w = icsd::items(line);
        for (std::size_t i = 1; i < w.size() && i <= 10; ++i) {
            // The stored number comes from this cut item, while the check in value gets the uncut
            // word and the item after it.
            const std::string item = icsd::cut_paren(w[i]);
            double v = 0;
            // skip is the length of the keyword: "ALPHA=90.5" with 6 leaves "90.5". A refused word
            // or one that is no number leaves the target as it was.
            auto value = [&](std::size_t skip, double& into) {
                const std::string word =
                    reader::cell_value_words(std::string_view(w[i]).substr(skip), i + 1 < w.size() ? w[i + 1] : "");
                if (!word.empty() && !reader::cell_word_read(word, limpfile, cell_line_end)) return;
                if (icsd::real_of(item.substr(skip), v)) into = v;
            };
            if (icsd::begins(item, "A="))
                value(2, record.cell[0]);
            else if (icsd::begins(item, "B="))
                value(2, record.cell[1]);
            else if (icsd::begins(item, "C="))
                value(2, record.cell[2]);
            else if (icsd::begins(item, "ALPHA="))
                value(6, record.cell[3]);
            else if (icsd::begins(item, "BETA="))
                value(5, record.cell[4]);
            else if (icsd::begins(item, "GAMMA="))
                value(6, record.cell[5]);
            else if (icsd::begins(item, "SYS=")) {
                // Items are taken in line order, so an SPGR= suffix overrides this flag only when
                // it stands after SYS=.
                record.rhombohedral = 1;
                // Only the first letter counts: R gives trigonal and T tetragonal. A missing or
                // unknown letter falls to triclinic. The cast is needed because toupper is
                // undefined for negative char values.
                const char c = item.size() > 4 ? static_cast<char>(std::toupper(static_cast<unsigned char>(item[4]))) : ' ';
                switch (c) {
                    case 'A': record.system = system_triclinic; break;
                    case 'M': record.system = system_monoclinic; break;
                    case 'O': record.system = system_orthorhombic; break;
                    case 'R':
                        record.system = system_trigonal;
                        record.rhombohedral = 0;
                        break;
                    case 'T': record.system = system_tetragonal; break;
                    case 'H': record.system = system_hexagonal; break;
                    case 'C': record.system = system_cubic; break;
                    default: record.system = system_triclinic; break;
                }
            } else if (icsd::begins(item, "SPGR=")) {
                std::string symbol = item.substr(5);
                // A closing R or H is a setting mark and not part of the symbol: "R-3MH" stores
                // "R-3M" with rhombohedral 0.
                if (!symbol.empty() && symbol.back() == 'R') {
                    record.rhombohedral = 1;
                    symbol.pop_back();
                } else if (!symbol.empty() && symbol.back() == 'H') {
                    record.rhombohedral = 0;
                    symbol.pop_back();
                }
                take_symbol(record.spgp_symbol, sizeof record.spgp_symbol, symbol, "space-group symbol");
            }
        }
        // The next line is already consumed, so dispatch will not see it; an end found there must
        // be raised here, and only after the cell items are stored.
        if (!more || ends) throw EndOfRecord();
    }

    // Carries no data. It lets nested handlers leave the loop in run directly; what they stored
    // before the throw is kept.
    struct EndOfRecord {};

    void atom_line(const std::string& line) {
        const std::vector<std::string> w = icsd::items(icsd::from_column(line, 17));
        double xyz[3];
        // Once three leading numbers are confirmed here, the conversions below need no check of
        // their own. A bad line is reported and skipped, and atom mode stays on for the next one.
        if (icsd::typed_count(w, "fff") < 3) {
            error_box("Error reading fractional coordinate line");
            return;
        }
        for (int i = 0; i < 3; ++i) icsd::real_of(w[i], xyz[i]);
        _impat at{};
        const std::string label = icsd::no_blanks(icsd::columns(line, 12, 17));
        std::snprintf(at.label, sizeof at.label, "%s", label.c_str());
        std::snprintf(at.name, sizeof at.name, "%s", label.c_str());
        // The type is the first two columns of the label field, so "FE 1" gives type "FE".
        std::snprintf(at.type_symbol, sizeof at.type_symbol, "%s", icsd::no_blanks(icsd::columns(line, 12, 13)).c_str());
        at.x = xyz[0];
        at.y = xyz[1];
        at.z = xyz[2];
        // No occupancy is read from these lines, so every atom is added as fully occupied.
        at.occupancy = 1.0;
        at.multiplicity = 1;
        at.displacement_kind = -1;
        addat(at, at.label, at.type_symbol);
    }

    // The anisotropic table after its heading; throws at the end of the record.
    void aniso_table(const std::string& heading) {
        const char c1 = heading.size() > 33 ? heading[33] : ' ';
        const char c2 = heading.size() > 34 ? heading[34] : ' ';
        // Two characters after "FACTORS" choose the kind: "B" alone gives 4, "BE" gives 0, and
        // anything else, including a shorter heading, gives 8.
        const int kind = c1 == 'B' && c2 == ' ' ? 4 : c1 == 'B' && c2 == 'E' ? 0 : 8;
        std::string line;
        // Every line up to the end of the record is taken as a table row; the only other way out
        // is a row with an unreadable coefficient. Rows added before it remain.
        while (true) {
            if (!icsd::read_line(line, layout.line_size) || ends_record(line)) throw EndOfRecord();
            _aniso rec{};
            const std::string label = icsd::no_blanks(icsd::columns(line, 1, 4));
            std::snprintf(rec.label, sizeof rec.label, "%s", label.c_str());
            for (int i = 0; i < 6; ++i) {
                // The sixth field (i = 5) starts at 5 + 12 * 5 = 65 and ends at column 75 for
                // CAN/SND, 76 for the crystal-input listing.
                const int first = 5 + layout.field_step * i;
                if (!icsd::real_of(icsd::cut_paren(icsd::columns(line, first, first + layout.field_width - 1)),
                                   rec.coefficients[i])) {
                    error_box("Error reading temp factor");
                    return;
                }
            }
            int status = 0;
            addtfac(rec, kind, 1, status);
        }
    }

    void dispatch(const std::string& line) {
        // Must come before the "ID:" branch, which would otherwise take the next record's header
        // as this one's and merge the two.
        if (ends_record(line)) throw EndOfRecord();
        if (icsd::begins(line, "ID:")) {
            id_seen = true;
            atom_mode = false;
            return;
        }
        if (icsd::begins(line, "NA:") || icsd::begins(line, "MN:")) {
            // Each such line overwrites the title, so the last "NA:" or "MN:" of the record wins.
            std::snprintf(record.title, sizeof record.title, "%s", icsd::from_column(line, 5).substr(0, 75).c_str());
            return;
        }
        if (icsd::begins(line, "CE:")) {
            ce_line(line);
            atom_mode = false;
            return;
        }
        if (icsd::begins(line, "AT COORDS:")) {
            atom_mode = true;
            return;
        }
        // A line shorter than five characters cannot match, so an empty line falls through and
        // ends atom mode.
        if (atom_mode && line.compare(0, 5, "     ") == 0) return atom_line(line);
        if (icsd::begins(line, "ANISOTROPIC TEMPERATURE FACTORS")) return aniso_table(line);
        atom_mode = false;
    }

    // Read the record with the chosen ID (the first when not chosen; past earlier records of that
    // ID) up to its end.
    void run(bool chosen, int code, int earlier) {
        record.sign_mode = 1;
        bool searching = chosen;
        std::string line;
        try {
            while (icsd::read_line(line, layout.line_size)) {
                if (searching) {
                    // The order of the tests matters: earlier is counted down only on a matching
                    // code. With earlier = 1 the first match is passed over and the second is
                    // taken.
                    if (icsd::begins(line, "ID:") && record_id_code(line) == code && earlier-- == 0) searching = false;
                    // The matching "ID:" line is used up here and never reaches dispatch, so
                    // id_seen has to be set now for the next header to end the record.
                    id_seen = !searching;
                    continue;
                }
                dispatch(line);
            }
        } catch (const EndOfRecord&) {
        }
    }
};

// Called with the file still open from icsd_can but already closed from qcrystin, so nothing here
// may rely on reading limpfile.
bool finish(RecordReader& reader) {
    // completecell stores the cell in the crystal: a refused cell word leaves it as it was.
    if (!import_cell_refused()) completecell(reader.record);
    setarrow();
    return endimport(false, reader.record);
}

}  // namespace

// Records without an integer all share code 0, so a code alone may not identify a record; callers
// add a count of earlier ones or a start offset.
int record_id_code(const std::string& line) {
    int code = 0;
    return icsd::begins(line, "ID:") && icsd::int_of(line.substr(3), code) ? code : 0;
}

// The caller has begun the import and positioned limpfile, and it also closes the file.
int icsd_can(int, bool chosen, int code, int earlier) {
    RecordReader reader{cansnd_layout};
    reader.run(chosen, code, earlier);
    return finish(reader) ? 1 : 0;
}

int qcrystin(int unattended) {
    if (!begin_import(7, unattended, 1)) return 0;
    initimport(0);
    allocatom(20);
    const long start = std::ftell(limpfile);
    wxgen.ndata_sets = 0;

    // First pass: the records and their names.
    std::vector<int> ids;
    std::string line;
    bool more = icsd::read_line(line, crystin_layout.line_size);
    while (more) {
        if (!icsd::begins(line, "ID:")) {
            more = icsd::read_line(line, crystin_layout.line_size);
            continue;
        }
        const int id = record_id_code(line);
        // Position k - 1 in ids belongs to list number k, which is how the choice is turned back
        // into a code.
        ids.push_back(id);
        std::string a, b;
        if (!icsd::read_line(a, crystin_layout.line_size) || !icsd::read_line(b, crystin_layout.line_size)) break;
        // A "TV:" line may stand between the two lines; the name comes from "MN:" if that follows,
        // otherwise from the line right after "ID:".
        if (icsd::begins(b, "TV:") && !icsd::read_line(b, crystin_layout.line_size)) break;
        const std::string name = icsd::columns(icsd::begins(b, "MN:") ? b : a, 5, 26);
        char entry[64];
        if (id == 0)
            std::snprintf(entry, sizeof entry, "%s", name.c_str());
        else
            std::snprintf(entry, sizeof entry, "%d %s", id, name.c_str());
        add2list(entry, static_cast<int>(ids.size()));
        more = icsd::read_line(line, crystin_layout.line_size);
    }
    bool chosen = false;
    int code = 0, earlier = 0;
    if (ids.size() > 1) {
        const int choice = dociflst();
        if (choice == 0) {
            close_import_file();
            return 0;
        }
        chosen = true;
        // A choice beyond the list is held to the last record.
        const auto at = ids.begin() + std::min<std::ptrdiff_t>(choice, static_cast<std::ptrdiff_t>(ids.size())) - 1;
        code = *at;
        // With ids 7, 9, 7 and choice 3, code is 7 and earlier is 1, so run skips the first 7.
        earlier = static_cast<int>(std::count(ids.begin(), at, code));
    }
    // The first pass has read through the file; seeking back also clears its end-of-file state.
    std::fseek(limpfile, start, SEEK_SET);
    RecordReader reader{crystin_layout};
    reader.run(chosen, code, earlier);
    close_import_file();
    return finish(reader) ? 1 : 0;
}
