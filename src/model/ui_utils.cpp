/*
 * Passes notices, bell and busy cursor to the kaldex user seam, with wxgen flags deciding what
 * gets through. A running rotation holds back cursor changes and paint errors; beep_on governs the
 * bell alone, so toomany still shows its box without it.
 */
#include "ui_utils.h"

#include <cstdlib>
#include <string>

#include <wx/log.h>

#include "blocks.h"
#include "user_seam.h"

void setwatch() {
    if (wxgen.rotating) return;
    kaldex::busy(true);
}

void setarrow() {
    if (wxgen.rotating) return;
    kaldex::busy(false);
    // Nothing here turns the bell back on, so later stpeep, enpeep and toomany calls ring nothing.
    if (wxgen.cursor_kind != cursor_kind_normal) wxgen.beep_on = 0;
}

void stpeep() {
    if (wxgen.beep_on) kaldex::bell();
}

void enpeep() {
    if (wxgen.beep_on) kaldex::bell();
}

void message_box(const std::string& text) { kaldex::ask(text, "Message", wxOK | wxCENTRE); }

void warning_box(const std::string& text) { kaldex::ask(text, "Warning", wxOK | wxCENTRE); }

void error_box(const std::string& text) { kaldex::ask(text, "Error", wxOK | wxCENTRE); }

void toomany(int n, const char* what) {
    if (wxgen.beep_on) kaldex::bell();
    std::string text = std::string("Limit reached for ") + (what ? what : "") + ": " + std::to_string(n);
    kaldex::ask(text, "Warning", wxOK | wxCENTRE);
}

bool over_capacity(int count, int limit, const char* what) {
    // A full table still passes: with limit 100, count 100 returns false and 101 warns.
    if (count <= limit) return false;
    toomany(count, what);
    wxgen.calc_abort = 1;
    return true;
}

void painterr(const char* msg) {
    if (wxgen.rotating || wxgen.mouse_down) return;
    if (bc.log_paint_errors) {
        wxLogError("%s", msg ? msg : "");
        return;
    }
    kaldex::ask(msg ? msg : "", "Message", wxOK | wxCENTRE);
}

void convertlet(_letter& font, int) {
    int size = std::abs(font.point_size);
    // -12 becomes 12, while 0 and -3 both become 6.
    font.point_size = size < 6 ? 6 : size;
}

void convertlet(_letter* font, int n) {
    if (font) convertlet(*font, n);
}
