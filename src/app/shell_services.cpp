// The small shell functions the canvases and the graphics window call.
#include "shell_services.h"

#include "graphics_window.h"
#include "left_panel.h"
#include "model/blocks.h"

void redrawgraphwin() {
    if (GraxFrame* frame = graphics_window()) frame->redrawgraph();
}

void drawstd() { drawkaldex(bc, bc); }

void rotate() { rotate(0); }

void redrawdlgbar() {
    GraxFrame* frame = graphics_window();
    if (!frame || !frame->leftbar || !bc.dlgbar_left_shown) return;
    frame->leftbar->refresh_indicator();
}
