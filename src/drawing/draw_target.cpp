// The device-context implementation of the drawing target, and the switch that tests use.
#include "drawing/draw_target.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <memory>

#include "drawing/bc_gui.h"
#include "drawing/colour_gui.h"
#include "drawing/wxgen_gui.h"

namespace {

wxColour colour_of(int packed) { return cref2wx(static_cast<unsigned int>(packed)); }

// Draws on wxgen_gui.cur_dc, whatever it points at when a call comes.
class DcTarget final : public DrawTarget {
public:
    void clear(int colour) override {
        // The pointer is read afresh in every call, because begin_layer and end_layer switch it
        // between the device and the layer. With no device context set, the call does nothing.
        wxDC* dc = wxgen_gui.cur_dc;
        if (!dc) return;
        // The brush stays set in the device context after clearing, and begin_layer reads its
        // colour back as the ground of the merged picture.
        dc->SetBackground(wxBrush(colour_of(colour)));
        dc->Clear();
    }

    void select_pen(PenKind kind, int colour, int width) override {
        wxDC* dc = wxgen_gui.cur_dc;
        if (!dc) return;
        switch (kind) {
        case PenKind::line: {
            // One pen object is shared by all lines, so it is changed first and then handed to the
            // device context again. Widths below 1 are raised to 1.
            wxPen& pen = bc_gui.draw_pen;
            pen.SetColour(colour_of(colour));
            pen.SetWidth(width < 1 ? 1 : width);
            pen.SetStyle(wxPENSTYLE_SOLID);
            dc->SetPen(pen);
            break;
        }
        case PenKind::white:
            dc->SetPen(*wxWHITE_PEN);
            break;
        case PenKind::transparent:
            dc->SetPen(*wxTRANSPARENT_PEN);
            break;
        }
    }

    void select_brush(BrushKind kind, int colour, int stipple) override {
        wxDC* dc = wxgen_gui.cur_dc;
        if (!dc) return;
        wxBrush& brush = bc_gui.draw_brush;
        switch (kind) {
        case BrushKind::solid:
            brush.SetColour(colour_of(colour));
            brush.SetStyle(wxBRUSHSTYLE_SOLID);
            dc->SetBrush(brush);
            break;
        case BrushKind::stipple: {
            // Patterns count from 1. A number outside the table gives a null pointer and so ends
            // in the grey fallback instead of reading past the array.
            const wxBitmap* bitmap =
                (stipple >= 1 && stipple <= cap_fill_patterns) ? bc_gui.pattern_bitmaps[stipple] : nullptr;
            if (bitmap && bitmap->IsOk()) {
                brush.SetColour(*wxBLACK);
                brush.SetStipple(*bitmap);
            } else {
                // No pattern bitmaps (settings not read): a grey as dark as the pattern.
                const int step = (stipple - 1) % 32;
                // Stipple 1 gives step 0 and white (255), 17 gives 255 - 131 = 124, and 32 gives
                // black (0); 33 starts again at white. Stipple 0 would give step -1, which is
                // raised to 0.
                const int grey = 255 - 255 * (step < 0 ? 0 : step) / 31;
                brush.SetColour(wxColour(grey, grey, grey));
                brush.SetStyle(wxBRUSHSTYLE_SOLID);
            }
            dc->SetBrush(brush);
            break;
        }
        case BrushKind::white:
            dc->SetBrush(*wxWHITE_BRUSH);
            break;
        }
    }

    void line(int x1, int y1, int x2, int y2) override {
        if (wxDC* dc = wxgen_gui.cur_dc) dc->DrawLine(x1, y1, x2, y2);
    }

    void polygon(int n, const wxPoint* points) override {
        if (wxDC* dc = wxgen_gui.cur_dc) {
            // Points are read from points[0], so a caller with a buffer counting from 1 has to
            // pass the address of its first used entry. Under the odd-even rule an area enclosed
            // twice stays unfilled.
            if (n >= 2) dc->DrawPolygon(n, points, 0, 0, wxODDEVEN_RULE);
        }
    }

    void select_font(const wxFont& font) override {
        wxDC* dc = wxgen_gui.cur_dc;
        // A font that is not valid is ignored, and the one selected before stays in use.
        if (dc && font.IsOk()) dc->SetFont(font);
    }

    void text_colour(int colour) override {
        if (wxDC* dc = wxgen_gui.cur_dc) dc->SetTextForeground(colour_of(colour));
    }

    wxSize text_extent(const wxString& text) override {
        wxDC* dc = wxgen_gui.cur_dc;
        // Without a device context every text measures 0 by 0.
        return dc ? dc->GetTextExtent(text) : wxSize(0, 0);
    }

    void text(const wxString& text, int x, int y) override {
        if (wxDC* dc = wxgen_gui.cur_dc) dc->DrawText(text, x, y);
    }

    void rectangle(int x, int y, int width, int height) override {
        if (wxDC* dc = wxgen_gui.cur_dc) dc->DrawRectangle(x, y, width, height);
    }

    void ellipse(int x, int y, int width, int height) override {
        wxDC* dc = wxgen_gui.cur_dc;
        if (!dc) return;
        // The current brush is set aside and put back, so the ellipse is drawn as an outline only
        // and later fills keep their brush.
        const wxBrush brush = dc->GetBrush();
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        dc->DrawEllipse(x, y, width, height);
        dc->SetBrush(brush);
    }

