/*
 * Pins down how lines, numbers and words are read from files and strings, and how short texts are
 * rewritten inside fixed buffers. The file readers run on temporary files built from literal
 * bytes, so a case controls its exact line ends and where the file stops. The string readers and
 * the editing helpers work on literals and local arrays. The wider checks walk tables of input and
 * expected result, and output variables start from marker values such as -1 or -9, so one that was
 * left unwritten shows. Only the title test touches the shared model block, and it zeroes the
 * titles at its end.
 */
#include "textio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "blocks.h"

namespace {

// A temporary file holding the given bytes, positioned at its start.
struct TempFile {
    explicit TempFile(const std::string& bytes) {
        // tmpfile opens in binary update mode, so "\r" and "\n" reach the reader exactly as the
        // test wrote them.
        fp = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), fp);
        // A stream that was just written must be repositioned before it is read; this also puts
        // the first read at byte 0.
        std::rewind(fp);
    }
    // Closing a tmpfile stream also deletes the file, so nothing is left on disk.
    ~TempFile() { std::fclose(fp); }
    FILE* fp;
};

// Reads until xgets first returns null. n is the whole buffer size with the closing zero, so a
// returned piece has at most n - 1 characters.
std::vector<std::string> read_all_lines(const std::string& bytes, int n) {
    TempFile file(bytes);
    std::vector<std::string> lines;
    std::vector<char> buf(n);
    while (xgets(buf.data(), n, file.fp)) lines.emplace_back(buf.data());
    return lines;
}

TEST(Xgets, EveryLineEndCountsOnce) {
    using L = std::vector<std::string>;
    // "\r\n", "\n\r" and a lone "\r" each end one line and come back as "\n". The last line, "d",
    // has no line end in the file and still gets one.
    EXPECT_EQ(read_all_lines("a\r\nb\n\rc\rd", 80), (L{"a\n", "b\n", "c\n", "d\n"}));
    EXPECT_EQ(read_all_lines("\n\nx\n", 80), (L{"\n", "\n", "x\n"}));
    // Pairs are taken from the left: "\n\r" and "\n\r" make two line ends, hence one empty line.
    // Pairing the middle "\r\n" instead would give three ends.
    EXPECT_EQ(read_all_lines("a\n\r\n\rb", 80), (L{"a\n", "\n", "b\n"}));
    EXPECT_EQ(read_all_lines("", 80), L{});
}

TEST(Xgets, EndOfFileGivesNoPointerAgain) {
    TempFile file("only\n");
    char buf[16];
    ASSERT_EQ(xgets(buf, sizeof buf, file.fp), buf);
    EXPECT_STREQ(buf, "only\n");
    EXPECT_EQ(xgets(buf, sizeof buf, file.fp), nullptr);
    EXPECT_EQ(xgets(buf, sizeof buf, file.fp), nullptr);
}

TEST(Xgets, LongLinesAreCutWithoutLosingCharacters) {
    using L = std::vector<std::string>;
    // 5-byte buffer: at most four characters, or three and "\n".
    EXPECT_EQ(read_all_lines("abcdefgh\nxy\n", 5), (L{"abcd", "efgh", "xy\n"}));
    EXPECT_EQ(read_all_lines("abc\n", 5), (L{"abc\n"}));
    // "abcd" fills the buffer, so its "\n" is consumed without being stored; otherwise an extra
    // empty line would come before "xy".
    EXPECT_EQ(read_all_lines("abcd\nxy\n", 5), (L{"abcd", "xy\n"}));
    EXPECT_EQ(read_all_lines("abcd", 5), (L{"abcd"}));
    // A 2-byte buffer has room for one character and the zero, so no "\n" can be returned and both
    // line ends vanish.
    EXPECT_EQ(read_all_lines("ab\ncd\n", 2), (L{"a", "b", "c", "d"}));
}

