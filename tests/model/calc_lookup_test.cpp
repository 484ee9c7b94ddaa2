// The look-ups of the calculation against a plain scan in order: the lowest-numbered face with
// given indices, the lowest-numbered corner within the tolerance of a point.
#include "calc_lookup.h"

#include "model_reset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

int first_face_by_scan(int first, int last, int h, int k, int l) {
    for (int f = first; f <= last; ++f)
        if (bc.face_hkl[f][1] == h && bc.face_hkl[f][2] == k && bc.face_hkl[f][3] == l) return f;
    return 0;
}

// A whole face table of small indices, many of them repeated, taken in as it grows from a first
// face on: every look-up gives the face the scan gives; the index emptied again (reset) keeps none
// of the faces it held.
TEST(FaceIndex, GivesTheLowestFaceWithTheIndices) {
    morph_test::reset_model();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> index(-3, 3);
    for (int f = 1; f <= cap_faces; ++f)
        for (int i = 1; i <= 3; ++i) bc.face_hkl[f][i] = index(random);
    FaceIndex faces;
    for (const int first : {1, 40, 40}) {
        faces.reset(first);
        for (const int last : {first - 1, first + 10, 300, cap_faces}) {
            faces.extend_to(last);
            for (int h = -4; h <= 4; ++h)
                for (int k = -4; k <= 4; ++k)
                    for (int l = -4; l <= 4; ++l)
                        ASSERT_EQ(faces.lowest(h, k, l), first_face_by_scan(first, last, h, k, l))
                            << "faces " << first << ".." << last << ", indices " << h << " " << k << " " << l;
        }
    }
    FaceIndex unused;
    EXPECT_EQ(unused.lowest(0, 0, 1), 0);
}

// The same faces taken in one by one where a look-up of their indices missed (take_next at the slot
// the look-up ended on, as the expansion of a form does), else by extend_to: into a table sized for
// few faces, which grows on the way, and into one sized for all.
TEST(FaceIndex, TakesInAMissedFaceWhereTheLookUpEnded) {
    morph_test::reset_model();
    std::mt19937 random(5);
    std::uniform_int_distribution<int> index(-2, 2);
    const int first = 3, last = 400;
    for (int f = 1; f <= last; ++f)
        for (int i = 1; i <= 3; ++i) bc.face_hkl[f][i] = index(random);
    int distinct = 0;
    for (int f = first; f <= last; ++f)
        distinct += first_face_by_scan(first, last, bc.face_hkl[f][1], bc.face_hkl[f][2], bc.face_hkl[f][3]) == f;
    for (const int room : {4, cap_faces}) {
        FaceIndex faces;
        faces.reset(first, room);
        int missed = 0;
        for (int f = first; f <= last; ++f) {
            size_t free_slot = 0;
            if (faces.lowest(bc.face_hkl[f][1], bc.face_hkl[f][2], bc.face_hkl[f][3], free_slot) == 0) {
                faces.take_next(free_slot);
                ++missed;
            } else {
                faces.extend_to(f);
            }
            ASSERT_EQ(faces.last(), f);
        }
        EXPECT_EQ(missed, distinct);
        for (int h = -3; h <= 3; ++h)
            for (int k = -3; k <= 3; ++k)
                for (int l = -3; l <= 3; ++l)
                    ASSERT_EQ(faces.lowest(h, k, l), first_face_by_scan(first, last, h, k, l))
                        << "room " << room << ", indices " << h << " " << k << " " << l;
    }
}

// Corners in tight clusters, on cell borders, far out and not finite: the grid finds the corner that
// the scan from the first corner finds, for points on, near and between the corners.
TEST(CornerGrid, GivesTheLowestCornerWithinTheTolerance) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (const double tolerance : {5e-7, 5e-4}) {
        morph_test::reset_model();
        std::mt19937 random(11);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        const int first = 5;
        bc.ncorner = 0;
        auto put = [&](double x, double y, double z) {
            ++bc.ncorner;
            bc.corner_x[bc.ncorner] = x, bc.corner_y[bc.ncorner] = y, bc.corner_z[bc.ncorner] = z;
        };
        while (bc.ncorner < 300) {
            const double x = unit(random), y = unit(random), z = unit(random);
            put(x, y, z);
            put(x + 0.9 * tolerance * unit(random), y + 0.9 * tolerance * unit(random), z);
            put(x + 2.0 * tolerance, y, z - tolerance);
            put(16.0 * tolerance * std::round(x / (16.0 * tolerance)), y, z);  // on a cell border
        }
        put(1e30, 0.0, 0.0), put(1e30, 0.0, tolerance), put(nan, 0.0, 0.0), put(inf, 1.0, 1.0), put(0.0, 0.0, 0.0);
        CornerGrid grid;
        grid.reset(tolerance, cap_corners);
        for (int c = first; c <= bc.ncorner; ++c) {
            const double p[3] = {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]};
            grid.insert(c, p);
        }
        auto matches = [&](const double p[3], int c) {
            return std::fabs(p[0] - bc.corner_x[c]) <= tolerance && std::fabs(p[1] - bc.corner_y[c]) <= tolerance &&
                   std::fabs(p[2] - bc.corner_z[c]) <= tolerance;
        };
        for (int c = 1; c <= bc.ncorner; ++c)
            for (const double shift : {0.0, tolerance, -tolerance, 1.5 * tolerance, 0.5 * tolerance}) {
                const double p[3] = {bc.corner_x[c] + shift, bc.corner_y[c], bc.corner_z[c] - shift};
                int scan = 0;
                for (int m = first; m <= bc.ncorner && scan == 0; ++m)
                    if (matches(p, m)) scan = m;
                ASSERT_EQ(grid.lowest_match(p, first, [&](int m) { return matches(p, m); }), scan)
                    << "tolerance " << tolerance << ", corner " << c << ", shift " << shift;
            }
    }
}

}  // namespace
