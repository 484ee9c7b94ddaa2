// Frames per second of the 3D scene at 800 x 600 on Mesa's software renderer (OSMesa): the
// largest m3m crystal the capacities allow, and twenty crystals (ten epitaxial pairs side by side).
// Each iteration is one full picture: setup3d, ComDraw3d, glFinish.
#include "bench_answers.h"
#include "blocks.h"
#include "calc.h"
#include "constants.h"
#include "gl_scene.h"
#include "initial.h"
#include "kdx_read.h"
#include "model_reset.h"
#include "settings_config.h"
#include "user_seam.h"

#include <GL/osmesa.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/fileconf.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

QuietSeam quiet;
// The comma expression installs the seam during static initialisation, because BENCHMARK_MAIN
// supplies main. quiet is declared first so that it is already constructed.
const bool seam_installed = (kaldex::set_user_seam(&quiet), true);

constexpr int width = 800, height = 600;

// The start-up blocks, as the program has them before a data file is read.
void start_blocks() {
    // The framework may call a benchmark function several times while it looks for an iteration
    // count, so the start-up runs once and later calls only copy the saved bytes back into bc.
    static std::vector<unsigned char> saved;
    if (saved.empty()) {
        char folder[] = "/tmp/kaldex-bench-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        setenv("HOME", folder, 1);
        const auto cwd = std::filesystem::current_path();
        geninit();
        std::strcpy(wxgen.program_dir, folder);
        std::strcpy(wxgen.data_dir, folder);
        gl_config = new wxFileConfig("KALDEX", "", std::string(folder) + "/.KALDEX", "", wxCONFIG_USE_LOCAL_FILE);
        initkaldex();
        // Deleted before remove_all, because the wxFileConfig destructor flushes unsaved entries
        // to its file in that folder.
        delete gl_config;
        gl_config = nullptr;
        // Leave the folder before it is removed, so that the process does not stand in a deleted
        // directory.
        std::filesystem::current_path(cwd);
        std::filesystem::remove_all(folder);
        saved.resize(sizeof bc);
        std::memcpy(saved.data(), &bc, sizeof bc);
    }
    std::memcpy(static_cast<void*>(&bc), saved.data(), sizeof bc);
}

// Both models call this after calcall, so the drawing finds these values whatever the calculation
// left. The colours differ by 0x0B0000 a crystal: 0x4BA0E0 for crystal 1, 0x56A0E0 for crystal 2.
void view_settings() {
    wxgen.data_state = 2;
    wxgen.draw_mode = 2;
    wxgen.output_kind = 0;
    wxgen.output_bw = 0;
    wxgen.device_dpi = 72;
    wxgen.persp_on = 0;
    wxgen.scale_mode = 0;
    wxgen.rescale_factor = 1.0;
    wxgen.centering_mode = 1;
    wxgen.background_color = 0x202020;
    bc.threed_show_faces = 1;
    bc.threed_show_edges = 1;
    bc.threed_opacity = 1.0;
    bc.threed_use_fills = 0;
    bc.symmetry_shown = 0;
    bc.labels_mode = 0;
    bc.show_axes = 0;
    for (int k = 1; k <= cap_crystals; ++k) bc.crystal_colors[k] = 0x40A0E0 + 0x0B0000 * k;
}

void add_form(int h, int k, int l) {
    // Forms count from 1 and all go to crystal 1, whose last form index has to move along with
    // nform.
    const int n = ++bc.nform;
    bc.form_hkl[n][1] = h, bc.form_hkl[n][2] = k, bc.form_hkl[n][3] = l;
    bc.form_dist[n] = 1.0;  // every face touches the unit sphere: all of them are present
    bc.xtl_form_last[1] = n;
}

// The most faces in m3m that the capacities allow: forms added while the calculation succeeds.
void largest_m3m() {
    static const int forms[][3] = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 1, 0}, {2, 1, 1}, {3, 2, 1},
                                   {3, 1, 0}, {3, 1, 1}, {3, 2, 2}, {4, 2, 1}, {4, 3, 1}, {5, 3, 1},
                                   {5, 3, 2}, {4, 3, 2}, {5, 4, 1}, {5, 4, 3}, {6, 5, 1}};
    int usable = 0;
    // Each try takes the first n forms on a freshly reset model, and the first abort ends the
    // search. The first three forms, for example, give 6 + 12 + 8 = 26 faces.
    for (int n = 1; n <= int(sizeof forms / sizeof forms[0]); ++n) {
        morph_test::reset_model(32);
        for (int i = 0; i < n; ++i) add_form(forms[i][0], forms[i][1], forms[i][2]);
        wxgen.calc_abort = 0;
        calcall();
        if (wxgen.calc_abort != 0) break;
        usable = n;
    }
    // The last try may have aborted, so the model is built again from the longest run of forms
    // that succeeded.
    morph_test::reset_model(32);
    for (int i = 0; i < usable; ++i) add_form(forms[i][0], forms[i][1], forms[i][2]);
    wxgen.calc_abort = 0;
    calcall();
    view_settings();
}

