// Rotation classification and the closed operator list.
#include "operator_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

const int RMx_3_111[9] = {0, 0, 1, 1, 0, 0, 0, 1, 0};
const int RMx_3i111[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
const int RMx_4_001[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
const int RMx_4i001[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};

// clang-format off
const T_TabXtalRotMx TabXtalRotMx[] = {
    // order  axis         code   matrix
    {1, { 0,  0,  0}, '.',  { 1,  0,  0,   0,  1,  0,   0,  0,  1}},
    {2, { 0,  0,  1}, '=',  {-1,  0,  0,   0, -1,  0,   0,  0,  1}},
    {2, { 1,  0,  0}, '=',  { 1, -1,  0,   0, -1,  0,   0,  0, -1}},
    {2, { 0,  1,  0}, '=',  {-1,  0,  0,  -1,  1,  0,   0,  0, -1}},
    {2, { 1,  1,  0}, '"',  { 0,  1,  0,   1,  0,  0,   0,  0, -1}},
    {2, { 1, -1,  0}, '\'', { 0, -1,  0,  -1,  0,  0,   0,  0, -1}},
    {2, { 2,  1,  0}, '|',  { 1,  0,  0,   1, -1,  0,   0,  0, -1}},
    {2, { 1,  2,  0}, '\\', {-1,  1,  0,   0,  1,  0,   0,  0, -1}},
    {3, { 0,  0,  1}, '=',  { 0, -1,  0,   1, -1,  0,   0,  0,  1}},
    {3, { 1,  1,  1}, '*',  { 0,  0,  1,   1,  0,  0,   0,  1,  0}},
    {4, { 0,  0,  1}, '=',  { 0, -1,  0,   1,  0,  0,   0,  0,  1}},
    {6, { 0,  0,  1}, '=',  { 1, -1,  0,   1,  0,  0,   0,  0,  1}},
    {0, { 0,  0,  0}, 0,    { 0,  0,  0,   0,  0,  0,   0,  0,  0}},
};
// clang-format on

namespace {

const T_RTMx IdentitySMx = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};

bool same_rot(const int* a, const int* b) {
    for (int i = 0; i < 9; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

bool is_identity(const int* r) { return same_rot(r, IdentitySMx.Rot); }

void reduce_tr(int* t) {
    for (int i = 0; i < 3; ++i) t[i] = iModPositive(t[i], STBF);
}

// Every crystallographic rotation has its entries in -1..1; a product outside them belongs to a
// group without end, whose further powers would grow without bound.
bool entries_in_unit_range(const int* r) {
    for (int i = 0; i < 9; ++i)
        if (r[i] < -1 || r[i] > 1) return false;
    return true;
}

// Append without any test; the caller has checked capacity and classification.
void append_entry(T_SgInfo* s, const T_RTMx* m, const T_RotMxInfo* info) {
    s->ListSeitzMx[s->ListCount] = *m;
    reduce_tr(s->ListSeitzMx[s->ListCount].Tr);
    if (s->ListRotMxInfo) s->ListRotMxInfo[s->ListCount] = *info;
    ++s->ListCount;
}

const T_RotMxInfo* sort_info(const T_SgInfo* s, int i, T_RotMxInfo* buf) { return ListOrBufRotMxInfo(s, i, buf); }

int count_zeros(const int* v) { return (v[0] == 0) + (v[1] == 0) + (v[2] == 0); }

int max_abs(const int* v) { return std::max(std::abs(v[0]), std::max(std::abs(v[1]), std::abs(v[2]))); }

// The sort key of a list entry: the identity, then the inversion; higher orders before lower,
// proper before improper; axes along more cell edges, with smaller indices, first; the sense,
// then the translation. The rotation's fields are packed in one number, each offset to be
// non-negative in a place wide enough for its range (axis indices lie in -2..2).
struct SortKey {
    std::uint64_t rotation;
    std::array<int, 3> tr;
};

SortKey sort_key(const T_RotMxInfo& info, const int* tr) {
    const int order = std::abs(info.Order);
    const int* v = info.AxisVector;
    const int zeros = count_zeros(v);
    const int k = 100 * std::abs(v[2]) + 10 * std::abs(v[0]) + std::abs(v[1]);
    const int fields[][2] = {{order == 1 ? 0 : 1, 2},
                             {order == 1 && info.Order != 1 ? 1 : 0, 2},
                             {6 - order, 8},
                             {info.Order > 0 ? 0 : 1, 2},
                             {3 - zeros, 4},
                             {max_abs(v), 4},
                             {(zeros < 2 ? k : -k) + 222, 512},
                             {2 - v[0], 8},
                             {2 - v[1], 8},
                             {2 - v[2], 8},
                             {info.InverseSense, 2}};
    std::uint64_t rotation = 0;
    for (const auto& field : fields)
        rotation = rotation * static_cast<std::uint64_t>(field[1]) + static_cast<std::uint64_t>(field[0]);
    return {rotation, {tr[0], tr[1], tr[2]}};
}

}  // namespace

bool is_inversion(const int* r) {
    static const int inv[9] = {-1, 0, 0, 0, -1, 0, 0, 0, -1};
    return same_rot(r, inv);
}

int GetRotMxOrder(const int* R) {
    const int det = deterRotMx(R);
    const int trace = traceRotMx(R);
    if (det == 1) {
        switch (trace) {
            case 3: return 1;
            case 2: return 6;
            case 1: return 4;
            case 0: return 3;
            case -1: return 2;
            default: return 0;
        }
    }
    if (det == -1) {
        switch (trace) {
            case -3: return -1;
            case -2: return -6;
            case -1: return -4;
            case 0: return -3;
            case 1: return -2;
            default: return 0;
        }
    }
    return 0;
}

namespace {

int classify_rotation(const int* RotMx, T_RotMxInfo* Info) {
    const int order = GetRotMxOrder(RotMx);
    if (Info) {
        Info->AxisVector[0] = Info->AxisVector[1] = Info->AxisVector[2] = 0;
        Info->Order = order;
        Info->InverseSense = 0;
        Info->AxisLetter = 0;
        Info->DirCode = 0;
    }
    if (order == 0) return 0;

    int proper[9];
    for (int i = 0; i < 9; ++i) proper[i] = order > 0 ? RotMx[i] : -RotMx[i];
    const int abs_order = std::abs(order);

    const T_TabXtalRotMx* row = TabXtalRotMx;
    while (row->Order != 0 && row->Order != abs_order) ++row;
    for (; row->Order == abs_order; ++row) {
        int steps;
        const int* cycle = nullptr;
        const int* cycle_inv = nullptr;
        switch (row->DirCode) {
            case '.': steps = 1; break;
            case '=':
            case '"':
            case '\'':
            case '|':
            case '\\':
                steps = 3;
                cycle = RMx_3_111;
                cycle_inv = RMx_3i111;
                break;
            case '*':
                steps = 4;
                cycle = RMx_4_001;
                cycle_inv = RMx_4i001;
                break;
            default: SetSgError("Internal Error: Corrupt DirCode"); return 0;
        }
        int m[9];
        int axis[3] = {row->EigenVector[0], row->EigenVector[1], row->EigenVector[2]};
        for (int i = 0; i < 9; ++i) m[i] = row->RMx[i];
        for (int step = 0; step < steps; ++step) {
            if (step > 0) {
                RotateRotMx(m, cycle, cycle_inv);
                RotMx_t_Vector(axis, cycle, axis, 0);
            }
            int inverse_sense = -1;
            if (same_rot(proper, m)) {
                inverse_sense = 0;
            } else if (abs_order == 3 || abs_order == 4 || abs_order == 6) {
                int adj[9];
                InverseRotMx(m, adj);
                if (same_rot(proper, adj)) inverse_sense = 1;
            }
            if (inverse_sense < 0) continue;
            if (Info) {
                Info->AxisVector[0] = axis[0];
                Info->AxisVector[1] = axis[1];
                Info->AxisVector[2] = axis[2];
                Info->InverseSense = inverse_sense;
                Info->DirCode = row->DirCode;
                Info->AxisLetter = steps == 3 ? "zxy"[step] : 'o';
            }
            return order;
        }
    }
    return 0;
}

// Classifications already made, by rotation (entries -1..1 as base-3 digits, plus 1; 0 for an
// empty place): a group build classifies every operator it lists, and the same few dozen
// rotations come back each time. Kept in a small table by code; a rotation whose place is taken
// is classified again.
struct RotationClass {
    int key;
    int order;
    T_RotMxInfo info;
};
constexpr int KnownRotations = 251;  // a prime, so that the codes of one group seldom share a place

}  // namespace

int GetRotMxInfo(const int* RotMx, T_RotMxInfo* Info) {
    T_RotMxInfo buffer;
    if (Info == nullptr) Info = &buffer;
    int code = 0;
    for (int i = 0; i < 9; ++i) {
        if (RotMx[i] < -1 || RotMx[i] > 1) return classify_rotation(RotMx, Info);
        code = code * 3 + RotMx[i] + 1;
    }
    thread_local RotationClass known[KnownRotations];
    RotationClass& place = known[code % KnownRotations];
    if (place.key == code + 1) {
        *Info = place.info;
        return place.order;
    }
    const int order = classify_rotation(RotMx, Info);
    if (!SgErrorSet()) place = RotationClass{code + 1, order, *Info};
    return order;
}

const T_RotMxInfo* ListOrBufRotMxInfo(const T_SgInfo* s, int iList, T_RotMxInfo* buf) {
    if (s->ListRotMxInfo) return &s->ListRotMxInfo[iList];
    if (GetRotMxInfo(s->ListSeitzMx[iList].Rot, buf) == 0) {
        SetSgError("Error: Illegal SeitzMx in list");
        return nullptr;
    }
    return buf;
}

namespace {

// Append an operator that is not listed yet: 1, or -1 (with the error set).
int append_new(T_SgInfo* s, const T_RTMx* NewSMx) {
    T_RotMxInfo info;
    if (GetRotMxInfo(NewSMx->Rot, &info) == 0) {
        SetSgError("Error: Generators produce non-crystallographic operation");
        return -1;
    }
    if (s->ListCount >= s->ListCapacity || s->ListSeitzMx == nullptr) {
        if (s->ListCount >= SgMaxListCount)
            SetSgError("Error: Generators produce non-crystallographic operation");
        else
            SetSgError("Internal Error: Allocated space for ListSeitzMx too small");
        return -1;
    }
    append_entry(s, NewSMx, &info);
    return 1;
}

// The lattice under which CoreAdd2ListSeitzMx compares operators.
const T_LatticeInfo* comparison_lattice(const T_SgInfo* s) { return s->ListMode != 0 ? s->Lattice : &LI_P; }

// An operator as a number that two operators share exactly when CompareSeitzMx finds them
// equal under lat: the rotation, and the smallest of the translations the lattice makes of its
// translation.
std::uint64_t operator_key(const T_LatticeInfo* lat, const T_RTMx* m) {
    std::uint64_t key = 0;
    for (int i = 0; i < 9; ++i) key = key * 8 + static_cast<std::uint64_t>(m->Rot[i] + 3);
    auto modulo = [](int x) { return x >= 0 && x < STBF ? x : iModPositive(x, STBF); };
    const int t[3] = {modulo(m->Tr[0]), modulo(m->Tr[1]), modulo(m->Tr[2])};
    // Centring vectors lie in 0..11 too, so each sum needs at most one 12 taken off.
    auto reduced = [](int x) { return x >= STBF ? x - STBF : x; };
    int best = (t[0] * STBF + t[1]) * STBF + t[2];
    for (int i = 1; i < lat->TrCount; ++i) {
        const int* v = lat->TrVectors[i];
        const int u = (reduced(t[0] + v[0]) * STBF + reduced(t[1] + v[1])) * STBF + reduced(t[2] + v[2]);
        best = std::min(best, u);
    }
    return key * static_cast<std::uint64_t>(STBF * STBF * STBF) + static_cast<std::uint64_t>(best);
}

// A set of operator keys: the first few in a short array searched in turn, more in an open
// addressing table over twice the list capacity, so a probe seldom goes past its first slot.
class KeySet {
public:
    void clear() { count_ = 0; }
    bool contains(std::uint64_t key) const {
        if (count_ <= Few) {
            for (int i = 0; i < count_; ++i)
                if (few_[i] == key) return true;
            return false;
        }
        for (std::size_t i = slot(key);; i = (i + 1) & Mask) {
            if (slots_[i] == key) return true;
            if (slots_[i] == Empty) return false;
        }
    }
    void insert(std::uint64_t key) {
        if (contains(key)) return;
        if (count_ < Few) {
            few_[count_++] = key;
            return;
        }
        if (count_ == Few) {
            std::fill(std::begin(slots_), std::end(slots_), Empty);
            for (std::uint64_t k : few_) put(k);
        }
        put(key);
        ++count_;
    }

private:
    static constexpr int Few = 16;
    static constexpr std::size_t Size = 512;  // > 2 * SgMaxListCount, a power of 2
    static constexpr std::size_t Mask = Size - 1;
    static constexpr std::uint64_t Empty = ~std::uint64_t{0};
    static std::size_t slot(std::uint64_t key) { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 55); }
    void put(std::uint64_t key) {
        std::size_t i = slot(key);
        while (slots_[i] != Empty) i = (i + 1) & Mask;
        slots_[i] = key;
    }
    int count_ = 0;
    std::uint64_t few_[Few];
    std::uint64_t slots_[Size];
};

// The first index stored with each key, in an open addressing table over twice the list capacity.
class KeyIndex {
public:
    KeyIndex() { std::fill(std::begin(slots_), std::end(slots_), Slot{0, -1}); }
    // The index stored with key, or index after storing it with key.
    int find_or_add(std::uint64_t key, int index) {
        std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 55);
        for (; slots_[i].index >= 0; i = (i + 1) & (Size - 1))
            if (slots_[i].key == key) return slots_[i].index;
        slots_[i] = {key, index};
        return index;
    }

private:
    struct Slot {
        std::uint64_t key;
        int index;
    };
    static constexpr std::size_t Size = 512;  // > 2 * SgMaxListCount, a power of 2
    Slot slots_[Size];
};

// A rotation with entries in -64..63 as a number that two such rotations share exactly when they
// are equal; false for other rotations.
bool rotation_key(const int* r, std::uint64_t* key) {
    std::uint64_t k = 0;
    for (int i = 0; i < 9; ++i) {
        if (r[i] < -64 || r[i] > 63) return false;
        k = k * 128 + static_cast<std::uint64_t>(r[i] + 64);
    }
    *key = k;
    return true;
}

// The keys of the listed operators, kept while the closure of Add2ListSeitzMx grows the list:
// the same answers as the scan of CoreAdd2ListSeitzMx without comparing with every entry.
class ListedKeys {
public:
    explicit ListedKeys(const T_SgInfo* s) : s_(s) {}

    // As CoreAdd2ListSeitzMx.
    int add(T_SgInfo* s, const T_RTMx* m) {
        refresh();
        const std::uint64_t key = operator_key(lattice_, m);
        if (keys_.contains(key)) return 0;
        const int result = append_new(s, m);
        if (result == 1) {
            keys_.insert(key);
            counted_ = s->ListCount;
        }
        return result;
    }

private:
    // Rebuilt when the comparison lattice changed or the list changed by other means.
    void refresh() {
        const T_LatticeInfo* lat = comparison_lattice(s_);
        if (lat == lattice_ && counted_ == s_->ListCount) return;
        lattice_ = lat;
        keys_.clear();
        for (int i = 0; i < s_->ListCount; ++i) keys_.insert(operator_key(lat, &s_->ListSeitzMx[i]));
        counted_ = s_->ListCount;
    }

    const T_SgInfo* s_;
    const T_LatticeInfo* lattice_ = nullptr;
    int counted_ = -1;
    KeySet keys_;
};

}  // namespace

bool SameOperators(const T_SgInfo* a, const T_SgInfo* b) {
    if (a->Lattice->LatticeCode != b->Lattice->LatticeCode || a->CentreOfSymmetry != b->CentreOfSymmetry ||
        a->InversionShifted != b->InversionShifted || a->ListCount != b->ListCount)
        return false;
    // Two completed lists of one group are the same entry by entry.
    bool identical = true;
    for (int i = 0; i < a->ListCount && identical; ++i) {
        const T_RTMx& x = a->ListSeitzMx[i];
        const T_RTMx& y = b->ListSeitzMx[i];
        identical = same_rot(x.Rot, y.Rot) && x.Tr[0] == y.Tr[0] && x.Tr[1] == y.Tr[1] && x.Tr[2] == y.Tr[2];
    }
    if (identical) return true;
    std::vector<std::uint64_t> keys_a(static_cast<std::size_t>(a->ListCount));
    std::vector<std::uint64_t> keys_b(keys_a.size());
    for (int i = 0; i < a->ListCount; ++i) {
        keys_a[static_cast<std::size_t>(i)] = operator_key(a->Lattice, &a->ListSeitzMx[i]);
        keys_b[static_cast<std::size_t>(i)] = operator_key(b->Lattice, &b->ListSeitzMx[i]);
    }
    std::sort(keys_a.begin(), keys_a.end());
    std::sort(keys_b.begin(), keys_b.end());
    return keys_a == keys_b;
}

bool GroupHoldsGenerators(const T_SgInfo* group, const T_SgInfo* generators) {
    KeySet keys;
    keys.clear();
    for (int i = 0; i < group->ListCount; ++i) keys.insert(operator_key(group->Lattice, &group->ListSeitzMx[i]));
    auto holds = [&](const T_RTMx& m) {
        if (keys.contains(operator_key(group->Lattice, &m))) return true;
        if (group->CentreOfSymmetry != -1) return false;
        T_RTMx inverted;
        for (int i = 0; i < 9; ++i) inverted.Rot[i] = -m.Rot[i];
        for (int i = 0; i < 3; ++i) inverted.Tr[i] = -m.Tr[i];
        return keys.contains(operator_key(group->Lattice, &inverted));
    };
    for (int i = 0; i < generators->ListCount; ++i)
        if (!holds(generators->ListSeitzMx[i])) return false;
    const T_LatticeInfo* lat = generators->Lattice;
    for (int v = 1; v < lat->TrCount; ++v) {
        const T_RTMx shift = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {lat->TrVectors[v][0], lat->TrVectors[v][1], lat->TrVectors[v][2]}};
        if (!holds(shift)) return false;
    }
    return generators->CentreOfSymmetry != -1 || holds({{-1, 0, 0, 0, -1, 0, 0, 0, -1}, {0, 0, 0}});
}

