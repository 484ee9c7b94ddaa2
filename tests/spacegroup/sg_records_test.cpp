// Integer operator arithmetic, the centring lattices and the first-error rule.
#include "sg_records.h"

#include <gtest/gtest.h>

#include "sg_fixture.h"

using sg_test::op;

TEST(SeitzArith, ModuloKeepsResultsInRange) {
    // In C++ -1 % 12 is -1 and not 11, so a plain remainder would leave negative translations
    // outside 0 to 11.
    EXPECT_EQ(iModPositive(-1, 12), 11);
    EXPECT_EQ(iModPositive(-24, 12), 0);
    EXPECT_EQ(iModPositive(25, 12), 1);
    // A modulus of zero or below returns the value as it came, sign included, so no remainder is
    // taken with it.
    EXPECT_EQ(iModPositive(5, 0), 5);
    EXPECT_EQ(iModPositive(-5, -3), -5);
}

TEST(SeitzArith, ProductReducesTranslations) {
    const T_RTMx inversion = op("-x,-y,-z");
    const T_RTMx shift = op("x+1/2,y,z");
    T_RTMx product;
    // Translations count twelfths, so 1/2 is 6. The first factor's rotation turns the second
    // factor's translation: -1 * 6 + 0 = -6, which is stored as 6.
    SeitzMxMultiply(&product, &inversion, &shift);
    EXPECT_EQ(product.Tr[0], 6);  // -6 reduced
    EXPECT_EQ(product.Tr[1], 0);
    EXPECT_EQ(product.Tr[2], 0);
    EXPECT_EQ(product.Rot[0], -1);

    // The product may overwrite one of its factors.
    T_RTMx a = op("-y,x-y,z+1/3");
    // A separate copy is needed as the second factor, because the call overwrites a while it is
    // still an input.
    const T_RTMx b = op("-y,x-y,z+1/3");
    SeitzMxMultiply(&a, &a, &b);
    const T_RTMx square = op("-x+y,-x,z+2/3");
    EXPECT_EQ(CompareSeitzMx(&LI_P, &a, &square), 0);
}

TEST(SeitzArith, DeterminantTraceAndInverse) {
    // The rotation rows are (1 -1 0), (1 0 0), (0 0 1), so the trace is 1 + 0 + 1 = 2. The
    // translation 2 and its inverse must add up to a multiple of 12 for the product to equal the
    // identity.
    const T_RTMx six = op("x-y,x,z+1/6");
    EXPECT_EQ(deterRotMx(six.Rot), 1);
    EXPECT_EQ(traceRotMx(six.Rot), 2);
    T_RTMx inverse;
    InverseRTMx(&six, &inverse);
    T_RTMx product;
    SeitzMxMultiply(&product, &six, &inverse);
    const T_RTMx identity = op("x,y,z");
    EXPECT_EQ(CompareSeitzMx(&LI_P, &product, &identity), 0);

    const T_RTMx mirror = op("-x,y,z");
    EXPECT_EQ(deterRotMx(mirror.Rot), -1);
}

TEST(SeitzArith, ComparisonModuloCentring) {
    const T_RTMx a = op("x+1/2,y+1/2,z");
    const T_RTMx identity = op("x,y,z");
    EXPECT_EQ(CompareSeitzMx(&LI_C, &a, &identity), 0);
    // The rotations agree, but (6 6 0) is not a lattice vector of P, which gives -1; the mirror
    // below differs in its rotation and gives 1.
    EXPECT_EQ(CompareSeitzMx(&LI_P, &a, &identity), -1);
    const T_RTMx mirror = op("-x,y,z");
    EXPECT_EQ(CompareSeitzMx(&LI_C, &mirror, &identity), 1);
    const int centring[3] = {6, 6, 0};
    EXPECT_EQ(IsSMxTransl0(&LI_C, centring), 1);
    EXPECT_EQ(IsSMxTransl0(&LI_I, centring), 0);
    const int rhombohedral[3] = {4, 8, 8};
    EXPECT_EQ(IsSMxTransl0(&LI_R, rhombohedral), 1);
}

TEST(SeitzArith, ChangeOfBasisOfOneOperator) {
    // Origin moved by (1/4 0 0): the change carries rotation * 12 and translation in 1/72.
    const T_RTMx change = {{12, 0, 0, 0, 12, 0, 0, 0, 12}, {18, 0, 0}};
    // Conjugation gives -(x - 1/4) + 1/4 = -x + 1/2 for the twofold axis along c.
    const T_RTMx inverse = {{12, 0, 0, 0, 12, 0, 0, 0, 12}, {-18, 0, 0}};
    T_RTMx out;
    ClearSgError();
    const T_RTMx two = op("-x,-y,z");
    ASSERT_EQ(CB_SMx(&out, &change, &two, &inverse), 0);
    const T_RTMx moved = op("-x+1/2,-y,z");
    EXPECT_EQ(CompareSeitzMx(&LI_P, &out, &moved), 0);

    // This shift of 1/72 would move the axis's translation to 2/72. A twelfth is 6/72, so the
    // result cannot be held as whole twelfths and the call fails.
    const T_RTMx third = {{12, 0, 0, 0, 12, 0, 0, 0, 12}, {1, 0, 0}};
    const T_RTMx third_inverse = {{12, 0, 0, 0, 12, 0, 0, 0, 12}, {-1, 0, 0}};
    EXPECT_EQ(CB_SMx(&out, &third, &two, &third_inverse), -1);
    EXPECT_STREQ(SgError, "Internal Error: Out of STBF range");
}

TEST(SeitzArith, FirstErrorIsKept) {
    ClearSgError();
    EXPECT_FALSE(SgErrorSet());
    SetSgError("Error: first");
    SetSgError("Error: second");
    EXPECT_STREQ(SgError, "Error: first");
    ClearSgError();
    EXPECT_STREQ(SgError, "");
}

TEST(SeitzArith, InitResetsButKeepsTheLists) {
    T_RTMx list[2];
    T_SgInfo s{};
    s.ListCapacity = 2;
    s.ListSeitzMx = list;
    s.ListCount = 5;
    s.CrystalSystem = 3;
    // The capacity and the list pointer describe storage supplied by the caller, so the reset must
    // leave them alone while the count of used entries returns to 0.
    InitSgInfo(&s);
    EXPECT_EQ(s.ListCount, 0);
    EXPECT_EQ(s.CrystalSystem, 0);
    EXPECT_EQ(s.Lattice, &LI_P);
    EXPECT_EQ(s.SeminvariantCount, -1);
    EXPECT_EQ(s.ListCapacity, 2);
    EXPECT_EQ(s.ListSeitzMx, list);
}
