// Every value that a Settings item or a side-bar field stores goes the one edit road when the
// calculation reads it or the data file keeps it: the data are marked modified, and the old
// crystal is never shown as if it were the new one. Which values those are is found from the
// data file that the writer makes and from the crystal that the calculation makes, before and
// after each control of the real dialogs and bars is changed, so a control added later is
// checked as well.
#include "app_test_env.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "calculation.h"
#include "datafiles/kdx_write.h"
#include "datafiles/settings_archive.h"
#include "datafiles/settings_config.h"
#include "dialogs/base/validialog.h"
#include "dialogs/output/preferences_dialog.h"
#include "epi_panel.h"
#include "grax_ids.h"
#include "left_panel.h"
#include "model/calc.h"
#include "model/model_snapshot.h"
#include "right_panel.h"
#include "twin_planes_fixture.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace data_edits_test_file {
using namespace app_test;
using kaldex::test::ScriptedSeam;

namespace {

constexpr int id_preferences = 24567;
constexpr int id_read_defaults = 24571;
constexpr int id_read_archive = 24573;
constexpr int id_edges_in_faces = 6085;
constexpr int id_stereo_angle = 6296;
constexpr int id_no_hw_opengl = 6572;

const char* const opengl_question =
    "Changing the hardware OpenGL setting may require closing KALDEX - 3D mode may not work until then.  "
    "Do you want to proceed?";

// The faces, corners and edges of the crystal the model holds, whatever way it is turned: the
// counts and the corners' distances from the origin.
std::string crystal_in_model() {
    std::string text = std::to_string(bc.nface) + " faces " + std::to_string(bc.ncorner) + " corners " +
                       std::to_string(bc.nedge) + " edges";
    std::vector<double> distances;
    for (int c = 1; c <= bc.ncorner && c <= cap_corners; ++c)
        distances.push_back(std::sqrt(bc.corner_x[c] * bc.corner_x[c] + bc.corner_y[c] * bc.corner_y[c] +
                                      bc.corner_z[c] * bc.corner_z[c]));
    std::sort(distances.begin(), distances.end());
    for (double d : distances) text += wxString::Format(" %.4f", d).ToStdString();
    return text;
}

// What the data file keeps and what the calculation makes of the data as they stand; the model
// and the application state are left as they were.
struct DataOutcome {
    std::string file;
    std::string crystal;
};

DataOutcome data_outcome(const std::string& dir) {
    const auto kept = take_snapshot();
    const int state = wxgen.data_state, abort = wxgen.calc_abort, modified = wxgen.data_modified;
    DataOutcome outcome;
    // The file holds the scale of the last picture, which every paint sets anew: no edit.
    bc.draw_scale = 1.0;
    const std::string path = dir + "/written.kdx";
    int err = 0;
    finoutw(path.c_str(), err);
    EXPECT_EQ(err, 0);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    outcome.file = text.str();
    restore(*kept);
    calcall_keeping_data();
    outcome.crystal = crystal_in_model();
    restore(*kept);
    wxgen.data_state = state, wxgen.calc_abort = abort, wxgen.data_modified = modified;
    return outcome;
}

class EditRoadTable : public ::testing::Test {
protected:
    void SetUp() override {
        start_shell();
        dir_ = make_temp_dir("kaldex_edit_road_");
        std::memcpy(saved_program_dir_, wxgen.program_dir, sizeof saved_program_dir_);
        std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", dir_.c_str());
        std::snprintf(wxgen.data_dir, sizeof wxgen.data_dir, "%s", dir_.c_str());
        std::ofstream(dir_ + "/twin.kdx") << twin_with_two_planes();
        std::ifstream in(std::string(KALDEX_SOURCE_DIR) + "/examples/epitaxial_pair.kdx");
        std::ofstream(dir_ + "/epitaxial_pair.kdx") << in.rdbuf();
        preferences_ = cprefer_load();
        preferences_.auto_recalc = false;
    }
    void TearDown() override {
        std::memcpy(wxgen.program_dir, saved_program_dir_, sizeof saved_program_dir_);
        keep_preferences();
        close_cube_in(dir_);
    }

    // Every case starts from the same preferences (automatic recalculation off, inches).
    void keep_preferences() {
        cprefer_set_unit(preferences_, 0);
        cprefer_store_settings(preferences_);
        cprefer_store_data(preferences_);
    }