int OperatorsInGroup(const T_SgInfo* group, const T_RTMx* operators, int count, bool with_inversion) {
    const T_LatticeInfo* lat = group->Lattice;
    auto inverted = [](const T_RTMx& m) {
        T_RTMx n;
        for (int i = 0; i < 9; ++i) n.Rot[i] = -m.Rot[i];
        for (int i = 0; i < 3; ++i) n.Tr[i] = -m.Tr[i];
        return n;
    };
    KeySet members;
    members.clear();
    for (int i = 0; i < group->ListCount; ++i) {
        members.insert(operator_key(lat, &group->ListSeitzMx[i]));
        if (group->CentreOfSymmetry != -1) continue;
        const T_RTMx opposite = inverted(group->ListSeitzMx[i]);
        members.insert(operator_key(lat, &opposite));
    }
    KeySet seen;
    seen.clear();
    int different = 0;
    auto take = [&](const T_RTMx& m) {
        const std::uint64_t key = operator_key(lat, &m);
        if (!members.contains(key)) return false;
        if (!seen.contains(key)) {
            seen.insert(key);
            ++different;
        }
        return true;
    };
    for (int i = 0; i < count; ++i) {
        if (!take(operators[i])) return -1;
        if (with_inversion && !take(inverted(operators[i]))) return -1;
    }
    return different;
}

