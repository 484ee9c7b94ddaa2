// Copying and moving a crystal between slots: every field of the crystal tables comes over, each
// field the model holds per crystal is in one table, and slot limits hold.
#include "crystal_copy.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "crystal_fields.h"
#include "model_reset.h"

namespace {

// Every value crystal k holds in one table of fields of a model, as "name value" texts.
struct AsText {
    std::vector<std::string>& out;
    template <typename Value>
    void operator()(const char* name, const Value& value) const {
        std::ostringstream text;
        text << name << ' ';
        if constexpr (std::is_array_v<Value>)
            text << std::string(value, strnlen(value, sizeof value));
        else
            text << value;
        out.push_back(text.str());
    }
};
#define KALDEX_VISIT_FIELD(name) crystal_fields::each_value(#name, model.name, k, AsText{out});
std::vector<std::string> identity_values(int k, const ct_bc& model = bc) {
    std::vector<std::string> out;
    KALDEX_CRYSTAL_IDENTITY_FIELDS(KALDEX_VISIT_FIELD)
    return out;
}
std::vector<std::string> place_values(int k, const ct_bc& model = bc) {
    std::vector<std::string> out;
    KALDEX_CRYSTAL_PLACE_FIELDS(KALDEX_VISIT_FIELD)
    return out;
}
#undef KALDEX_VISIT_FIELD

// Gives every value of crystal k in both tables a value of its own, counting up from start.
void fill_crystal(int k, int start) {
    int next = start;
    auto set = [&next](const char*, auto&& value) {
        using Value = std::remove_reference_t<decltype(value)>;
        if constexpr (std::is_array_v<Value>)
            std::snprintf(value, sizeof value, "t%d", next++);
        else
            value = static_cast<Value>(next++);
    };
#define KALDEX_VISIT_FIELD(name) crystal_fields::each_value(#name, bc.name, k, set);
    KALDEX_CRYSTAL_IDENTITY_FIELDS(KALDEX_VISIT_FIELD)
    KALDEX_CRYSTAL_PLACE_FIELDS(KALDEX_VISIT_FIELD)
#undef KALDEX_VISIT_FIELD
}

// Each field of the model whose last index is the crystal (a text: whose first index is) is in
// exactly one table, so that a new one is copied, or is a result, by a decision.
TEST(CrystalFields, EveryPerCrystalFieldOfTheModelIsInOneTable) {
    std::multiset<std::string> listed;
#define KALDEX_LIST_FIELD(name) listed.insert(#name);
    KALDEX_CRYSTAL_IDENTITY_FIELDS(KALDEX_LIST_FIELD)
    KALDEX_CRYSTAL_PLACE_FIELDS(KALDEX_LIST_FIELD)
    KALDEX_CRYSTAL_RESULT_FIELDS(KALDEX_LIST_FIELD)
#undef KALDEX_LIST_FIELD
    std::ifstream header(std::string(KALDEX_SOURCE_DIR) + "/src/model/ct_bc.h");
    ASSERT_TRUE(header) << "ct_bc.h not found";
    const std::regex slot_last(R"(^\s*\w+\s+(\w+)\s*(\[[^\]]+\])*\[cap_(sym_)?crystals \+ 1\]\s*;)");
    const std::regex slot_first(R"(^\s*char\s+(\w+)\s*\[cap_(sym_)?crystals \+ 1\]\[\w+\]\s*;)");
    std::set<std::string> declared;
    std::string line;
    std::smatch m;
    while (std::getline(header, line))
        if (std::regex_search(line, m, slot_last) || std::regex_search(line, m, slot_first)) declared.insert(m[1]);
    EXPECT_GT(declared.size(), 30u) << "the declarations were not found";
    for (const std::string& name : declared) EXPECT_EQ(listed.count(name), 1u) << name;
    for (const std::string& name : listed) EXPECT_EQ(declared.count(name), 1u) << name << " is no field of a crystal";
}

TEST(CrystalFields, CopyTakesWhatTheCrystalIsAndMoveItsPlaceAsWell) {
    const struct {
        int to, from;
        bool move, symmetry_slots;  // both slots hold Cartesian symmetry matrices
    } cases[] = {
        {3, 1, false, true}, {1, 4, false, true}, {7, 2, false, false}, {2, 9, false, false},
        {3, 1, true, true},  {5, 6, true, false}, {cap_crystals, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.move ? "move " : "copy ") << c.from << " to " << c.to);
        morph_test::reset_model();
        fill_crystal(c.from, 1000);
        fill_crystal(c.to, 5000);
        const auto before = std::make_unique<ct_bc>(bc);
        const std::vector<std::string> source = identity_values(c.from), place = place_values(c.from);
        const std::vector<std::string> own_place = place_values(c.to);
        const std::vector<std::string> own_identity = identity_values(c.to);
        c.move ? move_crystal(c.to, c.from) : copy_crystal(c.to, c.from);

        EXPECT_EQ(identity_values(c.from), source) << "the source stays";
        EXPECT_EQ(place_values(c.to), c.move ? place : own_place);
        // The Cartesian symmetry matrices come over only between slots that both hold them.
        auto symmetry = [](const std::vector<std::string>& values, bool wanted) {
            std::vector<std::string> out;
            for (const std::string& v : values)
                if ((v.rfind("symmat", 0) == 0) == wanted) out.push_back(v);
            return out;
        };
        const std::vector<std::string> copied = identity_values(c.to);
        EXPECT_EQ(symmetry(copied, false), symmetry(source, false));
        EXPECT_EQ(symmetry(copied, true), symmetry(c.symmetry_slots ? source : own_identity, true));
        for (int k = 1; k <= cap_crystals; ++k)
            if (k != c.to) {
                EXPECT_EQ(identity_values(k), identity_values(k, *before)) << "crystal " << k;
                EXPECT_EQ(place_values(k), place_values(k, *before)) << "crystal " << k;
            }
    }
}

TEST(CrystalFields, SlotsOutsideTheModelAreRefused) {
    morph_test::reset_model();
    fill_crystal(1, 100);
    fill_crystal(2, 300);
    const auto before = std::make_unique<ct_bc>(bc);
    for (const auto& [to, from] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {cap_crystals + 1, 1}, {1, -1}, {2, 2}}) {
        copy_crystal(to, from);
        move_crystal(to, from);
        EXPECT_EQ(std::memcmp(&bc, before.get(), sizeof bc), 0) << to << " from " << from;
    }
}

}  // namespace
