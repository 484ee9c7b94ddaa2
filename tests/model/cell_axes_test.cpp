// The axes of a unit cell, checked by what they must be: edges of the cell's lengths at its
// angles, C along z and B in the y-z plane, and reciprocal rows that meet the direct axes as the
// volume times the identity.
#include "cell_axes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double degrees_between_axes(const double u[3], const double v[3]) {
    const double dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    return std::acos(dot / (std::hypot(u[0], u[1], u[2]) * std::hypot(v[0], v[1], v[2]))) * 180.0 / M_PI;
}

TEST(CellAxes, EdgesAnglesFrameAndReciprocalRowsOfEachSystem) {
    const double cells[][6] = {
        {1, 1, 1, 90, 90, 90},       {4.9, 4.9, 5.4, 90, 90, 120}, {5, 6, 7, 80, 95, 110},
        {3.3, 7.1, 2.2, 90, 103.7, 90}, {5, 5, 5, 70, 70, 70},     {1523.456789, 0.0512345678, 7, 80, 85, 100},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << " " << c[4] << " "
                                        << c[5]);
        const CellAxes x = cell_axes(c[0], c[1], c[2], c[3], c[4], c[5]);
        const double(&d)[3][3] = x.direct;
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(std::hypot(d[r][0], d[r][1], d[r][2]), c[r], 1e-12 * c[r]);
        EXPECT_NEAR(degrees_between_axes(d[1], d[2]), c[3], 1e-9);
        EXPECT_NEAR(degrees_between_axes(d[0], d[2]), c[4], 1e-9);
        EXPECT_NEAR(degrees_between_axes(d[0], d[1]), c[5], 1e-9);
        EXPECT_EQ(d[2][0], 0.0);
        EXPECT_EQ(d[2][1], 0.0);
        EXPECT_EQ(d[1][0], 0.0);
        // The volume from the metric, independent of the frame.
        const double volume = c[0] * c[1] * c[2] * std::sqrt(x.volume_squared);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const double dot = x.recip[i][0] * d[j][0] + x.recip[i][1] * d[j][1] + x.recip[i][2] * d[j][2];
                EXPECT_NEAR(dot, i == j ? volume : 0.0, 1e-12 * c[0] * c[1] * c[2]) << i << " " << j;
            }
        double again[3][3];
        reciprocal_rows(x.direct, again);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_EQ(again[i][j], x.recip[i][j]);
    }
}

TEST(CellAxes, AnglesThatCloseIntoNoCellGiveNoVolume) {
    for (const double angles : {0.0, 180.0}) {
        const CellAxes x = cell_axes(1, 1, 1, angles, 90, 90);
        EXPECT_LE(std::fabs(x.volume_squared), 1e-15) << angles;
    }
    EXPECT_LT(cell_axes(1, 1, 1, 30, 30, 100).volume_squared, 0.0);
}

}  // namespace
