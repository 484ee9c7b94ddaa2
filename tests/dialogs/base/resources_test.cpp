// Built-in pictures and cursors, colour swatches, the font dialog and the small layout helpers.
#include "gui_test_env.h"

#include "choosers.h"
#include "colour_gui.h"
#include "dialog_utils.h"
#include "resources.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstring>

namespace {

TEST(Pictures, TheBuiltInBitmaps) {
    // Indexes 0 to 22 are valid. Those from 11 to 18 are 30 pixels square and the others 32.
    for (unsigned i = 0; i <= 22; ++i) {
        const wxBitmap bitmap = ZentroBitmaps(i);
        ASSERT_TRUE(bitmap.IsOk()) << i;
        const int size = (i >= 11 && i <= 18) ? 30 : 32;
        EXPECT_EQ(bitmap.GetWidth(), size) << i;
        EXPECT_EQ(bitmap.GetHeight(), size) << i;
        // Two colours: black on light grey, both present, and nothing see-through.
        EXPECT_EQ(bitmap.GetMask(), nullptr) << i;
        const wxImage image = bitmap.ConvertToImage();
        EXPECT_FALSE(image.HasAlpha()) << i;
        int black = 0, grey = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const wxColour c(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
                if (c == *wxBLACK) ++black;
                else if (c == wxColour(0xC0, 0xC0, 0xC0)) ++grey;
            }
        // The two counts must add up to the whole area, 900 or 1024 pixels, so a single pixel of a
        // third colour fails the test.
        EXPECT_EQ(black + grey, size * size) << i;
        EXPECT_GT(black, 0) << i;
        EXPECT_GT(grey, black) << i;
    }
    // The first index past the end is tried, and the largest unsigned value, which would turn into
    // -1 in a signed comparison.
    EXPECT_FALSE(ZentroBitmaps(23).IsOk());
    EXPECT_FALSE(ZentroBitmaps(0xFFFFFFFFu).IsOk());
}

// The arrow bitmaps point where their buttons turn: more black on the side of the head.
TEST(Pictures, ArrowsPointTheirWay) {
    // The end coordinates are exclusive. Testing red alone is enough, because the pictures hold
    // only black and a grey whose red is not 0.
    auto black_in = [](unsigned index, int x0, int y0, int x1, int y1) {
        const wxImage image = ZentroBitmaps(index).ConvertToImage();
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += image.GetRed(x, y) == 0 ? 1 : 0;
        return count;
    };
    // Each check compares the outer 10 rows or columns on opposite sides of a 30 pixel picture.
    // The middle 10 are left out, since they say nothing about the direction.
    EXPECT_GT(black_in(13, 0, 0, 30, 10), black_in(13, 0, 20, 30, 30)) << "up";
    EXPECT_GT(black_in(14, 0, 20, 30, 30), black_in(14, 0, 0, 30, 10)) << "down";
    EXPECT_GT(black_in(15, 0, 0, 10, 30), black_in(15, 20, 0, 30, 30)) << "left";
    EXPECT_GT(black_in(16, 20, 0, 30, 30), black_in(16, 0, 0, 10, 30)) << "right";
}

TEST(Cursors, PicturesBecomeXBitmapBytes) {
    // The pointers refer into the strings in rows. Changing single characters later keeps them
    // valid, but assigning a whole row again might not.
    const char* picture[32];
    std::string rows[32];
    for (int r = 0; r < 32; ++r) {
        rows[r] = std::string(32, 'b');
        picture[r] = rows[r].c_str();
    }
    rows[0][0] = 'a';   // first character: bit 0 of byte 0
    rows[0][9] = 'a';   // byte 1, bit 1
    rows[31][31] = 'a'; // last byte, bit 7
    unsigned char bits[128];
    cursor_bits_from_picture(picture, bits);
    // Each row takes 4 bytes, so character x of row r goes to byte 4r + x / 8, bit x % 8, lowest
    // bit first. Character 9 of row 0 gives byte 1, bit 1, which is 0x02; character 31 of row 31
    // gives byte 127, bit 7, which is 0x80.
    EXPECT_EQ(bits[0], 0x01);
    EXPECT_EQ(bits[1], 0x02);
    EXPECT_EQ(bits[127], 0x80);
    int set = 0;
    // This counts bytes that are not 0, so 3 also proves that the other 125 bytes were cleared.
    for (unsigned char b : bits) set += b != 0;
    EXPECT_EQ(set, 3);
    for (const char* const* drawn : {circle_arrow_cursor_picture, rotate_cursor_picture})
        for (int r = 0; r < 32; ++r) {
            // The length comes first, so that together with the next check every one of the 32
            // characters is known to be an a or a b.
            ASSERT_EQ(std::strlen(drawn[r]), 32u);
            EXPECT_EQ(std::strspn(drawn[r], "ab"), 32u);
        }
}

TEST(Cursors, TheTableHasSixCursors) {
    makecursors();
    for (wxCursor* cursor : wxgen_gui.cursors) {
        ASSERT_NE(cursor, nullptr);
        EXPECT_TRUE(cursor->IsOk());
    }
    makecursors();  // again: the old ones are replaced
    for (wxCursor* cursor : wxgen_gui.cursors) EXPECT_TRUE(cursor && cursor->IsOk());
}

TEST(Colours, ToolkitColourOfAColourNumber) {
    // Red sits in the low byte and blue in the third. 16711680 is 0xFF0000 and so pure blue, and
    // 0x804020 gives red 0x20, green 0x40 and blue 0x80.
    EXPECT_EQ(cref2wx(255), wxColour(255, 0, 0));
    EXPECT_EQ(cref2wx(16711680), wxColour(0, 0, 255));
    EXPECT_EQ(cref2wx(0x00804020), wxColour(0x20, 0x40, 0x80));
    EXPECT_EQ(cref2wx(0xFF123456u).Alpha(), wxALPHA_OPAQUE);
    EXPECT_EQ(cref2wx(0xFF123456u), wxColour(0x56, 0x34, 0x12)) << "the top byte is not a colour";
}

TEST(Colours, SwatchFillsTheControlsRectangle) {
    wxFrame frame(nullptr, wxID_ANY, "swatch");
    // The control covers x 10 to 39 and y 20 to 34. Of the points read below, 25, 27 lies inside,
    // while 45, 27 is just to the right of it and 5, 5 is above and to the left. The frame owns
    // the control and deletes it.
    new wxStaticText(&frame, 77, "", wxPoint(10, 20), wxSize(30, 15));
    wxBitmap bitmap(100, 100);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    // 266 becomes 10 and 300 becomes 44, while 20 stays as it is.
    drawcolorbox(dc, &frame, 256 + 10, 20, 300, 77);  // components modulo 256
    drawcolorbox(dc, &frame, 0, 0, 0, 999);           // no such control: nothing
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(wxColour(image.GetRed(25, 27), image.GetGreen(25, 27), image.GetBlue(25, 27)),
              wxColour(10, 20, 44));
    EXPECT_EQ(wxColour(image.GetRed(5, 5), image.GetGreen(5, 5), image.GetBlue(5, 5)), *wxWHITE);
    EXPECT_EQ(wxColour(image.GetRed(45, 27), image.GetGreen(45, 27), image.GetBlue(45, 27)), *wxWHITE);
}

_letter letter(int size, const char* face, int weight, int italic) {
    // The fields not set below start at zero. The face name is copied without a length check, so
    // it must fit the field together with its end mark.
    _letter font{};
    font.point_size = size;
    std::strcpy(font.face_name, face);
    font.weight = weight;
    font.italic = italic;
    return font;
}

TEST(FontDialog, BoldItalicChosenAndShownAgain) {
    wxFont offered;
    kaldex::set_font_chooser([&](wxWindow*, const wxFont& initial, wxFont& chosen) {
        offered = initial;
        chosen = wxFont(wxFontInfo(14).FaceName("DejaVu Sans").Bold().Italic());
        return true;
    });
    _letter font = letter(10, "DejaVu Sans Mono", 40, 0);
    dofontdialog("Labels", &font, nullptr);
    EXPECT_EQ(offered.GetPointSize(), 10);
    EXPECT_EQ(offered.GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(font.point_size, 14);
    EXPECT_STREQ(font.face_name, "DejaVu Sans");
    EXPECT_GT(font.weight, 50);
    EXPECT_EQ(font.italic, 1);
    // Opened again, the dialog starts bold and italic.
    dofontdialog("Labels", &font, nullptr);
    // The stored weight and italic flag have to survive the way back into a font, or the second
    // opening would start plain.
    EXPECT_EQ(offered.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(offered.GetStyle(), wxFONTSTYLE_ITALIC);
    // The chooser refers to the local font above and must be cleared before that goes. No fixture
    // does it here; the EXPECT checks do not leave the test early, so this line is reached.
    kaldex::set_font_chooser(nullptr);
}

TEST(FontDialog, CancelStoresTheFontAsBuilt) {
    kaldex::set_font_chooser([](wxWindow*, const wxFont&, wxFont&) { return false; });
    _letter font = letter(-12, "DejaVu Sans", 70, 1);
    wxFrame parent(nullptr, wxID_ANY, "parent");
    dofontdialog("Labels", &font, &parent);
    // Cancel does not leave the letter untouched: the font built from it is written back. That is
    // why -12 returns as 12.
    EXPECT_EQ(font.point_size, 12) << "a negative size is built with its absolute value";
    EXPECT_STREQ(font.face_name, "DejaVu Sans");
    EXPECT_GT(font.weight, 50);
    EXPECT_EQ(font.italic, 1);
    _letter plain = letter(0, "DejaVu Sans", 40, 0);
    dofontdialog("Labels", &plain, nullptr);
    // Size 0 comes back as 6, and weight 40, which counts as normal, comes back as 0.
    EXPECT_EQ(plain.point_size, 6);
    EXPECT_EQ(plain.weight, 0);
    EXPECT_EQ(plain.italic, 0);
    kaldex::set_font_chooser(nullptr);
}

TEST(FontDialog, AFaceNameWithoutEndIsReadToItsSize) {
    _letter font{};
    font.point_size = 10;
    // The whole field is filled, so there is no terminating zero and reading must stop at the size
    // of the field.
    std::memset(font.face_name, 'x', sizeof font.face_name);
    const wxFont built = font_from_letter(font);
    EXPECT_TRUE(built.IsOk());
}

TEST(LayoutHelpers, SafeListSelection) {
    wxFrame frame(nullptr, wxID_ANY, "lists");
    const wxString rows[] = {"a", "b", "c", "d", "e"};
    auto* list = new wxListBox(&frame, 1, wxDefaultPosition, wxDefaultSize, 5, rows);
    // Each pair holds the row asked for and the row expected. With five rows, 9 is pulled back to
    // 4, -2 is raised to 0 and 2 stays.
    const int cases[][2] = {{9, 4}, {-2, 0}, {2, 2}};
    for (const auto& c : cases) {
        safelistset(list, c[0]);
        EXPECT_EQ(list->GetSelection(), c[1]) << c[0];
    }
    auto* empty = new wxListBox(&frame, 2);
    // An empty list has no row to fall back on, so nothing may be selected.
    safelistset(empty, 3);
    EXPECT_EQ(empty->GetSelection(), wxNOT_FOUND);
}

TEST(LayoutHelpers, PlaceholderAndTextWidth) {
    wxDialog dialog(nullptr, wxID_ANY, "layout");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    dummyradio(&dialog, sizer);
    ASSERT_EQ(sizer->GetItemCount(), 1u);
    auto* box = wxDynamicCast(dialog.FindWindow(7346), wxRadioBox);
    ASSERT_NE(box, nullptr);
    // The placeholder is a radio box without any choices.
    EXPECT_EQ(box->GetCount(), 0u);
    // The cast picks the overload that takes an index; a plain 0 could also be taken as a null
    // pointer to a window or sizer.
    EXPECT_EQ(sizer->GetItem(size_t(0))->GetBorder(), 2);
    // The width is measured in the list font, so the test sets that font and measures with it too.
    // Comparing two measurements keeps the test independent of the fonts installed.
    wxgen_gui.list_font = wxFont(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE));
    wxClientDC dc(&dialog);
    dc.SetFont(wxgen_gui.list_font);
    EXPECT_EQ(dlgtextwid(&dialog, "No.  Indices"), dc.GetTextExtent("No.  Indices").GetWidth());
    // The list font is shared, so it is cleared again for the tests that follow.
    wxgen_gui.list_font = wxFont();
}

}  // namespace
