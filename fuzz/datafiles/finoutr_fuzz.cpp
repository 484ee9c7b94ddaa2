// libFuzzer target for the crystal data file reader: any bytes, read in replace or append mode,
// in standard or Cartesian mode, with the mode question answered OK or Cancel. Besides the
// sanitizers it checks that a failed read leaves the model block exactly as it was.
#include "blocks.h"
#include "constants.h"
#include "kdx_read.h"
#include "print3d_settings.h"
#include "rotation.h"
#include "user_seam.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

class AnsweringSeam : public kaldex::UserSeam {
public:
    int answer = wxOK;
    int message(const std::string&, const std::string&, long) override { return answer; }
    void busy(bool) override {}
    void bell() override {}
};

AnsweringSeam seam;
std::string input_path;
std::unique_ptr<ct_bc> start_model, before;

void start_state() {
    std::memset(static_cast<void*>(&bc), 0, sizeof bc);
    geninit();
    set_capacity_words();
    bc.max_striations = cap_striations;
    bc.ngrowth_terms = 16;
    wxgen.eq_tolerance = 5e-7;
    wxgen.deg_to_rad = 3.1415927 / 180.0;
    wxgen.beep_on = 0;
    rdiag(wxgen.view_matrix);
    rdiag(wxgen.saved_view_matrix);
    bc.ncrystal = 1;
    bc.xtl_form_first[1] = 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kaldex::use_c_numeric_locale();
    kaldex::set_user_seam(&seam);
    char name[] = "/tmp/kaldex-fuzz-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    input_path = name;
    start_state();
    start_model.reset(new ct_bc(bc));
    before.reset(new ct_bc());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    bc = *start_model;
    const int mode = flags & 1;
    bc.cartesian_mode = (flags >> 1) & 1;
    seam.answer = (flags & 4) ? wxCANCEL : wxOK;
    if (flags & 8) bc.ncrystal = 5 + (flags >> 4);  // append next to several crystals

    FILE* fp = std::fopen(input_path.c_str(), "wb");
    if (!fp) std::abort();
    std::fwrite(data + 1, 1, size - 1, fp);
    std::fclose(fp);

    *before = bc;
    int err = -1;
    finoutr(mode, input_path.c_str(), err);
    if (err != 0 && err != 1) std::abort();
    if (err == 1 && std::memcmp(before.get(), &bc, sizeof bc) != 0) std::abort();
    return 0;
}
