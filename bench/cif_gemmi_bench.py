#!/usr/bin/python3
"""CIF import timings of KALDEX (bench/cif_bench) and of gemmi, side by side in one run.

Files: the 5 MB file of 100 data blocks that cif_bench writes (made here the same way), and each
real file in tests/import/cif_files. Median of the repetitions, each the mean of a batch of runs.

  KALDEX  one whole import through switchimport(3): open and check the file, list its blocks, read
          the last one, build the crystal (space group, default forms).
  gemmi   gemmi.cif.read_file (the whole document), its last block, and the cell, symmetry and atom
          sites read from it in C++ by make_small_structure_from_block.
  parse   gemmi.cif.read_string of the same text, already in memory: gemmi's parser alone, no file.

Needs Debian's python3-gemmi. Run pinned to one processor, for example:
  taskset -c 5 bench/cif_gemmi_bench.py build-bench/bin/cif_bench
"""
import glob
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import gemmi

REPETITIONS = 10
BATCH_SECONDS = 0.05


def big_cif():
    """The text of cif_bench's big_cif(): 100 blocks of 1200 atom rows."""
    parts = []
    for b in range(1, 101):
        parts.append(
            "data_block%d\n_cell_length_a 4.913(2)\n_cell_length_b 4.913(2)\n"
            "_cell_length_c 5.405(3)\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 120\n"
            "_symmetry_space_group_name_H-M 'P 32 2 1'\nloop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n"
            "'-y, x-y, z+2/3'\n'-x+y, -x, z+1/3'\n'y, x, -z'\n'x-y, -y, -z+1/3'\n'-x, -x+y, -z+2/3'\n"
            "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
            "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n" % b)
        for a in range(1200):
            parts.append("Si%d Si 0.4697(3) 0.0000 0.0000 0.0071(2)\n" % a)
    return "".join(parts)


def median_seconds(run):
    """Median over the repetitions of the mean time of one run in a batch."""
    start = time.perf_counter()
    run()
    once = max(time.perf_counter() - start, 1e-7)
    batch = max(1, int(BATCH_SECONDS / once))
    means = []
    for _ in range(REPETITIONS):
        start = time.perf_counter()
        for _ in range(batch):
            run()
        means.append((time.perf_counter() - start) / batch)
    return statistics.median(means)


def gemmi_import(path):
    doc = gemmi.cif.read_file(path)
    return gemmi.make_small_structure_from_block(doc[len(doc) - 1])


def kaldex_medians(bench):
    """Median wall time per benchmark of cif_bench, in seconds, by file name."""
    command = [bench, "--benchmark_format=json", "--benchmark_min_time=0.2",
               "--benchmark_repetitions=%d" % REPETITIONS, "--benchmark_report_aggregates_only=true"]
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    out = subprocess.run(command, check=True, capture_output=True, text=True, env=env).stdout
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"].split("/", 1)[-1]
        medians["big" if name.startswith("BM_ReadCifLastOf100Blocks") else name] = \
            b["real_time"] * scale[b["time_unit"]]
    return medians


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    kaldex = kaldex_medians(sys.argv[1]) if len(sys.argv) > 1 else {}
    with tempfile.NamedTemporaryFile("w", suffix=".cif", delete=False) as big:
        big.write(big_cif())
    files = [("5 MB, 100 blocks, last", "big", big.name)]
    for path in sorted(glob.glob(os.path.join(root, "tests/import/cif_files/*.cif"))):
        files.append((os.path.basename(path), os.path.basename(path), path))
    print("%-32s %12s %12s %12s %8s" % ("file", "KALDEX", "gemmi", "parse", "gemmi/K"))
    try:
        for label, key, path in files:
            with open(path) as f:
                text = f.read()
            g = median_seconds(lambda: gemmi_import(path))
            p = median_seconds(lambda: gemmi.cif.read_string(text))
            k = kaldex.get(key)
            unit, factor = ("ms", 1e3) if key == "big" else ("us", 1e6)
            shown = "%10.1f %s" % (k * factor, unit) if k else "%12s" % "-"
            ratio = "%8.2f" % (g / k) if k else ""
            print("%-32s %s %10.1f %s %10.1f %s %s" % (label, shown, g * factor, unit, p * factor, unit, ratio))
    finally:
        os.unlink(big.name)


if __name__ == "__main__":
    main()
