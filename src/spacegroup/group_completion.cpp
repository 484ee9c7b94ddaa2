// Completing an operator list into a classified space group, and building a group from a symbol.
#include "group_completion.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "hall_parser.h"
#include "operator_list.h"
#include "sg_table.h"
#include "symbol_lookup.h"
#include "vec3.h"

const char* const PG_Names[41] = {
    "Unknown", "1",    "-1",   "2",    "m",   "2/m",  "222",  "mm2", "mmm", "4",   "-4",
    "4/m",     "422",  "4mm",  "-42m", "-4m2", "4/mmm", "3",   "-3",  "321", "312", "32",
    "3m1",     "31m",  "3m",   "-3m1", "-31m", "-3m",  "6",    "-6",  "6/m", "622", "6mm",
    "-6m2",    "-62m", "6/mmm", "23",  "m-3",  "432",  "-43m", "m-3m",
};

const int CCMx_PP[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const int CCMx_AP[9] = {-1, 0, 0, 0, -1, 1, 0, 1, 1};
const int CCMx_BP[9] = {-1, 0, 1, 0, -1, 0, 1, 0, 1};
const int CCMx_CP[9] = {1, 1, 0, 1, -1, 0, 0, 0, -1};
const int CCMx_IP[9] = {0, 1, 1, 1, 0, 1, 1, 1, 0};
const int CCMx_FP[9] = {-1, 1, 1, 1, -1, 1, 1, 1, -1};
const int CCMx_RP_z[9] = {1, 0, 1, -1, 1, 1, 0, -1, 1};
const int CCMx_RP_y[9] = {-1, 1, 1, 1, 1, 0, 0, 1, -1};
const int CCMx_SP_y[9] = {1, 1, -1, -1, 1, 0, 0, 1, 1};
const int CCMx_SP_x[9] = {1, 0, 1, 1, -1, 0, 1, 1, -1};
const int CCMx_TP_x[9] = {1, 0, -1, 1, 1, 0, 1, -1, 1};
const int CCMx_TP_z[9] = {-1, 0, 1, 1, -1, 1, 0, 1, 1};

namespace {

// Class (the 32 point groups regardless of orientation) and Laue class of each point-group index.
const int PG_Class[41] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 14, 15, 16, 17, 18, 18,
                          18, 19, 19, 19, 20, 20, 20, 21, 22, 23, 24, 25, 26, 26, 27, 28, 29, 30, 31, 32};
const int PG_Laue[41] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 7, 7,
                         7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 9, 9, 9, 9, 9, 10, 10, 11, 11, 11};

const int ShiftTable[6] = {0, 1, -1, 2, -2, 3};

constexpr int MaxLenHallSymbol = 40;

int pg_index_of(const char* name) {
    for (int i = 1; i <= 40; ++i)
        if (std::strcmp(PG_Names[i], name) == 0) return i;
    return 0;
}

void remove_entry(T_SgInfo* s, int i) {
    const int last = s->ListCount - 1;
    if (i != last) {
        s->ListSeitzMx[i] = s->ListSeitzMx[last];
        if (s->ListRotMxInfo) s->ListRotMxInfo[i] = s->ListRotMxInfo[last];
    }
    s->ListCount = last;
}

bool present(const T_SgInfo* s, const T_RTMx* m) {
    for (int i = 0; i < s->ListCount; ++i)
        if (CompareSeitzMx(s->Lattice, m, &s->ListSeitzMx[i]) == 0) return true;
    return false;
}

const T_RotMxInfo* info_of(const T_SgInfo* s, int i, T_RotMxInfo* buf) { return ListOrBufRotMxInfo(s, i, buf); }

// Translation representative with the most zeros, then the smallest sum, first, second component.
void canonical_translation(const T_LatticeInfo* lat, int* t) {
    const int base[3] = {iModPositive(t[0], STBF), iModPositive(t[1], STBF), iModPositive(t[2], STBF)};
    int best[3] = {base[0], base[1], base[2]};
    auto zeros = [](const int* v) { return (v[0] == 0) + (v[1] == 0) + (v[2] == 0); };
    for (int i = 1; i < lat->TrCount; ++i) {
        // Centring vectors lie in 0..11 too: each sum needs at most one 12 taken off.
        int c[3];
        for (int k = 0; k < 3; ++k) {
            c[k] = base[k] + lat->TrVectors[i][k];
            if (c[k] >= STBF) c[k] -= STBF;
        }
        const int zc = zeros(c);
        const int zb = zeros(best);
        const int sc = c[0] + c[1] + c[2];
        const int sb = best[0] + best[1] + best[2];
        bool better;
        if (zc != zb)
            better = zc > zb;
        else if (sc != sb)
            better = sc < sb;
        else if (c[0] != best[0])
            better = c[0] < best[0];
        else
            better = c[1] < best[1];
        if (better)
            for (int k = 0; k < 3; ++k) best[k] = c[k];
    }
    for (int k = 0; k < 3; ++k) t[k] = best[k];
}

