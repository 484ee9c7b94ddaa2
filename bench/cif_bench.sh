#!/bin/sh
# CIF import, KALDEX against gemmi's C++ headers, in one run of cif_bench --compare: the two 5 MB
# files and each *.cif of FOLDER, timed by both in turn round after round, pinned to one processor.
# Installs Debian's gemmi-dev (header-only) and what its CIF reader needs when missing, builds the
# benchmark in build-bench (Release) and runs it.
#   bench/cif_bench.sh FOLDER [ROUNDS] [--operators]
# KALDEX_BENCH_CPU picks the processor (default: the last one).
set -e
if [ $# -lt 1 ]; then
    echo "usage: $0 FOLDER [ROUNDS] [--operators]" >&2
    exit 2
fi
folder=$(realpath "$1")
shift
cd "$(dirname "$0")/.."
if [ ! -f /usr/include/gemmi/smcif.hpp ] || [ ! -f /usr/include/tao/pegtl.hpp ] || [ ! -f /usr/include/stb/stb_sprintf.h ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get install -y gemmi-dev tao-pegtl-dev libstb-dev
fi
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALDEX_BENCH=ON -DKALDEX_TESTS=OFF >/dev/null
cmake --build build-bench -j3 --target cif_bench
cpu=${KALDEX_BENCH_CPU:-$(($(nproc) - 1))}
exec env -u DISPLAY taskset -c "$cpu" build-bench/bin/cif_bench --compare "$folder" "$@"
