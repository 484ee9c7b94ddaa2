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

// One window for the standard and Cartesian alignments, described by its title, help key, field
// widths and load/store of its values.
template <class Values>
struct AlignFields {
    const char* title;
    const char* help;
    int first_width;
    int second_width;
    Values (*load)();
    bool (*store)(const Values&);
};

template <class Values>
class AlignWindow : public Validialog {
public:
    explicit AlignWindow(const AlignFields<Values>& fields) : fields(fields) {}
    // True when OK aligned the crystals with "Replot" ticked.
    bool dodialog(wxWindow* parent);
    void OnClickedRadio1(wxCommandEvent& event);
    void settext();

private:
    AlignFields<Values> fields;
    Values values;
};

class Calign : public AlignWindow<AlignValues> {
public:
    Calign();
};
