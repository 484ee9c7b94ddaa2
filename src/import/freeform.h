// The free-form input reader, import format 0 (".inp"): keyword lines TITL, CELL, SPGP, HALL,
// SYMM, LATT, FORM and FACTOR, then atom lines laid out by FIELDS and DEFAULT lines, each
// perhaps followed by a displacement (TFB, TFU) or vector (VEC) line.
#pragma once

#include "records.h"

// The line buffer of the reader and its field routines, upper-cased, line end removed.
extern char a[128];

// Reader of format 0; interactive 0 shows the options and the file chooser. Returns 1 once a
// file was read (errors inside the file are reported and the import completes), 0 when cancelled.
int qinput(int interactive);

// Parse limpfile into record; operators, forms and atoms go to their sinks. Always true.
bool rfsub(int unit, _lsymm& record);

// The FIELDS line test: sets the column declaration and mode when a is one.
void getfield(bool& is_fields_line, int& mode);
// The DEFAULT line test: sets the defaults when a is one; abort when the user cancelled.
void getdef(bool& is_default_line, bool& abort, int line_number);

// The integer of a[first..last] (0-based, inclusive), cut at "(".
int getintfield(int first, int last);
