// The one safe writer of every output file. The text goes to a temporary file beside the target
// that takes the target's place only after every write, the flush and the close succeeded; a failed
// write removes the temporary file and leaves the old file whole. A target the user may not open for
// writing is refused. A target with other hard links or another owner gets the finished text copied
// into it, so that its links and owner stay; until that copy is complete the finished text stays
// beside the target as "<name>.kaldex-new" (see whole_copy_path), and a copy that fails part-way
// keeps it there and names it in failure(). While a file is open a write past the file-size limit
// fails with an error instead of ending the program. Temporary files are named
// ".kaldex-<pid>@<host>-XXXXXX"; those of processes that no longer run are removed when a file is
// next written into their folder.
#pragma once

#include <cerrno>
#include <cstdio>
#include <string>

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Create the temporary file for path; false (error() tells why) when the target may not be
    // written or the temporary file cannot be made.
    bool open(const char* path);
    // printf-style write; a failed write makes the file fail.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Raw bytes; a failed write makes the file fail.
    void write(const void* data, std::size_t size);
    bool ok() const { return fp_ && ok_; }
    // The open stream for writers that print to it themselves; fail() marks a write of theirs that
    // went wrong (errno, when set, is kept as the reason).
    std::FILE* stream() const { return fp_; }
    void fail() { fail(errno); }
    void fail(int err);
    // Flush, sync and close the stream; false when anything failed. The file is not yet in place.
    bool finish();
    // finish() when still open, then put the file in place of the target; false (and nothing left
    // behind) on any failure.
    bool commit();
    // Drop the temporary file.
    void discard();

    // The path as given to open().
    const std::string& path() const { return path_; }
    // True when no file stood at the target before this write.
    bool created() const { return created_; }
    // errno of the first failure (0 when none).
    int error() const { return error_; }
    // "<text>: <path>\n<reason>" for the first failure, and where the whole new text is kept when a
    // copy in place broke off.
    std::string failure(const std::string& text) const;

private:
    void set_error(int err);
    bool copy_in_place(const std::string& copy);
    bool copy_into_target(const std::string& from_path, bool& touched);

    std::FILE* fp_ = nullptr;
    bool ok_ = false;
    bool finished_ = false;
    bool in_place_ = false;
    bool direct_ = false;
    bool created_ = false;
    bool signal_held_ = false;
    int error_ = 0;
    std::string path_;
    std::string target_;
    std::string temp_;
    std::string kept_;
};

// Remove the temporary files in folder that processes of this machine left when they ended without
// finishing a write (a crash or a kill); those of running processes stay.
void remove_stale_temporaries(const std::string& folder);

// Where a write in place keeps the whole new text of target until the target holds all of it:
// "<target>.kaldex-new" (the name cut to fit the file system's limit).
std::string whole_copy_path(const std::string& target);

// The whole copy that a write in place to path (a link followed) left behind, when there is one;
// "" otherwise.
std::string saved_copy_of(const char* path);

// "<text>: <path>\n<strerror(err)>": a failure message naming the file and the reason.
std::string file_failure_text(const std::string& text, const std::string& path, int err);

// True when a file at path may be written: it can be opened for writing, or it does not exist and
// its folder takes new files. err gets the reason when not.
bool output_target_writable(const char* path, int* err = nullptr);

// The mode a newly created output file gets: read and write for all, less the umask.
unsigned created_file_mode();

// Escape a text for a double-quoted string of VRML or POV-Ray: backslash and quote get a backslash,
// control characters become blanks.
std::string quoted_text(const std::string& text);
