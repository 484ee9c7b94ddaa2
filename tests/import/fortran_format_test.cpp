// The fixed-column card reader: FORMAT parsing, column conversions, record ends and errors.
#include "fortran_format.h"

#include <gtest/gtest.h>

#include <string>

#include "import_fixture.h"
#include "scripted_seam.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace fortran_format_test_file {

using import_test::TempFile;
using kaldex::test::ScriptedSeam;

namespace {

// Make text the current record and parse format.
int record(const std::string& text, const char* format) {
    iferr = 0;
    return zird_seqbeg(text.c_str(), static_cast<int>(text.size()), format);
}

}  // namespace

TEST(FortranFormat, IntegersReadBlanksAfterTheFirstDigitAsZeros) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"  1 2", 102}, {"   12", 12}, {"12\n", 12}, {"12   ", 12000}, {"  -1 ", -10}, {"     ", 0}};
    for (const auto& c : cases) {
        record(c.text, "(I5)");
        int v = -7;
        EXPECT_EQ(zreadfmt(4, "%d", &v), 1);
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(iferr, 0);
    }
    // The other integer targets.
    record("  7123456789012", "(I3,I12)");
    short s = 0;
    long long big = 0;
    EXPECT_EQ(zreadfmt(4, "%hd %Ld", &s, &big), 2);
    EXPECT_EQ(s, 7);
    EXPECT_EQ(big, 123456789012LL);
    // A value past its target's range is held at the range's ends.
    record(" 99999999999-99999999999 70000-99999999999999999999", "(2I12,I6,I21)");
    int high = 0, low = 0;
    EXPECT_EQ(zreadfmt(4, "%d %d %hd %Ld", &high, &low, &s, &big), 4);
    EXPECT_EQ(high, 2147483647);
    EXPECT_EQ(low, -2147483647 - 1);
    EXPECT_EQ(s, 32767);
    EXPECT_EQ(big, -9223372036854775807LL - 1);
}

TEST(FortranFormat, RealsTakeImpliedDecimalsUnlessAPointIsWritten) {
    const struct {
        const char* text;
        const char* format;
        double value;
    } cases[] = {{"    1234", "(F8.2)", 12.34},   {"  12.345", "(F8.2)", 12.345}, {"   -1234", "(F8.2)", -12.34},
                 {"        ", "(F8.2)", 0.0},     {"     -12345", "(E12.4)", -1.2345}, {"  1.5E+02  ", "(E12.4)", 150.0},
                 {"  123456", "(G8.0)", 123456.0}, {"123\n", "(F8.2)", 12.3}};
    for (const auto& c : cases) {
        record(c.text, c.format);
        double v = -7;
        zreadfmt(4, "%f", &v);
        EXPECT_DOUBLE_EQ(v, c.value) << c.text << " " << c.format;
        EXPECT_EQ(iferr, 0);
    }
    // Fewer characters than decimals: error 5 and the position stays.
    record("12", "(F8.4)");
    double v = 1;
    zreadfmt(4, "%f", &v);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(iferr, 5);
    EXPECT_EQ(icloc, 0);
}

