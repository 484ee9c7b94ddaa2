/*
 * Writes the crystal as VRML text, node after node, into an output file that counts as written
 * once its commit succeeds. The drawing functions work in model axes and lengths; Vrml swaps the
 * coordinates to y, z, x and scales them to the world's unit on the way out. A Material node stays
 * in force for the nodes that follow it in the same Separator, so a colour has to be written
 * before the geometry that uses it. VrmlSymmetry lets the shared symmetry traversal write through
 * the same Vrml object. The camera comes first, then symmetry axes, edges, crystal axes, faces and
 * mirror planes.
 */
#include "vrml_file.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "blocks.h"
#include "vec3.h"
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

// Size of the fixed arrays in write_face; a face with more edges than this is left out of the
// world.
constexpr int max_face_edges = 100;

// A point of the world: GL axes, the world's unit.
struct Gl {
    double v[3];
};

// The world's writer. Its lengths are model lengths in the unit, so that a crystal of any size is
// written as at size 1.
class Vrml {
public:
    // The file is held by reference and must outlive the writer.
    Vrml(OutputFile& out, LengthUnit unit) : out_(out), unit_(unit) {}

    double length(double model_length) const { return unit_.in_unit(model_length); }
    // Model (1, 2, 3) becomes (2, 3, 1) before scaling. The swap is cyclic, so handedness and with
    // it the winding of faces is kept.
    Gl point(double x, double y, double z) const { return {{length(y), length(z), length(x)}}; }
    Gl point(const double p[3]) const { return point(p[0], p[1], p[2]); }
    Gl corner(const crystal_model& m, int c) const { return point(m.corner_x[c], m.corner_y[c], m.corner_z[c]); }
    LengthUnit unit() const { return unit_; }

    void line_colour(unsigned c) {
        out_.printf(" Material { emissiveColor %f %f %f }\n", colour_fraction(c, 0), colour_fraction(c, 1), colour_fraction(c, 2));
    }

    // A VRML Material has finished colours and no separate lighting factors, so the factors of m
    // are multiplied in here: red 0.8 with diffuse 0.5 is written as 0.4. The highlight is grey,
    // as it leaves out the colour c.
    void material(unsigned c, const _mater& m, bool transparent, double opacity) {
        const double r = colour_fraction(c, 0), g = colour_fraction(c, 1), b = colour_fraction(c, 2);
        out_.printf(" Material { diffuseColor %f %f %f", r * m.diffuse, g * m.diffuse, b * m.diffuse);
        out_.printf(" ambientColor %f %f %f", r * m.ambient, g * m.ambient, b * m.ambient);
        if (m.specular != 0) {
            out_.printf("\n specularColor %f %f %f", m.specular, m.specular, m.specular);
            // VRML takes shininess from 0 to 1, where the OpenGL exponent runs from 0 to 128: 64
            // becomes 0.5.
            out_.printf(" shininess %f", m.shininess / 128.0);
        }
        if (m.emission != 0) out_.printf("\n emissiveColor %f %f %f", r * m.emission, g * m.emission, b * m.emission);
        // VRML counts the other way round: opacity 0.7 is transparency 0.3.
        if (transparent) out_.printf("\n transparency %f", 1.0 - opacity);
        out_.printf(" }\n");
    }

    void line(const Gl& a, const Gl& b) {
        // Written without a Separator: the coordinates stay current until the next Coordinate3,
        // which face and slab also write before they use any.
        out_.printf("Coordinate3 {point [ %f %f %f, %f %f %f ] } \n", a.v[0], a.v[1], a.v[2], b.v[0], b.v[1], b.v[2]);
        out_.printf("IndexedLineSet{coordIndex[0,1]}\n");
    }

    // r: a model length.
    void sphere(const Gl& p, double r) {
        // The Separator confines the translation to this ball; without it the shift would carry on
        // into the nodes written later.
        out_.printf("Separator { Translation { translation %f %f %f } Sphere { radius %f } }\n", p.v[0], p.v[1], p.v[2],
                    length(r));
    }

