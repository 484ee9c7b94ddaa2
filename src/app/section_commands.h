// Input1 > "Sections+Growth Zones...": the Sections dialog, then the data marked modified, on OK
// with automatic recalculation on the crystal recalculated and redrawn, and the left bar's model
// choice set from the display mode.
#pragma once

class GraxFrame;

void grax_sections(GraxFrame& window);
