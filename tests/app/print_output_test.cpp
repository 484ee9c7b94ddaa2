// The 3D picture as EPS and on a printed page, the File menu's PostScript and Print commands in the
// OpenGL drawing modes and PostScript in 2D; every file is read by ghostscript.
#include "app_test_env.h"

#include <wx/print.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "dialogs/base/choosers.h"
#include "drawing/print_page.h"
#include "drawing/ps_3d.h"
#include "graphics_window.h"
#include "page_readers.h"
#include "grax_ids.h"
#include "model/colours.h"
#include "output_commands.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace print_output_test_file {
using namespace app_test;
using kaldex::test::ScriptedSeam;

namespace {

std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The crystal's colour (orange: red well above blue) in a render.
bool orange(int r, int, int b) { return r > b + 40; }

// Print the printout to a PostScript file through the toolkit's PostScript printer (no dialog):
// a letter page, one page.
bool print_to_file(wxPrintout& printout, const std::string& path, bool colour) {
    wxPrintData data;
    data.SetFilename(path);
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetPaperId(wxPAPER_LETTER);
    data.SetColour(colour);
    wxPrintDialogData dialog_data(data);
    dialog_data.SetMinPage(1), dialog_data.SetMaxPage(1);
    dialog_data.SetFromPage(1), dialog_data.SetToPage(1);
    wxPostScriptPrinter printer(&dialog_data);
    return printer.Print(nullptr, &printout, false);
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
    kaldex::test::expect_ghostscript_page(answer_, dir_, {36, 540, 180, 756}, orange, 500);

    // A width of 601 dots becomes 604 and the scale follows it.
    answer_ = dir_ + "/wide.eps";
    ps3dout(0, 0, 601, 900, 0);
    const auto wide = lines_of(answer_);
    EXPECT_EQ(wide[7], "    145.0     216.0 scale");
    EXPECT_EQ(wide[11], " /Width 604");
    kaldex::test::expect_ghostscript_page(answer_, dir_, {36, 540, 181, 756}, orange, 500);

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
    MyPrintout printout;
    ASSERT_TRUE(print_to_file(printout, path, true));
    EXPECT_EQ(wxgen.screen_bw, 0);
    // The device is not checked here: a repaint of any window after the page sets it back to the screen.
    // The frame: 1.5 in from the left, 2.1 in from the top of a letter page, 3 by 2 inches.
    kaldex::test::expect_ghostscript_page(path, dir_, {108 - 1, 792 - 151 - 144 - 1, 108 + 216 + 1, 792 - 151 + 1},
                                          orange, 300);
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

TEST_F(PrintOutputTest, GlModesWithoutTheRendererRefusePostScriptAndAFailedPrintIsReported) {
    GraxFrame* window = graphics_window();
    wxgen.draw_mode = draw_mode_quad_stereo;
    {
        // Without the off-screen renderer no 3D picture can be made.
        char kept[sizeof wxgen.program_dir];
        std::memcpy(kept, wxgen.program_dir, sizeof kept);
        std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", dir_.c_str());
        ScriptedSeam seam;
        seam.expect("PostScript output not supported for 3D mode - use Raster file", "Message");
        grax_postscript(*window);
        std::memcpy(wxgen.program_dir, kept, sizeof kept);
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

// File > Print in an OpenGL mode: the print dialog's settings reach the printed page, which the
// toolkit's PostScript printer writes to a file in place of a printer.
TEST_F(PrintOutputTest, GlModePrintsThePictureWithTheDialogsSettings) {
    GraxFrame* window = graphics_window();
    wxgen.draw_mode = draw_mode_gl;
    wxgen.frame_units = 2;
    wxgen.print_output_type = 1;
    wxgen.print_frame_size_x = 2, wxgen.print_frame_size_y = 2;
    wxgen.print_frame_offset_x = 0, wxgen.print_frame_offset_y = 0;
    wxgen.page_margin_left = 0.5, wxgen.page_margin_top = 1.1;
    wxgen.print_color = 0;
    wxgen.printer_dpi = 300;
    const std::string path = dir_ + "/printed.ps";
    bool asked_colour = true;
    const PrintRunner previous = set_print_runner([&](wxWindow*, wxPrintout& printout, bool colour) {
        asked_colour = colour;
        return print_to_file(printout, path, colour);
    });
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Print Structure Image");
        wxDynamicCast(d.FindWindow(18485), wxCheckBox)->SetValue(true);  // "Color "
        wxDynamicCast(d.FindWindow(18511), wxTextCtrl)->SetValue("150");
        click(d, wxID_OK);
    });
    grax_print(*window);
    set_print_runner(previous);
    wxgen.draw_mode = draw_mode_2d;
    EXPECT_TRUE(asked_colour);
    EXPECT_EQ(wxgen.print_color, 1);
    EXPECT_DOUBLE_EQ(wxgen.printer_dpi, 150);
    // The 2 by 2 inch frame at the top-left margin corner of a letter page.
    kaldex::test::expect_ghostscript_page(path, dir_, {36 - 1, 792 - 79 - 144 - 1, 36 + 144 + 1, 792 - 79 + 1}, orange,
                                          300);
}

// File > PostScript in a 2D mode: the dialog's caption, the EPS chooser, an EPS file of the frame
// that ghostscript reads; a cancelled chooser says so and writes nothing.
TEST_F(PrintOutputTest, TwoDPostScriptFromTheFileMenuWritesTheChosenEps) {
    GraxFrame* window = graphics_window();
    wxgen.draw_mode = draw_mode_2d;
    wxgen.frame_units = 2;
    wxgen.ps_output_type = 1;
    wxgen.ps_frame_size_x = 2, wxgen.ps_frame_size_y = 3;
    wxgen.ps_frame_offset_x = 0, wxgen.ps_frame_offset_y = 0;
    wxgen.data_modified = false;
    const auto write_with_dialog = [&] {
        when_modal([](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Direct PostScript Output - Crystal Drawing");
            wxDynamicCast(d.FindWindow(18468), wxRadioBox)->SetSelection(1);  // File
            click(d, wxID_OK);
        });
        grax_postscript(*window);
    };
    answer_ = dir_ + "/drawing.eps";
    write_with_dialog();
    EXPECT_EQ(asked_.title, "Write an EPS File");
    EXPECT_EQ(asked_.name, "untitled.eps");
    EXPECT_FALSE(wxgen.data_modified) << "the PostScript settings are no crystal data";
    EXPECT_EQ(wxgen.ps_destination, 1);
    const auto lines = lines_of(answer_);
    ASSERT_GT(lines.size(), 50u);
    EXPECT_EQ(lines[1], "%%BoundingBox: 36 540 180 756");
    EXPECT_EQ(lines.back(), "end showpage");
    kaldex::test::expect_ghostscript_page(answer_, dir_, {36, 540, 180, 756}, kaldex::test::dark, 100);

    answer_.clear();
    {
        ScriptedSeam seam;
        seam.expect("Failed to open file", "Message");
        write_with_dialog();
    }
    EXPECT_EQ(wxgen.calc_abort, 1);
    wxgen.calc_abort = 0;
}

}  // namespace print_output_test_file
