// The application state block `wxgen`: what belongs to the program rather than to the crystal
// (constants, files, import tables, output devices, view and interface state).
// Plain data; the toolkit objects that go with it live in `wxgen_gui` (src/drawing/wxgen_gui.h).
// Arrays written 1..N have N+1 elements and are indexed from 1; matrices are [row][column], 1..3.
#pragma once

#include <cstdio>

#include <wx/string.h>

#include "records.h"

// Values of output_device: where the drawing goes.
constexpr int output_device_screen = 0;
constexpr int output_device_dc = 1;          // another device context (printer, bitmap, metafile)
constexpr int output_device_postscript = 2;
constexpr int output_device_plotter = 3;     // HP-GL pen plotter
constexpr int output_device_eps3d_end = 4;   // closing part of a 3D EPS file

// Values of output_kind: what kind of output is being made.
constexpr int output_kind_screen = 0;
constexpr int output_kind_printer = 1;
constexpr int output_kind_postscript = 2;
constexpr int output_kind_plotter = 3;
constexpr int output_kind_raster = 4;        // raster image or movie frame

// Values of cursor_kind: the cursor family of the graphics canvas.
constexpr int cursor_kind_normal = 0;
constexpr int cursor_kind_rotate = 1;
constexpr int cursor_kind_resize = 2;

// Values of cursor_mode: what a click on the graphics canvas does.
constexpr int cursor_mode_identify = 0;
constexpr int cursor_mode_centre = 1;
constexpr int cursor_mode_axes = 2;
constexpr int cursor_mode_resize = 3;
constexpr int cursor_mode_rotate = 4;
constexpr int cursor_mode_full_screen = 5;

// Values of draw_mode: how the picture is drawn.
constexpr int draw_mode_2d = 0;
constexpr int draw_mode_2d_stereo = 1;       // 2D stereo pair side by side
constexpr int draw_mode_gl = 2;
constexpr int draw_mode_gl_stereo = 3;       // OpenGL stereo pair side by side
constexpr int draw_mode_quad_stereo = 4;     // OpenGL quad-buffered stereo
constexpr int draw_mode_anaglyph = 5;        // 2D red-green anaglyph
constexpr int draw_mode_none = 6;

// Values of scale_mode.
constexpr int scale_mode_universal = 0;      // universal maximum
constexpr int scale_mode_each_view = 1;      // maximize each view
constexpr int scale_mode_fixed = 2;          // fixed factors

// Values of centering_mode.
constexpr int centering_manual = 0;          // manual offsets
constexpr int centering_automatic = 1;

// Values of frame_units.
constexpr int frame_units_dots = 1;
constexpr int frame_units_inches = 2;
constexpr int frame_units_cm = 3;

// Values of raster_file_type.
constexpr int raster_type_bmp = 1;
constexpr int raster_type_pcx = 2;
constexpr int raster_type_tif = 3;
constexpr int raster_type_png = 4;

// Values of print_output_type, ps_output_type and pen_output_type.
constexpr int output_type_full_page = 0;
constexpr int output_type_frame = 1;

// Values of ps_destination.
constexpr int ps_destination_printer = 0;    // temporary file passed to the spooler
constexpr int ps_destination_file = 1;       // EPS file
constexpr int ps_destination_other = 2;      // offered by no dialog; the dialog makes it the printer

// Values of plotter_pen_type.
constexpr int pen_type_none = 0;
constexpr int pen_type_single = 1;
constexpr int pen_type_multiple = 2;

// Values of plotter_kind.
constexpr int plotter_kind_hpgl = 0;
constexpr int plotter_kind_apple410 = 1;
constexpr int plotter_kind_comrex = 2;
constexpr int plotter_kind_other = 3;
constexpr int plotter_kind_none = 4;

// Values of import_symmetry_source.
constexpr int symmetry_from_symbol = 0;      // space-group symbol
constexpr int symmetry_from_positions = 1;   // positions as xyz

// Values of data_state.
constexpr int data_state_none = 0;
constexpr int data_state_entered = 1;
constexpr int data_state_calculated = 2;   // below this nothing is drawn

