// Reflection conditions and equivalent reflections.
#include "reflections.h"

namespace {

// The row vector runs down the columns of the row-major matrix: for R = {0,-1,0, 1,0,0, 0,0,1}, (1
// 2 3) becomes (2 -1 3).
void transform_hkl(const int* R, int h, int k, int l, int* out) {
    out[0] = h * R[0] + k * R[3] + l * R[6];
    out[1] = h * R[1] + k * R[4] + l * R[7];
    out[2] = h * R[2] + k * R[5] + l * R[8];
}

// Phase as a fraction of a turn in units of 1/STBF, reduced to 0..STBF-1 so that whole turns
// compare as 0.
int phase_of(const int* t, int h, int k, int l) { return iModPositive(h * t[0] + k * t[1] + l * t[2], STBF); }

// (h k l) lies within the index limits.
bool inside_limits(int h, int k, int l, int Minh, int Mink, int Minl, int Maxh, int Maxk, int Maxl) {
    return h >= Minh && h <= Maxh && k >= Mink && k <= Maxk && l >= Minl && l <= Maxl;
}

// Strict order: equal indices give false, so a reflection mapped onto itself never suppresses
// itself.
bool before(int h1, int k1, int l1, int h2, int k2, int l2) {
    if (h1 != h2) return h1 < h2;
    if (k1 != k2) return k1 < k2;
    return l1 < l2;
}

}  // namespace

// An operator that maps (h k l) onto itself with a non-zero phase makes it absent. One that maps
// it onto (-h -k -l) fixes its phase instead.
int IsSysAbsent_hkl(const T_SgInfo* s, int h, int k, int l, int* TH_Restriction) {
    int restriction = -1;
    bool inconsistent = false;
    if (TH_Restriction) *TH_Restriction = -1;
    const T_LatticeInfo* lat = s->Lattice;
    for (int i = 0; i < s->ListCount; ++i) {
        const T_RTMx& m = s->ListSeitzMx[i];
        int hkl[3];
        transform_hkl(m.Rot, h, k, l, hkl);
        const bool friedel = hkl[0] == -h && hkl[1] == -k && hkl[2] == -l;
        const bool same = hkl[0] == h && hkl[1] == k && hkl[2] == l;
        if (!friedel && !same) continue;
        for (int j = 0; j < lat->TrCount; ++j) {
            int t[3];
            for (int c = 0; c < 3; ++c) t[c] = m.Tr[c] + lat->TrVectors[j][c];
            const int theta = phase_of(t, h, k, l);
            // Packs operator and centring vector into one number: with 4 operators, i = 1 and j =
            // 1 give 6, and (6 - 1) % 4 and (6 - 1) / 4 recover both.
            const int position = i + 1 + j * s->ListCount;
            if (friedel) {
                // The implicit centre turns this operator into one that keeps (h k l), so its
                // non-zero phase means absence; the negative sign marks that route.
                if (theta != 0 && s->CentreOfSymmetry == -1) return -position;
                if (restriction < 0)
                    restriction = theta;
                else if (restriction != theta)
                    inconsistent = true;
            } else if (theta != 0) {
                return position;
            }
        }
    }
    // Held back until the loop ends, because a later operator may still show the reflection to be
    // absent.
    if (inconsistent) SetSgError("Inconsistent symmetry matrices");
    // With the centre at the origin, even a reflection that no listed operator inverts is
    // restricted to 0.
    if (TH_Restriction) *TH_Restriction = s->CentreOfSymmetry == -1 ? 0 : restriction;
    return 0;
}

