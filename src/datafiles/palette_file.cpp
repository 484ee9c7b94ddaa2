/*
 * Reads and writes a palette of 16 colours as 48 decimal numbers in plain text. The reader goes
 * word by word, gathers the numbers in a local table and copies them to the caller only after the
 * last one has passed, so a failed read leaves the caller's colours as they were. The writer fills
 * an output file that counts as written only once it is committed; the saving function wraps the
 * writer and turns its result into a message.
 */
#include "palette_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "input_file.h"
#include "number_text.h"
#include "user_seam.h"
#include "output_file.h"
#include "record_line.h"
#include "settings_file_io.h"
#include "text_words.h"

PaletteFileResult read_palette_file(const char* path, int rgb[16][3], std::string* why) {
    FILE* fp = open_regular_file(path);
    if (!fp) return PaletteFileResult::open_failed;
    settings_util::skip_byte_order_mark(fp);
    TextWords words(fp, 1);
    std::string word, failure;
    int values[16][3];
    int last_line = 0;  // the line of the last word read
    // Both loops test failure, because the break leaves only the inner one; the first bad word
    // thus ends the whole read.
    for (int e = 0; e < 16 && failure.empty(); ++e)
        for (int c = 0; c < 3 && failure.empty(); ++c) {
            if (!words.next(word)) {
                failure = "it ends after line " + std::to_string(last_line) + " before the 48 numbers of 16 colours";
                break;
            }
            last_line = words.line();
            const char* start = nullptr;
            const char* end = nullptr;
            const std::string at = "line " + std::to_string(words.line()) + " holds \"" + shown_word_text(word) + "\"";
            // Checked before strtol converts the word: strtol alone would take the 12 of "12x" and
            // drop the rest.
            if (kdx::number_word(word.c_str(), true, start, end) != kdx::NumberText::whole)
                failure = at + ", which is no whole number";
            else if ((values[e][c] = static_cast<int>(std::strtol(word.c_str(), nullptr, 10))) < 0 || values[e][c] > 255)
                failure = at + ", which is no colour component (0 to 255)";
        }
    // The format ignores what follows the 48th number; a number there (one split in two, or one
    // too many) shifts the colours, so it is told.
    std::string note;
    // One more word is fetched only after a good read, and nothing behind that word is looked at.
    if (failure.empty() && words.next(word) && kdx::number_word_at(word.c_str()))
        note = "line " + std::to_string(words.line()) + " holds the number " + shown_word_text(word) +
               " after the 48 numbers of 16 colours: the first 48 are read";
    std::fclose(fp);
    if (!failure.empty()) {
        if (why) *why = failure;
        return PaletteFileResult::read_failed;
    }
    for (int e = 0; e < 16; ++e)
        for (int c = 0; c < 3; ++c) rgb[e][c] = values[e][c];
    // Written on success too, so that an older text of the caller does not pass for a note.
    if (why) *why = note;
    return PaletteFileResult::ok;
}

PaletteFileResult write_palette_file(const char* path, const int rgb[16][3], int* err) {
    OutputFile out;
    if (!out.open(path)) {
        if (err) *err = out.error();
        return PaletteFileResult::open_failed;
    }
    for (int e = 0; e < 16; ++e) out.printf("%4d %4d %4d\n", rgb[e][0], rgb[e][1], rgb[e][2]);
    if (!out.commit()) {
        if (err) *err = out.error();
        return PaletteFileResult::write_failed;
    }
    return PaletteFileResult::ok;
}

bool save_palette_file(const char* path, const int rgb[16][3]) {
    int err = 0;
    const PaletteFileResult result = write_palette_file(path, rgb, &err);
    if (result == PaletteFileResult::ok) return true;
    const char* text = result == PaletteFileResult::open_failed ? "File open failed" : "File write failed";
    kaldex::ask(file_failure_text(text, path ? path : "", err), "Message", wxOK);
    return false;
}
