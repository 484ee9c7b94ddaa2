// The Hall-symbol parser.
#include "hall_parser.h"

#include <cctype>

#include "blocks.h"
#include "operator_list.h"

// Reads a Hall symbol from left to right and adds the operators it describes to the list of a
// T_SgInfo. The lattice part comes first because later generators may need s->Lattice when they
// are added. Each following character gets a rank, and a rank that fails to rise closes the
// current generator, which is then turned into a matrix and a translation. ParseState carries the
// order and axis of the last generator forward, so that a generator without an axis can take a
// default. An origin shift in parentheses ends the symbol.
const T_HallTr HallTranslations[] = {
    {'n', {6, 6, 6}}, {'a', {6, 0, 0}}, {'b', {0, 6, 0}}, {'c', {0, 0, 6}},
    {'d', {3, 3, 3}}, {'u', {3, 0, 0}}, {'v', {0, 3, 0}}, {'w', {0, 0, 3}},
    {0, {0, 0, 0}},
};

namespace {

// Character ranks inside one generator: [-]N[A][C][S][T...].
enum Rank { RankBlank = 0, RankMinus = 1, RankOrder = 3, RankAxis = 4, RankDirCode = 5, RankTrans = 6, RankShift = 7 };

// The terminator counts as blank, so the end of the string closes a generator like a space does.
// Loops that skip blanks must test for '\0' first or they would run past the end.
bool is_hall_blank(int c) { return c == ' ' || c == '\t' || c == '.' || c == '_' || c == '\0'; }

// Zero in order, axis or dir_code means not given. A screw digit may itself be 0, so its absent
// value is -1.
struct Generator {
    bool used = false;  // any character read into it
    int negative = 0;
    int order = 0;
    int axis = 0;
    int dir_code = 0;
    int screw = -1;
    int tr[3] = {0, 0, 0};
};

struct LatticeLetter {
    int letter;
    const T_LatticeInfo* info;
    int code;
};

const LatticeLetter Lattices[] = {
    {'P', &LI_P, 1}, {'A', &LI_A, 2}, {'B', &LI_B, 3}, {'C', &LI_C, 4}, {'F', &LI_F, 5},
    {'I', &LI_I, 6}, {'R', &LI_R, 7}, {'S', &LI_S, 8}, {'T', &LI_T, 9},
};

const T_HallTr* translation_letter(int c) {
    // The scan stops at the entry whose Symbol is 0, which must stay last.
    for (const T_HallTr* t = HallTranslations; t->Symbol != 0; ++t)
        if (t->Symbol == c) return t;
    return nullptr;
}

// Returns a pointer into the shared table, or nullptr when no row has this order and direction
// code, so callers must copy the matrix before changing it.
const int* rotation_matrix(int order, int dir_code) {
    for (const T_TabXtalRotMx* row = TabXtalRotMx; row->Order != 0; ++row)
        if (row->Order == order && row->DirCode == dir_code) return row->RMx;
    return nullptr;
}

// State kept between generators for their default axes.
struct ParseState {
    int count = 0;  // generators completed
    int previous_order = 0;
    int previous_axis = 0;
};

// Turn one generator into an operator and add it; false after an error.
bool complete_generator(const Generator& g, ParseState& state, T_SgInfo* s) {
    if (!g.used) return true;
    if (g.order == 0) {
        SetSgError("Error: Illegal generator or need explicit axis symbol");
        return false;
    }
    int axis = g.axis;
    int dir_code = g.dir_code;
    // Default axes depend on position: in "4 2 3" the 4 takes z, the 2 after a 4 takes x, and the
    // 3 takes the '*' direction.
    if (axis == 0 && g.order != 1) {
        if (state.count == 0) {
            axis = 'z';
        } else if (g.order == 2 && (state.previous_order == 2 || state.previous_order == 4)) {
            axis = 'x';
        } else if (g.order == 2 && (state.previous_order == 3 || state.previous_order == 6)) {
            // A 2 after a 3 or 6 keeps that generator's axis letter and, unless a code was
            // written, gets the ' direction.
            axis = state.previous_axis;
            if (dir_code == 0) dir_code = '\'';
        } else if (g.order == 3 && (dir_code == 0 || dir_code == '*')) {
            dir_code = '*';
        } else {
            SetSgError("Error: Illegal generator or need explicit axis symbol");
            return false;
        }
    }

    T_RTMx smx = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {g.tr[0], g.tr[1], g.tr[2]}};
    if (g.order != 1) {
        if (dir_code == 0) dir_code = '=';
        const int* m = rotation_matrix(g.order, dir_code);
        if (m == nullptr) {
            SetSgError("Error: Illegal generator or need explicit axis symbol");
            return false;
        }
        for (int i = 0; i < 9; ++i) smx.Rot[i] = m[i];
        // The table row is used as it stands for z; one turn about 111 brings it to x and two to
        // y. The '*' matrix is not turned.
        if (dir_code != '*') {
            const int turns = axis == 'x' ? 1 : axis == 'y' ? 2 : 0;
            for (int t = 0; t < turns; ++t) RotateRotMx(smx.Rot, RMx_3_111, RMx_3i111);
        }
    }
    // Only the rotation part changes sign; the translation stays as written.
    if (g.negative)
        for (int& r : smx.Rot) r = -r;

