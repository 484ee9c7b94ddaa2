// Hidden lines between crystals: the crossing search, the piece drawer and the point-in-face test.
#include "drawing/hidden_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "blocks.h"
#include "calc_limits.h"
#include "drawing/view2d.h"
#include "drawing/model_numbers.h"
#include "numeric.h"
#include "perspective.h"
#include "ui_utils.h"
#include "model/vec3.h"

namespace {

// The segment being split: its ends in crystal coordinates and their images.
struct Segment {
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    double Y1 = 0, Z1 = 0, Y2 = 0, Z2 = 0;
    int edge = 0;
    bool intercrystal = false;  // an edge where two twinned crystals meet: drawn even on a face
};
Segment seg;
int crossing_count = 0;
bool limit_warned = false;  // the capacity warning is given once per drawing

constexpr int grid_cells = 16;

bool bounded(const double b[4]) { return std::isfinite(b[0]) && std::isfinite(b[1]) && std::isfinite(b[2]) && std::isfinite(b[3]); }

// A grid of grid_cells x grid_cells over boxes 1..count in the drawing plane: per cell the set of
// boxes that meet it; boxes that are not finite are in every set, empty ones (low above high) in none.
template <int Words>
struct BoxGrid {
    std::uint64_t cells[grid_cells * grid_cells][Words];
    std::uint64_t unbounded[Words];
    double low[2] = {0, 0}, scale[2] = {0, 0};
    int words = 0;  // the words that hold boxes 1..count

    // The cell of v along axis k, clamped to the grid; monotone in v, so boxes that meet share a cell.
    int cell(int k, double v) const {
        const double q = (v - low[k]) * scale[k];
        if (!(q >= 0.0)) return 0;
        return q >= grid_cells - 1 ? grid_cells - 1 : static_cast<int>(q);
    }

    void build(int count, const double (*boxes)[4]) {
        words = std::min(Words, count / 64 + 1);
        for (auto& c : cells) std::fill(c, c + words, std::uint64_t{0});
        std::fill(unbounded, unbounded + words, std::uint64_t{0});
        double high[2] = {-HUGE_VAL, -HUGE_VAL};
        low[0] = low[1] = HUGE_VAL;
        for (int i = 1; i <= count; ++i)
            if (bounded(boxes[i]))
                for (int k = 0; k < 2; ++k)
                    low[k] = std::min(low[k], boxes[i][2 * k]), high[k] = std::max(high[k], boxes[i][2 * k + 1]);
        for (int k = 0; k < 2; ++k) {
            const double span = high[k] - low[k];
            scale[k] = span > 0.0 && std::isfinite(grid_cells / span) ? grid_cells / span : 0.0;
            if (!std::isfinite(low[k])) low[k] = 0.0;
        }
        for (int i = 1; i <= count; ++i) {
            const double* b = boxes[i];
            const std::uint64_t bit = std::uint64_t{1} << (i % 64);
            if (!bounded(b)) {
                unbounded[i / 64] |= bit;
                continue;
            }
            for (int y = cell(0, b[0]), y_end = cell(0, b[1]); y <= y_end; ++y)
                for (int z = cell(1, b[2]), z_end = cell(1, b[3]); z <= z_end; ++z) cells[y * grid_cells + z][i / 64] |= bit;
        }
    }

