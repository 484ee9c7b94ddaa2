#include "calc.h"

#include "blocks.h"
#include "calc_message.h"
#include "calc_steps.h"
#include "closure.h"
#include "corner_list.h"
#include "corner_replication.h"
#include "corner_step.h"
#include "edges.h"
#include "faces.h"
#include "faces_cartesian.h"
#include "form_solid.h"
#include "formlist.h"
#include "halfspace_clip.h"
#include "model_snapshot.h"
#include "orientation.h"
#include "perspective.h"
#include "plane_hull.h"
#include "pointgroups.h"
#include "rotation.h"
#include "symmetry_elements.h"
#include "touching_planes.h"
#include "ui_utils.h"
#include "user_seam.h"
#include "vec3.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

// Crystals whose main crystal's typical central distance lies within 2^-10 .. 2^10 (the sizes the
// steps are made and tested for) are calculated as typed.
constexpr int typed_units_reach = 10;

// In the calculation's units every length lies within 2^-300 .. 2^300: products of a few of them
// neither overflow nor underflow.
constexpr int unit_length_reach = 300;

// The largest ratio of two lengths of one calculation that the steps resolve.
constexpr double resolvable_length_ratio = 1e150;

// A central distance farther than this times its crystal's nearest one is no face of the solid
// (a Donnay-Harker list of a steep law holds such forms): it sets no length of the calculation,
// and where the unit would take it past what a number holds it is held far out.
constexpr double far_form_ratio = 1e100;

// A central distance below this part of its crystal's inner radius (the radius of the largest ball
// inside its forms' planes) puts a face near the centre, as a polar crystal has: it sets no length.
constexpr double near_centre_ratio = 1e-3;

// A form far outside a crystal that its other forms bound, farther out than 2^held_far_reach in the
// calculation's units, is held just past it: still far outside the crystal, and near enough that
// the points where its plane meets two others (some 2^32 times farther out at most, where their
// normals nearly lie in one plane) are numbers, which the corner search finds outside.
constexpr int held_far_reach = 900;

// Any other central distance that the unit takes past what a number holds is held at
// 2^held_overflow_reach (the farthest) or just below.
constexpr int held_overflow_reach = 1000;

// Held distances lie in the order of their typed sizes, one rounding step of the hold apart: distinct
// planes stay distinct and equal ones equal, and the hold moves none further than it must.
constexpr double held_step = DBL_EPSILON;

// The extent of a calculated model lies within 2^-1000 .. 2^1000, so that the drawing's scale
// factors and the sums of its coordinates stay finite.
constexpr int model_extent_reach = 1000;

// What a length the calculation reads is.
enum class LengthKind { central_distance, guest_length, host_face_distance };

// The crystal whose size scales form n's central distance: its owner among crystals 1..guests,
// else (a form of a guest left out, or of no crystal) the main crystal.
int scaling_crystal_of_form(int n, int guests) { return std::max(crystal_of_form(n, guests), 1); }

// Every length the calculation reads, of forms 1..forms and guests 2..guests, with its crystal:
// the central distances of the forms, the guests' contact distances and translations, and the
// guests' host-face distances, which it reads back where it does not compute them anew.
template <class F>
void for_each_input_length(int forms, int guests, F&& f) {
    for (int n = 1; n <= forms; ++n) f(bc.form_dist[n], scaling_crystal_of_form(n, guests), LengthKind::central_distance);
    for (int k = 2; k <= guests; ++k) {
        f(bc.epi_dist[k], k, LengthKind::guest_length);
        f(bc.epi_translation_par[k], k, LengthKind::guest_length);
        f(bc.epi_translation_perp[k], k, LengthKind::guest_length);
        f(bc.epi_genep_work[k], k, LengthKind::host_face_distance);
    }
}

void scale_lengths_by(int forms, int guests, int exponent) {
    for_each_input_length(forms, guests, [exponent](double& x, int, LengthKind) { x = std::ldexp(x, exponent); });
}

