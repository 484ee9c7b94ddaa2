// Rotation movies: the picture drawn frame by frame as a raster image while the crystal turns by
// movie_increment about the viewer's axis movie_axis, written as an SWF (Flash) movie; the
// crystal is turned back afterwards.
#pragma once

#include <string>

class SwfMovie;

// The movie of the 2D drawing, frames of w x h pixels (rounded half away from zero). mode is the
// caller's drawing selector; swf non-zero asks for an SWF movie, the only kind there is. True when
// the movie file was written.
bool wximgoutloop(int mode, double w, double h, int swf);

// The movie of the OpenGL picture, frames of w x h pixels (truncated), drawn off screen.
bool wximgout3dloop(double w, double h, int swf);

// One step of the movie: turn every crystal by movie_increment unless that would take the
// rotation done past movie_max_rotation. True when the step was made. The arguments are unused.
bool movie_inloop(int a, int b);

// Turn the crystals back by the rotation the movie made. The argument is unused.
void movie_endloop(int a);

// Write the movie file, telling a failure ("Movie File Write Failed", the file and the reason).
bool save_movie_file(const SwfMovie& movie, const std::string& path);

// Degrees turned so far by the running movie.
extern double movie_angle_done;

// The most frames a movie holds.
constexpr int max_movie_frames = 360;
