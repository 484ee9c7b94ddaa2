// Interfacial angle between two faces in crystal 1's reciprocal axes.
#include "interfacial_angle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "crystal_fixture.h"
#include "scripted_seam.h"

namespace {

using kaldex::test::ScriptedSeam;

// The nine numbers are the axes a*, b* and c*, three components each. In the model the component
// comes first, counted from 0, and the crystal second, counted from 1.
void set_reciprocal(const double r[9]) {
    for (int i = 0; i < 9; ++i) bc.xtl_recip[i][1] = r[i];
}

TEST(InterfacialAngle, CubicAndHexagonalCells) {
    crystal_test::reset_crystal_model();
    const double cubic[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    set_reciprocal(cubic);
    struct Case {
        double f1[3], f2[3];
        const char* line;
    };
    // In the cubic cell the cosine is that between the index vectors themselves: (1 0 0) with (1 1
    // 1) gives 1 / sqrt(3), which is 54.74 degrees.
    const Case cases[] = {
        {{1, 0, 0}, {1, 1, 0}, "Interfacial angle (degrees):    45.00"},
        {{1, 0, 0}, {1, 1, 1}, "Interfacial angle (degrees):    54.74"},
        {{1, 0, 0}, {1, 0, 0}, "Interfacial angle (degrees):     0.00"},
        {{1, 0, 0}, {-1, 0, 0}, "Interfacial angle (degrees):   180.00"},
        {{1, 0, 0}, {0, 1, 0}, "Interfacial angle (degrees):    90.00"},
        {{3, 3, 3}, {1, 1, 1}, "Interfacial angle (degrees):     0.00"},  // rounding clamped
        {{0.7, 0.1, 0}, {0.7, 0.1, 0}, "Interfacial angle (degrees):     0.00"},
    };
    for (const Case& c : cases) {
        double degrees = -1.0;
        ASSERT_TRUE(interfacial_angle(c.f1, c.f2, degrees));
        EXPECT_EQ(interfacial_angle_line(degrees), c.line);
    }
    // Hexagonal a* and b* at 60 degrees: (1 0 0) and (0 1 0) at 60, (1 0 0) and (1 -1 0) at 60.
    const double s = std::sqrt(3.0) / 2.0;
    // b* = (0.5, s, 0) has length sqrt(0.25 + 0.75) = 1, so its product with a* is the cosine 0.5,
    // or 60 degrees. The cubic axes gave 90 for the same two faces.
    const double hexagonal[9] = {1, 0, 0, 0.5, s, 0, 0, 0, 1};
    set_reciprocal(hexagonal);
    double degrees = 0.0;
    const double a[3] = {1, 0, 0}, b[3] = {0, 1, 0};
    ASSERT_TRUE(interfacial_angle(a, b, degrees));
    EXPECT_NEAR(degrees, 60.0, 1e-4);
}

TEST(InterfacialAngle, AZeroNormalIsRefusedNotNaN) {
    crystal_test::reset_crystal_model();
    ScriptedSeam seam;
    const double zero[3] = {0, 0, 0}, face[3] = {1, 0, 0};
    double degrees = 12.0;
    // The axes are zero here as well, so this message also shows that the indices are checked
    // before the axes.
    seam.expect("Indices cannot all be zero", "Message");
    EXPECT_FALSE(interfacial_angle(face, zero, degrees));
    // Not calculated: every reciprocal axis is zero.
    seam.expect("The crystal must be calculated before angles can be computed", "Message");
    EXPECT_FALSE(interfacial_angle(face, face, degrees));
    // Both refusals leave the caller's angle as it was.
    EXPECT_EQ(degrees, 12.0);
}

}  // namespace