// Every length the calculation computed.
void scale_results_by(int exponent) {
    const int faces = std::min(bc.nface, cap_faces), corners = std::min(bc.ncorner, cap_corners);
    for (int f = 1; f <= faces; ++f) {
        bc.face_dist[f] = std::ldexp(bc.face_dist[f], exponent);
        for (int i = 1; i <= 3; ++i) bc.face_centre[f][i] = std::ldexp(bc.face_centre[f][i], exponent);
    }
    for (int c = 1; c <= corners; ++c) {
        bc.corner_x[c] = std::ldexp(bc.corner_x[c], exponent);
        bc.corner_y[c] = std::ldexp(bc.corner_y[c], exponent);
        bc.corner_z[c] = std::ldexp(bc.corner_z[c], exponent);
    }
    bc.calc_extent = std::ldexp(bc.calc_extent, exponent);
    for (int i = 1; i <= 3; ++i) wxgen.model_centre[i] = std::ldexp(wxgen.model_centre[i], exponent);
    bc.calc_extent2 = std::ldexp(bc.calc_extent2, exponent);
}

// Every length the calculation reads lies within the sizes calculated as typed: each central
// distance within 2^-typed_units_reach .. 2^typed_units_reach, each guest's length no longer (zero
// and non-finite ones set no length). The unit is then 1 whatever sizes and inner radii the
// crystals have: a crystal's size lies between its nearest central distance and its farthest one
// (a ball inside planes is no wider than their largest distance), and the lengths span too little
// to move it off 1.
bool lengths_within_typed_reach(int forms, int guests) {
    const double low = std::ldexp(1.0, -typed_units_reach), high = std::ldexp(1.0, typed_units_reach);
    bool within = true;
    for_each_input_length(forms, guests, [&](const double& x, int, LengthKind kind) {
        const double size = std::fabs(x);
        if (!(size > 0.0) || !std::isfinite(size) || kind == LengthKind::host_face_distance) return;
        within = within && size <= high && (kind != LengthKind::central_distance || size >= low);
    });
    return within;
}

// A central distance the unit takes past its hold, with its size as typed.
struct HeldDistance {
    double typed_size;
    double* x;
};

// Where held distances lie: all past 2^reach, or the farthest at 2^reach and the others below it.
enum class HeldPlace { past_reach, farthest_at_reach };

// Holds the distances near 2^reach in the order of their typed sizes, held_step of 2^reach apart.
void hold_in_typed_order(std::vector<HeldDistance>& held, int reach, HeldPlace place) {
    std::sort(held.begin(), held.end(), [](const HeldDistance& a, const HeldDistance& b) { return a.typed_size < b.typed_size; });
    std::vector<int> rank(held.size(), 0);
    for (size_t i = 0; i < held.size(); ++i)
        rank[i] = i == 0 ? 1 : rank[i - 1] + (held[i].typed_size != held[i - 1].typed_size ? 1 : 0);
    const int anchor = place == HeldPlace::past_reach || held.empty() ? 0 : rank.back();
    for (size_t i = 0; i < held.size(); ++i)
        *held[i].x = std::copysign(std::ldexp(1.0 + (rank[i] - anchor) * held_step, reach), *held[i].x);
}

// A solid needs at least 4 corners and a face with 3 of them; anything less ends the calculation.
bool main_crystal_is_solid() {
    const int first = bc.xtl_corner_first[1], last = bc.xtl_corner_last[1];
    const int corners = last >= first ? last - first + 1 : 0;
    if (corners < 4) {
        calc_fail("The faces enclose no solid: %d corners, a solid needs at least 4 - check the central distances "
                  "and the axes - aborting calculation",
                  corners);
        return false;
    }
    static std::vector<int> corners_on_face;
    corners_on_face.assign(static_cast<size_t>(bc.nface > 0 ? bc.nface : 0) + 1, 0);
    bool polygon = false;
    for (int c = first; c <= last && !polygon; ++c)
        for (int m = 1; m <= bc.corner_nface[c]; ++m) {
            const int f = bc.corner_face[m][c];
            if (f >= 1 && f <= bc.nface && ++corners_on_face[f] >= 3) polygon = true;
        }
    if (!polygon) {
        calc_fail("The faces enclose no solid: no face has 3 corners - check the central distances and the axes - "
                  "aborting calculation");
        return false;
    }
    return true;
}

