#!/usr/bin/env python3
"""Writes the sample Cartesian symmetry files and crystals of examples/ (run once, output committed).

icosahedral.sym: the rotation group 532 (60 matrices) with twofold axes along x, y and z; sign
mode 0 adds the inversion, giving m-3-5 (Ih, 120 operations).
decagonal.sym: the rotation group 10 2 2 (20 matrices) with the tenfold axis along z and a twofold
axis along x; sign mode 0 gives 10/mmm (D10h, 40 operations).
Each line of a matrix is one row of M, a face normal q turning into M q.
"""
import math
import os
import sys

TAU = (1 + math.sqrt(5)) / 2


def rotation(axis, degrees):
    x, y, z = axis
    n = math.sqrt(x * x + y * y + z * z)
    x, y, z = x / n, y / n, z / n
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    t = 1 - c
    return ((t * x * x + c, t * x * y - s * z, t * x * z + s * y),
            (t * x * y + s * z, t * y * y + c, t * y * z - s * x),
            (t * x * z - s * y, t * y * z + s * x, t * z * z + c))


def product(a, b):
    return tuple(tuple(sum(a[r][k] * b[k][c] for k in range(3)) for c in range(3)) for r in range(3))


def key(m):
    return tuple(round(v, 6) + 0.0 for row in m for v in row)


def clean(m):
    return tuple(tuple(0.0 if abs(v) < 1e-12 else v for v in row) for row in m)


def closure(generators):
    identity = ((1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0))
    group = {key(identity): identity}
    todo = [identity]
    while todo:
        m = todo.pop()
        for g in generators:
            p = clean(product(g, m))
            if key(p) not in group:
                group[key(p)] = p
                todo.append(p)
    return list(group.values())


def axis_angle(m):
    trace = m[0][0] + m[1][1] + m[2][2]
    angle = math.degrees(math.acos(max(-1.0, min(1.0, (trace - 1) / 2))))
    if angle < 1e-6:
        return None, 0.0
    if abs(angle - 180) > 1e-6:
        axis = (m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1])
    else:  # a half turn: M + I has the axis in each non-zero column
        cols = [(m[0][c] + (c == 0), m[1][c] + (c == 1), m[2][c] + (c == 2)) for c in range(3)]
        axis = max(cols, key=lambda v: sum(x * x for x in v))
        first = next(x for x in axis if abs(x) > 1e-9)
        if first < 0:
            axis = tuple(-x for x in axis)
    n = math.sqrt(sum(x * x for x in axis))
    return tuple(x / n for x in axis), angle


def ordered(group):
    def sort_key(m):
        axis, angle = axis_angle(m)
        return (round(angle, 6), tuple(-round(x, 6) for x in (axis or (0, 0, 0))))
    return sorted(group, key=sort_key)


def title(n, m):
    axis, angle = axis_angle(m)
    if axis is None:
        return "Operator %d: identity" % n
    return "Operator %d: rotation by %.0f degrees about [%.6f %.6f %.6f]" % (n, angle, *axis)


def sym_text(symbol, group, symops):
    lines = ["%-10s%4d%5d" % (symbol, 0, len(group))]
    for n, m in enumerate(group, 1):
        lines.append(title(n, m))
        lines += [" %15.12f %15.12f %15.12f" % row for row in m]
    lines += ["SYMOP %.12f %.12f %.12f %d" % (x, y, z, kind) for x, y, z, kind in symops]
    return "\n".join(lines) + "\n"


def kdx_text(title_text, symbol, sym_name, group, symops, forms):
    out = [title_text, "%6d%5.5s%6d%6d%6.2f%6d" % (1, symbol, 0, 1, 5.83, 1), sym_name,
           "%5d %2d" % (len(group), 0)]
    for m in group:
        out.append(" %12.9f %12.9f %12.9f %12.9f %12.9f" % (m[0][0], m[0][1], m[0][2], m[1][0], m[1][1]))
        out.append(" %12.9f %12.9f %12.9f %12.9f" % (m[1][2], m[2][0], m[2][1], m[2][2]))
    out.append("%12.7f%12.7f%12.7f" % (1, 1, 1))
    out.append("%12.7f%12.7f%12.7f" % (90, 90, 90))
    for q, dist, colour in forms:
        out.append("%16.9f%16.9f%16.9f%12.5f%4d%4d%4d%4d" % (*q, dist, *colour, 9))
    out.append("%16.9f %16.9f %16.9f %16.9f" % (0.9999, 0.9999, 0.9999, 1.0))
    # The display sections of the Cartesian cube sample, with this group's symmetry elements.
    before, after = template_sections()
    out += before
    out.append("-330 %5d     0     0     0   0.000000     0 !Symmetry_operators" % len(symops))
    out += ["    %.6f %.6f %.6f %d" % s for s in symops]
    out += after
    return "\n".join(out) + "\n"


def template_sections():
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "cartesian_cube.kdx")) as f:
        lines = f.read().splitlines()
    first = next(i for i, line in enumerate(lines) if line.startswith("-111"))
    symops = next(i for i, line in enumerate(lines) if line.startswith("-330"))
    rest = next(i for i in range(symops + 1, len(lines)) if lines[i].startswith("-"))
    return lines[first:symops], lines[rest:]


def unit(v):
    n = math.sqrt(sum(x * x for x in v))
    return tuple(x / n for x in v)


def main(folder):
    icosahedral = ordered(closure([rotation((1, 1, 1), 120), rotation((1, 0, 0), 180),
                                   rotation((0, 1, TAU), 72)]))
    decagonal = ordered(closure([rotation((0, 0, 1), 36), rotation((1, 0, 0), 180)]))
    assert len(icosahedral) == 60 and len(decagonal) == 20
    c18, s18 = math.cos(math.radians(18)), math.sin(math.radians(18))
    ico_ops = [(*unit((0, 1, TAU)), -5), (*unit((1, 1, 1)), -3), (1, 0, 0, 2), (1, 0, 0, -2)]
    dec_ops = [(0, 0, 1, 10), (0, 0, 1, -2), (1, 0, 0, -2), (c18, s18, 0, -2), (1, 0, 0, 2), (c18, s18, 0, 2)]
    files = {
        "icosahedral.sym": sym_text("Ih", icosahedral, ico_ops),
        "decagonal.sym": sym_text("D10h", decagonal, dec_ops),
        "icosahedral_dodecahedron.kdx": kdx_text(
            "Icosahedral quasicrystal - pentagonal dodecahedron", "Ih", "icosahedral.sym", icosahedral, ico_ops,
            [(unit((0, 1, TAU)), 1.0, (0, 128, 255))]),
        "icosahedral_icosahedron.kdx": kdx_text(
            "Icosahedral quasicrystal - icosahedron", "Ih", "icosahedral.sym", icosahedral, ico_ops,
            [(unit((1, 1, 1)), 1.0, (255, 160, 0))]),
        "decagonal_prism.kdx": kdx_text(
            "Decagonal quasicrystal - decagonal prism with pinacoid", "D10h", "decagonal.sym", decagonal, dec_ops,
            [((1.0, 0.0, 0.0), 1.0, (0, 160, 80)), ((0.0, 0.0, 1.0), 1.5, (255, 128, 0))]),
    }
    for name, text in files.items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "examples"))
