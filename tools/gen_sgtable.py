#!/usr/bin/python3
"""Write the space-group symbol table of KALDEX from Debian's python3-spglib.

Run from the source tree root:  /usr/bin/python3 tools/gen_sgtable.py
It rewrites two files, both committed (the build needs no Python):
  src/spacegroup/sg_table.cpp           TabSgName (530 settings, with the full Hermann-Mauguin
                                        symbols where the short texts do not give them) and
                                        SchoenfliesSymbols
  tests/spacegroup/sg_reference.inc     per setting: number, order, point group and the
                                        operators as spglib lists them (a test fixture)
"""

import os
import sys

import spglib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "src", "spacegroup", "sg_table.cpp")
REFERENCE = os.path.join(ROOT, "tests", "spacegroup", "sg_reference.inc")
SETTINGS = 530


def hall_text(hall):
    """Hall symbol with a leading blank when it is not centrosymmetric."""
    return hall if hall.startswith("-") else " " + hall


def hm_text(international):
    """'P 2_1/c = P 1 2_1/c 1' -> 'P_21/c = P_1_21/c_1'."""
    parts = []
    for alternative in international.split(" = "):
        alternative = alternative.strip().replace("_", "")
        parts.append("_".join(alternative.split()))
    return " = ".join(parts)


# The symbols printed before the 'e' glide was introduced (International Tables A, editions
# before 2002), per setting of groups 39, 41, 64, 67 and 68 in axis-code order abc, ba-c, cab,
# -cba, bca, a-cb. Each letter is checked against spglib's operators before it is written.
OLDER_SYMBOLS = {
    39: ["A_b_m_2", "B_m_a_2", "B_2_c_m", "C_2_m_b", "C_m_2_a", "A_c_2_m"],
    41: ["A_b_a_2", "B_b_a_2", "B_2_c_b", "C_2_c_b", "C_c_2_a", "A_c_2_a"],
    64: ["C_m_c_a", "C_c_m_b", "A_b_m_a", "A_c_a_m", "B_b_c_m", "B_m_a_b"],
    67: ["C_m_m_a", "C_m_m_b", "A_b_m_m", "A_c_m_m", "B_m_c_m", "B_m_a_m"],
    68: ["C_c_c_a", "C_c_c_b", "A_b_a_a", "A_c_a_a", "B_b_c_b", "B_b_a_b"],
}
AXIS_CODES = ["", "ba-c", "cab", "-cba", "bca", "a-cb"]

# spglib 2.0.2 labels the second origin-choice row of 68 in the bca setting "B b c b", where its
# three sibling rows of that setting and choice read "B b e b".
LABEL_FIXES = {("-B 2bc 2b", 68, "2bca"): "B_b_e_b"}


def normalised(symbol):
    return symbol.replace("_", "").replace(" ", "").lower()


def older_full_symbol(full, older):
    """The full symbol with the older symbol's glide letters: 'C_2/m_2/c_21/e' -> 'C_2/m_2/c_21/a'."""
    positions = full.split("_")
    letters = older.split("_")
    if len(positions) != len(letters):
        sys.exit("older symbol %s does not fit the full symbol %s" % (older, full))
    out = [positions[0]]
    for position, letter in zip(positions[1:], letters[1:]):
        if "/" in position:
            out.append(position.split("/")[0] + "/" + letter)
        elif position[0].isalpha():
            out.append(letter)
        else:
            out.append(position)
    return "_".join(out)


def full_labels(hm, older, full, fixed):
    """The full symbol (and its pre-2002 form) where the row's other texts do not already give it."""
    known = {normalised(alternative) for alternative in hm.split(" = ")}
    if older is not None:
        known.add(normalised(older))
    labels = []
    candidates = ([fixed] if fixed is not None else []) + [full]
    if older is not None:
        candidates.append(older_full_symbol(full, older))
    for candidate in candidates:
        if normalised(candidate) not in known:
            known.add(normalised(candidate))
            labels.append(candidate)
    return " = ".join(labels) if labels else None


# spglib 2.0.2 writes the full symbols of 127 to 130 with a bare third position ("P 4/m 2_1/b m");
# International Tables write "2/m" or "2/c" there, the diagonal 2-folds being checked below. Both
# spellings are kept.
FULL_FIXES = {127: "P_4/m_21/b_2/m", 128: "P_4/m_21/n_2/c", 129: "P_4/n_21/m_2/m", 130: "P_4/n_21/c_2/c"}


def diagonal_twofold_present(rotations):
    """A proper 2-fold rotation about [1 1 0] or [1 -1 0]."""
    for r in rotations:
        m = [[int(r[i][j]) for j in range(3)] for i in range(3)]
        if m in ([[0, 1, 0], [1, 0, 0], [0, 0, -1]], [[0, -1, 0], [-1, 0, 0], [0, 0, -1]]):
            return True
    return False


