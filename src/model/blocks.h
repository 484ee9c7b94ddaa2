// The two global blocks of the program: the crystal model `bc` and the application state `wxgen`,
// with the capacities and small record types they use. Include this header to reach them.
#pragma once

#include "capacities.h"
#include "records.h"
#include "ct_bc.h"
#include "wxgen.h"
