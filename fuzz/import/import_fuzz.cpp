// libFuzzer target for the structure readers. The first byte chooses: its low three bits and its
// top bit the reader (CIF, free-form, SHELX, the ICSD dispatcher, the two collection readers, the
// crystal-input reader, FINDIT; with the top bit FDAT, DBWS, LHPM, ORTEP, RIETAN, GSAS, FULLPROF
// and the FORMAT reader itself), bit 3 the symmetry source, bits 4..6 the data-set answer; the
// remaining bytes are the file. For the FORMAT reader the file's first line is the FORMAT and the
// second the record.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "blocks.h"
#include "cif.h"
#include "constants.h"
#include "fortran_format.h"
#include "freeform.h"
#include "icsd.h"
#include "initial.h"
#include "import_frame.h"
#include "readers.h"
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
// The fixed-column readers open their unit by name: the input is written here first.
char unit_path[64] = "";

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

bool write_unit_file(const uint8_t* data, size_t size) {
    FILE* f = std::fopen(unit_path, "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// The readers that open import_path themselves.
void run_unit_reader(int reader, const uint8_t* data, size_t size) {
    if (!write_unit_file(data, size)) return;
    std::snprintf(wxgen.import_path, sizeof wxgen.import_path, "%s", unit_path);
    switch (reader) {
        case 8: fdat(1); break;
        case 9: qdbws(0, 1); break;
        case 10: qdbws(1, 1); break;
        default: qortep(1); break;
    }
    zclose_unit(1, "");
}

// A FORMAT (first line) applied to a record (second line); every field read in its kind.
void run_format(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t end = text.find('\n');
    const std::string format = text.substr(0, end);
    const std::string record = end == std::string::npos ? std::string() : text.substr(end + 1);
    zird_seqbeg(record.c_str(), static_cast<int>(record.size()), format.c_str());
    char buffer[record_chars + 1];
    for (int i = 0; i < format_entries && iferr == 0; ++i) {
        switch (i % 3) {
            case 0: rdfdbl(); break;
            case 1: rdfint(); break;
            default: rdchar(buffer); break;
        }
    }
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
    std::snprintf(unit_path, sizeof unit_path, "/tmp/kaldex_import_fuzz_%d", static_cast<int>(getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t selector = data[0];
    reset_model();
    const int reader = (selector & 7) | (selector >> 7) << 3;
    wxgen.import_symmetry_source = (selector >> 3) & 1;
    choices.answer = 1 + ((selector >> 4) & 7);
    const uint8_t* text = size > 1 ? data + 1 : data;
    const size_t length = size > 1 ? size - 1 : 1;
    if (reader == 2 && names_absolute_include(text, length)) return 0;
    if (reader >= 8 && reader <= 11) {
        run_unit_reader(reader, text, length);
        return 0;
    }
    if (reader == 15) {
        run_format(text, length);
        return 0;
    }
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
        case 7: allicsd(1, 19); break;
        case 12: qrietan(1); break;
        case 13: qgsas(1); break;
        default: qfullp(1); break;
    }
    if (limpfile != nullptr) close_import_file();
    return 0;
}
