/*
 * Builds the graphics window and keeps its menus, canvas and side bars in step with the modes held
 * in wxgen and bc. The constructor resets shared state, builds the menus, has the shell bind its
 * commands and then lets setup_modes create a canvas for the drawing mode. One canvas exists at a
 * time, either the 2D or the OpenGL one, and active_canvas chooses between them for redraws and
 * resizing. A size event lays out canvas and bars through DoResize, asks for a repaint and may
 * mark the data as modified.
 */
#include "graphics_window.h"

#include <initializer_list>

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/time.h>

#include "base_canvas.h"
#include "gl_canvas.h"
#include "epi_panel.h"
#include "left_panel.h"
#include "right_panel.h"
#include "drawing/wxgen_gui.h"
#include "model/blocks.h"
#include "model/shell_calls.h"
#include "model/user_seam.h"
#include "dialogs/base/shell_globals.h"
#include "shell_rules.h"
#include "shell_services.h"
#include "shell_state.h"
#include "dialogs/base/shell_trace.h"
#include "model/formlist.h"
#include "data_edits.h"

// The window events; the commands, the idle and close handlers are bound by the shell's wiring
// (wire_graphics_window of grax_commands.h).
wxBEGIN_EVENT_TABLE(GraxFrame, wxFrame)
    EVT_PAINT(GraxFrame::OnPaint)
    EVT_SIZE(GraxFrame::OnSize)
wxEND_EVENT_TABLE()

GraxFrame* graphics_window() { return dynamic_cast<GraxFrame*>(grframe); }

GraxFrame::GraxFrame(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style)
    : wxFrame(parent, wxID_ANY, title, pos, size, style, "frame") {
    realcontinuous = false;
    bc.log_paint_errors = false;
    textflag = false;
    sectflag = false;
    wxgen.mouse_down = false;
    wxgen.mouse_capture = false;
    // The picture belongs to this window while it lives: the canvases fill the pointer and the
    // destructor deletes it.
    wxgen_gui.back_buffer = nullptr;
    wxgen.redraw_pending = 1;

    // The side panels take their places in the canvas rectangle; their controls come with them.
    SetAutoLayout(true);

    // The frame shows the circle arrow for the rotate kind; the canvas inside shows the rotate cursor.
    if (wxgen.cursor_kind == cursor_kind_rotate)
        SetCursor(cursor_slot(cursor_slot_circle_arrow));
    else if (wxgen.cursor_kind == cursor_kind_normal || wxgen.cursor_kind == cursor_kind_resize)
        SetCursor(canvas_cursor(wxgen.cursor_kind));
    wxgen.mouse_capture = false;

    // The menus exist before the shell's wiring receives the window, and the canvas comes last,
    // because setup_modes also corrects the modes it depends on.
    build_menus();
    kaldex::shell_calls().wire_graphics_window(*this);
    setup_modes();

    // The start window is hidden as long as this one exists; the destructor brings it back.
    if (iniframe) iniframe->Hide();
}

GraxFrame::~GraxFrame() {
    // The file history lives in wxgen_gui and outlasts the window, so it must forget this menu
    // before the menu is destroyed with the window.
    if (recentmenu) wxgen_gui.file_history.RemoveMenu(recentmenu);
    delete wxgen_gui.back_buffer;
    // The pointer is global, so it is cleared to keep later code from reading or deleting the
    // freed bitmap.
    wxgen_gui.back_buffer = nullptr;
    if (iniframe) {
        // A map notice of the start window that arrived after it was hidden leaves the toolkit
        // believing it is shown; hiding it first makes the show take effect.
        iniframe->Hide();
        iniframe->Show();
    }
    // The global is cleared only if it still names this window; a newer window that has taken its
    // place stays registered.
    if (grframe == this) grframe = nullptr;
}

