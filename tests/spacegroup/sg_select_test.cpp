// Space-group selection for the current crystal and the Donnay-Harker forms list.
#include "sg_select.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "donnay_harker_reference.h"
#include "face_copies.h"
#include "numeric.h"
#include "reflections.h"
#include "scripted_seam.h"
#include "sg_fixture.h"
#include "sg_reference.h"
#include "sg_table.h"

using kaldex::test::ScriptedSeam;
using sg_test::reset_model;

namespace {

const char* const no_match_pg = "Space group does not match point group";

std::set<std::string> form_set() {
    std::set<std::string> forms;
    // Forms are numbered from 1. A set drops order and repeats, so a test that cares about either
    // also has to look at bc.nform or bc.form_dist.
    for (int f = 1; f <= bc.nform; ++f) forms.insert(sg_test::form_text(f));
    return forms;
}

// d-spacing of a monoclinic cell (unique axis b), written out independently of the model code.
double monoclinic_d(int h, int k, int l, double a, double b, double c, double beta_deg) {
    const double beta = beta_deg * M_PI / 180.0;
    const double s2 = std::sin(beta) * std::sin(beta);
    // For (1 0 0) this reduces to d = a sin(beta): with a = 5 and beta = 100 degrees that is about
    // 4.924. The mixed term carries the sign of h * l, so (1 1 1) and (1 1 -1) get different
    // spacings unless beta is 90.
    const double inv_d2 = h * h / (a * a * s2) + k * k / (b * b) + l * l / (c * c * s2) -
                          2.0 * h * l * std::cos(beta) / (a * c * s2);
    return 1.0 / std::sqrt(inv_d2);
}

}  // namespace

TEST(Dosginfo, StoresTheGroupOfANumber) {
    reset_model(5, 6, 7, 90, 100, 90, 2);
    ScriptedSeam seam;
    // The second argument tells how the text is read: 2 as a space-group number, 1 as a Hall
    // symbol, 0 as a Hermann-Mauguin symbol. With the last argument true the symbols and point
    // group are stored but no forms are listed.
    ASSERT_EQ(dosginfo("14", 2, 0, true), 0);
    EXPECT_EQ(bc.spgp_number_value, 14);
    EXPECT_STREQ(bc.spgp_number, "14:b1");
    EXPECT_STREQ(bc.spgp_hm, "P_1_21/c_1");
    EXPECT_STREQ(bc.spgp_hall, "-P 2ybc");
    EXPECT_EQ(bc.point_group[1], 5);  // 2/m
    EXPECT_STREQ(bc.point_group_symbol[1], "2/m  ");
    EXPECT_EQ(bc.sym_sign_mode[1], 0);
    EXPECT_EQ(bc.nform, 0);  // symbol only
    EXPECT_TRUE(seam.seen().empty());
}

TEST(Dosginfo, KeepsTheTextOfTheKindGiven) {
    reset_model(5, 6, 7, 90, 100, 90, 2);
    ScriptedSeam seam;
    std::snprintf(bc.spgp_hall, sizeof bc.spgp_hall, "%s", "-p 2ybc");
    // The argument is the model's own buffer, so the text must survive while the other symbols are
    // filled in. The lower-case p shows that the field of the given kind keeps the user's
    // spelling, while the other two take the table's.
    ASSERT_EQ(dosginfo(bc.spgp_hall, 1, 0, true), 0);
    EXPECT_STREQ(bc.spgp_hall, "-p 2ybc");
    EXPECT_STREQ(bc.spgp_hm, "P_1_21/c_1");
    EXPECT_STREQ(bc.spgp_number, "14:b1");

    std::snprintf(bc.spgp_hm, sizeof bc.spgp_hm, "%s", "C 2/c");
    ASSERT_EQ(dosginfo(bc.spgp_hm, 0, 0, true), 0);
    EXPECT_STREQ(bc.spgp_hm, "C 2/c");
    EXPECT_STREQ(bc.spgp_hall, "-C 2yc");
    EXPECT_STREQ(bc.spgp_number, "15:b1");

    reset_model(1, 1, 2, 90, 90, 120, 4);
    ASSERT_EQ(dosginfo("146:H", 2, 0, true), 0);
    EXPECT_STREQ(bc.spgp_number, "146:H");
    EXPECT_STREQ(bc.spgp_hm, "R_3:H");
    reset_model(5, 6, 7, 90, 90, 100, 2);
    // The program's 2/m lies along b: a crystal without a point group keeps -1, and is told.
    seam.expect("The symmetry axes of space group P_1_1_2/n do not lie where KALDEX's point groups put them - point "
                "group -1 is kept, the largest whose face copies the operators make",
                "Message");
    ASSERT_EQ(dosginfo("13:c2", 2, 0, true), 0);
    EXPECT_STREQ(bc.spgp_hm, "P_1_1_2/n");
    // Code 2 is -1. It is the fallback because the twofold axis of this setting lies along c,
    // while the centre of symmetry does not depend on any axis.
    EXPECT_EQ(bc.point_group[1], 2);
    // A crystal with its own point group keeps it.
    reset_model(5, 6, 7, 90, 90, 100, 2);
    // With code 5, 2/m, set before the call, the fallback to -1 must not replace it, even though
    // the axes of the setting are the same as above.
    bc.point_group[1] = 5;
    ASSERT_EQ(dosginfo("13:c2", 2, 0, true), 0);
    EXPECT_EQ(bc.point_group[1], 5);
}

