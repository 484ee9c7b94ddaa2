// The quasicrystal samples in the real program: each opens in the Cartesian mode and draws its
// solid, and a striation record on the decagonal prism draws its lines.
#include "end_to_end_fixture.h"

#include <filesystem>

namespace {

class QuasicrystalEndToEnd : public EndToEnd {
protected:
    // Copy a sample into the data folder, optionally with text inserted before the line that
    // begins with `before`.
    void copy_sample(const std::string& name, const std::string& as, const std::string& insert = "",
                     const std::string& before = "") {
        std::stringstream text(read_text(std::string(KALDEX_SOURCE_DIR) + "/examples/" + name));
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
        pause_ms(500);
        picture = screenshot(name);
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
