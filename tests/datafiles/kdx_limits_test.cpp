// Values at the limits that the dialogs and imports accept, and values a damaged file may hold,
// written and read back: each comes back as it was, with no message, and a second write gives the
// same file. Such values once ran into the value before them or began a line that read as a tag.
#include "kdx_fixture.h"
#include "crystal_system.h"

#include "kdx_read_input.h"

// This file's own namespace: its names and its using directive reach no other file.
namespace kdx_limits_test_file {
using namespace kdx_test;

namespace {

// One row of the table. Both functions work on the global blocks and hold no state of their own,
// so value can be called before the write and again after the read. Flags and indices are returned
// as double, which holds every 32-bit integer exactly.
struct LimitCase {
    const char* name;
    std::function<void()> build;
    std::function<double()> value;  // the value that must come back
};

// GoogleTest finds this by the namespace of its argument, so it must stay beside LimitCase; a
// failing case is then reported by its name.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class KdxLimits : public KdxTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(KdxLimits, ValueReadsBackUnchanged) {
    GetParam().build();
    // Taken from the model before anything is written, so the comparison is with the value held in
    // memory and not with its text in the file.
    const double before = GetParam().value();
    const std::string first = write("first.kdx");
    {
        // Nothing is scripted here, as no message is due; the block ends the seam before the
        // comparisons and the second write.
        kaldex::test::ScriptedSeam no_message;
        ASSERT_EQ(read_fresh("first.kdx"), 0);
    }
    // Compared exactly, without a tolerance: the file must hold enough digits to give back the
    // same double.
    EXPECT_EQ(GetParam().value(), before);
    EXPECT_EQ(write("second.kdx"), first);
    // No line of values reads as a section tag.
    const std::vector<std::string> lines = lines_of(first);
    // Starts at the third line, since the title and the header come before any section.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // A real tag line carries its name after " !". A line that passes for a tag without that
        // mark is a line of values, such as one beginning with the index -328.
        if (kdx::is_section_tag_line(line.c_str()))
            EXPECT_NE(line.find(" !"), std::string::npos) << "line " << i + 1 << ": " << line;
    }
}

void cube_with_cell(double a, double b, double c) {
    model_cube();
    set_cell(1, a, b, c, 90, 90, 90);
    bc.xtl_system[1] = system_cubic;
}

void guest_with_translation(double par, double perp) {
    model_epitaxy();
    bc.epi_translation_par[2] = par;
    bc.epi_translation_perp[2] = perp;
}

// Only the face indices vary. The first of them opens its line in the file, where a value such as
// -328 could be taken for the space-group tag.
void one_striation(int h, int k, int l) {
    model_cube();
    bc.nstriations = 1;
    bc.striation_face_hkl[1][1] = h, bc.striation_face_hkl[1][2] = k, bc.striation_face_hkl[1][3] = l;
    bc.striation_dir_hkl[1][1] = 0, bc.striation_dir_hkl[1][2] = 1, bc.striation_dir_hkl[1][3] = 0;
    bc.striation_spacing[1] = 0.1;
}

void one_fill(int h, int k, int l) {
    model_cube();
    bc.nfill = 1;
    bc.fills_state = 2;
    bc.fill_kind[1] = 0;
    bc.fill_hkl[1][1] = h, bc.fill_hkl[2][1] = k, bc.fill_hkl[3][1] = l;
}