// Told in this calculation that crystal 1 does not close into a polyhedron.
bool main_crystal_told = false;

// A closed crystal's faces, corners and edges close into a polyhedron; where corners lie too close
// together or faces are too small for the corner search they may not: say so, once per calculation.
void report_unclosed_polyhedron(Closure closure, const ClosureCounts& counts) {
    if (main_crystal_told || !not_whole(closure)) return;
    main_crystal_told = true;
    calc_message("Faces, corners and edges do not close into a polyhedron: %d faces, %d corners, %d edges - faces "
                 "too small or corners too close together for the corner search",
                 counts.faces, counts.corners, counts.edges);
}

// The same for crystal 1 as it stands.
void report_unclosed_polyhedron() {
    if (main_crystal_told) return;
    ClosureCounts counts;
    const Closure closure = closure_of(1, &counts);
    report_unclosed_polyhedron(closure, counts);
}

// A contact twin's main crystal as its composition planes leave it, the crystal every twin
// individual copies: planes that leave no solid of it end the calculation; what they leave is
// told when it does not close.
bool composition_planes_leave_a_solid() {
    if (bc.twin_kind != twin_kind_contact || bc.ncplane <= 0) return true;
    ClosureCounts counts;
    const Closure closure = closure_of(1, &counts);
    if (closure == Closure::no_edges || closure == Closure::no_solid) {
        calc_fail("The composition planes cut the whole crystal away: what is left is not a whole solid (%d faces, "
                  "%d corners, %d edges) - check the composition planes - aborting calculation",
                  counts.faces, counts.corners, counts.edges);
        return false;
    }
    report_unclosed_polyhedron(closure, counts);
    return true;
}

// Epitaxial guests whose faces, corners and edges do not close into a polyhedron, each told once:
// the closed-form test has told those it found open.
void report_unclosed_guests() {
    const int last = std::min(bc.ncrystal, cap_crystals);
    for (int k = 2; k <= last; ++k) {
        ClosureCounts counts;
        if (!closed_form(k) || !not_whole(closure_of(k, &counts))) continue;
        calc_message("Faces, corners and edges do not close into a polyhedron for crystal %d: %d faces, %d corners, "
                     "%d edges - faces too small or corners too close together for the corner search",
                     k, counts.faces, counts.corners, counts.edges);
    }
}

// Whether form n of crystal k has faces enough to enclose a solid on its own (four or more; in
// the Cartesian mode every form is taken as one that may).
bool form_can_enclose(int k, int n) {
    if (n < 1 || bc.cartesian_mode) return true;
    static std::vector<FaceIndices> faces;
    faces.clear();
    const int abort_before = wxgen.calc_abort;
    const bool expanded =
        expand_one_form(bc, k, {bc.form_hkl[n][1], bc.form_hkl[n][2], bc.form_hkl[n][3]}, cap_faces, faces);
    wxgen.calc_abort = abort_before;
    if (!expanded) return true;
    std::sort(faces.begin(), faces.end(), [](const FaceIndices& a, const FaceIndices& b) {
        return std::tie(a.h, a.k, a.l) < std::tie(b.h, b.k, b.l);
    });
    const auto same = [](const FaceIndices& a, const FaceIndices& b) { return a.h == b.h && a.k == b.k && a.l == b.l; };
    return std::unique(faces.begin(), faces.end(), same) - faces.begin() >= 4;
}

}  // namespace

