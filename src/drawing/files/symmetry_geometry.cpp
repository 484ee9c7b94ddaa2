/*
 * Works out the symmetry elements of a crystal (axes with their end symbols, the centre, mirror
 * planes) and hands them to a SymmetryPainter. Symbols and square planes are reordered to GL axes
 * (y, z, x) on the way, while axis ends, spokes and discs are passed in model axes. One shared
 * tally records what was handed over: tracing the axes resets all of it, tracing the planes only
 * the plane fields, so the axes must come first when both belong to one picture.
 */
#include "symmetry_geometry.h"

#include <algorithm>
#include <cmath>

#include "blocks.h"
#include "corners.h"
#include "vec3.h"

namespace {

constexpr double default_crystal_scale = 0.6;
constexpr double default_symbol_size = 0.02;

SymmetryDrawn drawn;

unsigned axis_colour(const drawing_state& ds) {
    return wxgen.output_bw ? 0x808080u : static_cast<unsigned>(ds.color_sym_axes);
}
unsigned plane_colour(const drawing_state& ds) {
    return wxgen.output_bw ? 0x7F7F7Fu : static_cast<unsigned>(ds.color_mirror_planes);
}

// For an axis, d is its direction and a, b span its end symbol; for a mirror, d is the plane's
// normal and a, b span the plane. The stored vectors count from 1, the results from 0.
void element(const crystal_model& m, int i, double d[3], double a[3], double b[3]) {
    for (int j = 0; j < 3; ++j) {
        d[j] = m.symel_vectors[1][i][j + 1];
        a[j] = m.symel_vectors[2][i][j + 1];
        b[j] = m.symel_vectors[3][i][j + 1];
    }
}

int element_count(const crystal_model& m) { return std::clamp(m.nsym_vectors, 0, cap_sym_elements); }

// The symbol polygon (model axes) handed to the painter as a slab in GL axes.
void symbol_slab(SymmetryPainter& painter, const SymbolPolygon& poly, double h) {
    double gl[8][3];
    // The buffer holds eight corners, just enough for the two-fold lens; further ones are dropped.
    const size_t n = std::min<size_t>(poly.size(), 8);
    for (size_t j = 0; j < n; ++j) {
        gl[j][0] = poly[j][1];
        gl[j][1] = poly[j][2];
        gl[j][2] = poly[j][0];
    }
    painter.slab(gl, static_cast<int>(n), h);
    ++drawn.symbols;
}

// Spokes on both faces of a rotoinversion symbol around centre, lifted by o.
void symbol_spokes(const drawing_state& ds, SymmetryPainter& painter, const double centre[3], const SymbolPolygon& poly,
                   const double o[3]) {
    for (int side : {1, -1}) {
        const double c[3] = {centre[0] + side * o[0], centre[1] + side * o[1], centre[2] + side * o[2]};
        SymbolPolygon ends;
        for (const auto& p : poly) ends.push_back({p[0] + side * o[0], p[1] + side * o[1], p[2] + side * o[2]});
        painter.spokes(c, ends);
        drawn.spokes += static_cast<int>(ends.size());
    }
    // Sets the symbol material again after the spokes, because trace_axis hands over the slab of
    // the other end without setting it.
    painter.symbol_material(axis_colour(ds));
}

// One axis of the given order with its symbols at both ends.
void trace_axis(const crystal_model& m, const drawing_state& ds, SymmetryPainter& painter, int i, double L, double s,
                double r) {
    const int order = m.symel_kind[i];
    double d[3], a[3], b[3];
    element(m, i, d, a, b);
    const double ep[3] = {L * d[0], L * d[1], L * d[2]};
    const double em[3] = {-ep[0], -ep[1], -ep[2]};
    SymbolPolygon poly = axis_symbol(order, ep, a, b, s);
    painter.axis(ep, em, r, ds.sym3d_axes_mode != 0, axis_colour(ds));
    painter.symbol_material(axis_colour(ds));
    // Order 0 has no polygon: the axis is handed over without symbols.
    if (poly.empty()) return;
    symbol_slab(painter, poly, r);
    // Only rotoinversion orders such as -3, -4 and -6 get spokes. They are lifted a tenth beyond
    // the r given to the slab.
    if (order < -2) {
        const double o[3] = {1.1 * r * d[0], 1.1 * r * d[1], 1.1 * r * d[2]};
        symbol_spokes(ds, painter, ep, poly, o);
    }
    // Moves the same polygon from +L to -L along the axis. This has to wait until the first end's
    // slab and spokes are done with it.
    for (auto& p : poly)
        for (int j = 0; j < 3; ++j) p[j] -= 2.0 * L * d[j];
    symbol_slab(painter, poly, r);
    if (order < -2) {
        // The sign only changes which side comes first, as symbol_spokes covers both.
        const double o[3] = {-1.1 * r * d[0], -1.1 * r * d[1], -1.1 * r * d[2]};
        symbol_spokes(ds, painter, em, poly, o);
    }
}

// A square plane: corners (A + B), (A - B), (-A - B), (B - A), each scaled by P, in GL axes.
void square_plane(SymmetryPainter& painter, const double a[3], const double b[3], double P, double t) {
    double corners[4][3];
    const double f[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
        double m[3];
        // With unit vectors a and b at right angles, P = 3 gives a square of side 6 centred on the
        // origin.
        for (int j = 0; j < 3; ++j) m[j] = P * (f[k][0] * a[j] + f[k][1] * b[j]);
        corners[k][0] = m[1];
        corners[k][1] = m[2];
        corners[k][2] = m[0];
    }
    painter.slab(corners, 4, t / 2);
}

}  // namespace

