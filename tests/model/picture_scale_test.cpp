// A crystal typed in other units gives the same picture, scaled: the same section and growth
// zones, and the same extents of the drawing with its axes; the example crystals with every length
// times 1e-300 .. 1e300.
#include "perspective.h"
#include "section.h"
#include "zone_sequence.h"

#include "calc.h"
#include "corners.h"
#include "kdx_read.h"
#include "settings_config_checks.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const double section_scale_sizes[] = {1e-300, 1e-150, 1e-20, 1.0, 1e20, 1e150, 1e300};

// The example crystal with its central distances (and guest lengths) times `times`, calculated.
void section_scale_crystal(const char* name, double times) {
    morph_test::reset_model(32);
    int err = 0;
    {
        kaldex::test::ScriptedSeam seam;
        seam.allow_any(wxOK);
        finoutr(0, (std::string(KALDEX_SOURCE_DIR) + "/examples/" + name).c_str(), err);
        ASSERT_EQ(err, 0);
        bc.clino_view = 0;
        for (int n = 1; n <= bc.nform; ++n) bc.form_dist[n] *= times;
        for (int k = 2; k <= bc.ncrystal && k <= cap_crystals; ++k) {
            bc.epi_dist[k] *= times;
            bc.epi_translation_par[k] *= times;
            bc.epi_translation_perp[k] *= times;
        }
        calcall();
    }
    ASSERT_EQ(wxgen.calc_abort, 0);
    bc.ovl_tol = 0.001;
    bc.ovl_eps = 5e-9;
    bc.log_paint_errors = 0;
}

// The picture fitted in perspective with a distance smaller than the crystal's depth: corrected,
// with its message.
void fit_with_too_small_perspective_distance(double distance) {
    wxgen.persp_on = 1;
    wxgen.persp_distance = distance;
    kaldex::test::ScriptedSeam seam;
    seam.expect("Perspective distance too small - corrected", "Message");
    double scale = 0.0;
    maxscale(400, 300, scale);
    EXPECT_TRUE(seam.done());
}

// One section as its corners divided by the size, and its counts.
struct ScaledSection {
    int corners = 0, edges = 0, hidden_corners = 0, hidden_edges = 0;
    std::vector<std::vector<double>> points;
};

ScaledSection scaled_section(const crystal_model& m, double times) {
    ScaledSection s;
    s.corners = m.nsection_corners;
    s.edges = m.nsection_edges;
    for (int c = 1; c <= m.nsection_corners; ++c) {
        s.points.push_back(
            {section_corner_y(m, c, section_current) / times, section_corner_z(m, c, section_current) / times});
        s.hidden_corners += section_corner_hidden(m, c, section_current);
    }
    for (int e = 1; e <= m.nsection_edges; ++e) s.hidden_edges += section_edge_hidden(m, e);
    return s;
}

// What differs between a section and the one at size 1: a count, or a corner with none of the
// other's within 1e-6 of the crystal's extent.
std::string section_difference(const ScaledSection& a, const ScaledSection& b, double extent) {
    if (a.corners != b.corners || a.edges != b.edges || a.hidden_corners != b.hidden_corners ||
        a.hidden_edges != b.hidden_edges)
        return std::to_string(a.corners) + " corners, " + std::to_string(a.edges) + " edges, " +
               std::to_string(a.hidden_corners) + "/" + std::to_string(a.hidden_edges) + " hidden against " +
               std::to_string(b.corners) + ", " + std::to_string(b.edges) + ", " + std::to_string(b.hidden_corners) +
               "/" + std::to_string(b.hidden_edges);
    for (const auto& p : a.points) {
        const bool found = std::any_of(b.points.begin(), b.points.end(), [&](const std::vector<double>& q) {
            return std::hypot(p[0] - q[0], p[1] - q[1]) <= 1e-6 * extent;
        });
        if (!found) return "corner (" + std::to_string(p[0]) + " " + std::to_string(p[1]) + ") moved";
    }
    return "";
}

