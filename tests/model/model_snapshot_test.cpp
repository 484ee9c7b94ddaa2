// The snapshot that Undo and Cancel put back: take, restore, and which edits count as a change.
#include "model_snapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "blocks.h"
#include "model_reset.h"

namespace {

// Copies the object representation of the whole record, scratch fields included, so comparing two
// results is stricter than comparing values: 0.0 and -0.0 differ here although == calls them
// equal.
std::vector<unsigned char> record_bytes() {
    const auto* p = reinterpret_cast<const unsigned char*>(&bc);
    return std::vector<unsigned char>(p, p + sizeof bc);
}

// Each test works on the global blocks bc, wxgen and p3d, so the fixture puts them in a known
// state before a test and clears the record and the print settings after it.
class ModelSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        morph_test::reset_model();
        bc.nform = 2;
        bc.form_dist[1] = 1.0;
        bc.form_dist[2] = 1.5;
        bc.pen_axes = 3;
        // reset_model leaves the displacements, the drawing mode and p3d alone, so they are given
        // their starting values here. Without that, a test would start from whatever the last one
        // left.
        wxgen.disp_h = 0.25;
        wxgen.axes_disp_v = 0.0;
        wxgen.draw_mode = draw_mode_2d;
        wxgen.clino_on = 0;
        p3d.scale = 1.0;
    }
    void TearDown() override {
        morph_test::reset_model();
        // p3d lies outside what reset_model clears, so it goes back to its default values
        // separately.
        p3d = Print3DSettings{};
    }
};

TEST_F(ModelSnapshotTest, RestoreAfterEditsGivesBackEveryPartAsTaken) {
    const auto snapshot = take_snapshot();
    // Taken before the first edit, this is the reference the restored record is held against.
    const std::vector<unsigned char> record = record_bytes();

    // Each value below differs from the one SetUp left, so a part that restore skipped would fail
    // its check. The edits reach the record, the view settings, all three matrices and the print
    // settings.
    bc.form_dist[2] = 9.0;
    bc.nform = 7;
    bc.pen_axes = 5;
    std::strcpy(bc.crystal_title[1], "Edited");
    wxgen.disp_h = -4.0;
    wxgen.draw_mode = draw_mode_gl;
    wxgen.view_matrix[1][2] = 0.5;
    wxgen.saved_view_matrix[3][1] = -0.5;
    wxgen.clino_matrix[2][2] = 0.75;
    wxgen.clino_on = 1;
    p3d.scale = 3.0;

    restore(*snapshot);
    EXPECT_EQ(record_bytes(), record) << "the record is byte for byte as taken";
    // Exact comparison is right even for the doubles, since a restored value is a copy and has
    // gone through no arithmetic.
    EXPECT_EQ(wxgen.disp_h, 0.25);
    EXPECT_EQ(wxgen.draw_mode, draw_mode_2d);
    EXPECT_EQ(wxgen.view_matrix[1][2], 0.0);
    EXPECT_EQ(wxgen.saved_view_matrix[3][1], 0.0);
    EXPECT_EQ(wxgen.clino_matrix[2][2], 1.0);
    EXPECT_EQ(wxgen.clino_on, 0);
    EXPECT_EQ(p3d.scale, 1.0);
    EXPECT_FALSE(changed_since(*snapshot));
    EXPECT_FALSE(view_changed_since(*snapshot));
}

// The form count goes 2 (first take), 4 (second take), 6 (edit). Restoring must give 4: a 2 would
// mean that the second take kept the old contents, a 6 that nothing was put back.
TEST_F(ModelSnapshotTest, TakingAgainReplacesWhatWasTaken) {
    const auto owner = take_snapshot();
    ModelSnapshot& snapshot = *owner;
    bc.nform = 4;
    wxgen.disp_h = 2.0;
    take(snapshot);
    bc.nform = 6;
    wxgen.disp_h = 3.0;
    restore(snapshot);
    EXPECT_EQ(bc.nform, 4);
    EXPECT_EQ(wxgen.disp_h, 2.0);
}

// One edit of the global blocks with the answer expected from each of the three comparisons. In
// the table a solid change always comes with a model change, but not the reverse: a new title
// needs saving and no calculation.
struct EditCase {
    const char* name;
    std::function<void()> edit;
    bool model_change;
    bool view_change;
    bool solid_change = false;
};

