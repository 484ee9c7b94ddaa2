/*
 * Converts between the fixed-size records of the model and what the toolkit's controls need, and
 * holds small layout and message helpers. field_text and store_field_text are the two directions
 * for char fields, font_from_letter and letter_from_font those for font records; dofontdialog
 * chains the font pair around the font chooser. Messages go through kaldex::ask, so they follow
 * whatever user seam is installed.
 */
#include "dialog_utils.h"

#include "choosers.h"
#include "drawing/wxgen_gui.h"
#include "model/user_seam.h"

#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

wxString field_text(const char* field, size_t size) {
    // A field filled to its last byte has no terminating zero, so the scan must stop at size.
    const size_t length = strnlen(field, size);
    wxString text = wxString::FromUTF8(field, length);
    // FromUTF8 gives an empty string for invalid UTF-8; a non-zero length tells that case from a
    // field that really is empty.
    if (text.empty() && length > 0) text = wxString::From8BitData(field, length);
    return text;
}

int dlgtextwid(wxWindow* window, const wxString& text) {
    wxClientDC dc(window);
    dc.SetFont(wxgen_gui.list_font.IsOk() ? wxgen_gui.list_font : window->GetFont());
    return dc.GetTextExtent(text).GetWidth();
}

wxTextCtrl* value_field(wxWindow* parent, int id, int width, const wxString& widest) {
    auto* field = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1));
    const int needed = field->GetSizeFromTextSize(field->GetTextExtent(widest).x).x;
    if (needed > width) field->SetInitialSize(wxSize(needed, -1));
    return field;
}

void fit_list_font(wxListBox* list, wxFont font) {
    if (!list || !font.IsOk()) return;
    // Room for the row padding and the scroll bar of the toolkit's list.
    const int room = list->GetSize().x - 30;
    // Tries one point less each time until the widest row fits, and settles for 6 even if it
    // doesn't. A font already below 6 skips the loop and is used at its own size.
    for (int size = font.GetPointSize(); size >= 6; --size) {
        font.SetPointSize(size);
        wxClientDC dc(list);
        dc.SetFont(font);
        int widest = 0;
        for (unsigned i = 0; i < list->GetCount(); ++i) widest = std::max(widest, dc.GetTextExtent(list->GetString(i)).x);
        if (widest <= room || size == 6) break;
    }
    if (font != list->GetFont()) list->SetFont(font);
}

void dummyradio(wxWindow* panel, wxSizer* sizer) {
    auto* box = new wxRadioBox(panel, 7346, wxString(), wxDefaultPosition, wxSize(1, 1), 0, nullptr,
                               1, wxRA_SPECIFY_ROWS);
    sizer->Add(box, 0, wxALIGN_CENTER | wxALL, 2);
}

void safelistset(wxListBox* list, int i) {
    const int count = static_cast<int>(list->GetCount());
    if (count == 0) return;
    if (i < 0) i = 0;
    if (i > count - 1) i = count - 1;
    list->SetSelection(i);
}

wxFont font_from_letter(const _letter& font) {
    // The toolkit takes no size below 1; a record may hold a negative or zero size until it is
    // normalised, so build with the normalised size (at least 6).
    int size = std::abs(font.point_size);
    if (size < 6) size = 6;
    wxFont built(size, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                 field_text(font.face_name, sizeof font.face_name), wxFONTENCODING_DEFAULT);
    // The 70 that letter_from_font writes for bold lies above this limit, so bold survives a round
    // trip through the record.
    if (font.weight > 50) built.SetWeight(wxFONTWEIGHT_BOLD);
    if (font.italic > 0) built.SetStyle(wxFONTSTYLE_ITALIC);
    return built;
}

void letter_from_font(const wxFont& chosen, _letter& font) {
    font.point_size = chosen.GetPointSize();
    const wxString name = chosen.GetFaceName();
    const wxScopedCharBuffer face = name.utf8_str();
    std::strncpy(font.face_name, face.data(), sizeof font.face_name - 1);
    font.face_name[sizeof font.face_name - 1] = '\0';
    font.weight = chosen.GetWeight() >= wxFONTWEIGHT_SEMIBOLD ? 70 : 0;
    font.italic = chosen.GetStyle() == wxFONTSTYLE_ITALIC ? 1 : 0;
}

void dofontdialog(wxString WXUNUSED(title), _letter* font, wxWindow* parent) {
    if (!font) return;
    wxFont built = font_from_letter(*font);
    if (parent) {
        // Drawing once outside the visible area makes the toolkit load the font before the
        // dialog opens.
        wxClientDC dc(parent);
        dc.SetFont(built);
        dc.DrawText("junk", -50, -50);
    }
    wxFont chosen;
    if (kaldex::choose_font(parent, built, chosen) && chosen.IsOk()) built = chosen;
    // Runs after Cancel too, so the record is normalised either way: a size of -12 comes back as
    // 12, and 0 as 6.
    letter_from_font(built, *font);
}

bool field_fits(const wxString& text, size_t size) {
    // Strictly less, to leave a byte for the terminating zero: a field of 32 takes 31 bytes.
    return size > 0 && std::strlen(text.utf8_str()) < size;
}

// Example with size 4 and "abé", which is 4 bytes in UTF-8: length drops to 3, the byte there is
// the second half of é, so it steps back to 2 and "ab" is stored.
void store_field_text(char* field, size_t size, const wxString& text) {
    if (size == 0) return;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    size_t length = std::strlen(utf8);
    if (length >= size) {
        length = size - 1;
        // Never end inside a multi-byte character: drop its leading bytes too.
        while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) --length;
    }
    std::memcpy(field, utf8.data(), length);
    // length is below size here, so at least one zero is written, and no bytes of a longer earlier
    // text remain.
    std::memset(field + length, 0, size - length);
}

bool refuse_unless_positive(double value, const char* name) {
    // Written as a test for greater so that a NaN is refused as well.
    if (value > 0.0) return true;
    kaldex::ask(std::string("The ") + name + " must be greater than zero", "Message", wxOK);
    return false;
}

void store_shown_length(double shown, double unit_factor, double& stored) {
    // The comparison is exact: shown must be the very product the dialog started from to count as
    // unchanged. With stored 2.5 and factor 10, 25 leaves it alone and 30 stores 3. unit_factor
    // must not be zero.
    if (shown != stored * unit_factor) stored = shown / unit_factor;
}

void tell(const char* text) { kaldex::ask(text, "Message", wxOK); }
