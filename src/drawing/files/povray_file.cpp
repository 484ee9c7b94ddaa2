/*
 * Writes the crystals as a POV-Ray scene: background plane, camera and light first, then faces,
 * edges and axes as far as they are switched on. PovScene carries the output file, the unit and
 * the edge radius to the writers; its point() and length() bring model values to one set of axes
 * and one scale. Each crystal is an intersection of half spaces, while edges, corners and axes are
 * cylinders and spheres of one radius. The target is replaced only when the final commit succeeds.
 */
#include "povray_file.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "blocks.h"
#include "colours.h"
#include "corners.h"
#include "numeric.h"
#include "output_file.h"
#include "perspective.h"
#include "pointgroups.h"
#include "scene_file_lengths.h"
#include "symmetry_geometry.h"
#include "textio.h"
#include "ui_utils.h"

namespace {

// A point already in the scene's axes and unit, as PovScene::point returns it.
struct Pov {
    double v[3];
};

// The scene being written: its lengths are model lengths in the unit, so that a crystal of any
// size is written as at size 1.
struct PovScene {
    // Held by reference: the file must outlive the scene.
    OutputFile& out;
    LengthUnit unit;
    double edge_radius;  // model lengths

    double length(double model_length) const { return unit.in_unit(model_length); }
    // POV-Ray axes: (y, z, -x) of the model, shifted by the centre of the corners' box.
    Pov point(double x, double y, double z) const {
        // model_centre counts from 1. With the centre at the origin, model point (1, 2, 3) becomes
        // (2, 3, -1) before scaling; the model's x axis, which points to the viewer, thus runs
        // towards the camera at negative z.
        const double* c = wxgen.model_centre;
        return {{length(y - c[2]), length(z - c[3]), length(c[1] - x)}};
    }
};

// r: a model length.
void cylinder(const PovScene& scene, unsigned colour, const char* material, const Pov& a, const Pov& b, double r, bool capped) {
    OutputFile& out = scene.out;
    // POV-Ray refuses a cylinder whose two ends coincide.
    if (a.v[0] == b.v[0] && a.v[1] == b.v[1] && a.v[2] == b.v[2]) return;
    // The word "open" leaves off the end discs of the cylinder.
    out.printf("cylinder { <%f, %f, %f> <%f, %f, %f>, %f %s\n", a.v[0], a.v[1], a.v[2], b.v[0], b.v[1], b.v[2],
               scene.length(r), capped ? "" : "open");
    out.printf("  material {%s}\n", material);
    out.printf("  pigment { color rgb <%f, %f, %f> }\n", colour_fraction(colour, 0), colour_fraction(colour, 1), colour_fraction(colour, 2));
    out.printf("}\n");
}

void sphere(const PovScene& scene, unsigned colour, const char* material, double r, const Pov& p) {
    OutputFile& out = scene.out;
    out.printf("sphere { <%f, %f, %f> %f \n", p.v[0], p.v[1], p.v[2], scene.length(r));
    out.printf("  material {%s}\n", material);
    out.printf("  pigment {color rgb <%f, %f, %f> }\n", colour_fraction(colour, 0), colour_fraction(colour, 1), colour_fraction(colour, 2));
    out.printf("}\n");
}

void write_faces(const crystal_model& m, const drawing_state& ds, const PovScene& scene) {
    OutputFile& out = scene.out;
    out.printf("//Faces - generated as complete crystals\n\n");
    static const char* const material[] = {
        "#declare FaceMaterial = material {\n", "  texture {\n", "    finish {\n", "      ambient 0.3 \n",
        "      diffuse 0.3 \n", "      //brilliance 5.0 \n", "      reflection 0.5 \n", "      //phong 0.3 \n",
        "      //phong_size 60 \n", "      specular 1 \n", "      roughness .01 \n", "       //metallic \n", "    }\n",
        "  }\n", "  interior {\n", "    ior 1.65 \n", "    caustics  0.1\n", "    fade_distance 5.0 \n",
        "    fade_power 1.0 \n", "  }\n", "}\n"};
    for (const char* line : material) out.printf("%s", line);
    const double* c = wxgen.model_centre;
    const int ncrystal = std::min(m.ncrystal, static_cast<int>(cap_crystals));
    for (int k = 1; k <= ncrystal; ++k) {
        out.printf("\n#declare crystal%d = intersection {\n", k);
        // The face range is held to 1..cap_faces before it indexes the face arrays.
        const int first = std::max(m.xtl_face_first[k], 1), last = std::min(m.xtl_face_last[k], static_cast<int>(cap_faces));
        for (int f = first; f <= last; ++f) {
            // The plane moves with the box centre like the edges, so solid and edges coincide.
            const double d = m.face_dist[f] - (m.face_nx[f] * c[1] + m.face_ny[f] * c[2] + m.face_nz[f] * c[3]);
            // The normal is turned the same way as the points: (ny, nz, -nx). A POV-Ray plane is
            // solid on the side its normal points away from, so outward normals leave the crystal
            // as the common part. For normal (1, 0, 0), distance 5 and a centre at x = 2, d is 3.
            out.printf("  plane { < %f, %f, %f >, %f }\n", m.face_ny[f], m.face_nz[f], -m.face_nx[f], scene.length(d));
        }
        out.printf("}\n");
        out.printf("object { crystal%d \n", k);
        out.printf("  material { FaceMaterial }\n");
        const unsigned colour = static_cast<unsigned>(ds.crystal_colors[k]);
        // Filter and transmit of 0.3 each let the edges behind show through the faces.
        out.printf("  pigment { color rgbft < %f %f %f, 0.3, 0.3 > }\n", colour_fraction(colour, 0), colour_fraction(colour, 1),
                   colour_fraction(colour, 2));
        out.printf("  //scale <2.6,2.6,2.6>\n  //rotate <0, 0, 90>\n  //translate -.5*y\n}\n");
    }
}

void write_edges(const crystal_model& m, const drawing_state& ds, const PovScene& scene) {
    OutputFile& out = scene.out;
    out.printf("\n//Edges - all together \n\n");
    out.printf("#declare EdgeMaterial = material {\n  texture{\n    finish {\n");
    out.printf("      ambient %f\n", ds.material_edges.ambient);
    out.printf("      diffuse %f\n", ds.material_edges.diffuse);
    out.printf("      specular %f\n", ds.material_edges.specular);
    out.printf("    }\n  }\n}\n\n");
    const double r = scene.edge_radius;
    const unsigned front = wxgen.output_bw ? grey_of_pattern(ds.pattern_edges_front) : ds.color_edges_front;
    // In black and white, edges at imaginary faces get the same grey as the others.
    const unsigned imag_colour = wxgen.output_bw ? front : ds.color_edges_imag;
    const int nedge = std::min(m.nedge, static_cast<int>(cap_edges));
    for (int e = 1; e <= nedge; ++e) {
        const int c1 = m.edge_c1[e], c2 = m.edge_c2[e];
        if (c1 < 1 || c2 < 1 || c1 > cap_corners || c2 > cap_corners) continue;
        // Counts the imaginary faces at the edge: 0 is an ordinary edge, 1 the rim where real
        // faces end, drawn in its own colour, and 2 lies wholly between imaginary faces and is
        // left out.
        const int n = int(imaginary_face(m, m.edge_f1[e])) + int(imaginary_face(m, m.edge_f2[e]));
        if (n == 2) continue;
        cylinder(scene, n == 1 ? imag_colour : front, "EdgeMaterial", scene.point(m.corner_x[c1], m.corner_y[c1], m.corner_z[c1]),
                 scene.point(m.corner_x[c2], m.corner_y[c2], m.corner_z[c2]), r, false);
    }
    const int ncorner = std::min(m.ncorner, static_cast<int>(cap_corners));
    for (int c = 1; c <= ncorner; ++c) {
        unsigned colour = front;
        // Corners of an open form follow the edges: without a real face they are dropped, and with
        // both kinds they take the imaginary colour. For a closed form every corner has the front
        // colour.
        if (m.open_form) {
            bool any_real = false, any_imag = false;
            // The corner's face list has the position first and the corner second. The conditional
            // picks which of the two flags is set.
            for (int k = 1; k <= std::min(m.corner_nface[c], static_cast<int>(cap_corner_faces)); ++k)
                (imaginary_face(m, m.corner_face[k][c]) ? any_imag : any_real) = true;
            if (!any_real) continue;
            if (any_imag) colour = imag_colour;
        }
        // A sphere of the cylinders' radius closes the open ends that meet at the corner.
        sphere(scene, colour, "EdgeMaterial", r, scene.point(m.corner_x[c], m.corner_y[c], m.corner_z[c]));
    }
}

// Pull an axis end towards the view axis so that its perspective image is its orthographic one.
void unproject_axis_end(double& x, double& y, double& z) {
    double denom = wxgen.persp_distance - x;
    if (wxgen.centering_mode == centering_automatic) denom += wxgen.view_center[3];
    if (denom == 0.0) return;
    // f is the magnification perspective gives at depth x. Without automatic centring, a distance
    // of 10 and x = 2 give 10 / 8 = 1.25; an end 5 from the view centre is moved to 4, which
    // perspective enlarges back to 5.
    const double f = wxgen.persp_distance / denom;
    if (f == 0.0) return;
    y = (y - wxgen.view_center[1]) / f + wxgen.view_center[1];
    z = (z - wxgen.view_center[2]) / f + wxgen.view_center[2];
}

void write_axis(const drawing_state& ds, const PovScene& scene, unsigned colour, const double a[3], const double b[3]) {
    // Works on copies: write_axes still needs the ends without displacement for the third
    // hexagonal axis.
    double p[2][3] = {{a[0], a[1], a[2]}, {b[0], b[1], b[2]}};
    for (auto& q : p) {
        q[0] += ds.axes_displacement_ff;
        q[1] += wxgen.axes_disp_h;
        q[2] += wxgen.axes_disp_v;
        // Comes after the displacement, because the correction depends on the final position.
        if (wxgen.persp_on) unproject_axis_end(q[0], q[1], q[2]);
    }
    const Pov pa = scene.point(p[0][0], p[0][1], p[0][2]), pb = scene.point(p[1][0], p[1][1], p[1][2]);
    const double r = scene.edge_radius;
    cylinder(scene, colour, "EdgeMaterial", pa, pb, r, false);
    // The spheres round off the open ends of the axis.
    sphere(scene, colour, "EdgeMaterial", r, pa);
    sphere(scene, colour, "EdgeMaterial", r, pb);
}

void write_axes(const crystal_model& m, const drawing_state& ds, const PovScene& scene) {
    OutputFile& out = scene.out;
    out.printf("\n//Axes \n\n");
    const unsigned colour = wxgen.output_bw ? grey_of_pattern(ds.pattern_axes) : ds.color_axes;
    const double keep_h = wxgen.disp_h, keep_v = wxgen.disp_v;
    // The picture's shift is set to 0 while the axes are computed and restored at the end, so an
    // early return in between would lose it.
    wxgen.disp_h = wxgen.disp_v = 0.0;
    double ends[3][2][3];
    for (int k = 0; k < 3; ++k) {
        axis_end_points(m, ds, k, ends[k][0], ends[k][1]);
        write_axis(ds, scene, colour, ends[k][0], ends[k][1]);
    }
    // Hexagonal axes of crystal 1 have a third axis in the basal plane.
    if (pg_crystal_system(m.point_group[1]) == system_hexagonal && !m.xtl_rhombo[1]) {
        double a[3], b[3];
        for (int i = 0; i < 3; ++i) {
            // The three basal axes add up to zero, so the third is minus the sum of the first two.
            // Ends at (1, 0) and (-0.5, 0.866) in the basal plane give (-0.5, -0.866); a is the
            // opposite end.
            b[i] = -(ends[0][1][i] + ends[1][1][i]);
            a[i] = -b[i];
        }
        write_axis(ds, scene, colour, a, b);
    }
    wxgen.disp_h = keep_h;
    wxgen.disp_v = keep_v;
}

}  // namespace

