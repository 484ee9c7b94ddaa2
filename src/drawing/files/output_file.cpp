/*
 * Builds a file under a temporary name and moves it into place by renaming. open creates the
 * temporary file, printf and write fill it and ignore further output after a failure, and commit
 * or discard ends it. One object can write several files in turn.
 */
#include "output_file.h"

#include <cstdarg>

#include <sys/stat.h>
#include <unistd.h>

unsigned created_file_mode() {
    // umask can be read only by setting it, so it is put back at once. A mask of 022 gives mode
    // 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const char* path) {
    discard();
    if (!path || !*path) return false;
    path_ = path;
    temp_ = path_ + ".XXXXXX";
    const int fd = mkstemp(temp_.data());
    if (fd < 0) {
        temp_.clear();
        return false;
    }
    // mkstemp makes the file private to its owner; this gives it ordinary permissions.
    fchmod(fd, created_file_mode());
    fp_ = fdopen(fd, "w");
    if (!fp_) {
        ::close(fd);
        std::remove(temp_.c_str());
        temp_.clear();
        return false;
    }
    ok_ = true;
    return true;
}

void OutputFile::printf(const char* format, ...) {
    if (!fp_ || !ok_) return;
    va_list args;
    va_start(args, format);
    if (std::vfprintf(fp_, format, args) < 0) ok_ = false;
    va_end(args);
}

void OutputFile::write(const void* data, std::size_t size) {
    if (!fp_ || !ok_) return;
    if (std::fwrite(data, 1, size, fp_) != size) ok_ = false;
}

bool OutputFile::commit() {
    if (!fp_) return false;
    bool ok = ok_;
    if (std::fflush(fp_) != 0 || std::ferror(fp_)) ok = false;
    // Buffered data may fail as late as the close, so the rename waits for its result.
    if (std::fclose(fp_) != 0) ok = false;
    fp_ = nullptr;
    if (ok) ok = std::rename(temp_.c_str(), path_.c_str()) == 0;
    if (!ok) std::remove(temp_.c_str());
    temp_.clear();
    ok_ = false;
    return ok;
}

void OutputFile::discard() {
    if (fp_) std::fclose(fp_);
    fp_ = nullptr;
    if (!temp_.empty()) std::remove(temp_.c_str());
    temp_.clear();
    ok_ = false;
}

std::string quoted_text(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            out += ' ';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
