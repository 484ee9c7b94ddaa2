// Reading the crystal data file (.kdx) in place of the current model or as one more crystal.
#pragma once

// Read path. mode 0 replaces the model by the file; any other mode appends the file's crystal as
// crystal ncrystal + 1 (an epitaxial guest). err is 0 on success and 1 on failure; after a failure,
// or a refused switch between standard and Cartesian mode, the model is as it was. A header, cell
// or form line without the numbers it must hold, Miller indices beyond max_miller_index, a number
// that is not finite, a cell that makes no crystal (its own or a guest's) and a UTF-16 file fail
// the read with one message naming the file, in both modes; so do, in a file of the present
// version, a line cut before its line end at the end of the form list, bytes that are no text in a
// form line and a file that ends before its terminating tag. What a file of the present version
// lacks (a form list ended without its end record by the end of the file or a line without values,
// a line outside every section, control bytes in it included, a section left at a short line, a tag
// line cut short (skipped with its section), form letters for another number of forms, orientation
// lines after -998 cut short) is told in one warning naming the file after the read; append mode
// tells what touches the guest's forms, lines outside every section and damaged or unknown tag
// lines as replace mode does, not what the settings and the file's other crystals lack. A tag line
// with a damaged number (with its section) and a line whose tag is not a whole number are passed
// over and told in files of any version, lines of an unknown tag (told in a file of the present
// version) and whatever follows the orientation lines are passed over; a UTF-8 byte-order mark
// before the title is dropped. Numbers are decimal: one that other text cuts (a letter, a comma,
// hexadecimal digits; on a tag line also a mark before it) is never read as its leading digits, and
// a number word after the values of a line's record (a number that a blank split) is never read as
// the next value. In the header, the cell, the Cartesian symmetry block or a form line of the main
// crystal either fails the read with a message naming it and its line; on any other line of values
// it is told, and its line is skipped with the rest of its section (a guest or twin it cuts is left
// out whole). A form line with a colour cut short is taken without its colour, told. A counted
// record (striation, fill, symmetry element) or a guest's translation line that the file does not
// hold whole leaves nothing of itself, told. A line of the twin block skipped for any of these, or
// a told line skipped inside the block, takes the block's twins, composition planes and parents
// with it; composition planes of an undamaged file without a twin stay and cut crystal 1. Only a
// regular file is opened: a FIFO, device or folder is refused at once with a message naming it and
// the reason.
// On success in replace mode the caller calculates (calcall).
void finoutr(int mode, const char* path, int& err);

// finoutr; a read that fails without a word to the user (an empty file, no title or header line, a
// guest section that ends at its tag) is then told with one message naming the file, which in append
// mode says that no epitaxial crystal was read.
void finoutr_telling(int mode, const char* path, int& err);
