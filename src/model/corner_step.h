// The corner step of a crystal: the search's points settled under the corner rule, planes that only
// touch taken off, and where the rule's answer is in doubt the corners remade as the vertices of
// the intersection of the crystal's half-spaces. One end for every road that makes corners.
#pragma once

#include "corners.h"

#include <functional>

// The road a corner step took: the corner rule's answer; that answer in doubt and remade by the
// half-space clip; a crowded crystal clipped to its planes at once; or a clipped crystal's solid cut
// by more planes.
enum class CornerRoad { corner_rule, doubt_clip, crowded_clip, solid_cut };

// Corners of the current crystal from its face list; the scale it took. With sector planes (the
// standard mode) the corners are those of one sector, settled; sseg completes them. Without, a
// crystal where so many planes pass through single points that the search's triples would cost
// more than the clip (search_corners) is clipped to its planes at once, and where that cannot be
// done searched as any other. The road taken goes to road when given.
LengthScale seg4();
LengthScale seg4_with(CornerSearch method, CornerRoad* road = nullptr);

// How finish_corners ends a corner step.
struct CornerFinish {
    SettleHow settle;                   // how settle_corners finds the faces through the corners
    std::function<void()> after_settle;  // the step's own rule, run after settling (none: no rule)
    // The corners are the copies of one sector's under the point group, on a cell that fits it, so
    // that a face that no three corners list stands for every face of its form.
    bool symmetric = false;
};

// The end of every corner step of crystal k (the last one of the model) at the scale given:
// settle_corners as how.settle says, then the step's own rule when given, the touching-plane rule,
// and the doubt check: where the answer is in doubt (corners_in_doubt) the corners are remade by
// clip_crystal_to_its_planes. When that cannot be done for an answer that closes, the user is told
// and the calculation aborted; an answer that does not close is left to the closure test, which
// tells. The road taken: doubt_clip where the clip remade the corners, else corner_rule.
CornerRoad finish_corners(int k, const LengthScale& scale, const CornerFinish& how = {});

// The corner rule's answer for crystal k is in doubt, judged on the corners themselves: a corner
// lies off a face it lists, or outside a face of the crystal, by more than the inside tolerance
// (with the rounding of its coordinates); three faces a corner lists, or two it lists and one that
// no three corners list passing within the inside tolerance of it, meet farther from it than 5e-6
// of the size (a merged corner kept away from its planes' point; two of them nearly parallel or the
// three nearly in one zone); or the corners and their faces do not close (corners - edges + faces
// = 2, each face a polygon of the corners that list it).
bool corners_in_doubt(int k, const LengthScale& scale);
