// Symmetry operators written as coordinate triplets ("x,y,z", "-x+1/2, y, -z+0.5"): reading one
// into an operator and writing an operator back.
#pragma once

#include <cstddef>

#include "sg_records.h"

// Read one triplet; rotation coefficients +-1, translations in units of 1/FacTr. 0 or -1.
int ParseSymXYZ(const char* SymXYZ, T_RTMx* SeitzMx, int FacTr);
// The two roads of ParseSymXYZ. The plain one reads with integers the common forms (letters,
// signs, integers and fractions of integers, ',' and blanks, one translation per row) and returns
// false for anything else, leaving it to the full reader, which gives the same answers.
bool ReadPlainSymXYZ(const char* SymXYZ, T_RTMx* SeitzMx, int FacTr);
int ReadSymXYZ(const char* SymXYZ, T_RTMx* SeitzMx, int FacTr);

// Write an operator as a triplet into BufferXYZ (a static 80-character buffer when nullptr).
// Decimal writes fractions as decimals; TrFirst puts translations first; Low writes "xyz" in
// lower case; Separator defaults to ",". Returns the text, or nullptr with SgError set.
const char* RTMx2XYZ(const T_RTMx* RTMx, int FacRo, int FacTr, int Decimal, int TrFirst, int Low,
                     const char* Separator, char* BufferXYZ, std::size_t SizeBufferXYZ);

// numerator/denominator as "1/2", "-1/3", "1", "0" (or ".5" with Decimal) into Buffer (a static
// 40-character buffer when nullptr). Returns the text, or nullptr with SgError set.
const char* FormatFraction(int nume, int deno, int Decimal, char* Buffer, std::size_t SizeBuffer);
