// The three 3D dialogs: materials, symmetry-element display and 3D mode settings, driven from
// inside their modal loops; values loaded from and stored into the model block.
#include "../base/gui_test_env.h"

#include "mater3d.h"
#include "scripted_seam.h"
#include "shell_calls_double.h"

#include <wx/checkbox.h>
#include "model/colours.h"
#include "sym3d.h"
#include "threed.h"

#include <cstring>

namespace {

using kaldex::test::click;
using kaldex::test::field_value;
using kaldex::test::modal_dialog;
using kaldex::test::ok_untouched;
using kaldex::test::ScriptedSeam;
using kaldex::test::type_text;
using kaldex::test::when_modal;

using kaldex::test::real_caption;

// The braces fill the members by position: diffuse first, specular second, shininess last. Edges
// and faces differ in all five values, so a dialog that mixed up its two columns would show it.
void set_materials() {
    bc.material_edges = {1.0, 0.3, 0.0, 0.2, 20.0};
    bc.material_faces = {0.9, 0.4, 0.1, 0.3, 30.0};
}

// These values lie inside the limits that the fields enforce, so in the table test only the edited
// field can cause a refusal. The six colour components all differ, which exposes a swapped field.
void set_symmetry_display() {
    bc.color_sym_axes = rgb2cref(10, 20, 30);
    bc.color_mirror_planes = rgb2cref(40, 50, 60);
    bc.sym3d_axes_mode = 1;
    bc.sym3d_axis_radius = 0.02;
    bc.sym3d_symbol_size = 0.24;
    bc.sym3d_axes_scale = 1.0;
    bc.sym3d_mirror_thickness = 0.01;
    bc.sym3d_mirror_opacity = 0.4;
    bc.sym3d_show_planes = 0;
    bc.sym3d_planes_scale = 0.7;
    bc.sym3d_crystal_scale = 0.6;
}

// Crystals and vector components count from 1. The illumination direction has a length of about 1
// (0.818 + 0.091 + 0.091 for the squares), and the 7.0 in illumination_prev is a marker that
// storing must leave alone.
void set_threed() {
    bc.threed_show_edges = 1;
    bc.threed_show_faces = 1;
    bc.threed_edges_cylinders = 0;
    bc.threed_cylinder_radius = 0.02;
    bc.threed_opacity = 0.5;
    bc.threed_use_fills = 0;
    bc.symmetry_shown = 1;
    bc.crystal_colors_individual = 1;
    bc.crystal_colors[1] = rgb2cref(200, 100, 50);
    bc.illumination[1] = 0.904534;
    bc.illumination[2] = -0.301511;
    bc.illumination[3] = 0.301511;
    bc.illumination_prev[1] = 7.0;
}

// Type the text into the field and press OK; true when the dialog ended.
bool ok_with(wxDialog& d, int id, const wxString& text) {
    type_text(d, id, text);
    click(d, 5100);
    // Either sign means that OK was accepted: the dialog has left its modal state, or it is no
    // longer the current modal one. On false the dialog is still running, and the caller must
    // press Cancel or dodialog would not return.
    return !d.IsModal() || modal_dialog() != &d;
}

}  // namespace

TEST(Mater3dDialog, RangesOfCoefficientsAndShininess) {
    // The accepted rows sit exactly on the limits, which are therefore inclusive: 0 to 1 for a
    // coefficient and 0 to 128 for the shininess. The refused rows step just past them.
    struct Case {
        int id;
        const char* text;
        const char* refusal;  // null: accepted
    } cases[] = {
        {6528, "0", nullptr},
        {6531, "1", nullptr},
        {6536, "128", nullptr},
        {6537, "0", nullptr},
        {6535, "1.01", "Value of 1.01 is higher than limit of 1"},
        {6537, "129", "Value of 129 is higher than limit of 128"},
        {6532, "-0.1", "Value of -0.1 is lower than limit of 0"},
    };
    for (const Case& c : cases) {
        set_materials();
        ScriptedSeam seam;
        // A message is scripted only for rows that expect a refusal; the accepted rows run without
        // one.
        if (c.refusal) seam.expect(c.refusal, real_caption);
        Cmater3d dialog;
        bool ended = false;
        when_modal([&](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "3D Material Parameters");
            ended = ok_with(d, c.id, c.text);
            if (!ended) click(d, 5101);
        });
        const bool result = dialog.dodialog(nullptr);
        EXPECT_EQ(result, c.refusal == nullptr) << c.id << " " << c.text;
        if (c.refusal) EXPECT_DOUBLE_EQ(bc.material_faces.shininess, 30.0);
    }
}

