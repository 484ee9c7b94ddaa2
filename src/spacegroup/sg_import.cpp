// The space group of an imported structure from its operator lines.
#include "sg_import.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "blocks.h"
#include "face_copies.h"
#include "group_completion.h"
#include "operator_list.h"
#include "pointgroups.h"
#include "sg_select.h"
#include "sg_table.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"
#include "xyz_triplets.h"

namespace {

// Centring of an import lattice number; S and T (8, 9) as the Hall parser numbers them.
const T_LatticeInfo* lattice_of_code(int code) {
    switch (code) {
        case 2: return &LI_A;
        case 3: return &LI_B;
        case 4: return &LI_C;
        case 5: return &LI_F;
        case 6: return &LI_I;
        case 7: return &LI_R;
        case 8: return &LI_S;
        case 9: return &LI_T;
        default: return &LI_P;
    }
}

// First Hermann-Mauguin alternative without blanks: "C_2 = B_1_1_2 = B_2" -> "B_1_1_2".
void import_hm_text(const char* labels, char* out, std::size_t size) {
    std::snprintf(out, size, "%s", labels);
    char* equals = std::strchr(out, '=');
    if (equals != nullptr) {
        const std::size_t blank_to = std::min(static_cast<std::size_t>(equals - out) + 2, std::strlen(out));
        for (std::size_t i = 0; i < blank_to; ++i) out[i] = ' ';
        char* next = std::strchr(out + blank_to, '=');
        if (next != nullptr) *next = '\0';
    }
    trim(out, 1, 1, 1, 128);
}

}  // namespace

int setlat(char letter) {
    switch (letter) {
        case 'A': return 2;
        case 'B': return 3;
        case 'C': return 4;
        case 'F': return 5;
        case 'I': return 6;
        case 'R': return 7;
        default: return 1;
    }
}

namespace {
// The list-full message has been shown for the list being filled.
bool limit_reported = false;
}  // namespace

void addxyz(const char* text) {
    const char* from = text ? text : "";
    addxyz(std::string_view(from, strnlen(from, symop_text_len - 1)));
}

void addxyz(std::string_view text) {
    if (bc.symop_count < 0) bc.symop_count = 0;
    if (bc.symop_count >= cap_symops) {
        // Once per list: the rest of a long list is dropped without a box per line.
        if (!limit_reported) message_box("More than 192 symmetry operators (as xyz)");
        limit_reported = true;
        return;
    }
    limit_reported = false;
    // Cut to the line's size, as every operator line is.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(symop_text_len - 1));
    std::memcpy(bc.symop_text[bc.symop_count], text.data(), n);
    bc.symop_text[bc.symop_count][n] = '\0';
    ++bc.symop_count;
}

