// Planes that nearly coincide and faces nearly in the zone of an edge, at every scale: an epitaxial
// guest set on one of its own faces, faces of two forms in one plane, and a box or parallelepiped
// with a face tilted a hair out of the zone of one of its edges. Every crystal is the half-space
// intersection of its planes.
#include "corners.h"
#include "touching_crystals.h"

#include "morphology_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

// This file's own namespace: its names and its using directive reach no other file.
namespace near_coincidence_test_file {
using namespace touching;

namespace {

constexpr double scales[] = {1e-3, 1.0, 1e3};

struct Hkl {
    int h, k, l;
};

struct FormAt {
    Hkl hkl;
    double d;
};

// A host and one contact guest, all distances (and the contact distance) times scale.
struct Guest {
    const char* name;
    std::vector<FormAt> host;
    int guest_pg;
    double guest_cell[6];
    std::vector<FormAt> guest;
    Hkl host_face, host_vector, guest_face, guest_vector;
    double contact;
};

void build(const Guest& c, double scale, bool intercrystal_edges) {
    morph_test::reset_model(32);
    morph_test::set_cell(5, 5, 5, 90, 90, 90);
    for (const FormAt& f : c.host) add_form(1, f.hkl.h, f.hkl.k, f.hkl.l, f.d * scale);
    const int g = bc.ncrystal = 2;
    bc.xtl_form_first[g] = bc.nform + 1;
    for (const FormAt& f : c.guest) add_form(g, f.hkl.h, f.hkl.k, f.hkl.l, f.d * scale);
    bc.point_group[g] = c.guest_pg;
    bc.cell_a[g] = c.guest_cell[0], bc.cell_b[g] = c.guest_cell[1], bc.cell_c[g] = c.guest_cell[2];
    bc.cell_alpha[g] = c.guest_cell[3], bc.cell_beta[g] = c.guest_cell[4], bc.cell_gamma[g] = c.guest_cell[5];
    bc.epi_contact_type[g] = 1;
    bc.epi_dist[g] = c.contact * scale;
    const Hkl entries[4] = {c.host_face, c.guest_face, c.host_vector, c.guest_vector};
    for (int e = 0; e < 4; ++e) {
        bc.epi_hkl[1][e][g] = entries[e].h;
        bc.epi_hkl[2][e][g] = entries[e].k;
        bc.epi_hkl[3][e][g] = entries[e].l;
    }
    bc.epitaxy_state = 1;
    bc.stnet_symbols = intercrystal_edges ? 1 : 0;
}


// Each guest at every scale, with and without intercrystal edges, is the solid of its planes,
// with no message.
template <size_t N>
void expect_solids_of_their_planes(const Guest (&cases)[N]) {
    for (const Guest& c : cases)
        for (double scale : scales)
            for (bool intercrystal_edges : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + " times " + std::to_string(scale) +
                             (intercrystal_edges ? " with intercrystal edges" : ""));
                build(c, scale, intercrystal_edges);
                EXPECT_EQ(judge_coincident_as_one(calculate()), "");
            }
}

}  // namespace

// A guest cut by a contact plane on one of its own faces, exactly or 1e-5 of its size inside or
// outside it: the guest is its whole solid cut by the plane, with no message.
TEST(NearCoincidence, GuestOnItsOwnFace) {
    const std::vector<FormAt> host{{{1, 0, 0}, 2.0}};
    const Guest cases[] = {
        {"cube at 0.99999", host, 32, {5, 5, 5, 90, 90, 90}, {{{1, 0, 0}, 1.0}}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0.99999},
        {"cube at 1", host, 32, {5, 5, 5, 90, 90, 90}, {{{1, 0, 0}, 1.0}}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0},
        {"cube at 1.00001", host, 32, {5, 5, 5, 90, 90, 90}, {{{1, 0, 0}, 1.0}}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.00001},
        {"octahedron on (1 1 1) at 1", host, 32, {5, 5, 5, 90, 90, 90}, {{{1, 1, 1}, 1.0}}, {0, 0, 1}, {1, 0, 0}, {1, 1, 1}, {1, -1, 0}, 1.0},
        {"octahedron on (1 1 1) at 0.99999", host, 32, {5, 5, 5, 90, 90, 90}, {{{1, 1, 1}, 1.0}}, {0, 0, 1}, {1, 0, 0}, {1, 1, 1}, {1, -1, 0}, 0.99999},
        {"box on (0 0 1) at 2", host, 8, {5, 6, 7, 90, 90, 90}, {{{1, 0, 0}, 1.0}, {{0, 1, 0}, 1.5}, {{0, 0, 1}, 2.0}}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, 2.0},
        {"box on (0 1 0) at 1.49999", host, 8, {5, 6, 7, 90, 90, 90}, {{{1, 0, 0}, 1.0}, {{0, 1, 0}, 1.5}, {{0, 0, 1}, 2.0}}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, 1.49999},
        {"monoclinic box on (1 0 0) at 1.00001", host, 5, {5, 6, 7, 90, 100, 90}, {{{1, 0, 0}, 1.0}, {{0, 1, 0}, 1.5}, {{0, 0, 1}, 2.0}}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1.00001},
    };
    expect_solids_of_their_planes(cases);
}

// Guests whose contact plane lies 1.1e-5 and 2.2e-6 of their size inside a face of the opposite
// normal, with faces of other forms that pass within the corner rule's tolerance of its corners:
// the guest is the thin plate of its solid that the plane leaves, with no message.
TEST(NearCoincidence, GuestCutThroughACornerNearItsFace) {
    const std::vector<FormAt> host{{{1, 0, 0}, 2.0}};
    const Guest cases[] = {
        {"mm2 on (1 1 -2)", host, 6, {6.6032, 4.2080, 5.3541, 90, 90, 90},
         {{{1, -1, -2}, 1.336}, {{-1, -1, 2}, 1.44}, {{-1, 0, -2}, 1.5509}, {{-1, -1, -6}, 1.6229}},
         {0, 0, 1}, {1, 0, 0}, {1, 1, -2}, {0, 2, 1}, -1.4399858},
        {"422 on (2 -2 1)", host, 17, {4.8419, 4.8419, 8.9509, 90, 90, 90},
         {{{2, 2, 1}, 1.345}, {{2, 0, -1}, 1.8694}, {{4, 0, 1}, 1.9191}},
         {0, 0, 1}, {1, 0, 0}, {2, -2, 1}, {1, 0, -2}, -1.344997},
    };
    expect_solids_of_their_planes(cases);
}

namespace {

// A guest on its own: its point group, cell and forms.
struct GuestAlone {
    const char* name;
    int pg;
    double cell[6];
    std::vector<FormAt> forms;
};

// A face of a guest alone, as crystal 1: its indices, unit normal, distance and width.
struct GuestFace {
    Hkl hkl;
    oracle::Point n;
    double d, width;
};

// The direct axis of crystal 1 farthest from normal n, as a guest vector of a relation on a face of
// that normal.
Hkl axis_across(const oracle::Point& n) {
    int best = 0;
    double least = HUGE_VAL;
    for (int a = 0; a < 3; ++a) {
        const oracle::Point axis{bc.xtl_axes[3 * a][1], bc.xtl_axes[3 * a + 1][1], bc.xtl_axes[3 * a + 2][1]};
        const double along = std::fabs(oracle::dot(n, axis)) / oracle::length(axis);
        if (along < least) least = along, best = a;
    }
    return {best == 0 ? 1 : 0, best == 1 ? 1 : 0, best == 2 ? 1 : 0};
}

// The faces of a guest calculated alone, and its smallest form distance (its size).
std::vector<GuestFace> faces_alone(const GuestAlone& g, double& size, oracle::Solid& alone) {
    morph_test::reset_model(g.pg);
    morph_test::set_cell(g.cell[0], g.cell[1], g.cell[2], g.cell[3], g.cell[4], g.cell[5]);
    size = HUGE_VAL;
    for (const FormAt& f : g.forms) add_form(1, f.hkl.h, f.hkl.k, f.hkl.l, f.d), size = std::min(size, f.d);
    EXPECT_EQ(judge(calculate()), "") << g.name;
    alone = solid_of(1);
    std::vector<GuestFace> faces;
    for (const auto& sf : alone.faces) {
        const int f = sf.first;
        faces.push_back({{bc.face_hkl[f][1], bc.face_hkl[f][2], bc.face_hkl[f][3]},
                         {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]},
                         bc.face_dist[f],
                         sf.second.width});
    }
    return faces;
}

