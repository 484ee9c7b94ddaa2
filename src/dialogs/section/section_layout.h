// Layout pieces shared by the section and growth dialogs: the standard push buttons in a given
// order.
#pragma once

#include <initializer_list>

class wxSizer;
class wxWindow;

// Add the push buttons given by id (Help 18435, Cancel, OK) to the sizer in that order, with the
// dialogs' button size.
void add_standard_buttons(wxWindow* dialog, wxSizer* sizer, std::initializer_list<int> ids);
