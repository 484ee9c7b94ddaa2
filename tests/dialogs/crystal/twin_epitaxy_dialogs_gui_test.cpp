// The twin, composition-plane, striation, fill and epitaxy dialogs on the screen: captions,
// labels, what their buttons do and what OK stores, driven from inside their modal loops.
#include "base/gui_test_env.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <wx/listbox.h>
#include <wx/radiobox.h>

#include "choosers.h"
#include "crystal_fixture.h"
#include "epitaxy_list.h"
#include "fills.h"
#include "kdx_read.h"
#include "model/calc.h"
#include "scripted_seam.h"
#include "striations.h"
#include "twins.h"

namespace {

using kaldex::test::click;
using kaldex::test::field_value;
using kaldex::test::ScriptedSeam;
using kaldex::test::type_text;
using kaldex::test::when_modal;

using kaldex::test::label;

void choose(wxDialog& d, int id, int item) {
    auto* box = wxDynamicCast(d.FindWindow(id), wxRadioBox);
    ASSERT_NE(box, nullptr);
    box->SetSelection(item);
}

wxListBox* list_of(wxDialog& d, int id = 6024) { return wxDynamicCast(d.FindWindow(id), wxListBox); }

const std::string samples = std::string(KALDEX_SOURCE_DIR) + "/examples/";

// The cube of the examples as the host of the guests read from files.
void read_cube_host() {
    set_capacity_words();
    int error = -1;
    finoutr(0, (samples + "cube.kdx").c_str(), error);
    ASSERT_EQ(error, 0);
    std::strcpy(wxgen.data_dir, "/tmp");
}

class TwinEpitaxyDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        crystal_test::reset_crystal_model();
        crystal_test::full_record_tables();
        bc.twin_scale_step = 0.00001;
        wxgen.omit_save_queries = 1;
    }
    void TearDown() override { EXPECT_TRUE(seam.done()); }
    ScriptedSeam seam;
};

TEST_F(TwinEpitaxyDialogs, TwinOperatorsAddNextCancelAndTheAngleLimit) {
    when_modal([](wxDialog& twins) {
        EXPECT_EQ(twins.GetTitle(), "Twins");
        // Add, Next (the first saved), Cancel: neither stays.
        when_modal([](wxDialog& editor) {
            EXPECT_EQ(editor.GetTitle(), "Twin Operator");
            EXPECT_EQ(label(editor, 6017), "Add twin operator number 1");
            EXPECT_EQ(label(editor, 6041), "New");
            EXPECT_EQ(field_value(editor, 6019), "180");
            type_text(editor, 6036, "1");
            click(editor, 6041);
            EXPECT_EQ(label(editor, 6017), "Add twin operator number 2");
            EXPECT_EQ(bc.ntwin, 2);
            click(editor, id_dialog_cancel);
        });
        click(twins, 6027);
        EXPECT_EQ(bc.ntwin, 0);
        when_modal([](wxDialog& editor) {
            type_text(editor, 6036, "1");
            click(editor, id_dialog_ok);
        });
        click(twins, 6027);
        EXPECT_EQ(bc.ntwin, 1);

        // Revise: the spinel law, with an angle over the limit refused first.
        when_modal([](wxDialog& editor) {
            EXPECT_EQ(label(editor, 6017), "Revise twin operator number 1");
            choose(editor, 6092, 1);
            type_text(editor, 6019, "400");
            for (int id : {6036, 6037, 6039}) type_text(editor, id, "1");
            click(editor, id_dialog_ok);
            EXPECT_TRUE(editor.IsModal());
            type_text(editor, 6019, "0");
            click(editor, id_dialog_ok);
        });
        list_of(twins)->SetSelection(0);
        click(twins, 6360);
        EXPECT_EQ(list_of(twins)->GetString(0), "   1  Rotation        1     1     1     180.00");

        // A parent that names no earlier operator is refused.
        when_modal([](wxDialog& editor) {
            type_text(editor, 6188, "1");
            click(editor, id_dialog_ok);
            EXPECT_TRUE(editor.IsModal());
            click(editor, id_dialog_cancel);
        });
        click(twins, 6360);
        choose(twins, 6092, 1);
        click(twins, id_dialog_ok);
    });
    seam.expect("Value of 400 is higher than limit of 359.9", "Error retrieving number from input box")
        .expect("The parent twin must be between 0 and 0", "Message");
    ASSERT_TRUE(run_twins_dialog(nullptr));
    EXPECT_EQ(bc.twin_type[1], 2);
    EXPECT_DOUBLE_EQ(bc.twin_angle[1], 180.0);
    EXPECT_EQ(bc.twin_parent[1], 0);
    EXPECT_EQ(bc.twin_kind, 2);
    EXPECT_EQ(bc.twin_state, 1);
}