TEST(Xgets, OverlongTitleStaysInsideItsBuffer) {
    // The title buffer of crystal 1 sits between other fields of the model block; a line far
    // longer than it must not reach them.
    std::string title(500, 'T');
    TempFile file(title + "\nnext\n");
    // Rows of the array are adjacent in memory, so the first byte written past title 1 would
    // overwrite a 'G' here.
    std::memset(bc.crystal_title[2], 'G', sizeof bc.crystal_title[2]);
    ASSERT_NE(xgets(bc.crystal_title[1], sizeof bc.crystal_title[1], file.fp), nullptr);
    EXPECT_EQ(std::strlen(bc.crystal_title[1]), sizeof bc.crystal_title[1] - 1);
    for (char c : bc.crystal_title[2]) ASSERT_EQ(c, 'G');
    // The block is global; zeroing it keeps the 'T' and 'G' fillers from tests that run later in
    // the same process.
    std::memset(bc.crystal_title, 0, sizeof bc.crystal_title);
}

TEST(Xgets, BufferBytesPastTheLineAreZero) {
    TempFile file("ab\n");
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    ASSERT_NE(xgets(buf, sizeof buf, file.fp), nullptr);
    // The explicit length 8 makes the comparison cover the zeros: three characters of line and
    // five zero bytes. A plain C string comparison would stop at the first zero.
    EXPECT_EQ(std::string(buf, sizeof buf), std::string("ab\n\0\0\0\0\0", 8));
}

TEST(Myfscanf, ReadsItemByItemAcrossLines) {
    TempFile file("1.5\n2 3");
    double a = 0, b = 0, c = 0;
    EXPECT_EQ(myfscanf(file.fp, " %lf %lf %lf ", &a, &b, &c), 3);
    EXPECT_DOUBLE_EQ(a, 1.5);
    EXPECT_DOUBLE_EQ(b, 2.0);
    EXPECT_DOUBLE_EQ(c, 3.0);
    // With nothing left to read the result is -1, not 0.
    EXPECT_EQ(myfscanf(file.fp, " %lf", &a), -1);
}

TEST(Myfscanf, FloatItemsStoreDoublesAndWidthsSurvive) {
    TempFile file("2.25 7.5\nabcdefghij  12   345\n");
    double x = 0, y = 0;
    // "%f" stores a double here, unlike fscanf, where it stores a float; the pointers passed must
    // therefore point to doubles.
    EXPECT_EQ(myfscanf(file.fp, "%f %4f", &x, &y), 2);
    EXPECT_DOUBLE_EQ(x, 2.25);
    EXPECT_DOUBLE_EQ(y, 7.5);
    char word[11] = {};
    int i = 0, j = 0;
    // Skipped blanks do not count towards a width. After 12 the text is "   345"; if its three
    // blanks counted, "%5d" would stop at 34.
    EXPECT_EQ(myfscanf(file.fp, "%10s%4d%5d", word, &i, &j), 3);
    EXPECT_STREQ(word, "abcdefghij");
    EXPECT_EQ(i, 12);
    EXPECT_EQ(j, 345);
}

TEST(Myfscanf, StopsAtTheFirstFailureKeepingEarlierValues) {
    TempFile file("4 x 6");
    int a = -1, b = -1, c = -1;
    EXPECT_EQ(myfscanf(file.fp, "%d %d %d", &a, &b, &c), 1);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, -1);

    TempFile bad("x 1");
    // A first item that fails gives -1, where fscanf would return 0. A count is returned only once
    // something was stored, as in the 1 above; a null format gives 0.
    EXPECT_EQ(myfscanf(bad.fp, "%d", &a), -1);
    EXPECT_EQ(myfscanf(bad.fp, nullptr), 0);
}

