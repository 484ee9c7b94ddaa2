// The rotation movie dialog: its fields at the start values and through changes of unit, the
// resolution refused below one dot per inch and stored on OK only, what OK stores and sets for the
// writer, and the closing message that tells whether the movie was written.
#include "../base/gui_test_env.h"

#include "dialogs/base/choosers.h"
#include "movie_dialog.h"
#include "scripted_seam.h"
#include "swf_reader.h"
#include "temp_dir.h"

#include <wx/radiobox.h>
#include <wx/spinctrl.h>

#include <filesystem>

namespace {

using kaldex::test::click;
using kaldex::test::field_value;
using kaldex::test::ScriptedSeam;
using kaldex::test::when_modal;

// Runs the rotation movie dialog and the functions behind it on start values kept in the shared
// wxgen settings. Two tests work on a MovieValues alone: cmovie_load fills it, cmovie_setvals
// converts it when unit_index moves away from unit_code, and cmovie_store writes it back. The
// other two run the whole dialog, with the clicks handed to when_modal before dodialog is called
// and the expected message boxes scripted in a ScriptedSeam. Unit codes 1, 2 and 3 are dots,
// inches and centimetres; the radio box index is one less.
constexpr int id_axis = 7321, id_pixel_size = 7322, id_units = 7323;
constexpr int id_across = 6168, id_down = 6169, id_dots_per_unit = 6170;
constexpr int id_increment = 7324, id_max_rotation = 7325, id_fps = 7326;

// Called first in each test, because the tests share wxgen and change it. The frame is 4 inches
// square at 72 dots per inch, so 288 dots. The fraction in output_dpi_x matters to the OK test,
// which expects 300 for 300.5.
void start_values() {
    wxgen.inch_to_cm = 2.54;
    wxgen.frame_units = 2;
    wxgen.movie_axis = 2;
    wxgen.movie_pixel_size = 3;
    wxgen.movie_dpi = 72;
    wxgen.movie_frame_x = 4;
    wxgen.movie_frame_y = 4;
    wxgen.movie_increment = 1;
    wxgen.movie_max_rotation = 9.1;
    wxgen.movie_fps = 15;
    wxgen.draw_mode = 0;
    wxgen.device_dpi = 96;
    wxgen.output_dpi_x = 300.5;
}

// Choose a unit as a click on the radio box does.
void choose_unit(wxDialog& d, int unit) {
    auto* units = wxDynamicCast(d.FindWindow(id_units), wxRadioBox);
    ASSERT_NE(units, nullptr);
    // SetSelection sends no event in wxWidgets, so the fields are converted only through the event
    // built below.
    units->SetSelection(unit);
    wxCommandEvent event(wxEVT_RADIOBOX, id_units);
    event.SetInt(unit);
    event.SetEventObject(units);
    units->GetEventHandler()->ProcessEvent(event);
}

std::string frame_fields(wxDialog& d) {
    return (field_value(d, id_across) + " " + field_value(d, id_down) + " " + field_value(d, id_dots_per_unit))
        .ToStdString();
}

}  // namespace

