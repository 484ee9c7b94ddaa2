// Reading the crystal data file (.kdx) in place of the current model or as one more crystal.
#pragma once

// Read path. mode 0 replaces the model by the file; any other mode appends the file's crystal
// as crystal ncrystal + 1 (an epitaxial guest). err is 0 on success and 1 on failure; after a
// failure, or a refused switch between standard and Cartesian mode, the model is as it was. A
// header, cell or form line without the numbers it must hold, Miller indices beyond
// max_miller_index, a number that is not finite, a cell that makes no crystal (its own or a
// guest's), a UTF-16 file, and a file of the present version that is not whole (cut short, a form
// list without its end record, a line outside every section, values or binary bytes after the end)
// fail the read with one message naming the file, in both modes. In a file of the present version a
// section left at a short line is told once as a warning after the read; lines of an unknown tag
// and notes after the end are passed over. Only a regular file is opened: a FIFO, device or folder
// is refused at once with a message naming it and the reason.
// On success in replace mode the caller calculates (calcall).
void finoutr(int mode, const char* path, int& err);
