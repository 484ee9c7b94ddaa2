// Records of the space-group engine, the centring lattices, its error text and the integer
// arithmetic on symmetry operators (Seitz matrices, translations counted in twelfths).
#pragma once

struct T_TabSgName;

// Translation base: a translation t means t/12 of a cell edge.
constexpr int STBF = 12;

// Largest number of operators in a list (Fm-3m with all centring copies).
constexpr int SgMaxListCount = 192;

// One operator: x' = Rot[0]x + Rot[1]y + Rot[2]z + Tr[0]/12, and so on.
struct T_RTMx {
    int Rot[9];
    int Tr[3];
};

// One centring: its letter and its vectors (the first always 0 0 0), in twelfths.
struct T_LatticeInfo {
    int LatticeCode;
    int TrCount;
    const int (*TrVectors)[3];
};

extern const T_LatticeInfo LI_P, LI_A, LI_B, LI_C, LI_F, LI_I, LI_R, LI_S, LI_T;

// Classification of a rotation part.
struct T_RotMxInfo {
    int AxisVector[3];
    int Order;         // 1, 2, 3, 4, 6; negative for the improper ones
    int InverseSense;  // 1 when the matrix is the inverse of the tabulated rotation
    int AxisLetter;    // 'x', 'y', 'z' or 'o'
    int DirCode;       // '.', '=', '"', '\'', '|', '\\' or '*'
};

// A space group as an operator list and its classification.
struct T_SgInfo {
    int ListMode;          // 0 explicit centring and inversion; 1 implicit; -1 as supplied
    int CentreOfSymmetry;  // 0 none; 1 explicit inversion; -1 implicit (list holds one half)
    int InversionShifted;  // 1 when the inversion is off the origin
    const T_LatticeInfo* Lattice;
    int LatticeTrState;    // -1 centring still to be added; 0 reduced; 1 added
    int OriginOffset[3];   // twelfths
    int ListCount;
    int ListCapacity;
    T_RTMx* ListSeitzMx;
    T_RotMxInfo* ListRotMxInfo;  // parallel to ListSeitzMx, or nullptr
    int GroupOrder;
    int PointOrder;
    int CrystalSystem;     // 0 unknown, 1 triclinic .. 4 tetragonal, 5 trigonal, 6 hexagonal, 7 cubic
    int UniqueAxis;        // 'x', 'y', 'z' or 0
    int MainAxisDirCode;
    int SettingRemark;     // 0 none, 1 enantiomorphic, 2 obverse, 3 reverse
    int PointGroupCode;    // point-group index * 396 + class * 12 + Laue class
    int GeneratorCount;
    int GeneratorIndex[4];
    char HallSymbol[40];
    const T_TabSgName* TableEntry;
    const int* CCMx;
    int SeminvariantCount;
    int SeminvariantVectors[3][3];
    int SeminvariantModuli[3];
};

// The equivalent reflections of one reflection (each stands for itself and its Friedel mate).
struct T_Eq_hkl {
    int Multiplicity;
    int EqCount;
    int H[24];
    int K[24];
    int L[24];
    int PhaseShift[24];
};

// A parsed setting extension such as "b1", "1cab" or "H".
struct T_ExtInfo {
    int OriginChoice;      // ' ', '1' or '2'
    int CellChoice;        // ' ', '1', '2' or '3'
    int AxesChoice;        // ' ', 'H' or 'R'
    const char* AxisCode;  // normal spelling of the axis code, or ""
};

// The current error text, "" when there is none; the first error is kept.
extern const char* SgError;
// Room for error texts that carry values.
extern char SgErrorBuffer[128];

// Set SgError to text unless an error is already set.
void SetSgError(const char* text);
// Forget the current error (before a new build).
void ClearSgError();
// True when an error is set.
bool SgErrorSet();

// ix mod iy in 0..iy-1 when iy > 0, else ix.
inline int iModPositive(int ix, int iy) {
    if (iy > 0) {
        ix %= iy;
        if (ix < 0) ix += iy;
    }
    return ix;
}
int traceRotMx(const int* RotMx);
int deterRotMx(const int* RotMx);
// out = RotMx * vector; each component reduced to 0..FacTr-1 when FacTr > 0.
void RotMx_t_Vector(int* out, const int* RotMx, const int* vector, int FacTr);
// ab = a * b.
void RotMxMultiply(int* ab, const int* a, const int* b);
// RotMx := LeftMx * (RotMx * RightMx).
void RotateRotMx(int* RotMx, const int* LeftMx, const int* RightMx);
// Product of two operators, translation reduced to 0..11.
void SeitzMxMultiply(T_RTMx* ab, const T_RTMx* a, const T_RTMx* b);
// ab.Rot = a.Rot b.Rot; ab.Tr = a.Rot b.Tr + FacAug a.Tr, reduced when FacTr > 0.
void RTMxMultiply(T_RTMx* ab, const T_RTMx* a, const T_RTMx* b, int FacAug, int FacTr);
// Adjugate of a rotation (its inverse times its determinant).
void InverseRotMx(const int* RotMx, int* InvRotMx);
void InverseRTMx(const T_RTMx* RTMx, T_RTMx* InvRTMx);
// 1 when translation + some centring vector is 0 modulo 12.
int IsSMxTransl0(const T_LatticeInfo* LatticeInfo, const int* SeitzMxT);
// 1 rotations differ; 0 equal modulo the centring vectors; -1 translations differ.
int CompareSeitzMx(const T_LatticeInfo* LatticeInfo, const T_RTMx* SMxA, const T_RTMx* SMxB);
// Change of basis of one operator; the change matrices carry Rot * 12 and Tr in 1/72.
int CB_SMx(T_RTMx* CSiC, const T_RTMx* CBMx, const T_RTMx* SMx, const T_RTMx* InvCBMx);
// Reset the record to an empty P1 list; ListCapacity and the list pointers are kept.
void InitSgInfo(T_SgInfo* SgInfo);