// Crystal systems of the space-group engine.
enum SgSystem { sg_unknown = 0, sg_triclinic, sg_monoclinic, sg_orthorhombic, sg_tetragonal, sg_trigonal,
                sg_hexagonal, sg_cubic };

// Crystal system from the counts of rotations by order; 0 when they fit none.
int find_xtal_system(const T_SgInfo* s) {
    int count[7] = {0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < s->ListCount; ++i) {
        T_RotMxInfo buf;
        const T_RotMxInfo* info = info_of(s, i, &buf);
        if (info == nullptr) return -1;
        if (info->InverseSense != 0) continue;
        const int o = std::abs(info->Order);
        if (o != 1 && o != 2 && o != 3 && o != 4 && o != 6) {
            SetSgError("Internal Error: FindXtalSystem(): Corrupt ListRotMxInfo");
            return -1;
        }
        ++count[o];
    }
    if (s->InversionShifted) {
        for (int o : {1, 2, 3, 4, 6}) {
            if (count[o] % 2 != 0) return 0;
            count[o] /= 2;
        }
    }
    if (count[3] > 3) return sg_cubic;
    if (count[3] > 1) return sg_unknown;
    if (count[6] == 1) return sg_hexagonal;
    if (count[6] > 1) return sg_unknown;
    if (count[3] == 1) return sg_trigonal;
    if (count[4] == 1) return sg_tetragonal;
    if (count[4] > 1) return sg_unknown;
    if (count[2] > 2) return sg_orthorhombic;
    if (count[2] > 0) return sg_monoclinic;
    if (count[1] > 0) return sg_triclinic;
    return sg_unknown;
}

int det_at(const T_SgInfo* s, int i) { return deterRotMx(s->ListSeitzMx[i].Rot); }

// What the generator search has found so far.
struct GeneratorSearch {
    bool centric = false;
    int exact = 0;  // 1 when the operators hold the inversion itself
    int i_inv = -1;
    int i_principal = -1;
    const T_RotMxInfo* principal = nullptr;
    int gens[4] = {0, 0, 0, 0};
    int n = 0;
    const char* pg = nullptr;
};

// Index of the principal axis of the crystal system (-1 when none); false after an engine error.
// A system that needs a principal axis and has none sets the error and system 0.
bool find_principal_axis(T_SgInfo* s, int exact, int& found) {
    int i_principal = -1;
    bool required = true;
    switch (s->CrystalSystem) {
        case sg_monoclinic: i_principal = FindSeitzMx(s, 2, exact, 0, '='); break;
        case sg_tetragonal: i_principal = FindSeitzMx(s, 4, exact, 0, '='); break;
        case sg_trigonal:
            i_principal = FindSeitzMx(s, 3, exact, 0, '=');
            if (i_principal < 0) i_principal = FindSeitzMx(s, 3, exact, 0, '*');
            break;
        case sg_hexagonal: i_principal = FindSeitzMx(s, 6, exact, 0, '='); break;
        case sg_cubic:
            i_principal = FindSeitzMx(s, 4, exact, 0, '=');
            required = false;
            break;
        default: required = false; break;
    }
    found = i_principal;
    if (SgErrorSet()) return false;
    if (i_principal < 0 && required) {
        SetSgError("Error: Can't determine crystal system");
        s->CrystalSystem = sg_unknown;
    }
    return true;
}

// Setting remark of a trigonal group from the obverse/reverse centring along its principal axis.
void note_rhombohedral_setting(T_SgInfo* s, int axis_letter) {
    const int lattice = s->Lattice->LatticeCode;
    switch (axis_letter) {
        case 'z':
            if (lattice == 'R') s->SettingRemark = 2;
            if (lattice == 'T') s->SettingRemark = 3;
            break;
        case 'y':
            if (lattice == 'R') s->SettingRemark = 3;
            if (lattice == 'S') s->SettingRemark = 2;
            break;
        case 'x':
            if (lattice == 'S') s->SettingRemark = 3;
            if (lattice == 'T') s->SettingRemark = 2;
            break;
        default: break;
    }
}

// Unique axis and setting remarks from the principal axis.
void note_principal_axis(T_SgInfo* s, const GeneratorSearch& g) {
    const T_RotMxInfo* principal = g.principal;
    if (s->CrystalSystem != sg_cubic) {
        s->UniqueAxis = principal->AxisLetter;
        s->MainAxisDirCode = principal->DirCode;
    }
    if (s->CrystalSystem == sg_trigonal && principal->DirCode == '=')
        note_rhombohedral_setting(s, principal->AxisLetter);
    if (s->Lattice->LatticeCode == 'P' && !g.centric && principal->Order > 1) {
        const int* t = s->ListSeitzMx[g.i_principal].Tr;
        if (iModPositive(vec3::dot(principal->AxisVector, t), 6) != 0) s->SettingRemark = 1;
    }
}

void triclinic_generators(GeneratorSearch& g) {
    g.gens[g.n++] = g.i_inv >= 0 ? g.i_inv : 0;
    g.pg = g.centric ? "-1" : "1";
}

