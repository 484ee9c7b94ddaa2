// Rotation classification and the closed operator list of a space group: adding operators with
// closure, centring and inversion detection, origin shift, search by classification, sorting.
#pragma once

#include "sg_records.h"

// Cycling matrices: RMx_3_111 turns z into x and x into y; RMx_4_001 is the 4-fold about z.
extern const int RMx_3_111[9];
extern const int RMx_3i111[9];
extern const int RMx_4_001[9];
extern const int RMx_4i001[9];

// One crystallographic rotation in its reference orientation.
struct T_TabXtalRotMx {
    int Order;
    int EigenVector[3];
    int DirCode;
    int RMx[9];
};

// Rows with the same order are consecutive; an Order 0 row ends the table.
extern const T_TabXtalRotMx TabXtalRotMx[];

// The rotation part is the inversion -1.
bool is_inversion(const int* r);
// Signed order of a rotation part (negative for improper ones), 0 when not crystallographic.
int GetRotMxOrder(const int* RotMx);
// As GetRotMxOrder, and fills the classification when RotMxInfo is given.
int GetRotMxInfo(const int* RotMx, T_RotMxInfo* RotMxInfo);
// Stored classification of list entry iList, or BufRotMxInfo filled; nullptr on error.
const T_RotMxInfo* ListOrBufRotMxInfo(const T_SgInfo* SgInfo, int iList, T_RotMxInfo* BufRotMxInfo);
// Append one operator unless present: 1 appended, 0 present, -1 error.
int CoreAdd2ListSeitzMx(T_SgInfo* SgInfo, const T_RTMx* NewSMx);
// True when two completed lists (one operator per coset of their centring, the inversion at the
// origin implicit when listed so) hold the same operators of the same lattice.
bool SameOperators(const T_SgInfo* a, const T_SgInfo* b);
// True when the completed group (one operator per coset of its centring, the inversion at the
// origin implicit when listed so) holds every operator of the list generators, its centring
// vectors and, when implicit there, its inversion at the origin.
bool GroupHoldsGenerators(const T_SgInfo* group, const T_SgInfo* generators);
// How many different operators of the completed group (one operator per coset of its centring,
// the inversion at the origin implicit when listed so) the operators are, modulo its centring,
// with their products by the inversion at the origin when with_inversion: -1 when one of them is
// not in the group. The group's PointOrder when they are all of it.
int OperatorsInGroup(const T_SgInfo* group, const T_RTMx* operators, int count, bool with_inversion);
// Add one operator and close the list under multiplication: 0 or -1.
int Add2ListSeitzMx(T_SgInfo* SgInfo, const T_RTMx* NewSMx);
// The group of count operators (translations in twelfths) into an empty explicit list (list mode
// 0), as Add2ListSeitzMx of each in turn leaves it when that succeeds: the same operators, lattice,
// centre and shift flags, built coset by coset of the group of the earlier generators. 1 when done; 0,
// with SgInfo untouched but for its lists' entries past ListCount, when the group is not one the list can take (a rotation that is not
// crystallographic, more than the capacity, translations that are no centring, or a centre
// beside a shifted one): the caller then adds the operators one by one, which reports why.
int ListGroupOfOperators(T_SgInfo* SgInfo, const T_RTMx* operators, int count);
// Close a list of generators, the identity first (list mode non-zero: one operator per coset of
// the centring, the centre at the origin implicit), coset by coset: 0, or -1, with the list
// partly closed and no error set, when the group holds a translation outside the lattice, a
// centre other than a written one or an operator the list cannot take; the caller then closes
// the generators with Add2ListSeitzMx, which reports such products.
int close_by_generators(T_SgInfo* SgInfo);
// Remove every operator equal to an earlier one modulo the centring vectors; a removed entry is
// replaced by the last one, which is then tested in its place.
void RemoveCentringCopies(T_SgInfo* SgInfo);
// Add the lattice's non-zero centring vectors as pure translations.
int AddLatticeTr2ListSeitzMx(T_SgInfo* SgInfo, const T_LatticeInfo* LatticeInfo);
// Add the inversion at the origin.
int AddInversion2ListSeitzMx(T_SgInfo* SgInfo);
// Bits: 1 pure translation, 2 inversion, 4 translation is a centring vector (may detect one).
int IsSpecialSeitzMx(T_SgInfo* SgInfo, const T_RTMx* SMx, int ExtraInfo);
// Move every operator to the origin OriginOffset: 0 nothing to do, 1 shifted, -1 error.
int ApplyOriginShift(T_SgInfo* SgInfo);
// First list position with that order (exact sign when HonorSign), axis letter and direction code
// (0 means any), InverseSense 0; -1 when none.
int FindSeitzMx(const T_SgInfo* SgInfo, int Order, int HonorSign, int RefAxis, int DirCode);
// Sort the list into its canonical order, each operator followed by its powers.
void SortSgInfoList(T_SgInfo* SgInfo, int* List_iList);
// Add every operator of SgInfo, taken through the change of basis, to BC_SgInfo: 0 or -1.
int TransformSgInfo(const T_SgInfo* SgInfo, const T_RTMx* CBMx, const T_RTMx* InvCBMx, T_SgInfo* BC_SgInfo);