// Values of ps_transfer_mode.
constexpr int ps_transfer_linear = 0;
constexpr int ps_transfer_custom = 1;

// Values of pen_change_mode.
constexpr int pen_change_single = 0;
constexpr int pen_change_manual = 1;
constexpr int pen_change_automatic = 2;

struct _wxgen {
    // ---- Recent files, constants and fonts (file_history is in wxgen_gui) ----
    double eq_tolerance;         // tolerance for comparing reals (5e-7 after start-up)
    double small_tolerance;      // second tolerance, depth comparisons (2e-5 after start-up)
    double sqrt_two;             // square root of 2
    double deg_to_rad;           // pi / 180
    double inv_sqrt_three;       // 0.5773503
    double pi_value;             // pi
    double two_pi;               // 2 pi
    double half_pi;              // pi / 2
    _letter draw_font;           // font record of the drawing labels
    _letter text_font_desc;      // font record of the listing window

    // ---- Import scratch, directories and file names ----
    double import_scratch[13];   // [1..12] number scratch of the structure readers
    wxString default_dir;        // start directory of the file choosers
    wxString import_label;       // text beside the start panel's Import button
    char file_path[4096];        // full path of the current data file (PATH_MAX: any name the system takes)
    char program_dir[256];       // program directory
    char data_dir[256];          // current data directory
    char file_name[256];         // bare name of the current data file

    // ---- Import-format tables ----
    char import_format_titles[26][16];  // [0..25] display names of the import formats
    char import_format_exts[26][5];     // [0..25] default extensions, editable

    // ---- Flags, window geometry, fonts (list_font, text_font in wxgen_gui) and preferences ----
    char doc_title[64];                // EPS "%%Title:" and PNG text; stays empty
    bool data_modified;                // data changed since the last save
    _winpos start_window_pos;          // start window geometry
    _winpos startup_text_window_pos;   // text window of a listing named on the command line
    _winpos zmatrix_text_window_pos;   // Z-matrix result window
    int page_orientation;              // page-setup orientation
    int sizer_border;                  // border in pixels of dialog sizer items
    int beep_on;                       // ring the bell at long operations and limits
    int omit_save_queries;             // skip the record dialogs' save questions
    int auto_recalc;                   // data dialogs recalculate on OK
    int no_hw_opengl;                  // preference "No hardware OpenGL (3D)"
    double page_margin_right;          // inches
    double page_margin_left;           // inches
    double page_margin_top;            // inches
    double page_margin_bottom;         // inches

    // ---- Product strings ----
    wxString product_name;    // "KALDEX"
    wxString help_zip_name;   // zipped help book (unused)
    wxString help_book_name;  // help book file name
    wxString data_ext;        // ".KDX"
    wxString listing_ext;     // ".KDL"
    wxString version_string;  // name, " V", version and a trailing blank
    wxString icon_name;       // window icon resource name
    wxString release_date;    // "(mm/dd/yyyy)"

    // ---- Open files and import state ----
    FILE* list_file;                 // open text output (listings, exports, pen plot)
    FILE* ps_file;                   // open PostScript/EPS output
    FILE* mtl_file;                  // open Wavefront material file
    int last_import_choice;          // last selected import choice entry
    int pdb_mode;                    // set for import format 15
    int import_format;               // current import format number
    int ndata_sets;                  // data-set names found in the import file (max 100)
    int import_symmetry_source;      // 0 space-group symbol, 1 positions as xyz
    char import_path[256];           // path of the file being imported
    char data_set_names[101][32];    // [1..100] data-set names of the import file

    // ---- Print dialog memory ----
    int print_dialog_value;  // carried through the print dialog only
    int print_dialog_check;  // carried through the print dialog only

