// Systematic absences and equivalent reflections.
#include "reflections.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sg_fixture.h"
#include "sg_reference.h"
#include "sg_table.h"

using sg_test::Built;
using sg_test::references;

namespace {

// Absent when an operator fixes (h k l) with a phase that is not a whole turn.
bool absent_by_brute_force(const std::set<sg_test::Op>& ops, int h, int k, int l) {
    for (const sg_test::Op& o : ops) {
        const int hh = h * o[0] + k * o[3] + l * o[6];
        const int kk = h * o[1] + k * o[4] + l * o[7];
        const int ll = h * o[2] + k * o[5] + l * o[8];
        if (hh == h && kk == k && ll == l && iModPositive(h * o[9] + k * o[10] + l * o[11], STBF) != 0) return true;
    }
    return false;
}

}  // namespace

TEST(IsSysAbsent_hkl, TypicalConditions) {
    struct Case {
        const char* hall;
        int h, k, l;
        bool absent;
    };
    const Case cases[] = {
        {" P 2yb", 0, 1, 0, true},        {" P 2yb", 0, 3, 0, true},        {" P 2yb", 0, 2, 0, false},
        {" P 2yb", 1, 1, 0, false},       {" C 2y", 1, 0, 0, true},         {" C 2y", 1, 1, 0, false},
        {" P 2ac 2ab", 1, 0, 0, true},    {" P 2ac 2ab", 0, 3, 0, true},    {" P 2ac 2ab", 0, 0, 5, true},
        {" P 2ac 2ab", 2, 0, 0, false},   {" P 2ac 2ab", 1, 1, 1, false},   {"-P 2ybc", 1, 0, 1, true},
        {"-P 2ybc", 1, 0, 2, false},      {"-F 4vw 2vw 3", 2, 0, 0, true},  {"-F 4vw 2vw 3", 4, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hall) + " " + std::to_string(c.h) + std::to_string(c.k) + std::to_string(c.l));
        Built b(c.hall);
        ASSERT_EQ(b.result, 0) << SgError;
        EXPECT_EQ(IsSysAbsent_hkl(&b.info, c.h, c.k, c.l, nullptr) != 0, c.absent);
    }
    Built centric("-P 1");
    int restriction = -2;
    EXPECT_EQ(IsSysAbsent_hkl(&centric.info, 1, 2, 3, &restriction), 0);
    EXPECT_EQ(restriction, 0);
    Built acentric(" P 2yb");
    EXPECT_EQ(IsSysAbsent_hkl(&acentric.info, 1, 2, 3, &restriction), 0);
    EXPECT_EQ(restriction, -1);
    EXPECT_EQ(IsSysAbsent_hkl(&acentric.info, 1, 0, 3, &restriction), 0);
    EXPECT_EQ(restriction, 0);  // a centric reflection: phase 0 or pi
}

TEST(IsSysAbsent_hkl, AgreesWithTheFullOperatorSetForEverySetting) {
    for (int i = 0; i < TabSgNameCount; ++i) {
        SCOPED_TRACE(TabSgName[i].HallSymbol);
        Built b(TabSgName[i].HallSymbol);
        ASSERT_EQ(b.result, 0) << SgError;
        const std::set<sg_test::Op> ops = sg_test::decode(references[i].operators);
        for (int h = -2; h <= 2; ++h)
            for (int k = -2; k <= 2; ++k)
                for (int l = -2; l <= 2; ++l) {
                    if (h == 0 && k == 0 && l == 0) continue;
                    EXPECT_EQ(IsSysAbsent_hkl(&b.info, h, k, l, nullptr) != 0, absent_by_brute_force(ops, h, k, l))
                        << h << " " << k << " " << l;
                }
        ASSERT_FALSE(SgErrorSet()) << SgError;
    }
}

TEST(BuildEq_hkl, Multiplicities) {
    struct Case {
        const char* hall;
        int h, k, l;
        int multiplicity;
    };
    const Case cases[] = {
        {" P 1", 1, 2, 3, 2},      {"-P 1", 1, 2, 3, 2},       {"-P 4 2 3", 1, 2, 3, 48}, {"-P 4 2 3", 1, 0, 0, 6},
        {"-P 4 2 3", 1, 1, 1, 8},  {" P 2y", 1, 2, 3, 4},      {" P 2y", 0, 1, 0, 2},     {"-P 2 2", 0, 0, 0, 1},
        {" P 4n 2 3 -1n", 1, 2, 3, 48}, {"-R 3", 1, 0, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hall);
        Built b(c.hall);
        ASSERT_EQ(b.result, 0) << SgError;
        T_Eq_hkl eq;
        EXPECT_EQ(BuildEq_hkl(&b.info, &eq, c.h, c.k, c.l), c.multiplicity);
        EXPECT_EQ(eq.Multiplicity, c.multiplicity);
        EXPECT_EQ(eq.H[0], c.h);
    }
    Built cubic("-P 4 2 3");
    EXPECT_GT(AreSymEquivalent_hkl(&cubic.info, 1, 2, 3, 3, 1, 2), 0);
    EXPECT_EQ(AreSymEquivalent_hkl(&cubic.info, 1, 2, 3, 1, 1, 1), 0);
}

TEST(ReflectionLists, LowerLimitsAndSuppression) {
    struct Case {
        const char* hall;
        int kmin, lmin;
    };
    const Case cases[] = {{"-P 1", -5, -6}, {" P 2", -5, 0}, {" P 2y", 0, -6}, {" P 3*", -5, 0}, {" R 3", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hall);
        Built b(c.hall);
        int hmin = 9, kmin = 9, lmin = 9;
        SetListMin_hkl(&b.info, 5, 6, &hmin, &kmin, &lmin);
        EXPECT_EQ(hmin, 0);
        EXPECT_EQ(kmin, c.kmin);
        EXPECT_EQ(lmin, c.lmin);
    }
    Built p2("-P 2y");
    // (0 1 1) is the 2-fold image of (0 1 -1), which comes first in the list and is kept.
    EXPECT_EQ(IsSuppressed_hkl(&p2.info, 0, 0, -2, 2, 2, 2, 0, 1, 1), 2);
    EXPECT_EQ(IsSuppressed_hkl(&p2.info, 0, 0, -2, 2, 2, 2, 0, 1, -1), 0);
    EXPECT_EQ(IsSuppressed_hkl(&p2.info, 0, 0, -2, 2, 2, 2, 1, 0, 1), 0);
    EXPECT_EQ(Is_si(&p2.info, 1, 2, 3), 1);  // no seminvariant conditions set
}
