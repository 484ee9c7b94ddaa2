// Face labels of the 2D drawing: the index text with its bar line, which faces each pass labels,
// where the text goes, the opaque box, and the PostScript label lines.
#include "drawing/face_labels.h"

#include "drawing/device_mapping.h"
#include "drawing_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// This file's own namespace: its names and its using directive reach no other file.
namespace face_labels_test_file {
using namespace draw_test;

namespace {

// The tests edit the shared blocks bc, wxgen and draw2d directly, for instance turning a face
// edge-on, so SetUp rebuilds all of this before each one.
class FaceLabelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come first: it zeroes bc and replaces draw2d, which would wipe the cube and the
        // label settings made below.
        reset_drawing_state();
        make_cube();
        bc.labels_mode = 1;
        bc.labels_parentheses = 1;
        bc.labels_color_front = 0x112233;
        bc.labels_color_back = 0x445566;
        // With 8 here, the bar line offsets expected below come out in whole dots: 20/8 of it is
        // 20, 15/8 of it is 15.
        draw2d.label_cur_half_height = 8;
    }
    // The label strings in the order they were drawn; for index labels each main line is followed
    // by its bar line.
    static std::vector<std::string> texts(const RecordingTarget& rec) {
        std::vector<std::string> out;
        for (const Op& op : rec.of_kind("text")) out.push_back(op.detail);
        return out;
    }
};

// Underscores stand over the digits of a negative index, and commas appear once an index has two
// digits: -12 in last place gives "1,0,12" with bars in columns 5 and 6.
TEST(IndexLabelText, MainAndBarLines) {
    const struct {
        int h, k, l;
        bool parentheses;
        const char* main;
        const char* bar;
    } cases[] = {
        {1, -1, 0, true, "(110)", "  _  "},
        {1, 0, -12, false, "1,0,12", "    __"},
        {-1, -1, -1, false, "111", "___"},
        {-10, 2, 0, true, "(10,2,0)", " __     "},
        {0, 0, 1, true, "(001)", "     "},
    };
    for (const auto& c : cases) {
        char main[label_text_size], bar[label_text_size];
        index_label_text(c.h, c.k, c.l, c.parentheses, main, bar);
        EXPECT_STREQ(main, c.main);
        EXPECT_STREQ(bar, c.bar);
        // Both lines are drawn from the same x, so the bar line is padded with blanks to keep its
        // bars over their digits.
        EXPECT_EQ(std::string(main).size(), std::string(bar).size());
    }
}

TEST_F(FaceLabelsTest, FrontAndBackPassesLabelTheirOwnFacesCentred) {
    RecordingTarget rec;
    labeloop(bc, bc, 0);
    // Faces come in table order, +X, +Y, +Z here; an index label without a negative index still
    // sends a bar line, all blanks.
    const std::vector<std::string> front = {"(100)", "     ", "(010)", "     ", "(001)", "     "};
    EXPECT_EQ(texts(rec), front);
    EXPECT_EQ(rec.of_kind("textcolour").at(0).colour, 0x112233);
    // The main line is centred on the face centre; the bar line 20/8 half heights above it.
    const std::vector<Op> t = rec.of_kind("text");
    const int f = cube_face(0, 1);
    const wxPoint centre = screen_point(bc.face_centre[f][2], bc.face_centre[f][3]);
    // Five characters of 8 dots make 40, half of which is 20; the text height of 12 gives the 6
    // below.
    EXPECT_EQ(t[0].x1, centre.x - 20);
    EXPECT_EQ(t[0].y1, centre.y - 6);
    EXPECT_EQ(t[1].x1, t[0].x1);
    EXPECT_EQ(t[1].y1, t[0].y1 - 20);

    // This recorder takes over from rec while it lives, so the back pass adds nothing to the front
    // pass's list.
    RecordingTarget back;
    labeloop(bc, bc, 1);
    const std::vector<std::string> expected = {"(100)", " _   ", "(010)", "  _  ", "(001)", "   _ "};
    EXPECT_EQ(texts(back), expected);
    EXPECT_EQ(back.of_kind("textcolour").at(0).colour, 0x445566);
}

TEST_F(FaceLabelsTest, EdgeOnFacesGoToTheFrontPassCompositionPlanesNever) {
    const int edge_on = cube_face(0, 1);
    // face_nx is the normal's component towards the viewer, so zero means edge-on.
    bc.face_nx[edge_on] = 0.0;
    const int plane = cube_face(1, 1);
    bc.ncrystal = 2;
    bc.ncplane = 1;
    bc.ncpface = 1;
    bc.cpface[1] = plane;
    RecordingTarget front;
    labeloop(bc, bc, 0);
    EXPECT_EQ(texts(front), (std::vector<std::string>{"(100)", "     ", "(001)", "     "}));

    // A composition-plane face turned away is labelled in the back pass.
    bc.face_nx[plane] = -bc.face_nx[plane];
    RecordingTarget back;
    labeloop(bc, bc, 1);
    // -X, the plane +Y, -Y, -Z; the edge-on +X is not labelled again.
    EXPECT_EQ(texts(back), (std::vector<std::string>{"(100)", " _   ", "(010)", "     ", "(010)", "  _  ", "(001)",
                                                     "   _ "}));
}

