// Timing of imports of files of a million rows: one iteration is one whole import through
// switchimport (the text check of the file, reading it, the end of the import), as the user waits
// for it. Each format gets the kinds of rows that cost it most: rows it reads and keeps (atoms,
// stopped at the atom capacity), rows it reads and passes over (comments, unknown records, blank
// lines) and header rows it reads again and again. The model reset before each import is not timed.
//
// import_rows_bench --rounds N times each file once a round, file after file, round after round,
// and prints the median processor time of each (the headline of import_rows_bench.results).
#include "bench_answers.h"
#include "blocks.h"
#include "constants.h"
#include "group_completion.h"
#include "import_frame.h"
#include "model_reset.h"
#include "user_seam.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

constexpr int rows = 1000000;

// A file of one format: sample with a million rows put in after the first occurrence of after.
struct RowsFile {
    // name is the label printed, and format the number handed to switchimport. after must occur in
    // sample, since path_of inserts the rows right behind it. path stays empty until the file has
    // been written.
    const char* name;
    int format;
    std::string sample;
    std::string after;
    std::string row;
    std::string path;
};

// The SG SYM line is also the insertion point of the GSAS entries in rows_files, so the two texts
// must stay identical, spaces included.
std::string gsas_sample() {
    return "     VERSION   1\n HSTRY  1 GSAS\nCRS1    PNAM  Quartz\nCRS1   NATOM    2\nCRS1  ABC     4.913 4.913 "
           "5.405\nCRS1  ANGLES  90.0 90.0 120.0\nCRS1  SG SYM  P 32 2 1\nCRS1  AT  1A   SI 0.47 0.0 0.333 1.0 Si1\n";
}

// The cell angles are in radians here: 1.5707963 is 90 degrees and 2.0943951 is 120.
std::string tremax_sample() {
    return "   Quartz TMD   \nVERS 1.0\nFLG1\nFLG2 0 0 0 0 0 0 -2 P\nSYM1 1 0 0 154 6 0 0 0 0 0 1 0\n"
           "SSTR D3 x 154\nINTN P 32 2 1\nOPER x, y, z\nOPER -y, x-y, z+2/3\nOPER y-x, -x, z+1/3\n"
           "CELLS 4.913 4.913 5.405 1.5707963 1.5707963 2.0943951\nATOM 1 Si1 14 0.47 0 0\nLATT 1 1 1\n";
}

// The atom rows go in after "ITF(U)\n", the end of the column heading, and so before the sample's
// own atom.
std::string findit_sample() {
    return "*data for ICSD #12345\nColl Code   12345\nChem Name   Silicon dioxide\nMin Name    Quartz\n"
           "Space Group P 32 2 1\nUnit Cell   4.913(1) 4.913(1) 5.405(2) 90 90 120\n"
           "Symmetry    Coordinates  x, y, z\n                         -y, x-y, z+2/3\n"
           "                         -x+y, -x, z+1/3\nAtom  #  OX  SITE  x  y  z  SOF  H  ITF(U)\n"
           " Si    1 4.000 3a 1 0.4697 0 0 1. 0 0.01\n*end\n";
}

