/*
 * Imports the title, cell, space-group symbol and atoms of one phase from a fixed-column text file
 * in which a record is known only by its position. So unwanted records are read too, and the
 * counts read early decide how many follow. qdbws runs DbwsReader::pass from the top: a single
 * phase is imported at once, while several are only listed, and after the user's choice the file
 * is rewound and a second pass takes the chosen one. A failed read throws Failed back to qdbws,
 * which may start again with the older layout. Atoms go out through addat, the rest through the
 * shared record that endimport receives.
 */
#include <cstdio>
#include <cstring>

#include "blocks.h"
#include "fortran_format.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "readers.h"
#include "structure_text.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

constexpr int dbws_unit = 4;
constexpr int dbws_max_phases = 10;

// Carries the number of the record that failed, used for the message only. The fraction names a
// sub-record, so 11.43 is a record within an atom's group.
struct Failed {
    double record;
};

// A failed read of the record just read ends the pass.
void check(double record) {
    FILE* fp = zufp(dbws_unit);
    // This must run before the next zreadf, whose doformat sets the error back to 0 and would hide
    // the failure. The end of the file counts as a failure too, which is what ends the open loops
    // in pass on a short file.
    if (zuerr(dbws_unit) > 0 || (fp != nullptr && std::ferror(fp))) throw Failed{record};
}

// Read a record and pass over its values: its first field as an integer when the FORMAT starts
// with an I field, else as a real.
void dbws_skip(double record, const char* format) {
    // The test sees only the character after the bracket, so "(I4)" is an integer but "(6I4)"
    // would be taken as real and fail on the field kind. Only the first field is converted; bad
    // text further along the record goes unnoticed.
    if (format[1] == 'I') {
        int value = 0;
        zreadf(dbws_unit, format, "%ld ", &value);
    } else {
        double value = 0.0;
        zreadf(dbws_unit, format, "%f ", &value);
    }
    check(record);
}

// An A field that reaches the end of a short line includes its "\n". With no line end, strcspn
// gives the length and the terminator is rewritten in place.
void cut_line_end(char* s) { s[std::strcspn(s, "\r\n")] = '\0'; }

struct DbwsReader {
    bool lhpm;
    bool new_layout;
    _lsymm& record;
    // Indexed from 1 like the phase list, hence the extra row; pass holds the phase count to
    // dbws_max_phases so that read_phase stays inside.
    char names[dbws_max_phases + 1][61] = {};
    // Overwritten by each phase read. The phase taken is the last one its pass reads, so its
    // symbol is what remains for qdbws.
    char symbol[record_chars + 1] = {};
    int chosen = 0;
    // False while phases are counted and listed, true once chosen holds the user's pick.
    bool second = false;

