// The crystal model as 3D geometry: edges as lines or cylinders with corner spheres, faces as
// lit polygons with their colours and transparency, and the crystal axes. type draw_type_gl
// draws with OpenGL on the current context.
#pragma once

#include "gl_units.h"

struct crystal_model;
struct drawing_state;

// The type of the drawing functions that draws with OpenGL; any other type draws nothing.
constexpr int draw_type_gl = 0;

// Edges, corners and crystal axes.
void plot3d(const crystal_model& m, const drawing_state& ds, int type, const GlUnits& u);

// All faces, then the face labels.
void polyface(const crystal_model& m, const drawing_state& ds, int type, const GlUnits& u);

// Colour one face and collect its edges into a polygon.
void plotoneface(const crystal_model& m, const drawing_state& ds, int f, int type, const GlUnits& u);

// Chain the n collected edges of face f into a polygon and emit it.
void sortcor3d(const crystal_model& m, int n, int f, int type, const GlUnits& u);

// One cylinder from P1 to P2 (GL axes) of radius r and the given length; caps closes both ends.
void line3d(const GlUnits& u, double x1, double y1, double z1, double x2, double y2, double z2, double r,
            double length, int caps, int slices = 0);

// One striation line between two model points.
void drwstr3d(const drawing_state& ds, const GlUnits& u, double x1, double y1, double z1, double x2, double y2, double z2);

// All striation lines of the picture, in the striation colour.
void gl_striations(const crystal_model& m, const drawing_state& ds, const GlUnits& u);

// Facing value of face f: negative for a back face.
double face_facing(const crystal_model& m, int f);

// Rotation (degrees, about the axis ax, ay, az) that turns +z into the direction (dx, dy, dz) of
// unit length; the antiparallel case turns 180 degrees about x.
void cylinder_rotation(double dx, double dy, double dz, double& angle, double& ax, double& ay, double& az);

// Faces drawn by the last polyface, in order (for checking the drawing passes).
const int* last_face_order(int& count);