// Stores one member of each Friedel pair but counts both: with the identity and a 2-fold about z,
// (1 2 3) gives 2 entries and multiplicity 4, (0 0 3) gives 1 and 2.
int BuildEq_hkl(const T_SgInfo* s, T_Eq_hkl* Eq_hkl, int h, int k, int l) {
    T_Eq_hkl local;
    T_Eq_hkl* eq = Eq_hkl ? Eq_hkl : &local;
    eq->H[0] = h;
    eq->K[0] = k;
    eq->L[0] = l;
    eq->PhaseShift[0] = 0;
    eq->EqCount = 1;
    eq->Multiplicity = 1;
    // The origin is its own Friedel mate, so it counts once.
    if (h == 0 && k == 0 && l == 0) return 1;
    eq->Multiplicity = 2;
    // Entry 0 must be the identity, whose image is already stored.
    for (int i = 1; i < s->ListCount; ++i) {
        const T_RTMx& m = s->ListSeitzMx[i];
        int hkl[3];
        transform_hkl(m.Rot, h, k, l, hkl);
        bool listed = false;
        for (int n = 0; n < eq->EqCount && !listed; ++n) {
            listed = (eq->H[n] == hkl[0] && eq->K[n] == hkl[1] && eq->L[n] == hkl[2]) ||
                     (eq->H[n] == -hkl[0] && eq->K[n] == -hkl[1] && eq->L[n] == -hkl[2]);
        }
        if (listed) continue;
        if (eq->EqCount == 24) {
            SetSgError("Internal Error: Inconsistent symmetry matrices");
            return 0;
        }
        const int n = eq->EqCount++;
        eq->H[n] = hkl[0];
        eq->K[n] = hkl[1];
        eq->L[n] = hkl[2];
        // Uses the original indices, and only the first operator reaching this image sets its
        // shift.
        eq->PhaseShift[n] = phase_of(m.Tr, h, k, l);
        eq->Multiplicity += 2;
    }
    // The number of distinct pairs must divide the number of operators in a group.
    if (s->ListCount % eq->EqCount != 0) {
        SetSgError("Internal Error: Inconsistent symmetry matrices");
        return 0;
    }
    return eq->Multiplicity;
}

// Friedel images are not tried, so indices related only by an implicit centre give 0.
int AreSymEquivalent_hkl(const T_SgInfo* s, int h1, int k1, int l1, int h2, int k2, int l2) {
    for (int i = 0; i < s->ListCount; ++i) {
        int hkl[3];
        transform_hkl(s->ListSeitzMx[i].Rot, h1, k1, l1, hkl);
        if (hkl[0] == h2 && hkl[1] == k2 && hkl[2] == l2) return i + 1;
    }
    return 0;
}

// h never needs negative values here; the symmetry decides whether k or l does.
int SetListMin_hkl(const T_SgInfo* s, int Maxk, int Maxl, int* Minh, int* Mink, int* Minl) {
    *Minh = 0;
    *Mink = 0;
    *Minl = 0;
    switch (s->CrystalSystem) {
        case 1:
            *Mink = -Maxk;
            *Minl = -Maxl;
            break;
        case 2:
            if (s->UniqueAxis == 'z')
                *Mink = -Maxk;
            else
                *Minl = -Maxl;
            break;
        case 5:
            if (s->MainAxisDirCode == '*') *Mink = -Maxk;
            break;
        default: break;
    }
    return s->CrystalSystem;
}

// A modulus of 0 or less leaves the product unreduced; with modulus 4, a product of -1 becomes 3.
// Entries past SeminvariantCount stay untouched.
void Set_uvw(const T_SgInfo* s, int h, int k, int l, int* uvw) {
    for (int i = 0; i < s->SeminvariantCount && i < 3; ++i) {
        const int* v = s->SeminvariantVectors[i];
        const int u = h * v[0] + k * v[1] + l * v[2];
        const int modulus = s->SeminvariantModuli[i];
        uvw[i] = modulus > 0 ? iModPositive(u, modulus) : u;
    }
}

int Is_si(const T_SgInfo* s, int h, int k, int l) {
    int uvw[3] = {0, 0, 0};
    Set_uvw(s, h, k, l, uvw);
    for (int i = 0; i < s->SeminvariantCount && i < 3; ++i)
        if (uvw[i] != 0) return 0;
    return 1;
}

// Equivalents outside the limits do not count: (1 0 0) is suppressed by (-1 0 0) when Minh is -1,
// but not when Minh is 0.
int IsSuppressed_hkl(const T_SgInfo* s, int Minh, int Mink, int Minl, int Maxh, int Maxk, int Maxl, int h,
                     int k, int l) {
    if (inside_limits(-h, -k, -l, Minh, Mink, Minl, Maxh, Maxk, Maxl) && before(-h, -k, -l, h, k, l)) return -1;
    for (int i = 1; i < s->ListCount; ++i) {
        int hkl[3];
        transform_hkl(s->ListSeitzMx[i].Rot, h, k, l, hkl);
        if (inside_limits(hkl[0], hkl[1], hkl[2], Minh, Mink, Minl, Maxh, Maxk, Maxl) &&
            before(hkl[0], hkl[1], hkl[2], h, k, l))
            return i + 1;
        if (inside_limits(-hkl[0], -hkl[1], -hkl[2], Minh, Mink, Minl, Maxh, Maxk, Maxl) &&
            before(-hkl[0], -hkl[1], -hkl[2], h, k, l))
            return -(i + 1);
    }
    return 0;
}
