// The halt question of a continuous rotation, which a press on either canvas, Shift+Q and the
// close box ask.
#pragma once

// Without "Query on rotation halt" it stops the rotation at once; otherwise Yes stops it and No
// lets it go on.
void haltmess();