namespace {

// The File menu; recent is its "Open Recent File" submenu.
wxMenu* make_file_menu(wxMenu* recent) {
    // The text after a tab in a label is the accelerator, which the toolkit handles without
    // further code. The optional third text is the help string shown for the item.
    wxMenu* menu = new wxMenu;
    menu->Append(ID_GRAX_NEW, "&New\tCtrl+N");
    menu->Append(ID_GRAX_OPEN, "&Open\tCtrl+O");
    menu->Append(ID_GRAX_CLOSE, "&Close\tCtrl+W");
    menu->Append(ID_GRAX_SAVE, "&Save\tCtrl+S");
    menu->Append(ID_GRAX_SAVEAS, "Save&As");
    menu->AppendSeparator();
    menu->Append(ID_GRAX_RECENT, "&Open Recent File", recent);
    menu->AppendSeparator();
    menu->Append(ID_GRAX_IMPORT, "&Import...", "Import File");
    menu->AppendSeparator();
    menu->Append(ID_GRAX_CALCULATE, "&Calculate");
    menu->AppendSeparator();
    menu->Append(ID_GRAX_PRINT, "&Print\tCtrl+P");
    menu->Append(ID_GRAX_PAGE_SETUP, "&Page Set&up...");
    menu->AppendSeparator();
    menu->Append(ID_GRAX_LIST_RESULTS, "&List Results");
    menu->Append(ID_GRAX_LIST_SECTIONS, "&List Section Data");
    menu->AppendSeparator();
    menu->Append(ID_GRAX_POSTSCRIPT, "PostScript");
    menu->Append(ID_GRAX_PEN_PLOTTER, "Pen Plo&tter (Vector) File...");
    menu->Append(ID_GRAX_RASTER, "&Raster File");
    menu->Append(ID_GRAX_SAVE_WINDOW, "&Save Graphics Window");
    menu->Append(ID_GRAX_VRML, "&VRML");
    menu->Append(ID_GRAX_POVRAY, "&POV-Ray");
    menu->Append(ID_GRAX_PRINT3D, "&3D Print");
    menu->AppendSeparator();
    menu->Append(ID_GRAX_EXIT, "E&xit");
    return menu;
}

// One entry of a menu made by check_menu: its command id and its label.
struct CheckItem {
    int id;
    const char* label;
};

// The items appear in the order of the list. Unlike radio items, check items do not exclude one
// another, so a menu that offers a choice of one needs code that sets and clears the ticks.
wxMenu* check_menu(std::initializer_list<CheckItem> items) {
    wxMenu* menu = new wxMenu;
    for (const CheckItem& item : items) menu->AppendCheckItem(item.id, item.label);
    return menu;
}

// The Input1 menu: the crystal and what grows on it.
wxMenu* make_input1_menu() {
    // Entries made with AppendCheckItem can carry a tick that shows a state, although their labels
    // open dialogs; those made with Append are plain commands.
    wxMenu* menu = new wxMenu;
    menu->Append(ID_IN1_TITLE_AXES, "&Title+Axes...");
    menu->Append(ID_IN1_SYMMETRY, "&Symmetry...");
    menu->Append(ID_IN1_FORMS, "&Forms...");
    menu->AppendSeparator();
    menu->AppendCheckItem(ID_IN1_TWINS, "T&wins...");
    menu->AppendCheckItem(ID_IN1_EPITAXY, "&Epitaxy...");
    menu->AppendSeparator();
    menu->Append(ID_IN1_SECTIONS, "Sections+Growth &Zones...");
    menu->AppendSeparator();
    menu->AppendCheckItem(ID_IN1_FILLS, "Fa&ce+Form Fills...");
    menu->AppendCheckItem(ID_IN1_SHADING, "S&hading...");
    menu->AppendSeparator();
    menu->AppendCheckItem(ID_IN1_STRIATIONS, "Striatio&ns...");
    menu->AppendSeparator();
    menu->Append(ID_IN1_ANGLE, "&Interfacial Angle...");
    menu->Append(ID_IN1_DONNAY, "&Donnay-Harker Morphology...");
    return menu;
}

// The Input2 menu: lines, colours and the view.
wxMenu* make_input2_menu() {
    // The entries for perspective, stereo angle and axes are check items, so the menu can show
    // whether each is on. The others have no state to show.
    wxMenu* menu = new wxMenu;
    menu->Append(ID_IN2_LINE_COLORS, "Line &Colors...");
    menu->Append(ID_IN2_LINE_PATTERNS, "Line &Patterns and Pens...");
    menu->Append(ID_IN2_LINE_ATTRIBUTES, "Line &Attributes...");
    menu->Append(ID_IN2_BACKGROUND, "&Background Color...");
    menu->AppendSeparator();
    menu->AppendCheckItem(ID_IN2_PERSPECTIVE, "Pe&rspective...");
    menu->AppendCheckItem(ID_IN2_STEREO_ANGLE, "Stereo An&gle...");
    menu->AppendCheckItem(ID_IN2_AXES, "Crystal A&xes...");
    menu->AppendSeparator();
    menu->Append(ID_IN2_INITIAL_ORIENTATION, "&Initial Orientation...");
    menu->Append(ID_IN2_SCALING, "S&caling...");
    menu->Append(ID_IN2_CENTERING, "Centering and &Displacements...");
    menu->Append(ID_IN2_RESET_CENTERING, "&Reset Centering and Displacements...");
    menu->AppendSeparator();
    menu->Append(ID_IN2_3D_PARAMETERS, "&3D Parameters...");
    return menu;
}

// The Display menu: switches of the picture and the dialog bars.
wxMenu* make_display_menu() {
    // Replot and Anaglyph are plain commands here. The three dialog bars have separate check
    // items, since they can be shown independently of one another.
    wxMenu* menu = new wxMenu;
    menu->Append(ID_DISP_REPLOT, "&Replot");
    menu->AppendCheckItem(ID_DISP_COLOR, "&Color");
    menu->AppendCheckItem(ID_DISP_HIDDEN, "Remove &Hidden Lines");
    menu->AppendCheckItem(ID_DISP_GRID, "Scale &Grid");
    menu->AppendCheckItem(ID_DISP_CLINO, "Clinographic &Viewing");
    menu->Append(ID_DISP_ANAGLYPH, "&Anaglyph...");
    menu->AppendCheckItem(ID_DISP_LABELS, "&Labels");
    menu->AppendCheckItem(ID_DISP_SYMMETRY, "&Symmetry Elements");
    menu->AppendSeparator();
    menu->AppendCheckItem(ID_DISP_BAR_LEFT, "Dialog &Bar - Left");
    menu->AppendCheckItem(ID_DISP_BAR_RIGHT, "Dialog B&ar - Right");
    menu->AppendCheckItem(ID_DISP_BAR_EPI, "Dialog B&ar - Epitaxial");
    return menu;
}

// The Rotation menu.
wxMenu* make_rotation_menu() {
    // Clinographic viewing is offered here and in the Display menu under two different ids, so a
    // change of its state concerns two ticks.
    wxMenu* menu = new wxMenu;
    menu->Append(ID_ROT_CARTESIAN, "&Cartesian Axes...");
    menu->Append(ID_ROT_VECTOR, "Crystal &Vector...");
    menu->AppendCheckItem(ID_ROT_CLINO, "&C&linographic Viewing...");
    menu->Append(ID_ROT_ALIGN, "&Align Face or Vector...");
    menu->Append(ID_ROT_SAVE, "Save+&Recover Orientation...");
    menu->Append(ID_ROT_CURRENT, "C&urrent Orientation...");
    menu->Append(ID_ROT_CONTINUOUS, "C&ontinuous Rotation...");
    menu->Append(ID_ROT_MOVIE, "Rotation &Movie...");
    return menu;
}

}  // namespace

