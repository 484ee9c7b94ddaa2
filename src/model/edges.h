// Edges of a crystal: two corners that share two faces are the ends of the edge in which those
// faces meet.
#pragma once

// Edges of the current crystal from its corners' face lists; marks the forms present.
void edges();
