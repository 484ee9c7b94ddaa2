#include "offscreen_render.h"

#include <wx/defs.h>
#include <wx/utils.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "model/blocks.h"
#include "model/user_seam.h"
#include "scene_snapshot.h"

std::string offscreen_message(int status) {
    switch (status) {
    case 0: return {};
    case 2: return "OSMesaCreateContext failed!";
    case 3: return "Alloc image buffer failed!";
    case 4: return "OSMesaMakeCurrent failed!";
    case 5: return "The picture file could not be written";
    default: return "The 3D picture could not be drawn";
    }
}

static std::string renderer_path() { return std::string(wxgen.program_dir) + "/kaldex_render"; }

bool offscreen_renderer_present() { return access(renderer_path().c_str(), X_OK) == 0; }

bool render_offscreen(int w, int h, const std::string& out_path) {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/kaldex-scene-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        kaldex::ask(offscreen_message(1), "Error", wxOK | wxCENTRE);
        return false;
    }
    close(fd);
    int status = 1;
    if (write_scene_snapshot(name)) {
        const std::string program = renderer_path();
        const std::string width = std::to_string(w), height = std::to_string(h);
        const char* argv[] = {program.c_str(), name.c_str(), width.c_str(), height.c_str(), out_path.c_str(),
                              nullptr};
        const long code = wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NOEVENTS);
        status = code >= 0 && code <= 5 ? static_cast<int>(code) : 1;
    }
    std::remove(name.c_str());
    if (status != 0) kaldex::ask(offscreen_message(status), "Error", wxOK | wxCENTRE);
    return status == 0;
}
