// Timing of a growth-zone picture: 40 zones of an m3m crystal of about 100 faces, and 10 zones of
// an interpenetration twin of two individuals of about 324 planes with intercrystal edges, each
// zone recalculated from the forms' rate laws, cut and drawn at 800 x 600 on a recording device.
// Needs an X display (run under xvfb-run).
#include "bench_answers.h"
#include "blocks.h"
#include "calc.h"
#include "drawing/draw_driver.h"
#include "drawing/draw_target.h"
#include "initial.h"
#include "intercrystal.h"
#include "numeric.h"
#include "twin_fixtures.h"
#include "user_seam.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Installed by draw_zones before each setup. One object serves all the benchmarks and is not reset
// between them, so its message count carries over from one to the next.
QuietSeam quiet;

// Counts line calls and drops all other output, so the timing covers calculation, cutting and line
// generation but no rasterising.
class CountingDevice final : public DrawTarget {
public:
    void clear(int) override {}
    void select_pen(PenKind, int, int) override {}
    void select_brush(BrushKind, int, int) override {}
    void line(int, int, int, int) override { ++lines; }
    void polygon(int, const wxPoint*) override {}
    void select_font(const wxFont&) override {}
    void set_logical_function(wxRasterOperationMode) override {}
    void begin_layer() override {}
    void end_layer() override {}
    long lines = 0;
};

// Appends to crystal 1 in the 1-based form arrays and moves that crystal's last-form index along.
// The caller must have set nform to 0 first, or the new forms follow the old ones.
void add_form(int h, int k, int l, double dist) {
    const int n = ++bc.nform;
    bc.form_hkl[n][1] = h, bc.form_hkl[n][2] = k, bc.form_hkl[n][3] = l;
    bc.form_dist[n] = dist;
    bc.xtl_form_last[1] = n;
}

// {321}, {210}, {211} and {100} of m3m: 102 faces.
void hundred_faces() {
    initkaldex();
    bc.nform = 0;
    bc.ncrystal = bc.cur_crystal = 1;
    bc.epitaxy_state = bc.twin_state = bc.ntwin = 0;
    bc.point_group[1] = 32;
    bc.xtl_form_first[1] = 1;
    bc.cell_a[1] = bc.cell_b[1] = bc.cell_c[1] = 1.0;
    bc.cell_alpha[1] = bc.cell_beta[1] = bc.cell_gamma[1] = 90.0;
    // In m3m these four forms give 48 + 24 + 24 + 6 = 102 faces.
    add_form(3, 2, 1, 1.0);
    add_form(2, 1, 0, 0.98);
    add_form(2, 1, 1, 0.99);
    add_form(1, 0, 0, 0.95);
    calcall();
    bc.zone_type = 1;
    for (int n = 1; n <= bc.nform; ++n) rcodef(n);
    bc.zone_total_time = 1.0;
    // 1.0 of total time in steps of 0.025 makes the 40 zones.
    bc.zone_interval = 0.025;
    bc.section_type = 1;
    bc.section_height = 0.1;
    bc.zone_sector_boundaries = 1;
    bc.zone_epitaxy_times = 0;
    bc.display_mode = display_mode_section;
    wxgen.output_device = output_device_screen;
    wxgen.output_kind = output_kind_screen;
    wxgen.center_x = 400.0;
    wxgen.center_y = 300.0;
    wxgen.device_dpi = 72;
    wxgen.draw_mode = draw_mode_2d;
    wxgen.data_state = 2;
}

// A random crystal of point group 3m1 of about 324 planes twinned about [101], intercrystal
// edges on, in 10 zones.
void twin_324_planes() {
    twin_fixture::random_crystal(12, false, 20261215u, 324, 6, 1.0, 1.2);
    struct Form {
        int h, k, l;
        double dist;
    };
    // The forms and the cell are copied out of bc because hundred_faces below reinitialises the
    // model and overwrites both.
    std::vector<Form> forms;
    for (int n = 1; n <= bc.nform; ++n) forms.push_back({bc.form_hkl[n][1], bc.form_hkl[n][2], bc.form_hkl[n][3], bc.form_dist[n]});
    const double cell[6] = {bc.cell_a[1], bc.cell_b[1], bc.cell_c[1], bc.cell_alpha[1], bc.cell_beta[1], bc.cell_gamma[1]};
    // Called for its zone, section and screen settings; its cubic forms, point group and cell are
    // replaced below.
    hundred_faces();
    bc.nform = 0;
    for (const Form& f : forms) add_form(f.h, f.k, f.l, f.dist);
    bc.point_group[1] = 12;
    bc.cell_a[1] = cell[0], bc.cell_b[1] = cell[1], bc.cell_c[1] = cell[2];
    bc.cell_alpha[1] = cell[3], bc.cell_beta[1] = cell[4], bc.cell_gamma[1] = cell[5];
    twin_fixture::set_twins({{2, 1, 0, 1, 180}});
    // Repeated because the calls inside hundred_faces were made for the four cubic forms, not for
    // these.
    for (int n = 1; n <= bc.nform; ++n) rcodef(n);
    // The total time is still 1.0 from hundred_faces, so this step gives 10 zones.
    bc.zone_interval = 0.1;
    calcall();
}

// Builds the model outside the timed loop, then times whole redraws into the counting device. The
// search method is set before setup because setup may already run calcall.
void draw_zones(benchmark::State& state, void (*setup)(), IntercrystalSearch method) {
    kaldex::set_user_seam(&quiet);
    intercrystal_search_method = method;
    setup();
    CountingDevice device;
    DrawTarget* previous = set_draw_target(&device);
    for (auto _ : state) {
        // Zeroed for each redraw, so the reported count is that of the last redraw and not a sum
        // over iterations.
        device.lines = 0;
        drawkaldex(bc, bc);
    }
    // The device is a local object, so the previous target must be back before this function
    // returns.
    set_draw_target(previous);
    state.counters["faces"] = bc.nface;
    state.counters["zones"] = bc.zone_current - 1;
    state.counters["lines"] = static_cast<double>(device.lines);
    state.counters["messages"] = quiet.messages;
    // The method is a global; putting pairs back keeps a scan run from affecting later code.
    intercrystal_search_method = IntercrystalSearch::pairs;
}

}  // namespace

BENCHMARK_CAPTURE(draw_zones, growth_zones, hundred_faces, IntercrystalSearch::pairs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw_zones, growth_zones_twin_324_planes, twin_324_planes, IntercrystalSearch::pairs)
    ->Unit(benchmark::kMillisecond);
// Same twin model as the benchmark above, so the two times compare the search methods directly.
BENCHMARK_CAPTURE(draw_zones, growth_zones_twin_324_planes_scan, twin_324_planes, IntercrystalSearch::scan)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp());
    // The toolkit gets an argument list of its own, which leaves the real command line for the
    // benchmark library.
    int wx_argc = 1;
    char name[] = "redraw_zones_bench";
    char* wx_argv[] = {name, nullptr};
    if (!wxEntryStart(wx_argc, wx_argv)) {
        std::fprintf(stderr, "redraw_zones_bench: the toolkit did not start (run under xvfb-run)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    wxEntryCleanup();
    return 0;
}
