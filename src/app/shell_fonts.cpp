/*
 * Builds the shell's fonts by trying face names on copies of the normal font and falling back to a
 * font without the requested face. A point size of zero or less becomes 10.
 */
#include "shell_fonts.h"

#include <wx/settings.h>

#include <cstring>

#include "model/blocks.h"

wxFont first_accepted_face(std::initializer_list<const char*> faces, int point_size) {
    const int size = point_size > 0 ? point_size : 10;
    for (const char* face : faces) {
        // A refused face leaves the font unusable, so every attempt starts from a fresh copy.
        wxFont font = *wxNORMAL_FONT;
        font.SetFamily(wxFONTFAMILY_MODERN);
        font.SetStyle(wxFONTSTYLE_NORMAL);
        font.SetWeight(wxFONTWEIGHT_NORMAL);
        font.SetPointSize(size);
        // SetFaceName returns false for a face that is not installed, which moves the loop on to
        // the next name.
        if (font.SetFaceName(face) && font.IsOk()) return font;
    }
    return wxFont(size, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
}

wxFont make_list_font() {
    return first_accepted_face({"Monospace", "Fixed", "Courier", "MiscFixed"}, wxgen.list_font_size);
}

wxFont make_text_font() {
    const int size = wxgen.text_font_desc.point_size > 0 ? wxgen.text_font_desc.point_size : 10;
    wxFont font = *wxNORMAL_FONT;
    font.SetStyle(wxFONTSTYLE_NORMAL);
    font.SetPointSize(size);
    char face[sizeof wxgen.text_font_desc.face_name];
    std::memcpy(face, wxgen.text_font_desc.face_name, sizeof face);
    // A name that fills the whole field loses its last character here, so the string always ends
    // inside the buffer.
    face[sizeof face - 1] = '\0';
    if (face[0]) {
        wxFont named = font;
        if (named.SetFaceName(face) && named.IsOk()) return named;
    }
    return font;
}
