// What a calculation decided, for tests that compare two ways of computing the same model: the
// counts, every corner's coordinates and faces, every edge, and the messages shown.
#pragma once

#include "blocks.h"
#include "calc.h"
#include "scripted_seam.h"

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace morph_test {

struct Outcome {
    int abort = 0, calc_state = 0, nface = 0, ncorner = 0, nedge = 0;
    std::vector<double> coordinates;
    std::vector<int> corner_faces, edges;
    std::vector<std::string> messages;

    bool operator==(const Outcome& o) const {
        return abort == o.abort && calc_state == o.calc_state && nface == o.nface && ncorner == o.ncorner &&
               nedge == o.nedge && coordinates == o.coordinates && corner_faces == o.corner_faces &&
               edges == o.edges && messages == o.messages;
    }
};

inline std::string describe(const Outcome& o) {
    std::ostringstream s;
    s << "abort " << o.abort << ", " << o.nface << " faces, " << o.ncorner << " corners, " << o.nedge << " edges";
    for (const std::string& m : o.messages) s << "; " << m;
    return s.str();
}

// The model as it stands after a calculation, with the messages seen.
inline Outcome outcome_of_model(const kaldex::test::ScriptedSeam& seam) {
    Outcome o;
    o.abort = wxgen.calc_abort;
    o.calc_state = bc.calc_state;
    o.nface = bc.nface;
    o.ncorner = bc.ncorner;
    o.nedge = bc.nedge;
    for (int c = 1; c <= bc.ncorner && c <= cap_corners; ++c) {
        o.coordinates.insert(o.coordinates.end(), {bc.corner_x[c], bc.corner_y[c], bc.corner_z[c]});
        o.corner_faces.push_back(-bc.corner_nface[c]);
        for (int m = 1; m <= bc.corner_nface[c] && m <= cap_corner_faces; ++m) o.corner_faces.push_back(bc.corner_face[m][c]);
    }
    for (int e = 1; e <= bc.nedge && e <= cap_edges; ++e)
        o.edges.insert(o.edges.end(), {bc.edge_c1[e], bc.edge_c2[e], bc.edge_f1[e], bc.edge_f2[e]});
    for (const auto& p : seam.seen()) o.messages.push_back(p.text);
    return o;
}

// calcall on a copy of start, with choose run first (to pick a method); Cancel to every question.
inline Outcome calculate_from(const ct_bc& start, const std::function<void()>& choose) {
    std::memcpy(&bc, &start, sizeof bc);
    wxgen.calc_abort = 0;
    choose();
    kaldex::test::ScriptedSeam seam;
    seam.allow_any(wxCANCEL);
    calcall();
    return outcome_of_model(seam);
}

// calcall on a copy of start with a method switch of the engine set to method, and back to usual
// afterwards.
template <class Method>
Outcome calculate_switched(Method& method_switch, Method method, Method usual, const ct_bc& start) {
    const Outcome o = calculate_from(start, [&] { method_switch = method; });
    method_switch = usual;
    return o;
}

}  // namespace morph_test
