#!/bin/sh
# Build the space-group parser fuzzer by hand (not part of CMake or CI):
#   fuzz/spacegroup/build.sh [output]         (default output: /tmp/fuzz_spacegroup)
# Run it for five minutes with the seed corpus:
#   /tmp/fuzz_spacegroup -max_total_time=300 -max_len=256 /tmp/sg_corpus fuzz/spacegroup/seeds
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-/tmp/fuzz_spacegroup}
sg=$root/src/spacegroup
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$sg" -I"$root/src/model" $(wx-config --cxxflags base) \
    "$here/fuzz_parsers.cpp" \
    "$sg/sg_records.cpp" "$sg/operator_list.cpp" "$sg/hall_parser.cpp" "$sg/symbol_lookup.cpp" \
    "$sg/sg_table.cpp" "$sg/group_completion.cpp" "$sg/xyz_triplets.cpp" \
    "$root/src/model/ct_bc.cpp" \
    -o "$out"
echo "built $out"
