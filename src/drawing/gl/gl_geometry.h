// The crystal model as 3D geometry: edges as lines or cylinders with corner spheres, faces as
// lit polygons with their colours and transparency, and the crystal axes. type 0 draws with
// OpenGL on the current context.
#pragma once

// Edges, corners and crystal axes.
void plot3d(int type);

// All faces, then the face labels.
void polyface(int type);

// Colour one face and collect its edges into a polygon.
void plotoneface(int f, int type);

// Chain the n collected edges of face f into a polygon and emit it.
void sortcor3d(int n, int f, int type);

// One cylinder from P1 to P2 (GL axes) of radius r and the given length; caps closes both ends.
void line3d(double x1, double y1, double z1, double x2, double y2, double z2, double r, double length,
            int caps, int slices = 0);

// One striation line between two model points.
void drwstr3d(double x1, double y1, double z1, double x2, double y2, double z2);

// All striation lines of the picture, in the striation colour.
void gl_striations();

// Facing value of face f: negative for a back face.
double face_facing(int f);

// Rotation (degrees, about the axis ax, ay, az) that turns +z into the direction (dx, dy, dz) of
// unit length; the antiparallel case turns 180 degrees about x.
void cylinder_rotation(double dx, double dy, double dz, double& angle, double& ax, double& ay, double& az);

// Faces drawn by the last polyface, in order (for checking the drawing passes).
const int* last_face_order(int& count);
