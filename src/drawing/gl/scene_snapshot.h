// A snapshot of what the 3D scene draws: the model block, the plain fields of the application
// block and the light table, written by the program and read by the off-screen renderer (the
// same build). The application block's strings and open files do not travel.
#pragma once

#include <string>

struct ct_bc;

// Write the crystal record, the application block and the lights to path; false, errno telling
// why, when the file cannot be written.
bool write_scene_snapshot(const ct_bc& record, const std::string& path);

// Read a snapshot into the crystal record, the application block and the lights; false (all
// untouched) when the file is missing, short, or from another build. error gets a short reason.
bool read_scene_snapshot(ct_bc& record, const std::string& path, std::string& error);