// A change counts for saving when it is in the data; it needs a calculation only when the calculation
// reads it.
TEST_F(ModelSnapshotTest, OnlyDataEditsCountAsChanges) {
    // Being restored and counting as a change are separate matters: turning the crystal, the
    // clinographic switch and the print scale are put back by restore, yet are expected to report
    // nothing. The last row needs a comparison by value, since -0.0 equals 0.0 but has other
    // bytes.
    const EditCase cases[] = {
        // Scratch that every paint and listing rewrites.
        {"drawing loop index", [] { bc.work_20 = 17; }, false, false},
        {"calculation scratch index", [] { bc.work_44 = 3; }, false, false},
        {"corner counter of the listing", [] { bc.work_60 = 12; }, false, false},
        {"drawing scale", [] { bc.draw_scale = 42.0; }, false, false},
        {"stereonet scale", [] { bc.stnet_scale = 2.0; }, false, false},
        {"line width in device units", [] { bc.cur_line_width_px = 4; }, false, false},
        {"pen plotter's clip window and pen", [] { bc.penplot_clip[1] = 2.0, bc.penplot_state = 3; }, false, false},
        {"pen plotter's origin", [] { bc.penplot_circle[1] = 1.5; }, false, false},
        {"hidden-line intersections", [] { bc.isect_val[1][1] = 0.5, bc.isect_next[1] = 2; }, false, false},
        {"the crystal turned", [] { wxgen.view_matrix[1][2] = 0.5; }, false, false},
        {"clinographic view switched on", [] { wxgen.clino_on = 1; }, false, false},
        {"3D-print scale", [] { p3d.scale = 2.0; }, false, false},
        // The data the calculation reads.
        {"central distance", [] { bc.form_dist[2] = 2.0; }, true, false, true},
        {"form count", [] { bc.nform = 3; }, true, false, true},
        {"form indices", [] { bc.form_hkl[1][1] = 2; }, true, false, true},
        {"cell edge", [] { bc.cell_a[1] = 2.0; }, true, false, true},
        {"twin operator", [] { bc.ntwin = 1; }, true, false, true},
        {"composition plane", [] { bc.cplane_hkl[1][1] = 1; }, true, false, true},
        {"epitaxial distance", [] { bc.epi_dist[2] = 0.5; }, true, false, true},
        {"intercrystal edges", [] { bc.stnet_symbols = 1; }, true, false, true},
        {"scratch and a distance together", [] { bc.work_20 = 1, bc.form_dist[1] = 0.5; }, true, false, true},
        {"a distance among drawn-only edits",
         [] {
             // The colour alone would leave the solid unchanged; the distance going from 1.0 to
             // 0.5 must still be noticed beside it.
             bc.form_color[1] = 0xff;
             bc.form_dist[1] = 0.5;
         },
         true, false, true},
        // The data only the drawing and the listings read.
        {"title", [] { std::strcpy(bc.crystal_title[1], "Cube"); }, true, false},
        {"pen of the axes", [] { bc.pen_axes = 4; }, true, false},
        {"form colour", [] { bc.form_color[2] = 0x00ff00; }, true, false},
        {"form letter", [] { std::strcpy(bc.form_letter[1], "q"); }, true, false},
        {"form pattern", [] { bc.form_pattern[1] = 7; }, true, false},
        {"form pen", [] { bc.form_pen[1] = 5; }, true, false},
        {"face fill", [] { bc.nfill = 1, bc.fill_color[1] = 0xff; }, true, false},
        {"striation", [] { bc.nstriations = 1, bc.striation_spacing[1] = 0.1; }, true, false},
        {"crystal colour", [] { bc.crystal_colors[2] = 0xff; }, true, false},
        {"front edge colour", [] { bc.color_edges_front = 0xff; }, true, false},
        // The view settings the data file keeps.
        {"displacement", [] { wxgen.disp_h = 1.0; }, false, true},
        {"drawing mode", [] { wxgen.draw_mode = draw_mode_anaglyph; }, false, true},
        {"the same value written again (0 as -0)", [] { wxgen.axes_disp_v = -0.0; }, false, false},
    };
    for (const EditCase& c : cases) {
        // Runs again for every row, so that edits don't pile up and each snapshot starts from the
        // same state. Otherwise a row could write a value that an earlier row had already set and
        // show no change.
        SetUp();
        const auto before = take_snapshot();
        c.edit();
        // The row's name is in each message because all rows share these three lines, and a failed
        // expectation lets the remaining rows run.
        EXPECT_EQ(changed_since(*before), c.model_change) << c.name;
        EXPECT_EQ(view_changed_since(*before), c.view_change) << c.name;
        EXPECT_EQ(solid_changed_since(*before), c.solid_change) << c.name;
    }
}

}  // namespace