bool write_povray_file(const crystal_model& m, const drawing_state& ds, const char* path) {
    OutputFile out;
    if (!out.open(path)) {
        painterr(out.failure("File open failed").c_str());
        return false;
    }
    // Set only after the file is open, so the early return above leaves the cursor alone; setarrow
    // below ends the wait.
    setwatch();
    const LengthUnit unit = LengthUnit::of(m);
    const double radius = scene_radius(m, ds);
    // Edges without a radius of their own: 0.02 in the scene's unit.
    const PovScene scene{out, unit, scene_file_edge_radius(ds.threed_cylinder_radius, unit.model_length(0.02), unit)};
    char time[32] = {}, date[32] = {};
    timeanddate(time, date);
    const unsigned bg = static_cast<unsigned>(wxgen.background_color);
    out.printf("//POV-Ray file by %s %s  Date: %s  Time: %s\n\n", quoted_text(wxgen.version_string.utf8_str().data()).c_str(),
               quoted_text(wxgen.release_date.utf8_str().data()).c_str(), date, time);
    out.printf("\n//Vertical background plane \n\n");
    // The camera stands at negative z, so a plane at twice the scene radius lies behind the
    // crystals.
    out.printf("plane { z, %f\n", scene.length(2 * radius));
    out.printf("  pigment { color rgb <%f, %f, %f> }\n", colour_fraction(bg, 0), colour_fraction(bg, 1), colour_fraction(bg, 2));
    out.printf("  finish { ambient 0.45 } \n} \n\n");
    out.printf("camera { \n");
    if (!wxgen.persp_on) out.printf("  orthographic\n");
    const double deg = wxgen.deg_to_rad > 0 ? wxgen.deg_to_rad : M_PI / 180.0;
    const double d = scene_file_camera_distance(wxgen.persp_distance, radius, unit);
    // atan(radius / d) is half the angle the scene fills, so three times it leaves a margin of
    // half the scene's width. Radius 1 at distance 10 gives about 17.1 degrees; a distance of 0
    // falls back to 90.
    const double angle = d != 0 ? 3 * std::atan(radius / d) / deg : 90.0;
    out.printf("  location <0.0, 0.0, %f> \n", scene.length(-d));
    out.printf("  direction <0.0, 0.0, 1> \n  up  <0.0, 1.0, 0.0> \n  right <4/3, 0.0, 0.0> \n");
    // The camera aims at the origin, where point() puts the centre of the corners' box.
    out.printf("  angle %f \n  look_at <0, 0, 0> \n} \n\n", angle);
    out.printf("light_source {<10, 10, -40> color <1,1,1>} \n\n");
    if (ds.threed_show_faces) write_faces(m, ds, scene);
    if (ds.threed_show_edges) write_edges(m, ds, scene);
    if (ds.show_axes) write_axes(m, ds, scene);
    const bool ok = out.commit();
    setarrow();
    if (!ok) painterr(out.failure("Writing the file failed").c_str());
    return ok;
}
