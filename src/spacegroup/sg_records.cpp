// Centring lattices, the engine's error text and the integer operator arithmetic.
#include "sg_records.h"

#include "vec3.h"

#include <cstddef>

namespace {

// Composes, inverts, compares and re-bases symmetry operators in exact integers, so equality tests
// need no tolerance. SeitzMxMultiply reduces translations modulo the cell, and the comparisons
// also try each centring vector in turn, so operators that differ by a lattice translation count
// as equal. That relies on the centring tables being closed under addition modulo 12: doubling 8 4
// 4 gives 16 8 8, which is 4 8 8. CB_SMx reports failure through the shared SgError, which keeps
// its first text until ClearSgError.
const int LTr_P[1][3] = {{0, 0, 0}};
const int LTr_A[2][3] = {{0, 0, 0}, {0, 6, 6}};
const int LTr_B[2][3] = {{0, 0, 0}, {6, 0, 6}};
const int LTr_C[2][3] = {{0, 0, 0}, {6, 6, 0}};
const int LTr_F[4][3] = {{0, 0, 0}, {0, 6, 6}, {6, 0, 6}, {6, 6, 0}};
const int LTr_I[2][3] = {{0, 0, 0}, {6, 6, 6}};
const int LTr_R[3][3] = {{0, 0, 0}, {8, 4, 4}, {4, 8, 8}};
const int LTr_S[3][3] = {{0, 0, 0}, {4, 4, 8}, {8, 8, 4}};
const int LTr_T[3][3] = {{0, 0, 0}, {4, 8, 4}, {8, 4, 8}};

}  // namespace

// The count must match the rows of the table, because loops over TrVectors stop by TrCount alone.
const T_LatticeInfo LI_P = {'P', 1, LTr_P};
const T_LatticeInfo LI_A = {'A', 2, LTr_A};
const T_LatticeInfo LI_B = {'B', 2, LTr_B};
const T_LatticeInfo LI_C = {'C', 2, LTr_C};
const T_LatticeInfo LI_F = {'F', 4, LTr_F};
const T_LatticeInfo LI_I = {'I', 2, LTr_I};
const T_LatticeInfo LI_R = {'R', 3, LTr_R};
const T_LatticeInfo LI_S = {'S', 3, LTr_S};
const T_LatticeInfo LI_T = {'T', 3, LTr_T};

const char* SgError = "";
char SgErrorBuffer[128];

// Stores the pointer, not a copy, so text must outlive the error, and a later write to
// SgErrorBuffer changes a message that points there. Null or empty text sets no error.
void SetSgError(const char* text) {
    if (SgError == nullptr || SgError[0] == '\0') SgError = text ? text : "";
}

void ClearSgError() { SgError = ""; }

bool SgErrorSet() { return SgError != nullptr && SgError[0] != '\0'; }

// With the determinant, the trace tells the kind of rotation: trace 0 and determinant 1 is a
// threefold axis.
int traceRotMx(const int* R) { return R[0] + R[4] + R[8]; }

int deterRotMx(const int* R) {
    return R[0] * (R[4] * R[8] - R[5] * R[7]) - R[1] * (R[3] * R[8] - R[5] * R[6]) +
           R[2] * (R[3] * R[7] - R[4] * R[6]);
}

void RotMx_t_Vector(int* out, const int* R, const int* v, int FacTr) {
    // The image is complete before out is written, so out may be the same array as v.
    int image[3];
    vec3::mat_vec(R, v, image);
    for (int i = 0; i < 3; ++i) out[i] = FacTr > 0 ? iModPositive(image[i], FacTr) : image[i];
}

void RotMxMultiply(int* ab, const int* a, const int* b) {
    vec3::mat_mul(a, b, ab);
}

void RotateRotMx(int* RotMx, const int* LeftMx, const int* RightMx) {
    int tmp[9];
    RotMxMultiply(tmp, RotMx, RightMx);
    RotMxMultiply(RotMx, LeftMx, tmp);
}

