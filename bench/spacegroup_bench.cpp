// Timing of a space-group lookup by Hermann-Mauguin symbol plus the group build (BuildSgInfo,
// kind 0), as a structure file or the space-group dialog asks for it: over all 530 table
// settings, and for the F-centred cubic groups. Before the benchmarks, each setting is timed on
// its own and the median and the slowest are printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// Each setting alone: the best of five rounds of a few hundred lookups and builds.
void per_setting_report() {
    struct Time {
        double us;
        std::string name;
    };
    std::vector<Time> times;
    for (const Setting& s : settings(false)) {
        double best = 1e30;
        for (int round = 0; round < 5; ++round) {
            const int n = 200;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < n; ++i) lookup_and_build(s.name);
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count() / n);
        }
        times.push_back({best, s.name});
    }
    std::sort(times.begin(), times.end(), [](const Time& a, const Time& b) { return a.us < b.us; });
    std::printf("per setting (lookup by symbol + build, best of 5 x 200): median %.2f us, slowest %.2f us (%s)\n",
                times[times.size() / 2].us, times.back().us, times.back().name.c_str());
    std::printf("slowest five:");
    for (size_t i = times.size() - 5; i < times.size(); ++i)
        std::printf("  %s %.2f us", times[i].name.c_str(), times[i].us);
    std::printf("\n");
    for (const Time& t : times)
        if (t.name == "F m -3 m") std::printf("F m -3 m: %.2f us\n", t.us);
}

}  // namespace

BENCHMARK_CAPTURE(build_all, all_530_settings, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(build_all, f_centred_cubic, true)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    per_setting_report();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