namespace {

// Operator line i as it is parsed: without its last ';' past the first two characters.
void operator_line(int i, char (&line)[symop_text_len]) {
    std::memcpy(line, bc.symop_text[i], symop_text_len);
    line[symop_text_len - 1] = '\0';
    if (std::strlen(line) > 2) {
        char* semicolon = std::strrchr(line + 2, ';');
        if (semicolon != nullptr) *semicolon = '\0';
    }
}

int operator_line_count() { return std::min(std::max(bc.symop_count, 0), cap_symops); }

// The operator lines the list can hold, each as one Seitz matrix; false, after a message unless
// quiet, when one cannot be read or fits no group.
bool add_operator_lines(T_SgInfo& sg, bool quiet) {
    const int lines = operator_line_count();
    for (int i = 0; i < lines; ++i) {
        char line[symop_text_len];
        operator_line(i, line);
        T_RTMx smx;
        if (ParseSymXYZ(line, &smx, STBF) != 0) {
            if (!quiet)
                message_box("Cannot read the symmetry operator '" + std::string(line) + "' in " + import_file_name());
            return false;
        }
        if (Add2ListSeitzMx(&sg, &smx) < 0) {
            if (!quiet)
                message_box("The symmetry operator '" + std::string(line) + "' in " + import_file_name() +
                        " does not fit the other operators: they form no space group");
            return false;
        }
    }
    return true;
}

// The centring translations of the import lattice; false when the list refuses one.
bool add_import_centring(T_SgInfo& sg) {
    if (bc.import_lattice_code <= 1) return true;
    const T_LatticeInfo* lattice = lattice_of_code(bc.import_lattice_code);
    for (int v = 1; v < lattice->TrCount; ++v) {
        T_RTMx centring = {{1, 0, 0, 0, 1, 0, 0, 0, 1},
                           {lattice->TrVectors[v][0], lattice->TrVectors[v][1], lattice->TrVectors[v][2]}};
        if (Add2ListSeitzMx(&sg, &centring) < 0) return false;
    }
    sg.LatticeTrState = 1;
    return true;
}

// The list in one step when the lines, the added inversion and the import centring make a group
// the list can take: each operator multiplied by the generators only, where adding the lines one
// by one multiplies every pair. False, with the list untouched, otherwise.
bool list_group_at_once(T_SgInfo& sg, bool inversion_added) {
    T_RTMx operators[cap_symops + 1 + 4];
    int count = 0;
    const int lines = operator_line_count();
    for (int i = 0; i < lines; ++i) {
        char line[symop_text_len];
        operator_line(i, line);
        if (ParseSymXYZ(line, &operators[count++], STBF) != 0) return false;
    }
    if (inversion_added) operators[count++] = {{-1, 0, 0, 0, -1, 0, 0, 0, -1}, {0, 0, 0}};
    const bool centred = bc.import_lattice_code > 1;
    if (centred) {
        const T_LatticeInfo* lattice = lattice_of_code(bc.import_lattice_code);
        for (int v = 1; v < lattice->TrCount && v <= 4; ++v)
            operators[count++] = {{1, 0, 0, 0, 1, 0, 0, 0, 1},
                                  {lattice->TrVectors[v][0], lattice->TrVectors[v][1], lattice->TrVectors[v][2]}};
    }
    if (ListGroupOfOperators(&sg, operators, count) != 1) return false;
    if (centred) sg.LatticeTrState = 1;
    return true;
}

// The operator lines, the added inversion and the import centring in the list; false, after a
// message unless quiet, when they make no group the list can take.
bool list_operator_lines(T_SgInfo& sg, bool inversion_added, bool quiet) {
    if (list_group_at_once(sg, inversion_added)) return true;
    if (!add_operator_lines(sg, quiet)) return false;
    if (inversion_added) AddInversion2ListSeitzMx(&sg);
    return add_import_centring(sg);
}

// An empty explicit list of full capacity; false, with the error set, without memory.
bool take_empty_list(T_SgInfo& sg) {
    sg.ListSeitzMx = new (std::nothrow) T_RTMx[SgMaxListCount];
    sg.ListRotMxInfo = new (std::nothrow) T_RotMxInfo[SgMaxListCount];
    if (sg.ListSeitzMx == nullptr || sg.ListRotMxInfo == nullptr) {
        SetSgError("Not enough memory");
        return false;
    }
    InitSgInfo(&sg);
    sg.ListCapacity = SgMaxListCount;
    return true;
}

// Hall symbol, Hermann-Mauguin symbol and number of the table row into the model block.
void store_group_names(const T_TabSgName* row) {
    std::snprintf(bc.spgp_hall, sizeof bc.spgp_hall, "%s", row->HallSymbol);
    import_hm_text(row->SgLabels, bc.spgp_hm, sizeof bc.spgp_hm);

    bc.spgp_number_value = row->SgNumber;
    std::snprintf(bc.spgp_number, sizeof bc.spgp_number, "%d", row->SgNumber);
    if (row->Extension[0] == '\0') return;
    std::string number = std::string(bc.spgp_number) + ":" + row->Extension;
    std::snprintf(bc.spgp_number, sizeof bc.spgp_number, "%s", number.c_str());
    const char* suffix = nullptr;
    switch (row->Extension[0]) {
        case '1': suffix = ":1"; break;
        case '2': suffix = ":2"; break;
        case 'H': suffix = ":H"; break;
        case 'R': suffix = ":R"; break;
        default: break;
    }
    if (suffix != nullptr) {
        std::string hm = std::string(bc.spgp_hm) + suffix;
        std::snprintf(bc.spgp_hm, sizeof bc.spgp_hm, "%s", hm.c_str());
    }
}

// The list holds the whole group, reduced, even where the classification after that failed.
bool group_closed(const T_SgInfo& sg) { return sg.PointOrder > 0; }

}  // namespace

