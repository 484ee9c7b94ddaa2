// Timing of the CIF import of a 5 MB file of 100 data blocks, the last one chosen, of the same
// rows in one block, and of each real file in tests/import/cif_files. One iteration is one whole
// import through switchimport(3): opening the file (from the page cache), reading it, listing the
// blocks, reading the chosen one and building the crystal from it (space group, default forms).
// Nothing is kept from one iteration to the next, and large blocks are always fresh mappings (no
// adaptive mmap threshold), so the allocations and page faults of a real import are timed each
// time. The model reset before each import is not timed, nor is forgetting the space groups built
// by the last import (each import starts cold).
//
// cif_bench --compare FOLDER [ROUNDS] [--operators] times instead each *.cif of FOLDER (and of its subfolders)
// by KALDEX and by gemmi's C++ headers in turn, file after file, round after round (10 or more),
// and prints the median of each (the mean processor time of an import in a batch of 2 ms or more). gemmi's side: cif::read_file, make_small_structure_from_block of
// the last block, and its space group (find_spacegroup). With --operators KALDEX builds the group
// from the operators the file lists rather than from its symbol.
#include "bench_answers.h"
#include "blocks.h"
#include "cif.h"
#include "group_completion.h"
#include "constants.h"
#include "import_frame.h"
#include "model_reset.h"
#include "user_seam.h"

#include <benchmark/benchmark.h>

#ifdef KALDEX_HAVE_GEMMI
// stb_sprintf of smcif.hpp compiled here (its writers are not used).
#define GEMMI_WRITE_IMPLEMENTATION
#include <gemmi/cif.hpp>
#include <gemmi/smcif.hpp>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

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

// The symmetry source of the imports: the symbol, or with --operators the listed operators.
int symmetry_source = symmetry_from_symbol;

