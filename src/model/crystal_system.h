// The crystal system of a crystal: one rule from what a data file holds of it (point group, the
// rhombohedral flag, the cell, the operating mode), used by every road that sets a system.
#pragma once

// True when the cell already has the values that the system fixes (exact comparisons), so that
// forcing the system's values on it changes nothing. A trigonal cell on rhombohedral axes when
// rhombohedral is set, on hexagonal axes otherwise; a monoclinic cell has at least two right angles.
bool cell_fits_system(int system, int rhombohedral, const double cell[6]);

// Crystal system of a standard-mode crystal: the system of its point group where the cell fits it;
// otherwise (no point group, or a cell of another shape) the highest system the cell fits, with the
// rhombohedral flag choosing rhombohedral axes. A crystal without a point group on the unit cell
// has unit Cartesian axes.
int system_of_crystal(int point_group, int rhombohedral, const double cell[6]);

// Give a cell read from a structure file the values the system fixes (equal edges, right angles,
// 120 degrees; on a monoclinic cell the two right angles of the setting whose unique axis is
// unique_axis, monoclinic_unique_b, _a or _c) where each value that changes moves by no more than
// the file's digits tell apart (0.01 degree, 2e-5 of the longest edge); true when the cell then fits
// the system. A value the system leaves free stays as read, however near 90 it is; so does the
// whole cell when it does not fit.
bool snap_structure_cell(int system, int rhombohedral, int unique_axis, double cell[6]);

// The unique axis of a monoclinic cell (monoclinic_unique_b, _a or _c): the axis of its one angle
// other than 90 where exactly two of its angles are right angles; b, the axis of the program's
// monoclinic point groups (their twofold axis or mirror normal lies on b), on any other cell. The free angle Title+Axes offers for a monoclinic
// crystal, whichever road gave the crystal.
int monoclinic_unique_axis(const double cell[6]);

// Crystal k's system by system_of_crystal, from the model (standard mode only; the Cartesian mode
// keeps the system its roads give). A crystal without a point group keeps a system its cell fits.
void set_crystal_system(int k);
