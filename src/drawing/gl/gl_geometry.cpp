/*
 * Draws the crystal with immediate-mode OpenGL calls, so a current context is needed throughout.
 * plot3d draws edges and crystal axes; polyface draws the faces, back ones before front ones, and
 * then the labels. For a face, plotoneface sets the material and collects the edges in zedge, and
 * sortcor3d chains them into the outline zpolc, draws it and notes the face in face_order. These
 * buffers are shared by the whole file, so faces must be drawn one at a time. Model points become
 * GL points as y, z, x, scaled by GlUnits at the last moment.
 */
#include "gl_geometry.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gl_labels.h"
#include "gl_scene.h"
#include "gl_units.h"
#include "model/blocks.h"
#include "model/colours.h"
#include "model/composition_planes.h"
#include "model/numeric.h"
#include "model/perspective.h"
#include "model/pointgroups.h"
#include "model/striation_lines.h"
#include "model/ui_utils.h"
#include "model/vec3.h"
#include "scene_file_lengths.h"

namespace {

constexpr int max_face_edges = 100;
constexpr int max_sweeps = 51;
constexpr double edge_lift = 1.002;  // edge lines lie outside their faces

// Edges of the current face, counted from 1: edge, end, then GL coordinate. plotoneface fills it
// and sortcor3d reads it straight after.
double zedge[max_face_edges + 1][2][3];
// Outline of the current face, counted from 0.
double zpolc[2 * max_face_edges + 2][3];
// Faces in the order they were drawn since polyface last began.
std::vector<int> face_order;

// On other devices black and white output leaves the colours of faces and fills alone, whereas the
// edges and axes test output_bw by itself.
bool bw_screen_or_printer() { return wxgen.output_bw != 0 && (wxgen.output_device == output_device_screen || wxgen.output_device == output_device_dc); }

// Takes model axes. The factor f scales about the origin, so a value above 1 moves the point
// outward.
void vertex(const GlUnits& u, double x, double y, double z, double f = 1.0) { glVertex3d(u.to_gl(y * f), u.to_gl(z * f), u.to_gl(x * f)); }

// A ball of radius r (model lengths) about the point (GL axes, model lengths).
void ball_at(const GlUnits& u, double gx, double gy, double gz, double r) {
    // The matrix is saved and restored so that the shift does not carry over to what is drawn
    // next.
    glPushMatrix();
    glTranslated(u.to_gl(gx), u.to_gl(gy), u.to_gl(gz));
    gluSphere(scene_sphere(), u.to_gl(r), islcsph, istksph);
    glPopMatrix();
}

// The edge cylinders' radius where none is set.
double default_edge_radius(const GlUnits& u) { return u.scene_length(0.02); }

// The radius of the edge cylinders and corner balls: the typed one; one typed for another size of
// the crystal (a crystal multiplied without its view) the default.
double edge_radius(const drawing_state& ds, const GlUnits& u) {
    return scene_file_edge_radius(ds.threed_cylinder_radius, default_edge_radius(u), u.unit);
}

// Fills count as varying colours because a fill changes the material, and the next face must set
// its own again.
bool colours_vary(const crystal_model& m, const drawing_state& ds) {
    return (ds.crystal_colors_individual != 0 && m.ncrystal > 1) || ds.threed_use_fills != 0;
}

unsigned crystal_colour(const drawing_state& ds, int k) {
    if (bw_screen_or_printer()) return 0xFFFFFF;
    // A crystal number out of range falls back to crystal 1.
    if (k < 1 || k > cap_crystals) k = 1;
    return static_cast<unsigned>(ds.crystal_colors[k]);
}

// Real faces hold the numbers up to nfaces_real; the imaginary ones that close an open form come
// after them.
bool imaginary(const crystal_model& m, int f) { return f > m.nfaces_real; }

void corner_sphere(const crystal_model& m, const drawing_state& ds, int c, const GlUnits& u) {
    ball_at(u, m.corner_y[c], m.corner_z[c], m.corner_x[c], edge_radius(ds, u));
}

void draw_edges(const crystal_model& m, const drawing_state& ds, const GlUnits& u) {
    const bool cylinders = ds.threed_edges_cylinders != 0;
    // When back edges are left out, a ball belongs just at corners where a drawn cylinder ends.
    // use counts those ends per corner; otherwise it stays empty and is not read.
    const bool count_use = ds.back_edge_style == back_edges_none && cylinders;
    std::vector<int> use(count_use ? m.ncorner + 1 : 0, 0);
    const bool faces = ds.threed_show_faces != 0;
    const double r = ds.threed_cylinder_radius > 0.0 ? edge_radius(ds, u) : default_edge_radius(u);

    for (int e = 1; e <= m.nedge; ++e) {
        const int c1 = m.edge_c1[e], c2 = m.edge_c2[e];
        if (c1 < 1 || c2 < 1 || c1 > cap_corners || c2 > cap_corners) continue;
        bool imag = false;
        // Two imaginary faces mean the edge is no part of the open form; one means it borders the
        // opening.
        if (m.open_form) {
            const int n = int(imaginary(m, m.edge_f1[e])) + int(imaginary(m, m.edge_f2[e]));
            if (n == 2) continue;
            imag = n == 1;
        }
        // The midpoint stands for the edge in the visibility test, which may change kind from its
        // start value front.
        const double mx = (m.corner_x[c1] + m.corner_x[c2]) * 0.5;
        const double my = (m.corner_y[c1] + m.corner_y[c2]) * 0.5;
        const double mz = (m.corner_z[c1] + m.corner_z[c2]) * 0.5;
        int kind = edge_kind_front;
        edge_visibility(m, ds, e, kind, mx, my, mz);
        if (ds.back_edge_style == back_edges_none) {
            if (kind != edge_kind_front) continue;
            // Reached for visible edges alone, so corners that lie wholly behind keep a count of
            // 0.
            if (count_use) {
                ++use[c1];
                ++use[c2];
            }
        }
        unsigned colour;
        if (wxgen.output_bw)
            colour = grey_of_pattern(ds.pattern_edges_front);
        else if (imag)
            colour = ds.color_edges_imag;
        else
            colour = kind == edge_kind_back ? ds.color_edges_back : ds.color_edges_front;

        if (!cylinders) {
            glcoline(colour);
            // Where faces are drawn the line is moved out by the factor 1.002, so that it does not
            // lie in the same plane as the faces beside it; without faces the true position is
            // used.
            const double f = faces ? edge_lift : 1.0;
            glBegin(GL_LINES);
            vertex(u, m.corner_x[c1], m.corner_y[c1], m.corner_z[c1], f);
            vertex(u, m.corner_x[c2], m.corner_y[c2], m.corner_z[c2], f);
            glEnd();
        } else {
            glcolmat(colour, ds.material_edges);
            const double dx = m.corner_x[c1] - m.corner_x[c2], dy = m.corner_y[c1] - m.corner_y[c2],
                         dz = m.corner_z[c1] - m.corner_z[c2];
            // line3d divides by this length, so an edge without extent is skipped.
            const double len = vec3::length(dx, dy, dz);
            if (len > 0.0)
                line3d(u, m.corner_y[c1], m.corner_z[c1], m.corner_x[c1], m.corner_y[c2], m.corner_z[c2],
                       m.corner_x[c2], r, len, 0);
        }
    }

    if (!cylinders) return;
    // The test of count_use has to come first, as use is empty when it is false.
    const auto sphere_wanted = [&](int c) { return !count_use || use[c] > 0; };
    // In a closed form all corners share one colour, so the material is set once.
    if (!m.open_form) {
        glcolmat(wxgen.output_bw ? grey_of_pattern(ds.pattern_edges_front) : ds.color_edges_front, ds.material_edges);
        for (int c = 1; c <= m.ncorner; ++c)
            if (sphere_wanted(c)) corner_sphere(m, ds, c, u);
        return;
    }
    for (int c = 1; c <= m.ncorner; ++c) {
        if (!sphere_wanted(c)) continue;
        bool any_real = false, any_imag = false;
        for (int k = 1; k <= std::min(m.corner_nface[c], cap_corner_faces); ++k) {
            if (imaginary(m, m.corner_face[k][c]))
                any_imag = true;
            else
                any_real = true;
        }
        // A corner with imaginary faces alone, or with no faces, gets no ball.
        if (!any_real) continue;
        unsigned colour = any_imag ? ds.color_edges_imag : ds.color_edges_front;
        if (wxgen.output_bw) colour = grey_of_pattern(ds.pattern_edges_front);
        glcolmat(colour, ds.material_edges);
        corner_sphere(m, ds, c, u);
    }
}

// Pull an axis end towards the view axis so that its perspective image is its orthographic one.
void unproject_axis_end(double& x, double& y, double& z) {
    // Perspective enlarges the offset from the view centre by f, so the offset is divided by f
    // beforehand. With distance 10, x = 2 and the centre at 0, f is 10 / 8 = 1.25 and y = 1
    // becomes 0.8, which is seen at 1 again. x itself is not changed. A zero denominator or
    // distance leaves the point as it is.
    double denom = wxgen.persp_distance - x;
    if (wxgen.centering_mode == centering_automatic) denom += wxgen.view_center[3];
    if (denom == 0.0) return;
    const double f = wxgen.persp_distance / denom;
    if (f == 0.0) return;
    y = (y - wxgen.view_center[1]) / f + wxgen.view_center[1];
    z = (z - wxgen.view_center[2]) / f + wxgen.view_center[2];
}

void draw_axis(const crystal_model& m, const drawing_state& ds, int k, const double a[3], const double b[3],
               const GlUnits& u) {
    // Works on a copy: draw_axes still needs the undisplaced ends to derive the fourth axis.
    double p[2][3] = {{a[0], a[1], a[2]}, {b[0], b[1], b[2]}};
    for (auto& q : p) {
        q[0] += ds.axes_displacement_ff;
        q[1] += wxgen.axes_disp_h;
        q[2] += wxgen.axes_disp_v;
        if (wxgen.persp_on && ds.sym3d_option_a == 0) unproject_axis_end(q[0], q[1], q[2]);
    }
    const double r = ds.threed_cylinder_radius > 0.0 ? edge_radius(ds, u) : default_edge_radius(u);
    // The colour or material is already set by draw_axes for all the axes.
    if (ds.threed_edges_cylinders == 0) {
        glBegin(GL_LINES);
        vertex(u, p[0][0], p[0][1], p[0][2]);
        vertex(u, p[1][0], p[1][1], p[1][2]);
        glEnd();
    } else {
        const double dx = p[0][0] - p[1][0], dy = p[0][1] - p[1][1], dz = p[0][2] - p[1][2];
        const double len = vec3::length(dx, dy, dz);
        if (len > 0.0) line3d(u, p[0][1], p[0][2], p[0][0], p[1][1], p[1][2], p[1][0], r, len, 0);
        // The balls close the cylinder, which is drawn without caps.
        for (auto& q : p) ball_at(u, q[1], q[2], q[0], r);
    }
    if (ds.axes_shown) {
        jfhgt = iaxfhgt;
        glListBase(FontBase);
        const char* name = axis_label_name(k, m.xtl_system[1], m.xtl_rhombo[1]);
        // The name stands at the second point, the + end. The font height and list base are set
        // just before it.
        labelgl(u, p[1][0], p[1][1], p[1][2], u.scene_length(0.1), name, 0xFFFFFF, 0x000000, 0.0, 0.0, ds.labels_opaque,
                static_cast<int>(std::char_traits<char>::length(name)), 1);
    }
}

void draw_axes(const crystal_model& m, const drawing_state& ds, const GlUnits& u) {
    const unsigned colour = wxgen.output_bw ? grey_of_pattern(ds.pattern_axes) : ds.color_axes;
    if (ds.threed_edges_cylinders == 0)
        glcoline(colour);
    else
        glcolmat(colour, ds.material_edges);
    const double keep_h = wxgen.disp_h, keep_v = wxgen.disp_v;
    // The shift of the picture is held at zero while the axis ends are worked out and restored
    // below, so the function must not return in between.
    wxgen.disp_h = wxgen.disp_v = 0.0;
    double ends[3][2][3];
    for (int k = 0; k < 3; ++k) {
        axis_end_points(m, ds, k, ends[k][0], ends[k][1]);
        // axis_end_points counts the axes from 0, draw_axis from 1.
        draw_axis(m, ds, k + 1, ends[k][0], ends[k][1], u);
    }
    if (axis_count(pg_fold(m.point_group[1]), m.xtl_rhombo[1]) == 4) {
        // a3 = -(a1 + a2): its + end is the negated sum of the + ends.
        double a[3], b[3];
        for (int i = 0; i < 3; ++i) {
            b[i] = -(ends[0][1][i] + ends[1][1][i]);
            a[i] = -b[i];
        }
        draw_axis(m, ds, 4, a, b, u);
    }
    wxgen.disp_h = keep_h;
    wxgen.disp_v = keep_v;
}

// Face labels of polyface.
void label_faces(const crystal_model& m, const drawing_state& ds, const GlUnits& u) {
    const bool faces = ds.threed_show_faces != 0;
    for (int f = 1; f <= m.nface; ++f) {
        if (m.face_centre[f][4] < 2.0) continue;
        const int form = m.face_form[f];
        if (form < 1 || form > cap_forms || !m.form_present[form]) continue;
        // In a twin the faces where the crystals meet are not labelled.
        if (m.ncrystal > 1 && m.ncplane > 0 && is_composition_face(m, f)) continue;
        const double facing = face_facing(m, f);
        unsigned colour;
        if (facing >= 0.0) {
            colour = ds.labels_color_front;
        } else {
            // Labels of back faces appear when they are asked for and no faces are drawn that
            // would cover them.
            if (!ds.labels_back_faces || faces) continue;
            colour = ds.labels_color_back;
        }
        double cx = m.face_centre[f][1], cy = m.face_centre[f][2], cz = m.face_centre[f][3];
        // cx + dx is the depth the label is meant for. With faces drawn it is brought in front of
        // the whole crystal: for zmax = 3, a scene length of 1 and cx = 1, dx is 3 and the depth
        // 4.
        double dx = 0.0;
        if (!wxgen.persp_on) {
            if (faces) dx = zmax + u.scene_length(1.0) - cx;
        } else {
            // In perspective a label brought forward would drift on the screen, so y and z are
            // moved along the line of sight. With d = 10, cx = 2 and e = 5 the factor is 5 / 8: an
            // offset of 0.8 becomes 0.5, and 0.8 / 8 and 0.5 / 5 are the same image. Without faces
            // e equals cx.
            const double e = faces ? zmax + u.scene_length(0.2) + wxgen.view_center[3] : cx;
            double d = wxgen.persp_distance;
            if (wxgen.centering_mode == centering_automatic) d += wxgen.view_center[3];
            const double denom = d - cx;
            const double fct = denom != 0.0 ? (d - e) / denom : 1.0;
            cy = (cy - wxgen.view_center[1]) * fct + wxgen.view_center[1];
            cz = wxgen.view_center[2] + (cz - wxgen.view_center[2]) * fct;
            cx = 0.0;
            dx = e;
        }
        FaceLabelText text;
        if (ds.labels_mode == labels_letters) {
            // A letter text that fills its array has no terminating zero, so the length is
            // bounded.
            text.first.assign(m.form_letter[form], strnlen(m.form_letter[form], form_letter_len));
        } else {
            text = face_label_text(m.face_hkl[f][1], m.face_hkl[f][2], m.face_hkl[f][3],
                                   ds.labels_parentheses != 0, ds.labels_signs_before != 0);
        }
        if (text.second.empty())
            labelgl(u, cx, cy, cz, dx, text.first.c_str(), 0xFFFFFF, colour, 0.0, 0.0, ds.labels_opaque,
                    static_cast<int>(text.first.size()), 1);
        else
            label_two_lines(u, cx, cy, cz, dx, text, colour, ds.labels_opaque);
    }
}

}  // namespace

