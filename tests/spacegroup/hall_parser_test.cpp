// The Hall-symbol parser: operators it builds, origin shifts and its error messages.
#include "hall_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "sg_fixture.h"

using sg_test::EmptyList;
using sg_test::op;

namespace {

// Parse into a fresh list; returns the list for inspection.
struct Parsed : EmptyList {
    int read = 0;
    explicit Parsed(const char* symbol) { read = ParseHallSymbol(symbol, &info); }
    bool has(const char* triplet) const {
        const T_RTMx m = op(triplet);
        for (int i = 0; i < info.ListCount; ++i)
            if (CompareSeitzMx(&LI_P, &m, &info.ListSeitzMx[i]) == 0) return true;
        return false;
    }
};

}  // namespace

TEST(ParseHallSymbol, BuildsTheOperators) {
    struct Case {
        const char* symbol;
        int count;
        const char* member;
    };
    const Case cases[] = {
        {" P 2 2 3", 12, "z,x,y"},
        {"-P 2 2 3", 24, "-z,-x,-y"},
        {" P 3 2", 6, "-y,-x,-z"},     // 2-fold along [1 -1 0]
        {" P 3 2\"", 6, "y,x,-z"},     // 2-fold along [1 1 0]
        {" P 61", 6, "x-y,x,z+1/6"},
        {" P 6c", 6, "x-y,x,z+1/2"},
        {" P 2x 2y", 4, "-x,-y,z"},
        {" P 2yb", 2, "-x,y+1/2,-z"},
        {"-P 2ybc", 4, "x,-y+1/2,z+1/2"},
        {" C 2y", 4, "x+1/2,y+1/2,z"},
        {" P 3*", 3, "z,x,y"},
        {" P 4n 2 3 -1n", 48, "-x+1/2,-y+1/2,-z+1/2"},
        {"p 2q", 2, "-y,-x,-z"},       // q for the apostrophe, lower case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        Parsed p(c.symbol);
        ASSERT_FALSE(SgErrorSet()) << SgError;
        EXPECT_EQ(p.info.ListCount, c.count);
        EXPECT_TRUE(p.has(c.member));
        EXPECT_EQ(p.read, static_cast<int>(std::string(c.symbol).size()));
    }
    Parsed centric("-P 2 2 3");
    EXPECT_EQ(centric.info.CentreOfSymmetry, 1);
}

TEST(ParseHallSymbol, ReadsTheOriginShift) {
    Parsed p(" P 4 (0 0 1)");
    ASSERT_FALSE(SgErrorSet()) << SgError;
    EXPECT_EQ(p.info.OriginOffset[0], 0);
    EXPECT_EQ(p.info.OriginOffset[1], 0);
    EXPECT_EQ(p.info.OriginOffset[2], 1);
    Parsed negative(" P 32 2c (0 0 -1)");
    ASSERT_FALSE(SgErrorSet()) << SgError;
    EXPECT_EQ(negative.info.OriginOffset[2], -1);
}

TEST(ParseHallSymbol, StoresTheLattice) {
    bc.import_lattice_letter = 0;
    bc.import_lattice_code = 0;
    Parsed f("-f 4vw 2vw 3");
    ASSERT_FALSE(SgErrorSet()) << SgError;
    EXPECT_EQ(bc.import_lattice_letter, 'F');
    EXPECT_EQ(bc.import_lattice_code, 5);
    Parsed t(" T 3");
    EXPECT_EQ(bc.import_lattice_letter, 'T');
    EXPECT_EQ(bc.import_lattice_code, 9);
}

TEST(ParseHallSymbol, RefusesBadSymbols) {
    struct Case {
        const char* symbol;
        const char* error;
    };
    const Case cases[] = {
        {"", "Error: Lattice type not specified"},
        {" -", "Error: Lattice type not specified"},
        {" Q 1", "Error: Illegal lattice code"},
        {"--P 1", "Error: Illegal lattice code"},
        {" P 5", "Error: Illegal 5-fold rotation"},
        {" P 7", "Error: Illegal character in Hall symbol"},
        {" P 2k", "Error: Illegal character in Hall symbol"},
        {" P 2*", "Error: Illegal generator or need explicit axis symbol"},
        {" P 2 4", "Error: Illegal generator or need explicit axis symbol"},
        {" P 2 x", "Error: Illegal generator or need explicit axis symbol"},
        {" P 3 21", "Error: Screw for non-principal direction"},
        {" P 4 (0 0)", "Error: Missing origin shift values"},
        {" P 4 (0 0 7)", "Error: Illegal origin shift value"},
        {" P 4 (0 0 --1)", "Error: Illegal origin shift value"},
        {" P 4 (0 0 x)", "Error: Illegal origin shift value"},
        {" P 4 (0 0 1 1)", "Error: Too much origin shift values"},
        {" P 4 (0 0 1) (1 0 0)", "Error: Too much origin shift values"},
        {" P 4 (0 0 1) 2", "Error: Illegal character in Hall symbol"},
        {" P 2 2 2c", "Error: Illegal lattice translation"},
        {" P 4 3x", "Error: Generators produce non-crystallographic operation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        Parsed p(c.symbol);
        EXPECT_STREQ(SgError, c.error);
    }
}

TEST(ParseHallSymbol, SurvivesHostileText) {
    std::string long_text(5000, '2');
    long_text.insert(0, " P ");
    Parsed a(long_text.c_str());
    EXPECT_FALSE(SgErrorSet()) << SgError;  // 2-folds along z and x, again and again
    EXPECT_EQ(a.info.ListCount, 4);
    const char binary[] = {' ', 'P', ' ', '\xff', '\x01', '(', '\0'};
    Parsed b(binary);
    EXPECT_STREQ(SgError, "Error: Illegal character in Hall symbol");
    Parsed c(" P 2 ((((((");
    EXPECT_TRUE(SgErrorSet());
    Parsed d(" P 2 (");
    EXPECT_STREQ(SgError, "Error: Missing origin shift values");
}
