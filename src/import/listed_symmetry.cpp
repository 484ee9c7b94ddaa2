/*
 * Compares the symmetry operators listed in an import file with a space group built from a symbol,
 * a Hall symbol or a number. Each query on a named group builds it afresh in a NamedGroup, which
 * lives only for that call, and treats a failed build as no match. The operators are first
 * compared where they stand; the separate origin test pairs operators by rotation, collects their
 * translation differences and tries shifts on a grid until one explains them all. The list must
 * have been filled by read_listed_operators first, since its count starts at -1.
 */
#include "listed_symmetry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "blocks.h"
#include "group_completion.h"
#include "operator_list.h"
#include "sg_import.h"
#include "sg_table.h"

namespace {

// A group the text names, built quietly: false when none builds.
struct NamedGroup {
    T_SgInfo info{};
    // Declared after info because it is constructed from the address of info.
    SgInfoLists lists{&info};
    bool built = false;
    NamedGroup(const char* text, int kind) {
        // The error state is cleared before the build and again after it, so a failed attempt
        // leaves no error behind for later callers.
        ClearSgError();
        built = BuildSgInfo(&info, text, kind, bc.spgp_selector) == 0;
        ClearSgError();
    }
};

ListedPart part_of(const ListedOperators& listed, const T_SgInfo& group, bool inversion_added) {
    // An unread list is answered here, so the negative count never reaches OperatorsInGroup.
    if (listed.count < 0) return ListedPart::outside;
    const int held = OperatorsInGroup(&group, listed.operators, listed.count, inversion_added);
    if (held < 0) return ListedPart::outside;
    return held == group.PointOrder ? ListedPart::whole : ListedPart::part;
}

// The product with an inversion at the origin: rotation and translation both change sign.
// Translations can turn negative here and are reduced only when the gaps are tested.
T_RTMx inverted(const T_RTMx& m) {
    T_RTMx n;
    for (int i = 0; i < 9; ++i) n.Rot[i] = -m.Rot[i];
    for (int i = 0; i < 3; ++i) n.Tr[i] = -m.Tr[i];
    return n;
}

// One listed operator beside the group's operator of the same rotation: the rotation and the
// difference of their translations, in 24ths.
struct TranslationGap {
    // Points into an element of listed_ops, so that vector must outlive the gaps and must not grow
    // once they are taken.
    const int* rot;
    int gap[3];
};

// The gaps of every listed operator (and its product by the inversion when added); false when
// the group has no operator of one's rotation.
bool translation_gaps(const ListedOperators& listed, const T_SgInfo& group, bool inversion_added,
                      std::vector<T_RTMx>& listed_ops, std::vector<TranslationGap>& gaps) {
    // All operators are stored before the second loop takes pointers into the vector; a later
    // push_back could move them.
    for (int i = 0; i < listed.count; ++i) {
        listed_ops.push_back(listed.operators[i]);
        if (inversion_added) listed_ops.push_back(inverted(listed.operators[i]));
    }
    for (const T_RTMx& m : listed_ops) {
        const T_RTMx* same = nullptr;
        // Declared outside the search loop because same may point to it after that loop ends.
        T_RTMx opposite;
        for (int g = 0; g < group.ListCount && same == nullptr; ++g) {
            const T_RTMx& op = group.ListSeitzMx[g];
            if (std::equal(op.Rot, op.Rot + 9, m.Rot)) same = &op;
            // A group with CentreOfSymmetry -1 may hold only one operator of each inversion pair
            // in ListSeitzMx, so the inverted one is tried as well.
            if (same != nullptr || group.CentreOfSymmetry != -1) continue;
            opposite = inverted(op);
            if (std::equal(opposite.Rot, opposite.Rot + 9, m.Rot)) same = &opposite;
        }
        if (same == nullptr) return false;
        TranslationGap gap{m.Rot, {}};
        // Doubling turns STBF units into half units. An inversion moves by twice the shift, so a
        // translation of 3/12 needs a shift of 3/24, which whole twelfths could not express.
        for (int r = 0; r < 3; ++r) gap.gap[r] = 2 * (m.Tr[r] - same->Tr[r]);
        gaps.push_back(gap);
    }
    return true;
}

// The origin shift s (24ths) closes every gap: gap - (I - R)s is a centring vector modulo whole cells.
bool shift_closes_gaps(const int (&s)[3], const std::vector<TranslationGap>& gaps, const T_LatticeInfo& lattice) {
    constexpr int whole = 2 * STBF;
    for (const TranslationGap& g : gaps) {
        int rest[3];
        for (int r = 0; r < 3; ++r) {
            // Row r of (I - R)s. For R = -I and s = (3,3,3) each component is 6, which closes a
            // gap of (6,6,6).
            const int moved = s[r] - (g.rot[3 * r] * s[0] + g.rot[3 * r + 1] * s[1] + g.rot[3 * r + 2] * s[2]);
            rest[r] = iModPositive(g.gap[r] - moved, whole);
        }
        bool centring = false;
        // One centring vector must match in all three components, and each operator may use a
        // different one. A gap of whole cells passes through the zero vector of the list.
        for (int v = 0; v < lattice.TrCount && !centring; ++v) {
            const int* c = lattice.TrVectors[v];
            centring = rest[0] == iModPositive(2 * c[0], whole) && rest[1] == iModPositive(2 * c[1], whole) &&
                       rest[2] == iModPositive(2 * c[2], whole);
        }
        if (!centring) return false;
    }
    return true;
}

// Tries each shift on the grid, zero included, so a list that already fits at the group's own
// origin also gives true. A rotation the group lacks ends the test before the search, as no shift
// can change a rotation.
bool at_another_origin(const ListedOperators& listed, const T_SgInfo& group, bool inversion_added) {
    if (listed.count <= 0) return false;
    std::vector<T_RTMx> listed_ops;
    std::vector<TranslationGap> gaps;
    if (!translation_gaps(listed, group, inversion_added, listed_ops, gaps)) return false;
    // An added inversion stays at the origin only for shifts of half cells.
    const int step = inversion_added ? STBF : 1;
    for (int x = 0; x < 2 * STBF; x += step)
        for (int y = 0; y < 2 * STBF; y += step)
            for (int z = 0; z < 2 * STBF; z += step) {
                const int s[3] = {x, y, z};
                if (shift_closes_gaps(s, gaps, *group.Lattice)) return true;
            }
    return false;
}

}  // namespace