// Above 0 the face looks towards the viewer, below 0 away; callers count 0 as front. Without
// perspective the view runs along x and the x part of the normal decides. With it, the normal is
// measured against the direction from the face centre to the eye: an eye at (5, 0, 0) and a face
// at (0, 1, 0) with normal (0, 1, 0) give -1 / 5.1, a back face, where the parallel view gives 0.
double face_facing(const crystal_model& m, int f) {
    if (!wxgen.persp_on) return m.face_nx[f];
    const double ex = wxgen.persp_distance - m.face_centre[f][1];
    const double ey = wxgen.view_center[1] - m.face_centre[f][2];
    const double ez = wxgen.view_center[2] - m.face_centre[f][3];
    const double len = vec3::length(ex, ey, ez);
    if (len == 0.0) return 0.0;
    return (m.face_nx[f] * ex + m.face_ny[f] * ey + m.face_nz[f] * ez) / len;
}

// Finds the turn that takes +z, along which gluCylinder builds, to the direction (dx, dy, dz). The
// direction must have length 1, since dz is used as the cosine. The angle is in degrees, as
// glRotated wants it.
void cylinder_rotation(double dx, double dy, double dz, double& angle, double& ax, double& ay, double& az) {
    // Rounding can push the cosine just past 1, where acos gives NaN.
    double cosine = std::clamp(dz, -1.0, 1.0);
    angle = std::acos(cosine) / (wxgen.deg_to_rad > 0.0 ? wxgen.deg_to_rad : M_PI / 180.0);
    // The axis is the reverse of z cross d, which is why the angle is negated at the end. For d =
    // (1, 0, 0) the result is -90 degrees about (0, -1, 0), the same as +90 about y, and +z goes
    // to +x.
    ax = dy;
    ay = -dx;
    az = 0.0;
    if (ax * ax + ay * ay < 1e-24) {
        // Along the z axis: no turn, or half a turn about x when antiparallel.
        ax = 1.0;
        ay = 0.0;
        angle = cosine < 0.0 ? 180.0 : 0.0;
        return;
    }
    angle = -angle;
}

