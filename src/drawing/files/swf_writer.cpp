/*
 * Builds an uncompressed SWF file in memory. The constructor starts the tag stream with a white
 * background, and each added frame appends a bitmap, a shape filled with it, the placing of that
 * shape and a show-frame tag. A tag's body is built in its own buffer first, because the tag
 * header holds the body's length. The file header and end tag are added to a copy when the bytes
 * are asked for, so saving leaves the movie open to more frames.
 */
#include "swf_writer.h"

#include <zlib.h>

#include <algorithm>

#include "output_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t swf_version = 6;
constexpr int twips_per_pixel = 20;
constexpr int max_bitmap_side = 65535;
// Two character ids (bitmap and shape) per frame, ids up to 65535.
constexpr int max_frames = 32767;
// All frames share this one depth, so the previous shape has to be removed before the next is
// placed.
constexpr std::uint16_t frame_depth = 1;

enum Tag : std::uint16_t {
    tag_end = 0,
    tag_show_frame = 1,
    tag_define_shape = 2,
    tag_set_background = 9,
    tag_define_bits_lossless = 20,
    tag_place_object2 = 26,
    tag_remove_object2 = 28,
};

constexpr std::uint8_t bitmap_format_rgb32 = 5;
constexpr std::uint8_t fill_clipped_bitmap = 0x41;
constexpr std::uint8_t place_has_matrix = 0x04;
constexpr std::uint8_t place_has_character = 0x02;

// Low byte first; bits above the sixteenth are dropped.
void put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// Bit fields, most significant bit first, padded to a whole byte by flush.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    // The last partial byte reaches the buffer only here or in flush, so a writer must end before
    // plain bytes are appended to the same buffer.
    ~BitWriter() { flush(); }
    void put(std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            acc_ = static_cast<std::uint8_t>(acc_ << 1 | ((value >> i) & 1));
            if (++used_ == 8) flush();
        }
    }
    void flush() {
        if (used_ == 0) return;
        // Left-aligns a partial byte: the three bits 101 become 10100000. A full byte is shifted
        // by 0.
        out_.push_back(static_cast<std::uint8_t>(acc_ << (8 - used_)));
        acc_ = 0;
        used_ = 0;
    }

private:
    Bytes& out_;
    std::uint8_t acc_ = 0;
    int used_ = 0;
};

// Bits that hold v as a signed field.
int signed_bits(long v) {
    // A negative v needs as many bits as -v - 1: both 1 and -2 take two bits, 0 and -1 take one.
    if (v < 0) v = -v - 1;
    int bits = 1;
    while (v > 0) {
        ++bits;
        v >>= 1;
    }
    return bits;
}

// A rectangle from (0, 0) to (w, h) twips.
void put_rect(Bytes& out, long w, long h) {
    // All four fields share the width of the widest. The largest stage side, 65535 * 20 = 1310700
    // twips, needs 22 bits, which the five-bit count can hold.
    const int bits = std::max(signed_bits(w), signed_bits(h));
    BitWriter b(out);
    b.put(static_cast<std::uint32_t>(bits), 5);
    for (long v : {0L, w, 0L, h}) b.put(static_cast<std::uint32_t>(v), bits);
}

void put_tag(Bytes& out, Tag code, const Bytes& body, bool long_form = false) {
    if (body.size() < 0x3f && !long_form) {
        // The low six bits hold the length, up to 62; 63 marks the long form, whose length follows
        // in 32 bits. An empty show-frame tag is 1 << 6, written as the bytes 40 00.
        put16(out, static_cast<unsigned>(code) << 6 | static_cast<unsigned>(body.size()));
    } else {
        put16(out, static_cast<unsigned>(code) << 6 | 0x3f);
        put32(out, static_cast<std::uint32_t>(body.size()));
    }
    out.insert(out.end(), body.begin(), body.end());
}

