// Reference for the start-up benchmark: the smallest toolkit program that shows a frame and draws
// in it, writing the program's "drawn" trace line to KALDEX_TEST_LOG on its first paint.
#include <wx/wx.h>

#include <cstdio>
#include <cstdlib>

namespace {

class Canvas : public wxPanel {
public:
    explicit Canvas(wxWindow* parent) : wxPanel(parent) { Bind(wxEVT_PAINT, &Canvas::on_paint, this); }

private:
    void on_paint(wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.DrawLine(0, 0, 100, 100);
        if (traced_) return;
        traced_ = true;
        const char* path = std::getenv("KALDEX_TEST_LOG");
        if (std::FILE* f = path ? std::fopen(path, "a") : nullptr) {
            std::fputs("drawn 0 0 1 1\n", f);
            std::fclose(f);
        }
    }
    bool traced_ = false;
};

class MinimalApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "minimal", wxDefaultPosition, wxSize(800, 600));
        new Canvas(frame);
        frame->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(MinimalApp);
