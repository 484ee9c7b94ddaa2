/*
 * Builds the row of RGB fields, swatch and button for a dialog, paints the swatch from what is
 * typed so far and runs the colour picker. The controls are found again through the ids in
 * ColourFieldIds, so no state is kept here between calls. A changed field only invalidates the
 * swatch's rectangle; the colour is worked out anew when the dialog next paints.
 */
#include "colour_fields.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/base/palcols.h"
#include "dialogs/base/validators.h"
#include "drawing/colour_gui.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "dialogs/base/dialog_utils.h"

wxSizer* colour_row(wxWindow* dialog, const ColourFieldIds& ids, const char* button_label, int gap) {
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(dialog, ids.label, "Color (RGB):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
    for (int id : {ids.red, ids.green, ids.blue})
        row->Add(value_field(dialog, id, 40, "255"), 0, wxALL, gap);
    row->Add(new wxStaticText(dialog, ids.swatch, wxString(), wxDefaultPosition, wxSize(40, 28)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, gap);
    row->Add(new wxButton(dialog, ids.button, button_label), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    return row;
}

// wxPaintDC belongs inside a paint event, so call this from the dialog's paint handler. With red
// 10 passed in and 200 typed, the swatch is drawn with 200.
void paint_colour_swatch(wxWindow* dialog, const ColourFieldIds& ids, int red, int green, int blue) {
    wxPaintDC dc(dialog);
    int rgb[3] = {red, green, blue};
    const int fields[3] = {ids.red, ids.green, ids.blue};
    for (int i = 0; i < 3; ++i) {
        int typed = 0;
        if (auto* field = wxDynamicCast(dialog->FindWindow(fields[i]), wxTextCtrl))
            if (kaldex::parse_int_field(field->GetValue(), typed)) rgb[i] = typed;
    }
    drawcolorbox(dc, dialog, rgb[0], rgb[1], rgb[2], ids.swatch);
}

void refresh_colour_swatch(wxWindow* dialog, const ColourFieldIds& ids) {
    if (wxWindow* swatch = dialog->FindWindow(ids.swatch)) dialog->RefreshRect(swatch->GetRect(), false);
}

bool pick_colour(const char* what, wxWindow* dialog, int& red, int& green, int& blue) {
    // The colour goes to the picker and comes back through wxgen.picked_color; on Cancel the three
    // references stay untouched.
    wxgen.picked_color = rgb2cref(red, green, blue);
    Cpalcols picker;
    if (!picker.dodialog(what, dialog)) return false;
    red = cref2rgb(wxgen.picked_color, 0);
    green = cref2rgb(wxgen.picked_color, 1);
    blue = cref2rgb(wxgen.picked_color, 2);
    return true;
}
