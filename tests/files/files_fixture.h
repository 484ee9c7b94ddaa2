// Small models for the file-writer tests: a calculated cube, a second crystal beside it, and
// helpers to read a written file and run a reference reader.
#pragma once

#include "blocks.h"
#include "calc.h"
#include "../model/model_reset.h"
#include "print3d_settings.h"
#include "reference_readers.h"
#include "scripted_seam.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace files_test {

// The cube {100} at distance 1 in m3m, calculated.
inline void make_cube() {
    morph_test::reset_model(32);
    const int n = ++bc.nform;
    bc.form_hkl[n][1] = 1, bc.form_hkl[n][2] = 0, bc.form_hkl[n][3] = 0;
    bc.form_dist[n] = 1.0;
    bc.xtl_form_last[1] = n;
    calcall();
    ASSERT_EQ(wxgen.calc_abort, 0);
    ASSERT_EQ(bc.nface, 6);
}

// Append a copy of crystal 1 moved by dx along x as crystal 2.
inline void add_shifted_copy(double dx) {
    const int nf = bc.nface, nc = bc.ncorner, ne = bc.nedge;
    for (int f = 1; f <= nf; ++f) {
        bc.face_nx[nf + f] = bc.face_nx[f];
        bc.face_ny[nf + f] = bc.face_ny[f];
        bc.face_nz[nf + f] = bc.face_nz[f];
        bc.face_xtl[nf + f] = 2;
    }
    for (int c = 1; c <= nc; ++c) {
        bc.corner_x[nc + c] = bc.corner_x[c] + dx;
        bc.corner_y[nc + c] = bc.corner_y[c];
        bc.corner_z[nc + c] = bc.corner_z[c];
    }
    for (int e = 1; e <= ne; ++e) {
        bc.edge_c1[ne + e] = bc.edge_c1[e] + nc;
        bc.edge_c2[ne + e] = bc.edge_c2[e] + nc;
        bc.edge_f1[ne + e] = bc.edge_f1[e] + nf;
        bc.edge_f2[ne + e] = bc.edge_f2[e] + nf;
    }
    bc.nface = 2 * nf;
    bc.ncorner = bc.ncorners_crystals = 2 * nc;
    bc.nedge = bc.threed_faces_count = 2 * ne;
    bc.ncrystal = 2;
}

// Black-and-white output while the object lives.
struct BlackAndWhiteOutput {
    BlackAndWhiteOutput() { wxgen.output_bw = 1; }
    ~BlackAndWhiteOutput() { wxgen.output_bw = 0; }
    BlackAndWhiteOutput(const BlackAndWhiteOutput&) = delete;
    BlackAndWhiteOutput& operator=(const BlackAndWhiteOutput&) = delete;
};

// Edges in pattern 15 and axes in pattern 5 (blue and green in colour output) with the start-up
// greys (pattern p is grey 255 - 17p), the faces hidden.
inline void patterned_edges_and_axes() {
    for (int p = 0; p <= 15; ++p) bc.gray_levels[p + 1] = (255 - 17 * p) * 0x010101;
    bc.threed_show_faces = 0;
    bc.threed_show_edges = 1;
    bc.show_axes = 1;
    bc.color_edges_front = 0x0000FF;
    bc.color_axes = 0x00FF00;
    bc.pattern_edges_front = 15;
    bc.pattern_axes = 5;
}

// The grey of pattern p as a writer prints one colour component ("%f").
inline std::string grey_component(int p) {
    char text[32];
    std::snprintf(text, sizeof text, "%f", (255 - 17 * p) / 255.0);
    return text;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool file_exists(const std::string& path) {
    std::ifstream in(path);
    return in.good();
}

// Run a shell command line built by the test (fixed programs, test paths); its output and exit status.
inline int run(const std::string& command, std::string* output = nullptr) {
    return kaldex::test::run_reader(command, output);
}

inline int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}


}  // namespace files_test