void report_axes_elsewhere(bool named) {
    const std::string axes = axes_elsewhere_text("the file's symmetry axes");
    if (named) {
        message_box("The symmetry operators in " + import_file_name() + " form space group " + bc.spgp_hm + ", but " +
                axes);
        return;
    }
    bc.spgp_hm[0] = bc.spgp_hall[0] = bc.spgp_number[0] = '\0';
    bc.spgp_number_value = 0;
    message_box("The symmetry operators in " + import_file_name() +
            " form a space group in a setting that the Int. Tables list does not hold, and " + axes +
            ", and no space-group symbol is stored: give one in the space-group dialog before a Donnay-Harker list");
}

int xyz2space(int* point_group_code, bool* in_table) {
    ClearSgError();
    T_SgInfo sg{};
    SgInfoLists lists(&sg);
    if (!take_empty_list(sg)) return 0;
    const int k = bc.cur_crystal;

    // Operators whose inversion is added here list only half of a centric group.
    const bool inversion_added = bc.sym_sign_mode[k] == sign_mode_both;
    if (!list_operator_lines(sg, inversion_added, false)) return 0;

    ClearSgError();
    // A group the engine closed but cannot classify (a 2-fold along [1 1 0] with no other axis)
    // is a group all the same: it goes on without a table row, as a setting the table lacks.
    if (CompleteSgInfo(&sg) != 0) {
        if (!group_closed(sg)) {
            message_box("The symmetry operators in " + import_file_name() + " form no space group: " + SgError);
            return 0;
        }
        ClearSgError();
    }
    if (point_group_code != nullptr) *point_group_code = sg.PointGroupCode;

    const T_TabSgName* row = sg.TableEntry;
    const bool named = row != nullptr;
    if (in_table != nullptr) *in_table = named;
    if (row == nullptr) {
        message_box(no_table_row_message(sg));
        row = &TabSgName[0];
    }
    if (sg.InversionShifted) message_box("Off-origin inversion detected");

    // A centre of symmetry off the origin is a centre all the same.
    const bool centric = sg.CentreOfSymmetry != 0 || sg.InversionShifted != 0;
    bc.sym_sign_mode[k] = centric ? 0 : 1;
    // The lines list one operator per coset of the centring, or every operator with its centring
    // copies.
    const int expected = sg.ListCount * (sg.CentreOfSymmetry != 0 && !inversion_added ? 2 : 1);
    if (bc.symop_count != expected && bc.symop_count != expected * sg.Lattice->TrCount)
        message_box("Space-group symmetry operations apparently invalid");

    store_group_names(row);
    getptno(sg.PointGroupCode / 396);
    setorient();
    if (fit_point_group_to_operators(sg)) report_axes_elsewhere(named);
    return 1;
}

int read_operator_lines(T_RTMx* operators) {
    const int lines = operator_line_count();
    for (int i = 0; i < lines; ++i) {
        char line[symop_text_len];
        operator_line(i, line);
        if (ParseSymXYZ(line, &operators[i], STBF) != 0) return -1;
    }
    return lines;
}

bool operator_lines_form_group() {
    T_SgInfo sg{};
    SgInfoLists lists(&sg);
    const bool formed = take_empty_list(sg) &&
                        list_operator_lines(sg, bc.sym_sign_mode[bc.cur_crystal] == sign_mode_both, true) &&
                        CompleteSgInfo(&sg) == 0;
    ClearSgError();
    return formed;
}
