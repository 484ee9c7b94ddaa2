// The user seam as the running program has it: message boxes, the hourglass on the graphics
// and start windows, and the bell.
#pragma once

namespace kaldex {

// Install the message-box seam; the application calls it once the toolkit is up.
void install_gui_seam();

}  // namespace kaldex