    // A cylinder from p2 towards p1 of radius r (a model length); along the view axis pointing down
    // it turns half a turn about x.
    void cylinder(const Gl& p1, const Gl& p2, double r, bool caps) {
        r = length(r);
        const double dx = p1.v[0] - p2.v[0], dy = p1.v[1] - p2.v[1], dz = p1.v[2] - p2.v[2];
        const double len = vec3::length(dx, dy, dz);
        // Coinciding ends give no direction, and the division below would fail.
        if (len <= 0) return;
        // A VRML cylinder stands along y, so the turn must take +y to the direction from p2 to p1.
        // The clamp keeps a quotient rounded just past 1 from making acos return NaN.
        const double a = std::acos(std::clamp(dy / len, -1.0, 1.0));
        // The axis is the reverse of y cross d, hence the negative angle. For d = (1, 0, 0) a is
        // pi/2 and the axis (0, 0, 1), and a turn of -pi/2 about it takes +y to +x.
        double ax = -dz, az = dx;
        double angle = -a;
        // Close to parallel with y the axis shrinks to nothing and no longer names a direction, so
        // x stands in with a turn of 0 or pi.
        if (vec3::length(ax, 0.0, az) < 1e-12 * len) {
            ax = 1.0;
            az = 0.0;
            angle = dy < 0 ? M_PI : 0.0;
        }
        out_.printf("Separator { Translation { translation %f %f %f } \n", p2.v[0], p2.v[1], p2.v[2]);
        out_.printf("Rotation { rotation %f %f %f %f } \n", ax, 0.0, az, angle);
        // VRML centres a cylinder on its origin. Moved by half its length along its own turned
        // axis, it starts at p2 and ends at p1.
        out_.printf("Translation { translation 0 %f 0 }\n", len / 2);
        if (caps)
            out_.printf("Cylinder { height %f radius %f } ", len, r);
        else
            out_.printf("Cylinder { height %f radius %f parts SIDES} ", len, r);
        out_.printf("}\n");
    }

    void face(const Gl* p, int n) {
        // One polygon through the corners in the order given, so the winding is the caller's to
        // settle.
        out_.printf("Coordinate3{point[\n");
        for (int i = 0; i < n; ++i) out_.printf(" %f %f %f,\n", p[i].v[0], p[i].v[1], p[i].v[2]);
        out_.printf("]}IndexedFaceSet {coordIndex[ ");
        for (int i = 0; i < n; ++i) out_.printf(" %d, ", i);
        out_.printf(" ]}\n");
    }

    // A slab: its top and bottom as faces, its sides as four-cornered face sets (GL axes, model lengths).
    void slab(const std::vector<SlabFace>& faces) {
        for (std::size_t k = 0; k < faces.size(); ++k) {
            std::vector<Gl> p;
            for (const auto& q : faces[k].corners)
                p.push_back({{length(q[0]), length(q[1]), length(q[2])}});
            // This relies on the order of slab_faces: top and bottom come first with as many
            // corners as the polygon, then the sides, whose four corners fit the fixed index list
            // below.
            if (k < 2) {
                face(p.data(), static_cast<int>(p.size()));
                continue;
            }
            out_.printf("Coordinate3{point[\n");
            for (const auto& q : p) out_.printf(" %f %f %f,\n", q.v[0], q.v[1], q.v[2]);
            out_.printf("]}IndexedFaceSet {coordIndex[ 0, 1, 2, 3 ]}\n");
        }
    }

private:
    OutputFile& out_;
    LengthUnit unit_;
};

// The symmetry elements as VRML nodes.
class VrmlSymmetry : public SymmetryPainter {
public:
    VrmlSymmetry(const drawing_state& ds, Vrml& w) : ds_(ds), w_(w) {}
    void axis(const double ep[3], const double em[3], double r, bool cylinder, unsigned colour) override {
        if (cylinder) {
            w_.material(colour, ds_.material_edges, false, 1.0);
            // The second argument is the fallback radius in the world's unit, not a model length.
            w_.cylinder(w_.point(ep), w_.point(em), radius(r, 0.02), false);
        } else {
            w_.line_colour(colour);
            w_.line(w_.point(ep), w_.point(em));
        }
    }
    void symbol_material(unsigned colour) override { w_.material(colour, ds_.material_faces, false, 1.0); }
    // For a polygon that slab_faces turns down the list is empty and nothing is written.
    void slab(const double (*corners)[3], int n, double h) override { w_.slab(slab_faces(corners, n, h)); }
    void spokes(const double centre[3], const SymbolPolygon& corners) override {
        // Written once, as the material holds for all the spokes that follow.
        w_.line_colour(0x000000u);
        for (const auto& p : corners) w_.line(w_.point(centre), w_.point(p.data()));
    }
    // No material is written here: the ball takes the one last in force.
    void centre(double r) override { w_.sphere(w_.point(0, 0, 0), radius(r, 0.12)); }
    // Transparency is a field of the VRML material, not a mode to switch on and off, so the empty
    // planes_begin and planes_end of the base class are enough.
    void plane_material(unsigned colour, bool transparent, double opacity) override {
        w_.material(colour, ds_.material_faces, transparent, opacity);
    }
    void disc(const double p1[3], const double p2[3], double radius) override {
        // The radius goes through unchanged as a model length; cylinder scales it. The caps close
        // the disc.
        w_.cylinder(w_.point(p1), w_.point(p2), radius, true);
    }

private:
    // A radius typed for another size of the crystal (one multiplied without it): the world's.
    double radius(double r, double in_unit) const {
        // Radii travel as model lengths and are scaled on writing, so the fallback is first
        // brought from the world's unit to a model length.
        return scene_file_edge_radius(r, w_.unit().model_length(in_unit), w_.unit());
    }

