#include "gl_symmetry.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "gl_geometry.h"
#include "gl_scene.h"
#include "model/blocks.h"
#include "model/perspective.h"

namespace {

constexpr double default_crystal_scale = 0.6;
constexpr double default_symbol_size = 0.02;

SymmetryDrawn drawn;

void gl_vertex(const double p[3]) { glVertex3d(p[1], p[2], p[0]); }

unsigned axis_colour() { return wxgen.output_bw ? 0x808080u : static_cast<unsigned>(bc.color_sym_axes); }
unsigned plane_colour() { return wxgen.output_bw ? 0x7F7F7Fu : static_cast<unsigned>(bc.color_mirror_planes); }

void element(int i, double d[3], double a[3], double b[3]) {
    for (int j = 0; j < 3; ++j) {
        d[j] = bc.symel_vectors[1][i][j + 1];
        a[j] = bc.symel_vectors[2][i][j + 1];
        b[j] = bc.symel_vectors[3][i][j + 1];
    }
}

// The symbol polygon (model axes) as a slab in GL axes.
void symbol_slab(const std::vector<std::vector<double>>& poly, double h) {
    double gl[8][3];
    const size_t n = std::min<size_t>(poly.size(), 8);
    for (size_t j = 0; j < n; ++j) {
        gl[j][0] = poly[j][1];
        gl[j][1] = poly[j][2];
        gl[j][2] = poly[j][0];
    }
    drawplane3d(gl, static_cast<int>(n), h, 0);
    ++drawn.symbols;
}

void spokes(const double centre[3], const std::vector<std::vector<double>>& poly, const double o[3]) {
    glcoline(0x000000);
    glBegin(GL_LINES);
    for (int side : {1, -1}) {
        for (const auto& p : poly) {
            const double c[3] = {centre[0] + side * o[0], centre[1] + side * o[1], centre[2] + side * o[2]};
            const double q[3] = {p[0] + side * o[0], p[1] + side * o[1], p[2] + side * o[2]};
            gl_vertex(c);
            gl_vertex(q);
            ++drawn.spokes;
        }
    }
    glEnd();
    glcolmat(axis_colour(), bc.material_faces);
}

}  // namespace

const SymmetryDrawn& last_symmetry_drawn() { return drawn; }

double sym3d_crystal_scale_used() {
    return bc.sym3d_crystal_scale > 0.0 ? bc.sym3d_crystal_scale : default_crystal_scale;
}

std::vector<std::vector<double>> axis_symbol(int order, const double e[3], const double a[3], const double b[3],
                                             double s) {
    std::vector<std::vector<double>> poly;
    const auto add = [&](double fa, double fb) {
        poly.push_back({e[0] + s * (fa * a[0] + fb * b[0]), e[1] + s * (fa * a[1] + fb * b[1]),
                        e[2] + s * (fa * a[2] + fb * b[2])});
    };
    if (order == 2) {
        static constexpr double lens[8][2] = {{1, 0},     {0.5, 0.3},  {0, 0.4},  {-0.5, 0.3},
                                              {-1, 0},    {-0.5, -0.3}, {0, -0.4}, {0.5, -0.3}};
        for (const auto& p : lens) add(p[0], p[1]);
        return poly;
    }
    const int n = std::abs(order);
    if (n == 0) return poly;
    const double w = wxgen.two_pi > 0.0 ? wxgen.two_pi / n : 2.0 * M_PI / n;
    for (int j = 0; j < n; ++j) add(std::cos(j * w), std::sin(j * w));
    return poly;
}

