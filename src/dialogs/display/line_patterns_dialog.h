// "Line Patterns and Pen Numbers": for each of the eight line kinds the black-and-white pattern
// (0 white .. 15 black) and the plotter pen.
#pragma once

#include "validialog.h"

constexpr int line_kind_count = 8;

struct LinePatternValues {
    bool replot = true;
    int pattern[line_kind_count] = {};  // in the dialog's order of lines
    int pen[line_kind_count] = {};
};

LinePatternValues line_patterns_load();
void line_patterns_store(const LinePatternValues& values);

class Clinpat : public Validialog {
public:
    // Run the dialog; after OK the "Replot" check (the values are then stored), else false.
    bool dodialog(wxWindow* parent);

private:
    LinePatternValues values;
};