    // A fresh graphics window on the file, nothing modified and nothing pending.
    void open(const std::string& name) {
        keep_preferences();
        wxgen.data_modified = false;
        if (grframe) grframe->Destroy();
        settle();
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        act_on_command_line({name}, dir_);
        settle();
        ASSERT_NE(graphics_window(), nullptr);
        ASSERT_EQ(wxgen.data_state, data_state_calculated);
        ASSERT_FALSE(calculation_needed());
        wxgen.data_modified = false;
    }

    // After a change of the control named what: a change of the data file or of the calculated
    // crystal is marked, and the canvas asks for Calculate unless it shows the new crystal; a
    // change of neither marks nothing when a plain setting must leave the data alone.
    void expect_road(const std::string& what, const DataOutcome& before, bool plain_marks_nothing) {
        const bool modified = wxgen.data_modified, pending = calculation_needed();
        const std::string shown = crystal_in_model();
        const DataOutcome after = data_outcome(dir_);
        const bool kept = after.file != before.file, calculated = after.crystal != before.crystal;
        if (kept || calculated) EXPECT_TRUE(modified) << what << " changed the data and marked nothing";
        if (calculated)
            EXPECT_TRUE(pending || shown == after.crystal) << what << " shows the old crystal as the new one";
        if (!kept && !calculated && plain_marks_nothing)
            EXPECT_FALSE(modified) << what << " is a setting, yet the data are marked modified";
        if (kept) file_kept_.push_back(what);
        if (calculated) calculation_reads_.push_back(what);
    }

