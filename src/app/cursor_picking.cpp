#include "cursor_picking.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "dialogs/base/dialog_utils.h"
#include "dialogs/base/shell_globals.h"
#include "dialogs/display/face_at_cursor_dialog.h"
#include "drawing/hidden_lines.h"
#include "drawing/model_numbers.h"
#include "fullscreen.h"
#include "graphics_window.h"
#include "grax_handlers.h"
#include "calculation.h"
#include "side_bars.h"
#include "model/blocks.h"
#include "model/model_snapshot.h"
#include "model/calc_limits.h"
#include "model/formlist.h"
#include "model/numeric.h"
#include "model/rotation.h"
#include "model/user_seam.h"
#include "model/vec3.h"
#include "dialogs/base/shell_trace.h"

namespace {

constexpr double edge_pick_tolerance = 0.03;   // drawing units, in the plane of the screen
constexpr double farthest_depth = -1.0e12;     // depth the face search starts from
constexpr double offered_distance_share = 0.96;  // of the edge's or corner's distance from the centre
constexpr double smallest_resize_factor = 0.5;
constexpr double largest_resize_factor = 2.0;

int face_count() { return std::clamp(bc.nface, 0, face_limit()); }
int edge_count() { return std::clamp(bc.nedge, 0, edge_limit()); }

// In the stereo-pair modes the pick addresses the left picture, which shows the crystals turned by
// the stereo angle: they are turned so for the pick and turned back when it ends.
class StereoPickView {
public:
    StereoPickView() {
        turned_ = wxgen.draw_mode == draw_mode_2d_stereo || wxgen.draw_mode == draw_mode_gl_stereo;
        if (turned_) turn(wxgen.stereo_angle);
    }
    ~StereoPickView() { restore(); }
    StereoPickView(const StereoPickView&) = delete;
    StereoPickView& operator=(const StereoPickView&) = delete;