// Points are in GL axes and model lengths. length must be the distance between them, since
// dividing by it gives the unit direction. The cylinder starts at the second point and runs to the
// first.
void line3d(const GlUnits& u, double x1, double y1, double z1, double x2, double y2, double z2, double r, double length, int caps,
            int slices) {
    if (length <= 0.0) return;
    if (slices <= 0) slices = islccyl;
    double angle, ax, ay, az;
    cylinder_rotation((x1 - x2) / length, (y1 - y2) / length, (z1 - z2) / length, angle, ax, ay, az);
    // Scaled to GL units after the direction is formed; doing it earlier would divide model
    // lengths by a GL length.
    r = u.to_gl(r);
    length = u.to_gl(length);
    glPushMatrix();
    glTranslated(u.to_gl(x2), u.to_gl(y2), u.to_gl(z2));
    glRotated(angle, ax, ay, az);
    gluCylinder(scene_cylinder(), r, r, length, slices, istkcyl);
    // A gluDisk faces +z, which is outward at the far end. At the near end it is turned half round
    // so that it also faces outward.
    if (caps == 1) {
        glPushMatrix();
        glTranslated(0.0, 0.0, length);
        gluDisk(scene_disk(), 0.0, r, slices, 1);
        glPopMatrix();
        glPushMatrix();
        glRotated(180.0, 0.0, 1.0, 0.0);
        gluDisk(scene_disk(), 0.0, r, slices, 1);
        glPopMatrix();
    }
    glPopMatrix();
}

