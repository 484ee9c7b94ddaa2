// "Align Face or Vector": turn every crystal so that a face of crystal 1 faces the viewer with a
// direction in it pointing up, or a direction points at the viewer with the normal of a face
// containing it pointing up. The last alignment is offered again at the next opening.
#pragma once

#include <wx/string.h>

#include "validialog.h"

class wxRadioBox;

// The labels that depend on the alignment kind (0 face, 1 vector): the caption over the first
// triple, the caption over the second, and the two partner choices.
struct AlignTexts {
    const char* first;
    const char* second;
    const char* given;
    const char* by_default;
};
AlignTexts align_texts(int kind);

// The partner of the first triple that satisfies the zone condition: (0, -p3, p2), or (0, 0, p1)
// when p2 and p3 are both zero.
void align_default_partner(const double p[3], double q[3]);

// Turn every crystal: for kind 0 the face p to face the viewer and the direction q up; for kind 1
// the direction p at the viewer and the normal of face q up. Clinographic viewing ends. False,
// turning nothing, when a triple gives no direction.
bool align_crystals(int kind, const double p[3], const double q[3]);

struct AlignValues {
    bool replot = true;
    int first[3] = {0, 0, 0};
    int second[3] = {0, 0, 0};
    int kind = 0;     // 0 face, 1 vector
    int partner = 0;  // 0 given, 1 default
};

AlignValues align_load();
// Check the input; on a refusal the message is shown and false returned. Accepted input is kept
// for the next opening, align_kind set and the crystals aligned.
bool align_store(const AlignValues& values);

class Calign : public Validialog {
public:
    // True when OK aligned the crystals with "Replot" ticked.
    bool dodialog(wxWindow* parent);
    void OnClickedRadio1(wxCommandEvent& event);
    void settext();

private:
    AlignValues values;

    wxDECLARE_EVENT_TABLE();
};

// Layout shared with the Cartesian twin, with its fields of the given widths, and its labels for
// the alignment kind.
void align_layout(Validialog& dialog, int first_width, int second_width);
void align_settext(Validialog& dialog, int kind);