int CoreAdd2ListSeitzMx(T_SgInfo* s, const T_RTMx* NewSMx) {
    const T_LatticeInfo* lat = comparison_lattice(s);
    for (int i = 0; i < s->ListCount; ++i)
        if (CompareSeitzMx(lat, NewSMx, &s->ListSeitzMx[i]) == 0) return 0;
    return append_new(s, NewSMx);
}

int IsSpecialSeitzMx(T_SgInfo* s, const T_RTMx* SMx, int ExtraInfo) {
    int kind;
    if (is_identity(SMx->Rot))
        kind = 1;
    else if (is_inversion(SMx->Rot))
        kind = 2;
    else
        return 0;

    if (IsSMxTransl0(s->Lattice, SMx->Tr)) return kind | 4;
    if (!(ExtraInfo && (kind == 1 || s->CentreOfSymmetry != 0))) return kind;

    static const T_LatticeInfo* const from_P[] = {&LI_A, &LI_B, &LI_C, &LI_I, &LI_R, &LI_S, &LI_T, &LI_F};
    static const T_LatticeInfo* const from_ABC[] = {&LI_F};
    const T_LatticeInfo* const* candidates = nullptr;
    int count = 0;
    switch (s->Lattice->LatticeCode) {
        case 'P':
            candidates = from_P;
            count = 8;
            break;
        case 'A':
        case 'B':
        case 'C':
            candidates = from_ABC;
            count = 1;
            break;
        default: break;
    }
    for (int i = 0; i < count; ++i) {
        if (IsSMxTransl0(candidates[i], SMx->Tr)) {
            s->Lattice = candidates[i];
            s->LatticeTrState = -1;
            return kind | 4;
        }
    }
    return kind;
}

