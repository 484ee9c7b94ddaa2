#include "section_layout.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "model/blocks.h"
#include "validialog.h"

// Creates one button per id in list order; an id other than OK or Cancel is labelled Help, so
// another kind of button needs its own case.
void add_standard_buttons(wxWindow* dialog, wxSizer* sizer, std::initializer_list<int> ids) {
    for (int id : ids) {
        const char* text = id == id_dialog_ok ? "OK" : id == id_dialog_cancel ? "Cancel" : "Help";
        sizer->Add(new wxButton(dialog, id, text, wxDefaultPosition, standard_button_size()), 0, wxALL,
                   button_border());
    }
}
