#!/bin/sh
# Space-group lookup and build, KALDEX against gemmi's C++ headers, in one run of spacegroup_bench.
# Installs Debian's gemmi-dev (header-only) when its headers are missing, builds the benchmark in
# build-bench (Release) and runs it; extra arguments go to the benchmark. Pin it from outside:
#   taskset -c 4,5 bench/spacegroup_bench.sh
set -e
cd "$(dirname "$0")/.."
if [ ! -f /usr/include/gemmi/symmetry.hpp ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get install -y gemmi-dev
fi
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALDEX_BENCH=ON -DKALDEX_TESTS=OFF >/dev/null
cmake --build build-bench -j3 --target spacegroup_bench
exec env -u DISPLAY build-bench/bin/spacegroup_bench "$@"
