#!/usr/bin/python3
"""Write the WIEN2K .struct fixtures of the import tests with ASE (Debian's python3-ase), once.
ASE's write_struct writes the title "ASE generated", the lattice letter it is given, the cell in
bohr and the atoms, but no space-group number or symbol and an empty symmetry section ("   0").
expected.txt holds per file the lattice letter and the cell the reader must give in angstrom and
degrees; for the R lattice the rhombohedral cell is worked out here from the hexagonal vectors.
Run from this folder:
    /usr/bin/python3 make_wien2k_fixtures.py
The files are committed; the tests need no Python."""
import os

import numpy as np
from ase import Atoms
from ase.io import write
from ase.spacegroup import crystal

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wien2k_files")


def cellpar(vectors):
    a, b, c = (np.linalg.norm(v) for v in vectors)
    angle = lambda u, v: np.degrees(np.arccos(np.dot(u, v) / np.linalg.norm(u) / np.linalg.norm(v)))
    return (a, b, c, angle(vectors[1], vectors[2]), angle(vectors[0], vectors[2]), angle(vectors[0], vectors[1]))


def rhombohedral_of_hexagonal(cell):
    """Primitive rhombohedral vectors of an obverse hexagonal cell."""
    a1, a2, a3 = np.array(cell)
    r1 = (2 * a1 + a2 + a3) / 3
    r2 = (-a1 + a2 + a3) / 3
    r3 = (-a1 - 2 * a2 + a3) / 3
    return cellpar([r1, r2, r3])


def structures():
    # rutile in P (all atoms of the cell), copper on an F lattice (one non-equivalent site),
    # magnesium on hexagonal axes, calcite's R lattice on hexagonal axes.
    yield "rutile", "P", crystal(["Ti", "O"], [(0, 0, 0), (0.3048, 0.3048, 0)], spacegroup=136,
                                 cellpar=[4.5937, 4.5937, 2.9587, 90, 90, 90])
    yield "copper", "F", Atoms("Cu", scaled_positions=[(0, 0, 0)], cell=[3.615, 3.615, 3.615], pbc=True)
    yield "magnesium", "H", Atoms("Mg2", scaled_positions=[(1 / 3, 2 / 3, 0.25), (2 / 3, 1 / 3, 0.75)],
                                  cell=[(3.209, 0, 0), (-3.209 / 2, 3.209 * 3 ** 0.5 / 2, 0), (0, 0, 5.211)],
                                  pbc=True)
    yield "calcite", "R", Atoms("CaC", scaled_positions=[(0, 0, 0), (0, 0, 0.25)],
                                cell=[(4.988, 0, 0), (-4.988 / 2, 4.988 * 3 ** 0.5 / 2, 0), (0, 0, 17.061)],
                                pbc=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "expected.txt"), "w") as expected:
        for name, lattice, atoms in structures():
            write(os.path.join(OUT, name + ".struct"), atoms, format="struct", lattice=lattice)
            par = rhombohedral_of_hexagonal(atoms.cell) if lattice == "R" else atoms.cell.cellpar()
            expected.write("%s %s %d %s\n" % (name, lattice, len(atoms), " ".join("%.6f" % v for v in par)))


if __name__ == "__main__":
    main()
