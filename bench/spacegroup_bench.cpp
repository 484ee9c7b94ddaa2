// Timing of a space-group lookup and group build (BuildSgInfo from a Hermann-Mauguin symbol with
// its setting), over all 530 table settings and for the F-centred cubic groups.
#include "group_completion.h"
#include "sg_records.h"
#include "sg_table.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// "Fm-3m:2" style names: the row's first Hermann-Mauguin alternative and its extension.
std::vector<std::string> names(int first_number, int last_number) {
    std::vector<std::string> out;
    for (int i = 0; i < TabSgNameCount; ++i) {
        const T_TabSgName& row = TabSgName[i];
        if (row.SgNumber < first_number || row.SgNumber > last_number) continue;
        std::string name = std::to_string(row.SgNumber);
        if (row.Extension[0]) name += std::string(":") + row.Extension;
        out.push_back(name);
    }
    return out;
}

void build_all(benchmark::State& state, int first_number, int last_number) {
    const std::vector<std::string> symbols = names(first_number, last_number);
    for (auto _ : state) {
        for (const std::string& symbol : symbols) {
            T_SgInfo sg{};
            SgInfoLists lists(&sg);
            ClearSgError();
            benchmark::DoNotOptimize(BuildSgInfo(&sg, symbol.c_str(), 2, 0));
        }
    }
    state.counters["symbols"] = static_cast<double>(symbols.size());
}

}  // namespace

BENCHMARK_CAPTURE(build_all, all_530_settings, 1, 230)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(build_all, f_centred_cubic, 225, 230)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