void GraxFrame::build_menus() {
    // The submenu is kept in a member because it is needed three times: as a part of the File
    // menu, for the file history below, and in the destructor.
    recentmenu = new wxMenu;
    filemenu = make_file_menu(recentmenu);

    modelmenu = check_menu({{ID_MODEL_STANDARD, "&Standard"},
                            {ID_MODEL_STEREONET, "Stereo&net"},
                            {ID_MODEL_SECTION, "Section-&Zoning"}});
    drawingmenu = check_menu({{ID_DRAW_2D_SINGLE, "2D Single"},
                              {ID_DRAW_2D_PAIR, "2D Stereo Pair"},
                              {ID_DRAW_GL_SINGLE, "OpenGL Single"},
                              {ID_DRAW_GL_PAIR, "OpenGL Stereo Pair"},
                              {ID_DRAW_GL_QUAD, "OpenGL Quad Stereo"},
                              {ID_DRAW_ANAGLYPH, "Anaglyph"}});
    operatemenu = check_menu({{ID_OPERATE_CRYSTAL, "C&rystal(KALDEX)"}, {ID_OPERATE_CARTESIAN, "&Cartesian(QKALDEX)"}});
    cursormenu = check_menu({{ID_CURSOR_INDEX, "&Index"}, {ID_CURSOR_RESIZE, "Re&size"}, {ID_CURSOR_ROTATE, "&Rotate"}});
    modesmenu = new wxMenu;
    // The four submenus share one id, so looking that id up cannot tell them apart. Their menus
    // are reached through the member pointers instead.
    modesmenu->Append(ID_GRAX_MODES_SUBMENU, "&Model", modelmenu);
    modesmenu->Append(ID_GRAX_MODES_SUBMENU, "&Drawing", drawingmenu);
    modesmenu->Append(ID_GRAX_FULLSCREEN, "&Fullscreen");
    modesmenu->Append(ID_GRAX_MODES_SUBMENU, "&Operate", operatemenu);
    modesmenu->Append(ID_GRAX_MODES_SUBMENU, "&Cursor", cursormenu);

    input1menu = make_input1_menu();
    input2menu = make_input2_menu();
    displaymenu = make_display_menu();
    rotationmenu = make_rotation_menu();

    settingsmenu = new wxMenu;
    // The menu is created empty, filled by this call and attached to the bar afterwards; the
    // Window menu is made the same way.
    makesettingsmenu(settingsmenu);

    windowmenu = new wxMenu;
    makewindowmenu(windowmenu);

    helpmenu = new wxMenu;
    helpmenu->Append(ID_GRAX_HELP_TOPICS, "&Help Topics...\tCtrl+H", "Show Help Topics");
    helpmenu->AppendSeparator();
    helpmenu->Append(ID_ABOUT, "&About KALDEX...\tCtrl+A", "Show about dialog");

    menubar = new wxMenuBar;
    menubar->Append(filemenu, "&File");
    menubar->Append(modesmenu, "&Modes");
    menubar->Append(input1menu, "Input&1");
    menubar->Append(input2menu, "Input&2");
    menubar->Append(displaymenu, "&Display");
    menubar->Append(rotationmenu, "&Rotation");
    menubar->Append(settingsmenu, "&Settings");
    menubar->Append(windowmenu, "&Window");
    menubar->Append(helpmenu, "&Help");
    // From here the frame owns the bar and the bar owns its menus, including the submenus. That is
    // why the destructor deletes none of them.
    SetMenuBar(menubar);

    // UseMenu makes the history update this menu from now on. It adds nothing by itself, so the
    // files already known are put in by the second call.
    wxgen_gui.file_history.UseMenu(recentmenu);
    wxgen_gui.file_history.AddFilesToMenu(recentmenu);
}

