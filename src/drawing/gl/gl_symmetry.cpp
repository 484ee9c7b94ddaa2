/*
 * Draws the axes, centre and mirror planes of the symmetry picture with OpenGL. Two entry points
 * each build a painter on the stack and hand it to a trace function, which walks the geometry and
 * calls the painter back. The painter turns model points to GL axes and scales them by the
 * picture's GlUnits; the slab drawer gets corners already in GL axes and only scales them.
 */
#include "gl_symmetry.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "gl_geometry.h"
#include "gl_scene.h"
#include "gl_units.h"
#include "model/blocks.h"
#include "model/perspective.h"
#include "model/vec3.h"
#include "scene_file_lengths.h"

namespace {

// The axes rotate: model (1, 2, 3) goes out as (2, 3, 1), each divided by the GL unit.
void gl_vertex(const GlUnits& u, const double p[3]) { glVertex3d(u.to_gl(p[1]), u.to_gl(p[2]), u.to_gl(p[0])); }

// An axis radius typed for another size of the crystal (one multiplied without it): the scene's.
double symmetry_radius(const GlUnits& u, double r, double at_size_one) {
    return scene_file_edge_radius(r, u.scene_length(at_size_one), u.unit);
}

class GlSymmetryPainter : public SymmetryPainter {
public:
    GlSymmetryPainter(const drawing_state& ds, const GlUnits& u) : ds_(ds), u_(u) {}
    void axis(const double ep[3], const double em[3], double r, bool cylinder, unsigned colour) override {
        if (cylinder) {
            r = symmetry_radius(u_, r, 0.02);
            glcolmat(colour, ds_.material_edges);
            // The cylinder's length is twice the distance of ep from the origin, which is the span
            // from ep to em when the ends are opposite: ep = (0, 0, 3) gives 6. A zero length or
            // radius draws nothing.
            const double L = vec3::length(ep[0], ep[1], ep[2]);
            if (L > 0.0 && r > 0.0) line3d(u_, ep[1], ep[2], ep[0], em[1], em[2], em[0], r, 2.0 * L, 0);
            return;
        }
        glcoline(colour);
        glBegin(GL_LINES);
        gl_vertex(u_, ep);
        gl_vertex(u_, em);
        glEnd();
    }
    void symbol_material(unsigned colour) override { glcolmat(colour, ds_.material_faces); }
    void slab(const double (*corners)[3], int n, double h) override { drawplane3d(corners, n, h, draw_type_gl, u_); }
    void spokes(const double centre[3], const SymbolPolygon& corners) override {
        glcoline(0x000000);
        glBegin(GL_LINES);
        for (const auto& p : corners) {
            gl_vertex(u_, centre);
            gl_vertex(u_, p.data());
        }
        glEnd();
    }
    void centre(double r) override {
        gluSphere(scene_sphere(), u_.to_gl(symmetry_radius(u_, r, 0.12)), islcsph > 0 ? islcsph : 20, istksph > 0 ? istksph : 10);
    }
    // Depth writes stop while transparent planes are drawn, so one plane does not block another
    // drawn later behind it. planes_end must get the same flag, or this state stays on for what
    // follows.
    void planes_begin(bool transparent, double opacity) override {
        if (!transparent) return;
        wxgen.gl_opacity_current = opacity;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    void planes_end(bool transparent) override {
        if (!transparent) return;
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        wxgen.gl_opacity_current = 1.0;
    }
    // The flag and the opacity are ignored here; planes_begin has already put the opacity in
    // wxgen.
    void plane_material(unsigned colour, bool, double) override { glcolmat(colour, ds_.material_faces); }
    void disc(const double p1[3], const double p2[3], double radius) override {
        const double t = vec3::length(p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]);
        line3d(u_, p1[1], p1[2], p1[0], p2[1], p2[2], p2[0], radius, t, 1, 2 * islccyl);
    }

private:
    const drawing_state& ds_;
    const GlUnits& u_;
};

}  // namespace

void drawplane3d(const double (*p)[3], int n, double h, int type, const GlUnits& u) {
    if (type != draw_type_gl) return;
    for (const SlabFace& face : slab_faces(p, n, h)) {
        // A side's normal is as long as its edge: made a unit vector here, which single precision holds.
        const double length = vec3::length(face.normal[0], face.normal[1], face.normal[2]);
        // Written as a negation so that a NaN length is skipped too, along with zero and infinite
        // ones, before the division.
        if (!(length > 0.0) || !std::isfinite(length)) continue;
        glNormal3d(face.normal[0] / length, face.normal[1] / length, face.normal[2] / length);
        glBegin(GL_POLYGON);
        for (const auto& q : face.corners) glVertex3d(u.to_gl(q[0]), u.to_gl(q[1]), u.to_gl(q[2]));
        glEnd();
    }
}

void plotsymax(const crystal_model& m, drawing_state& ds, int type, const GlUnits& u) {
    if (type != draw_type_gl) return;
    GlSymmetryPainter painter(ds, u);
    trace_symmetry_axes(m, ds, painter);
}

void plotsympl(const crystal_model& m, const drawing_state& ds, int type, const GlUnits& u) {
    if (type != draw_type_gl) return;
    GlSymmetryPainter painter(ds, u);
    trace_mirror_planes(m, ds, painter);
}
