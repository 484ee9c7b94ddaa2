/*
 * Lets the user edit the drawing's background colour, which goes from wxgen into a ColourGroup and
 * back only after OK. The group does the field and picker work, while the dialog owns the ready
 * flag that tells it when typed text may be read.
 */
#include "background_dialog.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include "model/blocks.h"
#include "shell_globals.h"
#include "view_dialog_layout.h"

namespace {

constexpr ColourGroupIds background_colour_ids = {6088, 6089, 6094, 6045, 6046};

}  // namespace

// The group keeps references to the dialog and to ready, so both must live as long as it does.
Cbckgrnd::Cbckgrnd() : colour(*this, background_colour_ids, "background", ready) {}

bool Cbckgrnd::dodialog(wxWindow* parent) {
    replot = true;
    colour.load(wxgen.background_color);
    // Cleared at each opening, since the last one left it true; text events fired while the fields
    // are built and bound are then ignored.
    ready = false;
    if (!initvalidialog(parent, this, "Background Color", "STR_INPUT2_BCKGRND")) return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(replot_row(this, 6070, 60));
    column->Add(new wxBoxSizer(wxHORIZONTAL));
    const int height = wxgen.control_height > 0 ? wxgen.control_height : 28;
    column->Add(colour.labelled_controls(6001, 36, "Select Color...", wxSize(120, height)), 0, wxALL, 5);
    SetSizer(column);
    column->Fit(this);
    column->SetSizeHints(this);
    colour.connect(true);
    colour.set_picker_parent(grframe);

    DDX_Check(6070, replot);
    colour.bind();
    ready = true;
    if (MyShowModal() != id_dialog_ok) return false;
    wxgen.background_color = colour.packed();
    return replot;
}
