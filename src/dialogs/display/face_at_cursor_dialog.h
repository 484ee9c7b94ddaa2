// "Face at Cursor": what the user learns about a face picked in the graphics window (its indices,
// form, crystal and the angle to the face shown the time before), the central distance of its form
// and a colour fill for the face or its whole form.
#pragma once

#include <string>

#include "colour_group.h"
#include "validialog.h"

// The members of the dialog for one picked face.
struct FacecursValues {
    int face = 0;     // 0-based face number
    int form = 0;     // 0-based form number
    int crystal = 1;  // crystal number of the face
    bool fill_found = false;
    int fill_slot = 1;  // slot of the fill found, else 1
    bool fill_on = false;
    int red = 0, green = 0, blue = 0;
    int pattern = 0;
    int fill_kind = 0;  // 0 face, 1 form
    bool recalculate = false;
    double central_distance = 0.0;
};

// The face shown last, which the next opening measures its angle against; kept for the whole run.
struct LastPickedFace {
    bool shown = false;
    bool cartesian = false;  // the mode the indices below were taken in
    int hkl[3] = {0, 0, 0};
    double q[3] = {0.0, 0.0, 0.0};
    int crystal = 1;
};
extern LastPickedFace last_picked_face;

// The members for the picked face: the first fill of the table that names the face or its form
// (with several crystals only a fill of every crystal or of the face's crystal), else slot 1.
FacecursValues facecurs_load(int face, int form, int crystal);

// The angle in degrees between the last face shown and this one (0 when none was shown in this
// mode); the face then becomes the last one shown.
double facecurs_angle(int face, int crystal);

// The four information lines: face, form, crystal and angle.
struct FacecursLines {
    std::string face, form, crystal, angle;
};
FacecursLines facecurs_lines(const FacecursValues& v, double angle);

// Store the members after OK: the fill (asking when its face/form setting changed, or whether to
// delete it when unchecked), the form's central distance, and the calculation when asked for.
// False when the user declined the face/form question (nothing stored) or the calculation failed
// (the data and the orientation then stay as they were before it).
bool facecurs_store(const FacecursValues& v);

class Cfacecurs : public Validialog {
public:
    Cfacecurs();
    // Run the dialog for the picked face (0-based face and form numbers, the face's crystal); true
    // after OK when the values were stored.
    bool dodialog(int face, int form, int crystal, wxWindow* parent);
    // Whether the last OK asked for the calculation.
    bool recalculated() const { return values.recalculate; }

private:
    void layout(const FacecursLines& lines);
    // OK: a central distance of 0 or less is refused and the dialog stays open.
    void OnOK(wxCommandEvent& event);

    FacecursValues values;
    bool ready = false;
    ColourGroup colour;
};
