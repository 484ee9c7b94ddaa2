/*
 * Writes the 2D drawing as a PostScript page and delivers it to a file or to the print spooler;
 * ps_write_to_path and ps_spool take the page as a callback, so other pictures can use them too.
 * psout settles the page settings and the destination, then write_page emits prolog,
 * transformation and picture through ps_put. The stream is shared through wxgen.ps_file, which is
 * set only while write_body runs the callback. Failed writes are not reported line by line: they
 * are remembered, and the delivering function shows one message at the end.
 */
#include "drawing/ps_output.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "blocks.h"
#include "model/shell_calls.h"
#include "drawing/device_mapping.h"
#include "drawing/draw_driver.h"
#include "drawing/ps_primitives.h"
#include "model/output_file.h"
#include "perspective.h"
#include "textio.h"
#include "ui_utils.h"
#include "user_seam.h"

// Handed to posix_spawnp so that lpr runs with this program's environment.
extern char** environ;

namespace {

// The frame in dots, as given and with each value rounded; write_page uses the rounded ones for
// the translation.
struct Frame {
    double x0, y0, w, h;
    int X0, Y0, W, H;
};

}  // namespace

// PostScript's y axis points up, so offsets down the page are subtracted from the top margin line.
// With an 11 inch page, a 0.5 inch margin, 300 dpi, y0 = 0 and h = 3000, the box runs from 36 to
// 756 points.
void ps_comment_lines(double x0, double y0, double w, double h) {
    const double dpi = wxgen.ps_dpi;
    const double top = wxgen.ps_page_y - wxgen.ps_margin_y;
    double llx, urx;
    if (wxgen.ps_portrait) {
        llx = 72.0 * (x0 / dpi + wxgen.ps_margin_x);
        urx = 72.0 * ((x0 + w) / dpi + wxgen.ps_margin_x);
    } else {
        const double right = wxgen.ps_page_x - wxgen.ps_margin_x;
        llx = 72.0 * (right - (w + x0) / dpi);
        urx = 72.0 * (right - x0 / dpi);
    }
    const double lly = 72.0 * (top - (h + y0) / dpi);
    const double ury = 72.0 * (top - y0 / dpi);
    ps_put_format("%%%%BoundingBox: %d %d %d %d", round_half_away(llx), round_half_away(lly), round_half_away(urx),
                  round_half_away(ury));
    const std::string creator = "%%Creator: " + std::string(wxgen.version_string.utf8_str()) +
                                std::string(wxgen.release_date.utf8_str());
    ps_put(creator.c_str());
    char time[32], date[32];
    timeanddate(time, date);
    ps_put_format("%%%%CreationDate: %9s  Time: %9s", date, time);
    char title[sizeof wxgen.doc_title];
    std::snprintf(title, sizeof title, "%s", wxgen.doc_title);
    // A line break would end the comment, and the rest of the title would be read as PostScript
    // code.
    for (char* p = title; *p; ++p)
        if (*p == '\n' || *p == '\r') *p = ' ';
    ps_put_format("%%%%Title: %-63s", title);
}

