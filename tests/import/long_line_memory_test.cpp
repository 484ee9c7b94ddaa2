// The readers that read each line to its end (SHELX, ICSD), on lines of many megabytes: the
// memory they take stays bounded, and what a line means (its instruction, its continuation) is
// what it means when read whole.
#include "shelx.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "blocks.h"
#include "reader_fixture.h"

// This file's own namespace: its names and its using declarations reach no other file.
namespace long_line_memory_test_file {

using kaldex::test::ScriptedSeam;

namespace {

// Bytes held by operator new in this program, and their largest sum since the last reset.
std::size_t live_bytes = 0;
std::size_t peak_bytes = 0;

void* counted_new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    live_bytes += malloc_usable_size(p);
    if (live_bytes > peak_bytes) peak_bytes = live_bytes;
    return p;
}

void counted_delete(void* p) {
    if (p == nullptr) return;
    live_bytes -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

}  // namespace long_line_memory_test_file

// The replaced global allocation functions, which no namespace may hold.
void* operator new(std::size_t size) { return long_line_memory_test_file::counted_new(size); }
void* operator new[](std::size_t size) { return long_line_memory_test_file::counted_new(size); }
void operator delete(void* p) noexcept { long_line_memory_test_file::counted_delete(p); }
void operator delete[](void* p) noexcept { long_line_memory_test_file::counted_delete(p); }
void operator delete(void* p, std::size_t) noexcept { long_line_memory_test_file::counted_delete(p); }
void operator delete[](void* p, std::size_t) noexcept { long_line_memory_test_file::counted_delete(p); }

namespace long_line_memory_test_file {

namespace {

constexpr std::size_t ten_megabytes = 10u << 20;
const std::string cell = "CELL 0.71073 5.0 6.0 7.0 80 85 95\n";

// An import of a file of text by format (its file named name), with the peak of memory the import
// took beyond what was held before it and its time.
struct Measured {
    int result;
    std::size_t peak;
    double seconds;
};
Measured import_measured(int format, const std::string& text, const std::string& name) {
    import_test::TempFile file(text, name);
    reader_test::reset_model_keeping_shelx_tags();
    const std::size_t before = live_bytes;
    peak_bytes = live_bytes;
    const auto start = std::chrono::steady_clock::now();
    const int result = reader_test::read_path(reader_test::through(format), file.path());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {result, peak_bytes - before, took.count()};
}

std::string ten_megabytes_of_words() {
    std::string words;
    words.reserve(ten_megabytes);
    while (words.size() < ten_megabytes) words += "1 ";
    return words;
}


}  // namespace

// A 10 MB line costs the import no more than a few megabytes, however it is made: a comment line
// of short words, an atom line with a long tail, a title, and a line continued by a "=" at its very
// end (the continuation still joins the next line, as it does for a short line). A line whose rest
// past the characters kept holds more than blanks is said with its number.
TEST(LongLineMemory, ShelxTenMegabyteLinesTakeBoundedMemory) {
    const std::string words = ten_megabytes_of_words();
    const std::string blanks(ten_megabytes, ' ');
    struct Case {
        const char* what;
        std::string text;
        int cut_line;  // the line said to be cut, 0 none
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"comment of words", "REM " + words + "\n" + cell + "LATT 1\nEND\n", 1, {}},
        {"atom with a tail", cell + "SFAC C\nLATT 1\nC1 1 0.1 0.2 0.3 " + words + "\nEND\n", 4, {}},
        {"title", "TITL " + words + "\n" + cell + "LATT 1\nEND\n", 1, {}},
        {"continued", cell + "SFAC C H" + blanks + "=\n N O\nLATT 1\nC1 4 0.1 0.2 0.3\nEND\n", 0,
         {"Limit reached for characters in a continued line: 255"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        const Measured m = import_measured(2, c.text, "long.res");
        std::vector<std::string> said;
        for (const auto& p : seam.seen()) said.push_back(p.text);
        std::vector<std::string> expected = c.warnings;
        if (c.cut_line > 0)
            expected.insert(expected.begin(), std::string(wxgen.import_path) +
                                                  " has a line longer than 65536 characters (line " +
                                                  std::to_string(c.cut_line) + ") - the rest of it is not read");
        EXPECT_EQ(said, expected);
        EXPECT_EQ(m.result, 1);
        EXPECT_EQ(bc.cell_c[1], 7.0);
        EXPECT_EQ(bc.spgp_number_value, 2);
        EXPECT_LT(m.peak, std::size_t{8} << 20) << "bytes at the peak";
        EXPECT_LT(m.seconds, 5.0);
    }
    // The atom of the continued SFAC line is an O, the fourth element.
    ASSERT_EQ(reader_test::atoms.size(), 1u);
    EXPECT_STREQ(reader_test::atoms[0].type_symbol, "O");
}

// The ICSD layouts scan every line whole for their headers, and FINDIT reads its lines whole: a
// 10 MB header line or data line costs no more than a few megabytes.
TEST(LongLineMemory, IcsdTenMegabyteLinesTakeBoundedMemory) {
    const std::string words = ten_megabytes_of_words();
    const std::string retrieve = " COL  Collection Code 9\n CELL a=5.64 b=5.64 c=5.64 A=90 B=90 C=90\n SGR  F m -3 m\n";
    const std::string findit = "Coll Code   12345\nChem Name   Halite\nUnit Cell   5.64 5.64 5.64 90 90 90\n"
                               "Space Group F m -3 m\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"keyword header", " COL  Collection Code 9 " + words + "\n CELL a=5.64 b=5.64 c=5.64 A=90 B=90 C=90\n SGR  F m -3 m\n"},
        {"keyword line", retrieve + " REM  " + words + "\n"},
        {"FINDIT header", "*data for ICSD #12345 " + words + "\n" + findit},
        {"FINDIT line", "*data for ICSD #12345\n" + findit + "Lbl  Type U11 " + words + "\n*end\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        const bool keyword = c.text[0] == ' ';
        const Measured m = import_measured(keyword ? 6 : 19, c.text, "long.ret");
        EXPECT_EQ(m.result, 1);
        EXPECT_EQ(bc.spgp_number_value, 225);
        EXPECT_LT(m.peak, std::size_t{8} << 20) << "bytes at the peak";
        EXPECT_LT(m.seconds, 5.0);
    }
}

}  // namespace long_line_memory_test_file
