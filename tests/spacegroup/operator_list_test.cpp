// Rotation classification and the closed operator list.
#include "operator_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "sg_fixture.h"
#include "sg_table.h"

using sg_test::EmptyList;
using sg_test::op;

TEST(GetRotMxInfo, ClassifiesRotations) {
    struct Case {
        const char* triplet;
        int order;
        int axis[3];
        int dir_code;
        int letter;
        int inverse_sense;
    };
    const Case cases[] = {
        {"x,y,z", 1, {0, 0, 0}, '.', 'o', 0},
        {"-x,-y,-z", -1, {0, 0, 0}, '.', 'o', 0},
        {"y,x,-z", 2, {1, 1, 0}, '"', 'z', 0},
        {"-y,-x,-z", 2, {1, -1, 0}, '\'', 'z', 0},
        {"-y,x-y,z", 3, {0, 0, 1}, '=', 'z', 0},
        {"-x+y,-x,z", 3, {0, 0, 1}, '=', 'z', 1},
        {"x-y,x,z", 6, {0, 0, 1}, '=', 'z', 0},
        {"z,x,y", 3, {1, 1, 1}, '*', 'o', 0},
        {"x,-y,-z", 2, {1, 0, 0}, '=', 'x', 0},
        {"-x,y,-z", 2, {0, 1, 0}, '=', 'y', 0},
        {"-x,y,z", -2, {1, 0, 0}, '=', 'x', 0},
        {"y,-x,-z", -4, {0, 0, 1}, '=', 'z', 0},
        {"x-y,-y,-z", 2, {1, 0, 0}, '=', 'z', 0},  // hexagonal 2-fold along a
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.triplet);
        const T_RTMx m = op(c.triplet);
        T_RotMxInfo info;
        EXPECT_EQ(GetRotMxInfo(m.Rot, &info), c.order);
        EXPECT_EQ(info.Order, c.order);
        EXPECT_EQ(info.AxisVector[0], c.axis[0]);
        EXPECT_EQ(info.AxisVector[1], c.axis[1]);
        EXPECT_EQ(info.AxisVector[2], c.axis[2]);
        EXPECT_EQ(info.DirCode, c.dir_code);
        EXPECT_EQ(info.AxisLetter, c.letter);
        EXPECT_EQ(info.InverseSense, c.inverse_sense);
    }
    const int not_crystallographic[9] = {1, 1, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(GetRotMxInfo(not_crystallographic, nullptr), 0);
    const int singular[9] = {1, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(GetRotMxOrder(singular), 0);
}

TEST(Add2ListSeitzMx, ClosesTheGroup) {
    EmptyList l;
    const T_RTMx a = op("-x,-y,z");
    const T_RTMx b = op("-x,y,-z");
    ASSERT_EQ(Add2ListSeitzMx(&l.info, &a), 0);
    ASSERT_EQ(Add2ListSeitzMx(&l.info, &b), 0);
    ASSERT_EQ(l.info.ListCount, 4);
    const T_RTMx identity = op("x,y,z");
    EXPECT_EQ(CompareSeitzMx(&LI_P, &l.info.ListSeitzMx[0], &identity), 0);
    const T_RTMx c = op("x,-y,-z");
    int found = 0;
    for (int i = 0; i < 4; ++i) found += CompareSeitzMx(&LI_P, &l.info.ListSeitzMx[i], &c) == 0;
    EXPECT_EQ(found, 1);
    // Adding a member again changes nothing.
    ASSERT_EQ(Add2ListSeitzMx(&l.info, &c), 0);
    EXPECT_EQ(l.info.ListCount, 4);
}

TEST(Add2ListSeitzMx, DetectsCentring) {
    const T_RTMx centring = op("x+1/2,y+1/2,z");
    EmptyList explicit_list;
    ASSERT_EQ(Add2ListSeitzMx(&explicit_list.info, &centring), 0);
    EXPECT_EQ(explicit_list.info.Lattice, &LI_C);
    EXPECT_EQ(explicit_list.info.LatticeTrState, -1);
    EXPECT_EQ(explicit_list.info.ListCount, 2);

    EmptyList implicit_list;
    implicit_list.info.ListMode = 1;
    ASSERT_EQ(Add2ListSeitzMx(&implicit_list.info, &centring), 0);
    EXPECT_EQ(implicit_list.info.Lattice, &LI_C);
    EXPECT_EQ(implicit_list.info.ListCount, 1);

    // C becomes F when a second centring vector appears.
    const T_RTMx second = op("x,y+1/2,z+1/2");
    ASSERT_EQ(Add2ListSeitzMx(&explicit_list.info, &second), 0);
    EXPECT_EQ(explicit_list.info.Lattice, &LI_F);
    EXPECT_EQ(explicit_list.info.ListCount, 4);

    EmptyList bad;
    const T_RTMx quarter = op("x+1/4,y,z");
    EXPECT_EQ(Add2ListSeitzMx(&bad.info, &quarter), -1);
    EXPECT_STREQ(SgError, "Error: Illegal lattice translation");
}

TEST(Add2ListSeitzMx, InversionAtAndOffTheOrigin) {
    EmptyList shifted;
    const T_RTMx off = op("-x+1/2,-y+1/2,-z+1/2");
    ASSERT_EQ(Add2ListSeitzMx(&shifted.info, &off), 0);
    EXPECT_EQ(shifted.info.InversionShifted, 1);
    EXPECT_EQ(shifted.info.CentreOfSymmetry, 0);
    const T_RTMx other = op("-x,-y+1/2,-z+1/2");  // the two differ by (1/2 0 0)
    EXPECT_EQ(Add2ListSeitzMx(&shifted.info, &other), -1);
    EXPECT_STREQ(SgError, "Error: Illegal lattice translation");

    EmptyList origin;
    ASSERT_EQ(AddInversion2ListSeitzMx(&origin.info), 0);
    EXPECT_EQ(origin.info.CentreOfSymmetry, 1);
    EXPECT_EQ(origin.info.ListCount, 2);
    const T_RTMx later = op("-x+1/4,-y,-z");
    EXPECT_EQ(Add2ListSeitzMx(&origin.info, &later), -1);
}

TEST(Add2ListSeitzMx, NonCrystallographicAndOverfullLists) {
    EmptyList l;
    T_RTMx shear = op("x,y,z");
    shear.Rot[1] = 1;
    EXPECT_EQ(Add2ListSeitzMx(&l.info, &shear), -1);
    EXPECT_STREQ(SgError, "Error: Generators produce non-crystallographic operation");

    EmptyList small;
    small.info.ListCapacity = 2;
    const T_RTMx four = op("-y,x,z");
    EXPECT_EQ(Add2ListSeitzMx(&small.info, &four), -1);
    EXPECT_STREQ(SgError, "Internal Error: Allocated space for ListSeitzMx too small");
}

// The one-step list of a group against the operators added one by one: the same operators,
// lattice, centre, shift and centring state wherever the one-by-one road succeeds, and no result
// where it fails. Every table group, its full list and its coset representatives with the
// centring vectors, in the order built, reversed and interleaved, and some lists that make no
// group the list can take.
TEST(ListGroupOfOperators, AsTheOperatorsAddedOneByOne) {
    auto check = [](const std::vector<T_RTMx>& ops, const std::string& what) {
        SCOPED_TRACE(what);
        EmptyList slow;
        bool slow_ok = true;
        for (const T_RTMx& m : ops) slow_ok = slow_ok && Add2ListSeitzMx(&slow.info, &m) == 0;
        ClearSgError();
        EmptyList fast;
        const int done = ListGroupOfOperators(&fast.info, ops.data(), static_cast<int>(ops.size()));
        EXPECT_FALSE(SgErrorSet());
        if (done != 1) {
            EXPECT_EQ(fast.info.ListCount, 0);
            return slow_ok ? 1 : 0;  // counted: the one-step road gave way on a group
        }
        EXPECT_TRUE(slow_ok);
        EXPECT_EQ(fast.info.ListCount, slow.info.ListCount);
        EXPECT_EQ(fast.info.Lattice, slow.info.Lattice);
        EXPECT_EQ(fast.info.CentreOfSymmetry, slow.info.CentreOfSymmetry);
        EXPECT_EQ(fast.info.InversionShifted, slow.info.InversionShifted);
        EXPECT_EQ(fast.info.LatticeTrState, slow.info.LatticeTrState);
        std::set<sg_test::Op> a, b;
        for (int i = 0; i < slow.info.ListCount; ++i)
            a.insert(sg_test::make_op(slow.info.ListSeitzMx[i].Rot, slow.info.ListSeitzMx[i].Tr));
        for (int i = 0; i < fast.info.ListCount; ++i) {
            b.insert(sg_test::make_op(fast.info.ListSeitzMx[i].Rot, fast.info.ListSeitzMx[i].Tr));
            T_RotMxInfo info;
            GetRotMxInfo(fast.info.ListSeitzMx[i].Rot, &info);
            EXPECT_EQ(std::memcmp(&info, &fast.info.ListRotMxInfo[i], sizeof info), 0);
        }
        EXPECT_EQ(a, b);
        return 0;
    };
    auto to_rtmx = [](const sg_test::Op& o) {
        T_RTMx m;
        for (int i = 0; i < 9; ++i) m.Rot[i] = o[i];
        for (int i = 0; i < 3; ++i) m.Tr[i] = o[9 + i];
        return m;
    };
    int gave_way = 0;
    for (const T_TabSgName* row = TabSgName; row->HallSymbol != nullptr; ++row) {
        sg_test::Built g(row->HallSymbol);
        ASSERT_EQ(g.result, 0) << row->HallSymbol;
        std::vector<T_RTMx> full;
        for (const sg_test::Op& o : sg_test::expand(g.info)) full.push_back(to_rtmx(o));
        std::vector<T_RTMx> reversed(full.rbegin(), full.rend());
        std::vector<T_RTMx> interleaved;
        for (std::size_t i = 0; i < full.size(); i += 2) interleaved.push_back(full[i]);
        for (std::size_t i = 1; i < full.size(); i += 2) interleaved.push_back(full[i]);
        std::vector<T_RTMx> cosets(g.info.ListSeitzMx, g.info.ListSeitzMx + g.info.ListCount);
        if (g.info.CentreOfSymmetry == -1) cosets.push_back(op("-x,-y,-z"));
        for (int v = 1; v < g.info.Lattice->TrCount; ++v) {
            T_RTMx t = op("x,y,z");
            for (int k = 0; k < 3; ++k) t.Tr[k] = g.info.Lattice->TrVectors[v][k];
            cosets.push_back(t);
        }
        // Unreduced translations, as a file may write them.
        std::vector<T_RTMx> unreduced = full;
        for (T_RTMx& m : unreduced) m.Tr[0] += 24;
        const std::string name = row->HallSymbol;
        for (const auto* list : {&full, &reversed, &interleaved, &cosets, &unreduced})
            gave_way += check(*list, name);
        // A shift of half a cell along a added to the operators' translations of the group
        // moves some off a centring.
        std::vector<T_RTMx> shifted = full;
        for (std::size_t i = 1; i < shifted.size(); i += 3) shifted[i].Tr[0] += 6;
        check(shifted, name + " shifted");
    }
    EXPECT_EQ(gave_way, 0);
    const std::vector<std::vector<const char*>> odd = {
        {"x+1/4,y,z"},
        {"-x+1/2,-y+1/2,-z+1/2", "-x,-y+1/2,-z+1/2"},
        {"-x,-y,-z", "-x+1/4,-y,-z"},
        {"x+1/2,y+1/2,z", "x+1/2,y+1/2,z+1/2"},
        {"x,y+1/2,z+1/2", "x+1/2,y+1/2,z+1/2"},
        {"-y,x,z", "-x+y,-x,z"},
        {"-x+1/2,-y+1/2,-z", "-x,-y,-z", "y,x,z"},
        {"-x+1/2,-y+1/2,-z+1/2", "-y,x,z"},
    };
    for (const auto& lines : odd) {
        std::vector<T_RTMx> ops;
        std::string what;
        for (const char* t : lines) {
            ops.push_back(op(t));
            what += std::string(t) + "; ";
        }
        check(ops, what);
    }
    // Not crystallographic, and more operators than the list holds.
    T_RTMx shear = op("x,y,z");
    shear.Rot[1] = 1;
    check({shear}, "shear");
    EmptyList small;
    small.info.ListCapacity = 2;
    const T_RTMx four = op("-y,x,z");
    EXPECT_EQ(ListGroupOfOperators(&small.info, &four, 1), 0);
    EXPECT_EQ(small.info.ListCount, 0);
}

// Operators of a group without end (a rotation of no finite order, a shear, a 4-fold beside a
// hexagonal 3-fold): their powers and products grow without bound and soon leave an int. The
// one-step road gives way before it lists any product with an entry outside -1..1, the entries
// of every crystallographic rotation, and the one-by-one road refuses them.
TEST(ListGroupOfOperators, GivesWayBeforeAProductLeavesTheCrystallographicEntries) {
    const std::vector<std::vector<const char*>> endless = {
        {"x+y,x,z"},
        {"x+y,y,z"},
        {"x-y,x+y,z"},
        {"-y,x,z", "-x+y,-x,z"},
        {"-x,-y,-z", "y+z,x,z"},
    };
    for (const auto& lines : endless) {
        SCOPED_TRACE(lines.front());
        std::vector<T_RTMx> ops;
        for (const char* t : lines) ops.push_back(op(t));
        EmptyList fast;
        std::memset(fast.smx, 0, sizeof fast.smx);
        EXPECT_EQ(ListGroupOfOperators(&fast.info, ops.data(), static_cast<int>(ops.size())), 0);
        EXPECT_EQ(fast.info.ListCount, 0);
        for (const T_RTMx& m : fast.smx)
            for (int entry : m.Rot) ASSERT_TRUE(entry >= -1 && entry <= 1) << entry;
        EmptyList slow;
        bool added = true;
        for (const T_RTMx& m : ops) added = added && Add2ListSeitzMx(&slow.info, &m) == 0;
        EXPECT_FALSE(added);
        EXPECT_STREQ(SgError, "Error: Generators produce non-crystallographic operation");
    }
}

TEST(SortSgInfoList, EachOperatorIsFollowedByItsPowers) {
    EmptyList l;
    const T_RTMx two = op("x,-y,-z");
    const T_RTMx four = op("-y,x,z");
    ASSERT_EQ(Add2ListSeitzMx(&l.info, &two), 0);
    ASSERT_EQ(Add2ListSeitzMx(&l.info, &four), 0);
    ASSERT_EQ(l.info.ListCount, 8);
    int scratch[SgMaxListCount];
    SortSgInfoList(&l.info, scratch);
    ASSERT_FALSE(SgErrorSet()) << SgError;
    const T_RTMx* list = l.info.ListSeitzMx;
    EXPECT_EQ(GetRotMxOrder(list[0].Rot), 1);
    EXPECT_EQ(GetRotMxOrder(list[1].Rot), 4);
    T_RTMx square;
    SeitzMxMultiply(&square, &list[1], &list[1]);
    EXPECT_EQ(CompareSeitzMx(&LI_P, &square, &list[2]), 0);
    T_RTMx cube;
    SeitzMxMultiply(&cube, &square, &list[1]);
    EXPECT_EQ(CompareSeitzMx(&LI_P, &cube, &list[3]), 0);
    EXPECT_EQ(GetRotMxOrder(list[4].Rot), 2);
}

TEST(ApplyOriginShift, MovesEveryOperator) {
    EmptyList l;
    const T_RTMx two = op("-x,-y,z");
    ASSERT_EQ(Add2ListSeitzMx(&l.info, &two), 0);
    EXPECT_EQ(ApplyOriginShift(&l.info), 0);
    l.info.OriginOffset[0] = 3;
    EXPECT_EQ(ApplyOriginShift(&l.info), 1);
    const T_RTMx moved = op("-x+1/2,-y,z");
    EXPECT_EQ(CompareSeitzMx(&LI_P, &l.info.ListSeitzMx[1], &moved), 0);

    // An implicit centre becomes an explicit inversion at twice the shift.
    EmptyList centric;
    centric.info.ListMode = 1;
    ASSERT_EQ(AddInversion2ListSeitzMx(&centric.info), 0);
    EXPECT_EQ(centric.info.CentreOfSymmetry, -1);
    centric.info.OriginOffset[2] = 3;
    EXPECT_EQ(ApplyOriginShift(&centric.info), 1);
    EXPECT_EQ(centric.info.CentreOfSymmetry, 0);
    EXPECT_EQ(centric.info.InversionShifted, 1);
    const T_RTMx inversion = op("-x,-y,-z+1/2");
    EXPECT_EQ(CompareSeitzMx(&LI_P, &centric.info.ListSeitzMx[1], &inversion), 0);
}

TEST(FindSeitzMx, SearchesByOrderAxisAndCode) {
    sg_test::Built b("-P 4 2 3");
    ASSERT_EQ(b.result, 0) << SgError;
    const int four_z = FindSeitzMx(&b.info, 4, 1, 'z', '=');
    ASSERT_GE(four_z, 0);
    const T_RTMx expected = op("-y,x,z");
    EXPECT_EQ(CompareSeitzMx(&LI_P, &b.info.ListSeitzMx[four_z], &expected), 0);
    EXPECT_GE(FindSeitzMx(&b.info, 3, 1, 0, '*'), 0);
    EXPECT_EQ(FindSeitzMx(&b.info, 6, 0, 0, '='), -1);
    EXPECT_EQ(FindSeitzMx(&b.info, -4, 1, 'z', '='), -1);  // the centre is implicit
}

TEST(TransformSgInfo, MovesTheGroupToANewOrigin) {
    sg_test::Built p21(" P 2yb");
    ASSERT_EQ(p21.result, 0) << SgError;
    // Origin moved by (1/4 0 0); the change carries rotation * 12 and translation in 1/72.
    const T_RTMx change = {{12, 0, 0, 0, 12, 0, 0, 0, 12}, {18, 0, 0}};
    const T_RTMx inverse = {{12, 0, 0, 0, 12, 0, 0, 0, 12}, {-18, 0, 0}};
    EmptyList out;
    ASSERT_EQ(TransformSgInfo(&p21.info, &change, &inverse, &out.info), 0);
    ASSERT_EQ(out.info.ListCount, 2);
    const T_RTMx screw = op("-x+1/2,y+1/2,-z");
    EXPECT_EQ(CompareSeitzMx(&LI_P, &out.info.ListSeitzMx[1], &screw), 0);
}
