// The new-data sequence with its dialogs replaced by steps that leave what a user would enter:
// the questions in their order, the checks that send the user back, the unsaved "Untitled.kdx",
// and a cancelled sequence giving back the crystal that was there.
#include "new_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <wx/frame.h>

#include "../datafiles/kdx_fixture.h"
#include "data_open.h"
#include "dialogs/base/choosers.h"
#include "dialogs/base/shell_globals.h"
#include "point_symmetry.h"
#include "toolkit_env.h"

namespace {

const auto* const toolkit_environment = kaldex::test::use_toolkit();

using kaldex::test::ScriptedSeam;

const char* const defaults_question =
    "Entry of new data set - will step through Title/Axes, Symmetry and Forms dialogs - do you want to read "
    "default display variables ?";
const char* const donnay_question = "Do you want to use a Donnay-Harker list of forms (you must know the space group)?";
const char* const calculate_question = "New input completed - calculate now ?";

// Each step runs the action queued for it; an empty queue means the user closed the dialog.
struct Steps : NewDataSteps {
    std::vector<std::function<void()>> titles, symmetries, donnays, forms_steps;
    std::vector<std::string> order;
    static void run(std::vector<std::function<void()>>& queue) {
        if (queue.empty()) return;
        auto step = queue.front();
        queue.erase(queue.begin());
        step();
    }
    void title_axes() override {
        order.push_back("title");
        run(titles);
    }
    void symmetry() override {
        order.push_back("symmetry");
        run(symmetries);
    }
    void donnay_harker() override {
        order.push_back("donnay");
        run(donnays);
    }
    void forms() override {
        order.push_back("forms");
        run(forms_steps);
    }
};

class NewData : public ::testing::Test {
protected:
    void SetUp() override {
        kdx_test::start_state().put();
        std::snprintf(wxgen.data_dir, sizeof wxgen.data_dir, "%s", folder.c_str());
        wxgen.data_state = 0;
        wxgen.data_modified = false;
    }
    void TearDown() override { EXPECT_TRUE(seam.done()); }

