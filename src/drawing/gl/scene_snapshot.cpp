/*
 * Saves and restores the drawn scene as raw memory: header, light table, crystal record, then
 * application block, in that order in both functions. Because the structures are dumped as bytes,
 * the header carries their sizes and the reader refuses a mismatch. The list of skipped ranges is
 * shared: the writer blanks them and the reader leaves the live members there alone.
 */
#include "scene_snapshot.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "gl_scene.h"
#include "model/blocks.h"

namespace {

constexpr char magic[8] = {'K', 'D', 'X', 'S', 'C', 'N', '1', '\n'};

struct Header {
    char magic[8];
    std::uint32_t bc_size;
    std::uint32_t wxgen_size;
    std::int32_t light_count;
    std::int32_t reserved;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// Byte ranges of _wxgen that are not plain data (strings, open files): skipped on reading.
std::vector<std::pair<size_t, size_t>> wxgen_skips() {
    // A member added to _wxgen that owns memory or holds a pointer needs an entry here, or reading
    // would overwrite the live one with stale bytes.
    std::vector<std::pair<size_t, size_t>> r = {
        {offsetof(_wxgen, default_dir), sizeof(wxString)},
        {offsetof(_wxgen, import_label), sizeof(wxString)},
        {offsetof(_wxgen, product_name), sizeof(wxString)},
        {offsetof(_wxgen, help_zip_name), sizeof(wxString)},
        {offsetof(_wxgen, help_book_name), sizeof(wxString)},
        {offsetof(_wxgen, data_ext), sizeof(wxString)},
        {offsetof(_wxgen, listing_ext), sizeof(wxString)},
        {offsetof(_wxgen, version_string), sizeof(wxString)},
        {offsetof(_wxgen, icon_name), sizeof(wxString)},
        {offsetof(_wxgen, release_date), sizeof(wxString)},
        {offsetof(_wxgen, import_menu_labels), sizeof(wxString) * 24},
        {offsetof(_wxgen, list_file), sizeof(FILE*)},
        {offsetof(_wxgen, ps_file), sizeof(FILE*)},
        {offsetof(_wxgen, mtl_file), sizeof(FILE*)},
    };
    // The reader copies the gaps between ranges in one forward pass, so they must be in ascending
    // offset order.
    std::sort(r.begin(), r.end());
    return r;
}
#pragma GCC diagnostic pop

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

}  // namespace

bool write_scene_snapshot(const ct_bc& record, const std::string& path) {
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    Header h{};
    std::memcpy(h.magic, magic, sizeof magic);
    h.bc_size = sizeof(ct_bc);
    h.wxgen_size = sizeof(_wxgen);
    h.light_count = light_count;
    // The application block goes out with its string members blanked to zero bytes.
    std::vector<unsigned char> app(sizeof(_wxgen));
    // The blanking works on a copy, so the running program keeps its strings and files.
    std::memcpy(app.data(), static_cast<const void*>(&wxgen), sizeof(_wxgen));
    for (const auto& [offset, size] : wxgen_skips()) std::memset(app.data() + offset, 0, size);
    int err = 0;
    if (std::fwrite(&h, sizeof h, 1, f.get()) != 1 || std::fwrite(ligt, sizeof ligt, 1, f.get()) != 1 ||
        std::fwrite(&record, sizeof(ct_bc), 1, f.get()) != 1 || std::fwrite(app.data(), app.size(), 1, f.get()) != 1)
        err = errno ? errno : EIO;
    // release() gives up ownership so that the file is closed once, here, where the result can be
    // checked.
    if (std::fclose(f.release()) != 0 && err == 0) err = errno ? errno : EIO;
    errno = err;  // the reason of the first failure for the caller's message
    return err == 0;
}

bool read_scene_snapshot(ct_bc& record, const std::string& path, std::string& error) {
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        error = "cannot open the snapshot";
        return false;
    }
    Header h{};
    if (std::fread(&h, sizeof h, 1, f.get()) != 1 || std::memcmp(h.magic, magic, sizeof magic) != 0) {
        error = "not a scene snapshot";
        return false;
    }
    // The count is bounded by the 8 records of ligt, since it becomes the live light_count.
    if (h.bc_size != sizeof(ct_bc) || h.wxgen_size != sizeof(_wxgen) || h.light_count < 0 || h.light_count > 8) {
        error = "snapshot from another build";
        return false;
    }
    // Everything is read into temporaries first; the live lights, record and application block
    // change only after the last read has succeeded.
    double lights[8][16];
    auto model = std::make_unique<ct_bc>();
    std::vector<unsigned char> app(sizeof(_wxgen));
    if (std::fread(lights, sizeof lights, 1, f.get()) != 1 || std::fread(model.get(), sizeof(ct_bc), 1, f.get()) != 1 ||
        std::fread(app.data(), app.size(), 1, f.get()) != 1) {
        error = "snapshot is short";
        return false;
    }
    std::memcpy(ligt, lights, sizeof ligt);
    light_count = h.light_count;
    std::memcpy(static_cast<void*>(&record), model.get(), sizeof(ct_bc));
    size_t at = 0;
    unsigned char* dst = reinterpret_cast<unsigned char*>(&wxgen);
    // Copies just the bytes between skipped ranges. With ranges (16, 32) and (80, 8) in a block of
    // 100 bytes, it copies 0..15 and 48..79, and the line after the loop copies 88..99. Adjacent
    // ranges leave no gap and copy nothing.
    for (const auto& [offset, size] : wxgen_skips()) {
        if (offset > at) std::memcpy(dst + at, app.data() + at, offset - at);
        at = offset + size;
    }
    if (at < sizeof(_wxgen)) std::memcpy(dst + at, app.data() + at, sizeof(_wxgen) - at);
    return true;
}