    // A superset of the boxes that may meet box, in the first words of out.
    void near(const double box[4], std::uint64_t out[Words]) const {
        std::copy(unbounded, unbounded + words, out);
        for (int y = cell(0, box[0]), y_end = cell(0, box[1]); y <= y_end; ++y)
            for (int z = cell(1, box[2]), z_end = cell(1, box[3]); z <= z_end; ++z) {
                const std::uint64_t* c = cells[y * grid_cells + z];
                for (int w = 0; w < words; ++w) out[w] |= c[w];
            }
    }
};

constexpr int edge_words = cap_edges / 64 + 1;
constexpr int face_words = cap_faces / 64 + 1;

// Images of the corners and, per face, its edges and the box around its image: prepared once
// per drawing so that the piece test does not scan every edge for every face. Per edge the box
// around its image widened by the crossing search's tolerance: an edge whose box misses the
// segment's cannot cross it; and per cell of a grid over those boxes the set of edges whose box
// meets the cell; the same for the boxes of the faces as the point-in-face test widens them.
struct Scene {
    double Y[cap_corners + 1];
    double Z[cap_corners + 1];
    int face_edge_start[cap_faces + 2];
    int face_edges[2 * cap_edges];
    double box[cap_faces + 1][4];  // Y min, Y max, Z min, Z max of the face's edge images
    double edge_box[cap_edges + 1][4];
    BoxGrid<edge_words> edge_grid;
    double face_reach[cap_faces + 1][4];  // the box within which the point-in-face test looks further
    BoxGrid<face_words> face_grid;
    double face_edge_image[2 * cap_edges][4];  // per entry of face_edges: Y, Z of its two corners
    // Per edge as the crossing search sees it: whether it may cover a segment (edge_can_cover) and
    // how its faces face the viewer; whether its image runs along Z or along Y, and its slope.
    std::uint64_t cover[edge_words];
    double cover_fa[cap_edges + 1], cover_fb[cap_edges + 1];
    bool edge_const_y[cap_edges + 1], edge_const_z[cap_edges + 1];
    double edge_slope[cap_edges + 1];
    // Without perspective, a bound above the depth of any point the crossing search can take on
    // the edge (its parameter within the tolerance, with room for rounding); +inf where none holds.
    double edge_front[cap_edges + 1];
    double box_tolerance = 0;  // the eq_tolerance the edge boxes were widened by
    double slope_small = 0;    // the small_tolerance the edge images were classed by
    bool persp = false;        // the perspective the scene was prepared in
    // Faces that may face the viewer: without perspective those facing it, with it all.
    std::uint64_t facing[face_words];
    int last_hider = 0;  // the face that hid the last piece drawn
    int nedge = 0;
    int nface = 0;
    bool ready = false;
};
Scene scene;

int faces_held(const crystal_model& m) { return m.nface < cap_faces ? m.nface : cap_faces; }

// The point (x, y, z) on the drawing plane, in perspective when that is on.
void point_image(double x, double y, double z, double& Y, double& Z) {
    if (wxgen.persp_on) {
        perspeq(x, y, z, Y, Z);
    } else {
        Y = y;
        Z = z;
    }
}

// Facing value of face f seen from point (x, y, z).
double facing_at(const crystal_model& m, int f, double x, double y, double z) {
    if (!wxgen.persp_on) return m.face_nx[f];
    const double ax = wxgen.persp_distance - x;
    const double ay = wxgen.view_center[1] - y;
    const double az = wxgen.view_center[2] - z;
    const double len = vec3::length(ax, ay, az);
    if (len == 0.0) return 0.0;
    return (m.face_nx[f] * ax + m.face_ny[f] * ay + m.face_nz[f] * az) / len;
}

// Edge i as a possible cover of the segment: fa, fb := how its faces face the viewer; false when
// neither faces it or, in a twin, the edge joins two crystals and only one face does.
bool edge_can_cover(const crystal_model& m, int i, double& fa, double& fb) {
    const double eq = wxgen.eq_tolerance;
    const int fa_face = m.edge_f1[i], fb_face = m.edge_f2[i];
    const int c3 = m.edge_c1[i], c4 = m.edge_c2[i];
    if (!valid_face_number(fa_face) || !valid_face_number(fb_face)) return false;
    if (!valid_corner_number(c3) || !valid_corner_number(c4)) return false;
    double mx = 0, my = 0, mz = 0;
    if (wxgen.persp_on) {
        mx = 0.5 * (m.corner_x[c3] + m.corner_x[c4]);
        my = 0.5 * (m.corner_y[c3] + m.corner_y[c4]);
        mz = 0.5 * (m.corner_z[c3] + m.corner_z[c4]);
    }
    fa = facing_at(m, fa_face, mx, my, mz);
    fb = facing_at(m, fb_face, mx, my, mz);
    if (!(fa >= eq || fb >= eq)) return false;
    return m.twin_kind == twin_kind_contact || m.face_xtl[fa_face] == m.face_xtl[fb_face] || (fa >= eq && fb >= eq);
}

// The box of the image segment (Ya, Za)-(Yb, Zb) within which the crossing search's parameter tests
// can place a point on it, with room for rounding; unbounded when an end is not finite.
void crossing_box(double Ya, double Za, double Yb, double Zb, double tol, double out[4]) {
    if (!(std::isfinite(Ya) && std::isfinite(Za) && std::isfinite(Yb) && std::isfinite(Zb))) {
        out[0] = out[2] = -HUGE_VAL;
        out[1] = out[3] = HUGE_VAL;
        return;
    }
    auto widen = [tol](double a, double b, double* range) {
        const double lo = std::min(a, b), hi = std::max(a, b);
        const double room = std::fabs(tol) * (hi - lo) + 1e-9 * (1.0 + std::fabs(lo) + std::fabs(hi));
        range[0] = lo - room;
        range[1] = hi + room;
    };
    widen(Ya, Yb, out);
    widen(Za, Zb, out + 2);
}

bool boxes_apart(const double a[4], const double b[4]) {
    return (a[1] < b[0]) | (b[1] < a[0]) | (a[3] < b[2]) | (b[3] < a[2]);
}

void prepare_edge_boxes(const crystal_model& m, int nedge) {
    const double tol = wxgen.eq_tolerance;
    scene.box_tolerance = tol;
    for (int e = 1; e <= nedge; ++e) {
        const int c1 = m.edge_c1[e], c2 = m.edge_c2[e];
        double* b = scene.edge_box[e];
        if (valid_corner_number(c1) && valid_corner_number(c2)) {
            crossing_box(scene.Y[c1], scene.Z[c1], scene.Y[c2], scene.Z[c2], tol, b);
        } else {
            b[0] = b[2] = -HUGE_VAL;
            b[1] = b[3] = HUGE_VAL;
        }
    }
    scene.edge_grid.build(nedge, scene.edge_box);
    const double small = wxgen.small_tolerance;
    scene.slope_small = small;
    scene.persp = wxgen.persp_on;
    std::fill(scene.cover, scene.cover + edge_words, std::uint64_t{0});
    for (int e = 1; e <= nedge; ++e) {
        if (!edge_can_cover(m, e, scene.cover_fa[e], scene.cover_fb[e])) continue;
        scene.cover[e / 64] |= std::uint64_t{1} << (e % 64);
        const int c3 = m.edge_c1[e], c4 = m.edge_c2[e];
        const double Y3 = scene.Y[c3], Z3 = scene.Z[c3], Y4 = scene.Y[c4], Z4 = scene.Z[c4];
        scene.edge_const_z[e] = std::fabs(Z4 - Z3) <= small;
        scene.edge_const_y[e] = std::fabs(Y4 - Y3) <= small;
        scene.edge_slope[e] = scene.edge_const_z[e] ? 0.0 : (Y4 - Y3) / (Z4 - Z3);
        scene.edge_front[e] = HUGE_VAL;
        if (!scene.persp && !(scene.edge_const_y[e] && scene.edge_const_z[e])) {
            // The parameter along the edge is measured in Z where the image runs along Z, else
            // in Y, and passed the inclusive test there; its rounding grows as that span shrinks.
            const double span = scene.edge_const_y[e] ? std::fabs(Z4 - Z3) : std::fabs(Y4 - Y3);
            const double size = std::max(std::max(std::fabs(Y3), std::fabs(Y4)), std::max(std::fabs(Z3), std::fabs(Z4)));
            const double reach = std::fabs(tol) + 1e-13 * (size + span) / span + 1e-9;
            const double x3 = m.corner_x[c3], x4 = m.corner_x[c4];
            const double front = std::max(x3, x4) + reach * std::fabs(x4 - x3) + 1e-9 * (1.0 + std::fabs(x3) + std::fabs(x4));
            if (std::isfinite(front)) scene.edge_front[e] = front;
        }
    }
}

void prepare_scene(const crystal_model& m) {
    const int nedge = edges_held(m);
    const int nface = faces_held(m);
    for (int c = 1; c <= cap_corners && c <= m.ncorner + m.section_added_corners; ++c)
        point_image(m.corner_x[c], m.corner_y[c], m.corner_z[c], scene.Y[c], scene.Z[c]);
    // An edge belongs to the lists of its faces (once when both are the same face).
    auto edge_faces = [&m, nface](int e, int out[2]) {
        int n = 0;
        if (!valid_corner_number(m.edge_c1[e]) || !valid_corner_number(m.edge_c2[e])) return 0;
        const int f1 = m.edge_f1[e], f2 = m.edge_f2[e];
        if (f1 >= 1 && f1 <= nface) out[n++] = f1;
        if (f2 >= 1 && f2 <= nface && f2 != f1) out[n++] = f2;
        return n;
    };
    for (int f = 0; f <= nface + 1; ++f) scene.face_edge_start[f] = 0;
    int faces[2];
    for (int e = 1; e <= nedge; ++e)
        for (int k = 0, n = edge_faces(e, faces); k < n; ++k) ++scene.face_edge_start[faces[k] + 1];
    for (int f = 1; f <= nface + 1; ++f) scene.face_edge_start[f] += scene.face_edge_start[f - 1];
    int fill[cap_faces + 1];
    for (int f = 1; f <= nface; ++f) {
        fill[f] = scene.face_edge_start[f];
        scene.box[f][0] = scene.box[f][2] = 1e300;
        scene.box[f][1] = scene.box[f][3] = -1e300;
    }
    for (int e = 1; e <= nedge; ++e) {
        for (int k = 0, n = edge_faces(e, faces); k < n; ++k) {
            const int f = faces[k];
            double* image_of = scene.face_edge_image[fill[f]];
            image_of[0] = scene.Y[m.edge_c1[e]], image_of[1] = scene.Z[m.edge_c1[e]];
            image_of[2] = scene.Y[m.edge_c2[e]], image_of[3] = scene.Z[m.edge_c2[e]];
            scene.face_edges[fill[f]++] = e;
            double* b = scene.box[f];
            for (int c : {m.edge_c1[e], m.edge_c2[e]}) {
                // As fmin and fmax: a coordinate that is not a number leaves the box as it is.
                const double Yc = scene.Y[c], Zc = scene.Z[c];
                if (Yc < b[0]) b[0] = Yc;
                if (Yc > b[1]) b[1] = Yc;
                if (Zc < b[2]) b[2] = Zc;
                if (Zc > b[3]) b[3] = Zc;
            }
        }
    }
    prepare_edge_boxes(m, nedge);
    // The point-in-face test looks no further than its widened face box.
    const double tol = wxgen.eq_tolerance;
    for (int f = 1; f <= nface; ++f) {
        const double* b = scene.box[f];
        double* r = scene.face_reach[f];
        const double my = tol * (b[1] - b[0]) + tol, mz = tol * (b[3] - b[2]) + tol;
        const double room_y = 1e-9 * (1.0 + std::fabs(b[0]) + std::fabs(b[1])), room_z = 1e-9 * (1.0 + std::fabs(b[2]) + std::fabs(b[3]));
        r[0] = b[0] - my - room_y, r[1] = b[1] + my + room_y;
        r[2] = b[2] - mz - room_z, r[3] = b[3] + mz + room_z;
    }
    scene.face_grid.build(nface, scene.face_reach);
    std::fill(scene.facing, scene.facing + face_words, std::uint64_t{0});
    for (int f = 1; f <= nface; ++f)
        if (wxgen.persp_on || !(m.face_nx[f] < tol)) scene.facing[f / 64] |= std::uint64_t{1} << (f % 64);
    scene.last_hider = 0;
    scene.nedge = nedge;
    scene.nface = nface;
    scene.ready = true;
}

// Outside a drawing (htwin, or begin/end_hidden_line_drawing) a search prepares the scene for
// itself and drops it again.
struct ScenePreparation {
    bool own;
    explicit ScenePreparation(const crystal_model& m) : own(!scene.ready) {
        if (own) prepare_scene(m);
    }
    ~ScenePreparation() {
        if (own) scene.ready = false;
    }
};

// The four outline flags of the point-in-face test for one edge image (Ya, Za)-(Yb, Zb).
void outline_flags(double Ya, double Za, double Yb, double Zb, double Y, double Z, int flags[5]) {
    const double tol = wxgen.eq_tolerance;
    if (std::fabs(Yb - Ya) >= tol) {
        const double t = (Y - Ya) / (Yb - Ya);
        if (t >= -tol && t <= 1.0 + tol) {
            const double d = Za + t * (Zb - Za) - Z;
            if (d > tol) flags[1] = 1;
            if (d < -tol) flags[2] = 1;
        }
    }
    if (std::fabs(Zb - Za) >= tol) {
        const double t = (Z - Za) / (Zb - Za);
        if (t >= -tol && t <= 1.0 + tol) {
            const double d = Ya + t * (Yb - Ya) - Y;
            if (d > tol) flags[3] = 1;
            if (d < -tol) flags[4] = 1;
        }
    }
}

bool all_flags(const int flags[5]) { return flags[1] && flags[2] && flags[3] && flags[4]; }

// The point-in-face test on the prepared scene.
bool inside_prepared(drawing_state& ds, int f, double Y, double Z) {
    const double* b = scene.box[f];
    const double tol = wxgen.eq_tolerance;
    const double my = tol * (b[1] - b[0]) + tol, mz = tol * (b[3] - b[2]) + tol;
    if (Y < b[0] - my || Y > b[1] + my || Z < b[2] - mz || Z > b[3] + mz) return false;
    int* flags = ds.inface_work;
    flags[1] = flags[2] = flags[3] = flags[4] = 0;
    // Flags are only ever set, so the answer is known once all four are.
    for (int k = scene.face_edge_start[f]; k < scene.face_edge_start[f + 1] && !all_flags(flags); ++k) {
        const double* e = scene.face_edge_image[k];
        outline_flags(e[0], e[1], e[2], e[3], Y, Z, flags);
    }
    return all_flags(flags);
}

// Insert a crossing at parameter t1 (merging with one within eq_tolerance); false when the
// records are full.
bool insert_crossing(drawing_state& ds, double t1, int kind, double x, double y, double z) {
    const double tol = wxgen.eq_tolerance;
    for (int j = 1; j <= crossing_count; ++j) {
        const int r = ds.isect_next[j];
        if (std::fabs(ds.isect_val[1][r] - t1) < tol) {
            if (kind > ds.isect_kind[r]) {
                ds.isect_kind[r] = kind;
                ds.isect_val[1][r] = t1;
                ds.isect_val[2][r] = x;
                ds.isect_val[3][r] = y;
                ds.isect_val[4][r] = z;
            }
            return true;
        }
    }
    const int limit = isect_limit();
    if (crossing_count >= limit) {
        if (!limit_warned) {
            limit_warned = true;
            toomany(limit + 1, "line intersections");
        }
        return false;
    }
    const int r = ++crossing_count;
    ds.isect_kind[r] = kind;
    ds.isect_val[1][r] = t1;
    ds.isect_val[2][r] = x;
    ds.isect_val[3][r] = y;
    ds.isect_val[4][r] = z;
    int pos = r;
    while (pos > 1 && ds.isect_val[1][ds.isect_next[pos - 1]] > t1) {
        ds.isect_next[pos] = ds.isect_next[pos - 1];
        --pos;
    }
    ds.isect_next[pos] = r;
    return true;
}

bool pass_inclusive(drawing_state& ds, double v, double a, double b) {
    betwin(ds, v, a, b);
    return ds.hl_flag == 0;
}

bool pass_exclusive(drawing_state& ds, double v, double a, double b) {
    betwex(ds, v, a, b);
    return ds.hl_flag == 0;
}

void draw_piece(const crystal_model& m, drawing_state& ds, double x1, double y1, double z1, double x2, double y2,
                double z2) {
    segplt(m, ds, x1, y1, z1, x2, y2, z2);
}

void corner_coordinates(const crystal_model& m, int c, double& x, double& y, double& z) {
    x = m.corner_x[c];
    y = m.corner_y[c];
    z = m.corner_z[c];
}

}  // namespace