// Records each zone's section, divided by the size.
class ScaledZones : public SectionPicture {
public:
    explicit ScaledZones(double times) : times_(times) {}
    bool begin(const crystal_model&) override { return true; }
    void zone(const crystal_model& m) override { zones.push_back(scaled_section(m, times_)); }
    void end() override {}
    std::vector<ScaledSection> zones;

private:
    double times_;
};

}  // namespace

// Single sections of single crystals and of an interpenetration twin (inner parts hidden) at a
// height that cuts through the crystal, not through a corner.
TEST(SectionScale, TheSectionAtEverySizeIsTheSectionAtSizeOneScaled) {
    for (const char* name : {"quartz.kdx", "interpenetration_twin.kdx", "contact_twin.kdx"}) {
        SCOPED_TRACE(name);
        section_scale_crystal(name, 1.0);
        const double extent = bc.calc_extent;
        bc.section_height = 0.3137 * extent;
        clcsec();
        hide_section_parts();
        const ScaledSection unit = scaled_section(bc, 1.0);
        ASSERT_GT(unit.corners, 2);
        for (double times : section_scale_sizes) {
            SCOPED_TRACE(times);
            section_scale_crystal(name, times);
            bc.section_height = 0.3137 * extent * times;
            clcsec();
            hide_section_parts();
            EXPECT_EQ(section_difference(scaled_section(bc, times), unit, extent), "");
        }
    }
}

// Linear zones (the crystal shrunk) and zones by growth rates (the crystal recalculated at each
// zone's time, the rates scaled with the crystal) give the same zones at every size.
TEST(SectionScale, GrowthZonesAtEverySizeAreTheZonesAtSizeOneScaled) {
    for (int type : {zone_type_linear, zone_type_discontinuous}) {
        SCOPED_TRACE(type);
        std::vector<ScaledSection> unit;
        double extent = 0.0, reach = 0.0;
        for (double times : {1.0, 1e-300, 1e-150, 1e150, 1e300}) {
            SCOPED_TRACE(times);
            section_scale_crystal("quartz.kdx", times);
            if (times == 1.0) {
                extent = bc.calc_extent;
                for (int c = 1; c <= bc.ncorner; ++c) reach = std::max(reach, bc.corner_x[c]);
            }
            bc.section_type = section_type_zones;
            bc.zone_type = type;
            bc.nzones = 4;
            bc.zone_total_time = 1.0;
            bc.zone_interval = 0.25;
            for (int n = 1; n <= bc.nform; ++n) {
                bc.growth_nint[n] = 1;
                bc.growth_data[0][n] = bc.form_dist[n];  // grown to its distance at time 1
                bc.growth_data[1][n] = 1.0;
            }
            bc.section_height = 0.1234 * reach * times;
            ScaledZones picture(times);
            draw_section_picture(picture);
            ASSERT_EQ(wxgen.calc_abort, 0);
            if (times == 1.0) {
                unit = picture.zones;
                ASSERT_EQ(unit.size(), 4u);
                continue;
            }
            ASSERT_EQ(picture.zones.size(), unit.size());
            for (size_t i = 0; i < unit.size(); ++i)
                EXPECT_EQ(section_difference(picture.zones[i], unit[i], extent), "") << "zone " << i + 1;
        }
    }
}

