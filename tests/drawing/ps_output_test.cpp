// PostScript and EPS output of the 2D drawing: the file's frame lines, the primitives, the
// spooler road and failed writes; every written file is read back by ghostscript.
#include "drawing/ps_output.h"
#include "drawing/ps_primitives.h"
#include "model/output_file.h"

#include "drawing_fixture.h"
#include "page_readers.h"
#include "scripted_seam.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <filesystem>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// This file's own namespace: its names and its using directive reach no other file.
namespace ps_output_test_file {
using namespace draw_test;

namespace {

std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The whole line must match, padding included: "600 0 l" would not find "  600     0 l".
bool has_line(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// Ghostscript reads the file cleanly, its ink lies inside the declared box, and a render shows
// dark lines (the crystal's edges) there.
void check_with_ghostscript(const std::string& path, int llx, int lly, int urx, int ury, const std::string& dir) {
    kaldex::test::expect_ghostscript_page(path, dir, {llx, lly, urx, ury}, kaldex::test::dark, 50);
}

class PsOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come first: the cube, page and scale set below live in the same globals
        // and would be lost under a later reset.
        reset_drawing_state();
        make_cube();
        bc.calc_extent2 = 1.0;
        dir = kaldex::test::make_temp_dir("kaldex-ps");
        ASSERT_FALSE(dir.empty());
        default_postscript_page();
        wxgen.ps_page_background = 1;
        wxgen.ps_transfer_mode = 0;
        std::strcpy(bc.label_font_face, "Times New Roman");
        bc.label_font_size = 12;
        bc.line_width_out = 1.0 / 300.0;
        wxgen.fixed_scale_print = 100.0 / 300.0;  // 100 dots per unit at 300 dpi
    }
    void TearDown() override {
        // wxgen outlives the test, so the stream pointer is cleared here to keep a closed file
        // from reaching the next one.
        wxgen.ps_file = nullptr;
        kaldex::test::remove_temp_dir(dir);
    }
    std::string dir;
};

TEST_F(PsOutputTest, EpsFileOfTheCube) {
    const std::string path = dir + "/cube.eps";
    kaldex::test::ScriptedSeam seam;
    ASSERT_TRUE(psout_to_path(bc, bc, path.c_str(), true, 0.0, 0.0, 600.0, 900.0, 0));
    const auto lines = lines_of(path);
    ASSERT_GT(lines.size(), 60u);
    EXPECT_EQ(lines[0], "%!PS-Adobe-3.0 EPSF-3.0");
    // One dot is 72/300 = 0.24 point. The 600 by 900 dot frame is therefore 144 by 216 points: 36
    // + 144 = 180 across and 756 - 216 = 540 up. The translate line below gives the same corner in
    // dots, 150 * 0.24 = 36 and 3150 * 0.24 = 756, with y negative because the scale turns y
    // downwards.
    EXPECT_EQ(lines[1], "%%BoundingBox: 36 540 180 756");
    EXPECT_EQ(lines[2], "%%Creator: KALDEX V1.0 (12/14/2026)");
    // Only the prefix is compared, since the rest changes from run to run.
    EXPECT_EQ(lines[3].rfind("%%CreationDate: ", 0), 0u);
    EXPECT_EQ(lines[4], "%%Title: " + std::string(63, ' '));
    EXPECT_EQ(lines[5], "true setstrokeadjust");
    // The prolog, line by line, with the portrait label procedures and the font line.
    const std::vector<std::string> prolog = {
        "/ztdict 20 dict def", "ztdict /mtrx matrix put", "ztdict begin", "/mtrx2 [ 0 0 0 0 0 0 ] def", "/e {",
        "/psmat mtrx currentmatrix def", "5 index 5 index translate", "mtrx2 0 5 index neg put",
        "mtrx2 1 4 index put", "mtrx2 2 4 index neg put", "mtrx2 3 5 index neg put", "mtrx2 4 0 put",
        "mtrx2 5 0 put", "mtrx2 concat", "7 index 7 index scale", "0 0 1 4 index 4 index arc ",
        "8 { pop } repeat", "psmat setmatrix } bind def", "/g {setgray} bind def", "/m {moveto} bind def",
        "/l {lineto} bind def", "/n {newpath} bind def", "/c {closepath} bind def", "/r {grestore} bind def",
        "/v {gsave} bind def", "/s {stroke} bind def", "/d {setdash} bind def", "/w {setlinewidth} bind def",
        "/f {fill} bind def", "/a {arc} bind def", "/q {setrgbcolor} bind def",
        "/blab {2 index stringwidth pop 2 div newpath", "1 index 1 index add 3 index 6 index sub m",
        "1 index 1 index sub 3 index 6 index sub l", "1 index 1 index sub 3 index 6 index add l",
        "1 index 1 index add 3 index 6 index add l", "closepath fill pop pop pop pop pop} bind def",
        "/lab {2 index stringwidth pop 2 div", "sub exch moveto 1 -1 scale show 1 -1 scale} bind def",
        "/Times-New-Roman findfont -50 scalefont setfont"};
    // The prolog is 40 lines, 6 to 45; the size check above keeps this range inside the vector.
    // The font size closes it: 12 points at 300 dpi are 12 * 300 / 72 = 50 dots, negative to suit
    // the downward y axis.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.begin() + 46), prolog);
    EXPECT_EQ(lines[46], " 0.2400 -0.2400 scale");
    EXPECT_EQ(lines[47], "    150.00  -3150.00 translate");
    EXPECT_EQ(lines[48], "1 setlinecap 1 setlinejoin");
    EXPECT_EQ(lines.back(), "end showpage");
    EXPECT_TRUE(has_line(lines, "  600     0 l"));
    EXPECT_TRUE(has_line(lines, "s"));
    EXPECT_EQ(wxgen.ps_file, nullptr);
    // An ordinary new file, not the private mode of its temporary file.
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, created_file_mode());
    check_with_ghostscript(path, 36, 540, 180, 756, dir);
}

