// "Face Index Labels": how the faces of the drawing are labelled (none, indices, form letters),
// back faces, parentheses, signs, offsets, background, pen, the label font and the colours of
// labels on front and on back faces.
#pragma once

class wxSizer;

#include <wx/string.h>

#include "colour_group.h"
#include "model/records.h"
#include "validialog.h"

class wxPaintEvent;

struct LabelsValues {
    int show = 0;              // 0 no labels, 1 indices, 2 letters
    bool back_faces = false;
    bool parentheses = false;
    int signs = 0;             // 0 above, 1 before
    double offset_right = 0;   // in the display unit
    double offset_up = 0;
    int background = 0;        // 0 transparent, 1 opaque
    int pen = 0;
    int front_colour = 0;      // colour numbers
    int back_colour = 0;
    bool replot = true;
};

// The values from the blocks (offsets shown in the display unit).
LabelsValues labels_load();
// The values into the blocks; an offset shown unchanged keeps its stored value exactly.
void labels_store(const LabelsValues& values);

// "%s - %d pt" of a font face and size (the size without its sign).
wxString font_description(const wxString& face, int size);
// Set the label of control id of the dialog to the font description; nothing when there is no such
// control.
void dofontstring(wxWindow* dialog, wxString face, int size, int id);
// The label font := the face and size of the record (the face cut to the field's length).
void store_label_font(const _letter& font);
// The label font row of a dialog: the font button and the line that names the font.
wxSizer* label_font_row(wxWindow* dialog, int button_id, const wxString& button_label, wxSize button_size,
                        int text_id);
// Show the label font's face and size on the dialog's line text_id.
void show_label_font(wxWindow* dialog, int text_id);
// Run the font chooser on the label font (word "labels" or "axes") and store the choice at once.
void choose_label_font(const char* word, wxWindow* parent);

class Clabels : public Validialog {
public:
    Clabels();
    // Run the dialog; true when OK was pressed with "Replot" ticked (the values are then stored).
    bool dodialog(wxWindow* parent);

    void OnButlet(wxCommandEvent& event);
    void OnButback(wxCommandEvent& event);
    void OnButfont(wxCommandEvent& event);
    void OnKillfocusl(wxCommandEvent& event);
    void OnKillfocusb(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

private:
    void wxDesignerfunc();

    LabelsValues values;
    bool ready = false;
    ColourGroup front;
    ColourGroup back;

    wxDECLARE_EVENT_TABLE();
};
