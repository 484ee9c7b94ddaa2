// The quasicrystal samples in the real program: each opens in the Cartesian mode and draws its
// solid; a shipped symmetry file chosen in the Cartesian symmetry dialog turns a crystal into the
// sample's solid; a striation record on the decagonal prism draws its lines; faces whose normals
// differ by a few thousandths give the whole solid of their planes.
#include "end_to_end_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class QuasicrystalEndToEnd : public EndToEnd {
protected:
    // Copy a sample into the data folder, optionally with text inserted before the line that
    // begins with `before`.
    void copy_sample(const std::string& name, const std::string& as, const std::string& insert = "",
                     const std::string& before = "") {
        std::stringstream text(kaldex::test::file_text(std::string(KALDEX_SOURCE_DIR) + "/examples/" + name));
        std::ofstream out(data_ + "/" + as);
        std::string line;
        while (std::getline(text, line)) {
            if (!insert.empty() && line.rfind(before, 0) == 0) out << insert;
            out << line << "\n";
        }
    }

    // Start the program on a data file (agreeing to the Cartesian mode): the picture of its canvas.
    bool draw(const std::string& name, Picture& picture, Rect& canvas) {
        start_program({name});
        std::string title = name;
        for (std::size_t i = title.find('.'); i != std::string::npos; i = title.find('.', i + 2)) title.insert(i, "\\");
        if (wait_for_window("^KALDEX \\[" + title + "\\]$").empty()) return false;
        if (!wait_for_drawing(1, canvas)) return false;
        picture = settled_screenshot(name, canvas);
        return inside(picture, canvas);
    }
};

}  // namespace

TEST_F(QuasicrystalEndToEnd, SamplesOpenAndDrawTheirSolids) {
    for (const char* name : {"icosahedral_dodecahedron.kdx", "icosahedral_icosahedron.kdx", "decagonal_prism.kdx"}) {
        SCOPED_TRACE(name);
        copy_sample(name, name);
        Picture picture;
        Rect canvas;
        ASSERT_TRUE(draw(name, picture, canvas));
        const Marks marks = marks_on_background(picture, canvas);
        EXPECT_GT(marks.count, 300) << "no crystal drawn";
        EXPECT_GT(marks.right - marks.left, 60);
        EXPECT_GT(marks.bottom - marks.top, 60);
        kill_and_reap(program_pid_);
        std::filesystem::remove(trace_path());
    }
}

TEST_F(QuasicrystalEndToEnd, StriationsAreDrawnOnACartesianCrystal) {
    // Lines on the prism faces (1 0 0) and their images, parallel to the edges with the pinacoid.
    copy_sample("decagonal_prism.kdx", "plain.kdx");
    copy_sample("decagonal_prism.kdx", "striated.kdx",
                "-326     1     0     0     0   0.000000     0 !Striations\n"
                "    0   0.500000   0.200000\n"
                "    1     0     0     0     0     1     0   0.150000\n",
                "-327");
    Picture plain, striated;
    Rect canvas, again;
    ASSERT_TRUE(draw("plain.kdx", plain, canvas));
    kill_and_reap(program_pid_);
    std::filesystem::remove(trace_path());
    ASSERT_TRUE(draw("striated.kdx", striated, again));
    ASSERT_EQ(again.x, canvas.x);
    ASSERT_EQ(again.width, canvas.width);
    for (const std::string& prompt : trace_lines("prompt"))
        EXPECT_EQ(prompt.find("triation"), std::string::npos) << prompt;

    // The same outline; the striations add marks inside it.
    const Marks a = marks_on_background(plain, canvas), b = marks_on_background(striated, canvas);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.bottom, b.bottom);
    EXPECT_GT(b.count - a.count, 300) << "no striation lines";
    EXPECT_GT(differing_pixels(plain, striated, canvas), 300);
}

