// kaldex_render: draws the 3D scene of a snapshot off screen with OSMesa and writes it as a
// binary PPM picture. Usage: kaldex_render SNAPSHOT WIDTH HEIGHT OUTPUT
// Exit status: 0 written, 1 bad arguments or snapshot, 2 "OSMesaCreateContext failed!",
// 3 "Alloc image buffer failed!", 4 "OSMesaMakeCurrent failed!", 5 the picture could not be written.
#include <GL/osmesa.h>
#include <GL/gl.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "gl_labels.h"
#include "gl_scene.h"
#include "offscreen_image.h"
#include "scene_snapshot.h"
#include "model/blocks.h"

namespace {

int fail(int code, const char* message) {
    std::fprintf(stderr, "%s\n", message);
    return code;
}

struct ContextCloser {
    void operator()(osmesa_context* c) const { OSMesaDestroyContext(c); }
};

}  // namespace

int main(int argc, char** argv) {
    // Past the file-size limit a write fails with EFBIG and is reported, instead of a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc != 5) return fail(1, "usage: kaldex_render SNAPSHOT WIDTH HEIGHT OUTPUT");
    const long width = std::strtol(argv[2], nullptr, 10);
    const long height = std::strtol(argv[3], nullptr, 10);
    if (width < 1 || height < 1 || width > max_picture_side || height > max_picture_side)
        return fail(1, "picture size out of range");
    std::string error;
    if (!read_scene_snapshot(bc, argv[1], error)) return fail(1, error.c_str());

    std::unique_ptr<osmesa_context, ContextCloser> ctx(OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr));
    if (!ctx) return fail(2, "OSMesaCreateContext failed!");
    std::vector<unsigned char> pixels;
    try {
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    } catch (const std::bad_alloc&) {
        return fail(3, "Alloc image buffer failed!");
    }
    if (!OSMesaMakeCurrent(ctx.get(), pixels.data(), GL_UNSIGNED_BYTE, int(width), int(height)))
        return fail(4, "OSMesaMakeCurrent failed!");

    // Labels come from the X core fonts when a display is at hand.
    Display* display = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
    scene_x_display = display;
    scene_context_id = 1;

    const double w = static_cast<double>(width), h = static_cast<double>(height);
    wxgen.center_x = w * 0.5;
    wxgen.center_y = h * 0.5;
    // The picture is drawn whatever an earlier calculation reported: the drawing stops on the flag.
    wxgen.calc_abort = 0;
    setup3d(bc, w * 0.5, h * 0.5);
    ComDraw3d(bc, bc, 0, w * 0.5, h * 0.5, 0.0, h, 1);
    glFinish();
    cleanup3d();

    rgba_to_rgb(pixels.data(), int(width), int(height));
    flip_rows(pixels.data(), int(width), int(height));
    const bool written = write_ppm(argv[4], pixels.data(), int(width), int(height));
    const int why = errno;
    scene_x_display = nullptr;
    if (display) XCloseDisplay(display);
    return written ? 0 : fail(5, std::strerror(why ? why : EIO));
}