// The result can be null, for instance before setup_modes has created the first canvas, so callers
// test it.
wxWindow* GraxFrame::active_canvas() const {
    if (!get3D()) return basecanvas;
    return glcanvas;
}

// Nothing is drawn inside this call: Refresh queues a paint event, and the flag tells the canvas
// that the picture is out of date. The false leaves the background unerased, which avoids flicker.
void GraxFrame::redrawgraph() {
    wxgen.redraw_pending = 1;
    if (wxWindow* canvas = active_canvas()) canvas->Refresh(false);
    // The orientation square shows the crystal's axes as the picture does.
    if (leftbar && bc.dlgbar_left_shown) leftbar->refresh_indicator();
}

// Without a canvas the bars are not placed either. Otherwise both are measured from the same
// client area, the canvas by canvas_rect and the bars by place_bars.
void GraxFrame::DoResize() {
    wxWindow* canvas = active_canvas();
    if (!canvas) return;
    const wxSize client = GetClientSize();
    const CanvasRect r = canvas_rect(client.x, client.y);
    canvas->SetSize(r.x, r.y, r.width, r.height);
    place_bars(*this);
}

// The old pointers are overwritten and not destroyed, so a caller has to destroy an existing
// canvas first, as gl2base and base2gl do. The canvas is created with the default size and then
// given its width and height.
void GraxFrame::makecanvas() {
    glcanvas = nullptr;
    const wxSize client = GetClientSize();
    const CanvasRect r = canvas_rect(client.x, client.y);
    basecanvas = new BaseCanvas(this, wxID_ANY, wxPoint(r.x, 0), wxDefaultSize, 0, "BaseCanvas");
    basecanvas->SetSize(r.width, r.height);
}

