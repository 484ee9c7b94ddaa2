/*
 * Converts raw pixel buffers and moves them to and from binary PPM files. Buffers are tightly
 * packed, with no padding between rows.
 */
#include "offscreen_image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

void rgba_to_rgb(unsigned char* pixels, int w, int h) {
    const size_t n = static_cast<size_t>(w) * h;
    // Going forwards is what makes this work in place: the write position never passes the read
    // position. Pixel 2 moves from bytes 8..10 to 6..8.
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) pixels[i * 3 + c] = pixels[i * 4 + c];
}

void flip_rows(unsigned char* rgb, int w, int h) {
    const size_t row = static_cast<size_t>(w) * 3;
    std::vector<unsigned char> tmp(row);
    // With an odd height the middle row stays: for h = 5, rows 0 and 4 swap, then 1 and 3.
    for (int i = 0; i < h / 2; ++i) {
        unsigned char* a = rgb + row * i;
        unsigned char* b = rgb + row * (h - 1 - i);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool write_ppm(const std::string& path, const unsigned char* rgb, int w, int h) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    int err = 0;
    if (std::fprintf(f, "P6\n%d %d\n255\n", w, h) <= 0 ||
        std::fwrite(rgb, static_cast<size_t>(w) * 3, static_cast<size_t>(h), f) != static_cast<size_t>(h))
        err = errno ? errno : EIO;
    // Buffered bytes may fail only here, so the close counts as a write.
    if (std::fclose(f) != 0 && err == 0) err = errno ? errno : EIO;
    errno = err;
    return err == 0;
}

bool read_ppm(const std::string& path, std::vector<unsigned char>& rgb, int& w, int& h) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    int maxval = 0;
    // The fgetc takes exactly one separator byte; skipping all white space could eat pixel bytes.
    const bool header = std::fscanf(f, "P6 %d %d %d", &w, &h, &maxval) == 3 && std::fgetc(f) != EOF;
    bool ok = header && maxval == 255 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
    if (ok) {
        rgb.assign(static_cast<size_t>(w) * h * 3, 0);
        ok = std::fread(rgb.data(), 1, rgb.size(), f) == rgb.size();
    }
    std::fclose(f);
    return ok;
}
