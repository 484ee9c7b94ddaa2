// A calculation step that grows a table past its capacity: it warns once with the first count that
// does not fit, aborts the calculation and leaves the table full, with nothing written beyond it.
#include "calc.h"
#include "faces.h"
#include "morphology_fixture.h"
#include "scripted_seam.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>

using kaldex::test::ScriptedSeam;
// This file's own namespace: its names and its using directive reach no other file.
namespace capacity_overflow_test_file {
using namespace morph_test;

namespace {

struct Overflow {
    const char* table;
    std::function<void()> prepare;  // the model and limit that overflow
    void (*step)();
    const char* warning;
    int* count;
    int full;
};

void twelve_hexoctahedra() {
    // 576 faces on a sphere and far more than 800 corners.
    reset_model(32);
    const int forms[12][3] = {{1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {1, 3, 4}, {1, 3, 5}, {2, 3, 4},
                              {1, 2, 6}, {1, 3, 7}, {2, 3, 5}, {1, 4, 5}, {2, 5, 7}, {3, 4, 6}};
    for (const auto& f : forms) add_form(f[0], f[1], f[2], 1.0);
}

TEST(CapacityOverflow, WarnsAbortsAndKeepsTheTableFull) {
    const Overflow cases[] = {
        {"faces",
         [] {
             reset_model();
             for (int i = 0; i < 15; ++i) add_form(1, 2 + i, 3 + 2 * i, 1.0 + 0.01 * i);  // 48 faces each
         },
         seg2, "Limit reached for faces: 701", &bc.nface, 700},
        {"edges",
         [] {
             reset_model();
             bc.max_edges = 10;
             add_form(1, 0, 0, 1.0);
         },
         clcmn, "Limit reached for edges: 11", &bc.nedge, 10},
        {"corners copied out of the wedge",
         [] {
             reset_model();
             bc.max_corners = 20;
             add_form(1, 2, 3, 1.0);
         },
         clcmn, "Limit reached for corners: 21", &bc.ncorner, 20},
        {"corners", twelve_hexoctahedra, clcmn, "Limit reached for corners: 801", &bc.ncorner, 800},
    };
    for (const Overflow& c : cases) {
        SCOPED_TRACE(c.table);
        c.prepare();
        const double canary = 12345.0;
        bc.twin_axis[1][1] = canary;  // the field right after the corner arrays
        ScriptedSeam seam;
        seam.expect(c.warning, "Warning", wxOK);
        c.step();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.calc_abort, 1);
        EXPECT_EQ(*c.count, c.full);
        EXPECT_EQ(bc.twin_axis[1][1], canary);
        if (c.step == clcmn) EXPECT_EQ(bc.calc_state, 0) << "an aborted calculation leaves no result";
    }
}

// A cell that does not fit its point group: a calculation that ends early says so after its own
// message; one whose cell fits does not.
TEST(CapacityOverflow, ACellThatDoesNotFitItsPointGroupSaysWhy) {
    for (double alpha : {105.0, 90.0}) {
        SCOPED_TRACE(alpha);
        reset_model(5);
        std::snprintf(bc.point_group_symbol[1], sizeof bc.point_group_symbol[1], "2/m  ");
        set_cell(1, 1.2, 1.5, alpha, alpha == 90.0 ? 105.0 : 90.0, 90);
        bc.max_corners = 12;
        for (const auto& f : {std::array<int, 3>{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}) add_form(f[0], f[1], f[2], 1.0);
        add_form(1, 1, 1, 1.3);  // 16 corners
        ScriptedSeam seam;
        seam.expect("Limit reached for corners: 13", "Warning", wxOK);
        if (alpha != 90.0)
            seam.expect("The cell of crystal 1 (a 1, b 1.2, c 1.5, alpha 105, beta 90, gamma 90) does not fit its point "
                        "group 2/m: its faces are not symmetric in space, so the whole crystal was searched, not one "
                        "sector",
                        "Message", wxOK);
        clcmn();
        EXPECT_TRUE(seam.done());
        EXPECT_EQ(wxgen.calc_abort, 1);
    }
}

}  // namespace

}  // namespace capacity_overflow_test_file
