/*
 * Both functions bound a view length in the file's unit but return a model length.
 */
#include "scene_file_lengths.h"

#include <cmath>

double scene_file_camera_distance(double persp_distance, double radius, LengthUnit unit) {
    const double farthest = unit.model_length(scene_file_farthest_camera);
    const double d = persp_distance > farthest ? farthest : persp_distance;
    // For radius 10, distance 5 gives 8.66 and becomes 20; distance 6 gives 10.39 and stays.
    return d > 0.0 && radius > 0.0 && d * std::sqrt(3.0) <= radius ? 2.0 * radius : d;
}

double scene_file_edge_radius(double typed, double fallback, LengthUnit unit) {
    if (unit.as_typed() || !(typed > 0.0)) return typed;
    const double r = unit.in_unit(typed);
    return r > scene_file_edge_reach || r < 1.0 / scene_file_edge_reach ? fallback : typed;
}
