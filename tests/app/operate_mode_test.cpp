// Modes > Operate and the import's own switch out of the Cartesian mode: the data set of the mode
// left behind is gone, so that no road offers to save it and none writes what is left in memory
// over the file it came from; changed data are offered for saving, in their own mode, before the
// switch.
#include "app_test_env.h"
#include "file_text.h"

#include "data_open.h"
#include "data_save.h"
#include "datafiles/kdx_write.h"
#include "dialogs/base/choosers.h"
#include "grax_ids.h"
#include "one_file_import.h"

using namespace app_test;

namespace {

const char* const to_cartesian = "Do you want to switch to Cartesian (QKALDEX) mode ?";
const char* const to_crystal = "Do you want to switch to Standard (KALDEX) mode ?";


class OperateMode : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_operate_");
        wxgen.auto_recalc = 0;
    }
    void TearDown() override {
        kaldex::set_file_selector({});
        bc.cartesian_mode = 0;
        close_cube_in(dir_);
    }

    struct Road {
        const char* file;
        int command;
        const char* question;
    };
    static constexpr Road roads[] = {{"cube.kdx", ID_OPERATE_CARTESIAN, to_cartesian},
                                     {"cartesian_cube.kdx", ID_OPERATE_CRYSTAL, to_crystal}};

    std::string dir_;
};

}  // namespace

TEST_F(OperateMode, AfterTheSwitchNoRoadOffersToSaveOverTheFile) {
    for (const Road& road : roads) {
        SCOPED_TRACE(road.file);
        wxgen.data_modified = false;  // as the program starts
        open_example(dir_, road.file);
        ASSERT_NE(graphics_window(), nullptr);
        const std::string path = dir_ + "/" + road.file;
        const std::string stored = kaldex::test::file_text(path);
        {
            kaldex::test::ScriptedSeam seam;  // any other question fails
            seam.expect(road.question, "", wxOK);
            command(graphics_window(), road.command);
            EXPECT_TRUE(seam.done());
        }
        EXPECT_EQ(wxgen.data_state, data_state_none);

        // Save As asks for no file; Close asks nothing; the file is as it was.
        bool chooser = false;
        kaldex::set_file_selector([&chooser](const kaldex::FileRequest&) {
            chooser = true;
            return wxString();
        });
        kaldex::test::ScriptedSeam seam;
        command(graphics_window(), ID_GRAX_SAVEAS);
        EXPECT_FALSE(chooser) << "Save As offered to save data that are gone";
        graphics_window()->Close();
        settle();
        EXPECT_EQ(grframe, nullptr);
        EXPECT_EQ(kaldex::test::file_text(path), stored);
        // New and the other commands that replace the data set ask nothing either.
        EXPECT_TRUE(save_queries());
        kaldex::set_file_selector({});
    }
}

TEST_F(OperateMode, ChangedDataAreSavedInTheirOwnModeBeforeTheSwitch) {
    for (const Road& road : roads) {
        SCOPED_TRACE(road.file);
        open_example(dir_, road.file);
        ASSERT_NE(graphics_window(), nullptr);
        const std::string path = dir_ + "/" + road.file;
        wxgen.data_modified = true;
        const std::string expected = dir_ + "/expected.kdx";
        int error = -1;
        finoutw(expected.c_str(), error);
        ASSERT_EQ(error, 0);
        {
            kaldex::test::ScriptedSeam seam;
            seam.expect(road.question, "", wxOK).expect(road.file, "Save changes to file:", wxYES);
            command(graphics_window(), road.command);
            EXPECT_TRUE(seam.done());
        }
        EXPECT_EQ(kaldex::test::file_text(path), kaldex::test::file_text(expected));

        // Back again: the data of the other mode are gone, nothing is offered.
        const Road& back = road.command == ID_OPERATE_CARTESIAN ? roads[1] : roads[0];
        {
            kaldex::test::ScriptedSeam seam;
            seam.expect(back.question, "", wxOK);
            command(graphics_window(), back.command);
            EXPECT_TRUE(seam.done());
        }
        kaldex::test::ScriptedSeam seam;
        graphics_window()->Close();
        settle();
        EXPECT_EQ(kaldex::test::file_text(path), kaldex::test::file_text(expected));
    }
}

// An import leaves the Cartesian mode only after the changed Cartesian data were offered for
// saving in their own mode; it replaces them (they are no host for a crystallographic guest), and
// an import that reads nothing leaves the data and their mode as they were.
TEST_F(OperateMode, AnImportLeavesTheCartesianModeAfterSavingInIt) {
    const std::string cif = dir_ + "/halite.cif";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/import/cif_files/ase_halite.cif", cif);
    wxgen.data_modified = false;
    open_example(dir_, "cartesian_cube.kdx");
    ASSERT_NE(graphics_window(), nullptr);
    ASSERT_EQ(bc.cartesian_mode, 1);
    wxgen.data_modified = true;
    const int forms = bc.nform;
    const std::string path = dir_ + "/cartesian_cube.kdx";
    const std::string expected = dir_ + "/expected.kdx";
    int error = -1;
    finoutw(expected.c_str(), error);
    ASSERT_EQ(error, 0);
    const char* const leave = "KALDEX is in QKALDEX mode and imports are crystallographic - do you want to switch to "
                              "standard mode ?";
    {
        OneFileImport choices(dir_ + "/missing.cif");
        kaldex::test::ScriptedSeam seam;
        seam.expect(leave, "", wxOK).expect("cartesian_cube.kdx", "Save changes to file:", wxNO);
        seam.allow_any(wxOK);  // the import's report of the missing file
        doopenimport(3);
        EXPECT_TRUE(seam.done());
    }
    EXPECT_EQ(bc.cartesian_mode, 1);
    EXPECT_EQ(bc.nform, forms);
    EXPECT_TRUE(wxgen.data_modified);
    {
        OneFileImport choices(cif);
        kaldex::test::ScriptedSeam seam;
        seam.expect(leave, "", wxOK).expect("cartesian_cube.kdx", "Save changes to file:", wxYES);
        seam.allow_any(wxNO);  // no calculation
        doopenimport(3);
        EXPECT_TRUE(seam.done());
        for (const auto& prompt : seam.seen()) EXPECT_EQ(prompt.text.find("already present"), std::string::npos);
        settle();
    }
    EXPECT_EQ(kaldex::test::file_text(path), kaldex::test::file_text(expected));
    EXPECT_EQ(bc.cartesian_mode, 0);
    EXPECT_EQ(bc.ncrystal, 1);
    wxgen.data_modified = false;
}