// Uses the same lift as the edge lines, so lines on a face are not lost in its plane.
void drwstr3d(const drawing_state& ds, const GlUnits& u, double x1, double y1, double z1, double x2, double y2, double z2) {
    const double f = ds.threed_show_faces ? edge_lift : 1.0;
    glBegin(GL_LINES);
    vertex(u, x1, y1, z1, f);
    vertex(u, x2, y2, z2, f);
    glEnd();
}

void gl_striations(const crystal_model& m, const drawing_state& ds, const GlUnits& u) {
    // Set once for all the striations, as the callback draws lines without touching the material.
    glcolmat(static_cast<unsigned>(ds.color_striations), ds.material_faces);
    striation_lines(m, ds, [&ds, &u](double x1, double y1, double z1, double x2, double y2, double z2) {
        drwstr3d(ds, u, x1, y1, z1, x2, y2, z2);
        return true;
    });
}

void plot3d(const crystal_model& m, const drawing_state& ds, int type, const GlUnits& u) {
    if (type != draw_type_gl) return;
    if (ds.threed_show_edges && m.nedge > 0) draw_edges(m, ds, u);
    // Stereo drawing leaves out the crystal axes.
    if (ds.show_axes && wxgen.draw_mode != draw_mode_gl_stereo) draw_axes(m, ds, u);
}

