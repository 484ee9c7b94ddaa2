// Every writer against the faults a file write meets: a read-only folder, a read-only file,
// another user's file (also behind a link), a full disk, a file-size limit and a 255-byte name.
// A failed write ends with one message naming the file and the reason, the folder exactly as it
// was (old files byte-identical, no temporary file) and the program running; the long name is
// written. Permission cases run as an ordinary user (user and group 65534) when the test is root.
#include "../drawing/drawing_fixture.h"
#include "../files/files_fixture.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "datafiles/kdx_write.h"
#include "datafiles/palette_file.h"
#include "datafiles/settings_archive.h"
#include "dialogs/base/choosers.h"
#include "dialogs/output/window_picture_dialog.h"
#include "drawing/files/povray_file.h"
#include "drawing/files/print3d_files.h"
#include "drawing/files/swf_writer.h"
#include "drawing/files/vrml_file.h"
#include "drawing/penplot.h"
#include "drawing/ps_output.h"
#include "movie_output.h"
#include "model/listing.h"
#include "raster_output.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t ordinary_uid = 65534;

struct Writer {
    const char* what;
    const char* name;        // the file written; fixed for the listing and the settings archive
    bool fixed_name;
    const char* open_text;   // message start when the file cannot be opened for writing
    const char* write_text;  // message start when a write fails
    const char* caption;
    std::function<void(const std::string& path)> write;
    const char* first_written = nullptr;  // the file a failed write names, when not the file itself
};

std::string written_first(const Writer& w, const std::string& dir) {
    return dir + "/" + (w.first_written ? w.first_written : w.name);
}

wxImage& picture() {
    static wxImage image = [] {
        wxImage i(64, 48);
        i.SetRGB(wxRect(0, 0, 64, 48), 30, 90, 200);
        i.SetRGB(wxRect(10, 10, 20, 20), 250, 200, 0);
        return i;
    }();
    return image;
}

std::string chosen_path;

std::vector<Writer> writers() {
    auto raster = [](wxBitmapType type) {
        return [type](const std::string& path) { save_picture_file(picture(), wxString::FromUTF8(path), type); };
    };
    return {
        {"data file", "cube.kdx", false, "File open for write failed", "File write failed", "Message",
         [](const std::string& path) {
             int err = 0;
             finoutw(path.c_str(), err);
         }},
        {"STL", "cube.stl", false, "File open failed", "Writing the file failed", "Message",
         [](const std::string& path) { write_stl_file(bc, bc, path.c_str()); }},
        {"OBJ and MTL", "cube.obj", false, "File open failed", "Writing the file failed", "Message",
         [](const std::string& path) { write_obj_file(bc, bc, path.c_str()); }, "cube.mtl"},
        {"VRML", "cube.wrl", false, "File open failed", "Writing the file failed", "Message",
         [](const std::string& path) { write_vrml_file(bc, bc, path.c_str()); }},
        {"POV-Ray", "cube.pov", false, "File open failed", "Writing the file failed", "Message",
         [](const std::string& path) { write_povray_file(bc, bc, path.c_str()); }},
        {"EPS", "cube.eps", false, "Error opening PostScript output file", "Error writing PostScript output file",
         "Error", [](const std::string& path) { psout_to_path(bc, bc, path.c_str(), true, 0, 0, 600, 900, 0); }},
        {"HP-GL", "cube.pgl", false, "File open failed", "WriteFile error", "Message",
         [](const std::string& path) { ppout_to_path(bc, bc, path.c_str(), 0, 0, 4084, 4084); }},
        {"PNG", "cube.png", false, "Raster File Write Failed", "Raster File Write Failed", "Error",
         raster(wxBITMAP_TYPE_PNG)},
        {"TIFF", "cube.tif", false, "Raster File Write Failed", "Raster File Write Failed", "Error",
         raster(wxBITMAP_TYPE_TIFF)},
        {"BMP", "cube.bmp", false, "Raster File Write Failed", "Raster File Write Failed", "Error",
         raster(wxBITMAP_TYPE_BMP)},
        {"PCX", "cube.pcx", false, "Raster File Write Failed", "Raster File Write Failed", "Error",
         raster(wxBITMAP_TYPE_PCX)},
        {"SWF", "turn.swf", false, "Movie File Write Failed", "Movie File Write Failed", "Error",
         [](const std::string& path) {
             SwfMovie movie(65, 49, 10);
             movie.add_frame(picture().GetData(), 64, 48);
             save_movie_file(movie, path);
         }},
        {"listing", "RESULTS.KDL", true, "Error opening RESULTS.KDL file", "Error writing RESULTS.KDL file",
         "Message", [](const std::string&) { prout(); }},
        {"palette", "colours.pal", false, "File open failed", "File write failed", "Message",
         [](const std::string& path) {
             int rgb[16][3];
             for (int e = 0; e < 16; ++e)
                 for (int c = 0; c < 3; ++c) rgb[e][c] = (e * 16 + c * 5) % 256;
             save_palette_file(path.c_str(), rgb);
         }},
        {"settings archive", "SCRPTR", true, "Error writing SCRPTR file", "Error writing SCRPTR file", "Message",
         [](const std::string&) { writesc(); }},
        {"defaults archive", "DEFAULTS", true, "Error writing DEFAULTS file", "Error writing DEFAULTS file",
         "Message", [](const std::string&) { wrtdflt(); }},
        {"window picture", "window.png", false, "Raster File Write Failed", "Raster File Write Failed", "Error",
         [](const std::string& path) {
             wxBitmap bitmap(picture());
             chosen_path = path;
             wxscreenfile(0, &bitmap);
         }},
    };
}

