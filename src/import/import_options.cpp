/*
 * Carries the import options between the shared blocks and the dialog: impgen_load fills the
 * values shown and impgen_store writes back the accepted ones. Both look up wxgen.import_format
 * themselves, so it must not change between the two calls, or the extension lands on another
 * format.
 */
#include "import_options.h"

#include <cstdio>
#include <iterator>

#include "blocks.h"

namespace {

// Formats whose readers decide the symmetry source themselves.
constexpr int fixed_source_formats[] = {2, 4, 5, 7, 8, 9, 10, 11, 12, 13};

bool format_known(int format) { return format >= 0 && format < static_cast<int>(std::size(wxgen.import_format_exts)); }

// The size bounds the scan, so a field filled to its last byte without a terminator is still read
// correctly.
std::string field_text(const char* field, std::size_t size) {
    std::size_t n = 0;
    while (n < size && field[n] != '\0') ++n;
    return std::string(field, n);
}

}  // namespace

ImpgenValues impgen_load() {
    ImpgenValues values;
    const int format = wxgen.import_format;
    if (format_known(format)) {
        values.heading = "Import " + field_text(wxgen.import_format_titles[format], sizeof wxgen.import_format_titles[format]) + " file";
        values.extension = field_text(wxgen.import_format_exts[format], sizeof wxgen.import_format_exts[format]);
    }
    values.read_defaults = bc.import_read_defaults != 0;
    values.symmetry_source = wxgen.import_symmetry_source;
    for (int f : fixed_source_formats)
        if (f == format) values.symmetry_enabled = false;
    return values;
}

void impgen_store(const ImpgenValues& values) {
    bc.import_read_defaults = values.read_defaults ? 1 : 0;
    const int format = wxgen.import_format;
    if (format_known(format)) {
        std::string ext = values.extension;
        // "cif" becomes ".cif", "struct" becomes ".str" and an empty text becomes a lone dot. The
        // next cut leaves room for the terminator and also shortens texts typed with their dot.
        if (ext.empty() || ext[0] != '.') ext = "." + ext.substr(0, 3);
        ext = ext.substr(0, sizeof wxgen.import_format_exts[format] - 1);
        std::snprintf(wxgen.import_format_exts[format], sizeof wxgen.import_format_exts[format], "%s", ext.c_str());
    }
    wxgen.import_symmetry_source = values.symmetry_source == 1 ? 1 : 0;
}
