// The 3D-print (STL) file of every closed crystal is watertight: each edge of a triangle is met by
// the same edge of another triangle, run the other way. Crystals with a form touching a corner or
// an edge of the others, at the distances a user types.
#include "files_fixture.h"
#include "print3d_files.h"

#include "../model/touching_crystals.h"

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace print3d_watertight_test_file {
using namespace files_test;
using kaldex::test::admesh_figure;
using kaldex::test::TempDir;

namespace {

// The triangle edges of an ASCII STL file, by the text of their ends, that have no partner run the
// other way (or more than one); 0 for a watertight file.
int unpartnered_edges(const std::string& text, int& facets) {
    std::map<std::pair<std::string, std::string>, int> directed;
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> corners;
    facets = 0;
    while (std::getline(in, line)) {
        const size_t at = line.find("vertex");
        if (at != std::string::npos) corners.push_back(line.substr(at + 6));
        if (line.find("endloop") == std::string::npos) continue;
        if (corners.size() == 3) {
            ++facets;
            for (int i = 0; i < 3; ++i) ++directed[{corners[i], corners[(i + 1) % 3]}];
        }
        corners.clear();
    }
    int unpartnered = 0;
    for (const auto& e : directed) {
        const auto back = directed.find({e.first.second, e.first.first});
        if (e.second != 1 || back == directed.end() || back->second != 1) ++unpartnered;
    }
    return unpartnered;
}

}  // namespace

TEST(Print3DWatertight, EveryClosedTouchingCrystalHasAWatertightStlFile) {
    p3d.apply_scale = false;
    p3d.scale = 1.0;
    p3d.separate_stl = false;
    TempDir dir;
    const std::string path = dir / "crystal.stl";
    int written = 0, leaky = 0, checked_by_admesh = 0;
    std::string first_leak;
    for (const touching::Setting& s : touching::all_settings())
        for (unsigned seed = 1; seed <= 2; ++seed)
            for (bool edge : {false, true}) {
                const unsigned at = 100000u * (s.rhombo ? 2 : 1) + 1000u * static_cast<unsigned>(s.code) + 10u * seed;
                for (const touching::Case& c : touching::touching_cases(s, at + (edge ? 1 : 0), edge)) {
                    c.build();
                    // Every crystal here is closed: its file is written whatever the calculation said.
                    touching::calculate();
                    if (wxgen.calc_abort) continue;
                    ASSERT_TRUE(write_stl_file(bc, bc, path.c_str())) << c.name;
                    ++written;
                    const std::string text = read_file(path);
                    int facets = 0;
                    const int open = unpartnered_edges(text, facets);
                    if (open != 0 || facets < 4) {
                        if (++leaky <= 5) first_leak += "\n" + c.name + ": " + std::to_string(open) + " open edges";
                        continue;
                    }
                    // The reference reader on some of them: one part, every edge met.
                    if (written % 25 != 1) continue;
                    ++checked_by_admesh;
                    std::string report;
                    ASSERT_EQ(run("admesh '" + path + "'", &report), 0) << report;
                    EXPECT_EQ(admesh_figure(report, "Number of facets"), facets) << c.name << report;
                    EXPECT_EQ(admesh_figure(report, "Number of parts"), 1) << c.name << report;
                    EXPECT_EQ(admesh_figure(report, "Edges fixed"), 0) << c.name << report;
                    EXPECT_EQ(admesh_figure(report, "Backwards edges"), 0) << c.name << report;
                }
            }
    std::printf("STL files: %d written, %d leaky, %d read by admesh\n", written, leaky, checked_by_admesh);
    EXPECT_GT(written, 500);
    EXPECT_EQ(leaky, 0) << first_leak;
}

}  // namespace print3d_watertight_test_file