TEST_F(FaceLabelsTest, AbsentFormsAndFacesWithoutCentreAreSkipped) {
    // make_cube leaves 8 end points in this slot; with a count of 1 the face gets no label.
    bc.face_centre[cube_face(0, 1)][4] = 1.0;
    bc.nform = 2;
    bc.form_present[2] = 0;
    bc.face_form[cube_face(1, 1)] = 2;
    RecordingTarget rec;
    labeloop(bc, bc, 0);
    EXPECT_EQ(texts(rec), (std::vector<std::string>{"(001)", "     "}));
}

TEST_F(FaceLabelsTest, LettersAndOpaqueBoxes) {
    bc.labels_mode = 2;
    std::snprintf(bc.form_letter[1], sizeof bc.form_letter[1], "a");
    bc.labels_opaque = 1;
    for (int kind : {0, 1}) {
        wxgen.output_kind = kind;
        wxgen.output_device = kind;
        RecordingTarget rec;
        labeloop(bc, bc, 0);
        EXPECT_EQ(texts(rec), (std::vector<std::string>{"a", "a", "a"}));
        const Op box = rec.of_kind("rectangle").at(0);
        // Integer division: one letter 8 dots wide gives 11 for kind 1 and 8 for the other.
        EXPECT_EQ(box.x2, kind == 1 ? 8 * 11 / 8 : 8 * 10 / 9) << "output kind " << kind;
        EXPECT_EQ(box.y2, 12) << "letters have no bar line: one text height";
    }
    // Index labels: the box starts half a height higher and takes the bar line in.
    bc.labels_mode = 1;
    wxgen.output_kind = wxgen.output_device = output_device_screen;
    RecordingTarget rec;
    labeloop(bc, bc, 0);
    const Op box = rec.of_kind("rectangle").at(0);
    const Op text = rec.of_kind("text").at(0);
    EXPECT_EQ(box.x2, 40 * 10 / 9);
    EXPECT_EQ(box.y1, text.y1 - 6);
    // The text height of 12 plus the 6 dots added above it.
    EXPECT_EQ(box.y2, 18);
}

TEST_F(FaceLabelsTest, PostScriptLabelsUseTheFrontColourAndTheLabelProcedures) {
    wxgen.output_device = output_device_postscript;
    wxgen.output_kind = output_kind_postscript;
    wxgen.ps_dpi = 300.0;
    wxgen.ps_portrait = 1;
    wxgen.output_orientation = 1;
    draw2d.label_size_pt = -12;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    wxgen.ps_file = file;
    labeloop(bc, bc, 1);
    // Cleared before the file is closed, so the shared block keeps no pointer to a closed stream.
    wxgen.ps_file = nullptr;

    // Red is the low byte of the packed colour, so 0x112233 gives 0x33 for red.
    EXPECT_DOUBLE_EQ(wxgen.ps_rgb[1], 0x33 / 255.0) << "back labels in the front colour";
    EXPECT_DOUBLE_EQ(wxgen.ps_rgb[2], 0x22 / 255.0);
    EXPECT_DOUBLE_EQ(wxgen.ps_rgb[3], 0x11 / 255.0);
    // The stream was just written; C requires a reposition or flush before reading from it.
    std::rewind(file);
    std::string all;
    char line[256];
    while (std::fgets(line, sizeof line, file)) all += line;
    std::fclose(file);
    // 12 points at 300 dots per inch are 12 / 72 * 300 = 50 dots.
    EXPECT_NE(all.find("/Courier findfont 50.000000 scalefont setfont\n"), std::string::npos);
    // First face -X: main line "(100)" at (y + h, x), h = round(50 / 4) = 13.
    int x, y;
    const int f = cube_face(0, -1);
    map_hard_copy(bc.face_centre[f][2] * wxgen.scale_output, bc.face_centre[f][3] * wxgen.scale_output, x, y);
    // Parentheses delimit a PostScript string, so those of the label are expected with a backslash
    // before each.
    EXPECT_NE(all.find("(\\(100\\)) " + std::to_string(y + 13) + " " + std::to_string(x) + " lab\n"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("( _   ) " + std::to_string(y - 15 + 13) + " " + std::to_string(x) + " lab\n"),
              std::string::npos)
        << "bar line 15/8 half heights up";
}

}  // namespace

}  // namespace face_labels_test_file
