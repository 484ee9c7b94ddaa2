#include "section_commands.h"

#include "graphics_window.h"
#include "grax_handlers.h"
#include "left_panel.h"
#include "model/blocks.h"
#include "section_dialog.h"

void grax_sections(GraxFrame& window) {
    Csection dialog;
    // Only a change made with OK is recalculated.
    run_data_edit(window, [&] { return dialog.dodialog(&window); }, DataEdit::drawn_only);
    // The Add action may have switched back to the standard model.
    if (bc.dlgbar_left_shown && window.leftbar) {
        window.leftbar->show_modes();
        window.leftbar->Refresh(true);
    }
}
