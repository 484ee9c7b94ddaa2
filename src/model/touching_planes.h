// The touching-plane rule of the corner search: a face through a corner whose normal lies in the
// cone of the normals of other faces there only touches the solid at that corner (a face of no
// area), and is taken off it.
#pragma once

// A full face list of corner c makes room for face f: a face whose normal is a combination with
// non-negative weights of the normals of other faces through c, f among them, only touches the
// solid there (a face of no area) and is left off (f itself, or a listed face that f takes the
// place of), one that touches at the corner alone before one that touches along an edge. False when
// there is none.
bool make_room_on_corner(int c, int f);

// Take planes that only touch the current crystal (faces of no area) off its corners, and remove
// corners that are then no vertex of the solid (points inside an edge). Faces of one normal through
// one corner are one plane: the innermost of them (the first of equal ones) stands for the others
// on every corner.
void remove_touching_planes();
// Drops the classification kept of the corner looked at last: a calculation starts with none.
void forget_corner_touches();
