// The words of a text file with the line each stands on, for readers that take values across line
// ends and tell the line of a word they cannot read.
#pragma once

#include <cstdio>
#include <string>

#include "number_text.h"

class TextWords {
public:
    // Words from the current position of f, whose line is first_line.
    TextWords(std::FILE* f, int first_line) : f_(f), line_(first_line) {}
    // The next word (white space separates words, line ends included; LF, CR, CRLF and LFCR are
    // each one line end); a word is kept up to 256 characters. False at the end of the file.
    bool next(std::string& word);
    // The line of the last word read.
    int line() const { return line_; }

private:
    std::FILE* f_;
    int line_;
};