void polyface(const crystal_model& m, const drawing_state& ds, int type, const GlUnits& u) {
    if (type != draw_type_gl) return;
    face_order.clear();
    double opacity = ds.threed_opacity;
    // The negated test also catches NaN and makes the faces opaque.
    if (!(opacity >= 0.0 && opacity <= 1.0)) opacity = 1.0;
    const bool transparent = opacity <= 0.999;
    const bool faces = ds.threed_show_faces != 0;
    if (faces) {
        if (transparent) {
            // Holds for the materials set while the faces are drawn, and goes back to 1 below so
            // that labels and later drawing are opaque.
            wxgen.gl_opacity_current = opacity;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        // The exact opposite of colours_vary, which plotoneface tests. The two must stay opposite:
        // otherwise faces would be drawn with whatever material was left over.
        if ((ds.crystal_colors_individual == 0 || m.ncrystal <= 1) && ds.threed_use_fills == 0)
            glcolmat(crystal_colour(ds, 1), ds.material_faces);
        // Pass 0 draws back faces, pass 1 front faces. Blending mixes a face with what is already
        // there, so with transparency the back ones must come first. In an open form they can be
        // seen through the opening. An opaque closed crystal hides them, and pass 0 is dropped.
        const int first_pass = (!transparent && !m.open_form) ? 1 : 0;
        for (int pass = first_pass; pass <= 1; ++pass) {
            for (int f = 1; f <= std::min(m.nface, cap_faces); ++f) {
                if (m.open_form && imaginary(m, f)) continue;
                const bool front = face_facing(m, f) >= 0.0;
                if (front != (pass == 1)) continue;
                plotoneface(m, ds, f, type, u);
            }
        }
        if (transparent) {
            glDisable(GL_BLEND);
            wxgen.gl_opacity_current = 1.0;
        }
    }
    if (ds.labels_mode != labels_none && m.cartesian_mode == 0) label_faces(m, ds, u);
}

void plotoneface(const crystal_model& m, const drawing_state& ds, int f, int type, const GlUnits& u) {
    const bool faces = ds.threed_show_faces != 0;
    if (faces && colours_vary(m, ds)) glcolmat(crystal_colour(ds, m.face_xtl[f]), ds.material_faces);
    if (ds.threed_use_fills) {
        // The loop does not stop at the first match: where several fills apply, the last one sets
        // the material.
        for (int j = 1; j <= std::min(m.nfill, cap_fills); ++j) {
            // A fill with crystal number 0 applies to all crystals.
            if (m.fill_xtl[j] != 0 && m.fill_xtl[j] != m.face_xtl[f]) continue;
            bool applies;
            if (m.fill_kind[j] == fill_kind_form) {
                applies = m.fill_num[j] == m.face_form[f];
            } else if (m.cartesian_mode) {
                applies = true;
                // Cartesian faces are compared by their three q values within the tolerance, the
                // others by equal indices.
                for (int i = 1; i <= 3; ++i)
                    applies = applies && std::fabs(m.fill_q[i][j] - m.face_q[f][i]) <= wxgen.eq_tolerance;
            } else {
                applies = m.fill_hkl[1][j] == m.face_hkl[f][1] && m.fill_hkl[2][j] == m.face_hkl[f][2] &&
                          m.fill_hkl[3][j] == m.face_hkl[f][3];
            }
            if (!applies) continue;
            unsigned colour;
            if (m.fills_state == fills_applied)
                colour = bw_screen_or_printer() ? grey_of_pattern(m.fill_pattern[j]) : m.fill_color[j];
            else
                colour = bw_screen_or_printer() ? grey_of_pattern(m.form_pattern[j]) : m.form_color[j];
            glcolmat(colour, ds.material_faces);
        }
    }
    if (!faces) return;
    int n = 0;
    // A positive threed_faces_count limits the edges searched.
    const int last = std::min(ds.threed_faces_count > 0 ? ds.threed_faces_count : m.nedge, cap_edges);
    for (int e = 1; e <= last; ++e) {
        if (m.edge_f1[e] != f && m.edge_f2[e] != f) continue;
        if (n == max_face_edges) {
            // The whole face is given up, not just the surplus edges, since a partial outline
            // would be wrong.
            painterr("Too many edges on face for fill");
            return;
        }
        ++n;
        const int cs[2] = {m.edge_c1[e], m.edge_c2[e]};
        for (int s = 0; s < 2; ++s) {
            const int c = std::clamp(cs[s], 0, cap_corners);
            zedge[n][s][0] = u.to_gl(m.corner_y[c]);
            zedge[n][s][1] = u.to_gl(m.corner_z[c]);
            zedge[n][s][2] = u.to_gl(m.corner_x[c]);
        }
    }
    // Fewer than three edges enclose no area; such a face is neither drawn nor noted in
    // face_order.
    if (n >= 3) sortcor3d(m, n, f, type, u);
}

void sortcor3d(const crystal_model& m, int n, int f, int type, const GlUnits& u) {
    std::vector<bool> used(n + 1, false);
    int count = 2;
    for (int i = 0; i < 3; ++i) {
        zpolc[0][i] = zedge[1][0][i];
        zpolc[1][i] = zedge[1][1][i];
    }
    used[1] = true;
    // Exact equality is enough, because edges that meet were filled from the same corner entry
    // through the same conversion.
    const auto same = [](const double* a, const double* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; };
    // The outline starts with both ends of edge 1 and grows at its tail. An edge may fit at either
    // end, and take is the end that is still new. Edges that do not fit yet wait for a later
    // sweep.
    for (int sweep = 0; sweep < max_sweeps && count < n; ++sweep) {
        for (int e = 2; e <= n && count < n; ++e) {
            if (used[e]) continue;
            const double* tail = zpolc[count - 1];
            int take = -1;
            if (same(zedge[e][0], tail))
                take = 1;
            else if (same(zedge[e][1], tail))
                take = 0;
            if (take < 0) continue;
            used[e] = true;
            for (int i = 0; i < 3; ++i) zpolc[count][i] = zedge[e][take][i];
            ++count;
        }
    }
    // An outline that could not be completed is not drawn.
    if (count < n) return;

    const double* p0 = zpolc[0];
    const double* p1 = zpolc[1];
    const double* p2 = zpolc[2];
    const double a[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double b[3] = {p0[0] - p1[0], p0[1] - p1[1], p0[2] - p1[2]};
    // Cross product of the two sides that meet at the second corner. For (0, 0), (1, 0), (1, 1) in
    // x and y it gives +z, so counter-clockwise corners have the normal towards the viewer.
    double nrm[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double outward[3] = {m.face_ny[f], m.face_nz[f], m.face_nx[f]};
    // The model normal is read as y, z, x to match the GL axes. If the two disagree, the normal is
    // turned round and the corners are drawn backwards, 3 2 1 0 for a square, so that winding and
    // normal stay matched.
    const bool reverse = nrm[0] * outward[0] + nrm[1] * outward[1] + nrm[2] * outward[2] <= 0.0;
    if (reverse)
        for (double& v : nrm) v = -v;
    if (type == draw_type_gl) {
        face_order.push_back(f);
        glNormal3d(nrm[0], nrm[1], nrm[2]);
        glBegin(GL_POLYGON);
        for (int i = 0; i < count; ++i) {
            const double* p = zpolc[reverse ? count - 1 - i : i];
            glVertex3d(p[0], p[1], p[2]);
        }
        glEnd();
    }
    glEnable(GL_LIGHTING);
}

// The pointer holds until the next face is drawn or polyface starts afresh; with count 0 it must
// not be read.
const int* last_face_order(int& count) {
    count = static_cast<int>(face_order.size());
    return face_order.data();
}
