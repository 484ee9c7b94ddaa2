#include "movie_output.h"

#include <wx/defs.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "dialogs/base/filechooser.h"
#include "drawing/device_lines.h"
#include "drawing/device_mapping.h"
#include "drawing/files/swf_writer.h"
#include "drawing/platform_hooks.h"
#include "model/blocks.h"
#include "model/output_file.h"
#include "model/rotation.h"
#include "model/ui_utils.h"
#include "model/user_seam.h"
#include "raster_output.h"

double movie_angle_done = 0;

namespace {

enum class FrameSource { drawing_2d, opengl };

// Turn every crystal by angle degrees about the movie's axis of the viewer's frame.
void turn_about_movie_axis(double angle) {
    for (int i = 1; i <= 3; ++i) wxgen.rot_angles[i] = 0;
    wxgen.rot_angles[std::clamp(wxgen.movie_axis, 0, 2) + 1] = 1;
    rdiag(wxgen.view_matrix);
    rotmat(angle);
    rotate(0);
}

// The picture of the present orientation for the movie file chosen; false after its message.
bool draw_frame(FrameSource source, double w, double h, unsigned background, const std::string& chosen,
                wxImage& image) {
    if (source == FrameSource::opengl)
        return offscreen_picture(static_cast<int>(w), static_cast<int>(h), image, {"Movie File Write Failed", chosen});
    if (wxgen.output_bw) {
        kaldex::ask("B/w raster output not currently available", "Message", wxOK);
        return false;
    }
    image = raster_picture(background, w, h);
    return true;
}

// Draw, add and turn until the last frame; false when a frame failed.
bool record_frames(SwfMovie& movie, FrameSource source, double w, double h, unsigned background,
                   const std::string& chosen) {
    for (int frame = 0; frame < max_movie_frames; ++frame) {
        wxImage image;
        if (!draw_frame(source, w, h, background, chosen, image)) return false;
        if (!movie.add_frame(image.GetData(), image.GetWidth(), image.GetHeight())) {
            kaldex::ask("Raster File Write Failed", "Error", wxOK);
            return false;
        }
        if (!movie_inloop(0, 0)) break;
    }
    return true;
}

// The movie from the file choice to the crystal turned back; true when the file was written.
bool make_movie(FrameSource source, double w, double h) {
    // Refused before the file is asked for: the 2D frames cannot be 1-bit pictures.
    if (source == FrameSource::drawing_2d && wxgen.output_bw) {
        kaldex::ask("B/w raster output not currently available", "Message", wxOK);
        return false;
    }
    std::string chosen;
    if (!getfilename(choose_to_write, "Write a Flash movie file", "swf", "Flash movie file", chosen)) {
        wxgen.calc_abort = 1;
        return false;
    }
    // A file that cannot be written is told before any frame is drawn.
    int why = 0;
    if (!output_target_writable(chosen.c_str(), &why)) {
        kaldex::ask(file_failure_text("Movie File Write Failed", chosen, why), "Error", wxOK);
        return false;
    }
    unsigned background = 0;
    if (source == FrameSource::drawing_2d) {
        wxgen.output_busy = true;
        background = raster_background(w);
    }
    SwfMovie movie(round_half_away(w) + 1, round_half_away(h) + 1, wxgen.movie_fps);
    movie_preloop();
    stpeep();
    setwatch(1);
    movie_angle_done = 0;
    bool written = record_frames(movie, source, w, h, background, chosen);
    if (written) written = save_movie_file(movie, chosen);
    movie_endloop(0);
    rdiag(wxgen.view_matrix);
    enpeep();
    setwatch(0);
    return written;
}

}  // namespace

bool save_movie_file(const SwfMovie& movie, const std::string& path) {
    OutputFile file;
    if (movie.save(file, path)) return true;
    kaldex::ask(file.failure("Movie File Write Failed"), "Error", wxOK);
    return false;
}

bool movie_inloop(int, int) {
    if (movie_angle_done + wxgen.movie_increment > wxgen.movie_max_rotation) return false;
    turn_about_movie_axis(wxgen.movie_increment);
    movie_angle_done += wxgen.movie_increment;
    return true;
}

void movie_endloop(int) {
    // Negative increments turn the other way: they are turned back too.
    if (movie_angle_done != 0) turn_about_movie_axis(-movie_angle_done);
}

bool wximgoutloop(int mode, double w, double h, int swf) {
    (void)mode;
    (void)swf;
    wxgen.device_offset_x = w / 2;
    wxgen.device_offset_y = h / 2;
    wxgen.output_dpi_ratio = 1;
    titlerecenter();
    return make_movie(FrameSource::drawing_2d, w, h);
}

bool wximgout3dloop(double w, double h, int swf) {
    (void)swf;
    return make_movie(FrameSource::opengl, w, h);
}
