// The safe writer under crashes: a save killed at any moment leaves the target whole, or (for a
// target written in place) a whole copy beside it; the temporary files of ended processes are
// removed by the next save into their folder, those of running processes stay.
#include "output_file.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

using kaldex::test::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr int lines_per_text = 20000;  // some 500 KB: a save takes several pieces

// The file read into text in one piece of its size; text keeps its memory from one read to the
// next (a string stream grows and copies a file of this size many times over).
void read_into(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    text.resize(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)));
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
}

std::string read_all(const std::string& path) {
    std::string text;
    read_into(path, text);
    return text;
}

// The text of save number v: every line names v, the last one closes it.
bool write_version(const std::string& path, int v) {
    OutputFile out;
    if (!out.open(path.c_str())) return false;
    for (int i = 0; i < lines_per_text; ++i) out.printf("save %08d line %08d\n", v, i);
    out.printf("end %08d\n", v);
    return out.commit();
}

// True when text is one whole save.
bool whole(const std::string& text) {
    if (text.size() < 13 || text.compare(text.size() - 13, 4, "end ") != 0) return false;
    const std::string v = text.substr(text.size() - 9, 8);
    if (v.find('\n') != std::string::npos) return false;
    // "save <v> line <n, eight digits>\n", the digits of n counted up in place.
    char line[] = "save ........ line 00000000\n";
    const std::size_t length = sizeof line - 1, first_digit = 19;
    v.copy(line + 5, 8);
    std::size_t at = 0;
    for (int n = 0; n < lines_per_text; ++n) {
        if (text.compare(at, length, line, length) != 0) return false;
        at += length;
        for (std::size_t d = first_digit + 7; d >= first_digit && ++line[d] > '9'; --d) line[d] = '0';
    }
    return true;
}

std::vector<std::string> temporaries(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(".kaldex-", 0) == 0) found.push_back(name);
    }
    return found;
}

// A child that saves version after version into path until it is killed.
pid_t start_saving(const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
        for (int v = 1;; ++v) write_version(path, v);
    }
    return child;
}

// Kill a saving child at a random moment, many times over: after each kill the target is whole, or
// its whole copy stands beside it.
void kill_during_saves(const std::string& folder, const std::string& target, int kills) {
    // Pauses spread over the first two saves of the child: the writing of the temporary file, the
    // putting in place and the start of the next save are all hit.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(write_version(target, 0));
    const auto save_us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> pause_us(0, 2 * save_us.count() + 1000);
    int torn = 0, copies = 0;
    std::string text;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE(k);
        const pid_t child = start_saving(target);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(pause_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        read_into(target, text);
        if (fs::exists(whole_copy_path(target))) ++copies;
        if (!whole(text)) {
            ++torn;
            const std::string copy = whole_copy_path(target);
            ASSERT_TRUE(fs::exists(copy)) << "a torn file without a whole copy";
            EXPECT_TRUE(whole(read_all(copy))) << "the kept copy is not whole";
            EXPECT_EQ(saved_copy_of(target.c_str()), copy);
        }
    }
    // The next save removes what the killed saves left.
    ASSERT_TRUE(write_version(target, 0));
    EXPECT_TRUE(whole(read_all(target)));
    EXPECT_EQ(temporaries(folder), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(whole_copy_path(target)));
    std::printf("%d of %d kills left the target torn, %d a whole copy beside it\n", torn, kills, copies);
}

TEST(OutputFileCrash, KillsDuringSavesLeaveAWholeFileAndNoTemporary) {
    TempDir dir;
    const std::string target = dir / "crystal.kdx";
    ASSERT_TRUE(write_version(target, 0));
    kill_during_saves(dir.path(), target, 200);
}

// A target with a second hard link is written in place: a kill between the pieces of the copy
// leaves the target torn, and then the whole new text stands beside it as "<name>.kaldex-new".
TEST(OutputFileCrash, KillsDuringSavesInPlaceAlwaysLeaveAWholeCopy) {
    TempDir dir;
    const std::string target = dir / "crystal.kdx";
    ASSERT_TRUE(write_version(target, 0));
    ASSERT_EQ(link(target.c_str(), (dir / "other-name.kdx").c_str()), 0);
    kill_during_saves(dir.path(), target, 200);
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 2u) << "the target was replaced, not written in place";
}

// Temporary files of processes that still run stay; those of ended processes, of this machine,
// go with the next save into the folder; other files are not touched.
TEST(OutputFileCrash, OnlyTemporariesOfEndedProcessesAreRemoved) {
    TempDir dir;
    int ready[2], hold[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(hold), 0);
    // One child leaves its temporary file behind as a crash would; another keeps its file open.
    const pid_t ended = fork();
    if (ended == 0) {
        OutputFile out;
        out.open((dir / "a.txt").c_str());
        _exit(0);
    }
    const pid_t running = fork();
    if (running == 0) {
        OutputFile out;
        out.open((dir / "b.txt").c_str());
        char c = 1;
        if (write(ready[1], &c, 1) != 1 || read(hold[0], &c, 1) < 0) _exit(1);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    ASSERT_EQ(temporaries(dir.path()).size(), 2u);
    const std::string ended_temp = ".kaldex-" + std::to_string(ended) + "@";
    std::vector<std::string> others = {".kaldex-notanumber@host-abcdef", ".kaldex-1@elsewhere-abcdef",
                                       "notes.txt"};
    for (const std::string& name : others) std::ofstream(dir / name) << "x";

    ASSERT_TRUE(write_version(dir / "c.txt", 1));
    std::vector<std::string> left = temporaries(dir.path());
    EXPECT_EQ(left.size(), 3u);
    for (const std::string& name : left) EXPECT_NE(name.rfind(ended_temp, 0), 0u) << name;
    for (const std::string& name : others) EXPECT_TRUE(fs::exists(dir / name)) << name;

    ASSERT_EQ(write(hold[1], &c, 1), 1);
    ASSERT_EQ(waitpid(running, nullptr, 0), running);
    for (int fd : {ready[0], ready[1], hold[0], hold[1]}) close(fd);
}

// A copy in place that fails part-way keeps the whole new text beside the target and says where.
TEST(OutputFileCrash, FailedCopyInPlaceNamesTheWholeCopy) {
    TempDir dir;
    const std::string target = dir / "crystal.kdx";
    ASSERT_TRUE(write_version(target, 0));
    ASSERT_EQ(link(target.c_str(), (dir / "other.kdx").c_str()), 0);
    // The target shrinks below what the copy needs while the writer is open: a file-size limit
    // between the two stops the copy after the first piece.
    OutputFile out;
    ASSERT_TRUE(out.open(target.c_str()));
    for (int i = 0; i < lines_per_text; ++i) out.printf("save %08d line %08d\n", 7, i);
    out.printf("end %08d\n", 7);
    ASSERT_TRUE(out.finish());
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 100000;
        setrlimit(RLIMIT_FSIZE, &small);
        const bool ok = out.commit();
        const std::string told = out.failure("Writing the file failed");
        const std::string expected = "Writing the file failed: " + target + "\n" + std::strerror(EFBIG) +
                                     "\nThe whole new text is kept in " + whole_copy_path(target);
        _exit(!ok && told == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(whole(read_all(whole_copy_path(target))));
    EXPECT_EQ(temporaries(dir.path()), std::vector<std::string>{});
    out.discard();
}

}  // namespace