def older_symbol(number, choice):
    """The pre-2002 symbol of a setting of 39, 41, 64, 67 or 68, else None."""
    if number not in OLDER_SYMBOLS:
        return None
    axis_code = choice.lstrip("12")
    return OLDER_SYMBOLS[number][AXIS_CODES.index(axis_code)]


def glide_present(rotations, translations, axis, letter):
    """A reflection perpendicular to axis (0..2) whose in-plane translation is that of the letter."""
    want = [0.0, 0.0, 0.0]
    if letter in "abc":
        want["abc".index(letter)] = 0.5
    for r, t in zip(rotations, translations):
        normal = [0, 0, 0]
        normal[axis] = 1
        diagonal = [int(r[i][i]) for i in range(3)]
        if any(int(r[i][j]) != 0 for i in range(3) for j in range(3) if i != j):
            continue
        if diagonal != [-1 if i == axis else 1 for i in range(3)]:
            continue
        if all(abs(((float(t[i]) - want[i]) + 0.5) % 1.0 - 0.5) < 1e-6
               for i in range(3) if i != axis):
            return True
    return False


def check_older_symbol(symbol, rotations, translations):
    letters = symbol.split("_")[1:]
    for axis, letter in enumerate(letters):
        if letter in "abcm" and not glide_present(rotations, translations, axis, letter):
            sys.exit("older symbol %s: no %s plane perpendicular to axis %d" % (symbol, letter, axis + 1))


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def operator_code(rotation, translation):
    """Nine rotation entries as '-', '0', '1', then three translations in twelfths (0..b)."""
    digits = "0123456789ab"
    code = ""
    for row in rotation:
        for value in row:
            code += {-1: "-", 0: "0", 1: "1"}[int(value)]
    for value in translation:
        twelfths = int(round(float(value) * 12)) % 12
        code += digits[twelfths]
    return code


def main():
    rows = []
    schoenflies = {}
    reference = []
    for hall_number in range(1, SETTINGS + 1):
        info = spglib.get_spacegroup_type(hall_number)
        number = int(info["number"])
        hall = hall_text(info["hall_symbol"])
        hm = LABEL_FIXES.get((hall, number, info["choice"]), hm_text(info["international"]))
        symmetry = spglib.get_symmetry_from_database(hall_number)
        older = older_symbol(number, info["choice"])
        if older is not None:
            check_older_symbol(older, symmetry["rotations"], symmetry["translations"])
        fixed = FULL_FIXES.get(number)
        if fixed is not None and not diagonal_twofold_present(symmetry["rotations"]):
            sys.exit("full symbol %s: no 2-fold along a face diagonal" % fixed)
        full = full_labels(hm, older, hm_text(info["international_full"]), fixed)
        rows.append((hall, number, info["choice"], hm, older, full))
        schoenflies.setdefault(number, info["schoenflies"])
        ops = [operator_code(r, t) for r, t in zip(symmetry["rotations"], symmetry["translations"])]
        reference.append((number, len(ops), info["pointgroup_international"], "".join(ops)))
    if sorted(schoenflies) != list(range(1, 231)):
        sys.exit("spglib did not give all 230 space groups")

    with open(TABLE, "w", encoding="ascii") as out:
        out.write("// Generated by tools/gen_sgtable.py from python3-spglib %s; do not edit.\n"
                  % spglib.__version__)
        out.write("// The 530 space-group settings with their Hall symbols, in the order of\n"
                  "// International Tables Volume B, and the Schoenflies symbols by number.\n")
        out.write('#include "sg_table.h"\n\n')
        out.write("const T_TabSgName TabSgName[] = {\n")
        for hall, number, choice, hm, older, full in rows:
            row = "%s, %d, %s, %s" % (c_string(hall), number, c_string(choice), c_string(hm))
            if older is not None or full is not None:
                row += ", " + (c_string(older) if older is not None else "nullptr")
            if full is not None:
                row += ", " + c_string(full)
            out.write("    {%s},\n" % row)
        out.write("    {nullptr, 0, nullptr, nullptr},\n};\n\n")
        out.write("const char* const SchoenfliesSymbols[231] = {\n    nullptr,\n")
        for number in range(1, 231):
            out.write("    %s,\n" % c_string(schoenflies[number]))
        out.write("};\n")

    with open(REFERENCE, "w", encoding="ascii") as out:
        out.write("// Generated by tools/gen_sgtable.py from python3-spglib %s; do not edit.\n"
                  % spglib.__version__)
        out.write("// One row per table setting: number, group order, point group, and the operators\n"
                  "// (each 12 characters: rotation row by row as '-', '0', '1', translation in twelfths).\n")
        for number, order, pointgroup, ops in reference:
            out.write("{%d, %d, %s, %s},\n" % (number, order, c_string(pointgroup), c_string(ops)))


if __name__ == "__main__":
    main()
