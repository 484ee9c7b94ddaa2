#!/usr/bin/python3
"""Write the SHELX .res fixtures of the import tests with ASE (Debian's python3-ase), once.
ASE writes the cell, LATT -1 and every atom of the cell (the structure in P1, no SYMM lines).
Run from this folder:
    /usr/bin/python3 make_shelx_fixtures.py
The files are committed; the tests need no Python."""
import os

from ase.io import write
from ase.spacegroup import crystal

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "shelx_files")

# (name, sites, positions, space group, cell a b c alpha beta gamma)
STRUCTURES = [
    ("halite", ["Na", "Cl"], [(0, 0, 0), (0.5, 0.5, 0.5)], 225, (5.64, 5.64, 5.64, 90, 90, 90)),
    ("quartz", ["Si", "O"], [(0.4697, 0, 0), (0.4135, 0.2669, 0.1191)], 154, (4.913, 4.913, 5.405, 90, 90, 120)),
    ("gypsum", ["Ca", "S"], [(0, 0.0766, 0.25), (0, 0.4267, 0.25)], 15, (5.679, 15.202, 6.522, 90, 118.43, 90)),
    ("albite", ["Na", "Al"], [(0.2683, 0.9885, 0.1466), (0.0089, 0.1684, 0.2082)], 2,
     (8.137, 12.785, 7.158, 94.26, 116.60, 87.71)),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "expected.txt"), "w") as expected:
        for name, sites, positions, group, cell in STRUCTURES:
            atoms = crystal(sites, positions, spacegroup=group, cellpar=list(cell))
            atoms.info.clear()  # else ASE writes its space-group notes into the TITL line
            write(os.path.join(OUT, name + ".res"), atoms, format="res")
            expected.write("%s.res %s\n" % (name, " ".join("%g" % v for v in cell)))


if __name__ == "__main__":
    main()
