// The 3D picture and the 3D file writers read the crystal model and leave it as it was, whatever
// they show: symmetry elements, axes, labels, fills, twin edges, perspective and stereo.
#include "scene_fixture.h"

#include "povray_file.h"
#include "print3d_files.h"
#include "print3d_settings.h"
#include "symmetry_fixture.h"
#include "vrml_file.h"

#include <functional>
#include <memory>

// This file's own namespace: its names and its using directive reach no other file.
namespace model_read_only_test_file {
using namespace scene_test;

namespace {

// Everything the scene can show, with a guest crystal as the current one.
void show_everything() {
    kaldex::test::show_symmetry_elements();
    bc.show_axes = 1;
    bc.axes_shown = 1;
    bc.labels_mode = labels_indices;
    bc.labels_back_faces = 1;
    bc.threed_opacity = 0.5;
    bc.threed_edges_cylinders = 1;
    bc.back_edge_style = back_edges_none;
    bc.crystal_colors_individual = 1;
    bc.threed_use_fills = 1;
    bc.fills_state = fills_applied;
    bc.nfill = 1;
    bc.fill_kind[1] = fill_kind_form;
    bc.fill_num[1] = bc.face_form[1];
    wxgen.persp_on = 1;
    wxgen.persp_distance = 30.0;
    p3d.separate_obj = p3d.separate_stl = true;
    if (bc.ncrystal > 1) bc.cur_crystal = 2;
}

bool model_as_before(const ct_bc& before) {
    return std::memcmp(static_cast<const crystal_model*>(&bc), static_cast<const crystal_model*>(&before),
                       sizeof(crystal_model)) == 0;
}

}  // namespace

TEST(ModelReadOnly, PicturesAndFileWritersLeaveTheModelAsItWas) {
    const kaldex::test::TempDir dir("kaldex-read-only-");
    const std::string path = dir / "out";
    const struct {
        const char* name;
        std::function<void()> run;
    } actions[] = {
        {"picture", [] { Picture(120, 90).draw(); }},
        {"stereo pair", [] { wxgen.draw_mode = draw_mode_gl_stereo; Picture(120, 90).draw(); }},
        {"quad stereo", [] { wxgen.draw_mode = draw_mode_quad_stereo; Picture(120, 90).draw(); }},
        {"vrml", [&] { write_vrml_file(bc, bc, path.c_str()); }},
        {"povray", [&] { write_povray_file(bc, bc, path.c_str()); }},
        {"stl", [&] { write_stl_file(bc, bc, path.c_str()); }},
        {"obj", [&] { write_obj_file(bc, bc, path.c_str()); }},
    };
    for (const char* sample : {"interpenetration_twin.kdx", "epitaxial_pair.kdx", "quartz.kdx"}) {
        for (const auto& action : actions) {
            SCOPED_TRACE(std::string(sample) + " " + action.name);
            load_sample(sample);
            show_everything();
            const auto before = std::make_unique<ct_bc>(bc);
            kaldex::test::ScriptedSeam quiet;
            quiet.allow_any(wxOK);
            action.run();
            EXPECT_TRUE(model_as_before(*before));
        }
    }
}

}  // namespace model_read_only_test_file
