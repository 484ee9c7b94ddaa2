// The fixed-column card reader: one input unit, Fortran FORMAT strings (I, F, G, E, A, X, repeat
// counts and groups) and the scanf-like conversion lists that carry a record's fields into the
// readers' variables.
//
// Conversion lists: "%d" "%i" "%ld" "%li" int*, "%hd" "%hi" short*, "%Ld" "%Li" long long*, "%f"
// "%lf" double*, "%Lf" long double*, "%c" char* (a byte holding an integer field), "%s" "%S" char*
// (an A field). "%A..." takes an int count and a pointer to that many elements. Text targets must
// hold a whole record (record_chars + 1 bytes).
#pragma once

#include <cstdio>

constexpr int record_chars = 128;
constexpr int format_levels = 4;
constexpr int format_entries = 128;

// Entry kinds of a parsed FORMAT.
enum FormatKind { FMT_UNKNOWN = -1, FMT_X = 0, FMT_A = 1, FMT_I = 2, FMT_F = 3, FMT_E = 4 };

struct FormatField {
    int kind;
    int width;
    int decimals;
};

// Error of the last operation: 0 none, -1 open failed, 1 end of file, 2 a field of another kind,
// 4 a bad FORMAT character, 5 no field (or a field too short for its decimals).
extern int iferr;
extern char fline[record_chars + 1];
extern int lfstring;
extern FormatField field[format_levels][format_entries];
extern int nfields[format_levels];
extern int ixfield;
extern int icloc;

// Open path as the unit (the other arguments are ignored): 1, or -1 with iferr -1.
int zopen_unit(int unit, const char* path, const char* mode, const char* a, const char* b, int c);
// Open import_path; "File open failed" and false when it cannot be.
bool zopenfunit(int unit);
void zclose_unit(int unit, const char* text);
void zrewind(int unit);
int zuerr(int unit);
FILE* zufp(int unit);

// Read the next record, parse format and convert; the conversions made (the entry count for an
// empty list); 0 with iferr 1 at the end of the file, with iferr 5 when the FORMAT has no field.
int zreadf(int unit, const char* format, const char* conversions, ...);
// Convert further fields of the current record.
int zreadfmt(int unit, const char* conversions, ...);
// The first length characters of text (at most one record) become the record; format is parsed.
int zird_seqbeg(const char* text, int length, const char* format);
// Parse at most length characters of format into field / nfields; the entries of level 0.
int doformat(const char* format, int length);

// The next field as a real, an integer, or text (buffer of record_chars + 1 bytes).
double rdfdbl();
int rdfint();
void rdchar(char* buffer);
