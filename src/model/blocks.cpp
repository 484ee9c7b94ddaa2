// The single instance of the application state block; zero at load.
// (The model block `bc` is defined beside its type in ct_bc.cpp.)
#include "blocks.h"

_wxgen wxgen;

std::string import_file_name() { return wxgen.import_path[0] != '\0' ? wxgen.import_path : "the import file"; }