int Add2ListSeitzMx(T_SgInfo* s, const T_RTMx* NewSMx) {
    if (s->ListCount == 0 && CoreAdd2ListSeitzMx(s, &IdentitySMx) < 0) return -1;
    ListedKeys listed(s);

    T_RTMx trial = *NewSMx;
    reduce_tr(trial.Tr);
    int n = s->ListCount;
    int j = 1;

    for (;;) {
        const int special = IsSpecialSeitzMx(s, &trial, 1);
        if (special & 1) {
            if (!(special & 4)) {
                SetSgError("Error: Illegal lattice translation");
                return -1;
            }
            if (s->ListMode == 0 && listed.add(s, &trial) < 0) return -1;
        } else if (special & 2) {
            if (special & 4) {
                if (s->InversionShifted) s->CentreOfSymmetry = 1;
                s->InversionShifted = 0;
                if (s->ListMode != 0) {
                    if (s->CentreOfSymmetry == 0) s->CentreOfSymmetry = -1;
                } else {
                    s->CentreOfSymmetry = 1;
                    if (listed.add(s, &trial) < 0) return -1;
                }
            } else {
                if (s->CentreOfSymmetry != 0) {
                    SetSgError("Error: Illegal lattice translation");
                    return -1;
                }
                s->InversionShifted = 1;
                if (listed.add(s, &trial) < 0) return -1;
            }
        } else {
            if (listed.add(s, &trial) < 0) return -1;
        }

        if (s->ListMode < 0) break;

        if (n < j) {
            ++n;
            j = 1;
        }
        if (n >= s->ListCount) break;
        SeitzMxMultiply(&trial, &s->ListSeitzMx[j], &s->ListSeitzMx[n]);
        ++j;
    }
    return 0;
}

