// Coordinate triplets read and written.
#include "xyz_triplets.h"

#include <gtest/gtest.h>

#include <string>

#include "group_completion.h"
#include "sg_records.h"
#include "sg_table.h"

// Rot holds the matrix row by row, so "X-Y" as the first part gives 1, -1, 0. Tr counts twelfths
// and is brought into 0 to 11: -1/3 is -4 and becomes 8, 3/2 is 18 and becomes 6. Decimals may be
// slightly off: 0.33 is 3.96 twelfths and rounds to 4. The matrix need not be invertible, as
// "x,x,z" is accepted.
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

// Exactly three parts are needed, each with at least one axis letter and no letter twice. The
// translation must come close to a whole number of twelfths: 0.3 is 3.6 of them and is refused.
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
    // Infinity and NaN have no integer value, and converting them to int is undefined in C++, so
    // such sums have to be refused rather than rounded.
    for (const std::string& text : {"x+" + huge + "-" + huge + ",y,z", "x+1/3+" + huge + ",y,z", "x," + huge + "+y,z"}) {
        T_RTMx m;
        EXPECT_EQ(ParseSymXYZ(text.c_str(), &m, STBF), -1) << text.substr(0, 8);
    }
    T_RTMx m;
    EXPECT_EQ(ParseSymXYZ(nullptr, &m, STBF), -1);
    // Length alone is no reason to refuse: a hundred thousand leading blanks are skipped and the
    // triplet after them is read.
    std::string long_text(100000, ' ');
    long_text += "x,y,z";
    EXPECT_EQ(ParseSymXYZ(long_text.c_str(), &m, STBF), 0);
}

// After the base, the three flags choose decimals instead of fractions, the translation before the
// letters, and lower case. A null separator means a plain comma, and a null buffer of size 0
// leaves the storage to the function.
TEST(RTMx2XYZ, WritesTriplets) {
    const T_RTMx m = {{-1, 0, 0, 0, 1, 0, 0, 0, -1}, {6, 0, 6}};
    EXPECT_STREQ(RTMx2XYZ(&m, 1, STBF, 0, 1, 1, nullptr, nullptr, 0), "1/2-x,y,1/2-z");
    EXPECT_STREQ(RTMx2XYZ(&m, 1, STBF, 0, 0, 1, nullptr, nullptr, 0), "-x+1/2,y,-z+1/2");
    EXPECT_STREQ(RTMx2XYZ(&m, 1, STBF, 0, 1, 0, "; ", nullptr, 0), "1/2-X; Y; 1/2-Z");
    EXPECT_STREQ(RTMx2XYZ(&m, 1, STBF, 1, 0, 1, nullptr, nullptr, 0), "-x+.5,y,-z+.5");
    // A coefficient other than 1 or -1 is written with a star, and 8 twelfths are reduced to 2/3.
    const T_RTMx hex = {{1, -1, 0, 1, 0, 0, 0, 0, 2}, {0, 0, 8}};
    EXPECT_STREQ(RTMx2XYZ(&hex, 1, STBF, 0, 0, 1, nullptr, nullptr, 0), "x-y,x,2*z+2/3");

    // Written text reads back as the same operator.
    T_RTMx back;
    ASSERT_EQ(ParseSymXYZ(RTMx2XYZ(&m, 1, STBF, 0, 1, 1, nullptr, nullptr, 0), &back, STBF), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back.Tr[i], m.Tr[i]);

    // The text "1/2-x,y,1/2-z" needs 14 bytes with its terminator, so 8 cannot hold it. The error
    // is cleared first so that the message checked below comes from this call.
    char small[8];
    ClearSgError();
    EXPECT_EQ(RTMx2XYZ(&m, 1, STBF, 0, 1, 1, nullptr, small, sizeof small), nullptr);
    EXPECT_STREQ(SgError, "Internal Error: RTMx2XYZ(): BufferXYZ too small");
}

// Common factors are divided out and the sign moves to the front, so 4/-12 gives "-1/3". A whole
// value has no denominator, and decimals drop the zero before the point.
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

