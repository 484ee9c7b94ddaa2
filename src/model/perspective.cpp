#include "perspective.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "blocks.h"
#include "corners.h"
#include "ui_utils.h"
#include "formlist.h"
#include "vec3.h"

int islcsph;
int istksph;
int islccyl;
int istkcyl;

namespace {

int corner_count() { return std::clamp(bc.ncorner, 0, cap_corners); }

bool model_present() { return bc.nface > 0 && bc.ncorner > 0; }

// The crystal axes take part in the extents.
bool axes_in_extents() {
    return bc.display_mode != display_mode_stereonet && wxgen.draw_mode != draw_mode_2d_stereo && wxgen.draw_mode != draw_mode_gl_stereo && bc.show_axes == 1 &&
           bc.axes_shown;
}

// Horizontal and vertical drawing coordinates of a model point, projected when perspective is on.
void project(double x, double y, double z, double& h, double& w) {
    if (wxgen.persp_on) {
        perspeq(x, y, z, h, w);
    } else {
        h = y;
        w = z;
    }
}

// The scale that fits half extents X, Y into the area; an extent of zero or less does not limit.
// With no usable extent the area is taken as two model units wide.
double fit(double f, double width, double height, double X, double Y) {
    double scale = 0.0;
    bool any = false;
    if (X > 0.0) {
        scale = f * width / X;
        any = true;
    }
    if (Y > 0.0) {
        double s = f * height / Y;
        scale = any ? std::min(scale, s) : s;
        any = true;
    }
    return any ? scale : f * std::min(width, height);
}

// A setting derived from the calculated crystal: the value derived where it is a finite number,
// else its first-start value, with a note, so that whatever the crystal the setting is one the
// data file holds.
double derived_setting(double derived, double first_start, const char* name) {
    if (std::isfinite(derived)) return derived;
    char text[160];
    std::snprintf(text, sizeof text, "The %s found for this crystal is %g - set to %g", name, derived, first_start);
    painterr(text);
    return first_start;
}

// The displacement that centres the picture.
void centre_picture(double h, double v) {
    wxgen.disp_h = derived_setting(h, 0.0, "horizontal view shift");
    wxgen.disp_v = derived_setting(v, 0.0, "vertical view shift");
}

struct ScreenScaling {
    double center_x, center_y, disp_h, disp_v, scale_screen, device_dpi, fixed_scale_screen;
};
ScreenScaling saved_screen;

}  // namespace

void perspeq(double x, double y, double z, double& u, double& v) {
    const double d = wxgen.persp_distance;
    const double* vc = wxgen.view_center;
    const double e = wxgen.centering_mode == centering_manual ? d / (d - x) : d / (d + vc[3] - x);
    u = vc[1] + e * (y - vc[1]);
    v = vc[2] + e * (z - vc[2]);
}

void newxymax() {
    wxgen.proj_xmax = wxgen.proj_ymax = wxgen.proj_extent_z = -99999.0;
    wxgen.proj_xmin = wxgen.proj_ymin = 99999.0;
    const bool manual = wxgen.centering_mode == centering_manual;
    if (model_present()) {
        for (int c = 1, n = corner_count(); c <= n; ++c) {
            double h, w;
            project(bc.corner_x[c], bc.corner_y[c], bc.corner_z[c], h, w);
            if (manual) {
                h += wxgen.disp_h;
                w += wxgen.disp_v;
            }
            wxgen.proj_xmax = std::max(wxgen.proj_xmax, h);
            wxgen.proj_xmin = std::min(wxgen.proj_xmin, h);
            wxgen.proj_ymax = std::max(wxgen.proj_ymax, w);
            wxgen.proj_ymin = std::min(wxgen.proj_ymin, w);
            wxgen.proj_extent_z = std::max(wxgen.proj_extent_z, std::fabs(bc.corner_x[c]));
        }
    }
    // The crystal is drawn smaller by the symmetry display's crystal scale factor.
    if (get3D() && bc.symmetry_shown && bc.sym3d_crystal_scale > 0.0) {
        const double s = bc.sym3d_crystal_scale;
        wxgen.proj_xmax /= s;
        wxgen.proj_xmin /= s;
        wxgen.proj_ymax /= s;
        wxgen.proj_ymin /= s;
        wxgen.proj_extent_z /= s;
    }
    if (!axes_in_extents()) return;
    const double len = bc.draw_scale * bc.axes_scale;
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign : {-1, 1}) {
            double x = sign * len * bc.xtl_axes[3 * axis][1];
            double y = sign * len * bc.xtl_axes[3 * axis + 1][1];
            double z = sign * len * bc.xtl_axes[3 * axis + 2][1];
            if (manual) {
                y += wxgen.disp_h;
                z += wxgen.disp_v;
            }
            x += bc.axes_displacement_ff;
            y += wxgen.axes_disp_h;
            z += wxgen.axes_disp_v;
            double h = y, w = z;
            if (bc.sym3d_option_a && wxgen.persp_on) perspeq(x, y, z, h, w);
            wxgen.proj_xmax = std::max(wxgen.proj_xmax, h);
            wxgen.proj_xmin = std::min(wxgen.proj_xmin, h);
            wxgen.proj_ymax = std::max(wxgen.proj_ymax, w);
            wxgen.proj_ymin = std::min(wxgen.proj_ymin, w);
            if (sign > 0) wxgen.proj_extent_z = std::max(wxgen.proj_extent_z, std::fabs(x));
        }
    }
}

