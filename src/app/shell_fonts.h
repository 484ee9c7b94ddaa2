// The fonts the shell builds at start-up: the font of dialog lists and the font of the listing
// windows. A face the display does not have never leaves an unusable font behind.
#pragma once

#include <wx/font.h>

#include <initializer_list>

// The first of the faces the toolkit accepts, in the modern family at the given point size;
// a plain modern-family font when it accepts none of them.
wxFont first_accepted_face(std::initializer_list<const char*> faces, int point_size);

// Dialog lists: "Monospace", else "Fixed", "Courier", "MiscFixed", at list_font_size.
wxFont make_list_font();

// Listing windows: the face and point size of the text-font record text_font_desc.
wxFont make_text_font();