// FacAug brings a->Tr to the scale of a->Rot times b->Tr when the operands carry different
// factors; for two plain operators it is 1.
void RTMxMultiply(T_RTMx* ab, const T_RTMx* a, const T_RTMx* b, int FacAug, int FacTr) {
    int tr[3];
    RotMx_t_Vector(tr, a->Rot, b->Tr, 0);
    tr[0] += FacAug * a->Tr[0];
    tr[1] += FacAug * a->Tr[1];
    tr[2] += FacAug * a->Tr[2];
    RotMxMultiply(ab->Rot, a->Rot, b->Rot);
    if (FacTr > 0) {
        ab->Tr[0] = iModPositive(tr[0], FacTr);
        ab->Tr[1] = iModPositive(tr[1], FacTr);
        ab->Tr[2] = iModPositive(tr[2], FacTr);
    } else {
        ab->Tr[0] = tr[0];
        ab->Tr[1] = tr[1];
        ab->Tr[2] = tr[2];
    }
}

// Written out: the group closure multiplies every pair of operators. ab may be a or b.
void SeitzMxMultiply(T_RTMx* ab, const T_RTMx* a, const T_RTMx* b) {
    const int* A = a->Rot;
    const int* B = b->Rot;
    const int* t = b->Tr;
    T_RTMx out;
    // b acts first, then a. A twofold screw with Tr 0 0 6 times itself gives 6 + 6 = 12, reduced
    // to 0, so the whole-cell step vanishes and the identity remains.
    out.Tr[0] = iModPositive(A[0] * t[0] + A[1] * t[1] + A[2] * t[2] + a->Tr[0], STBF);
    out.Tr[1] = iModPositive(A[3] * t[0] + A[4] * t[1] + A[5] * t[2] + a->Tr[1], STBF);
    out.Tr[2] = iModPositive(A[6] * t[0] + A[7] * t[1] + A[8] * t[2] + a->Tr[2], STBF);
    out.Rot[0] = A[0] * B[0] + A[1] * B[3] + A[2] * B[6];
    out.Rot[1] = A[0] * B[1] + A[1] * B[4] + A[2] * B[7];
    out.Rot[2] = A[0] * B[2] + A[1] * B[5] + A[2] * B[8];
    out.Rot[3] = A[3] * B[0] + A[4] * B[3] + A[5] * B[6];
    out.Rot[4] = A[3] * B[1] + A[4] * B[4] + A[5] * B[7];
    out.Rot[5] = A[3] * B[2] + A[4] * B[5] + A[5] * B[8];
    out.Rot[6] = A[6] * B[0] + A[7] * B[3] + A[8] * B[6];
    out.Rot[7] = A[6] * B[1] + A[7] * B[4] + A[8] * B[7];
    out.Rot[8] = A[6] * B[2] + A[7] * B[5] + A[8] * B[8];
    *ab = out;
}

// Each entry is a signed 2x2 minor, already transposed, so no division is needed. For determinant
// -1 the result is the negated inverse: the inversion matrix yields the identity.
void InverseRotMx(const int* R, int* Inv) {
    const int i0 = R[4] * R[8] - R[5] * R[7];
    const int i1 = R[2] * R[7] - R[1] * R[8];
    const int i2 = R[1] * R[5] - R[2] * R[4];
    const int i3 = R[5] * R[6] - R[3] * R[8];
    const int i4 = R[0] * R[8] - R[2] * R[6];
    const int i5 = R[2] * R[3] - R[0] * R[5];
    const int i6 = R[3] * R[7] - R[4] * R[6];
    const int i7 = R[1] * R[6] - R[0] * R[7];
    const int i8 = R[0] * R[4] - R[1] * R[3];
    Inv[0] = i0;
    Inv[1] = i1;
    Inv[2] = i2;
    Inv[3] = i3;
    Inv[4] = i4;
    Inv[5] = i5;
    Inv[6] = i6;
    Inv[7] = i7;
    Inv[8] = i8;
}

// Solving x' = Rx + t for x gives the translation -(inverse R)t, which holds for determinant 1. It
// is not reduced and may be negative.
void InverseRTMx(const T_RTMx* m, T_RTMx* inv) {
    int rot[9];
    int tr[3];
    InverseRotMx(m->Rot, rot);
    RotMx_t_Vector(tr, rot, m->Tr, 0);
    for (int i = 0; i < 9; ++i) inv->Rot[i] = rot[i];
    inv->Tr[0] = -tr[0];
    inv->Tr[1] = -tr[1];
    inv->Tr[2] = -tr[2];
}