bool crossing_boxes = true;

void betwin(drawing_state& ds, double v, double a, double b) {
    const double tol = wxgen.eq_tolerance;
    const double t = (v - b) / (a - b);
    ds.hl_flag = (t > -tol && t <= 1.0 + tol) ? 0 : 1;
}

void betwex(drawing_state& ds, double v, double a, double b) {
    const double tol = wxgen.eq_tolerance;
    const double t = (v - b) / (a - b);
    ds.hl_flag = (t > tol && t <= 1.0 - tol) ? 0 : 1;
}

void set_current_segment(double x1, double y1, double z1, double x2, double y2, double z2, int edge,
                         bool intercrystal) {
    seg.x1 = x1, seg.y1 = y1, seg.z1 = z1;
    seg.x2 = x2, seg.y2 = y2, seg.z2 = z2;
    point_image(x1, y1, z1, seg.Y1, seg.Z1);
    point_image(x2, y2, z2, seg.Y2, seg.Z2);
    seg.edge = edge;
    seg.intercrystal = intercrystal;
}

void bkproj(double x1, double y1, double z1, double x2, double y2, double z2, double Y, double Z,
            double& x, double& y, double& z) {
    const double tol = wxgen.eq_tolerance;
    const double D = wxgen.persp_distance;
    const double cy = wxgen.view_center[1], cz = wxgen.view_center[2];
    const double dy = y2 - y1, dz = z2 - z1;
    // Along a coordinate c of the line: x = x1 + (c - c1) k with k = (x2 - x1) / (c2 - c1), and
    // c = cc + (c' - cc)(D - x) / D; solved for x.
    auto solve = [&](double c1, double dc, double image_c, double cc) {
        const double k = (x2 - x1) / dc;
        const double s = (image_c - cc) / D;
        const double denominator = 1.0 + k * s;
        if (denominator == 0.0) return x1;
        return (x1 + k * (cc + (image_c - cc) - c1)) / denominator;
    };
    if (std::fabs(dy) > std::fabs(dz) && std::fabs(dy) > tol) {
        x = solve(y1, dy, Y, cy);
    } else if (std::fabs(dz) > tol) {
        x = solve(z1, dz, Z, cz);
    } else {
        y = 0.5 * (y1 + y2);
        z = 0.5 * (z1 + z2);
        if (std::fabs(Y - cy) > tol) {
            x = D * (1.0 - (y - cy) / (Y - cy));
        } else if (std::fabs(Z - cz) > tol) {
            x = D * (1.0 - (z - cz) / (Z - cz));
        } else {
            painterr("Error in bkproj");
            x = 0.5 * (x1 + x2);
        }
        return;
    }
    y = cy + (Y - cy) * (D - x) / D;
    z = cz + (Z - cz) * (D - x) / D;
}

