// Perspective projection, extents of the projected model, fitting them into a drawing area
// under the three scale modes, centring, dash lengths and the saved scaling settings.
// x is the depth towards the viewer, y horizontal and z vertical.
#pragma once

// Slices and stacks of the spheres and cylinders of the 3D scene (set by teminit).
extern int islcsph;
extern int istksph;
extern int islccyl;
extern int istkcyl;

// The first-start values of the settings the drawing derives from the calculated crystal.
constexpr double first_start_draw_scale = 0.5;
constexpr double first_start_perspective_distance = 40.0;

// u, v := perspective projection of the point (x, y, z).
void perspeq(double x, double y, double z, double& u, double& v);

// Projected extents proj_xmax .. proj_ymin and proj_extent_z of the model as it is now turned.
void newxymax();

// Fit the model into width x height device units: view centre, centring, extents, scale
// (the device scale passed), draw_scale and scale_output; corrects a too small perspective distance.
void maxscale(double width, double height, double& scale);

// The perspective distance divided (closer) or multiplied by step, held within the bounds of a
// scaled value.
void step_perspective_distance(bool closer, double step);

// output_scale := largest distance of a corner from the origin.
void getumax();

// Dash-length defaults and the derived dash lengths of the devices.
void setscpr();

// Save (0) or restore (non-zero) the scaling settings.
void Resetscale(int restore);

// Device scales from the fixed scale factors.
void fscale();

// disp_h, disp_v := the displacement that centres the corners.
void center();

// proj_xmax, proj_ymax := largest absolute projected coordinates of the displaced corners.
void getxymax();

// View centre to zero and the tessellation of the 3D spheres and cylinders.
void teminit();

// Keep (0) or restore (non-zero) the screen scaling values.
void savescale(int restore);

// The fit of the older drawing path.
void iscale(double width, double height, double& scale);

// The fit of a section outline.
void secscl(double width, double height, double& scale);