    // One pass from record 1; returns the phase count.
    int pass() {
        char text[record_chars + 1] = {};
        zreadf(dbws_unit, "(A80)", "%S ", text);
        check(1);
        cut_line_end(text);
        std::snprintf(record.title, 80, "%s", text);

        int n[6] = {};
        // In this reader "%ld" stores an int, so the int array is right. The first value is the
        // job type, the third the phase count; the others steer which of the records below are
        // present and how often.
        zreadf(dbws_unit, "(6I4)", "%ld %ld %ld %ld %ld %ld ", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
        check(2);
        const int job = n[0];
        if (n[1] < 0) new_layout = true;
        int phases = n[2];
        if (phases > dbws_max_phases) {
            char warning[80];
            std::snprintf(warning, sizeof warning, " Number of phases larger than %d - excess ignored", dbws_max_phases);
            kaldex::ask(warning, "Error", wxOK | wxCENTRE);
            phases = dbws_max_phases;
        }
        // With one phase this makes chosen 1, so qdbws finds its name without asking; with
        // several, the user's choice replaces it.
        if (!second) chosen = phases;
        if (n[3] == -1) dbws_skip(2.1, "(I1)");
        dbws_skip(3, "(I1)");
        dbws_skip(4, "(F8.0)");
        dbws_skip(5, "(I4)");
        if (n[3] > 1)
            for (int i = 0; i < n[3]; ++i) dbws_skip(6, "(F8.2)");
        for (int i = 0; i < n[4]; ++i) dbws_skip(7, "(F8.2)");
        for (int s = 0; s < n[5]; ++s) {
            char set[record_chars + 1];
            zreadf(dbws_unit, "(A4)", "%S ", set);
            check(8.1);
            if (job == 0 || job == 2) {
                // The list has no count: it ends after a line whose third value is not zero or
                // whose first is -100. Lines "10 20 0" and "30 40 5" are both read, and the second
                // ends it.
                for (;;) {
                    double v[3] = {};
                    zreadf(dbws_unit, "(3F8.0)", "%f %f %f ", &v[0], &v[1], &v[2]);
                    check(8.2);
                    if (v[2] != 0.0 || v[0] == -100.0) break;
                }
            }
        }
        dbws_skip(9, "(I8)");
        for (bool more = true; more;) {
            char wave[record_chars + 1] = {};
            zreadf(dbws_unit, "(A32)", "%S ", wave);
            check(10.1);
            more = false;
            // Text in columns 17 to 32 announces another such record; the first one with those
            // columns blank is the last. The other variant has just one.
            if (!lhpm)
                for (int col = 16; col < 32 && wave[col] != '\0'; ++col)
                    if (wave[col] != ' ' && wave[col] != '\n' && wave[col] != '\r') more = true;
        }
        if (n[3] == 0) {
            dbws_skip(10.2, "(G12.6)");
            dbws_skip(10.2, "(G12.2)");
        }
        // The second pass stops at the chosen phase, as nothing after it is needed. A first pass
        // over several phases takes none of them and only fills the list.
        const int last = second ? chosen : phases;
        for (int k = 1; k <= last; ++k) read_phase(k, job, (!second && phases == 1) || (second && k == chosen));
        return phases;
    }

    void read_phase(int k, int job, bool taken) {
        char text[record_chars + 1] = {};
        zreadf(dbws_unit, "(A60)", "%S ", text);
        check(11.1);
        cut_line_end(text);
        std::snprintf(names[k], sizeof names[k], "%s", text);
        add2list(names[k], k);
        int atoms = 0;
        zreadf(dbws_unit, "(I4)", "%ld ", &atoms);
        check(11.2);
        // A negative atom count reserves just the 10 spare places, and the atom loop below then
        // does not run.
        if (taken) allocatom((atoms > 0 ? atoms : 0) + 10);
        std::memset(symbol, 0, sizeof symbol);
        zreadf(dbws_unit, "(A20)", "%S ", symbol);
        check(11.3);
        cut_line_end(symbol);
        for (int i = 0; i < atoms; ++i) read_atom(taken);
        dbws_skip(11.51, "(2F8.0)");
        if (!lhpm) dbws_skip(11.52, "(2F8.0)");
        dbws_skip(11.61, "(6F8.0)");
        if (!lhpm) dbws_skip(11.62, "(6F8.0)");
        double cell[6] = {};
        zreadf(dbws_unit, "(6F8.0)", "%f %f %f %f %f %f ", &cell[0], &cell[1], &cell[2], &cell[3], &cell[4], &cell[5]);
        check(11.71);
        FILE* const unit = zufp(dbws_unit);
        if (taken && !reader::cell_fields_read(fline, 6, 8, unit, unit != nullptr ? std::ftell(unit) : 0)) return;
        for (int i = 0; i < 6; ++i) record.cell[i] = cell[i];
        record.has_cell = true;
        // From here on the values are dropped, but the number of records must match the layout
        // exactly, or the next phase would start on the wrong line. Without lhpm most groups have
        // a second record, and the new layout adds four more.
        if (!lhpm) dbws_skip(11.72, "(6F8.0)");
        dbws_skip(11.81, "(3F8.0)");
        if (!lhpm) dbws_skip(11.82, "(3F8.0)");
        dbws_skip(11.91, "(3F8.0)");
        if (!lhpm) dbws_skip(11.92, "(3F8.0)");
        if (!lhpm && new_layout) {
            dbws_skip(11.93, "(3F8.0)");
            dbws_skip(11.94, "(3F8.0)");
            dbws_skip(11.95, "(3F8.0)");
            dbws_skip(11.96, "(3F8.0)");
        }
        if (lhpm && job <= 2) {
            for (int i = 0; i < atoms; ++i) {
                dbws_skip(111.11, "(5F8.0)");
                dbws_skip(111.12, "(6F8.0)");
            }
            dbws_skip(111.11, "(F8.0)");
            dbws_skip(111.12, "(F8.0)");
            dbws_skip(111.13, "(6F8.0)");
            dbws_skip(111.14, "(3F8.0)");
            dbws_skip(111.15, "(3F8.0)");
        }
    }

    // Reads an atom's whole group of records, two with lhpm and four without, even when the atom
    // is not taken, so that the next atom starts in the right place.
    void read_atom(bool taken) {
        char text[record_chars + 1] = {};
        zreadf(dbws_unit, "(A80)", "%S ", text);
        check(11.41);
        char label[record_chars + 1] = {}, type[record_chars + 1] = {};
        double v[5] = {};
        int unused = 0;
        // Columns count from 1, and those past the end of a short record are blank.
        const auto blank = [&](int first, int last) {
            for (int col = first - 1; col < last && text[col] != '\0'; ++col)
                if (text[col] != ' ' && text[col] != '\n' && text[col] != '\r') return false;
            return true;
        };
        // Two column layouts are told apart by what lies between label and coordinates. Blank
        // columns 9 and 11 to 14 mean label in 1 to 4 and type in 5 to 8; otherwise an integer
        // stands in 6 to 9 and the type in 11 to 14. The reals start at column 17 in both.
        const bool two_words = blank(9, 9) && blank(11, 14);
        if (two_words) {
            // Puts the text back as the current record under the new FORMAT, so zreadfmt converts
            // the same line rather than reading another.
            zird_seqbeg(text, 80, "(2A4,8X,5F8.0)");
            zreadfmt(dbws_unit, "%S %S %f %f %f %f %f ", label, type, &v[0], &v[1], &v[2], &v[3], &v[4]);
        } else {
            zird_seqbeg(text, 80, "(A4,1X,I4,1X,A4,2X,5F8.0)");
            zreadfmt(dbws_unit, "%S %d %S %f %f %f %f %f ", label, &unused, type, &v[0], &v[1], &v[2], &v[3], &v[4]);
        }
        check(11.41);
        if (!lhpm) dbws_skip(11.42, "(16X,5F8.0)");
        double u[6] = {};
        zreadf(dbws_unit, "(6F8.0)", " %f %f %f %f %f %f ", &u[0], &u[1], &u[2], &u[3], &u[4], &u[5]);
        check(11.43);
        if (!lhpm) dbws_skip(11.44, "(6F8.0)");
        if (!taken) return;
        _impat atom{};
        label[6] = '\0';
        cut_line_end(label);
        trim(label, 0, 0, 1, 7);
        type[4] = '\0';
        cut_line_end(type);
        trim(type, 0, 0, 1, 5);
        std::snprintf(atom.label, sizeof atom.label, "%s", label);
        std::snprintf(atom.name, sizeof atom.name, "%s", label);
        std::snprintf(atom.type_symbol, sizeof atom.type_symbol, "%s", type);
        atom.x = v[0], atom.y = v[1], atom.z = v[2];
        atom.multiplicity = 1;
        atom.displacement_kind = 6;
        atom.displacement[0] = v[3];
        atom.occupancy = v[4];
        atom.displacement_given = v[3] != 0.0;
        // A non-zero first value replaces the single displacement from the atom line; a second one
        // selects kind 0. Values 0.8 0 0 0 0 0 keep kind 6 with 0.8, while 0.01 0.02 0.03 0 0 0
        // give kind 0.
        if (u[0] != 0.0) {
            for (int i = 0; i < 6; ++i) atom.displacement[i] = u[i];
            atom.displacement_given = true;
            if (u[1] != 0.0) atom.displacement_kind = 0;
        }
        addat(atom, atom.label, atom.name);
    }
};

}  // namespace

