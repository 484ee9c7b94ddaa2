#include "drawing_hooks.h"

#include "dialogs/base/filechooser.h"
#include "drawing/fill_check_request.h"
#include "drawing/output_file_request.h"
#include "model/blocks.h"
#include "model/numeric.h"

void check_fills() {
    for (int i = 1; i <= bc.nfill && i <= cap_fills; ++i) filchk(i);
}

void install_drawing_hooks() {
    set_output_file_request([](const char* title, const char* ext, const char* description, std::string& path) {
        return getfilename(1, title, ext, description, path);
    });
    set_fill_check(check_fills);
}
