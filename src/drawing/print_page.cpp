/*
 * Prints the 3D picture as one page: the toolkit calls OnPrintPage, DrawPage sets up wxgen and the
 * page's scale, origin and clipping with the help of print_frame, and wxprintgl renders the
 * picture off screen and copies it over. The page's DC travels from DrawPage to doprintgraph
 * through wxgen_gui.cur_dc, so it has to be set before that call.
 */
#include "drawing/print_page.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/shell_calls.h"
#include "blocks.h"
#include "drawing/device_lines.h"
#include "drawing/device_mapping.h"
#include "drawing/wxgen_gui.h"
#include "offscreen_image.h"
#include "ui_utils.h"

bool MyPrintout::OnBeginDocument(int start_page, int end_page) {
    return wxPrintout::OnBeginDocument(start_page, end_page);
}

void MyPrintout::GetPageInfo(int* min_page, int* max_page, int* from, int* to) {
    *min_page = *max_page = *from = *to = 1;
}

bool MyPrintout::OnPrintPage(int) {
    wxDC* dc = GetDC();
    if (!dc) return false;
    dc->SetMapMode(wxMM_TEXT);
    dc->SetUserScale(1.0, 1.0);
    DrawPage(dc);
    return true;
}

PrintFrame print_frame(int w, int h, double dpi) {
    PrintFrame f;
    if (wxgen.print_output_type == output_type_full_page) {
        // Margins are in inches: a page 2480 dots wide at 300 dpi with 0.5 inch on both sides
        // leaves 2180.
        f.width = w - (wxgen.page_margin_left + wxgen.page_margin_right) * dpi;
        f.height = h - (wxgen.page_margin_top + wxgen.page_margin_bottom) * dpi;
    } else {
        f.width = wxgen.print_frame_size_x * dpi;
        f.height = wxgen.print_frame_size_y * dpi;
        f.offset_x = wxgen.print_frame_offset_x * dpi;
        f.offset_y = wxgen.print_frame_offset_y * dpi;
    }
    f.iwidth = round_half_away(f.width);
    f.iheight = round_half_away(f.height);
    f.ioffset_x = round_half_away(f.offset_x);
    f.ioffset_y = round_half_away(f.offset_y);
    f.origin_x = static_cast<int>(wxgen.page_margin_left * dpi);
    f.origin_y = static_cast<int>(wxgen.page_margin_top * dpi);
    // Frame offsets count from the margins: a left margin of 0.5 inch and an offset of 1 inch at
    // 300 dpi put the left edge at 150 + 300 = 450.
    if (wxgen.print_output_type != output_type_full_page) {
        f.origin_x += f.ioffset_x;
        f.origin_y += f.ioffset_y;
    }
    return f;
}

void MyPrintout::DrawPage(wxDC* dc) {
    const int keep_bw = wxgen.screen_bw;
    int w = 0, h = 0;
    dc->GetSize(&w, &h);
    int ppi_x = 0, ppi_y = 0;
    GetPPIPrinter(&ppi_x, &ppi_y);
    const double dpi = wxgen.printer_dpi > 0 ? wxgen.printer_dpi : 300.0;
    // Printer pixels per drawing dot: a 600 ppi printer at 300 dpi gives 2, so 4960 pixels become
    // 2480 dots. A reported resolution of zero gives 1.
    const double s = (ppi_x > 0 ? ppi_x : dpi) / dpi;
    wxgen.output_dpi_x = dpi;
    wxgen.output_dpi_ratio = 1.0;
    w = static_cast<int>(w / s);
    h = static_cast<int>(h / s);
    dc->SetUserScale(s, s);
    wxgen_gui.cur_dc = dc;
    wxgen.screen_bw = wxgen.output_bw = wxgen.print_color ? 0 : 1;
    wxgen.device_dpi = wxgen.output_dpi_x;
    wxgen.dash_length_out = wxgen.dash_length * wxgen.output_dpi_x;
    wxgen.output_device = output_device_dc;
    wxgen.output_kind = output_kind_printer;
    const PrintFrame f = print_frame(w, h, dpi);
    // The device origin is in printer pixels, hence the factor s; the clipping region below is in
    // dots.
    dc->SetDeviceOrigin(static_cast<int>(f.origin_x * s), static_cast<int>(f.origin_y * s));
    dc->SetClippingRegion(0, 0, f.iwidth, f.iheight);
    doprintgraph(f.width, f.height, f.iwidth, f.iheight, f.offset_x, f.offset_y, f.ioffset_x, f.ioffset_y);
    wxgen.screen_bw = keep_bw;
    setwatch(0);
    enpeep();
}

// The offsets go unused because DrawPage has already moved the device origin to the frame.
void doprintgraph(double width, double height, int, int, double, double, int, int) {
    wxgen.output_orientation = 1;
    wxprintgl(wxgen_gui.cur_dc, width, height, 0, 0);
}

void wxprintgl(wxDC* dc, double width, double height, int x, int y) {
    const int W = static_cast<int>(width), H = static_cast<int>(height);
    if (!dc || W < 1 || H < 1) return;
    // Without "Background" the picture is rendered on white.
    const int keep_background = wxgen.background_color;
    if (!wxgen.print_background) wxgen.background_color = 0xFFFFFF;
    std::vector<unsigned char> rgb;
    const bool ok = kaldex::shell_calls().render_offscreen(W, H, rgb, {});
    // Put back before the check, so a failed render leaves the setting unchanged too.
    wxgen.background_color = keep_background;
    if (!ok) return;
    // With true, wxImage borrows the buffer of rgb without copying or freeing it, so rgb has to
    // outlive image.
    wxImage image(W, H, rgb.data(), true);
    wxBitmap bitmap(image);
    wxMemoryDC memory(bitmap);
    dc->Blit(x, y, W, H, &memory, 0, 0, wxCOPY, false);
    memory.SelectObject(wxNullBitmap);
}