std::vector<RowsFile> rows_files() {
    const std::string freeform = "TITL Salt\nCELL 5.64 5.64 5.64 90 90 90\nSPGP F M -3 M\nNA1 0 0 0\n";
    const std::string retrieve = " COL  Collection Code 1234\n NAME Sodium chloride\n MINR Halite\n"
                                 " CELL a=5.6402(2) b=5.6402(2) c=5.6402(2) A=90. B=90. C=90.\n"
                                 " SGR  F m -3 m (225) - cubic\n PARM\n      Na   1 +1.00 4a   0    0    0\n"
                                 "      Cl   1 -1.00 4b   1/2  1/2  1/2(1)  0.98\n";
    const std::string cansnd = "ID: 4711\nNA: Chemical\nMN: Mineral\nCE: A=5.64 B=5.64 C=5.64 SYS=C SPGR=Fm-3m\n"
                               "AT COORDS:\n     X     NA1   0.0 0.0 0.0\n---\n";
    const std::string original = " **** COLL CODE = 777\n NAME Silicon\n SGR  F d -3 m\n CELL a=5.4310(2) b=5.4310 "
                                 "c=5.4310 alpha=90.00(3) beta=90 gamma=90\n At  \n Si   1  0.0 8a 0 0 0\n";
    // The initialisers leave out path, which therefore starts empty, the sign for path_of that the
    // file is still to be written.
    return {
        {"free-form atoms", 0, freeform, "SPGP F M -3 M\n", "NA1 0 0 0\n"},
        {"free-form cell lines", 0, freeform, "TITL Salt\n", "CELL 5.64 5.64 5.64 90 90 90\n"},
        {"free-form blank lines", 0, freeform, "SPGP F M -3 M\n", "\n"},
        {"GSAS atoms", 12, gsas_sample(), "CRS1  SG SYM  P 32 2 1\n", "CRS1  AT  1A   SI 0.47 0.0 0.333 1.0 Si1\n"},
        {"GSAS unknown records", 12, gsas_sample(), "CRS1  SG SYM  P 32 2 1\n", "CRS1  XXXX 1 2 3\n"},
        {"GSAS cell records", 12, gsas_sample(), "CRS1  SG SYM  P 32 2 1\n", "CRS1  ABC     4.913 4.913 5.405\n"},
        {"GSAS other records", 12, gsas_sample(), "CRS1  SG SYM  P 32 2 1\n", "ZZZZ comment\n"},
        {"TREMAX atoms", 18, tremax_sample(), "ATOM 1 Si1 14 0.47 0 0\n", "ATOM 1 Si1 14 0.47 0 0\n"},
        {"TREMAX comments", 18, tremax_sample(), "LATT 1 1 1\n", "REMK a comment\n"},
        {"TREMAX unknown tags", 18, tremax_sample(), "VERS 1.0\n", "XXXX 1 2 3\n"},
        {"TREMAX cell lines", 18, tremax_sample(), "VERS 1.0\n", "CELLS 4.913 4.913 5.405 1.5707963 1.5707963 2.0943951\n"},
        {"TREMAX blank lines", 18, tremax_sample(), "LATT 1 1 1\n", "\n"},
        {"FINDIT atoms", 19, findit_sample(), "ITF(U)\n", " Si    1 4.000 3a 1 0.4697 0 0 1. 0 0.01\n"},
        {"FINDIT text lines", 19, findit_sample(), "Min Name    Quartz\n", "Remarks on the entry\n"},
        {"ICSD RETRIEVE atoms", 6, retrieve, " PARM\n", "      Na   1 +1.00 4a   0    0    0\n"},
        {"ICSD CAN/SND atoms", 7, cansnd, "AT COORDS:\n", "     X     NA1   0.0 0.0 0.0\n"},
        {"ICSD Original atoms", 8, original, " At  \n", " Si   1  0.0 8a 0 0 0\n"},
    };
}

// The files, each written into a folder of their own when first used.
std::vector<RowsFile>& files() {
    // Built once and never resized: path_of takes a file's number from its address in this list,
    // and the registered benchmarks hold references to its elements.
    static std::vector<RowsFile> list = rows_files();
    return list;
}

std::string folder() {
    // The initialiser of a static runs once, so all files share one folder. The string is empty
    // when mkdtemp fails.
    static std::string made = [] {
        char name[] = "/tmp/kaldex_rows_benchXXXXXX";
        return mkdtemp(name) != nullptr ? std::string(name) : std::string();
    }();
    return made;
}

