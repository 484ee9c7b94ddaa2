/*
 * Draws a 3D picture in a separate process and hands back its pixels. render_offscreen writes the
 * current blocks to a temporary snapshot, runs the renderer program on it and reads the PPM file
 * it leaves into the caller's buffer. run_renderer records how the process ended in a RendererEnd,
 * which offscreen_failure turns into text. Failures of temporary files go through report_file,
 * which names the user's own file when there is one. Both temporary files belong to TempFile
 * objects, so each return removes them.
 */
#include "offscreen_render.h"

#include <wx/defs.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/blocks.h"
#include "model/output_file.h"
#include "model/user_seam.h"
#include "offscreen_image.h"
#include "scene_snapshot.h"

extern char** environ;

namespace {

constexpr const char* not_drawn = "The 3D picture could not be drawn";

std::string renderer_path() { return std::string(wxgen.program_dir) + "/kaldex_render"; }

// A private file in the temporary folder, removed when it goes out of scope.
class TempFile {
public:
    explicit TempFile(const char* stem) {
        const char* tmp = std::getenv("TMPDIR");
        path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "-XXXXXX";
        // mkstemp creates the file and writes the final name over the X characters in path_
        // itself. The descriptor is closed at once because later steps open the file by its path.
        const int fd = mkstemp(path_.data());
        if (fd < 0) {
            error_ = errno;
            return;
        }
        ::close(fd);
        made_ = true;
    }
    ~TempFile() {
        // A name that mkstemp failed to create is left alone, as it is not this object's file.
        if (made_) std::remove(path_.c_str());
    }
    // A copy would remove the same file a second time, or while the other object still needs it.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    bool made() const { return made_; }
    int error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool made_ = false;
    int error_ = 0;
};

// The result is always false, so a failing caller can show the message and return in one
// statement.
bool report(const std::string& text) {
    kaldex::ask(text, "Error", wxOK | wxCENTRE);
    return false;
}

// The failure of the user's file, when there is one, for a temporary file that could not be written
// (detail the message about it). A file-size limit holds for every file: the user's file is told
// with it alone.
bool report_file(const kaldex::PictureFile& file, const std::string& detail, bool size_limit) {
    if (file.path.empty()) return report(detail);
    if (size_limit) return report(file_failure_text(file.failure, file.path, EFBIG));
    return report(file.failure + ": " + file.path + "\n" + detail);
}

bool report_file(const kaldex::PictureFile& file, const std::string& path, int err) {
    return report_file(file, file_failure_text(not_drawn, path, err), err == EFBIG);
}

// Run the renderer on the snapshot; its error output is collected through a pipe.
bool run_renderer(const std::string& snapshot, int w, int h, const std::string& picture, RendererEnd& end) {
    const std::string program = renderer_path();
    const std::string width = std::to_string(w), height = std::to_string(h);
    // argv holds bare pointers, so the program path and the two numbers are kept in named strings
    // that outlive the spawn.
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(snapshot.c_str()),
                          const_cast<char*>(width.c_str()),   const_cast<char*>(height.c_str()),
                          const_cast<char*>(picture.c_str()), nullptr};
    int pipe_fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the renderer; the copy made on its
    // standard error stays open.
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
        end.errors = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    // The parent's write end is closed next. While it stayed open, the read loop would never see
    // the end of the pipe.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    if (spawned != 0) {
        ::close(pipe_fds[0]);
        // posix_spawn returns its error number, so errno is not consulted here.
        end.errors = std::strerror(spawned);
        return false;
    }
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
        // Past the limit the loop goes on reading and drops the bytes, because a renderer facing a
        // full pipe would block. The size is tested before appending, so up to 4095 + 512 = 4607
        // bytes can be kept.
        if (n > 0 && end.errors.size() < 4096) end.errors.append(buffer, static_cast<std::size_t>(n));
        if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
    ::close(pipe_fds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained; the other way round, both processes could wait for
    // each other. A wait interrupted by a signal is repeated.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    // After a death by signal the status stays -1, so the result below is false.
    if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    while (!end.errors.empty() && (end.errors.back() == '\n' || end.errors.back() == '\r')) end.errors.pop_back();
    return end.status == 0;
}

}  // namespace

