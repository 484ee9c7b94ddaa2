#include "section_commands.h"

#include "graphics_window.h"
#include "grax_handlers.h"
#include "model/blocks.h"
#include "section_dialog.h"

void grax_sections(GraxFrame& window) {
    Csection dialog;
    const bool changed = dialog.dodialog(&window);
    wxgen.data_modified = true;
    if (changed && wxgen.auto_recalc) grax_calculate(window);
}
