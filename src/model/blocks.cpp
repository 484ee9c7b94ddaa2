// The single instance of the application state block; zero at load.
// (The model block `bc` is defined beside its type in ct_bc.cpp.)
#include "blocks.h"

_wxgen wxgen;
