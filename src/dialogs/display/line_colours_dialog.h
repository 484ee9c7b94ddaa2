// "Line Colors": the colour of each of the eight kinds of line, each a colour group.
#pragma once

#include <memory>
#include <vector>

#include "colour_group.h"
#include "validialog.h"

constexpr int line_colour_count = 8;

// The stored colours in the dialog's order of lines.
void line_colours_load(int colours[line_colour_count]);
void line_colours_store(const int colours[line_colour_count]);

class Clincol : public Validialog {
public:
    Clincol();
    // Run the dialog; after OK the "Replot" check (all eight colours are then stored), else false.
    bool dodialog(wxWindow* parent);

private:
    bool replot = true;
    bool ready = false;
    std::vector<std::unique_ptr<ColourGroup>> groups;
};
