// The lowest layer of the 2D drawing: the few device operations the line, colour and fill
// routines need. The toolkit device context in wxgen_gui.cur_dc implements it; tests put a
// recorder in its place.
#pragma once

#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxFont;

enum class PenKind {
    line,        // the drawing pen (bc_gui.draw_pen) in a colour and a width
    white,       // stock white pen
    transparent  // stock transparent pen: no outline
};

enum class BrushKind {
    solid,    // the drawing brush (bc_gui.draw_brush) in a colour
    stipple,  // the drawing brush in black with a pattern bitmap as stipple
    white     // stock white brush
};

class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    // Make colour (packed) the background and fill the whole device with it.
    virtual void clear(int colour) = 0;
    // Select a pen; colour and width (dots) are used by PenKind::line only.
    virtual void select_pen(PenKind kind, int colour, int width) = 0;
    // Select a brush; colour is used by BrushKind::solid, stipple (pattern bitmap 1..64) by
    // BrushKind::stipple.
    virtual void select_brush(BrushKind kind, int colour, int stipple) = 0;
    // One line between two device points with the current pen.
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // Filled polygon of n device points (odd-even rule) with the current brush and pen.
    virtual void polygon(int n, const wxPoint* points) = 0;
    virtual void select_font(const wxFont& font) = 0;

    // Text in the current font: its colour, its extent, and the text with its top-left corner
    // at a device point.
    virtual void text_colour(int colour) { (void)colour; }
    virtual wxSize text_extent(const wxString& text) {
        (void)text;
        return wxSize(0, 0);
    }
    virtual void text(const wxString& text, int x, int y) { (void)text, (void)x, (void)y; }
    // Rectangle filled with the current brush and outlined with the current pen.
    virtual void rectangle(int x, int y, int width, int height) { (void)x, (void)y, (void)width, (void)height; }
    // Outline of the ellipse in the box (x, y, width, height) with the current pen, not filled.
    virtual void ellipse(int x, int y, int width, int height) { (void)x, (void)y, (void)width, (void)height; }

    // How the passes that follow combine with the picture: wxCOPY, wxOR or wxAND.
    virtual void set_logical_function(wxRasterOperationMode function) = 0;
    // A pass drawn between these two calls is combined with the picture by the logical
    // function when it ends (the toolkit cannot AND, so each pass is drawn apart and merged).
    virtual void begin_layer() = 0;
    virtual void end_layer() = 0;

    // A named part of a view starts (fills, striations, back edges ...). Devices ignore it;
    // recorders keep it.
    virtual void mark(const char* part) { (void)part; }
};

// The target all 2D drawing goes to: the one set by set_draw_target, else the device context
// wxgen_gui.cur_dc (nothing is drawn while that is null).
DrawTarget& draw_target();

// Route the drawing to target (nullptr: back to the device context); returns the previous one.
DrawTarget* set_draw_target(DrawTarget* target);
