/*
 * Defines the single print-export settings record, zeroed at program start by static storage.
 */
#include "print3d_settings.h"

Print3DSettings p3d;