std::string offscreen_message(int status) {
    switch (status) {
    case 0: return {};
    case 2: return "OSMesaCreateContext failed!";
    case 3: return "Alloc image buffer failed!";
    case 4: return "OSMesaMakeCurrent failed!";
    case 5: return "The picture file could not be written";
    default: return not_drawn;
    }
}

std::string offscreen_failure(const RendererEnd& end, const std::string& picture_path) {
    // These statuses have a complete text of their own, so the error output is left out.
    if (end.status >= 2 && end.status <= 4) return offscreen_message(end.status);
    if (end.status == 5) {
        std::string text = offscreen_message(5) + ": " + picture_path;
        if (!end.errors.empty()) text += "\n" + end.errors;
        return text;
    }
    std::string reason;
    // The signal is looked at first because status is -1 in that case too. With no signal and no
    // positive status, the run counts as not started.
    if (end.signal != 0) {
        reason = "The drawing program " + renderer_path() + " ended with signal " + std::to_string(end.signal) +
                 " (" + strsignal(end.signal) + ")";
    } else if (end.status > 0) {
        reason = "The drawing program " + renderer_path() + " ended with status " + std::to_string(end.status);
    } else {
        reason = "The drawing program " + renderer_path() + " could not be started";
    }
    if (!end.errors.empty()) reason += ":\n" + end.errors;
    return std::string(not_drawn) + "\n" + reason;
}

bool offscreen_renderer_present() { return access(renderer_path().c_str(), X_OK) == 0; }

bool render_offscreen(int w, int h, std::vector<unsigned char>& rgb, const kaldex::PictureFile& file) {
    if (!offscreen_renderer_present()) {
        // Relies on the errno that access left in offscreen_renderer_present, so no other call
        // belongs in between.
        const int why = errno ? errno : ENOENT;
        return report(std::string(not_drawn) + "\nThe drawing program " + renderer_path() +
                      " is missing or cannot be run: " + std::strerror(why));
    }
    const TempFile snapshot("kaldex-scene");
    if (!snapshot.made()) return report_file(file, snapshot.path(), snapshot.error());
    // Cleared so that an older error is not reported; when the writer fails without setting errno,
    // EIO is told.
    errno = 0;
    if (!write_scene_snapshot(bc, snapshot.path())) return report_file(file, snapshot.path(), errno ? errno : EIO);
    const TempFile picture("kaldex-picture");
    if (!picture.made()) return report_file(file, picture.path(), picture.error());
    RendererEnd end;
    if (!run_renderer(snapshot.path(), w, h, picture.path(), end)) {
        // The renderer's error output ends with the reason it could not write the picture.
        if (end.status == 5) {
            // The exit status carries no errno, so a file-size limit is recognised by its text at
            // the end of the error output. That works because run_renderer strips trailing line
            // ends.
            const std::string too_large = std::strerror(EFBIG);
            const bool size_limit = end.errors.size() >= too_large.size() &&
                                    end.errors.compare(end.errors.size() - too_large.size(), too_large.size(),
                                                       too_large) == 0;
            return report_file(file, offscreen_failure(end, picture.path()), size_limit);
        }
        // The other failures do not come from writing a file, so the user's file is not mentioned.
        return report(offscreen_failure(end, picture.path()));
    }
    int pw = 0, ph = 0;
    errno = 0;
    // A readable picture of another size is refused as well, since the caller counts on w x h
    // pixels; with errno still 0 it is told as EINVAL.
    if (!read_ppm(picture.path(), rgb, pw, ph) || pw != w || ph != h)
        return report_file(file, picture.path(), errno ? errno : EINVAL);
    return true;
}