    void set_logical_function(wxRasterOperationMode function) override {
        // Every function other than AND and OR means plain drawing. An open layer is ended before
        // op_ changes, because the merge in end_layer depends on the old value.
        if (function != wxAND && function != wxOR) {
            end_layer();
            op_ = wxCOPY;
            release_buffers();
            return;
        }
        // Setting the same function again keeps the passes merged so far.
        if (function == op_) return;
        end_layer();
        op_ = function;
        // The next begin_layer then starts a new picture from the background instead of adding to
        // an old one.
        have_picture_ = false;
    }

    void begin_layer() override {
        wxDC* dc = wxgen_gui.cur_dc;
        // In copy mode no layer is opened and drawing goes straight to the device. A second
        // begin_layer inside an open layer is ignored, so layers do not nest.
        if (!dc || op_ == wxCOPY || layer_dc_in_use_) return;
        const wxSize size = dc->GetSize();
        if (size.x <= 0 || size.y <= 0) return;

        // The picture is taken as the device cleared to its background; the passes are merged
        // into this copy of it and the copy is put back after every pass.
        if (!have_picture_ || picture_.GetSize() != size) {
            // If the device has no valid background, the neutral colour of the function is taken:
            // white for AND, black for OR.
            wxColour bg = dc->GetBackground().IsOk() ? dc->GetBackground().GetColour()
                                                     : (op_ == wxAND ? *wxWHITE : *wxBLACK);
            picture_.Create(size.x, size.y, false);
            picture_.SetRGB(wxRect(0, 0, size.x, size.y), bg.Red(), bg.Green(), bg.Blue());
            have_picture_ = true;
        }
        // The bitmap is reused while the size stays the same; what the last pass left in it is
        // wiped by the Clear below.
        if (!layer_.IsOk() || layer_.GetSize() != size) layer_.Create(size, 24);
        if (!layer_dc_) layer_dc_ = std::make_unique<wxMemoryDC>();
        layer_dc_->SelectObject(layer_);
        // Neutral ground: black adds nothing to OR, white takes nothing from AND.
        layer_dc_->SetBackground(op_ == wxAND ? *wxWHITE_BRUSH : *wxBLACK_BRUSH);
        layer_dc_->Clear();
        // Only the font is carried over from the device; its pen and brush are not.
        if (dc->GetFont().IsOk()) layer_dc_->SetFont(dc->GetFont());

        // The device is remembered before cur_dc is redirected, so that end_layer can draw the
        // result on it and switch back.
        device_ = dc;
        wxgen_gui.cur_dc = layer_dc_.get();
        layer_dc_in_use_ = true;
    }

    void end_layer() override {
        if (!layer_dc_in_use_) return;
        layer_dc_in_use_ = false;
        // The pointer is switched back only if it still names the layer; a device context set in
        // the meantime is left in place.
        if (wxgen_gui.cur_dc == layer_dc_.get()) wxgen_gui.cur_dc = device_;
        // The bitmap has to be released from the memory context before its pixels are read.
        layer_dc_->SelectObject(wxNullBitmap);

        const wxImage pass = layer_.ConvertToImage();
        // The loops below run over both buffers with one byte count, so the sizes must agree;
        // otherwise the pass is left out of the picture.
        if (pass.IsOk() && pass.GetSize() == picture_.GetSize()) {
            unsigned char* dst = picture_.GetData();
            const unsigned char* src = pass.GetData();
            const long n = 3L * picture_.GetWidth() * picture_.GetHeight();
            // The merge works on each colour byte. A pixel of (255, 0, 0) in one pass and (0, 255,
            // 255) in the other gives (255, 255, 255) with OR and (0, 0, 0) with AND.
            if (op_ == wxAND) {
                for (long i = 0; i < n; ++i) dst[i] &= src[i];
            } else {
                for (long i = 0; i < n; ++i) dst[i] |= src[i];
            }
        }
        // The whole merged picture is copied without a mask, so it replaces everything on the
        // device, including anything drawn there directly since clearing.
        if (device_) device_->DrawBitmap(wxBitmap(picture_), 0, 0, false);
        device_ = nullptr;
    }

private:
    void release_buffers() {
        // The memory context goes before the bitmap it draws on.
        layer_dc_.reset();
        layer_ = wxNullBitmap;
        picture_.Destroy();
        have_picture_ = false;
    }

    wxRasterOperationMode op_ = wxCOPY;
    std::unique_ptr<wxMemoryDC> layer_dc_;  // made on first use, after the toolkit has started
    wxBitmap layer_;                        // the pass being drawn
    wxImage picture_;                       // the passes merged so far
    bool have_picture_ = false;
    bool layer_dc_in_use_ = false;
    wxDC* device_ = nullptr;                // the device the layer stands in for
};

DcTarget dc_target;
DrawTarget* chosen_target = nullptr;

}  // namespace

// With no target chosen, drawing goes to the device context.
DrawTarget& draw_target() { return chosen_target ? *chosen_target : dc_target; }

DrawTarget* set_draw_target(DrawTarget* target) {
    // The previous target is returned so that the caller can put it back; null brings back the
    // device context. Only the pointer is stored, so the target must outlive its use here.
    DrawTarget* previous = chosen_target;
    chosen_target = target;
    return previous;
}
