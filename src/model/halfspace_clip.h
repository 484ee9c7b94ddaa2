// The solid of some planes found without the corner rule's tolerances: for a guest whose contact
// plane passes closer to one of its faces or corners than the corner rule can tell apart, and which
// may leave a plate thinner than those tolerances, and for any crystal whose corners the rule leaves
// in doubt (corner_step.h). Two ways to the same vertices behind one interface: clipping a box plane
// by plane, and the convex hull of the planes' dual points about a point inside them (plane_hull.h).
#pragma once

#include "corners.h"

#include <array>
#include <vector>

// A vertex of the solid and the faces with area through it.
struct SolidVertex {
    using Point = std::array<double, 3>;
    Point p;
    std::vector<int> faces;
};

// Where the solid lies: a box about centre, half wide each way, that holds it (for the clip), and,
// when known, a point strictly inside it (for the dual hull).
struct SolidRegion {
    SolidVertex::Point centre{};
    double half = 0.0;
    bool inside_known = false;
    SolidVertex::Point inside{};
};

// How the vertices are found: by clipping the box plane by plane (any planes; work of planes times
// points), or by the hull of the dual points about the inside point (every plane well away from it;
// work of n log n). clip_crystal_to_its_planes takes the hull where a point well inside is known,
// and the clip where the hull is in doubt.
enum class SolidMethod { box_clip, dual_hull };

// The vertices of the solid of the planes of faces (of the model's face table), each listing the
// faces that bound the solid there. Points within 1e-10 of the size of each other are one vertex; a
// face that meets the solid in a point or an edge is listed on no vertex, and of faces in one plane
// the first stands for the others. A face whose polygon fits within 5e-8 of the size is left out
// (the solid is made again without its plane, which moves no vertex by more than the inside
// tolerance; else its polygon is one vertex). A face no wider than narrow_face times the size (0:
// none) is left out as the corner rule leaves it out: its corners across it, within the merge reach
// of each other and within 30 times its width, are one (its corners along it, at the ends of an
// edge of the faces beside it, stay apart). False when the planes bound no solid inside the box, or
// the method cannot answer.
bool solid_vertices(const std::vector<int>& faces, const SolidRegion& region, const LengthScale& scale, double narrow_face,
                    SolidMethod method, std::vector<SolidVertex>& out);

// Replace the corners of crystal k (the last one of the model) by the vertices of the solid of its
// faces (every face from its xtl_face_first to nface), by solid_vertices in a box twice as wide as
// its corners, about the deeper of its centre and the mean of its corners; the faces the corners
// list come first. False, with nothing changed, when the planes bound no solid inside the box, or a
// capacity would be exceeded; then why goes to failure when given.
struct ClipFailure {
    const char* capacity = nullptr;  // the capacity that would be exceeded ("corners", "faces on corner"); none: no solid
    int count = 0, limit = 0;        // how many it would take, and how many it holds
};
bool clip_crystal_to_its_planes(int k, const LengthScale& scale, double narrow_face = 0.0, ClipFailure* failure = nullptr);

// Crystal k's corners remade as clip_crystal_to_its_planes(k, scale, narrow_face) would remake them,
// from the solid of its faces first to before cut by the planes of faces before + 1 to nface
// (cutting planes added since): that solid as its last clip built it, where that was the last solid
// built, of those faces as they stand now, at this scale; else built by the dual hull about the
// centre (a plate cut near a corner or face has no point well inside every plane for the hull, the
// uncut crystal has); faces too small are left out as solid_vertices leaves them out. False, with
// nothing changed, where neither can be done, the cut leaves no solid, or a capacity would be
// exceeded: the caller then takes the full clip. at_hand: whether that solid is at hand
// (solid_at_hand(k, before, scale)), as the caller found it.
bool cut_solid_of_crystal(int k, int before, const LengthScale& scale, double narrow_face, bool at_hand);

// Whether the last solid built is crystal k's solid of its faces first to before as they stand now,
// at this scale, which cut_solid_of_crystal cuts without building it again.
bool solid_at_hand(int k, int before, const LengthScale& scale);
// Drops the solid kept at hand: a calculation starts with none from an earlier one.
void forget_solid_at_hand();

// How the solids were made since the program started, for the checks of what a road costs: dual
// hulls built (a hull of the same planes again counted), boxes clipped by every plane, and planes
// that cut a solid at hand (cut_solid_of_crystal).
struct SolidWork {
    long hulls = 0, box_clips = 0, planes_cut = 0;
};
const SolidWork& solid_work();
