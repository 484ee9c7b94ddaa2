#include "output_file.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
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

std::string containing_folder(const std::string& path) {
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
    return named[0] == '/' ? named : containing_folder(path) + "/" + named;
}

// 0 when the existing file could be opened for writing, else the reason; the open changes nothing.
int open_for_writing_error(const std::string& target) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

// This machine's name as it goes into temporary names: letters, digits, '.' and '-' only.
std::string host_tag() {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return "host";
    std::string tag;
    for (const char* p = host; *p && tag.size() < 32; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)) || *p == '.' || *p == '-') tag += *p;
    return tag.empty() ? "host" : tag;
}

const char temp_prefix[] = ".kaldex-";

// The mkstemp pattern of a temporary file in folder: ".kaldex-<pid>@<host>-XXXXXX", so that one left
// by a process that ended can be told from one still being written.
std::string temp_pattern(const std::string& folder) {
    return folder + "/" + temp_prefix + std::to_string(static_cast<long>(getpid())) + "@" + host_tag() + "-XXXXXX";
}

// True when name is a temporary file of a process of this machine that no longer runs.
bool stale_temp_name(const std::string& name, const std::string& host) {
    const std::size_t prefix = sizeof temp_prefix - 1;
    if (name.compare(0, prefix, temp_prefix) != 0) return false;
    const std::size_t at = name.find('@', prefix);
    if (at == std::string::npos || at == prefix || at - prefix > 10) return false;
    long pid = 0;
    for (std::size_t i = prefix; i < at; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
        pid = pid * 10 + (name[i] - '0');
    }
    // "<host>-XXXXXX" after the '@'.
    if (name.size() != at + 1 + host.size() + 7 || name.compare(at + 1, host.size(), host) != 0 ||
        name[at + 1 + host.size()] != '-')
        return false;
    if (pid <= 0 || pid == static_cast<long>(getpid())) return false;
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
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

void remove_stale_temporaries(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const std::string host = host_tag();
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!stale_temp_name(name, host)) continue;
        const std::string path = folder + "/" + name;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) unlink(path.c_str());
    }
    closedir(dir);
}

std::string whole_copy_path(const std::string& target) {
    const std::string suffix = ".kaldex-new";
    const std::string::size_type slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.size() + suffix.size() > NAME_MAX) name.resize(NAME_MAX - suffix.size());
    return folder + name + suffix;
}

std::string saved_copy_of(const char* path) {
    if (!path || !*path) return std::string();
    const std::string copy = whole_copy_path(resolve_target(path));
    struct stat st;
    return lstat(copy.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? copy : std::string();
}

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
            std::string probe = temp_pattern(containing_folder(target));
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
    kept_.clear();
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
    remove_stale_temporaries(containing_folder(target_));
    std::string temp = temp_pattern(containing_folder(target_));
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
bool OutputFile::copy_into_target(const std::string& from_path, bool& touched) {
    touched = false;
    const int from = ::open(from_path.c_str(), O_RDONLY | O_CLOEXEC);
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
        touched = true;
        ok = write_all(to, buffer, static_cast<std::size_t>(n));
        size += n;
    }
    if (ok) {
        touched = true;
        if (ftruncate(to, size) != 0) ok = false;
    }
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
        const std::string copy = whole_copy_path(target_);
        if (ok && in_place_) {
            ok = copy_in_place(copy);
        } else if (ok && std::rename(temp_.c_str(), target_.c_str()) != 0) {
            set_error(errno);
            ok = false;
        }
        if (!ok && !temp_.empty()) unlink(temp_.c_str());
        // The target is whole: a copy kept by an earlier save that broke off is out of date.
        if (ok) unlink(copy.c_str());
        temp_.clear();
    }
    ok_ = false;
    finished_ = false;
    if (signal_held_) release_file_size_signal();
    signal_held_ = false;
    return ok;
}

// The finished text goes in place through a visible whole copy beside the target, which stays until
// the target holds all of it: a crash or a failure part-way leaves that copy for the user.
bool OutputFile::copy_in_place(const std::string& copy) {
    if (std::rename(temp_.c_str(), copy.c_str()) != 0) {
        set_error(errno);
        return false;
    }
    temp_.clear();
    bool touched = false;
    if (copy_into_target(copy, touched)) return true;
    if (touched)
        kept_ = copy;
    else
        unlink(copy.c_str());
    return false;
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

std::string OutputFile::failure(const std::string& text) const {
    std::string told = file_failure_text(text, path_, error_);
    if (!kept_.empty()) told += "\nThe whole new text is kept in " + kept_;
    return told;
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
