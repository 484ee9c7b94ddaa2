// "Growth Invervals": the rates and end times of the growth intervals of one input form,
// stepping through all forms. A zero end time ends the list.
#pragma once

#include "growth_form_editor.h"
#include "model/growth.h"

struct IntervalValues {
    double rate[cap_form_intervals] = {};
    double end[cap_form_intervals] = {};
};

IntervalValues intervals_load(int n);
bool intervals_differs(const IntervalValues& values, int n);
// Store all sixteen rows of form n and recount its intervals: the list ends at the first end time
// of 0 or less, or, with the message "Times must increase - list ended with decreasing value", at
// the first end time not above its predecessor.
void intervals_store(const IntervalValues& values, int n);

class Cformint : public GrowthFormEditor {
public:
    // Edit the intervals of form n; true when closed with OK.
    bool dodialog(int n, wxWindow* parent);

protected:
    void load(int n) override { values = intervals_load(n); }
    bool differs(int n) const override { return intervals_differs(values, n); }
    void store(int n) override { intervals_store(values, n); }
    void build_rows(wxSizer* column) override;
    void bind_rows() override;
    int step_width() const override { return 72; }
    int step_gap() const override { return 10; }
    bool moves_selection() const override { return false; }

private:
    IntervalValues values;
};
