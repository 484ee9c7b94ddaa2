#include "print3d_files.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "blocks.h"
#include "colours.h"
#include "length_unit.h"
#include "output_file.h"
#include "print3d_settings.h"
#include "textio.h"
#include "ui_utils.h"

namespace {

constexpr int max_outline_edges = 100;

// A corner of a face outline: its position and the corner it is (0 for a normal).
struct OutlinePoint {
    double v[3];
    int corner;
};

// The ordered outline of one face, turned so that its fan faces outward.
struct Outline {
    OutlinePoint p[max_outline_edges + 1];
    int n = 0;
};

enum class OutlineResult { ok, too_many, skipped };

bool same_point(const OutlinePoint& a, const OutlinePoint& b) {
    return std::memcmp(a.v, b.v, sizeof a.v) == 0;
}

// Coordinates of corner c in the axis order: printer frame (y, z, x) or the model's (x, y, z).
OutlinePoint outline_corner(const crystal_model& m, int c, bool printer_frame) {
    const double x = m.corner_x[c], y = m.corner_y[c], z = m.corner_z[c];
    if (printer_frame) return {{y, z, x}, c};
    return {{x, y, z}, c};
}

// The normal (Newell's, not of unit length) of polygon p[0..count-1]. Where the square of its
// length (the fourth power of the coordinates) would overflow or underflow (a crystal of any size),
// of the polygon divided by a power of two near its size: only the direction counts.
void newell_normal(const OutlinePoint* p, int count, double n[3]) {
    double largest = 0.0;
    for (int i = 0; i < count; ++i)
        for (double c : p[i].v) largest = std::max(largest, std::fabs(c));
    const bool plain = (largest > 1e-60 && largest < 1e60) || largest == 0.0 || !std::isfinite(largest);
    const int e = plain ? 0 : std::ilogb(largest);
    n[0] = n[1] = n[2] = 0.0;
    for (int i = 0; i < count; ++i) {
        double a[3], b[3];
        for (int c = 0; c < 3; ++c) a[c] = std::ldexp(p[i].v[c], -e), b[c] = std::ldexp(p[(i + 1) % count].v[c], -e);
        n[0] += (a[1] - b[1]) * (a[2] + b[2]);
        n[1] += (a[2] - b[2]) * (a[0] + b[0]);
        n[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
}

// Chain the edges of face f into an outline whose fan turns outward (for a negative scale the
// mirrored solid needs the other turn).
OutlineResult face_outline(const crystal_model& m, const drawing_state& ds, int f, bool printer_frame, bool mirrored,
                           Outline& out) {
    OutlinePoint ends[max_outline_edges][2];
    int count = 0;
    const int nedge = std::min(ds.threed_faces_count, static_cast<int>(cap_edges));
    for (int e = 1; e <= nedge; ++e) {
        if (m.edge_f1[e] != f && m.edge_f2[e] != f) continue;
        const int c1 = m.edge_c1[e], c2 = m.edge_c2[e];
        if (c1 < 1 || c1 > cap_corners || c2 < 1 || c2 > cap_corners) return OutlineResult::skipped;
        if (count == max_outline_edges) return OutlineResult::too_many;
        ends[count][0] = outline_corner(m, c1, printer_frame);
        ends[count][1] = outline_corner(m, c2, printer_frame);
        ++count;
    }
    if (count < 3) return OutlineResult::skipped;
    bool used[max_outline_edges] = {};
    out.n = 0;
    out.p[out.n++] = ends[0][0];
    out.p[out.n++] = ends[0][1];
    used[0] = true;
    for (int sweep = 0; sweep < 51 && out.n < count; ++sweep) {
        for (int e = 1; e < count && out.n < count; ++e) {
            if (used[e]) continue;
            const OutlinePoint& last = out.p[out.n - 1];
            if (same_point(ends[e][0], last)) {
                out.p[out.n++] = ends[e][1];
                used[e] = true;
            } else if (same_point(ends[e][1], last)) {
                out.p[out.n++] = ends[e][0];
                used[e] = true;
            }
        }
    }
    if (out.n < count) return OutlineResult::skipped;
    // The polygon's own normal (Newell), robust where three outline points lie on a line.
    double n[3];
    newell_normal(out.p, out.n, n);
    const OutlinePoint normal = printer_frame ? OutlinePoint{{m.face_ny[f], m.face_nz[f], m.face_nx[f]}, 0}
                                       : OutlinePoint{{m.face_nx[f], m.face_ny[f], m.face_nz[f]}, 0};
    bool outward = n[0] * normal.v[0] + n[1] * normal.v[1] + n[2] * normal.v[2] > 0;
    if (mirrored) outward = !outward;
    if (!outward) {
        for (int i = 1, j = out.n - 1; i < j; ++i, --j) std::swap(out.p[i], out.p[j]);
    }
    return OutlineResult::ok;
}

double export_scale() { return p3d.apply_scale ? p3d.scale : 1.0; }

// A written coordinate: the model's in the crystal's unit (a crystal of any size is written as at
// size 1), times the print scale.
struct ExportCoordinate {
    LengthUnit unit;
    double scale;
    double operator()(double model_coordinate) const { return unit.in_unit(model_coordinate) * scale; }
};

// Walk the faces: call per_face(f, outline) for each face with a sound outline; a face with too
// many edges is told once and left out.
template <typename PerFace>
void for_each_face_outline(const crystal_model& m, const drawing_state& ds, bool printer_frame, PerFace per_face) {
    const bool mirrored = export_scale() < 0;
    bool told = false;
    Outline outline;
    const int nface = std::min(m.nface, static_cast<int>(cap_faces));
    for (int f = 1; f <= nface; ++f) {
        const OutlineResult result = face_outline(m, ds, f, printer_frame, mirrored, outline);
        if (result == OutlineResult::too_many && !told) {
            painterr("Too many edges on face for fill");
            told = true;
        }
        per_face(f, result == OutlineResult::ok ? &outline : nullptr);
    }
}

void tell(const OutputFile& file, const char* text) { painterr(file.failure(text).c_str()); }

void write_material(OutputFile& mtl, OutputFile& obj, int number, unsigned colour, const _mater& m) {
    const double r = cref2rgb(colour, 0) / 255.0, g = cref2rgb(colour, 1) / 255.0, b = cref2rgb(colour, 2) / 255.0;
    mtl.printf("newmtl Object_%d\n", number);
    mtl.printf(" Kd %f %f %f\n", m.diffuse * r, m.diffuse * g, m.diffuse * b);
    mtl.printf(" Ka %f %f %f\n", m.ambient * r, m.ambient * g, m.ambient * b);
    if (m.specular != 0) {
        mtl.printf(" Ks %f %f %f\n", m.specular, m.specular, m.specular);
        mtl.printf(" Ns %f\n", m.shininess * 1000.0 / 128.0);
    }
    obj.printf("usemtl Object_%d\n", number);
}

unsigned crystal_colour(const drawing_state& ds, int k) {
    if (k < 1 || k > cap_crystals) return 0;
    return static_cast<unsigned>(ds.crystal_colors[k]);
}

}  // namespace

std::string mtl_path_for(const std::string& obj_path) {
    const std::size_t n = obj_path.size();
    if (n >= 4 && strcasecmp(obj_path.c_str() + n - 4, ".obj") == 0) return obj_path.substr(0, n - 4) + ".mtl";
    return obj_path + ".mtl";
}

bool write_stl_file(const crystal_model& m, const drawing_state& ds, const char* path) {
    OutputFile file;
    if (!file.open(path)) {
        tell(file, "File open failed");
        return false;
    }
    setwatch();
    const ExportCoordinate at{LengthUnit::of(m), export_scale()};
    const bool separate = p3d.separate_stl && m.ncrystal > 1;
    int crystal = 1;
    file.printf("solid object\n");
    for_each_face_outline(m, ds, true, [&](int f, const Outline* o) {
        if (separate && m.face_xtl[f] != crystal) {
            crystal = m.face_xtl[f];
            file.printf("endsolid\nsolid object\n");
        }
        if (!o) return;
        double n[3];
        newell_normal(o->p, o->n, n);
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (len > 0)
            for (double& c : n) c /= len;
        for (int k = 2; k < o->n; ++k) {
            file.printf("  facet normal %f %f %f\n    outer loop\n", n[0], n[1], n[2]);
            for (const OutlinePoint* p : {&o->p[0], &o->p[k - 1], &o->p[k]})
                file.printf("      vertex %f %f %f\n", at(p->v[0]), at(p->v[1]), at(p->v[2]));
            file.printf("    endloop\n  endfacet\n");
        }
    });
    file.printf("endsolid\n");
    const bool ok = file.commit();
    setarrow();
    if (!ok) tell(file, "Writing the file failed");
    return ok;
}

bool write_obj_file(const crystal_model& m, const drawing_state& ds, const char* path) {
    const std::string mtl_path = mtl_path_for(path ? path : "");
    const bool materials = p3d.separate_obj && ds.crystal_colors_individual;
    if (materials && mtl_path == path) {
        painterr(file_failure_text("Mtl file open failed", mtl_path, EEXIST).c_str());
        return false;
    }
    OutputFile file;
    if (!file.open(path)) {
        tell(file, "File open failed");
        return false;
    }
    OutputFile mtl;
    if (materials && !mtl.open(mtl_path.c_str())) {
        tell(mtl, "Mtl file open failed");
        return false;
    }
    setwatch();
    const ExportCoordinate at{LengthUnit::of(m), export_scale()};
    // The material file by its name alone: the pair can be moved together.
    if (materials) file.printf("mtllib %s\n\n", mtl_path.substr(mtl_path.rfind('/') + 1).c_str());
    char time[32] = {}, date[32] = {};
    timeanddate(time, date);
    file.printf("#File written by KALDEX\n");
    file.printf("#%s %s  Date: %s  Time: %s\n\n", wxgen.version_string.utf8_str().data(),
                wxgen.release_date.utf8_str().data(), date, time);
    int nvertex = m.ntwin ? m.ncorners_crystals : m.ncorner;
    nvertex = std::max(0, std::min(nvertex, static_cast<int>(cap_corners)));
    for (int c = 1; c <= nvertex; ++c)
        file.printf("v %f %f %f\n", at(m.corner_x[c]), at(m.corner_y[c]), at(m.corner_z[c]));
    file.printf("\n");
    int material = 1;
    int crystal = 1;
    if (materials) write_material(mtl, file, material++, crystal_colour(ds, 1), ds.material_edges);
    for_each_face_outline(m, ds, false, [&](int f, const Outline* o) {
        if (materials && m.ncrystal > 1 && m.face_xtl[f] != crystal) {
            crystal = m.face_xtl[f];
            write_material(mtl, file, material++, crystal_colour(ds, crystal), ds.material_edges);
        }
        if (!o) return;
        for (int i = 0; i < o->n; ++i)
            if (o->p[i].corner > nvertex) return;
        for (int k = 2; k < o->n; ++k) file.printf("f %d %d %d\n", o->p[0].corner, o->p[k - 1].corner, o->p[k].corner);
    });
    // Both files finished before either takes its place; a material file is removed again only
    // when this write created it.
    const bool mtl_ok = !materials || mtl.finish();
    const bool obj_ok = mtl_ok && file.finish();
    bool ok = obj_ok && (!materials || mtl.commit());
    const bool mtl_placed = ok && materials;
    if (ok) ok = file.commit();
    setarrow();
    if (!ok) {
        if (mtl_placed && mtl.created()) std::remove(mtl_path.c_str());
        if (!mtl_ok || (materials && !mtl_placed && obj_ok)) tell(mtl, "Writing the file failed");
        else tell(file, "Writing the file failed");
    }
    return ok;
}
