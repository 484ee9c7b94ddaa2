// A small reader of SWF files for the tests, written from the file format alone: the header, the
// tags, and the lossless bitmaps decoded to RGB, so that a test can check every frame.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kaldex::test {

// Turns a file into a SwfFile of header figures, tag counts and decoded pictures. read_swf loads
// the bytes, inflates a compressed body, reads the stage rectangle through Bits and hands the
// offset behind the header to read_tags, which walks the tags up to the End tag and passes the
// bitmap ones to decode_bitmap. The first problem stops the reading and is put into error, while
// fields filled before it keep their values, so a test must look at error first.
struct SwfBitmap {
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // width x height x 3, top row first
};

struct SwfFile {
    std::string error;         // empty when the whole file was read
    std::uint32_t length = 0;  // file length the header gives
    std::size_t size = 0;      // bytes read (after inflating a compressed file)
    int version = 0;
    double stage_width = 0;    // pixels
    double stage_height = 0;
    double frame_rate = 0;
    int frame_count = 0;       // from the header
    int shown_frames = 0;      // ShowFrame tags
    int placed = 0;            // PlaceObject2 tags
    bool ended = false;        // an End tag closes the file
    std::vector<SwfBitmap> bitmaps;
};

namespace swf_detail {

// Reads bit fields from byte pos on, highest bit first; data is held by reference and must outlive
// the reader.
struct Bits {
    const std::vector<std::uint8_t>& data;
    std::size_t pos;
    int bit = 0;
    std::uint32_t take(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            // Past the end the bits got so far are returned; end() then lies at the end of the
            // data, so read_swf reports a short header.
            if (pos >= data.size()) return v;
            v = v << 1 | ((data[pos] >> (7 - bit)) & 1);
            if (++bit == 8) bit = 0, ++pos;
        }
        return v;
    }
    std::int32_t take_signed(int n) {
        std::uint32_t v = take(n);
        // Sign extension: with n = 5, 11111 has its top bit set and becomes -1, while 01111 stays
        // 15.
        if (n > 0 && n < 32 && (v >> (n - 1)) & 1) v |= ~0u << n;
        return static_cast<std::int32_t>(v);
    }
    // A partly used byte counts as used: 65 bits read from byte 8 end at byte 17.
    std::size_t end() const { return bit ? pos + 1 : pos; }
};

// Low byte first; the caller makes sure that p + 1 is inside the data.
inline unsigned u16(const std::vector<std::uint8_t>& d, std::size_t p) { return d[p] | d[p + 1] << 8; }
inline std::uint32_t u32(const std::vector<std::uint8_t>& d, std::size_t p) {
    return u16(d, p) | static_cast<std::uint32_t>(u16(d, p + 2)) << 16;
}

// A DefineBitsLossless body (formats 3 with a colour table and 5, 32-bit), decoded.
inline std::string decode_bitmap(const std::vector<std::uint8_t>& d, std::size_t p, std::size_t len, SwfBitmap& b) {
    if (len < 7) return "short bitmap tag";
    b.id = static_cast<int>(u16(d, p));
    const int format = d[p + 2];
    b.width = static_cast<int>(u16(d, p + 3));
    b.height = static_cast<int>(u16(d, p + 5));
    std::size_t start = p + 7;
    int colours = 0;
    // The byte holds the colour count less one, so 255 means 256 colours.
    if (format == 3) colours = d[start++] + 1;
    else if (format != 5) return "bitmap format " + std::to_string(format);
    // Rows of colour indices are padded to a multiple of four bytes: a width of 5 takes 8 bytes,
    // or 20 in format 5.
    const std::size_t stride = format == 5 ? b.width * 4u : (b.width + 3u) / 4u * 4u;
    // The inflated data is the colour table, three bytes a colour, then the rows; format 5 has no
    // table, as colours stays 0.
    std::vector<std::uint8_t> raw(colours * 3u + stride * b.height);
    uLongf raw_size = raw.size();
    // uncompress sets raw_size to the bytes written, so data that comes out too short is refused
    // as well.
    if (uncompress(raw.data(), &raw_size, d.data() + start, static_cast<uLong>(p + len - start)) != Z_OK ||
        raw_size != raw.size())
        return "bitmap " + std::to_string(b.id) + " does not inflate to its size";
    b.rgb.resize(static_cast<std::size_t>(b.width) * b.height * 3);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            unsigned char* out = &b.rgb[(static_cast<std::size_t>(y) * b.width + x) * 3];
            // Format 5 skips the first of a pixel's four bytes; format 3 looks the pixel's index
            // up in the table at the start of raw.
            const std::uint8_t* in = format == 5 ? &raw[y * stride + x * 4u + 1]
                                                 : &raw[raw[colours * 3u + y * stride + x] * 3u];
            out[0] = in[0], out[1] = in[1], out[2] = in[2];
        }
    return {};
}

