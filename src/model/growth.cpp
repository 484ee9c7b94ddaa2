/*
 * Builds the crystal at successive growth times from the shared state in bc and wxgen.
 * begin_zone_sequence must run first: it saves the form distances and view that compute_zone then
 * overwrites. Each compute_zone call sets the form distances for its time, recalculates the
 * morphology and reapplies the orientation. Linear zones derive distances afresh from the saved
 * ones, whereas growth laws add to the distances left by the preceding zone, so those zones have
 * to be computed in order of time.
 */
#include "growth.h"

#include "blocks.h"
#include "calc.h"
#include "calc_steps.h"
#include "corners.h"
#include "pointgroups.h"
#include "rotation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int default_zone_count = 10;
// Widening the float gives about 0.1000000015, not the double nearest 0.1, and zone times built
// from it carry that difference.
const double default_zone_interval = static_cast<double>(0.1f);

int last_crystal() { return std::clamp(bc.ncrystal, 1, cap_crystals); }

int last_form() { return std::clamp(bc.nform, 0, cap_forms); }

// Forms of crystal k within the form table.
int first_form_of(int k) { return std::max(bc.xtl_form_first[k], 1); }
int last_form_of(int k) { return std::min(bc.xtl_form_last[k], last_form()); }

// Distance just outside crystal k (by 1e-4 of its size) in the direction of form n's first face.
double restart_distance(int n, int k) {
    const int f = bc.form_first_face[n];
    // Starting from 0 keeps the result from going negative, and it stays 0 for a form without a
    // usable first face or normal.
    double reach = 0.0;
    if (f >= 1 && f <= cap_faces) {
        double nx = bc.face_nx[f], ny = bc.face_ny[f], nz = bc.face_nz[f];
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (length > 0.0) {
            nx /= length, ny /= length, nz /= length;
            const int c0 = std::max(bc.xtl_corner_first[k], 1), c1 = std::min(bc.xtl_corner_last[k], bc.ncorner);
            for (int c = c0; c <= c1 && c <= cap_corners; ++c)
                reach = std::max(reach, nx * bc.corner_x[c] + ny * bc.corner_y[c] + nz * bc.corner_z[c]);
        }
    }
    return crystal_scale(k).of(0.0001) + reach;
}

// Linear zones: crystal k shrunk to its share of its growth window at time t.
void linear_distances(int k, double t, double start, double end, double span) {
    const bool present = t - start > wxgen.eq_tolerance;
    // The flag reads opposite to its name: 1 marks a crystal absent at time t, 0 one that is
    // present.
    bc.epi_growing[k] = present ? 0 : 1;
    for (int n = first_form_of(k); n <= last_form_of(k); ++n) {
        // With a window from 0.2 to 0.6 and a saved distance of 5, t = 0.4 gives 0.2 * 5 / 0.4 =
        // 2.5; past the end the full 5 is taken.
        if (!present)
            bc.form_dist[n] = 0.0;
        else if (t <= end - wxgen.eq_tolerance)
            bc.form_dist[n] = (t - start) * bc.form_dist_saved[n] / span;
        else
            bc.form_dist[n] = bc.form_dist_saved[n];
    }
}

// Growth laws: the forms of crystal k grow by their rates during the part of the step that lies
// in the crystal's window.
void law_distances(int k, const ZoneTimes& times, double t, double start, double end, bool first_zone) {
    const double tol = wxgen.eq_tolerance;
    // Read before the flag is overwritten below, since the restart test needs the state of the
    // preceding zone.
    const bool was_absent = bc.epi_growing[k] != 0;
    if (t < start + tol) {
        bc.epi_growing[k] = 1;
        return;
    }
    bc.epi_growing[k] = 0;
    // Only the overlap of step and window counts. With step 0.5 and a window from 0.7 to 1.6, t =
    // 1.0, 1.5 and 2.0 give 0.3, 0.5 and 0.1; t = 2.5 gives -0.4, which becomes 0.
    double dt = t <= end + tol ? std::min(t - start, times.step) : end - (t - times.step);
    if (dt < 0.0) dt = 0.0;
    for (int n = first_form_of(k); n <= last_form_of(k); ++n) {
        double base = bc.form_dist[n];
        // A form with form_present at 0 continues from just outside the corners of the last
        // calculation, not from its stored distance. In the first zone, or when the crystal was
        // absent until now, there is no earlier shape of it to measure.
        if (!first_zone && !was_absent && !bc.form_present[n]) base = restart_distance(n, k);
        const double rate = bc.zone_type == zone_type_exponential ? exponential_rate(n, t) : interval_rate(n, t);
        bc.form_dist[n] = base + rate * dt;
    }
}

void set_zone_distances(const ZoneTimes& times, double t, bool first_zone) {
    for (int k = 1; k <= last_crystal(); ++k) {
        if (bc.epitaxy_state == step_off) {
            bc.epi_start_time[k] = 0.0;
            bc.epi_end_time[k] = times.end;
        }
        const double start = bc.epi_start_time[k], end = bc.epi_end_time[k];
        double span = end - start;
        // Avoids a zero divisor; a crystal present in so short a window is already past its end
        // and takes its full distances.
        if (span <= wxgen.eq_tolerance) span = 1.0;
        if (bc.zone_type == zone_type_linear)
            linear_distances(k, t, start, end, span);
        else
            law_distances(k, times, t, start, end, first_zone);
    }
}

void empty_model() {
    bc.ncorner = bc.nedge = bc.nface = bc.ncpface = 0;
    bc.cur_crystal = 1;
    setigrp();
    bc.nsecface = 0;
}

