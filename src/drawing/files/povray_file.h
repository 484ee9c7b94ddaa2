// A POV-Ray scene of the calculated crystal: background plane, camera, light, every crystal as an
// intersection of its face planes, edges as cylinders with corner spheres, and the crystal axes.
#pragma once

struct crystal_model;
struct drawing_state;

// Write the scene to path; failures are told to the user. True when the file was written.
bool write_povray_file(const crystal_model& m, const drawing_state& ds, const char* path);