inline void read_tags(const std::vector<std::uint8_t>& d, std::size_t p, SwfFile& f) {
    while (p + 2 <= d.size()) {
        const unsigned head = u16(d, p);
        p += 2;
        const unsigned code = head >> 6;
        std::size_t len = head & 0x3f;
        // Six bits hold the length; 63 means that the real length follows in four bytes. A head of
        // 0x93f is thus code 36 with a long length.
        if (len == 0x3f) {
            if (p + 4 > d.size()) break;
            len = u32(d, p);
            p += 4;
        }
        if (p + len > d.size()) {
            f.error = "tag " + std::to_string(code) + " runs past the end";
            return;
        }
        if (code == 0) {
            f.ended = true;
            if (p + len != d.size()) f.error = "bytes after the End tag";
            return;
        }
        if (code == 1) ++f.shown_frames;
        if (code == 26) ++f.placed;
        if (code == 20 || code == 36) {
            SwfBitmap b;
            f.error = decode_bitmap(d, p, len, b);
            if (!f.error.empty()) return;
            f.bitmaps.push_back(std::move(b));
        }
        p += len;
    }
    f.error = "no End tag";
}

}  // namespace swf_detail

inline SwfFile read_swf(const std::string& path) {
    using namespace swf_detail;
    SwfFile f;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 8 || d[1] != 'W' || d[2] != 'S' || (d[0] != 'F' && d[0] != 'C')) {
        f.error = "not an SWF file";
        return f;
    }
    f.version = d[3];
    f.length = u32(d, 4);
    if (d[0] == 'C') {
        std::vector<std::uint8_t> full(f.length);
        // The header's length counts the inflated file with its 8 plain bytes, which are copied in
        // front so that later offsets suit both forms.
        uLongf n = f.length > 8 ? f.length - 8 : 0;
        if (f.length < 8 || uncompress(full.data() + 8, &n, d.data() + 8, static_cast<uLong>(d.size() - 8)) != Z_OK) {
            f.error = "compressed body does not inflate";
            return f;
        }
        std::copy(d.begin(), d.begin() + 8, full.begin());
        full.resize(8 + n);
        d.swap(full);
    }
    f.size = d.size();
    Bits bits{d, 8};
    const int n = static_cast<int>(bits.take(5));
    const int xmin = bits.take_signed(n), xmax = bits.take_signed(n);
    const int ymin = bits.take_signed(n), ymax = bits.take_signed(n);
    // Coordinates are in twentieths of a pixel: 5760 gives 288.
    f.stage_width = (xmax - xmin) / 20.0;
    f.stage_height = (ymax - ymin) / 20.0;
    std::size_t p = bits.end();
    if (p + 4 > d.size()) {
        f.error = "short header";
        return f;
    }
    // Fixed point with eight fraction bits: 2560 gives 10 frames a second.
    f.frame_rate = u16(d, p) / 256.0;
    f.frame_count = static_cast<int>(u16(d, p + 2));
    read_tags(d, p + 4, f);
    return f;
}

}  // namespace kaldex::test