    // ---- Output device and printing ----
    int output_device;           // output_device_* above
    int print_orientation;       // copied into output_orientation by page printing
    int print_output_type;       // print: 0 full page, 1 frame
    int print_3d_page;           // print mode 2 carried by the print dialog
    int ps_portrait;             // PostScript: 1 portrait, 0 landscape
    int ps_page_background;      // PostScript "Background (color only)"
    int query_on_halt;           // preference "Query on rotation halt"
    double print_frame_offset_x;  // inches
    double print_frame_offset_y;  // inches
    double print_frame_size_x;    // inches
    double print_frame_size_y;    // inches
    double printer_dpi;           // true printer resolution, 50..4800
    int output_spare_value;      // carried through the output dialogs
    int screen_bw;               // screen drawn in black-and-white patterns
    int paint_bw;                // black-and-white flag of the picture being painted
    int print_color;             // print dialog "Color"
    int output_bw;               // current output in black-and-white patterns
    int print_ps_page;           // print mode 1: PostScript prolog and end around the output
    int print_background;        // print dialog "Background"

    // ---- Resolutions, scales and units ----
    double output_dpi_x;         // hard-copy resolution across
    double output_dpi_y;         // hard-copy resolution down
    double device_dpi;           // resolution of the current device (72 on screen)
    double output_dpi_ratio;     // output_dpi_y / output_dpi_x
    int output_kind;             // output_kind_* above
    int output_orientation;      // non-zero: frame dimensions exchanged
    double dash_length_out;      // dash length in dots of the hard-copy device
    double dash_length;          // dash length, inches
    double dash_length_dots;     // dash length in dots of the current device
    double scale_screen;         // screen drawing scale
    double scale_output;         // printer/PostScript/raster drawing scale
    double scale_penplot;        // pen-plotter drawing scale
    double unit_factor;          // shown length = inches * unit_factor
    int frame_units;             // 1 dots, 2 inches, 3 centimetres
    int pattern_series;          // b/w pattern offset: 0 fine, 32 coarse
    int output_spare_1;          // kept setting
    int output_spare_2;          // kept setting
    int output_spare_3;          // kept setting
    int output_spare_4;          // kept setting
    int output_spare_5;          // kept setting
    int output_spare_6;          // kept setting
    int bw_pattern_fill;         // b/w output faces filled with patterns
    int scale_mode;              // scale_mode_* above
    int scale_spare_int;         // kept setting
    double scale_spare_1;        // kept setting
    double scale_spare_2;        // kept setting
    double scale_spare_3;        // kept setting
    double inch_to_cm;           // 2.54

    // ---- Drawing-area centres and frames (mouse_down_pos in wxgen_gui) ----
    double center_x;             // drawing-area centre across, device dots
    double center_y;             // drawing-area centre down, device dots
    double ps_label_factor;      // set by psout/ps3dout, read by pslcap
    double output_center_x;      // hard-copy centre across, dots
    double output_center_y;      // hard-copy centre down, dots
    double frame_origin_x;       // output frame origin across
    double frame_origin_y;       // output frame origin down
    int output_spare_7;          // kept setting

    // ---- Raster output and abort flag ----
    int raster_file_type;        // 1 .BMP, 2 .PCX, 3 .TIF, 4 .PNG
    int raster_bits;             // 1, 8, 16 or 24
    int display_depth;           // colour depth of the display
    int calc_abort;              // set by a failing calculation or drawing step
    double raster_dpi;           // nominal dots per inch
    double raster_frame_x;       // inches
    double raster_frame_y;       // inches

    // ---- Device offsets, plotter name, PostScript settings ----
    double device_offset_x;      // added to device x by the 2D primitives
    double device_offset_y;      // added to device y by the 2D primitives
    char plotter_name[64];       // current pen plotter name
    bool output_busy;            // an output command is running (no canvas paint)
    int picked_color;            // colour word of the colour picker and the drawing
    double ps_dpi;               // PostScript dots per inch
    double ps_frame_size_x;      // inches
    double ps_frame_size_y;      // inches
    double ps_frame_offset_x;    // inches
    double ps_frame_offset_y;    // inches
    double ps_transfer[11];      // [0..10] custom transfer function values
    int ps_bw;                   // PostScript in black and white
    int ps_background;           // carried by the PostScript settings dialog
    int ps_destination;          // 0 printer, 1 file
    int ps_output_type;          // 0 full page, 1 frame
    int pssettings_flag;         // set by the movie and raster dialogs
    int ps_transfer_mode;        // 0 linear, 1 custom
    double ps_margin_x;          // inches
    double ps_margin_y;          // inches
    double ps_page_x;            // inches
    double ps_page_y;            // inches