void inface(const crystal_model& m, drawing_state& ds, int face, int& inside, double Y, double Z) {
    int* flags = ds.inface_work;
    flags[1] = flags[2] = flags[3] = flags[4] = 0;
    inside = 0;
    if (!valid_face_number(face)) return;
    for (int e = 1, n = edges_held(m); e <= n; ++e) {
        if (m.edge_f1[e] != face && m.edge_f2[e] != face) continue;
        const int c1 = m.edge_c1[e], c2 = m.edge_c2[e];
        if (!valid_corner_number(c1) || !valid_corner_number(c2)) continue;
        double Ya, Za, Yb, Zb;
        point_image(m.corner_x[c1], m.corner_y[c1], m.corner_z[c1], Ya, Za);
        point_image(m.corner_x[c2], m.corner_y[c2], m.corner_z[c2], Yb, Zb);
        outline_flags(Ya, Za, Yb, Zb, Y, Z, flags);
    }
    inside = all_flags(flags) ? 1 : 0;
}

namespace {

// The image of the segment being split, with its slope dY/dZ.
struct SegmentImage {
    double Y1, Z1, Y2, Z2;
    bool const_y, const_z;  // the image runs along Z (const_y) or along Y (const_z)
    double m1;
};

// The image of an edge as the crossing search takes it: its ends, whether it runs along Z
// (const_y) or along Y (const_z) within small_tolerance, and its slope dY/dZ.
struct EdgeImage {
    double Y3, Z3, Y4, Z4;
    bool const_y, const_z;
    double slope;
};

EdgeImage edge_image(int c3, int c4) {
    const double small = wxgen.small_tolerance;
    EdgeImage e{scene.Y[c3], scene.Z[c3], scene.Y[c4], scene.Z[c4], false, false, 0.0};
    e.const_z = std::fabs(e.Z4 - e.Z3) <= small;
    e.const_y = std::fabs(e.Y4 - e.Y3) <= small;
    if (!e.const_z) e.slope = (e.Y4 - e.Y3) / (e.Z4 - e.Z3);
    return e;
}

EdgeImage prepared_edge_image(int i, int c3, int c4) {
    return EdgeImage{scene.Y[c3], scene.Z[c3], scene.Y[c4], scene.Z[c4], scene.edge_const_y[i], scene.edge_const_z[i],
                     scene.edge_slope[i]};
}

// Where the images of the segment and of the edge cross, strictly inside the segment and within
// the edge; false when they do not.
bool image_crossing(drawing_state& ds, const SegmentImage& s, const EdgeImage& e, double& Y, double& Z) {
    const double eq = wxgen.eq_tolerance;
    const double Y3 = e.Y3, Z3 = e.Z3, Y4 = e.Y4, Z4 = e.Z4;
    Y = 0, Z = 0;
    bool known_y = false, known_z = false;
    if (s.const_y) Y = 0.5 * (s.Y1 + s.Y2), known_y = true;
    if (s.const_z) Z = 0.5 * (s.Z1 + s.Z2), known_z = true;
    if (e.const_z) {
        if (s.const_z) return false;
        Z = 0.5 * (Z3 + Z4), known_z = true;
    }
    if (e.const_y) {
        if (s.const_y) return false;
        Y = 0.5 * (Y3 + Y4), known_y = true;
    }
    const double m2 = e.slope;
    if (!e.const_z && !s.const_z) {
        if (std::fabs(m2 - s.m1) < eq) return false;
        Z = (s.m1 * s.Z1 - m2 * Z3 + Y3 - s.Y1) / (s.m1 - m2), known_z = true;
    }
    if (!known_z) return false;
    if (!known_y) Y = s.const_z ? Y3 + (Z - Z3) * m2 : s.Y1 + (Z - s.Z1) * s.m1;

    if (!s.const_y && !pass_exclusive(ds, Y, s.Y1, s.Y2)) return false;
    if (!s.const_z && !pass_exclusive(ds, Z, s.Z1, s.Z2)) return false;
    if (!e.const_y && !pass_inclusive(ds, Y, Y3, Y4)) return false;
    return e.const_z || pass_inclusive(ds, Z, Z3, Z4);
}

// The crossing at (Y, Z) of the segment with the edge c3-c4 in front of it, as a crossing of the
// segment: kind 2 where the edge hides what follows, 1 where it only touches. False when the list
// is full.
bool record_crossing(const crystal_model& m, drawing_state& ds, const SegmentImage& s, int c3, int c4, double Y,
                     double Z, bool edge_const_y, double fa, double fb) {
    const double eq = wxgen.eq_tolerance, small = wxgen.small_tolerance;
    const double Y3 = scene.Y[c3], Z3 = scene.Z[c3], Y4 = scene.Y[c4], Z4 = scene.Z[c4];
    const double t1 = s.const_y ? (Z - s.Z1) / (s.Z2 - s.Z1) : (Y - s.Y1) / (s.Y2 - s.Y1);
    const double t2 = edge_const_y ? (Z - Z3) / (Z4 - Z3) : (Y - Y3) / (Y4 - Y3);
    double seg_depth, edge_depth, px, py, pz;
    if (!wxgen.persp_on) {
        seg_depth = seg.x1 + t1 * (seg.x2 - seg.x1);
        edge_depth = m.corner_x[c3] + t2 * (m.corner_x[c4] - m.corner_x[c3]);
        px = seg_depth, py = Y, pz = Z;
    } else {
        bkproj(seg.x1, seg.y1, seg.z1, seg.x2, seg.y2, seg.z2, Y, Z, px, py, pz);
        double ex, ey, ez;
        bkproj(m.corner_x[c3], m.corner_y[c3], m.corner_z[c3], m.corner_x[c4], m.corner_y[c4],
               m.corner_z[c4], Y, Z, ex, ey, ez);
        seg_depth = px;
        edge_depth = ex;
    }
    const double ahead = edge_depth - seg_depth;
    if (ahead < -small || t1 < small || t1 > 1.0 - small) return true;
    int kind = 0;
    if (ahead > small) kind = (fa >= eq && fb > eq) ? 2 : 1;
    return insert_crossing(ds, t1, kind, px, py, pz);
}

}  // namespace