int ListGroupOfOperators(T_SgInfo* s, const T_RTMx* operators, int count) {
    if (s->ListMode != 0 || s->ListCount != 0 || s->ListSeitzMx == nullptr || s->ListRotMxInfo == nullptr ||
        s->Lattice != &LI_P || s->CentreOfSymmetry != 0 || s->InversionShifted != 0)
        return 0;
    const int capacity = std::min(s->ListCapacity, SgMaxListCount);
    // Built in place: the list counts none of them until the group is complete.
    T_RTMx* elements = s->ListSeitzMx;
    int size = 0;
    T_RTMx generators[SgMaxListCount];
    int generator_count = 0;
    KeySet keys;
    keys.clear();
    // An earlier element with the same rotation, or -1: a coset of a pure translation turns as
    // the elements it comes from, and takes their classification.
    int same_rotation[SgMaxListCount];
    same_rotation[size] = -1;
    elements[size++] = IdentitySMx;
    keys.insert(operator_key(&LI_P, &IdentitySMx));
    // The elements so far form a group H (the identity first); a new generator extends it by the
    // cosets H r, each listed whole when a product of a representative with a generator first
    // falls outside the list. A coset element already listed means H was no group.
    for (int o = 0; o < count; ++o) {
        T_RTMx g = operators[o];
        if (!entries_in_unit_range(g.Rot)) return 0;
        reduce_tr(g.Tr);
        if (keys.contains(operator_key(&LI_P, &g))) continue;
        generators[generator_count++] = g;
        const int subgroup = size;
        auto add_coset = [&](const T_RTMx& r) {
            if (size + subgroup > capacity) return false;
            const bool translation = is_identity(r.Rot);
            for (int i = 0; i < subgroup; ++i) {
                T_RTMx product;
                if (translation) {
                    product = elements[i];
                    int turned[3];
                    RotMx_t_Vector(turned, elements[i].Rot, r.Tr, 0);
                    for (int k = 0; k < 3; ++k) product.Tr[k] = iModPositive(product.Tr[k] + turned[k], STBF);
                } else {
                    SeitzMxMultiply(&product, &elements[i], &r);
                    if (!entries_in_unit_range(product.Rot)) return false;
                }
                const std::uint64_t key = operator_key(&LI_P, &product);
                if (keys.contains(key)) return false;
                same_rotation[size] = translation ? i : -1;
                elements[size++] = product;
                keys.insert(key);
            }
            return true;
        };
        if (!add_coset(g)) return 0;
        for (int rep = subgroup; rep < size; rep += subgroup) {
            for (int h = 0; h < generator_count; ++h) {
                T_RTMx product;
                SeitzMxMultiply(&product, &elements[rep], &generators[h]);
                if (!entries_in_unit_range(product.Rot)) return 0;
                if (keys.contains(operator_key(&LI_P, &product))) continue;
                if (!add_coset(product)) return 0;
            }
        }
    }
    // Each rotation is classified once: the rotations' keys, with the first element of each.
    T_RotMxInfo* infos = s->ListRotMxInfo;
    KeyIndex classified;
    for (int i = 0; i < size; ++i) {
        std::uint64_t key;
        if (same_rotation[i] < 0 && rotation_key(elements[i].Rot, &key)) same_rotation[i] = classified.find_or_add(key, i);
        if (same_rotation[i] >= 0 && same_rotation[i] != i)
            infos[i] = infos[same_rotation[i]];
        else if (GetRotMxInfo(elements[i].Rot, &infos[i]) == 0)
            return 0;
    }
    // The pure translations must be exactly the vectors of one centring.
    int translations = 0;
    for (int i = 0; i < size; ++i) translations += is_identity(elements[i].Rot);
    const T_LatticeInfo* lattice = nullptr;
    for (const T_LatticeInfo* candidate : {&LI_P, &LI_A, &LI_B, &LI_C, &LI_I, &LI_R, &LI_S, &LI_T, &LI_F}) {
        if (candidate->TrCount != translations) continue;
        bool all = true;
        for (int v = 0; v < candidate->TrCount && all; ++v) {
            T_RTMx shift = IdentitySMx;
            for (int k = 0; k < 3; ++k) shift.Tr[k] = candidate->TrVectors[v][k];
            reduce_tr(shift.Tr);
            all = keys.contains(operator_key(&LI_P, &shift));
        }
        if (all) {
            lattice = candidate;
            break;
        }
    }
    if (lattice == nullptr) return 0;
    // A centre at the origin modulo the centring, or only shifted ones.
    bool inversions = false, at_origin = false;
    for (int i = 0; i < size; ++i) {
        if (!is_inversion(elements[i].Rot)) continue;
        inversions = true;
        at_origin = at_origin || IsSMxTransl0(lattice, elements[i].Tr);
    }
    s->Lattice = lattice;
    if (lattice != &LI_P) s->LatticeTrState = -1;
    s->CentreOfSymmetry = at_origin ? 1 : 0;
    s->InversionShifted = inversions && !at_origin ? 1 : 0;
    s->ListCount = size;
    return 1;
}

