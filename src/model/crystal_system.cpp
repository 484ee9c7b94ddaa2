/*
 * Chooses a crystal system from a cell's six values, its point group and the rhombohedral flag.
 * The cell is first reduced to exact shape tests, and one predicate built on them serves both the
 * choice of a system and the last check after a file's rounded values are snapped. The tests allow
 * no tolerance, so a 90.001 degree angle counts as oblique until it is snapped. Cells are passed
 * as a, b, c, alpha, beta, gamma in that order; only the last function reads and writes the global
 * model.
 */
#include "crystal_system.h"

#include <algorithm>
#include <cmath>

#include "blocks.h"
#include "pointgroups.h"

namespace {

struct Shape {
    bool ab, bc, right_alpha, right_beta, right_gamma, equal_angles;
    int right;
    bool hexagonal;  // a = b, alpha = beta = 90, gamma = 120
    bool unit_cube;
};

Shape shape_of(const double cell[6]) {
    const double a = cell[0], b = cell[1], c = cell[2], al = cell[3], be = cell[4], ga = cell[5];
    Shape s{};
    s.ab = a == b;
    s.bc = b == c;
    s.right_alpha = al == 90.0;
    s.right_beta = be == 90.0;
    s.right_gamma = ga == 90.0;
    s.right = s.right_alpha + s.right_beta + s.right_gamma;
    s.equal_angles = al == be && be == ga;
    s.hexagonal = s.ab && s.right_alpha && s.right_beta && ga == 120.0;
    s.unit_cube = s.right == 3 && s.ab && s.bc && a == 1.0;
    return s;
}

}  // namespace

bool cell_fits_system(int system, int rhombohedral, const double cell[6]) {
    const Shape s = shape_of(cell);
    switch (system) {
    case system_triclinic: return true;
    // Two or three right angles pass, whichever axis is unique, so orthogonal and hexagonal cells
    // fit here too.
    case system_monoclinic: return s.right >= 2;
    case system_orthorhombic: return s.right == 3;
    case system_tetragonal: return s.right == 3 && s.ab;
    case system_trigonal: return rhombohedral != 0 ? s.ab && s.bc && s.equal_angles : s.hexagonal;
    case system_hexagonal: return s.hexagonal;
    case system_cubic: return s.right == 3 && s.ab && s.bc;
    case system_cartesian: return s.unit_cube;
    default: return false;
    }
}

int system_of_crystal(int point_group, int rhombohedral, const double cell[6]) {
    const int from_class = pg_crystal_system(point_group);
    if (from_class != 0 && cell_fits_system(from_class, rhombohedral, cell)) return from_class;
    // Tried before the loop because a cube such as 5, 5, 5, 90, 90, 90 also fits rhombohedral
    // axes, and the flag must win.
    if (rhombohedral != 0 && cell_fits_system(system_trigonal, 1, cell)) return system_trigonal;
    if (from_class == 0 && cell_fits_system(system_cartesian, 0, cell)) return system_cartesian;
    // The order matters: a cube also passes the tetragonal, orthorhombic and monoclinic tests, and
    // a 90, 90, 120 cell passes the monoclinic one. Trigonal on hexagonal axes has the same test
    // as hexagonal, so it is reached only through the point group.
    for (int system : {system_cubic, system_tetragonal, system_orthorhombic, system_hexagonal, system_monoclinic})
        if (cell_fits_system(system, 0, cell)) return system;
    return system_triclinic;
}

int monoclinic_unique_axis(const double cell[6]) {
    const bool right[3] = {cell[3] == 90.0, cell[4] == 90.0, cell[5] == 90.0};
    if (right[0] + right[1] + right[2] != 2) return monoclinic_unique_b;
    if (!right[0]) return monoclinic_unique_a;
    if (!right[2]) return monoclinic_unique_c;
    return monoclinic_unique_b;
}

bool snap_structure_cell(int system, int rhombohedral, int unique_axis, double cell[6]) {
    constexpr double angle_tolerance = 0.01;
    // With a = 10.0000 and b = 10.0001 the tolerance is about 0.0002, so a tetragonal b becomes
    // 10.0000; b = 10.0003 is refused.
    const double length_tolerance = 2e-5 * std::max({cell[0], cell[1], cell[2]});
    double s[6];
    for (int i = 0; i < 6; ++i) s[i] = cell[i];
    // These names refer to the copy, so a refused snap leaves the caller's cell untouched.
    double &a = s[0], &b = s[1], &c = s[2], &alpha = s[3], &beta = s[4], &gamma = s[5];
    switch (system) {
    case system_monoclinic:
        // The angle of the unique axis is free; the other two are right angles.
        if (unique_axis != monoclinic_unique_a) alpha = 90.0;
        if (unique_axis != monoclinic_unique_b) beta = 90.0;
        if (unique_axis != monoclinic_unique_c) gamma = 90.0;
        break;
    case system_orthorhombic: alpha = beta = gamma = 90.0; break;
    case system_tetragonal:
        b = a;
        alpha = beta = gamma = 90.0;
        break;
    case system_trigonal:
    case system_hexagonal:
        if (system == system_trigonal && rhombohedral != 0) {
            b = c = a;
            beta = gamma = alpha;
        } else {
            b = a;
            alpha = beta = 90.0;
            gamma = 120.0;
        }
        break;
    case system_cubic:
        b = c = a;
        alpha = beta = gamma = 90.0;
        break;
    default: break;
    }
    for (int i = 0; i < 6; ++i)
        if (std::fabs(s[i] - cell[i]) > (i < 3 ? length_tolerance : angle_tolerance)) return false;
    // Still needed after the tolerance test: a Cartesian or unknown system changes nothing above
    // and would otherwise pass with any cell.
    if (!cell_fits_system(system, rhombohedral, s)) return false;
    for (int i = 0; i < 6; ++i) cell[i] = s[i];
    return true;
}

void set_crystal_system(int k) {
    if (bc.cartesian_mode != 0 || k < 1 || k > cap_crystals) return;
    const double cell[6] = {bc.cell_a[k],     bc.cell_b[k],    bc.cell_c[k],
                            bc.cell_alpha[k], bc.cell_beta[k], bc.cell_gamma[k]};
    // A crystal still without a class (a new data set before its symmetry) keeps the system chosen
    // for it where its cell fits that system.
    if (bc.point_group[k] == 0 && cell_fits_system(bc.xtl_system[k], bc.xtl_rhombo[k], cell)) return;
    // Only the system is stored; the rhombohedral flag stays set even when the result is not
    // trigonal.
    bc.xtl_system[k] = system_of_crystal(bc.point_group[k], bc.xtl_rhombo[k], cell);
}
