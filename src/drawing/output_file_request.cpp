/*
 * Holds one chooser for the whole program and passes file requests on to it.
 */
#include "output_file_request.h"

#include <utility>

namespace {
// The function-local static is built on first use, whatever order the files are initialised in.
OutputFileRequest& installed() {
    static OutputFileRequest request;
    return request;
}
}  // namespace

OutputFileRequest set_output_file_request(OutputFileRequest request) {
    return std::exchange(installed(), std::move(request));
}

bool request_output_file(const char* title, const char* ext, const char* description, std::string& path) {
    return installed() && installed()(title, ext, description, path);
}

bool output_file_request_installed() { return static_cast<bool>(installed()); }
