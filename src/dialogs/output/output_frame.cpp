/*
 * Converts frame lengths between dots, inches and centimetres, and builds and drives the controls
 * that show them. Inches are the middle step of each conversion. When the unit changes,
 * change_frame_units reads the fields, takes the new choice from the shared unitbox, lets the
 * caller convert and shows the result. Fields are reached by window id through their validators,
 * so they must be created and bound before they can be read or shown.
 */
#include "output_frame.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/base/validialog.h"
#include "model/blocks.h"

// Points to the box made last and is null before the first; the dialog owns the box as its parent.
wxRadioBox* unitbox = nullptr;

double cm_per_inch() { return wxgen.inch_to_cm > 0 ? wxgen.inch_to_cm : 2.54; }

double frame_length_to_inches(double shown, int unit_code, double dots_per_inch) {
    // At a resolution of 0 the length is passed through unchanged, which avoids a division by
    // zero. Otherwise 144 dots at 72 dpi give 2 inches.
    if (unit_code == frame_units_dots) return dots_per_inch != 0 ? shown / dots_per_inch : shown;
    if (unit_code == frame_units_cm) return shown / cm_per_inch();
    return shown;
}

double frame_length_from_inches(double inches, int unit_code, double dots_per_inch) {
    if (unit_code == frame_units_dots) return inches * dots_per_inch;
    if (unit_code == frame_units_cm) return inches * cm_per_inch();
    return inches;
}

double length_unit_factor() { return wxgen.unit_factor != 0 ? wxgen.unit_factor : 1.0; }

// 288 dots at 72 dpi become 4 inches and then 10.16 centimetres. The same dpi serves both steps,
// so only the unit changes and not the resolution.
FrameFields convert_frame(const FrameFields& f, int from_code, int to_code, double dpi) {
    auto conv = [&](double v) {
        return frame_length_from_inches(frame_length_to_inches(v, from_code, dpi), to_code, dpi);
    };
    return {conv(f.size_across), conv(f.size_down), conv(f.offset_across), conv(f.offset_down)};
}

FrameFields frame_shown(double size_x, double size_y, double offset_x, double offset_y, int unit_code, double dpi) {
    // The 2 is the code for inches, the unit of the stored frame.
    return convert_frame({size_x, size_y, offset_x, offset_y}, 2, unit_code, dpi);
}

wxRadioBox* make_units_box(wxWindow* dialog, int id, const wxString* choices, int count) {
    unitbox = new wxRadioBox(dialog, id, "Units for frame", wxDefaultPosition, wxDefaultSize, count, choices, 1,
                             wxRA_SPECIFY_COLS);
    return unitbox;
}

wxSizer* make_frame_group(wxWindow* dialog, int size_across_id, int size_down_id, int offset_across_id,
                          int offset_down_id) {
    auto* group = new wxStaticBoxSizer(new wxStaticBox(dialog, wxID_ANY, "Frame"), wxVERTICAL);
    // The 3 is the number of columns; rows follow from the order of the Add calls, so each row
    // needs exactly three cells.
    auto* grid = new wxFlexGridSizer(3, 2, 2);
    auto field = [dialog](int id) { return new wxTextCtrl(dialog, id, "", wxDefaultPosition, wxSize(84, -1)); };
    grid->Add(new wxStaticText(dialog, wxID_ANY, "Size:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field(size_across_id));
    grid->Add(field(size_down_id));
    grid->Add(new wxStaticText(dialog, wxID_ANY, "Offset:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field(offset_across_id));
    grid->Add(field(offset_down_id));
    // Fills the cell under the row labels, so that the captions land beneath their fields.
    grid->AddSpacer(1);
    grid->Add(new wxStaticText(dialog, wxID_ANY, "Across"), 0, wxALIGN_CENTER_HORIZONTAL);
    grid->Add(new wxStaticText(dialog, wxID_ANY, "Down"), 0, wxALIGN_CENTER_HORIZONTAL);
    group->Add(grid, 0, wxALL, 4);
    return group;
}

wxSizer* make_button_column(wxWindow* dialog) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    const int border = wxgen.sizer_border > 0 ? wxgen.sizer_border : 2;
    column->Add(new wxButton(dialog, id_dialog_ok, "OK", wxDefaultPosition, standard_button_size()), 0, wxALL, border);
    column->Add(new wxButton(dialog, id_dialog_cancel, "Cancel", wxDefaultPosition, standard_button_size()), 0, wxALL,
                border);
    column->Add(new wxButton(dialog, id_dialog_help, "Help", wxDefaultPosition, standard_button_size()), 0, wxALL,
                border);
    return column;
}

void read_frame_fields(wxWindow* dialog, const int (&ids)[4]) {
    for (int id : ids) {
        wxWindow* field = dialog->FindWindow(id);
        // A missing window or validator ends the reading just as a bad number does, whereas
        // show_frame_fields skips such a field and goes on.
        if (!field || !field->GetValidator() || !field->GetValidator()->TransferFromWindow()) break;
    }
}

void show_frame_fields(wxWindow* dialog, const int (&ids)[4]) {
    for (int id : ids)
        if (wxWindow* field = dialog->FindWindow(id))
            if (field->GetValidator()) field->GetValidator()->TransferToWindow();
}

void bind_frame_fields(Validialog& dialog, int size_across_id, int size_down_id, int offset_across_id,
                       int offset_down_id, FrameFields& frame) {
    dialog.DDX_Text(size_across_id, frame.size_across, false, -1e10, 1e10);
    dialog.DDX_Text(size_down_id, frame.size_down, false, -1e10, 1e10);
    dialog.DDX_Text(offset_across_id, frame.offset_across, false, -1e10, 1e10);
    dialog.DDX_Text(offset_down_id, frame.offset_down, false, -1e10, 1e10);
}

void change_frame_units(wxWindow* dialog, const int (&ids)[4], int& unit_index, const std::function<void()>& convert) {
    // Comes before convert, which works on the bound values; otherwise numbers just typed would be
    // lost when the fields are shown again.
    read_frame_fields(dialog, ids);
    // Without a box unit_index keeps its value, and convert still runs.
    if (unitbox) unit_index = unitbox->GetSelection();
    convert();
    show_frame_fields(dialog, ids);
}