void monoclinic_generators(T_SgInfo* s, GeneratorSearch& g) {
    const int i2 = FindSeitzMx(s, 2, g.exact, 0, '=');
    if (i2 < 0) return;
    g.gens[g.n++] = i2;
    g.pg = g.centric ? "2/m" : det_at(s, i2) == -1 ? "m" : "2";
}

void orthorhombic_generators(T_SgInfo* s, GeneratorSearch& g) {
    const int iz = FindSeitzMx(s, 2, g.exact, 'z', '=');
    const int ix = FindSeitzMx(s, 2, g.exact, 'x', '=');
    const int iy = FindSeitzMx(s, 2, g.exact, 'y', '=');
    int a = -1;
    int b = -1;
    if (iz >= 0 && ix >= 0) {
        a = iz;
        b = ix;
    } else if (iz >= 0 && iy >= 0) {
        a = iz;
        b = iy;
    } else if (ix >= 0 && iy >= 0) {
        a = ix;
        b = iy;
    }
    if (a < 0) return;
    g.gens[g.n++] = a;
    g.gens[g.n++] = b;
    g.pg = g.centric ? "mmm" : (det_at(s, a) == -1 || det_at(s, b) == -1) ? "mm2" : "222";
}

void tetragonal_generators(T_SgInfo* s, GeneratorSearch& g) {
    if (g.i_principal < 0) return;
    g.gens[g.n++] = g.i_principal;
    int i2 = -1;
    for (int axis : {'x', 'z', 'y'}) {
        if (axis == g.principal->AxisLetter) continue;
        i2 = FindSeitzMx(s, 2, g.exact, axis, '=');
        if (i2 >= 0) break;
    }
    const int d4 = det_at(s, g.i_principal);
    if (i2 < 0) {
        g.pg = g.centric ? "4/m" : d4 == -1 ? "-4" : "4";
        return;
    }
    g.gens[g.n++] = i2;
    const int d2 = det_at(s, i2);
    if (g.centric)
        g.pg = "4/mmm";
    else if (d4 == 1)
        g.pg = d2 == 1 ? "422" : "4mm";
    else
        g.pg = d2 == 1 ? "-42m" : "-4m2";
}

// Point group of a trigonal or hexagonal group with a 2-fold i2 across the principal axis.
const char* hexagonal_family_group(T_SgInfo* s, const GeneratorSearch& g, int i2, const T_RotMxInfo* info2) {
    const int d2 = det_at(s, i2);
    const bool apostrophe = info2->DirCode == '\'';
    if (s->CrystalSystem == sg_trigonal) {
        if (g.principal->DirCode == '*') return g.centric ? "-3m" : d2 == 1 ? "32" : "3m";
        if (apostrophe) return g.centric ? "-31m" : d2 == 1 ? "312" : "31m";
        return g.centric ? "-3m1" : d2 == 1 ? "321" : "3m1";
    }
    if (g.centric) return "6/mmm";
    if (det_at(s, g.i_principal) == -1)
        return ((apostrophe && d2 == -1) || (!apostrophe && d2 == 1)) ? "-62m" : "-6m2";
    return d2 == -1 ? "6mm" : "622";
}

// Trigonal and hexagonal generators; false after an error.
bool hexagonal_family_generators(T_SgInfo* s, GeneratorSearch& g) {
    if (g.i_principal < 0) return true;
    g.gens[g.n++] = g.i_principal;
    int i2 = FindSeitzMx(s, 2, g.exact, 0, '\'');
    if (i2 < 0) i2 = FindSeitzMx(s, 2, g.exact, 0, '"');
    if (i2 >= 0) {
        g.gens[g.n++] = i2;
        T_RotMxInfo buf2;
        const T_RotMxInfo* info2 = info_of(s, i2, &buf2);
        if (info2 == nullptr) return false;
        g.pg = hexagonal_family_group(s, g, i2, info2);
    } else if (s->CrystalSystem == sg_trigonal) {
        g.pg = g.centric ? "-3" : "3";
    } else {
        g.pg = g.centric ? "6/m" : det_at(s, g.i_principal) == -1 ? "-6" : "6";
    }
    return true;
}

void cubic_generators(T_SgInfo* s, GeneratorSearch& g) {
    int first = FindSeitzMx(s, 4, g.exact, 'z', '=');
    const bool four = first >= 0;
    if (!four) first = FindSeitzMx(s, 2, g.exact, 'z', '=');
    const int i2x = FindSeitzMx(s, 2, g.exact, 'x', '=');
    const int i3 = FindSeitzMx(s, 3, g.exact, 0, '*');
    if (first < 0 || i2x < 0 || i3 < 0) return;
    g.gens[g.n++] = first;
    g.gens[g.n++] = i2x;
    g.gens[g.n++] = i3;
    if (!four)
        g.pg = g.centric ? "m-3" : "23";
    else if (g.centric)
        g.pg = "m-3m";
    else
        g.pg = det_at(s, first) == -1 ? "-43m" : "432";
}

