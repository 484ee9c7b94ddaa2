// The corner list of the model: a crystal's corners, each with the faces that meet there. The
// plain edits every corner step makes on it.
#pragma once

// Corner c lists face f.
bool corner_has_face(int c, int f);

// Take face f off corner c; false when c did not list it.
bool remove_face_from_corner(int c, int f);

// Append a corner at p listing faces f1, f2 and f3; false, with nothing added, after a capacity
// overflow (told, and the calculation aborted).
bool append_corner(const double p[3], int f1, int f2, int f3);

// Remove corner c; the later corners move down one place.
void delete_corner(int c);

// The largest absolute coordinate of corners first..last (0 when there are none).
double largest_corner_coordinate(int first, int last);
