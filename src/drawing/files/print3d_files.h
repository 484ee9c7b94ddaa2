// 3D-print files of the calculated crystal: an ASCII StereoLithography solid and a Wavefront OBJ
// mesh with its MTL materials. Every face becomes a fan of triangles turned outward; the settings
// come from p3d. Coordinates are in the crystal's unit (LengthUnit: as typed within 2^10 of size
// 1), times the print scale where it is applied. Each writer reports its own failures and returns
// true when the file was written.
#pragma once

#include <string>

struct crystal_model;
struct drawing_state;

bool write_stl_file(const crystal_model& m, const drawing_state& ds, const char* path);
bool write_obj_file(const crystal_model& m, const drawing_state& ds, const char* path);

// The OBJ file's material file: a trailing ".obj" (any case) becomes ".mtl", else ".mtl" is added.
std::string mtl_path_for(const std::string& obj_path);