// The guests of the tests below.
const GuestAlone guests_alone[] = {
    {"mm2", 6, {6.6032, 4.2080, 5.3541, 90, 90, 90},
     {{{1, -1, -2}, 1.336}, {{-1, -1, 2}, 1.44}, {{-1, 0, -2}, 1.5509}, {{-1, -1, -6}, 1.6229}}},
    {"422", 17, {4.8419, 4.8419, 8.9509, 90, 90, 90}, {{{2, 2, 1}, 1.345}, {{2, 0, -1}, 1.8694}, {{4, 0, 1}, 1.9191}}},
    {"cuboctahedron", 32, {5, 5, 5, 90, 90, 90}, {{{1, 0, 0}, 1.0}, {{1, 1, 1}, 1.5}}},
    {"2/m", 5, {5, 6, 7, 90, 100, 90}, {{{1, 0, 0}, 1.0}, {{0, 1, 0}, 1.5}, {{0, 0, 1}, 2.0}, {{1, 1, 1}, 2.2}}},
    {"-1", 2, {4, 5, 6, 80, 95, 105}, {{{1, 0, 0}, 1.0}, {{0, 1, 0}, 1.2}, {{0, 0, 1}, 1.4}, {{1, -1, 1}, 1.6}}},
};

// The oracle's coordinates for a guest cut to a plate thickness times its size thick: shrunk across
// the contact plane (the guest's last face), where qhull would merge the faces of so thin a solid.
oracle::Stretch across_the_plate(int guest, double thickness) {
    const int f = bc.xtl_face_last[guest];
    return {{bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]}, std::min(1.0, thickness)};
}

// The text of a plate too thin to calculate.
bool told_too_thin(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        if (t.find("too thin to calculate") != std::string::npos) return true;
    return false;
}

}  // namespace

// A guest cut by its contact plane to a plate of one of its faces (those at least 1e-2 of its size
// wide), 1e-9 to 1e-6 of its size thick, at three scales: the plate keeps its outline, the solid of its planes (the faces across its
// thickness narrower than 1e-6 of the size may be absent), with no message. A plate thinner than
// the calculation resolves (1e-10) is told, and the guest's data stay as typed.
TEST(NearCoincidence, GuestPlatesDownToTheResolution) {
    const std::vector<FormAt> host{{{1, 0, 0}, 2.0}};
    std::vector<GuestAlone> guests(std::begin(guests_alone), std::end(guests_alone));
    guests.push_back({"m-3", 29, {4.71986, 4.71986, 4.71986, 90, 90, 90}, {{{1, 2, 3}, 1.40246}, {{3, 2, 1}, 1.13766}}});
    int crystals = 0, wrong = 0;
    std::string first_wrong;
    for (const GuestAlone& g : guests) {
        double size;
        oracle::Solid alone;
        std::vector<GuestFace> faces = faces_alone(g, size, alone);
        faces.erase(std::remove_if(faces.begin(), faces.end(), [&](const GuestFace& f) { return f.width < 1e-2 * size; }), faces.end());
        for (const GuestFace& f : faces)
            for (double thickness : {1e-10, 1e-9, 3e-9, 1e-8, 5e-8, 1e-7, 1e-6})
                for (double scale : scales) {
                    const Guest c{g.name, host, g.pg, {g.cell[0], g.cell[1], g.cell[2], g.cell[3], g.cell[4], g.cell[5]},
                                  g.forms, {0, 0, 1}, {1, 0, 0}, {-f.hkl.h, -f.hkl.k, -f.hkl.l}, axis_across(f.n),
                                  -(f.d - thickness * size)};
                    build(c, scale, false);
                    const int forms = bc.nform;
                    const double contact = bc.epi_dist[2];
                    const std::vector<std::string> texts = calculate();
                    std::string r;
                    if (thickness < 5e-10) {
                        if (!told_too_thin(texts) || !wxgen.calc_abort) r = "not told too thin";
                        if (bc.nform != forms || bc.epi_dist[2] != contact) r += "; the typed data changed";
                    } else {
                        r = judge_coincident_as_one(texts, 1, 1) + judge_coincident_as_one({}, 2, 2, across_the_plate(2, thickness));
                    }
                    ++crystals;
                    char what[160];
                    std::snprintf(what, sizeof what, "\n%s plate of (%d %d %d) %g thick times %g: ", g.name, f.hkl.h, f.hkl.k,
                                  f.hkl.l, thickness, scale);
                    if (!r.empty() && ++wrong <= 12) first_wrong += what + r;
                }
    }
    std::printf("guest plates: %d crystals, %d wrong\n", crystals, wrong);
    EXPECT_EQ(wrong, 0) << first_wrong;
}

namespace {

// A contact twin of point group 1 whose composition plane cuts the main crystal to a plate: the
// cube of central distance 1 (less its face parallel to the plate) with the face of normal u at
// thickness, the composition plane through the centre, the twin a reflection on (3 4 0); every
// distance times scale.
struct TwinPlate {
    const char* name;
    bool cartesian;
    int u[3];         // indices of the plate's face
    double plane[3];  // of the composition plane; 0 0 0: -u (the plane parallel to the face)
    double tilt;      // the sine of the angle between the plane and the face
};

void build_twin_plate(const TwinPlate& c, double thickness, double scale) {
    morph_test::reset_model(1);
    const double length = std::sqrt(double(c.u[0] * c.u[0] + c.u[1] * c.u[1] + c.u[2] * c.u[2]));
    if (c.cartesian) {
        const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        bc.cartesian_mode = 1;
        bc.sym_sign_mode[1] = sign_mode_plus;
        morph_test::set_symmetry_matrix(1, identity);
    }
    auto form = [&](int h, int k, int l, double d) {
        if (c.cartesian)
            morph_test::add_cartesian_form(h, k, l, d * scale);
        else
            add_form(1, h, k, l, d * scale);
    };
    for (int a = 0; a < 3; ++a)
        for (int sign : {1, -1}) {
            const int v[3] = {a == 0 ? sign : 0, a == 1 ? sign : 0, a == 2 ? sign : 0};
            if (v[0] * c.u[0] + v[1] * c.u[1] + v[2] * c.u[2] != length) form(v[0], v[1], v[2], 1.0);
        }
    form(c.u[0], c.u[1], c.u[2], thickness);
    bc.twin_state = 1;
    bc.twin_kind = twin_kind_contact;
    bc.ntwin = 1;
    bc.twin_type[1] = twin_type_reflection;
    const int mirror[3] = {3, 4, 0};
    for (int a = 0; a < 3; ++a) {
        bc.twin_hkl[a + 1][1] = mirror[a];
        bc.twin_q[a + 1][1] = mirror[a] / 5.0;
        const bool parallel = c.plane[0] == 0.0 && c.plane[1] == 0.0 && c.plane[2] == 0.0;
        bc.cplane_hkl[a + 1][1] = parallel ? -c.u[a] : static_cast<int>(c.plane[a]);
        bc.cplane_q[a + 1][1] = parallel ? -c.u[a] : c.plane[a];
    }
    bc.twin_angle[1] = 180.0;
    bc.twin_scale[1] = 1.0;
    bc.ncplane = 1;
    bc.cplane_type[1] = cplane_type_indexed;
}

// What is wrong with twin individual j against the solid of its planes, the oracle's coordinates
// shrunk across the plate (its last face, the composition plane) by thin.
std::string judge_individual(int j, double thin) {
    const std::vector<oracle::HalfSpace> planes = oracle::crystal_planes(j);
    const int f = bc.xtl_face_last[j];
    const oracle::Stretch across{{bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]}, std::min(1.0, thin)};
    const oracle::Point at = inside_point(j, planes, 1e-10 * std::min(1.0, thin));
    return oracle::compare_with_solid(j, oracle::intersect(planes, at, across), at);
}

}  // namespace

