// The pen-plotter settings, commands and output dialogs and the plotter definition file "PPLOT".
#include "../base/gui_test_env.h"
#include "../../datafiles/kdx_fixture.h"
#include "app/app_shell_calls.h"

#include "dialogs/base/choosers.h"
#include "page_readers.h"
#include "penplot_dialog.h"
#include "plotter_commands_dialog.h"
#include "plotter_settings_dialog.h"
#include "scripted_seam.h"
#include "temp_dir.h"

#include <wx/radiobox.h>

#include <cstring>
#include <fstream>

namespace {

using kaldex::test::click;
using kaldex::test::field_value;
using kaldex::test::when_modal;

// Checks how the pen plotter settings in wxgen are shown, stored and read from PPLOT, and what
// frame and file the output dialog makes of them. hpgl_defaults puts a whole HPGL plotter into
// wxgen; tests call it again between cases so that a value left alone can be told from one that
// was read. read_pplot reads the block of one kind from a given file and returns a result, while
// getpltr_kind looks for the file in program_dir and tells a failure in a message box. The dialogs
// play steps given to when_modal before dodialog.
void hpgl_defaults() {
    std::strcpy(wxgen.plotter_name, "HPGL");
    std::strcpy(wxgen.hpgl_move, "PU");
    std::strcpy(wxgen.hpgl_draw, "PD");
    std::strcpy(wxgen.hpgl_raise, "PU");
    std::strcpy(wxgen.hpgl_speed, "VS");
    std::strcpy(wxgen.hpgl_pen_select, "SP");
    std::strcpy(wxgen.hpgl_start, "IN");
    std::strcpy(wxgen.hpgl_end, "SP0");
    std::strcpy(wxgen.hpgl_terminator, ";");
    wxgen.plotter_pen_type = 2;
    wxgen.plotter_center_x = 5182;
    wxgen.plotter_center_y = 3981;
    wxgen.plotter_units_per_inch = 1021;
    wxgen.plotter_finish_x = 0;
    wxgen.plotter_finish_y = 7962;
    wxgen.plotter_kind = 0;
    wxgen.inch_to_cm = 2.54;
    wxgen.units_cm = 0;
    wxgen.unit_factor = 1;
    std::strcpy(wxgen.unit_names[0], "in.");
    std::strcpy(wxgen.unit_names[1], "cm.");
}

}  // namespace

TEST(PlotterSettings, KindOfTheStoredPlotter) {
    hpgl_defaults();
    struct Case {
        const char* name;
        int pen_type, kind;
    };
    // Pen type 0 means no plotter, kind 4, whatever the name. Otherwise the name decides: both HP
    // names give 0, and a name that matches none is kind 3. Upper and lower case count, as COMREX
    // and Comrex show.
    const Case cases[] = {{"HPGL", 2, 0}, {"HP7475A", 1, 0}, {"APPLE410", 2, 1}, {"COMREX", 2, 2},
                          {"Comrex", 2, 3}, {"COMREX", 0, 4}};
    for (const Case& c : cases) {
        std::strcpy(wxgen.plotter_name, c.name);
        wxgen.plotter_pen_type = c.pen_type;
        EXPECT_EQ(plotter_kind_of_settings(), c.kind) << c.name;
    }
    // The dialog opens on the stored plotter.
    std::strcpy(wxgen.plotter_name, "COMREX");
    wxgen.plotter_pen_type = 2;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Pen Plotter Settings");
        // The choice is labelled Comrex, though the stored name that selects it is COMREX.
        EXPECT_EQ(wxDynamicCast(d.FindWindow(18468), wxRadioBox)->GetStringSelection(), "Comrex");
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(Cppset().dodialog(nullptr));
    // "No plotter" stores pen type 0 and "None"; "Other" stores the typed name only.
    hpgl_defaults();
    PpsetValues v = cppset_load();
    v.kind = 3;
    v.name = "MYPLOTTER";
    cppset_store(v);
    EXPECT_STREQ(wxgen.plotter_name, "MYPLOTTER");
    EXPECT_STREQ(wxgen.hpgl_move, "PU");
    v.kind = 4;
    cppset_store(v);
    EXPECT_EQ(wxgen.plotter_pen_type, 0);
    EXPECT_STREQ(wxgen.plotter_name, "None");
    EXPECT_EQ(plotter_kind_of_settings(), 4);
}

