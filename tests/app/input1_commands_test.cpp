// The Input1 commands of the graphics window: which dialog each opens for which crystal, and
// what they mark and recalculate afterwards.
#include "app_test_env.h"

#include "graphics_window.h"
#include "grax_commands.h"
#include "grax_ids.h"
#include "input1_commands.h"
#include "validialog.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace input1_commands_test_file {
using namespace app_test;

namespace {

class Input1Commands : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_input1_");
        ASSERT_TRUE(open_cube_in(dir_));
        wxgen.data_modified = false;
        wxgen.auto_recalc = 0;
    }
    void TearDown() override {
        bc.cartesian_mode = 0;
        close_cube_in(dir_);
    }
    GraxFrame& window() { return *graphics_window(); }

    std::string dir_;
};

}  // namespace

// Cancel changes no data, so nothing is marked modified and closing asks nothing.
TEST_F(Input1Commands, MenuItemsOpenTheDialogOfTheModeAndCancelMarksNothing) {
    struct Case {
        int id;
        int cartesian;
        const char* title;
    };
    const Case cases[] = {
        {ID_IN1_TITLE_AXES, 0, "Title - Axes"},
        {ID_IN1_SYMMETRY, 0, "Point Symmetry"},
        {ID_IN1_SYMMETRY, 1, "Symmetry - Cartesian Matrices"},
        {ID_IN1_FORMS, 0, "Forms List"},
        {ID_IN1_ANGLE, 0, "Interfacial Angle"},
        {ID_IN1_ANGLE, 1, "Interfacial Angle (Cartesian)"},
        {ID_IN1_DONNAY, 0, "Bravais/Donnay/Harker Morphology"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        bc.cartesian_mode = c.cartesian;
        bc.cur_crystal = 1;
        wxgen.data_modified = false;
        std::string seen;
        if (c.id == ID_IN1_SYMMETRY && c.cartesian) std::snprintf(bc.symmetry_file[1], path_len, "None");
        // The space-group list HALL.DAT is made in the program directory of the build.
        if (c.id == ID_IN1_DONNAY) std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", KALDEX_BIN_DIR);
        when_modal([&seen](wxDialog& d) {
            seen = d.GetTitle().ToStdString();
            click(d, id_dialog_cancel);
        });
        const std::string program_dir = wxgen.program_dir;
        command(&window(), c.id);
        std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", program_dir.c_str());
        EXPECT_EQ(seen, c.title);
        EXPECT_FALSE(wxgen.data_modified);
    }
}

TEST_F(Input1Commands, DonnayHarkerInCartesianModeIsAMessage) {
    bc.cartesian_mode = 1;
    kaldex::test::ScriptedSeam seam;
    seam.expect("Donnay-Harker morphology is not applicable to quasi-crystals", "Message");
    command(&window(), ID_IN1_DONNAY);
    EXPECT_FALSE(wxgen.data_modified) << "nothing changed";
}

}  // namespace input1_commands_test_file
