// The raster dialog: unit conversions of the frame, what OK stores, the caption and the screen
// resolution text, and the file the writer makes at the asked size.
#include "../base/gui_test_env.h"

#include "dialogs/base/choosers.h"
#include "raster_dialog.h"
#include "scripted_seam.h"
#include "temp_dir.h"

#include <wx/image.h>
#include <wx/radiobox.h>

#include <cstring>

namespace {

using kaldex::test::click;
using kaldex::test::when_modal;

// Sets inches as the unit and a screen resolution of 72, the figure that the dialog's resolution
// text shows.
void units_setup() {
    wxgen.inch_to_cm = 2.54;
    wxgen.device_dpi = 72;
    wxgen.unit_factor = 1;
    wxgen.units_cm = 0;
    std::strcpy(wxgen.unit_names[0], "in.");
    std::strcpy(wxgen.unit_names[1], "cm.");
}

}  // namespace

TEST(RasterDialogValues, UnitConversionsAndStore) {
    units_setup();
    // Code 3 is centimetres. The resolution of 254 is chosen to give a round number: 254 / 2.54 is
    // 100 dots per cm. The frame of 4 by 3 in. becomes 10.16 by 7.62.
    wxgen.frame_units = 3;
    wxgen.raster_dpi = 254;
    wxgen.raster_frame_x = 4;
    wxgen.raster_frame_y = 3;
    wxgen.raster_file_type = 4;
    wxgen.raster_bits = 24;
    wxgen.pattern_series = 32;
    RasterValues v = craster_load();
    EXPECT_DOUBLE_EQ(v.dots_per_unit, 100);
    EXPECT_NEAR(v.across, 10.16, 1e-9);
    EXPECT_NEAR(v.down, 7.62, 1e-9);
    // The file type is counted from 1 in the settings and from 0 in the dialog, so 4 loads as 3.
    EXPECT_EQ(v.file_type, 3);
    EXPECT_EQ(v.patterns, 1);

    // Inches, 300 dots per inch, 4 across: to Dots gives 1200 and 1; raster_dpi takes 300 at once.
    v.unit_code = 2;
    v.across = 4;
    v.down = 3;
    v.dots_per_unit = 300;
    v.unit_index = 0;
    craster_setvals(v);
    EXPECT_DOUBLE_EQ(v.across, 1200);
    EXPECT_DOUBLE_EQ(v.dots_per_unit, 1);
    EXPECT_DOUBLE_EQ(wxgen.raster_dpi, 300);
    // The conversion brings unit_code up to date. If it stayed at 2, the next call would treat the
    // dots as inches.
    EXPECT_EQ(v.unit_code, 1);

    // OK with Dots, 1200 by 900 at 300 dpi: a frame of 4 by 3 inches, the writer gets 1200 x 900.
    v.down = 900;
    // Pixel size 0 is stored as 1 bit, and patterns 0 as series 0, replacing the 24 and 32 set at
    // the start.
    v.pixel_size = 0;
    v.patterns = 0;
    double across = 0, down = 0;
    craster_store(v, across, down);
    EXPECT_DOUBLE_EQ(across, 1200);
    EXPECT_DOUBLE_EQ(down, 900);
    // With dots, dots_per_unit is 1 and says nothing about the scale. The inches come from the 300
    // that the conversion put into raster_dpi: 1200 / 300 = 4 and 900 / 300 = 3.
    EXPECT_DOUBLE_EQ(wxgen.raster_frame_x, 4);
    EXPECT_DOUBLE_EQ(wxgen.raster_frame_y, 3);
    EXPECT_EQ(wxgen.raster_bits, 1);
    EXPECT_EQ(wxgen.frame_units, 1);
    EXPECT_EQ(wxgen.pattern_series, 0);
    EXPECT_EQ(wxgen.raster_file_type, 4);
}

TEST(RasterDialog, CaptionResolutionAndAPngOfTheAskedSize) {
    units_setup();
    wxgen.frame_units = 1;
    wxgen.raster_dpi = 300;
    wxgen.raster_frame_x = 4;
    wxgen.raster_frame_y = 3;
    wxgen.raster_file_type = 4;
    wxgen.raster_bits = 24;
    wxgen.draw_mode = 0;
    kaldex::test::TempDir dir;
    // The selector returns this path without opening a file dialog. It holds a reference to the
    // local variable, so it has to be replaced before the test ends.
    const wxString path = dir / "frame.png";
    const kaldex::FileSelector previous =
        kaldex::set_file_selector([&](const kaldex::FileRequest&) { return path; });
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Raster (Bitmap) File - Crystal Drawing");
        EXPECT_EQ(d.FindWindow(18465)->GetLabel(), "Current screen resolution (dots per in.): 72");
        auto* sizes = wxDynamicCast(d.FindWindow(18496), wxRadioBox);
        // With these settings, the second and third items of the size box are hidden.
        EXPECT_FALSE(sizes->IsItemShown(1));
        EXPECT_FALSE(sizes->IsItemShown(2));
        // The frame is shown in dots: 4 * 300 and 3 * 300. The picture read back at the end must
        // have the same size.
        EXPECT_EQ(kaldex::test::field_value(d, 18477), "1200");
        EXPECT_EQ(kaldex::test::field_value(d, 18478), "900");
        click(d, id_dialog_ok);
    });
    // Taken before the run to show that writing at 300 dots per inch leaves the screen's own
    // resolution as it was.
    const double device_dpi = wxgen.device_dpi;
    EXPECT_TRUE(Craster().dodialog(0, nullptr, "Crystal Drawing"));
    kaldex::set_file_selector(previous);
    EXPECT_EQ(wxgen.device_dpi, device_dpi);
    EXPECT_FALSE(wxgen.output_busy);
    wxImage image;
    // The size checks mean something only if the file was read, so a failed load stops the test
    // here.
    ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetWidth(), 1200);
    EXPECT_EQ(image.GetHeight(), 900);
}