int IsSMxTransl0(const T_LatticeInfo* lat, const int* t) {
    for (int i = 0; i < lat->TrCount; ++i) {
        const int* v = lat->TrVectors[i];
        // For lattice I, t = 6 -6 18 plus 6 6 6 gives 12 0 24, all 0 modulo 12.
        if (iModPositive(t[0] + v[0], STBF) == 0 && iModPositive(t[1] + v[1], STBF) == 0 &&
            iModPositive(t[2] + v[2], STBF) == 0)
            return 1;
    }
    return 0;
}

int CompareSeitzMx(const T_LatticeInfo* lat, const T_RTMx* a, const T_RTMx* b) {
    for (int i = 0; i < 9; ++i)
        if (a->Rot[i] != b->Rot[i]) return 1;
    const int b0 = iModPositive(b->Tr[0], STBF);
    const int b1 = iModPositive(b->Tr[1], STBF);
    const int b2 = iModPositive(b->Tr[2], STBF);
    // Only a is shifted. For lattice C, 0 0 6 plus 6 6 0 matches a b of 6 6 6.
    for (int i = 0; i < lat->TrCount; ++i) {
        const int* v = lat->TrVectors[i];
        if (iModPositive(a->Tr[0] + v[0], STBF) == b0 && iModPositive(a->Tr[1] + v[1], STBF) == b1 &&
            iModPositive(a->Tr[2] + v[2], STBF) == b2)
            return 0;
    }
    return -1;
}

int CB_SMx(T_RTMx* CSiC, const T_RTMx* CBMx, const T_RTMx* SMx, const T_RTMx* InvCBMx) {
    T_RTMx SiC;
    T_RTMx out;
    // Scales: SMx->Tr times 6 turns twelfths into 1/72, matching InvCBMx->Tr. The second product
    // carries Rot * 144 and Tr in 1/864, so a half runs 6, 36, 432 under an identity change and
    // returns to 6 after division by 72.
    RTMxMultiply(&SiC, SMx, InvCBMx, STBF / 2, STBF * 6);
    RTMxMultiply(&out, CBMx, &SiC, STBF, STBF * 72);
    for (int i = 0; i < 9; ++i) {
        if (out.Rot[i] % (STBF * STBF) != 0) {
            SetSgError("Internal Error: Corrupt CBMx/SMx/InvCBMx");
            return -1;
        }
    }
    // A remainder means the translation in the new basis is no whole number of twelfths.
    for (int i = 0; i < 3; ++i) {
        if (out.Tr[i] % 72 != 0) {
            SetSgError("Internal Error: Out of STBF range");
            return -1;
        }
    }
    // CSiC is written only after both checks, so a failure leaves it untouched.
    for (int i = 0; i < 9; ++i) CSiC->Rot[i] = out.Rot[i] / (STBF * STBF);
    for (int i = 0; i < 3; ++i) CSiC->Tr[i] = out.Tr[i] / 72;
    return 0;
}

void InitSgInfo(T_SgInfo* s) {
    s->ListMode = 0;
    s->CentreOfSymmetry = 0;
    s->InversionShifted = 0;
    s->Lattice = &LI_P;
    s->LatticeTrState = 0;
    s->OriginOffset[0] = s->OriginOffset[1] = s->OriginOffset[2] = 0;
    // Old operators stay in memory, but loops bounded by ListCount no longer reach them.
    s->ListCount = 0;
    s->GroupOrder = 0;
    s->PointOrder = 0;
    s->CrystalSystem = 0;
    s->UniqueAxis = 0;
    s->MainAxisDirCode = 0;
    s->SettingRemark = 0;
    s->PointGroupCode = 0;
    s->GeneratorCount = 0;
    for (int& g : s->GeneratorIndex) g = 0;
    s->HallSymbol[0] = '\0';
    s->TableEntry = nullptr;
    // While this is null, donnay_harker_list sets an error for any lattice other than P.
    s->CCMx = nullptr;
    s->SeminvariantCount = -1;
    for (auto& row : s->SeminvariantVectors)
        for (int& v : row) v = 0;
    for (int& m : s->SeminvariantModuli) m = 0;
}
