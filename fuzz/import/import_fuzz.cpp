// libFuzzer target for the structure readers: the low three bits of the first byte choose the
// reader (CIF, free-form, SHELX, the ICSD dispatcher, the two collection readers, the
// crystal-input reader), the next bit the symmetry source, the rest the data-set answer; the
// remaining bytes are the file.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "blocks.h"
#include "cif.h"
#include "constants.h"
#include "freeform.h"
#include "icsd.h"
#include "initial.h"
#include "import_frame.h"
#include "shelx.h"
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
    init_shelx_tags();
    // Include files are looked for beside the import file, in a folder that does not exist.
    std::snprintf(wxgen.import_path, sizeof wxgen.import_path, "%s", "/nonexistent/fuzz.res");
}

// A SHELX include line with an absolute name would read files of this machine.
bool names_absolute_include(const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '+' || (i > 0 && data[i - 1] != '\n' && data[i - 1] != '\r')) continue;
        size_t j = i + 1;
        while (j < size && (data[j] == ' ' || data[j] == '\t')) ++j;
        if (j < size && data[j] == '/') return true;
    }
    return false;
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
    const int reader = selector & 7;
    wxgen.import_symmetry_source = (selector >> 3) & 1;
    choices.answer = 1 + (selector >> 4) % 101;
    const uint8_t* text = size > 1 ? data + 1 : data;
    const size_t length = size > 1 ? size - 1 : 1;
    if (reader == 2 && names_absolute_include(text, length)) return 0;
    FILE* f = fmemopen(const_cast<uint8_t*>(text), length, "rb");
    if (f == nullptr) return 0;
    limpfile = f;
    switch (reader) {
        case 0: readcif(1); break;
        case 1: qinput(1); break;
        case 2: qshelx(1); break;
        case 3: allicsd(1, 6); break;
        case 4: qicsd(1); break;
        case 5: qcaos(1); break;
        case 6: qcrystin(1); break;
        default: allicsd(1, 19); break;
    }
    if (limpfile != nullptr) close_import_file();
    return 0;
}