// Writes the file on the first call and returns the stored path afterwards. f must be an element
// of files(), because its position there names the file: the third entry becomes "2_rows".
const std::string& path_of(RowsFile& f) {
    if (!f.path.empty()) return f.path;
    std::string text = f.sample;
    // The rows are joined first and inserted in one go, so the rest of the sample is moved once
    // and not a million times. A row such as "NA1 0 0 0\n" has 10 bytes, which makes 10 MB.
    std::string body;
    body.reserve(f.row.size() * rows);
    for (int i = 0; i < rows; ++i) body += f.row;
    text.insert(text.find(f.after) + f.after.size(), body);
    f.path = folder() + "/" + std::to_string(&f - files().data()) + "_rows";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // an import opens it.
    std::ofstream(f.path, std::ios::binary) << text;
    return f.path;
}

void remove_files() {
    for (const RowsFile& f : files())
        if (!f.path.empty()) std::remove(f.path.c_str());
    // Comes after the files, because std::remove takes away a directory only when it is empty. If
    // no file was written, folder() makes the folder here just to have it removed.
    if (!folder().empty()) std::remove(folder().c_str());
}

// Processor time of this thread, in seconds.
double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

QuietSeam quiet;
// Registered by address in start, hence global; the callers set its path before each import or
// series of imports.
ScriptedImport choices;

void start() {
    kaldex::set_user_seam(&quiet);
    kaldex::set_import_choices(&choices);
    geninit();
}

// Puts the model back and drops the space groups built by the last import, so that no import
// profits from the one before. Callers keep it outside the timed part.
void reset() {
    morph_test::reset_model(0);
    geninit();
    ForgetBuiltGroups();
}

void time_import(benchmark::State& state, RowsFile& f) {
    start();
    // Writes the file, if need be, before the loop, so that this is not timed.
    choices.path = path_of(f);
    int imported = 1;
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        // One import that returns 0 keeps the counter at 0, whatever the later ones return.
        imported &= switchimport(f.format);
    }
    state.counters["imported"] = imported;
}

// Takes a copy, so sorting leaves the caller's order alone. v must not be empty. Times 5, 1, 4, 2,
// 3 give 3; for 1, 2, 4, 9 the middle two are averaged, also to 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int interleaved(int rounds) {
    start();
    std::vector<RowsFile>& list = files();
    std::vector<std::vector<double>> times(list.size());
    std::vector<int> imported(list.size(), 1);
    // The rounds are the outer loop, so a slow spell of the machine is spread over the files
    // instead of falling on all the runs of one.
    for (int r = 0; r < rounds; ++r)
        for (std::size_t i = 0; i < list.size(); ++i) {
            reset();
            // In the first round this also writes the file, so it has to stand before the clock is
            // read.
            choices.path = path_of(list[i]);
            const double begin = cpu_seconds();
            imported[i] &= switchimport(list[i].format);
            times[i].push_back(cpu_seconds() - begin);
        }
    // Stays at zero if getloadavg fails; load[0] is the average over the last minute.
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("10^6 rows a file, median of %d interleaved rounds, seconds of processor time; load average %.1f\n",
                rounds, load[0]);
    std::printf("%-24s %6s %8s %8s %8s %s\n", "rows", "format", "median", "least", "most", "imported");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // These iterators point into times[i] and stay valid below, because median sorts a copy.
        const auto [least, most] = std::minmax_element(times[i].begin(), times[i].end());
        std::printf("%-24s %6d %8.3f %8.3f %8.3f %d\n", list[i].name, list[i].format, median(times[i]), *least, *most,
                    imported[i]);
    }
    remove_files();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Handled before the benchmark library sees the arguments. Without a number there are 5
    // rounds; 0 or a word, which atoi reads as 0, becomes 1, so median always has a value.
    if (argc >= 2 && std::string(argv[1]) == "--rounds")
        return interleaved(argc >= 3 ? std::max(1, std::atoi(argv[2])) : 5);
    // Only registers the names. A file is written when its benchmark first runs, so those left out
    // by a filter cost nothing.
    for (RowsFile& f : files())
        benchmark::RegisterBenchmark(("BM_ImportRows/" + std::string(f.name)).c_str(),
                                     [&f](benchmark::State& state) { time_import(state, f); })
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Only now are the files no longer needed: repeated calls of a benchmark reuse the one already
    // written.
    remove_files();
    return 0;
}