void GraxFrame::makeglcanvas() {
    glcanvas = nullptr;
    const wxSize client = GetClientSize();
    const CanvasRect r = canvas_rect(client.x, client.y);
    // The attributes are fixed when the canvas is created, so the stereo list is requested here,
    // and only for quad stereo.
    auto* canvas = new BaseGLCanvas(this, -1, wxPoint(r.x, 0), wxDefaultSize, 0, "",
                                    gl_canvas_attributes(wxgen.draw_mode == draw_mode_quad_stereo));
    if (!canvas->has_context()) {
        // Without OpenGL the window goes on in 2D single.
        canvas->Destroy();
        kaldex::ask("OpenGL context failed!", "Error", wxOK);
        // The mode is changed along with the canvas: active_canvas goes by the mode, and with an
        // OpenGL mode left in place it would return the null glcanvas instead of the new 2D
        // canvas.
        wxgen.draw_mode = draw_mode_2d;
        makecanvas();
        return;
    }
    glcanvas = canvas;
    glcanvas->SetSize(r.width, r.height);
}

// Run this after a mode has changed. It replaces the canvas only if the one needed is missing, so
// a second call with the same mode keeps the existing canvas.
void GraxFrame::setup_modes() {
    // Modes read from a file that are not modes at all are the standard ones.
    if (wxgen.draw_mode < draw_mode_2d || wxgen.draw_mode > draw_mode_anaglyph) wxgen.draw_mode = draw_mode_2d;
    if (bc.display_mode < display_mode_standard || bc.display_mode > display_mode_section)
        bc.display_mode = display_mode_standard;
    if (get3D()) {
        // This may fall back to 2D and change draw_mode. The bars are therefore brought up to date
        // afterwards, so that they show the mode really in use.
        if (!glcanvas) base2gl();
    } else if (!basecanvas) {
        gl2base();
    }
    if (leftbar) leftbar->show_modes();
    setrightctrls(*this);
}

// The old canvas goes before the new one is made, and its pointer is cleared so that no redraw
// reaches a destroyed window.
void GraxFrame::gl2base() {
    if (glcanvas) glcanvas->Destroy();
    glcanvas = nullptr;
    makecanvas();
}

// When the context fails, makeglcanvas creates a new 2D canvas, so basecanvas may be set again on
// return.
void GraxFrame::base2gl() {
    if (basecanvas) basecanvas->Destroy();
    basecanvas = nullptr;
    makeglcanvas();
}

