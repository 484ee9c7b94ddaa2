/*
 * Raises rotation_abort, either at once or after a Yes; a No leaves the flag as it was.
 */
#include "rotation_halt.h"

#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/user_seam.h"

void haltmess() {
    if (wxgen.query_on_halt == 0) {
        wxgen.rotation_abort = true;
        return;
    }
    if (kaldex::ask("Rotation halted by keypress/mouse - Abort now? - YES to abort, NO to continue", "", wxYES_NO) ==
        wxYES)
        wxgen.rotation_abort = true;
}