int srtedg(const crystal_model& m, drawing_state& ds) {
    crossing_count = 0;
    const double eq = wxgen.eq_tolerance;
    SegmentImage s{seg.Y1, seg.Z1, seg.Y2, seg.Z2, false, false, 0.0};
    s.const_y = std::fabs(s.Y2 - s.Y1) <= eq;
    s.const_z = !(std::fabs(s.Z2 - s.Z1) > eq);
    if (s.const_y && s.const_z) return 0;
    s.m1 = s.const_z ? 0.0 : (s.Y2 - s.Y1) / (s.Z2 - s.Z1);
    const ScenePreparation preparation(m);
    double box[4];
    crossing_box(s.Y1, s.Z1, s.Y2, s.Z2, eq, box);
    const int n = edges_held(m);
    const bool same_view = scene.box_tolerance == eq && scene.slope_small == wxgen.small_tolerance &&
                           scene.persp == wxgen.persp_on;
    const int boxed = crossing_boxes && same_view ? std::min(n, scene.nedge) : 0;
    // Without perspective a crossing's depth on the segment is at least this, less small_tolerance.
    const double seg_back = std::min(seg.x1, seg.x2) - 1e-9 * (1.0 + std::fabs(seg.x1) + std::fabs(seg.x2)) - wxgen.small_tolerance;

    // Edge i as a cover of the segment; false when the list of crossings is full. The prepared
    // scene holds what depends on the edge alone.
    auto consider = [&](int i, bool prepared) {
        if (i == seg.edge) return true;
        double fa, fb;
        if (prepared) {
            // An edge wholly behind the segment hides none of it.
            if (scene.edge_front[i] < seg_back) return true;
            fa = scene.cover_fa[i], fb = scene.cover_fb[i];
        } else if (!edge_can_cover(m, i, fa, fb)) {
            return true;
        }
        const int c3 = m.edge_c1[i], c4 = m.edge_c2[i];
        const EdgeImage e = prepared ? prepared_edge_image(i, c3, c4) : edge_image(c3, c4);
        double Y, Z;
        if (!image_crossing(ds, s, e, Y, Z)) return true;
        return record_crossing(m, ds, s, c3, c4, Y, Z, e.const_y, fa, fb);
    };
    // In ascending order: the edges up to boxed that the grid and their boxes leave, then the rest.
    bool full = false;
    if (boxed > 0) {
        std::uint64_t near[edge_words];
        scene.edge_grid.near(box, near);
        for (int w = 0; w <= boxed / 64 && !full; ++w) {
            // First the edges of this word whose box meets the segment's, without a branch per edge.
            std::uint64_t meets = 0;
            for (std::uint64_t bits = near[w] & scene.cover[w]; bits != 0; bits &= bits - 1) {
                const int k = __builtin_ctzll(bits);
                meets |= std::uint64_t{!boxes_apart(scene.edge_box[64 * w + k], box)} << k;
            }
            for (; meets != 0 && !full; meets &= meets - 1) {
                const int i = 64 * w + __builtin_ctzll(meets);
                if (i > boxed) break;
                full = !consider(i, true);
            }
        }
    }
    for (int i = boxed + 1; i <= n && !full; ++i) full = !consider(i, false);
    ds.work_88 = crossing_count;
    return crossing_count;
}

