// Writing the crystal data file: the fixed formats of header, forms, end records and sections, and
// writes that fail (no folder, read-only folder, full disk) leaving an existing file whole.
#include "kdx_fixture.h"
#include "kdx_read_input.h"
#include "kdx_write_text.h"

#include <cerrno>
#include <cstring>
#include <csignal>
#include <functional>
#include <limits>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// This file's own namespace: its names and its using directive reach no other file.
namespace kdx_write_test_file {
using namespace kdx_test;
using kaldex::test::ScriptedSeam;

namespace {

std::string line_after(const std::string& text, const std::string& start, int offset = 0) {
    std::vector<std::string> lines = lines_of(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].compare(0, start.size(), start) == 0 && i + offset < lines.size()) return lines[i + offset];
    return "<" + start + " not found>";
}

TEST_F(KdxTest, HeaderFormsAndEndRecord) {
    model_cube();  // symbol "m3m  " as the point-group table pads it
    bc.cur_crystal = 3;
    const auto lines = lines_of(write("cube.kdx"));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Cube");
    EXPECT_EQ(lines[1], "    32  m3m     0     1  5.83     0");
    EXPECT_EQ(lines[2], "   1.0000000   1.0000000   1.0000000");
    EXPECT_EQ(lines[3], "  90.0000000  90.0000000  90.0000000");
    EXPECT_EQ(lines[4], "         1         0         0     1.00000 255   0   0   3");
    EXPECT_EQ(lines[5], "        99        99        99     1.00000");
    EXPECT_EQ(lines[6], "-111     1     0     0     0   0.000000     0 !Display");
    EXPECT_EQ(bc.header_version, static_cast<double>(5.83f));
    EXPECT_EQ(bc.cur_crystal, 1);
}

// A Cartesian rhombic section: its real indices on the line after the tag, which begins with blanks
// and so never reads as a tag (a reader that does not take it skips it).
TEST_F(KdxTest, CartesianRhombicSectionLine) {
    model_cartesian();
    add_twin(1, 1, 1, 1, 180.0);
    bc.ncplane = 1;
    bc.cplane_type[1] = cplane_type_rhombic;
    bc.cplane_q[1][1] = -1.0, bc.cplane_q[2][1] = 0.0, bc.cplane_q[3][1] = 0.25;
    for (int c = 1; c <= 3; ++c) bc.cplane_hkl[c][1] = 0;
    const std::string text = write("q.kdx");
    EXPECT_EQ(line_after(text, "-555", 0), "-555     0     0     0     1   0.000000     0 !Rhombic_section");
    const std::string values = line_after(text, "-555", 1);
    EXPECT_EQ(values, "     -1.000000000      0.000000000      0.250000000");
    EXPECT_FALSE(kdx::starts_with_tag(values.c_str()));
}

TEST_F(KdxTest, CartesianBlockAndEndRecord) {
    model_cartesian();
    const std::string text = write("q.kdx");
    const auto lines = lines_of(text);
    EXPECT_EQ(lines[1], "     1    1     0     1  5.83     1");
    EXPECT_EQ(lines[2], "prism.sym");
    EXPECT_EQ(lines[3], "    4  0");
    EXPECT_EQ(lines[6], "  0.000000000  1.000000000  0.000000000 -1.000000000  0.000000000");
    EXPECT_EQ(line_after(text, "  90.0000000", 1),
              "     1.000000000     0.000000000     0.000000000     1.00000   0   0 255   9");
    EXPECT_EQ(line_after(text, "  90.0000000", 3), "     0.999900000      0.999900000      0.999900000      1.000000000");
    EXPECT_EQ(line_after(text, "-330", 1), "    0.000000 0.000000 1.000000 4");

    bc.symmetry_file[1][0] = '\0';
    EXPECT_EQ(lines_of(write("q2.kdx"))[2], "*");
}

TEST_F(KdxTest, OrientationLinesCarryTheViewKind) {
    model_cube();
    bc.clino_view = 1;
    bc.rot0[1] = 12.5;
    wxgen.disp_h = -1.25;
    for (int kind : {2, 1}) {
        bc.view_kind = kind;
        const std::string text = write("o.kdx");
        EXPECT_EQ(line_after(text, "-998", 1), "     12.500000000      0.000000000      0.000000000");
        EXPECT_EQ(line_after(text, "-998", 2), kind == 2 ? "           1           1           0" : "           1           0           1");
        EXPECT_EQ(line_after(text, "-998", 3), "  -1.2500000   0.0000000   0.0000000   0.0000000");
        EXPECT_EQ(line_after(text, "-998", 4), "           0");
    }
}

// One word per form, nineteen to a line, and each reads back as the letter it was.
TEST_F(KdxTest, FormLettersNineteenToALine) {
    model_cube();
    for (int n = 2; n <= 20; ++n) add_form(n, 0, 1, 1.0);
    for (int n = 1; n <= 20; ++n) bc.form_letter[n][0] = n == 2 ? ' ' : static_cast<char>('a' + n - 1);
    bc.form_letter[3][0] = '#';   // one word that is not the "#" of no letter
    bc.form_letter[4][0] = '\t';  // no word: no letter
    const std::string text = write("letters.kdx");
    EXPECT_EQ(line_after(text, "-327", 1), " a # ## # e f g h i j k l m n o p q r s");
    EXPECT_EQ(line_after(text, "-327", 2), " t");
    ASSERT_EQ(read_fresh("letters.kdx"), 0);
    EXPECT_STREQ(bc.form_letter[3], "#");
    EXPECT_STREQ(bc.form_letter[4], "");
    EXPECT_STREQ(bc.form_letter[5], "e");
}

TEST_F(KdxTest, SpaceGroupWordsAndTwinBlock) {
    model_cube();
    std::strcpy(bc.spgp_hm, "P 21/c");
    bc.spgp_hall[0] = '\0';
    std::strcpy(bc.spgp_number, "14");
    for (int i = 1; i <= 6; ++i) add_twin(1, 1, 0, i, 180.0);
    for (int i = 1; i <= 20; ++i) bc.twin_parent[i] = i % 7;
    add_composition_plane(0, 0, 1);
    bc.ncplane = 2;
    bc.cplane_type[2] = 2;
    bc.cplane_hkl[1][2] = 1, bc.cplane_hkl[2][2] = 1, bc.cplane_hkl[3][2] = 0;
    const std::string text = write("sg.kdx");
    EXPECT_EQ(line_after(text, "-328", 1), "              14           P_21/c                *     6     6     6");
    EXPECT_EQ(line_after(text, "-777", 0), "-777     1     0     1     0 180.000000     0 !Reflection_twin");
    EXPECT_EQ(line_after(text, "-444", 0), "-444     0     0     1     0   0.000000     0 !Composition_plane");
    // A rhombic section carries its own indices, and I4 1 says so.
    EXPECT_EQ(line_after(text, "-444", 1), "-555     1     1     0     1   0.000000     0 !Rhombic_section");
    EXPECT_EQ(line_after(text, "-778", 0), "-778     1     2     3     4  99.900000     5 !Twin_parents");
    EXPECT_EQ(line_after(text, "-778", 1), "6 0 1 2 3 4 5 6 0 1 2 3 4 5 6");
    EXPECT_EQ(line_after(text, "-329", 1), "    1     1     7");  // one colour line per crystal and twin
}

// ---- Counts that say more than the crystals hold ----

// A host of one form and a guest of nineteen, each form with its letter: twenty forms together.
void host_and_guest_of_twenty_forms() {
    model_epitaxy();
    bc.nform = 0;
    begin_crystal(1, "host", 32);
    add_form(1, 0, 0, 1.0);
    begin_crystal(2, "guest", 32);
    for (int n = 1; n <= 19; ++n) add_form(n, 1, 0, 0.5 + n / 64.0);
    for (int n = 1; n <= bc.nform; ++n) bc.form_letter[n][0] = static_cast<char>('a' + n - 1);
}

// The guests gone as the Twins dialog dropped them: one crystal, epitaxy off, their forms counted.
void guests_dropped_forms_counted() {
    host_and_guest_of_twenty_forms();
    bc.ncrystal = 1;
    bc.epitaxy_state = 0;
}

void growth_intervals_for_every_slot() {
    bc.section_type = 1;
    bc.zone_type = 2;
    for (int n = 1; n <= 20; ++n) {
        bc.growth_nint[n] = 1 + n % 3;
        for (int i = 0; i < 2 * bc.growth_nint[n]; ++i) bc.growth_data[i][n] = 0.25 * (i + n);
    }
}

struct OverrunCase {
    const char* name;
    std::function<void()> build;
    int forms_written;
};

// The file holds one letter and one growth law per form it writes, whatever nform says, so it
// opens again with no message, with the forms and letters it was written with.
TEST_F(KdxTest, CountsThatOverrunTheCrystalsStillWriteAFileThatOpens) {
    const std::vector<OverrunCase> cases = {
        {"guests dropped, their forms counted", guests_dropped_forms_counted, 1},
        {"the same with growth intervals",
         [] {
             guests_dropped_forms_counted();
             growth_intervals_for_every_slot();
         },
         1},
        {"the same with the exponential law",
         [] {
             guests_dropped_forms_counted();
             bc.section_type = 1;
             bc.zone_type = 1;
             for (int n = 1; n <= 20; ++n)
                 for (int i = 0; i < 8; ++i) bc.growth_data[i][n] = 0.5 * i + n;
         },
         1},
        {"twins beside a guest",
         [] {
             host_and_guest_of_twenty_forms();
             growth_intervals_for_every_slot();
             add_twin(2, 0, 0, 1, 90.0);
         },
         1},
        {"host and guest written",
         [] {
             host_and_guest_of_twenty_forms();
             growth_intervals_for_every_slot();
         },
         20},
        {"a host run past the count",
         [] {
             model_quartz();
             bc.nform = 2;
         },
         4},
    };
    for (const OverrunCase& c : cases) {
        SCOPED_TRACE(c.name);
        start_state().put();
        c.build();
        const Blocks written = [] {
            Blocks b;
            b.take();
            return b;
        }();
        const std::string first = write("overrun.kdx");
        {
            ScriptedSeam quiet;  // any message fails
            ASSERT_EQ(read_fresh("overrun.kdx"), 0);
        }
        EXPECT_EQ(bc.nform, c.forms_written);
        for (int n = 1; n <= c.forms_written; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(bc.form_hkl[n][1], written.model->form_hkl[n][1]);
            EXPECT_EQ(bc.form_hkl[n][2], written.model->form_hkl[n][2]);
            EXPECT_DOUBLE_EQ(bc.form_dist[n], written.model->form_dist[n]);
            EXPECT_EQ(bc.form_letter[n][0], written.model->form_letter[n][0]);
            if (bc.section_type != 0 && bc.zone_type == 2) {
                EXPECT_EQ(bc.growth_nint[n], written.model->growth_nint[n]);
                EXPECT_DOUBLE_EQ(bc.growth_data[1][n], written.model->growth_data[1][n]);
            }
        }
        EXPECT_EQ(write("again.kdx"), first);
    }
}

// ---- Failures ----

class KdxWriteFailure : public KdxTest {
protected:
    void expect_failure(const std::string& target, const std::string& message) {
        ScriptedSeam seam;
        seam.expect(message, "Message", wxOK);
        int err = -1;
        finoutw(target.c_str(), err);
        EXPECT_EQ(err, 1);
        EXPECT_TRUE(seam.done());
    }
    std::size_t files_in(const std::string& folder) {
        std::size_t n = 0;
        for (auto& entry : std::filesystem::directory_iterator(folder)) {
            (void)entry;
            ++n;
        }
        return n;
    }
};

TEST_F(KdxWriteFailure, FolderThatDoesNotExistOrCannotBeWritten) {
    model_cube();
    expect_failure(path("no/such/folder/x.kdx"),
                   "File open for write failed: " + path("no/such/folder/x.kdx") + "\n" + std::string(std::strerror(ENOENT)));
    expect_failure("/proc/kaldex-test.kdx", "File open for write failed: /proc/kaldex-test.kdx\n" + std::string(std::strerror(ENOENT)));
    expect_failure("", "File open for write failed: \n" + std::string(std::strerror(ENOENT)));
}

// A model holding a cell that is no cell (of the main crystal or of a guest) is not written: the
// reader would refuse the file. The save says which cell and why, and the file there stays whole.
TEST_F(KdxWriteFailure, ACellThatIsNoCellIsNotWritten) {
    const std::string no_angle = " is no cell angle (it must lie between 0 and 180 degrees)";
    const struct {
        const char* name;
        std::function<void()> build;
        std::string message;
    } cases[] = {
        {"triclinic gamma 200",
         [] {
             model_cube();
             set_cell(1, 5, 6, 7, 80, 85, 200);
         },
         "The unit cell 5, 6, 7, 80, 85, 200 of the main crystal cannot be used: the angle gamma = 200" + no_angle},
        {"rhombohedral alpha 120",
         [] {
             model_cube();
             set_cell(1, 5, 5, 5, 120, 120, 120);
             bc.xtl_rhombo[1] = 1;
         },
         "The unit cell 5, 5, 5, 120, 120, 120 of the main crystal cannot be used: the angles alpha = 120, beta = "
         "120 and gamma = 120 make no cell"},
        {"edge that is no number",
         [] {
             model_cube();
             bc.cell_b[1] = std::numeric_limits<double>::quiet_NaN();
         },
         "The unit cell 1, nan, 1, 90, 90, 90 of the main crystal cannot be used: the edge b = nan is no cell length "
         "(it must lie between 0.0001 and 10000 angstrom)"},
        {"guest beta 180",
         [] {
             host_and_guest_of_twenty_forms();
             bc.cell_beta[2] = 180.0;
         },
         "The unit cell 1, 1, 1, 90, 180, 90 of epitaxial crystal 2 cannot be used: the angle beta = 180" + no_angle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_state().put();
        model_quartz();
        const std::string kept = write("kept.kdx");
        start_state().put();
        c.build();
        ScriptedSeam seam;
        seam.expect(c.message + " - correct it in Title+Axes: the data file " + path("kept.kdx") + " was not written",
                    "Error", wxOK);
        int err = -1;
        finoutw(path("kept.kdx").c_str(), err);
        EXPECT_EQ(err, 1);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(read_file(path("kept.kdx")), kept);
        EXPECT_EQ(files_in(dir_), 1u) << "nothing else written";
    }
}

// ---- The writer never writes a file its reader refuses ----

// Models that between them write every real the file holds: a standard crystal with a twin,
// fills, striations and growth intervals; a standard guest with exponential growth; a Cartesian
// crystal with a twin, a composition plane, a fill and a symmetry element; a Cartesian guest.
void model_with_every_real(int which) {
    switch (which) {
        case 0:
            model_quartz();
            add_twin(2, 0, 0, 1, 60.0);
            bc.nfill = 1, bc.fills_state = 2, bc.fill_xtl[1] = 1;
            bc.fill_hkl[1][1] = 1;
            bc.nstriations = 1;
            bc.striation_face_hkl[1][1] = 1, bc.striation_dir_hkl[1][3] = 1, bc.striation_spacing[1] = 0.1;
            bc.section_type = 1, bc.zone_type = 2;
            bc.growth_nint[1] = 1, bc.growth_data[0][1] = 1.0, bc.growth_data[1][1] = 0.5;
            return;
        case 1:
            model_epitaxy();
            bc.section_type = 1, bc.zone_type = 1;
            return;
        case 2:
            model_cartesian();
            add_twin(1, 1, 1, 1, 180.0);
            bc.twin_q[3][1] = 1.0;
            add_composition_plane(0, 0, 0);
            bc.cplane_q[3][1] = 1.0;
            bc.nfill = 1, bc.fills_state = 2, bc.fill_xtl[1] = 1, bc.fill_q[1][1] = 1.0;
            return;
        default: {
            model_cartesian();
            begin_crystal(2, "guest", 1);
            const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            set_symmetry_matrix(2, 1, identity);
            add_cartesian_form(0.0, 1.0, 0.0, 0.5);
            bc.epitaxy_state = 1, bc.epi_contact_type[2] = 2;
            const double relation[4][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {1, 0, 0}};
            for (int j = 0; j < 4; ++j)
                for (int c = 0; c < 3; ++c) bc.epi_q[c + 1][j][2] = relation[j][c];
            return;
        }
    }
}

struct RealField {
    const char* name;   // as the refusal names it
    const char* owner;  // what the refusal says it belongs to ("" for none)
    int model;          // the model_with_every_real that writes it
    std::function<double&()> at;
};

std::vector<RealField> real_fields() {
    const char* form = "form 1 (1 0 0) of the main crystal";
    return {
        {"central distance", form, 0, [] { return std::ref(bc.form_dist[1]); }},
        {"central distance", "form 1 (1 1 1) of epitaxial crystal 2", 1, [] { return std::ref(bc.form_dist[2]); }},
        {"direction", "form 1 of the main crystal", 2, [] { return std::ref(bc.form_q[1][2]); }},
        {"direction", "form 1 of epitaxial crystal 2", 3, [] { return std::ref(bc.form_q[3][1]); }},
        {"direction", "twin 1", 2, [] { return std::ref(bc.twin_q[2][1]); }},
        {"direction", "composition plane 1", 2, [] { return std::ref(bc.cplane_q[1][1]); }},
        {"direction", "fill 1", 2, [] { return std::ref(bc.fill_q[3][1]); }},
        {"direction", "symmetry element 1", 2, [] { return std::ref(bc.symaxis_dir[1][2]); }},
        {"element", "symmetry matrix 2 of the main crystal", 2, [] { return std::ref(bc.symmat[4][2][1]); }},
        {"element", "symmetry matrix 1 of epitaxial crystal 2", 3, [] { return std::ref(bc.symmat[8][1][2]); }},
        {"angle", "twin 1", 0, [] { return std::ref(bc.twin_angle[1]); }},
        {"distance of the epitaxial relation", "epitaxial crystal 2", 1, [] { return std::ref(bc.epi_dist[2]); }},
        {"translation parallel to the host vector", "epitaxial crystal 2", 1,
         [] { return std::ref(bc.epi_translation_par[2]); }},
        {"translation perpendicular to it", "epitaxial crystal 2", 1,
         [] { return std::ref(bc.epi_translation_perp[2]); }},
        {"host face of the epitaxial relation", "epitaxial crystal 2", 3, [] { return std::ref(bc.epi_q[2][0][2]); }},
        {"guest face of the epitaxial relation", "epitaxial crystal 2", 3, [] { return std::ref(bc.epi_q[3][1][2]); }},
        {"host vector of the epitaxial relation", "epitaxial crystal 2", 3,
         [] { return std::ref(bc.epi_q[1][2][2]); }},
        {"guest vector of the epitaxial relation", "epitaxial crystal 2", 3,
         [] { return std::ref(bc.epi_q[2][3][2]); }},
        {"growth start time", "epitaxial crystal 2", 1, [] { return std::ref(bc.epi_start_time[2]); }},
        {"growth end time", "epitaxial crystal 2", 1, [] { return std::ref(bc.epi_end_time[2]); }},
        {"growth law value", "form 1 (1 0 0) of the main crystal", 1, [] { return std::ref(bc.growth_data[5][1]); }},
        {"growth rate", form, 0, [] { return std::ref(bc.growth_data[0][1]); }},
        {"growth interval end", form, 0, [] { return std::ref(bc.growth_data[1][1]); }},
        {"section height", "", 0, [] { return std::ref(bc.section_height); }},
        {"total growth time", "", 0, [] { return std::ref(bc.zone_total_time); }},
        {"zone interval", "", 0, [] { return std::ref(bc.zone_interval); }},
        {"fixed printer scale", "", 0, [] { return std::ref(wxgen.fixed_scale_print); }},
        {"fixed pen-plotter scale", "", 0, [] { return std::ref(wxgen.fixed_scale_pen); }},
        {"fixed screen scale", "", 0, [] { return std::ref(wxgen.fixed_scale_screen); }},
        {"screen line width", "", 0, [] { return std::ref(bc.line_width_screen); }},
        {"output line width", "", 0, [] { return std::ref(bc.line_width_out); }},
        {"horizontal displacement", "", 0, [] { return std::ref(wxgen.axes_disp_h); }},
        {"vertical displacement", "", 0, [] { return std::ref(wxgen.axes_disp_v); }},
        {"perspective distance", "", 0, [] { return std::ref(wxgen.persp_distance); }},
        {"dash length", "", 0, [] { return std::ref(wxgen.dash_length); }},
        {"dash ratio", "", 0, [] { return std::ref(wxgen.dash_ratio); }},
        {"stereo angle", "", 0, [] { return std::ref(wxgen.stereo_angle); }},
        {"drawing scale", "", 0, [] { return std::ref(bc.draw_scale); }},
        {"axes scale", "", 0, [] { return std::ref(bc.axes_scale); }},
        {"label offset right", "", 0, [] { return std::ref(bc.label_offset_right); }},
        {"label offset up", "", 0, [] { return std::ref(bc.label_offset_up); }},
        {"crystal scale of the symmetry display", "", 0, [] { return std::ref(bc.sym3d_crystal_scale); }},
        {"axes displacement", "", 0, [] { return std::ref(bc.axes_displacement_ff); }},
        {"rescale factor", "", 0, [] { return std::ref(wxgen.rescale_factor); }},
        {"axes label scale", "", 0, [] { return std::ref(bc.axes_label_scale); }},
        {"shading darkness angle", "", 0, [] { return std::ref(bc.shading_darkness_angle); }},
        {"illumination direction", "", 0, [] { return std::ref(bc.illumination[2]); }},
        {"darkest shade", "", 0, [] { return std::ref(bc.shading_darkest); }},
        {"largest striation length", "", 0, [] { return std::ref(bc.striation_max_length); }},
        {"largest striation interval", "", 0, [] { return std::ref(bc.striation_max_interval); }},
        {"spacing", "striated form 1", 0, [] { return std::ref(bc.striation_spacing[1]); }},
        {"constant k of the Donnay-Harker growth law", "", 0, [] { return std::ref(bc.spgp_k); }},
        {"3D opacity", "", 0, [] { return std::ref(bc.threed_opacity); }},
        {"diffuse part", "faces' material", 0, [] { return std::ref(bc.material_faces.diffuse); }},
        {"specular part", "edges' material", 0, [] { return std::ref(bc.material_edges.specular); }},
        {"emission", "faces' material", 0, [] { return std::ref(bc.material_faces.emission); }},
        {"ambient part", "edges' material", 0, [] { return std::ref(bc.material_edges.ambient); }},
        {"shininess", "faces' material", 0, [] { return std::ref(bc.material_faces.shininess); }},
        {"edge cylinder radius", "", 0, [] { return std::ref(bc.threed_cylinder_radius); }},
        {"symmetry axis radius", "", 0, [] { return std::ref(bc.sym3d_axis_radius); }},
        {"mirror plane thickness", "", 0, [] { return std::ref(bc.sym3d_mirror_thickness); }},
        {"mirror plane opacity", "", 0, [] { return std::ref(bc.sym3d_mirror_opacity); }},
        {"symmetry axes scale", "", 0, [] { return std::ref(bc.sym3d_axes_scale); }},
        {"mirror planes scale", "", 0, [] { return std::ref(bc.sym3d_planes_scale); }},
        {"symmetry symbol size", "", 0, [] { return std::ref(bc.sym3d_symbol_size); }},
        {"twin scaling step", "", 0, [] { return std::ref(bc.twin_scale_step); }},
        {"3D printing scale", "", 0, [] { return std::ref(p3d.scale); }},
        {"start rotation", "", 0, [] { return std::ref(bc.rot0[3]); }},
        {"horizontal view shift", "", 0, [] { return std::ref(wxgen.disp_h); }},
        {"vertical view shift", "", 0, [] { return std::ref(wxgen.disp_v); }},
    };
}

// The table above names every real the writer writes (the cell has its own refusal, and values the
// writer writes as fixed numbers are none of the model's).
TEST_F(KdxTest, TheRealFieldsTableHoldsEveryRealTheWriterWrites) {
    std::set<std::string> written;
    for (int model = 0; model < 4; ++model) {
        start_state().put();
        model_with_every_real(model);
        const kdx::WriteCheck check;
        write("every.kdx");
        written.insert(check.fields().begin(), check.fields().end());
    }
    for (const char* own : {"unused value", "cell edge a", "cell edge b", "cell edge c", "cell angle alpha",
                            "cell angle beta", "cell angle gamma"})
        written.erase(own);
    std::set<std::string> listed;
    for (const RealField& f : real_fields()) listed.insert(f.name);
    EXPECT_EQ(written, listed);
}

// Each real the writer writes, set to a number its reader refuses, keeps the file from being
// written: Save names the value and its owner, and the file there stays as it was. Set to the
// largest numbers a double holds, or to the point where the writer turns to exponent form, it
// reopens as it was.
TEST_F(KdxWriteFailure, EveryRealTheReaderRefusesIsNamedAndNotWritten) {
    const double inf = std::numeric_limits<double>::infinity();
    const double refused[] = {std::numeric_limits<double>::quiet_NaN(), inf, -inf};
    const char* refused_text[] = {"nan", "inf", "-inf"};
    const double taken[] = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 1e15, -1e15};
    for (const RealField& f : real_fields()) {
        SCOPED_TRACE(std::string(f.name) + " of " + f.owner);
        start_state().put();
        model_quartz();
        const std::string kept = write("kept.kdx");
        for (int i = 0; i < 3; ++i) {
            start_state().put();
            model_with_every_real(f.model);
            f.at() = refused[i];
            const std::string owner = *f.owner ? std::string(" of ") + f.owner : std::string();
            ScriptedSeam seam;
            seam.expect("The " + std::string(f.name) + owner + " is " + refused_text[i] +
                            ", which is no finite number: the data file " + path("kept.kdx") + " was not written",
                        "Error", wxOK);
            int err = -1;
            finoutw(path("kept.kdx").c_str(), err);
            EXPECT_EQ(err, 1);
            EXPECT_TRUE(read_file(path("kept.kdx")) == kept) << "the file there changed";
            EXPECT_EQ(files_in(dir_), 1u) << "nothing else written";
        }
        for (double value : taken) {
            SCOPED_TRACE(value);
            start_state().put();
            model_with_every_real(f.model);
            f.at() = value;
            const std::string first = write("taken.kdx");
            {
                ScriptedSeam no_message;
                ASSERT_EQ(read_fresh("taken.kdx"), 0);
            }
            EXPECT_EQ(f.at(), value);
            EXPECT_TRUE(write("taken.kdx") == first) << "a second save writes another file";
            std::filesystem::remove(path("taken.kdx"));
        }
    }
}

// Each real the writer writes reopens as it was at every size a crystal may take, and where the
// file's decimals do not hold it (1e-6 in five decimals, a value the program computed): a second
// save gives the same file. The striation options do so without striations too.
TEST_F(KdxTest, EveryRealReopensAsItWasAtEverySize) {
    auto reopens = [this](const std::function<double&()>& at, double value) {
        const std::string first = write("sized.kdx");
        {
            ScriptedSeam no_message;
            ASSERT_EQ(read_fresh("sized.kdx"), 0);
        }
        EXPECT_EQ(at(), value);
        EXPECT_TRUE(write("sized.kdx") == first) << "a second save writes another file";
    };
    const double values[] = {1e-300, -1e-300, 1e-155, 1e-6, 1.8849555921538759, 1e300};
    for (const RealField& f : real_fields()) {
        SCOPED_TRACE(std::string(f.name) + " of " + f.owner);
        for (double value : values) {
            SCOPED_TRACE(value);
            start_state().put();
            model_with_every_real(f.model);
            f.at() = value;
            reopens(f.at, value);
        }
    }
    const std::function<double&()> options[] = {[]() -> double& { return bc.striation_max_length; },
                                                []() -> double& { return bc.striation_max_interval; }};
    for (const auto& at : options)
        for (double value : values) {
            SCOPED_TRACE(value);
            start_state().put();
            model_quartz();
            at() = value;
            reopens(at, value);
        }
}

// Permissions do not bind root: as root a check runs in a child that has given up its rights
// (user and group 65534). Gives 0 when the check passed, 1 when it failed, 3 when root could not
// be given up.
constexpr int ordinary_uid = 65534;

int as_ordinary_user(const std::function<bool()>& check) {
    if (geteuid() != 0) return check() ? 0 : 1;
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        int code = 3;
        if (setgid(ordinary_uid) == 0 && setuid(ordinary_uid) == 0) code = check() ? 0 : 1;
        _exit(code);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
    return WEXITSTATUS(status);
}

// finoutw on target as the ordinary user: true when it fails with "File open for write failed".
bool write_refused(const std::string& target) {
    ScriptedSeam seam;
    seam.expect("File open for write failed: " + target + "\n" + std::string(std::strerror(EACCES)), "Message", wxOK);
    int err = -1;
    finoutw(target.c_str(), err);
    return err == 1 && seam.done();
}

bool write_succeeds(const std::string& target) {
    ScriptedSeam seam;
    int err = -1;
    finoutw(target.c_str(), err);
    return err == 0 && seam.done();
}

TEST_F(KdxWriteFailure, ReadOnlyFolderKeepsTheExistingFile) {
    model_cube();
    write("kept.kdx");
    const std::string before = read_file(path("kept.kdx"));
    const std::size_t files_before = files_in(dir_);
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
    model_octahedron();
    const int result = as_ordinary_user([&] { return write_refused(path("kept.kdx")); });
    chmod(dir_.c_str(), 0755);
    if (result == 3) GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(result, 0) << "the write did not fail with its message";
    EXPECT_EQ(read_file(path("kept.kdx")), before);
    EXPECT_EQ(files_in(dir_), files_before);
}

// In a folder of the user's own, a file the user may not write is refused and stays as it was:
// the user's read-only file, and another user's file.
TEST_F(KdxWriteFailure, FilesTheUserMayNotWriteAreKept) {
    const bool root = geteuid() == 0;
    if (root) ASSERT_EQ(chown(dir_.c_str(), ordinary_uid, ordinary_uid), 0);
    model_cube();
    write("read-only.kdx");
    ASSERT_EQ(chmod(path("read-only.kdx").c_str(), 0444), 0);
    std::vector<std::string> targets = {"read-only.kdx"};
    if (root) {
        ASSERT_EQ(chown(path("read-only.kdx").c_str(), ordinary_uid, ordinary_uid), 0);
        write("others.kdx");  // root's file, readable by all
        ASSERT_EQ(chmod(path("others.kdx").c_str(), 0644), 0);
        targets.push_back("others.kdx");
    }
    const std::string before = read_file(path("read-only.kdx"));
    const std::size_t files_before = files_in(dir_);
    model_octahedron();
    for (const std::string& name : targets) {
        SCOPED_TRACE(name);
        struct stat old_st;
        ASSERT_EQ(stat(path(name).c_str(), &old_st), 0);
        const int result = as_ordinary_user([&] { return write_refused(path(name)); });
        if (result == 3) GTEST_SKIP() << "cannot give up root here";
        EXPECT_EQ(result, 0) << "the write did not fail with its message";
        struct stat st;
        ASSERT_EQ(stat(path(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, old_st.st_ino);
        EXPECT_EQ(st.st_uid, old_st.st_uid);
        EXPECT_EQ(read_file(path(name)), before);
    }
    EXPECT_EQ(files_in(dir_), files_before);
}

// A file the user may write but not own, and a file with a second hard link, take the new text
// in place: the owner and the other link keep it.
TEST_F(KdxWriteFailure, SharedFilesAreWrittenInPlace) {
    const bool root = geteuid() == 0;
    if (root) ASSERT_EQ(chown(dir_.c_str(), ordinary_uid, ordinary_uid), 0);
    model_quartz();
    const std::string expected = write("expected.kdx");
    start_state().put();
    model_cube();
    write("linked.kdx");
    ASSERT_EQ(link(path("linked.kdx").c_str(), path("other-name.kdx").c_str()), 0);
    std::vector<std::string> targets = {"linked.kdx"};
    if (root) {
        ASSERT_EQ(chown(path("linked.kdx").c_str(), ordinary_uid, ordinary_uid), 0);
        write("others.kdx");
        ASSERT_EQ(chmod(path("others.kdx").c_str(), 0666), 0);
        targets.push_back("others.kdx");
    }
    const std::size_t files_before = files_in(dir_);
    start_state().put();
    model_quartz();
    for (const std::string& name : targets) {
        SCOPED_TRACE(name);
        struct stat old_st;
        ASSERT_EQ(stat(path(name).c_str(), &old_st), 0);
        const int result = as_ordinary_user([&] { return write_succeeds(path(name)); });
        if (result == 3) GTEST_SKIP() << "cannot give up root here";
        EXPECT_EQ(result, 0) << "the write failed";
        struct stat st;
        ASSERT_EQ(stat(path(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, old_st.st_ino);
        EXPECT_EQ(st.st_uid, old_st.st_uid);
        EXPECT_EQ(st.st_mode, old_st.st_mode);
        EXPECT_EQ(read_file(path(name)), expected);
    }
    EXPECT_EQ(read_file(path("other-name.kdx")), expected);
    EXPECT_EQ(files_in(dir_), files_before);  // no temporary file left
}

// Names of any length the file system takes, up to 255 bytes, are saved.
TEST_F(KdxTest, LongestFileNameSaves) {
    model_cube();
    const std::string name = std::string(255 - 4, 'n') + ".kdx";
    const std::string first = write(name);
    EXPECT_NE(first.find("Cube"), std::string::npos);
    model_octahedron();
    const std::string second = write(name);  // replacing it too
    EXPECT_NE(second.find("Octahedron"), std::string::npos);
    std::size_t n = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir_)) n += entry.path().filename() == name ? 1 : 100;
    EXPECT_EQ(n, 1u);
}

TEST_F(KdxWriteFailure, FullDeviceReportsTheFailure) {
    model_cube();
    expect_failure("/dev/full", "File write failed: /dev/full\n" + std::string(std::strerror(ENOSPC)));
}

TEST_F(KdxWriteFailure, FullDiskLeavesTheExistingFileWhole) {
    model_cube();
    write("kept.kdx");
    const std::string before = read_file(path("kept.kdx"));
    const std::size_t files_before = files_in(dir_);
    chmod(path("kept.kdx").c_str(), 0640);

    // A file-size limit of 1 kB stands in for a full disk. Its signal keeps its default action,
    // which would end the program: the writer fails the write normally instead.
    model_quartz();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit small;
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 1024;
        int code = 3;
        if (setrlimit(RLIMIT_FSIZE, &small) == 0) {
            ScriptedSeam seam;
            seam.expect("File write failed: " + path("kept.kdx") + "\n" + std::string(std::strerror(EFBIG)), "Message", wxOK);
            int err = -1;
            finoutw(path("kept.kdx").c_str(), err);
            code = err == 1 && seam.done() && std::signal(SIGXFSZ, SIG_DFL) == SIG_DFL ? 0 : 1;
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the writer was ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with its message";

    EXPECT_EQ(read_file(path("kept.kdx")), before);
    EXPECT_EQ(files_in(dir_), files_before);  // no temporary file left

    // A write that succeeds keeps the file's permissions.
    write("kept.kdx");
    struct stat st;
    ASSERT_EQ(stat(path("kept.kdx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace

}  // namespace kdx_write_test_file
