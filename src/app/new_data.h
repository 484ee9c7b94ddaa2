// The new-data sequence (File > New and the start window's New): the data set is cleared and the
// user steps through Title/Axes, Symmetry and Forms; the crystal is then calculated on request
// and shown as "Untitled.kdx", not yet written to disk and without a path until the user chooses one. A sequence that is cancelled gives back
// the data set that was there before.
#pragma once

#include "data_save.h"
#include "model/data_set.h"

// The dialogs of the sequence, in the order they run.
class NewDataSteps {
public:
    virtual ~NewDataSteps() = default;
    virtual void title_axes() = 0;
    // The point-symmetry dialog in standard mode, the Cartesian-matrices dialog in Cartesian mode.
    virtual void symmetry() = 0;
    virtual void donnay_harker() = 0;
    virtual void forms() = 0;
};

// The sequence up to the new data set's name: the save questions, clearing the data set, the
// defaults question, the dialogs with their checks, "New input completed - calculate now ?".
// True when a new data set was entered; false when it ended early (a Cancel), with the data set
// as it was before the command.
bool enter_new_data(NewDataSteps& steps);

// The command: enter_new_data with the real dialogs (over the visible main window), then the
// graphics window made or brought up to date.
void initdonew();
