// The print dialog of the 3D picture: inches and centimetres only, the resolution range, and
// what OK stores.
#include "../base/gui_test_env.h"

#include "print_dialog.h"
#include "scripted_seam.h"

#include <wx/radiobox.h>

namespace {
using kaldex::test::click;
using kaldex::test::field_value;
using kaldex::test::when_modal;
}  // namespace

TEST(PrintDialogValues, UnitsAndStore) {
    wxgen.inch_to_cm = 2.54;
    // This dialog has no choice for dots, so the code 1 loads as index 0, inches, and storing it
    // turns frame_units into 2.
    wxgen.frame_units = 1;  // dots: shown in inches
    wxgen.print_frame_size_x = 4, wxgen.print_frame_size_y = 3;
    wxgen.print_frame_offset_x = 0, wxgen.print_frame_offset_y = 0;
    wxgen.pattern_series = 0;
    wxgen.printer_dpi = 300;
    GprintValues v = cgprint_load();
    EXPECT_EQ(v.unit_index, 0);
    EXPECT_DOUBLE_EQ(v.frame.size_across, 4);
    cgprint_store(v);
    EXPECT_EQ(wxgen.frame_units, 2);
    // Index 1 is centimetres: 4 in. becomes 10.16. The store converts back, so the frame size is
    // in inches again while frame_units remembers centimetres as 3.
    v.unit_index = 1;
    cgprint_setvals(v);
    EXPECT_NEAR(v.frame.size_across, 10.16, 1e-12);
    // A ticked pattern box is stored as series 32, where the setting started at 0.
    v.patterns = 1;
    cgprint_store(v);
    EXPECT_NEAR(wxgen.print_frame_size_x, 4, 1e-12);
    EXPECT_EQ(wxgen.frame_units, 3);
    EXPECT_EQ(wxgen.pattern_series, 32);
    // The store also marks the 3D picture as what is to be printed and clears the PostScript mark.
    EXPECT_EQ(wxgen.print_3d_page, 1);
    EXPECT_EQ(wxgen.print_ps_page, 0);
}

TEST(PrintDialog, ResolutionRange) {
    wxgen.inch_to_cm = 2.54;
    wxgen.frame_units = 2;
    wxgen.printer_dpi = 300;
    kaldex::test::ScriptedSeam seam;
    seam.expect("Value of 49 is lower than limit of 50", "Error retrieving number from input box");
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Print Structure Image");
        // Two items: inches and centimetres, without dots.
        EXPECT_EQ(wxDynamicCast(d.FindWindow(18512), wxRadioBox)->GetCount(), 2u);
        // 49 is just below the lower limit of 50, so OK leaves the dialog open. 4800 is then
        // accepted and stored as typed.
        kaldex::test::type_text(d, 18511, "49");
        click(d, id_dialog_ok);
        ASSERT_TRUE(d.IsModal());
        kaldex::test::type_text(d, 18511, "4800");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(Cgprint().dodialog(nullptr));
    EXPECT_DOUBLE_EQ(wxgen.printer_dpi, 4800);
}