// A folder's files and their contents.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        files[name] = entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                                         : files_test::read_file(entry.path().string());
    }
    return files;
}

// What a writer did in a process of its own: how it ended and the messages it showed.
struct Outcome {
    bool exited = false;         // ended normally (not by a signal)
    bool fsize_signal_back = false;  // SIGXFSZ has its earlier action again
    std::vector<std::string> messages;  // "caption|text"
};

enum class Limit { none, file_size };

Outcome run_writer(const Writer& w, const std::string& path, bool ordinary, Limit limit) {
    int fds[2];
    Outcome outcome;
    if (pipe(fds) != 0) return outcome;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (ordinary && geteuid() == 0 && (setgid(ordinary_uid) != 0 || setuid(ordinary_uid) != 0)) _exit(3);
        if (limit == Limit::file_size) {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit small;
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 16;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        std::string report;
        {
            kaldex::test::ScriptedSeam seam;
            seam.allow_any(wxOK);
            w.write(path);
            for (const auto& p : seam.seen()) report += p.caption + "|" + p.text + '\x1e';
        }
        const bool back = limit != Limit::file_size || std::signal(SIGXFSZ, SIG_DFL) == SIG_DFL;
        report = (back ? "1" : "0") + report;
        [[maybe_unused]] const ssize_t n = ::write(fds[1], report.data(), report.size());
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!report.empty()) {
        outcome.fsize_signal_back = report[0] == '1';
        std::size_t at = 1;
        for (std::size_t end; (end = report.find('\x1e', at)) != std::string::npos; at = end + 1)
            outcome.messages.push_back(report.substr(at, end - at));
    }
    return outcome;
}