// Generators and point group of the crystal system; false after an error.
bool system_generators(T_SgInfo* s, GeneratorSearch& g) {
    switch (s->CrystalSystem) {
        case sg_triclinic: triclinic_generators(g); break;
        case sg_monoclinic: monoclinic_generators(s, g); break;
        case sg_orthorhombic: orthorhombic_generators(s, g); break;
        case sg_tetragonal: tetragonal_generators(s, g); break;
        case sg_trigonal:
        case sg_hexagonal: return hexagonal_family_generators(s, g);
        case sg_cubic: cubic_generators(s, g); break;
        default: break;
    }
    return true;
}

// Principal axis, generators and point group (steps of the generator search); 0 or -1.
int find_generators(T_SgInfo* s) {
    s->PointGroupCode = 0;
    s->GeneratorCount = 0;
    GeneratorSearch g;
    g.centric = s->CentreOfSymmetry != 0 || s->InversionShifted != 0;
    g.i_inv = FindSeitzMx(s, -1, 1, 'o', '.');
    if (SgErrorSet()) return -1;
    g.exact = g.i_inv >= 0 ? 1 : 0;

    if (s->CrystalSystem == sg_unknown) {
        const int system = find_xtal_system(s);
        if (system < 0) return -1;
        s->CrystalSystem = system;
    }

    if (!find_principal_axis(s, g.exact, g.i_principal)) return -1;
    T_RotMxInfo principal_buf;
    if (g.i_principal >= 0) {
        g.principal = info_of(s, g.i_principal, &principal_buf);
        if (g.principal == nullptr) return -1;
        note_principal_axis(s, g);
    }

    if (!system_generators(s, g)) return -1;
    if (SgErrorSet() && g.pg == nullptr) return -1;
    if (g.pg == nullptr) {
        SetSgError("Error: Can't build generator list");
        return -1;
    }
    const bool inversion_is_generator = s->CrystalSystem == sg_triclinic && g.i_inv >= 0;
    if (g.i_inv >= 0 && !inversion_is_generator) g.gens[g.n++] = g.i_inv;
    s->GeneratorCount = g.n;
    for (int i = 0; i < g.n; ++i) s->GeneratorIndex[i] = g.gens[i];
    s->PointGroupCode = PG_Code(pg_index_of(g.pg));
    return SgErrorSet() ? -1 : 0;
}

struct HallItem {
    T_RTMx smx;
    T_RotMxInfo info;
};

// Translation symbols of one generator (screw digit and letters) for translation t, or false
// when no centring representative can be written.
bool translation_symbols(const T_LatticeInfo* lat, const HallItem& item, std::string& out) {
    if (IsSMxTransl0(lat, item.smx.Tr)) return true;
    const int* axis = item.info.AxisVector;
    int single = -1;
    if ((axis[0] != 0) + (axis[1] != 0) + (axis[2] != 0) == 1)
        for (int k = 0; k < 3; ++k)
            if (axis[k] > 0) single = k;
    const int order = std::abs(item.info.Order);
    for (int v = 0; v < lat->TrCount; ++v) {
        int u[3];
        for (int k = 0; k < 3; ++k) u[k] = iModPositive(item.smx.Tr[k] + lat->TrVectors[v][k], STBF);
        std::string text;
        if (single >= 0) {
            const int step = STBF / order;
            const int w = u[single] / step;
            if ((step * w) % 3 != 0) {
                text += static_cast<char>('0' + w);
                u[single] -= step * w;
            }
        }
        for (const T_HallTr* t = HallTranslations; t->Symbol != 0; ++t) {
            if (t->Tr[0] <= u[0] && t->Tr[1] <= u[1] && t->Tr[2] <= u[2]) {
                text += static_cast<char>(t->Symbol);
                for (int k = 0; k < 3; ++k) u[k] -= t->Tr[k];
            }
        }
        if (u[0] == 0 && u[1] == 0 && u[2] == 0) {
            out += text;
            return true;
        }
    }
    return false;
}

// The generators as seen from the shifted origin: the items other than a pure inversion, which sets
// centric instead; false after an error.
bool shifted_generators(T_SgInfo* s, const int* shift, HallItem (&items)[5], int& n, bool& centric) {
    for (int g = 0; g < s->GeneratorCount; ++g) {
        const int idx = s->GeneratorIndex[g];
        HallItem item;
        item.smx = s->ListSeitzMx[idx];
        int rs[3];
        RotMx_t_Vector(rs, item.smx.Rot, shift, 0);
        for (int k = 0; k < 3; ++k) item.smx.Tr[k] = iModPositive(item.smx.Tr[k] - shift[k] + rs[k], STBF);
        if (is_inversion(item.smx.Rot) && item.smx.Tr[0] == 0 && item.smx.Tr[1] == 0 && item.smx.Tr[2] == 0) {
            centric = true;
            continue;
        }
        if (GetRotMxInfo(item.smx.Rot, &item.info) == 0) {
            SetSgError("Error: Illegal SeitzMx in list");
            return false;
        }
        items[n++] = item;
    }
    return true;
}

