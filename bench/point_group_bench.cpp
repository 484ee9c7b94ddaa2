// Timing of the whole calculation (calcall) over the point-group table: each of the 32 point
// groups with a general form and a prism or pinacoid, the five alternative orientations and the
// five trigonal groups on rhombohedral axes.
#include "bench_answers.h"
#include "blocks.h"
#include "calc.h"
#include "model_reset.h"
#include "user_seam.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

QuietSeam quiet;

void add_form(int h, int k, int l, double dist) {
    const int n = ++bc.nform;
    bc.form_hkl[n][1] = h, bc.form_hkl[n][2] = k, bc.form_hkl[n][3] = l;
    bc.form_dist[n] = dist;
    bc.xtl_form_last[1] = n;
}

// Point group code (1..32, 100 + code for the alternative orientation) and rhombohedral axes.
void setup(int code, bool rhombohedral) {
    const int pg = code % 100;
    morph_test::reset_model(code);
    if (rhombohedral)
        morph_test::set_cell(1, 1, 1, 70, 70, 70, 1);
    else if (pg <= 2)
        morph_test::set_cell(1.0, 1.2, 0.9, 80, 95, 105);
    else if (pg <= 5)
        morph_test::set_cell(1.0, 1.2, 0.9, 90, 100, 90);
    else if (pg <= 8)
        morph_test::set_cell(1.0, 1.2, 0.9, 90, 90, 90);
    else if (pg <= 13 || (pg >= 21 && pg <= 27))
        morph_test::set_cell(1.0, 1.0, 1.3, 90, 90, 120);
    else if (pg <= 20)
        morph_test::set_cell(1.0, 1.0, 1.3, 90, 90, 90);
    else
        morph_test::set_cell(1.0, 1.0, 1.0, 90, 90, 90);
    add_form(1, 2, 3, 1.0);
    add_form(-1, -2, -3, 1.1);
    add_form(1, 0, 0, 1.2);
    add_form(0, 0, 1, 1.3);
    add_form(0, 0, -1, 1.3);
}

void run(benchmark::State& state, int code, bool rhombohedral) {
    kaldex::set_user_seam(&quiet);
    setup(code, rhombohedral);
    calcall();
    for (auto _ : state) {
        calcall();
        benchmark::DoNotOptimize(bc.ncorner);
    }
    state.counters["corners"] = bc.ncorner;
}

int register_table() {
    for (int pg = 1; pg <= 32; ++pg)
        benchmark::RegisterBenchmark(("pg_" + std::to_string(pg)).c_str(), run, pg, false)->Unit(benchmark::kMicrosecond);
    for (int code : {111, 112, 113, 119, 126})
        benchmark::RegisterBenchmark(("pg_" + std::to_string(code)).c_str(), run, code, false)->Unit(benchmark::kMicrosecond);
    for (int pg : {9, 10, 11, 12, 13})
        benchmark::RegisterBenchmark(("pg_" + std::to_string(pg) + "_rhombohedral").c_str(), run, pg, true)
            ->Unit(benchmark::kMicrosecond);
    return 0;
}
const int registered = register_table();

}  // namespace

BENCHMARK_MAIN();
