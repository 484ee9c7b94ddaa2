// The Z-matrix dialog on the screen: Insert on an empty table, the columns the first rows hide,
// the orientation check taking the fields, Clear asked twice, and Show opening the listing window
// with the converted positions.
#include "../base/gui_test_env.h"

#include "dialogs/base/text_frame.h"
#include "dialogs/import/czmatrix.h"
#include "model/blocks.h"
#include "model/constants.h"
#include "scripted_seam.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace {

using kaldex::test::ScriptedSeam;

void press(Czmatrix& d, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(d.FindWindow(id));
    d.GetEventHandler()->ProcessEvent(event);
}

class ZmatrixDialog : public ::testing::Test {
protected:
    void SetUp() override {
        geninit();
        zmat_reserve_new(20);
        ASSERT_TRUE(owned->create(nullptr));
    }
    void TearDown() override {
        if (g_zmattxtopn && g_zmattxtfrm) g_zmattxtfrm->Destroy();
        owned->Destroy();
    }
    Czmatrix* owned = new Czmatrix;
    Czmatrix& dialog = *owned;
};

}  // namespace

TEST_F(ZmatrixDialog, InsertOnAnEmptyTableAndTheHiddenColumns) {
    EXPECT_EQ(dialog.GetTitle(), "Construct Molecule from Z-matrix");
    press(dialog, 10127);
    ASSERT_EQ(nzmatat, 1);
    EXPECT_EQ(dialog.cell(0, 0)->GetValue(), "XX");
    EXPECT_EQ(dialog.cell(0, 3)->GetValue(), "0.000000");
    // Row 1 connects to nothing, row 2 has no angle, row 3 no dihedral.
    EXPECT_TRUE(dialog.cell(0, 1)->IsShown());
    EXPECT_FALSE(dialog.cell(0, 2)->IsShown());
    EXPECT_TRUE(dialog.cell(1, 3)->IsShown());
    EXPECT_FALSE(dialog.cell(1, 4)->IsShown());
    EXPECT_TRUE(dialog.cell(2, 5)->IsShown());
    EXPECT_FALSE(dialog.cell(2, 6)->IsShown());
    EXPECT_TRUE(dialog.cell(3, 7)->IsShown());
    EXPECT_EQ(wxDynamicCast(dialog.FindWindow(10132), wxCheckBox)->GetLabel(), "1");
    EXPECT_TRUE(wxDynamicCast(dialog.FindWindow(10132), wxCheckBox)->GetValue());
}

TEST_F(ZmatrixDialog, ClearAskedTwice) {
    press(dialog, 10127);
    press(dialog, 10127);
    {
        ScriptedSeam seam;
        seam.expect("Delete ALL Z-matrix elements?", "", wxOK);
        seam.expect("Are you absolutely sure you want to delete ALL Z-matrix elements?", "", wxCANCEL);
        press(dialog, 10129);
    }
    EXPECT_EQ(nzmatat, 2);
    ScriptedSeam seam;
    seam.expect("Delete ALL Z-matrix elements?", "", wxOK);
    seam.expect("Are you absolutely sure you want to delete ALL Z-matrix elements?", "", wxOK);
    press(dialog, 10129);
    EXPECT_EQ(nzmatat, 0);
    EXPECT_EQ(dialog.cell(0, 0)->GetValue(), "");
}

TEST_F(ZmatrixDialog, ShowConvertsTheTypedRowsIntoTheListingWindow) {
    const char* rows[3][8] = {{"O1", "8", "", "", "", "", "", ""},
                              {"O2", "8", "1", "1.45", "", "", "", ""},
                              {"H3", "1", "1", "0.97", "2", "100", "", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c) dialog.cell(r, c)->ChangeValue(rows[r][c]);
    // The normal along the first-bond vector is reset, and the fields show the new one.
    wxDynamicCast(dialog.FindWindow(10116), wxTextCtrl)->ChangeValue("1");
    wxDynamicCast(dialog.FindWindow(10118), wxTextCtrl)->ChangeValue("0");
    ScriptedSeam seam;
    seam.expect("Vector and plane not parallel - plane will be reset to default", "Warning");
    press(dialog, 10124);
    EXPECT_EQ(wxDynamicCast(dialog.FindWindow(10118), wxTextCtrl)->GetValue(), "1");
    ASSERT_EQ(nzmatat, 3);
    ASSERT_TRUE(g_zmattxtopn);
    const wxString text = g_zmattxtfrm->textctrl->GetValue();
    EXPECT_NE(text.Find(" O2        1.45000    0.00000    0.00000  8"), wxNOT_FOUND) << text;
    // The listing is a file of this user and this run, not ZMAT.ZTD in the shared program folder.
    const std::string listing(g_zmattxtfrm->filename.utf8_str());
    struct stat st {};
    ASSERT_EQ(stat(listing.c_str(), &st), 0) << listing;
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_EQ(listing.find(KALDEX_BIN_DIR), std::string::npos);
    // A second Show reloads the same window.
    TextFrame* first = g_zmattxtfrm;
    dialog.cell(1, 3)->ChangeValue("1.5");
    press(dialog, 10124);
    EXPECT_EQ(g_zmattxtfrm, first);
    EXPECT_NE(g_zmattxtfrm->textctrl->GetValue().Find(" O2        1.50000"), wxNOT_FOUND);
}