TEST_F(PsOutputTest, LandscapeFrameStandsAgainstTheRightMargin) {
    wxgen.ps_portrait = 0;
    const std::string path = dir + "/turned.eps";
    ASSERT_TRUE(psout_to_path(bc, bc, path.c_str(), true, 0.0, 0.0, 900.0, 600.0, 0));
    const auto lines = lines_of(path);
    // The frame is now 900 by 600 dots, 216 by 144 points. Its left edge is 1500 * 0.24 = 360 and
    // its right edge 360 + 216 = 576, while the top stays at 756.
    EXPECT_EQ(lines[1], "%%BoundingBox: 360 612 576 756");
    EXPECT_TRUE(has_line(lines, "sub moveto 1 -1 scale -90 rotate show 90 rotate 1 -1 scale} bind def"));
    EXPECT_TRUE(has_line(lines, "   1500.00  -3150.00 translate"));
    check_with_ghostscript(path, 360, 612, 576, 756, dir);
}

// The printer road: no comment lines, a low resolution replaced, the page handed to "lpr" from
// PATH and the temporary file gone afterwards; a failing spooler is reported.
TEST_F(PsOutputTest, PrinterPageGoesToTheSpoolerAndLeavesNoFile) {
    wxgen.ps_destination = 0;
    wxgen.ps_dpi = 20.0;
    const std::string bin = dir + "/bin";
    ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
    const std::string copy = dir + "/spooled.ps";
    {
        std::ofstream lpr(bin + "/lpr");
        lpr << "#!/bin/sh\n[ $# -eq 1 ] || exit 9\ncp \"$1\" '" << copy << "' && echo \"$1\" > '" << dir
            << "/arg'\nexit ${FAKE_LPR_STATUS:-0}\n";
    }
    chmod((bin + "/lpr").c_str(), 0700);
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder goes in front of the old PATH, so this lpr is found before an installed one while
    // the script can still find cp.
    setenv("PATH", (bin + ":" + old_path).c_str(), 1);
    setenv("TMPDIR", dir.c_str(), 1);
    {
        kaldex::test::ScriptedSeam seam;
        psout(bc, bc, 0.0, 0.0, 600.0, 900.0, 1);
    }
    EXPECT_EQ(wxgen.ps_dpi, 300.0);
    EXPECT_EQ(wxgen.output_device, output_device_screen);
    const auto lines = lines_of(copy);
    ASSERT_GT(lines.size(), 10u);
    // In the EPS file this line is the sixth; here it is the second, because the four "%%" lines
    // between are left out. The first line begins with "%!" and so passes the loop below.
    EXPECT_EQ(lines[1], "true setstrokeadjust");
    for (const auto& line : lines) EXPECT_NE(line.rfind("%%", 0), 0u) << line;
    EXPECT_TRUE(has_line(lines, " 0.2400 -0.2400 scale"));
    const auto arg = lines_of(dir + "/arg");
    ASSERT_EQ(arg.size(), 1u);
    EXPECT_EQ(arg[0].rfind(dir + "/", 0), 0u);
    struct stat st;
    EXPECT_NE(stat(arg[0].c_str(), &st), 0);
    // Without a declared box the whole letter page is the limit: 612 by 792 points, 8.5 by 11
    // inches.
    check_with_ghostscript(copy, 0, 0, 612, 792, dir);

    setenv("FAKE_LPR_STATUS", "3", 1);
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("The print spooler \"lpr\" failed (exit status 3).", "Error");
        psout(bc, bc, 0.0, 0.0, 600.0, 900.0, 1);
    }
    // The script overwrites arg on each run, so this is the second page's temporary file, which
    // must go even when the spooler fails.
    EXPECT_NE(stat(lines_of(dir + "/arg")[0].c_str(), &st), 0);
    unsetenv("FAKE_LPR_STATUS");
    setenv("PATH", old_path.c_str(), 1);
    unsetenv("TMPDIR");
}

