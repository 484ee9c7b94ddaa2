// The reference readers that output tests open written files with: ImageMagick identify, povray,
// admesh, assimp, tovrmlx3d (view3dscene) and ffprobe, each run through the shell on test paths.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

namespace kaldex::test {

// Run a command line built by the test (fixed programs, test paths), stderr with stdout; its exit
// status (-1 when it could not run) and its output.
inline int run_reader(const std::string& command, std::string* output = nullptr) {
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    std::string out;
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = pclose(p);
    if (output) *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ImageMagick's size of an image file, "WxH".
inline std::string identify_size(const std::string& path) {
    std::string out;
    run_reader("identify -format '%wx%h' '" + path + "'", &out);
    return out;
}

// admesh's figure after a label, e.g. "Number of facets"; -1 when the report has none.
inline int admesh_figure(const std::string& report, const std::string& label) {
    std::smatch m;
    if (!std::regex_search(report, m, std::regex(label + R"(\s*:\s*(-?\d+))"))) return -1;
    return std::stoi(m[1]);
}

// What tovrmlx3d says about a VRML file on stderr; "" when it reads the file without a word.
inline std::string vrml_reader_errors(const std::string& path) {
    std::string report;
    const int status = run_reader("{ /usr/bin/tovrmlx3d '" + path + "' >/dev/null; }", &report);
    return status == 0 ? report : "exit " + std::to_string(status) + ": " + report;
}

// povray renders the scene small; its exit status, the report in report.
inline int povray_render(const std::string& pov, const std::string& png, std::string* report = nullptr) {
    return run_reader("povray +I'" + pov + "' +O'" + png + "' +W64 +H48 -D +A0.3 +Q4", report);
}

// ffprobe's account of a movie's first video stream after decoding every frame: lines such as
// "width=288", "height=288", "nb_read_frames=10"; its error text when it cannot read the file.
inline std::string ffprobe_video(const std::string& path) {
    std::string out;
    run_reader("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
               "stream=width,height,nb_read_frames -of default=noprint_wrappers=1 '" + path + "'",
               &out);
    return out;
}

}  // namespace kaldex::test