TEST(PlotterSettings, PplotBlocks) {
    hpgl_defaults();
    const std::string dir = kaldex::test::make_temp_dir("kaldex-pplot");
    const std::string full = "HPGL\n5182 3981 1021\n0 7962\n2 PU PD ; PU VS SP\nIN SP0\n"
                             "APPLE410\n4800 3600 1000\n10 20\n1 MA DA ;; RA SPEEDY PENSELECT\nSTARTOFPLOTTING END\n";
    kdx_test::write_file(dir + "/PPLOT", full);
    ASSERT_EQ(read_pplot((dir + "/PPLOT").c_str(), 1), PplotResult::loaded);
    EXPECT_STREQ(wxgen.plotter_name, "APPLE410");
    EXPECT_DOUBLE_EQ(wxgen.plotter_center_x, 4800);
    EXPECT_DOUBLE_EQ(wxgen.plotter_units_per_inch, 1000);
    EXPECT_DOUBLE_EQ(wxgen.plotter_finish_y, 20);
    EXPECT_EQ(wxgen.plotter_pen_type, 1);
    EXPECT_STREQ(wxgen.hpgl_move, "MA");
    EXPECT_STREQ(wxgen.hpgl_terminator, ";;");
    EXPECT_STREQ(wxgen.hpgl_speed, "SPEEDY");
    EXPECT_STREQ(wxgen.hpgl_pen_select, "PENSEL");        // cut to 6 characters
    EXPECT_STREQ(wxgen.hpgl_start, "STARTOFPLOTT");       // cut to 12
    EXPECT_STREQ(wxgen.hpgl_end, "END");

    // Four lines: Apple 410's block is missing; seven lines: the name and line 7 are taken.
    hpgl_defaults();
    kdx_test::write_file(dir + "/PPLOT", "HPGL\n5182 3981 1021\n0 7962\n2 PU PD ; PU VS SP\n");
    EXPECT_EQ(read_pplot((dir + "/PPLOT").c_str(), 1), PplotResult::read_failed);
    // The file ended before the second block began, so not even the name was replaced.
    EXPECT_STREQ(wxgen.plotter_name, "HPGL");
    std::strcpy(wxgen.program_dir, dir.c_str());
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("Error reading PPLOT", "Error");
        getpltr_kind(1);
    }
    wxgen.plotter_kind = 0;
    // Lines are applied as they are read and not taken back when a later one is missing: the name
    // and the centre are the new ones, while finish_y is still the 7962 of hpgl_defaults.
    kdx_test::write_file(dir + "/PPLOT", full.substr(0, full.find("10 20")));
    EXPECT_EQ(read_pplot((dir + "/PPLOT").c_str(), 1), PplotResult::read_failed);
    EXPECT_STREQ(wxgen.plotter_name, "APPLE410");
    EXPECT_DOUBLE_EQ(wxgen.plotter_center_y, 3600);
    EXPECT_DOUBLE_EQ(wxgen.plotter_finish_y, 7962);

    // A whole last line without its line end is read; one the end of the file cut before the block's
    // last word ("IN " for "IN SP0") is not, and the file and the line are told.
    const std::string hpgl = full.substr(0, full.find("APPLE410"));
    const struct {
        const char* name;
        std::string text;
        bool loaded;
        const char* start;
        const char* end;
    } last_lines[] = {
        {"whole last line", hpgl.substr(0, hpgl.size() - 1), true, "IN", "SP0"},
        {"cut before SP0", hpgl.substr(0, hpgl.size() - 5), false, "OLD", "OLD"},
    };
    for (const auto& c : last_lines) {
        SCOPED_TRACE(c.name);
        hpgl_defaults();
        std::strcpy(wxgen.hpgl_end, "OLD");
        std::strcpy(wxgen.hpgl_start, "OLD");
        wxgen.plotter_finish_y = 1;
        kdx_test::write_file(dir + "/PPLOT", c.text);
        // Starts with text, so that a good read is seen to clear it.
        std::string cut = "x";
        EXPECT_EQ(read_pplot((dir + "/PPLOT").c_str(), 0, &cut),
                  c.loaded ? PplotResult::loaded : PplotResult::read_failed);
        EXPECT_EQ(cut, c.loaded ? std::string()
                                : "PPLOT " + dir + "/PPLOT: line 5, the last of the file, has no line end: the file "
                                  "was cut there and that line was not read");
        EXPECT_STREQ(wxgen.hpgl_start, c.start);
        EXPECT_STREQ(wxgen.hpgl_end, c.end);
        EXPECT_DOUBLE_EQ(wxgen.plotter_finish_y, 7962);  // a line before the last
        if (c.loaded) continue;
        std::strcpy(wxgen.program_dir, dir.c_str());
        // getpltr_kind does nothing when asked for the kind already stored, so another one is set
        // first.
        wxgen.plotter_kind = 4;
        kaldex::test::ScriptedSeam seam;
        seam.expect("Error reading " + cut, "Error");
        getpltr_kind(0);
    }
    // A byte that is no text inside a number: its line is passed over and told, the block read.
    {
        hpgl_defaults();
        wxgen.plotter_center_x = 1;
        // The literal is split after \x02 because a hex escape takes in the hex digits that follow
        // it, and 81 would become part of the escape. The warning shows the byte as a question
        // mark.
        kdx_test::write_file(dir + "/PPLOT", "HPGL\n5182 39\x02" "81 1021\n0 7962\n2 PU PD ; PU VS SP\nIN SP0\n");
        std::strcpy(wxgen.program_dir, dir.c_str());
        wxgen.plotter_kind = 4;
        kaldex::test::ScriptedSeam seam;
        seam.expect("Warning - PPLOT " + dir + "/PPLOT: line 2 of the block HPGL holds the damaged number 39?81: the "
                    "values of its line were not read",
                    "Warning");
        getpltr_kind(0);
        EXPECT_TRUE(seam.done());
        // The sound 5182 before the damaged number is dropped as well, so the 1 set above stays;
        // the lines after it are still applied.
        EXPECT_DOUBLE_EQ(wxgen.plotter_center_x, 1);
        EXPECT_DOUBLE_EQ(wxgen.plotter_finish_y, 7962);
        EXPECT_STREQ(wxgen.hpgl_end, "SP0");
    }
    // A cut line after the wanted block is not needed: nothing is told.
    {
        std::string cut = "x";
        kdx_test::write_file(dir + "/PPLOT", full.substr(0, full.size() - 1));
        EXPECT_EQ(read_pplot((dir + "/PPLOT").c_str(), 0, &cut), PplotResult::loaded);
        EXPECT_EQ(cut, "");
        EXPECT_STREQ(wxgen.hpgl_end, "SP0");
    }

    // Through "Get Data...": the kind is taken at once; a missing file and "Other" are errors.
    std::strcpy(wxgen.program_dir, (dir + "/nothing").c_str());
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("Error opening PPLOT", "Error");
        // The kind is stored although the file could not be opened. That is why the second call is
        // silent and one scripted message is enough.
        getpltr_kind(2);
        EXPECT_EQ(wxgen.plotter_kind, 2);
        getpltr_kind(2);  // the same kind again: nothing
    }
    std::strcpy(wxgen.program_dir, dir.c_str());
    {
        kaldex::test::ScriptedSeam seam;
        seam.expect("Error reading PPLOT", "Error");
        getpltr_kind(3);
    }
    // Kind 4 is no plotter: it stores pen type 0, and no message is scripted for it.
    getpltr_kind(4);
    EXPECT_EQ(wxgen.plotter_pen_type, 0);
    kaldex::test::remove_temp_dir(dir);
}

