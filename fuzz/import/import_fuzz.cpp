// libFuzzer target for the CIF and free-form readers: the first byte chooses the reader (even
// CIF, odd free-form) and the data-set answer, the rest is the file.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "blocks.h"
#include "cif.h"
#include "constants.h"
#include "freeform.h"
#include "import_frame.h"
#include "user_seam.h"

namespace {

class QuietSeam : public kaldex::UserSeam {
public:
    int message(const std::string&, const std::string&, long style) override {
        return (style & wxYES_NO) ? wxYES : wxOK;
    }
    void busy(bool) override {}
    void bell() override {}
};

class FuzzChoices : public kaldex::ImportChoices {
public:
    int answer = 1;
    bool import_options() override { return true; }
    bool choose_import_file(const std::string&, const std::string&, const std::string&, std::string&) override {
        return false;
    }
    int choose_data_set() override { return answer; }
};

QuietSeam seam;
FuzzChoices choices;

void reset_model() {
    std::memset(&bc, 0, sizeof bc);
    set_capacity_words();
    bc.ncrystal = 1;
    bc.cur_crystal = 1;
    bc.xtl_form_first[1] = 1;
    bc.xtl_form_last[1] = 0;
    bc.cell_a[1] = bc.cell_b[1] = bc.cell_c[1] = 1.0;
    bc.cell_alpha[1] = bc.cell_beta[1] = bc.cell_gamma[1] = 90.0;
    wxgen.ndata_sets = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kaldex::set_user_seam(&seam);
    kaldex::set_import_choices(&choices);
    kaldex::use_c_numeric_locale();
    geninit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t selector = data[0];
    reset_model();
    wxgen.import_symmetry_source = (selector >> 1) & 1;
    choices.answer = 1 + (selector >> 2) % 101;
    FILE* f = fmemopen(const_cast<uint8_t*>(size > 1 ? data + 1 : data), size > 1 ? size - 1 : 1, "rb");
    if (f == nullptr) return 0;
    limpfile = f;
    if (selector & 1)
        qinput(1);
    else
        readcif(1);
    if (limpfile != nullptr) close_import_file();
    return 0;
}
