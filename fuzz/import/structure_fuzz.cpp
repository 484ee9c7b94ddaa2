// libFuzzer target for the readers of program-specific structure files: the low three bits of the
// first byte choose the reader (WIEN2K, IZA, American Mineralogist, ZENTRO, TREMAX, PRISMEYE, XAFS
// site list, and the Z-matrix file with its conversion to positions), the next bit the symmetry
// source, the rest the data-set answer; the remaining bytes are the file.
//   build-fuzz/fuzz/structure_fuzz -max_total_time=600 corpus fuzz/import/structure_seeds
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "blocks.h"
#include "constants.h"
#include "import_frame.h"
#include "initial.h"
#include "structure_readers.h"
#include "user_seam.h"
#include "zmatrix.h"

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
// The Z-matrix reader opens its file by name: the input is written here first.
char zmt_path[64] = "";

// A .zmt file read into the table, its orientation checked and the table converted.
void run_zmatrix(const uint8_t* data, size_t size) {
    FILE* f = std::fopen(zmt_path, "wb");
    if (f == nullptr) return;
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written) return;
    zmat_default_orientation(posmatrix);
    if (!zmat_read_file(zmt_path)) return;
    zmat_check_orientation(posmatrix);
    zmat2xyz();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kaldex::set_user_seam(&seam);
    kaldex::set_import_choices(&choices);
    kaldex::use_c_numeric_locale();
    geninit();
    std::snprintf(zmt_path, sizeof zmt_path, "/tmp/kaldex_zmt_fuzz_%d.zmt", static_cast<int>(getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t selector = data[0];
    std::memset(&bc, 0, sizeof bc);
    set_capacity_words();
    bc.ncrystal = bc.cur_crystal = 1;
    bc.xtl_form_first[1] = 1;
    bc.cell_a[1] = bc.cell_b[1] = bc.cell_c[1] = 1.0;
    bc.cell_alpha[1] = bc.cell_beta[1] = bc.cell_gamma[1] = 90.0;
    wxgen.ndata_sets = 0;
    wxgen.import_symmetry_source = (selector >> 3) & 1;
    choices.answer = 1 + (selector >> 4) % 101;
    const uint8_t* text = size > 1 ? data + 1 : data;
    const size_t length = size > 1 ? size - 1 : 1;
    if ((selector & 7) == 7) {
        run_zmatrix(text, length);
        return 0;
    }
    limpfile = fmemopen(const_cast<uint8_t*>(text), length, "rb");
    if (limpfile == nullptr) return 0;
    switch (selector & 7) {
        case 0: qwien(1); break;
        case 1: qiza(1); break;
        case 2: qammin(1); break;
        case 3: rdzentro(1); break;
        case 4: qtremax(1); break;
        case 5: qprismeye(1); break;
        default: qxafslist(1); break;
    }
    if (limpfile != nullptr) close_import_file();
    return 0;
}
