// Planes that nearly coincide and faces nearly in the zone of an edge, at every scale: an epitaxial
// guest set on one of its own faces, faces of two forms in one plane, and a box or parallelepiped
// with a face tilted a hair out of the zone of one of its edges. Every crystal is the half-space
// intersection of its planes.
#include "touching_crystals.h"

#include "morphology_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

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

// Faces of two forms 2e-6 of the size apart in one plane: the corner rule takes them as one plane,
// the inner one, and the crystal is the cube. (At 1e-3 times the form step refuses the two forms as
// one plane: it compares their distances within an absolute 0.0001.)
TEST(NearCoincidence, FacesOfTwoFormsInOnePlane) {
    for (double apart : {2e-6, -2e-6})
        for (double scale : {1.0, 1e3}) {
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
std::string nearly_parallel_family(const std::vector<double>& aparts, int& crystals, int& wrong,
                                   const std::function<bool(int, double)>& taken = {}) {
    std::mt19937 random(66);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    std::string first_wrong;
    for (int n = 0; n < 12; ++n) {
        const double t = uniform(0.3, 1.3), d1 = uniform(1.2, 1.5), d2 = uniform(1.0, 1.4);
        double g[3];
        for (double& x : g) x = uniform(0.3, 1.0);
        for (double apart : aparts) {
            const double u = n % 2 ? t : t + apart * uniform(-1.0, 1.0);
            if (taken && !taken(n, apart)) continue;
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

// The same 3e-4 apart, where three normals span a determinant near 1e-8: crystals 0 to 8.
TEST(NearCoincidence, CartesianFamiliesOfNormalsAThousandthApartFirstCrystals) {
    int crystals = 0, wrong = 0;
    const std::string first_wrong = nearly_parallel_family(
        {1e-2, 1e-3, 3e-4}, crystals, wrong, [](int n, double apart) { return n < 9 && apart < 5e-4; });
    EXPECT_EQ(crystals, 108);
    EXPECT_EQ(wrong, 0) << first_wrong;
}

// The same 1e-2 to 3e-4 apart, where the corners of faces a few thousandths of the size wide lie
// within the corner rule's reach of faces nearly parallel to them.
TEST(NearCoincidence, CartesianFamiliesOfNormalsAThousandthApart) {
    int crystals = 0, wrong = 0;
    const std::string first_wrong = nearly_parallel_family({1e-2, 1e-3, 3e-4}, crystals, wrong);
    std::printf("nearly parallel Cartesian normals: %d crystals, %d wrong\n", crystals, wrong);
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
        const unsigned cell_seed = static_cast<unsigned>(random());
        const double d[4] = {uniform(1.0, 1.3), uniform(1.0, 1.3), uniform(1.0, 1.3), uniform(1.2, 1.6)};
        int h = index(-top, top), k = index(-top, top), l = index(-top, top);
        if (h == 0 && k == 0 && l == 0) h = 7;
        const int axis = index(0, 2);
        int h2 = h + (axis == 0), k2 = k + (axis == 1), l2 = l + (axis == 2);
        if (h2 == 0 && k2 == 0 && l2 == 0) continue;
        const double dbase = uniform(0.9, 1.3);
        auto build = [&](double d2, double scale) {
            morph_test::reset_model(s.code);
            std::mt19937 cells(cell_seed);
            random_cell(s.code % 100, s.rhombo, cells);
            add_form(1, 1, 0, 0, d[0] * scale);
            add_form(1, 0, 1, 0, d[1] * scale);
            add_form(1, 0, 0, 1, d[2] * scale);
            add_form(1, -1, -1, -1, d[3] * scale);
            add_form(1, 1, 1, 1, d[3] * scale);
            add_form(1, h, k, l, dbase * scale);
            add_form(1, h2, k2, l2, d2 * scale);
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
