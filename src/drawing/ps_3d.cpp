/*
 * Renders the 3D view off screen and writes its pixels as a one-page PostScript image, to a file
 * the user names or to the print spooler. ps3dout fixes the image size, asks for the path, sets
 * the output state in wxgen and gets the encoded samples. Only then does write_eps3d run, inside
 * ps_write_to_path or ps_spool, because they open the stream that ps_put writes to. The samples go
 * through runlength_encode and then ascii85_encode, so the image dictionary names the two decoders
 * in the opposite order.
 */
#include "drawing/ps_3d.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/shell_calls.h"
#include "blocks.h"
#include "drawing/device_mapping.h"
#include "drawing/ps_output.h"
#include "drawing/ps_primitives.h"
#include "offscreen_image.h"
#include "ui_utils.h"
#include "user_seam.h"

namespace {

// Literal run of n bytes (1..128) or a repeat of one byte n times (2..128).
void put_literal(std::string& out, const unsigned char* p, std::size_t n) {
    // The length byte is n - 1, so 0 to 127 stands for 1 to 128 bytes; n must not be 0.
    out += static_cast<char>(n - 1);
    out.append(reinterpret_cast<const char*>(p), n);
}

// The frame corners on the page in points: left, bottom.
void frame_origin_points(double x0, double y0, double w, double h, double& left, double& bottom) {
    const double dpi = wxgen.ps_dpi;
    const double top = wxgen.ps_page_y - wxgen.ps_margin_y;
    const double right = wxgen.ps_page_x - wxgen.ps_margin_x;
    // Portrait counts x0 from the left margin, landscape counts it inwards from the right margin.
    left = wxgen.ps_portrait ? x0 / dpi + wxgen.ps_margin_x : right - (w + x0) / dpi;
    bottom = top - (h + y0) / dpi;
    left *= 72.0;
    bottom *= 72.0;
}

void write_image_dictionary(int W, int H, double w, double h) {
    ps_put("/DeviceRGB setcolorspace");
    ps_put("<<");
    ps_put(" /ImageType 1");
    ps_put_format(" /Width %d", W);
    ps_put_format(" /Height %d", H);
    ps_put(" /BitsPerComponent 8");
    ps_put(" /Decode [0 1 0 1 0 1]");
    // The negative height maps the top of the unit square to sample row 0, so the first row is
    // drawn uppermost.
    ps_put_format(" /ImageMatrix [%10.2f 0 0 %10.2f 0 %10.2f]", w, -h, h);
    ps_put(" /DataSource currentfile /ASCII85Decode filter /RunLengthDecode filter");
    ps_put(">> image");
}

// The output state for the picture: the 2D primitives draw nothing more.
void set_picture_state() {
    wxgen.output_device = output_device_eps3d_end;
    wxgen.output_kind = output_kind_raster;
    wxgen.calc_abort = 0;
    wxgen.output_orientation = wxgen.ps_portrait;
    wxgen.device_dpi = wxgen.ps_dpi;
    wxgen.output_bw = wxgen.ps_bw ? 1 : 0;
    wxgen.output_dpi_ratio = 1.0;
    wxgen.output_dpi_x = wxgen.output_dpi_y = wxgen.ps_dpi;
    wxgen.dash_length_out = wxgen.ps_dpi * wxgen.dash_length;
}

// The rendered picture's samples for the EPS file at path (none when spooled), or an empty string
// when it could not be drawn (reported).
std::string picture_samples(int W, int H, const std::string& path) {
    std::vector<unsigned char> rgb;
    if (!kaldex::shell_calls().render_offscreen(W, H, rgb, {"Error writing PostScript output file", path})) return {};
    // The encoded text ends with "~>" even without data, so an empty result can only mean a failed
    // rendering.
    return ascii85_encode(runlength_encode(rgb.data(), rgb.size()));
}

void write_eps3d(bool file_mode, double x0, double y0, double w, double h, int W, int H, const std::string& samples) {
    ps_put("%!PS-Adobe-3.0 EPSF-3.0");
    if (file_mode) ps_comment_lines(x0, y0, w, h);
    ps_put("userdict begin");
    double left = 0, bottom = 0;
    frame_origin_points(x0, y0, w, h, left, bottom);
    ps_put_format("%10.2f%10.2f translate", left, bottom);
    // The image fills a unit square, so this scale gives its size in points: 1200 dots at 300 dpi
    // become 288.
    ps_put_format("%9.1f %9.1f scale", 72.0 * w / wxgen.ps_dpi, 72.0 * h / wxgen.ps_dpi);
    write_image_dictionary(W, H, w, h);
    std::size_t at = 0;
    // Goes line by line because ps_put adds the newline itself; the last piece has none and ends
    // the loop.
    while (at < samples.size()) {
        const std::size_t end = samples.find('\n', at);
        ps_put(samples.substr(at, end - at).c_str());
        if (end == std::string::npos) break;
        at = end + 1;
    }
    ps_put("end showpage");
    ps_put("%%EOF");
}

}  // namespace

