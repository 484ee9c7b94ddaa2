// The one road by which the data set is marked modified: an edit is compared with the model as it
// stood before it, so that an edit that changed nothing marks nothing and one that changed the
// data cannot leave them unmarked; only a change of what the calculation reads hides the picture
// until Calculate.
#pragma once

#include <functional>

struct ModelSnapshot;

// What a data edit may change: the calculated crystal, or only what the drawing takes from the
// data (fills, striations, shading, sections and zones).
enum class DataEdit { needs_calculation, drawn_only };

// Every edit of the crystal data ends here: when the record or a view setting the data file keeps
// differs from before, the data are marked modified; when kind allows it and what the calculation
// reads changed, the canvases ask for Calculate. True when the data changed.
bool note_data_edit(const ModelSnapshot& before, DataEdit kind);

// What a crystal-data edit did: ok as the edit returned it (OK of its dialog), changed when the data
// differ from before.
struct DataEditResult {
    bool ok = false;
    bool changed = false;
};

// The one road of every crystal-data edit (the Input1 dialogs, the right bar's form list, the
// epitaxial bar): the model is kept as it stands, the edit runs (given that model, for an edit
// that takes itself back), the change is noted (note_data_edit) and, with enters_data, data typed
// while no data set was entered (after an operate-mode switch) become the entered data set
// (enter_typed_data).
DataEditResult edit_crystal_data(DataEdit kind, const std::function<bool(const ModelSnapshot& before)>& edit,
                                 bool enters_data = true);

// The end of a display command: the data are marked modified when it was confirmed (replot) or
// changed the record or a view setting the data file keeps (Cancel marks nothing).
void note_display_command(bool replot, const ModelSnapshot& before);

// A change the user made that the model snapshot does not hold (a new data set in memory, a
// drawing, model or cursor mode, a bar shown or hidden, the window's size, the orientation): the
// data are marked modified.
void note_setting_change();