// Contact twins whose composition plane cuts the main crystal to a plate 1e-9 to 1e-3 of its size
// thick, parallel to the cube's faces or tilted to them, or to a wedge by a plane tilted to the
// plate's face, in both modes and at three scales: each individual is the solid of its planes,
// with no message. A plate thinner than the calculation resolves is told, naming the plane and what
// it measured, and the data stay as typed.
TEST(NearCoincidence, TwinPlatesDownToTheResolution) {
    const TwinPlate cases[] = {
        {"plate of (0 0 1)", false, {0, 0, 1}, {}, 0.0},
        {"plate of (1 2 3)", false, {1, 2, 3}, {}, 0.0},
        {"wedge of (0 0 1) by (1 0 -200)", false, {0, 0, 1}, {1, 0, -200}, 0.005},
        {"Cartesian plate of (0 0 1)", true, {0, 0, 1}, {}, 0.0},
        {"Cartesian plate of (1 2 -2)", true, {1, 2, -2}, {}, 0.0},
        {"Cartesian wedge of (0 0 1) by (1e-6 0 -1)", true, {0, 0, 1}, {1e-6, 0, -1}, 1e-6},
    };
    int crystals = 0, wrong = 0;
    std::string first_wrong;
    for (const TwinPlate& c : cases)
        for (double thickness : {1e-10, 1e-9, 3e-9, 1e-8, 1e-7, 1e-6, 3e-6, 1e-5, 1e-4, 1e-3})
            for (double scale : scales) {
                build_twin_plate(c, thickness, scale);
                const ct_bc typed = bc;
                kaldex::test::ScriptedSeam seam;
                seam.allow_any(wxCANCEL);
                const bool good = calcall_keeping_data();
                std::vector<std::string> texts;
                for (const auto& p : seam.seen()) texts.push_back(p.text);
                std::string r;
                if (thickness + c.tilt < 5e-10) {  // of a crystal about half as thick as the cube
                    if (good || texts.size() != 1 || texts[0].rfind("Composition plane 1 cuts crystal 1 to a plate ", 0) != 0 ||
                        texts[0].find("too thin to calculate - check the composition planes") == std::string::npos)
                        r = "not told too thin";
                    if (bc.nform != typed.nform || bc.form_dist[bc.nform] != typed.form_dist[typed.nform] ||
                        bc.ncorner != typed.ncorner || bc.calc_state != typed.calc_state)
                        r += "; the typed data changed";
                } else {
                    for (const std::string& t : texts) r += "said: " + t + "; ";
                    if (!good) r += "refused; ";
                    const double size = crystal_scale(1).size;
                    for (int j = 1; good && j <= bc.ncrystal; ++j) {
                        const std::string w = judge_individual(j, (thickness + c.tilt) * scale / size);
                        if (!w.empty()) r += "crystal " + std::to_string(j) + ": " + w;
                    }
                }
                ++crystals;
                char what[160];
                std::snprintf(what, sizeof what, "\n%s %g thick times %g: ", c.name, thickness, scale);
                if (!r.empty() && ++wrong <= 12) first_wrong += what + r;
            }
    std::printf("twin plates: %d crystals, %d wrong\n", crystals, wrong);
    EXPECT_EQ(wrong, 0) << first_wrong;
}

// A plate too thin to calculate is told in the units the crystal is typed in: at every scale its
// thickness and the crystal's size are those at size 1 times the scale.
TEST(NearCoincidence, TooThinPlatesAreToldInTheTypedUnits) {
    const TwinPlate plates[] = {{"plate of (0 0 1)", false, {0, 0, 1}, {}, 0.0},
                                {"Cartesian plate of (0 0 1)", true, {0, 0, 1}, {}, 0.0}};
    // The number after what in text.
    const auto number_after = [](const std::string& text, const std::string& what) {
        const size_t at = text.find(what);
        return at == std::string::npos ? NAN : std::atof(text.c_str() + at + what.size());
    };
    for (const TwinPlate& c : plates) {
        double thickness_at_one = NAN, size_at_one = NAN;
        for (double scale : {1.0, 1e-300, 1e-6, 1e100, 1e300}) {
            char what[80];
            std::snprintf(what, sizeof what, "%s times %g", c.name, scale);
            SCOPED_TRACE(what);
            build_twin_plate(c, 1e-10, scale);
            kaldex::test::ScriptedSeam seam;
            seam.allow_any(wxCANCEL);
            EXPECT_FALSE(calcall_keeping_data());
            ASSERT_EQ(seam.seen().size(), 1u);
            const std::string& text = seam.seen()[0].text;
            const double thickness = number_after(text, "to a plate "), size = number_after(text, "of the crystal's size ");
            if (scale == 1.0) thickness_at_one = thickness, size_at_one = size;
            EXPECT_NEAR(thickness / (thickness_at_one * scale), 1.0, 5e-3) << text;
            EXPECT_NEAR(size / (size_at_one * scale), 1.0, 1e-5) << text;
        }
    }
}

// A quadrilateral plate of an m-3 guest on the (1 1 1) of an m-3m host, 1e-8 of its size thick: its
// four outline corners, top and bottom, and its whole area.
TEST(NearCoincidence, ThinGuestPlateKeepsItsOutline) {
    const Guest c{"m-3 plate 1e-8", {{{1, 1, 1}, 2.0}}, 29, {4.71986, 4.71986, 4.71986, 90, 90, 90},
                  {{{1, 2, 3}, 1.40246}, {{3, 2, 1}, 1.13766}}, {1, 1, 1}, {1, -1, 0}, {2, 1, -3}, {0, -3, -1},
                  -1.1376599886};
    for (double scale : scales) {
        SCOPED_TRACE(scale);
        build(c, scale, false);
        const std::vector<std::string> texts = calculate();
        EXPECT_EQ(judge_coincident_as_one(texts, 1, 1) + judge_coincident_as_one({}, 2, 2, across_the_plate(2, 1e-8)), "");
        EXPECT_EQ(bc.xtl_corner_last[2] - bc.xtl_corner_first[2] + 1, 8);
    }
}

// Guests whose contact plane lies on one of their faces, 1e-7 to 1e-4 of their size inside or
// outside it, or inside a face of the opposite normal (a plate that thin), or passes through a
// corner of the guest or 1e-7 to 1e-5 beside it, at three scales: every guest is its solid cut by
// the plane's half-space, with no message.
TEST(NearCoincidence, GuestCutOnOrNearItsFacesAndCorners) {
    const std::vector<FormAt> host{{{1, 0, 0}, 2.0}};
    int crystals = 0, wrong = 0;
    std::string first_wrong;
    for (const GuestAlone& g : guests_alone) {
        double size;
        oracle::Solid alone;
        const std::vector<GuestFace> faces = faces_alone(g, size, alone);
        struct Contact {
            Hkl hkl, vector;
            double d;
            std::string what;
        };
        std::vector<Contact> contacts;
        for (const GuestFace& f : faces) {
            const Hkl opposite{-f.hkl.h, -f.hkl.k, -f.hkl.l}, vector = axis_across(f.n);
            auto name = [&](const char* what, double offset) {
                char text[120];
                std::snprintf(text, sizeof text, "(%d %d %d) %s %g", f.hkl.h, f.hkl.k, f.hkl.l, what, offset);
                return std::string(text);
            };
            for (double offset : {0.0, 1e-7, -1e-7, 1e-5, -1e-5, 1e-4, -1e-4})
                contacts.push_back({f.hkl, vector, f.d + offset * size, name("on the face", offset)});
            for (double thickness : {1e-6, 1e-5, 1e-4})
                contacts.push_back({opposite, vector, -(f.d - thickness * size), name("a plate of the face", thickness)});
            // The corner whose height along the normal lies nearest the middle of the solid's.
            double low = HUGE_VAL, high = -HUGE_VAL;
            for (const oracle::Point& v : alone.vertices) low = std::min(low, oracle::dot(f.n, v)), high = std::max(high, oracle::dot(f.n, v));
            double through = low;
            for (const oracle::Point& v : alone.vertices)
                if (std::fabs(oracle::dot(f.n, v) - 0.5 * (low + high)) < std::fabs(through - 0.5 * (low + high)))
                    through = oracle::dot(f.n, v);
            for (double offset : {0.0, 1e-7, -1e-7, 1e-5}) {
                contacts.push_back({f.hkl, vector, through + offset * size, name("through a corner", offset)});
                contacts.push_back({opposite, vector, -through + offset * size, name("through a corner, outside", offset)});
            }
        }
        for (const Contact& contact : contacts)
            for (double scale : scales) {
                const Guest c{g.name, host, g.pg, {g.cell[0], g.cell[1], g.cell[2], g.cell[3], g.cell[4], g.cell[5]},
                              g.forms, {0, 0, 1}, {1, 0, 0}, contact.hkl, contact.vector, contact.d};
                build(c, scale, false);
                const std::string r = judge_coincident_as_one(calculate());
                ++crystals;
                if (!r.empty() && ++wrong <= 12)
                    first_wrong += "\n" + std::string(g.name) + " " + contact.what + " times " + std::to_string(scale) + ": " + r;
            }
    }
    std::printf("guests cut near their faces and corners: %d crystals, %d wrong\n", crystals, wrong);
    EXPECT_EQ(wrong, 0) << first_wrong;
}

