// Test support for the crystal data file: the program's start state (made once with an empty
// configuration), a private folder per test, file helpers, and the sample crystals.
#pragma once

#include "blocks.h"
#include "calc.h"
#include "colours.h"
#include "constants.h"
#include "initial.h"
#include "kdx_read.h"
#include "kdx_write.h"
#include "pointgroups.h"
#include "print3d_settings.h"
#include "rotation.h"
#include "scripted_seam.h"
#include "temp_dir.h"
#include "settings_config.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/init.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kdx_test {

inline wxInitializer wx_ready;

// Copies of the blocks as the program holds them after start-up.
struct Blocks {
    std::unique_ptr<ct_bc> model{new ct_bc()};
    std::unique_ptr<_wxgen> app{new _wxgen()};
    Print3DSettings print{};

    void take() {
        *model = bc;
        *app = wxgen;
        print = p3d;
    }
    void put() const {
        bc = *model;
        wxgen = *app;
        p3d = print;
    }
};

inline const Blocks& start_state() {
    static const Blocks blocks = [] {
        const kaldex::test::TempDir home("kaldex-kdx-home-");
        if (!home.ok()) std::abort();
        const char* folder = home.c_str();
        std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
        setenv("HOME", folder, 1);
        std::string cwd = std::filesystem::current_path().string();
        std::memset(static_cast<void*>(&bc), 0, sizeof bc);
        wxgen = _wxgen{};
        p3d = Print3DSettings{};
        geninit();
        std::strcpy(wxgen.program_dir, folder);
        std::strcpy(wxgen.data_dir, folder);
        gl_config = new wxFileConfig("KALDEX", "", std::string(folder) + "/.KALDEX", "", wxCONFIG_USE_LOCAL_FILE);
        {
            kaldex::test::ScriptedSeam quiet;
            quiet.allow_any(wxOK);
            initkaldex();
        }
        delete gl_config;
        gl_config = nullptr;
        std::filesystem::current_path(cwd);
        setenv("HOME", old_home.c_str(), 1);
        wxgen.beep_on = 0;
        Blocks b;
        b.take();
        return b;
    }();
    return blocks;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The lines of a text with line n (1-based) replaced (nullptr: dropped).
inline std::string with_line(const std::string& text, std::size_t n, const char* line) {
    std::vector<std::string> lines = lines_of(text);
    if (line) lines.at(n - 1) = line;
    else lines.erase(lines.begin() + static_cast<long>(n) - 1);
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// ---- Building models ----

inline void set_title(int k, const char* title) {
    std::memset(bc.crystal_title[k], 0, sizeof bc.crystal_title[k]);
    std::strncpy(bc.crystal_title[k], title, sizeof bc.crystal_title[k] - 1);
}

inline void set_cell(int k, double a, double b, double c, double alpha, double beta, double gamma) {
    bc.cell_a[k] = a, bc.cell_b[k] = b, bc.cell_c[k] = c;
    bc.cell_alpha[k] = alpha, bc.cell_beta[k] = beta, bc.cell_gamma[k] = gamma;
}

inline void set_point_group(int k, int code) {
    bc.point_group[k] = code;
    int cur = bc.cur_crystal;
    bc.cur_crystal = k;
    setsympoint();
    bc.cur_crystal = cur;
}

// Start a crystal k (1 = main) with no forms.
inline void begin_crystal(int k, const char* title, int point_group) {
    bc.ncrystal = k;
    bc.cur_crystal = 1;
    set_title(k, title);
    set_point_group(k, point_group);
    set_cell(k, 1, 1, 1, 90, 90, 90);
    bc.xtl_form_first[k] = bc.nform + 1;
    bc.xtl_form_last[k] = bc.nform;
}

// Append a form to the last crystal.
inline int add_form(int h, int k, int l, double dist, int colour = 0, int pattern = 0) {
    const int n = ++bc.nform;
    bc.form_hkl[n][1] = h, bc.form_hkl[n][2] = k, bc.form_hkl[n][3] = l;
    bc.form_dist[n] = dist;
    bc.form_color[n] = colour;
    bc.form_pattern[n] = pattern;
    bc.xtl_form_last[bc.ncrystal] = n;
    return n;
}

inline int add_cartesian_form(double x, double y, double z, double dist, int colour = 0, int pattern = 0) {
    const int n = add_form(0, 0, 0, dist, colour, pattern);
    bc.form_q[n][1] = x, bc.form_q[n][2] = y, bc.form_q[n][3] = z;
    return n;
}

inline void add_twin(int type, int a, int b, int c, double angle) {
    const int i = ++bc.ntwin;
    bc.twin_state = 1;
    bc.twin_type[i] = type;
    bc.twin_hkl[1][i] = a, bc.twin_hkl[2][i] = b, bc.twin_hkl[3][i] = c;
    bc.twin_angle[i] = angle;
}

inline void add_composition_plane(int h, int k, int l) {
    const int j = ++bc.ncplane;
    bc.cplane_type[j] = 1;
    bc.cplane_hkl[1][j] = h, bc.cplane_hkl[2][j] = k, bc.cplane_hkl[3][j] = l;
}

inline void set_symmetry_matrix(int k, int m, const double rows[3][3]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) bc.symmat[r + 3 * c][m][k] = rows[r][c];
    if (bc.symmat_count[k] < m) bc.symmat_count[k] = m;
}

// ---- The sample crystals ----

inline void model_cube() {
    begin_crystal(1, "Cube", 32);
    add_form(1, 0, 0, 1.0, rgb2cref(255, 0, 0), 3);
}

inline void model_octahedron() {
    begin_crystal(1, "Octahedron", 32);
    add_form(1, 1, 1, 1.0, rgb2cref(0, 128, 255), 5);
}

// Trigonal trapezohedral class 32 on hexagonal axes: prism, two rhombohedra, trapezohedron.
inline void model_quartz() {
    begin_crystal(1, "Quartz-like crystal", 11);
    set_cell(1, 4.9134, 4.9134, 5.4052, 90, 90, 120);
    add_form(1, 0, 0, 1.0, rgb2cref(200, 200, 255), 2);
    add_form(1, 0, 1, 1.35, rgb2cref(255, 255, 255), 1);
    add_form(0, 1, 1, 1.5, rgb2cref(230, 230, 230), 4);
    add_form(5, 1, 1, 1.9, rgb2cref(180, 180, 0), 7);
}

// Spinel law: octahedron twinned by reflection on (111), cut by the composition plane (111).
inline void model_contact_twin() {
    begin_crystal(1, "Contact twin (spinel law)", 32);
    add_form(1, 1, 1, 1.0, rgb2cref(255, 0, 0), 3);
    bc.twin_kind = 0;
    add_twin(1, 1, 1, 1, 180.0);
    add_composition_plane(1, 1, 1);
}

// Fluorite-like: two cubes turned by 180 degrees about [111], interpenetrating.
inline void model_interpenetration_twin() {
    begin_crystal(1, "Interpenetration twin", 32);
    add_form(1, 0, 0, 1.0, rgb2cref(0, 200, 0), 6);
    bc.twin_kind = 2;
    add_twin(2, 1, 1, 1, 180.0);
}

// A cube carrying an octahedral guest on its (001) face.
inline void model_epitaxy() {
    begin_crystal(1, "Epitaxial pair: host", 32);
    add_form(1, 0, 0, 1.0, rgb2cref(255, 255, 0), 1);
    begin_crystal(2, "Epitaxial pair: guest", 32);
    add_form(1, 1, 1, 0.6);
    bc.epitaxy_state = 1;
    bc.epi_contact_type[2] = 1;
    bc.epi_dist[2] = 0.3;  // the contact plane cuts the octahedron: a flat base on the host
    const int relation[4][3] = {{0, 0, 1}, {1, 1, 1}, {1, 0, 0}, {1, -1, 0}};
    for (int kind = 0; kind < 4; ++kind)
        for (int c = 0; c < 3; ++c) bc.epi_hkl[c + 1][kind][2] = relation[kind][c];
    bc.epi_translation_par[2] = 0.25;
    bc.epi_translation_perp[2] = 0.0;
    bc.epi_flag_a[2] = 1;
    bc.epi_start_time[2] = 0.2;
    bc.epi_end_time[2] = 0.9;
}

// Cartesian mode: a cube from real face normals and the symmetry of a tetragonal prism.
inline void model_cartesian() {
    bc.cartesian_mode = 1;
    begin_crystal(1, "Cartesian-mode crystal", 1);
    std::strcpy(bc.symmetry_file[1], "prism.sym");
    bc.sym_sign_mode[1] = 0;
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double quarter[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    const double half[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    const double three_quarter[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
    set_symmetry_matrix(1, 1, identity);
    set_symmetry_matrix(1, 2, quarter);
    set_symmetry_matrix(1, 3, half);
    set_symmetry_matrix(1, 4, three_quarter);
    bc.xtl_system[1] = system_cartesian;
    add_cartesian_form(1.0, 0.0, 0.0, 1.0, rgb2cref(0, 0, 255), 9);
    add_cartesian_form(0.0, 0.0, 1.0, 1.2, rgb2cref(255, 128, 0), 10);
    bc.nsym_elements = 1;
    bc.symaxis_dir[1][1] = 0, bc.symaxis_dir[1][2] = 0, bc.symaxis_dir[1][3] = 1;
    bc.sym_element_kind[1] = 4;
}

struct Sample {
    const char* file;
    void (*build)();
};

inline const std::vector<Sample>& samples() {
    static const std::vector<Sample> list = {
        {"cube.kdx", model_cube},
        {"octahedron.kdx", model_octahedron},
        {"quartz.kdx", model_quartz},
        {"contact_twin.kdx", model_contact_twin},
        {"interpenetration_twin.kdx", model_interpenetration_twin},
        {"epitaxial_pair.kdx", model_epitaxy},
        {"cartesian_cube.kdx", model_cartesian},
    };
    return list;
}

// ---- Fixture ----

// A data file text, the one message its read gives about the file (the warning's notes, or the
// refusal) and what the model holds after it.
struct ToldCase {
    const char* name;
    std::string text;
    std::string message;
    std::function<void()> check;
    bool opens = true;
};

class KdxTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_state().put();
        // A test that starts over calls this again: it gets a fresh folder, the old one goes.
        folder_.renew();
        ASSERT_TRUE(folder_.ok());
        dir_ = folder_.path();
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // Write the current model to a file and return its text.
    std::string write(const std::string& name) {
        int err = -1;
        finoutw(path(name).c_str(), err);
        EXPECT_EQ(err, 0);
        return read_file(path(name));
    }

    // Read a file in replace mode from the start state, in the current mode.
    int read_fresh(const std::string& name) {
        const int mode = bc.cartesian_mode;
        start_state().put();
        bc.cartesian_mode = mode;
        int err = -1;
        finoutr(0, path(name).c_str(), err);
        return err;
    }

    // Read a text given as a file.
    int read_text(const std::string& text, int mode = 0) {
        write_file(path("in.kdx"), text);
        int err = -1;
        finoutr(mode, path("in.kdx").c_str(), err);
        return err;
    }

    // The messages the read gives about the file, and the read's err.
    int read_telling(const std::string& text, std::vector<std::string>& told) {
        kaldex::test::ScriptedSeam seam;
        seam.allow_any(wxOK);
        const int err = read_text(text);
        for (const auto& prompt : seam.seen())
            if (prompt.text.find(path("in.kdx")) != std::string::npos) told.push_back(prompt.text);
        return err;
    }

    // The one warning of an opened file, without its head.
    std::string opened_with_warning(const std::string& text) {
        kaldex::test::ScriptedSeam seam;
        seam.allow_any(wxOK);
        EXPECT_EQ(read_text(text), 0);
        const std::string head = "Warning - the data file " + path("in.kdx") + ": ";
        if (seam.seen().size() != 1) {
            ADD_FAILURE() << seam.seen().size() << " messages";
            return "";
        }
        const std::string& told = seam.seen()[0].text;
        return told.rfind(head, 0) == 0 ? told.substr(head.size()) : told;
    }

    // Faces and corners of the calculated crystal.
    std::pair<int, int> calculated() {
        kaldex::test::ScriptedSeam seam;
        seam.allow_any(wxYES);
        wxgen.calc_abort = 0;
        calcall();
        EXPECT_EQ(wxgen.calc_abort, 0);
        return {bc.nface, bc.ncorner};
    }

    kaldex::test::TempDir folder_{"kaldex-kdx-"};
    std::string dir_;
};

}  // namespace kdx_test