namespace {

// Extents of the sphere round the centre that holds every corner (and the axes where they count);
// centres the picture unless it is placed by hand.
void sphere_extents(bool manual) {
    const double* mc = wxgen.model_centre;
    double r = 0.0;
    if (model_present()) {
        const double ox = manual ? 0.0 : mc[1], oy = manual ? 0.0 : mc[2], oz = manual ? 0.0 : mc[3];
        for (int c = 1, n = corner_count(); c <= n; ++c) {
            const double dx = bc.corner_x[c] - ox, dy = bc.corner_y[c] - oy, dz = bc.corner_z[c] - oz;
            r = std::max(r, vec3::length(dx, dy, dz));
        }
    }
    if (get3D() && bc.symmetry_shown && bc.sym3d_crystal_scale > 0.0) r /= bc.sym3d_crystal_scale;
    wxgen.proj_extent_z = r;
    wxgen.proj_xmax = wxgen.proj_ymax = r;
    wxgen.proj_xmin = wxgen.proj_ymin = -r;
    if (axes_in_extents()) {
        // Half a unit beyond the longest axis, for its end and letter, in the drawing's length unit
        // (1 for a crystal drawn as typed).
        const double a = std::max({bc.cell_a[1], bc.cell_b[1], bc.cell_c[1]}) * bc.calc_extent2 * bc.axes_scale +
                         0.5 * drawing_length_unit(bc);
        wxgen.proj_xmax = std::max(wxgen.proj_xmax, wxgen.axes_disp_h + a);
        wxgen.proj_ymax = std::max(wxgen.proj_ymax, wxgen.axes_disp_v + a);
        wxgen.proj_xmin = std::min(wxgen.proj_xmin, wxgen.axes_disp_h - a);
        wxgen.proj_ymin = std::min(wxgen.proj_ymin, wxgen.axes_disp_v - a);
        wxgen.proj_extent_z = std::max(r, std::fabs(bc.axes_displacement_ff) + a);
    }
    if (manual) {
        wxgen.proj_xmax += wxgen.disp_h;
        wxgen.proj_xmin += wxgen.disp_h;
        wxgen.proj_ymax += wxgen.disp_v;
        wxgen.proj_ymin += wxgen.disp_v;
    } else {
        centre_picture(-(wxgen.proj_xmax + wxgen.proj_xmin) / 2.0 - mc[2], -(wxgen.proj_ymax + wxgen.proj_ymin) / 2.0 - mc[3]);
    }
}

// The extents by the scale mode, the automatic centring, and the scale that fits them (the scale
// is left alone where the mode fixes it).
void fit_extents(double width, double height, double& scale) {
    const bool manual = wxgen.centering_mode == centering_manual;
    bool fitted = true;
    switch (wxgen.scale_mode) {
    case scale_mode_universal:
        sphere_extents(manual);
        break;
    case scale_mode_each_view:
        newxymax();
        if (!manual) centre_picture(-(wxgen.proj_xmax + wxgen.proj_xmin) / 2.0, -(wxgen.proj_ymax + wxgen.proj_ymin) / 2.0);
        break;
    case scale_mode_fixed:
        if (!manual) {
            newxymax();
            centre_picture(-(wxgen.proj_xmax + wxgen.proj_xmin) / 2.0, -(wxgen.proj_ymax + wxgen.proj_ymin) / 2.0);
        }
        wxgen.scale_screen = wxgen.fixed_scale_screen * wxgen.device_dpi;
        wxgen.scale_output = wxgen.fixed_scale_print * wxgen.output_dpi_x;
        wxgen.scale_penplot = wxgen.fixed_scale_pen * wxgen.plotter_units_per_inch;
        fitted = false;
        break;
    default:
        break;
    }

    if (fitted) {
        double X, Y;
        if (manual) {
            X = std::max(std::fabs(wxgen.proj_xmin), std::fabs(wxgen.proj_xmax));
            Y = std::max(std::fabs(wxgen.proj_ymin), std::fabs(wxgen.proj_ymax));
        } else {
            X = (wxgen.proj_xmax - wxgen.proj_xmin) / 2.0;
            Y = (wxgen.proj_ymax - wxgen.proj_ymin) / 2.0;
        }
        scale = fit(wxgen.scale_margin_factor, width, height, X, Y) * wxgen.rescale_factor;
    }
}

}  // namespace

