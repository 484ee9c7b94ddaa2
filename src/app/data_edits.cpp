#include "data_edits.h"

#include "calculation.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"

bool note_data_edit(const ModelSnapshot& before, DataEdit kind) {
    if (!changed_since(before) && !view_changed_since(before)) return false;
    note_setting_change();
    if (kind == DataEdit::needs_calculation && solid_changed_since(before)) note_calculation_needed();
    return true;
}

void note_display_command(bool replot, const ModelSnapshot& before) {
    if (note_data_edit(before, DataEdit::drawn_only)) return;
    if (replot) note_setting_change();
}

void note_setting_change() { wxgen.data_modified = true; }
