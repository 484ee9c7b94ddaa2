/*
 * Draws the current picture into an image and saves it in the raster format chosen in wxgen. For
 * 2D output, wximgout asks for a path, gets the background colour, and raster_picture redirects
 * the shared drawing context to a memory bitmap while the normal drawing code runs. For 3D output,
 * wximgoutgl takes the pixels from the off-screen renderer through offscreen_picture. Both end in
 * save_picture_file, which encodes in memory and reports a failed write to the user. Much of the
 * drawing state passes through wxgen and wxgen_gui, so the order of the assignments matters.
 */
#include "raster_output.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>

#include "dialogs/base/filechooser.h"
#include "drawing/draw_driver.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/output_file.h"
#include "model/perspective.h"
#include "model/ui_utils.h"
#include "model/user_seam.h"
#include "offscreen_render.h"

namespace {

struct RasterType {
    const char* ext;
    const char* description;
    wxBitmapType type;
};

const RasterType& raster_type() {
    static const RasterType types[] = {{"bmp", "Windows bitmap file", wxBITMAP_TYPE_BMP},
                                       {"pcx", "PC Paintbrush file", wxBITMAP_TYPE_PCX},
                                       {"tif", "TIFF File", wxBITMAP_TYPE_TIFF},
                                       {"png", "PNG File", wxBITMAP_TYPE_PNG}};
    // The stored type counts from 1. The clamp keeps the index in the table: 0 gives BMP and 9
    // gives PNG.
    return types[std::clamp(wxgen.raster_file_type, 1, 4) - 1];
}

bool choose_raster_file(wxString& path) {
    const RasterType& t = raster_type();
    std::string chosen;
    if (!getfilename(choose_to_write, "Write a raster file", t.ext, t.description, chosen)) return false;
    path = wxString::FromUTF8(chosen);
    return true;
}

void save_image(const wxImage& image, const wxString& path) { save_picture_file(image, path, raster_type().type); }

// Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain cast would give 2 and
// -2.
long round_half_away_long(double v) { return static_cast<long>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// Draws through wxgen_gui.cur_dc, which the caller must have set. Height comes before width here,
// the reverse of raster_picture.
void drawforraster(unsigned background, double height, double width) {
    wxDC* dc = wxgen_gui.cur_dc;
    // Red is in the low byte: 0x0080ff gives red 255, green 128, blue 0. Black-and-white output
    // skips this and clears with the context's own background.
    if (!wxgen.output_bw) dc->SetBackground(wxBrush(wxColour(background & 0xff, (background >> 8) & 0xff, (background >> 16) & 0xff)));
    dc->Clear();
    if (bc.display_mode == display_mode_section) {
        // Raised only while secmas draws the section, and lowered straight after.
        bc.zone_drawing_active = 1;
        if (wxgen.scale_mode == scale_mode_each_view && bc.nsection_corners > 0) maxscale(width / 2, height / 2, wxgen.scale_output);
        secmas(bc);
        bc.zone_drawing_active = 0;
    } else {
        prinloop(bc, bc);
    }
}

}  // namespace

bool save_picture_file(const wxImage& image, const wxString& path, wxBitmapType type) {
    // The handlers are registered once, when the wanted format has none yet; without one SaveFile
    // could not encode the image.
    if (!wxImage::FindHandler(type)) wxInitAllImageHandlers();
    // The image is encoded in memory and written through the safe output file, whose flush and
    // close are checked: the toolkit's own file save reports success after failed writes.
    const std::string target(path.utf8_str());
    OutputFile out;
    bool ok = out.open(target.c_str());
    if (ok) {
        wxMemoryOutputStream encoded;
        ok = image.IsOk() && image.SaveFile(encoded, type) && encoded.IsOk();
        if (ok) {
            const wxStreamBuffer* buffer = encoded.GetOutputStreamBuffer();
            out.write(buffer->GetBufferStart(), static_cast<std::size_t>(encoded.GetLength()));
            // The result of the write is not looked at here; commit decides whether the save
            // counts as done.
            ok = out.commit();
        } else {
            // An encoding failure brings no system error with it, so out is given EINVAL before
            // its failure text is shown below.
            out.fail(EINVAL);
        }
    }
    if (!ok) kaldex::ask(out.failure("Raster File Write Failed"), "Error", wxOK);
    return ok;
}

wxImage raster_picture(unsigned background, double w, double h) {
    // At least one pixel each way, because a bitmap cannot have a zero size: 0.3 rounds to 0 and
    // becomes 1, while 10.5 becomes 11.
    const long iw = std::max(1L, round_half_away_long(w)), ih = std::max(1L, round_half_away_long(h));
    wxBitmap bitmap(static_cast<int>(iw), static_cast<int>(ih), wxgen.output_bw ? 1 : wxBITMAP_SCREEN_DEPTH);
    wxDC* keep_dc = wxgen_gui.cur_dc;
    {
        // dc lives only in this block, so cur_dc, which points to it meanwhile, is put back right
        // after the block.
        wxMemoryDC dc(bitmap);
        dc.SetDeviceOrigin(0, 0);
        dc.SetUserScale(1, 1);
        wxgen_gui.cur_dc = &dc;
        wxgen.output_device = output_device_dc;
        wxgen.output_kind = output_kind_raster;
        // Copies the offset that wximgout has set, so device_offset_x must be right before this
        // function is called.
        wxgen.frame_origin_x = wxgen.device_offset_x;
        drawforraster(background, h, w);
        // The bitmap must leave the memory context before it is converted to an image.
        dc.SelectObject(wxNullBitmap);
    }
    wxgen_gui.cur_dc = keep_dc;
    return bitmap.ConvertToImage();
}

unsigned raster_background(double w) {
    bool unused_flag = false;
    int unused_count = 0;
    // Only the returned colour is wanted; the two reference arguments receive results that are
    // dropped.
    return static_cast<unsigned>(presegloop(bc, bc, 0, unused_flag, unused_count, w));
}

void wximgout(int mode, double w, double h) {
    (void)mode;
    // Half the size puts the offsets at the middle of the picture: 750 for a width of 1500.
    wxgen.device_offset_x = w / 2;
    wxgen.device_offset_y = h / 2;
    wxgen.output_dpi_ratio = 1;
    // Refused before the file is asked for: the writer cannot save a 1-bit picture.
    if (wxgen.output_bw) {
        kaldex::ask("B/w raster output not currently available", "Message", wxOK);
        return;
    }
    wxString path;
    if (!choose_raster_file(path)) return;
    wxgen.output_busy = true;
    save_image(raster_picture(raster_background(w), w, h), path);
    setarrow();
}

bool offscreen_picture(int w, int h, wxImage& image, const kaldex::PictureFile& file) {
    if (w < 1 || h < 1) {
        kaldex::ask("Raster File Write Failed", "Error", wxOK);
        return false;
    }
    // Labels take the output's resolution, as in the 2D raster picture and the 3D EPS.
    const int keep_kind = wxgen.output_kind;
    wxgen.output_kind = output_kind_raster;
    std::vector<unsigned char> rgb;
    const bool drawn = render_offscreen(w, h, rgb, file);
    // Restored before the result is tested, so a failed rendering leaves output_kind as it was
    // too.
    wxgen.output_kind = keep_kind;
    if (!drawn) return false;
    // The pixels are left uncleared because the copy fills them; rgb has to hold three bytes a
    // pixel, w x h x 3 in all.
    image.Create(w, h, false);
    std::copy(rgb.begin(), rgb.end(), image.GetData());
    return true;
}

void wximgoutgl(double w, double h) {
    wxString path;
    if (!choose_raster_file(path)) return;
    wxImage image;
    const kaldex::PictureFile file{"Raster File Write Failed", std::string(path.utf8_str())};
    // The casts drop the fraction, so a width of 0.9 becomes 0 and is refused by
    // offscreen_picture. The path is asked for first because the renderer gets it in file.
    if (offscreen_picture(static_cast<int>(w), static_cast<int>(h), image, file)) save_image(image, path);
}
