// Input1 > "Sections+Growth Zones...": the Sections dialog, then the data marked modified and, on
// OK with automatic recalculation on, the crystal recalculated and redrawn.
#pragma once

class GraxFrame;

void grax_sections(GraxFrame& window);
