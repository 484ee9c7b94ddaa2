// A write that fails part-way (the file-size limit reached) leaves no file and no temporary file,
// keeps the earlier file whole, and is told; an OBJ file takes its finished material file along.
#include "files_fixture.h"
#include "povray_file.h"
#include "print3d_files.h"
#include "vrml_file.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <filesystem>

// This file's own namespace: its names and its using directive reach no other file.
namespace failed_write_test_file {
using namespace files_test;
using kaldex::test::ScriptedSeam;
using kaldex::test::TempDir;

namespace {

// Writes beyond bytes fail with EFBIG (no signal) while the object lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

std::size_t entries(const std::string& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

}  // namespace

TEST(FailedWrite, CutShortFileIsRemovedToldAndTheOldOneKept) {
    const struct {
        const char* name;
        bool (*write)(const char*);
    } writers[] = {{"cube.stl", [](const char* path) { return write_stl_file(bc, bc, path); }},
                   {"cube.obj", [](const char* path) { return write_obj_file(bc, bc, path); }},
                   {"cube.wrl", [](const char* path) { return write_vrml_file(bc, bc, path); }},
                   {"cube.pov", [](const char* path) { return write_povray_file(bc, bc, path); }}};
    make_cube();
    p3d.apply_scale = false;
    p3d.separate_stl = p3d.separate_obj = false;
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        TempDir dir;
        const std::string path = dir / w.name;
        ASSERT_TRUE(w.write(path.c_str()));
        const std::string earlier = read_file(path);
        ASSERT_GT(earlier.size(), 128u);
        {
            ScriptedSeam seam;
            seam.expect("Writing the file failed: " + path + "\n" + std::string(std::strerror(EFBIG)), "Message");
            FileSizeLimit limit(128);
            EXPECT_FALSE(w.write(path.c_str()));
        }
        EXPECT_EQ(read_file(path), earlier);
        EXPECT_EQ(entries(dir.path()), 1u) << "a temporary file was left";
    }
}

TEST(FailedWrite, ObjCutShortTakesItsFinishedMaterialFileAlong) {
    make_cube();
    add_shifted_copy(5.0);
    bc.crystal_colors_individual = 1;
    bc.material_edges = {0.8, 0.5, 0.0, 0.2, 64.0};
    p3d.apply_scale = false;
    p3d.separate_obj = true;
    TempDir dir;
    const std::string path = dir / "twin.obj";
    ASSERT_TRUE(write_obj_file(bc, bc, path.c_str()));
    const auto mtl_size = std::filesystem::file_size(dir / "twin.mtl");
    ASSERT_LT(mtl_size, std::filesystem::file_size(path));
    std::filesystem::remove(path);
    std::filesystem::remove(dir / "twin.mtl");
    {
        // Room for the material file, not for the OBJ file.
        ScriptedSeam seam;
        seam.expect("Writing the file failed: " + path + "\n" + std::string(std::strerror(EFBIG)), "Message");
        FileSizeLimit limit(mtl_size);
        EXPECT_FALSE(write_obj_file(bc, bc, path.c_str()));
    }
    EXPECT_EQ(entries(dir.path()), 0u);
}

}  // namespace failed_write_test_file