    const drawing_state& ds_;
    Vrml& w_;
};

// The edge cylinders' radius (model lengths); where none is set, or one typed for another size of
// the crystal, 0.02 in the world's unit.
double cylinder_radius(const drawing_state& ds, LengthUnit unit) {
    const double fallback = unit.model_length(0.02);
    return ds.threed_cylinder_radius > 0.0 ? scene_file_edge_radius(ds.threed_cylinder_radius, fallback, unit) : fallback;
}

void write_edges(const crystal_model& m, const drawing_state& ds, Vrml& w) {
    const bool cylinders = ds.threed_edges_cylinders != 0;
    const double r = cylinder_radius(ds, w.unit());
    // Edges, corners and faces are numbered from 1. The count is held to the capacity of the
    // arrays so that the loop stays inside them.
    const int nedge = std::min(m.nedge, static_cast<int>(cap_edges));
    for (int e = 1; e <= nedge; ++e) {
        const int c1 = m.edge_c1[e], c2 = m.edge_c2[e];
        if (c1 < 1 || c2 < 1 || c1 > cap_corners || c2 > cap_corners) continue;
        // Counts the imaginary faces beside the edge: with 0 it is a normal edge, with 1 it
        // borders the opening and takes the imaginary colour, with 2 it belongs to no real face
        // and is left out.
        const int n = int(imaginary_face(m, m.edge_f1[e])) + int(imaginary_face(m, m.edge_f2[e]));
        if (n == 2) continue;
        unsigned colour = n == 1 ? ds.color_edges_imag : ds.color_edges_front;
        if (wxgen.output_bw) colour = grey_of_pattern(ds.pattern_edges_front);
        if (cylinders) {
            w.material(colour, ds.material_edges, false, 1.0);
            w.cylinder(w.corner(m, c1), w.corner(m, c2), r, false);
        } else {
            w.line_colour(colour);
            w.line(w.corner(m, c1), w.corner(m, c2));
        }
    }
    // The balls close the open ends of the edge cylinders, which are written without caps; lines
    // need none.
    if (!cylinders) return;
    const unsigned front = wxgen.output_bw ? grey_of_pattern(ds.pattern_edges_front) : ds.color_edges_front;
    const int ncorner = std::min(m.ncorner, static_cast<int>(cap_corners));
    for (int c = 1; c <= ncorner; ++c) {
        unsigned colour = front;
        // In an open form a corner needs at least one real face to get a ball, which matches the
        // edges left out above. With real and imaginary faces it takes the imaginary colour,
        // except in black and white.
        if (m.open_form) {
            bool any_real = false, any_imag = false;
            for (int k = 1; k <= std::min(m.corner_nface[c], static_cast<int>(cap_corner_faces)); ++k)
                (imaginary_face(m, m.corner_face[k][c]) ? any_imag : any_real) = true;
            if (!any_real) continue;
            if (any_imag && !wxgen.output_bw) colour = ds.color_edges_imag;
        }
        w.material(colour, ds.material_edges, false, 1.0);
        w.sphere(w.corner(m, c), r);
    }
}

