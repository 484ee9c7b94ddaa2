// Every output of the graphics window is refused, with the canvas's own request, while the canvases
// have no picture of the data: after an import whose "calculate now" was answered No, after a data
// file whose calculation failed, and after an edit whose calculation failed.
#include "app_test_env.h"

#include <wx/dcmemory.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base_canvas.h"
#include "calculation.h"
#include "data_open.h"
#include "dialogs/base/choosers.h"
#include "grax_handlers.h"
#include "grax_ids.h"
#include "import/import_frame.h"
#include "one_file_import.h"
#include "model/user_seam.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace output_refusal_test_file {
using namespace app_test;

namespace {

// The scripted message in expect_every_output_refused is built from this text, so a change of the
// canvas's wording has to be made here too.
constexpr const char* refusal = "Hit Calculate to see structure";

// Answers the import's questions: replace the crystal, do not calculate now; OK to the rest.
class ImportAnswers : public kaldex::UserSeam {
public:
    // Installing the object is what diverts the program's questions to it. The seam it replaces is
    // kept and put back by the destructor, so an instance has to live in a block around the import
    // alone.
    ImportAnswers() : previous_(kaldex::set_user_seam(this)) {}
    ~ImportAnswers() override { kaldex::set_user_seam(previous_); }
    // Each text is recorded before it is answered, so asked keeps the order of the questions and
    // its last entry is the final one. Answers are chosen by a part of the text, because the full
    // text holds the file name: "The file halite.kdx has been imported - calculate now ?" gives
    // wxNO.
    int message(const std::string& text, const std::string&, long) override {
        asked.push_back(text);
        if (text.find("calculate now ?") != std::string::npos) return wxNO;
        if (text.find("already present") != std::string::npos) return wxYES;
        return wxOK;
    }
    void busy(bool) override {}
    void bell() override {}
    std::vector<std::string> asked;

private:
    kaldex::UserSeam* previous_;
};

// A modal dialog that opens while a refused command runs fails the test and is closed.
void close_any_dialog() {
    // CallAfter only queues the check. It runs when events are next handled, either inside the
    // modal loop of a dialog the command opened or in the later settle(), where it finds no
    // dialog. Without it a modal dialog would hold the test in ProcessEvent with nobody to close
    // it.
    wxTheApp->CallAfter([] {
        if (wxDialog* dialog = modal_dialog()) {
            ADD_FAILURE() << "the output opened " << dialog->GetTitle();
            dialog->EndModal(wxID_CANCEL);
        }
    });
}

class OutputRefusal : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_refusal_");
        std::strcpy(wxgen.program_dir, KALDEX_BIN_DIR);
        wxgen.auto_recalc = 0;
        // A path is handed out only while chosen_ is set, which expect_output_after_calculate
        // does. At any other time a request for a file is itself a failure, and the empty string
        // is returned.
        keep_selector_ = kaldex::set_file_selector([this](const kaldex::FileRequest& request) {
            if (!chosen_.empty()) return wxString::FromUTF8(chosen_);
            ADD_FAILURE() << "a file was asked for: " << request.title;
            return wxString();
        });
    }
    void TearDown() override {
        // The selector's lambda holds this fixture's address, so it must be replaced before the
        // fixture is destroyed.
        kaldex::set_file_selector(keep_selector_);
        wxgen.draw_mode = draw_mode_2d;
        close_cube_in(dir_);
    }

    bool canvas_draws() {
        wxBitmap bitmap(10, 10);
        wxMemoryDC dc(bitmap);
        // The result of getconstants on a small off-screen bitmap stands for whether the canvas
        // has a picture to draw.
        return graphics_window()->basecanvas->getconstants(dc);
    }

    // Every output, in the 2D and the OpenGL drawing, asks for Calculate and writes nothing.
    void expect_every_output_refused() {
        ASSERT_NE(graphics_window(), nullptr);
        EXPECT_FALSE(canvas_draws()) << "the canvas draws a crystal";
        struct Output {
            const char* what;
            int id;
            wxEventType event;
        } outputs[] = {
            {"Print", ID_GRAX_PRINT, wxEVT_MENU},
            {"left bar Print", ID_LEFT_PRINT, wxEVT_BUTTON},
            {"List Results", ID_GRAX_LIST_RESULTS, wxEVT_MENU},
            {"PostScript", ID_GRAX_POSTSCRIPT, wxEVT_MENU},
            {"Pen Plotter", ID_GRAX_PEN_PLOTTER, wxEVT_MENU},
            {"Raster", ID_GRAX_RASTER, wxEVT_MENU},
            {"Save Window", ID_GRAX_SAVE_WINDOW, wxEVT_MENU},
            {"VRML", ID_GRAX_VRML, wxEVT_MENU},
            {"POV-Ray", ID_GRAX_POVRAY, wxEVT_MENU},
            {"3D Print", ID_GRAX_PRINT3D, wxEVT_MENU},
            {"Rotation Movie", ID_ROT_MOVIE, wxEVT_MENU},
        };
        // Eleven outputs in two drawing modes make 22 refusals, each with its own seam and its own
        // count of files.
        for (const int mode : {draw_mode_2d, draw_mode_gl}) {
            wxgen.draw_mode = mode;
            for (const Output& o : outputs) {
                SCOPED_TRACE(std::string(o.what) + (mode == draw_mode_gl ? " (OpenGL)" : " (2D)"));
                const auto before = std::filesystem::directory_iterator(dir_);
                const std::size_t files = std::distance(before, std::filesystem::directory_iterator());
                // This has to be queued before the command, since ProcessEvent returns only after
                // the handler has finished.
                close_any_dialog();
                {
                    kaldex::test::ScriptedSeam seam;
                    seam.expect(refusal, "Message");
                    wxCommandEvent event(o.event, o.id);
                    event.SetEventObject(graphics_window());
                    graphics_window()->GetEventHandler()->ProcessEvent(event);
                    EXPECT_TRUE(seam.done()) << "not refused";
                }
                // Events still pending, among them the queued dialog check, are handled before the
                // files are counted again.
                settle();
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()),
                          static_cast<std::ptrdiff_t>(files))
                    << "a file was written";
            }
        }
        wxgen.draw_mode = draw_mode_2d;
    }

    // Calculate succeeds, and an output is written again.
    void expect_output_after_calculate() {
        {
            kaldex::test::ScriptedSeam quiet;
            command(graphics_window(), ID_GRAX_CALCULATE);
        }
        ASSERT_EQ(wxgen.calc_abort, 0);
        EXPECT_TRUE(canvas_draws());
        // A non-empty chosen_ makes the selector answer the POV-Ray output with this path. It is
        // cleared at the end so that later requests for a file fail again.
        chosen_ = dir_ + "/after.pov";
        kaldex::test::ScriptedSeam quiet;
        command(graphics_window(), ID_GRAX_POVRAY);
        EXPECT_TRUE(std::filesystem::exists(chosen_)) << "the output is refused after a good calculation";
        chosen_.clear();
    }

    std::string dir_, chosen_;
    kaldex::FileSelector keep_selector_;
};

}  // namespace

