// Writes the DEFAULTS archive file of a fresh installation from the initial settings, so that the
// first start of the program finds it and has nothing to complain about.
#include "blocks.h"
#include "constants.h"
#include "initial.h"
#include "settings_archive.h"
#include "user_seam.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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
    // The program writes its archives into the user's folder: an empty one of our own, from
    // which the file is copied into the program directory.
    char user[] = "/tmp/make_defaults_XXXXXX";
    if (!mkdtemp(user)) {
        std::fprintf(stderr, "make_defaults: no temporary folder\n");
        return 1;
    }
    setenv("XDG_DATA_HOME", user, 1);
    geninit();
    std::snprintf(wxgen.program_dir, sizeof wxgen.program_dir, "%s", argv[1]);
    initkaldex();  // no configuration: initial values, then DEFAULTS written from them

    const std::string made = user_archive_path("DEFAULTS");
    std::ifstream in(made, std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    const bool copied = in && out && (out << in.rdbuf()) && out.flush();
    in.close();
    out.close();
    std::remove(made.c_str());
    rmdir((std::string(user) + "/KALDEX").c_str());
    rmdir(user);
    if (!copied) {
        std::remove(path.c_str());
        std::fprintf(stderr, "make_defaults: %s was not written\n", path.c_str());
        return 1;
    }
    return 0;
}
