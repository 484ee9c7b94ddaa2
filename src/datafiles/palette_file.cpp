#include "palette_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/textio.h"
#include "input_file.h"
#include "user_seam.h"
#include "output_file.h"
#include "settings_file_io.h"

PaletteFileResult read_palette_file(const char* path, int rgb[16][3]) {
    FILE* fp = open_regular_file(path);
    if (!fp) return PaletteFileResult::open_failed;
    settings_util::skip_byte_order_mark(fp);
    int values[16][3];
    for (int e = 0; e < 16; ++e)
        for (int c = 0; c < 3; ++c)
            if (myfscanf(fp, "%d", &values[e][c]) != 1) {
                std::fclose(fp);
                return PaletteFileResult::read_failed;
            }
    std::fclose(fp);
    for (int e = 0; e < 16; ++e)
        for (int c = 0; c < 3; ++c) rgb[e][c] = values[e][c];
    return PaletteFileResult::ok;
}

PaletteFileResult write_palette_file(const char* path, const int rgb[16][3], int* err) {
    OutputFile out;
    if (!out.open(path)) {
        if (err) *err = out.error();
        return PaletteFileResult::open_failed;
    }
    for (int e = 0; e < 16; ++e) out.printf("%4d %4d %4d\n", rgb[e][0], rgb[e][1], rgb[e][2]);
    if (!out.commit()) {
        if (err) *err = out.error();
        return PaletteFileResult::write_failed;
    }
    return PaletteFileResult::ok;
}

bool save_palette_file(const char* path, const int rgb[16][3]) {
    int err = 0;
    const PaletteFileResult result = write_palette_file(path, rgb, &err);
    if (result == PaletteFileResult::ok) return true;
    const char* text = result == PaletteFileResult::open_failed ? "File open failed" : "File write failed";
    kaldex::ask(file_failure_text(text, path ? path : "", err), "Message", wxOK);
    return false;
}
