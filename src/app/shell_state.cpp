/*
 * Defines the shell's shared variables with their start values: no listing window open, no
 * rotation running.
 */
#include "shell_state.h"

double mouse_center_y = 0.0;
int edge_band = 0;
bool beep_saved = false;
int saved_beep_on = 0;
bool realcontinuous = false;
bool textflag = false;
bool sectflag = false;
bool m_startextopen = false;
TextFrame* lstframe = nullptr;
TextFrame* sectframe = nullptr;
TextFrame* m_startxtfrm = nullptr;
