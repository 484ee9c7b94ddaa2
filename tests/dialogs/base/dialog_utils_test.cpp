// Small helpers of the dialog layouts: value fields wide enough for their widest value.
#include "gui_test_env.h"

#include "dialog_utils.h"

#include <wx/frame.h>
#include <wx/textctrl.h>

namespace {

// The width a field needs to show text whole, padding included.
int needed_width(wxTextCtrl* field, const wxString& text) {
    return field->GetSizeFromTextSize(field->GetTextExtent(text).x).x;
}

// The narrow fields of the dialogs, with their given widths and widest values: the palette's and
// the colour rows' red, green and blue (255), crystal and parent numbers, pen numbers, a form
// letter. Each shows its widest value whole, and a field already wide enough keeps its width.
TEST(ValueField, ShowsItsWidestValueWhole) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "fields");
    struct Case {
        int width;
        const char* widest;
    };
    for (const Case& c : {Case{36, "255"}, Case{40, "255"}, Case{30, "20"}, Case{32, "20"}, Case{42, "99"},
                          Case{29, "W"}}) {
        SCOPED_TRACE(c.widest);
        wxTextCtrl* field = value_field(frame, wxID_ANY, c.width, c.widest);
        EXPECT_GE(field->GetSize().x, needed_width(field, c.widest));
        EXPECT_GE(field->GetMinSize().x, needed_width(field, c.widest)) << "a sizer keeps the width";
        EXPECT_GE(field->GetSize().x, c.width);
    }
    wxTextCtrl* wide = value_field(frame, wxID_ANY, 300, "1");
    EXPECT_EQ(wide->GetSize().x, 300);
    frame->Destroy();
}

}  // namespace
