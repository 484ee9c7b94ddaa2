// Modes > Operate and the import's own switch out of the Cartesian mode: the data set of the mode
// left behind is gone, so that no road offers to save it and none writes what is left in memory
// over the file it came from; changed data are offered for saving, in their own mode, before the
// switch. Data typed after the switch are a new data set: they calculate and are saved under a new
// name.
#include "app_test_env.h"
#include "file_text.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "data_open.h"
#include "epi_panel.h"
#include "graphics_window.h"
#include "data_save.h"
#include "datafiles/kdx_write.h"
#include "dialogs/base/choosers.h"
#include "grax_ids.h"
#include "validialog.h"
#include "one_file_import.h"
#include "right_panel.h"
#include "settings_menu.h"
#include "model/model_snapshot.h"
#include <wx/checkbox.h>

// This file's own namespace: its names and its using directive reach no other file.
namespace operate_mode_test_file {
using namespace app_test;

namespace {

const char* const to_cartesian = "Do you want to switch to Cartesian (QKALDEX) mode ?";
const char* const to_crystal = "Do you want to switch to Standard (KALDEX) mode ?";

// Type text into field id of a dialog.
void type_into(wxDialog& dialog, int id, const char* text) {
    auto* field = wxDynamicCast(dialog.FindWindow(id), wxTextCtrl);
    ASSERT_NE(field, nullptr) << "no field " << id;
    field->SetValue(text);
}

// Press a button of the graphics window's bars.
void bar_button(wxWindow* window, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}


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

// Data typed after the switch through Input1 (a title, a symmetry) and the right bar's Add (a form)
// are entered into an empty form list: Calculate draws them, and Save As, or Close with Yes to
// "Save changes", writes them to a new file chosen under the name "Untitled.kdx"; the file of the
// mode left stays as it was.
TEST_F(OperateMode, DataTypedAfterTheSwitchCalculateAndAreSavedUnderANewName) {
    struct Case {
        Road road;
        std::function<void(wxDialog&)> symmetry;
        bool close_saves;  // Close saves them; otherwise File > Save As, then Close asks nothing
    };
    const std::string icosahedral = std::string(KALDEX_SOURCE_DIR) + "/examples/icosahedral.sym";
    const Case cases[] = {
        {roads[0], [&icosahedral](wxDialog& d) { type_into(d, 6019, icosahedral.c_str()); click(d, id_dialog_ok); },
         true},
        {roads[1],
         [](wxDialog& d) {
             const int m3m = 9117 + 31;
             wxCommandEvent choose(wxEVT_RADIOBUTTON, m3m);
             choose.SetEventObject(d.FindWindow(m3m));
             d.GetEventHandler()->ProcessEvent(choose);
             click(d, id_dialog_ok);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road.file);
        wxgen.data_modified = false;
        open_example(dir_, c.road.file);
        ASSERT_NE(graphics_window(), nullptr);
        const std::string path = dir_ + "/" + c.road.file;
        const std::string stored = kaldex::test::file_text(path);
        kaldex::test::ScriptedSeam seam;  // any message of a step fails
        seam.expect(c.road.question, "", wxOK);
        command(graphics_window(), c.road.command);
        ASSERT_TRUE(seam.done());
        ASSERT_NE(graphics_window()->rightbar, nullptr);
        EXPECT_EQ(graphics_window()->rightbar->formlist->GetCount(), 0u) << "the forms of the mode left are listed";

        // A change of the Settings enters no data.
        when_modal([](wxDialog& d) {
            auto* edges = wxDynamicCast(d.FindWindow(6085), wxCheckBox);
            ASSERT_NE(edges, nullptr);
            edges->SetValue(!edges->GetValue());
            click(d, id_dialog_ok);
        });
        g_OnSettingsPref();
        EXPECT_EQ(wxgen.data_state, data_state_none);

        when_modal([](wxDialog& d) {
            type_into(d, 6002, "Typed after the switch");
            click(d, id_dialog_ok);
        });
        command(graphics_window(), ID_IN1_TITLE_AXES);
        EXPECT_EQ(wxgen.data_state, data_state_entered) << "the typed title does not count";
        when_modal(c.symmetry);
        command(graphics_window(), ID_IN1_SYMMETRY);
        when_modal([](wxDialog& d) {
            for (auto [id, text] : {std::pair{6019, "1"}, std::pair{6036, "1"}, std::pair{6037, "1"},
                                    std::pair{6039, "1.2"}})
                type_into(d, id, text);
            click(d, id_dialog_ok);
        });
        bar_button(graphics_window(), ID_RIGHT_ADD);
        EXPECT_EQ(bc.nform, 1) << "the forms of the mode left are still there";
        EXPECT_EQ(graphics_window()->rightbar->formlist->GetCount(), 1u);
        command(graphics_window(), ID_GRAX_CALCULATE);
        EXPECT_EQ(wxgen.data_state, data_state_calculated) << "Calculate drew nothing";
        EXPECT_GT(bc.nface, 3);
        EXPECT_EQ(graphics_window()->GetTitle().ToStdString(), "KALDEX [Untitled.kdx]");

        const std::string saved = dir_ + "/typed.kdx";
        kaldex::FileRequest asked;
        kaldex::set_file_selector([&](const kaldex::FileRequest& request) {
            asked = request;
            return wxString(saved);
        });
        if (c.close_saves) {
            seam.expect("Untitled.kdx", "Save changes to file:", wxYES);
        } else {
            command(graphics_window(), ID_GRAX_SAVEAS);
            EXPECT_EQ(graphics_window()->GetTitle().ToStdString(), "KALDEX [typed.kdx]");
        }
        graphics_window()->Close();
        settle();
        EXPECT_TRUE(seam.done());
        kaldex::set_file_selector({});
        EXPECT_EQ(grframe, nullptr);
        EXPECT_EQ(asked.title, "Save a KALDEX data file");
        EXPECT_EQ(asked.name, "Untitled.kdx");
        EXPECT_EQ(kaldex::test::file_text(path), stored) << "the file of the mode left was written";
        EXPECT_EQ(kaldex::test::file_text(saved).rfind("Typed after the switch\n", 0), 0u);
        std::filesystem::remove(saved);
    }
}

// Which edits enter the data: only a change made while no data were entered; one that calculated
// them itself (a guest read from a file) keeps its state. Entered data have no file.
TEST_F(OperateMode, AnEditEntersDataOnlyAfterTheSwitch) {
    struct Case {
        int before;
        int after;
        bool change;
        bool enters;
    };
    const Case cases[] = {{data_state_none, data_state_none, true, true},
                          {data_state_none, data_state_calculated, true, true},
                          {data_state_none, data_state_none, false, false},
                          {data_state_entered, data_state_entered, true, false},
                          {data_state_calculated, data_state_calculated, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " " + std::to_string(c.after) + " " + std::to_string(c.change));
        std::strcpy(wxgen.file_path, "/data/left.kdx");
        std::strcpy(wxgen.file_name, "left.kdx");
        wxgen.data_modified = false;
        const auto before = take_snapshot();
        if (c.change) bc.crystal_title[1][0] ^= 1;
        wxgen.data_state = c.after;
        EXPECT_EQ(enter_typed_data(*before, c.before), c.enters);
        EXPECT_EQ(wxgen.data_state, c.after == data_state_none && c.enters ? data_state_entered : c.after);
        EXPECT_STREQ(wxgen.file_path, c.enters ? "" : "/data/left.kdx");
        EXPECT_STREQ(wxgen.file_name, c.enters ? "Untitled.kdx" : "left.kdx");
        EXPECT_EQ(wxgen.data_modified, c.enters);
        restore(*before);
    }
    wxgen.data_state = data_state_none;
    wxgen.data_modified = false;
}

// Every road of a crystal-data edit enters data typed while no data set is entered, as an
// operate-mode switch leaves it: an Input1 dialog, the right bar's Add, Revise (double click) and
// Delete, and the epitaxial bar's Calculate. Each starts from an opened file whose data no longer
// count as entered; after the edit they are a new data set without a file.
TEST_F(OperateMode, EveryEditRoadEntersDataTypedWithoutADataSet) {
    using kaldex::test::ScriptedSeam;
    const struct {
        const char* road;
        std::function<void(GraxFrame&, ScriptedSeam&)> edit;
    } cases[] = {
        {"Input1 Title+Axes",
         [](GraxFrame& w, ScriptedSeam&) {
             when_modal([](wxDialog& d) {
                 type_into(d, 6002, "Typed without a data set");
                 click(d, id_dialog_ok);
             });
             command(&w, ID_IN1_TITLE_AXES);
         }},
        {"right bar Add",
         [](GraxFrame& w, ScriptedSeam&) {
             when_modal([](wxDialog& d) {
                 for (auto [id, text] : {std::pair{6019, "1"}, std::pair{6036, "1"}, std::pair{6037, "0"},
                                         std::pair{6039, "1.2"}})
                     type_into(d, id, text);
                 click(d, id_dialog_ok);
             });
             bar_button(&w, ID_RIGHT_ADD);
         }},
        {"right bar Revise",
         [](GraxFrame& w, ScriptedSeam&) {
             w.rightbar->formlist->SetSelection(0);
             when_modal([](wxDialog& d) {
                 type_into(d, 6039, "1.7");
                 click(d, id_dialog_ok);
             });
             wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, ID_RIGHT_FORM_LIST);
             twice.SetInt(0);
             twice.SetEventObject(w.rightbar->formlist);
             w.rightbar->formlist->GetEventHandler()->ProcessEvent(twice);
         }},
        {"right bar Delete",
         [](GraxFrame& w, ScriptedSeam& seam) {
             w.rightbar->formlist->SetSelection(0);
             seam.allow_any(wxYES);  // the delete question
             bar_button(&w, ID_RIGHT_DELETE);
         }},
        {"epitaxial bar Calculate",
         [](GraxFrame& w, ScriptedSeam&) {
             ASSERT_NE(w.epibar, nullptr);
             auto* distance = wxDynamicCast(w.epibar->FindWindow(6374), wxTextCtrl);
             ASSERT_NE(distance, nullptr);
             distance->SetValue("0.4");
             bar_button(w.epibar, ID_EPI_CALCULATE);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        wxgen.data_modified = false;
        close_windows();
        open_example(dir_, "epitaxial_pair.kdx");
        GraxFrame* window = graphics_window();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->rightbar, nullptr);
        const std::string path = dir_ + "/epitaxial_pair.kdx";
        ASSERT_STREQ(wxgen.file_path, path.c_str());
        wxgen.data_state = data_state_none;  // as the switch leaves the data
        wxgen.data_modified = false;
        {
            ScriptedSeam seam;  // any other message fails
            c.edit(*window, seam);
            settle();
        }
        EXPECT_NE(wxgen.data_state, data_state_none) << "the typed data do not count";
        EXPECT_STREQ(wxgen.file_name, "Untitled.kdx");
        EXPECT_STREQ(wxgen.file_path, "");
        EXPECT_TRUE(wxgen.data_modified);
        EXPECT_EQ(window->GetTitle().ToStdString(), "KALDEX [Untitled.kdx]");
    }
    wxgen.data_modified = false;
}

}  // namespace operate_mode_test_file