// Ten copies of the calculated epitaxial pair of the examples, side by side: twenty crystals.
void twenty_crystals() {
    start_blocks();
    int error = 0;
    finoutr(0, (std::string(KALDEX_SOURCE_DIR) + "/examples/epitaxial_pair.kdx").c_str(), error);
    if (error != 0) std::abort();
    wxgen.calc_abort = 0;
    calcall();
    const int nc = bc.ncorner, ne = bc.nedge, nf = bc.nface, nx = bc.ncrystal;
    int copies = 10;
    // Corners, edges, faces and crystals must all fit their capacities. A pair has 2 crystals, so
    // ten copies need 20; a capacity of 12 would bring copies down to 6.
    while (copies > 1 && (nc * copies > cap_corners || ne * copies > cap_edges || nf * copies > cap_faces ||
                          nx * copies > cap_crystals))
        --copies;
    double extent = 0.0;
    for (int c = 1; c <= nc; ++c) extent = std::max(extent, std::fabs(bc.corner_y[c]));
    for (int k = 1; k < copies; ++k) {
        // Copies stand in rows of five, 2.2 extents apart, which leaves a gap of 0.2 extent in y.
        // Copy 7 is shifted by two steps in y and one in z.
        const double dy = 2.2 * extent * (k % 5), dz = 2.2 * extent * (k / 5);
        for (int c = 1; c <= nc; ++c) {
            // Copy k fills the indices after the k blocks before it: with nc = 20, corner 5 of
            // copy 3 is corner 65.
            const int d = c + k * nc;
            bc.corner_x[d] = bc.corner_x[c];
            bc.corner_y[d] = bc.corner_y[c] + dy;
            bc.corner_z[d] = bc.corner_z[c] + dz;
            bc.corner_nface[d] = bc.corner_nface[c];
            for (int j = 1; j <= cap_corner_faces; ++j) bc.corner_face[j][d] = bc.corner_face[j][c] + k * nf;
        }
        for (int e = 1; e <= ne; ++e) {
            const int d = e + k * ne;
            // Links are indices, so each is shifted by the stride of the array it points into:
            // corners by nc, faces by nf. Otherwise a copy's edges would join the original's
            // corners.
            bc.edge_c1[d] = bc.edge_c1[e] + k * nc;
            bc.edge_c2[d] = bc.edge_c2[e] + k * nc;
            bc.edge_f1[d] = bc.edge_f1[e] + k * nf;
            bc.edge_f2[d] = bc.edge_f2[e] + k * nf;
        }
        for (int f = 1; f <= nf; ++f) {
            const int d = f + k * nf;
            for (int i = 1; i <= 3; ++i) bc.face_hkl[d][i] = bc.face_hkl[f][i];
            // A copy is only translated, so its normals stay the same and just the y and z of its
            // face centres move.
            bc.face_nx[d] = bc.face_nx[f];
            bc.face_ny[d] = bc.face_ny[f];
            bc.face_nz[d] = bc.face_nz[f];
            bc.face_centre[d][1] = bc.face_centre[f][1];
            bc.face_centre[d][2] = bc.face_centre[f][2] + dy;
            bc.face_centre[d][3] = bc.face_centre[f][3] + dz;
            bc.face_centre[d][4] = bc.face_centre[f][4];
            // Each copy gets crystal numbers of its own, but face_form is not shifted: the forms
            // are not copied, and all copies share the original's.
            bc.face_xtl[d] = bc.face_xtl[f] + k * nx;
            bc.face_form[d] = bc.face_form[f];
        }
    }
    bc.ncorner = nc * copies;
    bc.nedge = ne * copies;
    bc.nface = nf * copies;
    bc.nfaces_real = bc.nface;
    bc.threed_faces_count = bc.nedge;
    bc.ncrystal = nx * copies;
    view_settings();
    bc.crystal_colors_individual = 1;
}

void render(benchmark::State& state, void (*model)()) {
    model();
    // OSMesa draws straight into this buffer of 800 x 600 x 4 = 1,920,000 bytes, so it must
    // outlive the context.
    std::vector<unsigned char> pixels(size_t(width) * height * 4);
    OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
    if (!ctx || !OSMesaMakeCurrent(ctx, pixels.data(), GL_UNSIGNED_BYTE, width, height)) {
        state.SkipWithError("no OSMesa context");
        return;
    }
    for (auto _ : state) {
        wxgen.center_x = width * 0.5;
        wxgen.center_y = height * 0.5;
        setup3d(bc, width * 0.5, height * 0.5);
        ComDraw3d(bc, bc, 0, width * 0.5, height * 0.5, 0.0, height, 1);
        // Waits until the picture is really drawn; without it an iteration could end with commands
        // still pending.
        glFinish();
    }
    state.counters["faces"] = bc.nface;
    state.counters["edges"] = bc.nedge;
    state.counters["crystals"] = bc.ncrystal;
    // kIsRate divides the iterations by the measured time: 60 pictures in 2 s give 30.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    OSMesaDestroyContext(ctx);
}

}  // namespace

// UseRealTime makes elapsed time the measure, so drawing done on threads of the renderer's own
// counts too.
BENCHMARK_CAPTURE(render, largest_m3m, largest_m3m)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(render, twenty_crystals, twenty_crystals)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
