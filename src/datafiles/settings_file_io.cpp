#include "settings_file_io.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace settings_util {

std::string current_dir() {
    std::vector<char> buf(4096);
    for (;;) {
        if (getcwd(buf.data(), buf.size())) return buf.data();
        if (errno != ERANGE || buf.size() > (1u << 20)) return ".";
        buf.resize(buf.size() * 2);
    }
}

bool read_line(std::FILE* fp, std::string& line, std::size_t max_length) {
    line.clear();
    bool any = false;
    for (;;) {
        int c = std::getc(fp);
        if (c == EOF) return any;
        any = true;
        if (c == '\n' || c == '\r') {
            int partner = c == '\n' ? '\r' : '\n';
            int d = std::getc(fp);
            if (d != partner && d != EOF) std::ungetc(d, fp);
            return true;
        }
        if (line.size() < max_length) line += static_cast<char>(c);
    }
}

void skip_rest_of_line(std::FILE* fp) {
    std::string rest;
    read_line(fp, rest, 0);
}

bool read_word(std::FILE* fp, std::string& word, std::size_t max_length) {
    word.clear();
    int c;
    do {
        c = std::getc(fp);
    } while (c != EOF && std::isspace(c));
    if (c == EOF) return false;
    while (c != EOF && !std::isspace(c)) {
        if (word.size() < max_length) word += static_cast<char>(c);
        c = std::getc(fp);
    }
    if (c != EOF) std::ungetc(c, fp);
    return true;
}

SafeFileWriter::~SafeFileWriter() { discard(); }

bool SafeFileWriter::open(const std::string& folder, const std::string& name) {
    discard();
    target_path_ = folder + "/" + name;
    std::string pattern = target_path_ + ".XXXXXX";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    int fd = mkstemp(path.data());
    if (fd < 0) return false;
    temp_path_ = path.data();
    // The new file gets the permissions that a plain create would have given it.
    mode_t mask = umask(0);
    umask(mask);
    struct stat old_file;
    mode_t mode = stat(target_path_.c_str(), &old_file) == 0 ? (old_file.st_mode & 07777) : (0666 & ~mask);
    fchmod(fd, mode);
    fp_ = fdopen(fd, "w");
    if (!fp_) {
        close(fd);
        unlink(temp_path_.c_str());
        temp_path_.clear();
        return false;
    }
    ok_ = true;
    return true;
}

bool SafeFileWriter::print(const char* fmt, ...) {
    if (!fp_ || !ok_) return false;
    va_list args;
    va_start(args, fmt);
    int n = std::vfprintf(fp_, fmt, args);
    va_end(args);
    if (n < 0 || std::ferror(fp_)) ok_ = false;
    return ok_;
}

bool SafeFileWriter::write(const char* data, std::size_t n) {
    if (!fp_ || !ok_) return false;
    if (std::fwrite(data, 1, n, fp_) != n) ok_ = false;
    return ok_;
}

bool SafeFileWriter::commit() {
    if (!fp_) return false;
    bool good = ok_ && std::fflush(fp_) == 0 && fsync(fileno(fp_)) == 0;
    good = (std::fclose(fp_) == 0) && good;
    fp_ = nullptr;
    if (good) good = std::rename(temp_path_.c_str(), target_path_.c_str()) == 0;
    if (!good) unlink(temp_path_.c_str());
    temp_path_.clear();
    return good;
}

void SafeFileWriter::discard() {
    if (fp_) {
        std::fclose(fp_);
        fp_ = nullptr;
    }
    if (!temp_path_.empty()) {
        unlink(temp_path_.c_str());
        temp_path_.clear();
    }
}

bool copy_file_safely(const std::string& from, const std::string& folder, const std::string& name) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) return false;
    SafeFileWriter out;
    bool good = out.open(folder, name);
    char buf[8192];
    std::size_t n;
    while (good && (n = std::fread(buf, 1, sizeof buf, in)) > 0) good = out.write(buf, n);
    good = good && !std::ferror(in);
    std::fclose(in);
    return good && out.commit();
}

}  // namespace settings_util