void GraxFrame::OnSize(wxSizeEvent&) {
    // Layout comes first, then the canvas and bars are placed by hand; in the opposite order a
    // sizer could move them again.
    Layout();
    const wxSize client = GetClientSize();
    wxgen.client_width = client.x;
    wxgen.client_height = client.y;
    DoResize();
    wxgen.redraw_pending = 1;
    if (wxWindow* canvas = active_canvas()) canvas->Refresh(false);
    // Only a resize by the user marks the data as modified: the sizes the toolkit and the window
    // manager give a new window (the menu bar's width, the manager's placement) come within the
    // first moments after it is shown.
    const wxSize outer = GetSize();
    // Four conditions have to hold: the window is visible, its first showing was timed, an earlier
    // size is known, and the outer size differs from it. The time since that showing must also
    // have reached placement_ms. A size event that repeats the last size marks nothing.
    if (IsShown() && shown_at_ >= 0 && last_size_ != wxDefaultSize && outer != last_size_ &&
        (wxGetLocalTimeMillis() - shown_at_).GetValue() >= placement_ms)
        note_setting_change();
    // Stored after the comparison and even when nothing was marked, so the sizes set during
    // placement become the base for the next comparison.
    last_size_ = outer;
}

bool GraxFrame::Show(bool show) {
    // The time is taken before the base class shows the window, since size events may arrive
    // during that call. Only the first showing counts: hiding and showing again does not restart
    // the waiting time.
    if (show && shown_at_ < 0) shown_at_ = wxGetLocalTimeMillis().GetValue();
    return wxFrame::Show(show);
}

// The frame draws nothing itself, but a paint handler has to create a wxPaintDC to mark the area
// as painted; otherwise the request could come again and again.
void GraxFrame::OnPaint(wxPaintEvent&) { wxPaintDC validate(this); }

void place_bars(GraxFrame& window) {
    const wxSize client = window.GetClientSize();
    if (window.leftbar) window.leftbar->SetSize(0, 0, panewid, client.y);
    if (window.epibar) {
        // The epitaxial bar stands directly left of the right bar, or at the window's edge without
        // one. If the client were 1000 wide, panewidr 100 and panewidm 80, it would start at 820,
        // or at 920 with no right bar.
        const int right = window.rightbar ? panewidr : 0;
        window.epibar->SetSize(client.x - right - panewidm, 0, panewidm, client.y);
        // The trace is queued rather than written now, so that it reports positions after the
        // current layout has finished.
        if (shell_trace_on() && window.IsShown()) window.epibar->CallAfter(&DBMPanel::trace_controls);
    }
    if (window.rightbar) {
        window.rightbar->SetSize(client.x - panewidr, 0, panewidr, client.y);
        // These two screen rectangles are traced on every placement while tracing is on and the
        // window is shown; before that, screen positions would be of no use.
        if (shell_trace_on() && window.IsShown()) {
            const wxRect modes = window.rightbar->moderadio->GetScreenRect();
            shell_trace("rightbar modes %d %d %d %d", modes.x, modes.y, modes.width, modes.height);
            const wxRect stereo = window.rightbar->stangtext->GetScreenRect();
            shell_trace("stereofield %d %d %d %d", stereo.x, stereo.y, stereo.width, stereo.height);
        }
    }
}

// The right bar may be absent, and then there is nothing to do. The fields are shown or hidden but
// keep their contents, so this must run again whenever the drawing mode or perspective changes or
// the bar is rebuilt.
void setrightctrls(GraxFrame& window) {
    DBRPanel* bar = window.rightbar;
    if (!bar) return;
    const bool stereo = is_stereo_draw_mode(wxgen.draw_mode);
    bar->stangbox->Show(stereo);
    bar->stangtext->Show(stereo);
    bar->stangunit->Show(stereo);
    // Perspective is judged apart from stereo, so both groups, one of them or neither can be
    // visible. Box, field and unit are switched together, so no frame is left without its field.
    const bool persp = wxgen.persp_on != 0;
    bar->persbox->Show(persp);
    bar->perstext->Show(persp);
    bar->persunit->Show(persp);
}