    // This test sees the defaulted direction, so "3 21" fails: its 2 has already been given the '
    // code.
    if (g.screw >= 0) {
        if ((axis != 'x' && axis != 'y' && axis != 'z') || (dir_code != 0 && dir_code != '=')) {
            SetSgError("Error: Screw for non-principal direction");
            return false;
        }
        const int component = axis == 'x' ? 0 : axis == 'y' ? 1 : 2;
        // Multiplying before dividing keeps the fraction exact: 3 with screw 2 adds 2 * STBF / 3
        // along its axis.
        smx.Tr[component] += g.screw * STBF / g.order;
    }
    // Letters and screw add up without limit, so the sums are reduced modulo STBF before the
    // operator is added.
    for (int& t : smx.Tr) t = iModPositive(t, STBF);

    if (Add2ListSeitzMx(s, &smx) < 0) return false;
    if (s->LatticeTrState == -1 && AddLatticeTr2ListSeitzMx(s, s->Lattice) < 0) return false;

    state.previous_order = g.order;
    state.previous_axis = axis;
    ++state.count;
    return true;
}

// Read "(x y z)" starting after the '('; returns the position after the shift or -1 on error.
int parse_origin_shift(const char* hsym, int pos, T_SgInfo* s) {
    int values = 0;
    for (;;) {
        const int c = static_cast<unsigned char>(hsym[pos]);
        if (c == '\0' || c == ')') {
            if (values < 3) {
                SetSgError("Error: Missing origin shift values");
                return -1;
            }
            // At '\0' the position is not advanced, so the caller's next read still finds the
            // terminator.
            return c == ')' ? pos + 1 : pos;
        }
        if (c == ' ' || c == '\t' || c == '.' || c == '_') {
            ++pos;
            continue;
        }
        if (c == '(') {
            SetSgError("Error: Too much origin shift values");
            return -1;
        }
        int sign = 1;
        int p = pos;
        if (hsym[p] == '-') {
            sign = -1;
            ++p;
        }
        const int d = static_cast<unsigned char>(hsym[p]);
        if (d < '0' || d > '6') {
            SetSgError("Error: Illegal origin shift value");
            return -1;
        }
        // Checked before the store so that the index into OriginOffset never passes 2.
        if (values == 3) {
            SetSgError("Error: Too much origin shift values");
            return -1;
        }
        s->OriginOffset[values++] = sign * (d - '0');
        pos = p + 1;
        const int next = static_cast<unsigned char>(hsym[pos]);
        // Each value is one digit and needs a separator: "(0 0 -1)" is read, "(001)" is refused.
        if (!(is_hall_blank(next) || next == ')')) {
            SetSgError(next == '(' ? "Error: Too much origin shift values" : "Error: Illegal origin shift value");
            return -1;
        }
    }
}

}  // namespace