void strhide(const crystal_model& m, drawing_state& ds) {
    const int n = crossing_count;
    if (n == 0) {
        draw_piece(m, ds, seg.x1, seg.y1, seg.z1, seg.x2, seg.y2, seg.z2);
        return;
    }
    auto point = [&ds](int j, double& x, double& y, double& z) {
        const int r = ds.isect_next[j];
        x = ds.isect_val[2][r];
        y = ds.isect_val[3][r];
        z = ds.isect_val[4][r];
    };
    auto kind = [&ds](int j) { return ds.isect_kind[ds.isect_next[j]]; };
    double ax, ay, az, bx, by, bz;
    if (kind(1) != 2) {
        point(1, ax, ay, az);
        draw_piece(m, ds, seg.x1, seg.y1, seg.z1, ax, ay, az);
        if (wxgen.calc_abort) return;
    }
    if (kind(n) != 2) {
        point(n, ax, ay, az);
        draw_piece(m, ds, ax, ay, az, seg.x2, seg.y2, seg.z2);
        if (wxgen.calc_abort) return;
    }
    for (int j = 1; j < n; ++j) {
        if (kind(j) == 2 || kind(j + 1) == 2) continue;
        point(j, ax, ay, az);
        point(j + 1, bx, by, bz);
        draw_piece(m, ds, ax, ay, az, bx, by, bz);
        if (wxgen.calc_abort) return;
    }
}

