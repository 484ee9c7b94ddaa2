// List boxes whose hidden column header takes the list's own weight.
#pragma once

class wxListBox;

// The toolkit measures a list box's column header although it never shows it, and the default
// theme sets headers in bold: with the program's list font that loads a bold monospace face at
// start-up only for that measure. The header of the list given here takes the normal weight, so
// nothing is loaded for it; lists that show their header are left alone.
void plain_hidden_header(wxListBox& list);
