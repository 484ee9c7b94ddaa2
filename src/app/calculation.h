// The crystal's calculation as the shell runs it. A calculation that fails keeps the data exactly
// as typed and the orientation as it was; when those data are no longer the ones the calculated
// picture was made from, the canvases ask for Calculate instead of showing the old crystal.
#pragma once

// Run the calculation. True when it succeeded: data_state is 2 and nothing is pending. After a
// failure the data, the orientation, the data state and the pending edit are as they were before
// it: the canvases draw the last good crystal only when no edit was made since it was calculated.
// calc_abort stays as the calculation left it.
bool calculate_model();

// A calculation that a dialog ran itself ended: good, or failed with the data kept as they were.
void calculation_ran(bool good);

// The data were edited and not calculated: the canvases ask for Calculate instead of drawing.
void note_calculation_needed();
bool calculation_needed();

// The canvases have no picture of the data: none calculated from them yet (entered, imported or
// read without a good calculation), or edited since the last good one.
bool picture_needs_calculation();

// Before an output or listing made from the calculated crystal: true, after telling the user,
// when the canvases have no picture of the data (the output would show a crystal the data do not
// hold).
bool output_needs_calculation();

// A data set replaced the model (read, imported or entered): nothing pending.
void new_data_set();