int close_by_generators(T_SgInfo* s) {
    if (s->ListMode == 0 || s->ListCount == 0 || !is_identity(s->ListSeitzMx[0].Rot)) return -1;
    const T_LatticeInfo* lat = s->Lattice;
    const int generator_count = s->ListCount;
    // Cosets of the centring make a group only when every rotation keeps the centring vectors.
    for (int g = 1; g < generator_count; ++g)
        for (int v = 1; v < lat->TrCount; ++v) {
            int turned[3];
            RotMx_t_Vector(turned, s->ListSeitzMx[g].Rot, lat->TrVectors[v], STBF);
            if (!IsSMxTransl0(lat, turned)) return -1;
        }
    T_RTMx generators[SgMaxListCount];
    KeySet written;
    written.clear();
    for (int g = 0; g < generator_count; ++g) {
        generators[g] = s->ListSeitzMx[g];
        written.insert(operator_key(lat, &generators[g]));
    }
    // The list restarts from the identity. The entries so far form a group H; a generator outside
    // it extends it by the cosets H r, each listed whole when a product of a representative with
    // a generator first falls outside the list. A listed element that is a translation outside
    // the lattice, an inversion not written, or one the list cannot take ends the closure.
    s->ListCount = 1;
    KeySet keys;
    keys.clear();
    keys.insert(operator_key(lat, &s->ListSeitzMx[0]));
    auto add_coset = [&](int subgroup, const T_RTMx& r) {
        for (int i = 0; i < subgroup; ++i) {
            T_RTMx product;
            SeitzMxMultiply(&product, &s->ListSeitzMx[i], &r);
            const std::uint64_t key = operator_key(lat, &product);
            if (keys.contains(key) || is_identity(product.Rot)) return false;
            if (is_inversion(product.Rot) && !written.contains(key)) return false;
            T_RotMxInfo info;
            if (GetRotMxInfo(product.Rot, &info) == 0 || s->ListCount >= s->ListCapacity) return false;
            append_entry(s, &product, &info);
            keys.insert(key);
        }
        return true;
    };
    for (int g = 1; g < generator_count; ++g) {
        if (keys.contains(operator_key(lat, &generators[g]))) continue;
        const int subgroup = s->ListCount;
        if (!add_coset(subgroup, generators[g])) return -1;
        for (int rep = subgroup; rep < s->ListCount; rep += subgroup) {
            for (int h = 1; h <= g; ++h) {
                T_RTMx product;
                SeitzMxMultiply(&product, &s->ListSeitzMx[rep], &generators[h]);
                if (keys.contains(operator_key(lat, &product))) continue;
                if (!add_coset(subgroup, product)) return -1;
            }
        }
    }
    return 0;
}

