// A text output file written to a temporary file beside the target and renamed over it only after
// every write and the close succeeded; a failed file is removed and the old one left whole.
#pragma once

#include <cstdio>
#include <string>

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Create the temporary file for path; false when it cannot be created.
    bool open(const char* path);
    // printf-style write; a failed write makes the file fail.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Raw bytes; a failed write makes the file fail.
    void write(const void* data, std::size_t size);
    bool ok() const { return fp_ && ok_; }
    // The open temporary file for writers that print to a stream themselves; fail() marks a write
    // of theirs that went wrong.
    std::FILE* stream() const { return fp_; }
    void fail() { ok_ = false; }
    // Close and rename over the target; false (and nothing left behind) on any failure.
    bool commit();
    // Drop the temporary file.
    void discard();

private:
    std::FILE* fp_ = nullptr;
    bool ok_ = false;
    std::string path_;
    std::string temp_;
};

// The mode a newly created output file gets: read and write for all, less the umask.
unsigned created_file_mode();

// Escape a text for a double-quoted string of VRML or POV-Ray: backslash and quote get a backslash,
// control characters become blanks.
std::string quoted_text(const std::string& text);