TEST(Dosginfo, ReportsSymbolsItCannotBuild) {
    struct Case {
        const char* symbol;
        int kind;
        const char* message;
    };
    // The cases fail at different stages: a lookup that finds nothing, a Hall symbol that cannot
    // be parsed, and a symbol that parses but has no table entry. The shift (1 0 0) in " P 2y (1 0
    // 0)" belongs to the last kind, as do both centred triclinic lattices.
    const Case cases[] = {
        {"Xyz", 0, "Space-group symbol not found in Int. Tables list"},
        {"0", 2, "Space-group symbol not found in Int. Tables list"},
        {" P 5", 1, "Error: Illegal 5-fold rotation"},
        {" P 4 (0 0)", 1, "Error: Missing origin shift values"},
        {"", 1, "Error: Lattice type not specified"},
        {" P 2y (1 0 0)", 1, "Unable to assign space-group symbols"},
        {" C 1", 1, "Centred triclinic lattice: Int. Tables list has no symbol for it - use a primitive cell"},
        {"-C 1", 1, "Centred triclinic lattice: Int. Tables list has no symbol for it - use a primitive cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        reset_model();
        // The number 7 stands for an earlier choice. A failed call must return 1 and leave it in
        // place, and must not assign a point group either.
        std::snprintf(bc.spgp_number, sizeof bc.spgp_number, "%s", "7");
        ScriptedSeam seam;
        seam.expect(c.message, "Message");
        EXPECT_EQ(dosginfo(c.symbol, c.kind, 0, false), 1);
        EXPECT_TRUE(seam.done());
        EXPECT_STREQ(bc.spgp_number, "7");
        EXPECT_EQ(bc.point_group[1], 0);
    }
}

TEST(Dosginfo, ChecksAxesAndPointGroup) {
    struct Case {
        const char* number;
        int system;
        int rhombo;
        int point_group;
        std::vector<std::string> messages;
    };
    // Axis type and point group are checked independently, so one call can give several messages.
    // 146:R on system 7 without the rhombohedral flag gets both a warning and an error text, and
    // code 40 is reported as out of range as well as not matching.
    const Case cases[] = {
        {"146:R", 4, 1, 9, {}},
        {"146:H", 4, 0, 9, {}},
        {"146:R", 4, 0, 9, {"Warning: space group does not match axis type"}},  // trigonal on hexagonal axes
        {"146:H", 4, 1, 9, {"Error - crystal axes are rhombohedral and space group is non-rhombohedral"}},
        {"146:R", 7, 0, 9,
         {"Warning: space group does not match axis type",
          "Error - space group is rhombohedral and crystal axes are non-rhombohedral"}},
        {"150", 4, 0, 11, {}},      // 321 counts as 32
        {"157", 4, 0, 12, {}},      // 31m counts as 3m
        {"115", 5, 0, 19, {}},      // -4m2 counts as -42m
        {"187", 6, 0, 126, {}},     // -6m2 against the alternative -62m code
        {"225", 7, 0, 31, {no_match_pg}},
        {"225", 7, 0, 40, {"jgrp out of range", no_match_pg}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " on system " + std::to_string(c.system));
        reset_model(1, 1, 1, 90, 90, 90, c.system);
        bc.xtl_rhombo[1] = c.rhombo;
        bc.point_group[1] = c.point_group;
        ScriptedSeam seam;
        for (const std::string& m : c.messages) seam.expect(m, "Message");
        // The messages here are advice only: the call still returns 0 even when the text says
        // "Error", unlike a symbol that cannot be built.
        EXPECT_EQ(dosginfo(c.number, 2, 0, true), 0);
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(bc.point_group[1], c.point_group);  // a point group already set stays
    }
}

TEST(Dosginfo, GivesACrystalWithoutPointGroupTheGroupsOne) {
    struct Case {
        const char* number;
        int system;
        int code;
        int axis_setting;
    };
    // An alternative orientation is coded as the standard code plus 100, together with axis
    // setting 1. Group 115 is -4m2, so 19 for -42m becomes 119; group 162 is -31m, so 13 becomes
    // 113, while 165 is -3m1 and stays 13 with setting 0.
    const Case cases[] = {
        {"16", 3, 7, 0}, {"207", 7, 31, 0}, {"25", 3, 6, 0}, {"115", 5, 119, 1}, {"165", 4, 13, 0}, {"162", 4, 113, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Trigonal groups on hexagonal axes.
        if (c.system == system_trigonal)
            reset_model(1, 1, 1.5, 90, 90, 120, c.system);
        else
            reset_model(1, 1, 1, 90, 90, 90, c.system);
        ScriptedSeam seam;
        EXPECT_EQ(dosginfo(c.number, 2, 0, true), 0);
        EXPECT_EQ(bc.point_group[1], c.code);
        EXPECT_EQ(bc.sym_axis_setting, c.axis_setting);
    }
}

TEST(Dosginfo, AlternativeOrientationNotice) {
    reset_model(1, 1, 1, 90, 90, 90, 5);
    ScriptedSeam seam;
    seam.expect("This space group will use orientation b4m2 instead of the standard b42m", "Message");
    ASSERT_EQ(dosginfo("115", 2, 0, false), 0);
    EXPECT_TRUE(seam.done());
    EXPECT_EQ(bc.point_group[1], 119);
    EXPECT_EQ(bc.sym_axis_setting, 1);
    EXPECT_STREQ(bc.point_group_symbol[1], "b4m2");

    reset_model(1, 1, 2, 90, 90, 120, 4);
    ScriptedSeam quiet;
    // Group 165 has the same point group class as 162 but needs no turned axes, so the notice must
    // stay away and the axis setting must return to 0.
    ASSERT_EQ(dosginfo("165", 2, 0, false), 0);  // -3m1: the standard orientation
    EXPECT_TRUE(quiet.seen().empty());
    EXPECT_EQ(bc.sym_axis_setting, 0);
}

TEST(DonnayHarker, KeepsAllowedFormsUnderEachGrowthLaw) {
    const double a = 5, b = 6, c = 7, beta = 100;
    // Independent reference: the reflections of P21/c in the loop ranges that are allowed, one per
    // class of 2/m, the first of each class in loop order.
    sg_test::Built group("-P 2ybc");
    ASSERT_EQ(group.result, 0);
    const std::set<sg_test::Op> ops = sg_test::expand(group.info);
    std::vector<std::array<int, 3>> expected;
    // Under 2/m with unique axis b, (h k l) is equivalent to (-h k -l), (h -k l) and (-h -k -l).
    // So h and k need no negative values, but l does: (1 1 1) and (1 1 -1) are different forms.
    for (int h = 0; h <= 1; ++h)
        for (int k = 0; k <= 1; ++k)
            for (int l = -1; l <= 1; ++l) {
                if (h == 0 && k == 0 && l == 0) continue;
                bool absent = false;
                bool seen = false;
                for (const sg_test::Op& o : ops) {
                    // Indices transform as a row vector times the rotation, hence the step of 3
                    // through the row-wise matrix in o[0] to o[8]. The translation follows in o[9]
                    // to o[11], in twelfths.
                    const int hh = h * o[0] + k * o[3] + l * o[6];
                    const int kk = h * o[1] + k * o[4] + l * o[7];
                    const int ll = h * o[2] + k * o[5] + l * o[8];
                    // A reflection is absent when an operator maps it onto itself but shifts its
                    // phase by a fraction of a turn. The c glide has the translation (0 6 6), so
                    // (0 0 1) gives 6, not a multiple of 12, and is absent; (0 0 2) would give 12
                    // and be allowed.
                    if (hh == h && kk == k && ll == l && (h * o[9] + k * o[10] + l * o[11]) % 12 != 0) absent = true;
                    for (const auto& e : expected)
                        if (e[0] == hh && e[1] == kk && e[2] == ll) seen = true;
                }
                // This has to wait until all operators have been tried, since any one of them can
                // forbid the reflection or show it to be a repeat. With h = 0 repeats do occur: (0
                // 1 -1) is kept first, so (0 1 1) is dropped.
                if (!absent && !seen) expected.push_back({h, k, l});
            }
    ASSERT_EQ(expected.size(), 5u);  // 0 0 1, 1 0 1 and 0 1 0 are absent

    for (int law : {0, 1, 2}) {
        SCOPED_TRACE("law " + std::to_string(law));
        reset_model(a, b, c, 90, beta, 90, 2);
        // Law 0 is 1/d, law 1 is exp(-kd) and law 2 is d exp(-kd), as the weight function below
        // spells out.
        bc.spgp_option_b = law;
        bc.spgp_k = 0.3;
        ScriptedSeam seam;
        ASSERT_EQ(dosginfo("14", 2, 0, false), 0);
        ASSERT_EQ(bc.nform, static_cast<int>(expected.size()));
        EXPECT_EQ(bc.xtl_form_first[1], 1);
        EXPECT_EQ(bc.xtl_form_last[1], bc.nform);
        auto weight = [&](int f) {
            const double d = monoclinic_d(bc.form_hkl[f][1], bc.form_hkl[f][2], bc.form_hkl[f][3], a, b, c, beta);
            return law == 1 ? std::exp(-0.3 * d) : law == 2 ? d * std::exp(-0.3 * d) : 1.0 / d;
        };
        std::set<std::string> expected_forms;
        for (const auto& e : expected)
            expected_forms.insert(std::to_string(e[0]) + " " + std::to_string(e[1]) + " " + std::to_string(e[2]));
        // The comparison is of literal indices, not of classes, so the list must hold the same
        // representative as the loops above: (0 1 -1) and not its equivalent (0 1 1).
        EXPECT_EQ(form_set(), expected_forms);
        EXPECT_DOUBLE_EQ(bc.form_dist[1], 1.0);
        for (int f = 1; f <= bc.nform; ++f) {
            // A central distance is the form's weight relative to the first form's, so the nearest
            // face has distance 1 whatever the law. The tolerance allows for a spacing computed by
            // a different route.
            EXPECT_NEAR(bc.form_dist[f], weight(f) / weight(1), 1e-6) << sg_test::form_text(f);
            if (f > 1) {
                EXPECT_LE(bc.form_dist[f - 1], bc.form_dist[f]);
            }
            EXPECT_EQ(bc.form_pattern[f], 0);
            EXPECT_EQ(bc.form_color[f], 0xFFFFFF);
        }
    }
}

TEST(DonnayHarker, OppositeFormsOnlyWithoutCentre) {
    reset_model(1, 1, 1, 90, 90, 90, 1);
    ScriptedSeam seam;
    ASSERT_EQ(dosginfo(" P 1", 1, 0, false), 0);
    // Indices from -1 to 1 give 3 * 3 * 3 - 1 = 26 triples. In P 1 none of them is equivalent to
    // another, so it is the limit of 20 that ends the list.
    EXPECT_EQ(bc.nform, 20);  // 26 directions, the 20 of smallest weight kept
    const std::set<std::string> p1 = form_set();
    EXPECT_TRUE(p1.count("1 0 0") && p1.count("-1 0 0"));
    EXPECT_DOUBLE_EQ(bc.form_dist[1], bc.form_dist[2]);
    // The six cube faces share d = 1 on this cell and therefore the same weight, which puts them
    // together at the start of the list.
    for (int f = 1; f <= 6; ++f) EXPECT_DOUBLE_EQ(bc.form_dist[f], 1.0);

    // A centre of symmetry: one form per Friedel pair, none added as an opposite.
    reset_model(1, 1, 1, 90, 90, 90, 1);
    ASSERT_EQ(dosginfo("-P 1", 1, 0, false), 0);
    // The centre joins the 26 triples into 13 pairs. That is below the limit of 20, so this count
    // shows the pairing and not a cut.
    EXPECT_EQ(bc.nform, 13);
    const std::set<std::string> centric = form_set();
    for (int f = 1; f <= bc.nform; ++f) {
        const std::string opposite = std::to_string(-bc.form_hkl[f][1]) + " " + std::to_string(-bc.form_hkl[f][2]) +
                                     " " + std::to_string(-bc.form_hkl[f][3]);
        EXPECT_EQ(centric.count(opposite), 0u) << sg_test::form_text(f);
    }
}

TEST(DonnayHarker, MultiplesOnlyWhenTheSmallerFormIsAbsent) {
    reset_model(1, 1, 1, 90, 90, 90, 1);
    // Indices up to 2 are needed for (2 0 0) to be tried at all, and the raised limit keeps a
    // missing form from being mistaken for one that was cut off the end.
    bc.spgp_widths[1] = bc.spgp_widths[2] = bc.spgp_widths[3] = 2;
    bc.spgp_max_forms = 200;
    ScriptedSeam seam;
    ASSERT_EQ(dosginfo("-P 1", 1, 0, false), 0);
    EXPECT_EQ(form_set().count("2 0 0"), 0u);
    EXPECT_EQ(form_set().count("1 0 0"), 1u);

    reset_model(1, 1, 1, 90, 90, 90, 2);
    bc.spgp_widths[1] = bc.spgp_widths[2] = bc.spgp_widths[3] = 2;
    bc.spgp_max_forms = 200;
    bc.point_group[1] = 3;
    // The screw axis adds 6 twelfths along a, so (1 0 0) gets the phase 6 and is absent, while (2
    // 0 0) gets 12 and is allowed. With no smaller parallel form in the list, (2 0 0) has to
    // represent the face itself.
    ASSERT_EQ(dosginfo(" P 2xa", 1, 0, false), 0);  // 21 along a: (1 0 0) absent
    EXPECT_EQ(form_set().count("1 0 0"), 0u);
    EXPECT_EQ(form_set().count("2 0 0"), 1u);
}

// The list stops at the form capacity; where that leaves out forms the count asked for would keep,
// or orbit members a crystal of a smaller point group needs, the capacity warning says so.
TEST(DonnayHarker, NeverWritesPastTheFormCapacity) {
    const std::string full = "Limit reached for input forms: " + std::to_string(cap_forms);
    struct Case {
        const char* what;
        const char* hall;
        int system;
        int point_group;
        int asked;
        std::vector<std::pair<std::string, std::string>> said;
    };
    // The warning depends on what was asked. A request for exactly cap_forms is met in full, so
    // leaving out further forms is no loss to report. In the last case only 20 forms are asked,
    // but each cubic orbit has to be written out as separate faces for the crystal's smaller point
    // group, and these overrun the capacity.
    const Case cases[] = {
        {"more asked than fit", " P 1", 1, 0, 100000, {{full, "Warning"}}},
        {"as many asked as fit", " P 1", 1, 0, cap_forms, {}},
        {"orbit members past the capacity", "-P 4 2 3", 7, 1, 20, {{no_match_pg, "Message"}, {full, "Warning"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_model(1, 1, 1, 90, 90, 90, c.system);
        bc.point_group[1] = c.point_group;
        bc.spgp_widths[1] = bc.spgp_widths[2] = bc.spgp_widths[3] = 6;
        bc.spgp_max_forms = c.asked;
        ScriptedSeam seam;
        for (const auto& m : c.said) seam.expect(m.first, m.second);
        ASSERT_EQ(dosginfo(c.hall, 1, 0, false), 0);
        EXPECT_TRUE(seam.done());
        EXPECT_LE(bc.nform, cap_forms);
        // A cubic orbit has at most 48 faces, so a list that stops for want of room for a whole
        // orbit still has fewer than 48 places free.
        EXPECT_GT(bc.nform, cap_forms - 48);
        EXPECT_EQ(bc.xtl_form_last[1], bc.nform);
    }
}

TEST(Testmult, ReplacesParallelFormsOfLargerWeight) {
    reset_model();
    bc.nform = 2;
    const int forms[2][3] = {{2, 0, 0}, {1, 1, 0}};
    for (int f = 1; f <= 2; ++f)
        for (int c = 1; c <= 3; ++c) bc.form_hkl[f][c] = forms[f - 1][c - 1];
    bc.form_dist[1] = 2.0;
    bc.form_dist[2] = 1.4;
    // The return value 1 means that the candidate is not wanted. The calls in this test build on
    // each other, because the third one removes a form from the list.
    EXPECT_EQ(testmult(1, 0, 0, 3.0), 1);   // (2 0 0) is there with a smaller weight
    EXPECT_EQ(testmult(-1, 0, 0, 0.5), 0);  // not a positive multiple
    // Removal closes the gap: (1 1 0) moves from place 2 to place 1 and nform drops to 1. The
    // return value 0 leaves the candidate free to be added.
    EXPECT_EQ(testmult(1, 0, 0, 1.0), 0);   // (2 0 0) weighs more: it goes
    EXPECT_EQ(bc.nform, 1);
    EXPECT_EQ(sg_test::form_text(1), "1 1 0");
    EXPECT_EQ(testmult(1, 1, 1, 0.1), 0);
}

TEST(Testmult, WithAGroupEveryMemberOfAFormCounts) {
    reset_model();
    sg_test::Built group("-F 4 2 3");
    ASSERT_EQ(group.result, 0);
    bc.nform = 1;
    bc.form_hkl[1][1] = 0;
    bc.form_hkl[1][2] = 6;
    bc.form_hkl[1][3] = 6;
    bc.form_dist[1] = 2.0;
    // The listed form is (0 6 6), and (0 6 -6) is one of its equivalents in this group. Since 3 *
    // (0 2 -2) = (0 6 -6), the candidate is parallel to a listed face, and its weight 3.0 exceeds
    // 2.0.
    EXPECT_EQ(testmult(0, 2, -2, 3.0, &group.info), 1);  // parallel to (0 6 -6), heavier
    // Here the multiple is 1, so the candidate is the same form under other indices. It is refused
    // although 0.5 is lighter than 2.0, because replacing a form by itself gains nothing.
    EXPECT_EQ(testmult(6, -6, 0, 0.5, &group.info), 1);  // a member of the form itself
    // Compared literally, (0 6 6) would need the factor -3 for k and 3 for l, so no single
    // positive multiple exists and the list stays as it is for the next call.
    EXPECT_EQ(testmult(0, -2, 2, 3.0), 0);                // without the group: no literal multiple
    EXPECT_EQ(testmult(0, -2, 2, 1.0, &group.info), 0);   // parallel to (0 -6 6), lighter: it goes
    EXPECT_EQ(bc.nform, 0);
}

namespace {

using Hkl = std::array<int, 3>;

// p is n times (f turned by R) for a rotation R of the group and a whole n >= 1.
bool multiple_of_equivalent(const std::set<std::array<int, 9>>& rotations, const Hkl& f, const Hkl& p) {
    for (const auto& R : rotations) {
        const Hkl q = {f[0] * R[0] + f[1] * R[3] + f[2] * R[6], f[0] * R[1] + f[1] * R[4] + f[2] * R[7],
                       f[0] * R[2] + f[1] * R[5] + f[2] * R[8]};
        // The first usable quotient proposes n, and the full comparison below confirms it. The
        // comparison matters because integer division truncates: p = (3 0 0) and q = (2 0 0) give
        // n = 1, but 1 * 2 is not 3. A zero index in q is skipped, which avoids a division by
        // zero.
        int n = 0;
        for (int i = 0; i < 3 && n == 0; ++i)
            if (q[i] != 0) n = p[i] / q[i];
        if (n >= 1 && p[0] == n * q[0] && p[1] == n * q[1] && p[2] == n * q[2]) return true;
    }
    return false;
}

}  // namespace

// Every setting against spglib's operators: the list holds one form per orbit of the index box
// that is not absent, where a form also stands for its multiples; where the crystal keeps a
// smaller point group than the group's (its axes lie elsewhere), one per orbit of that point group.
TEST(DonnayHarker, ListsEveryFormOfTheIndexBoxOnce) {
    const Hkl limits[] = {{1, 1, 1}, {3, 2, 1}, {1, 1, 3}};
    for (int row = 0; row < TabSgNameCount; ++row) {
        const std::set<sg_test::Op> ops = sg_test::decode(sg_test::references[row].operators);
        // As a set this keeps one copy of each rotation, although a centred lattice repeats it
        // once per centring translation.
        std::set<std::array<int, 9>> rotations;
        for (const sg_test::Op& o : ops) rotations.insert({o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8]});
        auto absent = [&](const Hkl& p) {
            for (const sg_test::Op& o : ops)
                if (p[0] * o[0] + p[1] * o[3] + p[2] * o[6] == p[0] && p[0] * o[1] + p[1] * o[4] + p[2] * o[7] == p[1] &&
                    p[0] * o[2] + p[1] * o[5] + p[2] * o[8] == p[2] && (p[0] * o[9] + p[1] * o[10] + p[2] * o[11]) % 12)
                    return true;
            return false;
        };
        for (const Hkl& limit : limits) {
            std::string name = std::to_string(TabSgName[row].SgNumber) + ":" + TabSgName[row].Extension;
            SCOPED_TRACE(name + " limits " + std::to_string(limit[0]) + std::to_string(limit[1]) +
                         std::to_string(limit[2]));
            reset_model();
            for (int i = 0; i < 3; ++i) bc.spgp_widths[i + 1] = limit[i];
            // The largest box, (3 2 1), holds 7 * 5 * 3 - 1 = 104 triples, so a request for 200
            // forms cannot be what leaves an orbit out. Only indices are checked here, not
            // distances, so no cell is fitted to the setting.
            bc.spgp_max_forms = 200;
            ScriptedSeam seam;
            seam.allow_any(wxOK);  // axis and orientation notices
            ASSERT_EQ(dosginfo(TabSgName[row].HallSymbol, 1, 0, false), 0);
            std::vector<Hkl> forms;
            for (int f = 1; f <= bc.nform; ++f) forms.push_back({bc.form_hkl[f][1], bc.form_hkl[f][2], bc.form_hkl[f][3]});
            // The rotations (h k l) R of the crystal's point group.
            std::set<std::array<int, 9>> kept_rotations;
            // The point group must be read after dosginfo, which may have assigned it or fallen
            // back to a smaller one.
            const FaceCopies kept = point_group_face_copies(bc.point_group[1], bc.xtl_rhombo[1] != 0);
            for (int c = 0; c < kept.count; ++c) {
                const FaceCopy& m = kept.copy[c];
                // The matrix is transposed on the way in, because multiple_of_equivalent
                // multiplies the indices as a row vector from the left.
                kept_rotations.insert({m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]});
            }
            // The list is checked from both sides: first that no form is absent or repeats
            // another, then that every allowed triple of the box has a form. Either check alone
            // would pass a list that is too short or too long.
            for (size_t a = 0; a < forms.size(); ++a) {
                EXPECT_FALSE(absent(forms[a])) << sg_test::form_text(a + 1);
                for (size_t b = 0; b < forms.size(); ++b)
                    if (a != b && multiple_of_equivalent(kept_rotations, forms[a], forms[b]))
                        ADD_FAILURE() << sg_test::form_text(b + 1) << " repeats " << sg_test::form_text(a + 1);
            }
            for (int h = -limit[0]; h <= limit[0]; ++h)
                for (int k = -limit[1]; k <= limit[1]; ++k)
                    for (int l = -limit[2]; l <= limit[2]; ++l) {
                        const Hkl p = {h, k, l};
                        if ((h == 0 && k == 0 && l == 0) || absent(p)) continue;
                        bool covered = false;
                        // Coverage uses the rotations of the space group, not the kept ones. Where
                        // the crystal has a smaller point group this asks only that the orbit is
                        // represented; the repeats were judged above by the kept rotations.
                        for (const Hkl& f : forms) covered = covered || multiple_of_equivalent(rotations, f, p);
                        if (!covered) ADD_FAILURE() << "no form for " << h << " " << k << " " << l;
                    }
            // Stop at the first faulty setting, since one mistake in the engine would otherwise be
            // reported for a large part of the table.
            if (HasFailure()) return;
        }
    }
}

TEST(DonnayHarker, TrigonalFormsBelowTheBasalPlane) {
    reset_model(5, 5, 7, 90, 90, 120, 4);
    ScriptedSeam seam;
    ASSERT_EQ(dosginfo("P-3", 0, 0, false), 0);
    const std::set<std::string> forms = form_set();
    // In -3 the threefold axis leaves l alone and the centre reverses all three indices. So (1 1
    // -1) is equivalent to (-1 -1 1) but never to (1 1 1), and a search limited to l >= 0 would
    // have to find it through a member with negative h or k.
    EXPECT_EQ(forms.count("1 1 1"), 1u);
    EXPECT_EQ(forms.count("1 1 -1"), 1u);
    for (int f = 2; f <= bc.nform; ++f) EXPECT_LE(bc.form_dist[f - 1], bc.form_dist[f]);
}

namespace {

// The table row of a setting written "225" or "227:2".
int row_of(const std::string& setting) {
    for (int row = 0; row < TabSgNameCount; ++row) {
        std::string name = std::to_string(TabSgName[row].SgNumber);
        // The colon is added only where the table has an extension, so "225" matches a bare
        // number, while "227" alone would not match a row named "227:2".
        if (TabSgName[row].Extension[0] != '\0') name += std::string(":") + TabSgName[row].Extension;
        if (name == setting) return row;
    }
    ADD_FAILURE() << "no setting " << setting;
    // The failure is already recorded; row 0 merely gives the caller a valid index to go on with.
    return 0;
}

// The list of one table setting on a cell that its group keeps, against the order-free reading.
std::vector<std::string> list_faults(int row, int law, const sg_test::Hkl& limit, int cap) {
    const std::set<sg_test::Op> ops = sg_test::decode(sg_test::references[row].operators);
    // The metric is derived from the operators, so equivalent faces have equal spacings on this
    // cell. On an arbitrary cell members of one orbit could get different weights, and the
    // expected order would lose its meaning.
    const sg_test::Metric reciprocal = sg_test::invariant_metric(ops);
    reset_model();
    sg_test::set_cell(reciprocal);
    bc.spgp_option_b = law;
    // This k has to agree with the 1.0 handed to expected_forms below, or the two lists would
    // follow different laws.
    bc.spgp_k = 1.0;
    for (int i = 0; i < 3; ++i) bc.spgp_widths[i + 1] = limit[i];
    bc.spgp_max_forms = cap;
    ScriptedSeam seam;
    seam.allow_any(wxOK);  // axis and orientation notices
    // A refusal is returned as a fault of its own, so that a caller comparing with an empty vector
    // fails instead of taking the missing list for a correct one.
    if (dosginfo(TabSgName[row].HallSymbol, 1, 0, false) != 0) return {"not built"};
    return sg_test::check_form_list(ops, sg_test::expected_forms(ops, reciprocal, law, 1.0, limit), cap);
}

}  // namespace

// Cubic ZrO2 under d exp(-d): (0 6 6) is the lightest of its family, and neither (0 2 -2) nor
// (1 3 -3), met later than (0 6 6) and (2 6 6), joins it.
TEST(DonnayHarker, ParallelFormsAcrossEquivalents) {
    reset_model(5.07, 5.07, 5.07, 90, 90, 90, 7);
    bc.spgp_option_b = 2;
    bc.spgp_widths[1] = bc.spgp_widths[2] = bc.spgp_widths[3] = 6;
    ScriptedSeam seam;
    ASSERT_EQ(dosginfo("Fm-3m", 0, 0, false), 0);
    const std::set<std::string> forms = form_set();
    // All three names belong to one family: (0 6 6) is 3 * (0 2 2), and (0 2 -2) is equivalent to
    // (0 2 2) by symmetry. The sum must be 1 whichever member is chosen; 2 would mean the same
    // face is listed twice.
    EXPECT_EQ(forms.count("0 2 -2") + forms.count("0 6 6") + forms.count("0 2 2"), 1u);
    EXPECT_EQ(forms.count("1 3 -3") + forms.count("2 6 6") + forms.count("1 3 3"), 1u);
    EXPECT_EQ(list_faults(row_of("225"), 2, {6, 6, 6}, 20), std::vector<std::string>{});
}

// One setting of each kind of lattice and point group, every growth law, a cubic and a flat
// index box.
TEST(DonnayHarker, ListIsTheOrderFreeChoice) {
    const char* const settings[] = {"1",     "2",     "14:b1", "15:c3",  "62",    "70:1",  "141:1", "147",
                                    "148:R", "155:H", "167:H", "187",    "194",   "200",   "205",   "216",
                                    "225",   "227:2", "230",   "92",     "99",    "160:R", "183",   "8:a2"};
    // The second box is not symmetric under the cubic groups: (4 0 0) lies inside it, but its
    // equivalent (0 4 0) does not, as k stops at 2. Equivalents therefore cannot be found by
    // looking at the box alone.
    const sg_test::Hkl limits[] = {{6, 6, 6}, {4, 2, 3}};
    for (const char* setting : settings)
        for (int law = 0; law <= 2; ++law)
            for (const sg_test::Hkl& limit : limits) {
                SCOPED_TRACE(std::string(setting) + " law " + std::to_string(law) + " limits " +
                             std::to_string(limit[0]) + std::to_string(limit[1]) + std::to_string(limit[2]));
                EXPECT_EQ(list_faults(row_of(setting), law, limit, 20), std::vector<std::string>{});
            }
}

// Every setting of the table under every growth law.
TEST(DonnayHarker, EverySettingIsTheOrderFreeChoice) {
    for (int row = 0; row < TabSgNameCount; ++row)
        for (int law = 0; law <= 2; ++law) {
            SCOPED_TRACE(std::string(TabSgName[row].HallSymbol) + " law " + std::to_string(law));
            EXPECT_EQ(list_faults(row, law, {6, 6, 6}, 20), std::vector<std::string>{});
            if (HasFailure()) return;
        }
}

// Laws whose weights under- or overflow a double (exp(-1000)) still give the list the law means:
// each central distance is the ratio of its weight to the first, from the spacings computed here.
// A law whose ratios pass the largest number is refused, saying why, and the forms stay.
TEST(DonnayHarker, WeightsPastTheRangeOfANumberGiveTheListTheLawMeans) {
    const struct {
        const char* name;
        const char* symbol;
        double a, c, gamma;
        int system, law;
        double k;
    } cases[] = {
        {"exp(-kd), k 10, cubic 100", "P m -3 m", 100, 100, 90, system_cubic, growth_law_exp, 10.0},
        {"d exp(-kd), k 1, cubic 1000", "P m -3 m", 1000, 1000, 90, system_cubic, growth_law_d_exp, 1.0},
        {"exp(-kd), k 10, hexagonal 100/66.8", "P 6/m", 100, 66.8, 120, system_hexagonal, growth_law_exp, 10.0},
    };
    // In the first case the weight of (1 0 0) is exp(-10 * 100), which is 0 as a double, so
    // dividing by it gives no usable distance. The ratios themselves are still finite.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_model(c.a, c.a, c.c, 90, 90, c.gamma, c.system);
        bc.spgp_option_b = c.law;
        bc.spgp_k = c.k;
        ScriptedSeam seam;
        ASSERT_EQ(dosginfo(c.symbol, 0, 0, false), 0);
        ASSERT_GE(bc.nform, 3);
        auto spacing = [&](int f) {
            const double h = bc.form_hkl[f][1], k = bc.form_hkl[f][2], l = bc.form_hkl[f][3];
            if (c.system == system_hexagonal)
                return 1.0 / std::sqrt(4.0 / 3.0 * (h * h + h * k + k * k) / (c.a * c.a) + l * l / (c.c * c.c));
            return c.a / std::sqrt(h * h + k * k + l * l);
        };
        // Working with logarithms keeps the reference in range. For the first case (1 0 0) has
        // -1000 and (1 1 0), with d = 70.71, has -707.1, so the expected distance is e^292.9,
        // below the limit of about e^709.8.
        auto log_weight = [&](int f) {
            const double d = spacing(f);
            return c.law == growth_law_exp ? -c.k * d : std::log(d) - c.k * d;
        };
        EXPECT_EQ(bc.form_dist[1], 1.0);
        for (int f = 1; f <= bc.nform; ++f) {
            SCOPED_TRACE(sg_test::form_text(f));
            ASSERT_TRUE(std::isfinite(bc.form_dist[f]) && bc.form_dist[f] > 0.0) << bc.form_dist[f];
            const double expected = log_weight(f) - log_weight(1);
            // The allowance grows with the size of the logarithm but never falls below 1e-9, so
            // that forms tied with the first, where the expected value is 0, still have some
            // tolerance.
            EXPECT_NEAR(std::log(bc.form_dist[f]), expected, 1e-9 * std::max(1.0, expected));
            if (f > 1) EXPECT_LE(bc.form_dist[f - 1], bc.form_dist[f]);
        }
        EXPECT_GT(bc.form_dist[bc.nform], 1e100) << "a list far past the weights' own range";
    }

    // Ratios past the largest number: exp(-kd) with k 100 on a = 100 spans e^4226, with k 2.531 on
    // the hexagonal cell 1000/668 e^1179; a k of 1e308 has no finite weight at all.
    const struct {
        const char* symbol;
        double a, c, gamma;
        int system;
        double k;
        const char* told;
    } refused[] = {
        {"P m -3 m", 100, 100, 90, system_cubic, 100.0,
         "The growth law exp(-kd) with k = 100 gives central distances up to e^4226 times the smallest, past the "
         "largest number"},
        {"P 6/m", 1000, 668, 120, system_hexagonal, 2.531,
         "The growth law exp(-kd) with k = 2.531 gives central distances up to e^1179 times the smallest, past the "
         "largest number"},
        {"P m -3 m", 100, 100, 90, system_cubic, 1e308,
         "The growth law exp(-kd) with k = 1e+308 gives weights past the range of a number"},
    };
    // The exponents follow from the widest and narrowest spacings in the list. On the cubic cell
    // these are 100 for (1 0 0) and 57.735 for (1 1 1), so 100 * (100 - 57.735) gives 4226. With k
    // = 1e308 the product k * d itself overflows, so there is no logarithm to compare either.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.told);
        reset_model(r.a, r.a, r.c, 90, 90, r.gamma, r.system);
        bc.spgp_option_b = growth_law_exp;
        bc.spgp_k = r.k;
        // One form with the unusual distance 1.5 is planted before the call. Since a refused law
        // must leave the list untouched, any clearing or rescaling before the check would show up
        // in the values compared below.
        bc.nform = 1;
        bc.xtl_form_last[1] = 1;
        bc.form_hkl[1][1] = 1;
        bc.form_dist[1] = 1.5;
        ScriptedSeam seam;
        seam.allow_any(wxOK);
        EXPECT_EQ(dosginfo(r.symbol, 0, 0, false), 1);
        ASSERT_EQ(seam.seen().size(), 1u);
        const std::string& told = seam.seen()[0].text;
        // Only the start of the message and the closing advice are fixed, so the wording between
        // them may change without breaking the test.
        EXPECT_EQ(told.substr(0, std::strlen(r.told)), r.told);
        EXPECT_NE(told.find("choose a smaller k: the forms were left as they were"), std::string::npos) << told;
        EXPECT_EQ(bc.nform, 1);
        EXPECT_EQ(bc.xtl_form_last[1], 1);
        EXPECT_EQ(sg_test::form_text(1), "1 0 0");
        EXPECT_EQ(bc.form_dist[1], 1.5);
    }
}

// Lists within the range of a number: each central distance is its weight divided by the first
// weight, to the last digit (not the exponential of the difference of their logarithms).
TEST(DonnayHarker, DistancesWithinRangeAreTheWeightsDividedByTheFirst) {
    const struct {
        const char* name;
        const char* symbol;
        double cell[6];
        int system, law;
        double k;
    } cases[] = {
        {"1/d, cubic 1", "P m -3 m", {1, 1, 1, 90, 90, 90}, system_cubic, growth_law_inverse, 1.0},
        {"1/d, cubic 5.64", "F m -3 m", {5.64, 5.64, 5.64, 90, 90, 90}, system_cubic, growth_law_inverse, 1.0},
        {"exp(-kd), monoclinic", "P 1 21/c 1", {5, 6, 7, 90, 100, 90}, system_monoclinic, growth_law_exp, 0.3},
        {"d exp(-kd), hexagonal", "P 6/m", {4.9, 4.9, 5.4, 90, 90, 120}, system_hexagonal, growth_law_d_exp, 0.5},
        {"exp(-kd), orthorhombic", "P m m m", {3.1, 4.7, 8.9, 90, 90, 90}, system_orthorhombic, growth_law_exp, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_model(c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5], c.system);
        bc.spgp_option_b = c.law;
        bc.spgp_k = c.k;
        bc.spgp_widths[1] = bc.spgp_widths[2] = bc.spgp_widths[3] = 2;
        ScriptedSeam seam;
        ASSERT_EQ(dosginfo(c.symbol, 0, 0, false), 0);
        ASSERT_GE(bc.nform, 3);
        auto weight = [&](int f) {
            // The spacing comes from the program's own dspace, unlike in the test above. The
            // comparison below is exact, and a spacing calculated by another formula could differ
            // in its last bits even when the division is right.
            double d = 0.0;
            dspace(bc.form_hkl[f][1], bc.form_hkl[f][2], bc.form_hkl[f][3], d);
            return c.law == growth_law_exp ? std::exp(-c.k * d) : c.law == growth_law_d_exp ? d * std::exp(-c.k * d)
                                                                                            : 1.0 / d;
        };
        // Exact equality is intended. Taking exp(log(w) - log(w1)) in place of w / w1 would round
        // differently, so a tolerance here would hide the very difference this test is for.
        for (int f = 1; f <= bc.nform; ++f) EXPECT_EQ(bc.form_dist[f], weight(f) / weight(1)) << sg_test::form_text(f);
    }
}