// "%d" and "%f" read decimal numbers: one that a letter, a comma or hexadecimal digits cut, or that
// is not finite (inf, infinity, nan, a real past the double range), fails the whole call and is
// left unread, never read as its leading digits; a sign after the digits begins the next value; a
// word that is no number ends the items and is left unread; other items ("%X") read as fscanf
// reads them.
TEST(Myfscanf, DamagedNumbersFailTheCall) {
    // A -1 in first or second means the variable kept its starting value. A failing call does not
    // undo earlier items: "2 0x10" returns -1 but leaves 2 in the first variable, whereas "7 word"
    // merely ends the items and returns 1.
    const struct {
        const char* text;
        const char* format;
        int result;
        double first, second;
    } cases[] = {
        {"9q0.5 1", "%lf %lf", -1, -1, -1},
        {"1 0x.5", "%lf %lf", -1, 1, -1},
        {"1,5 2", "%f %f", -1, -1, -1},
        {"2 0x10", "%d %d", -1, 2, -1},
        {"12q", "%d", -1, -1, -1},
        {"1.5e", "%lf", -1, -1, -1},
        {"19-311 4", "%d %d", 2, 19, -311},
        {"1.25e-2 -3", "%lf %lf", 2, 0.0125, -3},
        {"7 word", "%d %d", 1, 7, -1},
        {"nan 0.0", "%f %f", -1, -1, -1},
        {"1.0 inf", " %f %f", -1, 1.0, -1},
        {"0 -inf", "%lf %lf", -1, 0.0, -1},
        {"infinity 1", "%lf %lf", -1, -1, -1},
        {"+NaN 1", "%lf %lf", -1, -1, -1},
        {"1e999 1", "%lf %lf", -1, -1, -1},
        {"inf 2", "%d %d", -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TempFile file(c.text);
        // The arguments are variadic, so their type must match the format: int for "%d", double
        // for the rest. "%lf" and "%f" contain no 'd', which makes this test enough.
        if (std::strchr(c.format, 'd')) {
            int a = -1, b = -1;
            EXPECT_EQ(myfscanf(file.fp, c.format, &a, &b), c.result);
            EXPECT_EQ(a, c.first);
            EXPECT_EQ(b, c.second);
        } else {
            double a = -1, b = -1;
            EXPECT_EQ(myfscanf(file.fp, c.format, &a, &b), c.result);
            EXPECT_DOUBLE_EQ(a, c.first);
            EXPECT_DOUBLE_EQ(b, c.second);
        }
    }
    // The damaged word, and a word that is no number, is left where it stands; hexadecimal items read
    // hexadecimal digits.
    for (const char* left : {"nan", "-inf", "-q2"}) {
        TempFile file(std::string(left) + " 1");
        double x = -1;
        char word[8] = {};
        EXPECT_EQ(myfscanf(file.fp, "%f", &x), -1);
        // Reading the same place again as a word proves that nothing was consumed, the sign of
        // "-inf" and "-q2" included. Seven characters and the zero fill word exactly.
        EXPECT_EQ(myfscanf(file.fp, "%7s", word), 1);
        EXPECT_STREQ(word, left);
    }
    TempFile file("3q FF");
    int a = -1;
    char word[8] = {};
    EXPECT_EQ(myfscanf(file.fp, "%d", &a), -1);
    EXPECT_EQ(myfscanf(file.fp, "%7s", word), 1);
    EXPECT_STREQ(word, "3q");
    unsigned hex = 0;
    EXPECT_EQ(myfscanf(file.fp, "%X", &hex), 1);
    EXPECT_EQ(hex, 0xFFu);
}

TEST(Mysscanf, CountsConvertedItemsAndKnowsN) {
    char word[16] = {};
    int n = -1, v = -1;
    // "%n" stores a position and is not counted, so the result is 2. The position is 3, right
    // after "abc": the blank before "%n" does not move it, while standard sscanf would give 4.
    EXPECT_EQ(mysscanf("abc 12", "%s %n %d", word, &n, &v), 2);
    EXPECT_STREQ(word, "abc");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(v, 12);
}

TEST(Mysscanf, CommaOrSemicolonEndsTheReading) {
    struct Case {
        const char* text;
        const char* format;
        int count;
        double second;
    };
    // A separator in the text is passed only if the format names it: "1.0,2.0" gives one item with
    // "%f %f" and two with "%f,%f". Unlike myfscanf, a text that converts nothing gives 0, not -1.
    const Case cases[] = {
        {"1.0 2.0", "%f %f", 2, 2.0},
        {"1.0,2.0", "%f %f", 1, -9.0},
        {"1.0;2.0", "%f %f", 1, -9.0},
        {"1.0,2.0", "%f,%f", 2, 2.0},
        {"  1.0\n\t2.0", "%lf\t%lf", 2, 2.0},
        {"", "%f %f", 0, -9.0},
        {"x", "%f", 0, -9.0},
    };
    for (const Case& c : cases) {
        double a = -9, b = -9;
        // Both pointers are passed even for a one-item format; surplus variadic arguments are
        // ignored.
        EXPECT_EQ(mysscanf(c.text, c.format, &a, &b), c.count) << c.text << " / " << c.format;
        EXPECT_DOUBLE_EQ(b, c.second) << c.text << " / " << c.format;
    }
    EXPECT_EQ(mysscanf(nullptr, "%d", nullptr), 0);
    EXPECT_EQ(mysscanf("5", nullptr), 0);
}

// The same format text read line after line, then changed in place, is read by what it says now.
TEST(Mysscanf, AFormatChangedInPlaceIsReadAnew) {
    char format[8] = "%d %d";
    int a = 0, b = 0;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mysscanf("1 2", format, &a, &b), 2);
    // The buffer keeps its address while its text becomes "%d,%d", so a format remembered by
    // address alone would still be read as the old one. "1 2" then stops at the missing comma and
    // b keeps -1.
    std::snprintf(format, sizeof format, "%%d,%%d");
    b = -1;
    EXPECT_EQ(mysscanf("1 2", format, &a, &b), 1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(mysscanf("3,4", format, &a, &b), 2);
    EXPECT_EQ(b, 4);
}

// A format of plain conversions reads as the same format read item by item (which a "%n" item
// forces): the same count and the same values, on good, short and bad text.
TEST(Mysscanf, PlainFormatsReadAsItemByItem) {
    const char* texts[] = {"w 1 2.5 3", "", "   ", "x", "word", "w 7", "w 1 x", "w 1.5e 3", "w 1,2 3", "w nan inf 2",
                           "w 99999999999999999999 1", "w 1e400 2", "abcdefgh 0x1F 4", "w\t-3\n+4.25e-2 5"};
    const std::pair<const char*, const char*> formats[] = {
        {"%s %d %f %f", "%s %d %f %f %n"}, {"%4s %x %lf", "%4s %x %lf %n"}, {"%s %f %d", "%s %f %d %n"}};
    for (const auto& [plain, item_by_item] : formats) {
        for (const char* text : texts) {
            char w1[16] = {}, w2[16] = {};
            // Both runs start from the same markers, so an item that only one of them stores shows
            // up as a difference.
            int i1 = -7, i2 = -7, n = 0;
            double a1 = -9, b1 = -9, a2 = -9, b2 = -9;
            int got1, got2;
            // Each format needs its own argument list in the order of its items; the third takes
            // the real number before the integer.
            if (std::string(plain) == "%s %d %f %f") {
                got1 = mysscanf(text, plain, w1, &i1, &a1, &b1);
                got2 = mysscanf(text, item_by_item, w2, &i2, &a2, &b2, &n);
            } else if (std::string(plain) == "%4s %x %lf") {
                got1 = mysscanf(text, plain, w1, &i1, &a1);
                got2 = mysscanf(text, item_by_item, w2, &i2, &a2, &n);
            } else {
                got1 = mysscanf(text, plain, w1, &a1, &i1);
                got2 = mysscanf(text, item_by_item, w2, &a2, &i2, &n);
            }
            SCOPED_TRACE(std::string(plain) + " on \"" + text + "\"");
            EXPECT_EQ(got1, got2);
            EXPECT_STREQ(w1, w2);
            EXPECT_EQ(i1, i2);
            // Compared as text because two NaNs are never equal as doubles.
            EXPECT_EQ(std::to_string(a1), std::to_string(a2));
            EXPECT_EQ(std::to_string(b1), std::to_string(b2));
        }
    }
}

TEST(Mysscanf, HexColourAndWordWidths) {
    unsigned int colour = 0;
    char word[5] = {};
    // "%4s" needs five bytes with the closing zero, the exact size of word.
    EXPECT_EQ(mysscanf("00FF8000 abcdefgh", "%X %4s", &colour, word), 2);
    EXPECT_EQ(colour, 0x00FF8000u);
    EXPECT_STREQ(word, "abcd");
}

TEST(Trim, Flags) {
    struct Case {
        const char* in;
        int leading, trailing, all, maxlen;
        const char* out;
    };
    // A maxlen of 0 sets no limit, and all removes blanks at the ends too, whatever the other
    // flags say. Positions are counted in the text as it shrinks: with maxlen 4, "a b c d e" loses
    // three blanks until a, b, c and d fill positions 0 to 3, and the blank before e stays.
    const Case cases[] = {
        {"  ab c  ", 1, 1, 0, 0, "ab c"},
        {"  ab c  ", 0, 0, 1, 0, "abc"},
        {"  ab c  ", 0, 1, 1, 0, "abc"},
        {"  ab c  ", 1, 0, 0, 0, "ab c  "},
        {"  ab c  ", 0, 1, 0, 0, "  ab c"},
        {"", 1, 1, 1, 0, ""},
        {"   ", 1, 1, 0, 0, ""},
        // Only the first maxlen positions are looked at; the rest of the text stays whole.
        {"a b c d e", 0, 0, 1, 4, "abcd e"},
        {"  abcdefgh", 1, 0, 0, 4, "abcdefgh"},
        {"abcdefgh  ", 0, 1, 0, 4, "abcdefgh  "},
    };
    for (const Case& c : cases) {
        char buf[32];
        std::strcpy(buf, c.in);
        trim(buf, c.leading, c.trailing, c.all, c.maxlen);
        EXPECT_STREQ(buf, c.out) << '"' << c.in << "\" " << c.leading << c.trailing << c.all << c.maxlen;
    }
}

TEST(Addext, ReplacesOrAppendsTheExtension) {
    struct Case {
        const char* name;
        const char* dst;
        const char* name_after;
    };
    // A name that already has an extension is left as it was, blanks included, and only dst gets
    // the new one. A name without one is itself rewritten, trimmed and extended. A dot before a
    // backslash, or at the very start as in ".x", does not begin an extension.
    const Case cases[] = {
        {"  quartz.old  ", "quartz.kdx", "  quartz.old  "},
        {"quartz", "quartz.kdx", "quartz.kdx"},
        {"  quartz ", "quartz.kdx", "quartz.kdx"},
        {"a.b.c", "a.b.kdx", "a.b.c"},
        {"C:\\dir.x\\file", "C:\\dir.x\\file.kdx", "C:\\dir.x\\file.kdx"},
        {"disk:file", "disk:file.kdx", "disk:file.kdx"},
        {"/data.v2/file", "/data.kdx", "/data.v2/file"},
        {"x", "x.kdx", "x.kdx"},
        {".x", ".x.kdx", ".x.kdx"},
    };
    for (const Case& c : cases) {
        char dst[64];
        char name[64];
        std::strcpy(name, c.name);
        EXPECT_TRUE(addext(dst, name, ".kdx")) << c.name;
        EXPECT_STREQ(dst, c.dst) << c.name;
        EXPECT_STREQ(name, c.name_after) << c.name;
    }
}

TEST(Addext, RefusesAResultThatDoesNotFit) {
    char small[8];
    char name[32] = "crystal";
    // "crystal.kdx" needs 12 bytes with its zero and small has 8. No size is passed, so it has to
    // come from the array type.
    EXPECT_FALSE(addext(small, name, ".kdx"));
    EXPECT_STREQ(small, "");
    EXPECT_STREQ(name, "crystal");

    // The name buffer cannot take the name with its new extension.
    char dst[32];
    // Here dst is large enough, but name is to be rewritten as well and its 8 bytes are already
    // full with "crystal".
    char short_name[8] = "crystal";
    EXPECT_FALSE(addext(dst, short_name, ".kdx"));
    EXPECT_STREQ(short_name, "crystal");
}

TEST(Starstr, BlankTextsBecomeAStar) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Spaces and line ends count as blank, a tab does not. A text that is not blank is copied with
    // its outer spaces.
    const Case cases[] = {{"  \n", "*"}, {"", "*"}, {"\t", "\t"}, {" a ", " a "}};
    for (const Case& c : cases) {
        char buf[16];
        starstr(buf, c.in);
        EXPECT_STREQ(buf, c.out);
    }
    char tiny[4];
    // A text too long is cut to three characters and the zero, not refused as in addext.
    starstr(tiny, "abcdefgh");
    EXPECT_STREQ(tiny, "abc");
}