// Refers to the live tally: a later trace changes what the caller sees, so copy it to keep it.
const SymmetryDrawn& last_symmetry_drawn() { return drawn; }

// The result is used as a divisor, so zero, negative and NaN settings give way to the default.
double sym3d_crystal_scale_used(const drawing_state& ds) {
    return ds.sym3d_crystal_scale > 0.0 ? ds.sym3d_crystal_scale : default_crystal_scale;
}

double scene_radius(const crystal_model& m, const drawing_state& ds) {
    double radius = 0.0;
    const int corners = std::clamp(m.ncorner, 0, static_cast<int>(cap_corners));
    for (int c = 1; c <= corners; ++c)
        radius = std::max(radius, vec3::length(m.corner_x[c], m.corner_y[c], m.corner_z[c]));
    // Uses the same divisor as the axis length: a radius of 3 at scale 0.6 becomes 5. Without
    // corners the radius stays 0.
    if (ds.symmetry_shown && m.ncrystal <= 1) radius /= sym3d_crystal_scale_used(ds);
    return radius;
}

SymbolPolygon axis_symbol(int order, const double e[3], const double a[3], const double b[3], double s) {
    SymbolPolygon poly;
    const auto add = [&](double fa, double fb) {
        poly.push_back({e[0] + s * (fa * a[0] + fb * b[0]), e[1] + s * (fa * a[1] + fb * b[1]),
                        e[2] + s * (fa * a[2] + fb * b[2])});
    };
    // Only +2 takes the lens; -2 falls through to the general case and yields two points, fewer
    // than slab_faces accepts.
    if (order == 2) {
        static constexpr double lens[8][2] = {{1, 0},     {0.5, 0.3},  {0, 0.4},  {-0.5, 0.3},
                                              {-1, 0},    {-0.5, -0.3}, {0, -0.4}, {0.5, -0.3}};
        for (const auto& p : lens) add(p[0], p[1]);
        return poly;
    }
    // The sign is dropped, so -4 gives the same square as 4, with corners at 0, 90, 180 and 270
    // degrees.
    const int n = std::abs(order);
    if (n == 0) return poly;
    // With two_pi still zero all corners would fall on one point, hence the fallback.
    const double w = wxgen.two_pi > 0.0 ? wxgen.two_pi / n : 2.0 * M_PI / n;
    for (int j = 0; j < n; ++j) add(std::cos(j * w), std::sin(j * w));
    return poly;
}