// A guest cut exactly through each of its corners by contact planes of indices that are none of its
// faces (the guest of the plates above among them), and outside it the other way: the guest is the
// solid of its planes, and no corner lists a face that has no area there (the contact plane
// through a corner it only touches, a face the cut leaves only at that corner).
TEST(NearCoincidence, GuestCutExactlyThroughEachCornerByOtherPlanes) {
    const std::vector<FormAt> host{{{1, 0, 0}, 2.0}};
    std::vector<GuestAlone> guests(std::begin(guests_alone), std::end(guests_alone));
    guests.push_back({"m-3", 29, {4.71986, 4.71986, 4.71986, 90, 90, 90}, {{{1, 2, 3}, 1.40246}, {{3, 2, 1}, 1.13766}}});
    guests.push_back({"tetrahedron", 31, {5, 5, 5, 90, 90, 90}, {{{1, 1, 1}, 1.0}}});
    const Hkl planes[] = {{2, 1, -3}, {1, 1, 0}, {1, 2, 0}, {1, -1, 2}, {3, 1, 2}};
    int crystals = 0, wrong = 0;
    std::string first_wrong;
    for (const GuestAlone& g : guests)
        for (const Hkl& p : planes) {
            double size;
            oracle::Solid alone;
            faces_alone(g, size, alone);
            // The plane's normal in the guest's own frame: a face of a form far outside.
            add_form(1, p.h, p.k, p.l, 1e3);
            calculate();
            oracle::Point n{0, 0, 0};
            for (int f = 1; f <= bc.nface; ++f)
                if (bc.face_hkl[f][1] == p.h && bc.face_hkl[f][2] == p.k && bc.face_hkl[f][3] == p.l)
                    n = {bc.face_nx[f], bc.face_ny[f], bc.face_nz[f]};
            ASSERT_GT(oracle::length(n), 0.5) << g.name;
            const Hkl vector = axis_across(n), opposite{-p.h, -p.k, -p.l};
            double low = HUGE_VAL, high = -HUGE_VAL;
            for (const oracle::Point& v : alone.vertices) low = std::min(low, oracle::dot(n, v)), high = std::max(high, oracle::dot(n, v));
            for (const oracle::Point& v : alone.vertices) {
                const double through = oracle::dot(n, v);
                if (through < low + 1e-3 * size || through > high - 1e-3 * size) continue;
                for (bool outside : {false, true})
                    for (double scale : scales) {
                        const Guest c{g.name, host, g.pg, {g.cell[0], g.cell[1], g.cell[2], g.cell[3], g.cell[4], g.cell[5]},
                                      g.forms, {0, 0, 1}, {1, 0, 0}, outside ? opposite : p, vector, outside ? -through : through};
                        build(c, scale, false);
                        const std::string r = judge_coincident_as_one(calculate());
                        ++crystals;
                        if (!r.empty() && ++wrong <= 12)
                            first_wrong += "\n" + std::string(g.name) + " (" + std::to_string(p.h) + " " + std::to_string(p.k) +
                                           " " + std::to_string(p.l) + ")" + (outside ? " outside" : "") + " at " +
                                           std::to_string(through) + " times " + std::to_string(scale) + ": " + r;
                    }
            }
        }
    std::printf("guests cut through each corner: %d crystals, %d wrong\n", crystals, wrong);
    EXPECT_GT(crystals, 1000);
    EXPECT_EQ(wrong, 0) << first_wrong;
}

// Faces of two forms 2e-6 of the size apart in one plane: the corner rule takes them as one plane,
// the inner one, and the crystal is the cube, at every scale (the form step refuses two forms as one
// plane only where their distances lie within 1e-9 of the crystal's size).
TEST(NearCoincidence, FacesOfTwoFormsInOnePlane) {
    for (double apart : {2e-6, -2e-6})
        for (double scale : scales) {
            SCOPED_TRACE(std::to_string(apart) + " apart times " + std::to_string(scale));
            morph_test::reset_model(32);
            add_form(1, 1, 0, 0, 100.0 * scale);
            add_form(1, 2, 0, 0, 100.0 * (1.0 + apart) * scale);
            EXPECT_EQ(judge_coincident_as_one(calculate()), "");
            EXPECT_EQ(bc.xtl_corner_last[1] - bc.xtl_corner_first[1] + 1, 8);
            EXPECT_EQ(bc.xtl_edge_last[1] - bc.xtl_edge_first[1] + 1, 12);
        }
}

namespace {

// A Cartesian crystal of the planes +-n[0], +-n[1], +-n[2] (unit normals) at the distances given
// and the face +-q at d; all distances times scale.
void cartesian_crystal(const double n[3][3], const double dist[3], const double q[3], double d, double scale) {
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    morph_test::reset_model(1);
    bc.cartesian_mode = 1;
    morph_test::set_symmetry_matrix(1, identity);
    for (int i = 0; i < 3; ++i) morph_test::add_cartesian_form(n[i][0], n[i][1], n[i][2], dist[i] * scale);
    const double len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    morph_test::add_cartesian_form(q[0] / len, q[1] / len, q[2] / len, d * scale);
}

// Where the face (the last form) first touches the others.
double tangent_of(const std::function<void(double)>& build) {
    build(1e3);
    calculate();
    return tangent_distance(1, bc.nform);
}

const double axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

}  // namespace