// The inversion moved off the shifted origin, in place of an identity generator or after the others.
void add_shifted_inversion(const int* shift, HallItem (&items)[5], int& n) {
    HallItem inv;
    inv.smx = {{-1, 0, 0, 0, -1, 0, 0, 0, -1}, {0, 0, 0}};
    for (int k = 0; k < 3; ++k) inv.smx.Tr[k] = iModPositive(-2 * shift[k], STBF);
    GetRotMxInfo(inv.smx.Rot, &inv.info);
    for (int i = 0; i < n; ++i)
        if (std::abs(items[i].info.Order) == 1) {
            items[i] = inv;
            return;
        }
    items[n++] = inv;
}

// Axis letter and direction code of a generator as the Hall notation writes them: left out
// where the default axes of the previous generator imply them.
struct SymbolContext {
    int order = 0;
    int letter = 0;
    int code = 0;
};

void append_rotation_symbol(std::string& text, const T_RotMxInfo& info, bool first, const SymbolContext& prev) {
    const int abs_order = std::abs(info.Order);
    const int letter = info.AxisLetter;
    const int code = info.DirCode;
    bool write_letter = letter != 'o';
    bool write_code = code != '.' && code != '=';
    if (first) {
        if (letter == 'z') write_letter = false;
    } else {
        if (abs_order == 2) {
            if ((prev.order == 2 || prev.order == 4) && letter == 'x') write_letter = false;
            if ((prev.order == 3 || prev.order == 6) && (letter == prev.letter || prev.code == '*')) {
                write_letter = false;
                if (code == '\'') write_code = false;
            }
        }
        if (abs_order == 3 && code == '*') write_code = false;
    }
    text += ' ';
    if (info.Order < 0) text += '-';
    text += static_cast<char>('0' + abs_order);
    if (write_letter) text += static_cast<char>(letter);
    if (write_code) text += static_cast<char>(code);
}

// " (x y z)" with each shift in -5..6 twelfths.
void append_origin_shift(std::string& text, const int* shift) {
    text += " (";
    for (int k = 0; k < 3; ++k) {
        const int c = iModPositive(shift[k], STBF);
        if (k > 0) text += ' ';
        if (c > 6)
            text += '-' + std::to_string(STBF - c);
        else
            text += std::to_string(c);
    }
    text += ')';
}

// Hall symbol for one origin shift: 1 written, 0 this shift fails, -1 error.
int hall_symbol_for_shift(T_SgInfo* s, const int* shift, char* result) {
    HallItem items[5];
    int n = 0;
    bool centric = false;
    if (!shifted_generators(s, shift, items, n, centric)) return -1;
    const bool shifted = shift[0] != 0 || shift[1] != 0 || shift[2] != 0;
    if (s->CentreOfSymmetry == -1) {
        if (shifted)
            add_shifted_inversion(shift, items, n);
        else
            centric = true;
    }

    std::string text;
    text += centric ? '-' : ' ';
    text += static_cast<char>(s->Lattice->LatticeCode);
    if (n == 0) text += " 1";
    SymbolContext prev;
    for (int i = 0; i < n; ++i) {
        const HallItem& item = items[i];
        append_rotation_symbol(text, item.info, i == 0, prev);
        if (!translation_symbols(s->Lattice, item, text)) return 0;
        prev = {std::abs(item.info.Order), item.info.AxisLetter, item.info.DirCode};
    }
    if (shifted) append_origin_shift(text, shift);
    if (text.size() >= MaxLenHallSymbol) {
        SetSgError("Internal Error: BuildHSym(): MaxLenHallSymbol too small");
        return -1;
    }
    std::memcpy(result, text.c_str(), text.size() + 1);
    return 1;
}

int build_hall_symbol(T_SgInfo* s) {
    if (s->GeneratorCount == 0) {
        SetSgError("Internal Error: BuildHSym(): Empty generator list");
        return -1;
    }
    char text[MaxLenHallSymbol];
    for (int sx : ShiftTable) {
        for (int sy : ShiftTable) {
            for (int sz : ShiftTable) {
                const int shift[3] = {sx, sy, sz};
                s->OriginOffset[0] = sx;
                s->OriginOffset[1] = sy;
                s->OriginOffset[2] = sz;
                const int r = hall_symbol_for_shift(s, shift, text);
                if (r < 0) return -1;
                if (r == 1) {
                    std::memcpy(s->HallSymbol, text, sizeof s->HallSymbol);
                    return 0;
                }
            }
        }
    }
    SetSgError("Error: Can't build Hall Symbol");
    return -1;
}

// One operator per coset of the centring; false after an error.
bool keep_one_per_centring_coset(T_SgInfo* s) {
    if (s->LatticeTrState == -1 && AddLatticeTr2ListSeitzMx(s, s->Lattice) < 0) return false;
    RemoveCentringCopies(s);
    return true;
}

