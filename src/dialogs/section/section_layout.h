// Layout pieces shared by the section and growth dialogs: the standard push buttons in a given
// order and the border of buttons.
#pragma once

#include <initializer_list>

class wxSizer;
class wxWindow;

// Border of push buttons (sizer_border of the application, 2 before it is set).
int button_border();

// Add the push buttons given by id (Help 18435, Cancel, OK) to the sizer in that order, with the
// dialogs' button size.
void add_standard_buttons(wxWindow* dialog, wxSizer* sizer, std::initializer_list<int> ids);
