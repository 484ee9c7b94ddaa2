// Fixed capacities of the crystal model's arrays (the 1-based arrays get one more element).
#pragma once

constexpr int cap_forms = 200;        // input forms of all crystals
constexpr int cap_faces = 700;        // faces of all crystals
constexpr int cap_corners = 800;      // corners of all crystals
constexpr int cap_edges = 1600;       // edges of all crystals
constexpr int cap_corner_faces = 24;  // faces meeting at one corner
constexpr int cap_crystals = 20;      // main crystal, twin individuals and epitaxial guests
constexpr int cap_twins = 20;         // twin operators; also composition planes
constexpr int cap_fills = 50;         // face and form fills
constexpr int cap_isect = 50;         // line intersections per edge in hidden-line removal

// k names a crystal slot of the arrays (1..cap_crystals).
inline bool is_crystal_slot(int k) { return k >= 1 && k <= cap_crystals; }

// A stored count used as a bound on its array: below 0 it counts as 0, above limit as limit.
inline int bounded_count(int value, int limit) { return value < 0 ? 0 : (value > limit ? limit : value); }