TEST_F(TwinEpitaxyDialogs, CompositionPlanesFromTheTwinsDialog) {
    when_modal([](wxDialog& twins) {
        when_modal([](wxDialog& planes) {
            EXPECT_EQ(planes.GetTitle(), "Compositon Planes");
            when_modal([](wxDialog& editor) {
                EXPECT_EQ(editor.GetTitle(), "Composition Plane Data");
                EXPECT_EQ(wxDynamicCast(editor.FindWindow(6092), wxRadioBox)->GetSelection(), 1);
                EXPECT_EQ(field_value(editor, 6039), "0");
                type_text(editor, 6036, "1");
                click(editor, 6041);
                EXPECT_EQ(label(editor, 6017), "Add composition plane number 2");
                EXPECT_EQ(wxDynamicCast(editor.FindWindow(6092), wxRadioBox)->GetSelection(), 0);
                for (int id : {6036, 6037, 6039}) type_text(editor, id, "1");
                choose(editor, 6092, 1);
                click(editor, id_dialog_ok);
            });
            click(planes, 6027);
            ASSERT_EQ(list_of(planes)->GetCount(), 2u);
            EXPECT_EQ(list_of(planes)->GetString(0), "    1       1     0     0");
            EXPECT_EQ(list_of(planes)->GetString(1), "    2       1     1     1");
            click(planes, id_dialog_ok);
        });
        click(twins, 6359);
        click(twins, id_dialog_cancel);
    });
    EXPECT_FALSE(run_twins_dialog(nullptr));
    EXPECT_EQ(bc.ncplane, 0) << "Cancel of the twins takes back the planes made from it";
}

