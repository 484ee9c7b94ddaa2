// Temporary folders for tests: a fresh private folder from mkdtemp in the temporary folder,
// removed with all it holds when the object goes out of scope.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace kaldex::test {

// A fresh private folder named after stem; empty when none could be made.
inline std::string make_temp_dir(const std::string& stem) {
    const char* root = std::getenv("TMPDIR");
    std::string pattern = std::string(root && *root ? root : "/tmp") + "/" + stem + "XXXXXX";
    const char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// Remove a folder and what it holds, also where a test took the rights away.
inline void remove_temp_dir(const std::string& dir) {
    namespace fs = std::filesystem;
    if (dir.empty()) return;
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(dir, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(dir, ignored);
}

class TempDir {
public:
    explicit TempDir(std::string stem = "kaldex-") : stem_(std::move(stem)), path_(make_temp_dir(stem_)) {}
    ~TempDir() { remove_temp_dir(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    const char* c_str() const { return path_.c_str(); }
    bool ok() const { return !path_.empty(); }
    // A path inside the folder.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Start again with a fresh, empty folder; the old one is removed.
    void renew() {
        remove_temp_dir(path_);
        path_ = make_temp_dir(stem_);
    }

private:
    std::string stem_;
    std::string path_;
};

}  // namespace kaldex::test
