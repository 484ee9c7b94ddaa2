// Timing of a space-group lookup by Hermann-Mauguin symbol plus the group build (BuildSgInfo,
// kind 0), as a structure file or the space-group dialog asks for it: over all 530 table
// settings, and for the F-centred cubic groups. Before the benchmarks, each setting is timed on
// its own, in turn with gemmi's C++ lookup and operator list when its headers are there, and the
// medians, the slowest and the ratios are printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#ifdef KALDEX_HAVE_GEMMI
#include <gemmi/symmetry.hpp>
#include <gemmi/version.hpp>
#endif

#include "group_completion.h"
#include "sg_records.h"
#include "sg_table.h"
#include "symbol_lookup.h"

namespace {

// A Hermann-Mauguin name that finds this row: the first alternative of its text that does,
// alone or with the row's extension ("P 1 21/c 1", "F d -3 m:1", "R 3:R").
std::string name_of(const T_TabSgName& row) {
    std::string text = row.SgLabels;
    for (char& c : text)
        if (c == '_') c = ' ';
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(" = ", start);
        const std::string alternative = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        for (const std::string& name : {alternative, alternative + ":" + row.Extension})
            if (FindTabSgNameEntry(name.c_str(), 'A') == &row) return name;
        if (end == std::string::npos) break;
        start = end + 3;
    }
    std::fprintf(stderr, "no name finds %s\n", row.HallSymbol);
    std::exit(1);
}

struct Setting {
    const T_TabSgName* row;
    std::string name;
};

// All settings, or those of the F-centred cubic groups (196, 202, 203, 209, 210, 216, 219, 225
// to 228).
std::vector<Setting> settings(bool f_cubic_only) {
    std::vector<Setting> out;
    for (int i = 0; i < TabSgNameCount; ++i) {
        const T_TabSgName& row = TabSgName[i];
        if (f_cubic_only && (row.SgNumber < 195 || row.HallSymbol[1] != 'F')) continue;
        out.push_back({&row, name_of(row)});
    }
    return out;
}

void lookup_and_build(const std::string& name) {
    T_SgInfo sg{};
    SgInfoLists lists(&sg);
    ClearSgError();
    const int result = BuildSgInfo(&sg, name.c_str(), 0, 0);
    if (result != 0) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), SgError);
        std::exit(1);
    }
    benchmark::DoNotOptimize(sg.GroupOrder);
}

void build_all(benchmark::State& state, bool f_cubic_only) {
    const std::vector<Setting> all = settings(f_cubic_only);
    std::string names;
    for (const Setting& s : all) names += (names.empty() ? "" : ", ") + s.name;
    state.SetLabel(f_cubic_only ? names : std::to_string(all.size()) + " settings");
    for (auto _ : state)
        for (const Setting& s : all) lookup_and_build(s.name);
    state.counters["symbols"] = static_cast<double>(all.size());
}

#ifdef KALDEX_HAVE_GEMMI
// gemmi's lookup by Hermann-Mauguin symbol and its operator list built from the Hall symbol.
void gemmi_lookup_and_build(const std::string& name) {
    const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_name(name);
    if (sg == nullptr) {
        std::fprintf(stderr, "gemmi: %s not found\n", name.c_str());
        std::exit(1);
    }
    const gemmi::GroupOps ops = sg->operations();
    benchmark::DoNotOptimize(ops.sym_ops.size() * ops.cen_ops.size());
}

// The name gemmi is given for a setting: the same as KALDEX's when gemmi finds that setting by it,
// else gemmi's own extended symbol of the entry with the same operators (" A -2yac" is gemmi's
// " A -2yab").
std::string gemmi_name(const Setting& s) {
    const gemmi::GroupOps ops = gemmi::symops_from_hall(s.row->HallSymbol);
    const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_name(s.name);
    if (sg != nullptr && sg->operations().is_same_as(ops)) return s.name;
    for (const gemmi::SpaceGroup& g : gemmi::spacegroup_tables::main)
        if (g.operations().is_same_as(ops)) return g.xhm();
    std::fprintf(stderr, "gemmi has no setting %s\n", s.row->HallSymbol);
    std::exit(1);
}
#endif

// Processor time of this thread in microseconds: on a shared machine a batch that is taken off the
// processor for a while does not count the wait.
double thread_us() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec * 1e-3;
}

// Mean processor time of one call of f in a batch of n calls, in microseconds.
template <class F>
double batch_us(F f, const std::string& name, int n) {
    const double start = thread_us();
    for (int i = 0; i < n; ++i) f(name);
    return (thread_us() - start) / n;
}