namespace {

// A Cartesian crystal of point group mmm (the four rotations of 222, each face also with its
// opposite) with the forms given (normals need not be of unit length), all distances times scale.
void cartesian_mmm(const std::vector<std::array<double, 4>>& forms, double scale) {
    const double turns[4][3][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
                                   {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                                   {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};
    morph_test::reset_model(1);
    bc.cartesian_mode = 1;
    for (int m = 0; m < 4; ++m) morph_test::set_symmetry_matrix(m + 1, turns[m]);
    for (const auto& f : forms) {
        const double len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        morph_test::add_cartesian_form(f[0] / len, f[1] / len, f[2] / len, f[3] * scale);
    }
}

}  // namespace

// Cartesian faces whose normals differ by a few thousandths: the crystal is the solid of its
// planes (the narrow faces between them may be absent), never refused.
TEST(NearCoincidence, CartesianFacesOfNearlyParallelNormals) {
    const struct {
        const char* name;
        std::vector<std::array<double, 4>> forms;
    } crystals[] = {
        {"mmm, normals 0.0039 apart",
         {{0.003938451, -0.700083567, 0.71405006, 1.412}, {0.663753286, -0.681971755, -0.307158104, 1.279}, {0, 0.700089, 0.714056, 1.412}}},
    };
    for (const auto& c : crystals)
        for (double scale : scales) {
            SCOPED_TRACE(std::string(c.name) + " times " + std::to_string(scale));
            cartesian_mmm(c.forms, scale);
            EXPECT_EQ(judge(calculate()), "");
        }
}

namespace {

// Cartesian mmm crystals of a form (e, cos t, sin t), a general form, and a form (0, cos u, sin u)
// whose normals lie e (each of apart) from the first form's pair (u = t, or t plus up to e), at its
// tangent distance and cut 1e-5 to 1e-2 of the size inside it, at three scales: what is wrong with
// them against the solid of their planes (faces narrower than 1e-3 of the size may be absent).
std::string nearly_parallel_family(const std::vector<double>& aparts, int& crystals, int& wrong) {
    std::mt19937 random(66);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    std::string first_wrong;
    for (int n = 0; n < 12; ++n) {
        const double t = uniform(0.3, 1.3), d1 = uniform(1.2, 1.5), d2 = uniform(1.0, 1.4);
        double g[3];
        for (double& x : g) x = uniform(0.3, 1.0);
        for (double apart : aparts) {
            const double u = n % 2 ? t : t + apart * uniform(-1.0, 1.0);
            auto forms = [&](double d3) {
                return std::vector<std::array<double, 4>>{{apart, std::cos(t), std::sin(t), d1}, {g[0], g[1], g[2], d2},
                                                          {0.0, std::cos(u), std::sin(u), d3}};
            };
            cartesian_mmm(forms(1e3), 1.0);
            calculate();
            // Images within 0.0002 of a face are that face: the third form may have none of its own.
            double tangent = tangent_distance(1, bc.nform);
            if (!std::isfinite(tangent)) tangent = d1;
            for (double cut : {0.0, 1e-5, 1e-3, 1e-2})
                for (double scale : scales) {
                    cartesian_mmm(forms(tangent - cut * std::min(d1, d2)), scale);
                    const std::string r = judge(calculate());
                    ++crystals;
                    if (!r.empty() && ++wrong <= 12) {
                        char name[160];
                        std::snprintf(name, sizeof name, "\ncrystal %d %g apart, cut %g times %g: ", n, apart, cut, scale);
                        first_wrong += name + r;
                    }
                }
        }
    }
    return first_wrong;
}

}  // namespace

// Nearly parallel Cartesian normals, 1e-4 to 1e-6 apart (images within 0.0002 of a face are that
// face): every crystal is the solid of its planes, none refused.
TEST(NearCoincidence, CartesianFamiliesOfNearlyParallelNormals) {
    int crystals = 0, wrong = 0;
    const std::string first_wrong = nearly_parallel_family({1e-4, 1e-5, 1e-6}, crystals, wrong);
    std::printf("nearly parallel Cartesian normals: %d crystals, %d wrong\n", crystals, wrong);
    EXPECT_EQ(wrong, 0) << first_wrong;
}

// The same 1e-2 to 3e-4 apart, where the corners of faces a few thousandths of the size wide lie
// within the corner rule's reach of faces nearly parallel to them, and at 3e-4 three normals span a
// determinant near 1e-8: 12 crystals, each at 3 separations, 4 cuts and 3 scales.
TEST(NearCoincidence, CartesianFamiliesOfNormalsAThousandthApart) {
    int crystals = 0, wrong = 0;
    const std::string first_wrong = nearly_parallel_family({1e-2, 1e-3, 3e-4}, crystals, wrong);
    std::printf("nearly parallel Cartesian normals: %d crystals, %d wrong\n", crystals, wrong);
    EXPECT_EQ(crystals, 432);
    EXPECT_EQ(wrong, 0) << first_wrong;
}

namespace {


// Crystal 1 in the Cartesian mode without symmetry: the forms given (unit normals), distances
// times scale.
void cartesian_triclinic(const std::vector<std::array<double, 4>>& forms, double scale) {
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    morph_test::reset_model(1);
    bc.cartesian_mode = 1;
    morph_test::set_symmetry_matrix(1, identity);
    for (const auto& f : forms) morph_test::add_cartesian_form(f[0], f[1], f[2], f[3] * scale);
}


// Cartesian crystals without symmetry of 8 to 14 random faces, one of them with a companion turned
// 0.1 to 1e-6 away about a random axis, at its tangent distance and 1e-5 to 0.1 of the size inside
// it: their forms, unscaled.
struct NamedForms {
    std::string name;
    std::vector<std::array<double, 4>> forms;
};

const std::vector<NamedForms>& crystals_with_a_nearly_parallel_companion() {
    static std::vector<NamedForms> cases;
    if (!cases.empty()) return cases;
    std::mt19937 random(6601);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    for (int n = 0; n < 24; ++n) {
        // An octahedron's eight faces keep the crystal closed; the rest at random.
        std::vector<std::array<double, 4>> forms;
        const double r3 = 1.0 / std::sqrt(3.0);
        for (int s = 0; s < 8; ++s)
            forms.push_back({s & 1 ? r3 : -r3, s & 2 ? r3 : -r3, s & 4 ? r3 : -r3, uniform(1.0, 1.5)});
        const int extra = n % 7;
        for (int e = 0; e < extra; ++e) {
            const auto v = random_direction(random);
            forms.push_back({v[0], v[1], v[2], uniform(0.8, 1.3)});
        }
        const std::array<double, 4> base = forms[static_cast<size_t>(uniform(0.0, static_cast<double>(forms.size()) - 1e-9))];
        const auto axis = random_direction(random);
        for (double angle : {0.1, 0.05, 3e-2, 2e-2, 1.5e-2, 1e-2, 3e-3, 1e-3, 3e-4, 1e-4, 1e-5, 1e-6}) {
            // The base normal turned by angle about the axis (Rodrigues).
            const double c = std::cos(angle), s = std::sin(angle);
            const double dot = axis[0] * base[0] + axis[1] * base[1] + axis[2] * base[2];
            const double cross[3] = {axis[1] * base[2] - axis[2] * base[1], axis[2] * base[0] - axis[0] * base[2],
                                     axis[0] * base[1] - axis[1] * base[0]};
            std::array<double, 4> turned{};
            for (size_t i = 0; i < 3; ++i) turned[i] = base[i] * c + cross[i] * s + axis[i] * dot * (1 - c);
            const double len = std::sqrt(turned[0] * turned[0] + turned[1] * turned[1] + turned[2] * turned[2]);
            for (size_t i = 0; i < 3; ++i) turned[i] /= len;
            auto with = [&](double d) {
                std::vector<std::array<double, 4>> all = forms;
                turned[3] = d;
                all.push_back(turned);
                return all;
            };
            cartesian_triclinic(with(1e3), 1.0);
            calculate();
            const double tangent = tangent_distance(1, bc.nform);
            if (!std::isfinite(tangent)) continue;
            for (double cut : {0.0, 1e-5, 1e-3, 1e-2, 1e-1}) {
                char name[120];
                std::snprintf(name, sizeof name, "crystal %d, %g apart, cut %g", n, angle, cut);
                cases.push_back({name, with(tangent - cut * base[3])});
            }
        }
    }
    return cases;
}

// Each of the crystals above at three scales, made by build (which adds the forms times scale):
// what is wrong with them against the solids of their planes (faces narrower than 1e-3 of the size
// may be absent).
std::string judge_companions(const std::function<void(const NamedForms&, double)>& build, int& crystals, int& wrong) {
    std::string first_wrong;
    for (const NamedForms& c : crystals_with_a_nearly_parallel_companion())
        for (double scale : scales) {
            build(c, scale);
            const std::string r = judge(calculate());
            ++crystals;
            if (!r.empty() && ++wrong <= 12) first_wrong += "\n" + c.name + " times " + std::to_string(scale) + ": " + r;
        }
    return first_wrong;
}

}  // namespace

// The crystals alone, and as contact twins (a reflection across a plane through the centre, which is
// their composition plane): every crystal the solid of its planes, none refused.
TEST(NearCoincidence, CartesianFacesWithANearlyParallelCompanion) {
    int crystals = 0, wrong = 0;
    std::string first_wrong = judge_companions(
        [](const NamedForms& c, double scale) { cartesian_triclinic(c.forms, scale); }, crystals, wrong);
    std::printf("Cartesian faces with a nearly parallel companion: %d crystals, %d wrong\n", crystals, wrong);
    EXPECT_GT(crystals, 1500);
    EXPECT_EQ(wrong, 0) << first_wrong;

    crystals = wrong = 0;
    first_wrong = judge_companions(
        [](const NamedForms& c, double scale) {
            cartesian_triclinic(c.forms, scale);
            bc.twin_state = 1;
            bc.twin_kind = twin_kind_contact;
            bc.ntwin = 1;
            bc.twin_type[1] = 1;  // reflection
            const double q[3] = {0.3, -0.2, 0.93};
            for (int i = 0; i < 3; ++i) bc.twin_q[i + 1][1] = bc.cplane_q[i + 1][1] = q[i];
            bc.twin_angle[1] = 0.0;
            bc.twin_parent[1] = 0;
            bc.twin_scale[1] = 1.0;
            bc.ncplane = 1;
            bc.cplane_type[1] = 1;
        },
        crystals, wrong);
    std::printf("... as contact twins: %d crystals, %d wrong\n", crystals, wrong);
    EXPECT_EQ(wrong, 0) << first_wrong;
}

// A box with a face nearly in the zone of its edge [0 0 1], at the distances typed and where it
// touches the box: the corners at both ends of that edge are two corners, 2 apart. In the Cartesian
// mode the face is (1 1 0.000005); in the standard mode {1 1 1} of a cell with c = 2e5 a (edges the
// model takes: a 0.01, c 2000), in -1 and in 4/mmm (whose corners come from one sector).
TEST(NearCoincidence, FaceNearlyInTheZoneOfAnEdge) {
    const double box[3] = {1, 1, 1}, q[3] = {1, 1, 0.000005};
    auto cartesian = [&](double d) { cartesian_crystal(axes, box, q, d, 1.0); };
    auto standard = [](int code) {
        return [code](double d) {
            morph_test::reset_model(code);
            morph_test::set_cell(0.01, 0.01, 2000, 90, 90, 90);
            add_form(1, 1, 0, 0, 1.0);
            if (code == 2) add_form(1, 0, 1, 0, 1.0);
            add_form(1, 0, 0, 1, 1.0);
            add_form(1, 1, 1, 1, d);
        };
    };
    const struct {
        const char* name;
        std::function<void(double)> build;
    } crystals[] = {{"Cartesian", cartesian}, {"-1", standard(2)}, {"4/mmm", standard(20)}};
    for (const auto& c : crystals) {
        const double tangent = tangent_of(c.build);
        for (double d : {1.41421, 1.41422, tangent})
            for (double scale : scales) {
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(d) + " times " + std::to_string(scale));
                c.build(d * scale);
                for (int n = 1; n < bc.nform; ++n) bc.form_dist[n] *= scale;
                EXPECT_EQ(judge(calculate()), "");
                EXPECT_EQ(bc.xtl_corner_last[1] - bc.xtl_corner_first[1] + 1, 8);
                EXPECT_EQ(bc.xtl_edge_last[1] - bc.xtl_edge_first[1] + 1, 12);
            }
    }
}

// Cartesian parallelepipeds with a face tilted by 1e-7 to 1e-2 out of the zone of one of their
// edges, at its tangent distance and 1e-6 to 1e-4 of the size outside and inside it.
TEST(NearCoincidence, FacesTiltedOutOfAnEdgeZone) {
    std::mt19937 random(62);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto unit = [](double v[3]) {
        const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (int k = 0; k < 3; ++k) v[k] /= len;
    };
    int crystals = 0, wrong = 0;
    std::string first_wrong;
    for (int n = 0; n < 40; ++n) {
        // Three normals no closer than about 35 degrees to the plane of the other two.
        double normals[3][3];
        double det = 0.0;
        do {
            for (auto& v : normals) {
                for (double& x : v) x = uniform(-1.0, 1.0);
                unit(v);
            }
            det = normals[0][0] * (normals[1][1] * normals[2][2] - normals[1][2] * normals[2][1]) -
                  normals[0][1] * (normals[1][0] * normals[2][2] - normals[1][2] * normals[2][0]) +
                  normals[0][2] * (normals[1][0] * normals[2][1] - normals[1][1] * normals[2][0]);
        } while (std::fabs(det) < 0.6);
        const double dist[3] = {uniform(0.8, 1.5), uniform(0.8, 1.5), uniform(0.8, 1.5)};
        // The edge of the faces sa n_a and sb n_b; the face tilted out of its zone along the edge.
        const int a = static_cast<int>(random() % 3), b = (a + 1 + static_cast<int>(random() % 2)) % 3;
        const double sa = random() % 2 ? 1.0 : -1.0, sb = random() % 2 ? 1.0 : -1.0;
        const double wa = uniform(0.2, 1.0), wb = uniform(0.2, 1.0);
        double edge[3] = {normals[a][1] * normals[b][2] - normals[a][2] * normals[b][1],
                          normals[a][2] * normals[b][0] - normals[a][0] * normals[b][2],
                          normals[a][0] * normals[b][1] - normals[a][1] * normals[b][0]};
        unit(edge);
        const double tilt = (random() % 2 ? 1.0 : -1.0) * std::pow(10.0, uniform(-7.0, -2.0));
        double q[3];
        for (int k = 0; k < 3; ++k) q[k] = sa * wa * normals[a][k] + sb * wb * normals[b][k] + tilt * edge[k];
        const double tangent = tangent_of([&](double d) { cartesian_crystal(normals, dist, q, d, 1.0); });
        const double size = std::min({dist[0], dist[1], dist[2]});
        for (double offset : {0.0, 1e-6, -1e-6, 1e-5, -1e-5, 1e-4, -1e-4})
            for (double scale : scales) {
                cartesian_crystal(normals, dist, q, tangent + offset * size, scale);
                const std::string r = judge(calculate());
                ++crystals;
                if (!r.empty() && ++wrong <= 12) {
                    char name[160];
                    std::snprintf(name, sizeof name, "\ncrystal %d tilt %.3g offset %g times %g: ", n, tilt, offset, scale);
                    first_wrong += name + r;
                }
            }
    }
    std::printf("tilted faces: %d crystals, %d wrong\n", crystals, wrong);
    EXPECT_EQ(wrong, 0) << first_wrong;
}

namespace {

// A crystal of {1 0 0}, {0 1 0}, {0 0 1}, {1 1 1}, {-1 -1 -1} on a random cell, and a form of
// indices up to top with a companion one index apart.
struct CompanionPair {
    unsigned cell_seed;
    double d[4];
    int h, k, l, h2, k2, l2;
};

// Draws one; false where the companion is no form.
bool draw_companion_pair(std::mt19937& random, int top, CompanionPair& p) {
    auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    p.cell_seed = static_cast<unsigned>(random());
    p.d[0] = uniform(1.0, 1.3);
    p.d[1] = uniform(1.0, 1.3);
    p.d[2] = uniform(1.0, 1.3);
    p.d[3] = uniform(1.2, 1.6);
    p.h = index(-top, top);
    p.k = index(-top, top);
    p.l = index(-top, top);
    if (p.h == 0 && p.k == 0 && p.l == 0) p.h = 7;
    const int axis = index(0, 2);
    p.h2 = p.h + (axis == 0);
    p.k2 = p.k + (axis == 1);
    p.l2 = p.l + (axis == 2);
    return p.h2 != 0 || p.k2 != 0 || p.l2 != 0;
}

// The five base forms of crystal g, the pair at d1 and d2, all times scale.
void add_companion_crystal_forms(int g, const CompanionPair& p, double d1, double d2, double scale) {
    add_form(g, 1, 0, 0, p.d[0] * scale);
    add_form(g, 0, 1, 0, p.d[1] * scale);
    add_form(g, 0, 0, 1, p.d[2] * scale);
    add_form(g, -1, -1, -1, p.d[3] * scale);
    add_form(g, 1, 1, 1, p.d[3] * scale);
    add_form(g, p.h, p.k, p.l, d1 * scale);
    add_form(g, p.h2, p.k2, p.l2, d2 * scale);
}

}  // namespace

// The same in the standard mode: crystals of every setting with {1 0 0}, {0 1 0}, {0 0 1}, {1 1 1},
// {-1 -1 -1} and a form of indices up to 24, 100, 300 or 1000 with a companion one index apart
// (normals 0.04 to 0.0005 apart) at its tangent distance and 1e-5 to 0.1 of the size inside it, at
// three scales: each is the solid of its planes, none refused.
TEST(NearCoincidence, StandardFormsWithANearlyParallelCompanion) {
    std::mt19937 random(6602);
    auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    int crystals = 0, wrong = 0;
    std::string first_wrong;
    const std::vector<Setting> settings = all_settings();
    for (int n = 0; n < 480; ++n) {
        const int top = n < 120 ? 24 : n < 240 ? 100 : n < 360 ? 300 : 1000;
        const Setting s = settings[static_cast<size_t>(n) % settings.size()];
        CompanionPair pair;
        if (!draw_companion_pair(random, top, pair)) continue;
        const unsigned cell_seed = pair.cell_seed;
        const int h = pair.h, k = pair.k, l = pair.l, h2 = pair.h2, k2 = pair.k2, l2 = pair.l2;
        const double dbase = uniform(0.9, 1.3);
        auto build = [&](double d2, double scale) {
            morph_test::reset_model(s.code);
            std::mt19937 cells(cell_seed);
            random_cell(s.code % 100, s.rhombo, cells);
            add_companion_crystal_forms(1, pair, dbase, d2, scale);
        };
        build(1e3, 1.0);
        std::vector<std::string> t = calculate();
        if (wxgen.calc_abort || parallel_to_another_form(1, bc.nform)) continue;
        const double tangent = tangent_distance(1, bc.nform);
        if (!std::isfinite(tangent)) continue;
        for (double cut : {0.0, 1e-5, 1e-3, 1e-2, 1e-1})
            for (double scale : scales) {
                build(tangent - cut * dbase, scale);
                const std::string r = judge(calculate());
                ++crystals;
                if (!r.empty() && ++wrong <= 12) {
                    char name[200];
                    std::snprintf(name, sizeof name, "\npg %d%s (%d %d %d) + (%d %d %d), cut %g times %g: ", s.code,
                                  s.rhombo ? "R" : "", h, k, l, h2, k2, l2, cut, scale);
                    first_wrong += name + r;
                }
            }
    }
    std::printf("standard companions: %d crystals, %d wrong\n", crystals, wrong);
    EXPECT_EQ(wrong, 0) << first_wrong;
}

namespace {

// Crystal 1 in the Cartesian mode without symmetry and without the opposite faces: the forms given
// (normals need not be of unit length), distances times scale.
void cartesian_faces_only(const std::vector<std::array<double, 4>>& forms, double scale) {
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    morph_test::reset_model(1);
    bc.cartesian_mode = 1;
    bc.sym_sign_mode[1] = sign_mode_plus;
    morph_test::set_symmetry_matrix(1, identity);
    for (const auto& f : forms) {
        const double len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        morph_test::add_cartesian_form(f[0] / len, f[1] / len, f[2] / len, f[3] * scale);
    }
}

// Crystal 1 of point group code on the cell given with the forms h k l d, distances times scale.
void indexed_crystal(int code, const double (&cell)[6], const std::vector<std::array<double, 4>>& forms, double scale) {
    morph_test::reset_model(code);
    morph_test::set_cell(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]);
    for (const auto& f : forms)
        add_form(1, static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]), f[3] * scale);
}

}  // namespace

