// The VRML, POV-Ray and 3D-print file writers that the option dialogs start: each asks for its file with
// the chooser, then hands the chosen path to the writer installed for that format.
#pragma once

// A file writer: writes the current model to path and reports its own failures.
using OutputFileWriter = void (*)(const char* path);

// The installed writers (null: the format writes nothing after the chooser).
struct OutputFileWriters {
    OutputFileWriter vrml = nullptr;
    OutputFileWriter stl = nullptr;
    OutputFileWriter obj = nullptr;
    OutputFileWriter povray = nullptr;
};
OutputFileWriters& output_file_writers();

// "Write a VRML file" (.wrl), "Write a StereoLithography file" (.stl), "Write a WaveFront file"
// (.obj); Cancel writes nothing.
void vrml();
void print3dSTL();
void print3dOBJ();
// "Write a POV-Ray file" (.pov); Cancel writes nothing.
void povray();
