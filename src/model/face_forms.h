// Conversion of generated faces to forms: every face of the current crystal becomes a form of
// its own and the crystal's symmetry becomes trivial, keeping its outline.
#pragma once

// Convert the faces of the current crystal into forms after the user agrees; 1 when converted.
int conform();