// Crystals with faces of nearly parallel normals (an m-3 cube and an mmm box with two high-index
// forms side by side, Cartesian crystals with two faces about 0.02 rad apart), each once refused or
// given a wrong solid: at every scale each is the solid of its planes, with no message.
TEST(NearCoincidence, NearlyParallelFacesGiveTheSolidOfTheirPlanes) {
    const double cube[6] = {5, 5, 5, 90, 90, 90}, box[6] = {7.66137, 3.02525, 7.61941, 90, 90, 90};
    const struct {
        const char* name;
        std::function<void(double)> build;
    } crystals[] = {
        // Normals 9.7e-4 apart, each form cutting the cube's corners about 1.4e-4 deep.
        {"m-3, {1000 262 3} beside {1000 262 4}",
         [&](double s) { indexed_crystal(29, cube, {{1, 0, 0, 1.06697}, {1000, 262, 3, 1.30551}, {1000, 262, 4, 1.30654}}, s); }},
        // Normals 0.0212 apart.
        {"mmm, {100 17 2} beside {100 18 2}",
         [&](double s) {
             indexed_crystal(8, box,
                             {{1, 0, 0, 1.18234}, {0, 1, 0, 1.45675}, {0, 0, 1, 1.46788}, {100, 17, 2, 1.688675577},
                              {100, 18, 2, 1.706474827}},
                             s);
         }},
        // The last face turned 0.0206 rad from the second, 1.1e-5 inside where it would touch.
        {"Cartesian, six faces, two 0.0206 rad apart",
         [](double s) {
             cartesian_faces_only({{-0.14925581826458373, 0.032238710898216651, 0.98827292092508068, 1.1135517514043645},
                                   {-0.21044417364496709, 0.040049566891413223, -0.9767851769814575, 1.2453930565457467},
                                   {0.9921608642980605, -0.12177150371694982, 0.028080602519148266, 1.2163401746186173},
                                   {-0.23956118979061475, 0.91706683111995368, 0.31874576641221697, 1.3584715479474327},
                                   {-0.73751158136049078, -0.55567721889776311, -0.38379616433361574, 1.2086972908241629},
                                   {-0.19133036939456272, 0.033583183864044519, -0.98095099750644732, 1.2860756380184797}},
                                  s);
         }},
        // The last face turned 0.0209 rad from the second, 1.6e-4 inside where it would touch.
        {"Cartesian, six faces, two 0.0209 rad apart",
         [](double s) {
             cartesian_faces_only({{0.0016527415917502923, -0.00078006254882173479, 0.99999832997243088, 1.4806916188043144},
                                   {0.0027842451521683537, 0.00022406778760117958, -0.99999609887867025, 1.1823911866764358},
                                   {0.93992779278351424, -0.21493930248278487, -0.26521093605152324, 1.460425277500881},
                                   {-0.60809406586334736, 0.69488727770919156, 0.38386622453622038, 1.4133682675592008},
                                   {-0.63638758145072349, -0.74405156307047149, -0.2034652738618728, 1.3183256728745809},
                                   {-0.010834571929629756, -0.01562504441504842, -0.99981921867812151, 1.2051034042079753}},
                                  s);
         }},
    };
    for (const auto& c : crystals)
        for (double scale : scales) {
            SCOPED_TRACE(std::string(c.name) + " times " + std::to_string(scale));
            c.build(scale);
            EXPECT_EQ(judge(calculate()), "");
        }
}