    std::string dir_;
    PreferValues preferences_;
    char saved_program_dir_[sizeof wxgen.program_dir] = {};
    std::vector<std::string> file_kept_, calculation_reads_;
};

// The controls of the Preferences dialog that take a value: id and kind.
std::vector<std::pair<int, std::string>> preference_controls() {
    std::vector<std::pair<int, std::string>> controls;
    when_modal([&controls](wxDialog& d) {
        for (wxWindow* child : d.GetChildren()) {
            if (wxDynamicCast(child, wxTextCtrl)) controls.emplace_back(child->GetId(), "field");
            if (wxDynamicCast(child, wxCheckBox)) controls.emplace_back(child->GetId(), "check box");
            if (wxDynamicCast(child, wxRadioBox)) controls.emplace_back(child->GetId(), "radio box");
        }
        click(d, id_dialog_cancel);
    });
    command(graphics_window(), id_preferences);
    settle();
    return controls;
}

// The event a control sends when the user changes it.
void send(wxWindow* control, wxEventType type, int value) {
    wxCommandEvent event(type, control->GetId());
    event.SetInt(value);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// Give a control of a dialog or bar another value, as the user would, with the event it sends.
void change_control(wxWindow* control) {
    if (auto* field = wxDynamicCast(control, wxTextCtrl)) {
        double value = 0.0;
        field->GetValue().ToCDouble(&value);
        field->SetValue(wxString::Format("%g", value + 1.0));  // sends its text event
    } else if (auto* box = wxDynamicCast(control, wxCheckBox)) {
        box->SetValue(!box->GetValue());
        send(box, wxEVT_CHECKBOX, box->GetValue() ? 1 : 0);
    } else if (auto* radio = wxDynamicCast(control, wxRadioBox)) {
        radio->SetSelection((radio->GetSelection() + 1) % static_cast<int>(radio->GetCount()));
        send(radio, wxEVT_RADIOBOX, radio->GetSelection());
    } else if (auto* choice = wxDynamicCast(control, wxChoice)) {
        choice->SetSelection((choice->GetSelection() + 1) % static_cast<int>(choice->GetCount()));
        send(choice, wxEVT_CHOICE, choice->GetSelection());
    }
}

}  // namespace

TEST_F(EditRoadTable, EveryPreferenceThatTheDataKeepOrTheCalculationReadsIsADataEdit) {
    open("twin.kdx");
    const std::vector<std::pair<int, std::string>> controls = preference_controls();
    ASSERT_GE(controls.size(), 17u) << "the dialog's controls were not found";
    for (const auto& [id, kind] : controls) {
        SCOPED_TRACE("Preferences control " + std::to_string(id) + " (" + kind + ")");
        open("twin.kdx");
        const DataOutcome before = data_outcome(dir_);
        ScriptedSeam seam;
        if (id == id_no_hw_opengl) seam.expect(opengl_question, "Warning", wxNO);
        when_modal([id = id](wxDialog& d) {
            change_control(d.FindWindow(id));
            click(d, id_dialog_ok);
        });
        command(graphics_window(), id_preferences);
        settle();
        EXPECT_TRUE(seam.done());
        expect_road("Preferences control " + std::to_string(id), before, true);
    }
    // What the table found: "Edges in faces" and the stereo angle feed the file (the composition-plane
    // cut makes the corners where two planes meet on a face whatever the option says, so no
    // preference changes the solid); every other preference is the program's own setting.
    const std::string edges = "Preferences control " + std::to_string(id_edges_in_faces);
    const std::string stereo = "Preferences control " + std::to_string(id_stereo_angle);
    EXPECT_EQ(calculation_reads_, std::vector<std::string>{});
    EXPECT_EQ(file_kept_, (std::vector<std::string>{stereo, edges}));
}

TEST_F(EditRoadTable, EdgesInFacesFromThePreferencesAsksForCalculateAndToBeSaved) {
    open("twin.kdx");
    EXPECT_NE(crystal_in_model().find(" 16 corners 24 edges "), std::string::npos) << crystal_in_model();
    when_modal([](wxDialog& d) {
        change_control(d.FindWindow(id_edges_in_faces));
        click(d, id_dialog_ok);
    });
    command(graphics_window(), id_preferences);
    settle();
    EXPECT_TRUE(wxgen.data_modified);
    EXPECT_TRUE(picture_needs_calculation());
    {
        ScriptedSeam seam;
        seam.expect("Hit Calculate to see structure", "Message");
        EXPECT_TRUE(output_needs_calculation()) << "List Results would list the old crystal";
    }
    ASSERT_TRUE(calculate_model());
    EXPECT_NE(crystal_in_model().find(" 16 corners 24 edges "), std::string::npos) << crystal_in_model();

    // Automatic recalculation calculates it at once, as after a crystal dialog.
    wxgen.auto_recalc = 1;
    when_modal([](wxDialog& d) {
        change_control(d.FindWindow(id_edges_in_faces));
        click(d, id_dialog_ok);
    });
    command(graphics_window(), id_preferences);
    settle();
    wxgen.auto_recalc = 0;
    EXPECT_FALSE(calculation_needed());
    EXPECT_NE(crystal_in_model().find(" 16 corners 24 edges "), std::string::npos) << crystal_in_model();

    // Cancel changes nothing and draws nothing.
    wxgen.data_modified = false;
    when_modal([](wxDialog& d) {
        change_control(d.FindWindow(id_edges_in_faces));
        click(d, id_dialog_cancel);
    });
    wxgen.redraw_pending = 0;
    command(graphics_window(), id_preferences);
    settle();
    EXPECT_FALSE(wxgen.data_modified);
    EXPECT_EQ(wxgen.redraw_pending, 0);
}

TEST_F(EditRoadTable, PreferencesInTheStartWindowWithoutDataMarkNothing) {
    wxgen.data_state = data_state_none;
    wxgen.data_modified = false;
    const double angle = wxgen.stereo_angle;
    when_modal([](wxDialog& d) {
        change_control(d.FindWindow(id_stereo_angle));
        change_control(d.FindWindow(id_edges_in_faces));
        click(d, id_dialog_ok);
    });
    command(iniframe, id_preferences);
    settle();
    EXPECT_EQ(wxgen.stereo_angle, angle + 1.0);
    EXPECT_FALSE(wxgen.data_modified) << "File > New would ask to save data that do not exist";
}

TEST_F(EditRoadTable, SettingsReadFromTheArchiveOrTheDefaultsAreDataEdits) {
    const struct {
        int id;
        const char* what;
        std::function<void()> store;  // the settings read back hold a changed data value
    } cases[] = {
        {id_read_archive, "Read archive",
         [] {
             bc.settings_loaded = 1;
             bc.edges_in_faces = 1;
             writesc();
             wrtdflt();
         }},
        {id_read_defaults, "Read Defaults",
         [] {
             wxgen.stereo_angle = 6.5;
             ASSERT_TRUE(writedefconfig());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open("twin.kdx");
        {
            const auto kept = take_snapshot();
            c.store();
            restore(*kept);
        }
        const DataOutcome before = data_outcome(dir_);
        when_modal([](wxDialog& d) { click(d, id_dialog_ok); });
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        command(graphics_window(), c.id);
        settle();
        expect_road(c.what, before, false);
    }
    EXPECT_EQ(calculation_reads_, std::vector<std::string>{});
    EXPECT_EQ(file_kept_, (std::vector<std::string>{"Read archive", "Read Defaults"}));
}

TEST_F(EditRoadTable, TheOtherSettingsItemsKeepNoData) {
    // PostScript Settings, Pen Plotter Settings, Palette, Save Defaults, Save archive: every
    // control changed, then OK (Cancel where OK refuses a changed value).
    for (int id : {24568, 24569, 24570, 24572, 24574}) {
        SCOPED_TRACE("Settings item " + std::to_string(id));
        open("twin.kdx");
        bc.settings_loaded = 1;
        const DataOutcome before = data_outcome(dir_);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        when_modal([](wxDialog& d) {
            for (wxWindow* child : d.GetChildren()) change_control(child);
            click(d, id_dialog_ok);
            if (d.IsModal()) click(d, id_dialog_cancel);
        });
        command(graphics_window(), id);
        settle();
        expect_road("Settings item " + std::to_string(id), before, true);
    }
    EXPECT_TRUE(file_kept_.empty());
    EXPECT_TRUE(calculation_reads_.empty());
}

TEST_F(EditRoadTable, EverySideBarFieldThatTheDataKeepIsADataEdit) {
    // The fields read by a button: the button that applies them.
    const std::map<int, int> applied_by = {{1119, ID_RIGHT_ENLARGE}, {1107, ID_LEFT_CC}};
    std::size_t checked = 0;
    for (const char* file : {"twin.kdx", "epitaxial_pair.kdx"}) {
        open(file);
        std::vector<int> ids;
        for (wxWindow* bar : {static_cast<wxWindow*>(graphics_window()->leftbar),
                              static_cast<wxWindow*>(graphics_window()->rightbar),
                              static_cast<wxWindow*>(graphics_window()->epibar)}) {
            if (!bar) continue;
            for (wxWindow* child : bar->GetChildren())
                if (wxDynamicCast(child, wxTextCtrl) || wxDynamicCast(child, wxCheckBox) ||
                    wxDynamicCast(child, wxRadioBox) || wxDynamicCast(child, wxChoice))
                    ids.push_back(child->GetId());
        }
        for (int id : ids) {
            SCOPED_TRACE(std::string(file) + ": bar control " + std::to_string(id));
            open(file);
            GraxFrame& window = *graphics_window();
            const DataOutcome before = data_outcome(dir_);
            ScriptedSeam seam;
            seam.allow_any(wxOK);
            wxWindow* control = nullptr;
            for (wxWindow* bar : {static_cast<wxWindow*>(window.leftbar), static_cast<wxWindow*>(window.rightbar),
                                  static_cast<wxWindow*>(window.epibar)})
                if (bar && !control) control = bar->FindWindow(id);
            ASSERT_NE(control, nullptr);
            change_control(control);
            const bool epitaxial_field = window.epibar && control->GetParent() == window.epibar &&
                                         wxDynamicCast(control, wxTextCtrl);
            const int button = epitaxial_field ? ID_EPI_CALCULATE : applied_by.count(id) ? applied_by.at(id) : 0;
            if (button) {
                wxWindow* pressed = control->GetParent()->FindWindow(button);
                ASSERT_NE(pressed, nullptr);
                wxCommandEvent event(wxEVT_BUTTON, button);
                event.SetEventObject(pressed);
                pressed->GetEventHandler()->ProcessEvent(event);
            }
            settle();
            expect_road(std::string(file) + ": bar control " + std::to_string(id), before, false);
            ++checked;
        }
    }
    EXPECT_GE(checked, 12u) << "the bars' fields were not found";
    // The scale (rescale step), the stereo angle and the perspective distance, the epitaxial
    // distance and translations are kept by the data file.
    for (const char* kept : {"twin.kdx: bar control 1119", "twin.kdx: bar control 18890", "twin.kdx: bar control 18891",
                             "epitaxial_pair.kdx: bar control 6374"})
        EXPECT_NE(std::find(file_kept_.begin(), file_kept_.end(), kept), file_kept_.end()) << kept;
}

}  // namespace data_edits_test_file
