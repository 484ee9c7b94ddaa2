// The lengths of the view that a VRML world or a POV-Ray scene adds to the crystal's own: the
// camera's distance and the edge radius, kept to what the file holds and its reader shows with the
// crystal in it whatever its size. Within those bounds they are the settings as typed.
#pragma once

#include "model/length_unit.h"

// The farthest camera and the largest edge radius, in the file's unit.
constexpr double scene_file_farthest_camera = 65536.0;
constexpr double scene_file_edge_reach = 1024.0;

// The camera's distance from the crystal's centre (model lengths) for a perspective distance and a
// crystal of radius `radius`: no farther than scene_file_farthest_camera units; where the crystal
// then does not fit the camera's angle (the distance at or below radius / sqrt(3): POV-Ray refuses
// the angle), twice the radius.
double scene_file_camera_distance(double persp_distance, double radius, LengthUnit unit);

// The edge radius (model lengths) of a typed radius: as typed, except for a crystal not taken as
// typed, where a radius more than scene_file_edge_reach times larger or smaller than the unit (a
// radius typed for another size of the crystal) becomes `fallback`.
double scene_file_edge_radius(double typed, double fallback, LengthUnit unit);