void segplt(const crystal_model& m, drawing_state& ds, double& x1, double& y1, double& z1, double& x2, double& y2,
            double& z2) {
    const double eq = wxgen.eq_tolerance, small = wxgen.small_tolerance;
    const double mx = 0.5 * (x1 + x2), my = 0.5 * (y1 + y2), mz = 0.5 * (z1 + z2);
    ds.vtmp[1][1] = mx, ds.vtmp[1][2] = my, ds.vtmp[1][3] = mz;
    ds.hl_flag = 0;
    const ScenePreparation preparation(m);
    double MY, MZ;
    point_image(mx, my, mz, MY, MZ);
    // Face i against the midpoint: 1 when it hides the piece, else 0 (on it sets hl_flag).
    // A face behind the midpoint neither hides it nor holds it, so the point-in-face test comes last.
    auto hides = [&](int i) {
        if (facing_at(m, i, mx, my, mz) < eq) return 0;
        if (m.face_nx[i] == 0.0) return 0;
        const double xf = (m.face_dist[i] - m.face_ny[i] * my - m.face_nz[i] * mz) / m.face_nx[i];
        const double e = xf - mx;
        if (e < -small) return 0;
        const bool inside = i <= scene.nface ? inside_prepared(ds, i, MY, MZ) : false;
        if (!inside) return 0;
        if (e >= small) return 1;
        if (e >= -small) ds.hl_flag = 1;
        return 0;
    };
    const int n = faces_held(m);
    if (crossing_boxes && scene.box_tolerance == eq && scene.persp == wxgen.persp_on && std::isfinite(MY) &&
        std::isfinite(MZ)) {
        // Only faces whose widened box holds the midpoint's image can hold it, and faces past the
        // prepared ones hold nothing. The face that hid the last piece is tried first: it often
        // hides this one too, and the order of the faces changes no answer.
        const int last = std::min(n, scene.nface);
        const int tried = scene.last_hider;
        if (tried >= 1 && tried <= last && hides(tried)) return;
        const double point[4] = {MY, MY, MZ, MZ};
        std::uint64_t near[face_words];
        scene.face_grid.near(point, near);
        for (int w = 0; w <= last / 64; ++w)
            for (std::uint64_t bits = near[w] & scene.facing[w]; bits != 0; bits &= bits - 1) {
                const int i = 64 * w + __builtin_ctzll(bits);
                if (i > last) break;
                if (i >= 1 && i != tried && hides(i)) {
                    scene.last_hider = i;
                    return;
                }
            }
    } else {
        for (int i = 1; i <= n; ++i)
            if (hides(i)) return;
    }
    const bool drawn_anyway = ds.edges_in_faces || seg.intercrystal || m.nedge < ds.work_100;
    if (ds.hl_flag && !drawn_anyway) return;
    double Y1, Z1, Y2, Z2;
    point_image(x1, y1, z1, Y1, Z1);
    point_image(x2, y2, z2, Y2, Z2);
    device_line(ds, Y1, Z1, Y2, Z2, 0);
}

