// The graphics window's checked radio buttons and boxes are drawn without loading the toolkit's
// SVG renderer on the default theme.
#include "app_test_env.h"

#include <fstream>
#include <string>

#include "graphics_window.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace check_mark_style_test_file {
using namespace app_test;

namespace {

bool svg_loader_mapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("pixbufloader-svg") != std::string::npos || line.find("librsvg") != std::string::npos)
            return true;
    return false;
}

}  // namespace

TEST(CheckMarks, FirstCrystalWindowLoadsNoSvgRenderer) {
    const std::string dir = make_temp_dir("kaldex_marks_");
    start_shell();
    open_example(dir, "cube.kdx");
    ASSERT_NE(grframe, nullptr);
    grframe->Update();
    settle();
    EXPECT_FALSE(svg_loader_mapped());
    close_windows();
    remove_dir(dir);
}

}  // namespace check_mark_style_test_file