TEST(Mater3dDialog, EdgesColumnEditsTheEdgeMaterialOnlyAndCancelKeepsBoth) {
    set_materials();
    Cmater3d dialog;
    // Field 6530 shows the edge value 1 and field 6537 the face value 30, which ties each to its
    // own column before anything is edited.
    when_modal([](wxDialog& d) {
        EXPECT_EQ(field_value(d, 6530), "1");
        EXPECT_EQ(field_value(d, 6537), "30");
        type_text(d, 6530, "0.5");
        click(d, 5100);
    });
    ASSERT_TRUE(dialog.dodialog(nullptr));
    EXPECT_DOUBLE_EQ(bc.material_edges.diffuse, 0.5);
    EXPECT_DOUBLE_EQ(bc.material_faces.diffuse, 0.9);
    EXPECT_DOUBLE_EQ(bc.material_faces.specular, 0.4);  // unedited fields keep their exact values

    // The materials are not seeded again: this dialog starts from what the first one stored, and
    // Cancel must leave that as it is.
    Cmater3d again;
    when_modal([](wxDialog& d) {
        type_text(d, 6531, "0.1");
        click(d, 5101);
    });
    EXPECT_FALSE(again.dodialog(nullptr));
    EXPECT_DOUBLE_EQ(bc.material_faces.diffuse, 0.9);
}

TEST(Sym3dDialog, StartValuesShownAndSymbolSizeAndCrystalScaleChecked) {
    // For 6527 both 0.001 and 1 pass, so its range includes its ends. The crystal scale in 6526
    // differs: 0 itself is refused, with a message of its own instead of the usual limit text.
    struct Case {
        int id;
        const char* text;
        const char* refusal;
    } cases[] = {
        {6527, "0.001", nullptr},
        {6527, "1", nullptr},
        {6495, "0", nullptr},
        {6524, "1", nullptr},
        {6527, "0.0005", "Value of 0.0005 is lower than limit of 0.001"},
        {6495, "1.5", "Value of 1.5 is higher than limit of 1"},
        {6526, "0", "The scale factor for the crystal must be greater than 0"},
    };
    for (const Case& c : cases) {
        set_symmetry_display();
        ScriptedSeam seam;
        if (c.refusal) seam.expect(c.refusal, real_caption);
        Csym3d dialog;
        bool ended = false;
        when_modal([&](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Symmetry Element Display (3D Mode)");
            // The colours are split into separate component fields: 10 is the red of the axes (10,
            // 20, 30) and 60 the blue of the mirror planes (40, 50, 60). These checks precede the
            // edit and rely on the fresh seeding in each pass.
            EXPECT_EQ(field_value(d, 6514), "10");
            EXPECT_EQ(field_value(d, 6521), "60");
            EXPECT_EQ(field_value(d, 6518), "0.02");
            EXPECT_EQ(field_value(d, 6527), "0.24");
            EXPECT_EQ(field_value(d, 6524), "1");
            EXPECT_EQ(field_value(d, 6493), "0.01");
            EXPECT_EQ(field_value(d, 6495), "0.4");
            EXPECT_EQ(field_value(d, 6525), "0.7");
            EXPECT_EQ(field_value(d, 6526), "0.6");
            ended = ok_with(d, c.id, c.text);
            if (!ended) click(d, 5101);
        });
        EXPECT_EQ(dialog.dodialog(nullptr), c.refusal == nullptr) << c.id << " " << c.text;
        if (c.refusal) {
            // A refused OK must store nothing at all, so both sizes are checked whichever field
            // was edited.
            EXPECT_DOUBLE_EQ(bc.sym3d_symbol_size, 0.24);
            EXPECT_DOUBLE_EQ(bc.sym3d_crystal_scale, 0.6);
        }
    }
    // Load and store are called directly here, without a window. Changing one component must keep
    // the other two: the axes go from (10, 20, 30) to (255, 20, 30). The outline choice 1 arrives
    // in sym3d_show_planes.
    set_symmetry_display();
    Sym3dValues v = sym3d_load();
    v.plane_outline = 1;
    v.axis_rgb[0] = 255;
    sym3d_store(v);
    EXPECT_EQ(bc.sym3d_show_planes, 1);
    EXPECT_EQ(bc.color_sym_axes, rgb2cref(255, 20, 30));
}

