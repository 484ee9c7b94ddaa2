#!/usr/bin/python3
"""Write the WIEN2K .struct fixtures that carry their symmetry operations, once, with Debian's
python3-spglib (its operator tables by Hall number). The files copy layouts met in real files:
no space-group symbol after the atom count (or ",NEW format" there), the keyword "Atom", and
translations written without the blank the (3I2,F11.8) rows expect: F10.8 ("0.33333333" right
after the matrix), F4.2 (" .50") and F10.7 ("  .5000000"); quartz has a cell line without angles,
MoS2 one whose alpha is 0. Run from this folder:
    /usr/bin/python3 make_wien2k_operator_fixtures.py
The files are committed; the tests need no Python."""
import os

import spglib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wien2k_files")
BOHR = 0.529177208


def operations(hall_number, centring_free):
    """Rotations and translations of the group; for a centred lattice one per centring coset."""
    sym = spglib.get_symmetry_from_database(hall_number)
    ops = []
    for r, t in zip(sym["rotations"], sym["translations"]):
        t = [v % 1.0 for v in t]
        if centring_free and any(abs(v) > 1e-6 for v in t):
            continue
        ops.append((r, t))
    return ops


def translation(value, style):
    if style == "F10.8":
        return "%10.8f" % value
    if style == "F4.2":
        return ("%4.2f" % value).replace("0.", " .", 1) if value else "0.00"
    if style == "F10.7":
        return ("%10.7f" % value).replace(" 0.", "  .", 1) if value else " 0.0000000"
    return "%11.8f" % value


def symmetry(ops, style):
    lines = ["%4d      NUMBER OF SYMMETRY OPERATIONS" % len(ops)]
    for n, (r, t) in enumerate(ops, 1):
        for row in range(3):
            lines.append("%2d%2d%2d%s" % (r[row][0], r[row][1], r[row][2], translation(t[row], style)))
        lines.append("%8d" % n)
    return lines


def atom(n, label, z, xyz, keyword="ATOM"):
    return ["%s%4d: X=%10.8f Y=%10.8f Z=%10.8f" % (keyword, -n, *xyz),
            "          MULT= 1          ISPLIT= 8",
            "%-10s NPT=  781  R0=0.00005000 RMT=    2.0000   Z: %9.5f" % (label, z),
            "LOCAL ROT MATRIX:    1.0000000 0.0000000 0.0000000",
            "                     0.0000000 1.0000000 0.0000000",
            "                     0.0000000 0.0000000 1.0000000"]


def struct(name, title, lattice, after_count, cell_line, atoms, ops, style):
    lines = [title, "%-4sLATTICE,NONEQUIV.ATOMS:%3d%s" % (lattice, len(atoms), after_count),
             "MODE OF CALC=RELA unit=bohr", cell_line]
    for a in atoms:
        lines += a
    lines += symmetry(ops, style)
    with open(os.path.join(OUT, name + ".struct"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    a_gaas = 5.6533 / BOHR
    struct("gaas", "GaAs", "F", ",NEW format", "%10.6f%10.6f%10.6f%10.6f%10.6f%10.6f" % (a_gaas, a_gaas, a_gaas, 90, 90, 90),
           [atom(1, "Ga", 31, (0, 0, 0), "Atom"), atom(2, "As", 33, (0.25, 0.25, 0.25), "Atom")],
           operations(512, True), "F10.8")
    a, c = 4.9134 / BOHR, 5.4052 / BOHR
    struct("quartz", "quartz", "H", "", "%10.6f%10.6f%10.6f" % (a, a, c),
           [atom(1, "Si", 14, (0.4697, 0, 2 / 3)), atom(2, "O", 8, (0.4135, 0.2669, 0.7858))],
           operations(443, False), "F10.8")
    # Corundum on rhombohedral axes; the cell line holds the hexagonal a and c.
    a, c = 4.7589 / BOHR, 12.991 / BOHR
    struct("corundum", "Al2O3", "R", "", "%10.6f%10.6f%10.6f%10.6f%10.6f%10.6f" % (a, a, c, 90, 90, 120),
           [atom(1, "Al", 13, (0.35218, 0.35218, 0.35218)), atom(2, "O", 8, (0.5564, 0.9436, 0.25))],
           operations(461, False), "F4.2")
    a, c = 3.1604 / BOHR, 12.295 / BOHR
    struct("mos2", "MoS2", "H", "", "%10.6f%10.6f%10.6f%10.6f%10.6f%10.6f" % (a, a, c, 0, 90, 120),
           [atom(1, "Mo", 42, (1 / 3, 2 / 3, 0.25)), atom(2, "S", 16, (1 / 3, 2 / 3, 0.621))],
           operations(488, False), "F10.7")


if __name__ == "__main__":
    main()
