// Cell words that are no decimal number, and other value lines that shift values, put into a
// reader's file: the data set is refused with one message naming the file, the line and the word,
// and the crystal keeps its cell.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks.h"
#include "reader_fixture.h"

namespace reader_test {

// A decimal comma, hexadecimal, inf and nan, a dangling exponent, trailing letters.
inline const std::vector<std::string>& damaged_cell_words() {
    static const std::vector<std::string> words = {"4,5937", "0x5.6",    "inf",     "-inf",    "nan",
                                                   "4.5937e", "4.5937e+", "4.5937q", "4.59(3)x"};
    return words;
}

// text with its first '@' replaced by word, right-aligned in width columns where width is set.
inline std::string with_cell_word(std::string text, const std::string& word, int width = 0) {
    const std::string field =
        width > static_cast<int>(word.size()) ? std::string(static_cast<std::size_t>(width) - word.size(), ' ') + word : word;
    return text.replace(text.find('@'), 1, field);
}

// Each damaged cell word (of words) at the '@' of text (in the given line), imported by format from
// a file of the given name.
inline void expect_damaged_cells_refused(int format, const std::string& file_name, const std::string& text, int line,
                                         int width = 0,
                                         const std::vector<std::string>& words = damaged_cell_words()) {
    for (const std::string& word : words) {
        SCOPED_TRACE(word);
        const import_test::TempFile file(with_cell_word(text, word, width), file_name);
        kaldex::test::ScriptedSeam seam;
        seam.expect("Error reading the cell in line " + std::to_string(line) + " of " + file.path() + ": \"" + word +
                        "\" is not a number - nothing imported",
                    "Error");
        import_test::reset_model();
        const double a = bc.cell_a[1], b = bc.cell_b[1], gamma = bc.cell_gamma[1];
        EXPECT_EQ(read_path(through(format), file.path()), 0);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.cell_a[1], a);
        EXPECT_EQ(bc.cell_b[1], b);
        EXPECT_EQ(bc.cell_gamma[1], gamma);
    }
}

// The import by format of text with word at its '@': 1 when it imported.
inline int import_cell_word(int format, const std::string& file_name, const std::string& text, const std::string& word,
                            int width = 0) {
    const import_test::TempFile file(with_cell_word(text, word, width), file_name);
    kaldex::test::ScriptedSeam seam;
    seam.allow_any(wxOK);
    import_test::reset_model();
    return read_path(through(format), file.path());
}

// A line of a record told and refused: its line (0: none), the record as the message names it, the
// word told, and whether it is told after the record's last value (else as no number).
struct RecordFault {
    int line = 0;
    const char* record = "";
    const char* word = "";
    bool after_last = false;
};

// file imported by format into a clean model. With a fault, the one message tells it and nothing
// is imported (the crystal keeps its cell): false. Else true when the file imported.
inline bool import_told(int format, const import_test::TempFile& file, const RecordFault& fault) {
    kaldex::test::ScriptedSeam seam;
    const std::string word = fault.word;
    if (fault.line != 0)
        seam.expect("Error reading " + std::string(fault.record) + " in line " + std::to_string(fault.line) + " of " +
                        file.path() + ": " +
                        (fault.after_last ? "the number \"" + word + "\" follows its last value"
                                          : "\"" + word + "\" is not a number") +
                        " - nothing imported",
                    "Error");
    import_test::reset_model();
    const double a = bc.cell_a[1];
    const int imported = read_path(through(format), file.path());
    EXPECT_TRUE(seam.done());
    if (fault.line == 0) {
        EXPECT_EQ(imported, 1);
        return imported == 1;
    }
    EXPECT_EQ(imported, 0);
    EXPECT_EQ(bc.cell_a[1], a);
    return false;
}

}  // namespace reader_test