void RemoveCentringCopies(T_SgInfo* s) {
    KeySet kept;
    kept.clear();
    for (int i = 0; i < s->ListCount;) {
        const std::uint64_t key = operator_key(s->Lattice, &s->ListSeitzMx[i]);
        if (!kept.contains(key)) {
            kept.insert(key);
            ++i;
            continue;
        }
        const int last = s->ListCount - 1;
        if (i != last) {
            s->ListSeitzMx[i] = s->ListSeitzMx[last];
            if (s->ListRotMxInfo) s->ListRotMxInfo[i] = s->ListRotMxInfo[last];
        }
        s->ListCount = last;
    }
}

int AddLatticeTr2ListSeitzMx(T_SgInfo* s, const T_LatticeInfo* lat) {
    for (int i = 1; i < lat->TrCount; ++i) {
        T_RTMx m = IdentitySMx;
        m.Tr[0] = lat->TrVectors[i][0];
        m.Tr[1] = lat->TrVectors[i][1];
        m.Tr[2] = lat->TrVectors[i][2];
        if (Add2ListSeitzMx(s, &m) < 0) return -1;
    }
    s->LatticeTrState = s->ListMode == 0 ? 1 : 0;
    return 0;
}

int AddInversion2ListSeitzMx(T_SgInfo* s) {
    const T_RTMx inversion = {{-1, 0, 0, 0, -1, 0, 0, 0, -1}, {0, 0, 0}};
    return Add2ListSeitzMx(s, &inversion);
}

int ApplyOriginShift(T_SgInfo* s) {
    const int* shift = s->OriginOffset;
    if (shift[0] == 0 && shift[1] == 0 && shift[2] == 0) return 0;
    for (int i = 0; i < s->ListCount; ++i) {
        T_RTMx& m = s->ListSeitzMx[i];
        int rs[3];
        RotMx_t_Vector(rs, m.Rot, shift, 0);
        for (int k = 0; k < 3; ++k) m.Tr[k] = iModPositive(m.Tr[k] + shift[k] - rs[k], STBF);
    }
    if (s->CentreOfSymmetry == -1) {
        T_RTMx inversion = {{-1, 0, 0, 0, -1, 0, 0, 0, -1}, {0, 0, 0}};
        for (int k = 0; k < 3; ++k) inversion.Tr[k] = iModPositive(2 * shift[k], STBF);
        if (CoreAdd2ListSeitzMx(s, &inversion) < 0) return -1;
        s->CentreOfSymmetry = 0;
        s->InversionShifted = 1;
    }
    return 1;
}

