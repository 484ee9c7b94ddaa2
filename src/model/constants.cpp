// Start-up constants of the application state and the program/data directory helpers.
#include "constants.h"

#include <unistd.h>

#include <cmath>
#include <cstring>

#include "textio.h"
#include "wxgen.h"

namespace {

constexpr std::size_t text_length(const char* s) {
    std::size_t n = 0;
    while (s[n] != '\0') ++n;
    return n;
}

constexpr bool table_fits_fields() {
    for (const ImportFormatEntry& e : import_format_table) {
        if (text_length(e.title) >= sizeof(_wxgen::import_format_titles[0])) return false;
        if (text_length(e.ext) >= sizeof(_wxgen::import_format_exts[0])) return false;
    }
    return true;
}
static_assert(table_fits_fields(), "an import title or extension does not fit its field");
static_assert(sizeof(_wxgen::import_format_titles) / sizeof(_wxgen::import_format_titles[0]) ==
                  import_format_total,
              "one title slot per import format");

}  // namespace

void geninit() {
    wxgen.no_hw_opengl = 0;

    for (int i = 0; i < import_format_total; ++i) {
        copy_cut(wxgen.import_format_titles[i], sizeof wxgen.import_format_titles[i], import_format_table[i].title);
        copy_cut(wxgen.import_format_exts[i], sizeof wxgen.import_format_exts[i],
                  import_format_table[i].ext);
    }

    // Start values; the settings start-up later sets the final eq_tolerance,
    // small_tolerance and sqrt_two.
    wxgen.eq_tolerance = 0.0005;
    wxgen.small_tolerance = 0.002;
    wxgen.sqrt_two = 1.414213562;
    // The full-precision pi: a shorter one tilts every right angle of a cell, and the mirror
    // images of a corner then no longer coincide.
    wxgen.deg_to_rad = M_PI / 180.0;
    wxgen.inv_sqrt_three = 0.5773503;
    wxgen.pi_value = M_PI;
    wxgen.two_pi = 2.0 * M_PI;
    wxgen.half_pi = M_PI / 2.0;

    _letter& f = wxgen.text_font_desc;
    f.first_value = 0.0;
    f.second_value = 0.0;
    f.option1 = 1;
    f.option2 = 0;
    f.ps_label_flag = 0;
    f.option4 = 1;
    f.option5 = 0;
    f.option6 = 0;
    f.colour = 0xFFFFFF;
    copy_cut(f.face_name, sizeof f.face_name, "lucidux mono");
    copy_cut(f.second_face_name, sizeof f.second_face_name, "Courier");
    f.point_size = -10;  // same size; made positive once the settings are read
    f.weight = 40;
    f.italic = 0;
    f.extra1 = 0;
    f.extra2 = 0;

    wxgen.beep_on = 1;
    wxgen.double_buffer = 1;
}

int setdatapath() {
    return chdir(wxgen.data_dir);
}

int setrootpath() {
    return chdir(wxgen.program_dir);
}

bool makerootpath(char* dst, std::size_t dst_size, const char* name) {
    if (dst == nullptr || dst_size == 0) return false;
    if (name == nullptr) name = "";
    // program_dir is a fixed buffer that may lack its NUL: never read past it.
    const std::size_t dir_len = strnlen(wxgen.program_dir, sizeof wxgen.program_dir);
    const std::size_t name_len = std::strlen(name);
    const std::size_t room = dst_size - 1;
    std::size_t n = 0;
    auto put = [&](const char* s, std::size_t len) {
        std::size_t k = len < room - n ? len : room - n;
        std::memcpy(dst + n, s, k);
        n += k;
    };
    put(wxgen.program_dir, dir_len);
    put("/", 1);
    put(name, name_len);
    dst[n] = '\0';
    return dir_len + 1 + name_len <= room;
}