// A block the end of the file cuts short applies the lines before the cut, not the cut one: a line
// whose reading wants more than the end leaves is not taken, told with the file and the line. A last
// line whose words all read is taken, line end or not (a word the end cut short cannot be told from
// a whole one). A cut after a line end keeps that line.
TEST(PlotterSettings, ABlockCutByTheEndOfTheFileAppliesItsWholeLines) {
    kaldex::test::TempDir dir{"kaldex-pplot"};
    const std::string full = "HPGL\n5182 3981 1021\n0 7962\n2 PU PD ; PU VS SP\nIN SP0\n"
                             "APPLE410\n4800 3600 1250\n10 20\n1 MA DA ;; RA SPEEDY PENSELECT\nSTART END\n";
    // Gives the file up to the place where text first occurs, plus extra characters. upto("1250",
    // 2) ends in 4800 3600 12, where 12 would pass for the units per inch if the line were taken.
    auto upto = [&](const char* text, std::size_t extra) { return full.substr(0, full.find(text) + extra); };
    const struct {
        const char* name;
        std::string text;
        int cut_line;  // the last line, cut (0: the file ends in a line end)
        bool fails;
        const char* plotter_name;
        double units_per_inch, finish_y;
        int pen_type;
        const char* pen_select;
        const char* end;
    } cases[] = {
        {"whole", full, 0, false, "APPLE410", 1250, 20, 1, "PENSEL", "END"},
        {"cut inside line 7's last number", upto("1250", 2), 7, true, "APPLE410", 1021, 7962, 2, "SP", "SP0"},
        {"cut after line 7", upto("10 20", 0), 0, true, "APPLE410", 1250, 7962, 2, "SP", "SP0"},
        {"cut inside line 7 after its numbers", upto("1250", 4), 7, true, "APPLE410", 1021, 7962, 2, "SP", "SP0"},
        {"cut inside the name", upto("APPLE410", 5), 6, true, "HPGL", 1021, 7962, 2, "SP", "SP0"},
        {"cut inside line 9's last word", upto("PENSELECT", 3), 9, true, "APPLE410", 1250, 20, 2, "SP", "SP0"},
        {"cut inside the last word", upto("END", 2), 0, false, "APPLE410", 1250, 20, 1, "PENSEL", "EN"},
        {"whole last line without its line end", full.substr(0, full.size() - 1), 0, false, "APPLE410", 1250, 20, 1,
         "PENSEL", "END"},
    };
    std::strcpy(wxgen.program_dir, dir.path().c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This also sets the kind back to 0; without it getpltr_kind(1) would do nothing from the
        // second case on.
        hpgl_defaults();
        kdx_test::write_file(dir / "PPLOT", c.text);
        kaldex::test::ScriptedSeam seam;
        if (c.fails)
            seam.expect(c.cut_line == 0 ? std::string("Error reading PPLOT")
                                        : "Error reading PPLOT " + (dir / "PPLOT") + ": line " +
                                              std::to_string(c.cut_line) +
                                              ", the last of the file, has no line end: the file was cut there and "
                                              "that line was not read",
                        "Error");
        getpltr_kind(1);
        EXPECT_TRUE(seam.done());
        // The new kind is stored in the failing cases too.
        EXPECT_EQ(wxgen.plotter_kind, 1);
        EXPECT_STREQ(wxgen.plotter_name, c.plotter_name);
        EXPECT_DOUBLE_EQ(wxgen.plotter_units_per_inch, c.units_per_inch);
        EXPECT_DOUBLE_EQ(wxgen.plotter_center_x, c.units_per_inch == 1250 ? 4800 : 5182);
        EXPECT_DOUBLE_EQ(wxgen.plotter_finish_y, c.finish_y);
        EXPECT_EQ(wxgen.plotter_pen_type, c.pen_type);
        EXPECT_STREQ(wxgen.hpgl_move, c.pen_type == 1 ? "MA" : "PU");
        EXPECT_STREQ(wxgen.hpgl_pen_select, c.pen_select);
        EXPECT_STREQ(wxgen.hpgl_end, c.end);
    }
}

