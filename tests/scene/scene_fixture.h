// Test support for the 3D scene: the start-up blocks, a sample data file read and calculated,
// and an OSMesa context to draw into (no display needed; labels only where X fonts exist).
#pragma once

#include "blocks.h"
#include "calc.h"
#include "constants.h"
#include "initial.h"
#include "kdx_read.h"
#include "scripted_seam.h"
#include "settings_config.h"
#include "temp_dir.h"

#include "gl_labels.h"
#include "gl_scene.h"

#include <GL/osmesa.h>
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace scene_test {

// The blocks as start-up leaves them, computed once and restored before every sample.
struct StartBlocks {
    ct_bc model;
    std::vector<unsigned char> app;
};

inline const StartBlocks& start_blocks() {
    static const StartBlocks* blocks = [] {
        const kaldex::test::TempDir home("kaldex-scene-home-");
        if (!home.ok()) std::abort();
        const char* folder = home.c_str();
        setenv("HOME", folder, 1);
        const std::string cwd = std::filesystem::current_path().string();
        std::memset(static_cast<void*>(&bc), 0, sizeof bc);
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
        auto* b = new StartBlocks;
        std::memcpy(static_cast<void*>(&b->model), &bc, sizeof bc);
        return b;
    }();
    return *blocks;
}

// Read examples/<name> and calculate it; the view as the OpenGL single mode has it.
inline void load_sample(const char* name) {
    std::memcpy(static_cast<void*>(&bc), &start_blocks().model, sizeof bc);
    init_gl_lights();
    int error = 0;
    const std::string path = std::string(KALDEX_SOURCE_DIR) + "/examples/" + name;
    {
        kaldex::test::ScriptedSeam quiet;
        quiet.allow_any(wxOK);
        finoutr(0, path.c_str(), error);
        ASSERT_EQ(error, 0) << path;
        calcall();
    }
    ASSERT_EQ(wxgen.calc_abort, 0);
    wxgen.data_state = 2;
    wxgen.draw_mode = draw_mode_gl;
    wxgen.output_kind = output_kind_screen;
    wxgen.output_device = output_device_screen;
    wxgen.output_bw = 0;
    wxgen.device_dpi = 72;
    wxgen.persp_on = 0;
    wxgen.background_color = 0x202020;
    // The samples keep their faces hidden and their colours black: a plain shaded crystal.
    bc.threed_show_faces = 1;
    bc.threed_show_edges = 1;
    bc.threed_opacity = 1.0;
    bc.threed_use_fills = 0;
    bc.symmetry_shown = 0;
    bc.show_axes = 0;
    bc.labels_mode = 0;
    for (int k = 1; k <= cap_crystals; ++k) bc.crystal_colors[k] = 0x40A0E0;
    bc.color_edges_front = 0x000000;
}

// The cube sample in m-3 (pyrite's striated cube) with one striation on {1 0 0}, parallel to the
// edges with {0 1 0}, in a colour of its own.
inline void striated_cube() {
    load_sample("cube.kdx");
    bc.point_group[1] = 29;
    bc.nstriations = 1;
    bc.striation_face_hkl[1][1] = 1, bc.striation_face_hkl[1][2] = 0, bc.striation_face_hkl[1][3] = 0;
    bc.striation_dir_hkl[1][1] = 0, bc.striation_dir_hkl[1][2] = 1, bc.striation_dir_hkl[1][3] = 0;
    bc.striation_spacing[1] = 0.1;
    bc.striation_crystal[1] = 0;
    bc.color_striations = 0x0000FF;
}

// An OSMesa picture of w x h pixels, rows top-down after read().
class Picture {
public:
    Picture(int w, int h) : w_(w), h_(h), pixels_(size_t(w) * h * 4) {
        ctx_ = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
        EXPECT_TRUE(ctx_);
        EXPECT_TRUE(OSMesaMakeCurrent(ctx_, pixels_.data(), GL_UNSIGNED_BYTE, w, h));
        scene_context_id = reinterpret_cast<long>(ctx_);
    }
    ~Picture() { OSMesaDestroyContext(ctx_); }

    // The whole picture as the canvas draws it.
    void draw() {
        wxgen.center_x = w_ * 0.5;
        wxgen.center_y = h_ * 0.5;
        setup3d(bc, w_ * 0.5, h_ * 0.5);
        ComDraw3d(bc, bc, 0, w_ * 0.5, h_ * 0.5, 0.0, h_, 1);
        glFinish();
    }

    // Colour of pixel (x, y), y from the top, as red | green << 8 | blue << 16.
    unsigned at(int x, int y) const {
        const unsigned char* p = &pixels_[(size_t(h_ - 1 - y) * w_ + x) * 4];
        return p[0] | p[1] << 8 | p[2] << 16;
    }

    // Distinct colours inside the rectangle, background excluded.
    std::set<unsigned> colours(int x0, int y0, int x1, int y1, unsigned background) const {
        std::set<unsigned> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y) != background) out.insert(at(x, y));
        return out;
    }

    // Count of pixels that differ from the background in the rectangle.
    int covered(int x0, int y0, int x1, int y1, unsigned background) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y) != background;
        return n;
    }

    int width() const { return w_; }
    int height() const { return h_; }

private:
    int w_, h_;
    std::vector<unsigned char> pixels_;
    OSMesaContext ctx_ = nullptr;
};

}  // namespace scene_test