void write_axes(const crystal_model& m, const drawing_state& ds, Vrml& w) {
    const unsigned colour = wxgen.output_bw ? grey_of_pattern(ds.pattern_axes) : ds.color_axes;
    const bool cylinders = ds.threed_edges_cylinders != 0;
    const double r = cylinder_radius(ds, w.unit());
    if (cylinders)
        w.material(colour, ds.material_edges, false, 1.0);
    else
        w.line_colour(colour);
    // The picture's shift is zero while the axis ends are worked out and is put back at the end; a
    // return added in between would leave it lost for later drawing.
    const double keep_h = wxgen.disp_h, keep_v = wxgen.disp_v;
    wxgen.disp_h = wxgen.disp_v = 0.0;
    double ends[4][2][3];
    int naxes = 3;
    for (int k = 0; k < 3; ++k) axis_end_points(m, ds, k, ends[k][0], ends[k][1]);
    // Hexagonal axes of crystal 1 have a third axis in the basal plane.
    if (pg_crystal_system(m.point_group[1]) == system_hexagonal && !m.xtl_rhombo[1]) {
        // The third basal axis is -(a1 + a2), from the + ends in slot 1. With a1 = (1, 0, 0) and
        // a2 = (-0.5, 0.866, 0) its + end is (-0.5, -0.866, 0) and its - end the opposite point.
        for (int i = 0; i < 3; ++i) {
            ends[3][1][i] = -(ends[0][1][i] + ends[1][1][i]);
            ends[3][0][i] = -ends[3][1][i];
        }
        naxes = 4;
    }
    for (int k = 0; k < naxes; ++k) {
        Gl p[2];
        for (int s = 0; s < 2; ++s) {
            const double* q = ends[k][s];
            // The displacement is added after the third basal axis is derived; added before, it
            // would enter that sum twice and with the wrong sign.
            p[s] = w.point(q[0] + ds.axes_displacement_ff, q[1] + wxgen.axes_disp_h, q[2] + wxgen.axes_disp_v);
        }
        if (cylinders) {
            w.cylinder(p[0], p[1], r, false);
            w.sphere(p[0], r);
            w.sphere(p[1], r);
        } else {
            w.line(p[0], p[1]);
        }
    }
    wxgen.disp_h = keep_h;
    wxgen.disp_v = keep_v;
}

