// "Interfacial Angle": the angle between the normals of two faces, given by their integer Miller
// indices, in the main crystal's reciprocal axes. A calculator: it stores nothing.
#pragma once

#include <wx/string.h>

#include "dialogs/base/validialog.h"

// The angle in degrees between the normals h1 a* + k1 b* + l1 c* and h2 a* + k2 b* + l2 c* of
// crystal 1 (0 for the same face, 180 for opposite faces). False, after a message, when a
// normal has no length (indices all zero, or a crystal not yet calculated).
bool interfacial_angle(const double face1[3], const double face2[3], double& degrees);

// "Interfacial angle (degrees): %8.2f".
wxString interfacial_angle_line(double degrees);

// Lay out the angle tool: "Help", "Done", "Get Angle", the index grid (fields field_width wide),
// and the result line.
void build_interfacial_angle_layout(wxWindow* dialog, int field_width);

// Ids of the six index fields (face 1 h k l, face 2 h k l), the result line and Get Angle.
constexpr int interfacial_angle_fields[6] = {6019, 6036, 6037, 6458, 6459, 6039};
constexpr int interfacial_angle_result = 6017;
constexpr int interfacial_angle_get = 6276;

// One angle tool for the standard and Cartesian modes: Index is int for Miller indices, double
// for Cartesian ones; title and field width describe the window.
template <class Index>
class AngleWindow : public Validialog {
public:
    AngleWindow(const char* title, int field_width) : title(title), field_width(field_width) {}
    // Runs the tool; false (it has no OK).
    bool dodialog(wxWindow* parent);

    // The result line.
    void OnInitDialog();
    void OnClickedButget(wxCommandEvent& event);

private:
    const char* title;
    int field_width;
    Index indices[6] = {};  // face 1 h k l, face 2 h k l
    double angle = 0.0;
};

class Cangle : public AngleWindow<int> {
public:
    Cangle() : AngleWindow<int>("Interfacial Angle", 72) {}
};