// Gives n + 2 faces, six for a square: top, bottom, then one side per edge. The slab reaches h to
// each side of the polygon, 2h in all. The first three corners alone fix the normal, which points
// to where the corners run counterclockwise.
std::vector<SlabFace> slab_faces(const double (*p)[3], int n, double h) {
    std::vector<SlabFace> faces;
    if (n < 3) return faces;
    double a[3] = {p[2][0] - p[1][0], p[2][1] - p[1][1], p[2][2] - p[1][2]};
    double b[3] = {p[0][0] - p[1][0], p[0][1] - p[1][1], p[0][2] - p[1][2]};
    // Only the direction counts: sides of a symbol of any size are taken to about 1 first.
    for (double* side : {a, b}) {
        const double size = vec3::length(side[0], side[1], side[2]);
        // Sides of 1e-120 would give a cross product near 1e-240, whose square underflows to 0 and
        // would lose the slab. Zero sides are left alone for the length test below.
        if (size > 0.0 && std::isfinite(size) && !(size > 1e-100 && size < 1e100))
            for (int c = 0; c < 3; ++c) side[c] = std::ldexp(side[c], -std::ilogb(size));
    }
    double u[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    // The first three corners coincide or lie on a line, so there is no direction to lift along.
    if (len == 0.0) return faces;
    for (double& v : u) v /= len;
    const auto lifted = [&](const double* q, double k) {
        return std::vector<double>{q[0] + k * u[0], q[1] + k * u[1], q[2] + k * u[2]};
    };
    SlabFace top{{}, {u[0], u[1], u[2]}};
    SlabFace bottom{{}, {-u[0], -u[1], -u[2]}};
    for (int i = 0; i < n; ++i) top.corners.push_back(lifted(p[i], h));
    // Taken in reverse so that the bottom also turns outward.
    for (int i = n - 1; i >= 0; --i) bottom.corners.push_back(lifted(p[i], -h));
    faces.push_back(top);
    faces.push_back(bottom);
    for (int i = 1; i <= n; ++i) {
        const double* q0 = p[i - 1];
        const double* q1 = p[i % n];
        const double d[3] = {q1[0] - q0[0], q1[1] - q0[1], q1[2] - q0[2]};
        const double c[3] = {u[1] * d[2] - u[2] * d[1], u[2] * d[0] - u[0] * d[2], u[0] * d[1] - u[1] * d[0]};
        // The cross product points into the slab, hence the minus signs. This normal is as long as
        // the edge, not of unit length.
        faces.push_back({{lifted(q0, -h), lifted(q1, -h), lifted(q1, h), lifted(q0, h)}, {-c[0], -c[1], -c[2]}});
    }
    return faces;
}

void trace_symmetry_axes(const crystal_model& m, drawing_state& ds, SymmetryPainter& painter) {
    drawn = SymmetryDrawn();
    const double L = m.calc_extent * ds.sym3d_axes_scale / sym3d_crystal_scale_used(ds);
    // Not set: below a thousandth, of the crystal's unit where that is smaller (Multiply takes the
    // size with the crystal), so that a size the dialog takes is kept on a crystal of any size. The
    // size put in its place is in the crystal's unit.
    const double unit = drawing_length_unit(m);
    // Writes the setting back, so later draws use it too. With unit 0.01 the limit is 0.00001 and
    // the new size 0.0002; with unit 4 they are 0.001 and 0.08.
    if (ds.sym3d_symbol_size < 0.001 * std::min(unit, 1.0)) ds.sym3d_symbol_size = default_symbol_size * unit;
    const double s = ds.sym3d_symbol_size;
    const double r = ds.sym3d_axis_radius;
    const int count = element_count(m);
    for (int i = 1; i <= count; ++i)
        if (m.symel_kind[i] != symel_kind_mirror) trace_axis(m, ds, painter, i, L, s, r);
    // Faces shown at this opacity count as opaque: the centre is skipped and drawn.centre stays
    // false.
    const bool hidden = ds.threed_show_faces && ds.threed_opacity >= 0.999;
    if (m.sym_sign_mode[1] == sign_mode_both && !hidden) {
        painter.centre(6.0 * r);
        drawn.centre = true;
    }
}

void trace_mirror_planes(const crystal_model& m, const drawing_state& ds, SymmetryPainter& painter) {
    // Cleared before the early return, so a crystal without elements does not keep the counts of
    // the last one.
    drawn.planes = 0;
    drawn.planes_blended = false;
    const double P = m.calc_extent * ds.sym3d_planes_scale / sym3d_crystal_scale_used(ds);
    const double opacity = std::max(ds.sym3d_mirror_opacity, 0.0);
    const bool transparent = ds.sym3d_mirror_opacity < 0.9999;
    const int count = element_count(m);
    // Returns ahead of planes_begin, so that each begin has its planes_end. Elements without a
    // mirror among them still pass through both.
    if (count == 0) return;
    painter.planes_begin(transparent, opacity);
    drawn.planes_blended = transparent;
    const double t = ds.sym3d_mirror_thickness;
    for (int i = 1; i <= count; ++i) {
        if (m.symel_kind[i] != symel_kind_mirror) continue;
        double n[3], a[3], b[3];
        element(m, i, n, a, b);
        painter.plane_material(plane_colour(ds), transparent, opacity);
        if (ds.sym3d_show_planes == mirror_planes_discs) {
            const double p1[3] = {-n[0] * t / 2, -n[1] * t / 2, -n[2] * t / 2};
            const double p2[3] = {-p1[0], -p1[1], -p1[2]};
            // With t = 0 both ends would coincide and give the disc no direction.
            if (t > 0.0 && P > 0.0) painter.disc(p1, p2, P);
        } else {
            square_plane(painter, a, b, P, t);
        }
        ++drawn.planes;
    }
    painter.planes_end(transparent);
}
