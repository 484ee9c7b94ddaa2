// The tagged sections of the crystal data file, written in the file's order after the form list.
#pragma once

#include <cstdio>

namespace kdx {

// Sections -111, -110 and -112: scaling, pens, patterns, colours and labels.
void write_display_sections(FILE* fp);

// Twin block (-777/-888, -555/-444, -778) and the epitaxial guests (-666).
void write_twin_and_guest_sections(FILE* fp);

// Sections -311 to -333 and the closing -998 with the orientation lines.
void write_drawing_sections(FILE* fp);

}  // namespace kdx