    kaldex::test::TempDir dir{"kaldex_new_"};
    std::string folder = dir.path();
    ScriptedSeam seam;
    Steps steps;
};

TEST_F(NewData, TheCubeRoadEndsUnsavedAsUntitled) {
    steps.titles.push_back([] {
        kdx_test::set_title(1, "Cube");
        bc.xtl_system[1] = system_cubic;
    });
    steps.symmetries.push_back([] {});  // closed without choosing
    steps.symmetries.push_back([] { point_symmetry_store(31); });
    steps.forms_steps.push_back([] {});  // no form entered
    steps.forms_steps.push_back([] { kdx_test::add_form(1, 0, 0, 1.0); });
    seam.expect(defaults_question, "", wxNO)
        .expect("Symmetry group must be selected", "", wxOK)
        .expect(donnay_question, "", wxNO)
        .expect("Forms must be entered", "", wxOK)
        .expect(donnay_question, "", wxNO)
        .expect(calculate_question, "", wxYES);
    ASSERT_TRUE(enter_new_data(steps));
    EXPECT_EQ(steps.order, (std::vector<std::string>{"title", "symmetry", "symmetry", "forms", "forms"}));
    EXPECT_EQ(wxgen.data_state, 2) << "calculated";
    EXPECT_EQ(bc.nfaces_real, 6) << "a cube";
    EXPECT_STREQ(wxgen.file_name, "Untitled.kdx");
    EXPECT_STREQ(wxgen.file_path, "") << "no file until the user chooses one";
    EXPECT_TRUE(save_needs_a_name());
    EXPECT_TRUE(wxgen.data_modified);
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing is written";
}

TEST_F(NewData, TheDonnayHarkerRoadAndNoCalculation) {
    steps.titles.push_back([] {});
    steps.symmetries.push_back([] { point_symmetry_store(4); });
    steps.donnays.push_back([] { kdx_test::add_form(0, 1, 0, 1.0); });
    seam.expect(defaults_question, "", wxNO)
        .expect(donnay_question, "", wxYES)
        .expect(calculate_question, "", wxNO);
    ASSERT_TRUE(enter_new_data(steps));
    EXPECT_EQ(steps.order, (std::vector<std::string>{"title", "symmetry", "donnay"}));
    EXPECT_EQ(wxgen.data_state, 1);
}

// A new data set has no file until the user chooses one: saving it goes through the chooser,
// which starts in the default folder; a cancelled chooser writes nothing anywhere.
TEST_F(NewData, SavingTheUntitledDataSetAsksForItsFile) {
    steps.titles.push_back([] {});
    steps.symmetries.push_back([] { point_symmetry_store(4); });
    steps.forms_steps.push_back([] { kdx_test::add_form(0, 1, 0, 1.0); });
    seam.expect(defaults_question, "", wxNO).expect(donnay_question, "", wxNO).expect(calculate_question, "", wxNO);
    ASSERT_TRUE(enter_new_data(steps));
    ASSERT_TRUE(save_needs_a_name());

    wxgen.default_dir = wxString::FromUTF8(folder);
    std::vector<kaldex::FileRequest> asked;
    std::string answer;  // empty: the chooser is cancelled
    const kaldex::FileSelector previous = kaldex::set_file_selector([&](const kaldex::FileRequest& r) {
        asked.push_back(r);
        return wxString::FromUTF8(answer);
    });
    EXPECT_FALSE(write_data_set());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Save a KALDEX data file");
    EXPECT_EQ(asked[0].dir, wxString::FromUTF8(folder));
    EXPECT_EQ(asked[0].name, "Untitled.kdx");
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing is written";
    EXPECT_TRUE(wxgen.data_modified);
    EXPECT_TRUE(save_needs_a_name());

    answer = folder + "/chosen.kdx";
    EXPECT_TRUE(write_data_set());
    EXPECT_TRUE(std::filesystem::exists(answer));
    EXPECT_EQ(std::string(wxgen.file_path), answer);
    EXPECT_STREQ(wxgen.file_name, "chosen.kdx");
    EXPECT_FALSE(wxgen.data_modified);

    // Once it has a file, a save writes it there without asking.
    asked.clear();
    EXPECT_TRUE(write_data_set());
    EXPECT_TRUE(asked.empty());
    kaldex::set_file_selector(previous);
}

TEST_F(NewData, ACancelGivesBackTheCrystalThatWasThere) {
    kdx_test::model_cube();
    wxgen.data_state = 1;
    std::snprintf(wxgen.file_name, sizeof wxgen.file_name, "cube.kdx");
    const kdx_test::Blocks before = [] {
        kdx_test::Blocks b;
        b.take();
        return b;
    }();

    // Cancel at the defaults question, at "Symmetry group must be selected" and at "Forms must be
    // entered": each time the model is as before.
    seam.expect(defaults_question, "", wxCANCEL);
    EXPECT_FALSE(enter_new_data(steps));
    EXPECT_EQ(std::memcmp(&bc, before.model.get(), sizeof bc), 0);

    // A step that hit a capacity leaves no abort flag behind once it is taken back.
    wxgen.calc_abort = 0;
    steps.symmetries.push_back([] {
        bc.point_group[1] = 0;
        wxgen.calc_abort = 1;
    });
    seam.expect(defaults_question, "", wxNO).expect("Symmetry group must be selected", "", wxCANCEL);
    EXPECT_FALSE(enter_new_data(steps));
    EXPECT_EQ(std::memcmp(&bc, before.model.get(), sizeof bc), 0);
    EXPECT_EQ(wxgen.calc_abort, 0);

    // The view settings a step scaled (as Multiply does) come back too.
    const double displacement = wxgen.disp_h, fixed_scale = wxgen.fixed_scale_screen;
    steps.forms_steps.push_back([] {
        wxgen.disp_h += 2.0;
        wxgen.fixed_scale_screen *= 0.5;
    });
    seam.expect(defaults_question, "", wxNO)
        .expect(donnay_question, "", wxNO)
        .expect("Forms must be entered", "", wxCANCEL);
    EXPECT_FALSE(enter_new_data(steps));
    EXPECT_EQ(std::memcmp(&bc, before.model.get(), sizeof bc), 0);
    EXPECT_EQ(wxgen.disp_h, displacement);
    EXPECT_EQ(wxgen.fixed_scale_screen, fixed_scale);
    EXPECT_STREQ(wxgen.file_name, "cube.kdx");
    EXPECT_EQ(wxgen.data_state, 1);
}

TEST_F(NewData, CartesianModeAsksForASymmetryFile) {
    bc.cartesian_mode = 1;
    bc.symmetry_file[1][0] = '\0';
    steps.symmetries.push_back([] {});
    seam.expect(defaults_question, "", wxNO).expect("Symmetry file must be selected", "", wxCANCEL);
    EXPECT_FALSE(enter_new_data(steps));
}

TEST_F(NewData, CartesianModeGoesToTheFormsWithoutOfferingDonnayHarker) {
    bc.cartesian_mode = 1;
    steps.titles.push_back([] {});
    steps.symmetries.push_back([] { std::snprintf(bc.symmetry_file[1], path_len, "None"); });
    steps.forms_steps.push_back([] {});  // no form entered: asked again, then Cancel
    seam.expect(defaults_question, "", wxNO).expect("Forms must be entered", "", wxCANCEL);
    EXPECT_FALSE(enter_new_data(steps));
    EXPECT_EQ(steps.order, (std::vector<std::string>{"title", "symmetry", "forms"}));
}

TEST_F(NewData, ChangedDataAreOfferedForSavingFirst) {
    wxgen.data_state = data_state_entered;
    wxgen.data_modified = true;
    std::snprintf(wxgen.file_name, sizeof wxgen.file_name, "old.kdx");
    seam.expect("old.kdx", "Save changes to file:", wxCANCEL);
    EXPECT_FALSE(enter_new_data(steps));
    EXPECT_TRUE(steps.order.empty());
}

// The dialogs of the sequence stand over the window the user sees: the start window while it is
// shown, the graphics window once it exists (the start window hides then), else none.
TEST(NewDataParent, TheVisibleMainWindow) {
    auto* start = new wxFrame(nullptr, wxID_ANY, "start");
    iniframe = start;
    EXPECT_EQ(visible_main_window(), nullptr) << "a hidden start window";
    start->Show();
    EXPECT_EQ(visible_main_window(), start);
    auto* graphics = new wxFrame(start, wxID_ANY, "graphics");
    grframe = graphics;
    EXPECT_EQ(visible_main_window(), start) << "the graphics window is not shown yet";
    graphics->Show();
    start->Hide();
    EXPECT_EQ(visible_main_window(), graphics);
    grframe = iniframe = nullptr;
    start->Destroy();
}

}  // namespace
