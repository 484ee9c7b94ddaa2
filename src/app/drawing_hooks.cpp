#include "drawing_hooks.h"

#include "dialogs/base/filechooser.h"
#include "drawing/output_file_request.h"

void install_drawing_hooks() {
    set_output_file_request([](const char* title, const char* ext, const char* description, std::string& path) {
        return getfilename(1, title, ext, description, path);
    });
}
