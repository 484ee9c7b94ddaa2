// Toolkit objects that belong with the application state block `wxgen`: the recent-file list,
// fonts, cursors, back buffer, current device context, mouse points, button sizes and polygon buffers.
// Field names are those of the application state; arrays written 1..N have N+1 elements.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/dc.h>
#include <wx/filehistory.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

// Slots of the cursor table wxgen_gui.cursors.
constexpr int cursor_slot_cross = 0;
constexpr int cursor_slot_arrow = 1;
constexpr int cursor_slot_wait = 2;
constexpr int cursor_slot_circle_arrow = 3;
constexpr int cursor_slot_rotate = 4;
constexpr int cursor_slot_sizing = 5;
constexpr int cursor_slots = 6;

struct _wxgen_gui {
    _wxgen_gui();

    wxFileHistory file_history;  // recent files: 9 entries, menu ids 5051-5059
    wxFont list_font;            // font of dialog list boxes and headers
    wxFont text_font;            // font of the text window, built from text_font_desc
    wxPoint mouse_down_pos;      // mouse position at the last button press in the canvas
    wxBitmap* back_buffer;       // window-sized bitmap holding the last picture
    wxDC* cur_dc;                // device context all 2D drawing goes to
    wxCursor* cursors[cursor_slots];  // cursor table built by makecursors, cursor_slot_* above
    wxPoint drag_last_pos;       // last mouse position of a drag
    wxSize button_size;          // dialog push buttons (80, 28)
    wxSize wide_button_size;     // buttons that take their text width (-1, 28)
    wxSize small_button_size;    // small buttons and fields (40, 28)
    wxPoint poly_points[131];    // [1..130] polygon vertex buffer of the 2D fills
    wxPoint poly_points2[131];   // [1..130] second polygon vertex buffer
};

extern _wxgen_gui wxgen_gui;

// The cursor in a slot of the table, or the slot's stock cursor while the table is not built.
wxCursor cursor_slot(int slot);
// The graphics canvas cursor of a cursor kind (cursor_kind_* of wxgen).
wxCursor canvas_cursor(int kind);