namespace {

// Angles between nearly parallel normals, around every bound of the corner rule and the clip: 0.5
// to 1e-7 rad.
constexpr double companion_angles[] = {0.5, 0.1, 0.05, 0.04, 0.038, 0.03, 0.025, 0.021, 0.02, 0.019, 0.015,
                                       0.01, 3e-3, 1e-3, 3e-4, 1e-4, 1e-5, 1e-6, 5e-7, 1e-7};

// Normal n turned by angle about an axis across it: the one nearest about (a random one when
// about is zero).
std::array<double, 3> turned_normal(const std::array<double, 3>& n, double angle, std::mt19937& random,
                                    std::array<double, 3> about = {0, 0, 0}) {
    std::array<double, 3> axis = about[0] == 0 && about[1] == 0 && about[2] == 0 ? random_direction(random) : about;
    const double along = axis[0] * n[0] + axis[1] * n[1] + axis[2] * n[2];
    for (size_t i = 0; i < 3; ++i) axis[i] -= along * n[i];
    const double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    for (double& x : axis) x /= len;
    const double across[3] = {axis[1] * n[2] - axis[2] * n[1], axis[2] * n[0] - axis[0] * n[2], axis[0] * n[1] - axis[1] * n[0]};
    return {n[0] * std::cos(angle) + across[0] * std::sin(angle), n[1] * std::cos(angle) + across[1] * std::sin(angle),
            n[2] * std::cos(angle) + across[2] * std::sin(angle)};
}

// Counts crystals and keeps what was wrong with the first of them.
struct Wrongs {
    int crystals = 0, wrong = 0;
    std::string first_wrong;
    void judge_one(const std::string& name, const std::string& r) {
        ++crystals;
        if (!r.empty() && ++wrong <= 10) first_wrong += "\n" + name + ": " + r;
    }
};

}  // namespace

