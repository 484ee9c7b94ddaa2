// The graphics window's rotation movie command.
#pragma once

class GraxFrame;

// Rotation > Rotation Movie: the movie dialog, which writes the movie after OK; then the data are
// marked modified and the whole window repainted. Refused, as every output, while the canvases
// have no picture of the data.
void grax_movie(GraxFrame& window);