TEST_F(OutputRefusal, AfterAnImportNotCalculated) {
    ASSERT_TRUE(open_cube_in(dir_));
    const std::string cif = dir_ + "/halite.cif";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/import/cif_files/ase_halite.cif", cif);
    {
        OneFileImport choices(cif);
        ImportAnswers answers;
        doopenimport(3);
        ASSERT_FALSE(answers.asked.empty());
        // The calculate question has to be the last one asked. Its answer No is what leaves the
        // imported crystal without a calculation.
        EXPECT_EQ(answers.asked.back(), "The file halite.kdx has been imported - calculate now ?");
    }
    settle();
    std::filesystem::remove(cif);
    wxgen.data_modified = false;
    expect_every_output_refused();
    expect_output_after_calculate();
}

TEST_F(OutputRefusal, AfterADataFileWhoseCalculationFailed) {
    write_crystal(dir_ + "/bad.kdx", "         1         0         0    -1.00000   0   0   0   0\n");
    {
        kaldex::test::ScriptedSeam seam;
        // The messages of the failing calculation are answered OK whatever their text, as only the
        // resulting calc_abort matters here.
        seam.allow_any(wxOK);
        act_on_command_line({"bad.kdx"}, dir_);
        settle();
    }
    ASSERT_NE(wxgen.calc_abort, 0) << "the calculation did not fail";
    expect_every_output_refused();
}

TEST_F(OutputRefusal, AfterAnEditWhoseCalculationFailed) {
    ASSERT_TRUE(open_cube_in(dir_));
    run_data_edit(
        *graphics_window(),
        [] {
            // The cube was opened with a good form, so the negative distance alone makes the next
            // calculation fail.
            bc.form_dist[1] = -1.0;
            return true;
        },
        DataEdit::needs_calculation);
    {
        kaldex::test::ScriptedSeam seam;
        seam.allow_any(wxOK);
        command(graphics_window(), ID_GRAX_CALCULATE);
    }
    ASSERT_NE(wxgen.calc_abort, 0) << "the calculation did not fail";
    expect_every_output_refused();
    bc.form_dist[1] = 1.0;
    // The distance is restored by a direct write, not through run_data_edit, so the need for a
    // calculation is noted by hand before Calculate is run.
    note_calculation_needed();
    expect_output_after_calculate();
}

}  // namespace output_refusal_test_file
