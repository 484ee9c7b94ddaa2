// The crystal's calculation as the shell runs it. A calculation that fails puts back the last good
// crystal (the calculated model with its orientation as it was before the edits), and edits that
// were not calculated yet are noted, so that no canvas shows a picture the data no longer hold.
#pragma once

// Before a command edits the crystal data: a model that is the calculated picture of its data is
// kept as the last good crystal.
void before_data_change();

// Run the calculation. True when it succeeded: data_state is 2 and nothing is pending. After a
// failure the last good crystal and its orientation are back when one was kept (data_state 2);
// otherwise the data state is left as it was. calc_abort stays as the calculation left it.
bool calculate_model();

// A calculation run by a dialog failed: the last good crystal kept by before_data_change is put
// back (nothing happens without one).
void take_back_failed_calculation();

// The data were edited and not calculated: the canvases ask for Calculate instead of drawing.
void note_calculation_needed();
bool calculation_needed();

// A data set replaced the model (read, imported or entered): no last good crystal, nothing pending.
void new_data_set();
