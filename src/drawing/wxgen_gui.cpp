// The toolkit companion of the application state block.
#include "drawing/wxgen_gui.h"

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
