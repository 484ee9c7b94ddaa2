// Writes the DEFAULTS archive file of a fresh installation from the initial settings, so that the
// first start of the program finds it and has nothing to complain about.
#include "blocks.h"
#include "constants.h"
#include "initial.h"
#include "settings_archive.h"
#include "user_seam.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The missing file is expected here: take the default answer without a word.
class QuietSeam : public kaldex::UserSeam {
public:
    int message(const std::string&, const std::string&, long style) override {
        return (style & wxYES_NO) ? wxYES : wxOK;
    }
    void busy(bool) override {}
    void bell() override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_defaults <program directory>\n");
        return 2;
    }
    if (std::strlen(argv[1]) >= sizeof wxgen.program_dir) {
        std::fprintf(stderr, "make_defaults: directory name too long\n");
        return 2;
    }
    kaldex::use_c_numeric_locale();
    QuietSeam seam;
    kaldex::set_user_seam(&seam);

    const std::string path = std::string(argv[1]) + "/DEFAULTS";
    std::remove(path.c_str());
    geninit();
    std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", argv[1]);
    initkaldex();  // no configuration: initial values, then DEFAULTS written from them

    std::FILE* written = std::fopen(path.c_str(), "r");
    if (!written) {
        std::fprintf(stderr, "make_defaults: %s was not written\n", path.c_str());
        return 1;
    }
    std::fclose(written);
    return 0;
}