void drawplane3d(const double (*p)[3], int n, double h, int type) {
    if (n < 3 || type != 0) return;
    const double a[3] = {p[2][0] - p[1][0], p[2][1] - p[1][1], p[2][2] - p[1][2]};
    const double b[3] = {p[0][0] - p[1][0], p[0][1] - p[1][1], p[0][2] - p[1][2]};
    double u[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    if (len == 0.0) return;
    for (double& v : u) v /= len;
    glNormal3d(u[0], u[1], u[2]);
    glBegin(GL_POLYGON);
    for (int i = 0; i < n; ++i) glVertex3d(p[i][0] + h * u[0], p[i][1] + h * u[1], p[i][2] + h * u[2]);
    glEnd();
    glNormal3d(-u[0], -u[1], -u[2]);
    glBegin(GL_POLYGON);
    for (int i = n - 1; i >= 0; --i) glVertex3d(p[i][0] - h * u[0], p[i][1] - h * u[1], p[i][2] - h * u[2]);
    glEnd();
    for (int i = 1; i <= n; ++i) {
        const double* q0 = p[i - 1];
        const double* q1 = p[i % n];
        const double d[3] = {q1[0] - q0[0], q1[1] - q0[1], q1[2] - q0[2]};
        const double c[3] = {u[1] * d[2] - u[2] * d[1], u[2] * d[0] - u[0] * d[2], u[0] * d[1] - u[1] * d[0]};
        glNormal3d(-c[0], -c[1], -c[2]);
        glBegin(GL_POLYGON);
        glVertex3d(q0[0] - h * u[0], q0[1] - h * u[1], q0[2] - h * u[2]);
        glVertex3d(q1[0] - h * u[0], q1[1] - h * u[1], q1[2] - h * u[2]);
        glVertex3d(q1[0] + h * u[0], q1[1] + h * u[1], q1[2] + h * u[2]);
        glVertex3d(q0[0] + h * u[0], q0[1] + h * u[1], q0[2] + h * u[2]);
        glEnd();
    }
}

void plotsymax(int type) {
    drawn = SymmetryDrawn();
    if (type != 0) return;
    bc.cur_crystal = 1;
    const double L = bc.calc_extent * bc.sym3d_axes_scale / sym3d_crystal_scale_used();
    if (bc.sym3d_symbol_size < 0.001) bc.sym3d_symbol_size = default_symbol_size;
    const double s = bc.sym3d_symbol_size;
    const double r = bc.sym3d_axis_radius;
    const int count = std::min(bc.nsym_vectors, cap_sym_elements);
    for (int i = 1; i <= count; ++i) {
        const int order = bc.symel_kind[i];
        if (order == -2) continue;
        double d[3], a[3], b[3];
        element(i, d, a, b);
        const double ep[3] = {L * d[0], L * d[1], L * d[2]};
        const double em[3] = {-ep[0], -ep[1], -ep[2]};
        auto poly = axis_symbol(order, ep, a, b, s);

        if (bc.sym3d_axes_mode != 0) {
            glcolmat(axis_colour(), bc.material_edges);
            if (L > 0.0 && r > 0.0) line3d(ep[1], ep[2], ep[0], em[1], em[2], em[0], r, 2.0 * L, 0);
        } else {
            glcoline(axis_colour());
            glBegin(GL_LINES);
            gl_vertex(ep);
            gl_vertex(em);
            glEnd();
        }
        glcolmat(axis_colour(), bc.material_faces);
        if (poly.empty()) continue;

        symbol_slab(poly, r);
        if (order < -2) {
            const double o[3] = {1.1 * r * d[0], 1.1 * r * d[1], 1.1 * r * d[2]};
            spokes(ep, poly, o);
        }
        for (auto& p : poly)
            for (int j = 0; j < 3; ++j) p[j] -= 2.0 * L * d[j];
        symbol_slab(poly, r);
        if (order < -2) {
            const double o[3] = {-1.1 * r * d[0], -1.1 * r * d[1], -1.1 * r * d[2]};
            spokes(em, poly, o);
        }
    }
    const bool hidden = bc.threed_show_faces && bc.threed_opacity >= 0.999;
    if (bc.sym_sign_mode[1] == 0 && !hidden) {
        gluSphere(scene_sphere(), 6.0 * r, islcsph > 0 ? islcsph : 20, istksph > 0 ? istksph : 10);
        drawn.centre = true;
    }
}

void plotsympl(int type) {
    drawn.planes = 0;
    drawn.planes_blended = false;
    if (type != 0) return;
    bc.cur_crystal = 1;
    const double P = bc.calc_extent * bc.sym3d_planes_scale / sym3d_crystal_scale_used();
    const bool transparent = bc.sym3d_mirror_opacity < 0.9999;
    const int count = std::min(bc.nsym_vectors, cap_sym_elements);
    if (count == 0) return;
    if (transparent) {
        double opacity = bc.sym3d_mirror_opacity;
        if (opacity < 0.0) opacity = 0.0;
        wxgen.gl_opacity_current = opacity;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawn.planes_blended = true;
    }
    const double t = bc.sym3d_mirror_thickness;
    for (int i = 1; i <= count; ++i) {
        if (bc.symel_kind[i] != -2) continue;
        double n[3], a[3], b[3];
        element(i, n, a, b);
        glcolmat(plane_colour(), bc.material_faces);
        if (bc.sym3d_show_planes == 0) {
            const double p1[3] = {-n[0] * t / 2, -n[1] * t / 2, -n[2] * t / 2};
            const double p2[3] = {-p1[0], -p1[1], -p1[2]};
            if (t > 0.0 && P > 0.0) line3d(p1[1], p1[2], p1[0], p2[1], p2[2], p2[0], P, t, 1, 2 * islccyl);
        } else {
            double corners[4][3];
            const double f[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                const double m[3] = {P * (f[k][0] * a[0] + f[k][1] * b[0]), P * (f[k][0] * a[1] + f[k][1] * b[1]),
                                     P * (f[k][0] * a[2] + f[k][1] * b[2])};
                corners[k][0] = m[1];
                corners[k][1] = m[2];
                corners[k][2] = m[0];
            }
            drawplane3d(corners, 4, t / 2, 0);
        }
        ++drawn.planes;
    }
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        wxgen.gl_opacity_current = 1.0;
    }
}