// With the inversion at the origin: only the proper operators stay (an implicit centre turns an
// improper one into its proper partner where that is missing). Sets the centre and shift flags;
// false after an error.
bool keep_one_per_inversion_coset(T_SgInfo* s) {
    for (int i = 0; i < s->ListCount; ++i) {
        const int det = det_at(s, i);
        if (det != 1 && det != -1) {
            SetSgError("Error: Illegal SeitzMx in list");
            return false;
        }
    }
    int i_inv = -1;
    for (int i = 0; i < s->ListCount && i_inv < 0; ++i)
        if (is_inversion(s->ListSeitzMx[i].Rot)) i_inv = i;
    if (i_inv < 0) {
        s->InversionShifted = 0;
        if (s->CentreOfSymmetry != 0) s->CentreOfSymmetry = -1;
        return true;
    }
    const T_RTMx inversion = s->ListSeitzMx[i_inv];
    if (!IsSMxTransl0(s->Lattice, inversion.Tr)) {
        s->CentreOfSymmetry = 0;
        s->InversionShifted = 1;
        return true;
    }
    s->InversionShifted = 0;
    const bool implicit = s->CentreOfSymmetry == -1;
    for (int i = 0; i < s->ListCount;) {
        if (det_at(s, i) != -1) {
            ++i;
            continue;
        }
        if (implicit) {
            T_RTMx product;
            SeitzMxMultiply(&product, &inversion, &s->ListSeitzMx[i]);
            if (!present(s, &product)) {
                s->ListSeitzMx[i] = product;
                if (s->ListRotMxInfo) GetRotMxInfo(product.Rot, &s->ListRotMxInfo[i]);
                ++i;
                continue;
            }
        }
        remove_entry(s, i);
    }
    s->CentreOfSymmetry = -1;
    return true;
}

bool row_holds_the_operators(const T_TabSgName* row, const T_SgInfo* s);

// The Hall symbol that build_from_hall is completing, nullptr outside it.
thread_local const char* hall_being_built = nullptr;

// The table row of the Hall symbol: checked against a row given before, otherwise looked up;
// false on a mismatch. A row found by the rebuilt symbol is taken only when its group holds the
// list's operators: the classification of a rotation does not always tell its axis (a 2-fold
// along a hexagonal a axis writes as one along c), and then the symbol names another group.
bool match_table_entry(T_SgInfo* s) {
    if (s->TableEntry == nullptr) {
        const char* hall = s->HallSymbol;
        for (const T_TabSgName* row = TabSgName; row->HallSymbol != nullptr; ++row) {
            // Sign and lattice letter first: few rows share them.
            const char* text = row->HallSymbol;
            if (text[0] == hall[0] && text[1] == hall[1] && std::strcmp(text, hall) == 0) {
                // Built from the row's own symbol: its group is this one.
                if (hall_being_built != nullptr && std::strcmp(hall_being_built, row->HallSymbol) == 0) {
                    s->TableEntry = row;
                    break;
                }
                const bool clean = !SgErrorSet();
                if (row_holds_the_operators(row, s)) s->TableEntry = row;
                // The row's own group could not be built.
                if (clean && SgErrorSet()) return false;
                break;
            }
        }
        return true;
    }
    if (std::strcmp(s->TableEntry->HallSymbol, s->HallSymbol) == 0) return true;
    if (!SgErrorSet()) {
        std::snprintf(SgErrorBuffer, sizeof SgErrorBuffer, "Internal Error: Input/Output HallSymbol mismatch: %s <> %s",
                      s->TableEntry->HallSymbol, s->HallSymbol);
        SetSgError(SgErrorBuffer);
    }
    return false;
}

// The change-of-basis matrix to the primitive cell; false for an unknown lattice code.
bool set_centring_matrix(T_SgInfo* s) {
    switch (s->Lattice->LatticeCode) {
        case 'P': s->CCMx = CCMx_PP; break;
        case 'A': s->CCMx = CCMx_AP; break;
        case 'B': s->CCMx = CCMx_BP; break;
        case 'C': s->CCMx = CCMx_CP; break;
        case 'I': s->CCMx = CCMx_IP; break;
        case 'F': s->CCMx = CCMx_FP; break;
        case 'R': s->CCMx = s->UniqueAxis == 'y' ? CCMx_RP_y : CCMx_RP_z; break;
        case 'S': s->CCMx = s->UniqueAxis == 'x' ? CCMx_SP_x : CCMx_SP_y; break;
        case 'T': s->CCMx = s->UniqueAxis == 'z' ? CCMx_TP_z : CCMx_TP_x; break;
        default: SetSgError("Internal Error: Illegal lattice code"); return false;
    }
    return true;
}

// The operators of a Hall symbol, closed one per coset of the centring and (for a centre at the
// origin) of the inversion, as CompleteSgInfo reduces them anyway, and closed coset by coset: an
// F-centred cubic group takes about 35 products in place of some 18000. False, with the record to
// be set up again, when the symbol needs the explicit closure: a parse error (whose message that closure gives), a centre
// at the origin beside a shifted one, an improper generator beside the centre, a translation whose
// double is no centring vector, or an origin shift of a centrosymmetric group.
bool parse_by_cosets(const char* hall, T_SgInfo* s) {
    s->ListMode = -1;  // the generators as written
    ParseHallSymbol(hall, s);
    if (SgErrorSet()) return false;
    s->ListMode = 1;
    if (close_by_generators(s) != 0) return false;
    s->ListMode = 0;
    if (s->CentreOfSymmetry == 0) return true;
    if (s->CentreOfSymmetry != -1) return false;
    if (s->OriginOffset[0] != 0 || s->OriginOffset[1] != 0 || s->OriginOffset[2] != 0) return false;
    for (int i = 0; i < s->ListCount; ++i) {
        const T_RTMx& m = s->ListSeitzMx[i];
        const int twice[3] = {2 * m.Tr[0], 2 * m.Tr[1], 2 * m.Tr[2]};
        if (deterRotMx(m.Rot) != 1 || !IsSMxTransl0(s->Lattice, twice)) return false;
    }
    return true;
}

}  // namespace