// ParseSymXYZ must give the same result and operator as the full reader, whichever road a text
// takes. A false in the plain column does not mean the text is bad: "x,y,z+0.5" is turned down
// there and still parsed.
TEST(ParseSymXYZ, PlainRoadGivesTheFullReadersAnswers) {
    struct Case {
        const char* text;
        bool plain;  // the plain road takes it
    };
    // The plain road takes only fractions that are whole twelfths, so 1/6 passes while 1/5, which
    // is 2.4 twelfths, does not. Numbers are taken up to 9999, and 10000 is left to the full
    // reader.
    const Case cases[] = {
        {"x,y,z", true}, {"-x,y,-z", true}, {"-y,x-y,z+2/3", true}, {"X,-Y,+Z", true},
        {" x , y , z + 1 / 2 ", true}, {"1/2+x,1/4-y,z", true}, {"x+1/2,y-1/2,-z-3/4", true},
        {"x+1,y-2,z+0", true}, {"x+13/12,y,z", true}, {"+x-y+z,y,z", true}, {"x,y,z+01/04", true},
        {"x, y, z+1/3", true}, {"x,y,z+1/6", true}, {"z,x,y-9999/12", true},
        // Left to the full reader: decimals, other separators and blanks, rounded translations.
        {"x,y,z+0.5", false}, {"x,y,z+.25", false}, {"x;y;z", false}, {"x,y,z+1:2", false}, {"x,y,z+1/5", false},
        {"x,y,z+0.33", false}, {"x\t,y,z", false}, {"x_,y,z", false}, {"'x','y','z'", false}, {"x,y,z+1/-2", false},
        {"x,y,z+0/0", false}, {"x,y,z+1/4+1/4", false}, {"x,y,z+10000/12", false}, {"x,y,z+1.", false},
        {"x, y, z+3/2 ", true},
        // Refused by both.
        {"x,y", false}, {"x,y,z,", false}, {"2x,y,z", false}, {"x+x,y,z", false}, {"x,y,z+1/0", false},
        {"x,,z", false}, {"", false}, {"x,y,1/2", false}, {"x,y,z+", false}, {"x,y,z+1/", false},
        {"x,y,z+1/2/3", false}, {"x,y,z+1 2", false}, {"x1/2,y,z", false}, {"+-x,y,z", false},
        {"x,y,z+1/- 2", false}, {"1/2x,y,z", false}, {"x,y,z,x,y,z", false}, {"x-,y,z", false}, {"/2+x,y,z", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        T_RTMx plain;
        EXPECT_EQ(ReadPlainSymXYZ(c.text, &plain, STBF), c.plain);
        T_RTMx fast;
        T_RTMx full;
        const int result = ParseSymXYZ(c.text, &fast, STBF);
        ASSERT_EQ(result, ReadSymXYZ(c.text, &full, STBF));
        if (c.plain) EXPECT_EQ(result, 0);
        // Operators are compared only after success, since all three start uninitialized and a
        // refused text gives no operator to rely on.
        if (result != 0) continue;
        for (int i = 0; i < 9; ++i) EXPECT_EQ(fast.Rot[i], full.Rot[i]) << i;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(fast.Tr[i], full.Tr[i]) << i;
    }
}

// Operators from every table row are written with the translation first and last, in upper case
// for even rows and lower case for odd ones, then read back.
TEST(ParseSymXYZ, PlainRoadReadsEveryTableOperatorAsWritten) {
    for (int row = 0; row < TabSgNameCount; ++row) {
        T_SgInfo info{};
        SgInfoLists lists(&info);
        ASSERT_EQ(BuildSgInfo(&info, TabSgName[row].HallSymbol, 1, 0), 0) << TabSgName[row].HallSymbol;
        for (int i = 0; i < info.ListCount; ++i)
            for (int tr_first = 0; tr_first < 2; ++tr_first) {
                const T_RTMx& m = info.ListSeitzMx[i];
                const std::string text = RTMx2XYZ(&m, 1, STBF, 0, tr_first, row % 2, nullptr, nullptr, 0);
                T_RTMx back;
                // The plain reader is called directly, because ParseSymXYZ also accepts texts the
                // plain road turns down and would hide such a refusal.
                ASSERT_TRUE(ReadPlainSymXYZ(text.c_str(), &back, STBF)) << text;
                for (int k = 0; k < 9; ++k) EXPECT_EQ(back.Rot[k], m.Rot[k]) << text;
                for (int k = 0; k < 3; ++k) EXPECT_EQ(back.Tr[k], m.Tr[k]) << text;
            }
    }
}
