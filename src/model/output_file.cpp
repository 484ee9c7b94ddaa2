#include "output_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SIGXFSZ is ignored while any output file is open; the action found first comes back when the
// last one closes.
int files_holding_signal = 0;
struct sigaction saved_xfsz {};
bool xfsz_saved = false;

void hold_file_size_signal() {
    if (files_holding_signal++ > 0) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    xfsz_saved = sigaction(SIGXFSZ, &ignore, &saved_xfsz) == 0;
}

void release_file_size_signal() {
    if (files_holding_signal == 0 || --files_holding_signal > 0) return;
    if (xfsz_saved) sigaction(SIGXFSZ, &saved_xfsz, nullptr);
    xfsz_saved = false;
}

std::string folder_of(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file that a write to path replaces: a symbolic link is followed to the file it names (a
// dangling link to the file it would create).
std::string resolve_target(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (char* resolved = realpath(path.c_str(), nullptr)) {
        std::string target(resolved);
        std::free(resolved);
        return target;
    }
    std::vector<char> link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = readlink(path.c_str(), link.data(), link.size() - 1);
    if (n <= 0) return path;
    std::string named(link.data(), static_cast<std::size_t>(n));
    return named[0] == '/' ? named : folder_of(path) + "/" + named;
}

// 0 when the existing file could be opened for writing, else the reason; the open changes nothing.
int open_for_writing_error(const std::string& target) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

bool write_all(int fd, const char* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t w = ::write(fd, data + done, size - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

unsigned created_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string file_failure_text(const std::string& text, const std::string& path, int err) {
    return text + ": " + path + "\n" + std::strerror(err ? err : EIO);
}

bool output_target_writable(const char* path, int* err) {
    int why = ENOENT;
    if (path && *path) {
        const std::string target = resolve_target(path);
        struct stat st;
        if (stat(target.c_str(), &st) == 0) {
            why = open_for_writing_error(target);
        } else {
            std::string probe = folder_of(target) + "/.kaldex-XXXXXX";
            const int fd = mkstemp(probe.data());
            why = fd < 0 ? errno : 0;
            if (fd >= 0) {
                ::close(fd);
                unlink(probe.c_str());
            }
        }
    }
    if (err) *err = why;
    return why == 0;
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::set_error(int err) {
    if (error_ == 0) error_ = err ? err : EIO;
}

void OutputFile::fail(int err) {
    if (ok_) set_error(err);
    ok_ = false;
}

bool OutputFile::open(const char* path) {
    discard();
    error_ = 0;
    finished_ = in_place_ = direct_ = created_ = false;
    path_ = path ? path : "";
    if (path_.empty()) {
        set_error(ENOENT);
        return false;
    }
    hold_file_size_signal();
    signal_held_ = true;
    target_ = resolve_target(path_);

    struct stat st;
    const bool exists = stat(target_.c_str(), &st) == 0;
    created_ = !exists;
    if (exists) {
        if (const int why = open_for_writing_error(target_)) {
            set_error(why);
            discard();
            return false;
        }
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or pipe is written directly; there is no file to keep.
        fp_ = std::fopen(target_.c_str(), "w");
        if (!fp_) {
            set_error(errno);
            discard();
            return false;
        }
        direct_ = true;
        ok_ = true;
        return true;
    }

    // A short name of its own beside the target, whatever the length of the target's name.
    std::string temp = folder_of(target_) + "/.kaldex-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        set_error(errno);
        discard();
        return false;
    }
    temp_ = temp;
    mode_t mode = created_file_mode();
    if (exists) {
        mode = st.st_mode & 07777;
        in_place_ = st.st_nlink > 1 || fchown(fd, st.st_uid, st.st_gid) != 0;
    }
    fchmod(fd, mode);
    fp_ = fdopen(fd, "w");
    if (!fp_) {
        set_error(errno);
        ::close(fd);
        discard();
        return false;
    }
    ok_ = true;
    return true;
}

void OutputFile::printf(const char* format, ...) {
    if (!fp_ || !ok_) return;
    va_list args;
    va_start(args, format);
    if (std::vfprintf(fp_, format, args) < 0) fail();
    va_end(args);
}

void OutputFile::write(const void* data, std::size_t size) {
    if (!fp_ || !ok_) return;
    if (std::fwrite(data, 1, size, fp_) != size) fail();
}

bool OutputFile::finish() {
    if (finished_) return ok_;
    if (!fp_) return false;
    if (ok_ && (std::fflush(fp_) != 0 || std::ferror(fp_))) fail();
    if (ok_ && !direct_ && fsync(fileno(fp_)) != 0) fail();
    if (std::fclose(fp_) != 0 && ok_) fail();
    fp_ = nullptr;
    finished_ = true;
    return ok_;
}

// The finished temporary file's text written over the target's own contents. Space is reserved
// first, so that a full disk stops the copy before the target changes.
bool OutputFile::copy_into_target() {
    const int from = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        set_error(errno);
        return false;
    }
    const int to = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (to < 0) {
        set_error(errno);
        ::close(from);
        return false;
    }
    bool ok = true;
    struct stat st;
    if (fstat(from, &st) != 0) ok = false;
    if (ok && st.st_size > 0 && fallocate(to, FALLOC_FL_KEEP_SIZE, 0, st.st_size) != 0)
        ok = errno == EOPNOTSUPP || errno == ENOSYS;
    char buffer[65536];
    off_t size = 0;
    while (ok) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        ok = write_all(to, buffer, static_cast<std::size_t>(n));
        size += n;
    }
    if (ok && ftruncate(to, size) != 0) ok = false;
    if (ok && fsync(to) != 0) ok = false;
    if (!ok) set_error(errno);
    if (::close(to) != 0 && ok) {
        set_error(errno);
        ok = false;
    }
    ::close(from);
    return ok;
}

bool OutputFile::commit() {
    if (!fp_ && !finished_) return false;
    bool ok = finish();
    if (!temp_.empty()) {
        if (ok && in_place_)
            ok = copy_into_target();
        else if (ok && std::rename(temp_.c_str(), target_.c_str()) != 0) {
            set_error(errno);
            ok = false;
        }
        if (!ok || in_place_) unlink(temp_.c_str());
        temp_.clear();
    }
    ok_ = false;
    finished_ = false;
    if (signal_held_) release_file_size_signal();
    signal_held_ = false;
    return ok;
}

void OutputFile::discard() {
    if (fp_) std::fclose(fp_);
    fp_ = nullptr;
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
    ok_ = false;
    finished_ = false;
    if (signal_held_) release_file_size_signal();
    signal_held_ = false;
}

std::string OutputFile::failure(const std::string& text) const { return file_failure_text(text, path_, error_); }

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