    // ---- Output line buffer, PostScript colour, pen plotter ----
    char out_line[128];          // line buffer of the PostScript and pen-plotter writers
    double ps_rgb[4];            // [1..3] current PostScript colour
    double pen_frame_size_x;     // inches
    double pen_frame_size_y;     // inches
    double plotter_units_per_inch;  // plotter units per inch
    double pen_frame_offset_x;   // inches
    double pen_frame_offset_y;   // inches
    double plotter_center_x;     // plotter units
    double plotter_center_y;     // plotter units
    int pen_destination;         // 0 plotter, 1 file
    int pen_orientation;         // 0 portrait, 1 landscape
    int pen_output_type;         // 0 full page, 1 frame
    int raster_compress;         // raster compression check
    int units_cm;                // 0 inches, 1 centimetres
    char hpgl_terminator[3];     // HP-GL command terminator
    char plotter_port[5];        // plotter port name
    char hpgl_speed[7];          // pen speed command
    char hpgl_move[7];           // move with pen up
    char hpgl_draw[7];           // move with pen down
    char hpgl_start[13];         // start-of-plot command
    char hpgl_end[13];           // end-of-plot command
    char hpgl_raise[7];          // raise-pen command
    char hpgl_pen_select[7];     // change-pen command
    char printer_port[5];        // printer port name
    char unit_names[2][4];       // [0..1] "in.", "cm."
    int plotter_pen_type;        // 1 single pen, 2 multiple pens, 0 none
    int plotter_kind;            // 0 HPGL, 1 Apple 410, 2 Comrex, 3 other, 4 none
    int single_pen_number;       // pen used in single-pen mode
    int plotter_speed;           // pen speed number
    int pen_change_mode;         // 0 single pen, 1 manual, 2 automatic
    double plotter_finish_x;     // pen position at the end of a plot
    double plotter_finish_y;     // pen position at the end of a plot
    double plotter_blank_border; // blank border

    // ---- View: dashes, stereo, perspective, extents, centring ----
    double gl_opacity_current;   // opacity of the OpenGL object being drawn
    double gl_label_value;       // set by the 3D drawing, read by its labels and polyface
    double dash_ratio;           // drawn fraction of each dash period
    double scale_margin_factor;  // fraction of the area the automatic scale fills
    double stereo_angle;         // stereo pair rotation, degrees
    double persp_distance;       // perspective viewing distance
    double proj_xmax;            // largest projected x
    double proj_xmin;            // smallest projected x
    double proj_ymax;            // largest projected y
    double proj_ymin;            // smallest projected y
    double rescale_factor;       // factor on the automatic scale
    double proj_extent_z;        // further projected extent
    double disp_h;               // horizontal displacement of the drawing
    double disp_v;               // vertical displacement of the drawing
    double view_center[4];       // [1..3] centre of the crystal view
    int gl_current_color;        // colour last given to OpenGL
    int gl_scaling;              // extra constant factor in maxscale when set
    int gl_scene_option;         // OpenGL scene option
    int centering_mode;          // centering_* above
    int stereo_view;             // number of the view being drawn

    // ---- Perspective, background, mouse and data state (back_buffer, cur_dc in wxgen_gui) ----
    int persp_on;                // perspective projection on
    int background_color;        // drawing background colour number
    bool mouse_capture;          // the canvas holds the mouse during a drag
    int redraw_pending;          // next paint redraws the picture
    int right_button;            // the current drag uses the right button
    int rotating;                // a mouse or continuous rotation is running
    int cursor_kind;             // cursor_kind_* above
    int cursor_mode;             // cursor_mode_* above
    int data_state;              // data_state_* above
    int draw_width;              // drawing area width, device dots
    int draw_height;             // drawing area height, device dots
    int double_buffer;           // preference "Double-buffer to screen"

