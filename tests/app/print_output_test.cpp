// The 3D picture as EPS and on a printed page, and the File menu's PostScript and Print commands
// in the OpenGL drawing modes; every file is read by ghostscript.
#include "app_test_env.h"

#include <wx/print.h>
#include <wx/radiobox.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "dialogs/base/choosers.h"
#include "drawing/print_page.h"
#include "drawing/ps_3d.h"
#include "graphics_window.h"
#include "grax_ids.h"
#include "model/colours.h"
#include "output_commands.h"

using namespace app_test;
using kaldex::test::ScriptedSeam;

namespace {

std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        if (pclose(p) != 0) out += "\nEXIT-FAILED";
    }
    return out;
}

// Ghostscript reads the file with exit status 0; returns its ink's bounding box in points.
std::vector<int> ghostscript_bbox(const std::string& path) {
    const std::string out = run("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=bbox '" + path + "' 2>&1");
    EXPECT_EQ(out.find("EXIT-FAILED"), std::string::npos) << out;
    std::vector<int> box(4, 0);
    const auto at = out.find("%%BoundingBox:");
    if (at == std::string::npos ||
        std::sscanf(out.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &box[0], &box[1], &box[2], &box[3]) != 4)
        ADD_FAILURE() << out;
    return box;
}

// Pixels of a 72 dpi RGB render that are orange-ish (the crystal's colour: red well above blue).
int crystal_pixels(const std::string& path, const std::string& dir) {
    const std::string ppm = dir + "/render.ppm";
    const std::string out = run("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=ppmraw -r72 -sOutputFile='" + ppm +
                                "' '" + path + "' 2>&1");
    EXPECT_EQ(out.find("EXIT-FAILED"), std::string::npos) << out;
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int header[3] = {0, 0, 0};
    in >> magic;
    for (int& value : header) {
        while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
        in >> value;
    }
    in.get();
    const int w = header[0], h = header[1];
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    int count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) count += rgb[i] > rgb[i + 2] + 40;
    return count;
}

class PrintOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_print_");
        std::ifstream in(std::string(KALDEX_SOURCE_DIR) + "/examples/octahedron.kdx");
        std::ofstream(dir_ + "/octahedron.kdx") << in.rdbuf();
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        act_on_command_line({"octahedron.kdx"}, dir_);
        settle();
        ASSERT_NE(graphics_window(), nullptr);
        std::strcpy(wxgen.program_dir, KALDEX_BIN_DIR);
        previous_ = kaldex::set_file_selector([this](const kaldex::FileRequest& r) {
            asked_ = r;
            return wxString(answer_);
        });
        bc.threed_show_faces = 1;
        bc.threed_opacity = 1.0;
        bc.threed_use_fills = 0;
        bc.symmetry_shown = 0;
        bc.crystal_colors[1] = rgb2cref(255, 160, 64);
        wxgen.ps_dpi = 300;
        wxgen.ps_page_x = 8.5, wxgen.ps_page_y = 11;
        wxgen.ps_margin_x = wxgen.ps_margin_y = 0.5;
        wxgen.ps_portrait = 1;
        wxgen.ps_destination = 1;
        wxgen.ps_bw = 0;
    }
    void TearDown() override {
        kaldex::set_file_selector(previous_);
        wxgen.data_modified = false;
        close_windows();
        if (!std::getenv("KEEP")) remove_dir(dir_);
    }
    std::string dir_;
    std::string answer_;
    kaldex::FileRequest asked_;
    kaldex::FileSelector previous_;
};

}  // namespace

