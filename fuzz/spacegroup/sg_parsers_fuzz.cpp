// libFuzzer target for the three text readers of the space-group engine: the symbol lookup, the
// Hall-symbol parser (with the whole group build behind it) and the coordinate-triplet reader
// (with the operator list and group completion behind it). Any crash, sanitizer report, broken
// round trip or completed group that is not closed under products is a finding.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "group_completion.h"
#include "operator_list.h"
#include "symbol_lookup.h"
#include "xyz_triplets.h"

#include "../../tests/spacegroup/group_closure.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

using sg_test::closed_group;

void lookup(const char* text) {
    for (int convention : {int('A'), int('I'), 0, int('1'), int('x')}) {
        const T_TabSgName* row = FindTabSgNameEntry(text, convention);
        check(row == nullptr || (row >= TabSgName && row < TabSgName + TabSgNameCount));
    }
}

void build(const char* text, int kind) {
    T_SgInfo info{};
    SgInfoLists lists(&info);
    ClearSgError();
    const int result = BuildSgInfo(&info, text, kind, 0);
    check(result == 0 || SgErrorSet());
    if (result == 0) {
        check(info.ListCount >= 1 && info.ListCount <= SgMaxListCount);
        check(std::strlen(info.HallSymbol) < sizeof info.HallSymbol);
        check(closed_group(info));
        // A rebuilt Hall symbol names the same group again.
        T_SgInfo again{};
        SgInfoLists again_lists(&again);
        ClearSgError();
        check(BuildSgInfo(&again, info.HallSymbol, 1, 0) == 0);
        check(std::strcmp(again.HallSymbol, info.HallSymbol) == 0);
        check(again.GroupOrder == info.GroupOrder);
    }
}

// An empty explicit list of full capacity, the error cleared.
void empty_list(T_SgInfo& info) {
    info.ListSeitzMx = new T_RTMx[SgMaxListCount];
    info.ListRotMxInfo = new T_RotMxInfo[SgMaxListCount];
    InitSgInfo(&info);
    info.ListCapacity = SgMaxListCount;
    ClearSgError();
}

// The group of the operators in one step, as an import lists it: where that succeeds, adding them
// one by one succeeded too and gave as many operators.
void at_once(const std::vector<T_RTMx>& operators, bool one_by_one_ok, int one_by_one_count) {
    T_SgInfo info{};
    SgInfoLists lists(&info);
    empty_list(info);
    const int done = ListGroupOfOperators(&info, operators.data(), static_cast<int>(operators.size()));
    check(done == 0 || done == 1);
    if (done == 1) check(one_by_one_ok && info.ListCount == one_by_one_count);
}

// Each line a triplet; a line that reads is written back, read again and added to a group.
void triplets(const std::string& text) {
    T_SgInfo info{};
    SgInfoLists lists(&info);
    empty_list(info);
    bool group_ok = true;
    std::vector<T_RTMx> operators;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        T_RTMx m;
        if (ParseSymXYZ(line.c_str(), &m, STBF) != 0) continue;
        char written[80];
        check(RTMx2XYZ(&m, 1, STBF, 0, 1, 1, nullptr, written, sizeof written) != nullptr);
        T_RTMx back;
        check(ParseSymXYZ(written, &back, STBF) == 0);
        check(std::memcmp(&back, &m, sizeof m) == 0);
        if (operators.size() < SgMaxListCount) operators.push_back(m);
        if (group_ok && Add2ListSeitzMx(&info, &m) < 0) group_ok = false;
    }
    if (!operators.empty()) at_once(operators, group_ok, info.ListCount);
    if (group_ok && info.ListCount > 0) {
        ClearSgError();
        if (CompleteSgInfo(&info) == 0) {
            check(info.PointGroupCode / 396 <= 40);
            check(closed_group(info));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* c_text = text.c_str();  // stops at the first NUL, as a C string does
    lookup(c_text);
    build(c_text, 1);
    build(c_text, 0);
    triplets(text);
    return 0;
}