void htwin(const crystal_model& m, drawing_state& ds, int first, int last) {
    if (first < 1) first = 1;
    if (last > cap_edges) last = cap_edges;
    limit_warned = false;
    prepare_scene(m);
    for (int e = first; e <= last; ++e) {
        const int c1 = m.edge_c1[e], c2 = m.edge_c2[e];
        if (!valid_corner_number(c1) || !valid_corner_number(c2)) continue;
        double x1, y1, z1, x2, y2, z2;
        corner_coordinates(m, c1, x1, y1, z1);
        corner_coordinates(m, c2, x2, y2, z2);
        double mx = 0, my = 0, mz = 0;
        if (wxgen.persp_on) mx = 0.5 * (x1 + x2), my = 0.5 * (y1 + y2), mz = 0.5 * (z1 + z2);
        int cls = 1;
        const bool intercrystal = tstedg(m, ds, e, cls, mx, my, mz);
        if (cls != 0) continue;
        set_current_segment(x1, y1, z1, x2, y2, z2, e, intercrystal);
        srtedg(m, ds);
        strhide(m, ds);
        if (wxgen.calc_abort) break;
    }
    scene.ready = false;
}

void begin_hidden_line_drawing(const crystal_model& m) {
    limit_warned = false;
    prepare_scene(m);
}

void end_hidden_line_drawing() { scene.ready = false; }
