// The toolkit companion of the application state block.
#include "drawing/wxgen_gui.h"

#include "wxgen.h"

_wxgen_gui::_wxgen_gui()
    : file_history(9, 5051),
      mouse_down_pos(0, 0),
      back_buffer(nullptr),
      cur_dc(nullptr),
      cursors{},
      drag_last_pos(0, 0),
      button_size(0, 0),
      wide_button_size(0, 0),
      small_button_size(0, 0) {}

_wxgen_gui wxgen_gui;

wxCursor cursor_slot(int slot) {
    // The range test comes first because it guards the index into the table. A null entry, or a
    // cursor that is not Ok, falls through to the stock cursor of the same slot.
    if (slot >= 0 && slot < cursor_slots && wxgen_gui.cursors[slot] && wxgen_gui.cursors[slot]->IsOk())
        return *wxgen_gui.cursors[slot];
    static const wxStockCursor stock[cursor_slots] = {wxCURSOR_CROSS,    wxCURSOR_ARROW, wxCURSOR_WAIT,
                                                      wxCURSOR_BULLSEYE, wxCURSOR_HAND,  wxCURSOR_SIZING};
    // A slot outside 0 to 5 gets the arrow: -1 or 6 fails this test, so stock is not indexed with
    // it.
    return wxCursor(slot >= 0 && slot < cursor_slots ? stock[slot] : wxCURSOR_ARROW);
}

wxCursor canvas_cursor(int kind) {
    if (kind == cursor_kind_rotate) return cursor_slot(cursor_slot_rotate);
    if (kind == cursor_kind_resize) return cursor_slot(cursor_slot_sizing);
    return cursor_slot(cursor_slot_cross);
}