void read_listed_operators(ListedOperators& listed) { listed.count = read_operator_lines(listed.operators); }

bool lists_centring_copies(const ListedOperators& listed) {
    // Rotation and translation (reduced) of each operator as one number, sorted: operators of
    // one rotation lie side by side.
    std::uint64_t keys[cap_symops];
    int n = 0;
    for (int i = 0; i < listed.count; ++i) {
        const T_RTMx& m = listed.operators[i];
        std::uint64_t key = 0;
        // Adding 3 makes the entries -1, 0 and 1 the octal digits 2, 3 and 4, so different
        // rotations cannot share a number.
        for (int r : m.Rot) key = key * 8 + static_cast<std::uint64_t>(r + 3);
        for (int t : m.Tr) key = key * STBF + static_cast<std::uint64_t>(iModPositive(t, STBF));
        keys[n++] = key;
    }
    std::sort(keys, keys + n);
    // Dividing a key by this drops its three translation digits and leaves the rotation. With one
    // rotation, translations (0,0,0) and (6,6,6) give keys 942 apart but equal quotients, which
    // counts as a centring copy.
    constexpr std::uint64_t translations = STBF * STBF * STBF;
    // Equal keys are plain repeats of one operator and do not count.
    for (int i = 1; i < n; ++i)
        if (keys[i] != keys[i - 1] && keys[i] / translations == keys[i - 1] / translations) return true;
    return false;
}

ListedPart listed_part_of_group(const ListedOperators& listed, const char* text, int kind, bool inversion_added) {
    const NamedGroup group(text, kind);
    return group.built ? part_of(listed, group.info, inversion_added) : ListedPart::outside;
}

bool listed_in_group_at_another_origin(const ListedOperators& listed, const char* text, int kind,
                                       bool inversion_added) {
    const NamedGroup group(text, kind);
    return group.built && listed.count > 0 && at_another_origin(listed, group.info, inversion_added);
}

bool settings_differ_in_origin_only(const T_TabSgName& a, const T_TabSgName& b) {
    // An empty extension fails here, so the comparison from the second character on is never
    // reached for it.
    auto origin_choice = [](const char* extension) { return extension[0] == '1' || extension[0] == '2'; };
    // Extensions "1" and "2" differ in origin only; "1" and "1" do not, nor do two whose remaining
    // characters differ.
    return a.SgNumber == b.SgNumber && origin_choice(a.Extension) && origin_choice(b.Extension) &&
           a.Extension[0] != b.Extension[0] && std::strcmp(a.Extension + 1, b.Extension + 1) == 0;
}

// Returns the first matching row in table order. Each row is built from its Hall symbol, so
// settings that share a number are told apart by their operators.
const T_TabSgName* listed_setting_of_number(const ListedOperators& listed, int number, bool inversion_added) {
    if (listed.count < 0) return nullptr;
    for (int row = 0; row < TabSgNameCount; ++row) {
        if (TabSgName[row].SgNumber != number) continue;
        const NamedGroup group(TabSgName[row].HallSymbol, 1);
        if (group.built && part_of(listed, group.info, inversion_added) == ListedPart::whole) return &TabSgName[row];
    }
    return nullptr;
}

const T_TabSgName* table_row_named(const char* text, int kind) {
    const NamedGroup group(text, kind);
    // The row pointer is copied out before group is destroyed on return.
    return group.built ? group.info.TableEntry : nullptr;
}

int point_group_code_named(const char* text, int kind) {
    const NamedGroup group(text, kind);
    return group.built ? group.info.PointGroupCode : 0;
}
