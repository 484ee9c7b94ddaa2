// Whether six numbers make a unit cell the model can use: finite edges of 0.0001 to 10000 angstrom,
// angles between 0 and 180 degrees that close into a cell with a volume.
#pragma once

#include <string>

constexpr double min_cell_edge = 1e-4, max_cell_edge = 1e4;

// Why the cell a, b, c, alpha, beta, gamma cannot be used, naming the value; "" when it can.
std::string cell_fault(const double cell[6]);

// The six values as "a, b, c, alpha, beta, gamma" (printf %g).
std::string cell_text(const double cell[6]);
