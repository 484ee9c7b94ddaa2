// The CIF reader, import format 3 (".cif"): cell, space-group symbol, number or Hall symbol,
// symmetry operators and crystal faces of one data block of a Crystallographic Information File,
// core or macromolecular names. The file is read as CIF 1.1 tokens (quoted values, text fields
// between semicolon lines, comments, loops of any width); the block names are listed first and
// the user chooses one when there are several.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Reader of format 3. unattended 0 shows the options and the file chooser; non-zero reads the
// file already open in limpfile. 1 when a block was imported, 0 when nothing was.
int readcif(int unattended);

// The integer of s, cut at its first "(" (a standard uncertainty); no digits give 0.
int intnostd(const char* s);
// The number of s, cut at its first "(", with a full stop as decimal mark; "?" and "." give 0.
double fpnostd(const char* s);

// True for the two quote characters.
bool isparen(char c);

// One CIF token: a block header, "loop_", a tag or a value (quoted values and text fields are
// always values).
struct CifToken {
    enum Kind { block, loop, tag, value, other } kind;
    std::string text;  // block: its name; tag: the tag; value: the value without quotes
    bool quoted = false;
};

// Split a CIF text into tokens, as a CIF 1.1 parser reads it.
std::vector<CifToken> cif_tokens(const std::string& text);

// A block header: the block's name, where its "data_" word starts and where its contents start.
struct CifBlockStart {
    std::string name;
    std::size_t start = 0, body = 0;
};

// The block headers of a CIF text read in pieces of piece bytes, where cif_tokens finds blocks.
std::vector<CifBlockStart> cif_block_starts(const std::string& text, std::size_t piece);