namespace {

// Header, prolog, page transformation and (unless aborted) the picture.
void write_page(const crystal_model& m, drawing_state& ds, const Frame& frame, bool file_mode, int print) {
    ps_put("%!PS-Adobe-3.0 EPSF-3.0");
    if (file_mode) ps_comment_lines(frame.x0, frame.y0, frame.w, frame.h);
    ps_put("true setstrokeadjust");
    ztdict(ds);
    const float s = static_cast<float>(72.0 / wxgen.ps_dpi);
    // The negative y scale makes dots count downwards as the drawing code expects; at 300 dpi the
    // factors are 0.2400 and -0.2400.
    ps_put_format("%7.4f %7.4f scale", static_cast<double>(s), static_cast<double>(-s));
    const long double dpi = wxgen.ps_dpi;
    // The translation is in the flipped dots set just before, hence the minus sign: an 11 inch
    // page with a 0.5 inch margin, 300 dpi and Y0 = 0 gives -3150, which is 756 points up.
    const float ty = static_cast<float>(-((wxgen.ps_page_y - static_cast<long double>(wxgen.ps_margin_y)) * dpi - frame.Y0));
    const float tx = wxgen.ps_portrait
                         ? static_cast<float>(frame.X0 + wxgen.ps_margin_x * dpi)
                         : static_cast<float>((wxgen.ps_page_x - static_cast<long double>(wxgen.ps_margin_x)) * dpi -
                                              (frame.W + frame.X0));
    ps_put_format("%10.2f%10.2f translate", static_cast<double>(tx), static_cast<double>(ty));
    wxgen.output_orientation = wxgen.ps_portrait;
    // Copies, because the frame is const; drawforpostsc gets the values as they stand after
    // prsets.
    double x0 = frame.x0, y0 = frame.y0, w = frame.w, h = frame.h;
    int W = frame.W, H = frame.H, X0 = frame.X0, Y0 = frame.Y0;
    prsets(ds, x0, y0, w, h, W, H, X0, Y0);
    // An aborted page stops without showpage, and ps_spool then does not hand it to the spooler.
    if (wxgen.calc_abort) return;
    drawforpostsc(m, ds, print, x0, y0, w, h);
    ps_put("end showpage");
}

// Write the body into the open stream as the PostScript device; false when a line failed.
bool write_body(std::FILE* stream, const std::function<void()>& body) {
    wxgen.ps_file = stream;
    // Must come before the body, or a failure from an earlier output would count against this one.
    ps_reset_write_state();
    wxgen.output_device = output_device_postscript;
    wxgen.output_kind = output_kind_postscript;
    body();
    // From here on ps_put does nothing, so late drawing calls can't reach a stream about to be
    // closed.
    wxgen.ps_file = nullptr;
    wxgen.output_device = output_device_screen;
    return ps_write_ok();
}

Frame make_frame(double x0, double y0, double w, double h) {
    return {x0, y0, w, h, round_half_away(x0), round_half_away(y0), round_half_away(w), round_half_away(h)};
}

void error(const std::string& text) { kaldex::ask(text, "Error", wxOK | wxICON_ERROR); }

constexpr const char* open_failed = "Error opening PostScript output file";
constexpr const char* write_failed_message = "Error writing PostScript output file";

std::string temp_folder() {
    // An empty TMPDIR counts as unset.
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

}  // namespace

bool ps_write_to_path(const char* path, const std::function<void()>& body) {
    OutputFile out;
    if (!out.open(path)) {
        error(out.failure(open_failed));
        return false;
    }
    // The errno kept by ps_put goes to the file object before commit, so a failed line and a
    // failed close or rename end in the same single message.
    if (!write_body(out.stream(), body)) out.fail(ps_write_error());
    if (!out.commit()) {
        error(out.failure(write_failed_message));
        return false;
    }
    return true;
}

void ps_spool(const std::function<void()>& body) {
    std::string temp = temp_folder() + "/kaldexXXXXXX";
    // mkstemp replaces the six X in place, so it needs the string's own writable buffer, and
    // creates the file under that new name.
    const int fd = mkstemp(temp.data());
    std::FILE* stream = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (!stream) {
        // Without a stream nothing else owns the descriptor, so it is closed here; later fclose
        // does that.
        if (fd >= 0) {
            ::close(fd);
            std::remove(temp.c_str());
        }
        error(open_failed);
        return;
    }
    bool written = write_body(stream, body);
    // The flush and close calls stand left of "&& written" so that they run even after an earlier
    // failure; the other way round the stream would stay open.
    written = std::fflush(stream) == 0 && !std::ferror(stream) && written;
    written = std::fclose(stream) == 0 && written;
    if (!written) {
        error(write_failed_message);
    } else if (!wxgen.calc_abort) {
        // The stream is already closed, so lpr reads the complete page.
        const int status = run_spooler(temp.c_str());
        if (status != 0) {
            const std::string text = status < 0 ? std::string("The print spooler \"lpr\" could not be run.")
                                                : "The print spooler \"lpr\" failed (exit status " +
                                                      std::to_string(status) + ").";
            error(text);
        }
    }
    // run_spooler has waited for lpr to end, so the file is not taken away while it is being read.
    std::remove(temp.c_str());
}

bool psout_to_path(const crystal_model& m, drawing_state& ds, const char* path, bool file_mode, double x0, double y0,
                   double w, double h, int print) {
    const Frame frame = make_frame(x0, y0, w, h);
    return ps_write_to_path(path, [&] { write_page(m, ds, frame, file_mode, print); });
}

int run_spooler(const char* path) {
    char program[] = "lpr";
    std::string file = path;
    char* argv[] = {program, file.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number instead of -1, so any non-zero result means failure.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait; only other errors give up.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void drawforpostsc(const crystal_model& m, drawing_state& ds, int print, double x0, double y0, double w, double h) {
    // Height goes first here. The clip must be in place before anything is drawn.
    pslcap(h, w);
    wxgen.device_dpi = wxgen.ps_dpi;
    if (ds.display_mode == display_mode_section) {
        // The flag is raised only for the time of the section drawing and cleared again
        // afterwards.
        ds.zone_drawing_active = 1;
        if (wxgen.scale_mode == scale_mode_each_view && m.nsection_corners > 0)
            maxscale(w / 2.0, h / 2.0, wxgen.scale_output);
        secmas(ds);
        ds.zone_drawing_active = 0;
    } else {
        prinloop(m, ds);
    }
}

void psout(const crystal_model& m, drawing_state& ds, double x0, double y0, double w, double h, int print) {
    // Values too small to be real settings are replaced in wxgen itself, so they stay for later
    // output: 300 dpi and a page of 8.5 by 11 inches.
    if (wxgen.ps_dpi < 30.0) wxgen.ps_dpi = 300.0;
    if (wxgen.ps_page_x < 1.0) wxgen.ps_page_x = 8.5;
    if (wxgen.ps_page_y < 1.0) wxgen.ps_page_y = 11.0;
    const bool file_mode = wxgen.ps_destination == 1;
    std::string path;
    if (file_mode && !kaldex::shell_calls().request_output_file("Write an EPS File", "eps", "EPS files", path)) {
        kaldex::ask("Failed to open file", "Message");
        wxgen.calc_abort = 1;
        return;
    }
    setarrow();
    stpeep();
    if (file_mode) {
        psout_to_path(m, ds, path.c_str(), true, x0, y0, w, h, print);
    } else {
        // Spooled pages pass file_mode as false and so carry no bounding box or title lines.
        const Frame frame = make_frame(x0, y0, w, h);
        ps_spool([&] { write_page(m, ds, frame, false, print); });
    }
    wxgen.output_device = output_device_screen;
    enpeep();
    setarrow();
}
