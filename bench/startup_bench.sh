#!/bin/sh
# Start-up to the first drawn crystal against a bare toolkit frame, each program started RUNS times
# under Xvfb, the programs in turns: wall time until the first "drawn" trace line, CPU time and peak
# resident memory (VmHWM) at that moment. The bare frame runs twice: as it stands (the toolkit probes
# OpenGL and loads a GL driver) and with GDK_GL=disable, as the program starts its toolkit.
# Usage: bench/startup_bench.sh [build dir] [runs]
# The build dir needs -DKALDEX_BENCH=ON (for minimal_frame); default ./build-bench, else ./build.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-}
if [ -z "$build" ]; then
  if [ -x "$here/../build-bench/bin/minimal_frame" ]; then build=$here/../build-bench; else build=$here/../build; fi
fi
bin=$(cd "$build/bin" && pwd)
runs=${2:-9}
for p in "$bin/minimal_frame" "$bin/kaldex"; do
  [ -x "$p" ] || { echo "missing $p (build with -DKALDEX_BENCH=ON)" >&2; exit 1; }
done
exec xvfb-run -a -s "-screen 0 1280x1024x24" python3 - "$runs" "$bin" <<'PY'
import os, sys, time, signal, subprocess, tempfile, statistics

def measure_once(argv, extra_env):
    home = tempfile.mkdtemp(prefix="startup_bench.")
    for d in ("config", "cache", "data"): os.makedirs(os.path.join(home, d))
    trace = os.path.join(home, "trace")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/config", XDG_CACHE_HOME=home + "/cache",
               XDG_DATA_HOME=home + "/data", KALDEX_TEST_LOG=trace, MESA_SHADER_CACHE_DISABLE="true",
               NO_AT_BRIDGE="1", GDK_BACKEND="x11")
    env.pop("GDK_GL", None)
    env.update(extra_env)
    start = time.perf_counter()
    p = subprocess.Popen(argv, env=env, cwd=os.path.dirname(argv[0]),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall = None
    while time.perf_counter() - start < 30:
        try:
            with open(trace) as f:
                if any(l.startswith("drawn") for l in f):
                    wall = time.perf_counter() - start
                    break
        except FileNotFoundError:
            pass
        time.sleep(0.002)
    with open("/proc/%d/status" % p.pid) as f:
        peak = next(int(l.split()[1]) / 1024 for l in f if l.startswith("VmHWM"))
    with open("/proc/%d/stat" % p.pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
        cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    p.send_signal(signal.SIGKILL)
    p.wait()
    subprocess.run(["rm", "-rf", home])
    if wall is None:
        sys.exit("%s drew nothing within 30 s" % argv[0])
    return wall, cpu, peak

# The programs take turns, so that a change of the machine's load falls on all alike.
runs, bin_dir = int(sys.argv[1]), sys.argv[2]
programs = (("minimal_frame", [bin_dir + "/minimal_frame"], {}),
            ("minimal, no GL probe", [bin_dir + "/minimal_frame"], {"GDK_GL": "disable"}),
            ("kaldex cube.kdx", [bin_dir + "/kaldex", "samples/cube.kdx"], {}))
samples = tuple([] for _ in programs)
for _ in range(runs):
    for (_, argv, extra_env), taken in zip(programs, samples):
        taken.append(measure_once(argv, extra_env))
medians = [[statistics.median(column) for column in zip(*taken)] for taken in samples]
print("medians of %d runs    wall to first drawing   cpu      peak RSS" % runs)
for (name, _, _), m in zip(programs, medians):
    print("%-20s %8.3f s %14.3f s %8.1f MB" % (name, m[0], m[1], m[2]))
own = medians[-1]
for (name, _, _), ref in zip(programs[:-1], medians[:-1]):
    print("kaldex / %s: wall %.2fx, cpu %.2fx, memory %+.1f MB" % (name, own[0] / ref[0], own[1] / ref[1], own[2] - ref[2]))
print("load average after the runs: %.2f %.2f %.2f" % os.getloadavg())
PY
