// The OpenGL picture of the crystal model on the current GL context: per-picture set-up,
// projection, lights and stereo passes, the fixed drawing order, and material state.
// Model points (x towards the viewer, y right, z up) go to GL as (y, z, x).
#pragma once

#include "gl_units.h"
#include "model/records.h"

struct crystal_model;
struct drawing_state;

// The light table: 8 records of 16 doubles. Per record: [3..5] colour, [9] attenuation,
// [10] linear and [11] quadratic attenuation, [12..14] position or direction (GL axes),
// [15] kind, light_* below.
extern double ligt[8][16];
extern int light_count;  // live records of ligt (0..8)

// Kinds of a light record.
constexpr double light_directional = 0.0;
constexpr double light_positional = 1.0;
constexpr double light_ambient = 2.0;  // ambient only

// Depth bounds of the picture: zmax = |proj_extent_z|, zmin = -zmax, zzmax = 0.
extern double zmax, zmin, zzmax;

// Start-up lights: a white directional light and a white ambient light.
void init_gl_lights();

// Per-picture preparation for a picture of half width and half height (pixels).
void setup3d(drawing_state& ds, double half_w, double half_h);

// Draw the picture: viewport from pixel x0, half sizes W and H, band of rows c..d from the top,
// clear to the background colour when clear is non-zero.
void ComDraw3d(const crystal_model& m, drawing_state& ds, int x0, double W, double H, double c, double d, int clear);

// The scene content in its fixed order, in the picture's units.
void drawfor3d(const crystal_model& m, drawing_state& ds, const GlUnits& u);

// Quadrics, tessellation, the direction of light 0 (from the illumination vector), view centre.
void makeglobjects(const drawing_state& ds);

// Material of a lit surface in colour c.
void glcolmat(unsigned int c, const _mater& m);
// Material of a line in colour c (shows its colour whatever the lights).
void glcoline(unsigned int c);

// Called after every picture; nothing to release.
void cleanup3d();

// The GLU quadrics of the current picture (opaque pointers to GLUquadric).
struct GLUquadric;
GLUquadric* scene_sphere();
GLUquadric* scene_cylinder();
GLUquadric* scene_disk();

// Viewports set by the last ComDraw3d, in order (x, y, width, height).
struct SceneViewport {
    int x, y, width, height;
};
const SceneViewport* last_viewports(int& count);

// The light direction used for a zero illumination vector (straight from the viewer).
inline constexpr double default_light_dir[3] = {1.0, 0.0, 0.0};
