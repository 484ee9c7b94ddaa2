// The file a writer is to write, asked of the user by the shell: the drawing writers name what
// they want (title, extension, kind) and the shell installs the chooser that answers.
#pragma once

#include <functional>
#include <string>

using OutputFileRequest =
    std::function<bool(const char* title, const char* ext, const char* description, std::string& path)>;

// Install the chooser; returns the one it replaces.
OutputFileRequest set_output_file_request(OutputFileRequest request);

// Whether a chooser is installed.
bool output_file_request_installed();

// True with the chosen path; false when cancelled or when no chooser is installed.
bool request_output_file(const char* title, const char* ext, const char* description, std::string& path);
