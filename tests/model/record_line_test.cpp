/*
 * Checks the reader that takes typed values from a text line and reports the outcome as a fault, a
 * count of values, the offending word and the rest of the line. The type of each target decides
 * how its word is parsed, and the tail and fill options decide what may follow and what is kept
 * after a fault. Targets start from known values, so a test can see whether a failed read stored
 * anything. Later tests carry one record over several lines and read hexadecimal and C-style
 * integers.
 */
#include "record_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using kdx::read_record;
using kdx::RecordFill;
using kdx::RecordRead;
using kdx::RecordTail;
using Fault = RecordRead::Fault;

// Three values (int, real, int) that start at 7, 7.5 and 7 before each read.
struct Three {
    int a = 7;
    double b = 7.5;
    int c = 7;
    RecordRead read(const char* line, RecordTail tail = RecordTail::numbers_end,
                    RecordFill fill = RecordFill::whole_only) {
        // The braces wrap references to the members, so a whole read writes straight into this
        // object.
        return read_record(line, {a, b, c}, tail, fill);
    }
};

TEST(RecordLine, EachLineIsTakenWholeOrNotAtAll) {
    struct Case {
        const char* line;
        RecordTail tail;
        Fault fault;
        // Counts the values read before the fault, not the values stored: "1 2.5" reports 2
        // although nothing is kept.
        int values;
        std::string word;
        std::string what;
    };
    // With numbers_end a word closes the record, so the 12 behind "label" is not looked at, while
    // a number straight after the values is a fault. In "1 2. 53 7" the split number still parses:
    // 2. is a real, 53 becomes the third value, and only the left-over 7 gives it away.
    const Case cases[] = {
        {"1 2.5 3", RecordTail::numbers_end, Fault::none, 3, "", ""},
        {"  1\t2.5e1   -3  label 12", RecordTail::numbers_end, Fault::none, 3, "", ""},
        {"1 2.5 3 note", RecordTail::numbers_end, Fault::none, 3, "", ""},
        {"1 2.5 3 4", RecordTail::numbers_end, Fault::extra, 3, "4", "holds the number 4 after its last value"},
        {"1 2. 53 7", RecordTail::numbers_end, Fault::extra, 3, "7", "holds the number 7 after its last value"},
        {"1 2.5 3 -.5", RecordTail::numbers_end, Fault::extra, 3, "-.5", "holds the number -.5 after its last value"},
        {"1 2.5 3 note", RecordTail::nothing, Fault::extra, 3, "note", "holds note after its last value"},
        {"1 2.5 3 4 5", RecordTail::ignored, Fault::none, 3, "", ""},
        {"1 2.5", RecordTail::numbers_end, Fault::fewer, 2, "", "holds 2 of its 3 values"},
        {"", RecordTail::numbers_end, Fault::fewer, 0, "", "holds 0 of its 3 values"},
        {"1 %2.5 3", RecordTail::numbers_end, Fault::damaged, 1, "%2.5", "holds the damaged number %2.5"},
        {"1 2,5 3", RecordTail::numbers_end, Fault::damaged, 1, "2,5", "holds the damaged number 2,5"},
        {"1.5 2.5 3", RecordTail::numbers_end, Fault::damaged, 0, "1.5", "holds the damaged number 1.5"},
        {"1 inf 3", RecordTail::numbers_end, Fault::not_finite, 1, "inf", "holds the number inf, which is no finite number"},
        {"1 1e999 3", RecordTail::numbers_end, Fault::not_finite, 1, "1e999", "holds the number 1e999, which is no finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Three t;
        const RecordRead r = t.read(c.line, c.tail);
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(r.values, c.values);
        EXPECT_EQ(r.word, c.word);
        EXPECT_EQ(r.what(), c.what);
        if (r.whole()) {
            // Every whole case begins with 1, so a changed first value is enough to show that the
            // record was stored.
            EXPECT_NE(t.a, 7);
        } else {
            // Nothing of a record that is not whole is taken.
            EXPECT_EQ(t.a, 7);
            EXPECT_EQ(t.b, 7.5);
            EXPECT_EQ(t.c, 7);
        }
    }
}

TEST(RecordLine, LeadingFillKeepsTheValuesBeforeTheFault) {
    Three t;
    // The third word fails, so the 4 and 8.25 before it are stored and c keeps its starting 7.
    EXPECT_EQ(t.read("4 8.25 x", RecordTail::numbers_end, RecordFill::leading).fault, Fault::damaged);
    EXPECT_EQ(t.a, 4);
    EXPECT_EQ(t.b, 8.25);
    EXPECT_EQ(t.c, 7);
}

TEST(RecordLine, WordsAndTheRestAfterTheValues) {
    char name[4] = "old";
    std::string label;
    int n = 0;
    // The four-byte name takes three letters and the terminator. The whole of "longword" is still
    // consumed, since the label gets "text" and not the cut-off letters; the rest begins at the
    // blank after it.
    const RecordRead r = read_record("12 longword  text after", {n, {name, sizeof name}, label});
    ASSERT_TRUE(r.whole());
    EXPECT_EQ(n, 12);
    EXPECT_STREQ(name, "lon");
    EXPECT_EQ(label, "text");
    EXPECT_STREQ(r.rest, " after");
    int big = 0;
    // An integer too large for int is held at the largest int and is no fault, unlike the real
    // 1e999 above.
    EXPECT_TRUE(read_record("99999999999", {big}).whole());
    EXPECT_EQ(big, 2147483647);
}

// A record across lines: blank lines add nothing, and the rest after the last value lies in the
// line where the record ends (its buffer reused for every line, as a file reader does).
TEST(RecordLine, ValuesRunOnOverLineEnds) {
    const char* const lines[] = {"8.25", "", "  ", "9 note 4"};
    std::size_t next = 0;
    char buffer[16];
    // A null pointer tells the reader that there are no more lines.
    const auto next_line = [&]() -> const char* {
        if (next == sizeof lines / sizeof *lines) return nullptr;
        std::snprintf(buffer, sizeof buffer, "%s", lines[next++]);
        return buffer;
    };
    Three t;
    const kdx::RecordValue values[] = {t.a, t.b, t.c};
    // The 4 comes from the line passed in, 8.25 from the first one fetched; the two blank ones are
    // skipped and 9 ends the record.
    const RecordRead r = kdx::read_record_across_lines(" 4", next_line, values, 3);
    ASSERT_TRUE(r.whole());
    EXPECT_EQ(t.a, 4);
    EXPECT_EQ(t.b, 8.25);
    EXPECT_EQ(t.c, 9);
    // The rest points into the reused buffer, just behind the single character "9", so it holds
    // only until the next line is fetched.
    EXPECT_EQ(r.rest, buffer + 1);
    // A fault ends the record on its line: no further line is asked for.
    next = 0;
    // The third value is an int, so the fetched 8.25 is damaged, and next stays at 1.
    const RecordRead damaged = kdx::read_record_across_lines("1 2.5", next_line, values, 3);
    EXPECT_EQ(damaged.fault, Fault::damaged);
    EXPECT_EQ(damaged.word, "8.25");
    EXPECT_EQ(next, 1u);
    // All four lines count as used, so the first request already returns null and the record ends
    // short.
    next = 4;
    EXPECT_EQ(kdx::read_record_across_lines("1", next_line, values, 3).fault, Fault::fewer);
}

// Colour words as "%X" reads them and pattern rows as "%i" does; the same rule for the line.
TEST(RecordLine, HexadecimalAndCIntegerValues) {
    struct Case {
        const char* line;
        Fault fault;
        int colour, row;
    };
    // Eight F digits set all 32 bits, which an int shows as -1. Hexadecimal values take no sign,
    // but the row does. A leading 0 makes the row octal, so 010 is 8 and 08 is damaged.
    const Case cases[] = {
        {"00FF00FF 0x1f", Fault::none, 0x00FF00FF, 0x1F},
        {"ffffffff 010", Fault::none, -1, 8},
        {"1FFFFFFFF -12", Fault::none, -1, -12},
        {"00FFGG00 1", Fault::damaged, 7, 7},
        {"-1 1", Fault::damaged, 7, 7},
        {"0x 1", Fault::damaged, 7, 7},
        {"FF 08", Fault::damaged, 7, 7},
        {"FF 1 2", Fault::extra, 7, 7},
        {"FF", Fault::fewer, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Both start at 7, so "FF 08" shows that a good colour is not stored when the row after it
        // fails.
        int colour = 7, row = 7;
        const RecordRead r = read_record(c.line, {kdx::RecordValue::hex(colour), kdx::RecordValue::c_integer(row)});
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(row, c.row);
    }
}

}  // namespace