double median_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each setting alone, KALDEX and gemmi in turn: rounds of a batch of 200 calls each, processor
// time, min and median over the rounds; then the ratios KALDEX / gemmi over the settings.
void per_setting_report() {
    constexpr int Rounds = 9;
    constexpr int Batch = 200;
    struct Time {
        std::string name;
        double k_min, k_median, g_min, g_median;
    };
    std::vector<Time> times;
    for (const Setting& s : settings(false)) {
        std::vector<double> k;
        std::vector<double> g;
#ifdef KALDEX_HAVE_GEMMI
        const std::string other = gemmi_name(s);
#endif
        for (int round = 0; round < Rounds; ++round) {
            k.push_back(batch_us(lookup_and_build, s.name, Batch));
#ifdef KALDEX_HAVE_GEMMI
            g.push_back(batch_us(gemmi_lookup_and_build, other, Batch));
#else
            g.push_back(0.0);
#endif
        }
        times.push_back({s.name, *std::min_element(k.begin(), k.end()), median_of(k),
                         *std::min_element(g.begin(), g.end()), median_of(g)});
    }
    std::vector<double> k_min, k_median;
    for (const Time& t : times) {
        k_min.push_back(t.k_min);
        k_median.push_back(t.k_median);
    }
    std::printf("per setting, KALDEX (lookup by symbol + BuildSgInfo), processor time, %d rounds of %d calls:\n", Rounds, Batch);
    std::printf("  over the %zu settings: median of the minima %.2f us, of the medians %.2f us; slowest %.2f us\n",
                times.size(), median_of(k_min), median_of(k_median),
                *std::max_element(k_median.begin(), k_median.end()));
#ifdef KALDEX_HAVE_GEMMI
    std::vector<double> ratio_min, ratio_median, g_min, g_median;
    for (const Time& t : times) {
        ratio_min.push_back(t.k_min / t.g_min);
        ratio_median.push_back(t.k_median / t.g_median);
        g_min.push_back(t.g_min);
        g_median.push_back(t.g_median);
    }
    std::printf("per setting, gemmi %s C++ (find_spacegroup_by_name + operations()), interleaved:\n", GEMMI_VERSION);
    std::printf("  over the %zu settings: median of the minima %.2f us, of the medians %.2f us\n", times.size(),
                median_of(g_min), median_of(g_median));
    std::printf("ratio KALDEX / gemmi per setting: from minima median %.2fx, worst %.2fx; from medians median %.2fx, "
                "worst %.2fx\n",
                median_of(ratio_min), *std::max_element(ratio_min.begin(), ratio_min.end()), median_of(ratio_median),
                *std::max_element(ratio_median.begin(), ratio_median.end()));
    std::vector<size_t> order(times.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ratio_median[a] < ratio_median[b]; });
    std::printf("worst eight by ratio of medians (KALDEX us / gemmi us):\n");
    for (size_t i = order.size() - 8; i < order.size(); ++i) {
        const Time& t = times[order[i]];
        std::printf("  %-16s %6.2f / %5.2f = %5.2fx  (minima %6.2f / %5.2f = %5.2fx)\n", t.name.c_str(), t.k_median,
                    t.g_median, ratio_median[order[i]], t.k_min, t.g_min, ratio_min[order[i]]);
    }
    for (size_t i = 0; i < times.size(); ++i)
        if (times[i].name == "F m -3 m")
            std::printf("F m -3 m: %.2f / %.2f us = %.2fx\n", times[i].k_median, times[i].g_median, ratio_median[i]);
#endif
}

#ifdef KALDEX_HAVE_GEMMI
void gemmi_all(benchmark::State& state, bool f_cubic_only) {
    std::vector<std::string> names;
    for (const Setting& s : settings(f_cubic_only)) names.push_back(gemmi_name(s));
    for (auto _ : state)
        for (const std::string& name : names) gemmi_lookup_and_build(name);
    state.counters["symbols"] = static_cast<double>(names.size());
}
#endif

}  // namespace

BENCHMARK_CAPTURE(build_all, all_530_settings, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(build_all, f_centred_cubic, true)->Unit(benchmark::kMicrosecond);
#ifdef KALDEX_HAVE_GEMMI
BENCHMARK_CAPTURE(gemmi_all, all_530_settings, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(gemmi_all, f_centred_cubic, true)->Unit(benchmark::kMicrosecond);
#endif

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    per_setting_report();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