// One face as a face set, its outline chained from its edges and wound outward.
bool write_face(const crystal_model& m, const drawing_state& ds, Vrml& w, int f) {
    // False means too many edges and nothing else. A face left out because of a bad corner number,
    // too few edges or an outline that does not close returns true, so the caller stays silent.
    Gl ends[max_face_edges][2];
    int n = 0;
    // A positive threed_faces_count limits how many edges are searched; otherwise all of them are.
    const int last = std::min(ds.threed_faces_count > 0 ? ds.threed_faces_count : m.nedge, static_cast<int>(cap_edges));
    for (int e = 1; e <= last; ++e) {
        if (m.edge_f1[e] != f && m.edge_f2[e] != f) continue;
        const int c1 = m.edge_c1[e], c2 = m.edge_c2[e];
        if (c1 < 1 || c2 < 1 || c1 > cap_corners || c2 > cap_corners) return true;
        if (n == max_face_edges) return false;
        ends[n][0] = w.corner(m, c1);
        ends[n][1] = w.corner(m, c2);
        ++n;
    }
    if (n < 3) return true;
    Gl outline[max_face_edges];
    bool used[max_face_edges] = {};
    // The first edge gives two corners and each further one adds one, so n edges are complete at n
    // corners. For a square two more edges are taken and the fourth, which only closes the
    // outline, is never used.
    int count = 2;
    outline[0] = ends[0][0];
    outline[1] = ends[0][1];
    used[0] = true;
    // Exact comparison works because edges that meet take their point from the same corner entry
    // through the same conversion.
    const auto same = [](const Gl& a, const Gl& b) { return a.v[0] == b.v[0] && a.v[1] == b.v[1] && a.v[2] == b.v[2]; };
    // An edge whose neighbour comes later in the list is passed over at first, so the list is
    // swept again until the outline is complete or the sweeps run out.
    for (int sweep = 0; sweep < 51 && count < n; ++sweep)
        for (int e = 1; e < n && count < n; ++e) {
            if (used[e]) continue;
            if (same(ends[e][0], outline[count - 1])) {
                outline[count++] = ends[e][1];
                used[e] = true;
            } else if (same(ends[e][1], outline[count - 1])) {
                outline[count++] = ends[e][0];
                used[e] = true;
            }
        }
    if (count < n) return true;
    // Sums over all the edges of the outline, so three corners in line do no harm.
    // Counter-clockwise corners of a unit square in x and y give (0, 0, 2): the normal, with twice
    // the area as its length.
    double nrm[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const double* a = outline[i].v;
        const double* b = outline[(i + 1) % count].v;
        nrm[0] += (a[1] - b[1]) * (a[2] + b[2]);
        nrm[1] += (a[2] - b[2]) * (a[0] + b[0]);
        nrm[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    // The model normal is read as y, z, x to match the GL axes. Reversing from the second corner
    // on turns 0 1 2 3 into 0 3 2 1.
    if (nrm[0] * m.face_ny[f] + nrm[1] * m.face_nz[f] + nrm[2] * m.face_nx[f] <= 0)
        std::reverse(outline + 1, outline + count);
    w.face(outline, count);
    return true;
}

unsigned shown_crystal_colour(const drawing_state& ds, int k) {
    // Black and white output shows the faces white, whatever crystal they belong to.
    if (wxgen.output_bw) return 0xFFFFFF;
    return static_cast<unsigned>(ds.crystal_colors[std::clamp(k, 1, static_cast<int>(cap_crystals))]);
}

void write_faces(const crystal_model& m, const drawing_state& ds, Vrml& w) {
    double opacity = ds.threed_opacity;
    // Written as a negated range test so that NaN, too, ends up as opaque.
    if (!(opacity >= 0.0 && opacity <= 1.0)) opacity = 1.0;
    const bool vary = ds.crystal_colors_individual != 0 && m.ncrystal > 1;
    // The "Transparent faces" choice: opaque faces carry no transparency.
    const bool transparent = ds.vrml_transparent_faces != 0;
    // With one colour for all, a single material ahead of the faces serves them all; otherwise one
    // is written before each face.
    if (!vary) w.material(shown_crystal_colour(ds, 1), ds.material_faces, transparent, opacity);
    // Several faces may be too large, but the user is told once per world.
    bool told = false;
    const int nface = std::min(m.nface, static_cast<int>(cap_faces));
    for (int f = 1; f <= nface; ++f) {
        if (imaginary_face(m, f)) continue;
        if (vary) w.material(shown_crystal_colour(ds, m.face_xtl[f]), ds.material_faces, transparent, opacity);
        if (!write_face(m, ds, w, f) && !told) {
            painterr("Too many edges on face for fill");
            told = true;
        }
    }
}

}  // namespace

bool write_vrml_file(const crystal_model& m, drawing_state& ds, const char* path) {
    OutputFile out;
    if (!out.open(path)) {
        // This return comes before the watch cursor is set, so there is nothing to undo.
        painterr(out.failure("File open failed").c_str());
        return false;
    }
    setwatch();
    const LengthUnit unit = LengthUnit::of(m);
    const double radius = scene_radius(m, ds);
    char time[32] = {}, date[32] = {};
    timeanddate(time, date);
    const int k = std::clamp(m.cur_crystal, 1, static_cast<int>(cap_crystals));
    // The length is bounded by the array, as a title that fills it has no terminating zero.
    const std::string title(m.crystal_title[k], strnlen(m.crystal_title[k], sizeof m.crystal_title[k]));
    const unsigned bg = static_cast<unsigned>(wxgen.background_color);
    out.printf("#VRML V1.0 ascii\n");
    out.printf("#%s %s  Date: %s  Time: %s\n", quoted_text(wxgen.version_string.utf8_str().data()).c_str(),
               quoted_text(wxgen.release_date.utf8_str().data()).c_str(), date, time);
    out.printf("DEF Viewer Info { string \"%s\" }\n", quoted_text(title).c_str());
    out.printf("DEF BackgroundColor Info { string \"%f %f %f\" }\n", colour_fraction(bg, 0), colour_fraction(bg, 1), colour_fraction(bg, 2));
    out.printf("DEF Viewer Info { string \"Examiner\" }\n");
    out.printf("Separator {\n");
    const double d = scene_file_camera_distance(wxgen.persp_distance, radius, unit);
    // The angle takes in the scene radius with a fifth to spare: radius 1 at distance 6 gives 2
    // atan(0.2), about 0.395 radians. At distance 0 there is nothing to divide by and pi/4 is
    // used.
    const double height = d != 0 ? 2 * std::atan(radius * 1.2 / d) : M_PI / 4;
    Vrml w(out, unit);
    // A VRML camera looks along -z, which is the model's -x. Moving it against the shift of the
    // picture moves the crystal the right way on the screen.
    out.printf("PerspectiveCamera { position %f %f %f focalDistance %f heightAngle %f }\n", w.length(-wxgen.disp_h),
               w.length(-wxgen.disp_v), w.length(d), w.length(d), height);
    VrmlSymmetry symmetry(ds, w);
    if (ds.symmetry_shown) trace_symmetry_axes(m, ds, symmetry);
    if (ds.threed_show_edges && m.nedge > 0) write_edges(m, ds, w);
    if (ds.show_axes) write_axes(m, ds, w);
    if (ds.threed_show_faces) write_faces(m, ds, w);
    if (ds.symmetry_shown) trace_mirror_planes(m, ds, symmetry);
    out.printf("}\n");
    // The printf calls above are not checked one by one; the result of the commit decides, and the
    // cursor is restored before any message appears.
    const bool ok = out.commit();
    setarrow();
    if (!ok) painterr(out.failure("Writing the file failed").c_str());
    return ok;
}
