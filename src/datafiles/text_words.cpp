/*
 * Splits a stream into words, counting the line ends it skips before each.
 */
#include "text_words.h"

#include <cctype>

#include "textio.h"

bool TextWords::next(std::string& word) {
    word.clear();
    int c;
    while ((c = std::fgetc(f_)) != EOF && std::isspace(c)) {
        if (c != '\n' && c != '\r') continue;
        pass_line_end(f_, c);
        ++line_;
    }
    while (c != EOF && !std::isspace(c)) {
        if (word.size() < 256) word += static_cast<char>(c);
        c = std::fgetc(f_);
    }
    // Put back so that the next call counts this line end, not this one.
    if (c != EOF) std::ungetc(c, f_);
    return !word.empty();
}
