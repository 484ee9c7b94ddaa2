// Printing the 3D picture on one page through the toolkit's printing: the page becomes an output
// device of printer_dpi dots, and the off-screen picture of the frame is copied onto it.
#pragma once

#include <wx/print.h>

class MyPrintout : public wxPrintout {
public:
    explicit MyPrintout(const wxString& title = "My printout") : wxPrintout(title) {}
    ~MyPrintout() override = default;

    bool OnBeginDocument(int start_page, int end_page) override;
    void OnBeginPrinting() override {}
    bool HasPage(int page) override { return page == 1; }
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* min_page, int* max_page, int* from, int* to) override;

    // Set the page up as the output device and draw the picture of the frame on it.
    void DrawPage(wxDC* dc);
};

// The page's frame in 1/printer_dpi inch: size, offset and their integer copies.
struct PrintFrame {
    double width = 0, height = 0, offset_x = 0, offset_y = 0;
    int iwidth = 0, iheight = 0, ioffset_x = 0, ioffset_y = 0;
    int origin_x = 0, origin_y = 0;  // top-left corner of the frame on the page
};
// The frame of a page of w x h units at dpi units per inch, by print_output_type, the print
// frame and the page margins.
PrintFrame print_frame(int w, int h, double dpi);

// Draw the 3D picture for a frame of width x height dots into cur_dc.
void doprintgraph(double width, double height, int iwidth, int iheight, double offset_x, double offset_y,
                  int ioffset_x, int ioffset_y);

// Render the 3D picture of width x height pixels off screen and copy it onto dc at (x, y).
void wxprintgl(wxDC* dc, double width, double height, int x, int y);
