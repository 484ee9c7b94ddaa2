// What the shell lends the drawing writers and driver: the file chooser for the files they write
// and the check of the fills before a picture.
#pragma once

void install_drawing_hooks();

// Match every fill to its face or form and offer to delete one whose face or form is gone (a
// deleted fill moves the later ones down).
void check_fills();
