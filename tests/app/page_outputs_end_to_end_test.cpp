// File > PostScript, File > Pen Plotter and File > Print of the real program through their
// dialogs: EPS files, a plot file and a page handed to the print spooler (a stand-in "lpr" on
// PATH). Ghostscript reads every PostScript file and hp2xx the plot file.
#include "end_to_end_fixture.h"
#include "page_readers.h"

namespace {

// The default frame, 4 by 4 inches at the top-left corner of the margins (0.25 across, 0.5 down)
// of a letter page, in points.
constexpr int frame_box[4] = {18, 468, 306, 756};

std::vector<std::string> text_lines(const std::string& path) {
    std::stringstream text(kaldex::test::file_text(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

class PageOutputsEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* tool : {"/usr/bin/gs", "/usr/bin/hp2xx"})
            if (access(tool, X_OK) != 0) GTEST_SKIP() << tool << " missing";
        // The program finds the stand-in spooler first on its PATH and keeps its temporary files
        // in a folder of the test's.
        const std::string bin = work_ + "/bin";
        spool_dir_ = work_ + "/spool";
        mkdir(bin.c_str(), 0700);
        mkdir(spool_dir_.c_str(), 0700);
        std::ofstream(bin + "/lpr") << "#!/bin/sh\n[ $# -eq 1 ] || exit 9\ncp \"$1\" '" << data_
                                    << "/spooled.ps' && echo \"$1\" > '" << data_ << "/lpr-argument'\n";
        chmod((bin + "/lpr").c_str(), 0700);
        const char* path = std::getenv("PATH");
        old_path_ = path ? path : "";
        setenv("PATH", (bin + ":" + old_path_).c_str(), 1);
        setenv("TMPDIR", spool_dir_.c_str(), 1);
    }
    void TearDown() override {
        if (!old_path_.empty()) setenv("PATH", old_path_.c_str(), 1);
        unsetenv("TMPDIR");
        EndToEnd::TearDown();
    }

    // The PostScript dialog of the caption: Destination item (0 Printer, 1 File), then OK.
    void postscript_dialog(const std::string& caption, int destination) {
        const std::map<int, Rect> controls = wait_dialog(caption);
        ASSERT_FALSE(controls.empty()) << "no dialog " << caption;
        focus_window("^" + std::regex_replace(caption, std::regex(R"([()])"), R"(\$&)") + "$");
        click_radio_item(controls.at(id_postscript_destination), destination, 2);
        ASSERT_TRUE(click_control(controls, id_ok));
    }

    // An EPS file of the default frame: its comment lines, and ghostscript finds the edges in it.
    void expect_eps_of_the_frame(const std::string& path) {
        const std::vector<std::string> lines = text_lines(path);
        ASSERT_GT(lines.size(), 50u) << path;
        EXPECT_EQ(lines[0], "%!PS-Adobe-3.0 EPSF-3.0");
        EXPECT_EQ(lines[1], "%%BoundingBox: 18 468 306 756");
        EXPECT_EQ(lines.back(), "end showpage");
        kaldex::test::expect_ghostscript_page(path, work_, frame_box, kaldex::test::dark, 100);
    }

    std::string spool_dir_, old_path_;
};

}  // namespace

TEST_F(PageOutputsEndToEnd, PostScriptPenPlotterAndPrintThroughTheFileMenu) {
    write_cube("cube.kdx");
    start_program({"cube.kdx"});
    const std::string window = wait_for_window("^KALDEX \\[cube\\.kdx\\]$");
    ASSERT_FALSE(window.empty()) << "no graphics window";
    Rect canvas;
    ASSERT_TRUE(wait_for_drawing(1, canvas));
    pause_ms(1000);

    // File > PostScript to an EPS file.
    const std::string eps = data_ + "/cube.eps";
    file_item_from_bottom(window, postscript_item);
    postscript_dialog("Direct PostScript Output - Crystal Drawing", 1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(save_in_chooser("^Write an EPS File$", eps)) << "no EPS chooser";
    ASSERT_TRUE(wait_for_file(eps));
    expect_eps_of_the_frame(eps);

    // File > Pen Plotter to a plot file that hp2xx reads.
    const std::string pgl = data_ + "/cube.pgl";
    ASSERT_TRUE(write_pen_plot(window, pgl)) << "no pen-plotter dialog, chooser or file";
    const std::string plot = kaldex::test::file_text(pgl);
    EXPECT_EQ(plot.rfind(" IN ;\r\n VS 30 ;\r\n", 0), 0u);
    EXPECT_GT(std::count(plot.begin(), plot.end(), '\n'), 20) << "no lines of the cube";
    std::string report;
    EXPECT_EQ(kaldex::test::hp2xx_read(pgl, work_ + "/cube.pbm", &report), 0) << report;
    // With the default settings (one pen, number 0) the plot has ink.
    EXPECT_LT(kaldex::test::ink_fraction_free(work_ + "/cube.pbm"), 0.9999) << "the plot draws nothing";

    // File > Print (Ctrl+P) to the printer: the stand-in spooler gets a temporary file of the
    // page, which is gone afterwards.
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+p"}, tool_env());
    postscript_dialog("Printing (PostScript) - Crystal Drawing", 0);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(wait_for_file(data_ + "/lpr-argument")) << "the spooler was not run";
    const std::vector<std::string> argument = text_lines(data_ + "/lpr-argument");
    ASSERT_EQ(argument.size(), 1u);
    EXPECT_EQ(argument[0].rfind(spool_dir_ + "/", 0), 0u) << argument[0];
    const std::vector<std::string> page = text_lines(data_ + "/spooled.ps");
    ASSERT_GT(page.size(), 50u);
    EXPECT_EQ(page[1], "true setstrokeadjust");
    for (const std::string& line : page) EXPECT_NE(line.rfind("%%", 0), 0u) << line;
    kaldex::test::expect_ghostscript_page(data_ + "/spooled.ps", work_, frame_box, kaldex::test::dark, 100);
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (std::filesystem::exists(argument[0]) && Clock::now() < end) pause_ms(100);
    EXPECT_FALSE(std::filesystem::exists(argument[0])) << "the temporary file was left";
    for (const auto& entry : std::filesystem::directory_iterator(spool_dir_))
        EXPECT_EQ(entry.path().filename().string().rfind("kaldex", 0), std::string::npos) << entry.path();

    // File > Print to a file: the EPS chooser.
    const std::string printed = data_ + "/printed.eps";
    run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+p"}, tool_env());
    postscript_dialog("Printing (PostScript) - Crystal Drawing", 1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(save_in_chooser("^Write an EPS File$", printed)) << "no EPS chooser";
    ASSERT_TRUE(wait_for_file(printed));
    expect_eps_of_the_frame(printed);
    EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
}
