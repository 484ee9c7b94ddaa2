// Cartesian symmetry files (.sym): the symmetry of a crystal in the Cartesian mode as a list of
// Cartesian 3 x 3 matrices, and for the main crystal the directions of its symmetry elements.
//
// Layout: line 1 the symbol, the sign mode (0 centric, 1 acentric) and the matrix count; per matrix
// a caption line and three lines with one row each; then, read for the main crystal, lines
// "SYMOP x y z kind" giving the directions of the symmetry elements.
#pragma once

// Read a .sym file into the current crystal; 1 on success (the name "None" reads nothing), 0 on
// failure after "File open failed" or "File read failed" with the file and where it failed; nothing
// of a file that fails reaches the crystal. Each row among the matrices is taken whole: a row
// without a number, with fewer or more than three, or with a word that is no decimal number (a
// letter, a comma or hexadecimal digits in it, inf, nan, bytes that are no text), fails the read
// naming its line and word, as the rows after it would be read shifted. A header without its matrix
// count, with such a word or with a number after its count (text after it is a note), and a file
// whose counts, symbol or directions do not fit the model are refused whole with a message; a SYMOP
// line with such a word is passed over and told with its line and word. A crystal whose axes are
// not unit Cartesian is offered the unit Cartesian cell.
int readcart(const char* path);