    // ---- Axes displacement, model centre and matrices ----
    double axes_disp_h;              // crystal-axes displacement across
    double axes_disp_v;              // crystal-axes displacement up
    double model_centre[4];          // [1..3] centre of the box bounding all corners
    double rot_angles[4];            // [1..3] rotation axis of rotmat; x, y, z scratch
    double view_matrix[4][4];        // [1..3][1..3] current view rotation
    double work_matrix1[4][4];       // [1..3][1..3] matrix of the crystal being transformed
    double work_matrix2[4][4];       // [1..3][1..3] second work matrix
    double saved_view_matrix[4][4];  // [1..3][1..3] rotations since the last initial orientation

    // ---- Raster colour maps, fill patterns, fixed scales and movie settings ----
    short raster_colormap[4][256];       // [1..3][0..255] red, green, blue maps
    unsigned char fill_patterns[65][9];  // [1..64][1..8] b/w 8x8 patterns, one byte a row
    double fixed_scale_print;    // fixed scale for printer/PostScript
    double fixed_scale_screen;   // fixed scale for the screen
    double fixed_scale_pen;      // fixed scale for the pen plotter
    int movie_axis;              // movie rotation axis
    int movie_height_px;         // movie frame height
    int movie_width_px;          // movie frame width
    int movie_fps;               // frames per second
    int movie_dpi;               // dots per inch
    int movie_pixel_size;        // pixel size choice
    double movie_increment;      // degrees per frame
    double movie_max_rotation;   // degrees
    double movie_frame_x;        // inches
    double movie_frame_y;        // inches

    // ---- Import menu and canvas state (cursors, drag_last_pos in wxgen_gui) ----
    wxString import_menu_labels[24];  // [0..23] import choice labels in menu order
    int import_menu_count;            // number of import menu labels
    int import_menu_formats[24];      // [0..23] import format of each menu position
    bool mouse_down;                  // a mouse button is held in the graphics canvas
    bool rotation_abort;              // stop request of a running rotation loop
    int canvas_ref;                   // set by getconstants, read by the mouse handlers
    int mouse_drag_state;             // drag state of the button handlers
    int client_width;                 // graphics canvas client width
    int client_height;                // graphics canvas client height
    int mouse_move_state;             // state of the mouse-move handler
    int no_stereo_split;              // stereo modes keep the full width

    // ---- Clinographic matrix, continuous rotation, previous scaling record, anaglyph ----
    double clino_matrix[4][4];        // [1..3][1..3] clinographic projection matrix
    double contin_increment;          // continuous-rotation step, degrees
    int clino_on;                     // clinographic viewing on
    double last_fixed_scale_screen;   // previous scaling record
    double last_fixed_scale_print;    // previous scaling record
    double last_fixed_scale_pen;      // previous scaling record
    double last_rescale_factor;       // previous scaling record
    double last_disp_h;               // previous scaling record
    double last_disp_v;               // previous scaling record
    int last_scale_mode;              // previous scaling record
    int last_centering_mode;          // previous scaling record
    int anaglyph_background;          // anaglyph background colour
    int anaglyph_color1;              // first eye colour
    int anaglyph_color2;              // second eye colour
    int anaglyph_pair;                // 0 red/blue, 1 red/green, 2 red/cyan
    int anaglyph_background_white;    // 0 black, 1 white background

    // ---- Dialog bar, drawing mode (button sizes, polygon buffers in wxgen_gui) ----
    double bar_stereo_angle;     // stereo angle typed in the dialog bar
    int movie_frame_index;       // frame counter of the movie loops
    int list_font_size;          // point size of dialog lists, 6..18
    int control_height;          // height of text fields and rows
    int draw_mode;               // draw_mode_* above
    int full_screen;             // graphics window in full-screen mode
};

extern _wxgen wxgen;
