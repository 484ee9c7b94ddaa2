// The SHELX instruction-file reader, import format 2 (".ins", ".res"): TITL, CELL, LATT and SYMM
// define the crystal; "+name" lines include other files (four deep at most, named relative to the
// including file's folder); atom lines go to the atom sinks; the instructions on the tag list are
// passed over and any other line asks whether to add its word to that list.
#pragma once

// Reader of format 2; unattended 0 shows the options and the file chooser, otherwise the file
// open in limpfile is read. 1 imported, 0 cancelled or aborted.
int qshelx(int unattended);
