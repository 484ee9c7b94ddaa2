// The services a structure-file reader calls between the start and the end of an import: the
// receiving crystal reset, operator texts from text or 3x4 matrices, cell completion, the crystal
// system of a cell, crystal forms, and the atom sinks that take atom records and keep nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "records.h"

// Modes of initimport: the operator table left empty, or seeded with the identity "X,Y,Z; ".
constexpr int import_no_operators = 0;
constexpr int import_identity_operator = 2;

// Reset the receiving crystal (cur_crystal): unit cell, no system, point group or rhombohedral
// flag, sign mode 1, lattice P, operator table as mode says. Returns the receiving crystal.
int initimport(int mode);

// Append an operator text as a reader found it: blanks are removed; a text longer than an
// operator slot (31 characters) is refused rather than cut into another operator, with one
// message per import (initimport starts the next). A NUL byte ends the text.
void import_operator(const char* text);
void import_operator(std::string_view text);
// The same for a text that holds no blank or tab (a word of the file): no search for them.
void import_operator_word(std::string_view text);

// Append an operator text to the table; a full table (192) says so once and stops the reading of
// the file.
void add_operator_text(std::string_view text);

// Put a space-group symbol read from a file (Hermann-Mauguin or Hall, named by what) into a record
// field of size bytes: blanks and tabs at either end dropped, each run of them inside made one
// blank. A symbol that still does not fit is refused with a message naming it and the file (the
// field is left empty), since a cut symbol could name another group. True when it was taken.
bool take_symbol(char* field, std::size_t size, const std::string& text, const char* what);

// Append the operator text of a 3x4 matrix (rotation in columns 0..2, translation in column 3):
// per row the translation as one of 1/2, 1/3, 2/3, 1/4, 3/4, 1/6, 5/6 (within 0.01) and the
// entries 1 and -1 as "+X", "-X" ...; rows joined by ",", the last followed by "; ".
void symxyz(const double m[3][4]);
// The text symxyz appends.
void symxyz_text(const double m[3][4], char* out, int size);

// Complete the record's cell from its system (and rhombohedral flag), put a monoclinic cell on
// unique axis b (unique_axis tells the axis it had), and store it as the receiving crystal's cell.
void completecell(_lsymm& record);

// Crystal system, rhombohedral flag and monoclinic setting of the receiving crystal from its cell.
void setisyst();

// Append the form (h k l) (rounded half away from zero) with central distance d to the receiving
// crystal; a full form list or indices outside the model's range are refused with a message.
void imptform(double h, double k, double l, double d);

// Invert m in place; a singular matrix is left as it was and gives false.
bool invertmx(double m[3][3]);

// The warning that the file describes a molecule.
void setPDB();

// True when |a - b| <= tolerance.
bool fpcmp(double a, double b, double tolerance);

// Atom records that readers fill and hand to the sinks, which keep nothing.
struct _impat {
    char label[16];
    char name[16];
    char type_symbol[8];
    char wyckoff[4];
    int atomic_number;
    int oxidation;
    double x, y, z;
    double occupancy;
    int multiplicity;
    int displacement_kind;  // -1 none, 0 beta, 4 B, 8 U (six), 6 B, 10 U (isotropic)
    double displacement[6];
    bool displacement_given;
    double moment[3];
    bool moment_given;
};
struct _aniso {
    char label[16];
    int atom;
    double coefficients[6];
};
struct _pdbat {
    int record_type;  // 1 ATOM, 2 HETATM
    char residue[4];
    char chain[2];
    int residue_number;
    int serial;
};

// Tests watch the atom records handed to addat; the program installs no watcher.
using AtomWatcher = void (*)(const _impat& atom);
void set_atom_watcher(AtomWatcher watcher);

// Atom records an import takes; at the next one the capacity warning is given once and the reading
// of the file stops.
constexpr int import_atom_capacity = 100000;

int allocatom(int count);
int allocconn(int count);
// 0 when the atom capacity is full.
int addat(const _impat& atom, const char* label, const char* name);
void addtfac(const _aniso& record, int kind, int flag, int& status);
void addpdb(const _pdbat& record);
// Molecule mode of the readers: always 0.
int getimolec();