namespace {

// The optional '-' and the lattice letter; false after an error (pos then at the failing character).
bool parse_lattice(const char* hsym, int& pos, T_SgInfo* s) {
    bool have_inversion = false;
    for (;; ++pos) {
        const int c = static_cast<unsigned char>(hsym[pos]);
        if (c == '\0') {
            SetSgError("Error: Lattice type not specified");
            return false;
        }
        if (is_hall_blank(c)) continue;
        // Only one '-' is accepted here; a second one falls through to the letter lookup and fails
        // as an illegal lattice code.
        if (c == '-' && !have_inversion) {
            have_inversion = true;
            if (AddInversion2ListSeitzMx(s) < 0) return false;
            continue;
        }
        const int letter = std::toupper(c);
        const LatticeLetter* found = nullptr;
        for (const LatticeLetter& l : Lattices)
            if (l.letter == letter) found = &l;
        if (found == nullptr) {
            SetSgError("Error: Illegal lattice code");
            return false;
        }
        bc.import_lattice_letter = static_cast<char>(letter);
        bc.import_lattice_code = found->code;
        s->Lattice = found->info;
        if (AddLatticeTr2ListSeitzMx(s, found->info) < 0) return false;
        ++pos;
        return true;
    }
}

// Rank of a digit inside generator g: a screw digit, a rotation order, or -1 after an error.
int digit_rank(int digit, const Generator& g) {
    // A digit below the order is a screw if none was read and no direction code was given. So "42"
    // is one generator with screw 2, "4 2" is two, and "22" is also two because 2 is not below 2.
    if (g.order != 0 && g.screw < 0 && g.dir_code == 0 && digit < g.order) return RankTrans;
    if (digit == 1 || digit == 2 || digit == 3 || digit == 4 || digit == 6) return RankOrder;
    SetSgError(digit == 5 ? "Error: Illegal 5-fold rotation" : "Error: Illegal character in Hall symbol");
    return -1;
}

// Rank of character c inside generator g, or -1 after an error. Letters are folded to lower case
// and 'q', '+' to the direction codes they stand for.
int char_rank(int& c, const Generator& g) {
    if (is_hall_blank(c)) return RankBlank;
    if (c == '-') return RankMinus;
    if (c >= '0' && c <= '9') return digit_rank(c - '0', g);
    if (c == '(') return RankShift;
    c = std::tolower(c);
    if (c == 'q') c = '\'';
    if (c == '+') c = '"';
    if (c == 'x' || c == 'y' || c == 'z') return RankAxis;
    if (c == '"' || c == '\'' || c == '*') return RankDirCode;
    if (translation_letter(c) != nullptr) return RankTrans;
    SetSgError("Error: Illegal character in Hall symbol");
    return -1;
}

// Only blanks may follow the origin shift; returns the position of the end or of the error.
int check_after_shift(const char* hsym, int pos) {
    for (;; ++pos) {
        const int rest = static_cast<unsigned char>(hsym[pos]);
        if (rest == '\0') return pos;
        if (is_hall_blank(rest)) continue;
        SetSgError(rest == '(' ? "Error: Too much origin shift values" : "Error: Illegal character in Hall symbol");
        return pos;
    }
}

// Put character c of the given rank into generator g.
void add_to_generator(Generator& g, int rank, int c) {
    // Blanks leave the generator unused, so runs of them complete nothing.
    if (rank != RankBlank) g.used = true;
    switch (rank) {
        case RankMinus: g.negative = 1; break;
        case RankOrder: g.order = c - '0'; break;
        case RankAxis: g.axis = c; break;
        case RankDirCode: g.dir_code = c; break;
        case RankTrans:
            if (c >= '0' && c <= '9') {
                g.screw = c - '0';
            } else {
                const T_HallTr* t = translation_letter(c);
                // Letters accumulate: "ab" gives {6, 6, 0}.
                for (int k = 0; k < 3; ++k) g.tr[k] += t->Tr[k];
            }
            break;
        default: break;
    }
}

}  // namespace

// Returns the position where reading stopped. A failure can also stop at the end, as "P -" does
// for lack of an order, so the position alone does not show success.
int ParseHallSymbol(const char* hsym, T_SgInfo* s) {
    if (hsym == nullptr) hsym = "";
    int pos = 0;
    if (!parse_lattice(hsym, pos, s)) return pos;

    // Generators, each a run of characters of rising rank.
    ParseState state;
    Generator g;
    int previous_rank = RankBlank;
    for (;; ++pos) {
        int c = static_cast<unsigned char>(hsym[pos]);
        const int rank = char_rank(c, g);
        if (rank < 0) return pos;
        // Translations may repeat within one generator; other ranks must rise. In "2x2" the ranks
        // run 3, 4, 3, so the second 2 starts a new generator.
        if (rank < previous_rank || (rank == previous_rank && rank != RankTrans)) {
            if (!complete_generator(g, state, s)) return pos;
            g = Generator();
        }
        previous_rank = rank;

        if (rank == RankShift) {
            // The shift has the highest rank, so the test above has not closed a generator written
            // directly before the '('.
            if (!complete_generator(g, state, s)) return pos;
            const int end = parse_origin_shift(hsym, pos + 1, s);
            if (end < 0) return pos;
            return check_after_shift(hsym, end);
        }
        if (c == '\0') {
            complete_generator(g, state, s);
            return pos;
        }
        add_to_generator(g, rank, c);
    }
}