CalculationUnits::CalculationUnits()
    : forms_(std::clamp(bc.nform, 0, cap_forms)),
      guests_(bc.epitaxy_state != step_off ? std::clamp(bc.ncrystal, 1, cap_crystals) : 1) {
    if (lengths_within_typed_reach(forms_, guests_)) return;
    // The smallest central distance and the largest length, with their crystals. A guest's contact
    // distance or translation near 0 is only a place: it sets no smallest length.
    double low = 0.0, high = 0.0;
    int low_crystal = 1, high_crystal = 1;
    // Each crystal's size: its nearest central distance where that form can enclose a solid on its
    // own; else (a face through the centre, or nearly, as a polar crystal has) the next one.
    std::vector<double> first(cap_crystals + 1, 0.0), second(cap_crystals + 1, 0.0);
    std::vector<int> first_form(cap_crystals + 1, 0);
    for (int n = 1; n <= forms_; ++n) {
        const int k = scaling_crystal_of_form(n, guests_);
        const double size = std::fabs(bc.form_dist[n]);
        if (!(size > 0.0) || !std::isfinite(size)) continue;
        if (first[k] == 0.0 || size < first[k]) {
            second[k] = first[k];
            first[k] = size;
            first_form[k] = n;
        } else if (second[k] == 0.0 || size < second[k]) {
            second[k] = size;
        }
    }
    std::vector<double> nearest(cap_crystals + 1, 0.0);
    for (int k = 1; k <= cap_crystals; ++k)
        nearest[k] = second[k] > 0.0 && !form_can_enclose(k, first_form[k]) ? second[k] : first[k];
    // Each crystal's inner radius, where its forms' planes bound a solid (NaN where that is not known);
    // and whether its forms far outside are no faces of it: the others close it without them (a
    // needle's ends are faces however far out they lie).
    std::vector<double> inner_radius(cap_crystals + 1, NAN);
    std::vector<char> far_forms_outside(cap_crystals + 1, 1);
    // Whether a crystal's forms near enough bound it on their own: its forms far out surely lie
    // outside it.
    std::vector<char> near_forms_bound(cap_crystals + 1, 0);
    for (int k = 1; k <= guests_; ++k) {
        if (!(nearest[k] > 0.0)) continue;
        inner_radius[k] = form_solid_radius(k);
        // A face near the centre sets no size: the inner radius does, and measures what lies far out.
        if (std::isfinite(inner_radius[k]) && nearest[k] < near_centre_ratio * inner_radius[k]) nearest[k] = inner_radius[k];
        const auto near_enough = [&](int n) { return std::fabs(bc.form_dist[n]) <= far_form_ratio * nearest[k]; };
        // Only a crystal with forms far out can need them to close.
        bool far_forms = false;
        for (int n = 1; n <= forms_ && !far_forms; ++n) far_forms = scaling_crystal_of_form(n, guests_) == k && !near_enough(n);
        if (far_forms && std::isfinite(inner_radius[k])) {
            near_forms_bound[k] = planes_bound_every_direction(form_planes(k, near_enough));
            if (!near_forms_bound[k] && planes_bound_every_direction(form_planes(k))) far_forms_outside[k] = 0;
        }
    }
    for_each_input_length(forms_, guests_, [&](const double& x, int k, LengthKind kind) {
        const double size = std::fabs(x);
        if (!(size > 0.0) || !std::isfinite(size) || kind == LengthKind::host_face_distance) return;
        if (kind == LengthKind::central_distance && size > far_form_ratio * nearest[k] && far_forms_outside[k]) return;
        if (size > high) high = size, high_crystal = k;
        if (kind != LengthKind::central_distance) return;
        if (std::isfinite(inner_radius[k]) && size < near_centre_ratio * inner_radius[k]) return;
        if (low == 0.0 || size < low) low = size, low_crystal = k;
    });
    if (low == 0.0) return;
    if (std::log2(high) - std::log2(low) > std::log2(resolvable_length_ratio)) {
        calc_fail("The lengths span more than the calculation resolves: a central distance of %g (crystal %d) and a "
                  "length of %g (crystal %d) differ by more than %g times - rescale one of the crystals or change "
                  "the distances - aborting calculation",
                  low, low_crystal, high, high_crystal, resolvable_length_ratio);
        return;
    }
    // The unit: the main crystal's nearest central distance but one (a face through the centre
    // sets no size, nor do forms far outside).
    const double typical = nearest[1] > 0.0 ? nearest[1] : low;
    int exponent = static_cast<int>(std::lround(std::log2(typical)));
    if (std::abs(exponent) <= typed_units_reach) exponent = 0;
    // Every length within reach of 1 in the calculation's units.
    exponent = std::max(exponent, std::ilogb(high) + 1 - unit_length_reach);
    exponent = std::min(exponent, std::ilogb(low) + unit_length_reach);
    if (exponent == 0) return;
    exponent_ = exponent;
    scaled_ = true;
    for_each_input_length(forms_, guests_, [this](const double& x, int, LengthKind) { typed_.push_back(x); });
    scale_lengths_by(forms_, guests_, -exponent);
    // Forms far outside crystals their other forms bound are held past 2^held_far_reach; any other
    // central distance only where it is no number.
    std::vector<HeldDistance> outside, overflowed;
    const double far_reach = std::ldexp(1.0, held_far_reach);
    size_t i = 0;
    for_each_input_length(forms_, guests_, [&](double& x, int k, LengthKind kind) {
        const double typed = typed_[i++];
        if (kind != LengthKind::central_distance) return;
        const double size = std::isnan(typed) ? INFINITY : std::fabs(typed);
        if (near_forms_bound[k] && size > far_form_ratio * nearest[k] && !(std::fabs(x) <= far_reach))
            outside.push_back({size, &x});
        else if (!std::isfinite(x))
            overflowed.push_back({size, &x});
    });
    hold_in_typed_order(outside, held_far_reach, HeldPlace::past_reach);
    hold_in_typed_order(overflowed, held_overflow_reach, HeldPlace::farthest_at_reach);
}

