#include "calc_lookup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

size_t indices_hash(int h, int k, int l) {
    const std::uint64_t x = static_cast<std::uint64_t>(static_cast<std::uint32_t>(h)) * 0x9E3779B97F4A7C15u ^
                            static_cast<std::uint64_t>(static_cast<std::uint32_t>(k)) * 0xC2B2AE3D27D4EB4Fu ^
                            static_cast<std::uint64_t>(static_cast<std::uint32_t>(l)) * 0x165667B19E3779F9u;
    return static_cast<size_t>(x ^ (x >> 29));
}

bool same_indices(int f, int h, int k, int l) {
    return bc.face_hkl[f][1] == h && bc.face_hkl[f][2] == k && bc.face_hkl[f][3] == l;
}

}  // namespace

void FaceIndex::reset(int first, int room) {
    first_ = first;
    last_ = first - 1;
    stored_ = 0;
    size_t size = 16;
    while (size < 2 * static_cast<size_t>(std::max(room, 0)) + 2) size *= 2;
    // A table of that size is emptied where it holds faces: few of its slots for a small crystal.
    if (slot_.size() == size) {
        for (size_t s : filled_) slot_[s] = 0;
    } else {
        slot_.assign(size, 0);
    }
    filled_.clear();
}

[[gnu::always_inline]] inline void FaceIndex::insert(int f) {
    if (2 * (stored_ + 1) > static_cast<int>(slot_.size())) grow();
    const size_t mask = slot_.size() - 1;
    size_t s = indices_hash(bc.face_hkl[f][1], bc.face_hkl[f][2], bc.face_hkl[f][3]) & mask;
    while (slot_[s] != 0) s = (s + 1) & mask;
    slot_[s] = f;
    filled_.push_back(s);
    ++stored_;
}

void FaceIndex::grow() {
    std::vector<int> old;
    old.swap(slot_);
    slot_.assign(2 * old.size(), 0);
    filled_.clear();
    stored_ = 0;
    // Faces go back in face order, so that a probe meets equal indices lowest first.
    std::sort(old.begin(), old.end());
    for (int g : old)
        if (g != 0) insert(g);
}

void FaceIndex::extend_to(int last) {
    if (slot_.empty()) reset(first_);
    for (; last_ < last; ++last_)
        if (last_ + 1 >= first_) insert(last_ + 1);
}

int FaceIndex::lowest(int h, int k, int l) const {
    size_t free_slot = 0;
    return lowest(h, k, l, free_slot);
}

int FaceIndex::lowest(int h, int k, int l, size_t& free_slot) const {
    free_slot = slot_.size();
    if (slot_.empty()) return 0;
    const size_t mask = slot_.size() - 1;
    size_t s = indices_hash(h, k, l) & mask;
    for (; slot_[s] != 0; s = (s + 1) & mask)
        if (same_indices(slot_[s], h, k, l)) return slot_[s];
    free_slot = s;
    return 0;
}

void FaceIndex::take_next(size_t free_slot) {
    // A face before the first, a table to grow, or no slot from the look-up: the slot is found anew.
    if (last_ + 1 < first_ || free_slot >= slot_.size() || 2 * (stored_ + 1) > static_cast<int>(slot_.size())) {
        extend_to(last_ + 1);
        return;
    }
    slot_[free_slot] = ++last_;
    filled_.push_back(free_slot);
    ++stored_;
}

void CornerGrid::reset(double match, int capacity) {
    match_ = match;
    per_cell_ = 1.0 / (16.0 * match);  // a look-up mostly stays in one cell
    size_t size = 64;
    while (size < 4 * static_cast<size_t>(capacity)) size *= 2;
    if (slots_.size() != size) {
        slots_.assign(size, Slot{});
        generation_ = 0;
    }
    if (++generation_ == 0) {  // the stamps wrapped: clear them for real
        std::fill(slots_.begin(), slots_.end(), Slot{});
        generation_ = 1;
    }
    next_.assign(static_cast<size_t>(capacity) + 2, 0);
    loose_ = 0;
}

void CornerGrid::insert(int corner, const double p[3]) {
    if (corner < 1 || corner >= static_cast<int>(next_.size())) return;
    std::int64_t c[3];
    if (!cell_of(p, 0.0, c)) {
        next_[corner] = loose_;
        loose_ = corner;
        return;
    }
    Slot& slot = find_slot(c, true);
    next_[corner] = slot.head;
    slot.head = corner;
}
