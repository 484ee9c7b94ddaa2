#include "palette_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "model/textio.h"

PaletteFileResult read_palette_file(const char* path, int rgb[16][3]) {
    FILE* fp = path ? std::fopen(path, "r") : nullptr;
    if (!fp) return PaletteFileResult::open_failed;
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

PaletteFileResult write_palette_file(const char* path, const int rgb[16][3]) {
    if (!path) return PaletteFileResult::open_failed;
    std::string temp = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return PaletteFileResult::open_failed;
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE* fp = fdopen(fd, "w");
    if (!fp) {
        ::close(fd);
        std::remove(temp.c_str());
        return PaletteFileResult::open_failed;
    }
    bool ok = true;
    for (int e = 0; e < 16 && ok; ++e)
        ok = std::fprintf(fp, "%4d %4d %4d\n", rgb[e][0], rgb[e][1], rgb[e][2]) > 0;
    if (std::fclose(fp) != 0) ok = false;
    if (ok) ok = std::rename(temp.c_str(), path) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        return PaletteFileResult::write_failed;
    }
    return PaletteFileResult::ok;
}