int PG_Code(int pg_index) {
    if (pg_index < 0 || pg_index > 40) return 0;
    return pg_index * 396 + PG_Class[pg_index] * 12 + PG_Laue[pg_index];
}

namespace {

// CompleteSgInfo; one_per_coset: the list holds one operator per coset of the centring already.
int complete_group(T_SgInfo* s, bool one_per_coset) {
    if (s->LatticeTrState == -1 && AddLatticeTr2ListSeitzMx(s, s->Lattice) < 0) return -1;
    if (ApplyOriginShift(s) < 0) return -1;
    if (s->ListCount > SgMaxListCount) {
        SetSgError("Internal Error: CompleteSgInfo()");
        return -1;
    }
    // The reductions keep one operator of each coset whichever the list order, and every copy
    // of a coset takes the same canonical translation: the list needs sorting once, at the end.
    if (s->Lattice->LatticeCode != 'P' && !one_per_coset && !keep_one_per_centring_coset(s)) return -1;
    s->LatticeTrState = 0;
    if (!keep_one_per_inversion_coset(s)) return -1;

    for (int i = 0; i < s->ListCount; ++i) canonical_translation(s->Lattice, s->ListSeitzMx[i].Tr);
    if (s->ListCount > 1) {
        int scratch[SgMaxListCount];
        SortSgInfoList(s, scratch);
        if (SgErrorSet()) return -1;
    }
    s->PointOrder = s->ListCount * (s->CentreOfSymmetry == -1 ? 2 : 1);
    s->GroupOrder = s->PointOrder * s->Lattice->TrCount;

    if (s->GeneratorCount == 0 && find_generators(s) < 0) return -1;
    if (build_hall_symbol(s) < 0) return -1;
    if (!match_table_entry(s)) return -1;
    return set_centring_matrix(s) ? 0 : -1;
}

}  // namespace

int CompleteSgInfo(T_SgInfo* s) { return complete_group(s, false); }

namespace {

// One pair of full-size lists kept from the last release for the next build: most builds are
// short, and the allocation and release of the two lists would be a good part of their time.
struct SpareLists {
    T_RTMx* seitz = nullptr;
    T_RotMxInfo* info = nullptr;
    ~SpareLists() {
        delete[] seitz;
        delete[] info;
    }
};
thread_local SpareLists spare;

}  // namespace

void FreeSgInfoLists(T_SgInfo* s) {
    if (s->ListCapacity == SgMaxListCount && s->ListSeitzMx != nullptr && s->ListRotMxInfo != nullptr &&
        spare.seitz == nullptr) {
        spare.seitz = s->ListSeitzMx;
        spare.info = s->ListRotMxInfo;
    } else {
        delete[] s->ListSeitzMx;
        delete[] s->ListRotMxInfo;
    }
    s->ListSeitzMx = nullptr;
    s->ListRotMxInfo = nullptr;
    s->ListCapacity = 0;
}

