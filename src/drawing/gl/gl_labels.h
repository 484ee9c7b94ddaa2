// Labels of the OpenGL picture: an X core font turned into GL display lists (one bitmap per
// character), one-line labels at model points, and the two-line face labels with signs above.
#pragma once

#include <string>
#include <vector>

#include "gl_units.h"

typedef struct _XDisplay Display;
struct drawing_state;

extern int FontBase;   // display list of character 0 of the label font
extern int iglstrhgt;  // height of the loaded font, points
extern int iltfhgt;    // face-label height
extern int iaxfhgt;    // axis-label height
extern int jfhgt;      // height in use

// The X display the label fonts come from (none: no labels).
extern Display* scene_x_display;
// Identity of the current GL context: display lists are rebuilt when it changes.
extern long scene_context_id;

// One X font name to try, with the height in points that goes with it.
struct FontCandidate {
    std::string name;
    int height;
};

// The X font names tried for a face at a size in tenths of a point, in order.
std::vector<FontCandidate> gl_font_candidates(const char* face, int size_tenths);

// Load the label font of ds and build its display lists; 0 when no font could be loaded. A
// negative font size is made positive first.
int setopenglfontgtk(drawing_state& ds);

// True while a label font is loaded.
bool gl_font_loaded();

// Draw a one-line label at model point (x, y, z), shifted by dx towards the viewer.
void labelgl(const GlUnits& u, double x, double y, double z, double dx, const char* text, unsigned box,
             unsigned colour, double h, double v, int opaque, int n, int centred);

// Text of a face label: the indices, and, with signs above, the line of bars over them.
struct FaceLabelText {
    std::string first;
    std::string second;  // empty with signs before the digits
};
FaceLabelText face_label_text(int h, int k, int l, bool parentheses, bool signs_before);

// Two-line face label (signs above the digits) at model point (x, y, z), on a white box when
// opaque is non-zero.
void label_two_lines(const GlUnits& u, double x, double y, double z, double dx, const FaceLabelText& text,
                     unsigned colour, int opaque);

// Name of crystal axis k (1..4) for a crystal system (1..8) and the rhombohedral flag.
const char* axis_label_name(int k, int system, int rhombo);

// Number of crystal axes drawn for a point-group index: 4 for the hexagonal groups 21..27 on
// hexagonal axes, else 3.
int axis_count(int pg_index, int rhombo);
