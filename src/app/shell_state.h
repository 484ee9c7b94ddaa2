// Shell state that the two global blocks do not hold: the canvas's mouse origin and
// edge band, the bell saved during a drag, and the open flags of the shell's windows.
#pragma once

class TextFrame;

extern double mouse_center_y;    // vertical origin of mouse coordinates: half the canvas height
extern int edge_band;            // width of the left and top canvas bands that turn about the view axis
extern bool beep_saved;          // beep_on has been saved and switched off for the current drag
extern int saved_beep_on;        // beep_on as it was at the start of the drag
extern bool realcontinuous;      // a continuous rotation loop is running
extern bool textflag;            // the results listing window is open
extern bool sectflag;            // the section listing window is open
extern bool m_startextopen;      // open flag of the listing window named on the command line
extern TextFrame* lstframe;        // the results listing window (valid while textflag)
extern TextFrame* sectframe;       // the section listing window (valid while sectflag)
extern TextFrame* m_startxtfrm;     // the listing window of a file named on the command line
