// Reflection conditions and equivalent reflections of a completed space group. Miller indices
// transform as a row vector times the rotation part: (h' k' l') = (h k l) R.
#pragma once

#include "sg_records.h"

// 0 when (h k l) is present; non-zero when systematically absent. TH_Restriction (optional)
// receives the phase restriction of a centric reflection in twelfths, 0 for a centrosymmetric
// group, -1 for an acentric reflection.
int IsSysAbsent_hkl(const T_SgInfo* SgInfo, int h, int k, int l, int* TH_Restriction);

// Equivalent reflections of (h k l); returns the multiplicity, 0 on error.
int BuildEq_hkl(const T_SgInfo* SgInfo, T_Eq_hkl* Eq_hkl, int h, int k, int l);

// 1-based position of the first operator taking (h1 k1 l1) to (h2 k2 l2), else 0.
int AreSymEquivalent_hkl(const T_SgInfo* SgInfo, int h1, int k1, int l1, int h2, int k2, int l2);

// Lower index limits of an asymmetric list for the maxima Maxk, Maxl; returns CrystalSystem.
int SetListMin_hkl(const T_SgInfo* SgInfo, int Maxk, int Maxl, int* Minh, int* Mink, int* Minl);

// 1 when (h k l) satisfies every structure-seminvariant condition.
int Is_si(const T_SgInfo* SgInfo, int h, int k, int l);

// The seminvariant products of (h k l).
void Set_uvw(const T_SgInfo* SgInfo, int h, int k, int l, int* uvw);

// Non-zero when an equivalent of (h k l) within the limits comes before it in index order
// (h, then k, then l ascending): the operator position plus one, negative for a Friedel image.
int IsSuppressed_hkl(const T_SgInfo* SgInfo, int Minh, int Mink, int Minl, int Maxh, int Maxk, int Maxl,
                     int h, int k, int l);
