// The FINDIT layout: labels in column 1 ("Coll Code", "Min Name", "Space Group", "Unit Cell",
// "Symmetry") and atom and displacement tables closed by "*end".
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "icsd.h"
#include "icsd_text.h"
#include "import_end.h"
#include "import_frame.h"
#include "import_ops.h"
#include "number_text.h"
#include "record_line.h"
#include "structure_text.h"
#include "ui_utils.h"

namespace {

// The line with the label counts too, so at most 95 continuation lines are taken.
constexpr int max_operator_lines = 96;

// The state of one FINDIT read. run feeds lines to dispatch, which picks a table row reader or the
// label tests by the two modes; title, cell and symbol gather in record, while atoms,
// displacements and operators are handed on as they are read.
struct FinditReader {
    _lsymm record{};
    bool mineral = false, chemical = false;
    bool atom_mode = false, aniso_mode = false;
    char iso_type = 0;  // 'B', 'U' or none
    bool oxidation_column = false;
    int aniso_kind = 0;
    void title(const std::string& line, bool minr) {
        // The first mineral name wins and replaces a chemical name read before it; a chemical name
        // is taken only while no title has been set.
        if (minr ? mineral : (mineral || chemical)) return;
        (minr ? mineral : chemical) = true;
        std::snprintf(record.title, sizeof record.title, "%s", icsd::from_column(line, 13).substr(0, 75).c_str());
    }

    void atom(const std::string& line) {
        const std::vector<std::string> w = icsd::items(line);
        const int minimum = oxidation_column ? 8 : 7;
        // The count is of leading words that fit the pattern. The minimum reaches just past z, so
        // the three coordinates below are sure to exist; occupancy and the displacement value are
        // optional.
        const int given = icsd::typed_count(w, oxidation_column ? "sdfsssssssf" : "sdsssssssf");
        if (given < minimum) {
            error_box("Error reading PARM line");
            return;
        }
        // Counted from 0, x is word 4, occupancy word 7 and the isotropic value word 9; an
        // oxidation column moves each of them on by one.
        const int first = oxidation_column ? 5 : 4;  // x
        double xyz[3];
        for (int i = 0; i < 3; ++i) {
            // The coordinates are converted before anything is stored, so a bad one adds neither
            // an atom nor a displacement record.
            if (!icsd::coordinate(w[first + i], xyz[i])) {
                error_box("Error reading fractional coordinate line");
                return;
            }
        }
        _impat at{};
        // Element and number are joined without a blank, as in "Na" and "1" giving "Na1"; the
        // displacement record below carries the same label and number.
        const std::string label = w[0] + w[1];
        std::snprintf(at.label, sizeof at.label, "%s", label.c_str());
        std::snprintf(at.name, sizeof at.name, "%s", label.c_str());
        std::snprintf(at.type_symbol, sizeof at.type_symbol, "%s", w[0].c_str());
        icsd::int_of(w[1], at.atomic_number);
        double ox = 0;
        // The bound keeps the conversion to int in range; a fraction is cut off, so 2.67 is stored
        // as 2.
        if (oxidation_column && icsd::real_of(w[2], ox) && std::fabs(ox) < 1e9) at.oxidation = static_cast<int>(ox);
        at.x = xyz[0];
        at.y = xyz[1];
        at.z = xyz[2];
        at.occupancy = 1.0;
        if (given > minimum) icsd::real_of(icsd::cut_paren(w[first + 3]), at.occupancy);
        at.multiplicity = 1;
        at.displacement_kind = -1;
        addat(at, at.label, at.type_symbol);
        if (iso_type != 0) {
            _aniso rec{};
            std::snprintf(rec.label, sizeof rec.label, "%s", label.c_str());
            rec.atom = at.atomic_number;
            const std::size_t iso = static_cast<std::size_t>(first + 5);
            // A missing or unreadable value leaves the coefficient at 0, and the record is still
            // added.
            if (iso < w.size()) icsd::real_of(w[iso], rec.coefficients[0]);
            int status = 0;
            addtfac(rec, iso_type == 'B' ? 6 : 10, 1, status);
        }
    }

    void aniso(const std::string& line) {
        _aniso rec{};
        const std::string label = icsd::no_blanks(icsd::columns(line, 1, 5));
        std::snprintf(rec.label, sizeof rec.label, "%s", label.c_str());
        std::string digits;
        // Letters become blanks so that int_of can skip them: "Fe12" turns into two blanks and
        // "12", which gives 12.
        for (char c : label) digits += std::isdigit(static_cast<unsigned char>(c)) ? c : ' ';
        icsd::int_of(digits, rec.atom);
        for (int i = 0; i < 6; ++i) {
            double v = 0;
            // Fields are 12 wide from column 11, so the first is 11 to 22 and the sixth 71 to 82.
            // An unreadable or absent field counts as 0.
            if (!icsd::real_of(icsd::columns(line, 11 + 12 * i, 22 + 12 * i), v)) v = 0;
            rec.coefficients[i] = v;
        }
        int status = 0;
        addtfac(rec, aniso_kind, 1, status);
        atom_mode = false;
    }

