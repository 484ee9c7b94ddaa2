// The faces of a general form as the model's own face generation makes them for a point group,
// and as a group's operators make them: the check that an imported crystal's point group makes
// only face copies its file states, independent of the matrices the import compares.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "blocks.h"
#include "faces.h"
#include "group_closure.h"
#include "xyz_triplets.h"

namespace face_test {

using Face = std::array<int, 3>;

// No two symmetry operations of any crystal family map it to the same face.
constexpr Face general_form = {1, 3, 7};

// Every point-group code, standard orientations first.
inline const std::vector<int>& point_group_codes() {
    static const std::vector<int> codes = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                           20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                                           111, 112, 113, 119, 126};
    return codes;
}

// The faces of the general form under point-group code on crystal 1's axes (its rhombohedral
// flag), by the face generation of the calculation.
inline std::set<Face> model_faces(int code) {
    const int kept = bc.point_group[1];
    bc.point_group[1] = code;
    std::vector<FaceIndices> faces;
    EXPECT_TRUE(expand_one_form(bc, 1, {general_form[0], general_form[1], general_form[2]}, cap_faces, faces));
    bc.point_group[1] = kept;
    std::set<Face> set;
    for (const FaceIndices& f : faces) set.insert({f.h, f.k, f.l});
    return set;
}

// The faces of the general form under the operators' rotation parts: (h k l) R.
inline std::set<Face> operator_faces(const std::set<sg_test::Op>& ops) {
    std::set<Face> set;
    for (const sg_test::Op& o : ops) {
        Face f{};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) f[j] += general_form[i] * o[3 * i + j];
        set.insert(f);
    }
    return set;
}

// The group the operators generate, closed by plain multiplication.
inline std::set<sg_test::Op> closed(std::set<sg_test::Op> ops) {
    for (bool grew = true; grew;) {
        grew = false;
        const std::set<sg_test::Op> now = ops;
        for (const sg_test::Op& a : now)
            for (const sg_test::Op& b : now) grew = ops.insert(sg_test::product(a, b)).second || grew;
    }
    return ops;
}

// Operators as coordinate triplets ("-x,y+1/2,-z").
inline std::vector<std::string> triplets(const std::set<sg_test::Op>& ops) {
    return sg_test::triplets_of(ops);
}

inline bool subset(const std::set<Face>& a, const std::set<Face>& b) {
    for (const Face& f : a)
        if (b.count(f) == 0) return false;
    return true;
}

// Crystal 1's point group makes only faces the operators make, and no point group of the
// program that makes more of them only would do: it is the largest the operators allow. Returns
// whether it makes all of them.
inline bool expect_largest_point_group_within(const std::set<Face>& file_faces) {
    const int kept = bc.point_group[1];
    const std::set<Face> own = model_faces(kept);
    EXPECT_TRUE(subset(own, file_faces)) << "point group " << kept << " makes faces the operators do not";
    for (int code : point_group_codes()) {
        const std::set<Face> other = model_faces(code);
        if (other.size() > own.size() && subset(other, file_faces))
            ADD_FAILURE() << "point group " << code << " fits the operators better than " << kept;
    }
    return own == file_faces;
}

// The message of an import whose operators make more face copies than the point group kept
// (point_group as the user reads it): with the space group the table names (hm), or none.
inline std::string axes_elsewhere(const std::string& path, const std::string& point_group, const std::string& hm = "") {
    const std::string kept =
        "point group " + point_group + " is kept, the largest whose face copies the operators make";
    if (!hm.empty())
        return "The symmetry operators in " + path + " form space group " + hm +
               ", but the file's symmetry axes do not lie where KALDEX's point groups put them - " + kept;
    return "The symmetry operators in " + path +
           " form a space group in a setting that the Int. Tables list does not hold, and the file's symmetry axes do "
           "not lie where KALDEX's point groups put them - " +
           kept +
           ", and no space-group symbol is stored: give one in the space-group dialog before a Donnay-Harker list";
}

}  // namespace face_test