TEST(PlotterCommands, CentimetresAndLimits) {
    hpgl_defaults();
    // Centimetres change only what the dialog shows: the stored 1021 per inch appears as 1021 /
    // 2.54 = 401.969.
    wxgen.units_cm = 1;
    wxgen.unit_factor = 2.54;
    wxgen.plotter_pen_type = 0;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Pen Plotter Commands");
        EXPECT_EQ(d.FindWindow(18534)->GetLabel(), "Units/cm.");
        EXPECT_EQ(d.FindWindow(18466)->GetLabel(), "HPGL");
        EXPECT_EQ(field_value(d, 18533), "401.969");
        // The limit shown is twice the stored centre, 2 * 5182 = 10364, so the 20000 typed below
        // is stored as a centre of 10000.
        EXPECT_EQ(field_value(d, 18529), "10364");
        EXPECT_EQ(wxDynamicCast(d.FindWindow(18468), wxRadioBox)->GetSelection(), 0);
        kaldex::test::type_text(d, 18529, "20000");
        kaldex::test::type_text(d, 18524, "MOVE");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(Cppcomm().dodialog(nullptr));
    // This field was not touched. Its rounded text would give 401.969 * 2.54 = 1021.00126, so the
    // stored value must not be worked out from what was shown.
    EXPECT_DOUBLE_EQ(wxgen.plotter_units_per_inch, 1021);
    EXPECT_DOUBLE_EQ(wxgen.plotter_center_x, 10000);
    // A stored 0 shows as the first choice, and OK stores that choice as 1.
    EXPECT_EQ(wxgen.plotter_pen_type, 1);
    EXPECT_STREQ(wxgen.hpgl_move, "MOVE");
}

