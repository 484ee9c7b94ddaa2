/*
 * Asks for an output file name and then runs the writer for the chosen format. The four entry
 * points pass their title, extension and current writer to choose_and_write. The writers sit in
 * one shared table, which a caller can change through the returned reference.
 */
#include "output_writers.h"

#include "dialogs/base/filechooser.h"
#include "model/blocks.h"
#include "povray_file.h"
#include "print3d_files.h"
#include "vrml_file.h"

OutputFileWriters& output_file_writers() {
    // The entries are matched to the members by position, so their order must stay vrml, stl, obj,
    // povray.
    static OutputFileWriters writers{[](const char* path) { write_vrml_file(bc, bc, path); },
                                     [](const char* path) { write_stl_file(bc, bc, path); },
                                     [](const char* path) { write_obj_file(bc, bc, path); },
                                     [](const char* path) { write_povray_file(bc, bc, path); }};
    return writers;
}

static void choose_and_write(const char* title, const char* ext, const char* description, OutputFileWriter writer) {
    std::string path;
    if (!getfilename(choose_to_write, title, ext, description, path)) return;
    if (writer) writer(path.c_str());
}

void vrml() { choose_and_write("Write a VRML file", "wrl", "VRML files", output_file_writers().vrml); }

void print3dSTL() {
    choose_and_write("Write a StereoLithography file", "stl", "StereoLithography files", output_file_writers().stl);
}

void print3dOBJ() { choose_and_write("Write a WaveFront file", "obj", "Wavefront files", output_file_writers().obj); }

void povray() { choose_and_write("Write a POV-Ray file", "pov", "POV-Ray files", output_file_writers().povray); }
