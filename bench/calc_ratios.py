#!/usr/bin/python3
"""calc_bench's whole calculation beside qhull's half-space intersection of the same planes.

Reads the JSON of calc_bench run with repetitions (--benchmark_format=json or --benchmark_out) and
prints, per crystal, the CPU time of calcall (run/NAME) and of qhull "H Qt" (run_qhull/NAME), by
minimum and by median over the repetitions, and their ratio (below 1: calcall is faster).
Usage: /usr/bin/python3 bench/calc_ratios.py calc_bench.json
"""
import json
import statistics
import sys

times = {}
with open(sys.argv[1]) as f:
    for b in json.load(f)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
        times.setdefault(b["run_name"], []).append(b["cpu_time"] * scale)

rows = []
for name, calc in times.items():
    if not name.startswith("run/"):
        continue
    crystal = name[len("run/"):]
    qhull = times.get("run_qhull/" + crystal)
    if not qhull:
        continue
    rows.append((crystal, min(calc), statistics.median(calc), min(qhull), statistics.median(qhull)))

print(f"{'crystal':40s} {'calcall min':>12s} {'qhull min':>10s} {'ratio':>6s}   {'calcall med':>12s} {'qhull med':>10s} {'ratio':>6s}  (us)")
for crystal, cmin, cmed, qmin, qmed in sorted(rows, key=lambda r: -r[1] / r[3]):
    print(f"{crystal:40s} {cmin:12.2f} {qmin:10.2f} {cmin / qmin:6.2f}   {cmed:12.2f} {qmed:10.2f} {cmed / qmed:6.2f}")
over_min = sum(1 for r in rows if r[1] > r[3])
over_med = sum(1 for r in rows if r[2] > r[4])
print(f"{len(rows)} crystals; calcall slower than qhull on {over_min} by minimum, {over_med} by median")
