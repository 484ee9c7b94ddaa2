// Clearing the data set: every count and state it clears goes back to that of one crystal with no
// forms, and nothing else of the model changes.
#include "data_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "crystal_fields.h"
#include "model_reset.h"

namespace {

TEST(DataSet, ClearingPutsBackTheStartOfOneCrystalAndNothingElse) {
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "clear_data_set" : "clear_crystal_data");
        morph_test::reset_model();
        // What crystal 1 is (title, cell, symmetry) stays: every field of it away from zero.
        double identity_value = 1.5;
        auto set = [&identity_value](const char*, auto&& field) {
            using Field = std::remove_reference_t<decltype(field)>;
            if constexpr (std::is_array_v<Field>)
                std::strcpy(field, "Kept");
            else
                field = static_cast<Field>(identity_value++);
        };
#define KALDEX_SET_FIELD(name) crystal_fields::each_value(#name, bc.name, 1, set);
        KALDEX_CRYSTAL_IDENTITY_FIELDS(KALDEX_SET_FIELD)
#undef KALDEX_SET_FIELD
        bc.nface_list = 0;
        const auto start = std::make_unique<ct_bc>(bc);

        // Every field the clear resets, away from its start value.
        struct Field {
            const char* name;
            int* at;
        };
        std::vector<Field> fields = {
            {"cur_crystal", &bc.cur_crystal},     {"ncrystal", &bc.ncrystal},
            {"nform", &bc.nform},                 {"nface", &bc.nface},
            {"xtl_form_first[1]", &bc.xtl_form_first[1]}, {"xtl_form_last[1]", &bc.xtl_form_last[1]},
            {"epitaxy_state", &bc.epitaxy_state}, {"twin_state", &bc.twin_state},
            {"ntwin", &bc.ntwin},                 {"ncplane", &bc.ncplane},
            {"nfill", &bc.nfill},                 {"shading_on", &bc.shading_on},
            {"nstriations", &bc.nstriations},     {"nsym_elements", &bc.nsym_elements},
            {"nsym_vectors", &bc.nsym_vectors},
        };
        for (int i = 1; i <= cap_twins; ++i) fields.push_back({"twin_parent", &bc.twin_parent[i]});
        if (whole) fields.push_back({"nface_list", &bc.nface_list});
        int value = 3;
        for (const Field& f : fields) *f.at = value++;
        if (whole)
            for (int i = 1; i <= 3; ++i) bc.rot0[i] = 10.0 * i;

        if (whole)
            clear_data_set();
        else
            clear_crystal_data();
        for (const Field& f : fields) {
            const auto offset = reinterpret_cast<const char*>(f.at) - reinterpret_cast<const char*>(&bc);
            EXPECT_EQ(*f.at, *reinterpret_cast<const int*>(reinterpret_cast<const char*>(start.get()) + offset))
                << f.name;
        }
        EXPECT_EQ(std::memcmp(&bc, start.get(), sizeof bc), 0) << "a field the clear should keep changed";
    }
}

}  // namespace
