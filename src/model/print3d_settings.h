// Settings record of the 3D-print (STL and OBJ) export, kept with the data file and the defaults.
#pragma once

struct Print3DSettings {
    double scale;      // "Scale factor:"
    int apply_scale;   // "Apply scale" (0/1)
    int separate_stl;  // "Separate objects for .stl" (0/1)
    int separate_obj;  // "Separate objects/colors for .obj" (0/1)
    int file_type;     // 0 STL, 1 OBJ
};

extern Print3DSettings p3d;