TEST(ThreedDialog, StoresEveryFieldAndReplotDecidesTheResult) {
    set_threed();
    Cthreed dialog;
    when_modal([](wxDialog& d) {
        EXPECT_EQ(d.GetTitle(), "3D Mode Settings");
        EXPECT_EQ(field_value(d, 6088), "200");
        type_text(d, 6511, "0");
        type_text(d, 6512, "0");
        type_text(d, 6513, "2");  // stored as typed, not normalised
        type_text(d, 6089, "7");
        auto* replot = wxDynamicCast(d.FindWindow(6070), wxCheckBox);
        ASSERT_NE(replot, nullptr);
        replot->SetValue(false);
        click(d, 5100);
    });
    // With Replot off the result is false although everything was stored, so a caller must not
    // read false as cancelled.
    EXPECT_FALSE(dialog.dodialog(nullptr));
    EXPECT_EQ(bc.illumination[3], 2.0);
    EXPECT_EQ(bc.illumination_prev[1], 7.0);
    // Only the green field was typed; red 200 and blue 50 have to survive the packing into one
    // colour.
    EXPECT_EQ(bc.crystal_colors[1], rgb2cref(200, 7, 50));
    EXPECT_EQ(bc.threed_opacity, 0.5);
}

TEST(ThreedDialog, RefusesValuesThatTheSceneCannotDraw) {
    // Unlike in the other two tables, a null refusal does not mean accepted here. It marks the row
    // whose message comes from the integer field and carries a different caption; every row must
    // be refused.
    struct Case {
        int id;
        const char* text;
        const char* refusal;
    } cases[] = {
        {6495, "1.5", "Value of 1.5 is higher than limit of 1"},
        {6495, "-1", "Value of -1 is lower than limit of 0"},
        {6493, "0", "The radius must be greater than 0"},
        {6493, "-0.1", "The radius must be greater than 0"},
        {6088, "256", nullptr},
    };
    for (const Case& c : cases) {
        set_threed();
        ScriptedSeam seam;
        if (c.refusal)
            seam.expect(c.refusal, real_caption);
        else
            seam.expect("Value of 256 is higher than limit of 255", "Error retrieving integer from input box");
        Cthreed dialog;
        when_modal([&](wxDialog& d) {
            EXPECT_FALSE(ok_with(d, c.id, c.text));
            click(d, 5101);
        });
        EXPECT_FALSE(dialog.dodialog(nullptr));
        EXPECT_EQ(bc.threed_opacity, 0.5);
        EXPECT_EQ(bc.threed_cylinder_radius, 0.02);
    }
    set_threed();
    // The zero vector is tested on the values directly. It has no direction, so it is refused,
    // while a vector of another length such as (0, 0, 2) is stored as typed.
    ThreedValues v = threed_load();
    v.light[0] = v.light[1] = v.light[2] = 0.0;
    EXPECT_STREQ(threed_refusal(v), "The illumination direction must not be zero");
}

