// The real program on its own X server for end-to-end tests: start, find windows, drive them with
// xdotool, read the trace and take screenshots.
#pragma once
#include "file_text.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

using kaldex::test::make_temp_dir;

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The environment of this process with some variables replaced (an empty value removes one).
std::vector<std::string> environment_with(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (!changes.count(name)) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty()) env.push_back(name + "=" + value);
    return env;
}

// Start a program from an argument vector in a folder, stdout to out_fd (or inherited).
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& dir,
            int out_fd = -1, int keep_fd = -1) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // vfork: the child only sets up its descriptors and calls execve, and a copy of this large
    // process for each of the many tool runs would cost more than the tools.
    const pid_t pid = vfork();
    if (pid == 0) {
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
        if (out_fd >= 0) dup2(out_fd, 1);
        const int null_fd = open("/dev/null", O_RDONLY);
        if (null_fd >= 0) dup2(null_fd, 0);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keep_fd) close(fd);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// Wait for a process to end within the time; its exit status, or -1 when it is still running.
int wait_for_exit(pid_t pid, int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        pause_ms(50);
    }
    return -1;
}

void kill_and_reap(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Run a tool to its end (at most 10 s) and return what it wrote on stdout.
std::string run_tool(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return {};
    pid_t pid = spawn(args, env, "", pipe_fds[1]);
    close(pipe_fds[1]);
    fcntl(pipe_fds[0], F_SETFL, O_NONBLOCK);
    std::string out;
    const auto end = Clock::now() + std::chrono::seconds(10);
    char buffer[4096];
    while (Clock::now() < end) {
        const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        int status = 0;
        if (n == 0 || waitpid(pid, &status, WNOHANG) == pid) {
            if (n != 0) {
                pid = -1;
                continue;
            }
            break;
        }
        pause_ms(20);
    }
    close(pipe_fds[0]);
    if (pid > 0) {
        if (waitpid(pid, nullptr, WNOHANG) == 0) kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return out;
}

// The program folder of the build copied into folder, so that what one test's program writes there
// meets no other test: executables hard-linked (copied where the file system cannot link them), the
// runtime files copied. The program finds its folder from its own path.
bool copy_program_folder(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const fs::path target = fs::path(to) / entry.path().filename();
        if (entry.is_regular_file() &&
            (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none) {
            fs::create_hard_link(entry.path(), target, error);
            if (!error) continue;
            error.clear();
        }
        fs::copy(entry.path(), target, fs::copy_options::recursive, error);
        if (error) return false;
    }
    return !error;
}

// The octahedron sample with its faces shown opaque in orange and the symmetry elements off, in
// the drawing mode given (written into the file as name in folder); its path.
std::string shaded_octahedron(const std::string& folder, const std::string& name, int draw_mode) {
    std::string text = kaldex::test::file_text(std::string(KALDEX_SOURCE_DIR) + "/examples/octahedron.kdx");
    std::stringstream in(text);
    std::string out, line;
    int after = -1;
    char modes[80];
    std::snprintf(modes, sizeof modes, "-110 %5d     0     0     0   0.000000     0 !DisplayV7.3", draw_mode);
    while (std::getline(in, line)) {
        if (line.rfind("-329", 0) == 0) {
            line = "-329     1     0     0     1   1.000000     0 !3D parameters";
            after = 0;
        } else if (after >= 0 && ++after == 6) {
            line = "255 160  64";
        } else if (line.rfind("-110", 0) == 0) {
            line = modes;
        }
        out += line + "\n";
    }
    const std::string path = folder + "/" + name;
    std::ofstream(path) << out;
    return path;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    unsigned pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return rgb[i] | rgb[i + 1] << 8 | rgb[i + 2] << 16;
    }
};

// A binary PPM (P6, 8 bits) as ImageMagick writes it.
Picture read_ppm(const std::string& path) {
    Picture p;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> p.width >> p.height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255 || p.width <= 0 || p.height <= 0) return Picture{};
    p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
    in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
    if (!in) return Picture{};
    return p;
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Pixels of the canvas that differ from its background (its most frequent colour), with the box
// around them.
struct Marks {
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Marks marks_on_background(const Picture& p, const Rect& r) {
    std::map<unsigned, int> histogram;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) ++histogram[p.pixel(x, y)];
    unsigned background = 0;
    int most = 0;
    for (const auto& [colour, n] : histogram)
        if (n > most) most = n, background = colour;
    Marks m;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (p.pixel(x, y) != background) {
                ++m.count;
                m.left = std::min(m.left, x);
                m.right = std::max(m.right, x);
                m.top = std::min(m.top, y);
                m.bottom = std::max(m.bottom, y);
            }
    return m;
}

int differing_pixels(const Picture& a, const Picture& b, const Rect& r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

bool inside(const Picture& p, const Rect& r) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= p.width && r.y + r.height <= p.height;
}

// Controls of the program's dialogs that several tests drive.
constexpr int id_ok = 5100;                       // OK of the dialogs
constexpr int id_title = 6002;                    // Title - Axes: the title
constexpr int id_rotate = 6131;                   // "Rotate" of the rotation dialogs
constexpr int id_postscript_destination = 18468;  // PostScript dialog: "Printer", "File"

// The raster dialog: its caption, the caption as a pattern, and its fields.
const char* const raster_dialog = "Raster (Bitmap) File - Crystal Drawing";
const char* const raster_dialog_name = "Raster \\(Bitmap\\) File - Crystal Drawing";
constexpr int id_raster_file_type = 18468;
constexpr int id_raster_pixel_size = 18496;
constexpr int id_raster_across = 18477;
constexpr int id_raster_down = 18478;
constexpr int id_raster_dots_per_unit = 18497;

// Input2 > Perspective by its place: its mnemonic is shared with Reset Centering, and the key
// selects the item after the one the menu last had selected, so it alternates between the two.
const std::vector<std::string> perspective_keys{"alt+2", "Home", "Down", "Down", "Down", "Down", "Return"};

// File menu items counted from its bottom.
constexpr int postscript_item = 8;
constexpr int raster_item = 6;
constexpr int vrml_item = 4;
constexpr int povray_item = 3;

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string built = std::string(KALDEX_BIN_DIR) + "/kaldex";
        if (access(built.c_str(), X_OK) != 0) GTEST_SKIP() << "program not built: " << built;
        for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/import"})
            if (access(tool, X_OK) != 0) GTEST_SKIP() << tool << " missing";
        work_ = make_temp_dir("kaldex_e2e_");
        home_ = work_ + "/home";
        data_ = work_ + "/data";
        runtime_ = work_ + "/runtime";
        mkdir(home_.c_str(), 0700);
        mkdir(data_.c_str(), 0700);
        mkdir(runtime_.c_str(), 0700);
        // Outside work_, which a test may hand to another user; readable by all, like an installed copy.
        program_dir_ = make_temp_dir("kaldex_program_");
        ASSERT_FALSE(program_dir_.empty());
        ASSERT_EQ(chmod(program_dir_.c_str(), 0755), 0);
        ASSERT_TRUE(copy_program_folder(KALDEX_BIN_DIR, program_dir_)) << "no copy of " << KALDEX_BIN_DIR;
        program_ = program_dir_ + "/kaldex";
        // A server that lost its display number to another one starting at the same moment
        // answers no client: start another.
        for (int attempt = 0; attempt < 5; ++attempt) {
            start_x_server();
            if (!display_.empty() && x_server_answers()) break;
            kill_and_reap(x_pid_);
            display_.clear();
            pause_ms(200);
        }
        ASSERT_FALSE(display_.empty());
    }

    bool x_server_answers() {
        return !run_tool({"/usr/bin/xdotool", "getdisplaygeometry"}, tool_env()).empty();
    }

    // Start a window manager (openbox) on the server, as an ordinary desktop has one; true once it
    // runs: it names itself on the root window when it manages the screen, so windows made earlier
    // would be framed and moved later. TearDown ends it.
    bool start_window_manager() {
        wm_pid_ = spawn({"/usr/bin/openbox"}, tool_env(), work_);
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end) {
            if (run_tool({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, tool_env()).find("window id") !=
                std::string::npos)
                return true;
            pause_ms(100);
        }
        return false;
    }

    void TearDown() override {
        kill_and_reap(program_pid_);
        kill_and_reap(wm_pid_);
        kill_and_reap(x_pid_);
        std::error_code ignored;
        if (!work_.empty()) std::filesystem::remove_all(work_, ignored);
        if (!program_dir_.empty()) std::filesystem::remove_all(program_dir_, ignored);
    }

    void start_x_server() {
        // No reset when the last client leaves: a resetting server turns away the next program for a moment.
        // No key repeat: on a busy machine a key's release can come more than the repeat delay after
        // its press, and the repeats move a menu past the item the keys were sent to choose.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        x_pid_ = spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                        "-nolisten", "tcp", "-noreset", "-r"},
                       environment_with({}), "", -1, fds[1]);
        close(fds[1]);
        std::string number;
        char c;
        const auto end = Clock::now() + std::chrono::seconds(15);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        while (Clock::now() < end) {
            const ssize_t n = read(fds[0], &c, 1);
            if (n == 1) {
                if (c == '\n') break;
                number += c;
            } else if (n == 0) {
                break;
            } else {
                pause_ms(20);
            }
        }
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }

    // What every process of the test sees: its X server, its HOME and its runtime folder (where the
    // help viewer's socket lives).
    std::map<std::string, std::string> session_changes() const {
        return {
            {"DISPLAY", display_},
            {"HOME", home_},
            {"XDG_CONFIG_HOME", home_ + "/config"},
            {"XDG_CACHE_HOME", home_ + "/cache"},
            {"XDG_DATA_HOME", home_ + "/data"},
            {"XDG_RUNTIME_DIR", runtime_},
        };
    }

    std::vector<std::string> tool_env() { return environment_with(session_changes()); }

    // The cube in the data file's layout, written by hand: title, header, cell, the given form lines,
    // their end record and the orientation lines.
    static std::string cube_file(
        const std::string& forms = "         1         0         0     1.00000   0   0   0   0\n") {
        return "Cube\n    32  m3m     0     1  5.83     0\n"
               "  10.0000000  10.0000000  10.0000000\n  90.0000000  90.0000000  90.0000000\n" +
               forms + "        99        99        99     1.00000\n" +
               "-998     0     0     0     0   0.000000     0 !Done_rphi\n"
               "      0.000000000      0.000000000      0.000000000\n           1           0           0\n"
               "   0.0000000   0.0000000   0.0000000   0.0000000\n           0\n";
    }

    // The cube of cube_file written into the data folder.
    std::string write_cube(const std::string& name) {
        const std::string path = data_ + "/" + name;
        std::ofstream(path) << cube_file();
        return path;
    }

    // The cube opened from the command line: the graphics window's id ("" when it or its first
    // picture did not come) and the canvas of that picture.
    std::string open_cube(Rect& canvas) {
        write_cube("cube.kdx");
        start_program({"cube.kdx"});
        const std::string window = wait_for_window("^KALDEX \\[cube\\.kdx\\]$");
        if (window.empty() || !wait_for_drawing(1, canvas)) return "";
        pause_ms(400);
        return window;
    }

    void start_program(const std::vector<std::string>& args, const std::string& locale = "") {
        std::vector<std::string> argv{program_};
        argv.insert(argv.end(), args.begin(), args.end());
        std::map<std::string, std::string> changes = session_changes();
        changes.insert({
            {"KALDEX_TEST_LOG", trace_path()},
            {"MESA_SHADER_CACHE_DISABLE", "true"},
            {"NO_AT_BRIDGE", "1"},
            {"GDK_BACKEND", "x11"},
        });
        if (!locale.empty()) {
            changes["LC_ALL"] = locale;
            changes["LANG"] = locale;
        }
        program_pid_ = spawn(argv, environment_with(changes), data_);
        ASSERT_GT(program_pid_, 0);
    }

    std::string trace_path() const { return work_ + "/trace.log"; }

    std::vector<std::string> window_ids(const std::string& name_regex, bool visible_only = true) {
        std::vector<std::string> args{"/usr/bin/xdotool", "search"};
        if (visible_only) args.push_back("--onlyvisible");
        args.insert(args.end(), {"--name", name_regex});
        std::stringstream out(run_tool(args, tool_env()));
        std::vector<std::string> ids;
        for (std::string id; out >> id;) ids.push_back(id);
        return ids;
    }

    // Answer any message box with its default button (a first start may report missing files).
    // Message boxes are the program's visible windows without a name.
    int dismiss_messages() {
        int count = 0;
        std::stringstream out(
            run_tool({"/usr/bin/xdotool", "search", "--onlyvisible", "--class", "^kaldex$"}, tool_env()));
        for (std::string id; out >> id;) {
            const std::string name = run_tool({"/usr/bin/xdotool", "getwindowname", id}, tool_env());
            if (name.find_first_not_of(" \n") != std::string::npos) continue;
            run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", id, "key", "Return"}, tool_env());
            ++count;
        }
        return count;
    }

    // examples/quartz.kdx and the quartz with every length of its file times 1e-300
    // (quartz_times_1e-300.kdx) in the data folder, and the program started on quartz: its
    // graphics window once drawn into canvas, or "".
    std::string start_on_quartz_beside_tiny(Rect& canvas) {
        const std::string tiny = "quartz_times_1e-300.kdx";
        std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/tests/model/scale_files/" + tiny,
                                   data_ + "/" + tiny);
        std::filesystem::copy_file(std::string(KALDEX_SOURCE_DIR) + "/examples/quartz.kdx", data_ + "/quartz.kdx");
        start_program({"quartz.kdx"});
        const std::string window = wait_for_window("^KALDEX \\[quartz\\.kdx\\]$");
        if (window.empty() || !wait_for_drawing(1, canvas)) return "";
        return window;
    }

    // Settings > "Save archive SCRPTR and &DEFAULTS..." from the start window, confirmed with OK in
    // its help dialog; whether the confirmation came.
    bool save_settings_archive(const std::string& start) {
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", start, "key", "--delay", "200", "alt+s", "d"},
                 tool_env());
        const std::map<int, Rect> confirm = wait_dialog("");
        return !confirm.empty() && click_control(confirm, 5100);
    }

    // A fresh start, File > New from the start window (Ctrl+N) and Yes to its first question.
    void start_new_data() {
        start_program({});
        const std::string start = wait_for_window("^KALDEX Startup Window$");
        ASSERT_FALSE(start.empty());
        prompts_seen_ = trace_lines("prompt").size();
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", start, "key", "ctrl+n"}, tool_env());
        answer(new_data_question, "Return");
    }
    static constexpr const char* new_data_question =
        "Entry of new data set - will step through Title/Axes, Symmetry and Forms dialogs - do you want to read "
        "default display variables ?";

    // Whether no visible window of that name is left within ms.
    bool window_gone(const std::string& name_regex, int ms = 15000) {
        for (const auto end = Clock::now() + std::chrono::milliseconds(ms);
             !window_ids(name_regex).empty() && Clock::now() < end;)
            pause_ms(100);
        return window_ids(name_regex).empty();
    }

    // The message boxes answered once one shows (at most ms); how many.
    int dismiss_messages_once_shown(int ms = 15000) {
        int count = 0;
        for (const auto end = Clock::now() + std::chrono::milliseconds(ms); count == 0 && Clock::now() < end;) {
            count = dismiss_messages();
            if (count == 0) pause_ms(150);
        }
        return count;
    }

    // Start without a file and leave through File > Exit, so that the configuration exists.
    void first_run() {
        start_program({});
        const std::string start = wait_for_window("^KALDEX Startup Window$");
        ASSERT_FALSE(start.empty());
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", start, "key", "ctrl+x"}, tool_env());
        ASSERT_EQ(wait_for_exit(program_pid_, 15000), 0);
        program_pid_ = -1;
    }

    // Set a value of the configuration's "scrptr" group line: field (1-based) of key.
    void set_config_field(const std::string& key, int field, const std::string& value) {
        const std::string path = home_ + "/.KALDEX";
        std::stringstream in(kaldex::test::file_text(path));
        std::string text, line;
        bool changed = false;
        while (std::getline(in, line)) {
            if (line.rfind(key + "=", 0) == 0) {
                std::string values = line.substr(key.size() + 1);
                values.erase(std::remove(values.begin(), values.end(), '"'), values.end());
                std::stringstream fields(values);
                std::vector<std::string> parts;
                for (std::string f; fields >> f;) parts.push_back(f);
                if (field >= 1 && field <= static_cast<int>(parts.size())) {
                    parts[field - 1] = value;
                    line = key + "=";
                    for (const std::string& p : parts) line += p + " ";
                    line.pop_back();
                    changed = true;
                }
            }
            text += line + "\n";
        }
        ASSERT_TRUE(changed) << key;
        std::ofstream(path) << text;
    }

    // Wait up to ms for a visible window whose name matches; its id or "".
    std::string wait_for_window(const std::string& name_regex, int ms = 20000) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            const std::vector<std::string> ids = window_ids(name_regex);
            if (!ids.empty()) return ids.front();
            dismiss_messages();
            if (waitpid(program_pid_, nullptr, WNOHANG) == program_pid_) {
                program_pid_ = -1;
                return "";
            }
            pause_ms(200);
        }
        return "";
    }

    // The lines of the trace that begin with the word.
    std::vector<std::string> trace_lines(const std::string& word) {
        std::stringstream text(kaldex::test::file_text(trace_path()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            if (line.rfind(word + " ", 0) == 0) lines.push_back(line);
        return lines;
    }

    // Wait for the n-th "drawn" trace line; the canvas rectangle on screen that it names.
    bool wait_for_drawing(std::size_t n, Rect& canvas, int ms = 20000) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            const std::vector<std::string> drawn = trace_lines("drawn");
            if (drawn.size() >= n) {
                std::sscanf(drawn.back().c_str(), "drawn %d %d %d %d", &canvas.x, &canvas.y, &canvas.width,
                            &canvas.height);
                return canvas.width > 0 && canvas.height > 0;
            }
            pause_ms(100);
        }
        return false;
    }

    // File > Import File... of the start window (New, Open, Open Recent File, Import File...): the
    // format dialog's choice moved down by steps entries and OK, the import options OK, and the
    // file chooser given path. The id of the chooser, or "" when a window did not come.
    std::string import_from_file_menu(const std::string& start, int steps, const std::string& chooser_title,
                                      const std::string& path) {
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", start, "key", "--delay", "150", "alt+f", "Down", "Down",
                  "Down", "Return"},
                 tool_env());
        const std::string formats = wait_for_window("^Import a File$");
        if (formats.empty()) return "";
        // The focus starts on OK, the last of Help, Cancel, OK: one tab reaches the choice, one back OK.
        if (steps > 0) {
            std::vector<std::string> keys{"/usr/bin/xdotool", "windowfocus", "--sync", formats, "key", "--delay",
                                          "100", "Tab"};
            for (int i = 0; i < steps; ++i) keys.push_back("Down");
            keys.insert(keys.end(), {"shift+Tab", "Return"});
            run_tool(keys, tool_env());
        } else {
            run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", formats, "key", "Return"}, tool_env());
        }
        const std::string options = wait_for_window("^Import File$");
        if (options.empty()) return "";
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", options, "key", "Return"}, tool_env());
        return choose_file(chooser_title, path);
    }

    // The start panel's Import button (at 14, 104 in the panel, below the menu bar of the window at
    // 30, 30); the pointer enters it afresh each time, as the button takes a click only after that.
    void press_start_import() {
        run_tool({"/usr/bin/xdotool", "mousemove", "--sync", "600", "600", "sleep", "0.2", "mousemove", "--sync", "84",
                  "171", "sleep", "0.2", "click", "1"},
                 tool_env());
    }

    // The start panel's Import with the format it shows: the import options OK (the focus starts
    // on OK) and the file chooser given path. False when a window did not come.
    bool import_from_start_panel(const std::string& chooser_title, const std::string& path) {
        press_start_import();
        const std::string options = wait_for_window("^Import File$");
        if (options.empty()) return false;
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", options, "key", "Return"}, tool_env());
        return !choose_file(chooser_title, path).empty();
    }

    // A save chooser titled chooser_title: its name replaced by path, then Return. False when the
    // chooser did not come or did not go.
    bool save_in_chooser(const std::string& chooser_title, const std::string& path) {
        const std::string chooser = wait_for_window(chooser_title);
        if (chooser.empty()) return false;
        pause_ms(500);
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", chooser, "key", "ctrl+a"}, tool_env());
        run_tool({"/usr/bin/xdotool", "type", "--delay", "20", path}, tool_env());
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", chooser, "key", "Return"}, tool_env());
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!window_ids(chooser_title).empty() && Clock::now() < end) pause_ms(100);
        return window_ids(chooser_title).empty();
    }

    // The file chooser titled chooser_title given path (typed into its location field); its id, or
    // "" when it did not come.
    std::string choose_file(const std::string& chooser_title, const std::string& path) {
        const std::string chooser = wait_for_window(chooser_title);
        if (chooser.empty()) return "";
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", chooser, "key", "ctrl+l"}, tool_env());
        pause_ms(500);
        run_tool({"/usr/bin/xdotool", "type", "--delay", "20", path}, tool_env());
        pause_ms(500);
        for (int i = 0; i < 5 && !window_ids(chooser_title).empty(); ++i) {
            run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", chooser, "key", "Return"}, tool_env());
            pause_ms(800);
        }
        return chooser;
    }

    // After an import: "calculate now ?" (answered Yes, its default button, by wait_for_window) was
    // asked for kdx_name, and the graphics window (its id into window) shows a crystal.
    void expect_imported_crystal_drawn(const std::string& window_regex, const std::string& kdx_name,
                                       std::string* window_id = nullptr) {
        const std::string window = wait_for_window(window_regex);
        ASSERT_FALSE(window.empty()) << "no graphics window";
        if (window_id) *window_id = window;
        const std::vector<std::string> questions = trace_lines("question");
        ASSERT_FALSE(questions.empty());
        EXPECT_EQ(questions.front(), "question The file " + kdx_name + " has been imported - calculate now ?");
        Rect canvas;
        ASSERT_TRUE(wait_for_drawing(1, canvas));
        const Picture shot = crystal_shot("imported", canvas);
        EXPECT_EQ(waitpid(program_pid_, nullptr, WNOHANG), 0) << "the program ended";
    }

    Picture screenshot(const std::string& name) {
        const std::string path = work_ + "/" + name + ".ppm";
        run_tool({"/usr/bin/import", "-display", display_, "-window", "root", "-depth", "8", path}, tool_env());
        return read_ppm(path);
    }

    // What the program must get to is waited for, never given a fixed time: on a loaded machine a
    // picture traced as drawn, a file or a window can come seconds later.

    // Screenshots taken again until the picture holds (at most ms); the last one.
    template <class Holds>
    Picture screenshot_when(const std::string& name, Holds holds, int ms = 15000) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        Picture p = screenshot(name);
        while (!holds(p) && Clock::now() < end) {
            pause_ms(200);
            p = screenshot(name);
        }
        return p;
    }
    // A screenshot once the rectangle stands still: two shots 300 ms apart agree (at most ms).
    Picture settled_screenshot(const std::string& name, const Rect& r, int ms = 15000) {
        Picture last = screenshot(name);
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            pause_ms(300);
            Picture next = screenshot(name);
            const bool still = inside(last, r) && inside(next, r) && differing_pixels(last, next, r) == 0;
            last = std::move(next);
            if (still) break;
        }
        return last;
    }
    // A screenshot in which the rectangle shows at least `count` marks on its background.
    Picture screenshot_with_marks(const std::string& name, const Rect& r, int count = 201, int ms = 15000) {
        return screenshot_when(name, [&](const Picture& p) { return inside(p, r) && marks_on_background(p, r).count >= count; },
                               ms);
    }
    // A screenshot whose canvas shows a crystal: enough marks, spread over more than 40 pixels
    // each way; settled, when asked, so that later pictures can be compared with it.
    Picture crystal_shot(const std::string& name, const Rect& canvas, bool settled = false) {
        Picture shot = screenshot_with_marks(name, canvas);
        if (settled) shot = settled_screenshot(name, canvas);
        if (!inside(shot, canvas)) {
            ADD_FAILURE() << "the canvas lies outside the screenshot";
            return shot;
        }
        const Marks marks = marks_on_background(shot, canvas);
        EXPECT_GT(marks.count, 200) << "no crystal edges in the canvas";
        EXPECT_GT(marks.right - marks.left, 40);
        EXPECT_GT(marks.bottom - marks.top, 40);
        return shot;
    }
    // A screenshot whose rectangle differs from `from` in more than `pixels` pixels.
    Picture screenshot_changed_from(const std::string& name, const Picture& from, const Rect& r, int pixels,
                                    int ms = 15000) {
        return screenshot_when(
            name, [&](const Picture& p) { return inside(p, r) && differing_pixels(from, p, r) > pixels; }, ms);
    }
    // A file's text once it holds what is asked (at most ms); the last text read.
    template <class Holds>
    std::string text_when(const std::string& path, Holds holds, int ms = 15000) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        std::string text = kaldex::test::file_text(path);
        while (!holds(text) && Clock::now() < end) {
            pause_ms(150);
            text = kaldex::test::file_text(path);
        }
        return text;
    }

    // Dialogs and questions: the program traces each dialog's controls ("dialog <title>",
    // "control <id> <x> <y> <w> <h>", "dialog-end") and the text of each prompt ("prompt <text>").

    // The controls of the next traced layout of the dialog (id -> screen rectangle); empty when
    // none came in time.
    std::map<int, Rect> wait_dialog(const std::string& title, int ms = 20000) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        std::size_t& seen = dialog_layouts_[title];
        while (Clock::now() < end) {
            std::stringstream text(kaldex::test::file_text(trace_path()));
            std::vector<std::map<int, Rect>> layouts;
            std::map<int, Rect>* current = nullptr;
            for (std::string line; std::getline(text, line);) {
                if (line == "dialog " + title) {
                    layouts.emplace_back();
                    current = &layouts.back();
                } else if (line == "dialog-end" && current) {
                    current->emplace(-1, Rect{});  // complete
                    current = nullptr;
                } else if (current && line.rfind("dialog ", 0) == 0) {
                    current = nullptr;
                } else if (current) {
                    int id = 0;
                    Rect r;
                    if (std::sscanf(line.c_str(), "control %d %d %d %d %d", &id, &r.x, &r.y, &r.width, &r.height) == 5)
                        (*current)[id] = r;
                }
            }
            if (layouts.size() > seen && layouts[seen].count(-1)) {
                std::map<int, Rect> controls = layouts[seen];
                ++seen;
                return controls;
            }
            if (waitpid(program_pid_, nullptr, WNOHANG) == program_pid_) {
                program_pid_ = -1;
                return {};
            }
            pause_ms(100);
        }
        return {};
    }

    void focus_window(const std::string& name_regex) {
        const std::string id = wait_for_window_only(name_regex);
        if (!id.empty()) run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", id}, tool_env());
    }

    // Like wait_for_window, without answering message boxes on the way.
    std::string wait_for_window_only(const std::string& name_regex, int ms = 10000) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            const std::vector<std::string> ids = window_ids(name_regex);
            if (!ids.empty()) return ids.front();
            pause_ms(100);
        }
        return "";
    }

    void click_at(const Rect& r) {
        run_tool({"/usr/bin/xdotool", "mousemove", "--sync", std::to_string(r.x + r.width / 2),
                  std::to_string(r.y + r.height / 2), "click", "1"},
                 tool_env());
        pause_ms(150);
    }

    // One deliberate click: the pointer rests on the button first (a press before the button saw
    // the pointer come is lost), and no second click can fall into a window slow to show.
    void press_button(const Rect& r) {
        run_tool({"/usr/bin/xdotool", "mousemove", "--sync", std::to_string(r.x + r.width / 2),
                  std::to_string(r.y + r.height / 2)},
                 tool_env());
        pause_ms(500);
        run_tool({"/usr/bin/xdotool", "click", "1"}, tool_env());
    }

    // Click control id of a dialog's layout; false when the layout has no such control.
    bool click_control(const std::map<int, Rect>& controls, int id) {
        const auto it = controls.find(id);
        if (it == controls.end()) return false;
        click_at(it->second);
        return true;
    }

    // Replace the text of field id of the dialog (its window focused first).
    bool type_into(const std::string& dialog, const std::map<int, Rect>& controls, int id, const std::string& text) {
        focus_window("^" + dialog + "$");
        if (!click_control(controls, id)) return false;
        run_tool({"/usr/bin/xdotool", "key", "ctrl+a", "BackSpace", "type", "--delay", "20", text}, tool_env());
        pause_ms(100);
        return true;
    }

    // Wait for the next prompt, check its text and answer it with a key (Return: the default
    // button, Escape: Cancel or No).
    void answer(const std::string& text, const std::string& key) {
        const auto end = Clock::now() + std::chrono::seconds(20);
        std::vector<std::string> prompts;
        while (Clock::now() < end && (prompts = trace_lines("prompt")).size() <= prompts_seen_) pause_ms(100);
        ASSERT_GT(prompts.size(), prompts_seen_) << "no prompt came; expected: " << text;
        EXPECT_EQ(prompts[prompts_seen_], "prompt " + text);
        ++prompts_seen_;
        // The message box: the program's visible window without a name, or named by an "Error" or
        // "Warning" caption.
        std::string box;
        while (Clock::now() < end && box.empty()) {
            std::stringstream out(
                run_tool({"/usr/bin/xdotool", "search", "--onlyvisible", "--class", "^kaldex$"}, tool_env()));
            for (std::string id; out >> id;) {
                const std::string name = run_tool({"/usr/bin/xdotool", "getwindowname", id}, tool_env());
                if (name.find_first_not_of(" \n") == std::string::npos || name == "Error\n" || name == "Warning\n")
                    box = id;
            }
            if (box.empty()) pause_ms(100);
        }
        ASSERT_FALSE(box.empty()) << "no message box for: " << text;
        pause_ms(200);
        run_tool({"/usr/bin/xdotool", "windowfocus", "--sync", box, "key", key}, tool_env());
        pause_ms(200);
    }

    // Item n of the graphics window's File menu counted from its bottom (the keyboard wraps from
    // the first item to Exit).
    void file_item_from_bottom(const std::string& window, int n) {
        std::vector<std::string> args{"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "--delay", "150",
                                      "alt+f"};
        for (int i = 0; i < n; ++i) args.push_back("Up");
        args.push_back("Return");
        run_tool(args, tool_env());
    }

    // File > Pen Plotter with its settings as they stand, into path; false when a step failed.
    bool write_pen_plot(const std::string& window, const std::string& path) {
        file_item_from_bottom(window, 7);
        const std::map<int, Rect> plotter = wait_dialog("Pen Plotter (Vector) File");
        if (plotter.empty() || !click_control(plotter, 5100)) return false;
        return save_in_chooser("^Write a Pen Plotter file$", path) && wait_for_file(path);
    }

    // Click item (0-based) of a radio box of count items in one column, below its label.
    void click_radio_item(const Rect& box, int item, int count) {
        const int label = 18;
        const int row = (box.height - label) / count;
        click_at(Rect{box.x + 6, box.y + label + item * row, 20, row});
    }

    // Wait for a file to appear with some content.
    bool wait_for_file(const std::string& path, int ms = 15000) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            if (std::filesystem::exists(path) && std::filesystem::file_size(path) > 0) {
                pause_ms(300);
                return true;
            }
            pause_ms(100);
        }
        return false;
    }

    // Choose an entry of a choice control: open its list, then the keys (such as "End").
    void choose(const std::string& dialog, const std::map<int, Rect>& controls, int id,
                const std::vector<std::string>& keys) {
        focus_window("^" + dialog + "$");
        ASSERT_TRUE(click_control(controls, id));
        pause_ms(300);
        std::vector<std::string> args{"/usr/bin/xdotool", "key", "--delay", "100"};
        args.insert(args.end(), keys.begin(), keys.end());
        args.push_back("Return");
        run_tool(args, tool_env());
        pause_ms(300);
    }

    // The text of a dialog's field, copied from it and read back from the clipboard.
    std::string field_text(const std::string& dialog, const std::map<int, Rect>& controls, int id) {
        focus_window("^" + dialog + "$");
        if (!click_control(controls, id)) return "";
        run_tool({"/usr/bin/xdotool", "key", "--delay", "100", "ctrl+a", "ctrl+c"}, tool_env());
        pause_ms(300);
        return run_tool({"/usr/bin/xclip", "-o", "-selection", "clipboard"}, tool_env());
    }

    // Keys into the graphics window: the menu opened by its mnemonic, then the item.
    void menu_keys(const std::string& window, const std::vector<std::string>& sequence) {
        std::vector<std::string> args{"/usr/bin/xdotool", "windowfocus", "--sync", window};
        for (const std::string& k : sequence) args.insert(args.end(), {"key", "--delay", "150", k, "sleep", "0.3"});
        run_tool(args, tool_env());
    }
    // A dialog opened by keys into the window; its controls.
    std::map<int, Rect> open_dialog(const std::string& window, const std::vector<std::string>& keys,
                                    const std::string& title) {
        menu_keys(window, keys);
        std::map<int, Rect> controls = wait_dialog(title, 3000);
        // A key that only selected an item sharing its mnemonic: Return opens it.
        if (controls.empty()) {
            menu_keys(window, {"Return"});
            controls = wait_dialog(title);
        }
        return controls;
    }
    // File > List Results with its options as they stand: the listing written ("" when none came).
    std::string listing(const std::string& window) {
        const std::string results = home_ + "/data/KALDEX/RESULTS.KDL";
        std::remove(results.c_str());
        const std::map<int, Rect> options = open_dialog(window, {"alt+f", "l"}, "List Input");
        if (options.empty() || !click_control(options, 5100) || !wait_for_file(results)) return "";
        return kaldex::test::file_text(results);
    }
    // The line of the listing that holds the words, from them to its end ("" when it has none).
    static std::string listed_line(const std::string& text, const std::string& words) {
        const std::size_t at = text.find(words);
        return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
    }
    // The counts of the listing's "F Faces, C Corners, E Edges" line as "F C E" ("" when it has none).
    static std::string listed_counts(const std::string& text) {
        std::smatch counts;
        if (!std::regex_search(text, counts, std::regex("\n +(\\d+) Faces, +(\\d+) Corners, +(\\d+) Edges\n"))) return "";
        return counts[1].str() + " " + counts[2].str() + " " + counts[3].str();
    }
    // File > List Results: the "Total volume:" of the listing written ("" when none came).
    std::string listed_volume(const std::string& window) { return listed_line(listing(window), "Total volume:"); }
    // Modes > <submenu> > item number n (0-based).
    void mode_item(const std::string& window, const std::string& submenu, int n) {
        std::vector<std::string> seq{"alt+m", submenu};
        for (int i = 0; i < n; ++i) seq.push_back("Down");
        seq.push_back("Return");
        menu_keys(window, seq);
    }
    // Wait for the n-th trace line that begins with the word; the last of them into last.
    bool wait_for_trace(const std::string& word, std::size_t n, std::string& last, int ms = 15000) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            const std::vector<std::string> lines = trace_lines(word);
            if (lines.size() >= n) {
                last = lines.back();
                return true;
            }
            pause_ms(100);
        }
        return false;
    }
    // Wait for the n-th picture of the OpenGL canvas; the canvas rectangle it names.
    bool wait_for_gl_drawing(std::size_t n, Rect& canvas, int ms = 15000) {
        std::string last;
        if (!wait_for_trace("drawn3d", n, last, ms)) return false;
        std::sscanf(last.c_str(), "drawn3d %d %d %d %d", &canvas.x, &canvas.y, &canvas.width, &canvas.height);
        return canvas.width > 0 && canvas.height > 0;
    }

    std::map<std::string, std::size_t> dialog_layouts_;
    std::size_t prompts_seen_ = 0;

    std::string program_dir_;  // the test's own copy of the program folder
    std::string program_;      // the program in it
    std::string work_, home_, data_, runtime_, display_;
    pid_t x_pid_ = -1;
    pid_t wm_pid_ = -1;
    pid_t program_pid_ = -1;
};

}  // namespace

