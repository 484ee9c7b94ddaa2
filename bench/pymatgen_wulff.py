#!/usr/bin/python3
"""Time pymatgen's WulffShape on the planes of three calc_bench / point_group_bench crystals.

The lattice is given a metric perturbation of 1e-9 and symprec 1e-12, so that pymatgen expands the
listed planes by -1 only and builds exactly the listed solid: the -1 crystal of 200 forms
(centric_200_forms_400_faces), the -3 crystal of point_group_bench (pg_10, 14 faces) and the -3
crystal of many forms of calc_bench (run/pg_10: twelve general forms, their opposites, three prisms
and both pinacoids).
Run with Debian's python3-pymatgen: /usr/bin/python3 bench/pymatgen_wulff.py
"""
import math
import timeit

from pymatgen.analysis.wulff import WulffShape
from pymatgen.core.lattice import Lattice


def centric_200():
    lattice = Lattice.from_parameters(0.9, 1.15, 1.3, 78, 96, 107)
    millers, energies = [], []
    seen = set()
    for i in range(200):  # the half-sphere directions of calc_bench, as integer indices
        z = 1.0 - (i + 0.5) / 200
        r = math.sqrt(1.0 - z * z)
        phi = 2.399963229728653 * i
        hkl = tuple(int(math.floor(v + 0.5)) if v >= 0 else -int(math.floor(-v + 0.5))
                    for v in (1000 * r * math.cos(phi), 1000 * r * math.sin(phi), 1000 * z))
        g = math.gcd(math.gcd(abs(hkl[0]), abs(hkl[1])), abs(hkl[2]))
        hkl = tuple(v // g for v in hkl)
        if hkl in seen or tuple(-v for v in hkl) in seen:
            continue
        seen.add(hkl)
        millers.append(hkl)
        energies.append(1.0)
    return lattice, millers, energies


def trigonal_bar3():
    lattice = Lattice.from_parameters(1.0, 1.0 + 1e-9, 1.3, 90, 90, 120)
    millers, energies = [], []
    # -3 on hexagonal axes: the threefold (h, k, l) -> (-h-k, h, l) and the inversion.
    for (h, k, l), d in (((1, 2, 3), 1.0), ((1, 0, 0), 1.2), ((0, 0, 1), 1.3)):
        face = (h, k, l)
        for _ in range(3):
            for s in (1, -1):
                f = tuple(s * v for v in face)
                if f not in millers:
                    millers.append(f)
                    energies.append(d)
            face = (-face[0] - face[1], face[0], face[2])
    return lattice, millers, energies


def trigonal_bar3_many_forms():
    lattice = Lattice.from_parameters(1.0, 1.0 + 1e-9, 1.3, 90, 90, 120)
    general = ((1, 2, 3), (1, 3, 5), (2, 3, 7), (1, 4, 6), (3, 4, 5), (1, 2, 7),
               (2, 5, 7), (3, 1, 4), (4, 1, 3), (5, 2, 3), (2, 1, 5), (3, 2, 6))
    forms = []
    for i, f in enumerate(general):
        forms.append((f, 1.0 + 0.011 * i))
        forms.append((tuple(-v for v in f), 1.005 + 0.011 * i))
    forms += [((1, 0, 0), 1.25), ((1, 1, 0), 1.27), ((2, 1, 0), 1.29), ((0, 0, 1), 1.4), ((0, 0, -1), 1.41)]
    millers, energies = [], []
    for (h, k, l), d in forms:  # a face already listed keeps the distance of its first form
        face = (h, k, l)
        for _ in range(3):
            for s in (1, -1):
                f = tuple(s * v for v in face)
                if f not in millers:
                    millers.append(f)
                    energies.append(d)
            face = (-face[0] - face[1], face[0], face[2])
    return lattice, millers, energies


for name, build in (("centric_200_forms_400_faces", centric_200), ("pg_10 (-3)", trigonal_bar3),
                    ("pg_10 many forms (-3)", trigonal_bar3_many_forms)):
    lattice, millers, energies = build()
    shape = WulffShape(lattice, millers, energies, symprec=1e-12)
    runs = 20
    seconds = min(timeit.repeat(lambda: WulffShape(lattice, millers, energies, symprec=1e-12), number=runs, repeat=3)) / runs
    print(f"{name}: {len(millers)} listed planes, {len(shape.wulff_pt_list)} hull points, "
          f"{len(shape.facets)} facets, WulffShape {seconds * 1e3:.2f} ms")