TEST_F(PrintOutputTest, ThreeDPictureAsEps) {
    EXPECT_EQ(ps3d_image_width(600), 600);
    EXPECT_EQ(ps3d_image_width(601), 604);
    EXPECT_EQ(ps3d_image_width(602.5), 604);
    answer_ = dir_ + "/picture.eps";
    ps3dout(0, 0, 600, 900, 0);
    EXPECT_EQ(asked_.title, "Write an EPS File");
    EXPECT_EQ(asked_.name, "untitled.eps");
    EXPECT_EQ(wxgen.output_device, output_device_screen);
    const auto lines = lines_of(answer_);
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[0], "%!PS-Adobe-3.0 EPSF-3.0");
    EXPECT_EQ(lines[1], "%%BoundingBox: 36 540 180 756");
    EXPECT_EQ(lines[5], "userdict begin");
    EXPECT_EQ(lines[6], "     36.00    540.00 translate");
    EXPECT_EQ(lines[7], "    144.0     216.0 scale");
    EXPECT_EQ(lines[11], " /Width 600");
    EXPECT_EQ(lines[12], " /Height 900");
    EXPECT_EQ(lines[15], " /ImageMatrix [    600.00 0 0    -900.00 0     900.00]");
    EXPECT_EQ(lines[17], ">> image");
    EXPECT_EQ(lines[lines.size() - 3].substr(lines[lines.size() - 3].size() - 2), "~>");
    EXPECT_EQ(lines[lines.size() - 2], "end showpage");
    EXPECT_EQ(lines.back(), "%%EOF");
    const auto box = ghostscript_bbox(answer_);
    EXPECT_GE(box[0], 36 - 1);  // the bbox device rounds outwards
    EXPECT_GE(box[1], 540 - 1);
    EXPECT_LE(box[2], 180);
    EXPECT_LE(box[3], 756);
    EXPECT_GT(crystal_pixels(answer_, dir_), 500);

    // A width of 601 dots becomes 604 and the scale follows it.
    answer_ = dir_ + "/wide.eps";
    ps3dout(0, 0, 601, 900, 0);
    const auto wide = lines_of(answer_);
    EXPECT_EQ(wide[7], "    145.0     216.0 scale");
    EXPECT_EQ(wide[11], " /Width 604");
    ghostscript_bbox(answer_);

    // A cancelled chooser writes nothing and sets the abort flag, without a message.
    answer_.clear();
    wxgen.calc_abort = 0;
    ps3dout(0, 0, 600, 900, 0);
    EXPECT_EQ(wxgen.calc_abort, 1);
    wxgen.calc_abort = 0;
}

TEST_F(PrintOutputTest, ThreeDPictureOnAPrintedPage) {
    wxgen.printer_dpi = 150;
    wxgen.print_output_type = 1;
    wxgen.print_frame_size_x = 3, wxgen.print_frame_size_y = 2;
    wxgen.print_frame_offset_x = 1, wxgen.print_frame_offset_y = 1;
    wxgen.page_margin_left = 0.5, wxgen.page_margin_top = 1.1;
    wxgen.page_margin_right = wxgen.page_margin_bottom = 0.5;
    wxgen.print_color = 1;
    wxgen.print_background = 0;
    wxgen.screen_bw = 0;
    const std::string path = dir_ + "/page.ps";
    wxPrintData data;
    data.SetFilename(path);
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetPaperId(wxPAPER_LETTER);
    data.SetColour(true);
    wxPrintDialogData dialog_data(data);
    dialog_data.SetMinPage(1), dialog_data.SetMaxPage(1);
    dialog_data.SetFromPage(1), dialog_data.SetToPage(1);
    wxPostScriptPrinter printer(&dialog_data);
    MyPrintout printout;
    ASSERT_TRUE(printer.Print(nullptr, &printout, false));
    EXPECT_EQ(wxgen.screen_bw, 0);
    EXPECT_EQ(wxgen.output_device, output_device_dc);
    // The frame: 1.5 in from the left, 2.1 in from the top of a letter page, 3 by 2 inches.
    const auto box = ghostscript_bbox(path);
    EXPECT_GE(box[0], 108 - 2);
    EXPECT_LE(box[2], 108 + 216 + 2);
    EXPECT_LE(box[3], 792 - 151 + 2);
    EXPECT_GE(box[1], 792 - 151 - 144 - 2);
    EXPECT_GT(crystal_pixels(path, dir_), 300);
}

TEST_F(PrintOutputTest, FrameOfAFullPage) {
    wxgen.print_output_type = 0;
    wxgen.page_margin_left = wxgen.page_margin_right = wxgen.page_margin_bottom = 0.5;
    wxgen.page_margin_top = 1.1;
    const PrintFrame f = print_frame(2550, 3300, 300);
    EXPECT_DOUBLE_EQ(f.width, 2250);
    EXPECT_DOUBLE_EQ(f.height, 2820);
    EXPECT_EQ(f.origin_x, 150);
    EXPECT_EQ(f.origin_y, 330);
}

TEST_F(PrintOutputTest, GlModesRefusePostScriptAndReportAFailedPrint) {
    GraxFrame* window = graphics_window();
    wxgen.draw_mode = draw_mode_quad_stereo;
    {
        ScriptedSeam seam;
        seam.expect("PostScript output not supported for 3D mode - use Raster file", "Message");
        grax_postscript(*window);
    }
    const PrintRunner previous = set_print_runner([](wxWindow*, wxPrintout&, bool) { return false; });
    wxgen.data_modified = false;
    {
        ScriptedSeam seam;
        seam.expect("There was a problem printing.\nPerhaps your current printer is not set correctly?", "Printing");
        when_modal([](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Print Structure Image");
            click(d, wxID_OK);
        });
        grax_print(*window);
    }
    set_print_runner(previous);
    EXPECT_FALSE(wxgen.data_modified);
    EXPECT_FALSE(wxgen.output_busy);
    wxgen.draw_mode = draw_mode_2d;
}
