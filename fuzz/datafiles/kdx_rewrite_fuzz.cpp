// libFuzzer target for the crystal data file writer: every file Save writes reads again with no
// message into the same crystals (counts, crystal systems, mode) and writes the same bytes again.
// Save may refuse what the reader takes (a cell that is no cell), saying why. The first byte
// chooses the program's mode.
#include "blocks.h"
#include "config_access.h"
#include "constants.h"
#include "initial.h"
#include "kdx_read.h"
#include "kdx_write.h"
#include "print3d_settings.h"
#include "rotation.h"
#include "user_seam.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/fileconf.h>
#include <wx/init.h>

namespace {

// Answers OK and keeps every text it was shown.
class AnsweringSeam : public kaldex::UserSeam {
public:
    std::vector<std::string> texts;
    // The caption and style are ignored, so a yes/no question gets wxOK too; the kept texts let
    // the target tell a refusal with a reason from a silent one.
    int message(const std::string& text, const std::string&, long) override {
        texts.push_back(text);
        return wxOK;
    }
    void busy(bool) override {}
    void bell() override {}
};

AnsweringSeam seam;
std::string folder;
std::unique_ptr<ct_bc> start_model;
std::unique_ptr<_wxgen> start_app;

// The program after its first start: the settings' first-start values, an empty configuration.
void start_state() {
    // Needs folder to be set already: both program directories, HOME and the configuration file
    // are placed in it, away from the user's own settings.
    std::memset(static_cast<void*>(&bc), 0, sizeof bc);
    geninit();
    std::strcpy(wxgen.program_dir, folder.c_str());
    std::strcpy(wxgen.data_dir, folder.c_str());
    setenv("HOME", folder.c_str(), 1);
    gl_config = new wxFileConfig("KALDEX", "", folder + "/.KALDEX", "", wxCONFIG_USE_LOCAL_FILE);
    initkaldex();
    delete gl_config;
    // The configuration serves initkaldex alone; the null keeps a dangling pointer from outliving
    // it.
    gl_config = nullptr;
    wxgen.beep_on = 0;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a reader of the written file must find again.
struct Shape {
    int cartesian = 0, ncrystal = 0, nform = 0, ntwin = 0, ncplane = 0, nfill = 0, nstriations = 0;
    int twin_state = 0, epitaxy_state = 0;
    // Crystals count from 1, hence the extra slot; slot 0 and slots past ncrystal stay zero, which
    // the bytewise comparison relies on.
    int system[cap_crystals + 1] = {};
    int first[cap_crystals + 1] = {}, last[cap_crystals + 1] = {};

    static Shape of_model() {
        Shape s;
        // Flags are reduced to 0 or 1, so a mode of 2 on one side and 1 on the other compares
        // equal.
        s.cartesian = bc.cartesian_mode != 0;
        s.ncrystal = bc.ncrystal;
        s.nform = bc.nform;
        s.twin_state = bc.twin_state != 0;
        // Twins and planes count only while the twin state is on: ntwin 3 with twin_state 0 is
        // recorded as 0.
        s.ntwin = s.twin_state ? bc.ntwin : 0;
        s.ncplane = s.twin_state ? bc.ncplane : 0;
        s.epitaxy_state = bc.epitaxy_state != 0;
        s.nfill = bc.nfill;
        s.nstriations = bc.nstriations;
        for (int k = 1; k <= bc.ncrystal && k <= cap_crystals; ++k) {
            s.system[k] = bc.xtl_system[k];
            s.first[k] = bc.xtl_form_first[k];
            s.last[k] = bc.xtl_form_last[k];
        }
        return s;
    }
    // Comparing raw bytes works because every member is an int or an int array, leaving no
    // padding, and all of them start at zero.
    bool operator==(const Shape& o) const { return std::memcmp(this, &o, sizeof o) == 0; }

    std::string text() const {
        auto n = [](int v) { return std::to_string(v); };
        std::string t = "Cartesian " + n(cartesian) + ", crystals " + n(ncrystal) + ", forms " + n(nform) +
                        ", twin state " + n(twin_state) + ", twins " + n(ntwin) + ", planes " + n(ncplane) +
                        ", epitaxy " + n(epitaxy_state) + ", fills " + n(nfill) + ", striations " + n(nstriations);
        for (int k = 1; k <= ncrystal && k <= cap_crystals; ++k)
            t += "; crystal " + n(k) + ": system " + n(system[k]) + ", forms " + n(first[k]) + ".." + n(last[k]);
        return t;
    }
};

// The abort is what libFuzzer records as a finding, so the detail must reach stderr first.
[[noreturn]] void fail(const char* what, const std::string& detail = std::string()) {
    std::fprintf(stderr, "kdx_rewrite_fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// Restores the whole start state before reading, so nothing from an earlier input or reading leaks
// into this one. The mode is set after bc is copied, as the copy would overwrite it.
void read_file(const std::string& path, bool cartesian, int& err) {
    bc = *start_model;
    wxgen = *start_app;
    p3d = Print3DSettings{};
    bc.cartesian_mode = cartesian;
    finoutr(0, path.c_str(), err);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Static, so the toolkit stays initialised for all inputs and not just during this call.
    static wxInitializer wx_ready;
    kaldex::use_c_numeric_locale();
    kaldex::set_user_seam(&seam);
    // The files go to memory where the system offers it: every save syncs its file, slow on a disk.
    char name[] = "/dev/shm/kaldex-rewrite-fuzz-XXXXXX";
    char fallback[] = "/tmp/kaldex-rewrite-fuzz-XXXXXX";
    // mkdtemp fills in the X's in place and returns the same array, so each attempt has its own
    // writable template and the result is copied into folder before the array goes away.
    char* made = mkdtemp(name);
    if (!made) made = mkdtemp(fallback);
    if (!made) std::abort();
    folder = made;
    // folder was constructed before this registration, so it is still alive when the handler runs
    // at exit.
    std::atexit([] { std::filesystem::remove_all(folder); });
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) std::abort();
    start_state();
    // Returns to the starting folder in case start-up moved away, since relative corpus paths
    // given to libFuzzer depend on it.
    if (chdir(cwd) != 0) std::abort();
    // Snapshots are taken only after start_state has filled both globals; read_file dereferences
    // them for every input.
    start_model.reset(new ct_bc(bc));
    start_app.reset(new _wxgen(wxgen));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Only the lowest bit counts: 0x03 selects Cartesian mode, 0x02 does not.
    const bool cartesian = data[0] & 1;
    const std::string input = folder + "/input.kdx", first = folder + "/first.kdx", second = folder + "/second.kdx";
    FILE* fp = std::fopen(input.c_str(), "wb");
    if (!fp) std::abort();
    // A one-byte input writes an empty file, which the reader must cope with as well.
    std::fwrite(data + 1, 1, size - 1, fp);
    std::fclose(fp);

    // Starts as a failure, so a reader that never sets err is not taken for a success.
    int err = -1;
    read_file(input, cartesian, err);
    if (err != 0) return 0;
    // Drops messages from reading the input, so the check below sees only what the writer said.
    seam.texts.clear();
    finoutw(first.c_str(), err);
    if (err != 0) {
        if (seam.texts.empty()) fail("the writer failed without a word");
        return 0;
    }
    // Must be taken before the next read_file, which resets bc.
    const Shape read_first = Shape::of_model();

    seam.texts.clear();
    // Uses the mode the model held after the first reading, not the input's first byte, so the
    // file is read in the mode it was written in.
    read_file(first, read_first.cartesian, err);
    if (err != 0) fail("the written file was refused", seam.texts.empty() ? "" : seam.texts.front());
    if (!seam.texts.empty()) fail("the written file read with a message", seam.texts.front());
    const Shape read_second = Shape::of_model();
    if (!(read_second == read_first))
        fail("the written file holds other crystals",
             "first read: " + read_first.text() + "\nread again: " + read_second.text());
    finoutw(second.c_str(), err);
    if (err != 0) fail("the writer failed");
    const std::string once = file_text(first), twice = file_text(second);
    if (once != twice) {
        std::size_t at = 0;
        while (at < once.size() && at < twice.size() && once[at] == twice[at]) ++at;
        const std::size_t from = once.rfind('\n', at) == std::string::npos ? 0 : once.rfind('\n', at) + 1;
        fail("a second write differs", "first:  " + once.substr(from, 80) + "\nsecond: " + twice.substr(from, 80));
    }
    return 0;
}