    // The two words of the label and six values; further items are not read.
    void cell(const std::string& line) {
        const char* values = line.c_str();
        for (int i = 0; i < 2; ++i) values = kdx::word_end(kdx::skip_spaces(values));
        double v[6];
        const reader::CellRecord read =
            reader::read_cell_record(values, 6, v, kdx::RecordTail::ignored, limpfile, std::ftell(limpfile));
        if (read == reader::CellRecord::incomplete) error_box("Error reading Unit Cell line");
        if (read != reader::CellRecord::whole) return;
        // Copied only from a whole record, so a failed line leaves the cell read earlier as it
        // was.
        for (int i = 0; i < 6; ++i) record.cell[i] = v[i];
        record.has_cell = true;
    }

    void add_operator(const std::string& line) {
        const std::string text = icsd::no_blanks(icsd::trim_right(icsd::from_column(line, 26).substr(0, 80)));
        if (!text.empty()) import_operator(text.c_str());
        record.has_operators = true;
    }

    void operators(const std::string& first) {
        add_operator(first);
        std::string line;
        for (int n = 1; icsd::read_whole_line(line);) {
            // A continuation line has columns 1 to 12 blank; a line shorter than that fails the
            // comparison too and ends the list.
            if (line.compare(0, 12, std::string(12, ' ')) != 0 || n >= max_operator_lines) return;
            add_operator(line);
            ++n;
        }
    }

    // The "Space Group" test and those after it.
    void labels(const std::string& line) {
        if (icsd::begins(line, "Space Group")) {
            std::string text = icsd::trim_right(icsd::from_column(line, 13));
            // The search starts at the third character so that the lattice letter is not taken for
            // a setting mark: "R -3 M" sets nothing, "R -3 M R" sets 2.
            for (std::size_t i = 2; i < text.size(); ++i)
                if (text[i] == 'R') record.rhombohedral = 2;
            take_symbol(record.spgp_symbol, sizeof record.spgp_symbol, text, "space-group symbol");
        } else if (icsd::begins(line, "Unit Cell")) {
            cell(line);
        } else if (icsd::begins(line, "Symmetry")) {
            operators(line);
        }
        atom_mode = false;
    }

    void dispatch(const std::string& line) {
        // The heading and title tests come before the modes, so these lines are recognised inside
        // a table as well.
        if (icsd::begins(line, "Atom  #")) {
            atom_mode = true;
            // Set anew at each atom heading; when neither tag is there it is 0 and atom adds no
            // isotropic record.
            iso_type = line.find("ITF(B)") != std::string::npos ? 'B' : line.find("ITF(U)") != std::string::npos ? 'U' : 0;
            if (line.find("OX") != std::string::npos) oxidation_column = true;
            return;
        }
        if (icsd::begins(line, "Lbl  Type")) {
            const std::vector<std::string> w = icsd::items(line);
            const std::string type = w.size() > 2 ? w[2] : std::string();
            if (icsd::begins(type, "U11"))
                aniso_kind = 8;
            else if (icsd::begins(type, "B11"))
                aniso_kind = 4;
            else if (icsd::begins(type, "Beta11"))
                aniso_kind = 0;
            else {
                error_box("Unknown anisotropic temperature factor type");
                aniso_kind = 0;
            }
            aniso_mode = true;
            return;
        }
        if (icsd::begins(line, "Min Name")) return title(line, true);
        if (icsd::begins(line, "Chem Name")) return title(line, false);
        if (atom_mode) {
            if (icsd::begins(line, "*end")) return labels(line);
            // Atom rows start with a blank, so text in column 1 means the table is over; labels
            // then switches atom_mode off.
            if (!line.empty() && line[0] != ' ') return displacement_and_after(line);
            if (icsd::not_located(line)) return;
            return atom(line);
        }
        displacement_and_after(line);
    }

    void displacement_and_after(const std::string& line) {
        // While this mode is on, a line that gets here is a displacement row until "*end" comes.
        if (aniso_mode) {
            if (icsd::begins(line, "*end")) {
                aniso_mode = false;
                return labels(line);
            }
            return aniso(line);
        }
        labels(line);
    }

    // With chosen, the data set is found as the dispatcher listed it: by the code of its
    // "*data for" header, past `earlier` data sets of the same code. A "Coll Code" line is not
    // needed (an entry may lack it).
    void run(bool chosen, int code, int earlier) {
        record.sign_mode = 1;
        setwatch();
        allocatom(20);
        bool searching = chosen;
        bool found = false;
        std::string line;
        while (icsd::read_whole_line(line)) {
            const int header = findit_header_code(line);
            if (searching) {
                // earlier is lowered only at headers with the wanted code: starting from 1, the
                // first match lowers it to 0 and the second one starts the data set.
                if (header == code && earlier-- == 0) {
                    searching = false;
                    found = true;
                }
                continue;
            }
            // Without a choice found stays false, so no header stops the reading and it runs to
            // the end of the file.
            if (found && (header >= 0 || icsd_header_line(line))) break;
            dispatch(line);
        }
    }
};

}  // namespace

int icsd_fnd(int, bool chosen, int code, int earlier) {
    FinditReader reader;
    reader.run(chosen, code, earlier);
    return endimport(false, reader.record) ? 1 : 0;
}