TEST(PenPlotterOutput, FrameInPlotterUnits) {
    hpgl_defaults();
    wxgen.frame_units = 1;
    wxgen.pen_frame_size_x = 4, wxgen.pen_frame_size_y = 3;
    wxgen.pen_frame_offset_x = 1, wxgen.pen_frame_offset_y = 0.5;
    wxgen.pen_orientation = 0;
    wxgen.pen_output_type = 1;
    wxgen.pen_destination = 1;
    PenplotValues v = cpenplot_load();
    // Frame unit 1 is plotter units, while the stored sizes and offsets are inches: 4 * 1021 =
    // 4084.
    EXPECT_DOUBLE_EQ(v.frame.size_across, 4084);
    v.unit_index = 2;
    cpenplot_setvals(v);
    EXPECT_NEAR(v.frame.size_across, 10.16, 1e-9);
    EXPECT_NEAR(v.frame.offset_across, 2.54, 1e-9);
    struct Case {
        int output_type, orientation;
        double ox, oy, sx, sy;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 7962, 10364},
        {0, 1, 0, 0, 7962, 10364},
        {1, 0, 1021, 510.5, 3063, 4084},  // portrait: offsets across, down; sizes down, across
        {1, 1, 510.5, 1021, 4084, 3063},  // landscape: offsets down, across; sizes across, down
    };
    // Type 0 takes the whole plotting area, twice the centre each way, 2 * 3981 = 7962 and 2 *
    // 5182 = 10364, and passes over the offsets, sizes and orientation. Type 1 turns the
    // centimetres in the fields into plotter units, 2.54 to 1021 for example, and the orientation
    // decides which value goes to x and which to y.
    for (const Case& c : cases) {
        v.output_type = c.output_type;
        v.orientation = c.orientation;
        const PenFrameArgs f = cpenplot_store(v);
        EXPECT_NEAR(f.offset_x, c.ox, 1e-9);
        EXPECT_NEAR(f.offset_y, c.oy, 1e-9);
        EXPECT_NEAR(f.size_x, c.sx, 1e-9);
        EXPECT_NEAR(f.size_y, c.sy, 1e-9);
        EXPECT_EQ(wxgen.output_orientation, c.orientation);
    }
    // The sizes are stored in inches again after the way through centimetres, so the check leaves
    // room for rounding.
    EXPECT_NEAR(wxgen.pen_frame_size_x, 4, 1e-12);
    EXPECT_NEAR(wxgen.pen_frame_offset_x, 1, 1e-12);
    EXPECT_EQ(wxgen.frame_units, 1);  // the unit chosen here is not kept
    EXPECT_EQ(wxgen.pen_destination, 1);
}

TEST(PenPlotterOutput, DialogAsksForThePlotFile) {
    install_shell_calls();  // the shell's file chooser, as in the program
    hpgl_defaults();
    wxgen.frame_units = 1;
    wxgen.pen_frame_size_x = 4, wxgen.pen_frame_size_y = 4;
    wxgen.pen_output_type = 1;
    const std::string dir = kaldex::test::make_temp_dir("kaldex-pgldlg");
    kaldex::FileRequest asked;
    // Keeps a copy of the request, so that its title, name and filter can be checked after the
    // dialog has closed.
    const kaldex::FileSelector previous = kaldex::set_file_selector([&](const kaldex::FileRequest& r) {
        asked = r;
        return wxString(dir + "/plot.pgl");
    });
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Pen Plotter (Vector) File");
        EXPECT_EQ(d.FindWindow(18466)->GetLabel(), "HPGL");
        EXPECT_FALSE(d.FindWindow(18468)->IsShown());
        // 4 inches at 1021 units per inch, shown in plotter units because frame_units is 1.
        EXPECT_EQ(field_value(d, 18488), "4084");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(Cpenplot().dodialog(nullptr));
    kaldex::set_file_selector(previous);
    EXPECT_EQ(asked.title, "Write a Pen Plotter file");
    EXPECT_EQ(asked.name, "untitled.pgl");
    EXPECT_TRUE(asked.filter.StartsWith("Pen Plotter files (*.pgl)|*.pgl;*.PGL"));
    std::ifstream in(dir + "/plot.pgl");
    std::string first;
    std::getline(in, first);
    // getline takes off the line feed only, so the \r shows that the line ends in both characters.
    // IN and the semicolon are the start word and the terminator from hpgl_defaults.
    EXPECT_EQ(first, " IN ;\r");
    std::string report;
    // hp2xx has to read the whole plot and turn it into a bitmap; 0 means it did, and otherwise
    // its report is printed with the failure.
    EXPECT_EQ(kaldex::test::hp2xx_read(dir + "/plot.pgl", dir + "/plot.pbm", &report), 0) << report;
    kaldex::test::remove_temp_dir(dir);
}