TEST(MovieDialogValues, UnitChangesCarryTheFrameAndTheResolution) {
    start_values();
    MovieValues v = cmovie_load();
    EXPECT_EQ(v.unit_index, 1);
    EXPECT_DOUBLE_EQ(v.across, 4);
    EXPECT_DOUBLE_EQ(v.dots_per_unit, 72);
    struct Step {
        int unit_index;
        double across, dots_per_unit;
    };
    // Each step starts from the result of the one before. Dots give 4 * 72 = 288 at 1 dot per
    // unit, centimetres 4 * 2.54 = 10.16 at 72 / 2.54. The frame is square, so across is also the
    // expected down.
    for (const Step s : {Step{0, 288, 1}, Step{2, 10.16, 72 / 2.54}, Step{1, 4, 72}, Step{2, 10.16, 72 / 2.54},
                         Step{0, 288, 1}}) {
        SCOPED_TRACE(s.unit_index);
        v.unit_index = s.unit_index;
        ASSERT_TRUE(cmovie_setvals(v));
        EXPECT_NEAR(v.across, s.across, 1e-9);
        EXPECT_NEAR(v.down, s.across, 1e-9);
        EXPECT_NEAR(v.dots_per_unit, s.dots_per_unit, 1e-9);
        EXPECT_EQ(v.unit_code, s.unit_index + 1);
    }
    // The resolution is stored on OK only.
    EXPECT_EQ(wxgen.movie_dpi, 72);
    // A resolution with a fraction keeps the frame's size in dots through the changes.
    v.unit_code = 2, v.unit_index = 0, v.across = 4, v.down = 4, v.dots_per_unit = 72.5;
    // In dots, dots_per_unit is 1 and no longer tells the resolution, so 72.5 has to be held
    // elsewhere in the values for the way back to give 4 and 72.5.
    ASSERT_TRUE(cmovie_setvals(v));
    EXPECT_DOUBLE_EQ(v.across, 290);
    v.unit_index = 1;
    ASSERT_TRUE(cmovie_setvals(v));
    EXPECT_DOUBLE_EQ(v.across, 4);
    EXPECT_DOUBLE_EQ(v.dots_per_unit, 72.5);

    // 72.5 per inch with a 4-inch frame: 290 dots, 72 dots per inch, the frame 290 / 72 inches.
    v.unit_code = 2, v.unit_index = 1, v.across = 4, v.down = 3, v.dots_per_unit = 72.5;
    double across = 0, down = 0;
    // The frame goes out in dots, 3 * 72.5 = 217.5 down, while the stored resolution is a whole
    // number. Storing 290 / 72 inches keeps the 290 dots when multiplied by 72 again.
    cmovie_store(v, across, down);
    EXPECT_DOUBLE_EQ(across, 290);
    EXPECT_DOUBLE_EQ(down, 217.5);
    EXPECT_EQ(wxgen.movie_dpi, 72);
    EXPECT_DOUBLE_EQ(wxgen.movie_frame_x, 290.0 / 72);
    EXPECT_EQ(wxgen.frame_units, 2);

    // 1, 2 or 4 per inch come back whole from centimetres.
    for (int dpi : {1, 2, 4, 300}) {
        // dpi / 2.54 * 2.54 can land a hair under the whole number, and cutting off the fraction
        // would then store one dot too few.
        v.unit_code = 3, v.unit_index = 2, v.across = 2.54, v.down = 2.54, v.dots_per_unit = dpi / 2.54;
        cmovie_store(v, across, down);
        EXPECT_EQ(wxgen.movie_dpi, dpi);
    }
}

TEST(MovieDialogValues, AResolutionBelowOneDotPerInchIsRefused) {
    start_values();
    struct Case {
        int unit_code;
        double dots_per_unit, dpi_held;
        bool refused;
    };
    // Centimetres are judged per inch: 0.3 * 2.54 = 0.762 is refused and 0.4 * 2.54 = 1.016
    // passes. In dots the field is 1, so dpi_held decides, and 0.5 is refused.
    for (const Case c : {Case{2, 0.99, 72, true}, Case{2, 1, 72, false}, Case{3, 0.3, 72, true},
                         Case{3, 0.4, 72, false}, Case{1, 1, 0.5, true}, Case{2, -72, 72, true}}) {
        SCOPED_TRACE(testing::Message() << c.unit_code << " " << c.dots_per_unit);
        MovieValues v = cmovie_load();
        v.unit_code = c.unit_code;
        v.unit_index = c.unit_code - 1;
        v.dots_per_unit = c.dots_per_unit;
        v.dpi_held = c.dpi_held;
        EXPECT_EQ(cmovie_resolution_refusal(v) != nullptr, c.refused);
        if (!c.refused) continue;
        // A change of unit is refused with it: the unit and the fields stay.
        ScriptedSeam seam;
        seam.expect("The resolution must be at least 1 dot per inch", "Message");
        const MovieValues before = v;
        v.unit_index = c.unit_code == 1 ? 1 : 0;
        EXPECT_FALSE(cmovie_setvals(v));
        EXPECT_EQ(v.unit_index, c.unit_code - 1);
        EXPECT_DOUBLE_EQ(v.across, before.across);
        EXPECT_DOUBLE_EQ(v.dots_per_unit, before.dots_per_unit);
    }
}

