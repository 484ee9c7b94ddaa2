// "Colors for Sections and Growth Zones": the colours of the five section line kinds (one-face
// and two-face edges, sector boundaries, added section edges behind the crystal, marker zones),
// each a colour group.
#pragma once

#include <memory>
#include <vector>

#include "colour_group.h"
#include "validialog.h"

constexpr int section_colour_count = 5;

// The stored colours in the dialog's order of line kinds.
void section_colours_load(int colours[section_colour_count]);
void section_colours_store(const int colours[section_colour_count]);

class Cseccol : public Validialog {
public:
    Cseccol();
    // Run the dialog; true when closed with OK and "Replot" ticked (the colours are stored on OK).
    bool dodialog(wxWindow* parent);

private:
    void wxDesignerfunc();

    bool replot = false;
    bool ready = false;
    std::vector<std::unique_ptr<ColourGroup>> groups;
};
