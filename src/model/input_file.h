// The one open of every file the program reads: a regular file only, opened without blocking, so
// that a FIFO, a device or a folder in a file's place is refused at once instead of holding the
// program or feeding it endless bytes.
#pragma once

#include <cstdio>
#include <string>

// Why a file was not opened for reading.
enum class InputRefusal { none, cannot_open, folder, not_regular, too_large };

struct InputOpen {
    std::FILE* file = nullptr;  // open for reading ("rb"), or nullptr
    InputRefusal refusal = InputRefusal::none;
    int error = 0;              // errno when the open itself failed
    long long size = 0;         // the file's size when it was opened
};

// Open path for reading when it is a regular file of at most max_size bytes (0: any size). A
// symbolic link to such a file is followed.
InputOpen open_input_file(const char* path, long long max_size = 0);

// The file itself, or nullptr for whatever reason; for readers whose message needs no reason.
std::FILE* open_regular_file(const char* path, long long max_size = 0);

// The reason in words: "This is a folder, not a file", "This is not a regular file but a device,
// pipe or socket", "The file is larger than <n> bytes" or strerror.
std::string input_refusal_reason(const InputOpen& open, long long max_size = 0);
