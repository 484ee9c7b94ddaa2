// The services of the other subsystems that the application shell calls.
#pragma once

#include "datafiles/initial.h"          // initkaldex
#include "datafiles/kdx_read.h"         // finoutr
#include "datafiles/kdx_write.h"        // finoutw
#include "datafiles/orientation_save.h" // saveor
#include "datafiles/recent_files.h"     // load_recent_files, save_recent_files
#include "datafiles/settings_config.h"  // gl_config, writescconfig
#include "dialogs/base/butimport.h"     // Cbutimport
#include "dialogs/base/filechooser.h"   // getfilename
#include "dialogs/base/helpconn.h"      // wxHelpConnection, ViewHelpFile
#include "drawing/draw_driver.h"        // drawkaldex
#include "drawing/resources.h"          // makecursors, myseticon
#include "model/calc.h"                 // calcall
#include "model/perspective.h"          // Resetscale
#include "model/rotation.h"             // rdiag, rotmat, rotate

// The small shell functions the canvases and the graphics window call (shell_services.cpp).

// Ask the graphics window to repaint its active canvas.
void redrawgraphwin();
// Draw the 2D picture on the current device context.
void drawstd();
// Apply the pending incremental rotation to every crystal.
void rotate();
// Repaint the orientation indicator of the left dialog bar while that bar is shown.
void redrawdlgbar();
