// The tagged sections of the crystal data file, written in the file's order after the form list.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace kdx {

// A run of form slots, first..last (empty when last < first).
struct FormRun {
    int first = 1;
    int last = 0;
};

// The forms the file carries, in the order a reader numbers them: [0] crystal 1's run, then one
// run per guest written (guest k at [k - 1]), within the room of the form list. The form letters
// and growth laws go with exactly these forms, whatever the counts of the model say.
std::vector<FormRun> form_runs_in_file();

// How a refusal names the form in slot n of crystal k's run ("form 1 (0 0 1) of the main crystal").
std::string form_name(int n, const FormRun& run, int k);

// The Cartesian symmetry block of crystal k: its file name (as one word in a guest section, where
// it is read as one), the count line and the matrices.
void write_symmetry_matrices(FILE* fp, int k, bool name_as_word);

// The two cell lines of crystal k, written so that they read back as the crystal's own system.
void write_cell(FILE* fp, int k);

// Why the file cannot hold crystal k's cell, naming the crystal and the cell (empty when it can):
// the cell, or the values its lines read back as, is no cell.
std::string cell_refusal(int k);

// Sections -111, -110 and -112: scaling, pens, patterns, colours and labels.
void write_display_sections(FILE* fp);

// Twin block (-777/-888, -555/-444, -778) and the epitaxial guests (-666) with their runs.
void write_twin_and_guest_sections(FILE* fp, const std::vector<FormRun>& runs);

// Sections -311 to -333 and the closing -998 with the orientation lines; -322 and -327 per form
// of the runs.
void write_drawing_sections(FILE* fp, const std::vector<FormRun>& runs);

}  // namespace kdx
