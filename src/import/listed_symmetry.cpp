#include "listed_symmetry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "blocks.h"
#include "group_completion.h"
#include "operator_list.h"
#include "sg_import.h"
#include "sg_table.h"

namespace {

// A group the text names, built quietly: false when none builds.
struct NamedGroup {
    T_SgInfo info{};
    SgInfoLists lists{&info};
    bool built = false;
    NamedGroup(const char* text, int kind) {
        ClearSgError();
        built = BuildSgInfo(&info, text, kind, bc.spgp_selector) == 0;
        ClearSgError();
    }
};

ListedPart part_of(const ListedOperators& listed, const T_SgInfo& group, bool inversion_added) {
    if (listed.count < 0) return ListedPart::outside;
    const int held = OperatorsInGroup(&group, listed.operators, listed.count, inversion_added);
    if (held < 0) return ListedPart::outside;
    return held == group.PointOrder ? ListedPart::whole : ListedPart::part;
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
        for (int r : m.Rot) key = key * 8 + static_cast<std::uint64_t>(r + 3);
        for (int t : m.Tr) key = key * STBF + static_cast<std::uint64_t>(iModPositive(t, STBF));
        keys[n++] = key;
    }
    std::sort(keys, keys + n);
    constexpr std::uint64_t translations = STBF * STBF * STBF;
    for (int i = 1; i < n; ++i)
        if (keys[i] != keys[i - 1] && keys[i] / translations == keys[i - 1] / translations) return true;
    return false;
}

ListedPart listed_part_of_group(const ListedOperators& listed, const char* text, int kind, bool inversion_added) {
    const NamedGroup group(text, kind);
    return group.built ? part_of(listed, group.info, inversion_added) : ListedPart::outside;
}

bool settings_differ_in_origin_only(const T_TabSgName& a, const T_TabSgName& b) {
    auto origin_choice = [](const char* extension) { return extension[0] == '1' || extension[0] == '2'; };
    return a.SgNumber == b.SgNumber && origin_choice(a.Extension) && origin_choice(b.Extension) &&
           a.Extension[0] != b.Extension[0] && std::strcmp(a.Extension + 1, b.Extension + 1) == 0;
}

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
    return group.built ? group.info.TableEntry : nullptr;
}

int point_group_code_named(const char* text, int kind) {
    const NamedGroup group(text, kind);
    return group.built ? group.info.PointGroupCode : 0;
}
