// The crystal model block: zero at load; start-up stores the initial values.
#include "ct_bc.h"

ct_bc bc;
