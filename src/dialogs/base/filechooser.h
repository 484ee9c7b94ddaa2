// The file chooser of every open and write command: the toolkit's file selector with the
// program's filters, default name and starting folder, keeping the output-state words of
// wxgen as they were when it was asked.
#pragma once

#include <cstddef>
#include <string>

#include <wx/string.h>

// Filter of the selector: "%s (*.%s)|*.%s;*.%s" (description, ext, ext, EXT), followed by
// "|All files (*.*)|*.*" for opening.
wxString file_filter(bool open, const char* ext, const char* description);

// What getfilename asks for.
constexpr int choose_to_open = 0;       // after changing into data_dir, with the samples folder of
                                        // the program directory as fallback
constexpr int choose_to_write = 1;      // the selector asks before replacing a file
constexpr int choose_to_open_here = 3;  // without changing folder

// Ask for a file: mode is one of the above; any other mode names a file to write. True with the
// full path in result (result_size bytes); false when cancelled or when the path does not fit into
// result.
bool getfilename(int mode, const char* title, const char* ext, const char* description,
                 char* result, std::size_t result_size = 256);
// The same with a path of any length (UTF-8).
bool getfilename(int mode, const char* title, const char* ext, const char* description, std::string& result);