// The lengths read back: as typed where the forms are those of the start (a distance far smaller
// than its crystal may not come back from the calculation's units exactly), else multiplied back.
void CalculationUnits::restore_lengths() {
    scale_lengths_by(forms_, guests_, exponent_);
    if (std::clamp(bc.nform, 0, cap_forms) != forms_) return;
    size_t i = 0;
    for_each_input_length(forms_, guests_, [this, &i](double& x, int, LengthKind kind) {
        if (kind != LengthKind::host_face_distance) x = typed_[i];
        ++i;
    });
}

void CalculationUnits::finish() {
    if (!scaled_) return;
    const double largest = largest_corner_coordinate(1, bc.ncorner);
    restore_lengths();
    scaled_ = false;
    if (largest > 0.0 && std::ilogb(largest) + exponent_ >= model_extent_reach) {
        calc_fail("The crystal is too large for the calculation: its corners reach %Lg, more than %g - multiply its "
                  "central distances by a smaller factor - aborting calculation",
                  std::ldexp(static_cast<long double>(largest), exponent_), std::ldexp(1.0, model_extent_reach));
        bc.calc_state = calc_state_none;
        return;
    }
    if (largest > 0.0 && std::ilogb(largest) + exponent_ < -model_extent_reach) {
        calc_fail("The crystal is too small for the calculation: its corners reach %Lg, less than %g - multiply its "
                  "central distances by a larger factor - aborting calculation",
                  std::ldexp(static_cast<long double>(largest), exponent_), std::ldexp(1.0, -model_extent_reach));
        bc.calc_state = calc_state_none;
        return;
    }
    scale_results_by(exponent_);
}

CalculationUnits::~CalculationUnits() {
    if (!scaled_) return;
    restore_lengths();
    scale_results_by(exponent_);
}

