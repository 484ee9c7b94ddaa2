#!/usr/bin/python3
"""Write the CIF fixtures of the import tests with outside tools, once, and the cell and space
group that gemmi reads from each file into expected.txt. Needs Debian's python3-gemmi,
python3-ase, python3-pymatgen, openbabel and cod-tools. Run from this folder:
    /usr/bin/python3 make_cif_fixtures.py
The files are committed; the tests need no Python."""
import os
import subprocess
import warnings

import gemmi
from ase.io import write as ase_write
from ase.spacegroup import crystal
from pymatgen.core import Lattice, Structure
from pymatgen.io.cif import CifWriter

warnings.filterwarnings("ignore")
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cif_files")

# Minerals and simple solids: (name, sites, positions, space group, cell a b c alpha beta gamma).
MINERALS = [
    ("halite", ["Na", "Cl"], [(0, 0, 0), (0.5, 0.5, 0.5)], 225, (5.64, 5.64, 5.64, 90, 90, 90)),
    ("diamond", ["C"], [(0, 0, 0)], 227, (3.567, 3.567, 3.567, 90, 90, 90)),
    ("fluorite", ["Ca", "F"], [(0, 0, 0), (0.25, 0.25, 0.25)], 225, (5.463, 5.463, 5.463, 90, 90, 90)),
    ("pyrite", ["Fe", "S"], [(0, 0, 0), (0.385, 0.385, 0.385)], 205, (5.417, 5.417, 5.417, 90, 90, 90)),
    ("rutile", ["Ti", "O"], [(0, 0, 0), (0.3053, 0.3053, 0)], 136, (4.594, 4.594, 2.959, 90, 90, 90)),
    ("quartz", ["Si", "O"], [(0.4697, 0, 0), (0.4135, 0.2669, 0.1191)], 154, (4.913, 4.913, 5.405, 90, 90, 120)),
    ("calcite", ["Ca", "C", "O"], [(0, 0, 0), (0, 0, 0.25), (0.257, 0, 0.25)], 167, (4.99, 4.99, 17.06, 90, 90, 120)),
    ("corundum", ["Al", "O"], [(0, 0, 0.352), (0.306, 0, 0.25)], 167, (4.759, 4.759, 12.99, 90, 90, 120)),
    ("wurtzite", ["Zn", "S"], [(1 / 3, 2 / 3, 0), (1 / 3, 2 / 3, 0.375)], 186, (3.82, 3.82, 6.26, 90, 90, 120)),
    ("forsterite", ["Mg", "Mg", "Si", "O", "O", "O"],
     [(0, 0, 0), (0.9915, 0.2774, 0.25), (0.4262, 0.0940, 0.25), (0.7657, 0.0913, 0.25), (0.2215, 0.4474, 0.25),
      (0.2777, 0.1628, 0.0331)], 62, (4.756, 10.207, 5.98, 90, 90, 90)),
    ("gypsum", ["Ca", "S", "O", "O"], [(0, 0.0795, 0.25), (0, 0.4227, 0.25), (0.0833, 0.2720, 0.5913),
                                       (0.2004, 0.3813, 0.4166)], 15, (5.679, 15.202, 6.522, 90, 118.43, 90)),
    ("albite", ["Na", "Al", "Si", "O"], [(0.268, 0.989, 0.146), (0.009, 0.168, 0.208), (0.004, 0.821, 0.237),
                                         (0.005, 0.131, 0.967)], 2, (8.137, 12.785, 7.159, 94.19, 116.61, 87.68)),
    ("sphalerite", ["Zn", "S"], [(0, 0, 0), (0.25, 0.25, 0.25)], 216, (5.41, 5.41, 5.41, 90, 90, 90)),
    ("cassiterite", ["Sn", "O"], [(0, 0, 0), (0.307, 0.307, 0)], 136, (4.737, 4.737, 3.186, 90, 90, 90)),
    ("zircon", ["Zr", "Si", "O"], [(0, 0.75, 0.125), (0, 0.25, 0.375), (0, 0.066, 0.195)], 141,
     (6.607, 6.607, 5.982, 90, 90, 90)),
    ("beryl_core", ["Be", "Al", "Si", "O"], [(0.5, 0, 0.25), (2 / 3, 1 / 3, 0.25), (0.387, 0.116, 0),
                                             (0.310, 0.236, 0)], 192, (9.21, 9.21, 9.19, 90, 90, 120)),
]


def ase_files(names):
    files = []
    for name, symbols, positions, sg, cell in MINERALS:
        if name not in names:
            continue
        atoms = crystal(symbols, positions, spacegroup=sg, cellpar=list(cell))
        path = os.path.join(OUT, "ase_%s.cif" % name)
        ase_write(path, atoms, format="cif")
        files.append(path)
    return files


def pymatgen_files(names):
    files = []
    for name, symbols, positions, sg, cell in MINERALS:
        if name not in names:
            continue
        lattice = Lattice.from_parameters(*cell)
        s = Structure.from_spacegroup(sg, lattice, symbols, [list(p) for p in positions])
        path = os.path.join(OUT, "pymatgen_%s.cif" % name)
        CifWriter(s, symprec=0.01).write_file(path)
        files.append(path)
    return files


