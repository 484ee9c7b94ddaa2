#!/usr/bin/python3
"""CIF import timings of KALDEX (bench/cif_bench) and of gemmi, side by side in one run.

Files: the two 5 MB files that cif_bench writes (made here the same way: 100 data blocks of 1200
atom rows, and the same rows in one block) and each real file in tests/import/cif_files, each
timed by all three in turn. Median and fastest of the repetitions, each the mean of a batch of
runs; gemmi keeps a run's result until the next is done, so it reuses memory already touched
(its first read of the 5 MB file takes several times longer).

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
import re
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


def one_block_cif():
    """The text of cif_bench's one-block file: the same rows, all in the first block."""
    blocks = big_cif().split("data_block")[1:]
    return "data_block" + blocks[0] + "".join(b[b.index("Si0 "):] for b in blocks[1:])


def seconds(run):
    """Median and fastest over the repetitions of the mean time of one run in a batch. The result of
    a run is kept until the next one is done, so that gemmi reuses memory it has touched before."""
    start = time.perf_counter()
    kept = run()
    once = max(time.perf_counter() - start, 1e-7)
    batch = max(1, int(BATCH_SECONDS / once))
    means = []
    for _ in range(REPETITIONS):
        start = time.perf_counter()
        for _ in range(batch):
            kept = run()
        means.append((time.perf_counter() - start) / batch)
    del kept
    return statistics.median(means), min(means)


def gemmi_import(path):
    doc = gemmi.cif.read_file(path)
    return doc, gemmi.make_small_structure_from_block(doc[len(doc) - 1])


def kaldex_seconds(bench, name):
    """Median and fastest wall time of the cif_bench benchmark called name."""
    command = [bench, "--benchmark_format=json", "--benchmark_min_time=0.2",
               "--benchmark_filter=^%s$" % re.escape(name), "--benchmark_repetitions=%d" % REPETITIONS]
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    out = subprocess.run(command, check=True, capture_output=True, text=True, env=env).stdout
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    times = [b["real_time"] * scale[b["time_unit"]] for b in json.loads(out)["benchmarks"]
             if b.get("run_type") == "iteration"]
    return statistics.median(times), min(times)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    bench = sys.argv[1] if len(sys.argv) > 1 else None
    made = []
    for text in (big_cif(), one_block_cif()):
        with tempfile.NamedTemporaryFile("w", suffix=".cif", delete=False) as f:
            f.write(text)
        made.append(f.name)
    files = [("5 MB, 100 blocks, last", "BM_ReadCifLastOf100Blocks", made[0]),
             ("5 MB, one block", "BM_ReadCifOneBlockOf5MB", made[1])]
    for path in sorted(glob.glob(os.path.join(root, "tests/import/cif_files/*.cif"))):
        files.append((os.path.basename(path), "BM_ReadCifFile/" + os.path.basename(path), path))
    print("median (fastest) of %d repetitions" % REPETITIONS)
    print("%-30s %18s %18s %18s %7s" % ("file", "KALDEX", "gemmi", "parse", "gemmi/K"))
    try:
        for label, name, path in files:
            with open(path) as f:
                text = f.read()
            # Each file timed by the three in turn, so that a change of load touches all alike.
            k = kaldex_seconds(bench, name) if bench else None
            g = seconds(lambda: gemmi_import(path))
            p = seconds(lambda: gemmi.cif.read_string(text))
            unit, factor = ("ms", 1e3) if path in made else ("us", 1e6)

            def shown(t):
                return "%7.1f (%6.1f) %s" % (t[0] * factor, t[1] * factor, unit) if t else "%18s" % "-"
            ratio = "%7.2f" % (g[0] / k[0]) if k else ""
            print("%-30s %s %s %s %s" % (label, shown(k), shown(g), shown(p), ratio), flush=True)
    finally:
        for path in made:
            os.unlink(path)


if __name__ == "__main__":
    main()