// The functions in the table run inside each test, not while the list is built. Names must stay
// distinct even after the replacement of characters done at the end of the instantiation below.
std::vector<LimitCase> limit_cases() {
    return {
        {"cell edge 1000 of Title Axes", [] { cube_with_cell(1000, 1000, 1000); }, [] { return bc.cell_b[1]; }},
        {"cell edge 1200 of an import", [] { cube_with_cell(1200, 1200.5, 1199.25); },
         [] { return bc.cell_c[1]; }},
        {"largest cell edge", [] { cube_with_cell(9999.9999999, 9999.9999999, 9999.9999999); },
         [] { return bc.cell_b[1]; }},
        {"monoclinic angle a hair off 90",
         [] {
             model_cube();
             set_point_group(1, 5);
             // At the seven decimals of the cell columns this angle would round to 90.0000000. The
             // value checked adds 1000 times the system to the angle, so a change of either is
             // caught.
             set_cell(1, 1, 1, 1, 90, 90.00000002, 90);
             bc.xtl_system[1] = system_monoclinic;
         },
         [] { return 1000.0 * bc.xtl_system[1] + bc.cell_beta[1]; }},
        {"hexagonal edges a hair apart keep their digits",
         [] {
             model_quartz();
             set_point_group(1, 27);
             // Seven decimals would write this edge as 4.9134000 and lose the difference; the
             // system is worked out on the next line, after the edge has been changed.
             bc.cell_a[1] = 4.9134000000001;
             set_crystal_system(1);  // monoclinic: the edges differ
         },
         [] { return 1000.0 * bc.xtl_system[1] + bc.cell_a[1]; }},
        {"form distance 100000", [] { model_cube(), bc.form_dist[1] = 100000.0; }, [] { return bc.form_dist[1]; }},
        {"form distance 100000 in Cartesian mode", [] { model_cartesian(), bc.form_dist[1] = 100000.0; },
         [] { return bc.form_dist[1]; }},
        {"Cartesian form index of 123456.5", [] { model_cartesian(), bc.form_q[1][3] = 123456.5; },
         [] { return bc.form_q[1][3] + bc.form_dist[1]; }},
        {"guest translation 1000", [] { guest_with_translation(1000.0, 1000.0); },
         [] { return bc.epi_translation_perp[2]; }},
        {"guest translation of 1e300", [] { guest_with_translation(1e300, -1e300); },
         [] { return bc.epi_translation_perp[2]; }},
        {"guest distance 100000", [] { model_epitaxy(), bc.form_dist[2] = 100000.0; },
         [] { return bc.form_dist[2]; }},
        {"striation index -901", [] { one_striation(-901, 0, 1); }, [] { return bc.striation_face_hkl[1][1]; }},
        {"striation index -328", [] { one_striation(-328, 0, 1); }, [] { return bc.striation_face_hkl[1][1]; }},
        {"fill index -999", [] { one_fill(-999, 1, 0); }, [] { return bc.fill_hkl[1][1]; }},
        {"fill index -328", [] { one_fill(-328, 1, 0); }, [] { return bc.fill_hkl[1][1]; }},
        {"Cartesian fill index -111.5",
         [] {
             model_cartesian();
             bc.nfill = 1;
             bc.fills_state = 2;
             // -111.5 starts with the digits of the display tag -111, and as the first index it
             // opens its line.
             bc.fill_q[1][1] = -111.5, bc.fill_q[2][1] = 0.0, bc.fill_q[3][1] = 1.0;
         },
         [] { return bc.fill_q[1][1]; }},
        {"display flag -2147483648", [] { model_cube(), bc.shading_color_zones = -2147483647 - 1; },
         [] { return bc.shading_color_zones; }},
        {"label pen -328", [] { model_cube(), bc.labels_pen = -328; }, [] { return bc.labels_pen; }},
        {"illumination -330", [] { model_cube(), bc.illumination[1] = -330.0; }, [] { return bc.illumination[1]; }},
        {"growth rate -311",
         [] {
             model_cube();
             // A growth section of type zero consists of its tag line alone, so the types are set
             // for the value below to reach the file.
             bc.section_type = 1;
             bc.zone_type = 1;
             bc.growth_data[0][1] = -311.0;
         },
         [] { return bc.growth_data[0][1]; }},
        {"view angle 2500000", [] { model_cube(), wxgen.disp_h = 2500000.0, wxgen.disp_v = 2500000.0; },
         [] { return wxgen.disp_v; }},
        {"view shift -111.5", [] { model_cube(), wxgen.disp_h = -111.5; }, [] { return wxgen.disp_h; }},
        {"clinographic flag -2147483648", [] { model_cube(), bc.clino_view = -2147483647 - 1; },
         [] { return bc.clino_view; }},
        {"scale of 1e300", [] { model_cube(), wxgen.fixed_scale_print = 1e300, wxgen.fixed_scale_pen = 1e300; },
         [] { return wxgen.fixed_scale_pen; }},
        {"font face of 63 characters",
         [] { model_cube(), std::memset(bc.label_font_face, 'f', face_name_len - 1); },
         [] { return static_cast<double>(std::strlen(bc.label_font_face)); }},
        {"font face beginning -328", [] { model_cube(), std::strcpy(bc.label_font_face, "-328 Sans"); },
         [] { return std::strcmp(bc.label_font_face, "-328 Sans") == 0 ? 1.0 : 0.0; }},
        {"space group number word -999", [] { model_cube(), std::strcpy(bc.spgp_number, "-999:long_word_here"); },
         [] { return std::strcmp(bc.spgp_number, "-999:long_word_here") == 0 ? 1.0 : 0.0; }},
    };
}

INSTANTIATE_TEST_SUITE_P(Values, KdxLimits, ::testing::ValuesIn(limit_cases()), [](const auto& info) {
    std::string name;
    // Test names may hold letters, digits and underscores only: "view shift -111.5" becomes
    // "view_shift__111_5". The cast is needed because isalnum is undefined for negative char
    // values.
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// Values that fit their columns are written as before, so that files of ordinary crystals keep
// their bytes.
TEST_F(KdxTest, ValuesWithinTheirColumnsKeepTheirLayout) {
    model_cube();
    // An edge has 12 columns with 7 decimals. 999.5 still leaves a blank in front, whereas
    // 1000.0000000 would fill all 12 and touch the value before it.
    set_cell(1, 999.5, 5.25, 0.1, 90, 90, 90);
    // The distance has 12 columns with 5 decimals: 99999.50000 takes 11 of them, 100000.00000
    // would take all.
    bc.form_dist[1] = 99999.5;
    const auto lines = lines_of(write("c.kdx"));
    EXPECT_EQ(lines[2], " 999.5000000   5.2500000   0.1000000");
    EXPECT_EQ(lines[4], "         1         0         0 99999.50000 255   0   0   3");
}

}  // namespace

}  // namespace kdx_limits_test_file