def gemmi_small_files(sources):
    files = []
    for src in sources:
        small = gemmi.read_small_structure(src)
        block = small.make_cif_block()
        path = os.path.join(OUT, "gemmi_" + os.path.basename(src).split("_", 1)[1])
        doc = gemmi.cif.Document()
        doc.add_copied_block(block)
        doc.write_file(path)
        files.append(path)
    return files


# Macromolecular files: (name, space group, cell).
MMCIF = [
    ("lysozyme_like", "P 43 21 2", (79.1, 79.1, 37.9, 90, 90, 90)),
    ("p212121", "P 21 21 21", (38.2, 51.7, 63.4, 90, 90, 90)),
    ("p1211", "P 1 21 1", (41.3, 52.6, 33.8, 90, 104.2, 90)),
    ("c121", "C 1 2 1", (101.2, 41.5, 60.3, 90, 118.7, 90)),
    ("h3", "H 3", (120.5, 120.5, 45.1, 90, 90, 120)),
]


def gemmi_mmcif_files():
    files = []
    for name, sg, cell in MMCIF:
        st = gemmi.Structure()
        st.name = name.upper()
        st.cell = gemmi.UnitCell(*cell)
        st.spacegroup_hm = sg
        model = gemmi.Model("1")
        chain = gemmi.Chain("A")
        res = gemmi.Residue()
        res.name = "GLY"
        res.seqid = gemmi.SeqId("1")
        res.entity_type = gemmi.EntityType.Polymer
        for aname, el, pos in (("N", "N", (1.0, 2.0, 3.0)), ("CA", "C", (2.2, 2.1, 3.1)), ("C", "C", (3.0, 3.3, 3.0))):
            atom = gemmi.Atom()
            atom.name = aname
            atom.element = gemmi.Element(el)
            atom.pos = gemmi.Position(*pos)
            atom.occ = 1.0
            atom.b_iso = 20.0
            res.add_atom(atom)
        chain.add_residue(res)
        model.add_chain(chain)
        st.add_model(model)
        st.setup_entities()
        path = os.path.join(OUT, "gemmi_mm_%s.cif" % name)
        st.make_mmcif_document().write_file(path)
        files.append(path)
    # The same cell and symmetry without coordinates: what gemmi writes for a header-only file.
    for name, sg, cell in MMCIF[:2]:
        st = gemmi.Structure()
        st.name = name.upper()
        st.cell = gemmi.UnitCell(*cell)
        st.spacegroup_hm = sg
        st.add_model(gemmi.Model("1"))
        path = os.path.join(OUT, "gemmi_mmhdr_%s.cif" % name)
        st.make_mmcif_document().write_file(path)
        files.append(path)
    return files


def openbabel_files(sources):
    files = []
    for src in sources:
        path = os.path.join(OUT, "obabel_" + os.path.basename(src).split("_", 1)[1])
        subprocess.run(["obabel", "-icif", src, "-ocif", "-O", path], check=True, capture_output=True)
        files.append(path)
    return files


def cod_files(sources):
    files = []
    for src in sources:
        path = os.path.join(OUT, "cod_" + os.path.basename(src).split("_", 1)[1])
        out = subprocess.run(["cif_filter", src], check=True, capture_output=True).stdout
        with open(path, "wb") as f:
            f.write(out)
        files.append(path)
    return files


def expected_line(path):
    doc = gemmi.cif.read(path)
    block = doc.sole_block()
    cartesian = block.find_value("_atom_site.Cartn_x") is not None or bool(block.find_loop("_atom_site.Cartn_x"))
    if block.find_value("_cell.length_a") is not None:
        st = gemmi.read_structure(path)
        cell, hm = st.cell, st.spacegroup_hm
    else:
        small = gemmi.make_small_structure_from_block(block)
        cell, hm = small.cell, small.spacegroup_hm
    sg = gemmi.find_spacegroup_by_name(hm, cell.alpha, cell.gamma)
    if sg is None:
        # An old-style symbol gemmi cannot look up: the group of the file's Hall symbol.
        hall = block.find_value("_space_group_name_Hall") or block.find_value("_symmetry_space_group_name_Hall")
        sg = gemmi.find_spacegroup_by_ops(gemmi.symops_from_hall(gemmi.cif.as_string(hall)))
    return "%s %.5f %.5f %.5f %.4f %.4f %.4f %d %d" % (
        os.path.basename(path), cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma, sg.number,
        1 if cartesian else 0)


def main():
    os.makedirs(OUT, exist_ok=True)
    all_names = [m[0] for m in MINERALS]
    pmg = lambda names: [os.path.join(OUT, "pymatgen_%s.cif" % n) for n in names]
    files = ase_files(["halite", "diamond", "quartz", "calcite", "gypsum", "albite"])
    files += pymatgen_files(all_names)
    files += gemmi_small_files(pmg(["pyrite", "corundum", "wurtzite", "beryl_core", "sphalerite"]))
    files += gemmi_mmcif_files()
    files += openbabel_files(pmg(["halite", "rutile", "forsterite", "calcite"]))
    files += cod_files(pmg(["quartz", "albite", "zircon", "fluorite"]))
    with open(os.path.join(OUT, "expected.txt"), "w") as f:
        f.write("# file a b c alpha beta gamma space-group-number cartesian (as gemmi reads the file)\n")
        for path in sorted(files):
            f.write(expected_line(path) + "\n")


if __name__ == "__main__":
    main()