// A folder that cannot be written is an open failure; a disk that fills part way is a write
// failure: one message each, no partial file, and an earlier file of that name left whole.
TEST_F(PsOutputTest, FailedOpenOrWriteLeavesNoFileAndSaysSoOnce) {
    struct stat st;
    {
        const std::string missing = dir + "/missing/out.eps";
        kaldex::test::ScriptedSeam seam;
        seam.expect("Error opening PostScript output file: " + missing + "\n" + std::string(std::strerror(ENOENT)), "Error");
        EXPECT_FALSE(psout_to_path(bc, bc, missing.c_str(), true, 0.0, 0.0, 600.0, 900.0, 0));
        EXPECT_NE(stat(missing.c_str(), &st), 0);
    }
    const std::string path = dir + "/old.eps";
    // The unnamed stream closes at the end of this statement, so the old text is on disk before
    // the limit is set.
    std::ofstream(path) << "old\n";
    // By default SIGXFSZ ends the process when a file passes its size limit. Ignored, it lets the
    // write fail with EFBIG, the error text expected below.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    // The prolog alone is longer than 1000 bytes, so the failure comes part way through. Only the
    // soft limit is lowered, which lets the process raise it again.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    bool ok = true;
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("Error writing PostScript output file: " + path + "\n" + std::string(std::strerror(EFBIG)), "Error");
        ok = psout_to_path(bc, bc, path.c_str(), true, 0.0, 0.0, 600.0, 900.0, 0);
    }
    // The limit covers every file this process writes, so it is lifted before the checks, and the
    // result waits in ok until then.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines_of(path), std::vector<std::string>{"old"});
    int files = 0;
    // Each regular file adds one, so a total of 1 means that old.eps stands alone.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "a temporary file was left behind";
    EXPECT_EQ(wxgen.ps_file, nullptr);
    EXPECT_EQ(wxgen.output_device, output_device_screen);
}

