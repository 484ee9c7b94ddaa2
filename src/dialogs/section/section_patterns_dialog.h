// "Line Patterns and Pen Numbers for Sections": the black-and-white pattern and the pen number
// of the five section line kinds.
#pragma once

#include "validialog.h"

constexpr int section_line_kinds = 5;

struct SectionPatternValues {
    int pattern[section_line_kinds] = {};  // 0 white .. 15 black
    int pen[section_line_kinds] = {};
};

SectionPatternValues section_patterns_load();
void section_patterns_store(const SectionPatternValues& values);

class Csectpat : public Validialog {
public:
    // Run the dialog; true on OK (the ten values are then stored).
    bool dodialog(wxWindow* parent);

private:
    void wxDesignerfunc();

    SectionPatternValues values;
};
