// The reference readers of the page outputs: ghostscript for PostScript and EPS (exit status, the
// ink's bounding box, a render to PNG whose pixels tests count) and hp2xx for HP-GL plot files.
#pragma once

#include "reference_readers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kaldex::test {

// What ghostscript made of a file: a render at 72 dpi, one pixel per point, rows from the top of
// the page.
struct GhostscriptPage {
    int bbox_status = -1;
    int render_status = -1;
    bool has_box = false;
    int box[4] = {0, 0, 0, 0};  // llx lly urx ury of the ink, points
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::string report;
};

// A binary PPM (P6, 8 bits).
inline bool read_ppm_pixels(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgb) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int header[3] = {0, 0, 0};
    in >> magic;
    for (int& value : header) {
        while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
        in >> value;
    }
    in.get();
    width = header[0], height = header[1];
    if (magic != "P6" || header[2] != 255 || width <= 0 || height <= 0) return false;
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return static_cast<bool>(in);
}

// Read path with ghostscript: the bbox device, then a PNG render (in dir) turned into pixels by
// ImageMagick.
inline GhostscriptPage ghostscript_read(const std::string& path, const std::string& dir) {
    GhostscriptPage page;
    const std::string gs = "gs -q -dSAFER -dNOPAUSE -dBATCH ";
    std::string out;
    page.bbox_status = run_reader(gs + "-sDEVICE=bbox '" + path + "'", &out);
    page.report = out;
    const auto at = out.find("%%BoundingBox:");
    page.has_box = at != std::string::npos && std::sscanf(out.c_str() + at, "%%%%BoundingBox: %d %d %d %d",
                                                          &page.box[0], &page.box[1], &page.box[2], &page.box[3]) == 4;
    const std::string png = dir + "/gs-render.png", ppm = dir + "/gs-render.ppm";
    page.render_status = run_reader(gs + "-sDEVICE=png16m -r72 -sOutputFile='" + png + "' '" + path + "'", &out);
    page.report += out;
    if (page.render_status == 0 && run_reader("convert '" + png + "' -depth 8 'ppm:" + ppm + "'", &out) == 0)
        read_ppm_pixels(ppm, page.width, page.height, page.rgb);
    std::remove(png.c_str());
    std::remove(ppm.c_str());
    return page;
}

struct PixelCount {
    int inside = 0, outside = 0;  // of the box llx lly urx ury (points), with one point of slack
};

// Pixels of the render that pass the test, inside and outside the box.
inline PixelCount count_pixels(const GhostscriptPage& page, const std::function<bool(int r, int g, int b)>& test,
                               int llx, int lly, int urx, int ury) {
    PixelCount n;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const unsigned char* p = &page.rgb[(static_cast<std::size_t>(y) * page.width + x) * 3];
            if (!test(p[0], p[1], p[2])) continue;
            const int py = page.height - 1 - y;  // points from the lower left corner
            if (x < llx - 1 || x > urx + 1 || py < lly - 1 || py > ury + 1)
                ++n.outside;
            else
                ++n.inside;
        }
    return n;
}

inline bool dark(int r, int g, int b) { return r + g + b < 3 * 200; }

// Ghostscript reads the file with exit status 0, its ink lies within the declared box llx lly urx
// ury (points), and the render shows at least min_pixels pixels that pass the test (the crystal's
// edges or faces), none of them outside the box.
inline void expect_ghostscript_page(const std::string& path, const std::string& dir, const int (&declared)[4],
                                    const std::function<bool(int, int, int)>& test, int min_pixels) {
    const GhostscriptPage page = ghostscript_read(path, dir);
    EXPECT_EQ(page.bbox_status, 0) << page.report;
    EXPECT_EQ(page.render_status, 0) << page.report;
    ASSERT_TRUE(page.has_box) << page.report;
    EXPECT_GE(page.box[0], declared[0] - 1) << path;  // the bbox device rounds outwards
    EXPECT_GE(page.box[1], declared[1] - 1) << path;
    EXPECT_LE(page.box[2], declared[2] + 1) << path;
    EXPECT_LE(page.box[3], declared[3] + 1) << path;
    EXPECT_GT(page.box[2], page.box[0]) << path;
    ASSERT_GT(page.width, 0) << "no render of " << path;
    const PixelCount n = count_pixels(page, test, declared[0], declared[1], declared[2], declared[3]);
    EXPECT_GT(n.inside, min_pixels) << path;
    EXPECT_EQ(n.outside, 0) << path;
}

// hp2xx reads an HP-GL file and draws it as a PBM picture into pbm; its exit status.
inline int hp2xx_read(const std::string& path, const std::string& pbm, std::string* report = nullptr) {
    return run_reader("hp2xx -q -m pbm -f '" + pbm + "' '" + path + "'", report);
}

// The share of an image without ink (ImageMagick's mean, 1 for a blank white page).
inline double ink_fraction_free(const std::string& image) {
    std::string out;
    run_reader("convert '" + image + "' -format '%[fx:mean]' info:", &out);
    return out.empty() ? 1.0 : std::atof(out.c_str());
}

}  // namespace kaldex::test