// The picture as 32-bit pixels (a zero byte, then red, green, blue), deflated.
bool lossless_bitmap(Bytes& body, std::uint16_t id, const unsigned char* rgb, int w, int h) {
    Bytes pixels(static_cast<std::size_t>(w) * h * 4);
    // The source rows follow each other without padding, so rgb must hold w * h * 3 bytes.
    for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h; i < n; ++i) {
        pixels[i * 4] = 0;
        pixels[i * 4 + 1] = rgb[i * 3];
        pixels[i * 4 + 2] = rgb[i * 3 + 1];
        pixels[i * 4 + 3] = rgb[i * 3 + 2];
    }
    // Goes into compress2 as the room available and comes back as the length used; only that many
    // bytes are copied to the body.
    uLongf packed_size = compressBound(static_cast<uLong>(pixels.size()));
    Bytes packed(packed_size);
    if (compress2(packed.data(), &packed_size, pixels.data(), static_cast<uLong>(pixels.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    put16(body, id);
    body.push_back(bitmap_format_rgb32);
    put16(body, static_cast<unsigned>(w));
    put16(body, static_cast<unsigned>(h));
    body.insert(body.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed_size));
    return true;
}

// A straight edge by (dx, dy) twips, one of them 0.
void put_edge(BitWriter& b, long dx, long dy) {
    const bool vertical = dx == 0;
    const int bits = std::max(2, signed_bits(vertical ? dy : dx));
    b.put(1, 1);  // edge record
    b.put(1, 1);  // straight
    b.put(static_cast<std::uint32_t>(bits - 2), 4);
    b.put(0, 1);  // not a general line
    b.put(vertical ? 1 : 0, 1);
    b.put(static_cast<std::uint32_t>(vertical ? dy : dx), bits);
}

// A w x h pixel rectangle filled with the bitmap, one pixel to 20 twips.
void bitmap_shape(Bytes& body, std::uint16_t id, std::uint16_t bitmap, int w, int h) {
    const long tw = static_cast<long>(w) * twips_per_pixel, th = static_cast<long>(h) * twips_per_pixel;
    put16(body, id);
    put_rect(body, tw, th);
    body.push_back(1);  // one fill style
    body.push_back(fill_clipped_bitmap);
    put16(body, bitmap);
    {
        // Scale 20 in 16.16 fixed point, no rotation, no translation.
        const std::uint32_t scale = static_cast<std::uint32_t>(twips_per_pixel) << 16;
        // 20 << 16 is 1310720, which takes 22 bits with its sign bit.
        const int bits = signed_bits(static_cast<long>(scale));
        // The enclosing block ends this writer, so the matrix is padded to a whole byte before the
        // line style count follows.
        BitWriter b(body);
        b.put(1, 1);
        b.put(static_cast<std::uint32_t>(bits), 5);
        b.put(scale, bits);
        b.put(scale, bits);
        b.put(0, 1);
        b.put(0, 5);
    }
    body.push_back(0);  // no line styles
    BitWriter b(body);
    b.put(1, 4);  // fill style index bits
    b.put(0, 4);  // line style index bits
    // Select fill style 1 on the right of the edges and move to the origin.
    b.put(0, 1);
    // The flags announce a fill style 1 and a move. Their fields follow in fixed order: a move
    // width of one bit, two zero offsets, then the one-bit fill index 1.
    b.put(0b00101, 5);
    b.put(1, 5);
    b.put(0, 1);
    b.put(0, 1);
    b.put(1, 1);
    // Right, down, left, up: with y pointing down, the inside stays on the right of every edge,
    // the side that has the fill.
    put_edge(b, tw, 0);
    put_edge(b, 0, th);
    put_edge(b, -tw, 0);
    put_edge(b, 0, -th);
    b.put(0, 6);  // end of shape
}

}  // namespace

SwfMovie::SwfMovie(int width, int height, int fps)
    : width_(std::clamp(width, 1, max_bitmap_side)), height_(std::clamp(height, 1, max_bitmap_side)),
      fps_(std::clamp(fps, 0, 255)) {
    // Stands ahead of all frame tags because it is the first thing put in tags_.
    put_tag(tags_, tag_set_background, Bytes{0xff, 0xff, 0xff});
}

bool SwfMovie::add_frame(const unsigned char* rgb, int w, int h) {
    if (!rgb || w < 1 || h < 1 || w > max_bitmap_side || h > max_bitmap_side || frames_ >= max_frames) return false;
    // Frame 1 takes ids 1 and 2, frame 2 takes 3 and 4; the last frame allowed takes 65533 and
    // 65534.
    const auto bitmap = static_cast<std::uint16_t>(next_id_), shape = static_cast<std::uint16_t>(next_id_ + 1);
    Bytes body;
    // Compression is the one step that can fail after the checks, and it runs before tags_ is
    // touched, so a failed frame leaves the movie as it was.
    if (!lossless_bitmap(body, bitmap, rgb, w, h)) return false;
    put_tag(tags_, tag_define_bits_lossless, body, true);
    body.clear();
    bitmap_shape(body, shape, bitmap, w, h);
    put_tag(tags_, tag_define_shape, body);
    if (frames_ > 0) {
        body.clear();
        put16(body, frame_depth);
        put_tag(tags_, tag_remove_object2, body);
    }
    body = {place_has_matrix | place_has_character};
    put16(body, frame_depth);
    put16(body, shape);
    // No scale, no rotation and a translation width of 0 make seven zero bits, padded to one byte.
    body.push_back(0);  // identity matrix
    put_tag(tags_, tag_place_object2, body);
    put_tag(tags_, tag_show_frame, {});
    next_id_ += 2;
    ++frames_;
    return true;
}

std::vector<std::uint8_t> SwfMovie::bytes() const {
    Bytes out{'F', 'W', 'S', swf_version, 0, 0, 0, 0};
    put_rect(out, static_cast<long>(width_) * twips_per_pixel, static_cast<long>(height_) * twips_per_pixel);
    // Frames per second in 8.8 fixed point with no fraction: 25 is written as the bytes 00 19.
    put16(out, static_cast<unsigned>(fps_) << 8);
    put16(out, static_cast<unsigned>(frames_));
    out.insert(out.end(), tags_.begin(), tags_.end());
    put_tag(out, tag_end, {});
    // Taken after the end tag, since the length field counts the whole file, header included; it
    // fills the four zero bytes after the version.
    const auto size = static_cast<std::uint32_t>(out.size());
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    return out;
}

bool SwfMovie::save(const std::string& path) const {
    OutputFile file;
    return save(file, path);
}

bool SwfMovie::save(OutputFile& file, const std::string& path) const {
    if (!file.open(path.c_str())) return false;
    const Bytes data = bytes();
    file.write(data.data(), data.size());
    return file.commit();
}