TEST(Stricmp, IgnoresCase) {
    EXPECT_EQ(stricmp("Quartz", "qUARTZ"), 0);
    EXPECT_LT(stricmp("abc", "ABD"), 0);
    EXPECT_GT(stricmp("abcd", "ABC"), 0);
    EXPECT_EQ(strnicmp("HELLO world", "hello there", 5), 0);
    // The seventh character is the first to differ, 'w' against 't'.
    EXPECT_NE(strnicmp("HELLO world", "hello there", 7), 0);
    std::string long_a(400, 'a'), long_b(400, 'A');
    EXPECT_EQ(stricmp(long_a.c_str(), long_b.c_str()), 0);
    // A difference at index 350 is found only if the comparison covers the whole text and not a
    // shortened copy.
    long_b[350] = 'B';
    EXPECT_LT(stricmp(long_a.c_str(), long_b.c_str()), 0);
}

TEST(Convertface, OldFaceNamesBecomeFamilies) {
    struct Case {
        const char* in;
        int fixed;
        const char* out;
        int matched;
    };
    // A known name decides by itself: "Arial Narrow" becomes helvetica although fixed is 1. The
    // flag matters only for an empty name, and an unknown one stays unchanged.
    const Case cases[] = {
        {"Times New Roman", 0, "times", 1},
        {"Courier New Bold", 0, "courier", 1},
        {"Arial Narrow", 1, "helvetica", 1},
        {"", 1, "courier", 0},
        {"", 0, "times", 0},
        {"lucidux mono", 0, "lucidux mono", 0},
    };
    for (const Case& c : cases) {
        char face[64];
        // The filler makes a result written without its closing zero visible.
        std::memset(face, 'x', sizeof face);
        std::strcpy(face, c.in);
        EXPECT_EQ(convertface(face, c.fixed), c.matched) << c.in;
        EXPECT_STREQ(face, c.out) << c.in;
    }
    // The new name replaces the whole buffer.
    char face[32] = "Times New Roman";
    convertface(face, 0);
    // "times" is shorter than the old name, so bytes 5 to 31 must be zero, with no rest of "New
    // Roman" behind it.
    for (std::size_t i = std::strlen(face); i < sizeof face; ++i) EXPECT_EQ(face[i], '\0');
}

TEST(Timeanddate, FillsBothBuffersOrLeavesThemEmpty) {
    char time[64], date[64];
    timeanddate(time, date);
    EXPECT_GT(std::strlen(time), 0u);
    EXPECT_GT(std::strlen(date), 0u);
    char tiny_time[2], tiny_date[2];
    // Two bytes hold one character and the zero; a time or date that does not fit gives an empty
    // text, not a cut one.
    timeanddate(tiny_time, tiny_date);
    EXPECT_STREQ(tiny_time, "");
    EXPECT_STREQ(tiny_date, "");
}

}  // namespace
