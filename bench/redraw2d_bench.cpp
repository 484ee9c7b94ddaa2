// Timing of a full 2D redraw with hidden lines removed at 800 x 600: the largest m3m crystal
// (about 700 faces) and a 20-crystal epitaxial model, on a recording device and on a memory DC;
// beside them the floor of the memory DC: the same device lines drawn by wxDC::DrawLine alone.
// Needs an X display (run under xvfb-run).
#include "bench_answers.h"
#include "blocks.h"
#include "calc.h"
#include "drawing/draw_driver.h"
#include "drawing/draw_target.h"
#include "drawing/hidden_lines.h"
#include "drawing/wxgen_gui.h"
#include "initial.h"
#include "kdx_read.h"
#include "user_seam.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

QuietSeam quiet;

// Keeps every device operation, as a test recorder does.
class RecordingDevice final : public DrawTarget {
public:
    struct Op {
        int kind, a, b, c, d;
    };
    void clear(int colour) override { add(0, colour, 0, 0, 0); }
    void select_pen(PenKind kind, int colour, int width) override { add(1, static_cast<int>(kind), colour, width, 0); }
    void select_brush(BrushKind kind, int colour, int stipple) override {
        add(2, static_cast<int>(kind), colour, stipple, 0);
    }
    void line(int x1, int y1, int x2, int y2) override { add(3, x1, y1, x2, y2); }
    void polygon(int n, const wxPoint* points) override { add(4, n, points[0].x, points[0].y, 0); }
    void select_font(const wxFont&) override { add(5, 0, 0, 0, 0); }
    void set_logical_function(wxRasterOperationMode) override {}
    void begin_layer() override {}
    void end_layer() override {}
    std::vector<Op> ops;

private:
    void add(int kind, int a, int b, int c, int d) { ops.push_back({kind, a, b, c, d}); }
};

void add_form(int h, int k, int l, double dist) {
    const int n = ++bc.nform;
    bc.form_hkl[n][1] = h, bc.form_hkl[n][2] = k, bc.form_hkl[n][3] = l;
    bc.form_dist[n] = dist;
    bc.xtl_form_last[1] = n;
}