// The primitives one by one, read back from a scratch file.
TEST_F(PsOutputTest, Primitives) {
    FILE* fp = std::tmpfile();
    ASSERT_NE(fp, nullptr);
    wxgen.ps_file = fp;
    // The fractions show the rounding to whole dots: 899.5 is written as 900 and 600.4 as 600.
    double h = 899.5, w = 600.4;
    wxgen.ps_bw = 1;  // never a background in black and white
    pslcap(h, w);
    psdash();
    psdoff();
    wxgen.ps_transfer_mode = 1;
    const double transfer[11] = {0, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 1.0};
    std::copy(transfer, transfer + 11, wxgen.ps_transfer);
    // The table has a knot at every tenth and is interpolated between them: 0.05 lies half way
    // between 0 and 0.2 and gives 0.100, while 0.1 falls on a knot and gives 0.200.
    pssetgray(0.05);
    pssetgray(0.1);
    pssetgray(0.0);
    wxgen_gui.poly_points[1] = wxPoint(7, 8);
    polyps(1, 1);
    wxgen.output_orientation = 1;
    wxgen.scale_output = 10.0;
    wxgen.device_offset_x = 100.0, wxgen.device_offset_y = 200.0;
    // Upright, the centre is 100 + 10 * 1 = 110 and 200 - 10 * 2 = 180, and the flipped y axis
    // turns the arc 0 to 180 into 180 to 0. Turned, the second coordinate runs across, 100 + 10 *
    // 2 = 120, the first runs down, 200 + 10 * 1 = 210, and the angles become 270 to 90.
    pscirc(1.0, 2.0, 3.0, 0.0, 180.0);
    wxgen.output_orientation = 0;
    pscirc(1.0, 2.0, 3.0, 0.0, 180.0);
    wxgen.ps_bw = 0;
    wxgen.background_color = 0xFF8000;  // blue 255, green 128, red 0
    // With colour on, the clip is followed by a background fill; red is the low byte, so the line
    // reads 0, 128/255 = 0.502 and 1.
    pslcap(h, w);
    wxgen.picked_color = 0x102030;
    unsigned out = 0;
    // Factor 2 doubles each byte of the picked colour, and the result comes back only through out.
    // The one colour line in the file has the undoubled values, 48/255 = 0.188 first, from the two
    // calls below.
    rgbsurf(0, 2.0, out);
    EXPECT_EQ(out, 0x204060u);
    rgbsurf(1, 1.0, out);
    pssetrgb();
    wxgen.ps_file = nullptr;
    // A stream that was written must be repositioned before it is read; this also flushes the
    // pending output.
    std::rewind(fp);
    std::vector<std::string> lines;
    char buf[256];
    while (std::fgets(buf, sizeof buf, fp)) {
        std::string line(buf);
        line.pop_back();
        lines.push_back(line);
    }
    std::fclose(fp);
    const std::vector<std::string> expected = {
        "1 setlinecap 1 setlinejoin", "n", "    0     0 m", "  600     0 l", "  600   900 l", "    0   900 l",
        "    0     0 l", "clip", "n", "[ 15.000  15.000]   7.500 d", "[] 0 d", "0.100 g", "0.200 g", "0.000 g",
        "    7     8 m", "c", "  110   180    30  180.000   0.000 a", "  120   210    30  270.000  90.000 a",
        "1 setlinecap 1 setlinejoin", "n", "    0     0 m", "  600     0 l", "  600   900 l", "    0   900 l",
        "    0     0 l", "clip", "n", "n", " clippath", " 0.000 0.502 1.000 q", "f", " 0.188 0.125 0.063 q"};
    EXPECT_EQ(lines, expected);
}

}  // namespace

}  // namespace ps_output_test_file
