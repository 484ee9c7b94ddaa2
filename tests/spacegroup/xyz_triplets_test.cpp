// Coordinate triplets read and written.
#include "xyz_triplets.h"

#include <gtest/gtest.h>

#include <string>

#include "sg_records.h"

TEST(ParseSymXYZ, ReadsTriplets) {
    struct Case {
        const char* text;
        int rot[9];
        int tr[3];
    };
    const Case cases[] = {
        {"-x+1/2, y, -z+0.5", {-1, 0, 0, 0, 1, 0, 0, 0, -1}, {6, 0, 6}},
        {"x, y, z+1/3", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 4}},
        {"x, y, z+0.33", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 4}},
        {"1/2+x,y,z", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {6, 0, 0}},
        {"x+1/2,y,z", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {6, 0, 0}},
        {"x,x,z", {1, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 0}},
        {"X-Y; X; Z+1:6", {1, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 2}},
        {"-y,x-y,z-1/3", {0, -1, 0, 1, -1, 0, 0, 0, 1}, {0, 0, 8}},
        {"x,y,z+.25+1/4", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 6}},
        {"x,y,z+1/-2", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 6}},
        {"x , y , z + 3/2", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 6}},
        {"'x','y','z'", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}},  // quotes are skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        T_RTMx m;
        ASSERT_EQ(ParseSymXYZ(c.text, &m, STBF), 0);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(m.Rot[i], c.rot[i]) << i;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(m.Tr[i], c.tr[i]) << i;
    }
}

TEST(ParseSymXYZ, RefusesBadTriplets) {
    const char* const refused[] = {
        "x, y, z+0.3", "x,y", "x,y,z,", "2x,y,z", "x+x,y,z", "x,y,z+1/0", "x,,z", "", "x,y,1/2",
        "x,y,z+", "x,y,z+1/", "x,y,z+1/2/3", "x,y,z+1 2", "x1/2,y,z", "+-x,y,z", "x,y,z+1/- 2",
        "x,y,z+123456789012345678901234567890", "x,y,z,x,y,z", "z+0.33",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        T_RTMx m;
        EXPECT_EQ(ParseSymXYZ(text, &m, STBF), -1);
    }
    // A term too long for a double is infinite; minus the same it gives NaN.
    const std::string huge(400, '9');
    for (const std::string& text : {"x+" + huge + "-" + huge + ",y,z", "x+1/3+" + huge + ",y,z", "x," + huge + "+y,z"}) {
        T_RTMx m;
        EXPECT_EQ(ParseSymXYZ(text.c_str(), &m, STBF), -1) << text.substr(0, 8);
    }
    T_RTMx m;
    EXPECT_EQ(ParseSymXYZ(nullptr, &m, STBF), -1);
    std::string long_text(100000, ' ');
    long_text += "x,y,z";
    EXPECT_EQ(ParseSymXYZ(long_text.c_str(), &m, STBF), 0);
}

TEST(RTMx2XYZ, WritesTriplets) {
    const T_RTMx m = {{-1, 0, 0, 0, 1, 0, 0, 0, -1}, {6, 0, 6}};
    EXPECT_STREQ(RTMx2XYZ(&m, 1, STBF, 0, 1, 1, nullptr, nullptr, 0), "1/2-x,y,1/2-z");
    EXPECT_STREQ(RTMx2XYZ(&m, 1, STBF, 0, 0, 1, nullptr, nullptr, 0), "-x+1/2,y,-z+1/2");
    EXPECT_STREQ(RTMx2XYZ(&m, 1, STBF, 0, 1, 0, "; ", nullptr, 0), "1/2-X; Y; 1/2-Z");
    EXPECT_STREQ(RTMx2XYZ(&m, 1, STBF, 1, 0, 1, nullptr, nullptr, 0), "-x+.5,y,-z+.5");
    const T_RTMx hex = {{1, -1, 0, 1, 0, 0, 0, 0, 2}, {0, 0, 8}};
    EXPECT_STREQ(RTMx2XYZ(&hex, 1, STBF, 0, 0, 1, nullptr, nullptr, 0), "x-y,x,2*z+2/3");

    // Written text reads back as the same operator.
    T_RTMx back;
    ASSERT_EQ(ParseSymXYZ(RTMx2XYZ(&m, 1, STBF, 0, 1, 1, nullptr, nullptr, 0), &back, STBF), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back.Tr[i], m.Tr[i]);

    char small[8];
    ClearSgError();
    EXPECT_EQ(RTMx2XYZ(&m, 1, STBF, 0, 1, 1, nullptr, small, sizeof small), nullptr);
    EXPECT_STREQ(SgError, "Internal Error: RTMx2XYZ(): BufferXYZ too small");
}

TEST(FormatFraction, ReducedFractionsAndDecimals) {
    struct Case {
        int nume;
        int deno;
        int decimal;
        const char* text;
    };
    const Case cases[] = {
        {6, 12, 0, "1/2"}, {-4, 12, 0, "-1/3"}, {12, 12, 0, "1"},    {0, 12, 0, "0"},
        {4, -12, 0, "-1/3"}, {6, 12, 1, ".5"},  {-3, 12, 1, "-.25"}, {24, 12, 1, "2"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(FormatFraction(c.nume, c.deno, c.decimal, nullptr, 0), c.text) << c.nume << "/" << c.deno;
    }
    char two[2];
    ClearSgError();
    EXPECT_EQ(FormatFraction(-1, 3, 0, two, sizeof two), nullptr);
    EXPECT_STREQ(SgError, "Internal Error: FormatFraction(): Buffer too small");
}