// Composition planes left without a twin operator are asked about at OK of the twins dialog: No
// keeps the dialog open, Yes deletes them, so that no plane stays that no file keeps. Both roads:
// the twin of the contact twin deleted, and a plane added on a crystal without a twin. The
// epitaxy dialog that deletes the twins deletes their planes with them.
TEST_F(TwinEpitaxyDialogs, CompositionPlanesWithoutATwinAreNotKeptSilently) {
    const std::string one_plane =
        "Composition planes need a twin operator - without one the 1 composition plane would be neither "
        "calculated nor saved - do you want to delete it ?\n(No: back to the twins, to add an operator)";
    set_capacity_words();
    int error = -1;
    finoutr(0, (samples + "contact_twin.kdx").c_str(), error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(bc.ncplane, 1);
    when_modal([](wxDialog& twins) {
        list_of(twins)->SetSelection(0);
        click(twins, 6026);
        EXPECT_EQ(bc.ntwin, 0);
        click(twins, id_dialog_ok);
        EXPECT_TRUE(twins.IsModal()) << "No closed the dialog";
        EXPECT_EQ(bc.ncplane, 1);
        click(twins, id_dialog_ok);
    });
    seam.expect("Delete twin operator number 1 ?", "", wxYES).expect(one_plane, "", wxNO).expect(one_plane, "", wxYES);
    ASSERT_TRUE(run_twins_dialog(nullptr));
    EXPECT_EQ(bc.ncplane, 0);
    EXPECT_EQ(bc.twin_state, step_off);

    crystal_test::reset_crystal_model();
    crystal_test::full_record_tables();
    bc.twin_scale_step = 0.00001;
    when_modal([](wxDialog& twins) {
        when_modal([](wxDialog& planes) {
            when_modal([](wxDialog& editor) {
                for (int id : {6036, 6037, 6039}) type_text(editor, id, "1");
                click(editor, id_dialog_ok);
            });
            click(planes, 6027);
            click(planes, id_dialog_ok);
        });
        click(twins, 6359);
        click(twins, id_dialog_ok);
        EXPECT_TRUE(twins.IsModal()) << "No closed the dialog";
        click(twins, id_dialog_cancel);
    });
    seam.expect(one_plane, "", wxNO);
    EXPECT_FALSE(run_twins_dialog(nullptr));
    EXPECT_EQ(bc.ncplane, 0);

    error = -1;
    finoutr(0, (samples + "contact_twin.kdx").c_str(), error);
    ASSERT_EQ(error, 0);
    when_modal([](wxDialog& list) { click(list, id_dialog_ok); });
    seam.expect("Twins are present - do you want to delete them ?", "", wxYES);
    ASSERT_TRUE(run_epitaxy_dialog(nullptr));
    EXPECT_EQ(bc.ntwin, 0);
    EXPECT_EQ(bc.ncplane, 0) << "the planes of the deleted twins stay";
}

TEST_F(TwinEpitaxyDialogs, StriationsNewRecordAndCrystalLimit) {
    when_modal([](wxDialog& list) {
        EXPECT_EQ(list.GetTitle(), "Striations");
        when_modal([](wxDialog& editor) {
            EXPECT_EQ(editor.GetTitle(), "Striation Data");
            EXPECT_EQ(field_value(editor, 6479), "1");
            EXPECT_EQ(field_value(editor, 6484), "1");
            EXPECT_EQ(field_value(editor, 6485), "0.1");
            type_text(editor, 6486, "101");
            click(editor, id_dialog_ok);
            EXPECT_TRUE(editor.IsModal());
            type_text(editor, 6486, "2");
            click(editor, id_dialog_ok);
        });
        click(list, 6027);
        EXPECT_EQ(list_of(list)->GetString(0), "  1     1     0     0       0     0     1   0.1000");
        type_text(list, 6488, "3.5");
        click(list, id_dialog_ok);
    });
    seam.expect("Value of 101 is higher than limit of 100", "Error retrieving integer from input box");
    ASSERT_TRUE(run_striations_dialog(nullptr));
    EXPECT_EQ(bc.striation_crystal[1], 2);
    EXPECT_DOUBLE_EQ(bc.striation_max_length, 3.5);
}

TEST_F(TwinEpitaxyDialogs, FillAllFormsAndTheFillEditor) {
    crystal_test::add_forms(3);
    when_modal([](wxDialog& list) {
        EXPECT_EQ(list.GetTitle(), "Face or Form Fills");
        click(list, 6078);
        ASSERT_EQ(list_of(list)->GetCount(), 3u);
        when_modal([](wxDialog& editor) {
            EXPECT_EQ(editor.GetTitle(), "Face or Form Fill Data");
            EXPECT_EQ(label(editor, 6017), "Add fill number 4");
            type_text(editor, 6088, "300");
            click(editor, id_dialog_ok);
            EXPECT_TRUE(editor.IsModal());
            click(editor, id_dialog_cancel);
        });
        click(list, 6027);
        EXPECT_EQ(bc.nfill, 3);
        click(list, id_dialog_ok);
    });
    seam.expect("Face and/or form fills already exist - do you want to delete them ?", "", wxOK);
    seam.expect("Color values must be between 0 and 255", "Message");
    bc.nfill = 1;  // one fill already there: Fill All Forms asks first
    ASSERT_TRUE(run_fills_dialog(nullptr));
    EXPECT_EQ(bc.fills_state, 2);
    EXPECT_EQ(bc.fill_kind[3], 1);
}

TEST_F(TwinEpitaxyDialogs, EpitaxyAddCheckAndCancel) {
    when_modal([](wxDialog& list) {
        EXPECT_EQ(list.GetTitle(), "Epitaxial Crystals");
        EXPECT_EQ(list_of(list, 6382)->GetString(0), "   1    Main crystal");
        when_modal([](wxDialog& editor) {
            EXPECT_EQ(editor.GetTitle(), "Epitaxial Relations");
            EXPECT_EQ(label(editor, 6017), "Epitaxial crystal number 2");
            EXPECT_EQ(label(editor, 6055), "(center-center)");
            click(editor, id_dialog_ok);
            EXPECT_TRUE(editor.IsModal());
            for (auto [id, text] : {std::pair{6362, "1"}, std::pair{6366, "1"}, std::pair{6370, "1"},
                                    std::pair{6371, "1"}})
                type_text(editor, id, text);
            type_text(editor, 6374, "0.5");
            click(editor, id_dialog_ok);
        });
        click(list, 6027);
        EXPECT_EQ(list_of(list, 6382)->GetString(1).ToStdString(), "   2       1     0     0       0     0     1   ");
        // Add, then Cancel: the new guest goes again.
        when_modal([](wxDialog& editor) { click(editor, id_dialog_cancel); });
        click(list, 6027);
        EXPECT_EQ(bc.ncrystal, 2);
        click(list, id_dialog_ok);
    });
    seam.expect("Host face: all indices equal zero", "Message")
        .expect("Host vector: all indices equal zero", "Message")
        .expect("Guest face: all indices equal zero", "Message")
        .expect("Guest vector: all indices equal zero", "Message");
    ASSERT_TRUE(run_epitaxy_dialog(nullptr));
    EXPECT_EQ(bc.epitaxy_state, 1);
    EXPECT_DOUBLE_EQ(bc.epi_dist[2], 0.5);
    EXPECT_EQ(bc.epi_hkl[2][2][2], 1);
}

// Read from File: the chooser "Open a KALDEX data file"; the file's crystal becomes guest 2 while
// the current data file keeps its name and path (Save must not write into the guest's file).
TEST_F(TwinEpitaxyDialogs, ReadingAGuestKeepsTheCurrentDataFile) {
    read_cube_host();
    std::strcpy(wxgen.file_path, "/data/host.kdx");
    std::strcpy(wxgen.file_name, "host.kdx");
    kaldex::FileRequest asked;
    const std::string guest = samples + "octahedron.kdx";
    auto previous = kaldex::set_file_selector([&](const kaldex::FileRequest& request) {
        asked = request;
        return wxString(guest);
    });
    EXPECT_EQ(openafile(1), 2);
    kaldex::set_file_selector(previous);
    EXPECT_EQ(asked.title, "Open a KALDEX data file");
    EXPECT_EQ(bc.ncrystal, 2);
    EXPECT_STREQ(bc.crystal_title[2], "Octahedron");
    EXPECT_STREQ(wxgen.file_path, "/data/host.kdx");
    EXPECT_STREQ(wxgen.file_name, "host.kdx");

    // A cancelled chooser reads nothing.
    previous = kaldex::set_file_selector([](const kaldex::FileRequest&) { return wxString(); });
    EXPECT_EQ(openafile(1), 0);
    kaldex::set_file_selector(previous);
    EXPECT_EQ(bc.ncrystal, 2);

    // A file that holds no crystal (here an empty one) is named in one message; no guest is added.
    const std::string empty = std::string(testing::TempDir()) + "kaldex_empty_guest.kdx";
    std::ofstream(empty).close();
    previous = kaldex::set_file_selector([&](const kaldex::FileRequest&) { return wxString(empty); });
    seam.expect("Could not read the data file:\n" + empty + "\nNo epitaxial crystal was read from it", "Message",
                wxOK);
    EXPECT_EQ(openafile(1), 0);
    kaldex::set_file_selector(previous);
    std::remove(empty.c_str());
    EXPECT_EQ(bc.ncrystal, 2);
}


// Read from File through the list: a file the reader refuses changes nothing, the modified flag
// included, also after the list's OK; a guest whose relation editor is cancelled goes again with its
// forms, as a cancelled Add does; the guest kept with OK is there after the list's OK.
TEST_F(TwinEpitaxyDialogs, ReadFromFileKeepsTheEditsAndDropsACancelledGuest) {
    read_cube_host();
    std::strcpy(bc.crystal_title[1], "Typed title");
    wxgen.data_modified = true;
    const int forms = bc.nform;

    const std::string empty = std::string(testing::TempDir()) + "kaldex_refused_empty.kdx";
    const std::string cut = std::string(testing::TempDir()) + "kaldex_refused_cut.kdx";
    std::ofstream(empty).close();
    std::ofstream(cut) << "Cut\n    32  m3m     0     1  5.83     0\n  10.0000000  10.00";
    std::vector<std::string> chosen = {empty, cut, samples + "octahedron.kdx", samples + "octahedron.kdx"};
    auto previous = kaldex::set_file_selector([&chosen](const kaldex::FileRequest&) {
        const std::string path = chosen.front();
        chosen.erase(chosen.begin());
        return wxString(path);
    });
    when_modal([forms](wxDialog& list) {
        for (int refused = 0; refused < 2; ++refused) {
            click(list, 6201);
            EXPECT_EQ(bc.ncrystal, 1);
            EXPECT_TRUE(wxgen.data_modified);
        }
        when_modal([](wxDialog& editor) { click(editor, id_dialog_cancel); });
        click(list, 6201);
        EXPECT_EQ(bc.ncrystal, 1) << "the guest whose relation was cancelled stays";
        EXPECT_EQ(bc.nform, forms);
        EXPECT_EQ(bc.epitaxy_state, 0);
        EXPECT_EQ(list_of(list, 6382)->GetCount(), 1u);
        when_modal([](wxDialog& editor) {
            // Host face (1 0 0), host vector [0 1 0], guest face (0 0 1), guest vector [1 0 0].
            const char* const relation = "100010001100";
            for (int i = 0; i < 12; ++i) type_text(editor, 6362 + i, std::string(1, relation[i]));
            type_text(editor, 6374, "0.5");
            click(editor, id_dialog_ok);
        });
        click(list, 6201);
        EXPECT_EQ(bc.ncrystal, 2);
        click(list, id_dialog_ok);
    });
    seam.allow_any(wxOK);  // the reader's messages about the refused files
    ASSERT_TRUE(run_epitaxy_dialog(nullptr));
    kaldex::set_file_selector(previous);
    std::remove(empty.c_str());
    std::remove(cut.c_str());
    EXPECT_TRUE(wxgen.data_modified);
    EXPECT_STREQ(bc.crystal_title[1], "Typed title");
    EXPECT_EQ(bc.ncrystal, 2);
    EXPECT_STREQ(bc.crystal_title[2], "Octahedron");
    EXPECT_TRUE(chosen.empty());
}

// In Cartesian mode Read from File refuses a sixth crystal as Add and Duplicate do, before the
// file chooser.
TEST_F(TwinEpitaxyDialogs, CartesianReadFromFileRefusesASixthCrystal) {
    bc.cartesian_mode = 1;
    bc.ncrystal = 5;
    for (int i = 2; i <= 5; ++i) bc.xtl_form_first[i] = 1, bc.xtl_form_last[i] = 0;
    bool chooser = false;
    auto previous = kaldex::set_file_selector([&chooser](const kaldex::FileRequest&) {
        chooser = true;
        return wxString();
    });
    when_modal([](wxDialog& list) {
        click(list, 6201);
        click(list, id_dialog_cancel);
    });
    seam.expect("Limit reached for crystals with symmetry matrices: 5", "Warning");
    EXPECT_FALSE(run_epitaxy_dialog(nullptr));
    kaldex::set_file_selector(previous);
    EXPECT_FALSE(chooser);
    EXPECT_EQ(bc.ncrystal, 5);
}

// Duplicate in Cartesian mode: the copy's relation editor starts with the placement the copy was
// given (host face 1 0 0, guest face -1 0 0, both vectors 0 0 1), as in standard mode; kept after
// the editor's Cancel, the copy is calculated and placed without a message.
TEST_F(TwinEpitaxyDialogs, CartesianDuplicateStartsWithAValidRelation) {
    set_capacity_words();
    bc.cartesian_mode = 1;
    int error = -1;
    finoutr(0, (samples + "cartesian_cube.kdx").c_str(), error);
    ASSERT_EQ(error, 0);
    when_modal([](wxDialog& list) {
        when_modal([](wxDialog& editor) {
            EXPECT_EQ(editor.GetTitle(), "Epitaxial Relations (Cartesian)");
            // Host face, host vector, guest face, guest vector.
            const double relation[12] = {1, 0, 0, 0, 0, 1, -1, 0, 0, 0, 0, 1};
            for (int i = 0; i < 12; ++i) {
                double value = -9.0;
                EXPECT_TRUE(field_value(editor, 6362 + i).ToCDouble(&value)) << 6362 + i;
                EXPECT_DOUBLE_EQ(value, relation[i]) << "field " << 6362 + i;
            }
            click(editor, id_dialog_cancel);
        });
        click(list, 6383);
        EXPECT_EQ(bc.ncrystal, 2) << "the copy stays after Cancel";
        EXPECT_EQ(list_of(list, 6382)->GetString(1).ToStdString(),
                  "   2    1.0000  0.0000  0.0000   -1.0000  0.0000  0.0000   Cartesian-mode crystal");
        click(list, id_dialog_ok);
    });
    seam.expect("Duplicate main crystal ?", "", wxOK);
    ASSERT_TRUE(run_epitaxy_dialog(nullptr));
    EXPECT_TRUE(calcall_keeping_data()) << "the copy was not calculated";
    bc.cartesian_mode = 0;
}

}  // namespace