namespace {

// Full-size lists for s (its own released first): the spare pair when there is one; false after
// an error.
bool take_full_lists(T_SgInfo* s) {
    FreeSgInfoLists(s);
    s->ListCapacity = SgMaxListCount;
    if (spare.seitz != nullptr) {
        s->ListSeitzMx = spare.seitz;
        s->ListRotMxInfo = spare.info;
        spare.seitz = nullptr;
        spare.info = nullptr;
    } else {
        s->ListSeitzMx = new (std::nothrow) T_RTMx[SgMaxListCount];
        s->ListRotMxInfo = new (std::nothrow) T_RotMxInfo[SgMaxListCount];
    }
    if (s->ListSeitzMx == nullptr || s->ListRotMxInfo == nullptr) {
        FreeSgInfoLists(s);
        SetSgError("Not enough core");
        return false;
    }
    return true;
}

// The last groups built without an error, by Hall symbol and table row: an import asks for the
// same group several times (is the symbol known, then the group itself).
struct BuiltGroup {
    std::string hall;
    const T_TabSgName* entry = nullptr;
    T_SgInfo record{};
    std::vector<T_RTMx> seitz;
    std::vector<T_RotMxInfo> info;
};
constexpr int built_groups_kept = 4;
thread_local BuiltGroup built_groups[built_groups_kept];
thread_local int next_built_group = 0;

const BuiltGroup* built_before(const char* hall, const T_TabSgName* entry) {
    for (const BuiltGroup& b : built_groups)
        if (b.entry == entry && !b.seitz.empty() && b.hall == hall) return &b;
    return nullptr;
}

void keep_built(const char* hall, const T_TabSgName* entry, const T_SgInfo* s) {
    BuiltGroup& b = built_groups[next_built_group];
    next_built_group = (next_built_group + 1) % built_groups_kept;
    b.hall = hall;
    b.entry = entry;
    b.record = *s;
    b.record.ListSeitzMx = nullptr;
    b.record.ListRotMxInfo = nullptr;
    b.seitz.assign(s->ListSeitzMx, s->ListSeitzMx + s->ListCount);
    b.info.assign(s->ListRotMxInfo, s->ListRotMxInfo + s->ListCount);
}

int build_from_hall_anew(T_SgInfo* s, const char* hall, const T_TabSgName* entry);

// The group of a Hall symbol into s (its lists released first); entry, when given, is the table
// row the symbol must rebuild. 0 or -1.
int build_from_hall(T_SgInfo* s, const char* hall, const T_TabSgName* entry) {
    const bool clean = !SgErrorSet();
    const BuiltGroup* before = clean ? built_before(hall, entry) : nullptr;
    if (before == nullptr) {
        const char* outer = hall_being_built;
        hall_being_built = hall;
        const int result = build_from_hall_anew(s, hall, entry);
        hall_being_built = outer;
        if (result == 0 && clean && !SgErrorSet() && s->ListCount > 0 && s->ListRotMxInfo != nullptr)
            keep_built(hall, entry, s);
        return result;
    }
    if (!take_full_lists(s)) return -1;
    T_RTMx* seitz = s->ListSeitzMx;
    T_RotMxInfo* info = s->ListRotMxInfo;
    *s = before->record;
    s->ListSeitzMx = seitz;
    s->ListRotMxInfo = info;
    s->ListCapacity = SgMaxListCount;
    std::copy(before->seitz.begin(), before->seitz.end(), seitz);
    std::copy(before->info.begin(), before->info.end(), info);
    return 0;
}

int build_from_hall_anew(T_SgInfo* s, const char* hall, const T_TabSgName* entry) {
    if (!take_full_lists(s)) return -1;
    InitSgInfo(s);
    s->TableEntry = entry;
    const bool clean = !SgErrorSet();
    if (clean && parse_by_cosets(hall, s)) return complete_group(s, true);
    if (clean) ClearSgError();
    InitSgInfo(s);
    s->TableEntry = entry;
    ParseHallSymbol(hall, s);
    if (SgErrorSet()) return -1;
    return CompleteSgInfo(s);
}

// The row's group is the completed group s when s holds the generators of the row's symbol and
// both have as many operators: the row's order follows from its number and centring. 1 or 0 so;
// -1, with no error left, when the symbol's generators cannot be listed.
int row_generators_in_group(const T_TabSgName* row, const T_SgInfo* s) {
    T_SgInfo generators{};
    SgInfoLists lists(&generators);
    if (!take_full_lists(&generators)) {
        ClearSgError();
        return -1;
    }
    InitSgInfo(&generators);
    generators.ListMode = -1;  // the generators as written
    ParseHallSymbol(row->HallSymbol, &generators);
    if (SgErrorSet() || ApplyOriginShift(&generators) < 0) {
        ClearSgError();
        return -1;
    }
    const int order = PointOrderOfNumber(row->SgNumber) * generators.Lattice->TrCount;
    return s->GroupOrder == order && GroupHoldsGenerators(s, &generators) ? 1 : 0;
}

// True when the group of the row's own symbol holds the same operators as the completed list s;
// a row that cannot be built (no memory) leaves its error set.
bool row_holds_the_operators(const T_TabSgName* row, const T_SgInfo* s) {
    if (!SgErrorSet() && built_before(row->HallSymbol, row) == nullptr) {
        const int held = row_generators_in_group(row, s);
        if (held >= 0) return held == 1;
    }
    T_SgInfo table_group{};
    SgInfoLists lists(&table_group);
    return build_from_hall(&table_group, row->HallSymbol, row) == 0 && SameOperators(&table_group, s);
}

}  // namespace

int PointOrderOfNumber(int n) {
    static const int last_and_order[][2] = {{1, 1},    {9, 2},    {46, 4},   {74, 8},   {82, 4},   {122, 8},
                                            {142, 16}, {146, 3},  {161, 6},  {167, 12}, {174, 6},  {190, 12},
                                            {194, 24}, {199, 12}, {220, 24}, {230, 48}};
    if (n < 1) return 0;
    for (const auto& range : last_and_order)
        if (n <= range[0]) return range[1];
    return 0;
}

void ForgetBuiltGroups() {
    for (BuiltGroup& b : built_groups) b = BuiltGroup{};
}

int BuildSgInfo(T_SgInfo* s, const char* SgName, int kind, int convention_flag) {
    const char* hall = SgName ? SgName : "";
    const T_TabSgName* entry = nullptr;
    if (kind != 1) {
        const int convention = kind == 2 ? 'A' : (convention_flag ? 'I' : 'A');
        entry = FindTabSgNameEntry(hall, convention);
        if (entry == nullptr) {
            SetSgError("Space-group symbol not found in Int. Tables list");
            return -1;
        }
        hall = entry->HallSymbol;
    }
    return build_from_hall(s, hall, entry);
}