TEST_F(QuasicrystalEndToEnd, AShippedSymmetryFileChosenInTheDialogGivesTheSamplesSolid) {
    // The dodecahedron's form under the decagonal matrices: the header and matrices of the
    // decagonal prism with the rest of the dodecahedron sample.
    const std::string samples = std::string(KALDEX_SOURCE_DIR) + "/examples/";
    std::stringstream prism(kaldex::test::file_text(samples + "decagonal_prism.kdx")),
        dodecahedron(kaldex::test::file_text(samples + "icosahedral_dodecahedron.kdx"));
    std::string line;
    {
        std::ofstream out(data_ + "/start.kdx");
        for (int n = 0; std::getline(prism, line) && n < 4 + 2 * 20; ++n) out << line << "\n";
        for (int n = 0; std::getline(dodecahedron, line); ++n)
            if (n >= 4 + 2 * 60) out << line << "\n";
    }
    Picture start, chosen, sample;
    Rect canvas, again;
    ASSERT_TRUE(draw("start.kdx", start, canvas));
    const std::string window = wait_for_window("^KALDEX \\[start\\.kdx\\]$");

    // Input1 > Symmetry...: the shipped file's path typed into the dialog, OK, then Calculate.
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "150", "alt+1", "s"},
             tool_env());
    const std::map<int, Rect> dialog = wait_dialog("Symmetry - Cartesian Matrices");
    ASSERT_FALSE(dialog.empty()) << "no Cartesian symmetry dialog";
    ASSERT_TRUE(type_into("Symmetry - Cartesian Matrices", dialog, 6019,
                          program_dir_ + "/samples/icosahedral.sym"));
    ASSERT_TRUE(click_control(dialog, 5100));
    pause_ms(500);
    const std::size_t drawn = trace_lines("drawn").size();
    click_at(Rect{canvas.x - 112 + 1 + 6, canvas.y + 1 + 310, 98, 26});  // the left bar's Calculate
    ASSERT_TRUE(wait_for_drawing(drawn + 1, again));
    chosen = settled_screenshot("chosen", canvas);
    ASSERT_TRUE(inside(chosen, canvas));
    kill_and_reap(program_pid_);
    std::filesystem::remove(trace_path());

    copy_sample("icosahedral_dodecahedron.kdx", "sample.kdx");
    ASSERT_TRUE(draw("sample.kdx", sample, again));
    ASSERT_EQ(again.x, canvas.x);
    ASSERT_EQ(again.width, canvas.width);
    EXPECT_GT(differing_pixels(start, sample, canvas), 300) << "the decagonal start is another solid";
    EXPECT_LT(differing_pixels(chosen, sample, canvas), 30) << "not the sample's dodecahedron";
}

// Point group mmm in the Cartesian mode with two forms whose normals lie 0.01 apart, the second
// 1e-5 of the size inside where it would only touch, saved as the Cartesian cube sample with other
// matrices and forms: it opens, draws and lists the solid of its planes (20 faces, 20 corners, 38
// edges, faces 0.001 of the size wide among them), with no message on the way.
TEST_F(QuasicrystalEndToEnd, FacesOfNearlyParallelNormalsGiveTheWholeSolid) {
    std::stringstream cube(kaldex::test::file_text(std::string(KALDEX_SOURCE_DIR) + "/examples/cartesian_cube.kdx"));
    {
        std::ofstream out(data_ + "/mmm.kdx");
        std::string line;
        for (int n = 0; n < 3 && std::getline(cube, line); ++n) out << line << "\n";
        // The rotations of 222, each face also taken with its opposite.
        out << "    4  0\n";
        for (const char* diagonal : {"1 1 1", "1 -1 -1", "-1 1 -1", "-1 -1 1"}) {
            int d[3];
            std::sscanf(diagonal, "%d %d %d", &d[0], &d[1], &d[2]);
            char rows[200];
            std::snprintf(rows, sizeof rows, "%13.9f %13.9f %13.9f %13.9f %13.9f\n%13.9f %13.9f %13.9f %13.9f\n", 1.0 * d[0], 0.0,
                          0.0, 0.0, 1.0 * d[1], 0.0, 0.0, 0.0, 1.0 * d[2]);
            out << rows;
        }
        for (int n = 0; n < 9 && std::getline(cube, line); ++n) {}  // the sample's count and matrices
        for (int n = 0; n < 2 && std::getline(cube, line); ++n) out << line << "\n";  // the cell
        out << "     0.009999500037     0.837564544545     0.546246870673     1.26464040   0   0 255   9\n"
               "     0.877577443878     0.361491670660     0.314931106816     1.36618703 255 128   0  10\n"
               "     0.000000000000     0.837149156399     0.546974670291     1.26631271   0 160   0  11\n";
        while (std::getline(cube, line) && line.rfind("     0.999900000", 0) != 0) {}  // the sample's forms
        out << line << "\n";
        // The rest, with a form letter for each form.
        for (bool letters = false; std::getline(cube, line); letters = line.rfind("-327", 0) == 0)
            out << (letters ? " # # #" : line) << "\n";
    }
    Picture picture;
    Rect canvas;
    std::string prompts;
    ASSERT_TRUE(draw("mmm.kdx", picture, canvas)) << [&] {
        for (const std::string& prompt : trace_lines("prompt")) prompts += prompt + "\n";
        return prompts;
    }();
    const Marks marks = marks_on_background(picture, canvas);
    EXPECT_GT(marks.count, 300) << "no crystal drawn";

    const std::string text = listing(wait_for_window("^KALDEX \\[mmm\\.kdx\\]$"));
    ASSERT_FALSE(text.empty()) << "no listing";
    EXPECT_EQ(listed_counts(text), "20 20 38") << text;
    for (const std::string& prompt : trace_lines("prompt"))
        EXPECT_EQ(prompt.find("do not close"), std::string::npos) << prompt;
}
