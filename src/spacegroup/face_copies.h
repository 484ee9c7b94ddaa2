// Face copies: the integer matrices that carry a face's indices (h k l) to those of its
// symmetry-equivalent faces. Those of the program's point groups (as the face generation makes
// them) against those of a space group's operators, and the point group of the program that an
// imported group's operators really make.
#pragma once

#include <array>
#include <string>

struct T_SgInfo;

// (h' k' l') = M (h k l), M row by row.
using FaceCopy = std::array<int, 9>;

// A set of face copies; a crystallographic point group has at most 48.
struct FaceCopies {
    static constexpr int capacity = 48;
    int count = 0;
    FaceCopy copy[capacity];

    bool holds(const FaceCopy& m) const;
    // Add m unless it is held already; false when the set is full.
    bool add(const FaceCopy& m);
    // Every copy of this set is one of other's.
    bool within(const FaceCopies& other) const;
    bool same_as(const FaceCopies& other) const { return count == other.count && within(other); }
};

// The face copies of a point-group code (1..32, or 111, 112, 113, 119, 126 for the alternative
// orientations), the trigonal ones on rhombohedral axes when rhombohedral: the generators of the
// symmetry tables applied one after another, as the faces of a form are made. Empty for a code
// that names no point group.
FaceCopies point_group_face_copies(int code, bool rhombohedral);

// The face copies of a group's operators: each rotation part transposed (a face (h k l) goes to
// (h k l) R), with the inversion's images when the list holds only one half of a centric group.
FaceCopies operator_face_copies(const T_SgInfo& sg);

// The point-group code whose face copies are exactly these, the given code first when it fits;
// else the code of largest order whose face copies all lie among them (1 at least). exact tells
// which of the two it is.
struct PointGroupFit {
    int code;
    bool exact;
};
PointGroupFit point_group_within(const FaceCopies& copies, int preferred_code, bool rhombohedral);

// The point group of the current crystal made to suit the operators of sg: kept when its face
// copies are the operators' own, else replaced by point_group_within's code (setigrp and
// setsympoint follow). A cubic cell takes rhombohedral axes (trigonal system) where a trigonal
// point group about [1 1 1] fits the copies exactly, or better than any on the cubic axes. True
// when the kept point group makes fewer copies than the operators: the file's symmetry axes do not
// all lie where the program's point groups put them.
bool fit_point_group_to_operators(const T_SgInfo& sg);

// fit_point_group_to_operators for a group of the symbol table: the same answer, kept per table
// row and rhombohedral flag, so that a group named by its symbol costs next to nothing.
bool fit_point_group_to_table_group(const T_SgInfo& sg);

// The point group of the current crystal as the user reads it: "-1", "-42m", "m-3m".
std::string current_point_group_text();

// The words on a point group smaller than the group's: "<axes> do not lie where KALDEX's point
// groups put them - point group X is kept, the largest whose face copies the operators make".
std::string axes_elsewhere_text(const std::string& axes);