int FindSeitzMx(const T_SgInfo* s, int Order, int HonorSign, int RefAxis, int DirCode) {
    for (int i = 0; i < s->ListCount; ++i) {
        T_RotMxInfo buf;
        const T_RotMxInfo* info = ListOrBufRotMxInfo(s, i, &buf);
        if (info == nullptr) return -1;
        if (info->InverseSense != 0) continue;
        if (HonorSign ? info->Order != Order : std::abs(info->Order) != std::abs(Order)) continue;
        if (DirCode != '*') {
            if (RefAxis != 0 && info->AxisLetter != RefAxis) continue;
            if (DirCode != 0 && info->DirCode != DirCode) continue;
        } else {
            if (info->DirCode != '*') continue;
            if (info->AxisVector[0] != 1 || info->AxisVector[1] != 1 || info->AxisVector[2] != 1) continue;
            if (RefAxis != 0 && info->AxisLetter != RefAxis) continue;
        }
        return i;
    }
    return -1;
}

void SortSgInfoList(T_SgInfo* s, int* List_iList) {
    const int count = s->ListCount;
    if (count <= 1) return;
    if (count > SgMaxListCount) {
        SetSgError("Internal Error: SortSgInfoList(): Corrupt List_iList");
        return;
    }
    int local[SgMaxListCount];
    int* order = List_iList != nullptr ? List_iList : local;
    for (int i = 0; i < count; ++i) order[i] = i;

    // One key an entry; the list position breaks ties: the order of a stable sort without its
    // buffer.
    SortKey keys[SgMaxListCount];
    if (!SgErrorSet()) {
        for (int i = 0; i < count; ++i) {
            T_RotMxInfo buf;
            const T_RotMxInfo* info = sort_info(s, i, &buf);
            if (info == nullptr) return;
            keys[i] = sort_key(*info, s->ListSeitzMx[i].Tr);
        }
        std::sort(order, order + count, [&keys](int a, int b) {
            if (keys[a].rotation != keys[b].rotation) return keys[a].rotation < keys[b].rotation;
            return keys[a].tr != keys[b].tr ? keys[a].tr < keys[b].tr : a < b;
        });
    }
    if (SgErrorSet()) return;

    // Each operator is followed by those of its powers that are still unplaced: the first of them
    // in the sorted order.
    int placed_order[SgMaxListCount];
    int placed_count = 0;
    bool placed[SgMaxListCount] = {};
    for (int pos = 0; pos < count; ++pos) {
        const int idx = order[pos];
        if (placed[idx]) continue;
        placed[idx] = true;
        placed_order[placed_count++] = idx;

        T_RotMxInfo buf;
        const T_RotMxInfo* info = ListOrBufRotMxInfo(s, idx, &buf);
        if (info == nullptr) return;
        int m = std::abs(info->Order);
        if (info->Order == -1 || info->Order == -3) m *= 2;
        T_RTMx power = s->ListSeitzMx[idx];
        for (int p = 2; p < m; ++p) {
            T_RTMx next;
            SeitzMxMultiply(&next, &s->ListSeitzMx[idx], &power);
            power = next;
            for (int k = 0; k < count; ++k) {
                const int cand = order[k];
                if (placed[cand]) continue;
                if (CompareSeitzMx(s->Lattice, &power, &s->ListSeitzMx[cand]) == 0) {
                    placed[cand] = true;
                    placed_order[placed_count++] = cand;
                    break;
                }
            }
        }
    }
    if (placed_count != count) {
        SetSgError("Internal Error: SortSgInfoList(): Corrupt List_iList");
        return;
    }

    T_RTMx smx[SgMaxListCount];
    T_RotMxInfo infos[SgMaxListCount];
    std::copy(s->ListSeitzMx, s->ListSeitzMx + count, smx);
    if (s->ListRotMxInfo) std::copy(s->ListRotMxInfo, s->ListRotMxInfo + count, infos);
    for (int i = 0; i < count; ++i) {
        const int from = placed_order[i];
        order[i] = from;
        s->ListSeitzMx[i] = smx[from];
        if (s->ListRotMxInfo) s->ListRotMxInfo[i] = infos[from];
    }
}

int TransformSgInfo(const T_SgInfo* s, const T_RTMx* CBMx, const T_RTMx* InvCBMx, T_SgInfo* out) {
    const int inversions = s->CentreOfSymmetry == -1 ? 2 : 1;
    for (int i = 0; i < s->ListCount; ++i) {
        for (int v = 0; v < s->Lattice->TrCount; ++v) {
            for (int inv = 0; inv < inversions; ++inv) {
                T_RTMx m = s->ListSeitzMx[i];
                for (int k = 0; k < 3; ++k) m.Tr[k] += s->Lattice->TrVectors[v][k];
                if (inv == 1) {
                    for (int& r : m.Rot) r = -r;
                    for (int& t : m.Tr) t = -t;
                }
                reduce_tr(m.Tr);
                T_RTMx changed;
                if (CB_SMx(&changed, CBMx, &m, InvCBMx) < 0) return -1;
                if (Add2ListSeitzMx(out, &changed) < 0) return -1;
            }
        }
    }
    return 0;
}