    // Back to the orientation the crystals had before the pick.
    void restore() {
        if (!turned_) return;
        turn(-wxgen.stereo_angle);
        rdiag(wxgen.view_matrix);
        turned_ = false;
    }

private:
    static void turn(double angle) { turn_about_vertical(angle, false); }
    bool turned_ = false;
};

// The face under (y, z) that faces the viewer, the nearest one where crystals overlap; 0 for none.
int face_at(double y, double z) {
    int picked = 0;
    double best = farthest_depth;
    for (int f = 1, n = face_count(); f <= n; ++f) {
        if (!(bc.face_nx[f] > wxgen.eq_tolerance)) continue;
        int inside = 0;
        inface(bc, bc, f, inside, y, z);
        if (!inside) continue;
        if (bc.ncrystal <= 1) return f;
        const double depth = (bc.face_dist[f] - y * bc.face_ny[f] - z * bc.face_nz[f]) / bc.face_nx[f];
        if (depth > best) {
            best = depth;
            picked = f;
        }
    }
    return picked;
}

// Resize mode: the face's form grows (left press) or shrinks (right press) by the resize factor.
bool resize_form(int f, StereoPickView& view) {
    view.restore();
    const auto before = take_snapshot();
    double& factor = bc.cursor_resize_factor;
    factor = std::clamp(factor, smallest_resize_factor, largest_resize_factor);
    const int n = bc.face_form[f];
    if (n < 1 || n > cap_forms) return false;
    ScaleChange change;
    if (wxgen.right_button)
        change.divide(bc.form_dist[n], "central distance", " of " + form_name(n));
    else
        change.multiply(bc.form_dist[n], "central distance", " of " + form_name(n));
    const std::string refusal = change.refusal(factor, "resize factor", "resized");
    if (!refusal.empty()) {
        tell(refusal.c_str());
        return false;
    }
    change.apply(factor);
    note_data_edit(*before, DataEdit::needs_calculation);
    restorecalc();
    return false;
}

// No face under the point: in full-screen mode the control box, else a message.
bool beside_crystal() {
    GraxFrame* window = graphics_window();
    if (wxgen.full_screen && window) return fullscreen_control_box(*window);
    tell("The point is not in the crystal(s)");
    return false;
}

bool face_pick(double y, double z, StereoPickView& view) {
    const int f = face_at(y, z);
    if (f == 0) return beside_crystal();
    if (wxgen.cursor_mode == cursor_mode_resize) return resize_form(f, view);
    Cfacecurs dialog;
    const auto before = take_snapshot();
    wxgen.calc_abort = 0;
    const bool ok = dialog.dodialog(f - 1, bc.face_form[f] - 1, bc.face_xtl[f], grframe);
    // A fill alone is drawn as it is; a central distance needs the calculation.
    const bool distance_changed = std::memcmp(before->record.form_dist, bc.form_dist, sizeof bc.form_dist) != 0;
    note_data_edit(*before, distance_changed ? DataEdit::needs_calculation : DataEdit::drawn_only);
    if (ok && dialog.recalculated() && wxgen.calc_abort == 0) calculation_ran(true);
    if (wxgen.calc_abort != 0) {
        // Its calculation failed and kept the data as typed: the canvas asks for Calculate.
        right_bar_forms_changed();
        if (GraxFrame* window = graphics_window()) window->redrawgraph();
        return false;
    }
    if (!ok) return false;
    right_bar_forms_changed();  // the form's central distance may have changed
    return true;
}

bool composition_plane_face(int f) {
    const int n = std::clamp(bc.ncpface, 0, cap_cpfaces);
    return std::find(bc.cpface + 1, bc.cpface + 1 + n, f) != bc.cpface + 1 + n;
}

// Distance of (y, z) from the screen image of edge e; negative when the edge is seen end-on.
double distance_from_edge(int e, double y, double z) {
    const int c1 = bc.edge_c1[e], c2 = bc.edge_c2[e];
    const double ay = bc.corner_y[c1], az = bc.corner_z[c1];
    const double by = bc.corner_y[c2] - ay, bz = bc.corner_z[c2] - az;
    const double py = y - ay, pz = z - az;
    const double length = std::hypot(by, bz);
    if (!(length > 1e-12)) return -1.0;
    const double t = (py * by + pz * bz) / length;
    if (t < 0.0) return std::hypot(py, pz);
    if (t > length) return std::hypot(y - bc.corner_y[c2], z - bc.corner_z[c2]);
    return std::fabs(py * bz - pz * by) / length;
}

// Edge e can be picked: its faces belong to one crystal, neither is a composition plane, and it
// is seen from the front.
bool pickable_edge(int e) {
    const int f1 = bc.edge_f1[e], f2 = bc.edge_f2[e];
    const int c1 = bc.edge_c1[e], c2 = bc.edge_c2[e];
    if (!valid_face_number(f1) || !valid_face_number(f2) || !valid_corner_number(c1) || !valid_corner_number(c2)) return false;
    if (bc.face_xtl[f1] != bc.face_xtl[f2]) return false;
    if (composition_plane_face(f1) || composition_plane_face(f2)) return false;
    double mx = 0.0, my = 0.0, mz = 0.0;
    if (wxgen.persp_on) {
        mx = 0.5 * (bc.corner_x[c1] + bc.corner_x[c2]);
        my = 0.5 * (bc.corner_y[c1] + bc.corner_y[c2]);
        mz = 0.5 * (bc.corner_z[c1] + bc.corner_z[c2]);
    }
    int kind = 1;
    tstedg(e, kind, mx, my, mz);
    return kind == 0;
}

struct PickedEdges {
    std::vector<int> edges;
    int crystal = 0;
};

// The visible edges within the tolerance of (y, z); false (after telling the user) when they
// belong to more than one crystal.
bool edges_near(double y, double z, PickedEdges& picked) {
    for (int e = 1, n = edge_count(); e <= n; ++e) {
        if (!pickable_edge(e)) continue;
        const double d = distance_from_edge(e, y, z);
        if (d < 0.0 || !(d < edge_pick_tolerance)) continue;
        const int k = bc.face_xtl[bc.edge_f1[e]];
        if (picked.crystal == 0) {
            picked.crystal = k;
        } else if (k != picked.crystal) {
            tell("You clicked on edges of more than one crystal - rotate so that edges/corners are not superimposed");
            return false;
        }
        picked.edges.push_back(e);
    }
    return true;
}

// Indices of face f as the texts show them, and their sum into total.
std::string face_indices_text(const char* format_int, const char* format_real, int f, double total[3]) {
    char text[120];
    if (bc.cartesian_mode)
        std::snprintf(text, sizeof text, format_real, bc.face_q[f][1], bc.face_q[f][2], bc.face_q[f][3]);
    else
        std::snprintf(text, sizeof text, format_int, bc.face_hkl[f][1], bc.face_hkl[f][2], bc.face_hkl[f][3]);
    for (int c = 0; c < 3; ++c) total[c] += bc.cartesian_mode ? bc.face_q[f][c + 1] : bc.face_hkl[f][c + 1];
    return text;
}

// The end of an offer: " of crystal k" with several crystals and the form question.
std::string offer_ending(const char* crystal_format, const char* question_int, const char* question_real, int k,
                         const double total[3]) {
    char text[160];
    std::string ending;
    if (bc.ncrystal > 1) {
        std::snprintf(text, sizeof text, crystal_format, k);
        ending += text;
    }
    if (bc.cartesian_mode)
        std::snprintf(text, sizeof text, question_real, total[0], total[1], total[2]);
    else
        std::snprintf(text, sizeof text, question_int, static_cast<int>(std::lround(total[0])),
                      static_cast<int>(std::lround(total[1])), static_cast<int>(std::lround(total[2])));
    return ending + text;
}

// Add the form of the summed indices to crystal k with central distance d and recalculate.
bool add_offered_form(int k, const double total[3], double d, StereoPickView& view) {
    view.restore();
    const auto before = take_snapshot();
    if (bc.cartesian_mode)
        addformq(k, total[0], total[1], total[2], d);
    else
        addform(k, static_cast<int>(std::lround(total[0])), static_cast<int>(std::lround(total[1])),
                static_cast<int>(std::lround(total[2])), d);
    note_data_edit(*before, DataEdit::needs_calculation);
    restorecalc();
    return false;
}

// The coordinates of corner c.
void corner_vector(int c, double v[3]) {
    v[0] = bc.corner_x[c];
    v[1] = bc.corner_y[c];
    v[2] = bc.corner_z[c];
}

// One edge picked: offer the form that truncates it.
bool offer_edge_form(int e, int k, StereoPickView& view) {
    const int f1 = bc.edge_f1[e], f2 = bc.edge_f2[e];
    double total[3] = {0.0, 0.0, 0.0};
    std::string text = "You clicked on the edge between faces ";
    text += face_indices_text("(%d,%d,%d)", "(%5.2f,%5.2f,%5.2f)", f1, total);
    text += " and ";
    text += face_indices_text("(%d,%d,%d)", "(%5.2f,%5.2f,%5.2f)", f2, total);
    text += " ";
    text += offer_ending("of crystal %d ", "- do you want to add the form {%d,%d,%d} ?",
                         "- do you want to add the form {%5.2f,%5.2f,%5.2f} ?", k, total);
    if (kaldex::ask(text, "", wxOK | wxCANCEL) != wxOK) return false;

    // The distance of the edge's line from the crystal's centre.
    double v1[3], v2[3], across[3];
    corner_vector(bc.edge_c1[e], v1);
    corner_vector(bc.edge_c2[e], v2);
    vec3::cross(v1, v2, across);
    const double length = std::hypot(v2[0] - v1[0], v2[1] - v1[1], v2[2] - v1[2]);
    const double line_distance = length > 0.0 ? vec3::norm(across) / length : 0.0;
    return add_offered_form(k, total, offered_distance_share * line_distance, view);
}

// The corner that the first two picked edges share, 0 when they share none.
int shared_corner(int e1, int e2) {
    const auto on_first = [&](int c) { return c == bc.edge_c1[e1] || c == bc.edge_c2[e1]; };
    if (on_first(bc.edge_c2[e2])) return bc.edge_c2[e2];
    if (on_first(bc.edge_c1[e2])) return bc.edge_c1[e2];
    return 0;
}

// Two or more edges picked: offer the form that truncates the corner they meet at.
bool offer_corner_form(const PickedEdges& picked, StereoPickView& view) {
    const int corner = shared_corner(picked.edges[0], picked.edges[1]);
    if (!valid_corner_number(corner)) {
        tell("No edge or corner located");
        return false;
    }
    std::vector<int> faces;
    for (int e : picked.edges)
        for (int f : {bc.edge_f1[e], bc.edge_f2[e]})
            if (std::find(faces.begin(), faces.end(), f) == faces.end()) faces.push_back(f);

    const int k = picked.crystal;
    const std::size_t n = picked.edges.size();
    double total[3] = {0.0, 0.0, 0.0};
    std::string text = "You clicked on the corner involving faces";
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const bool first = i == 0, last = i + 1 == n;
        text += face_indices_text(first ? " (%d,%d,%d)" : last ? " and (%d,%d,%d)" : ", (%d,%d,%d)",
                             first ? " (%5.2f,%5.2f,%5.2f)"
                                   : last ? " and (%5.2f,%5.2f,%5.2f)" : ", (%5.2f,%5.2f,%5.2f)",
                             faces[i], total);
    }
    text += offer_ending(" of crystal %d", " - do you want to add the form {%d,%d,%d} ?",
                         " - do you want to add the form {%5.2f,%5.2f,%5.2f} ?", k, total);
    if (kaldex::ask(text, "", wxOK | wxCANCEL) != wxOK) return false;

    // The corner's distance from the centre along the new form's normal.
    const int reference = bc.ntwin != 0 ? 1 : k;
    double normal[3] = {0.0, 0.0, 0.0}, v[3];
    reciprocal_normal(total[0], total[1], total[2], reference, normal);
    corner_vector(corner, v);
    const double d = std::fabs(vec3::dot(normal, v));
    return add_offered_form(k, total, offered_distance_share * d, view);
}

bool edge_pick(double y, double z, StereoPickView& view) {
    PickedEdges picked;
    if (!edges_near(y, z, picked)) return false;
    if (picked.edges.empty()) {
        tell("No edge or corner located");
        return false;
    }
    if (picked.edges.size() == 1) return offer_edge_form(picked.edges[0], picked.crystal, view);
    return offer_corner_form(picked, view);
}

}  // namespace

bool cursorpick(double y, double z) {
    if (wxgen.data_state < data_state_calculated) return false;
    shell_trace("pick %.6f %.6f", y, z);
    StereoPickView view;
    if (wxgen.right_button && wxgen.cursor_mode == cursor_mode_identify) return edge_pick(y, z, view);
    return face_pick(y, z, view);
}

bool cursorsize(double y, double z) { return cursorpick(y, z); }
