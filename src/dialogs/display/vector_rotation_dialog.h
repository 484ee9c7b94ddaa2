// "Rotate on Crystal Vector": each Rotate composes one turn about the lattice vector [u v w] of
// crystal 1 into the pending rotation; Done turns every crystal by the whole of it. The vector of
// the last accepted press is offered again at the next opening.
#pragma once

#include <wx/string.h>

#include "validialog.h"

// Compose a turn of angle degrees about u A + v B + w C (A, B, C the axes of crystal 1) into the
// pending rotation. False, with the message "All vector indices cannot be zero", when u, v and w
// are all zero; nothing is composed then.
bool vecrot_step(double u, double v, double w, double angle);

struct VecrotValues {
    bool replot = true;
    double angle = 10;
    int uvw[3] = {1, 0, 0};
    int count = 0;
};

// Values of a fresh opening (the stored vector); the pending rotation starts as the identity.
VecrotValues vecrot_load();
// One Rotate press: the step about the values' vector, stored for the next opening; false when
// the vector is zero.
bool vecrot_press(VecrotValues& values);

// One window for the standard and Cartesian vector rotations, described by its title, caption,
// component width and load/press of its values.
template <class Values>
struct VecrotFields {
    const char* title;
    const char* caption;
    int field_width;
    Values (*load)();
    bool (*press)(Values&);
};

template <class Values>
class VecrotWindow : public Validialog {
public:
    explicit VecrotWindow(const VecrotFields<Values>& fields) : fields(fields) {}
    // True when Done ended the dialog with "Replot" ticked.
    bool dodialog(wxWindow* parent);
    void OnClickedButrot(wxCommandEvent& event);

private:
    VecrotFields<Values> fields;
    Values values;
};

class Cvecrot : public VecrotWindow<VecrotValues> {
public:
    Cvecrot();
};
