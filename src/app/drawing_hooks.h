// What the shell lends the drawing writers: the file chooser for the files they write.
#pragma once

void install_drawing_hooks();