int qdbws(int variant, int unattended) {
    _lsymm record{};
    record.sign_mode = 1;
    const bool lhpm = variant != 0;
    if (!begin_import(lhpm ? 5 : 4, unattended, 0)) return 0;
    if (!zopenfunit(dbws_unit)) return 0;
    DbwsReader reader{lhpm, !lhpm, record};
    // The old layout is offered once: a second failure would only ask the same again.
    bool retried = false;
    for (;;) {
        // Repeated for each attempt, since a failed one may already have listed names and added
        // atoms. second and chosen are cleared too, because the failure may have come in the
        // second pass.
        initimport(0);
        reader.second = false;
        reader.chosen = 0;
        try {
            const int phases = reader.pass();
            if (phases > 1) {
                const int c = dociflst();
                if (c == 0) {
                    zclose_unit(dbws_unit, "");
                    return 0;
                }
                reader.chosen = c;
                reader.second = true;
                zrewind(dbws_unit);
                reader.pass();
            }
            break;
        } catch (const Failed& failed) {
            setarrow();
            if (lhpm || retried) {
                error_box(reader::line_error(failed.record));
                zclose_unit(dbws_unit, "");
                return 0;
            }
            const std::string question =
                reader::line_error(failed.record) + " - do you want to try again assuming old (9002) format?";
            if (kaldex::ask(question, "", wxOK | wxCANCEL) != wxOK) {
                zclose_unit(dbws_unit, "");
                return 0;
            }
            // The error state outlives the rewind and is cleared by the first zreadf of the new
            // attempt.
            zrewind(dbws_unit);
            reader.new_layout = false;
            retried = true;
        }
    }
    zclose_unit(dbws_unit, "");
    trim(reader.symbol, 1, 1, 0, 16);
    std::snprintf(record.spgp_symbol, sizeof record.spgp_symbol, "%.39s", reader.symbol);
    // The chosen phase's name replaces the title from record 1, which stays when the file has no
    // phases.
    if (reader.chosen >= 1 && reader.chosen <= dbws_max_phases)
        std::snprintf(record.title, sizeof record.title, "%.79s", reader.names[reader.chosen]);
    const bool imported = endimport(false, record);
    setarrow();
    return imported ? 1 : 0;
}
