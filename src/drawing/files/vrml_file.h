// A VRML 1.0 world of the calculated crystal: camera, edges as lines or cylinders with corner
// spheres, the crystal axes and the faces as face sets, in GL axes (a model point x y z is
// written as y z x). Every edge and face is written: the world has no hidden-edge test.
#pragma once

struct crystal_model;
struct drawing_state;

// Write the world to path; failures are told to the user. True when the file was written. A
// symmetry symbol size below 0.001 is set to its start value first.
bool write_vrml_file(const crystal_model& m, drawing_state& ds, const char* path);