// Import the file at path once per iteration, the last block chosen.
void time_import(benchmark::State& state, const std::string& path) {
    static QuietSeam seam;
    kaldex::set_user_seam(&seam);
    ScriptedImport choices;
    choices.path = path;
    choices.last_data_set = true;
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
        wxgen.import_symmetry_source = symmetry_source;
        ForgetBuiltGroups();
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
std::string one_block_cif() {
    std::string text = big_cif();
    std::size_t at = text.find("data_block", 1);
    while (at != std::string::npos) {
        const std::size_t rows = text.find("Si0 ", at);
        text.erase(at, rows - at);
        at = text.find("data_block", at);
    }
    return text;
}

void BM_ReadCifOneBlockOf5MB(benchmark::State& state) { time_import_text(state, one_block_cif(), "block1"); }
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

// Processor time of this thread, in seconds: on a shared machine the time other processes take
// the processor from either side is not counted.
double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Mean seconds of one import of path by KALDEX over a batch of at least batch_seconds; 0 when the
// import fails. The model reset before each import is not timed.
double kaldex_once(const std::string& path, double batch_seconds) {
    static ScriptedImport choices;
    choices.path = path;
    choices.last_data_set = true;
    kaldex::set_import_choices(&choices);
    double total = 0;
    int runs = 0;
    while (total < batch_seconds || runs < 3) {
        morph_test::reset_model(0);
        geninit();
        ForgetBuiltGroups();
        wxgen.import_symmetry_source = symmetry_source;
        const double start = cpu_seconds();
        const int imported = switchimport(3);
        total += cpu_seconds() - start;
        ++runs;
        if (!imported) return 0;
    }
    return total / runs;
}

#ifdef KALDEX_HAVE_GEMMI
struct GemmiResult {
    gemmi::cif::Document doc;
    gemmi::SmallStructure small;
    const gemmi::SpaceGroup* group = nullptr;
};

GemmiResult gemmi_import(const std::string& path) {
    GemmiResult r;
    r.doc = gemmi::cif::read_file(path);
    r.small = gemmi::make_small_structure_from_block(r.doc.blocks.back());
    r.group = r.small.find_spacegroup();
    return r;
}

// As kaldex_once, for gemmi; a run's result is kept until the next one is done, and its memory is
// served from the heap it has touched (no fresh mapping for a large block, as glibc's own
// threshold would have it after the first run).
double gemmi_once(const std::string& path, double batch_seconds) {
    double total = 0;
    int runs = 0;
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    // Afterwards, untimed: gemmi's memory goes back, so that KALDEX's next import does not pay for
    // trimming it.
    struct KaldexThresholds {
        ~KaldexThresholds() {
            malloc_trim(0);
            mallopt(M_MMAP_THRESHOLD, 128 * 1024);
            mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        }
    } restore;
    GemmiResult kept;
    try {
        while (total < batch_seconds || runs < 3) {
            const double start = cpu_seconds();
            kept = gemmi_import(path);
            total += cpu_seconds() - start;
            ++runs;
        }
    } catch (const std::exception&) {
        return 0;
    }
    return total / runs;
}

// The Hermann-Mauguin symbol gemmi finds ("-" when none), and its centring when cubic.
std::string gemmi_group(const std::string& path, char& cubic_centring) {
    cubic_centring = 0;
    try {
        const GemmiResult r = gemmi_import(path);
        if (!r.group) return "-";
        if (r.group->crystal_system() == gemmi::CrystalSystem::Cubic) cubic_centring = r.group->centring_type();
        return r.group->xhm();
    } catch (const std::exception&) {
        return "-";
    }
}
#endif

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The table of --compare: one line a file, then how many files KALDEX is slower on, by kind.
int compare(const std::string& folder, int rounds) {
#ifndef KALDEX_HAVE_GEMMI
    (void)folder;
    (void)rounds;
    std::fprintf(stderr, "built without gemmi's headers (install gemmi-dev)\n");
    return 1;
#else
    // The two 5 MB files first, then the folder's.
    std::vector<std::string> files, names;
    char made[] = "/tmp/kaldex_cif_compareXXXXXX";
    if (mkdtemp(made) == nullptr) return 1;
    const std::pair<const char*, std::string> big[] = {{"5MB_100_blocks_last.cif", big_cif()},
                                                       {"5MB_one_block.cif", one_block_cif()}};
    for (const auto& [name, text] : big) {
        files.push_back(std::string(made) + "/" + name);
        names.push_back(name);
        std::ofstream(files.back(), std::ios::binary) << text;
    }
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".cif") found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    for (const std::string& path : found) {
        files.push_back(path);
        std::string name = path.substr(folder.size());
        if (!name.empty() && name[0] == '/') name.erase(0, 1);
        names.push_back(name);
    }
    static QuietSeam seam;
    kaldex::set_user_seam(&seam);
    geninit();
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    const double batch = 0.002;
    std::vector<std::vector<double>> ktimes(files.size()), gtimes(files.size());
    for (int r = 0; r < rounds; ++r)
        for (std::size_t i = 0; i < files.size(); ++i) {
            ktimes[i].push_back(kaldex_once(files[i], batch));
            gtimes[i].push_back(gemmi_once(files[i], batch));
        }
    struct Kind {
        const char* name;
        int files = 0, slower = 0;
        std::vector<double> ratios;
    };
    Kind all{"all"}, fcubic{"F-centred cubic"}, icubic{"I-centred cubic"};
    std::printf("median of %d rounds, microseconds of processor time; K/g above 1: KALDEX slower\n", rounds);
    std::printf("%-48s %-14s %10s %10s %6s\n", "file", "group (gemmi)", "KALDEX", "gemmi", "K/g");
    for (std::size_t i = 0; i < files.size(); ++i) {
        const double k = median(ktimes[i]) * 1e6, g = median(gtimes[i]) * 1e6;
        char cubic = 0;
        const std::string group = gemmi_group(files[i], cubic);
        const std::string& name = names[i];
        if (k == 0 || g == 0) {
            std::printf("%-48s %-14s %10s %10s\n", name.c_str(), group.c_str(), k == 0 ? "failed" : "-",
                        g == 0 ? "failed" : "-");
            continue;
        }
        std::printf("%-48s %-14s %10.1f %10.1f %6.2f\n", name.c_str(), group.c_str(), k, g, k / g);
        for (Kind* kind : {&all, cubic == 'F' ? &fcubic : nullptr, cubic == 'I' ? &icubic : nullptr}) {
            if (!kind) continue;
            ++kind->files;
            kind->slower += k > g;
            kind->ratios.push_back(k / g);
        }
    }
    for (int i = 0; i < 2; ++i) std::remove(files[static_cast<std::size_t>(i)].c_str());
    std::remove(made);
    for (const Kind* kind : {&all, &fcubic, &icubic})
        if (kind->files)
            std::printf("%s: %d files, KALDEX slower on %d, K/g median %.2f, largest %.2f\n", kind->name, kind->files,
                        kind->slower, median(kind->ratios), *std::max_element(kind->ratios.begin(), kind->ratios.end()));
    return 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--compare") {
        int rounds = 10;
        for (int i = 3; i < argc; ++i) {
            if (std::string(argv[i]) == "--operators")
                symmetry_source = symmetry_from_positions;
            else
                rounds = std::max(10, std::atoi(argv[i]));
        }
        return compare(argv[2], rounds);
    }
    register_real_files();
    // --operators takes the group from the listed operators in the timed imports too.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--operators") {
            symmetry_source = symmetry_from_positions;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