TEST(FortranFormat, TextsSkipsAndTheRecordEnd) {
    char text[record_chars + 1] = "unchanged";
    record("abcdef", "(2X,A3)");
    zreadfmt(4, "%S", text);
    EXPECT_STREQ(text, "cde");
    record("abc\n", "(A10)");
    zreadfmt(4, "%s", text);
    EXPECT_STREQ(text, "abc\n");
    // Past the end a number reads 0 and a text stays; a text starting at the end is empty.
    record("ab", "(A2,I3,A4)");
    int n = 9;
    zreadfmt(4, "%S", text);
    EXPECT_EQ(zreadfmt(4, "%d", &n), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(iferr, 0);
    record("ab", "(A2,A4,A4)");
    zreadfmt(4, "%S %S", text, text);
    EXPECT_STREQ(text, "");
    // Numbers past the end step over their entries, so a short record reads without an error.
    record("C 12\n", "(16(a2,i3))");
    for (int i = 0; i < 16; ++i) zreadfmt(4, "%S %d", text, &n);
    EXPECT_EQ(iferr, 0);
    // A conversion past the last entry: 0 with error 2.
    record("1 2", "(I1)");
    zreadfmt(4, "%d %d", &n, &n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(iferr, 2);
}

TEST(FortranFormat, KindMismatchLeavesTextAndPositionForTheNextConversion) {
    char text[record_chars + 1] = "keep";
    record("123ab", "(I3,A2)");
    zreadfmt(4, "%S", text);
    EXPECT_EQ(iferr, 2);
    EXPECT_STREQ(text, "keep");
    int n = 0;
    zreadfmt(4, "%d %S", &n, text);
    EXPECT_EQ(n, 123);
    EXPECT_STREQ(text, "ab");
    // A number conversion on an A field moves past it.
    record("ab  7", "(A2,I3)");
    double d = 5;
    zreadfmt(4, "%f %d", &d, &n);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(n, 7);
}

TEST(FortranFormat, ParsingUnrollsGroupsAndCounts) {
    EXPECT_EQ(doformat("(A4,2X,3F10.5)", 128), 5);
    EXPECT_EQ(field[0][0].kind, FMT_A);
    EXPECT_EQ(field[0][1].kind, FMT_X);
    EXPECT_EQ(field[0][1].width, 2);
    EXPECT_EQ(field[0][4].width, 10);
    EXPECT_EQ(field[0][4].decimals, 5);

    EXPECT_EQ(doformat("(16(a2,i3))", 128), 32);
    EXPECT_EQ(field[0][30].kind, FMT_A);
    EXPECT_EQ(field[0][31].kind, FMT_I);
    EXPECT_EQ(doformat("(5(3i1,i2,3i1,i2,3i1,i2),5x)", 128), 61);
    EXPECT_EQ(field[0][60].kind, FMT_X);
    EXPECT_EQ(field[0][60].width, 5);
    // A without width is A1; I without width, count 0 and empty descriptors give nothing.
    EXPECT_EQ(doformat("(A,I,0F8.2,,I2) ignored", 128), 2);
    EXPECT_EQ(field[0][0].width, 1);
    // "/" is ignored: both integers come from one record.
    record("  1  2", "(I3,/,I3)");
    int a = 0, b = 0;
    EXPECT_EQ(zreadfmt(4, "%d %d", &a, &b), 2);
    EXPECT_EQ(a * 10 + b, 12);
    // Leading X entries move the start.
    record("xx 42", "(3X,I2)");
    zreadfmt(4, "%d", &a);
    EXPECT_EQ(a, 42);
    // Arrays: a count and a pointer.
    int v[3] = {};
    record("123", "(3I1)");
    EXPECT_EQ(zreadfmt(4, "%Ad", 3, v), 1);
    EXPECT_EQ(v[0] + v[1] + v[2], 6);
    EXPECT_EQ(v[2], 3);
}

TEST(FortranFormat, BadCharacterAndOverflowingFormatsAreRefused) {
    ScriptedSeam seam;
    seam.expect("Unknown format character in string: \n(I3,Q4)", "Message");
    iferr = 0;
    doformat("(I3,Q4)", 128);
    EXPECT_EQ(zuerr(0), 4);
    EXPECT_TRUE(seam.done());
    // Too deep, or too many entries after unrolling: no entry at all.
    EXPECT_EQ(doformat("(2(2(2(2(I1)))))", 128), 0);
    EXPECT_EQ(doformat("(100(a2,i3))", 128), 0);
    EXPECT_EQ(doformat("(99999999999I1)", 128), 0);
    iferr = 0;
    EXPECT_EQ(record("123", "()"), 0);
    EXPECT_EQ(iferr, 5);
}

TEST(FortranFormat, UnitReadsRecordsUntilTheEnd) {
    TempFile file("  1 2\r\n" + std::string(200, '7') + "\n   -1234\n", "x.dat");
    ASSERT_EQ(zopen_unit(4, file.path().c_str(), "r", "", "", 0), 1);
    int n = 0;
    EXPECT_EQ(zreadf(4, "(I5)", "%d", &n), 1);
    EXPECT_EQ(n, 102);
    EXPECT_EQ(zreadf(4, "(I5)", ""), 1);  // the entry count
    EXPECT_EQ(lfstring, record_chars);  // a long line is cut to one record
    double d = 0;
    zreadf(4, "(F8.2)", "%f", &d);
    EXPECT_DOUBLE_EQ(d, -12.34);
    EXPECT_EQ(zreadf(4, "(I5)", "%d", &n), 0);
    EXPECT_EQ(zuerr(4), 1);
    zrewind(4);
    zreadf(4, "(I5)", "%d", &n);
    EXPECT_EQ(n, 102);
    zclose_unit(4, "");
    EXPECT_EQ(zopen_unit(4, "/nonexistent/x", "r", "", "", 0), -1);
    EXPECT_EQ(zuerr(4), -1);
}

}  // namespace fortran_format_test_file