// The whole morphology at the zone's form distances; false on a failed step.
bool recalculate_zone() {
    // Cleared first, because a flag left from an earlier calculation would fail this zone at once.
    wxgen.calc_abort = 0;
    CalculationUnits units;
    if (wxgen.calc_abort) return false;
    // Crystal 1 is the host. Without it the twin step is skipped, but the epitaxy step still runs,
    // starting from an emptied model.
    const bool host = bc.epi_growing[1] == 0;
    if (host) {
        clcmn();
        if (wxgen.calc_abort) return false;
    } else {
        empty_model();
    }
    if (bc.twin_state != step_off && host) {
        run_twin_step(units.unit());
        if (wxgen.calc_abort) return false;
        bc.calc_state = calc_state_combined;
        bc.twin_state = step_calculated;
    }
    if (bc.epitaxy_state != step_off) {
        run_epitaxy_step(units.unit());
        if (wxgen.calc_abort) return false;
        bc.epitaxy_state = step_calculated;
        bc.calc_state = calc_state_combined;
    }
    units.finish();
    return wxgen.calc_abort == 0;
}

// The stored orientation, then the rotations of the drawing since.
void orient_zone() {
    copy_matrix(bc.orient_mat, wxgen.view_matrix);
    rotate(0);
    rdiag(wxgen.saved_view_matrix);
    // zone_work is the copy begin_zone_sequence made of saved_view_matrix, which gives every zone
    // of the sequence the same second rotation.
    copy_matrix(bc.zone_work, wxgen.view_matrix);
    rotate(0);
}

}  // namespace

int zone_count() { return bc.nzones >= 1 ? bc.nzones : default_zone_count; }

double zone_time_step() { return bc.zone_interval > 0.0 ? bc.zone_interval : default_zone_interval; }

bool marker_zone(const drawing_state& ds, int zone) {
    // The test for a positive interval comes before the remainder, which would otherwise divide by
    // zero. An interval of 5 marks zones 5, 10 and so on.
    return ds.zone_markers_on && ds.zone_marker_interval > 0 && zone % ds.zone_marker_interval == 0;
}

double exponential_rate(int n, double t) {
    const auto& g = bc.growth_data;
    return g[0][n] + g[2][n] * std::pow(t, g[3][n]) + g[4][n] * std::pow(t, g[5][n]) +
           g[6][n] * std::pow(t, g[7][n]);
}

double interval_rate(int n, double t) {
    const int count = std::min(bc.growth_nint[n], cap_form_intervals);
    if (count <= 0) return 0.0;
    // Rows come in pairs, a rate followed by its end time, and the first match wins, so end times
    // must ascend. With rate 3 until 1 and rate 5 until 2, t = 1 gives 3 and t = 1.5 gives 5.
    for (int i = 1; i <= count; ++i)
        if (bc.growth_data[2 * (i - 1) + 1][n] >= t - wxgen.eq_tolerance) return bc.growth_data[2 * (i - 1)][n];
    return bc.growth_data[2 * (count - 1)][n];
}

ZoneTimes begin_zone_sequence() {
    copy_matrix(wxgen.saved_view_matrix, bc.zone_work);
    ZoneTimes times;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) times.view[r][c] = wxgen.view_matrix[r][c];
    for (int n = 1; n <= last_form(); ++n) bc.form_dist_saved[n] = bc.form_dist[n];
    for (int k = 1; k <= cap_crystals; ++k) bc.epi_growing[k] = 0;
    if (bc.zone_type == zone_type_linear) {
        times.step = 1.0 / zone_count();
        times.t0 = 0.0;
        times.end = 1.0;
        // Windows reaching outside 0 to 1 lengthen the sequence while the step stays the same: a
        // start at -0.5 with step 0.1 makes 15 zones instead of 10.
        for (int k = 2; k <= last_crystal(); ++k) {
            times.t0 = std::min(times.t0, bc.epi_start_time[k]);
            times.end = std::max(times.end, bc.epi_end_time[k]);
        }
    } else {
        times.step = zone_time_step();
        times.end = bc.zone_total_time;
        // The growth laws accumulate onto form_dist, so it must start at 0, and only after the
        // copy above was taken.
        for (int n = 1; n <= last_form(); ++n) bc.form_dist[n] = 0.0;
    }
    return times;
}

bool compute_zone(const ZoneTimes& times, double t, bool first_zone) {
    set_zone_distances(times, t, first_zone);
    // On failure the zone's distances remain in form_dist; end_zone_sequence is still needed to
    // bring back the saved ones.
    if (!recalculate_zone()) return false;
    orient_zone();
    return true;
}

// Corners and faces are not recalculated here, so they remain those of the last zone although the
// distances are the original ones.
void end_zone_sequence(const ZoneTimes& times) {
    for (int n = 1; n <= last_form(); ++n) bc.form_dist[n] = bc.form_dist_saved[n];
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) wxgen.view_matrix[r][c] = times.view[r][c];
}

FullSizeCorners::FullSizeCorners() {
    const int n = std::clamp(bc.ncorner, 0, cap_corners);
    // The corner arrays count from 1 and the vectors from 0, hence the offset here and in scale.
    x_.assign(bc.corner_x + 1, bc.corner_x + 1 + n);
    y_.assign(bc.corner_y + 1, bc.corner_y + 1 + n);
    z_.assign(bc.corner_z + 1, bc.corner_z + 1 + n);
}

void FullSizeCorners::scale(double factor) const {
    // Factors apply to the stored corners, not the current ones, so repeated calls do not compound
    // and even a factor of 0 can be undone. The corners must not be recalculated in between, or
    // they are overwritten with the old ones.
    for (size_t i = 0; i < x_.size(); ++i) {
        bc.corner_x[i + 1] = x_[i] * factor;
        bc.corner_y[i + 1] = y_[i] * factor;
        bc.corner_z[i + 1] = z_[i] * factor;
    }
}
