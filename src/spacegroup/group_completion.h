// Completing an operator list into a classified space group (crystal system, point group,
// generators, rebuilt Hall symbol, table row, conventional-cell matrix), and building a group
// from a symbol.
#pragma once

#include "sg_records.h"

// Point-group names by the engine's index 0..40 ("Unknown", "1", "-1", ... "m-3m").
extern const char* const PG_Names[41];

// Conventional-cell matrices by lattice (rows).
extern const int CCMx_PP[9], CCMx_AP[9], CCMx_BP[9], CCMx_CP[9], CCMx_IP[9], CCMx_FP[9];
extern const int CCMx_RP_z[9], CCMx_RP_y[9], CCMx_SP_y[9], CCMx_SP_x[9], CCMx_TP_x[9], CCMx_TP_z[9];

// Point-group code: index * 396 + class * 12 + Laue class; index = code / 396.
int PG_Code(int pg_index);

// Reduce, classify and name the group held in the list: 0, or -1 with SgError set.
int CompleteSgInfo(T_SgInfo* SgInfo);

// Order of the point group of space-group number n (1..230), 0 for other numbers.
int PointOrderOfNumber(int n);
// Forget the groups BuildSgInfo keeps from its last builds (a benchmark's cold start).
void ForgetBuiltGroups();

// Build a complete record from a symbol. kind 1: Hall symbol; 2: number (current conventions);
// otherwise a number or Hermann-Mauguin symbol, looked up under the older conventions when
// convention_flag is non-zero. Allocates the two lists (release with FreeSgInfoLists). 0 or -1.
// The record must be value-initialised or have had its lists released.
int BuildSgInfo(T_SgInfo* SgInfo, const char* SgName, int kind, int convention_flag);

// Release the two lists of a record and set their pointers to nullptr.
void FreeSgInfoLists(T_SgInfo* SgInfo);

// Owns a record's two lists for one scope.
class SgInfoLists {
public:
    explicit SgInfoLists(T_SgInfo* info) : info_(info) {}
    ~SgInfoLists() { FreeSgInfoLists(info_); }
    SgInfoLists(const SgInfoLists&) = delete;
    SgInfoLists& operator=(const SgInfoLists&) = delete;

private:
    T_SgInfo* info_;
};
