// Look-ups of the calculation: faces of the face table by their Miller indices, and corners by
// their place, each for the lowest-numbered entry that fits.
#pragma once

#include "blocks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// The faces from first on by their indices: an open-addressed table of face numbers (0: empty
// slot), at most half full, filled in face order as the face table grows.
class FaceIndex {
public:
    // Empty, for the faces from first on, with room for that many without growing.
    void reset(int first, int room = cap_faces);
    // Take in the faces up to last.
    void extend_to(int last);
    // The lowest-numbered face taken in with these indices, or 0.
    int lowest(int h, int k, int l) const;
    // The same; where it is 0, free_slot is where a face with these indices goes next (take_next).
    int lowest(int h, int k, int l, size_t& free_slot) const;
    // Take in face last() + 1, whose indices the last look-up missed at free_slot, nothing taken in
    // since: as extend_to(last() + 1) does, without finding the slot again.
    void take_next(size_t free_slot);

    int first() const { return first_; }
    int last() const { return last_; }
    bool empty() const { return slot_.empty(); }

private:
    void insert(int f);
    // Twice the slots, the faces taken in again (seldom: the table is sized for the faces it takes).
    [[gnu::cold, gnu::noinline]] void grow();

    std::vector<int> slot_;
    std::vector<size_t> filled_;  // the slots that hold a face
    int first_ = 0, last_ = -1, stored_ = 0;
};

// The corners in cells of a grid, for the lowest-numbered corner that matches a point; a corner
// too far out for the grid goes to the loose ones, which every look-up checks.
class CornerGrid {
public:
    // Empty, for corners that match within match per axis and number up to capacity.
    void reset(double match, int capacity);

    void insert(int corner, const double p[3]);

    // The lowest-numbered corner from first on that matches p by matches(corner), or 0.
    template <class Matches>
    int lowest_match(const double p[3], int first, Matches matches) {
        int found = 0;
        auto consider = [&](int k) {
            for (; k != 0; k = next_[k])
                if ((found == 0 || k < found) && matches(k)) found = k;
        };
        // A little more than match on either side, so that rounding cannot hide a corner.
        std::int64_t lo[3], hi[3];
        if (!cell_of(p, -1.001 * match_, lo) || !cell_of(p, 1.001 * match_, hi)) {
            for (int k = first; k <= bc.ncorner; ++k)
                if (matches(k)) return k;
            return 0;
        }
        consider(loose_);
        std::int64_t c[3];
        for (c[0] = lo[0]; c[0] <= hi[0]; ++c[0])
            for (c[1] = lo[1]; c[1] <= hi[1]; ++c[1])
                for (c[2] = lo[2]; c[2] <= hi[2]; ++c[2]) {
                    const Slot& slot = find_slot(c, false);
                    if (slot.generation == generation_) consider(slot.head);
                }
        return found;
    }

private:
    struct Slot {
        std::int64_t cell[3] = {0, 0, 0};
        int head = 0;
        unsigned generation = 0;
    };

    bool cell_of(const double p[3], double shift, std::int64_t c[3]) const {
        for (int k = 0; k < 3; ++k) {
            const double q = (p[k] + shift) * per_cell_;
            if (!(std::fabs(q) < 1e15)) return false;
            c[k] = static_cast<std::int64_t>(q);
            if (q < static_cast<double>(c[k])) --c[k];  // rounded towards minus infinity
        }
        return true;
    }

    // The slot of cell c; when absent, a free slot (taken for c when create is set).
    Slot& find_slot(const std::int64_t c[3], bool create) {
        std::uint64_t h = static_cast<std::uint64_t>(c[0]) * 0x9E3779B97F4A7C15u ^
                          static_cast<std::uint64_t>(c[1]) * 0xC2B2AE3D27D4EB4Fu ^
                          static_cast<std::uint64_t>(c[2]) * 0x165667B19E3779F9u;
        const size_t mask = slots_.size() - 1;
        for (size_t i = (h ^ (h >> 29)) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.generation != generation_) {
                if (create) {
                    slot.generation = generation_;
                    std::copy(c, c + 3, slot.cell);
                    slot.head = 0;
                }
                return slot;
            }
            if (slot.cell[0] == c[0] && slot.cell[1] == c[1] && slot.cell[2] == c[2]) return slot;
        }
    }

    double match_ = 0.0, per_cell_ = 1.0;
    std::vector<Slot> slots_;
    unsigned generation_ = 0;
    std::vector<int> next_;
    int loose_ = 0;
};