void maxscale(double width, double height, double& scale) {
    const double* mc = wxgen.model_centre;
    wxgen.view_center[1] = wxgen.persp_on ? mc[2] : 0.0;
    wxgen.view_center[2] = wxgen.persp_on ? mc[3] : 0.0;
    wxgen.view_center[3] = mc[1];
    // The axes are measured at the length they are drawn with: the one of this crystal, not of the
    // picture before (the first picture after a change of size would be fitted to the old axes).
    bc.draw_scale = derived_setting(bc.calc_extent2, first_start_draw_scale, "drawing scale");
    fit_extents(width, height, scale);

    if (wxgen.persp_on && wxgen.persp_distance < wxgen.proj_extent_z) {
        painterr("Perspective distance too small - corrected");
        // 2.5 beyond the deepest point, in the drawing's length unit (1 for a crystal drawn as
        // typed); where that is lost in the rounding of the extent, a millionth of the extent, so
        // that no corner lies in the eye.
        const double extent = wxgen.proj_extent_z;
        double distance = extent + 2.5 * drawing_length_unit(bc);
        if (!(distance > extent)) distance = extent + 1e-6 * extent;
        wxgen.persp_distance = derived_setting(distance, first_start_perspective_distance, "perspective distance");
        // The projected extents were measured from an eye among the corners: the picture is
        // fitted again as it is seen from the corrected distance.
        fit_extents(width, height, scale);
    }
    wxgen.scale_output = scale;
}

void step_perspective_distance(bool closer, double step) {
    ScaleChange change;
    if (closer)
        change.divide_setting(wxgen.persp_distance, false, "perspective distance");
    else
        change.multiply_setting(wxgen.persp_distance, false, "perspective distance");
    change.apply(step);
}

void getumax() {
    bc.output_scale = 0.0;
    for (int c = 1, n = corner_count(); c <= n; ++c) {
        const double d = vec3::length(bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]);
        bc.output_scale = std::max(bc.output_scale, d);
    }
}

void setscpr() {
    if (wxgen.dash_length == 0.0) wxgen.dash_length = static_cast<double>(0.2f);
    if (wxgen.dash_ratio == 0.0) wxgen.dash_ratio = 0.5;
    bc.plot_scale = wxgen.plotter_units_per_inch * wxgen.dash_length;
    wxgen.dash_length_out = wxgen.dash_length * wxgen.output_dpi_x;
    wxgen.dash_length_dots = wxgen.device_dpi * wxgen.dash_length;
}

void Resetscale(int restore) {
    if (restore == 0) {
        wxgen.last_fixed_scale_screen = wxgen.fixed_scale_screen;
        wxgen.last_fixed_scale_print = wxgen.fixed_scale_print;
        wxgen.last_fixed_scale_pen = wxgen.fixed_scale_pen;
        wxgen.last_rescale_factor = wxgen.rescale_factor;
        wxgen.last_disp_h = wxgen.disp_h;
        wxgen.last_disp_v = wxgen.disp_v;
        wxgen.last_scale_mode = wxgen.scale_mode;
        wxgen.last_centering_mode = wxgen.centering_mode;
    } else {
        wxgen.fixed_scale_screen = wxgen.last_fixed_scale_screen;
        wxgen.fixed_scale_print = wxgen.last_fixed_scale_print;
        wxgen.fixed_scale_pen = wxgen.last_fixed_scale_pen;
        wxgen.rescale_factor = wxgen.last_rescale_factor;
        wxgen.disp_h = wxgen.last_disp_h;
        wxgen.disp_v = wxgen.last_disp_v;
        wxgen.scale_mode = wxgen.last_scale_mode;
        wxgen.centering_mode = wxgen.last_centering_mode;
    }
}