// Cartesian crystals of five to eight faces, with and without their opposite faces, one face with a
// companion turned 0.5 to 1e-7 rad from it, 1e-6 to 1e-3 of the size inside where it would touch
// the others (a face 1e-4 to 0.1 of the size wide at 0.01 rad), at three scales: each is the
// solid of its planes (faces narrower than 1e-3 of the size may be absent), none refused.
TEST(NearCoincidence, NarrowFacesBetweenNearlyParallelNormals) {
    std::mt19937 random(7201);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    Wrongs tally;
    for (int n = 0, made = 0; made < 16 && n < 400; ++n) {
        // A triangular prism or a quadrilateral one, each face tilted at random.
        const bool opposite = made % 2 == 1;
        const int sides = opposite ? 2 : 3 + made % 3 / 2;
        std::vector<std::array<double, 4>> forms;
        for (int s = -1; s < sides; ++s) {
            const double az = s < 0 ? 0.0 : 6.2832 * s / sides + uniform(-0.4, 0.4);
            const double el = s < 0 ? 1.5708 + uniform(-0.4, 0.4) : uniform(-0.4, 0.4);
            forms.push_back({std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), std::sin(el), uniform(1.0, 1.5)});
        }
        if (!opposite) {
            const double x = uniform(-0.3, 0.3), y = uniform(-0.3, 0.3), len = std::sqrt(x * x + y * y + 1.0);
            forms.push_back({x / len, y / len, -1.0 / len, uniform(1.0, 1.5)});
        }
        auto build = [&](const std::vector<std::array<double, 4>>& f, double scale) {
            if (opposite) {
                morph_test::reset_model(1);
                bc.cartesian_mode = 1;
                const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
                morph_test::set_symmetry_matrix(1, identity);
                for (const auto& x : f) {
                    const double len = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
                    morph_test::add_cartesian_form(x[0] / len, x[1] / len, x[2] / len, x[3] * scale);
                }
            } else {
                cartesian_faces_only(f, scale);
            }
        };
        build(forms, 1.0);
        if (!judge(calculate()).empty()) continue;
        const oracle::Solid base = solid_of(1);
        if (!base.bounded || base.extent > 6.0) continue;
        ++made;
        // A face turned about a random axis, and turned about the line where it meets another
        // face, tilted a little: a companion nearly in the zone of an edge.
        for (int pick = 0; pick < 3; ++pick) {
            const std::array<double, 4>& b = forms[static_cast<size_t>(random() % forms.size())];
            const std::array<double, 4>& other = forms[static_cast<size_t>(random() % forms.size())];
            std::array<double, 3> about{0, 0, 0};
            if (pick > 0 && &other != &b) {
                const double tilt = std::pow(10.0, uniform(-4.0, -1.5));
                const std::array<double, 3> off = random_direction(random);
                about = {b[1] * other[2] - b[2] * other[1] + tilt * off[0], b[2] * other[0] - b[0] * other[2] + tilt * off[1],
                         b[0] * other[1] - b[1] * other[0] + tilt * off[2]};
            }
            for (double angle : companion_angles) {
                std::array<double, 3> t = turned_normal({b[0], b[1], b[2]}, angle, random, about);
                double touch = -HUGE_VAL;
                for (const oracle::Point& v : base.vertices) touch = std::max(touch, t[0] * v[0] + t[1] * v[1] + t[2] * v[2]);
                if (opposite)
                    for (const oracle::Point& v : base.vertices) touch = std::max(touch, -(t[0] * v[0] + t[1] * v[1] + t[2] * v[2]));
                for (double depth : {1e-6, 5e-6, 1e-5, 1.1e-5, 1.5e-5, 2e-5, 3e-5, 1e-4, 1e-3}) {
                    std::vector<std::array<double, 4>> with = forms;
                    with.push_back({t[0], t[1], t[2], touch - depth});
                    for (double scale : scales) {
                        build(with, scale);
                        char name[160];
                        std::snprintf(name, sizeof name, "crystal %d%s, %g rad apart, %g deep, times %g", n,
                                      opposite ? " with opposite faces" : "", angle, depth, scale);
                        tally.judge_one(name, judge(calculate()));
                    }
                }
            }
        }
    }
    std::printf("narrow faces between nearly parallel normals: %d crystals, %d wrong\n", tally.crystals, tally.wrong);
    EXPECT_GT(tally.crystals, 2000);
    EXPECT_EQ(tally.wrong, 0) << tally.first_wrong;
}

// Crystals of every setting with {1 0 0}, {0 1 0}, {0 0 1}, {1 1 1} and {-1 -1 -1}, and a form of
// indices up to 100, 300 or 1000 with a neighbour one index apart (normals 0.04 to 0.0005
// apart), each cutting the corners of the others 1e-5 to 1e-3 of the size deep, at three scales:
// alone, as contact twins whose composition plane passes through the centre, and as guests on a
// cube: each is the solid of its planes, none refused.
TEST(NearCoincidence, HighIndicesOneIndexApartCuttingCorners) {
    std::mt19937 random(7202);
    auto index = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    Wrongs alone, twins, guests;
    const std::vector<Setting> settings = all_settings();
    for (int n = 0; n < 420; ++n) {
        const int top = n % 3 == 0 ? 100 : n % 3 == 1 ? 300 : 1000;
        const Setting s = settings[static_cast<size_t>(n) % settings.size()];
        CompanionPair pair;
        if (!draw_companion_pair(random, top, pair)) continue;
        const unsigned cell_seed = pair.cell_seed;
        const double* d = pair.d;
        const int h = pair.h, k = pair.k, l = pair.l, h2 = pair.h2, k2 = pair.k2, l2 = pair.l2;
        // Crystal g of the model with the forms, the pair at d1 and d2, all times scale.
        auto forms = [&](int g, double d1, double d2, double scale) {
            add_companion_crystal_forms(g, pair, d1, d2, scale);
        };
        auto crystal = [&](double d1, double d2, double scale) {
            morph_test::reset_model(s.code);
            std::mt19937 cells(cell_seed);
            random_cell(s.code % 100, s.rhombo, cells);
            forms(1, d1, d2, scale);
        };
        crystal(1e3, 1e3, 1.0);
        if (!judge(calculate()).empty() || parallel_to_another_form(1, 6) || parallel_to_another_form(1, 7)) continue;
        double size = HUGE_VAL;
        for (int m = 0; m < 4; ++m) size = std::min(size, d[m]);
        const double first_touch = tangent_distance(1, 6);
        if (!std::isfinite(first_touch)) continue;
        for (double depth1 : {1e-5, 1e-4, 1e-3}) {
            crystal(first_touch - depth1 * size, 1e3, 1.0);
            calculate();
            const double second_touch = tangent_distance(1, 7);
            if (!std::isfinite(second_touch)) continue;
            for (double depth2 : {1e-5, 1e-4, 1e-3}) {
                const double d1 = first_touch - depth1 * size, d2 = second_touch - depth2 * size;
                char name[200];
                std::snprintf(name, sizeof name, "pg %d%s (%d %d %d) %g deep + (%d %d %d) %g deep", s.code, s.rhombo ? "R" : "",
                              h, k, l, depth1, h2, k2, l2, depth2);
                for (double scale : scales) {
                    const std::string at = std::string(name) + " times " + std::to_string(scale);
                    crystal(d1, d2, scale);
                    alone.judge_one(at, judge(calculate()));
                    if (depth1 == depth2) {
                        crystal(d1, d2, scale);
                        twin_fixture::set_twins({{2, 0, 0, 1, 180.0}}, 0);
                        bc.ncplane = 1;
                        bc.cplane_type[1] = 1;
                        bc.cplane_hkl[1][1] = 0, bc.cplane_hkl[2][1] = 1, bc.cplane_hkl[3][1] = 1;
                        twins.judge_one(at, judge(calculate()));
                    }
                    if (depth1 == depth2 && !s.rhombo) {
                        // On a cube host, the crystal cut by the contact plane (0 0 1) at half its distance.
                        morph_test::reset_model(32);
                        add_form(1, 1, 0, 0, 2.0 * scale);
                        const int g = bc.ncrystal = 2;
                        bc.xtl_form_first[g] = bc.nform + 1;
                        forms(g, d1, d2, scale);
                        std::mt19937 cells(cell_seed);
                        random_cell(s.code % 100, false, cells);
                        bc.point_group[g] = s.code;
                        bc.cell_a[g] = bc.cell_a[1], bc.cell_b[g] = bc.cell_b[1], bc.cell_c[g] = bc.cell_c[1];
                        bc.cell_alpha[g] = bc.cell_alpha[1], bc.cell_beta[g] = bc.cell_beta[1], bc.cell_gamma[g] = bc.cell_gamma[1];
                        morph_test::set_cell(5, 5, 5, 90, 90, 90);
                        bc.epi_contact_type[g] = 1;
                        bc.epi_dist[g] = 0.5 * d[2] * scale;
                        const int entries[4][3] = {{0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}};
                        for (int e = 0; e < 4; ++e)
                            for (int c = 0; c < 3; ++c) bc.epi_hkl[c + 1][e][g] = entries[e][c];
                        bc.epitaxy_state = 1;
                        guests.judge_one(at, judge_coincident_as_one(calculate(), 2));
                    }
                }
            }
        }
    }
    std::printf("high indices one index apart: %d alone (%d wrong), %d contact twins (%d wrong), %d guests (%d wrong)\n",
                alone.crystals, alone.wrong, twins.crystals, twins.wrong, guests.crystals, guests.wrong);
    EXPECT_GT(alone.crystals, 1500);
    EXPECT_EQ(alone.wrong, 0) << alone.first_wrong;
    EXPECT_EQ(twins.wrong, 0) << twins.first_wrong;
    EXPECT_EQ(guests.wrong, 0) << guests.first_wrong;
}

}  // namespace near_coincidence_test_file
