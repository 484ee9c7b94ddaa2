// Before a picture the drawing driver has the shell check the fills against the faces: the shell
// matches each fill to its face or form and offers to delete a fill whose face or form is gone.
// The driver itself only draws.
#pragma once

#include <functional>

using FillCheck = std::function<void()>;

// Install the check; returns the one it replaces.
FillCheck set_fill_check(FillCheck check);

// Whether a check is installed.
bool fill_check_installed();

// Run the installed check (nothing when none is installed).
void request_fill_check();
