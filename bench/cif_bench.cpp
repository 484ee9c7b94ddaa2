// Timing of the CIF import of a 5 MB file of 100 data blocks, the last one chosen, of the same
// rows in one block, and of each real file in tests/import/cif_files. One iteration is one whole
// import through switchimport(3): opening the file (from the page cache), reading it, listing the
// blocks, reading the chosen one and building the crystal from it (space group, default forms).
// Nothing is kept from one iteration to the next, and large blocks are always fresh mappings (no
// adaptive mmap threshold), so the allocations and page faults of a real import are timed each
// time. The model reset before each import is not timed. bench/cif_gemmi_bench.py times gemmi on
// the same files.
#include "blocks.h"
#include "cif.h"
#include "constants.h"
#include "import_frame.h"
#include "model_reset.h"
#include "user_seam.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class QuietSeam : public kaldex::UserSeam {
public:
    int message(const std::string&, const std::string&, long) override { return wxOK; }
    void busy(bool) override {}
    void bell() override {}
};

// Options accepted, the file given, the last data set chosen.
class LastBlock : public kaldex::ImportChoices {
public:
    std::string path;
    bool import_options() override { return true; }
    bool choose_import_file(const std::string&, const std::string&, const std::string&, std::string& chosen) override {
        chosen = path;
        return true;
    }
    int choose_data_set() override { return wxgen.ndata_sets; }
};

// 100 blocks of about 52 kB each: cell, symmetry, a symmetry loop and an atom loop.
std::string big_cif() {
    std::string text;
    for (int b = 1; b <= 100; ++b) {
        text += "data_block" + std::to_string(b) + "\n_cell_length_a 4.913(2)\n_cell_length_b 4.913(2)\n"
                "_cell_length_c 5.405(3)\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 120\n"
                "_symmetry_space_group_name_H-M 'P 32 2 1'\nloop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n"
                "'-y, x-y, z+2/3'\n'-x+y, -x, z+1/3'\n'y, x, -z'\n'x-y, -y, -z+1/3'\n'-x, -x+y, -z+2/3'\n"
                "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n";
        for (int a = 0; a < 1200; ++a)
            text += "Si" + std::to_string(a) + " Si 0.4697(3) 0.0000 0.0000 0.0071(2)\n";
    }
    return text;
}

// Import the file at path once per iteration, the last block chosen.
void time_import(benchmark::State& state, const std::string& path) {
    static QuietSeam seam;
    kaldex::set_user_seam(&seam);
    LastBlock choices;
    choices.path = path;
    kaldex::set_import_choices(&choices);
    geninit();
    // A fixed threshold: glibc would otherwise raise it after the first free of the file buffer
    // and serve later iterations from heap memory already touched.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    int imported = 1;
    for (auto _ : state) {
        state.PauseTiming();
        morph_test::reset_model(0);
        geninit();
        state.ResumeTiming();
        imported &= switchimport(3);
    }
    state.counters["imported"] = imported;
}

// Import text from a file of its own, the last block chosen; title is the block's name.
void time_import_text(benchmark::State& state, const std::string& text, const char* title) {
    char path[] = "/tmp/kaldex_cif_benchXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        state.SkipWithError("cannot write the file");
        return;
    }
    close(fd);
    time_import(state, path);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["title_right"] = std::string(bc.crystal_title[1]) == title ? 1 : 0;
    unlink(path);
}

void BM_ReadCifLastOf100Blocks(benchmark::State& state) { time_import_text(state, big_cif(), "block100"); }
BENCHMARK(BM_ReadCifLastOf100Blocks)->Unit(benchmark::kMillisecond);

// The same rows in one block: all of the 5 MB is read and lexed.
void BM_ReadCifOneBlockOf5MB(benchmark::State& state) {
    std::string text = big_cif();
    std::size_t at = text.find("data_block", 1);
    while (at != std::string::npos) {
        const std::size_t rows = text.find("Si0 ", at);
        text.erase(at, rows - at);
        at = text.find("data_block", at);
    }
    time_import_text(state, text, "block1");
}
BENCHMARK(BM_ReadCifOneBlockOf5MB)->Unit(benchmark::kMillisecond);

// The real files, named in the first column of their expected.txt.
void register_real_files() {
    const std::string folder = std::string(KALDEX_SOURCE_DIR) + "/tests/import/cif_files/";
    std::ifstream list(folder + "expected.txt");
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string file = line.substr(0, line.find(' '));
        benchmark::RegisterBenchmark(("BM_ReadCifFile/" + file).c_str(),
                                     [path = folder + file](benchmark::State& state) { time_import(state, path); })
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    register_real_files();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
