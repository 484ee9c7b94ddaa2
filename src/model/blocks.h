// The two global blocks of the program: the crystal model `bc` and the application state `wxgen`,
// with the capacities and small record types they use. Include this header to reach them.
#pragma once

#include "capacities.h"
#include "records.h"
#include "ct_bc.h"
#include "wxgen.h"

#include <string>

// The file being imported as messages name it: wxgen.import_path, or "the import file" before one is
// chosen.
std::string import_file_name();
