// IZA zeolite framework files: the title and material name, the "Crystal data:" line with the
// space-group symbol and number, the a, b, c and alpha, beta, gamma lines, and the atom list.
#include <cstdio>
#include <cstring>
#include <string>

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



// Next line of limpfile without its line end; false at the end of the file.
bool iza_next_line(std::string& line) { return icsd::read_line(line, 128); }

// The record of a file without symmetry data: P-1.
void set_defaults(_lsymm& record) {
    std::strcpy(record.hall_symbol, "-P 1");
    record.sg_number = 2;
    std::strcpy(record.sg_number_text, "2");
    std::strcpy(record.pg_schoenflies, "i");
    std::strcpy(record.pg_symbol, "B1");
    std::strcpy(record.lattice_letter, "P");
    record.lattice_code = 1;
    record.sign_mode = 0;
    record.rhombohedral = 0;
    record.unique_axis = 1;
    record.has_cell = true;
}

// A cell line "word word number word word word number word word word number": the three numbers
// (0 where the line has none) into cell[first..first+2].
void iza_read_cell_line(_lsymm& record, int first, const char* not_found, const char* unreadable) {
    std::string line;
    if (!iza_next_line(line)) {
        error_box(not_found);
        return;
    }
    char word[128];
    double v[3] = {0.0, 0.0, 0.0};
    if (!reader::cell_words_read(line.c_str(), "--c---c---c", limpfile, std::ftell(limpfile))) return;
    const int got = mysscanf(line.c_str(), "%s %s %f %s %s %s %f %s %s %s %f", word, word, &v[0], word, word, word,
                             &v[1], word, word, word, &v[2]);
    if (got < 1) error_box(unreadable);
    for (int i = 0; i < 3; ++i) record.cell[first + i] = v[i];
}

void read_crystal_data(_lsymm& record, const std::string& line) {
    char w[7][128] = {};
    const int got = mysscanf(line.c_str(), "%s %s %s %s %s %s %s", w[0], w[1], w[2], w[3], w[4], w[5], w[6]);
    if (got < 7) error_box("Error reading Space Group line");
    take_symbol(record.spgp_symbol, sizeof record.spgp_symbol, w[4], "space-group symbol");
    copy_cut(record.sg_number_text, sizeof record.sg_number_text, w[6]);
    record.hall_symbol[0] = '\0';
    const std::size_t n = std::strlen(record.sg_number_text);
    if (n > 0) record.sg_number_text[n - 1] = '\0';
    iza_read_cell_line(record, 0, "a, b, c line not found", "Error reading a, b, c line");
    iza_read_cell_line(record, 3, "alpha, beta, gamma line not found", "Error reading alpha, beta, gamma line");
}

void iza_read_atom(const std::string& line) {
    char label[128] = {}, element[128] = {};
    zeroscd();
    double* v = wxgen.import_scratch;
    mysscanf(line.c_str(), "%s %s %f %f %f %f %f", label, element, &v[1], &v[2], &v[3], &v[4], &v[5]);
    _impat atom{};
    atom.x = v[1], atom.y = v[2], atom.z = v[3];
    atom.occupancy = v[4];
    atom.multiplicity = 1;
    atom.displacement_kind = 6;
    atom.displacement[0] = v[5];
    atom.displacement_given = true;
    copy_cut(atom.label, sizeof atom.label, icsd::no_blanks(label));
    copy_cut(atom.name, sizeof atom.name, atom.label);
    copy_cut(atom.type_symbol, sizeof atom.type_symbol, std::string(element).substr(0, 3));
    addat(atom, atom.label, atom.type_symbol);
}

// The labelled lines of the file; true once the atom section was reached.
bool iza_read_file(_lsymm& record) {
    bool titled = false, atoms = false;
    std::string line;
    while (iza_next_line(line)) {
        if (line.empty() || line[0] == '\r') continue;
        if (!titled) {
            copy_cut(record.title, 76, line);
            titled = true;
        } else if (atoms) {
            iza_read_atom(line);
        } else if (icsd::begins(line, "Material name:")) {
            const std::string joined = std::string(record.title) + "-" + icsd::from_column(line, 16).substr(0, 60);
            copy_cut(record.title, sizeof record.title, joined);
        } else if (icsd::begins(line, "Crystal data:")) {
            read_crystal_data(record, line);
        } else if (icsd::begins(line, "Atomic coordinates")) {
            atoms = true;
        }
    }
    return atoms;
}

}  // namespace

int qiza(int unattended) {
    _lsymm record{};
    if (!reader::start(22, unattended)) return 0;
    initimport(import_identity_operator);
    if (allocatom(20) == 0) {
        close_import_file();
        return 0;
    }
    set_defaults(record);
    if (!iza_read_file(record)) error_box("End of file or read error");
    close_import_file();
    return endimport(true, record) ? 1 : 0;
}
