// The shell's roads that take epitaxial guests away or bring one in keep the form count with the
// crystals: closing the graphics window drops the guests with their forms, and an imported guest
// meets twins only after the question that deletes them, so that a save keeps what is shown.
#include "app_test_env.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data_open.h"
#include "datafiles/kdx_read.h"
#include "datafiles/kdx_write.h"
#include "import/import_frame.h"
#include "one_file_import.h"
#include "model/user_seam.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace guest_roads_test_file {
using namespace app_test;

namespace {

// Adds the import as an epitaxial crystal and gives the twins question its answer; No to saving.
class GuestImportAnswers : public kaldex::UserSeam {
public:
    explicit GuestImportAnswers(int twins_answer)
        : twins_answer_(twins_answer), previous_(kaldex::set_user_seam(this)) {}
    ~GuestImportAnswers() override { kaldex::set_user_seam(previous_); }
    int message(const std::string& text, const std::string&, long style) override {
        asked.push_back(text);
        if (text.find("already present") != std::string::npos) return wxNO;
        if (text == "Twins are present - do you want to delete them ?") return twins_answer_;
        return (style & wxYES_NO) ? wxNO : wxOK;
    }
    void busy(bool) override {}
    void bell() override {}
    std::vector<std::string> asked;

private:
    int twins_answer_;
    kaldex::UserSeam* previous_;
};

// While active is set, a modal dialog that opens fails the test and is cancelled.
void refuse_dialogs(std::shared_ptr<bool> active) {
    wxTheApp->CallAfter([active] {
        if (!*active) return;
        if (wxDialog* dialog = modal_dialog()) {
            ADD_FAILURE() << "the command opened " << dialog->GetTitle();
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        wxMilliSleep(5);
        refuse_dialogs(active);
    });
}

class GuestRoads : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_guests_");
        std::strcpy(wxgen.program_dir, KALDEX_BIN_DIR);
        wxgen.auto_recalc = 0;
    }
    void TearDown() override { close_cube_in(dir_); }

    // The relation editor of the imported guest, when it comes: OK, its title noted.
    void ok_to_relation_editor() {
        when_modal([this](wxDialog& d) {
            editor_title_ = d.GetTitle().utf8_str();
            click(d, 5100);
        });
    }

    std::string dir_;
    std::string editor_title_;
};

}  // namespace

TEST_F(GuestRoads, ClosingTheWindowDropsTheGuestsWithTheirForms) {
    open_example(dir_, "epitaxial_pair.kdx");
    ASSERT_NE(graphics_window(), nullptr);
    ASSERT_EQ(bc.ncrystal, 2);
    ASSERT_GT(bc.nform, bc.xtl_form_last[1]);
    {
        kaldex::test::ScriptedSeam seam;
        seam.allow_any(wxNO);
        graphics_window()->Close();
        settle();
    }
    EXPECT_EQ(bc.ncrystal, 1);
    EXPECT_EQ(bc.epitaxy_state, 0);
    EXPECT_EQ(bc.nform, bc.xtl_form_last[1]) << "the form count keeps the guest's forms";
}

TEST_F(GuestRoads, AGuestImportedBesideTwinsAsksToDeleteThem) {
    const std::string cif = dir_ + "/halite.cif";
    std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/import/cif_files/ase_halite.cif", cif);
    open_example(dir_, "contact_twin.kdx");
    ASSERT_NE(graphics_window(), nullptr);
    ASSERT_EQ(bc.ntwin, 1);
    const int forms = bc.nform;

    // No: the twins stay and nothing is imported.
    {
        OneFileImport choices(cif);
        GuestImportAnswers answers(wxNO);
        const auto importing = std::make_shared<bool>(true);
        refuse_dialogs(importing);
        doopenimport(3);
        *importing = false;
        settle();
        EXPECT_NE(std::find(answers.asked.begin(), answers.asked.end(),
                            "Twins are present - do you want to delete them ?"),
                  answers.asked.end());
    }
    EXPECT_EQ(bc.ntwin, 1);
    EXPECT_NE(bc.twin_state, 0);
    EXPECT_EQ(bc.epitaxy_state, 0);
    EXPECT_EQ(bc.nform, forms);

    // Yes: the twins go, the guest comes after the host's forms, and a save keeps it.
    {
        OneFileImport choices(cif);
        GuestImportAnswers answers(wxYES);
        ok_to_relation_editor();
        doopenimport(3);
        settle();
    }
    EXPECT_EQ(editor_title_, "Epitaxial Relations");
    EXPECT_EQ(bc.ntwin, 0);
    EXPECT_EQ(bc.twin_state, 0);
    ASSERT_EQ(bc.ncrystal, 2);
    EXPECT_NE(bc.epitaxy_state, 0);
    EXPECT_EQ(bc.xtl_form_first[2], bc.xtl_form_last[1] + 1);
    EXPECT_EQ(bc.xtl_form_last[2], bc.nform);

    const std::string saved = dir_ + "/pair.kdx";
    int err = -1;
    finoutw(saved.c_str(), err);
    ASSERT_EQ(err, 0);
    const int crystals = bc.ncrystal, all_forms = bc.nform;
    {
        kaldex::test::ScriptedSeam quiet;  // any message fails
        finoutr(0, saved.c_str(), err);
    }
    ASSERT_EQ(err, 0);
    EXPECT_EQ(bc.ncrystal, crystals);
    EXPECT_EQ(bc.nform, all_forms);
}

}  // namespace guest_roads_test_file
