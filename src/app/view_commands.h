// The Input1, Input2 and Display commands of the graphics window that open the appearance and
// view dialogs: line colours, patterns and attributes, background, perspective, stereo angle,
// scaling, centring, anaglyph and shading. Each redraws when its dialog asks for it and marks
// the data modified.
#pragma once

class GraxFrame;

void grax_line_colors(GraxFrame& window);
void grax_line_patterns(GraxFrame& window);
void grax_line_attributes(GraxFrame& window);
void grax_background(GraxFrame& window);
// Perspective: the right bar's stereo and perspective groups follow persp_on afterwards.
void grax_perspective(GraxFrame& window);
void grax_stereo_angle(GraxFrame& window);
void grax_scaling(GraxFrame& window);
void grax_centering(GraxFrame& window);
void grax_anaglyph(GraxFrame& window);
// Input1 "Shading...": redraw on "Replot", then as the data commands: modified, and Calculate
// when automatic recalculation is on.
void grax_shading(GraxFrame& window);
// Input2 > "&3D Parameters...": the dialog, then the redraw.
void OnInput23dparameters(GraxFrame& window);
