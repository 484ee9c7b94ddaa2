// The user seam as the running program has it: message boxes, the hourglass on the graphics
// and start windows, and the bell.
#pragma once

#include <string>

namespace kaldex {

// What a message box shows in its body: the message, in bold, and the text under it (empty:
// none). A caption of more than one word is shown in the body too, above the text.
struct MessageBoxTexts {
    std::string message;
    std::string extended;
};
MessageBoxTexts message_box_texts(const std::string& text, const std::string& caption);

// Install the message-box seam; the application calls it once the toolkit is up.
void install_gui_seam();

}  // namespace kaldex
