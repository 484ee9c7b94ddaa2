#include "input1_commands.h"

#include "graphics_window.h"
#include "model/blocks.h"

void right_bar_forms_changed() {
    GraxFrame* frame = graphics_window();
    if (!frame || !frame->rightbar || bc.dlgbar_right_shown == 0) return;
}