class OutputFaults : public ::testing::Test {
protected:
    void SetUp() override {
        draw_test::reset_drawing_state();
        files_test::make_cube();
        bc.calc_extent2 = 1.0;
        draw_test::default_postscript_page();
        bc.line_width_out = 1.0 / 300.0;
        wxgen.fixed_scale_print = 100.0 / 300.0;
        draw_test::default_plotter();
        wxgen.output_orientation = 1;
        bc.crystal_colors_individual = 1;
        p3d.separate_obj = 1;
        p3d.apply_scale = false;
        bc.settings_loaded = 1;
        wxgen.list_font_size = 10;  // as every start sets it: the settings writers refuse 0
        base_ = kaldex::test::make_temp_dir("kaldex-faults-");
        ASSERT_FALSE(base_.empty());
        chmod(base_.c_str(), 0755);
        keep_selector_ = kaldex::set_file_selector([](const kaldex::FileRequest&) { return wxString::FromUTF8(chosen_path); });
        keep_data_home_ = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
        keep_program_dir_ = wxgen.program_dir;
        char cwd[4096];
        keep_cwd_ = getcwd(cwd, sizeof cwd) ? cwd : "/";
    }
    void TearDown() override {
        kaldex::set_file_selector(keep_selector_);
        if (keep_data_home_.empty()) unsetenv("XDG_DATA_HOME");
        else setenv("XDG_DATA_HOME", keep_data_home_.c_str(), 1);
        std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", keep_program_dir_.c_str());
        if (chdir(keep_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << keep_cwd_;
        std::error_code ignored;
        for (auto& entry : fs::recursive_directory_iterator(base_, ignored)) chmod(entry.path().c_str(), 0755);
        kaldex::test::remove_temp_dir(base_);
    }

    // A fresh folder "<case>/KALDEX" for one writer and fault: the listing folder, the program folder
    // of the archives, and the folder of every other file.
    std::string folder(const std::string& name) {
        const std::string root = base_ + "/" + name;
        mkdir(root.c_str(), 0755);
        const std::string dir = root + "/KALDEX";
        mkdir(dir.c_str(), 0755);
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", dir.c_str());
        return dir;
    }

    // Write the file once as it stands before the fault: the old file the failure must keep.
    static void write_old(const Writer& w, const std::string& path) {
        kaldex::test::ScriptedSeam seam;
        w.write(path);
        ASSERT_TRUE(seam.done());
        ASSERT_TRUE(files_test::file_exists(path)) << path;
    }

    static void chown_all(const std::string& dir, uid_t uid) {
        chown(dir.c_str(), uid, uid);
        for (const auto& entry : fs::directory_iterator(dir)) lchown(entry.path().c_str(), uid, uid);
    }

    // One message: the text's start, the file and the reason, under the writer's caption.
    static void expect_failure(const Writer& w, const Outcome& o, const std::string& text, const std::string& path,
                               const std::string& reason) {
        EXPECT_TRUE(o.exited) << "the writer's process did not end normally";
        ASSERT_EQ(o.messages.size(), 1u) << (o.messages.empty() ? "no message" : o.messages[0]);
        EXPECT_EQ(o.messages[0], std::string(w.caption) + "|" + text + ": " + path + "\n" + reason);
    }

    std::string base_, keep_data_home_, keep_program_dir_, keep_cwd_;
    kaldex::FileSelector keep_selector_;
};

TEST_F(OutputFaults, EveryWriterFailsWithItsMessageAndKeepsTheOldFile) {
    const bool root = geteuid() == 0;
    int n = 0;
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.what);
        const std::string tag = std::to_string(n++);

        // A read-only folder: the file in it may be written, the folder takes no new file.
        {
            SCOPED_TRACE("read-only folder");
            const std::string dir = folder(tag + "-folder"), path = dir + "/" + w.name;
            write_old(w, path);
            if (root) chown_all(dir, ordinary_uid);
            for (const auto& e : fs::directory_iterator(dir)) chmod(e.path().c_str(), 0644);
            chmod(dir.c_str(), 0555);
            const auto before = snapshot(dir);
            expect_failure(w, run_writer(w, path, true, Limit::none), w.open_text, path, std::strerror(EACCES));
            EXPECT_EQ(snapshot(dir), before);
        }
        // The user's own read-only file in the user's own folder.
        {
            SCOPED_TRACE("read-only file");
            const std::string dir = folder(tag + "-file"), path = dir + "/" + w.name;
            write_old(w, path);
            chmod(path.c_str(), 0444);
            if (root) chown_all(dir, ordinary_uid);
            const auto before = snapshot(dir);
            expect_failure(w, run_writer(w, path, true, Limit::none), w.open_text, path, std::strerror(EACCES));
            EXPECT_EQ(snapshot(dir), before);
        }
        // Another user's file, readable by all, in the user's own folder: by its name and through
        // a link of the user's.
        if (root) {
            SCOPED_TRACE("another user's file");
            const std::string dir = folder(tag + "-other");
            const std::string path = dir + "/" + w.name;
            write_old(w, path);
            chown_all(dir, ordinary_uid);
            chown(path.c_str(), 0, 0);
            chmod(path.c_str(), 0644);
            auto before = snapshot(dir);
            expect_failure(w, run_writer(w, path, true, Limit::none), w.open_text, path, std::strerror(EACCES));
            EXPECT_EQ(snapshot(dir), before);

            const std::string linked_dir = folder(tag + "-link");
            const std::string others = base_ + "/" + tag + "-other/" + w.name;
            const std::string link = linked_dir + "/" + w.name;
            ASSERT_EQ(symlink(others.c_str(), link.c_str()), 0);
            chown_all(linked_dir, ordinary_uid);
            const std::string others_before = files_test::read_file(others);
            before = snapshot(linked_dir);
            expect_failure(w, run_writer(w, link, true, Limit::none), w.open_text, link, std::strerror(EACCES));
            EXPECT_EQ(snapshot(linked_dir), before);
            EXPECT_EQ(files_test::read_file(others), others_before);
        }
        // A file-size limit: the write fails, its signal does not end the program.
        {
            SCOPED_TRACE("file-size limit");
            const std::string dir = folder(tag + "-limit"), path = dir + "/" + w.name;
            write_old(w, path);
            const auto before = snapshot(dir);
            const Outcome o = run_writer(w, path, false, Limit::file_size);
            expect_failure(w, o, w.write_text, written_first(w, dir), std::strerror(EFBIG));
            EXPECT_TRUE(o.fsize_signal_back);
            EXPECT_EQ(snapshot(dir), before);
        }
        // A name of 255 bytes is written, and written over.
        if (!w.fixed_name) {
            SCOPED_TRACE("255-byte name");
            const std::string dir = folder(tag + "-long");
            const std::string name = w.name;
            const std::string ext = name.substr(name.rfind('.'));
            const std::string path = dir + "/" + std::string(255 - ext.size(), 'n') + ext;
            for (int pass = 0; pass < 2; ++pass) {
                const Outcome o = run_writer(w, path, false, Limit::none);
                EXPECT_TRUE(o.exited);
                EXPECT_TRUE(o.messages.empty()) << o.messages[0];
                EXPECT_GT(files_test::read_file(path).size(), 0u);
            }
            for (const auto& [file, text] : snapshot(dir))
                EXPECT_TRUE(file.size() == 255 || file.substr(file.size() - 4) == ".mtl") << "left behind: " << file;
        }
    }
}

// A full disk: a small file system holding the old file and filled up. Needs a tmpfs mount
// (root); without one the case is skipped, the file-size limit above standing in for it.
TEST_F(OutputFaults, FullDiskKeepsTheOldFile) {
    int n = 0;
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.what);
        const std::string dir = folder(std::to_string(n++) + "-full");
        if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "no tmpfs mount here";
        struct Unmount {
            std::string dir;
            ~Unmount() { umount2(dir.c_str(), MNT_DETACH); }
        } unmount{dir};
        const std::string path = dir + "/" + w.name;
        write_old(w, path);
        {
            // Fill what is left.
            const int fd = open((dir + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
            ASSERT_GE(fd, 0);
            static const char block[4096] = {};
            while (::write(fd, block, sizeof block) > 0) {
            }
            close(fd);
        }
        const auto before = snapshot(dir);
        const Outcome o = run_writer(w, path, false, Limit::none);
        expect_failure(w, o, w.write_text, written_first(w, dir), std::strerror(ENOSPC));
        EXPECT_EQ(snapshot(dir), before);
    }
}

}  // namespace