// 14 hexoctahedra and a trapezohedron: 696 faces, 578 corners, 984 edges.
void largest_cubic() {
    initkaldex();
    bc.nform = 0;
    bc.ncrystal = bc.cur_crystal = 1;
    bc.epitaxy_state = bc.twin_state = bc.ntwin = 0;
    bc.point_group[1] = 32;
    bc.xtl_form_first[1] = 1;
    bc.cell_a[1] = bc.cell_b[1] = bc.cell_c[1] = 1.0;
    bc.cell_alpha[1] = bc.cell_beta[1] = bc.cell_gamma[1] = 90.0;
    const int general[14][3] = {{1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {1, 3, 4}, {1, 3, 5}, {2, 3, 4}, {1, 2, 6},
                                {1, 3, 7}, {2, 3, 5}, {1, 4, 5}, {2, 5, 7}, {3, 4, 6}, {1, 4, 6}, {2, 4, 7}};
    // Each hexoctahedron a little farther out than the last, so that the corners fit the model.
    const double step = 0.002;
    double dist = 1.0;
    for (const auto& f : general) add_form(f[0], f[1], f[2], dist += step);
    add_form(1, 1, 2, 1.0);
    calcall();
}

// The epitaxial sample's host with 19 guests: on each cube face, in three places.
void twenty_crystals() {
    std::ifstream in(KALDEX_SOURCE_DIR "/examples/epitaxial_pair.kdx");
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    const std::string::size_type guest = text.find("-666"), tail = text.find("-311");
    std::string file = text.substr(0, guest);
    const int faces[6][6] = {{0, 0, 1, 1, 0, 0},  {1, 0, 0, 0, 1, 0},  {0, 1, 0, 0, 0, 1},
                             {0, 0, -1, 1, 0, 0}, {-1, 0, 0, 0, 1, 0}, {0, -1, 0, 0, 0, 1}};
    const double places[3] = {-0.5, 0.0, 0.5};
    for (int i = 0; i < 19; ++i) {
        const int* f = faces[i % 6];
        char section[600];
        std::snprintf(section, sizeof section,
                      "-666     1     0  1000     0   0.300000     0 !Epitaxy\n"
                      "Guest %d\n"
                      " Face %8d %5d %5d Vector %6d %5d %5d (host)\n"
                      " Face        1     1     1 Vector      1    -1     0 (guest)\n"
                      "   32   m3m     0\n"
                      "   1.0000000   1.0000000   1.0000000\n"
                      "  90.0000000  90.0000000  90.0000000\n"
                      "         1         1         1      0.400000000\n"
                      "         1         0         0      0.500000000\n"
                      "        99        99        99  1.000000\n"
                      "   0.0000000   %.7f   %.7f\n",
                      i + 2, f[0], f[1], f[2], f[3], f[4], f[5], places[(i / 6) % 3], i == 18 ? 0.4 : 0.0);
        file += section;
    }
    // The form-letters line holds one letter per form: the host's two and two per guest. The 3D
    // sections hold one crystal's values: they are left out (their defaults stand).
    std::string rest = text.substr(tail);
    const std::string::size_type three_d = rest.find("-329"), done = rest.find("-998");
    if (three_d != std::string::npos && done != std::string::npos && three_d < done) rest.erase(three_d, done - three_d);
    const std::string::size_type letters = rest.find("!Form letters\n");
    if (letters != std::string::npos) {
        const std::string::size_type line = letters + 14, end = rest.find('\n', line);
        std::string all;
        for (int i = 0; i < 2 + 19 * 2; ++i) all += " #";
        rest.replace(line, end - line, all);
    }
    file += rest;
    const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/redraw2d_bench.kdx";
    std::ofstream(path) << file;
    initkaldex();
    int err = 0;
    finoutr(0, path.c_str(), err);
    std::remove(path.c_str());
    if (err == 0) calcall();
}

// Screen state of an 800 x 600 canvas, as the canvas sets it before a paint.
void screen_state() {
    wxgen.output_device = output_device_screen;
    wxgen.output_kind = output_kind_screen;
    wxgen.center_x = 400.0;
    wxgen.center_y = 300.0;
    wxgen.device_dpi = 72;
    wxgen.dash_length_dots = wxgen.dash_length * 72;
    wxgen.output_bw = 0;
    wxgen.draw_mode = draw_mode_2d;
    bc.display_mode = display_mode_standard;
    bc.hidden_lines_removed = 1;
    wxgen.data_state = 2;
}

void counters(benchmark::State& state) {
    state.counters["crystals"] = bc.ncrystal;
    state.counters["faces"] = bc.nface;
    state.counters["edges"] = bc.nedge;
    state.counters["corners"] = bc.ncorner;
    state.counters["messages"] = quiet.messages;
    state.counters["redraws/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void on_recorder(benchmark::State& state, void (*setup)()) {
    kaldex::set_user_seam(&quiet);
    setup();
    screen_state();
    RecordingDevice device;
    DrawTarget* previous = set_draw_target(&device);
    for (auto _ : state) {
        device.ops.clear();
        drawkaldex(bc, bc);
        benchmark::DoNotOptimize(device.ops.data());
    }
    set_draw_target(previous);
    counters(state);
    state.counters["lines"] = 0;
    for (const auto& op : device.ops) state.counters["lines"] += op.kind == 3;
}

void on_memory_dc_drawing(benchmark::State& state, void (*setup)()) {
    kaldex::set_user_seam(&quiet);
    setup();
    screen_state();
    wxBitmap bitmap(800, 600, 24);
    wxMemoryDC dc(bitmap);
    wxgen_gui.cur_dc = &dc;
    for (auto _ : state) drawkaldex(bc, bc);
    wxgen_gui.cur_dc = nullptr;
    dc.SelectObject(wxNullBitmap);
    counters(state);
}

void on_memory_dc(benchmark::State& state, void (*setup)()) {
    crossing_boxes = true;
    on_memory_dc_drawing(state, setup);
}

// The same with the crossing search testing every edge, as it did before it skipped edges by
// their image boxes.
void on_memory_dc_every_edge(benchmark::State& state, void (*setup)()) {
    crossing_boxes = false;
    on_memory_dc_drawing(state, setup);
    crossing_boxes = true;
}

// The device lines of one redraw with the pens it selected, and nothing else, drawn on the
// memory DC through its device target (wxDC::DrawLine).
void line_floor(benchmark::State& state, void (*setup)()) {
    kaldex::set_user_seam(&quiet);
    setup();
    screen_state();
    RecordingDevice device;
    DrawTarget* previous = set_draw_target(&device);
    drawkaldex(bc, bc);
    set_draw_target(previous);
    std::vector<RecordingDevice::Op> kept;
    long lines = 0;
    for (const auto& op : device.ops)
        if (op.kind == 1 || op.kind == 3) kept.push_back(op), lines += op.kind == 3;
    wxBitmap bitmap(800, 600, 24);
    wxMemoryDC dc(bitmap);
    wxgen_gui.cur_dc = &dc;
    DrawTarget& target = draw_target();
    for (auto _ : state)
        for (const auto& op : kept) {
            if (op.kind == 1)
                target.select_pen(static_cast<PenKind>(op.a), op.b, op.c);
            else
                target.line(op.a, op.b, op.c, op.d);
        }
    wxgen_gui.cur_dc = nullptr;
    dc.SelectObject(wxNullBitmap);
    counters(state);
    state.counters["lines"] = static_cast<double>(lines);
}

}  // namespace

BENCHMARK_CAPTURE(line_floor, largest_m3m, largest_cubic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(line_floor, epitaxy_20_crystals, twenty_crystals)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(on_recorder, largest_m3m, largest_cubic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(on_recorder, epitaxy_20_crystals, twenty_crystals)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(on_memory_dc, largest_m3m, largest_cubic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(on_memory_dc, epitaxy_20_crystals, twenty_crystals)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(on_memory_dc_every_edge, largest_m3m, largest_cubic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(on_memory_dc_every_edge, epitaxy_20_crystals, twenty_crystals)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp());
    int wx_argc = 1;
    char name[] = "redraw2d_bench";
    char* wx_argv[] = {name, nullptr};
    if (!wxEntryStart(wx_argc, wx_argv)) {
        std::fprintf(stderr, "redraw2d_bench: the toolkit did not start (run under xvfb-run)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
