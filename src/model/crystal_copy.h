// Copying a crystal between slots of the model: what the crystal is, and where it stands.
#pragma once

// Slot to takes crystal from as it is: title, cell, crystal system and rhombohedral axes, point
// group and its symbol, sign mode, the Cartesian symmetry matrices (where both slots have room
// for them) and the axes made from the cell. Its relation to the host, its forms, growth times
// and colour stay those of slot to.
void copy_crystal(int to, int from);

// Slot to takes crystal from with its place as well: the crystal, its relation to the host, its
// range of forms, growth times and colour.
void move_crystal(int to, int from);