bool delete_repeated_forms() {
    // Without forms of the main crystal the calculation stops before any face is made.
    if (bc.xtl_form_last[1] < bc.xtl_form_first[1]) return true;
    const int crystals = bc.epitaxy_state != step_off ? std::clamp(bc.ncrystal, 1, cap_crystals) : 1;
    for (int k = 1; k <= crystals && wxgen.calc_abort == 0; ++k) {
        // A guest that has not started growing is left out of the calculation.
        if (k > 1 && bc.zone_drawing_active && bc.epi_growing[k] == 1) continue;
        bc.nface = 0;
        bc.cur_crystal = k;
        const int forms = bc.nform;
        if (bc.cartesian_mode) {
            seg2q();
        } else {
            seg2();
            if (crystals == 1 && forms == bc.nform && wxgen.calc_abort == 0 && bc.no_dup_suppression == 0) keep_checked_faces();
        }
    }
    bc.nface = 0;
    bc.cur_crystal = 1;
    setigrp();
    return wxgen.calc_abort == 0;
}

void clcmn() {
    // What the steps keep for a later step of the same calculation is never taken from an earlier one.
    forget_plane_hull();
    forget_solid_at_hand();
    forget_corner_touches();
    bc.section_added_corners = 0;
    bc.section_added_edges = 0;
    bc.open_form = 0;
    if (bc.xtl_form_last[1] < bc.xtl_form_first[1]) {
        calc_fail("No forms found for main crystal - aborting calculation");
        return;
    }
    bc.no_dup_suppression = 0;
    main_crystal_told = false;
    reset_resolution_notice();
    bc.ncorner = bc.nedge = bc.nface = bc.ncpface = 0;
    bc.cur_crystal = 1;
    setigrp();
    bc.nsecface = 0;
    wxgen.calc_abort = 0;
    UnfittingCellNotice notice;

    if (bc.cartesian_mode) {
        seg2q();
        if (calculation_aborted()) return;
        seg3q();
        if (calculation_aborted()) return;
        qmultsym();
    } else {
        seg2_of_checked_forms();
        if (calculation_aborted()) return;
        seg3();
        if (calculation_aborted()) return;
        if (!check_coinciding_faces(1)) return;
        notice.arm(1);
        multsym();
    }
    if (calculation_aborted()) return;

    const LengthScale scale = seg4();
    if (calculation_aborted()) return;
    if (bc.nsecface != 0 && !bc.cartesian_mode) {
        sseg(scale);
        if (calculation_aborted()) return;
    }
    edges();
    if (calculation_aborted()) return;
    bc.nfaces_real = bc.nface;

    int open = 0, other = 0;
    clstst(open, other);
    if (open && bc.open_form == 1) {
        imagine();
        if (calculation_aborted()) return;
    }
    if (!main_crystal_is_solid()) return;
    if (!open) report_unclosed_polyhedron();
    bc.calc_state = calc_state_crystal;
}

void set_face_centres() {
    const int last_crystal = bc.ncrystal >= 1 && bc.ncrystal <= cap_crystals ? bc.ncrystal : 1;
    int last_face = bc.xtl_face_last[last_crystal];
    int last_edge = bc.xtl_edge_last[last_crystal];
    if (last_face > bc.nface) last_face = bc.nface;
    if (last_edge > bc.nedge) last_edge = bc.nedge;
    for (int f = 1; f <= last_face; ++f)
        for (int i = 1; i <= 4; ++i) bc.face_centre[f][i] = 0.0;
    for (int e = 1; e <= last_edge; ++e) {
        const int c1 = bc.edge_c1[e], c2 = bc.edge_c2[e];
        const double sum[3] = {bc.corner_x[c1] + bc.corner_x[c2], bc.corner_y[c1] + bc.corner_y[c2],
                               bc.corner_z[c1] + bc.corner_z[c2]};
        for (int f : {bc.edge_f1[e], bc.edge_f2[e]}) {
            if (f < 1 || f > last_face) continue;
            for (int i = 0; i < 3; ++i) bc.face_centre[f][i + 1] += sum[i];
            bc.face_centre[f][4] += 2.0;
        }
    }
    for (int f = 1; f <= last_face; ++f) {
        const double count = bc.face_centre[f][4];
        if (count > 1.0)
            for (int i = 1; i <= 3; ++i) bc.face_centre[f][i] /= count;
    }
}

