// The operators of a completed space group as a set, and the check that they form a group.
// Plain code, shared by the tests and the fuzz target.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "group_completion.h"
#include "operator_list.h"
#include "xyz_triplets.h"

namespace sg_test {

using Op = std::array<int, 12>;

inline Op make_op(const int* rot, const int* tr) {
    Op o{};
    for (int i = 0; i < 9; ++i) o[i] = rot[i];
    for (int i = 0; i < 3; ++i) o[9 + i] = iModPositive(tr[i], STBF);
    return o;
}

// The product a b of two operators (b applied first), translation reduced.
inline Op product(const Op& a, const Op& b) {
    int rot[9] = {};
    int tr[3];
    for (int i = 0; i < 3; ++i) {
        tr[i] = a[9 + i];
        for (int k = 0; k < 3; ++k) {
            tr[i] += a[3 * i + k] * b[9 + k];
            for (int j = 0; j < 3; ++j) rot[3 * i + j] += a[3 * i + k] * b[3 * k + j];
        }
    }
    return make_op(rot, tr);
}

// Every operator of a completed group: the list with each centring vector, and with the
// inversion when the list holds only one half.
inline std::set<Op> expand(const T_SgInfo& s) {
    std::set<Op> ops;
    for (int i = 0; i < s.ListCount; ++i) {
        const T_RTMx& m = s.ListSeitzMx[i];
        for (int v = 0; v < s.Lattice->TrCount; ++v) {
            int tr[3];
            for (int k = 0; k < 3; ++k) tr[k] = m.Tr[k] + s.Lattice->TrVectors[v][k];
            ops.insert(make_op(m.Rot, tr));
            if (s.CentreOfSymmetry == -1) {
                int rot[9];
                for (int k = 0; k < 9; ++k) rot[k] = -m.Rot[k];
                for (int& t : tr) t = -t;
                ops.insert(make_op(rot, tr));
            }
        }
    }
    return ops;
}

// True when every operator of a completed group is counted in GroupOrder and every product of
// two of them is one of them.
inline bool closed_group(const T_SgInfo& s) {
    const std::set<Op> ops = expand(s);
    if (static_cast<int>(ops.size()) != s.GroupOrder) return false;
    for (const Op& a : ops) {
        for (const Op& b : ops) {
            if (ops.count(product(a, b)) == 0) return false;
        }
    }
    return true;
}

// Operators as coordinate triplets ("-x,y+1/2,-z"), in the order given.
template <class Ops>
std::vector<std::string> triplets_of(const Ops& ops) {
    std::vector<std::string> lines;
    for (const Op& o : ops) {
        T_RTMx m;
        for (int k = 0; k < 9; ++k) m.Rot[k] = o[k];
        for (int k = 0; k < 3; ++k) m.Tr[k] = o[9 + k];
        char text[80];
        lines.emplace_back(RTMx2XYZ(&m, 1, STBF, 0, 0, 1, ",", text, sizeof text));
    }
    return lines;
}

}  // namespace sg_test