TEST(MovieDialog, StartValuesUnitsAndACancelThatKeepsEverySetting) {
    start_values();
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Rotation Movie File (Flash)");
        EXPECT_EQ(wxDynamicCast(d.FindWindow(id_axis), wxRadioBox)->GetSelection(), 2);
        EXPECT_EQ(wxDynamicCast(d.FindWindow(id_pixel_size), wxRadioBox)->GetSelection(), 3);
        EXPECT_EQ(wxDynamicCast(d.FindWindow(id_units), wxRadioBox)->GetSelection(), 1);
        EXPECT_EQ(wxDynamicCast(d.FindWindow(id_fps), wxSpinCtrl)->GetValue(), 15);
        EXPECT_EQ(field_value(d, id_increment), "1");
        EXPECT_EQ(field_value(d, id_max_rotation), "9.1");
        EXPECT_EQ(frame_fields(d), "4 4 72");
        choose_unit(d, 0);
        EXPECT_EQ(frame_fields(d), "288 288 1");
        choose_unit(d, 2);
        EXPECT_EQ(frame_fields(d), "10.16 10.16 28.3465");
        choose_unit(d, 1);
        // The centimetre field showed 28.3465, and 28.3465 * 2.54 is 72.00011, so a plain 72
        // cannot come from the rounded text.
        EXPECT_EQ(frame_fields(d), "4 4 72");
        // A resolution below one is refused on OK (the dialog stays open) and on a change of unit.
        kaldex::test::type_text(d, id_dots_per_unit, "0.5");
        click(d, id_dialog_ok);
        EXPECT_TRUE(d.IsModal());
        choose_unit(d, 0);
        // choose_unit has already moved the box to dots; the refusal must set it back to inches,
        // or box and fields would disagree.
        EXPECT_EQ(wxDynamicCast(d.FindWindow(id_units), wxRadioBox)->GetSelection(), 1);
        EXPECT_EQ(frame_fields(d), "4 4 0.5");
        click(d, id_dialog_cancel);
    });
    ScriptedSeam seam;
    seam.expect("The resolution must be at least 1 dot per inch", "Message")
        .expect("The resolution must be at least 1 dot per inch", "Message");
    Cmovie dialog;
    EXPECT_EQ(dialog.dodialog(nullptr), 0);
    EXPECT_EQ(wxgen.movie_dpi, 72);
    EXPECT_EQ(wxgen.frame_units, 2);
    EXPECT_DOUBLE_EQ(wxgen.movie_frame_x, 4);
}

TEST(MovieDialog, OkStoresWritesAndSaysWhetherTheMovieWasWritten) {
    start_values();
    kaldex::test::TempDir dir;
    wxString answer = dir / "turn.swf";
    // The chooser reads answer when it is called, so clearing it in the second pass acts as a
    // cancelled file dialog. The old chooser goes back in before answer leaves scope.
    const kaldex::FileSelector previous =
        kaldex::set_file_selector([&](const kaldex::FileRequest&) { return answer; });
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled);
        if (cancelled) answer.clear();
        when_modal([](wxDialog& d) {
            choose_unit(d, 0);
            kaldex::test::type_text(d, id_across, "30");
            kaldex::test::type_text(d, id_down, "20");
            kaldex::test::type_text(d, id_increment, "5");
            kaldex::test::type_text(d, id_max_rotation, "10");
            wxDynamicCast(d.FindWindow(id_axis), wxRadioBox)->SetSelection(0);
            wxDynamicCast(d.FindWindow(id_pixel_size), wxRadioBox)->SetSelection(1);
            wxDynamicCast(d.FindWindow(id_fps), wxSpinCtrl)->SetValue(20);
            click(d, id_dialog_ok);
        });
        ScriptedSeam seam;
        seam.expect(cancelled ? "Movie not written" : "Finished writing movie", "Message");
        Cmovie dialog;
        // The result is 1 in both passes: it tells that OK was taken, and only the message tells
        // whether a movie came of it.
        EXPECT_EQ(dialog.dodialog(nullptr), 1);
        EXPECT_EQ(wxgen.movie_axis, 0);
        EXPECT_EQ(wxgen.movie_fps, 20);
        EXPECT_DOUBLE_EQ(wxgen.movie_increment, 5);
        EXPECT_DOUBLE_EQ(wxgen.movie_max_rotation, 10);
        EXPECT_DOUBLE_EQ(wxgen.movie_frame_x, 30.0 / 72);
        EXPECT_EQ(wxgen.frame_units, 1);
        EXPECT_EQ(wxgen.raster_bits, 8);
        EXPECT_EQ(wxgen.output_bw, 0);
        EXPECT_EQ(wxgen.raster_file_type, 4);
        EXPECT_DOUBLE_EQ(wxgen.device_dpi, 96);
        EXPECT_DOUBLE_EQ(wxgen.output_dpi_x, 300);
        EXPECT_FALSE(wxgen.output_busy);
        // The run has left 300 here; the fraction is put back so that the second pass checks the
        // same change.
        wxgen.output_dpi_x = 300.5;
    }
    kaldex::set_file_selector(previous);
    // Written in the first pass and still there after the cancelled one. Rotations of 0, 5 and 10
    // make 3 frames, and the stage is one larger each way than the 30 by 20 typed.
    const kaldex::test::SwfFile swf = kaldex::test::read_swf(dir / "turn.swf");
    ASSERT_EQ(swf.error, "");
    EXPECT_EQ(swf.frame_count, 3);
    EXPECT_DOUBLE_EQ(swf.frame_rate, 20);
    EXPECT_DOUBLE_EQ(swf.stage_width, 31);
    EXPECT_DOUBLE_EQ(swf.stage_height, 21);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
              1);
}
