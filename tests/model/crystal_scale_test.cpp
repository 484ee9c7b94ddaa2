// A crystal's size from its faces: the nearest central distance where the centre lies deep inside.
#include "corners.h"

#include "model_reset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A face of crystal k, of form n (0: none) at distance d.
struct FaceOf {
    int crystal, form;
    double dist;
    bool composition;
};

// The faces of a table, the forms' distances given by the first face of each form, in order.
void faces_of(const std::vector<FaceOf>& table, const std::vector<double>& form_dist) {
    morph_test::reset_model();
    for (size_t n = 0; n < form_dist.size(); ++n) bc.form_dist[n + 1] = form_dist[n];
    for (const FaceOf& face : table) {
        const int f = ++bc.nface;
        bc.face_xtl[f] = face.crystal, bc.face_form[f] = face.form, bc.face_dist[f] = face.dist;
        bc.face_nx[f] = 1.0;
        if (face.composition) bc.cpface[++bc.ncpface] = f;
    }
    bc.xtl_face_first[1] = 1, bc.xtl_face_last[1] = bc.nface;
}

}  // namespace

// Faces of one form in runs and apart, faces of no form, of another crystal and composition planes
// among them: the nearest distance of crystal 1's own faces is its size, wherever it stands.
TEST(CrystalScale, IsTheNearestDistanceOfTheCrystalsOwnFaces) {
    const double nan = std::nan("");
    struct Case {
        const char* name;
        std::vector<FaceOf> faces;
        std::vector<double> forms;
        double size;
    };
    const Case cases[] = {
        {"runs of forms, the nearest after a run of another",
         {{1, 1, 0, false}, {1, 1, 0, false}, {1, 2, 0, false}, {1, 1, 0, false}, {1, 3, 0, false}},
         {2.0, 1.5, 1.25},
         1.25},
        {"faces of no form in a run, each at its own distance",
         {{1, 1, 0, false}, {1, 0, 3.0, false}, {1, 0, 0.75, false}, {1, 1, 0, false}},
         {2.0},
         0.75},
        {"another crystal's face and a composition plane between faces of one form",
         {{1, 1, 0, false}, {2, 2, 0, false}, {1, 1, 0, false}, {1, 0, 0.5, true}, {1, 1, 0, false}},
         {2.0, 0.25},
         2.0},
        {"a form of no distance before one of a distance",
         {{1, 1, 0, false}, {1, 1, 0, false}, {1, 2, 0, false}, {1, 2, 0, false}},
         {nan, 1.75},
         1.75},
        {"only faces of no distance", {{1, 1, 0, false}, {1, 1, 0, false}}, {nan}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        faces_of(c.faces, c.forms);
        EXPECT_EQ(crystal_scale(1).size, c.size);
    }
    // Composition planes listed out of face order, one of them of another crystal's range.
    faces_of({{1, 0, 0.5, false}, {1, 0, 0.25, true}, {1, 1, 0, false}, {1, 0, 0.125, true}, {2, 0, 0.0625, false}}, {1.0});
    bc.xtl_face_last[1] = 4;
    bc.xtl_face_first[2] = bc.xtl_face_last[2] = 5;
    bc.cpface[1] = 4, bc.cpface[2] = 2, bc.cpface[3] = 5, bc.ncpface = 3;
    EXPECT_EQ(crystal_scale(1).size, 0.5);
    EXPECT_EQ(crystal_scale(2).size, 1.0);  // its one face a composition plane: no size of its own
}
