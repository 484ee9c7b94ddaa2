// Initial orientation: turns the freshly computed crystals from their own frame (c along z) into
// the initial viewing orientation and records the orientation applied.
#pragma once

// Turn every crystal into the initial orientation (stored matrix, or initial rotations with the
// clinographic tilt or the stereonet view).
void inirot();