// Values a file or a Multiply all set outside what the fields take typed: OK on the untouched
// dialog takes them and keeps them exactly.
TEST(ThreedDialog, UntouchedValuesFromTheModelPassOkUnchanged) {
    set_symmetry_display();
    // All three values would be refused or lie beyond 1 if typed: 2.4e-5 is below the limit of
    // 0.001. The comparisons are exact, so a value rewritten from rounded field text would fail.
    bc.sym3d_symbol_size = 2.4e-5;  // 0.24 multiplied by 1e-4
    bc.sym3d_crystal_scale = 0.0;
    bc.sym3d_axes_scale = 1.5;
    ScriptedSeam seam;  // no message
    Csym3d symmetry;
    when_modal(ok_untouched);
    EXPECT_TRUE(symmetry.dodialog(nullptr));
    EXPECT_EQ(bc.sym3d_symbol_size, 2.4e-5);
    EXPECT_EQ(bc.sym3d_crystal_scale, 0.0);
    EXPECT_EQ(bc.sym3d_axes_scale, 1.5);

    set_threed();
    bc.threed_opacity = 1.5;
    bc.threed_cylinder_radius = 0.0;
    // The same zero direction that threed_refusal rejects must pass here, because the user has not
    // edited it. A check added on OK has to keep this distinction between edited and untouched
    // values.
    bc.illumination[1] = bc.illumination[2] = bc.illumination[3] = 0.0;
    Cthreed threed;
    when_modal(ok_untouched);
    EXPECT_TRUE(threed.dodialog(nullptr));
    EXPECT_EQ(bc.threed_opacity, 1.5);
    EXPECT_EQ(bc.threed_cylinder_radius, 0.0);
    EXPECT_EQ(bc.illumination[3], 0.0);
    EXPECT_TRUE(seam.done());
}

TEST(ThreedDialog, ChainsToItsSubDialogsAndReloadsTheMainColour) {
    set_threed();
    set_materials();
    set_symmetry_display();
    // The crystal colours dialog stands in: it stores a colour for crystal 1.
    struct ColouringShell : kaldex::test::ShellCallsDouble {
        // It returns false after changing the colour, yet the main dialog must still reload its
        // colour fields.
        bool crystal_colours_dialog(wxWindow*) override {
            bc.crystal_colors[1] = rgb2cref(1, 2, 3);
            return false;
        }
    } shell;
    std::vector<wxString> titles;
    Cthreed dialog;
    when_modal([&](wxDialog& d) {
        // The script for a sub-dialog has to be set before the click that opens it, since that
        // click runs the nested modal loop to its end. The second sub-dialog gets its own script
        // for the same reason.
        when_modal([&](wxDialog& sub) {
            titles.push_back(sub.GetTitle());
            type_text(sub, 6529, "0.75");
            click(sub, 5100);
        });
        click(d, 6506);
        when_modal([&](wxDialog& sub) {
            titles.push_back(sub.GetTitle());
            click(sub, 5101);
        });
        click(d, 6507);
        // The unsaved 99 is typed to show that the reload wins: once the colours dialog has stored
        // (1, 2, 3), the field reads 1.
        type_text(d, 6088, "99");
        click(d, 6510);
        EXPECT_EQ(field_value(d, 6088), "1");
        EXPECT_EQ(field_value(d, 6089), "2");
        EXPECT_EQ(field_value(d, 6012), "3");
        click(d, 5101);
    });
    EXPECT_FALSE(dialog.dodialog(nullptr));
    // The size is asserted first because the next checks index the vector; a sub-dialog that never
    // opened would leave it short.
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "3D Material Parameters");
    EXPECT_EQ(titles[1], "Symmetry Element Display (3D Mode)");
    // Materials confirmed in the sub-dialog stay after Cancel here.
    EXPECT_DOUBLE_EQ(bc.material_faces.ambient, 0.75);
}