// The extents the scale is fitted to (the sphere round the crystal with its axes and their margin,
// each view's own) scale with the crystal; the perspective distance corrected from too small lies
// 2.5 of the drawing's unit beyond the depth, and each view's extents are seen from it: from the
// eye at the same distance in sizes of the crystal, the crystal typed in units gives them scaled.
TEST(PictureScale, ExtentsWithTheAxesAndTheCorrectedEyeScaleWithTheCrystal) {
    struct Extents {
        std::vector<double> values;  // divided by the size
        std::vector<double> eyes;    // the perspective distance of each scale mode, divided by the size
    };
    // eyes empty: a distance too small, corrected; otherwise each mode's distance in sizes.
    const auto extents = [](double times, const std::vector<double>& eyes) {
        section_scale_crystal("quartz.kdx", times);
        wxgen.draw_mode = draw_mode_2d;
        wxgen.rescale_factor = 1.0;
        wxgen.scale_margin_factor = 0.96;
        wxgen.centering_mode = centering_manual;
        wxgen.disp_h = wxgen.disp_v = 0.0;
        bc.display_mode = display_mode_standard;
        bc.show_axes = 1;
        bc.axes_shown = 1;
        bc.axes_scale = 1.0;
        bc.draw_scale = bc.calc_extent2;
        Extents out;
        for (int mode : {scale_mode_universal, scale_mode_each_view}) {
            wxgen.scale_mode = mode;
            if (eyes.empty()) {
                fit_with_too_small_perspective_distance(0.01 * times);
                EXPECT_EQ(wxgen.persp_distance, wxgen.proj_extent_z + 2.5 * drawing_length_unit(bc));
            } else {
                wxgen.persp_on = 1;
                wxgen.persp_distance = eyes[out.eyes.size()] * times;
                kaldex::test::ScriptedSeam seam;
                double scale = 0.0;
                maxscale(400, 300, scale);
            }
            out.eyes.push_back(wxgen.persp_distance / times);
            // The whole sphere's extents end half a unit beyond the axes: that half unit taken off.
            const double m = mode == scale_mode_universal ? 0.5 * drawing_length_unit(bc) : 0.0;
            for (double v : {wxgen.proj_xmax - m, wxgen.proj_xmin + m, wxgen.proj_ymax - m, wxgen.proj_ymin + m,
                             wxgen.proj_extent_z - m})
                out.values.push_back(v / times);
        }
        return out;
    };
    for (double times : section_scale_sizes) {
        SCOPED_TRACE(times);
        const Extents scaled = extents(times, {});
        const std::vector<double> unit = extents(1.0, scaled.eyes).values;
        ASSERT_EQ(scaled.values.size(), unit.size());
        for (size_t i = 0; i < unit.size(); ++i)
            EXPECT_NEAR(scaled.values[i], unit[i], 1e-9 * std::fabs(unit[i])) << i;
    }
}

// The perspective distance corrected from too small is the depth + 2.5, and the whole sphere's
// extents end 0.5 beyond the axes, for crystals drawn as typed, bit for bit; beyond 2^10 both are in
// the drawing's unit (2048 from size 2048, 4096 at 5000).
TEST(PictureScale, CorrectedPerspectiveDistanceIsTheDepthAndTwoAndAHalfUnits) {
    struct Case {
        double size, unit;
    } cases[] = {{0.5, 1.0}, {3.0, 1.0}, {2048.0, 2048.0}, {5000.0, 4096.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        section_scale_crystal("cube.kdx", c.size);
        wxgen.draw_mode = draw_mode_2d;
        wxgen.scale_mode = scale_mode_each_view;
        wxgen.centering_mode = centering_manual;
        bc.show_axes = 0;
        fit_with_too_small_perspective_distance(0.1);
        EXPECT_EQ(wxgen.persp_distance, wxgen.proj_extent_z + 2.5 * c.unit);
        const double distance = wxgen.persp_distance;
        double scale = 0.0;
        maxscale(400, 300, scale);
        EXPECT_EQ(wxgen.persp_distance, distance);

        wxgen.scale_mode = scale_mode_universal;
        wxgen.persp_on = 0;
        bc.show_axes = 1;
        bc.axes_shown = 1;
        bc.axes_scale = 1.0;
        maxscale(400, 300, scale);
        EXPECT_EQ(wxgen.proj_xmax, bc.cell_a[1] * bc.calc_extent2 * bc.axes_scale + 0.5 * c.unit);
    }
}

// The cube after a forms-only Multiply by 1e300, in perspective: the distance the program sets lies
// beyond the deepest corner, and the settings writer takes it (and the drawing scale) as it is.
TEST(PictureScale, ThePerspectiveDistanceSetForAHugeCrystalIsOneTheSettingsTake) {
    section_scale_crystal("cube.kdx", 1e300);
    wxgen.draw_mode = draw_mode_2d;
    wxgen.scale_mode = scale_mode_each_view;
    fit_with_too_small_perspective_distance(40.0);
    EXPECT_GT(wxgen.persp_distance, wxgen.proj_extent_z);
    EXPECT_GT(wxgen.persp_distance, 1e300);
    EXPECT_EQ(settings_util::settings_write_refusal(settings_util::SettingsSet::defaults), "");
}
