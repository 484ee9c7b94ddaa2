#!/usr/bin/python3
"""calc_bench's whole calculation beside qhull's half-space intersection of the same planes.

Reads the JSON of calc_bench runs (--benchmark_format=json or --benchmark_out), one file or the
files of several interleaved rounds together, and prints, per crystal, the CPU time of calcall
(run/NAME) and of qhull "H Qt" (run_qhull/NAME), by minimum and by median over all repetitions of
all files, and their ratio (below 1: calcall is faster). With --before and the files of the build
before a change, measured in the same rounds, it adds that build's calcall and ratio by median.
With --twins it reads the aggregate rows instead: twin/NAME (calcall of a twin or an epitaxial
group), twin_qhull/NAME (qhull on each crystal's planes and on each pair's planes together) and,
as the build before, twin_scan/NAME of the same files (the intercrystal step by the plain scan),
or with --before the twin/NAME and twin_qhull/NAME rows of the build before's files.
Usage: /usr/bin/python3 bench/calc_ratios.py after_*.json [--before before_*.json] [--twins]
"""
import json
import statistics
import sys


def read_times(paths):
    times = {}
    for path in paths:
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type") != "iteration":
                    continue
                scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
                times.setdefault(b["run_name"], []).append(b["cpu_time"] * scale)
    return times


args = sys.argv[1:]
calc_row, qhull_row = "run/", "run_qhull/"
twins = "--twins" in args
if twins:
    args.remove("--twins")
    calc_row, qhull_row = "twin/", "twin_qhull/"
before_paths = []
if "--before" in args:
    at = args.index("--before")
    args, before_paths = args[:at], args[at + 1:]
times = read_times(args)
before = read_times(before_paths)
if twins and not before_paths:
    before = {calc_row + name[len("twin_scan/"):]: t for name, t in times.items() if name.startswith("twin_scan/")}
    before.update({name: t for name, t in times.items() if name.startswith(qhull_row)})

rows = []
for name, calc in times.items():
    if not name.startswith(calc_row):
        continue
    crystal = name[len(calc_row):]
    qhull = times.get(qhull_row + crystal)
    if not qhull:
        continue
    rows.append((crystal, min(calc), statistics.median(calc), min(qhull), statistics.median(qhull), len(calc)))

header = f"{'crystal':36s} {'calcall min':>11s} {'qhull min':>10s} {'ratio':>6s}   {'calcall med':>11s} {'qhull med':>10s} {'ratio':>6s}"
if before:
    header += f"   {'before med':>10s} {'qhull med':>10s} {'ratio':>6s} {'speed-up':>8s}"
print(header + "  (us)")
for crystal, cmin, cmed, qmin, qmed, n in sorted(rows, key=lambda r: -r[2] / r[4]):
    line = f"{crystal:36s} {cmin:11.2f} {qmin:10.2f} {cmin / qmin:6.2f}   {cmed:11.2f} {qmed:10.2f} {cmed / qmed:6.2f}"
    old = before.get(calc_row + crystal)
    old_qhull = before.get(qhull_row + crystal)
    if old and old_qhull:
        bmed, bqmed = statistics.median(old), statistics.median(old_qhull)
        line += f"   {bmed:10.2f} {bqmed:10.2f} {bmed / bqmed:6.2f} {bmed / cmed:8.2f}"
    print(line)
samples = sorted({r[5] for r in rows})
over_min = sum(1 for r in rows if r[1] > r[3])
over_med = sum(1 for r in rows if r[2] > r[4])
print(f"{len(rows)} crystals, {'/'.join(map(str, samples))} samples each; calcall slower than qhull on {over_min} by minimum, {over_med} by median")
if before:
    old_rows = [(statistics.median(before[calc_row + r[0]]), statistics.median(before[qhull_row + r[0]]))
                for r in rows if calc_row + r[0] in before and qhull_row + r[0] in before]
    print(f"before: calcall slower than qhull on {sum(1 for b, q in old_rows if b > q)} of {len(old_rows)} by median")