void fscale() {
    wxgen.scale_screen = wxgen.rescale_factor * wxgen.fixed_scale_screen * wxgen.device_dpi;
    wxgen.scale_output = wxgen.rescale_factor * wxgen.fixed_scale_print * wxgen.output_dpi_x;
    wxgen.scale_penplot = wxgen.rescale_factor * wxgen.fixed_scale_pen * wxgen.plotter_units_per_inch;
}

void center() {
    double ymin = 10000.0, ymax = -10000.0, zmin = 10000.0, zmax = -10000.0;
    for (int c = 1, n = corner_count(); c <= n; ++c) {
        ymin = std::min(ymin, bc.corner_y[c]);
        ymax = std::max(ymax, bc.corner_y[c]);
        zmin = std::min(zmin, bc.corner_z[c]);
        zmax = std::max(zmax, bc.corner_z[c]);
    }
    centre_picture(-(ymin + ymax) / 2.0, -(zmin + zmax) / 2.0);
}

void getxymax() {
    wxgen.proj_xmax = 0.0;
    wxgen.proj_ymax = 0.0;
    for (int c = 1, n = corner_count(); c <= n; ++c) {
        double h, w;
        project(bc.corner_x[c], bc.corner_y[c], bc.corner_z[c], h, w);
        wxgen.proj_xmax = std::max(wxgen.proj_xmax, std::fabs(h + wxgen.disp_h));
        wxgen.proj_ymax = std::max(wxgen.proj_ymax, std::fabs(w + wxgen.disp_v));
    }
}

void teminit() {
    wxgen.view_center[1] = wxgen.view_center[2] = wxgen.view_center[3] = 0.0;
    islcsph = 20;
    istksph = 10;
    islccyl = 20;
    istkcyl = 1;
}

void savescale(int restore) {
    ScreenScaling& s = saved_screen;
    if (restore == 0) {
        s = {wxgen.center_x,     wxgen.center_y,   wxgen.disp_h,
             wxgen.disp_v,       wxgen.scale_screen, wxgen.device_dpi,
             wxgen.fixed_scale_screen};
    } else {
        wxgen.center_x = s.center_x;
        wxgen.center_y = s.center_y;
        wxgen.disp_h = s.disp_h;
        wxgen.disp_v = s.disp_v;
        wxgen.scale_screen = s.scale_screen;
        wxgen.device_dpi = s.device_dpi;
        wxgen.fixed_scale_screen = s.fixed_scale_screen;
        wxgen.dash_length_dots = wxgen.device_dpi * wxgen.dash_length;
    }
}

void iscale(double width, double height, double& scale) {
    if (bc.zone_drawing_active && bc.section_scaling == 0 && bc.nsection_corners > 2) {
        secscl(width, height, scale);
        return;
    }
    double X, Y;
    if (wxgen.scale_mode != scale_mode_universal) {
        getxymax();
        X = wxgen.proj_xmax;
        Y = wxgen.proj_ymax;
    } else {
        getumax();
        X = Y = bc.output_scale;
    }
    const double f = bc.display_mode ? 0.9 : 0.96;
    scale = fit(f, width, height, X, Y);

    double longest = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        double len = 0.0;
        for (int c = 0; c < 3; ++c) len += bc.xtl_axes[3 * axis + c][1] * bc.xtl_axes[3 * axis + c][1];
        longest = std::max(longest, std::sqrt(len));
    }
    if (longest > 0.0 && scale > 0.0)
        bc.draw_scale = derived_setting(std::min(0.99 * width / longest, 0.99 * height / longest) / scale,
                                        first_start_draw_scale, "drawing scale");
}

void secscl(double width, double height, double& scale) {
    wxgen.proj_xmax = 0.0;
    wxgen.proj_ymax = 0.0;
    const int n = std::clamp(bc.nsection_corners, 0, cap_section_corners);
    for (int c = 1; c <= n; ++c) {
        wxgen.proj_xmax = std::max(wxgen.proj_xmax, std::fabs(wxgen.disp_h + bc.section_x[2 * c - 1]));
        wxgen.proj_ymax = std::max(wxgen.proj_ymax, std::fabs(wxgen.disp_v + bc.section_y[2 * c - 1]));
    }
    const double f = bc.display_mode ? 0.9 : 0.96;
    scale = fit(f, width, height, wxgen.proj_xmax, wxgen.proj_ymax);
}