int ps3d_image_width(double w) {
    const int W = round_half_away(w);
    // A width of 1001 leaves rest 1 and becomes 1004.
    const int rest = W % 4;
    return rest == 0 ? W : W + 4 - rest;
}

std::string runlength_encode(const unsigned char* data, std::size_t n) {
    std::string out;
    std::size_t i = 0, literal = 0;  // literal: start of the pending literal run
    auto flush = [&](std::size_t end) {
        while (literal < end) {
            const std::size_t count = std::min<std::size_t>(128, end - literal);
            put_literal(out, data + literal, count);
            literal += count;
        }
    };
    while (i < n) {
        std::size_t run = 1;
        while (i + run < n && run < 128 && data[i + run] == data[i]) ++run;
        // Runs of one or two bytes stay in the pending literal, as a repeat code would save
        // nothing there. A A A A B C gives 253 A, then 1 B C, then 128.
        if (run >= 3) {
            flush(i);
            // Repeat codes are 257 - run: a run of 3 gives 254, the longest run of 128 gives 129,
            // so 128 stays free as the end mark.
            out += static_cast<char>(257 - run);
            out += static_cast<char>(data[i]);
            i += run;
            literal = i;
        } else {
            i += run;
        }
    }
    flush(n);
    out += static_cast<char>(128);
    return out;
}

std::string ascii85_encode(const std::string& data) {
    std::string out;
    std::size_t column = 0;
    auto put = [&](char c) {
        out += c;
        if (++column == 64) {
            out += '\n';
            column = 0;
        }
    };
    for (std::size_t i = 0; i < data.size(); i += 4) {
        const std::size_t n = std::min<std::size_t>(4, data.size() - i);
        unsigned long word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = word << 8 | (k < n ? static_cast<unsigned char>(data[i + k]) : 0u);
        // The short form 'z' is valid only for a full group of four zero bytes; a shorter zero
        // group is written as digits.
        if (n == 4 && word == 0) {
            put('z');
            continue;
        }
        char digits[5];
        for (int k = 4; k >= 0; --k) {
            digits[k] = static_cast<char>('!' + word % 85);
            word /= 85;
        }
        // A last group of n bytes is padded with zeros but writes only n + 1 digits, which tells
        // the decoder its length. The single byte 128 becomes "J,".
        for (std::size_t k = 0; k < n + 1; ++k) put(digits[k]);
    }
    // Keeps the two characters of "~>" together within the 64 columns.
    if (column + 2 > 64) out += '\n';
    out += "~>";
    return out;
}

void ps3dout(double x0, double y0, double w, double h, int) {
    const int H = round_half_away(h);
    const int W = ps3d_image_width(w);
    // The frame grows with the image, so the added columns don't squeeze the picture.
    if (W != round_half_away(w)) w = W;
    wxgen.output_device = output_device_postscript;
    wxgen.output_kind = output_kind_postscript;
    const bool file_mode = wxgen.ps_destination == 1;
    std::string path;
    if (file_mode && !kaldex::shell_calls().request_output_file("Write an EPS File", "eps", "EPS files", path)) {
        wxgen.calc_abort = 1;
        return;
    }
    stpeep();
    set_picture_state();
    // Rendering comes before any file is opened, so a failed or zero-sized picture leaves an
    // existing target untouched.
    const std::string samples = W > 0 && H > 0 ? picture_samples(W, H, path) : std::string();
    if (!samples.empty()) {
        auto body = [&] { write_eps3d(file_mode, x0, y0, w, h, W, H, samples); };
        if (file_mode)
            ps_write_to_path(path.c_str(), body);
        else
            ps_spool(body);
    }
    wxgen.output_device = output_device_screen;
    enpeep();
}
