// The "Import File" options dialog: its heading and controls for the format, OK storing the
// typed extension, Cancel changing nothing, the symmetry source fixed for SHELX.
#include "../base/gui_test_env.h"

#include "dialogs/import/impgen.h"
#include "model/blocks.h"
#include "model/constants.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

namespace {

using kaldex::test::click;
using kaldex::test::when_modal;

// Gives all three controls values that differ from what the tests store beforehand, so OK must
// change each setting and Cancel must leave each one alone.
void set_controls(wxDialog& d, const char* ext) {
    wxDynamicCast(d.FindWindow(6019), wxTextCtrl)->ChangeValue(ext);
    wxDynamicCast(d.FindWindow(6546), wxCheckBox)->SetValue(true);
    wxDynamicCast(d.FindWindow(6159), wxRadioBox)->SetSelection(1);
}

TEST(Impgen, CifHeadingAndOkStoresTheExtensionWithItsDot) {
    // The defaults must come first: the .cif expected below is not set by this test, and the
    // assignments that follow have to survive.
    geninit();
    wxgen.import_format = 3;
    wxgen.import_symmetry_source = 0;
    bc.import_read_defaults = 0;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Import File");
        EXPECT_EQ(d.FindWindow(6017)->GetLabel(), "Import CIF file");
        EXPECT_EQ(wxDynamicCast(d.FindWindow(6019), wxTextCtrl)->GetValue(), ".cif");
        EXPECT_TRUE(d.FindWindow(6159)->IsEnabled());
        // The extension is typed without its dot, and OK must store it as .res in the slot of
        // format 3 only when accepted.
        set_controls(d, "res");
        click(d, id_dialog_ok);
    });
    EXPECT_TRUE(doimpgen());
    EXPECT_STREQ(wxgen.import_format_exts[3], ".res");
    EXPECT_EQ(wxgen.import_symmetry_source, 1);
    EXPECT_EQ(bc.import_read_defaults, 1);
}

TEST(Impgen, CancelChangesNothingAndShelxKeepsItsSource) {
    geninit();
    wxgen.import_format = 2;
    wxgen.import_symmetry_source = 0;
    bc.import_read_defaults = 0;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.FindWindow(6017)->GetLabel(), "Import SHELX-93 file");
        EXPECT_FALSE(d.FindWindow(6159)->IsEnabled());
        // Setting a radio box from code works even while it is disabled, so the source still being
        // 0 at the end depends on Cancel dropping the selection.
        set_controls(d, ".abc");
        click(d, id_dialog_cancel);
    });
    EXPECT_FALSE(doimpgen());
    EXPECT_STREQ(wxgen.import_format_exts[2], ".ins");
    EXPECT_EQ(wxgen.import_symmetry_source, 0);
    EXPECT_EQ(bc.import_read_defaults, 0);
}

}  // namespace
