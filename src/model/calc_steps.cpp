// Twin and epitaxy steps until their engines are in place: nothing to do.
#include "calc_steps.h"

void run_twin_step() {}
void run_epitaxy_step() {}