void set_model_extent() {
    bc.calc_extent = 0.0;
    double low[3], high[3];
    for (int i = 0; i < 3; ++i) {
        low[i] = static_cast<double>(99999.9f);
        high[i] = static_cast<double>(-99999.9f);
    }
    for (int c = 1; c <= bc.ncorner; ++c) {
        const double p[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
        const double r = vec3::length(p[0], p[1], p[2]);
        if (r > bc.calc_extent) bc.calc_extent = r;
        for (int i = 0; i < 3; ++i) {
            if (p[i] < low[i]) low[i] = p[i];
            if (p[i] > high[i]) high[i] = p[i];
        }
    }
    for (int i = 0; i < 3; ++i) wxgen.model_centre[i + 1] = bc.ncorner > 0 ? (low[i] + high[i]) / 2.0 : 0.0;
    double longest = bc.cell_a[1];
    if (bc.cell_b[1] > longest) longest = bc.cell_b[1];
    if (bc.cell_c[1] > longest) longest = bc.cell_c[1];
    bc.calc_extent2 = longest > 0.0 ? bc.calc_extent / longest : 0.0;
}

void calcall() {
    const CalcMessagesOnce once;
    if (bc.ntwin > 0 && bc.twin_kind != twin_kind_contact && bc.ncplane != 0) {
        const int answer = kaldex::ask(
            "You have selected interpenetration twins\nbut composition planes are present -\ndo you want to delete "
            "composition planes?",
            "", wxYES_NO);
        if (answer == wxYES) bc.ncplane = 0;
    }
    setwatch();
    wxgen.calc_abort = 0;
    if (!delete_repeated_forms()) {
        setarrow();
        return;
    }
    CalculationUnits units;
    if (calculation_aborted()) {
        setarrow();
        return;
    }

    clcmn();
    if (calculation_aborted()) {
        setarrow();
        return;
    }
    bc.threed_faces_count = bc.nedge;

    double kept_view[4][4];
    const bool keep = bc.keep_orientation != 0;
    if (keep)
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) kept_view[r][c] = wxgen.saved_view_matrix[r][c];

    if (bc.twin_state != step_off) {
        wxgen.calc_abort = 0;
        run_twin_step(units.unit());
        if (calculation_aborted() || !composition_planes_leave_a_solid()) {
            setarrow();
            return;
        }
        bc.calc_state = calc_state_combined;
        bc.twin_state = step_calculated;
    }
    if (bc.epitaxy_state != step_off) {
        wxgen.calc_abort = 0;
        run_epitaxy_step(units.unit());
        if (calculation_aborted()) {
            setarrow();
            return;
        }
        report_unclosed_guests();
        bc.calc_state = calc_state_combined;
        bc.epitaxy_state = step_calculated;
    }

    set_face_centres();
    inirot();
    if (keep) {
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) wxgen.view_matrix[r][c] = kept_view[r][c];
        rotate(0);
        bc.keep_orientation = 0;
    }
    set_model_extent();
    units.finish();

    if (calculation_aborted()) {
        setarrow();
        return;
    }
    Resetscale(0);
    setarrow();
}

bool calculation_aborted() { return wxgen.calc_abort != 0; }

bool calcall_keeping_data() {
    const auto typed = take_snapshot();
    wxgen.calc_abort = 0;
    calcall();
    if (wxgen.calc_abort == 0) return true;
    restore(*typed);
    return false;
}
