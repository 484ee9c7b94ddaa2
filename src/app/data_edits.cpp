/*
 * Compares the model with a snapshot taken before an edit and sets the modified flag from the
 * difference, so the snapshot must exist before the edit runs.
 */
#include "data_edits.h"

#include "calculation.h"
#include "data_save.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"

bool note_data_edit(const ModelSnapshot& before, DataEdit kind) {
    if (!changed_since(before) && !view_changed_since(before)) return false;
    note_setting_change();
    if (kind == DataEdit::needs_calculation && solid_changed_since(before)) note_calculation_needed();
    return true;
}

DataEditResult edit_crystal_data(DataEdit kind, const std::function<bool(const ModelSnapshot& before)>& edit,
                                 bool enters_data) {
    const auto before = take_snapshot();
    // Read before the edit runs, since the edit may itself change data_state; enter_typed_data
    // needs the state from which the edit started.
    const int state = wxgen.data_state;
    DataEditResult result;
    result.ok = edit(*before);
    result.changed = note_data_edit(*before, kind);
    if (enters_data) enter_typed_data(*before, state);
    return result;
}

void note_display_command(bool replot, const ModelSnapshot& before) {
    if (note_data_edit(before, DataEdit::drawn_only)) return;
    if (replot) note_setting_change();
}

void note_setting_change() { wxgen.data_modified = true; }
